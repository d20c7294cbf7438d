// An edit's write step by step, the patched image moved rather than copied, and the
// history's summary made from its first change line.
#include "document/write_edit.h"

#include "document/check_edit.h"
#include "document/document_messages.h"
#include "document/plan_edit.h"
#include "save/commit_write.h"
#include "save/save_file.h"
#include "save/save_lock.h"
#include "save/write_back.h"

namespace velgarin {

namespace {

// One line for the history: the first change, and how many more there were.
std::string summary_of(const std::vector<Message>& lines, Language language) {
    if (lines.empty())
        return {};
    std::string summary = render(lines.front(), language);
    if (lines.size() > 1)
        summary += " (+" + std::to_string(lines.size() - 1) + ")";
    return summary;
}

// The patched image read back into a document of its own, which holds it and its tree.
struct CheckedImage {
    SaveDocument after;
    WellFormed image;  // after.image: moving a vector keeps its buffer where it is
};

// The patched image, when it is well-formed, no larger than a save may be, changes what
// the edit means and nothing else, and reads back as the edit says. One walk of it gives all
// three: the verdict, the tree the comparison reads and the document read back. The image
// moves into that document: a 12 MB copy costs more than the reading.
Result<CheckedImage> checked_image(const std::string& file, const SaveDocument& document,
                                   const Edit& edit, const PlannedEdit& plan, Bytes patched) {
    // Every later read would refuse a larger file: the save would be lost to the editor.
    if (patched.size() > kMaxSaveSize) {
        return Failure{
            {document_text("save.too-large"), {{"count", patched.size()}, {"limit", "64 MiB"}}}};
    }
    // A copy of a document keeps no tree: its image is walked again.
    MarshalTree walked;
    const MarshalTree* before = document.tree.of(document.image);
    if (!before) {
        read_marshal_tree(document.image, walked);
        before = &walked;
    }
    if (const auto& fault = before->verdict().fault) {
        return Failure{
            {document_text("load.not-a-save"), {{"file", file}, {"reason", describe(*fault)}}}};
    }
    const KeptBytes kept(document.image.size(), plan.splices);
    const EarlierImage earlier{*before, kept};
    Result<SaveDocument> read = read_document(std::move(patched), document.catalogue, &earlier);
    if (!read)
        return Failure{
            {document_text("save.not-well-formed"), {{"reason", read.failure().message}}}};
    SaveDocument after = std::move(read).value();
    const MarshalTree& after_tree = *after.tree.of(after.image);
    const Result<std::vector<ValueChange>> changes =
        intended_changes(*before, after_tree, plan.intent, &kept);
    if (!changes)
        return changes.failure();
    if (Status read_back = edit_reads_back(document, after, edit); !read_back)
        return read_back.failure();
    Result<WellFormed> checked = check_well_formed(after_tree);
    if (!checked)
        return checked.failure();
    return CheckedImage{std::move(after), std::move(checked).value()};
}

}  // namespace

Result<Written> write_edit(const std::string& file, const SaveDocument& document, const Edit& edit,
                           const WriteOptions& options) {
    const auto not_saved = [&file](Message reason) {
        return Failure{
            {document_text("save.not-saved"), {{"file", file}, {"reason", std::move(reason)}}}};
    };
    Result<PlannedEdit> plan = plan_edit(document, edit);
    if (!plan)
        return not_saved(plan.failure().message);
    Written written{std::move(plan.value().lines), std::nullopt, {}};
    if (plan.value().splices.empty()) {
        written.lines.clear();
        return written;
    }
    Result<Bytes> patched = apply_splices(document.image, plan.value().splices);
    if (!patched)
        return not_saved(patched.failure().message);
    Result<CheckedImage> checked =
        checked_image(file, document, edit, plan.value(), std::move(patched).value());
    if (!checked)
        return not_saved(checked.failure().message);
    if (options.dry_run)
        return written;

    const std::filesystem::path path = path_from_utf8(file);
    const Result<SaveLock> lock = SaveLock::take(path);
    if (!lock)
        return lock.failure();
    // Another editor, or the game, may have saved over the file since it was read; never
    // overwrite the newer save.
    if (file_holds_other_than(path, document.image))
        return not_saved(Message(document_text("save.changed-on-disk")));
    Result<Committed> committed =
        commit_write(path, checked.value().image,
                     {ByteView(document.image), summary_of(written.lines, options.history_language),
                      options.keep_history, options.backup, document_text("save.not-saved")});
    if (!committed)
        return committed.failure();
    written.document = std::move(checked.value().after);
    written.warnings = std::move(committed.value().warnings);
    return written;
}

}  // namespace velgarin
