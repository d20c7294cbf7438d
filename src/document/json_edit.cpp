// A JSON of changes read key by key, naming the path of the first unknown key, key given
// twice, value of the wrong kind or value refused.
#include "document/json_edit.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <set>

#include "document/document_messages.h"
#include "document/edit_rules.h"
#include "document/party_fields.h"

namespace velgarin {

namespace {

using nlohmann::json;

// Thrown at the first fault to leave the nested reading; never leaves this file.
struct Fault {
    // What edit_from_json hands back to its caller once the exception has unwound the reading.
    JsonEditFault fault;
};

// Builds one Edit from a JSON tree. Each new value is first put in an Edit of its own and tested
// against the document, and only then copied into edit_, so a refusal can name the path of that
// value.
class Reader {
  public:
    explicit Reader(const SaveDocument& document) : document_(document) {}

    Edit read(const json& top) {
        if (!top.is_object())
            usage("EDITS", document_text("json.expected-object"));
        // An nlohmann object keeps its keys sorted, not in the order of the text. The first fault
        // is therefore the first in key order: one in "battle_members" is reported before one in
        // "weapons", wherever they stand in the file.
        for (const auto& [key, value] : top.items()) {
            if (key == "file")
                continue;  // where it was printed from; the command names the save
            if (key == "generals") {
                generals(value);
            } else if (key == "team" || key == "office") {
                roster(key == "team" ? Roster::team : Roster::office, key, value);
            } else if (key == "battle_members") {
                battle_members(value);
            } else if (key == "weapons") {
                // party_value comes last because its false result is what tells an unknown key
                // from a known one.
                weapons(value);
            } else if (!party_value(key, value)) {
                usage(key, document_text("json.unknown-key"));
            }
        }
        // A member is not moved from implicitly on return, hence the std::move. It leaves edit_
        // spent, so a Reader serves for one read.
        return std::move(edit_);
    }

  private:
    // Input of the wrong shape, marked by the true in the fault; refused marks a well-formed value
    // that a rule turns down with false. Neither returns, so callers go on below a call as if the
    // condition held.
    [[noreturn]] void usage(const std::string& path, const MessageText& text,
                            std::vector<MessageArg> args = {}) const {
        args.emplace_back("what", path);
        throw Fault{{Message(text, std::move(args)), true}};
    }
    [[noreturn]] void refused(const std::string& path, Message reason) const {
        throw Fault{
            {Message(document_text("json.refused"), {{"what", path}, {"reason", reason}}), false}};
    }
    void allowed(const std::string& path, const Status& status) const {
        if (!status)
            refused(path, status.failure().message);
    }
    // The rules of one value set alone, so that a refusal names its path.
    void allowed(const std::string& path, const Edit& single) const {
        if (auto refusal = edit_refusal(document_, single))
            refused(path, refusal->message);
    }

    // Checked before it is narrowed: 2^64 - 1 must not come out as -1.
    long long whole(const std::string& path, const json& value) const {
        // Signed and unsigned integers both pass here. The parser turns a number too big for 64
        // bits into a floating-point one, so 18446744073709551616 is refused as not whole, and so
        // is 50.0.
        if (!value.is_number_integer())
            usage(path, document_text("json.expected-whole"));
        // The parser stores a number without a minus sign as unsigned. 9223372036854775807 passes,
        // and 9223372036854775808 is refused as too large.
        if (value.is_number_unsigned() &&
            value.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX)) {
            usage(path, document_text("json.number-too-large"), {{"value", value.dump()}});
        }
        return value.get<long long>();
    }

    // Returns false only when no party field has this key. A known key with a bad value leaves by
    // the exception instead.
    bool party_value(const std::string& key, const json& value) {
        for (std::size_t v = 0; v < kPartyValues; ++v) {
            if (key != kPartyFields[v].json_key)
                continue;
            if (value.is_null())
                return true;  // a value the save does not hold: nothing to change
            Edit single;
            single.party[v] = whole(key, value);
            allowed(key, single);
            edit_.party[v] = single.party[v];
            return true;
        }
        return false;
    }

