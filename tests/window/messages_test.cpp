// Every message of every table renders in both languages, and the strip names a file by its
// name alone.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <span>

#include "catalogue/catalogue_messages.h"
#include "cli/cli_messages.h"
#include "document/document_messages.h"
#include "marshal/marshal_messages.h"
#include "save/save_messages.h"
#include "window/status_line.h"
#include "window/window_messages.h"

namespace velgarin {
namespace {

// The tables share one set of ids in the test below, so an id used in two of them fails just as
// one used twice in a single table. A table has to be listed here to be checked.
const std::span<const MessageText> kTables[] = {kMarshalMessages,   kSaveMessages,
                                                kCatalogueMessages, kDocumentMessages,
                                                kWindowMessages,    cli::kCliMessages};

// Returns the names as a set, so a translation may put {file} and {reason} in another order or
// repeat one. The pattern takes lower-case letters alone: a placeholder such as {file2} is not
// collected.
std::set<std::string> parameter_names(std::string_view text) {
    static const std::regex parameter("\\{([a-z]+)\\}");
    std::set<std::string> names;
    // The iterator walks std::string positions and its matches point into them, so the text needs
    // a string that lives through the loop.
    const std::string copy(text);
    for (auto it = std::sregex_iterator(copy.begin(), copy.end(), parameter);
         it != std::sregex_iterator(); ++it) {
        names.insert((*it)[1]);
    }
    return names;
}

bool has_non_ascii(const std::string& text) {
    // Bytes of a multi-byte UTF-8 character are 0x80 or more; read as signed char they would be
    // negative and the comparison would never hold.
    for (unsigned char c : text) {
        if (c >= 0x80)
            return true;
    }
    return false;
}

// Every message in both languages, with a sample value for each parameter it names.
TEST(Messages, EveryMessageRendersInBothLanguagesWithEveryParameter) {
    std::set<std::string_view> ids;
    for (const auto& table : kTables) {
        for (const MessageText& text : table) {
            EXPECT_TRUE(ids.insert(text.id).second) << "two messages have the id " << text.id;
            const std::set<std::string> names = parameter_names(text.english);
            EXPECT_EQ(parameter_names(text.chinese), names) << text.id;
            std::vector<MessageArg> samples;
            for (const std::string& name : names)
                samples.emplace_back(name, "<" + name + ">");  // names outlive the samples
            for (Language language : {Language::english, Language::chinese}) {
                const std::string shown = render(text, samples, language);
                EXPECT_FALSE(shown.empty()) << text.id;
                // A brace left over is a parameter that got no value, since render leaves such a
                // one in the text.
                EXPECT_EQ(shown.find('{'), std::string::npos) << text.id << ": " << shown;
                for (const std::string& name : names)
                    EXPECT_NE(shown.find("<" + name + ">"), std::string::npos) << text.id;
            }
            // Only a row that is nothing but its parameters and marks may read the same in both.
            const std::string words = std::regex_replace(std::string(text.chinese),
                                                         std::regex("\\{[a-z]+\\}|[ :+>-]"), "");
            // A row such as "{file}: {reason}" is empty by now and needs no translation. Other
            // text must hold a non-ASCII character, so English copied into the Chinese column
            // fails.
            if (!words.empty()) {
                EXPECT_TRUE(has_non_ascii(words)) << text.id << " is not translated";
            }
        }
    }
}

// The reason is passed as a Message and not as rendered text, so its language is still open when
// the outer one is rendered.
TEST(Messages, AReasonIsRenderedInTheLanguageOfTheMessageItIsPartOf) {
    const Message refused(
        document_text("save.not-saved"),
        {{"file", "a.sav"},
         {"reason", Message(document_text("page.marker-missing"), {{"what", "@gold"}})}});
    EXPECT_EQ(render(refused, Language::english), "a.sav: not saved, the save holds no \"@gold\"");
    EXPECT_EQ(render(refused, Language::chinese), "a.sav：未保存，存档中没有“@gold”");
}

TEST(Messages, AMissingParameterStaysVisible) {
    EXPECT_EQ(render(Message(save_text("read.no-such-file")), Language::english),
              "{file}: no such file");
}

}  // namespace
}  // namespace velgarin

namespace velgarin {
namespace {

TEST(StatusLine, NamesTheFileAloneAndKeepsTheWholeTextForTheTooltip) {
    const Message inner(save_text("write.gone"), {{"file", "/saves/存档 & co/a.sav"},
                                                  {"reason", "No such file or directory"}});
    const Message outer(document_text("save.not-saved"),
                        {{"file", "/saves/存档 & co/a.sav"}, {"reason", inner}});
    // The path stands in both the outer message and the nested reason, so the shortening has to
    // reach inside the reason as well.
    const StatusLine line = status_line(outer, Language::english);
    EXPECT_EQ(
        line.shown,
        "a.sav: not saved, a.sav: not written, the file has gone (No such file or directory)");
    EXPECT_EQ(line.whole, render(outer, Language::english));
    EXPECT_NE(line.whole.find("/saves/存档 & co/a.sav: not written"), std::string::npos);
}

}  // namespace
}  // namespace velgarin
