// A page's edit written through the document, and the document the write read back taken
// over by the pages, the user's other changes kept, instead of a reload of the file.
#include "window/save_command.h"

#include "document/document_messages.h"
#include "document/edit_rules.h"
#include "document/write_edit.h"
#include "window/load_save.h"
#include "window/number_text.h"
#include "window/window_messages.h"

namespace velgarin {

namespace {

// Whether the edit writes the value the pages hold: then the save took it, and the pages
// show it as written.
bool edit_sets(const Edit& edit, const TypedValue& value) {
    using Kind = TypedValue::Kind;
    if (value.kind == Kind::party)
        return edit.party[value.index].has_value();
    if (value.kind == Kind::roster)
        return edit.rosters[value.index].has_value();
    const GeneralEdit* general = edit.general_edit(value.general);
    if (general == nullptr)
        return false;
    switch (value.kind) {
        case Kind::bonus:
            return general->bonuses[value.index].has_value();
        case Kind::equipment:
            return general->equipment[value.index].has_value();
        default:
            return general->skills.has_value();
    }
}

// The pages after a save show what it wrote, as the write read it back (or, when it wrote
// nothing, the document it was made from), with every change of the user's the edit did not
// write carried across, each general's to him, and the general shown still shown.
void take_saved(ProgramState& state, const Edit& edit, std::optional<SaveDocument> written) {
    std::vector<TypedValue> kept;
    for (const TypedValue& value : unsaved_values(state.pages, state.document)) {
        if (!edit_sets(edit, value))
            kept.push_back(value);
    }
    const SaveDocument& now = written ? *written : state.document;
    PageModel pages = pages_of(now);
    keep_place(pages, now, state.pages, state.document, kept);
    if (written) {
        state.last_written = written->image;
        take_load(state, {state.chosen_file, std::move(*written), std::move(pages), success(),
                          std::nullopt});
    } else {
        state.pages = std::move(pages);
    }
}

}  // namespace

std::optional<Failure> save_refusal(const ProgramState& state) {
    if (state.chosen_file.empty())
        return Failure{document_text("page.no-save")};
    if (!state.loaded)
        return Failure{{document_text("save.not-read"), {{"file", state.chosen_file}}}};
    if (state.reload_pending)
        return Failure{document_text("save.reloading")};
    return std::nullopt;
}

Result<long long> box_number(Message box, const std::string& text, const MessageText& outcome) {
    if (const std::optional<long long> number = whole_number(text))
        return *number;
    return Failure{
        Message(window_text("window.not-a-number"),
                {{"box", std::move(box)}, {"text", text}, {"outcome", Message(outcome)}})};
}

Status save_edit(ProgramState& state, const Result<Edit>& edit) {
    return edit ? save_edit(state, edit.value()) : Status(edit.failure());
}
Status save_edit(ProgramState& state, const Edit& edit) {
    if (auto refusal = save_refusal(state))
        return *refusal;
    state.last_save_changes.clear();
    state.notes.clear();
    const WriteOptions options{state.dry_run, state.keep_history, false, kWindowLanguage};
    Result<Written> written = run_write(
        state, [&] { return write_edit(state.chosen_file, state.document, edit, options); });
    if (!written)
        return written.failure();
    state.last_save_changes = std::move(written.value().lines);
    if (!state.last_save_changes.empty())
        state.notes = edit_notes(state.document, edit);
    for (Message& warning : written.value().warnings)
        state.notes.push_back(std::move(warning));
    take_saved(state, edit, std::move(written.value().document));
    return success();
}

}  // namespace velgarin
