#pragma once
// How a box's text reads as a number and a number as a box's text: the rules every number box
// and page save share.

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace velgarin {

// Box texts are read as numbers in double precision; text that is no number reads as 0.
double read_number(std::string_view text);

// The number cut to a whole Integer and held to its range, so texts far out of range (a
// corrupt save's ids, "1e300" typed in a box) still read as a value that matches nothing
// and fails every limit.
template <class Integer>
Integer read_whole(std::string_view text) {
    const double value = std::trunc(read_number(text));
    constexpr double lowest = static_cast<double>(std::numeric_limits<Integer>::min());
    constexpr double highest = static_cast<double>(std::numeric_limits<Integer>::max());
    if (value <= lowest)
        return std::numeric_limits<Integer>::min();
    if (value >= highest)
        return std::numeric_limits<Integer>::max();
    return static_cast<Integer>(value);
}

std::string decimal_text(long long value);

// The whole number a box's text holds: decimal digits after an optional minus sign, spaces
// around them allowed. Nothing for anything else ("12x", "", "1e3", "7.5"): what a save
// writes must be what the user can read in the box.
std::optional<long long> whole_number(std::string_view text);

// What a number box makes of its text after the user typed or pasted into it.
struct BoxInput {
    enum class Kind {
        number,   // a whole number, which `text` holds
        partial,  // what a whole number may yet grow from ("", "-", "88,8"): kept as typed
        refused,  // what no whole number begins with ("12x", "7.5", "88,888 金")
    };
    Kind kind;
    // What the box holds: the text as typed, or the digits of one written in groups of three
    // ("88,888" and "88 888" hold "88888"), the way a number is copied from a page or a sheet.
    std::string text;
    long long value = 0;  // a number's; longer runs of digits are held at long long's ends
};
BoxInput box_input(std::string_view typed);

// What a box shows for a value of the save: its decimal text, or nothing when the save does
// not hold it where the game keeps it.
template <class Stored>
std::string stored_text(const std::optional<Stored>& stored) {
    return stored ? decimal_text(stored->value) : std::string();
}

}  // namespace velgarin
