// Versions listed and restored: times in words beside now, a shown version found again by its
// file, and Ctrl+Z refused once the game has saved since.
#include "window/version_history.h"

#include <charconv>
#include <chrono>

#include "document/document_messages.h"
#include "document/restore_version.h"
#include "save/save_file.h"
#include "window/window_messages.h"

namespace velgarin {

namespace {

using actions::WindowReply;

// A local time as the history writes it, "2026-12-19T14:46:56": its day, and the hour and
// minute a player reads.
struct LocalTime {
    std::chrono::year_month_day day;
    std::string_view clock;
};

std::optional<LocalTime> read_local_time(std::string_view text) {
    if (text.size() < 16 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':')
        return std::nullopt;
    const auto number = [&](std::size_t at, std::size_t length) -> std::optional<int> {
        int value = 0;
        const char* end = text.data() + at + length;
        const auto [stop, error] = std::from_chars(text.data() + at, end, value);
        return error == std::errc() && stop == end ? std::optional<int>(value) : std::nullopt;
    };
    const auto year = number(0, 4), month = number(5, 2), day = number(8, 2);
    if (!year || !month || !day || !number(11, 2) || !number(14, 2))
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(*year),
                                           std::chrono::month(static_cast<unsigned>(*month)),
                                           std::chrono::day(static_cast<unsigned>(*day))};
    if (!date.ok())
        return std::nullopt;
    return LocalTime{date, text.substr(11, 5)};
}

// Every time the window tells of a version, in words beside the time it is now.
std::string in_words(const std::string& time) {
    return time_in_words(time, local_time_now());
}

// Writes the n-th newest version back; the pages are read again from what was written.
WindowReply bring_back(ProgramState& state, std::size_t n, const std::string& time) {
    const std::filesystem::path save = path_from_utf8(state.chosen_file);
    Result<Bytes> restored = run_write(state, [&] { return restore_version(save, n); });
    if (!restored)
        return {restored.failure().message};
    state.document.image = std::move(restored).value();
    state.last_written.reset();
    state.reload_pending = true;
    return {Message(window_text("window.restored"), {{"time", in_words(time)}}), true};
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

std::string time_in_words(std::string_view time, std::string_view now) {
    const std::optional<LocalTime> at = read_local_time(time);
    const std::optional<LocalTime> today = read_local_time(now);
    if (!at || !today)
        return std::string(time);
    const std::chrono::year_month_day yesterday{std::chrono::sys_days(today->day) -
                                                std::chrono::days(1)};
    const MessageText& text = at->day == today->day  ? window_text("window.time-today")
                              : at->day == yesterday ? window_text("window.time-yesterday")
                              : at->day.year() == today->day.year()
                                  ? window_text("window.time-this-year")
                                  : window_text("window.time-other-year");
    return render(text,
                  {{"clock", std::string(at->clock)},
                   {"year", static_cast<int>(at->day.year())},
                   {"month", static_cast<unsigned>(at->day.month())},
                   {"day", static_cast<unsigned>(at->day.day())}},
                  kWindowLanguage);
}

std::string version_row(const SaveVersion& version, std::string_view now) {
    const std::string time = time_in_words(version.time, now);
    // A restore's summary names the version it brought back by its time: in words too.
    if (const std::optional<std::string> restored = restored_time(version.summary)) {
        return render(window_text("window.history-row-restore"),
                      {{"time", time}, {"restored", time_in_words(*restored, now)}},
                      kWindowLanguage);
    }
    return render(version.summary.empty() ? window_text("window.history-row-bare")
                                          : window_text("window.history-row"),
                  {{"time", time}, {"summary", version.summary}}, kWindowLanguage);
}

std::string version_row(const SaveVersion& version) {
    return version_row(version, local_time_now());
}

WindowReply restore_chosen_version(ProgramState& state, const SaveVersion& shown,
                                   const AskUser& ask) {
    if (state.chosen_file.empty())
        return {Message(document_text("page.no-save"))};
    const std::filesystem::path path = path_from_utf8(state.chosen_file);
    const Message gone(window_text("window.version-gone"), {{"time", in_words(shown.time)}});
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
    if (!ask(Message(window_text("window.ask-restore"), {{"time", in_words(time)}})))
        return {};
    if (file_holds_other_than(path, *state.last_written))  // the game saved during the question
        return {Message(window_text("window.undo-file-changed"))};
    return bring_back(state, 1, time);
}

}  // namespace velgarin
