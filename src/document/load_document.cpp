// The one walk that builds the document: the party found by its instance variables, each
// general by his actor id, each field by its place among his own instance variables.
#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>

#include "document/document_messages.h"
#include "document/party_fields.h"
#include "document/roster_fields.h"
#include "document/save_document.h"
#include "marshal/marshal_tree.h"

namespace velgarin {

namespace {

// The instance variables that make an object the party: what the 队伍, 编成所 and 其他
// pages read. An object holding only some of them (a window's or a shop's) is not it.
constexpr std::string_view kPartyNames[] = {"@actors", "@actors2", "@gold", "@expbook",
                                            "@jm_size_max"};

// Where the game keeps a general's fields: the n-th instance variable of his object, counting
// from his actor id (0) and his name (1). An empty name goes with two fewer fields before the
// level. Only the object's own instance variables count: what his values hold (a name's
// encoding or instance variables, a link in place of a string) shifts nothing.
constexpr std::size_t kLevelPlace = 11;
constexpr std::size_t kFirstEquipmentPlace = 16;
constexpr std::size_t kEquipmentPlaceStep = 3;
constexpr std::size_t kSkillsPlace = 29;
constexpr std::size_t kEmptyNameCorrection = 2;
constexpr std::size_t kAttributeElements = 8;

// The fields found by their place, and their labels in refusals.
constexpr std::size_t kLevelField = 0;
constexpr std::size_t kFirstEquipmentField = 1;
constexpr std::size_t kSkillsField = 6;
constexpr std::size_t kNamedFields = 7;
constexpr std::string_view kFieldLabels[kNamedFields] = {"LV", "兵", "盾",  "盔",
                                                         "甲", "饰", "技能"};
constexpr std::size_t kFieldPlaces[kNamedFields] = {kLevelPlace,
                                                    kFirstEquipmentPlace,
                                                    kFirstEquipmentPlace + kEquipmentPlaceStep,
                                                    kFirstEquipmentPlace + 2 * kEquipmentPlaceStep,
                                                    kFirstEquipmentPlace + 3 * kEquipmentPlaceStep,
                                                    kFirstEquipmentPlace + 4 * kEquipmentPlaceStep,
                                                    kSkillsPlace};

// The instance-variable name the save's generals keep a field under, and how many keep it so.
struct FieldName {
    std::string_view name;
    std::size_t generals = 0;
};
using FieldNames = std::array<std::optional<FieldName>, kNamedFields>;
constexpr std::size_t kFirstBonusElement = 2;

using Ivar = std::pair<NodeId, NodeId>;  // name, value

// Into a list a reader of many objects keeps: most objects of a large save are read once.
void read_ivars(const MarshalTree& tree, NodeId object, std::vector<Ivar>& ivars) {
    ivars.clear();
    std::size_t place = 0;
    NodeId name = 0;
    for (NodeId child : tree.children(object)) {
        if (place++ == 0)
            continue;  // the class name comes first
        if (place % 2 == 0)
            name = child;
        else
            ivars.emplace_back(name, child);
    }
}

std::vector<Ivar> ivars_of(const MarshalTree& tree, NodeId object) {
    std::vector<Ivar> ivars;
    read_ivars(tree, object, ivars);
    return ivars;
}

std::optional<NodeId> ivar_value(const MarshalTree& tree, const std::vector<Ivar>& ivars,
                                 std::string_view name) {
    for (const auto& [symbol, value] : ivars) {
        if (tree.symbol_name(symbol) == name)
            return value;
    }
    return std::nullopt;
}

// A string's bytes, past an 'I' and links; empty when the value is no string.
std::optional<std::string_view> string_of(const MarshalTree& tree, NodeId value) {
    const NodeId string = tree.unwrapped(value);
    if (tree[string].type != '"')
        return std::nullopt;
    const std::size_t first = tree.first_element_at(string);
    const auto* bytes = reinterpret_cast<const char*>(tree.bytes().data());
    return std::string_view(bytes + first, tree[string].end - first);
}

// An integer as Ruby reads it, a Bignum included; empty for any other value and for a
// Bignum past 64 bits.
std::optional<long long> integer_value(const MarshalTree& tree, NodeId value) {
    const MarshalNode& node = tree[value];
    if (node.type == 'i')
        return node.value;
    if (node.type != 'l')
        return std::nullopt;
    // 'l', the sign, the count of 16-bit digits, then the digits, least significant first.
    const ByteView bytes = tree.bytes();
    const bool negative = bytes[node.start + 1] == '-';
    const std::size_t first =
        node.start + 2 + decode_small_int(bytes.subspan(node.start + 2))->length;
    std::uint64_t magnitude = 0;
    for (std::size_t at = node.end; at-- > first;) {
        if (magnitude >> 56 != 0)
            return std::nullopt;
        magnitude = magnitude << 8 | bytes[at];
    }
    const std::uint64_t reach = std::uint64_t{INT64_MAX} + (negative ? 1 : 0);
    if (magnitude > reach)
        return std::nullopt;
    return negative ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
}

StoredInt stored_int(const MarshalTree& tree, NodeId integer) {
    const MarshalNode& node = tree[integer];
    return {node.start + 1U, node.end - node.start - 1U, node.value};
}

StoredList stored_list(const MarshalTree& tree, NodeId container) {
    return {tree[container].start, tree.length_code_at(container), tree[container].end,
            tree.length(container), tree.holders(container)};
}

Message not_held(std::string_view what) {
    return Message(document_text("page.marker-missing"), {{"what", std::string(what)}});
}

// An array of integers as the party holds it, or why it cannot be read.
IntegerList integer_list(const MarshalTree& tree, std::optional<NodeId> value,
                         std::string_view name) {
    IntegerList list;
    const std::vector<MessageArg> named = {{"what", std::string(name)}};
    if (!value) {
        list.unreadable = not_held(name);
        return list;
    }
    const NodeId array = tree.target(*value);
    if (tree[array].type != '[') {
        list.unreadable = Message(document_text("list.not-array"), named);
    } else if (!tree[array].packed) {
        list.unreadable = Message(document_text("list.not-integers"), named);
        for (NodeId element : tree.children(array))
            list.element_types.push_back(tree[tree.unwrapped(element)].type);
    } else {
        list.list = stored_list(tree, array);
        for (const PackedInteger& element : tree.integers(array))
            list.elements.push_back({element.at, element.length, element.value});
    }
    return list;
}

class DocumentReader {
  public:
    DocumentReader(const MarshalTree& tree, SaveDocument& document)
        : tree_(tree), document_(document) {
        const CatalogueLists& catalogue = document.catalogue;
        for (std::size_t place = 0; place < kGeneralPlaces; ++place) {
            if (!catalogue.general_names[place].empty())
                places_by_id_.emplace(catalogue.actor_ids[place], place);
        }
    }

