/*
 * Flattens a save into a list of paths, texts and byte ranges, compares two such lists, and finds
 * the first change that falls outside permitted regions. read_values has check_marshal accept the
 * bytes first, because the walker reads without bounds checks of its own. Each stream then gets a
 * fresh ValueWalker: walk queues entries that refer to objects by index, and emit turns the
 * indices into names once every id is known. compare_values matches two lists by path, and
 * stray_change maps the positions of new paths back through the splices to judge them in the
 * original image.
 */
#include "save/marshal_values.h"

#include <algorithm>
#include <unordered_map>

#include "save/codecs.h"
#include "save/marshal_check.h"

namespace velgarin {

namespace {

// Owners are indices into objects_, which start at 0, so -1 cannot be one; emit leaves such a path
// without an object name in front.
constexpr int kNoOwner = -1;
// Stands in a link's text until every object of the stream has its name.
constexpr char kLinkMark = '\x01';

std::string hex_of(ByteView bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

bool is_utf8(ByteView bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        // The lead byte gives the length: E5 88 98 starts with E5, whose top four bits are 14, so
        // two bytes must follow, each with 10 as its top bits. A continuation byte in the lead's
        // place gets length 0 and fails.
        const std::uint8_t lead = bytes[i];
        const std::size_t length = lead < 0x80         ? 1
                                   : (lead >> 5) == 6  ? 2
                                   : (lead >> 4) == 14 ? 3
                                   : (lead >> 3) == 30 ? 4
                                                       : 0;
        // A sequence cut off by the end of the run is refused here, before the loop below would
        // index past it.
        if (length == 0 || i + length > bytes.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((bytes[i + k] >> 6) != 2)
                return false;
        }
        i += length;
    }
    return true;
}

// Text gets quotes and other bytes become bare hex; compound relies on the leading quote to tell a
// string id from other texts. An empty run counts as text and gives a pair of quotes.
std::string quoted(ByteView bytes) {
    if (!is_utf8(bytes))
        return "0x" + hex_of(bytes);
    std::string text = "\"";
    text.append(bytes.begin(), bytes.end());
    return text + "\"";
}

struct ObjectInfo {
    std::string class_name;
    std::string id;      // the general's @actor_id, when it has one
    bool named = false;  // an object with instance variables: paths restart at its name
};

struct PendingValue {
    int owner;
    // Relative to the owner: " @gold" here becomes "Game_Party @gold" in emit.
    std::string path;
    std::string text;
    std::size_t begin;
    std::size_t end;
};

// Walks one stream the checker has accepted; every length and link is known to be sound.
class ValueWalker {
  public:
    // Skips the two version bytes. The view is of the whole image, not just this stream, so
    // recorded offsets count from the start of the file.
    ValueWalker(ByteView bytes, std::size_t start) : bytes_(bytes), at_(start + 2) {}

    std::size_t walk() {
        value(kNoOwner, "", true);
        // Just past the stream's last byte, which is where read_values starts the next one.
        return at_;
    }

    // Call after walk, and once: the queued texts are moved out. Names need a pass of their own,
    // since a link or an early instance variable can be queued before the id of its object has
    // been read.
    void emit(std::vector<MarshalValue>& out, const std::string& stream_prefix) {
        std::unordered_map<std::string, int> seen_of_class;
        std::vector<std::string> names(objects_.size());
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            const ObjectInfo& object = objects_[i];
            if (!object.id.empty()) {
                names[i] = object.class_name + "(id " + object.id + ")";
            } else {
                // Only objects without an id are counted, per class and in stream order: three
                // Arrays become "Array", "Array#2" and "Array#3".
                const int seen = ++seen_of_class[object.class_name];
                names[i] = object.class_name + (seen > 1 ? "#" + std::to_string(seen) : "");
            }
        }
        for (PendingValue& pending : values_) {
            std::string path =
                pending.owner == kNoOwner ? pending.path : names[pending.owner] + pending.path;
            if (!pending.text.empty() && pending.text[0] == kLinkMark) {
                // The digits after the mark are the link's object number, used directly as an
                // index, so objects_ must be filled in the order in which Marshal numbers objects.
                pending.text = "link to " + names[std::stoul(pending.text.substr(1))];
            }
            out.push_back(
                {stream_prefix + path, std::move(pending.text), pending.begin, pending.end});
        }
    }