    // The actor id decides when both keys are given; general() later compares the name with the
    // one the record holds, so a pair that disagrees is refused. Each key is tested with contains
    // first, because indexing a const object by an absent key is undefined.
    std::size_t general_of(const std::string& path, const json& entry) const {
        std::string named;
        if (entry.contains("actor_id"))
            named = std::to_string(whole(path + ".actor_id", entry["actor_id"]));
        else if (entry.contains("name") && entry["name"].is_string())
            named = entry["name"].get<std::string>();
        else
            usage(path, document_text("json.no-general"));
        const Result<std::size_t> general = general_named(document_, named);
        if (!general)
            refused(path, general.failure().message);
        return general.value();
    }

    void generals(const json& list) {
        if (!list.is_array())
            usage("generals", document_text("json.expected-list"));
        // Holds indexes into the document, not the names as written, so a general given once by
        // name and once by actor id still counts as given twice.
        std::vector<std::size_t> seen;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string path = "generals[" + std::to_string(i) + "]";
            if (!list[i].is_object())
                usage(path, document_text("json.expected-object"));
            const std::size_t g = general_of(path, list[i]);
            if (std::find(seen.begin(), seen.end(), g) != seen.end())
                usage(path, document_text("json.given-twice"));
            seen.push_back(g);
            general(path, g, list[i]);
        }
    }

    // A read-only field: accepted only with the value the save holds.
    void same(const std::string& path, const json& value, const json& held) const {
        // 50.0 is no level: numbers stay whole where the save holds whole numbers.
        if (value != held || value.is_number_float() != held.is_number_float())
            refused(path, Message(document_text("json.read-only"), {{"value", held.dump()}}));
    }

    // The place of a key in `keys` is also the index of its value in the general's bonuses or
    // equipment; `bonuses` tells which of the two arrays is meant.
    template <std::size_t N>
    void keyed(const std::string& path, const json& values,
               const std::array<std::string_view, N>& keys, std::size_t general, bool bonuses) {
        if (!values.is_object())
            usage(path, document_text("json.expected-object"));
        for (const auto& [key, value] : values.items()) {
            const auto found = std::find(keys.begin(), keys.end(), key);
            if (found == keys.end())
                usage(path + "." + key, document_text("json.unknown-key"));
            const auto k = static_cast<std::size_t>(found - keys.begin());
            const General& held = document_.generals[general];
            // A null for a value the save does hold is not skipped: it goes on to whole(), which
            // refuses it as not a whole number.
            if (value.is_null() && !(bonuses ? held.bonuses[k] : held.equipment[k]))
                continue;  // a value the save does not hold, as show prints it
            // Returns a reference, so the same lambda writes the trial edit and then the real one.
            // Without the written return type it would return a copy and the assignments would be
            // lost.
            const auto field = [&](GeneralEdit& edit) -> std::optional<long long>& {
                return bonuses ? edit.bonuses[k] : edit.equipment[k];
            };
            Edit single;
            field(single.of_general(general)) = whole(path + "." + key, value);
            allowed(path + "." + key, single);
            field(edit_.of_general(general)) = field(single.of_general(general));
        }
    }

    // Goes through all the keys of the entry, including those general_of used to find the general.
    // Name, actor id and level can only repeat what the save holds; bonuses, equipment and skills
    // go into the edit.
    void general(const std::string& path, std::size_t g, const json& entry) {
        const General& held = document_.generals[g];
        for (const auto& [key, value] : entry.items()) {
            const std::string at = path + "." + key;
            if (key == "name") {
                same(at, value, held.name);
            } else if (key == "actor_id") {
                same(at, value, held.actor_id);
            } else if (key == "level") {
                // A level that could not be read is held as null, so null is then the one value
                // accepted.
                same(at, value, held.level ? json(*held.level) : json(nullptr));
            } else if (key == "bonuses") {
                keyed(at, value, kBonusNames, g, true);
            } else if (key == "equipment") {
                keyed(at, value, kEquipmentNames, g, false);
            } else if (key == "skills") {
                if (!value.is_array())
                    usage(at, document_text("json.expected-list"));
                // The list replaces the general's skills as a whole. An element that is not a
                // whole number is named by its own path, such as generals[0].skills[2], while a
                // broken rule names the list.
                std::vector<long long> skills;
                for (std::size_t j = 0; j < value.size(); ++j)
                    skills.push_back(whole(at + "[" + std::to_string(j) + "]", value[j]));
                Edit single;
                single.of_general(g).skills = skills;
                allowed(at, single);
                edit_.of_general(g).skills = std::move(skills);
            } else {
                usage(at, document_text("json.unknown-key"));
            }
        }
    }

