// The streamed JSON of a save reads and lays out exactly as nlohmann's dump(1) of its values.
#include "document/document_json.h"

#include <gtest/gtest.h>

#include <functional>

#include "document/json_writer.h"
#include "support/loaded_document.h"

namespace velgarin {
namespace {

using nlohmann::ordered_json;

// Each row makes the same value twice, by calls to the writer and as an ordered_json, and the two
// texts must match byte for byte. ordered_json keeps keys in the order given, so the writer's
// order of calls is compared too.
TEST(JsonWriter, LaysOutAndEscapesAsDumpOne) {
    const struct {
        const char* what;
        std::function<void(JsonWriter&)> write;
        // Empty values are spelled object() or array(), since bare braces would make a null.
        ordered_json same;
    } rows[] = {
        {"an empty object", [](JsonWriter& j) { j.begin_object(), j.end_object(); },
         ordered_json::object()},
        {"an empty array", [](JsonWriter& j) { j.begin_array(), j.end_array(); },
         ordered_json::array()},
        {"null, a negative and a large number",
         [](JsonWriter& j) {
             // The last number is the largest a long long holds.
             j.begin_array(), j.null(), j.number(-54), j.number(9223372036854775807LL);
             j.end_array();
         },
         {nullptr, -54, 9223372036854775807LL}},
        {"quotes, backslashes and control characters",
         [](JsonWriter& j) { j.string("a\"b\\c\b\f\n\r\t\x01\x1f\x7f"); },
         "a\"b\\c\b\f\n\r\t\x01\x1f\x7f"},
        {"CJK unescaped", [](JsonWriter& j) { j.string("赵云 〖将技〗"); }, "赵云 〖将技〗"},
        {"objects in arrays in objects, and empty ones among them",
         [](JsonWriter& j) {
             // No call here asks for a comma, a line break or an indent: the writer must work out
             // each from the nesting, also after an empty object or array.
             j.begin_object();
             j.key("team"), j.begin_array();
             j.begin_object(), j.key("actor_id"), j.number(118), j.key("code"), j.number(76);
             j.end_object();
             j.begin_object(), j.end_object();
             j.end_array();
             j.key("skills"), j.begin_array(), j.end_array();
             // Keys need escaping as much as string values do.
             j.key("k\"ey"), j.null();
             j.end_object();
         },
         {{"team", {{{"actor_id", 118}, {"code", 76}}, ordered_json::object()}},
          {"skills", ordered_json::array()},
          {"k\"ey", nullptr}}},
    };
    for (const auto& row : rows) {
        std::string text;
        JsonWriter writer(text);
        row.write(writer);
        EXPECT_EQ(text, row.same.dump(1)) << row.what;
    }
}

TEST(SaveJson, EverySaveStreamsWhatItsValuesDump) {
    for (const char* fixture : {"standard.sav", "every_general.sav", "empty_team.sav",
                                "fifty_fours.sav", "odd_generals.sav", "realistic_2.sav",
                                "weapons_zero_between.sav", "missing_markers.sav"}) {
        const SaveDocument document = test::fixture_document(fixture);
        // Backslashes, quotes, a tab and Chinese in one name, to put the escaping to work; the
        // save itself is loaded by its fixture name.
        const std::string file = std::string("C:\\存档\\\"") + fixture + "\"\t";
        const std::string text = save_json_text(file, document);
        const ordered_json values = ordered_json::parse(text);
        // Parsing and dumping again proves only the layout, so the checks after it compare the
        // values with their sources.
        EXPECT_EQ(text, values.dump(1)) << fixture;
        EXPECT_EQ(values["file"], file) << fixture;
        // Stops the test on a mismatch, as the loop below indexes the parsed array by the
        // document's count.
        ASSERT_EQ(values["generals"].size(), document.generals.size()) << fixture;
        for (std::size_t g = 0; g < document.generals.size(); ++g)
            EXPECT_EQ(values["generals"][g], general_json(document.generals[g])) << fixture;
    }
}

}  // namespace
}  // namespace velgarin
