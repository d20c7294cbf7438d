/*
 * Reads fixture saves into documents and holds the generals found there to rows of plain expected
 * values, so a field read from the wrong place shows up as a wrong number. expect_generals does
 * that comparison for the tests of whole records. The other two look at positions: one follows a
 * document's offsets back into its own image, the other runs find_field over a short buffer built
 * by hand.
 */
#include <gtest/gtest.h>

#include "document/general_records.h"
#include "support/english.h"
#include "support/loaded_document.h"

namespace velgarin {
namespace {

struct GeneralRow {
    std::string name;
    std::array<long long, kAttributeCount> bonuses;  // 武 技 智 防 速 攻
    std::optional<long long> level;
    std::array<long long, kEquipmentKinds> equipment;
    std::vector<long long> skills;
};

void expect_generals(const SaveDocument& document, const std::vector<GeneralRow>& rows) {
    // Both lists are indexed by the row count below, so a different count must stop here. It ends
    // only this helper; the calling test goes on.
    ASSERT_EQ(document.generals.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const General& general = document.generals[i];
        EXPECT_EQ(general.name, rows[i].name);
        // A stored integer also carries its place in the image, so only the values are copied out
        // for the comparison.
        std::array<long long, kAttributeCount> bonuses{};
        for (std::size_t a = 0; a < kAttributeCount; ++a)
            bonuses[a] = general.bonuses[a].value;
        std::array<long long, kEquipmentKinds> equipment{};
        for (std::size_t e = 0; e < kEquipmentKinds; ++e)
            equipment[e] = general.equipment[e].value;
        EXPECT_EQ(bonuses, rows[i].bonuses) << rows[i].name;
        EXPECT_EQ(general.level, rows[i].level) << rows[i].name;
        EXPECT_EQ(equipment, rows[i].equipment) << rows[i].name;
        EXPECT_EQ(general.skills, rows[i].skills) << rows[i].name;
    }
}

TEST(GeneralRecords, ReadWhatTheGameWrote) {
    expect_generals(
        test::fixture_document("standard.sav"),
        {
            {"刘备", {0, 1, 2, 3, 4, 100}, 50, {12, 241, 0, 7, 329}, {60, 62, 123, 361}},
            {"关羽", {10, 0, 0, 0, 0, 0}, 45, {300, 0, 0, 0, 0}, {}},
            {"李进", {0, 0, 0, 0, 0, 0}, 1, {0, 0, 0, 0, 0}, {125, 127, 54}},
            {"邓艾", {0, 0, 0, 0, 0, 0}, 30, {583, 207, 208, 206, 394}, {693}},
        });
}

TEST(GeneralRecords, AnEmptyNameHasTwoFewerLinks) {
    expect_generals(test::fixture_document("empty_name.sav"),
                    {{"赵云", {0, 0, 0, 0, 0, 0}, 20, {0, 0, 0, 0, 0}, {60}}});
}

// Values no box lets a user type are read as Ruby reads them and kept as they are.
TEST(GeneralRecords, OddRecordsAreReadAsStoredOrLeftOutButNeverMisaligned) {
    std::vector<long long> many(70);
    for (std::size_t i = 0; i < many.size(); ++i)
        many[i] = 1000 + static_cast<long long>(i);
    const SaveDocument document = test::fixture_document("odd_generals.sav");
    // 关羽's attribute array has seven elements: not the record the game writes.
    expect_generals(document,
                    {
                        {"刘备", {0, 0, 0, 0, 0, 0}, 0, {150, 0, 0, 0, 999}, many},
                        {"张飞", {300, 0, 0, 0, 0, 0}, 1, {0, 0, 0, 0, 0}, {}},
                        {"赵云", {120, 0, 0, 0, 0, 0}, 60, {0, 0, 0, 0, 0}, {4, 62, 64, 300}},
                    });
    for (const General& general : document.generals)
        EXPECT_FALSE(general.skills_unwritable) << general.name;
}

TEST(GeneralRecords, EveryValueKnowsWhereItLies) {
    const SaveDocument document = test::fixture_document("odd_generals.sav");
    // 关羽 is left out of this save's list, so 张飞 stands at index 1, straight after 刘备.
    const General& zhang_fei = document.generals[1];
    // 300 takes Ruby's two-byte form: 69 02 2C 01.
    const StoredInt& bonus = zhang_fei.bonuses[0];
    // The length covers the code 02 2C 01 without the type byte before it. The low byte comes
    // first: 0x2C + 0x01 * 256 = 44 + 256 = 300.
    EXPECT_EQ(bonus.length, 3u);
    EXPECT_EQ(document.image[bonus.type_at()], 0x69);
    EXPECT_EQ(document.image[bonus.at], 0x02);
    EXPECT_EQ(document.image[zhang_fei.params_at], 0x5B);
    EXPECT_EQ(document.image[zhang_fei.skills_at], 0x5B);
    // 张飞's equipment is all zeros, yet each zero has a type byte of its own.
    for (const StoredInt& item : zhang_fei.equipment)
        EXPECT_EQ(document.image[item.type_at()], 0x69);
}

TEST(FindField, SkipsCandidatesWhoseFollowerComesEarly) {
    // Links at 1, 5 and 9; only the one at 5 has its 0x69 exactly three bytes on.
    const Bytes data{0x3B, 0x01, 0x69, 0x00, 0x3B, 0x01, 0x7B, 0x69, 0x3B, 0x00, 0x00, 0x69};
    // The second argument picks the link to begin with. From the first, byte 3 is 0x00, so the
    // search moves on to the link at 5, whose 0x3B at 4 has 0x69 at 7.
    EXPECT_EQ(find_field(data, 1, 1, 3, 0x69), Found(5));
    EXPECT_EQ(find_field(data, 2, 1, 3, 0x69), Found(5));
    EXPECT_EQ(find_field(data, 3, 1, 3, 0x69), Found(9));
    EXPECT_EQ(find_field(data, 4, 1, 3, 0x69), std::nullopt);
    EXPECT_EQ(find_field(data, 1, 1, 4, 0x3B), Found(1));
    // The third link's 0x3B is at 8, and 8 + 4 = 12 is one past the last index, 11.
    EXPECT_EQ(find_field(data, 3, 1, 4, 0x69), std::nullopt)
        << "its follower would lie past the end";
}

}  // namespace
}  // namespace velgarin
