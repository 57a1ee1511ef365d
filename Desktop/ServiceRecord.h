#pragma once

#include <deque>
#include <mutex>

#include "Classes/Plugin/Value.h"

namespace desktop {

/// The latest calls to outside services, which on the desktop go nowhere else. Safe from any thread.
class ServiceRecord {
public:
    static constexpr size_t kCapacity = 1000;

    void add(std::string operation, ValueVector arguments = {});
    /// The arguments of each call of `operation`, oldest first.
    std::vector<ValueVector> callsOf(std::string_view operation) const;

private:
    mutable std::mutex mutex_;
    std::deque<std::pair<std::string, ValueVector>> calls_;
};

}  // namespace desktop