    void read() {
        std::vector<NodeId> parties;
        std::array<std::vector<NodeId>, kGeneralPlaces> candidates{};
        std::vector<Ivar> ivars;
        for (NodeId n = 0; n < tree_.size(); ++n) {
            if (tree_[n].type != 'o')
                continue;
            read_ivars(tree_, n, ivars);
            if (is_party(ivars))
                parties.push_back(n);
            if (const auto place = general_place(ivars))
                candidates[*place].push_back(n);
        }
        read_party(parties);
        const FieldNames names = field_names(candidates);
        for (std::size_t place = 0; place < kGeneralPlaces; ++place) {
            if (!candidates[place].empty())
                document_.generals.push_back(read_general(candidates[place], place, names));
        }
    }

  private:
    bool is_party(const std::vector<Ivar>& ivars) const {
        for (std::string_view name : kPartyNames) {
            if (!ivar_value(tree_, ivars, name))
                return false;
        }
        return true;
    }

    // A general's object begins with its actor id as a string of the catalogue's digits.
    std::optional<std::size_t> general_place(const std::vector<Ivar>& ivars) const {
        if (ivars.empty())
            return std::nullopt;
        const auto id = string_of(tree_, ivars.front().second);
        if (!id)
            return std::nullopt;
        const auto found = places_by_id_.find(*id);
        if (found == places_by_id_.end())
            return std::nullopt;
        return found->second;
    }

