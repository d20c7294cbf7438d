#include "markers.h"

#include <cstring>

namespace velgarin {
namespace {

constexpr std::array<std::string_view, kMarkerCount> kPatterns = {
    "@actors[",  "@initialize_battle_members",
    "@items{",   "@actors2",
    "@boost",    "@goldi",
    "@expbooki", "@jm_size_maxi",
    "@weapons",  "@armors",
};

}  // namespace

std::string_view marker_pattern(Marker marker) {
    return kPatterns[static_cast<std::size_t>(marker)];
}

MarkerTable relocate_markers(ByteView image) {
    // One pass over the image for all of them: every pattern starts with "@", so only the
    // few places holding one are compared, and the walk ends once each has been found.
    MarkerTable table;
    std::size_t missing = kMarkerCount;
    const std::uint8_t* const begin = image.data();
    const std::uint8_t* const end = begin + image.size();
    for (const std::uint8_t* at = begin; missing > 0 && at < end; ++at) {
        at = static_cast<const std::uint8_t*>(
            std::memchr(at, '@', static_cast<std::size_t>(end - at)));
        if (at == nullptr)
            break;
        const auto room = static_cast<std::size_t>(end - at);
        for (std::size_t i = 0; i < kMarkerCount; ++i) {
            const auto marker = static_cast<Marker>(i);
            const std::string_view pattern = kPatterns[i];
            if (!table[marker] && pattern.size() <= room &&
                std::memcmp(at, pattern.data(), pattern.size()) == 0) {
                table.set(marker, static_cast<Position>(at - begin) + 1);
                --missing;
            }
        }
    }
    return table;
}

}  // namespace velgarin
