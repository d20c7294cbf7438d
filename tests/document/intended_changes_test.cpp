// The check every save runs before it writes: the values a patched image changes, held to the
// edit's intent.
#include "document/check_edit.h"

#include <gtest/gtest.h>

#include <functional>

#include "document/save_document.h"
#include "support/test_files.h"

namespace velgarin {
namespace {

// Saves held to what they mean: each row's patch and intent, and what the refusal names.
TEST(SaveChanges, AChangeTheEditDidNotMeanOrAnEditThatDidNotHappenIsRefused) {
    struct Row {
        const char* what;
        std::function<std::vector<Splice>(ByteView)> splices;
        bool meant;  // the intent is gold becoming 5
        const char* named;
    };
    // The team's last member (4) stands one byte short of the formation office's name; gold's
    // code (02 2C 01) six bytes after its own.
    const auto team_last = [](ByteView image) { return test::offset_of(image, "@actors2") - 3; };
    const auto gold = [](ByteView image) { return test::offset_of(image, "@goldi") + 6; };
    const Row rows[] = {
        {"a change nobody asked for",
         [&](ByteView m) {
             return std::vector<Splice>{{team_last(m), 1, Bytes{0x0A}}};
         },
         false, "the edit would also change Game_Party @actors[2]: 4 -> 5"},
        {"an edit that does not happen", [&](ByteView) { return std::vector<Splice>{}; }, true,
         "the edit of @gold to 5 would not reach the save"},
        {"an edit to another value",
         [&](ByteView m) {
             return std::vector<Splice>{{gold(m), 3, Bytes{0x0B}}};
         },
         true, "the edit would write Game_Party @gold: 300 -> 6 where @gold should become 5"},
        {"the meant change and one more",
         [&](ByteView m) {
             return std::vector<Splice>{{gold(m), 3, Bytes{0x0A}}, {team_last(m), 1, Bytes{0x0A}}};
         },
         true, "Game_Party @actors[2]: 4 -> 5"},
    };
    const SaveDocument document = load_document(test::fixture_bytes("standard.sav"), {});
    const ValueKey gold_key{test::offset_of(document.image, "@goldi") + 5, kItself};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const Result<Bytes> patched = apply_splices(document.image, row.splices(document.image));
        if (!patched) {
            ADD_FAILURE() << "the splices do not apply: " << patched.reason();
            continue;
        }
        std::vector<IntendedChange> intent;
        if (row.meant)
            intent.push_back({gold_key, Leaf{LeafKind::integer, 5}, "@gold"});
        MarshalTree patched_tree;
        ASSERT_TRUE(read_marshal_tree(patched.value(), patched_tree).well_formed());
        const auto changes =
            intended_changes(*document.tree.of(document.image), patched_tree, intent);
        EXPECT_FALSE(changes.ok()) << "accepted";
        if (!changes.ok()) {
            EXPECT_NE(changes.reason().find(row.named), std::string::npos) << changes.reason();
        }
    }
}

TEST(SaveChanges, AFormChangeOfAnUnchangedValueIsNoChange) {
    const SaveDocument document = load_document(test::fixture_bytes("gold_non_minimal.sav"), {});
    const std::size_t gold = test::offset_of(document.image, "@goldi") + 6;
    // 214 stored as 02 D6 00 rewritten in Ruby's own form: the same value.
    const Result<Bytes> patched = apply_splices(document.image, {{gold, 3, Bytes{0x01, 0xD6}}});
    ASSERT_TRUE(patched.ok());
    MarshalTree patched_tree;
    ASSERT_TRUE(read_marshal_tree(patched.value(), patched_tree).well_formed());
    const auto changes = intended_changes(*document.tree.of(document.image), patched_tree, {});
    ASSERT_TRUE(changes.ok()) << changes.reason();
    EXPECT_TRUE(changes.value().empty());
}

}  // namespace
}  // namespace velgarin