    void read_party(const std::vector<NodeId>& parties) {
        if (parties.size() != 1) {
            document_.party_missing = parties.empty() ? Message(document_text("party.none"))
                                                      : Message(document_text("party.several"),
                                                                {{"count", parties.size()}});
            for (auto& absent : document_.party_absent)
                absent = *document_.party_missing;
            for (IntegerList& list : document_.rosters)
                list.unreadable = document_.party_missing;
            for (IntegerList& list : document_.restrictions)
                list.unreadable = document_.party_missing;
            document_.weapons.unreadable = document_.party_missing;
            return;
        }
        const std::vector<Ivar> ivars = ivars_of(tree_, parties.front());
        for (std::size_t v = 0; v < kPartyValues; ++v) {
            const std::string_view name = kPartyFields[v].ivar;
            const auto value = ivar_value(tree_, ivars, name);
            if (value && tree_[*value].type == 'i')
                document_.party[v] = stored_int(tree_, *value);
            else
                document_.party_absent[v] = value ? Message(document_text("value.not-integer"),
                                                            {{"what", std::string(name)}})
                                                  : not_held(name);
        }
        for (std::size_t r = 0; r < kRosterFields.size(); ++r) {
            const std::string_view name = kRosterFields[r].ivar;
            document_.rosters[r] = integer_list(tree_, ivar_value(tree_, ivars, name), name);
        }
        for (std::size_t r = 0; r < kRestrictionLists; ++r) {
            const std::string_view name = kRestrictionFields[r].ivar;
            document_.restrictions[r] = integer_list(tree_, ivar_value(tree_, ivars, name), name);
        }
        read_battle_members(ivar_value(tree_, ivars, kBattleMembersIvar));
        read_weapons(ivar_value(tree_, ivars, kWeaponsIvar));
    }

    void read_battle_members(std::optional<NodeId> value) {
        if (!value)
            return;  // a party without the list: the team is saved alone
        const NodeId array = tree_.target(*value);
        if (tree_[array].type != '[') {
            document_.battle_unreadable = Message(document_text("list.not-array"),
                                                  {{"what", std::string(kBattleMembersIvar)}});
            return;
        }
        BattleMembers battle{stored_list(tree_, array), {}, {}, !tree_[array].packed};
        if (battle.links_only) {
            for (NodeId element : tree_.children(array)) {
                battle.links_only = battle.links_only && tree_[element].type == '@';
                battle.links.emplace_back(tree_[element].start,
                                          tree_[element].end - tree_[element].start);
                battle.targets.push_back(tree_[element].value);
            }
        }
        battle.links_only = battle.links_only || battle.list.length == 0;
        document_.battle = std::move(battle);
    }

    void read_weapons(std::optional<NodeId> value) {
        WeaponStock& stock = document_.weapons;
        if (!value) {
            stock.unreadable = not_held(kWeaponsIvar);
            return;
        }
        const NodeId hash = tree_.target(*value);
        if (tree_[hash].type != '{') {
            stock.unreadable =
                Message(document_text("list.not-hash"), {{"what", std::string(kWeaponsIvar)}});
            return;
        }
        // Every entry, an id of 0 and what follows it too: an edit sets the counts it names
        // and adds weapons at the end, so every other entry stays as the save holds it.
        const std::vector<NodeId> entries = tree_.child_list(hash);
        for (std::size_t e = 0; 2 * e + 1 < entries.size(); ++e) {
            // A Bignum is an object: a later entry may link to it.
            const auto id = integer_value(tree_, tree_.target(entries[2 * e]));
            const auto count = integer_value(tree_, tree_.target(entries[2 * e + 1]));
            if (!id || !count) {
                stock = WeaponStock{};
                stock.unreadable = Message(document_text("list.not-integers"),
                                           {{"what", std::string(kWeaponsIvar)}});
                return;
            }
            const NodeId code = entries[2 * e + 1];
            WeaponEntry where{
                e, tree_[code].type == 'i' ? std::optional(stored_int(tree_, code)) : std::nullopt};
            const auto row = std::find_if(stock.rows.begin(), stock.rows.end(),
                                          [&](const auto& held) { return held.first == *id; });
            if (row == stock.rows.end()) {
                stock.rows.emplace_back(*id, *count);
                stock.stored.push_back(where);
            } else {
                row->second = *count;
                stock.stored[static_cast<std::size_t>(row - stock.rows.begin())] = where;
            }
        }
        stock.list = stored_list(tree_, hash);
    }

