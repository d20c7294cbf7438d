#pragma once
// Messages as ids with their words in English and Chinese, so that no layer builds a sentence
// and each front end renders what happened in its user's language.

#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velgarin {

enum class Language { english, chinese };

// One row of a message table: an id and the text in each language, with {name} where a
// parameter goes. Each library keeps its rows beside the code that raises them.
struct MessageText {
    std::string_view id;
    std::string_view english;
    std::string_view chinese;
};

// The row of `table` with this id; an unknown id does not compile.
consteval const MessageText& find_text(std::span<const MessageText> table, std::string_view id) {
    for (const MessageText& text : table) {
        if (text.id == id)
            return text;
    }
    throw "no message has this id";
}

struct Message;

// A named parameter: a plain value (a file name, a number, the system's own error text) or
// a message of its own, rendered in the same language as the one it is part of.
struct MessageArg {
    MessageArg(std::string_view name, std::string value);
    MessageArg(std::string_view name, const char* value);
    MessageArg(std::string_view name, Message inner);
    template <std::integral N>
    MessageArg(std::string_view name, N number) : MessageArg(name, std::to_string(number)) {}

    std::string_view name;
    std::string value;
    std::vector<Message> inner;  // one message, or none for a plain value
};

// What happened, as an id and its parameters; each front end renders it in its language.
struct Message {
    Message(const MessageText& text, std::vector<MessageArg> args = {});

    const MessageText* text;
    std::vector<MessageArg> args;
};

std::string render(const Message& message, Language language);

// The text of a row in one language with the named parameters filled in; a parameter the
// text names but `args` lacks stays as {name}.
std::string render(const MessageText& text, const std::vector<MessageArg>& args, Language language);

}  // namespace velgarin