  private:
    std::uint8_t byte() { return bytes_[at_++]; }

    long long long_value() {
        // The result is used without a test because the checker has already accepted every integer
        // here.
        const auto decoded = decode_small_int(bytes_.subspan(at_));
        at_ += decoded->length;
        return decoded->value;
    }

    // Returns a view into the image, not a copy, and moves past it.
    ByteView byte_run() {
        const auto n = static_cast<std::size_t>(long_value());
        const ByteView run = bytes_.subspan(at_, n);
        at_ += n;
        return run;
    }

    std::string symbol() {
        const std::uint8_t type = byte();
        if (type == ';')
            return symbols_[static_cast<std::size_t>(long_value())];
        if (type == 'I') {
            std::string name = symbol();
            skip_ivars();
            return name;
        }
        const ByteView name = byte_run();
        symbols_.emplace_back(name.begin(), name.end());
        return symbols_.back();
    }

    // Walked rather than jumped over: symbols and objects in here take numbers too, and later
    // links would point at the wrong entries without them.
    void skip_ivars() {
        const long long n = long_value();
        for (long long i = 0; i < n; ++i) {
            symbol();
            value(kNoOwner, "", false);
        }
    }

    // Gives an index, not a reference, because reading nested values grows objects_ and may move
    // its elements.
    int add_object(std::string class_name) {
        objects_.push_back({std::move(class_name), {}, false});
        return static_cast<int>(objects_.size()) - 1;
    }

    // Reads one value; records its leaves when asked; gives a short text of it (for hash keys).
    std::string value(int owner, const std::string& path, bool record) {
        const std::size_t begin = at_;
        const std::uint8_t type = byte();
        // The argument is evaluated before the call, so at_ already stands behind the value and
        // serves as its end.
        auto leaf = [&](std::string text) {
            if (record)
                values_.push_back({owner, path, text, begin, at_});
            return text;
        };
        switch (type) {
            case '0':
                return leaf("nil");
            case 'T':
                return leaf("true");
            case 'F':
                return leaf("false");
            case 'i':
                return leaf(std::to_string(long_value()));
            case ':':
            case ';':
                // Gives the type byte back, since symbol reads it itself.
                --at_;
                return leaf(":" + symbol());
            case '@':
                return leaf(std::string(1, kLinkMark) + std::to_string(long_value()));
            case 'I': {
                std::string text = value(owner, path, record);
                const long long n = long_value();
                for (long long i = 0; i < n; ++i) {
                    const std::string name = symbol();
                    // The encoding marker is not listed as a value of the save, but it is still
                    // read so that the position and the tables stay right.
                    const bool encoding = name == "E" || name == "encoding";
                    value(owner, path + " " + name, record && !encoding);
                }
                return text;
            }
            case 'e':
                // The module name is dropped from the path, yet it must be read because it may add
                // to symbols_.
                symbol();
                return value(owner, path, record);
            case 'C': {
                const std::string name = symbol();
                return value(owner, path + "(" + name + ")", record);
            }
            default:
                break;
        }
        // Takes its number before its contents do, as in the checker. The type letter stays as the
        // class name where nothing below replaces it, so a link to a bignum reads "link to l".
        const int self = add_object(std::string(1, static_cast<char>(type)));
        switch (type) {
            case '"':
                objects_[self].class_name = "String";
                return leaf(quoted(byte_run()));
            case 'f': {
                objects_[self].class_name = "Float";
                const ByteView digits = byte_run();
                return leaf(std::string(digits.begin(), digits.end()));
            }
            default:
                break;
        }
        return compound(type, self, owner, path, record, begin);
    }

