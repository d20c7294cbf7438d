// The 其他 page: values shown as stored, only what the user changed written, each box's rule.
#include "window/party/party_values.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/loaded_save.h"

namespace velgarin {
namespace {

using test::LoadedSave;
using Changes = std::map<std::string, std::string>;

// Start of the paths under which describe_save lists the party's values; a test appends the
// variable, as in "stream0[4].@gold".
const std::string kParty = "stream0[4]";

// A box shows the value as stored, also one no box lets a user type; its rule applies only
// to typing.
TEST(PartyValues, EveryStoredFormIsShownAsStored) {
    const struct {
        const char* fixture;
        const char* gold;
        const char* training;
        const char* talent_cap;
    } rows[] = {
        {"standard.sav", "300", "0", "10"},         {"gold_one_byte.sav", "100", "0", "10"},
        {"gold_zero.sav", "0", "0", "10"},          {"gold_large.sav", "1500000", "70000", "10"},
        {"gold_non_minimal.sav", "214", "0", "10"}, {"talent_long_form.sav", "300", "0", "200"},
        {"missing_markers.sav", "300", "0", "10"},
    };
    for (const auto& row : rows) {
        // The test runs no change handler here, so 1500000 gold and a talent cap of 200 stay,
        // though typing would bring them down to 999999 and 90.
        const LoadedSave save(row.fixture);
        EXPECT_EQ(save.window.gold.text(), row.gold) << row.fixture;
        EXPECT_EQ(save.window.training.text(), row.training) << row.fixture;
        EXPECT_EQ(save.window.talent_cap.text(), row.talent_cap) << row.fixture;
    }
}

TEST(PartyValues, SavingWritesOnlyWhatTheUserChanged) {
    // The expected maps are the whole difference between the two readings. In the last row the
    // talent cap of 200 is out of range and still has to stay as stored while gold goes from 300
    // to 7.
    const struct {
        const char* fixture;
        const char* gold;  // typed before saving, or nothing
        Changes expected;
    } rows[] = {
        {"standard.sav", nullptr, {}},
        {"gold_one_byte.sav", "123456", {{kParty + ".@gold", "100 -> 123456"}}},
        {"gold_zero.sav", "5", {{kParty + ".@gold", "0 -> 5"}}},
        {"gold_large.sav", nullptr, {}},
        {"gold_large.sav", "999999", {{kParty + ".@gold", "1500000 -> 999999"}}},
        {"gold_non_minimal.sav", nullptr, {}},
        {"talent_long_form.sav", nullptr, {}},
        {"talent_long_form.sav", "7", {{kParty + ".@gold", "300 -> 7"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.fixture) + " gold " + (row.gold ? row.gold : "untouched"));
        LoadedSave save(row.fixture);
        if (row.gold) {
            save.window.gold.set_text(row.gold);
            // Setting the text changes just the box; the handler carries it to the page, and the
            // save takes its values from the state.
            on_party_value_changed(save.state, PartyValue::gold, save.controls());
        }
        // A number stored in a longer form than it needs reads the same after being rewritten
        // shorter; the raw bytes show that it was touched.
        const Bytes unsaved = test::read_file(save.path);
        const auto before = test::describe_save(save.path);
        const Status status = save_party_values(save.state);
        EXPECT_TRUE(status.ok()) << status.reason();
        // With nothing written, Ruby's reading would compare the file with itself.
        EXPECT_EQ(test::read_file(save.path) != unsaved, !row.expected.empty()) << "written";
        EXPECT_EQ(test::differences(before, test::describe_save(save.path)), row.expected);
    }
}

TEST(PartyValues, GoldIsAlwaysWrittenInTheThreeByteForm) {
    LoadedSave save("standard.sav");
    save.window.gold.set_text("301");
    on_party_value_changed(save.state, PartyValue::gold, save.controls());
    ASSERT_TRUE(save_party_values(save.state).ok());
    const Bytes file = test::read_file(save.path);
    // The name is followed by the type mark i, and these six characters lead to the integer's
    // length byte.
    const std::size_t gold = test::offset_of(file, "@goldi") + 6;
    // 03 says that three bytes follow, lowest first: 0x2D + 0x01 * 256 + 0 = 45 + 256 = 301. Two
    // bytes would be enough for 301, so the third shows the fixed width.
    EXPECT_EQ(test::hex_dump(test::bytes_at(file, gold, 4)), "03 2D 01 00");
    EXPECT_EQ(test::describe_save(save.path)[kParty + ".@gold"], "301") << "as Ruby reads it";
    // Gold grows by one byte (02 form to 03); the training value is not touched.
    EXPECT_EQ(file.size(), test::fixture_bytes("standard.sav").size() + 1);
}

TEST(PartyValues, EditRulesKeepEachRange) {
    MemoryWindow window;
    ProgramState state;
    const struct {
        PartyValue value;
        MemoryEditBox* box;
        const char* typed;
        const char* kept;
    } rows[] = {
        {PartyValue::gold, &window.gold, "-5", "0"},
        {PartyValue::gold, &window.gold, "1000000", "999999"},
        {PartyValue::gold, &window.gold, "", ""},
        {PartyValue::talent_cap, &window.talent_cap, "91", "90"},
        {PartyValue::training, &window.training, "16777216", "16777215"},
        {PartyValue::training, &window.training, "-1", "0"},
        {PartyValue::talent_cap, &window.talent_cap, "abc", "90"},  // what it held before
    };
    // The rows share one window and state and run in order: "abc" falls back to the 90 that the
    // row with 91 left behind. No save is open, so the rule does not depend on one.
    for (const auto& row : rows) {
        row.box->set_text(row.typed);
        on_party_value_changed(state, row.value, window.controls());
        EXPECT_EQ(row.box->text(), row.kept) << row.typed;
        // The enum's number is also the value's place in the page, and box and page must agree
        // after a correction.
        EXPECT_EQ(state.pages.party[static_cast<std::size_t>(row.value)], row.kept) << row.typed;
    }
}

TEST(PartyValues, AValueTheSaveDoesNotHoldRefusesOnlyAnEditOfIt) {
    LoadedSave save("training_bignum.sav");  // an integer past what a Fixnum holds
    // A value that cannot be read leaves the box empty. That empty text must not count as an edit
    // by itself, as the gold save further down shows.
    EXPECT_EQ(save.window.training.text(), "");
    const Bytes before = test::read_file(save.path);
    save.window.training.set_text("5");
    on_party_value_changed(save.state, PartyValue::training, save.controls());
    const Status refused = save_party_values(save.state);
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.reason().find("\"@expbook\" is not an integer"), std::string::npos)
        << refused.reason();
    EXPECT_EQ(test::read_file(save.path), before);

    // The typed 5 has to go first, or the next save would be refused for the same reason.
    save.reopen();
    save.window.gold.set_text("301");
    on_party_value_changed(save.state, PartyValue::gold, save.controls());
    const Status saved = save_party_values(save.state);
    EXPECT_TRUE(saved.ok()) << saved.reason();
}

// A box's text is saved only as the whole number it reads as: anything else is refused,
// naming the box, and the file is left as it was.
TEST(PartyValues, TextThatIsNoWholeNumberIsRefusedNamingTheBox) {
    const struct {
        const char* text;
        std::optional<long long> saved;
    } cases[] = {
        {"12x", std::nullopt}, {" ", std::nullopt}, {"1e3", std::nullopt}, {"7.5", std::nullopt},
        {"+7", std::nullopt},  {" 7 ", 7},          {"0012", 12},          {"", std::nullopt},
    };
    for (const auto& c : cases) {
        LoadedSave save("standard.sav");
        const Bytes before = test::read_file(save.path);
        // The text goes straight into the page, past the change handler that would turn 12x or 1e3
        // away, so the refusal comes from the save's own check.
        save.state.pages.party[static_cast<std::size_t>(PartyValue::training)] = c.text;
        const Status status = save_party_values(save.state);
        if (!c.saved) {
            ASSERT_FALSE(status.ok()) << c.text;
            EXPECT_EQ(status.reason(), "training value: \"" + std::string(c.text) +
                                           "\" is not a whole number; nothing was saved");
            EXPECT_EQ(test::read_file(save.path), before) << c.text;
            continue;
        }
        ASSERT_TRUE(status.ok()) << c.text << ": " << status.reason();
        // Reading the file again puts the stored number in the box in place of the typed text: " 7
        // " comes back as 7, and 0012 as 12, so leading zeros do not mean octal.
        ASSERT_TRUE(save.reload().ok());
        EXPECT_EQ(save.window.training.text(), std::to_string(*c.saved)) << c.text;
    }
}

}  // namespace
}  // namespace velgarin
