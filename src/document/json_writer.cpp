// The layout and escapes of nlohmann's dump(1), so that a streamed save reads as before.
#include "document/json_writer.h"

#include <array>

namespace velgarin {

namespace {

// Adds the surrounding quotes itself, so keys and string values share it; it works byte by byte
// and does not check that the text is valid UTF-8.
void append_escaped(std::string& out, std::string_view text) {
    constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                           '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += kHex[static_cast<unsigned char>(c) >> 4];
                    out += kHex[static_cast<unsigned char>(c) & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

}  // namespace

// Separates members: a value after its key stays on the key's line, and a top-level value gets no
// separator.
void JsonWriter::before_value() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (members_.empty())
        return;
    // The old count is tested, so the first member gets no comma but is still counted for close().
    if (members_.back()++ > 0)
        out_ += ',';
    out_ += '\n';
    out_.append(members_.size(), ' ');
}

// Needs an open object or array. Popping first puts the bracket one level shallower than the
// members; with none, it directly follows the opening one.
void JsonWriter::close(char bracket) {
    const std::size_t members = members_.back();
    members_.pop_back();
    if (members > 0) {
        out_ += '\n';
        out_.append(members_.size(), ' ');
    }
    out_ += bracket;
}

void JsonWriter::begin_object() {
    before_value();
    out_ += '{';
    members_.push_back(0);
}

void JsonWriter::end_object() {
    close('}');
}

void JsonWriter::begin_array() {
    before_value();
    out_ += '[';
    members_.push_back(0);
}

void JsonWriter::end_array() {
    close(']');
}

void JsonWriter::key(std::string_view name) {
    before_value();
    append_escaped(out_, name);
    out_ += ": ";
    // The key has already been counted as the member, so its value must not be counted again.
    after_key_ = true;
}

void JsonWriter::null() {
    before_value();
    out_ += "null";
}

void JsonWriter::number(long long value) {
    before_value();
    out_ += std::to_string(value);
}

void JsonWriter::string(std::string_view text) {
    before_value();
    append_escaped(out_, text);
}

}  // namespace velgarin
