#pragma once
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// Erases from `list` (pointers, or owning pointers, to targets) the targets in `gone`. Both
// are sorted by `key`, a number of the target unique to it. Each target that goes is found by
// halving, so those that stay are moved down, never read: a crowd's frame with a few deaths
// does not visit the thousands of objects that live on.
template <class List, class Target, class Key>
void EraseSorted(List& list, const std::vector<Target*>& gone, Key key) {
    if (gone.empty() || list.empty()) return;
    std::vector<std::size_t> places;
    auto from = list.begin();
    for (Target* target : gone) {
        const auto wanted = key(*target);
        from = std::lower_bound(from, list.end(), wanted,
                                [&key](const auto& element, const auto& k) { return key(*element) < k; });
        if (from == list.end()) break;
        if (&*(*from) == target) places.push_back(static_cast<std::size_t>(from - list.begin()));
    }
    if (places.empty()) return;
    // Only now are the gone ones let go (an owning list frees them as it moves the rest down).
    std::size_t write = places.front();
    for (std::size_t p = 0; p < places.size(); ++p) {
        const std::size_t end = p + 1 < places.size() ? places[p + 1] : list.size();
        for (std::size_t i = places[p] + 1; i < end; ++i) list[write++] = std::move(list[i]);
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(write), list.end());
}

// Sorts `targets` by `key` and drops repeats.
template <class Target, class Key>
void SortUnique(std::vector<Target*>& targets, Key key) {
    std::sort(targets.begin(), targets.end(), [&key](const Target* a, const Target* b) { return key(*a) < key(*b); });
    targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
}

}  // namespace engine
