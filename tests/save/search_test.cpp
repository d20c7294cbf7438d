/*
 * Checks the byte searches and edits that locate places in a save and rewrite them. Positions
 * count from one, and a search without a match gives nullopt. Plain searches come first, then
 * cutting and replacing runs, then searches that accept a match only if given bytes stand at a
 * fixed distance from it. The search for many patterns at once is held against a simple
 * one-pattern search on random buffers, so that helper defines the expected result.
 */
#include "save/search.h"

#include <gtest/gtest.h>

#include <random>

#include "support/hex_dump.h"

namespace velgarin {
namespace {

Bytes ascii(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

TEST(HexToBytes, ReadsPairsInEitherCase) {
    EXPECT_EQ(hex_to_bytes("6F3b"), (Bytes{0x6F, 0x3B}));
    EXPECT_EQ(hex_to_bytes("4922063206"), (Bytes{0x49, 0x22, 0x06, 0x32, 0x06}));
    EXPECT_EQ(hex_to_bytes(""), Bytes{});
}

TEST(FindBytes, FindsFromTheStartPosition) {
    const Bytes data{0x01, 0x6F, 0x3B, 0x6F, 0x3B};
    EXPECT_EQ(find_bytes(data, "6F3B"), Found(2));
    // The start position is itself searched: from 3 the next pair begins at 4, and from 5 only the
    // last byte is left, too short for the pair.
    EXPECT_EQ(find_bytes(data, "6F3B", 3), Found(4));
    EXPECT_EQ(find_bytes(data, "6F3B", 5), std::nullopt);
    EXPECT_EQ(find_bytes(data, "3B", 5), Found(5));
    // The buffer ends with 3B and begins with 01, so this would be found only if the search
    // wrapped around.
    EXPECT_EQ(find_bytes(data, "3B01"), std::nullopt);
    EXPECT_EQ(find_bytes(Bytes{}, "01"), std::nullopt);
}

TEST(FindBytes, TellsActorsFromActors2) {
    const Bytes data = ascii("xx@actors2[..@actors[");
    // The first name begins at 3 but has a "2" where the pattern has "[", so the match is the
    // second name at 14.
    EXPECT_EQ(find_bytes(data, ByteView(ascii("@actors["))), Found(14));
    EXPECT_EQ(find_bytes(data, ByteView(ascii("@actors2"))), Found(3));
}

TEST(TakeBytes, StopsAtTheEnd) {
    const Bytes data{1, 2, 3, 4};
    EXPECT_EQ(take_bytes(data, 2, 2), (Bytes{2, 3}));
    EXPECT_EQ(take_bytes(data, 3, 10), (Bytes{3, 4}));
    // A start outside the buffer, on either side, gives nothing rather than an exception, unlike
    // replace_bytes.
    EXPECT_EQ(take_bytes(data, 5, 1), Bytes{});
    EXPECT_EQ(take_bytes(data, 0, 1), Bytes{});
}

TEST(TailAfter, StartsOneBytePastThePosition) {
    const Bytes data{1, 2, 3, 4};
    EXPECT_EQ(Bytes(tail_after(data, 1).begin(), tail_after(data, 1).end()), (Bytes{2, 3, 4}));
    EXPECT_TRUE(tail_after(data, 4).empty());
}

TEST(ReplaceBytes, GrowsShrinksAndInserts) {
    const Bytes data{1, 2, 3, 4};
    EXPECT_EQ(replace_bytes(data, 2, 2, Bytes{9}), (Bytes{1, 9, 4}));
    EXPECT_EQ(replace_bytes(data, 2, 1, Bytes{7, 8}), (Bytes{1, 7, 8, 3, 4}));
    // One past the last byte is a valid start when nothing is removed, which makes it an append.
    EXPECT_EQ(replace_bytes(data, 5, 0, Bytes{5}), (Bytes{1, 2, 3, 4, 5}));
    EXPECT_EQ(replace_bytes(data, 1, 4, Bytes{}), Bytes{});
}

TEST(ReplaceBytes, RefusesARunOutsideTheBuffer) {
    const Bytes data{1, 2, 3, 4};
    EXPECT_THROW((void)replace_bytes(data, 0, 1, Bytes{}), std::out_of_range);
    // Bytes 4 and 5 are asked for and the buffer ends at 4; a run is refused, not shortened.
    EXPECT_THROW((void)replace_bytes(data, 4, 2, Bytes{}), std::out_of_range);
    EXPECT_THROW((void)replace_bytes(data, 6, 0, Bytes{}), std::out_of_range);
}

TEST(NthOccurrence, CountsOverlappingMatches) {
    // The search resumes one byte after a match begins, not after it ends, so the pair is found at
    // 1 and again at 2.
    EXPECT_EQ(nth_occurrence(Bytes{0x69, 0x69, 0x69}, "6969", 2), Found(2));
    EXPECT_EQ(nth_occurrence(Bytes{0x69, 0x69, 0x69}, "6969", 3), std::nullopt);
    Bytes seven;
    for (int i = 0; i < 7; ++i)
        seven.insert(seven.end(), {0x6F, 0x3B, 0x00});
    // Each group is three bytes long, so the seventh begins at 6 * 3 + 1 = 19.
    EXPECT_EQ(nth_occurrence(seven, "6F3B", 7), Found(19));
    EXPECT_EQ(nth_occurrence(seven, "6F3B", 8), std::nullopt);
    EXPECT_EQ(nth_occurrence(seven, "6F3B", 0), std::nullopt);
}

// The pattern "AB" at positions 7, 14, 21, ...; `with_object` says which of them have the
// object byte 0x6F six bytes ahead.
Bytes anchored_run(const std::vector<bool>& with_object) {
    Bytes data;
    for (bool object : with_object) {
        // Each entry adds eight bytes, so the pattern stands at 7, 15 and 23 and its object byte
        // at 1, 9 and 17.
        data.insert(data.end(),
                    {static_cast<std::uint8_t>(object ? 0x6F : 0x00), 0, 0, 0, 0, 0, 0xAB, 0xCD});
    }
    return data;
}

TEST(FindAnchoredBefore, SkipsMatchesWithoutTheObjectByte) {
    EXPECT_EQ(find_anchored_before(anchored_run({false, false, true}), "ABCD", 5, -6, "6F"),
              Found(23));
    EXPECT_EQ(find_anchored_before(anchored_run({true}), "ABCD", 5, -6, "6F"), Found(7));
}

TEST(FindAnchoredBefore, GivesUpAfterItsTries) {
    // The five tries go to the five matches without the object byte, so the sixth, which has it,
    // is not reached.
    EXPECT_EQ(find_anchored_before(anchored_run({false, false, false, false, false, true}), "ABCD",
                                   5, -6, "6F"),
              std::nullopt);
    EXPECT_EQ(find_anchored_before(anchored_run({}), "ABCD", 5, -6, "6F"), std::nullopt);
}

TEST(FindAnchoredBefore, NeverLooksBeforeTheBuffer) {
    // The match is at 2, and six bytes ahead of it would be -4; such a match fails its check.
    EXPECT_EQ(find_anchored_before(Bytes{0x6F, 0xAB, 0xCD}, "ABCD", 5, -6, "6F"), std::nullopt);
}

// The search for one pattern as the load made it before it searched for all at once.
Found anchored_alone(ByteView buffer, ByteView pattern, std::size_t tries, int distance,
                     ByteView before) {
    // A match whose anchor lies before the buffer or does not agree still uses up a try. The next
    // search starts one byte on, so overlapping matches count separately, and zero tries find
    // nothing.
    Found match = find_bytes(buffer, pattern, 1);
    for (std::size_t tried = 0; tried < tries && match; ++tried) {
        // Signed, because a negative distance can lead below position 1, which an unsigned type
        // would wrap to a huge number.
        const auto candidate = static_cast<long long>(*match) + distance;
        if (candidate >= 1 && take_bytes(buffer, static_cast<Position>(candidate), before.size()) ==
                                  Bytes(before.begin(), before.end()))
            return match;
        match = find_bytes(buffer, pattern, *match + 1);
    }
    return std::nullopt;
}

TEST(FindAnchoredEach, FindsForEveryPatternWhatASearchOfItsOwnFinds) {
    // A three-letter alphabet makes matches, overlaps, shared prefixes and failed anchors
    // common; patterns are cut from the buffer itself, sometimes twice or empty.
    std::mt19937 random(14);
    // With a fixed seed, and remainders in place of library distributions, each run makes the same
    // rounds, so a failing round can be repeated.
    for (int round = 0; round < 3000; ++round) {
        Bytes buffer(random() % 80);
        for (auto& byte : buffer)
            byte = static_cast<std::uint8_t>(0x6F + random() % 3);
        std::vector<Bytes> patterns(1 + random() % 6);
        for (auto& pattern : patterns) {
            const std::size_t length = random() % 5;
            const std::size_t from = buffer.empty() ? 0 : random() % buffer.size();
            pattern.assign(
                buffer.begin() + static_cast<long>(from),
                buffer.begin() + static_cast<long>(std::min(from + length, buffer.size())));
            // The added byte can give a pattern that the buffer does not hold.
            if (random() % 8 == 0)
                pattern.push_back(0x6F);
        }
        const std::size_t tries = random() % 4;
        // From -6 to 2, so the anchor may lie before the match, on it or behind it.
        const int distance = static_cast<int>(random() % 9) - 6;
        const Bytes before(1 + random() % 2, 0x6F);
        const std::vector<Found> found =
            find_anchored_each(buffer, patterns, tries, distance, before);
        // The results are matched to the patterns by index below, so there must be one for each.
        ASSERT_EQ(found.size(), patterns.size());
        for (std::size_t i = 0; i < patterns.size(); ++i) {
            ASSERT_EQ(found[i], anchored_alone(buffer, patterns[i], tries, distance, before))
                << "round " << round << " pattern " << test::hex_dump(patterns[i]) << " in "
                << test::hex_dump(buffer) << " tries " << tries << " distance " << distance;
        }
    }
}

}  // namespace
}  // namespace velgarin
