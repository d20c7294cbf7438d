#pragma once
// How the system names a file and where it keeps a user's data: what the history folder and
// the lock are named by.

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace velgarin {

// How the system names a file and where it keeps a user's data. One file per system.

// The file a path names, absolute and with links followed, of any length; an error when it
// does not exist (std::errc::no_such_file_or_directory) or when the system cannot say where
// it lies (any other). On Windows the system's final path of the file, so that a short 8.3
// name or a mapped drive gives the path the file really has.
std::filesystem::path real_path(const std::filesystem::path& path, std::error_code& error);

// As real_path, as far as the file exists: a missing file is its folder's real path and
// its own name.
std::filesystem::path resolved_path(const std::filesystem::path& path);

// A text two resolved paths share exactly when they name one file: the path itself on
// POSIX, lower-cased on Windows, whose file systems ignore a letter's case.
std::string comparable_text(const std::filesystem::path& resolved);

// What tells a file apart from every other whatever names it goes by, as text: its device
// and inode on POSIX, its volume's serial number and its file index on Windows. A rename
// keeps it. Nothing when the file is not there.
std::optional<std::string> file_identity(const std::filesystem::path& path);

// The user's own data on this machine: $XDG_DATA_HOME when it is absolute, else
// ~/.local/share (the home from $HOME when it is absolute, else the user database); on
// Windows the local application data folder, asked of the system rather than of an
// environment that a narrow start-up may have garbled. Empty when the system knows none.
std::filesystem::path user_data_folder();

}  // namespace velgarin
