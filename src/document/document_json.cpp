// Every value as stored, null where the save holds none, under the keys scripts rely on.
#include "document/document_json.h"

#include "document/party_fields.h"

namespace velgarin {

namespace {

using nlohmann::ordered_json;

ordered_json roster_json(const SaveDocument& document, Roster roster) {
    ordered_json members = ordered_json::array();
    for (long long id : document.roster(roster).members()) {
        // The code is how the game's editor named a member; only the id is written.
        members.push_back({{"actor_id", id},
                           {"code", general_code(id)},
                           {"name", general_name_for_id(document.catalogue, id)}});
    }
    return members;
}

}  // namespace

ordered_json general_json(const General& general) {
    const auto stored = [](const std::optional<StoredInt>& value) {
        return value ? ordered_json(value->value) : ordered_json(nullptr);
    };
    ordered_json bonuses, equipment;
    for (std::size_t a = 0; a < kBonusCount; ++a)
        bonuses[std::string(kBonusNames[a])] = stored(general.bonuses[a]);
    for (std::size_t e = 0; e < kEquipmentKinds; ++e)
        equipment[std::string(kEquipmentNames[e])] = stored(general.equipment[e]);
    return {{"name", general.name},
            {"actor_id", general.actor_id},
            {"level", general.level ? ordered_json(*general.level) : ordered_json(nullptr)},
            {"bonuses", bonuses},
            {"equipment", equipment},
            {"skills", general.skills}};
}

namespace {

ordered_json weapons_json(const SaveDocument& document) {
    ordered_json weapons = ordered_json::array();
    for (const auto& [id, count] : document.weapons.rows)
        weapons.push_back({{"id", id}, {"name", weapon_name(id)}, {"count", count}});
    return weapons;
}

}  // namespace

ordered_json save_json(const std::string& file, const SaveDocument& document) {
    ordered_json json = {
        {"file", file},
        {"team", roster_json(document, Roster::team)},
        {"battle_members", document.battle_members() ? ordered_json(*document.battle_members())
                                                     : ordered_json(nullptr)},
        {"office", roster_json(document, Roster::office)}};
    for (std::size_t v = 0; v < kPartyValues; ++v) {
        const auto& stored = document.party[v];
        json[kPartyFields[v].json_key] =
            stored ? ordered_json(stored->value) : ordered_json(nullptr);
    }
    ordered_json generals = ordered_json::array();
    for (const General& general : document.generals)
        generals.push_back(general_json(general));
    json["generals"] = std::move(generals);
    json["weapons"] = weapons_json(document);
    return json;
}

}  // namespace velgarin
