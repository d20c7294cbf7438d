#pragma once

#include <array>
#include <string_view>

#include "bytes.h"

namespace velgarin {

// The instance variables of the party object that the pages read and patch.
enum class Marker {
    actors,
    battle_members,
    items,
    actors2,
    boost,
    gold,
    expbook,
    talent_cap,
    weapons,
    armors,
};

inline constexpr std::size_t kMarkerCount = 10;

// The plain ASCII text searched for each marker. Where the text ends in a Marshal type
// byte ("[", "{", "i") the value starts right after the match.
std::string_view marker_pattern(Marker marker);

class MarkerTable {
  public:
    Found operator[](Marker marker) const { return positions_[static_cast<std::size_t>(marker)]; }
    void set(Marker marker, Found position) {
        positions_[static_cast<std::size_t>(marker)] = position;
    }

  private:
    std::array<Found, kMarkerCount> positions_{};
};

// The first occurrence of every marker in the image.
MarkerTable relocate_markers(ByteView image);

}  // namespace velgarin
