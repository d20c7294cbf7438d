// Every value found by meaning, as Ruby reads the save: look-alike bytes, shared arrays, a
// second party, generals whose fields lie elsewhere.
#include <gtest/gtest.h>

#include <algorithm>

#include "document/edit_rules.h"
#include "document/save_document.h"
#include "support/loaded_document.h"

namespace velgarin {
namespace {

constexpr const char* kEquipmentIvars[] = {"@weapon_id", "@armor1_id", "@armor2_id", "@armor3_id",
                                           "@armor4_id"};

// Where Ruby's description puts the party: the one place holding the formation office.
std::string party_place(const test::SaveDescription& ruby) {
    const std::string office = ".@actors2.size";
    for (const auto& [place, value] : ruby) {
        if (place.size() > office.size() && place.ends_with(office))
            return place.substr(0, place.size() - office.size());
    }
    return "(no party)";
}

// Every general Ruby finds in the save, with every value the pages show, is listed with that
// value: none missing, none read at a wrong place.
void expect_listed_as_ruby_reads(const std::string& fixture) {
    SCOPED_TRACE(fixture);
    const SaveDocument document = test::fixture_document(fixture);
    const test::SaveDescription ruby = test::describe_save(test::fixture_path(fixture));
    ASSERT_FALSE(ruby.empty());
    std::size_t in_ruby = 0;
    for (std::size_t place = 0; place < kGeneralPlaces; ++place) {
        const std::string& id = document.catalogue.actor_ids[place];
        if (!id.empty() && ruby.count("Game_Actor(" + id + ").@level"))
            ++in_ruby;
    }
    EXPECT_EQ(document.generals.size(), in_ruby);
    for (const General& general : document.generals) {
        SCOPED_TRACE(general.name);
        const std::string actor = "Game_Actor(" + std::to_string(general.actor_id) + ").";
        EXPECT_FALSE(general.read_only);
        ASSERT_TRUE(general.level);
        EXPECT_EQ(std::to_string(*general.level), ruby.at(actor + "@level"));
        for (std::size_t a = 0; a < kBonusCount; ++a) {
            ASSERT_TRUE(general.bonuses[a]);
            EXPECT_EQ(std::to_string(general.bonuses[a]->value),
                      ruby.at(actor + "@params[" + std::to_string(a + 2) + "]"));
        }
        for (std::size_t e = 0; e < kEquipmentKinds; ++e) {
            ASSERT_TRUE(general.equipment[e]);
            EXPECT_EQ(std::to_string(general.equipment[e]->value),
                      ruby.at(actor + kEquipmentIvars[e]));
        }
        ASSERT_EQ(std::to_string(general.skills.size()), ruby.at(actor + "@skills.size"));
        for (std::size_t s = 0; s < general.skills.size(); ++s) {
            EXPECT_EQ(std::to_string(general.skills[s]),
                      ruby.at(actor + "@skills[" + std::to_string(s) + "]"));
        }
    }
    const std::string party = party_place(ruby);
    const std::vector<long long> team = document.roster(Roster::team).members();
    ASSERT_EQ(std::to_string(team.size()), ruby.at(party + ".@actors.size"));
    for (std::size_t m = 0; m < team.size(); ++m)
        EXPECT_EQ(std::to_string(team[m]), ruby.at(party + ".@actors[" + std::to_string(m) + "]"));
    EXPECT_EQ(std::to_string(document.value(PartyValue::gold)->value), ruby.at(party + ".@gold"));
}

TEST(FoundByMeaning, EveryGeneralIsListedWithTheValuesRubyReads) {
    for (const char* fixture : {"realistic_1.sav", "realistic_2.sav", "realistic_3.sav",
                                "fifty_fours.sav", "high_skills.sav", "empty_name.sav",
                                "party_first.sav", "shared_arrays.sav", "decoy_party.sav"})
        expect_listed_as_ruby_reads(fixture);
}

// A general's fields are his object's own instance variables: what his values hold (a
// string field's encoding; a name that is binary, holds an instance variable of its own or
// is a link to an earlier string) moves none of them.
TEST(FoundByMeaning, SymbolsAGeneralsValuesHoldMoveNoneOfHisFields) {
    for (const char* fixture :
         {"string_field.sav", "name_binary.sav", "name_with_ivar.sav", "name_linked.sav"})
        expect_listed_as_ruby_reads(fixture);
}

// 54 is stored as 0x3B and 315 as 02 3B 01, the bytes of symbol links: read as values.
TEST(FoundByMeaning, ValuesThatLookLikeLinksAreValues) {
    const SaveDocument document = test::fixture_document("fifty_fours.sav");
    ASSERT_EQ(document.generals.size(), 3u);
    const General& guan_yu = document.generals[1];
    EXPECT_EQ(guan_yu.level, 130);
    EXPECT_EQ(guan_yu.bonuses[0]->value, 54);
    EXPECT_EQ(guan_yu.equipment[0]->value, 54);
    EXPECT_EQ(guan_yu.equipment[4]->value, 315);
    EXPECT_EQ(document.generals[0].level, 54);
    EXPECT_EQ(document.generals[0].skills, (std::vector<long long>{60, 315}));
    EXPECT_EQ(document.roster(Roster::team).members(), (std::vector<long long>{2, 54, 315}));
}

// The party is the object that holds all of the party's names: a shop before it with gold
// and a team of its own is not it, and two objects that both could be it are neither.
TEST(FoundByMeaning, ThePartyIsTheOneObjectHoldingThePartysValues) {
    const SaveDocument decoy = test::fixture_document("decoy_party.sav");
    EXPECT_EQ(decoy.value(PartyValue::gold)->value, 300);
    EXPECT_EQ(decoy.value(PartyValue::talent_cap)->value, 10);
    EXPECT_EQ(decoy.roster(Roster::team).members(), (std::vector<long long>{2, 3, 4}));

    const SaveDocument two = test::fixture_document("two_parties.sav");
    EXPECT_FALSE(two.value(PartyValue::gold));
    ASSERT_TRUE(two.party_missing);
    EXPECT_NE(render(*two.party_missing, Language::english).find("2 objects"), std::string::npos);
    EXPECT_TRUE(two.roster(Roster::team).unreadable);
}

// An array Marshal writes once and links to after is shown under each general that holds it.
TEST(FoundByMeaning, AnArrayTwoGeneralsShareIsShownUnderBoth) {
    const SaveDocument document = test::fixture_document("shared_arrays.sav");
    ASSERT_EQ(document.generals.size(), 4u);
    const General& liu_bei = document.generals[0];
    const General& guan_yu = document.generals[1];
    const General& zhang_fei = document.generals[2];
    const General& li_jin = document.generals[3];
    EXPECT_EQ(zhang_fei.skills, guan_yu.skills);
    EXPECT_EQ(zhang_fei.skill_list->at, guan_yu.skill_list->at);
    EXPECT_EQ(guan_yu.skill_list->holders, 2u);
    EXPECT_EQ(li_jin.bonuses[5]->value, 6);
    EXPECT_EQ(li_jin.params->at, liu_bei.params->at);
}

// Ruby reads every entry of the weapon stock, an id of 0 and the Bignum after it too: each is
// shown in its place. An edit sets counts and adds weapons, keeping every entry it holds; a
// count stored as a Bignum is an object of its own and is not rewritten.
TEST(FoundByMeaning, TheWeaponStockIsEveryEntryRubyReadsInItsPlace) {
    using Rows = std::vector<std::pair<long long, long long>>;
    const SaveDocument document = test::fixture_document("weapons_after_zero.sav");
    ASSERT_FALSE(document.weapons.unreadable);
    const long long big = 1LL << 40;
    EXPECT_EQ(document.weapons.rows, (Rows{{14, 2}, {0, 0}, {5, big}}));
    const struct {
        Rows rows;
        const char* refusal;  // none: allowed
    } edits[] = {
        {{{14, 3}, {0, 0}, {5, big}}, nullptr},
        {{{14, 2}, {0, 0}, {5, big}, {19, 1}}, nullptr},
        {{{14, 3}}, "keeps every weapon it holds"},
        {{{0, 0}, {14, 2}, {5, big}}, "keeps every weapon it holds"},
        {{{14, 2}, {0, 0}, {5, big}, {14, 1}}, "keeps every weapon it holds"},
        {{{14, 2}, {0, 0}, {5, 7}}, "stored as a large integer"},
        {{{14, 2}, {0, 3}, {5, big}}, "no weapon has the id 0"},
    };
    for (const auto& row : edits) {
        Edit edit;
        edit.weapons = row.rows;
        const auto refusal = edit_refusal(document, edit);
        if (!row.refusal) {
            EXPECT_FALSE(refusal) << render(refusal->message, Language::english);
            continue;
        }
        ASSERT_TRUE(refusal) << row.refusal;
        EXPECT_NE(render(refusal->message, Language::english).find(row.refusal), std::string::npos)
            << render(refusal->message, Language::english);
    }
}

// A key the hash stores twice is one weapon to Ruby: in the first one's place, with the last
// one's count.
TEST(FoundByMeaning, AWeaponStoredTwiceIsOneRowWithTheCountRubyReads) {
    Bytes image = test::fixture_bytes("weapons_zero_between.sav");
    // {14=>2, 0=>0, 19=>3}: the key 0 becomes a second 14.
    const Bytes stock{'{', 0x08, 'i', 0x13, 'i', 0x07, 'i', 0x00};
    const auto at = std::search(image.begin(), image.end(), stock.begin(), stock.end());
    ASSERT_NE(at, image.end());
    at[7] = 0x13;
    const SaveDocument document = load_document(image, catalogue_lists(builtin_catalogue()));
    EXPECT_EQ(document.weapons.rows,
              (std::vector<std::pair<long long, long long>>{{14, 0}, {19, 3}}));
    ASSERT_EQ(document.weapons.stored.size(), 2u);
    EXPECT_EQ(document.weapons.stored[0].entry, 1u);
    EXPECT_EQ(document.weapons.stored[1].entry, 2u);
}

// A general whose object lacks a field of the game's layout finds the fields after it under
// other names than the others keep them under: read-only, never an edit of the wrong field,
// and none of them shown as his.
TEST(FoundByMeaning, AFieldFoundUnderAnotherNameThanTheOthersMakesTheGeneralReadOnly) {
    const SaveDocument document = test::fixture_document("shifted_fields.sav");
    ASSERT_EQ(document.generals.size(), 4u);
    const General& guan_yu = document.generals[1];
    ASSERT_TRUE(guan_yu.read_only);
    EXPECT_EQ(render(*guan_yu.read_only, Language::english),
              "its 兵 is under @w_a, not where 3 other generals keep theirs");
    EXPECT_EQ(guan_yu.level, 45);
    for (const auto& equipment : guan_yu.equipment)
        EXPECT_FALSE(equipment);
    Edit edit;
    edit.of_general(1).equipment[0] = 12;
    EXPECT_TRUE(edit_refusal(document, edit));
    for (std::size_t g : {0u, 2u, 3u})
        EXPECT_FALSE(document.generals[g].read_only) << document.generals[g].name;
}

// Two objects for one general (his actor id twice): which one the game reads is unclear, so
// he is read-only, whatever either holds; the other generals are not.
TEST(FoundByMeaning, TwoObjectsForOneGeneralMakeHimReadOnly) {
    const SaveDocument document = test::fixture_document("two_objects.sav");
    ASSERT_EQ(document.generals.size(), 4u);
    const General& guan_yu = document.generals[1];
    ASSERT_EQ(guan_yu.name, "关羽");
    ASSERT_TRUE(guan_yu.read_only);
    EXPECT_EQ(render(*guan_yu.read_only, Language::english),
              "the save holds 2 objects for it; which one the game reads is unclear");
    Edit edit;
    edit.of_general(1).bonuses[0] = 11;
    EXPECT_TRUE(edit_refusal(document, edit));
    for (std::size_t g : {0u, 2u, 3u})
        EXPECT_FALSE(document.generals[g].read_only) << document.generals[g].name;
}

// The game writes every general with one layout: a general whose 兵 stands where the
// others keep it but under another name is read-only, not edited in a field it does not mean.
TEST(FoundByMeaning, AFieldUnderAnotherNameThanTheOthersKeepItUnderIsNotEdited) {
    Bytes image = test::fixture_bytes("standard.sav");
    // Each general's link to @weapon_id (symbol 123); 关羽's, the second, names @skills (128).
    const Bytes link{0x3B, 0x01, 0x7B};
    auto at = std::search(image.begin(), image.end(), link.begin(), link.end());
    at = std::search(at + 1, image.end(), link.begin(), link.end());
    ASSERT_NE(at, image.end());
    at[2] = 0x80;
    const SaveDocument document = load_document(image, catalogue_lists(builtin_catalogue()));
    ASSERT_EQ(document.generals[1].name, "关羽");
    ASSERT_TRUE(document.generals[1].read_only);
    EXPECT_EQ(render(*document.generals[1].read_only, Language::english),
              "its 兵 is under @skills, not where 3 other generals keep theirs");
    EXPECT_FALSE(document.generals[0].read_only);
}

}  // namespace
}  // namespace velgarin
