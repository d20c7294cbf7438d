#pragma once

#include <optional>
#include <string>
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
        if (id < 0 || id > kIndexed) {
            if (!find(id))
                others_.emplace_back(id, name);
            return;
        }
        const auto place = static_cast<std::size_t>(id);
        if (place >= indexed_.size())
            indexed_.resize(place + 1);
        if (!indexed_[place])
            indexed_[place] = name;
    }

    // Null for an id no name was added for.
    const std::string* find(int id) const {
        if (id >= 0 && id <= kIndexed) {
            const auto place = static_cast<std::size_t>(id);
            return place < indexed_.size() && indexed_[place] ? &*indexed_[place] : nullptr;
        }
        for (const auto& [other, name] : others_) {
            if (other == id)
                return &name;
        }
        return nullptr;
    }

  private:
    std::vector<std::optional<std::string>> indexed_;
    std::vector<std::pair<int, std::string>> others_;
};

}  // namespace velgarin
