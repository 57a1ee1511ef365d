/*
 * Creates a Tracked object's shared flag on request and clears it at destruction.
 */
#include "Engine/Core/Lifeline.h"

#include <mutex>

namespace engine {

Tracked::~Tracked() {
    if (alive_) alive_->store(false);
}

Lifeline Tracked::lifeline() const {
    // Shared by all objects, so that simultaneous first calls agree on one flag.
    static std::mutex creation;
    std::lock_guard lock(creation);
    if (!alive_) alive_ = std::make_shared<std::atomic<bool>>(true);
    return Lifeline(alive_);
}

}  // namespace engine