    std::string compound(std::uint8_t type, int self, int owner, const std::string& path,
                         bool record, std::size_t begin) {
        auto leaf = [&](std::string text) {
            if (record)
                values_.push_back({owner, path, text, begin, at_});
            return text;
        };
        switch (type) {
            case 'l': {
                const char sign = static_cast<char>(byte());
                // Counts 16-bit units, so 3 means 6 bytes of digits.
                const auto shorts = static_cast<std::size_t>(long_value());
                const ByteView digits = bytes_.subspan(at_, 2 * shorts);
                at_ += 2 * shorts;
                // Stored least significant first; shown as one reads a number.
                const Bytes big_endian(digits.rbegin(), digits.rend());
                std::string hex = hex_of(big_endian);
                // Strips leading zeros but keeps at least one digit when all are zero. The bytes
                // 00 00 00 00 01 00 reverse to 000100000000 and show as 0x100000000.
                hex.erase(0, std::min(hex.find_first_not_of('0'), hex.size() - 1));
                return leaf(std::string(sign == '-' ? "-" : "") + "0x" + hex);
            }
            case '/': {
                // A statement of its own, because the operands of + may be evaluated in either
                // order and the source must be read before the options byte.
                const std::string source = quoted(byte_run());
                return leaf("/" + source + "/" + std::to_string(byte()));
            }
            case 'c':
                return leaf("class " + quoted(byte_run()));
            case 'm':
            case 'M':
                return leaf("module " + quoted(byte_run()));
            case '[': {
                const long long n = long_value();
                objects_[self].class_name = "Array";
                // Covers only the type byte and the count; the elements record their own ranges.
                // An empty array thus still has an entry.
                if (record)
                    values_.push_back({owner, path + ".size", std::to_string(n), begin, at_});
                for (long long i = 0; i < n; ++i)
                    value(owner, path + "[" + std::to_string(i) + "]", record);
                return "[" + std::to_string(n) + "]";
            }
            case '{':
            case '}': {
                const long long n = long_value();
                objects_[self].class_name = "Hash";
                if (record)
                    values_.push_back({owner, path + ".size", std::to_string(n), begin, at_});
                for (long long i = 0; i < n; ++i) {
                    // The key is read unrecorded, only for its text, which then names the value:
                    // the key "extra" gives a path ending in {"extra"}. The numbered path passed
                    // here never reaches the output.
                    const std::string key =
                        value(owner, path + "{#" + std::to_string(i) + "}", false);
                    value(owner, path + "{" + key + "}", record);
                }
                if (type == '}')
                    value(owner, path + ".default", record);
                return "{" + std::to_string(n) + "}";
            }
            case 'o':
            case 'S': {
                objects_[self].class_name = symbol();
                objects_[self].named = true;
                const long long n = long_value();
                for (long long i = 0; i < n; ++i) {
                    const std::string name = symbol();
                    // The object becomes the owner and the path starts afresh, so its values keep
                    // their paths when it is held somewhere else.
                    const std::string text = value(self, " " + name, record);
                    if (name == "@actor_id")
                        objects_[self].id = text.size() > 1 && text[0] == '"'
                                                ? text.substr(1, text.size() - 2)
                                                : text;
                }
                return objects_[self].class_name;
            }
            case 'u': {
                objects_[self].class_name = symbol();
                // The class's own dump format is not interpreted; the whole payload is one hex
                // leaf.
                return leaf(objects_[self].class_name + " 0x" + hex_of(byte_run()));
            }
            default: {  // 'U' and 'd': a class and the value it was dumped as
                objects_[self].class_name = symbol();
                return value(owner, path + "(" + objects_[self].class_name + ")", record);
            }
        }
    }

    ByteView bytes_;
    std::size_t at_;
    // In order of first appearance, as symbol links count them.
    std::vector<std::string> symbols_;
    std::vector<ObjectInfo> objects_;
    std::vector<PendingValue> values_;
};

}  // namespace

Result<std::vector<MarshalValue>> read_values(ByteView bytes) {
    const MarshalVerdict verdict = check_marshal(bytes);
    if (!verdict.well_formed())
        return Failure{"not a save (" + describe(*verdict.fault) + ")"};
    std::vector<MarshalValue> values;
    std::size_t at = 0;
    for (std::size_t stream = 1; at < bytes.size(); ++stream) {
        // A new walker per stream, because symbol and object numbers start over with each; so does
        // the #2 numbering, and the prefix below keeps equal paths of different streams apart.
        ValueWalker walker(bytes, at);
        at = walker.walk();
        walker.emit(values, stream == 1 ? "" : "stream " + std::to_string(stream) + " / ");
    }
    return values;
}

