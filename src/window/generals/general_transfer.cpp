// An import checked by the rules of an edit and its refusals put in the boxes' words, and a
// file name every system takes for an export.
#include "window/generals/general_transfer.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <span>

#include "document/document_json.h"
#include "document/document_messages.h"
#include "document/edit_rules.h"
#include "document/json_edit.h"
#include "save/replace_file.h"
#include "save/save_file.h"
#include "window/generals/general_pane.h"
#include "window/generals/save_general_edits.h"
#include "window/number_text.h"
#include "window/window_messages.h"

namespace velgarin {

namespace {

using nlohmann::json;

// A value as its box holds it; a box left empty, for a value the save does not hold where
// the game keeps it, stays empty.
void shown_value(std::optional<StoredInt>& value, const std::string& text) {
    if (value || !text.empty())
        value = StoredInt{value ? value->at : 0, value ? value->length : 0,
                          read_whole<long long>(text)};
}

// The general as the pane holds it, what the user typed included.
General as_shown(const General& stored, const GeneralSlot& slot) {
    General general = stored;
    for (std::size_t a = 0; a < kBonusCount; ++a)
        shown_value(general.bonuses[a], slot.bonuses[a]);
    for (std::size_t e = 0; e < kEquipmentKinds; ++e)
        shown_value(general.equipment[e], slot.general_equipment[e]);
    general.skills = slot.general_skills;
    return general;
}

// A name the file systems of both windows take: the general's name without the characters
// Windows keeps for itself.
std::string file_name_for(const std::string& name) {
    std::string safe = name;
    std::replace_if(
        safe.begin(), safe.end(),
        [](char c) { return std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos; },
        '_');
    return safe + ".json";
}

// The one general of a file 导出此武将… wrote: a "generals" list of one object, beside at
// most the "file" `show --json` names.
const json* single_general(const json& file) {
    if (!file.is_object() || !file.contains("generals"))
        return nullptr;
    for (const auto& [key, value] : file.items()) {
        if (key != "generals" && key != "file")
            return nullptr;
    }
    const json& generals = file["generals"];
    if (!generals.is_array() || generals.size() != 1 || !generals[0].is_object())
        return nullptr;
    return &generals[0];
}

void fill_keyed(const json& values, std::span<const std::string_view> names,
                std::span<std::string> texts) {
    for (const auto& [key, value] : values.items()) {
        const auto found = std::find(names.begin(), names.end(), key);
        texts[static_cast<std::size_t>(found - names.begin())] =
            decimal_text(value.get<long long>());
    }
}

// The entry's values into the slot; edit_from_json has checked their keys and kinds.
void fill_slot(const json& entry, GeneralSlot& slot) {
    if (entry.contains("bonuses")) {
        fill_keyed(entry["bonuses"], kBonusNames, std::span(slot.bonuses).first<kBonusCount>());
    }
    if (entry.contains("equipment"))
        fill_keyed(entry["equipment"], kEquipmentNames, slot.general_equipment);
    if (entry.contains("skills"))
        slot.general_skills = entry["skills"].get<std::vector<long long>>();
}

// "generals[0].skills[2]" as the user knows the field: 李进的第 3 个技能.
Message field_in_words(std::string_view path, const std::string& general) {
    const std::size_t key_end = path.find_first_of(".[", 1);
    const std::string_view key = path.substr(1, key_end - 1);
    const std::string_view rest = key_end == std::string_view::npos ? "" : path.substr(key_end);
    std::optional<Message> field;
    if (rest.starts_with(".")) {
        field = Message(window_text("window.field-named"), {{"name", std::string(rest.substr(1))}});
    } else if (rest.starts_with("[") && key == "skills") {
        field = Message(window_text("window.field-skill-n"),
                        {{"n", std::atoll(std::string(rest.substr(1)).c_str()) + 1}});
    } else {
        const std::pair<std::string_view, const MessageText*> known[] = {
            {"skills", &window_text("window.field-skills")},
            {"bonuses", &window_text("window.field-bonuses")},
            {"equipment", &window_text("window.field-equipment")}};
        for (const auto& [name, text] : known) {
            if (name == key)
                field = Message(*text);
        }
        if (!field)
            field = Message(window_text("window.field-key"), {{"key", std::string(key)}});
    }
    return Message(window_text("window.box-of-general"),
                   {{"general", general}, {"box", std::move(*field)}});
}

// An import's refusal names the fields of the one general in the file by their JSON paths;
// the window names them as its boxes do.
Message in_user_words(Message message, const std::string& general) {
    constexpr std::string_view kEntry = "generals[0]";
    for (MessageArg& arg : message.args) {
        if (arg.name == "what" && arg.inner.empty() && arg.value.starts_with(kEntry) &&
            arg.value.size() > kEntry.size()) {
            arg = MessageArg(
                "what", field_in_words(std::string_view(arg.value).substr(kEntry.size()), general));
            continue;
        }
        for (Message& inner : arg.inner)
            inner = in_user_words(std::move(inner), general);
    }
    return message;
}

// "柴火计〖策略〗、剧情条件14": the skills by name, in a list the language joins.
Message skill_names(const SaveDocument& document, const std::vector<long long>& skills) {
    std::optional<Message> names;
    for (auto id = skills.rbegin(); id != skills.rend(); ++id) {
        const std::string name = name_or_id(*document.catalogue.skill_names, *id);
        names = names
                    ? Message(window_text("window.names-and"), {{"first", name}, {"rest", *names}})
                    : Message(window_text("window.field-named"), {{"name", name}});
    }
    return names ? *names : Message(window_text("window.field-named"), {{"name", ""}});
}

// The entry with its skills around the general's story skills, and the skills of his that
// stay, when that is what it takes for the rules to allow it; none when it changes nothing or
// the rules refuse it still.
std::optional<std::pair<json, std::vector<long long>>> rest_of_build(const json& entry,
                                                                     const SaveDocument& document,
                                                                     const General& target) {
    if (!entry.contains("skills") || !entry["skills"].is_array())
        return std::nullopt;
    std::vector<long long> wanted;
    for (const json& skill : entry["skills"]) {
        if (!skill.is_number_integer())
            return std::nullopt;
        wanted.push_back(skill.get<long long>());
    }
    SkillsAroundStory around = skills_around_story(target.skills, wanted);
    if (around.skills == wanted)
        return std::nullopt;
    json rest = entry;
    rest["skills"] = around.skills;
    if (std::holds_alternative<JsonEditFault>(edit_from_json(json{{"generals", {rest}}}, document)))
        return std::nullopt;
    return std::pair(std::move(rest), std::move(around.kept));
}

Result<json> read_json_file(const std::string& file) {
    const Result<Bytes> bytes = read_save_file(path_from_utf8(file));
    if (!bytes)
        return bytes.failure();
    return parse_json(std::string(bytes.value().begin(), bytes.value().end()), file);
}

}  // namespace

MenuOutcome export_general(ProgramState& state, const WindowControls& controls) {
    const Result<std::size_t> g = shown_general(state);
    if (!g)
        return g.failure();
    if (auto refusal =
            unreadable_bonus_box(state, g.value(), window_text("window.nothing-exported")))
        return *refusal;
    const General general =
        as_shown(state.document.generals[g.value()], state.pages.generals.slots[g.value()]);
    if (!controls.general_file_dialog->show_save(file_name_for(general.name)))
        return std::optional<Message>();
    const std::string file = controls.general_file_dialog->file_name();

    nlohmann::ordered_json entry = general_json(general);
    entry.erase("level");  // the editor never writes it; `apply` would only check it
    const std::string text = nlohmann::ordered_json{{"generals", {entry}}}.dump(2) + "\n";
    const std::filesystem::path path = path_from_utf8(file);
    std::error_code error;
    const bool exists = std::filesystem::exists(path, error);
    const ByteView bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (auto failed = replace_file_atomically(path, bytes, exists ? &path : nullptr)) {
        return Failure{Message(window_text("window.export-failed"),
                               {{"file", file}, {"reason", std::move(*failed)}}),
                       true};
    }
    return std::optional<Message>(
        Message(window_text("window.exported"), {{"general", general.name}, {"file", file}}));
}

MenuOutcome import_general(ProgramState& state, const WindowControls& controls,
                           const AskUser& ask) {
    const Result<std::size_t> g = shown_general(state);
    if (!g)
        return g.failure();
    if (!controls.general_file_dialog->show_open())
        return std::optional<Message>();
    const std::string file = controls.general_file_dialog->file_name();
    const Result<json> read = read_json_file(file);
    if (!read)
        return read.failure();
    const json* found = single_general(read.value());
    if (!found)
        return Failure{Message(window_text("window.import-shape"), {{"file", file}})};

    // Whose build it was does not matter: it becomes this general's.
    const General& target = state.document.generals[g.value()];
    json entry = *found;
    for (const char* key : {"name", "actor_id", "level"})
        entry.erase(key);
    entry["actor_id"] = target.actor_id;
    const auto edit = edit_from_json(json{{"generals", {entry}}}, state.document);
    std::optional<Message> imported =
        Message(window_text("window.imported"), {{"file", file}, {"general", target.name}});
    if (const auto* fault = std::get_if<JsonEditFault>(&edit)) {
        // The story keeps the general's story skills in their places: the rest of the build
        // may still be wanted, with them left there.
        auto rest = rest_of_build(entry, state.document, target);
        if (!rest) {
            return Failure{
                Message(window_text("window.import-refused"),
                        {{"file", file}, {"reason", in_user_words(fault->message, target.name)}})};
        }
        const Message kept = skill_names(state.document, rest->second);
        if (!ask(Message(window_text("window.ask-import-rest"),
                         {{"file", file}, {"general", target.name}, {"skills", kept}})))
            return std::optional<Message>();
        entry = std::move(rest->first);
        imported = Message(window_text("window.imported-rest"),
                           {{"file", file}, {"general", target.name}, {"skills", kept}});
    }
    fill_slot(entry, state.pages.generals.slots[g.value()]);
    show_general(state, g.value() + 1, controls);
    return imported;
}

MenuOutcome apply_bonuses_to_all(ProgramState& state, const WindowControls& controls,
                                 const AskUser& ask) {
    const Result<std::size_t> g = shown_general(state);
    if (!g)
        return g.failure();
    if (auto refusal =
            unreadable_bonus_box(state, g.value(), window_text("window.nothing-applied")))
        return *refusal;
    const GeneralSlot& shown = state.pages.generals.slots[g.value()];
    std::array<long long, kBonusCount> values{};
    std::string listed;
    for (std::size_t a = 0; a < kBonusCount; ++a) {
        values[a] = read_whole<long long>(shown.bonuses[a]);
        listed += (a ? " " : "") + std::string(kBonusNames[a]) + " " + decimal_text(values[a]);
    }

    // What 保存 would write, checked now so that a value it would refuse goes no further.
    Edit edit;
    std::size_t changed = 0;
    const std::vector<General>& generals = state.document.generals;
    std::size_t editable = 0;
    for (std::size_t i = 0; i < std::min(generals.size(), state.pages.generals.slots.size()); ++i) {
        if (generals[i].read_only)
            continue;  // nothing of it can be saved; selecting it says why
        ++editable;
        bool changes = false;
        for (std::size_t a = 0; a < kBonusCount; ++a) {
            changes |= read_whole<long long>(state.pages.generals.slots[i].bonuses[a]) != values[a];
            if (!generals[i].bonuses[a] || generals[i].bonuses[a]->value != values[a])
                edit.of_general(i).bonuses[a] = values[a];
        }
        changed += changes ? 1 : 0;
    }
    if (changed == 0)
        return std::optional<Message>(Message(window_text("window.all-have-them")));
    if (auto refusal = edit_refusal(state.document, edit))
        return *refusal;
    if (!ask(Message(window_text("window.ask-apply-all"),
                     {{"values", listed}, {"count", editable}, {"changed", changed}}))) {
        return std::optional<Message>();
    }
    for (std::size_t i = 0; i < std::min(generals.size(), state.pages.generals.slots.size()); ++i) {
        for (std::size_t a = 0; a < kBonusCount && !generals[i].read_only; ++a)
            state.pages.generals.slots[i].bonuses[a] = decimal_text(values[a]);
    }
    show_general(state, g.value() + 1, controls);
    return std::optional<Message>(Message(window_text("window.applied-all"), {{"count", changed}}));
}

}  // namespace velgarin
