#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace velgarin::compiler {

// The pinyin of a catalogue name, made with ICU's Han-Latin transliteration when the
// catalogue is compiled, so that neither program needs ICU when it runs.
class PinyinReader {
  public:
    PinyinReader();
    ~PinyinReader();
    PinyinReader(const PinyinReader&) = delete;
    PinyinReader& operator=(const PinyinReader&) = delete;

    // The name's readings, each its syllables apart in ASCII ("zhao yun"), joined by '|'.
    // A person's name may be read two ways where its surname reads otherwise than the
    // word (曾 is ceng as a word, zeng as a surname): both are given, the word's first.
    std::string readings(std::string_view name, bool person) const;

  private:
    struct Transliterators;
    std::unique_ptr<Transliterators> transliterators_;
};

}  // namespace velgarin::compiler
