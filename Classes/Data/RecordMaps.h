#pragma once

#include <map>
#include <memory>

#include "Classes/Plugin/Value.h"

template <class Record, class Key = int32_t>
using RecordMap = std::map<Key, std::shared_ptr<Record>>;

/// Reads `map` into the record of a slot, which is made if there is none: whoever holds it sees the new values.
template <class Record>
Record& updateRecord(std::shared_ptr<Record>& slot, const ValueMap& map) {
    if (!slot) slot = std::make_shared<Record>();
    slot->fromValueMap(map);
    return *slot;
}

/// The record with the smallest key that `matches`, or null.
template <class Record, class Key, class Predicate>
std::shared_ptr<Record> firstRecord(const RecordMap<Record, Key>& records, Predicate matches) {
    for (const auto& entry : records) {
        if (matches(*entry.second)) return entry.second;
    }
    return nullptr;
}
