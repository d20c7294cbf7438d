// ICU's Han-Latin readings turned into ASCII syllables, with every reading a polyphonic
// character or a surname may give a name.
#include "pinyin.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <stdexcept>
#include <utility>

namespace velgarin::compiler {

struct PinyinReader::Transliterators {
    std::unique_ptr<icu::Transliterator> word;
    std::unique_ptr<icu::Transliterator> person;
};

namespace {

std::unique_ptr<icu::Transliterator> transliterator(const char* id) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createInstance(
        icu::UnicodeString::fromUTF8(id), UTRANS_FORWARD, status));
    if (U_FAILURE(status) || !made)
        throw std::runtime_error(std::string("ICU has no transliterator ") + id + ": " +
                                 u_errorName(status));
    return made;
}

// The ASCII letters of the transliteration, as syllables apart; what is not a letter
// (the '·' of a forged weapon, the brackets of a skill's kind) only parts them.
std::string syllables(const icu::Transliterator& reader, std::string_view name) {
    icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<int>(name.size())));
    reader.transliterate(text);
    std::string latin;
    text.toUTF8String(latin);
    std::string reading;
    bool in_syllable = false;
    for (const char c : latin) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (letter && !in_syllable && !reading.empty())
            reading += ' ';
        if (letter)
            reading += static_cast<char>(c | 0x20);
        in_syllable = letter;
    }
    return reading;
}

// The name's characters, each as its UTF-8 bytes.
std::vector<std::string> characters(std::string_view name) {
    std::vector<std::string> split;
    for (std::size_t at = 0; at < name.size();) {
        const auto lead = static_cast<unsigned char>(name[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        split.emplace_back(name.substr(at, length));
        at += length;
    }
    return split;
}

// A name with its polyphonic characters spelt out in Latin, once for each combination of
// their readings; a few at most, as names hold one or two such characters.
std::vector<std::string> spelt_out(
    std::string_view name, const std::map<std::string, std::vector<std::string>>& polyphones) {
    std::vector<std::string> variants = {""};
    for (const std::string& character : characters(name)) {
        const auto found = polyphones.find(character);
        if (found == polyphones.end()) {
            for (std::string& variant : variants)
                variant += character;
            continue;
        }
        std::vector<std::string> grown;
        for (const std::string& variant : variants)
            for (const std::string& reading : found->second)
                grown.push_back(variant + ' ' + reading + ' ');
        variants = std::move(grown);
    }
    return variants;
}

void add_reading(std::string& readings, const std::string& reading) {
    const std::string bounded = '|' + readings + '|';
    if (!reading.empty() && bounded.find('|' + reading + '|') == std::string::npos)
        readings += (readings.empty() ? "" : "|") + reading;
}

}  // namespace

PinyinReader::PinyinReader(std::map<std::string, std::vector<std::string>> polyphones)
    : transliterators_(new Transliterators{transliterator("Han-Latin; Latin-ASCII"),
                                           transliterator("Han-Latin/Names; Latin-ASCII")}),
      polyphones_(std::move(polyphones)) {}

PinyinReader::~PinyinReader() = default;

std::string PinyinReader::readings(std::string_view name, bool person) const {
    std::string readings;
    add_reading(readings, syllables(*transliterators_->word, name));
    for (const std::string& variant : spelt_out(name, polyphones_))
        add_reading(readings, syllables(*transliterators_->word, variant));
    if (person)
        add_reading(readings, syllables(*transliterators_->person, name));
    return readings;
}

}  // namespace velgarin::compiler
