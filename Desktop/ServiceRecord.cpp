/*
 * Keeps a bounded queue of calls under one mutex: add() drops the oldest at the limit, and
 * callsOf() returns copies, which stay valid after the lock is released.
 */
#include "Desktop/ServiceRecord.h"

namespace desktop {

void ServiceRecord::add(std::string operation, ValueVector arguments) {
    std::lock_guard lock(mutex_);
    if (calls_.size() == kCapacity) calls_.pop_front();
    calls_.emplace_back(std::move(operation), std::move(arguments));
}

std::vector<ValueVector> ServiceRecord::callsOf(std::string_view operation) const {
    std::lock_guard lock(mutex_);
    std::vector<ValueVector> found;
    for (const auto& [name, arguments] : calls_) {
        if (name == operation) found.push_back(arguments);
    }
    return found;
}

}  // namespace desktop
