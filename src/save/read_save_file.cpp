// Reading a save whole, with a message for every reason it cannot be, and the check that the
// game has not written it since.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "save/save_file.h"
#include "save/save_messages.h"

namespace velgarin {

namespace fs = std::filesystem;

namespace {

// Takes either a plain system text or a Message as the reason, so both kinds of failure share one
// wording.
template <class Reason>
Failure cannot_read(const std::string& name, Reason reason) {
    return Failure{
        {save_text("read.cannot-read"), {{"file", name}, {"reason", std::move(reason)}}}};
}

}  // namespace

Result<Bytes> read_save_file(const fs::path& path) {
    const std::string name = utf8_of(path);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // Tested before the error code, which may also be set for a missing file; the other order
    // would report it as unreadable.
    if (status.type() == fs::file_type::not_found)
        return Failure{{save_text("read.no-such-file"), {{"file", name}}}};
    if (error)
        return cannot_read(name, error.message());
    if (fs::is_directory(status))
        return Failure{{save_text("read.is-folder"), {{"file", name}}}};
    if (!fs::is_regular_file(status))
        return Failure{{save_text("read.not-regular"), {{"file", name}}}};

    const std::uintmax_t size = fs::file_size(path, error);
    if (error)
        return cannot_read(name, error.message());
    // Checked before the buffer is allocated, so the size a file claims cannot demand more than
    // the limit. The limit's text in the message is separate and must be changed along with the
    // constant.
    if (size > kMaxSaveSize) {
        return Failure{
            {save_text("read.too-large"), {{"file", name}, {"count", size}, {"limit", "64 MiB"}}}};
    }

    // Opening a stream need not set errno, so an old value is cleared first; if it is still 0
    // afterwards, a general message is used.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const int cause = errno;
        if (cause == 0)
            return cannot_read(name, Message(save_text("read.open-failed")));
        return cannot_read(name, std::strerror(cause));
    }
    Bytes bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A short count means the file shrank after its size was taken, and a further byte means it
    // grew. An empty file passes both tests and gives empty bytes.
    if (static_cast<std::uintmax_t>(in.gcount()) != size ||
        in.peek() != std::ifstream::traits_type::eof()) {
        return Failure{{save_text("read.changed-while-reading"), {{"file", name}}}};
    }
    return bytes;
}

// Gives no value when the size cannot be read or the file cannot be opened, which is distinct from
// false, a file that differs.
std::optional<bool> file_holds(const fs::path& path, ByteView contents) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error)
        return std::nullopt;
    if (size != contents.size())
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // A piece no larger than the file: a small save's check touches no megabyte of memory.
    std::vector<char> piece(std::min(contents.size(), std::size_t{1} << 20));
    for (std::size_t at = 0; at < contents.size();) {
        // Contents of 2.5 MiB are compared as pieces of 1, 1 and 0.5 MiB.
        const std::size_t n = std::min(piece.size(), contents.size() - at);
        if (!in.read(piece.data(), static_cast<std::streamsize>(n)) ||
            std::memcmp(piece.data(), contents.data() + at, n) != 0)
            return false;
        at += n;
    }
    // Catches bytes appended since the size was compared.
    return in.peek() == std::char_traits<char>::eof();
}

// A file that cannot be examined gives false here, so true means a difference was really found.
bool file_holds_other_than(const fs::path& path, ByteView image) {
    const std::optional<bool> same = file_holds(path, image);
    return same && !*same;
}

}  // namespace velgarin
