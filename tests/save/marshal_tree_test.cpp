// The tree of an edited image read with the help of the image it was made from: what it takes
// from the earlier walk is what a walk of its own would have found.
#include "marshal/marshal_tree.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/test_files.h"

namespace velgarin {
namespace {

// The verdicts come first, because an edited image may be malformed and both walks must then stop
// at the same offset. The size must match before the loop, as each index is used on both trees. An
// ASSERT here ends only this helper, so the caller goes on to its next row.
void expect_same_trees(const MarshalTree& walked, const MarshalTree& helped) {
    EXPECT_EQ(walked.verdict().streams, helped.verdict().streams);
    ASSERT_EQ(walked.verdict().fault.has_value(), helped.verdict().fault.has_value());
    if (walked.verdict().fault) {
        EXPECT_EQ(walked.verdict().fault->offset, helped.verdict().fault->offset);
    }
    ASSERT_EQ(walked.size(), helped.size());
    for (NodeId n = 0; n < walked.size(); ++n) {
        const MarshalNode& a = walked[n];
        const MarshalNode& b = helped[n];
        EXPECT_TRUE(a.value == b.value && a.start == b.start && a.end == b.end &&
                    a.next == b.next && a.type == b.type && a.packed == b.packed)
            << "node " << n << " at " << a.start;
    }
}

TEST(MarshalTree, WhatAnEarlierWalkGivesIsWhatTheWalkFinds) {
    struct Row {
        const char* what;
        std::function<std::vector<Splice>(ByteView)> splices;
    };
    // The team [2, 3, 4] is an integer array; gold's code (02 2C 01) stands before it.
    const auto team = [](ByteView image) { return test::offset_of(image, "@actors[") + 7; };
    // The six characters of "@goldi" end with the type byte, so this is the first byte of the
    // integer's code, while team stops on the "[" itself.
    const auto gold = [](ByteView image) { return test::offset_of(image, "@goldi") + 6; };
    const Row rows[] = {
        {"nothing changed", [](ByteView) { return std::vector<Splice>{}; }},
        {"a code grown before the arrays",
         [&](ByteView m) {
             // Four bytes replace three, so everything after gold moves by one.
             return std::vector<Splice>{{gold(m), 3, Bytes{0x03, 1, 2, 3}}};
         }},
        {"an array's elements rewritten",
         [&](ByteView m) {
             // The seven bytes are the length and three two-byte integers. The new ones read as
             // [4, 5], since a small positive number is stored plus five.
             return std::vector<Splice>{{team(m) + 1, 7, Bytes{7, 'i', 9, 'i', 10}}};
         }},
        {"an array that now holds a string",
         [&](ByteView m) {
             return std::vector<Splice>{{team(m) + 2, 2, Bytes{'"', 6, 'a'}}};
         }},
        {"an array's length that no longer fits",
         [&](ByteView m) {
             // The code 9 means four elements where three stand, so the reader takes a fourth from
             // the bytes that follow.
             return std::vector<Splice>{{team(m) + 1, 1, Bytes{9}}};
         }},
        {"bytes before an array, the same length after",
         [&](ByteView m) {
             return std::vector<Splice>{{team(m) - 1, 0, Bytes{}}, {gold(m), 3, Bytes{6}}};
         }},
    };
    for (const char* fixture : {"standard.sav", "every_general.sav", "two_streams.sav"}) {
        const Bytes image = test::fixture_bytes(fixture);
        MarshalTree earlier;
        ASSERT_TRUE(read_marshal_tree(image, earlier).well_formed());
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(fixture) + ": " + row.what);
            const std::vector<Splice> splices = row.splices(image);
            const Result<Bytes> patched = apply_splices(image, splices);
            ASSERT_TRUE(patched.ok()) << patched.reason();
            MarshalTree walked;
            MarshalTree helped;
            // The verdict is not asserted, because a row may break the image; the faults are
            // compared instead.
            read_marshal_tree(patched.value(), walked);
            // Built from the earlier image's size and the same splices that made the patched
            // bytes, so that old and new offsets correspond.
            const KeptBytes kept(image.size(), splices);
            const EarlierImage from{earlier, kept};
            read_marshal_tree(patched.value(), helped, &from);
            expect_same_trees(walked, helped);
        }
    }
}

}  // namespace
}  // namespace velgarin
