#include <algorithm>
#include <cstdint>
#include <map>
#include <string_view>
#include <unordered_map>

#include "document/document_messages.h"
#include "document/party_fields.h"
#include "document/roster_fields.h"
#include "document/save_document.h"
#include "save/marshal_tree.h"

namespace velgarin {

namespace {

// The instance variables that make an object the party: what the 队伍, 编成所 and 其他
// pages read. An object holding only some of them (a window's or a shop's) is not it.
constexpr std::string_view kPartyNames[] = {"@actors", "@actors2", "@gold", "@expbook",
                                            "@jm_size_max"};

// Where the game keeps a general's fields: the n-th symbol its object holds, counted from
// its name, is the field's instance-variable name. An empty name goes with two fewer fields
// before the level.
constexpr std::size_t kLevelOrdinal = 11;
constexpr std::size_t kFirstEquipmentOrdinal = 16;
constexpr std::size_t kEquipmentOrdinalStep = 3;
constexpr std::size_t kSkillsOrdinal = 29;
constexpr std::size_t kEmptyNameCorrection = 2;
constexpr std::size_t kAttributeElements = 8;

// The fields found by their place among the symbols, and their labels in refusals.
constexpr std::size_t kLevelField = 0;
constexpr std::size_t kFirstEquipmentField = 1;
constexpr std::size_t kSkillsField = 6;
constexpr std::size_t kNamedFields = 7;
constexpr std::string_view kFieldLabels[kNamedFields] = {"LV", "兵", "盾",  "盔",
                                                         "甲", "饰", "技能"};
// The instance-variable name each field was found under, for one general.
using FieldNames = std::array<std::string_view, kNamedFields>;
constexpr std::size_t kFirstBonusElement = 2;

using Ivar = std::pair<NodeId, NodeId>;  // name, value

std::vector<Ivar> ivars_of(const MarshalTree& tree, NodeId object) {
    std::vector<Ivar> ivars;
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
        for (NodeId n = 0; n < tree_.size(); ++n) {
            if (tree_[n].type != 'o')
                continue;
            const std::vector<Ivar> ivars = ivars_of(tree_, n);
            if (is_party(ivars))
                parties.push_back(n);
            if (const auto place = general_place(ivars))
                candidates[*place].push_back(n);
        }
        read_party(parties);
        std::vector<FieldNames> names;
        for (std::size_t place = 0; place < kGeneralPlaces; ++place) {
            if (candidates[place].empty())
                continue;
            names.emplace_back();
            document_.generals.push_back(read_general(candidates[place], place, names.back()));
        }
        refuse_fields_kept_elsewhere(names);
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
            const auto id = integer_value(tree_, entries[2 * e]);
            const auto count = integer_value(tree_, entries[2 * e + 1]);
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

    // Of the objects that begin with a general's id, the first laid out as a general is it;
    // when none is, the first, read-only.
    General read_general(const std::vector<NodeId>& objects, std::size_t place, FieldNames& names) {
        General first = read_general(objects.front(), place, names);
        for (std::size_t o = 1; o < objects.size() && first.read_only; ++o) {
            FieldNames other{};
            General general = read_general(objects[o], place, other);
            if (!general.read_only) {
                names = other;
                return general;
            }
        }
        return first;
    }

    // The game writes every general with one layout: a field found under another name than
    // most generals keep it under was counted off by a value the layout does not have, and
    // an edit there would change another field.
    void refuse_fields_kept_elsewhere(const std::vector<FieldNames>& names) {
        for (std::size_t f = 0; f < kNamedFields; ++f) {
            std::map<std::string_view, std::size_t> counts;
            for (const FieldNames& general : names) {
                if (!general[f].empty())
                    ++counts[general[f]];
            }
            const auto most =
                std::max_element(counts.begin(), counts.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
            for (std::size_t g = 0; g < names.size(); ++g) {
                General& general = document_.generals[g];
                if (names[g][f].empty() || names[g][f] == most->first || general.read_only)
                    continue;
                general.read_only = Message(document_text("general.field-elsewhere"),
                                            {{"what", std::string(kFieldLabels[f])},
                                             {"value", std::string(names[g][f])},
                                             {"count", most->second}});
            }
        }
    }

    General read_general(NodeId object, std::size_t place, FieldNames& names) {
        const CatalogueLists& catalogue = document_.catalogue;
        General general;
        general.name = catalogue.general_names[place];
        general.actor_id = std::stoi(catalogue.actor_ids[place]);
        const std::vector<Ivar> ivars = ivars_of(tree_, object);
        const auto refuse = [&general](Message reason) {
            if (!general.read_only)
                general.read_only = std::move(reason);
        };
        const auto name = ivars.size() > 1 ? string_of(tree_, ivars[1].second) : std::nullopt;
        if (!name) {
            refuse(Message(document_text("general.no-name")));
            return general;
        }
        read_params(ivars, general, refuse);

        // Every symbol the object's own bytes hold from its name on, links not followed.
        std::vector<NodeId> symbols;
        for (NodeId n = ivars[1].second; n < tree_[object].next; ++n) {
            if (tree_[n].type == ':')
                symbols.push_back(n);
        }
        const std::size_t correction = name->empty() ? kEmptyNameCorrection : 0;
        const auto field = [&](std::size_t f, std::size_t ordinal,
                               std::uint8_t kind) -> std::optional<NodeId> {
            const std::size_t index = ordinal - correction - 1;
            if (index < symbols.size()) {
                for (const auto& [symbol, value] : ivars) {
                    if (symbol == symbols[index] && tree_[tree_.target(value)].type == kind) {
                        names[f] = tree_.symbol_name(symbol);
                        return tree_.target(value);
                    }
                }
            }
            refuse(Message(document_text("general.field-missing"),
                           {{"what", std::string(kFieldLabels[f])}}));
            return std::nullopt;
        };
        if (const auto level = field(kLevelField, kLevelOrdinal, 'i'))
            general.level = tree_[*level].value;
        for (std::size_t e = 0; e < kEquipmentKinds; ++e) {
            const auto id = field(kFirstEquipmentField + e,
                                  kFirstEquipmentOrdinal + kEquipmentOrdinalStep * e, 'i');
            if (id)
                general.equipment[e] = stored_int(tree_, *id);
        }
        if (const auto skills = field(kSkillsField, kSkillsOrdinal, '[')) {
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
                for (std::size_t a = 0; a < kAttributeCount; ++a) {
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
std::optional<MarshalFault> read_into(SaveDocument& document) {
    MarshalTree tree;
    const MarshalVerdict verdict = read_marshal_tree(document.image, tree);
    if (!verdict.well_formed())
        tree = MarshalTree{};
    DocumentReader(tree, document).read();
    return verdict.fault;
}

SaveDocument holding(Bytes image, CatalogueLists catalogue) {
    SaveDocument document;
    document.image = std::move(image);
    document.catalogue = std::move(catalogue);
    return document;
}

}  // namespace

Result<SaveDocument> read_document(Bytes image, CatalogueLists catalogue) {
    SaveDocument document = holding(std::move(image), std::move(catalogue));
    if (const auto fault = read_into(document))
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
