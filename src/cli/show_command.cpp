// `show`: every value the pages edit as the save holds it, as a table or as JSON.
#include <iostream>
#include <memory>

#include "cli_messages.h"
#include "commands.h"
#include "document/document_json.h"
#include "exit_codes.h"
#include "language.h"
#include "session.h"

namespace velgarin::cli {

namespace {

using nlohmann::ordered_json;

// Strings are returned bare because dump() would put them in quotes; other values use their JSON
// form. Null becomes "-", so a missing value stays visible and does not shift the columns after
// it.
std::string value_text(const ordered_json& value) {
    if (value.is_null())
        return "-";
    if (value.is_string())
        return value.get<std::string>();
    return value.dump();
}

// Joins the member names with single spaces, for example "A B". The separator depends on the text
// so far being empty, so nothing leads the first name; a roster with no members gives "-".
std::string names(const ordered_json& members) {
    std::string text;
    for (const auto& member : members)
        text += (text.empty() ? "" : " ") + member["name"].get<std::string>();
    return text.empty() ? "-" : text;
}

// `json` must be the tree save_json made from this same `document`. Keys are looked up without a
// check, and on a const tree nlohmann requires that they exist; save_json_text writes each of
// them, with null or [] where there is no value.
void print_table(const ordered_json& json, const SaveDocument& document) {
    print_line(Message(cli_text("show.file"), {{"file", json["file"].get<std::string>()}}));
    print_line(Message(cli_text("show.team"), {{"what", names(json["team"])},
                                               {"value", value_text(json["battle_members"])}}));
    print_line(Message(cli_text("show.office"), {{"what", names(json["office"])}}));
    print_line(Message(cli_text("show.party"), {{"gold", value_text(json["gold"])},
                                                {"training", value_text(json["training"])},
                                                {"talent", value_text(json["talent_cap"])}}));
    print_line(Message(cli_text("show.generals")));
    // One index serves both the tree and document.generals. That works because the JSON lists the
    // generals in the document's own order; filtering or sorting either one would put read-only
    // notes under the wrong general.
    for (std::size_t g = 0; g < json["generals"].size(); ++g) {
        const auto& general = json["generals"][g];
        std::cout << "  " << general["name"].get<std::string>() << '\t'
                  << value_text(general["level"]) << ' ';
        // The columns carry no labels, so their meaning rests on the key order. ordered_json keeps
        // the order the writer used; a plain nlohmann::json would sort the keys and move the
        // columns.
        for (const auto& [key, value] : general["bonuses"].items())
            std::cout << ' ' << value_text(value);
        std::cout << " |";
        for (const auto& [key, value] : general["equipment"].items())
            std::cout << ' ' << value_text(value);
        // The table gives the number of skills, not their ids; those are in the --json output.
        std::cout << " | " << general["skills"].size() << '\n';
        if (const auto& read_only = document.generals[g].read_only)
            print_line(Message(cli_text("show.read-only"), {{"reason", *read_only}}));
    }
    std::string weapons;
    // Each entry brings its own leading space: id 7 with count 3 adds " 7×3". A stock without
    // weapons leaves the text empty.
    for (const auto& weapon : json["weapons"])
        weapons += " " + weapon["id"].dump() + "×" + weapon["count"].dump();
    print_line(Message(cli_text("show.weapons"), {{"what", weapons}}));
}

}  // namespace

void add_show_command(CLI::App& app, CommandOutcome& outcome) {
    auto* command =
        app.add_subcommand("show", "Print every value the pages edit, as the save holds it");
    // CLI11 fills these while parsing, after this function has returned, so they are shared with
    // the callback and not plain locals. `outcome` is captured by reference and must outlive the
    // parse.
    auto path = std::make_shared<std::string>();
    auto json = std::make_shared<bool>(false);
    command->add_option("SAVE", *path, "The save file")->required();
    command->add_flag("--json", *json, "Print one JSON object");
    command->callback([path, json, &outcome] {
        Opened opened = open_session(*path);
        // open_session has already printed the reason, so just the exit code is passed on. On
        // success the outcome is left as it was.
        if (!opened.session) {
            outcome.exit_code = opened.exit_code;
            return;
        }
        const std::string file = escaped_text(opened.session->path);
        // The JSON form prints the writer's text directly; only the table pays for parsing that
        // text back into a tree to look values up in.
        if (*json)
            std::cout << save_json_text(file, opened.session->document) << '\n';
        else
            print_table(save_json(file, opened.session->document), opened.session->document);
    });
}

}  // namespace velgarin::cli
