#pragma once

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

// The order of item lists whose rows may carry a store mark. Marked rows meet each other by their mark's rank first,
// every other meeting goes by the bag key alone. Those two rules are no ordering of their own when marked and unmarked
// rows mix, so the rows are ranked apart and merged: the marked rows keep their rank among themselves, and an unmarked
// row stands before the first marked row whose bag key is not smaller. Rows of equal keys keep their order.

namespace game::items {

/// `bagKey(row)` gives any ordered key; `markRank(row)` a std::optional<int> that is empty for an unmarked row.
template <class Row, class BagKey, class MarkRank>
void orderByMarks(std::vector<Row>& rows, BagKey bagKey, MarkRank markRank) {
    std::vector<Row> marked;
    std::vector<Row> unmarked;
    for (Row& row : rows) (markRank(row) ? marked : unmarked).push_back(std::move(row));
    std::ranges::stable_sort(unmarked, [&](const Row& a, const Row& b) { return bagKey(a) < bagKey(b); });
    std::ranges::stable_sort(marked, [&](const Row& a, const Row& b) {
        const int rankA = *markRank(a);
        const int rankB = *markRank(b);
        if (rankA != rankB) return rankA < rankB;
        return bagKey(a) < bagKey(b);
    });
    rows.clear();
    auto nextMarked = marked.begin();
    for (Row& row : unmarked) {
        while (nextMarked != marked.end() && !(bagKey(row) < bagKey(*nextMarked)))
            rows.push_back(std::move(*nextMarked++));
        rows.push_back(std::move(row));
    }
    std::move(nextMarked, marked.end(), std::back_inserter(rows));
}

}  // namespace game::items
