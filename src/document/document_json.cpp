// Every value as stored, null where the save holds none, under the keys scripts rely on.
#include "document/document_json.h"

#include "document/json_writer.h"
#include "document/party_fields.h"

namespace velgarin {

namespace {

// Absent and zero stay apart: an empty optional writes null, a stored 0 writes 0.
void stored_value(JsonWriter& json, const std::optional<StoredInt>& value) {
    if (value)
        json.number(value->value);
    else
        json.null();
}

// An object of the values under their names: the bonuses, the equipment.
template <std::size_t N>
void stored_values(JsonWriter& json, const std::array<std::string_view, N>& names,
                   const std::array<std::optional<StoredInt>, N>& values) {
    json.begin_object();
    // Names and values are paired by index; the shared N makes the compiler reject arrays of
    // different lengths, but not a different order.
    for (std::size_t v = 0; v < N; ++v) {
        json.key(names[v]);
        stored_value(json, values[v]);
    }
    json.end_object();
}

// Only the ids come from the save. Code and name are derived from each id, so an id the roster
// holds twice gives two equal objects.
void write_roster(JsonWriter& json, const SaveDocument& document, Roster roster) {
    json.begin_array();
    for (long long id : document.roster(roster).members()) {
        // The code is how the game's editor named a member; only the id is written.
        json.begin_object();
        json.key("actor_id");
        json.number(id);
        json.key("code");
        json.number(general_code(id));
        json.key("name");
        json.string(general_name_for_id(document.catalogue, id));
        json.end_object();
    }
    json.end_array();
}

// Writes one complete object, which lets save_json_text use it inside a list and general_json use
// it as a whole document. The key order here is the order the ordered trees keep, and the table of
// `show` prints its bonus and equipment columns in it.
void write_general(JsonWriter& json, const General& general) {
    json.begin_object();
    json.key("name");
    json.string(general.name);
    json.key("actor_id");
    json.number(general.actor_id);
    json.key("level");
    if (general.level)
        json.number(*general.level);
    else
        json.null();
    json.key("bonuses");
    stored_values(json, kBonusNames, general.bonuses);
    json.key("equipment");
    stored_values(json, kEquipmentNames, general.equipment);
    json.key("skills");
    // Opened and closed outside the loop, so a general without skills gets [] and not a missing
    // key.
    json.begin_array();
    for (long long skill : general.skills)
        json.number(skill);
    json.end_array();
    json.end_object();
}

// Follows the order of the document's weapon rows; the name is looked up from the id.
void write_weapons(JsonWriter& json, const SaveDocument& document) {
    json.begin_array();
    for (const auto& [id, count] : document.weapons.rows) {
        json.begin_object();
        json.key("id");
        json.number(id);
        json.key("name");
        json.string(weapon_name(id));
        json.key("count");
        json.number(count);
        json.end_object();
    }
    json.end_array();
}

}  // namespace

// Keys are written even when there is no value, so readers can look them up without testing for
// presence. Calls must stay paired: each key is followed by one value, and each begin by its end,
// or the text no longer parses in save_json.
std::string save_json_text(const std::string& file, const SaveDocument& document) {
    std::string text;
    // Some 600 bytes a general with its skills: one allocation for most saves.
    text.reserve(4096 + 640 * document.generals.size());
    JsonWriter json(text);
    json.begin_object();
    json.key("file");
    json.string(file);
    json.key("team");
    write_roster(json, document, Roster::team);
    // Asked of the document and not counted from the team above, so it can be null while the team
    // has members.
    json.key("battle_members");
    if (const std::optional<long long> members = document.battle_members())
        json.number(*members);
    else
        json.null();
    json.key("office");
    write_roster(json, document, Roster::office);
    // The party's keys come from kPartyFields, so their names and order between "office" and
    // "generals" change with that table and not here.
    for (std::size_t v = 0; v < kPartyValues; ++v) {
        json.key(kPartyFields[v].json_key);
        stored_value(json, document.party[v]);
    }
    json.key("generals");
    json.begin_array();
    for (const General& general : document.generals)
        write_general(json, general);
    json.end_array();
    json.key("weapons");
    write_weapons(json, document);
    json.end_object();
    return text;
}

// Parses what write_general wrote instead of building a tree separately, so a general here has the
// same keys and order as in the full JSON.
nlohmann::ordered_json general_json(const General& general) {
    std::string text;
    JsonWriter json(text);
    write_general(json, general);
    return nlohmann::ordered_json::parse(text);
}

// Goes through the text for the same reason: tree and printed JSON cannot drift apart. The cost is
// a parse of the whole save, so a caller that just prints should use save_json_text.
nlohmann::ordered_json save_json(const std::string& file, const SaveDocument& document) {
    return nlohmann::ordered_json::parse(save_json_text(file, document));
}

}  // namespace velgarin
