#include "window/version_history.h"

#include "document/document_messages.h"
#include "save/save_file.h"
#include "window/window_messages.h"

namespace velgarin {

namespace {

using actions::WindowReply;

// Writes the n-th newest version back; the pages are read again from what was written.
WindowReply bring_back(ProgramState& state, std::size_t n, const std::string& time) {
    Result<Bytes> restored = restore_version(path_from_utf8(state.chosen_file), n);
    if (!restored)
        return {restored.failure().message};
    state.document.image = std::move(restored).value();
    state.last_written.reset();
    state.reload_pending = true;
    return {Message(window_text("window.restored"), {{"time", time}}), true};
}

// Where the history holds `shown` now, 1 the newest: a save since the list was made moves
// it on. Versions are told apart by their files, as two kept within a second share a time.
std::optional<std::size_t> place_of(const std::filesystem::path& save, const SaveVersion& shown) {
    const std::vector<SaveVersion> versions = saved_versions(save);
    for (std::size_t i = 0; i < versions.size(); ++i) {
        if (versions[i].file == shown.file)
            return i + 1;
    }
    return std::nullopt;
}

}  // namespace

VersionList versions_of_open_save(const ProgramState& state) {
    if (state.chosen_file.empty())
        return {};
    const std::filesystem::path path = path_from_utf8(state.chosen_file);
    return {saved_versions(path),
            state.loaded && file_holds_other_than(path, state.document.image)};
}

std::string version_list_heading(const ProgramState& state, const VersionList& list) {
    if (state.chosen_file.empty())
        return render(document_text("page.no-save"), {}, kWindowLanguage);
    const std::filesystem::path path = path_from_utf8(state.chosen_file);
    const std::string file = utf8_of(path.filename());
    std::string heading =
        list.versions.empty()
            ? render(window_text("window.history-none"), {{"file", file}}, kWindowLanguage)
            : render(window_text("window.history-heading"),
                     {{"file", file},
                      {"count", list.versions.size()},
                      {"folder", utf8_of(history_folder(path))}},
                     kWindowLanguage);
    if (list.file_newer)
        heading += '\n' + render(window_text("window.history-file-newer"), {}, kWindowLanguage);
    return heading;
}

std::string version_row(const SaveVersion& version) {
    return render(version.summary.empty() ? window_text("window.history-row-bare")
                                          : window_text("window.history-row"),
                  {{"time", version.time}, {"summary", version.summary}}, kWindowLanguage);
}

WindowReply restore_chosen_version(ProgramState& state, const SaveVersion& shown,
                                   const AskUser& ask) {
    if (state.chosen_file.empty())
        return {Message(document_text("page.no-save"))};
    const std::filesystem::path path = path_from_utf8(state.chosen_file);
    const Message gone(window_text("window.version-gone"), {{"time", shown.time}});
    if (!place_of(path, shown))
        return {gone};
    if (!ask(Message(window_text("window.ask-restore-version"), {{"version", version_row(shown)}})))
        return {};
    const std::optional<std::size_t> place = place_of(path, shown);  // after the question
    if (!place)
        return {gone};
    return bring_back(state, *place, shown.time);
}

WindowReply undo_last_save(ProgramState& state, const AskUser& ask) {
    if (state.chosen_file.empty())
        return {Message(document_text("page.no-save"))};
    if (!state.last_written)
        return {Message(window_text("window.nothing-to-undo"))};
    const std::filesystem::path path = path_from_utf8(state.chosen_file);
    // Another program's save since ours is the newer progress: never thrown away by a key.
    if (file_holds_other_than(path, *state.last_written))
        return {Message(window_text("window.undo-file-changed"))};
    const std::vector<SaveVersion> versions = saved_versions(path);
    if (versions.empty())
        return {Message(window_text("window.no-history"))};
    const std::string time = versions.front().time;
    if (!ask(Message(window_text("window.ask-restore"), {{"time", time}})))
        return {};
    if (file_holds_other_than(path, *state.last_written))  // the game saved during the question
        return {Message(window_text("window.undo-file-changed"))};
    return bring_back(state, 1, time);
}

}  // namespace velgarin
