#pragma once
// Bytes as a failing test shows them.

#include <string>

#include "base/bytes.h"

namespace velgarin::test {

// "69 02 2C 01": bytes as a test failure shows them.
inline std::string hex_dump(ByteView bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t byte : bytes) {
        if (!text.empty())
            text += ' ';
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

}  // namespace velgarin::test
