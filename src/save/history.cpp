// Where versions live and how they are named; each made private, settled after a killed
// write, and the oldest dropped.
#include "save/history.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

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
// A pending version is named its time stamp, this, and the identity of the file that is to
// replace the save.
constexpr std::string_view kPendingMark = ".for-";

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

struct Pending {
    fs::path file;
    std::string stamp;
    std::string identity;  // of the file that is to replace the save
};

std::vector<Pending> pending_files(const fs::path& folder) {
    std::vector<Pending> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = utf8_of(entry.path().filename());
        if (const std::size_t mark = name.find(kPendingMark); mark != std::string::npos)
            found.push_back(
                {entry.path(), name.substr(0, mark), name.substr(mark + kPendingMark.size())});
    }
    return found;
}

fs::path version_named(const fs::path& folder, const std::string& stamp) {
    return folder / path_from_utf8(stamp + kVersionExtension);
}

fs::path summary_named(const fs::path& folder, const std::string& stamp) {
    return folder / path_from_utf8(stamp + kSummaryExtension);
}

// A version still a name of the save's own file was kept by a write that never replaced it.
bool shares_file(const fs::path& version, const std::optional<std::string>& save) {
    return save && file_identity(version) == save;
}

// Only POSIX modes say who may read a version; on Windows a new file takes the history
// folder's permissions, which are the user's.
bool is_private(const fs::path& version) {
#ifdef _WIN32
    (void)version;
    return true;
#else
    std::error_code error;
    const fs::perms mode = fs::status(version, error).permissions();
    return error || mode == (fs::perms::owner_read | fs::perms::owner_write);
#endif
}

void make_private(const fs::path& version) {
    std::error_code ignored;
    fs::permissions(version, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace, ignored);
}

// Makes a new name in the folder outlive a power cut, as a copy renamed into place would.
void sync_folder(const fs::path& folder) {
#ifdef _WIN32
    (void)folder;
#else
    if (const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
}

void forget(const fs::path& file, const fs::path& summary) {
    std::error_code ignored;
    fs::remove(summary, ignored);
    fs::remove(file, ignored);
}

// A pending version whose write did replace the save becomes a version, private first: once
// it has the name of one, it is never anyone else's to read. The new name is flushed: were a
// power cut to leave the pending name and the game then save, the next look could no longer
// tell it from a write that never replaced the save, and would drop it.
void settle(const fs::path& folder, const fs::path& pending, const std::string& stamp) {
    make_private(pending);
    std::error_code ignored;
    fs::rename(pending, version_named(folder, stamp), ignored);
    sync_folder(folder);
}

// The newest kVersionsKept stay.
void drop_oldest(const fs::path& folder) {
    const std::vector<fs::path> all = version_files(folder);
    for (std::size_t i = kVersionsKept; i < all.size(); ++i)
        forget(all[i], fs::path(all[i]).replace_extension(kSummaryExtension));
}

// Whether the history holds anything tidy_history would clear or settle: a look at the
// history takes the save's lock only then.
bool needs_tidying(const fs::path& folder, const std::optional<std::string>& save) {
    if (!pending_files(folder).empty())
        return true;
    for (const fs::path& version : version_files(folder)) {
        if (shares_file(version, save) || !is_private(version))
            return true;
    }
    return false;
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
    sync_folder(version.parent_path());
    return true;
#endif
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

void tidy_history(const fs::path& save) {
    const fs::path folder = history_folder(save);
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error))
        return;
    // What a copy killed half-way left; the save's lock keeps every other copy out.
    remove_stale_temporaries(folder);
    const std::optional<std::string> now = file_identity(save);
    for (const Pending& pending : pending_files(folder)) {
        // With the save gone, what its write was to replace may be all that is left of it.
        if (!now)
            continue;
        if (pending.identity == *now)
            settle(folder, pending.file, pending.stamp);
        else
            forget(pending.file, summary_named(folder, pending.stamp));
    }
    for (const fs::path& version : version_files(folder)) {
        if ((fs::file_size(version, error) == 0 && !error) || shares_file(version, now))
            forget(version, fs::path(version).replace_extension(kSummaryExtension));
        else if (!is_private(version))
            make_private(version);
    }
    // A summary whose version never came: the write was killed between the two.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const fs::path& file = entry.path();
        std::error_code ignored;
        if (file.extension() == kSummaryExtension && entry.is_regular_file(ignored) &&
            !fs::exists(fs::path(file).replace_extension(kVersionExtension), ignored))
            fs::remove(file, ignored);
    }
    drop_oldest(folder);
}

