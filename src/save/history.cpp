#include "save/history.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <fstream>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include "save/commit_write.h"
#include "save/replace_file.h"
#include "save/save_file.h"
#include "save/save_lock.h"
#include "save/save_messages.h"
#include "save/system_paths.h"

namespace velgarin {

namespace fs = std::filesystem;

namespace {

constexpr const char* kVersionExtension = ".sav";
constexpr const char* kSummaryExtension = ".txt";

// A folder named by the environment; on Windows read as UTF-16, as the system keeps it.
fs::path from_environment(const char* name) {
#if defined(_WIN32)
    const std::wstring wide(name, name + std::char_traits<char>::length(name));
    const wchar_t* value = ::_wgetenv(wide.c_str());
    return value != nullptr && *value != L'\0' ? fs::path(value) : fs::path();
#else
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? path_from_utf8(value) : fs::path();
#endif
}

// FNV-1a of the resolved path's UTF-8 text, as the system compares names: short, stable
// across runs and systems, and one for every name a file goes by.
std::string path_hash(const fs::path& resolved) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : comparable_text(resolved)) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (int shift = 60; shift >= 0; shift -= 4)
        text += digits[(hash >> shift) & 15];
    return text;
}

// "20261214T041502.123456": sorts as it happened, and names a copy a user can find by time.
std::string time_stamp(std::chrono::system_clock::time_point now, std::string_view format) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
#if defined(_WIN32)
    ::localtime_s(&local, &seconds);
#else
    ::localtime_r(&seconds, &local);
#endif
    char text[64];
    std::strftime(text, sizeof text, std::string(format).c_str(), &local);
    return text;
}

std::string file_stamp(std::chrono::system_clock::time_point now) {
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() %
        1000000;
    std::string fraction = std::to_string(micros);
    return time_stamp(now, "%Y%m%dT%H%M%S") + "." + std::string(6 - fraction.size(), '0') +
           fraction;
}

// "2026-12-14T04:15:02" from "20261214T041502.123456".
std::string iso_time(const std::string& stamp) {
    if (stamp.size() < 15)
        return stamp;
    return stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2) + "T" +
           stamp.substr(9, 2) + ":" + stamp.substr(11, 2) + ":" + stamp.substr(13, 2);
}

std::vector<fs::path> version_files(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() == kVersionExtension)
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end(), std::greater<>());
    return files;
}

// Read a piece at a time: a version of another size, or one that differs early (an edit of
// a general near the start), is told apart without reading 12 MB.
bool holds(const fs::path& file, ByteView contents) {
    std::error_code error;
    if (fs::file_size(file, error) != contents.size() || error)
        return false;
    std::ifstream kept(file, std::ios::binary);
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    std::vector<char> piece(kPiece);
    for (std::size_t at = 0; at < contents.size(); at += kPiece) {
        const std::size_t length = std::min(kPiece, contents.size() - at);
        if (!kept.read(piece.data(), static_cast<std::streamsize>(length)) ||
            std::memcmp(piece.data(), contents.data() + at, length) != 0)
            return false;
    }
    return kept.peek() == std::char_traits<char>::eof();
}

