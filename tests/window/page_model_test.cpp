// What a reload carries across: values typed on the pages go to the same general, found by
// his actor id, wherever the reload finds him.
#include <gtest/gtest.h>

#include "support/loaded_document.h"
#include "window/page_model.h"

namespace velgarin {
namespace {

TEST(PageModel, AReloadFindsEachGeneralByHisActorId) {
    const SaveDocument standard = test::fixture_document("standard.sav");  // 刘备 关羽 李进 邓艾
    const SaveDocument reversed = test::fixture_document("reversed.sav");  // 刘备 李进
    const struct {
        std::size_t in_standard;
        std::optional<std::size_t> in_reversed;
    } rows[] = {{0, 0}, {1, std::nullopt}, {2, 1}, {3, std::nullopt}, {4, std::nullopt}};
    for (const auto& row : rows)
        EXPECT_EQ(same_general(standard, row.in_standard, reversed), row.in_reversed)
            << row.in_standard;
}

// 李进's bonus typed on the pages of one save goes to 李进 in the save the reload read, at
// another place; a value typed for a general the reload no longer finds is reported lost.
TEST(PageModel, TypedValuesGoToTheSameGeneral) {
    const SaveDocument standard = test::fixture_document("standard.sav");
    const SaveDocument reversed = test::fixture_document("reversed.sav");
    PageModel typed = pages_of(standard);
    typed.generals.slots[2].bonuses[0] = "54";
    typed.party[0] = "777";
    PageModel loaded = pages_of(reversed);
    const std::vector<TypedValue> kept = {{TypedValue::Kind::bonus, 2, 0},
                                          {TypedValue::Kind::party, 0, 0}};
    EXPECT_TRUE(keep_typed(loaded, reversed, typed, standard, kept));
    EXPECT_EQ(loaded.generals.slots[1].bonuses[0], "54");
    EXPECT_EQ(loaded.generals.slots[0].bonuses[0], pages_of(reversed).generals.slots[0].bonuses[0]);
    EXPECT_EQ(loaded.party[0], "777");

    typed.generals.slots[1].bonuses[0] = "12";  // 关羽, whom the reload does not find
    EXPECT_FALSE(keep_typed(loaded, reversed, typed, standard, {{TypedValue::Kind::bonus, 1, 0}}));
}

}  // namespace
}  // namespace velgarin