    // A member by actor id, whatever the catalogue holds (a save may list others), or by a
    // catalogue name.
    long long member_id(const std::string& path, const json& member) const {
        // Three forms are accepted: an object, a whole number or a string. The number is taken as
        // it is, and whether that general may be in the roster is left to the checks in roster().
        if (member.is_object())
            return member_object(path, member);
        const json& named = member;
        if (named.is_number_integer())
            return whole(path, named);
        if (!named.is_string())
            usage(path, document_text("json.no-general"));
        const Result<long long> id = roster_member_named(document_, named.get<std::string>());
        if (!id)
            refused(path, id.failure().message);
        return id.value();
    }

    // A member as show --json prints it: its actor id, with its code and name as they stand
    // for that id (a changed name would otherwise be ignored in silence).
    long long member_object(const std::string& path, const json& member) const {
        if (!member.contains("actor_id"))
            usage(path, document_text("json.no-general"));
        const long long id = whole(path + ".actor_id", member["actor_id"]);
        for (const auto& [key, value] : member.items()) {
            const std::string at = path + "." + key;
            if (key == "code")
                same(at, value, general_code(id));
            else if (key == "name")
                same(at, value, general_name_for_id(document_.catalogue, id));
            else if (key != "actor_id")
                usage(at, document_text("json.unknown-key"));
        }
        return id;
    }

    void roster(Roster which, const std::string& key, const json& list) {
        if (!list.is_array())
            usage(key, document_text("json.expected-list"));
        std::vector<long long> ids;
        for (std::size_t i = 0; i < list.size(); ++i)
            ids.push_back(member_id(key + "[" + std::to_string(i) + "]", list[i]));
        if (ids == document_.roster(which).members())
            return;  // as the save holds it, also a list it cannot hold readably
        // The list is judged first as steps from the saved roster, with the add button's cap on,
        // and then as an edit by itself. It is stored only when both allow it.
        allowed(key, roster_allowed(document_, which, ids, true));
        Edit single;
        single.rosters[static_cast<std::size_t>(which)] = ids;
        allowed(key, single);
        edit_.rosters[static_cast<std::size_t>(which)] = std::move(ids);
    }

    // Read-only, so it is compared and nothing is put into the edit.
    void battle_members(const json& value) {
        const auto held = document_.battle_members();
        same("battle_members", value, held ? json(*held) : json(nullptr));
    }

    void weapons(const json& list) {
        if (!list.is_array())
            usage("weapons", document_text("json.expected-list"));
        // Starts from the rows of the save, so weapons the JSON leaves out keep their counts. With
        // saved rows 3:1 and 5:2, a list giving 5 a count of 4 and 9 a count of 1 leaves 3:1, 5:4
        // and 9:1.
        auto rows = edit_.weapons.value_or(document_.weapons.rows);
        std::vector<long long> seen;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string path = "weapons[" + std::to_string(i) + "]";
            if (!list[i].is_object() || !list[i].contains("id") || !list[i].contains("count"))
                usage(path, document_text("json.expected-weapon"));
            const long long id = whole(path + ".id", list[i]["id"]);
            const long long count = whole(path + ".count", list[i]["count"]);
            for (const auto& [key, value] : list[i].items()) {
                if (key == "name")  // as show --json prints it: the name of that id
                    same(path + ".name", value, weapon_name(id));
                else if (key != "id" && key != "count")
                    usage(path + "." + key, document_text("json.unknown-key"));
            }
            // Looks among the ids of this list and not in `rows`, where finding an id is the
            // normal case of changing a saved count.
            if (std::find(seen.begin(), seen.end(), id) != seen.end())
                usage(path, document_text("json.given-twice"));
            seen.push_back(id);
            const auto row = std::find_if(rows.begin(), rows.end(),
                                          [id](const auto& r) { return r.first == id; });
            if (row != rows.end())
                row->second = count;
            else
                rows.emplace_back(id, count);
            // Tests the rows as they stand after this entry, with the earlier entries in them.
            // Testing once per entry is what lets the refusal name this one.
            Edit single;
            single.weapons = rows;
            allowed(path, single);
        }
        edit_.weapons = std::move(rows);
    }

    const SaveDocument& document_;
    // Gathers the values that passed. When a Fault is thrown it is dropped with the Reader, so no
    // half-read edit gets out.
    Edit edit_;
};

