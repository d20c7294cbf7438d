// `diff A B`: the values that differ between any two saves, by their Marshal paths.
#include <array>
#include <iostream>
#include <memory>

#include "commands.h"
#include "document/document_messages.h"
#include "exit_codes.h"
#include "language.h"
#include "marshal/value_compare.h"
#include "save/save_file.h"

namespace velgarin::cli {

namespace {

// A save read whole, and its tree: the one walk that checks it is what the comparison reads.
struct ReadSave {
    Bytes bytes;
    MarshalTree tree;
};

// Prints its own message on failure, so the caller has only the exit code to set.
bool read_save(const std::string& path, ReadSave& save) {
    Result<Bytes> file = read_save_file(path_from_utf8(path));
    if (!file) {
        print_error(file.failure().message);
        return false;
    }
    // The bytes move into save before the walk, so that the tree is read from the buffer kept
    // beside it, not from the local result that ends with this function.
    save.bytes = std::move(file).value();
    const MarshalVerdict verdict = read_marshal_tree(save.bytes, save.tree);
    if (!verdict.well_formed()) {
        print_error(Message(document_text("load.not-a-save"),
                            {{"file", path}, {"reason", describe(*verdict.fault)}}));
        return false;
    }
    return true;
}

}  // namespace

void add_diff_command(CLI::App& app, CommandOutcome& outcome) {
    auto* command = app.add_subcommand(
        "diff", "List the values that differ between two saves (exit 1 when any do)");
    auto paths = std::make_shared<std::array<std::string, 2>>();
    command->add_option("A", (*paths)[0], "The first save")->required();
    command->add_option("B", (*paths)[1], "The second save")->required();
    command->callback([paths, &outcome] {
        ReadSave before;
        ReadSave after;
        // The || stops at the first failure: when A cannot be read, B is not opened and only A is
        // reported. Either case exits 3, apart from the 1 that means a difference.
        if (!read_save((*paths)[0], before) || !read_save((*paths)[1], after)) {
            outcome.exit_code = kExitUnreadable;
            return;
        }
        // Set by the callback when a difference is reported; a comparison that finds none leaves
        // it false and exits 0.
        bool differs = false;
        compare_images(before.tree, after.tree, [&](const ValueChange& change) {
            std::cout << describe(change) << '\n';
            differs = true;
            return true;
        });
        outcome.exit_code = differs ? kExitDifferent : kExitOk;
    });
}

}  // namespace velgarin::cli
