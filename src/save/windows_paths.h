#pragma once
// How a path is handed to the Windows file calls, whatever its length.

#include <filesystem>
#include <string>

namespace velgarin {

// The path as the Windows file calls take it: absolute and, once it is longer than the plain
// form allows (260 characters, a folder's 248), in the \\?\ form (\\?\UNC\ for a network
// share), which every Windows takes past that limit whatever its long-path setting.
std::wstring system_form(const std::filesystem::path& path);

}  // namespace velgarin
