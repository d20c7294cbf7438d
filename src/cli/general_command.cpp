// `general`: one general's or every general's bonuses, equipment and skills, under the skill
// page's rules, as one edit.
#include <algorithm>
#include <iostream>
#include <memory>
#include <span>

#include "cli_messages.h"
#include "commands.h"
#include "document/edit_rules.h"
#include "edit_arguments.h"
#include "exit_codes.h"
#include "language.h"
#include "session.h"

namespace velgarin::cli {

namespace {

struct GeneralArguments {
    std::string path;
    std::string general;
    std::vector<std::string> bonuses;
    std::vector<std::string> equipment;
    std::vector<int> added_skills;
    std::vector<std::string> replaced_skills;
    std::vector<long long> removed_skills;
    bool all = false;  // every general the 武将 page lists
    SaveOptions save;
};

struct KeyedEdit {
    std::size_t key;
    long long value;
};

// Each key at most once in one option's edits, or a usage error naming it.
bool given_once(const std::vector<KeyedEdit>& edits, const char* option) {
    std::vector<std::size_t> keys;
    for (const KeyedEdit& edit : edits)
        keys.push_back(edit.key);
    if (!named_twice(keys))
        return true;
    print_error(Message(cli_text("cli.given-twice"), {{"what", option}}));
    return false;
}

// Parses every K=V of one option; a malformed one is a usage error.
std::optional<std::vector<KeyedEdit>> keyed_edits(const std::vector<std::string>& texts,
                                                  std::span<const std::string_view> keys,
                                                  const char* option) {
    std::vector<KeyedEdit> edits;
    for (const std::string& text : texts) {
        const auto parsed = key_value(text);
        const auto key = parsed ? key_index(keys, parsed->first) : std::nullopt;
        if (!key) {
            std::string listed;
            for (const auto& k : keys)
                listed += (listed.empty() ? "" : " ") + std::string(k);
            print_error(Message(cli_text("cli.expected-key-value"),
                                {{"what", option}, {"value", text}, {"field", listed}}));
            return std::nullopt;
        }
        edits.push_back({*key, parsed->second});
    }
    return given_once(edits, option) ? std::optional(edits) : std::nullopt;
}

// The general's edit: the values the options set, and the skill list after each replace,
// remove and add under the skill page's rules and Delete's; the first refusal stops it.
// Positions are those of the list as the save holds it: replacements come first, and the
// removals go from the last place to the first; additions come last, so that a full list can
// take a skill in the place of one removed.
Result<GeneralEdit> general_edit(const Session& session, std::size_t general,
                                 const GeneralArguments& args,
                                 const std::vector<KeyedEdit>& bonuses,
                                 const std::vector<KeyedEdit>& equipment,
                                 const std::vector<KeyedEdit>& replaced) {
    GeneralEdit edit{general, {}, {}, {}};
    for (const KeyedEdit& bonus : bonuses)
        edit.bonuses[bonus.key] = bonus.value;
    for (const KeyedEdit& item : equipment)
        edit.equipment[item.key] = item.value;
    std::vector<long long> skills = session.document.generals[general].skills;
    for (const KeyedEdit& replacement : replaced) {
        const Status done = replace_skill(session.document, general, skills, replacement.key,
                                          replacement.value, kFirstReplaceableByButton);
        if (!done)
            return done.failure();
    }
    std::vector<long long> removed = args.removed_skills;
    std::sort(removed.rbegin(), removed.rend());
    for (long long position : removed) {
        const Status done =
            remove_skill(session.document, general, skills, static_cast<std::size_t>(position - 1));
        if (!done)
            return done.failure();
    }
    for (int id : args.added_skills) {
        // Every general gets the skill it lacks; one that has it already is no refusal then.
        if (args.all && std::find(skills.begin(), skills.end(), id) != skills.end())
            continue;
        if (Status added = add_skill(session.document, general, skills, id); !added)
            return added.failure();
    }
    if (!args.added_skills.empty() || !replaced.empty() || !removed.empty())
        edit.skills = std::move(skills);
    return edit;
}

// How many generals the edit changes a value of.
std::size_t changed_generals(const SaveDocument& document, const Edit& edit) {
    std::size_t changed = 0;
    for (const GeneralEdit& general : edit.generals) {
        changed += general_edit_changes(document.generals[general.general], general) ? 1 : 0;
    }
    return changed;
}

// POS=ID with POS counted from 1.
std::optional<std::vector<KeyedEdit>> position_edits(const std::vector<std::string>& texts) {
    std::vector<KeyedEdit> edits;
    for (const std::string& text : texts) {
        const auto parsed = key_value(text);
        const auto position = parsed ? decimal(parsed->first) : std::nullopt;
        if (!position || *position < 1) {
            print_error(Message(cli_text("cli.expected-skill-position"), {{"value", text}}));
            return std::nullopt;
        }
        edits.push_back({static_cast<std::size_t>(*position - 1), parsed->second});
    }
    return given_once(edits, "--replace-skill") ? std::optional(edits) : std::nullopt;
}

// --remove-skill's positions: each from 1, and each once.
bool removal_positions(const std::vector<long long>& positions) {
    for (long long position : positions) {
        if (position < 1) {
            print_error(Message(cli_text("cli.expected-position"),
                                {{"what", "--remove-skill"}, {"value", position}}));
            return false;
        }
    }
    if (!named_twice(positions))
        return true;
    print_error(Message(cli_text("cli.given-twice"), {{"what", "--remove-skill"}}));
    return false;
}

int run(const GeneralArguments& args) {
    const auto bonuses = keyed_edits(args.bonuses, kBonusNames, "--bonus");
    const auto equipment = keyed_edits(args.equipment, kEquipmentNames, "--equip");
    const auto replaced = position_edits(args.replaced_skills);
    if (!bonuses || !equipment || !replaced || !removal_positions(args.removed_skills))
        return kExitUsage;

    // Positions are one general's: --all takes none.
    const bool positions = !replaced->empty() || !args.removed_skills.empty();
    if (args.all == !args.general.empty() || (args.all && positions)) {
        print_error(
            Message(args.all ? cli_text("cli.all-alone") : cli_text("cli.general-required")));
        return kExitUsage;
    }

    Opened opened = open_for_edit(args.path);
    if (!opened.session)
        return opened.exit_code;
    const Session& session = *opened.session;
    std::vector<std::size_t> generals;
    if (args.all) {
        for (std::size_t g = 0; g < session.document.generals.size(); ++g) {
            const General& general = session.document.generals[g];
            if (!general.read_only) {
                generals.push_back(g);
                continue;
            }
            print_error(Message(cli_text("cli.general-left"),
                                {{"general", general.name}, {"reason", *general.read_only}}));
        }
    } else {
        const Result<std::size_t> general = general_named(session.document, args.general);
        if (!general)
            return session.refuse(general.failure());
        generals.push_back(general.value());
    }
    Edit whole;
    for (std::size_t g : generals) {
        Result<GeneralEdit> edit = general_edit(session, g, args, *bonuses, *equipment, *replaced);
        if (!edit)
            return session.refuse(edit.failure());
        whole.generals.push_back(std::move(edit).value());
    }
    const int exit_code = finish_edit(session, args.save, whole);
    if (args.all && exit_code == kExitOk) {
        print_line(Message(cli_text("cli.generals-changed"),
                           {{"count", changed_generals(session.document, whole)}}));
    }
    return exit_code;
}

}  // namespace

void add_general_command(CLI::App& app, CommandOutcome& outcome) {
    auto* command =
        app.add_subcommand("general", "Edit one general's bonuses, equipment and skills");
    auto args = std::make_shared<GeneralArguments>();
    command->add_option("SAVE", args->path, "The save file")->required();
    command->add_option("GENERAL", args->general, "Catalogue name (e.g. 刘备) or actor id");
    command->add_flag("--all", args->all, "Every general the save holds, as one edit");
    repeated(command->add_option("--bonus", args->bonuses,
                                 "K=N with K one of 武 技 智 防 速 攻, N 0..100"));
    repeated(command->add_option("--equip", args->equipment, "K=ID with K one of 兵 盾 盔 甲 饰"));
    repeated(
        command->add_option("--add-skill", args->added_skills, "Append the skill with this id"))
        ->transform(decimal_option());
    repeated(command->add_option("--replace-skill", args->replaced_skills,
                                 "POS=ID: replace the POS-th skill (from 1)"));
    repeated(command->add_option("--remove-skill", args->removed_skills,
                                 "Remove the POS-th skill (from 1); story skills stay"))
        ->transform(decimal_option());
    add_save_options(*command, args->save);
    command->callback([args, &outcome] { outcome.exit_code = run(*args); });
}

}  // namespace velgarin::cli
