#include "pinyin.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <stdexcept>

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

}  // namespace

PinyinReader::PinyinReader()
    : transliterators_(new Transliterators{transliterator("Han-Latin; Latin-ASCII"),
                                           transliterator("Han-Latin/Names; Latin-ASCII")}) {}

PinyinReader::~PinyinReader() = default;

std::string PinyinReader::readings(std::string_view name, bool person) const {
    std::string readings = syllables(*transliterators_->word, name);
    if (person) {
        const std::string as_name = syllables(*transliterators_->person, name);
        if (as_name != readings)
            readings += '|' + as_name;
    }
    return readings;
}

}  // namespace velgarin::compiler
