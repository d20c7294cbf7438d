#pragma once
// Names by id for the lists' entries, looked up once for every skill and member shown.

#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velgarin {

// Names by id, for lookups made once per shown item (every skill of every general, every
// roster member). The first name added for an id keeps it, as a walk of the list finds it.
// Ids up to kIndexed are an index; the rare others (a changed catalogue file) are walked.
class NameIndex {
  public:
    static constexpr int kIndexed = 65535;

    void add(int id, const std::string& name) {
        if (find(id))
            return;
        const auto number = static_cast<std::uint32_t>(names_.size());
        if (id < 0 || id > kIndexed) {
            others_.emplace_back(id, number);
        } else {
            const auto place = static_cast<std::size_t>(id);
            if (place >= numbers_.size())
                numbers_.resize(place + 1, kNone);
            numbers_[place] = number;
        }
        names_.push_back(name);
        ++ids_named_[name];
    }

    // Null for an id no name was added for.
    const std::string* find(int id) const {
        if (id >= 0 && id <= kIndexed) {
            const auto place = static_cast<std::size_t>(id);
            return place < numbers_.size() && numbers_[place] != kNone ? &names_[numbers_[place]]
                                                                       : nullptr;
        }
        for (const auto& [other, number] : others_) {
            if (other == id)
                return &names_[number];
        }
        return nullptr;
    }

    // Whether more than one id has this name (the skill pool's three 豪风〖将技〗): a list
    // shows such an entry with its id, or the user could not tell them apart.
    bool name_shared(const std::string& name) const {
        const auto found = ids_named_.find(name);
        return found != ids_named_.end() && found->second > 1;
    }

  private:
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};
    std::vector<std::string> names_;      // in the order added, one per id
    std::vector<std::uint32_t> numbers_;  // by id: the name's number, or kNone
    std::vector<std::pair<int, std::uint32_t>> others_;
    std::unordered_map<std::string, int> ids_named_;  // how many ids have each name
};

// The name of an id, or the id itself where the index has none.
inline std::string name_or_id(const NameIndex& names, long long id) {
    const std::string* name =
        id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max()
            ? nullptr
            : names.find(static_cast<int>(id));
    return name ? *name : std::to_string(id);
}

}  // namespace velgarin