    // The object's instance variable that holds a field, when it has so many; the name's
    // value tells whether the game's layout for an empty name applies.
    std::optional<Ivar> field_ivar(const std::vector<Ivar>& ivars, std::size_t f) const {
        const auto name = ivars.size() > 1 ? string_of(tree_, ivars[1].second) : std::nullopt;
        if (!name)
            return std::nullopt;
        const std::size_t place = kFieldPlaces[f] - (name->empty() ? kEmptyNameCorrection : 0);
        if (place >= ivars.size())
            return std::nullopt;
        return ivars[place];
    }

    // The game writes every general with one layout, so the names its fields stand under are
    // learnt once from all the save's generals: for each field, the name most of them keep
    // it under (on a tie, the one the stream holds first). Every general is then held to them.
    FieldNames field_names(
        const std::array<std::vector<NodeId>, kGeneralPlaces>& candidates) const {
        std::vector<std::pair<NodeId, std::size_t>> objects;  // in stream order, with the place
        for (std::size_t place = 0; place < kGeneralPlaces; ++place) {
            for (NodeId object : candidates[place])
                objects.emplace_back(object, place);
        }
        std::sort(objects.begin(), objects.end());
        std::array<std::vector<std::string_view>, kNamedFields> order;  // first seen first
        std::array<std::map<std::string_view, std::set<std::size_t>>, kNamedFields> keeping;
        for (const auto& [object, place] : objects) {
            const std::vector<Ivar> ivars = ivars_of(tree_, object);
            for (std::size_t f = 0; f < kNamedFields; ++f) {
                const auto ivar = field_ivar(ivars, f);
                if (!ivar)
                    continue;
                std::set<std::size_t>& generals = keeping[f][tree_.symbol_name(ivar->first)];
                if (generals.empty())
                    order[f].push_back(tree_.symbol_name(ivar->first));
                generals.insert(place);
            }
        }
        FieldNames names{};
        for (std::size_t f = 0; f < kNamedFields; ++f) {
            for (std::string_view name : order[f]) {
                const std::size_t generals = keeping[f][name].size();
                if (!names[f] || generals > names[f]->generals)
                    names[f] = FieldName{name, generals};
            }
        }
        return names;
    }

    // Of two objects for one general, which the game reads is unclear: read-only, whatever
    // either holds.
    General read_general(const std::vector<NodeId>& objects, std::size_t place,
                         const FieldNames& names) {
        General general = read_general(objects.front(), place, names);
        if (objects.size() > 1) {
            general.read_only =
                Message(document_text("general.two-objects"), {{"count", objects.size()}});
        }
        return general;
    }