// The save's own file becomes the version where that costs no write: on the history's file
// system and under no other name. The rename that replaces the save then leaves the file to
// the version alone, so the version holds exactly what the rename replaced, even were the
// game to write into the file meanwhile. Windows keeps its copy: its replace carries the old
// file's attributes and streams over, and a second name would get in the way.
bool linked_as_version(const fs::path& save, const fs::path& version) {
#ifdef _WIN32
    (void)save, (void)version;
    return false;
#else
    std::error_code error;
    const fs::path file = fs::canonical(save, error);
    if (error || fs::hard_link_count(file, error) != 1 || error)
        return false;
    fs::create_hard_link(file, version, error);
    if (error)
        return false;  // another file system, or one without links: the copy
    // The new name outlives a power cut as a copy renamed into place would.
    if (const int folder = ::open(version.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
        folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
#endif
}

// A version that is still a name of the save itself was kept for a write that was killed
// before its rename: no save replaced it, and the game writing into the save would change
// it. It goes, as a version of a failed write does.
void discard_versions_of_killed_writes(const fs::path& save, const std::vector<fs::path>& kept) {
    for (const fs::path& version : kept) {
        std::error_code error;
        if (fs::equivalent(version, save, error) && !error)
            discard_version(version);
    }
}

// What a version's summary line may take of its file: a line, not whatever a file of that
// name grew to.
constexpr std::size_t kLongestSummary = 1024;

std::string summary_of(const fs::path& version) {
    std::ifstream text(fs::path(version).replace_extension(kSummaryExtension), std::ios::binary);
    std::string summary(kLongestSummary, '\0');
    text.read(summary.data(), static_cast<std::streamsize>(summary.size()));
    summary.resize(static_cast<std::size_t>(text.gcount()));
    return summary.substr(0, summary.find('\n'));
}

// The folders the history needs, each one made the user's own (they hold copies of the
// user's saves); a folder that is there already, one the user named or shares, keeps its
// mode.
void make_private_folders(const fs::path& folder, std::error_code& error) {
    std::vector<fs::path> missing;
    for (fs::path at = folder; !at.empty() && !fs::exists(at, error); at = at.parent_path()) {
        missing.push_back(at);
        if (at == at.parent_path())
            break;
    }
    for (auto at = missing.rbegin(); at != missing.rend() && !error; ++at) {
        fs::create_directory(*at, error);
        if (!error)
            fs::permissions(*at, fs::perms::owner_all, fs::perm_options::replace, error);
    }
}

// What a restore's summary starts with, before the time of the version it brought back.
constexpr std::string_view kRestoreMark = "<- ";

}  // namespace

std::string restore_summary(const std::string& time) {
    return std::string(kRestoreMark) + time;
}

std::optional<std::string> restored_time(const std::string& summary) {
    if (!summary.starts_with(kRestoreMark))
        return std::nullopt;
    return summary.substr(kRestoreMark.size());
}

std::string local_time_now() {
    return time_stamp(std::chrono::system_clock::now(), "%Y-%m-%dT%H:%M:%S");
}

fs::path history_root() {
    if (fs::path set = from_environment("VELGARIN_HISTORY_DIR"); !set.empty())
        return set;
    const fs::path data = user_data_folder();
    return data.empty() ? fs::path() : data / "velgarin" / "history";
}

// A save's name, cut to a length that leaves room for the hash in any file system's names
// (the hash tells saves apart; the name only helps a user find the folder).
std::string folder_name(const fs::path& save) {
    constexpr std::size_t kLongestName = 64;
    // A link and its target share one history, and so do the names a file goes by.
    const fs::path real = resolved_path(save);
    std::string name = comparable_text(real.filename());
    if (name.size() > kLongestName) {
        std::size_t cut = kLongestName;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;  // not inside a character
        name.resize(cut);
    }
    return name + "-" + path_hash(real);
}

fs::path history_folder(const fs::path& save) {
    const fs::path root = history_root();
    return root.empty() ? fs::path() : root / path_from_utf8(folder_name(save));
}

Result<std::optional<fs::path>> keep_version(const fs::path& save, ByteView contents,
                                             const std::string& summary) {
    if (history_root().empty())
        return Failure{{save_text("history.no-folder"), {{"file", utf8_of(save)}}}, true};
    const fs::path folder = history_folder(save);
    const std::string where = utf8_of(folder);
    std::error_code error;
    make_private_folders(folder, error);
    if (error)
        return Failure{{save_text("history.cannot-make-folder"),
                        {{"file", where}, {"reason", error.message()}}},
                       true};
    // What a copy killed half-way left, by this version or an older one that made its
    // versions empty first; the save's lock keeps every other copy out.
    remove_stale_temporaries(folder);
    discard_versions_of_killed_writes(save, version_files(folder));
    for (const fs::path& file : version_files(folder)) {
        if (fs::file_size(file, error) == 0 && !error)
            discard_version(file);
    }
    const std::vector<fs::path> kept = version_files(folder);
    if (!kept.empty() && holds(kept.front(), contents))
        return std::optional<fs::path>();

    std::string stamp = file_stamp(std::chrono::system_clock::now());
    if (!kept.empty() && stamp <= kept.front().stem().string())
        stamp = kept.front().stem().string() + "1";  // the clock went back: still the newest
    const fs::path version = folder / path_from_utf8(stamp + kVersionExtension);
    if (!linked_as_version(save, version)) {
        if (auto failed = replace_file_atomically(version, contents, nullptr))
            return Failure{
                {save_text("history.cannot-keep"), {{"file", where}, {"reason", *failed}}}, true};
    }
    // Private as the copy is: the summary says what the user's save held.
    const ByteView text(reinterpret_cast<const std::uint8_t*>(summary.data()), summary.size());
    (void)replace_file_atomically(folder / path_from_utf8(stamp + kSummaryExtension), text,
                                  nullptr, Durability::unflushed);

    std::vector<fs::path> all = version_files(folder);
    for (std::size_t i = kVersionsKept; i < all.size(); ++i) {
        fs::remove(all[i], error);
        fs::remove(fs::path(all[i]).replace_extension(kSummaryExtension), error);
    }
    return std::optional(version);
}

void make_version_private(const fs::path& version) {
    std::error_code ignored;
    fs::permissions(version, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace, ignored);
}

void discard_version(const fs::path& version) {
    std::error_code ignored;
    fs::remove(fs::path(version).replace_extension(kSummaryExtension), ignored);
    fs::remove(version, ignored);
}

std::vector<SaveVersion> saved_versions(const fs::path& save) {
    std::vector<SaveVersion> versions;
    for (const fs::path& file : version_files(history_folder(save))) {
        std::error_code error;
        const std::uintmax_t size = fs::file_size(file, error);
        if (error || size == 0)
            continue;  // not a copy of any save
        versions.push_back({file, iso_time(file.stem().string()), size, summary_of(file)});
    }
    return versions;
}

Result<Bytes> restore_version(const fs::path& save, std::size_t n) {
    const std::vector<SaveVersion> versions = saved_versions(save);
    const std::string name = utf8_of(save);
    if (n < 1 || n > versions.size()) {
        return Failure{{save_text("history.no-version"),
                        {{"file", name}, {"value", n}, {"count", versions.size()}}}};
    }
    const SaveVersion& version = versions[n - 1];
    Result<Bytes> bytes = read_save_file(version.file);
    if (!bytes)
        return bytes.failure();
    const Result<WellFormed> checked = check_well_formed(bytes.value());
    if (!checked) {
        return Failure{{save_text("history.not-well-formed"),
                        {{"file", name}, {"value", n}, {"reason", checked.failure().message}}}};
    }
    const Result<SaveLock> lock = SaveLock::take(save);
    if (!lock)
        return lock.failure();
    std::error_code error;
    if (!fs::exists(save, error)) {
        // The moment a user most needs a version: the save itself is gone.
        if (auto failed = replace_file_atomically(save, checked.value().bytes(), nullptr)) {
            return Failure{
                {save_text("history.not-restored"), {{"file", name}, {"reason", *failed}}}, true};
        }
        return std::move(bytes).value();
    }
    // What the restore replaces is kept, whatever it is; one that cannot be read whole (larger
    // than any save, or not a file) stays as it is.
    const Result<Bytes> current = read_save_file(save);
    if (!current) {
        return Failure{{save_text("history.not-restored"),
                        {{"file", name}, {"reason", current.failure().message}}}};
    }
    const Status written = commit_write(save, checked.value(),
                                        {ByteView(current.value()), restore_summary(version.time),
                                         true, false, save_text("history.not-restored")});
    if (!written)
        return written.failure();
    return std::move(bytes).value();
}

}  // namespace velgarin
