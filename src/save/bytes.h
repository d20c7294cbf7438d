#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace velgarin {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// Positions in a save image or record are 1-based, as the game's editor has always
// counted them: the first byte is position 1. "Not found" is an empty optional, so a
// missing position cannot be added to an offset by mistake.
using Position = std::size_t;
using Found = std::optional<Position>;

}  // namespace velgarin