// Follows the parse to name the first key an object gives twice: a JSON reader keeps one of
// the two silently, and which one a user meant cannot be known.
class KeysGivenTwice {
  public:
    // Called by the parser at each event, in the order of the text. It returns true throughout
    // because false would make the parser drop the value.
    bool operator()(int, json::parse_event_t event, json& parsed) {
        using Event = json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                // Counts the container in its parent array before its own frame goes on the stack;
                // afterwards back() would be the new frame.
                element();
                frames_.push_back({event == Event::array_start, 0, {}, {}});
                break;
            case Event::object_end:
            case Event::array_end:
                frames_.pop_back();
                break;
            case Event::key: {
                Frame& frame = frames_.back();
                frame.key = parsed.get<std::string>();
                // The insert comes first in the condition so that keys are recorded even after a
                // repeat is found. The test of first_ keeps the earliest repeat in the text.
                if (!frame.keys.insert(frame.key).second && !first_)
                    first_ = path();
                break;
            }
            // Sent for plain values only; objects and arrays are counted at their start event.
            case Event::value:
                element();
                break;
        }
        return true;
    }

    const std::optional<std::string>& first() const { return first_; }

  private:
    // One open object or array. Arrays use `elements`, objects use `key` and `keys`.
    struct Frame {
        bool array;
        // Includes the element being read, so the index of that element is one less.
        std::size_t elements;
        std::string key;
        std::set<std::string> keys;
    };

    void element() {
        if (!frames_.empty() && frames_.back().array)
            ++frames_.back().elements;
    }

    // "generals[0].bonuses.武": each open array's element and each open object's key.
    std::string path() const {
        // For a second "level" in the second general, the frames are an object at key generals, an
        // array with 2 elements and an object at key level, giving generals[1].level. A key lies
        // in an object its array has already counted, so the subtraction starts from at least 1.
        std::string text;
        for (const Frame& frame : frames_) {
            if (frame.array)
                text += "[" + std::to_string(frame.elements - 1) + "]";
            else
                text += (text.empty() ? "" : ".") + frame.key;
        }
        return text;
    }

    // The containers open at this point of the parse, outermost first.
    std::vector<Frame> frames_;
    std::optional<std::string> first_;
};

}  // namespace

// An absent `text` stands for a file that could not be read. It is parsed as empty text, which
// fails, and the reason at the end then tells it from a file with bad syntax.
Result<json> parse_json(const std::optional<std::string>& text, const std::string& file) {
    // The parser ends its input at a NUL byte, which no JSON holds: text after one would be
    // taken for nothing at all.
    if (const std::size_t nul = text ? text->find('\0') : std::string::npos;
        nul != std::string::npos) {
        return Failure{
            Message(document_text("json.unreadable"),
                    {{"file", file},
                     {"reason", Message(document_text("json.nul-byte"), {{"offset", nul}})}})};
    }
    KeysGivenTwice twice;
    // The parser takes its callback by value, so std::ref is needed for `twice` to see the events
    // itself rather than a copy. The false makes a syntax error yield a discarded value instead of
    // an exception.
    json parsed = json::parse(text.value_or(""), std::ref(twice), false);
    // A repeated key is reported only when the whole text parsed; otherwise the syntax error is
    // the reason given.
    if (!parsed.is_discarded() && twice.first()) {
        return Failure{
            Message(document_text("json.key-twice"), {{"file", file}, {"what", *twice.first()}})};
    }
    if (!parsed.is_discarded())
        return parsed;
    const Message reason = text ? Message(document_text("json.syntax-error"))
                                : Message(document_text("json.cannot-read"));
    return Failure{Message(document_text("json.unreadable"), {{"file", file}, {"reason", reason}})};
}

// Works on a tree already parsed, where repeated keys can no longer be seen; parse_json is the
// step that finds them.
std::variant<Edit, JsonEditFault> edit_from_json(const json& top, const SaveDocument& document) {
    try {
        return Reader(document).read(top);
    } catch (const Fault& fault) {
        // Only Fault is turned into a result. Any other exception passes on to the caller.
        return fault.fault;
    }
}

}  // namespace velgarin
