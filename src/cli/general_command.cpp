#include <iostream>
#include <memory>

#include "cli_messages.h"
#include "commands.h"
#include "edit_arguments.h"
#include "exit_codes.h"
#include "language.h"
#include "pages/generals/general_pane.h"
#include "pages/generals/save_general_edits.h"
#include "pages/generals/skill_editing.h"
#include "session.h"

namespace velgarin::cli {

namespace {

const std::vector<std::string> kBonusKeys = {"武", "技", "智", "防", "速", "攻"};
const std::vector<std::string> kEquipmentKeys = {"兵", "盾", "盔", "甲", "饰"};

struct GeneralArguments {
    std::string path;
    std::string general;
    std::vector<std::string> bonuses;
    std::vector<std::string> equipment;
    std::vector<int> added_skills;
    std::vector<std::string> replaced_skills;
    SaveOptions save;
};

struct KeyedEdit {
    std::size_t key;
    long long value;
};

// Parses every K=V of one option; a malformed one is a usage error.
std::optional<std::vector<KeyedEdit>> keyed_edits(const std::vector<std::string>& texts,
                                                  const std::vector<std::string>& keys,
                                                  const char* option) {
    std::vector<KeyedEdit> edits;
    for (const std::string& text : texts) {
        const auto parsed = key_value(text);
        const auto key = parsed ? key_index(keys, parsed->first) : std::nullopt;
        if (!key) {
            std::string listed;
            for (const auto& k : keys)
                listed += (listed.empty() ? "" : " ") + k;
            print_error(Message(cli_text("cli.expected-key-value"),
                                {{"what", option}, {"value", text}, {"field", listed}}));
            return std::nullopt;
        }
        edits.push_back({*key, parsed->second});
    }
    return edits;
}

int index_with_value(const auto& box, long long value) {
    for (int i = 0; i < box.count(); ++i) {
        if (box.value(i) == value)
            return i;
    }
    return -1;
}

// Applies every edit through the page's own handlers; the first refusal stops it.
std::optional<Failure> apply_edits(Session& session, const GeneralArguments& args,
                                   const std::vector<KeyedEdit>& bonuses,
                                   const std::vector<KeyedEdit>& equipment,
                                   const std::vector<KeyedEdit>& replaced) {
    MemoryWindow& window = session.window;
    GeneralTables& tables = session.state.generals;
    const std::string general = window.generals.text(window.generals.selected());
    for (const KeyedEdit& edit : bonuses) {
        const std::string typed = std::to_string(edit.value);
        window.attributes[edit.key].set_text(typed);
        on_bonus_changed(tables, edit.key, session.controls());
        if (window.attributes[edit.key].text() != typed) {
            return Failure{{cli_text("cli.bonus-range"),
                            {{"what", kBonusKeys[edit.key]}, {"value", typed}, {"limit", 100}}}};
        }
    }
    for (const KeyedEdit& edit : equipment) {
        MemoryComboBox& box = window.equipment[edit.key];
        const int index = index_with_value(box, edit.value);
        if (index < 0) {
            return Failure{{cli_text("cli.equipment-absent"),
                            {{"what", kEquipmentKeys[edit.key]}, {"value", edit.value}}}};
        }
        box.select(index);
        on_equipment_selected(tables, edit.key, session.controls());
    }
    for (int id : args.added_skills) {
        window.skill_pool.select(index_with_value(window.skill_pool, id));
        if (window.skill_pool.selected() < 0)
            return Failure{{cli_text("cli.no-skill-id"), {{"value", id}}}};
        if (Status added = on_add_skill_clicked(tables, session.controls()); !added)
            return added.failure();
    }
    for (const KeyedEdit& edit : replaced) {
        const long long position = static_cast<long long>(edit.key) + 1;
        window.skills.select(static_cast<int>(edit.key));
        window.skill_pool.select(index_with_value(window.skill_pool, edit.value));
        if (window.skills.selected() < 0) {
            return Failure{
                {cli_text("cli.no-skill-at"), {{"general", general}, {"value", position}}}};
        }
        if (window.skill_pool.selected() < 0)
            return Failure{{cli_text("cli.no-skill-id"), {{"value", edit.value}}}};
        if (Status replaced_skill = on_replace_skill_clicked(tables, session.controls());
            !replaced_skill) {
            return replaced_skill.failure();
        }
    }
    return std::nullopt;
}

// POS=ID with POS counted from 1.
std::optional<std::vector<KeyedEdit>> position_edits(const std::vector<std::string>& texts) {
    std::vector<KeyedEdit> edits;
    for (const std::string& text : texts) {
        const auto parsed = key_value(text);
        const auto position = parsed ? key_value("p=" + parsed->first) : std::nullopt;
        if (!position || position->second < 1) {
            print_error(Message(cli_text("cli.expected-skill-position"), {{"value", text}}));
            return std::nullopt;
        }
        edits.push_back({static_cast<std::size_t>(position->second - 1), parsed->second});
    }
    return edits;
}

int run(const GeneralArguments& args) {
    const auto bonuses = keyed_edits(args.bonuses, kBonusKeys, "--bonus");
    const auto equipment = keyed_edits(args.equipment, kEquipmentKeys, "--equip");
    const auto replaced = position_edits(args.replaced_skills);
    if (!bonuses || !equipment || !replaced)
        return kExitUsage;

    Opened opened = open_session(args.path);
    if (!opened.session)
        return opened.exit_code;
    Session& session = *opened.session;
    const auto name = general_name(session, args.general);
    if (!name)
        return refuse(Message(cli_text("cli.unknown-general"), {{"value", args.general}}));
    int entry = -1;
    for (int i = 0; i < session.window.generals.count(); ++i) {
        if (session.window.generals.text(i) == *name)
            entry = i;
    }
    if (entry < 0)
        return refuse(
            Message(cli_text("cli.general-absent"), {{"general", *name}, {"file", args.path}}));
    session.window.generals.select(entry);
    on_general_selected(session.state.generals, session.controls());
    const GeneralSlot& slot = session.state.generals.slots[static_cast<std::size_t>(entry)];
    if (slot.unwritable)
        return refuse(Message(cli_text("cli.general-unwritable"),
                              {{"general", *name}, {"reason", *slot.unwritable}}));

    if (auto refusal = apply_edits(session, args, *bonuses, *equipment, *replaced))
        return report(*refusal);
    return finish_edit(session, args.save,
                       [&] { return save_general_edits(session.state).written; });
}

}  // namespace

void add_general_command(CLI::App& app, CommandOutcome& outcome) {
    auto* command =
        app.add_subcommand("general", "Edit one general's bonuses, equipment and skills");
    auto args = std::make_shared<GeneralArguments>();
    command->add_option("SAVE", args->path, "The save file")->required();
    command->add_option("GENERAL", args->general, "Catalogue name (e.g. 刘备) or actor id")
        ->required();
    command->add_option("--bonus", args->bonuses, "K=N with K one of 武 技 智 防 速 攻, N 0..100");
    command->add_option("--equip", args->equipment, "K=ID with K one of 兵 盾 盔 甲 饰");
    command->add_option("--add-skill", args->added_skills, "Append the skill with this id");
    command->add_option("--replace-skill", args->replaced_skills,
                        "POS=ID: replace the POS-th skill (from 1)");
    add_save_options(*command, args->save);
    command->callback([args, &outcome] { outcome.exit_code = run(*args); });
}

}  // namespace velgarin::cli
