// A message's words in one language with its {name} slots filled, inner messages alike.
#include "base/message.h"

#include <utility>

namespace velgarin {

// The name is kept as a view, so its text must outlive the argument; the value is owned.
MessageArg::MessageArg(std::string_view name, std::string value)
    : name(name), value(std::move(value)) {}

MessageArg::MessageArg(std::string_view name, const char* value) : name(name), value(value) {}

MessageArg::MessageArg(std::string_view name, Message inner) : name(name) {
    this->inner.push_back(std::move(inner));
}

// Keeps the row's address, not a copy, so the row must outlive the message.
Message::Message(const MessageText& text, std::vector<MessageArg> args)
    : text(&text), args(std::move(args)) {}

std::string render(const Message& message, Language language) {
    return render(*message.text, message.args, language);
}

// Copies the pattern piece by piece: with n = 3, "read {n} files" gives "read ", "3", " files".
// Filled-in text is not scanned again, so braces inside a value stay as they are.
std::string render(const MessageText& text, const std::vector<MessageArg>& args,
                   Language language) {
    const std::string_view pattern = language == Language::chinese ? text.chinese : text.english;
    std::string out;
    std::size_t from = 0;
    while (from < pattern.size()) {
        const std::size_t open = pattern.find('{', from);
        const std::size_t close =
            open == std::string_view::npos ? open : pattern.find('}', open + 1);
        // With no slot left, or a '{' that is never closed, the rest is copied as it stands.
        if (close == std::string_view::npos) {
            out += pattern.substr(from);
            break;
        }
        out += pattern.substr(from, open - from);
        const std::string_view name = pattern.substr(open + 1, close - open - 1);
        const MessageArg* found = nullptr;
        // The loop runs on after a match, so the last of several arguments with one name wins.
        for (const MessageArg& arg : args) {
            if (arg.name == name)
                found = &arg;
        }
        if (!found)
            out += pattern.substr(open, close - open + 1);
        else if (found->inner.empty())
            out += found->value;
        else
            out += render(found->inner.front(), language);
        from = close + 1;
    }
    return out;
}

}  // namespace velgarin