namespace {

ByteRange range_of(const MarshalValue& value) {
    return {value.begin, value.end};
}

}  // namespace

std::vector<ValueChange> compare_values(const std::vector<MarshalValue>& before,
                                        const std::vector<MarshalValue>& after) {
    // The keys are views of the paths in the two lists, and the values point into the second, so
    // neither list may change while the maps are in use.
    std::unordered_map<std::string_view, const MarshalValue*> new_by_path;
    for (const MarshalValue& value : after)
        new_by_path.emplace(value.path, &value);
    std::unordered_map<std::string_view, bool> old_paths;
    std::vector<ValueChange> changes;
    for (const MarshalValue& old_value : before) {
        old_paths.emplace(old_value.path, true);
        const auto found = new_by_path.find(old_value.path);
        if (found == new_by_path.end()) {
            changes.push_back(
                {old_value.path, old_value.text, "(none)", range_of(old_value), std::nullopt});
        } else if (found->second->text != old_value.text) {
            // Only texts are compared: a value that merely moved to other offsets is no change.
            changes.push_back({old_value.path, old_value.text, found->second->text,
                               range_of(old_value), range_of(*found->second)});
        }
    }
    for (const MarshalValue& new_value : after) {
        if (!old_paths.contains(new_value.path))
            changes.push_back(
                {new_value.path, "(none)", new_value.text, std::nullopt, range_of(new_value)});
    }
    return changes;
}

std::string describe(const ValueChange& change) {
    return change.path + ": " + change.before + " -> " + change.after;
}

namespace {

// Where a byte of the patched image came from in the original (0-based); a byte a splice
// wrote maps to that splice's start.
std::size_t original_offset(std::size_t offset, std::vector<Splice> splices) {
    // The shift adds up from left to right, so the order matters; the list was passed by value,
    // and the caller's stays as it was.
    std::sort(splices.begin(), splices.end(),
              [](const Splice& a, const Splice& b) { return a.position < b.position; });
    long long shift = 0;
    for (const Splice& splice : splices) {
        // Where this splice begins in the patched image: its 1-based position made 0-based, plus
        // what earlier splices added or removed. With 5 bytes replacing 2 at position 11, patched
        // offset 12 maps to 10, and 20 maps to 17.
        const auto start = static_cast<long long>(splice.position - 1) + shift;
        if (static_cast<long long>(offset) < start)
            break;
        if (static_cast<long long>(offset) < start + static_cast<long long>(splice.bytes.size()))
            return splice.position - 1;
        shift +=
            static_cast<long long>(splice.bytes.size()) - static_cast<long long>(splice.length);
    }
    return static_cast<std::size_t>(static_cast<long long>(offset) - shift);
}

bool inside(const std::vector<Region>& regions, std::size_t begin, std::size_t end) {
    for (const Region& region : regions) {
        // Adding 1 turns the 0-based range into 1-based positions: bytes 10 to 14 fit the region
        // [11, 15) exactly. The range must fit in a single region; two adjoining ones are not
        // joined.
        if (begin + 1 >= region.first && end + 1 <= region.past)
            return true;
    }
    return false;
}

}  // namespace

std::optional<ValueChange> stray_change(const std::vector<ValueChange>& changes,
                                        const std::vector<Splice>& splices,
                                        const std::vector<Region>& regions) {
    for (const ValueChange& change : changes) {
        // An old value has a range in the original image, where the regions apply, so it is tested
        // whole and without mapping.
        if (change.old_at) {
            if (!inside(regions, change.old_at->begin, change.old_at->end))
                return change;
            continue;
        }
        // A new path has no old range, but compare_values has then set new_at. Its first byte is
        // mapped back and tested as a range of one byte.
        const std::size_t begin = original_offset(change.new_at->begin, splices);
        if (!inside(regions, begin, begin + 1))
            return change;
    }
    return std::nullopt;
}

}  // namespace velgarin
