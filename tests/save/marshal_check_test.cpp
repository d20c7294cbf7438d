// The well-formed check: every save and every type Ruby writes accepted, each broken stream
// refused with its offset and reason.
#include "marshal/marshal_check.h"

#include <gtest/gtest.h>

#include "support/english.h"
#include "support/test_files.h"

namespace velgarin {
namespace {

using test::hex_dump;

const char* const kSaves[] = {
    "standard.sav",         "gold_one_byte.sav",    "gold_zero.sav",   "gold_large.sav",
    "gold_non_minimal.sav", "talent_long_form.sav", "empty_name.sav",  "empty_team.sav",
    "full_team.sav",        "high_ids.sav",         "two_streams.sav",
};

TEST(MarshalCheck, AcceptsEveryFixtureSave) {
    for (const char* name : kSaves) {
        // The failure message dereferences fault, which is fine because gtest evaluates the
        // streamed part only when the check fails.
        const MarshalVerdict verdict = check_marshal(test::fixture_bytes(name));
        EXPECT_TRUE(verdict.well_formed()) << name << ": " << describe(*verdict.fault);
    }
    // A file may hold several streams back to back, each with its own version bytes, and this
    // counts them.
    EXPECT_EQ(check_marshal(test::fixture_bytes("two_streams.sav")).streams, 2u);
    EXPECT_EQ(check_marshal(test::fixture_bytes("standard.sav")).streams, 1u);
}

TEST(MarshalCheck, AcceptsEveryTypeRubyWrites) {
    const MarshalVerdict verdict = check_marshal(test::fixture_bytes("every_type.bin"));
    EXPECT_TRUE(verdict.well_formed()) << describe(*verdict.fault);
}

// In the link row, '@' 0 names object 0, the array still being read, so a container has to be
// registered before its elements. The symbol row needs the same for symbols: ';' 0 refers back to
// 's' while its own encoding is being read.
TEST(MarshalCheck, AcceptsHandWrittenValues) {
    const struct {
        const char* what;
        Bytes bytes;
    } rows[] = {
        {"data object", {4, 8, 'd', ':', 6, 'D', '0'}},
        {"old module", {4, 8, 'M', 6, 'K'}},
        {"non-minimal integer", {4, 8, 'i', 0x02, 0xD6, 0x00}},
        {"symbol with encoding", {4, 8, 'I', ':', 6, 's', 6, ';', 0, 'T'}},
        {"link to the enclosing array", {4, 8, '[', 6, '@', 0}},
        {"three streams", {4, 8, '0', 4, 8, 'T', 4, 8, 'F'}},
    };
    for (const auto& row : rows) {
        const MarshalVerdict verdict = check_marshal(row.bytes);
        EXPECT_TRUE(verdict.well_formed()) << row.what << ": " << describe(*verdict.fault);
    }
}

// The fixture has to be a single stream: a cut exactly between two streams would leave a complete
// file.
TEST(MarshalCheck, RejectsEveryTruncationOfASave) {
    const Bytes save = test::fixture_bytes("empty_name.sav");
    for (std::size_t length = 0; length < save.size(); ++length) {
        const Bytes cut(save.begin(), save.begin() + static_cast<long>(length));
        EXPECT_FALSE(check_marshal(cut).well_formed()) << "cut at " << length;
    }
}

// Offsets count from the start of the file, not of the stream: the second stream in the crossing
// row starts at 5 and its link is reported at 7. For a link the offset is its type byte, and for a
// bad length the length code, as with the string that claims 0x0A, or 5, bytes and has two. Link
// numbers in the reasons are decoded, so '@' 7 is object link 2.
TEST(MarshalCheck, RejectsBrokenStreamsWithOffsetAndReason) {
    const struct {
        const char* what;
        Bytes bytes;
        std::size_t offset;
        const char* reason;
    } rows[] = {
        {"empty", {}, 0, "empty"},
        {"wrong version", {4, 7, '0'}, 0, "not a Marshal 4.8"},
        {"object link past the objects seen", {4, 8, '[', 7, '[', 0, '@', 7}, 6, "object link 2"},
        {"symbol link past the symbols seen",
         {4, 8, '[', 7, ':', 6, 'a', ';', 6},
         7,
         "symbol link 1"},
        {"links do not cross streams", {4, 8, ':', 6, 'a', 4, 8, ';', 0}, 7, "symbol link 0"},
        {"string past the end", {4, 8, '"', 0x0A, 'a', 'b'}, 3, "runs past the end"},
        {"negative length", {4, 8, '"', 0xFA}, 3, "negative"},
        {"unknown type", {4, 8, 'x'}, 2, "unknown type"},
        {"object without a class symbol", {4, 8, 'o', 'i', 0}, 3, "expected a symbol"},
        {"leftover garbage", {4, 8, '0', 0xFF}, 3, "not a Marshal 4.8"},
        {"bad bignum sign", {4, 8, 'l', '*', 6, 0, 0}, 3, "sign"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const MarshalVerdict verdict = check_marshal(row.bytes);
        EXPECT_FALSE(verdict.well_formed()) << "accepted";
        // An accepted stream has no fault to dereference below.
        if (verdict.well_formed())
            continue;
        EXPECT_EQ(verdict.fault->offset, row.offset) << describe(*verdict.fault);
        EXPECT_NE(english(verdict.fault->reason).find(row.reason), std::string::npos)
            << verdict.fault->reason;
    }
}

// Each level holds exactly one further level, 200000 deep. The symbols start with 'o' because an
// object's class must be a symbol, which leads the reader into its symbol path. Looking for
// "nested" in the reason shows that the depth was refused, not some other error met on the way.
TEST(MarshalCheck, RefusesDeepNestingWithoutOverflowingTheStack) {
    // Arrays in arrays, and symbols whose encoding's name is a symbol with an encoding.
    const struct {
        const char* what;
        Bytes first;
        Bytes level;
    } nestings[] = {{"arrays", {}, {'[', 6}}, {"symbols", {'o'}, {'I', ':', 6, 'a', 6}}};
    for (const auto& [what, first, level] : nestings) {
        Bytes deep{4, 8};
        deep.insert(deep.end(), first.begin(), first.end());
        for (int i = 0; i < 200000; ++i)
            deep.insert(deep.end(), level.begin(), level.end());
        deep.push_back('0');
        const MarshalVerdict verdict = check_marshal(deep);
        ASSERT_FALSE(verdict.well_formed()) << what;
        EXPECT_NE(english(verdict.fault->reason).find("nested"), std::string::npos) << what;
    }
}

// Ruby makes a user-dumped object once the instance variables of its data are read: a link
// to it from among them points past the objects made so far.
TEST(MarshalCheck, AUserDumpedObjectIsMadeAfterItsDatasInstanceVariables) {
    // The array is object 0. Foo would be object 1, but its variable @x is read first, so the link
    // '@' 6, which means 1, has nothing to point to yet.
    const Bytes inside{4,   8, '[', 6, 'I', 'u', ':', 8,   'F', 'o',
                       'o', 6, 'd', 6, ':', 7,   '@', 'x', '@', 6};
    const MarshalVerdict verdict = check_marshal(inside);
    ASSERT_FALSE(verdict.well_formed());
    EXPECT_NE(english(verdict.fault->reason).find("object link 1"), std::string::npos);
    // Here @x holds a string, which takes number 1, and Foo becomes 2 once its variables are done.
    // The array's second element, '@' 7, is link 2 and finds it.
    const Bytes after{4,   8, '[', 7, 'I', 'u', ':', 8, 'F', 'o', 'o', 6,
                      'd', 6, ':', 7, '@', 'x', '"', 6, 's', '@', 7};
    EXPECT_TRUE(check_marshal(after).well_formed());
}

// The count bytes give 0x7FFFFFFF, over two thousand million, with one element or none behind
// them. A bignum counts two-byte units, so its length in bytes is twice that and no longer fits a
// signed 32-bit number.
TEST(MarshalCheck, HugeCountsEndAtTheFileEnd) {
    const Bytes huge_array{4, 8, '[', 0x04, 0xFF, 0xFF, 0xFF, 0x7F, '0'};
    EXPECT_FALSE(check_marshal(huge_array).well_formed());
    const Bytes huge_bignum{4, 8, 'l', '+', 0x04, 0xFF, 0xFF, 0xFF, 0x7F};
    EXPECT_FALSE(check_marshal(huge_bignum).well_formed());
}

}  // namespace
}  // namespace velgarin
