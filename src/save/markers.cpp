#include "markers.h"

#include "search.h"

namespace velgarin {
namespace {

constexpr std::array<std::string_view, kMarkerCount> kPatterns = {
    "@actors[",  "@initialize_battle_members",
    "@items{",   "@actors2",
    "@boost",    "@goldi",
    "@expbooki", "@jm_size_maxi",
    "@weapons",  "@armors",
};

ByteView ascii_bytes(std::string_view text) {
    return ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

}  // namespace

std::string_view marker_pattern(Marker marker) {
    return kPatterns[static_cast<std::size_t>(marker)];
}

MarkerTable relocate_markers(ByteView image) {
    MarkerTable table;
    for (std::size_t i = 0; i < kMarkerCount; ++i) {
        const auto marker = static_cast<Marker>(i);
        table.set(marker, find_bytes(image, ascii_bytes(marker_pattern(marker))));
    }
    return table;
}

}  // namespace velgarin
