#pragma once
// Each catalogue name's pinyin, worked out at build time so that a list filters by typed
// letters and neither program needs ICU to run.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velgarin::compiler {

// The pinyin of a catalogue name, made with ICU's Han-Latin transliteration when the
// catalogue is compiled, so that neither program needs ICU when it runs.
class PinyinReader {
  public:
    // `polyphones`: characters ICU reads one way that names also read another (地 is de as
    // a particle, di in 地灵杖), each with every reading a name may give it.
    explicit PinyinReader(std::map<std::string, std::vector<std::string>> polyphones);
    ~PinyinReader();
    PinyinReader(const PinyinReader&) = delete;
    PinyinReader& operator=(const PinyinReader&) = delete;

    // The name's readings, each its syllables apart in ASCII ("zhao yun"), joined by '|':
    // ICU's first, then one for each reading of its polyphonic characters, then, for a
    // person, the reading of the name as a name where its surname reads otherwise.
    std::string readings(std::string_view name, bool person) const;

  private:
    struct Transliterators;
    std::unique_ptr<Transliterators> transliterators_;
    std::map<std::string, std::vector<std::string>> polyphones_;
};

}  // namespace velgarin::compiler
