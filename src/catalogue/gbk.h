#pragma once
// Text between the program's UTF-8 and the GBK code page the game and its table file use.

#include <optional>
#include <string>
#include <string_view>

namespace velgarin {

// The game and its catalogue file use the GBK code page; everything inside the program is
// UTF-8. Empty when the text cannot be converted.
std::optional<std::string> utf8_to_gbk(std::string_view utf8);
std::optional<std::string> gbk_to_utf8(std::string_view gbk);

}  // namespace velgarin
