#pragma once

#include <algorithm>
#include <memory>
#include <vector>

/// Sorts shared records by `less`, a strict order of the records; empty pointers go last.
template <class Record, class Less>
void sortRecords(std::vector<std::shared_ptr<Record>>& records, Less less) {
    std::stable_sort(records.begin(), records.end(), [&](const auto& a, const auto& b) {
        if (!a || !b) return a && !b;
        return less(*a, *b);
    });
}
