#include "save/markers.h"

#include <gtest/gtest.h>

#include "save/search.h"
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

// The one pass over the image finds what a search for each pattern on its own finds.
TEST(Markers, TheOnePassFindsWhatEachSearchFinds) {
    const std::string rows[] = {
        "@actors2@actors[",   // a longer name sharing the first letters comes first
        "@@actors[@goldi@@",  // an "@" right before a match
        "xx@boost",           // a match that ends the image
        "@expbook",           // cut short: "@expbooki" is not there
        "@goldi@goldi",       // only the first counts
        "@jm_size_maxi@armors@weapons@items{@initialize_battle_members",
        "@",
    };
    for (const std::string& row : rows) {
        const Bytes image(row.begin(), row.end());
        const MarkerTable table = relocate_markers(image);
        for (std::size_t i = 0; i < kMarkerCount; ++i) {
            const auto marker = static_cast<Marker>(i);
            const std::string_view pattern = marker_pattern(marker);
            const ByteView wanted(reinterpret_cast<const std::uint8_t*>(pattern.data()),
                                  pattern.size());
            EXPECT_EQ(table[marker], find_bytes(image, wanted)) << row << ": " << pattern;
        }
    }
}

}  // namespace
}  // namespace velgarin
