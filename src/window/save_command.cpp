// A page's edit written through the document, the written image becoming the state's and a
// reload made due only when the write worked.
#include "window/save_command.h"

#include "document/document_messages.h"
#include "document/edit_rules.h"
#include "document/write_edit.h"
#include "window/number_text.h"
#include "window/window_messages.h"

namespace velgarin {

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
    Result<Written> written = write_edit(state.chosen_file, state.document, edit, options);
    if (!written)
        return written.failure();
    state.last_save_changes = std::move(written.value().lines);
    if (!state.last_save_changes.empty())
        state.notes = edit_notes(state.document, edit);
    for (Message& warning : written.value().warnings)
        state.notes.push_back(std::move(warning));
    if (written.value().image) {
        state.document.image = std::move(*written.value().image);
        state.last_written = state.document.image;
        state.reload_pending = true;
    }
    return success();
}

}  // namespace velgarin
