#pragma once
// JSON written as it goes, laid out as nlohmann's dump(1) lays it out, for output too large
// or too frequent to build as a tree of values first.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velgarin {

// Appends one JSON value to `out`: one space of indent a level, "key": value, {} and [] for
// an empty object and array. Strings are taken as UTF-8 and written unescaped past ASCII.
class JsonWriter {
  public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    void begin_object();
    void end_object();
    void begin_array();
    void end_array();
    // The key of the object's next member; its value follows.
    void key(std::string_view name);

    void null();
    void number(long long value);
    void string(std::string_view text);

  private:
    void before_value();
    void close(char bracket);

    std::string& out_;
    std::vector<std::size_t> members_;  // for each open object or array, its members so far
    bool after_key_ = false;
};

}  // namespace velgarin
