#include "save/markers.h"

#include <gtest/gtest.h>

#include "support/test_files.h"

namespace velgarin {
namespace {

TEST(Markers, AllMissingInAnEmptyImage) {
    const MarkerTable table = relocate_markers(Bytes{});
    for (std::size_t i = 0; i < kMarkerCount; ++i)
        EXPECT_FALSE(table[static_cast<Marker>(i)]);
}

TEST(Markers, FoundInTheGameOrderOfAFixture) {
    const Bytes save = test::fixture_bytes("standard.sav");
    const MarkerTable table = relocate_markers(save);
    Position previous = 0;
    for (Marker marker :
         {Marker::actors, Marker::actors2, Marker::boost, Marker::battle_members, Marker::items,
          Marker::weapons, Marker::armors, Marker::gold, Marker::expbook, Marker::talent_cap}) {
        ASSERT_TRUE(table[marker]) << marker_pattern(marker);
        EXPECT_GT(*table[marker], previous) << marker_pattern(marker);
        previous = *table[marker];
        const std::string_view pattern = marker_pattern(marker);
        EXPECT_EQ(
            std::string(save.begin() + static_cast<long>(*table[marker]) - 1,
                        save.begin() + static_cast<long>(*table[marker] + pattern.size()) - 1),
            pattern);
    }
}

}  // namespace
}  // namespace velgarin
