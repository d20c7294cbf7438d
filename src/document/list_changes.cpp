// The smallest description of a list's change: what stays in order, then moves, replacements,
// removals and additions.
#include "document/list_changes.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>

namespace velgarin {

namespace {

// A table past this many cells would cost more than a change line is worth (a list grown
// huge by another tool, changed all over): its changed middle then keeps nothing in order,
// and the steps still say the truth, only in more words.
constexpr std::size_t kLargestTable = std::size_t{1} << 22;

// Marks the elements of a[0, n) and b[0, m) that one longest common subsequence keeps.
void keep_common(const long long* a, std::size_t n, const long long* b, std::size_t m,
                 std::vector<bool>& kept_a, std::vector<bool>& kept_b) {
    if (n == 0 || m == 0 || n + 1 > kLargestTable / (m + 1))
        return;
    // longest[i * width + j]: the length of the longest common subsequence of a[i..] and b[j..].
    const std::size_t width = m + 1;
    std::vector<std::uint32_t> longest((n + 1) * width, 0);
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            longest[i * width + j] =
                a[i] == b[j] ? longest[(i + 1) * width + j + 1] + 1
                             : std::max(longest[(i + 1) * width + j], longest[i * width + j + 1]);
        }
    }
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n && j < m) {
        if (a[i] == b[j]) {
            kept_a[i] = true;
            kept_b[j] = true;
            ++i;
            ++j;
        } else if (longest[(i + 1) * width + j] >= longest[i * width + j + 1]) {
            ++i;
        } else {
            ++j;
        }
    }
}

}  // namespace

std::vector<ListChange> list_changes(const std::vector<long long>& was,
                                     const std::vector<long long>& now) {
    // What both lists hold alike at their ends needs no table: most edits touch one place.
    std::size_t head = 0;
    while (head < was.size() && head < now.size() && was[head] == now[head])
        ++head;
    std::size_t tail = 0;
    while (tail < was.size() - head && tail < now.size() - head &&
           was[was.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    const std::size_t n = was.size() - head - tail;
    const std::size_t m = now.size() - head - tail;
    const long long* old_middle = was.data() + head;
    const long long* new_middle = now.data() + head;
    std::vector<bool> kept_was(n);
    std::vector<bool> kept_now(m);
    keep_common(old_middle, n, new_middle, m, kept_was, kept_now);

    // An element both lists hold but the kept order leaves out moved: the first such place of
    // an id in the old list goes with its first in the new.
    std::map<long long, std::deque<std::size_t>> arriving;
    for (std::size_t j = 0; j < m; ++j) {
        if (!kept_now[j])
            arriving[new_middle[j]].push_back(j);
    }
    std::vector<bool> leaves(n);                        // the old place is a move's start
    std::vector<std::optional<std::size_t>> source(m);  // the move's start of a new place
    for (std::size_t i = 0; i < n; ++i) {
        if (kept_was[i])
            continue;
        const auto found = arriving.find(old_middle[i]);
        if (found == arriving.end() || found->second.empty())
            continue;
        leaves[i] = true;
        source[found->second.front()] = i;
        found->second.pop_front();
    }

    // Between two kept elements (a gap), what left and what came pair up into replacements.
    std::vector<ListChange> changes;
    using Kind = ListChange::Kind;
    std::size_t i = 0;
    std::size_t j = 0;
    while (true) {
        std::vector<std::size_t> gone;
        std::vector<std::size_t> came;
        std::vector<std::size_t> arrived;
        for (; i < n && !kept_was[i]; ++i) {
            if (!leaves[i])
                gone.push_back(i);
        }
        for (; j < m && !kept_now[j]; ++j)
            (source[j] ? arrived : came).push_back(j);
        const std::size_t pairs = std::min(gone.size(), came.size());
        for (std::size_t k = 0; k < pairs; ++k) {
            changes.push_back({Kind::replaced, old_middle[gone[k]], new_middle[came[k]],
                               head + gone[k], head + came[k]});
        }
        for (std::size_t k = pairs; k < gone.size(); ++k)
            changes.push_back({Kind::removed, old_middle[gone[k]], 0, head + gone[k], 0});
        for (std::size_t k = pairs; k < came.size(); ++k)
            changes.push_back({Kind::added, 0, new_middle[came[k]], 0, head + came[k]});
        for (std::size_t to : arrived) {
            changes.push_back(
                {Kind::moved, new_middle[to], new_middle[to], head + *source[to], head + to});
        }
        // Both lists keep as many elements, so they reach their ends together.
        if (i == n || j == m)
            break;
        ++i;
        ++j;
    }
    return changes;
}

}  // namespace velgarin
