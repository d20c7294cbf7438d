// The process on Windows: arguments from the wide command line, UTF-16 to the console, and the
// user's UI language.
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <iostream>
#include <streambuf>

#include "cli/language.h"
#include "process.h"
#include "save/save_file.h"

namespace velgarin::cli {

// Windows hands a process started without a stream an invalid handle, which no file the
// command opens can take.
void guard_standard_streams() {}

namespace {

// The bytes of `text` that end on a whole character: a character that one write cuts in
// two waits for its last bytes.
std::size_t whole_characters(const std::string& text) {
    std::size_t start = text.size();
    while (start > 0 && text.size() - start < 3 &&
           (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80)
        --start;
    if (start == 0)
        return text.size();
    const auto lead = static_cast<unsigned char>(text[start - 1]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return text.size() - (start - 1) >= length ? text.size() : start - 1;
}

// Gathers the UTF-8 text of one stream and hands it to the console as UTF-16.
class ConsoleBuffer : public std::streambuf {
  public:
    explicit ConsoleBuffer(HANDLE console) : console_(console) {}
    ~ConsoleBuffer() override { sync(); }

  protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            pending_ += traits_type::to_char_type(c);
        return sync() == 0 ? traits_type::not_eof(c) : traits_type::eof();
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        pending_.append(text, static_cast<std::size_t>(count));
        return sync() == 0 ? count : 0;
    }
    int sync() override {
        const std::size_t whole = whole_characters(pending_);
        if (whole == 0)
            return 0;
        const int bytes = static_cast<int>(whole);
        std::wstring wide(static_cast<std::size_t>(bytes), L'\0');
        wide.resize(static_cast<std::size_t>(
            ::MultiByteToWideChar(CP_UTF8, 0, pending_.data(), bytes, wide.data(), bytes)));
        pending_.erase(0, whole);
        DWORD written = 0;
        return ::WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()), &written,
                               nullptr)
                   ? 0
                   : -1;
    }

  private:
    HANDLE console_;
    std::string pending_;
};

bool is_console(HANDLE handle) {
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode);
}

}  // namespace

ConsoleText::ConsoleText() {
    const std::pair<std::ostream*, DWORD> streams[] = {{&std::cout, STD_OUTPUT_HANDLE},
                                                       {&std::cerr, STD_ERROR_HANDLE}};
    for (const auto& [stream, which] : streams) {
        const HANDLE handle = ::GetStdHandle(which);
        if (!is_console(handle))
            continue;
        stream->flush();
        buffers_.push_back(std::make_unique<ConsoleBuffer>(handle));
        replaced_.emplace_back(stream, stream->rdbuf(buffers_.back().get()));
    }
}

ConsoleText::~ConsoleText() {
    for (const auto& [stream, original] : replaced_) {
        stream->flush();
        stream->rdbuf(original);
    }
}

std::vector<std::string> utf8_arguments(int, char**) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(utf8_of(std::filesystem::path(wide[i])));
    ::LocalFree(wide);
    return arguments;
}

Language system_language() {
    return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_CHINESE ? Language::chinese
                                                                       : Language::english;
}

}  // namespace velgarin::cli
