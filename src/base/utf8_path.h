#pragma once
// File names travel through the program as UTF-8 text; these turn them into paths and back
// the same way on every system (a plain std::string is the ANSI code page on Windows).

#include <filesystem>
#include <string>
#include <string_view>

namespace velgarin {

std::filesystem::path path_from_utf8(std::string_view utf8);
std::string utf8_of(const std::filesystem::path& path);

}  // namespace velgarin
