#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// The shortest list it can find, by leaving out ever smaller runs of `items`, for which
// `stillFails` holds, as long as `budget` allows (each call of `stillFails` spends one). `items`
// itself must fail. What is kept stays in its order; no two items are ever swapped.
template <typename T, typename StillFails>
std::vector<T> shrinkList(std::vector<T> items, StillFails stillFails, int& budget) {
    std::size_t parts = 2;
    while (!items.empty() && budget > 0) {
        const std::size_t size = items.size();
        const std::size_t run = (size + std::min(parts, size) - 1) / std::min(parts, size);
        bool shrunk = false;
        for (std::size_t start = 0; start < size && budget > 0; start += run) {
            std::vector<T> candidate(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(start));
            candidate.insert(candidate.end(),
                             items.begin() + static_cast<std::ptrdiff_t>(std::min(size, start + run)),
                             items.end());
            --budget;
            if (stillFails(candidate)) {
                items = std::move(candidate);
                parts = std::max<std::size_t>(parts - 1, 2);
                shrunk = true;
                break;
            }
        }
        if (shrunk) continue;
        // Every single item was tried on its own: nothing more can go.
        if (run == 1) break;
        parts = std::min(parts * 2, size);
    }
    return items;
}