    General read_general(NodeId object, std::size_t place, const FieldNames& names) {
        const CatalogueLists& catalogue = document_.catalogue;
        General general;
        general.name = catalogue.general_names[place];
        general.actor_id = std::stoi(catalogue.actor_ids[place]);
        const std::vector<Ivar> ivars = ivars_of(tree_, object);
        const auto refuse = [&general](Message reason) {
            if (!general.read_only)
                general.read_only = std::move(reason);
        };
        if (ivars.size() < 2 || !string_of(tree_, ivars[1].second)) {
            refuse(Message(document_text("general.no-name")));
            return general;
        }
        read_params(ivars, general, refuse);

        // A field under another name than the save's generals keep it under was placed by
        // a layout the game's has not: an edit there would change another value.
        const auto field = [&](std::size_t f, std::uint8_t kind) -> std::optional<NodeId> {
            const std::string what(kFieldLabels[f]);
            const auto ivar = field_ivar(ivars, f);
            if (ivar && names[f] && tree_.symbol_name(ivar->first) != names[f]->name) {
                refuse(Message(document_text("general.field-elsewhere"),
                               {{"what", what},
                                {"value", std::string(tree_.symbol_name(ivar->first))},
                                {"count", names[f]->generals}}));
                return std::nullopt;
            }
            if (ivar && tree_[tree_.target(ivar->second)].type == kind)
                return tree_.target(ivar->second);
            refuse(Message(document_text("general.field-missing"), {{"what", what}}));
            return std::nullopt;
        };
        if (const auto level = field(kLevelField, 'i'))
            general.level = tree_[*level].value;
        for (std::size_t e = 0; e < kEquipmentKinds; ++e) {
            if (const auto id = field(kFirstEquipmentField + e, 'i'))
                general.equipment[e] = stored_int(tree_, *id);
        }
        if (const auto skills = field(kSkillsField, '[')) {
            if (!tree_[*skills].packed) {
                refuse(Message(document_text("general.skills-unreadable")));
            } else {
                general.skill_list = stored_list(tree_, *skills);
                for (const PackedInteger& id : tree_.integers(*skills))
                    general.skills.push_back(id.value);
            }
        }
        return general;
    }

    // The attribute array: the first array the general holds after its name.
    template <class Refuse>
    void read_params(const std::vector<Ivar>& ivars, General& general, Refuse& refuse) {
        for (std::size_t i = 2; i < ivars.size(); ++i) {
            const NodeId array = tree_.target(ivars[i].second);
            if (tree_[array].type != '[')
                continue;
            const std::size_t length = tree_.length(array);
            if (length != kAttributeElements) {
                refuse(Message(document_text("general.params-length"),
                               {{"count", length}, {"limit", kAttributeElements}}));
            } else if (!tree_[array].packed) {
                refuse(Message(document_text("general.params-not-integers")));
            } else {
                general.params = stored_list(tree_, array);
                const std::vector<PackedInteger> elements = tree_.integers(array);
                for (std::size_t a = 0; a < kBonusCount; ++a) {
                    const PackedInteger& bonus = elements[kFirstBonusElement + a];
                    general.bonuses[a] = StoredInt{bonus.at, bonus.length, bonus.value};
                }
            }
            return;
        }
        refuse(Message(document_text("general.no-params")));
    }

    const MarshalTree& tree_;
    SaveDocument& document_;
    std::unordered_map<std::string_view, std::size_t> places_by_id_;
};

}  // namespace

namespace {

// The document of the image the document holds, or why the image is no Marshal; then the
// document holds nothing, and says so for every value.
std::optional<MarshalFault> read_into(SaveDocument& document,
                                      const EarlierImage* earlier = nullptr) {
    const MarshalVerdict verdict = document.tree.read(document.image, earlier);
    if (const MarshalTree* tree = document.tree.of(document.image)) {
        DocumentReader(*tree, document).read();
    } else {
        DocumentReader(MarshalTree{}, document).read();
    }
    return verdict.fault;
}

SaveDocument holding(Bytes image, CatalogueLists catalogue) {
    SaveDocument document;
    document.image = std::move(image);
    document.catalogue = std::move(catalogue);
    return document;
}

}  // namespace

Result<SaveDocument> read_document(Bytes image, CatalogueLists catalogue,
                                   const EarlierImage* earlier) {
    SaveDocument document = holding(std::move(image), std::move(catalogue));
    if (const auto fault = read_into(document, earlier))
        return Failure{describe(*fault)};
    return document;
}

SaveDocument load_document(Bytes image, CatalogueLists catalogue) {
    SaveDocument document = holding(std::move(image), std::move(catalogue));
    read_into(document);
    return document;
}

const General* general_with_id(const SaveDocument& document, int actor_id) {
    for (const General& general : document.generals) {
        if (general.actor_id == actor_id)
            return &general;
    }
    return nullptr;
}

std::string general_name_for_id(const CatalogueLists& lists, long long actor_id) {
    const std::string* name =
        actor_id < 0 || actor_id > INT32_MAX
            ? nullptr
            : lists.general_names_by_actor_id.find(static_cast<int>(actor_id));
    return name ? *name : "未知";
}

}  // namespace velgarin
