/*
 * Turns marker positions, general records and planned splices into the stretches of the save that
 * an edit may touch. Each function builds its list afresh and keeps no state. A marker that was
 * not found adds no region, so nothing is allowed in its place.
 */
#include "pages/page_regions.h"

#include "save/search.h"

namespace velgarin {

namespace {

void add_between(std::vector<Region>& regions, const MarkerTable& markers, Marker first,
                 Marker next) {
    if (markers[first] && markers[next])
        regions.push_back({*markers[first], *markers[next]});
}

// A value that follows its name and type byte: the name, the type and the code of up to
// five bytes (the longest integer form).
void add_value(std::vector<Region>& regions, const MarkerTable& markers, Marker marker) {
    // With the marker at 100 and a six-byte pattern, the pair is 100 and 111: the longest code
    // takes 106 to 110.
    if (markers[marker])
        regions.push_back({*markers[marker], *markers[marker] + marker_pattern(marker).size() + 5});
}

}  // namespace

std::vector<Region> team_regions(const MarkerTable& markers) {
    std::vector<Region> regions;
    add_between(regions, markers, Marker::actors, Marker::actors2);
    // A team save also resizes the battle-member list, which lies apart from the team array and
    // needs its own region.
    add_between(regions, markers, Marker::battle_members, Marker::items);
    return regions;
}

std::vector<Region> office_regions(const MarkerTable& markers) {
    std::vector<Region> regions;
    add_between(regions, markers, Marker::actors2, Marker::boost);
    return regions;
}

std::vector<Region> party_value_regions(const MarkerTable& markers) {
    std::vector<Region> regions;
    for (Marker marker : {Marker::gold, Marker::expbook, Marker::talent_cap})
        add_value(regions, markers, marker);
    return regions;
}

std::vector<Region> weapon_stock_regions(const MarkerTable& markers) {
    std::vector<Region> regions;
    add_between(regions, markers, Marker::weapons, Marker::armors);
    return regions;
}

std::vector<Region> general_regions(const GeneralTables& tables) {
    std::vector<Region> regions;
    for (const GeneralSlot& slot : tables.slots) {
        // Offsets within a record count from 1, so offset 1 is record_start itself; hence the 1
        // taken off both ends.
        regions.push_back(
            {slot.record_start + slot.attributes - 1, slot.record_start + slot.next_link - 1});
    }
    return regions;
}

std::vector<Region> unlock_regions(ByteView image, const std::vector<Splice>& splices) {
    std::vector<Region> regions;
    for (std::string_view name : {"@cant_join_actors", "@cant_remove_actors"}) {
        const Found marker = find_bytes(
            image, ByteView(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
        if (!marker)
            continue;
        for (const Splice& splice : splices) {
            // Only a splice starting close behind the name belongs to it. "@cant_join_actors" has
            // 17 bytes, so with the marker at 100 a splice at 101 to 124 counts.
            if (splice.position > *marker && splice.position <= *marker + name.size() + 7) {
                regions.push_back({*marker, splice.position + splice.length});
            }
        }
    }
    return regions;
}

}  // namespace velgarin