NewVersion::NewVersion(fs::path save, fs::path folder, ByteView contents, std::string summary)
    : save_(std::move(save)),
      folder_(std::move(folder)),
      contents_(contents),
      summary_(std::move(summary)) {}

NewVersion::NewVersion(NewVersion&& other) noexcept
    : save_(std::move(other.save_)),
      folder_(std::move(other.folder_)),
      contents_(other.contents_),
      summary_(std::move(other.summary_)),
      stamp_(std::move(other.stamp_)),
      pending_(std::exchange(other.pending_, fs::path())),
      summary_lost_(std::move(other.summary_lost_)) {}

NewVersion::~NewVersion() {
    if (!pending_.empty())
        forget(pending_, summary_named(folder_, stamp_));
}

Result<std::optional<NewVersion>> NewVersion::prepare(const fs::path& save, ByteView contents,
                                                      std::string summary) {
    if (history_root().empty())
        return Failure{{save_text("history.no-folder"), {{"file", utf8_of(save)}}}, true};
    const fs::path folder = history_folder(save);
    std::error_code error;
    make_private_folders(folder, error);
    if (error)
        return Failure{{save_text("history.cannot-make-folder"),
                        {{"file", utf8_of(folder)}, {"reason", error.message()}}},
                       true};
    tidy_history(save);
    const std::vector<fs::path> kept = version_files(folder);
    if (!kept.empty() && file_holds(kept.front(), contents).value_or(false))
        return std::optional<NewVersion>();
    return std::optional<NewVersion>(NewVersion(save, folder, contents, std::move(summary)));
}

std::optional<Message> NewVersion::keep(const fs::path& written) {
    const std::string where = utf8_of(folder_);
    const std::optional<std::string> identity = file_identity(written);
    if (!identity) {
        return Message(
            save_text("history.cannot-keep"),
            {{"file", where},
             {"reason", Message(save_text("history.unknown-file"), {{"file", utf8_of(written)}})}});
    }
    const std::vector<fs::path> kept = version_files(folder_);
    stamp_ = file_stamp(std::chrono::system_clock::now());
    if (!kept.empty() && stamp_ <= kept.front().stem().string())
        stamp_ = kept.front().stem().string() + "1";  // the clock went back: still the newest
    // The summary first, so that no version shows without it unless it could not be written.
    // Private as the copy is: it says what the user's save held.
    const fs::path summary = summary_named(folder_, stamp_);
    const ByteView text(reinterpret_cast<const std::uint8_t*>(summary_.data()), summary_.size());
    if (auto failed = replace_file_atomically(summary, text, nullptr, Durability::unflushed)) {
        summary_lost_ =
            Message(save_text("history.summary-lost"), {{"file", where}, {"reason", *failed}});
    }
    const fs::path pending =
        folder_ / path_from_utf8(stamp_ + std::string(kPendingMark) + *identity);
    if (!linked_as_version(save_, pending)) {
        if (auto failed = replace_file_atomically(pending, contents_, nullptr)) {
            std::error_code ignored;
            fs::remove(summary, ignored);
            return Message(save_text("history.cannot-keep"),
                           {{"file", where}, {"reason", *failed}});
        }
    }
    pending_ = pending;
    return std::nullopt;
}

void NewVersion::confirm() {
    if (pending_.empty())
        return;
    settle(folder_, pending_, stamp_);
    pending_.clear();
    drop_oldest(folder_);
}

std::vector<SaveVersion> saved_versions(const fs::path& save) {
    const fs::path folder = history_folder(save);
    if (folder.empty())
        return {};
    const std::optional<std::string> now = file_identity(save);
    if (needs_tidying(folder, now)) {
        // Held by another editor, the history may be its write's: left to it.
        if (const std::optional<SaveLock> lock = SaveLock::try_take(save))
            tidy_history(save);
    }
    std::vector<SaveVersion> versions;
    for (const fs::path& file : version_files(folder)) {
        std::error_code error;
        const std::uintmax_t size = fs::file_size(file, error);
        if (error || size == 0 || shares_file(file, now))
            continue;  // not a copy of a save it replaced
        versions.push_back({file, iso_time(file.stem().string()), size, summary_of(file)});
    }
    return versions;
}

}  // namespace velgarin
