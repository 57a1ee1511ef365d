/*
 * Walks a light around the open slots of a ring, one per tick. step_ is a position in open_, not a
 * slot number, and is wrapped over the list when it is read. A spin begins with start, learns its
 * slot from setTarget, and ends in tick on that slot once left_ has run down.
 */
#include "Classes/View/Activity/RingTicker.h"

#include <algorithm>

namespace game::activity {

namespace {

int32_t wrapRing(int64_t value, int64_t size) {
    if (size <= 0) return 0;
    // The remainder keeps the sign of the value, so a negative one is lifted back into the ring:
    // -1 in a ring of 8 gives 7.
    int64_t rest = value % size;
    return static_cast<int32_t>(rest < 0 ? rest + size : rest);
}

}  // namespace

// left_ copies countdown_, so countdown_ has to stay declared before it.
RingTicker::RingTicker(int32_t slotCount, int32_t countdown)
    : slotCount_(std::max(slotCount, 0)), countdown_(std::max(countdown, 0)), left_(countdown_) {
    openAllSlots();
}

void RingTicker::openAllSlots() {
    open_.clear();
    for (int32_t slot = 0; slot < slotCount_; ++slot) open_.push_back(slot);
}

void RingTicker::setOpenSlots(const std::vector<int32_t>& slots) {
    open_.clear();
    for (int32_t slot : slots)
        if (slot >= 0 && slot < slotCount_ && std::find(open_.begin(), open_.end(), slot) == open_.end())
            open_.push_back(slot);
}

void RingTicker::closeSlot(int32_t slot) {
    auto at = std::find(open_.begin(), open_.end(), slot);
    if (at == open_.end()) return;
    // The light stands on the closed slot; after it goes, the slot that followed it holds its place in the list, and
    // the next tick lands there.
    int32_t position = static_cast<int32_t>(at - open_.begin());
    open_.erase(at);
    if (open_.empty()) {
        step_ = 0;
        return;
    }
    // One less, because tick steps before it reads. Closing 5 in {0, 2, 5, 7} gives step 1, and
    // the next tick lights 7; closing 7 gives -1, and the next lights 0.
    step_ = wrapRing(position, static_cast<int64_t>(open_.size())) - 1;
}

bool RingTicker::start() {
    target_ = -1;
    spinning_ = !open_.empty();
    return spinning_;
}

bool RingTicker::setTarget(int32_t slot) {
    if (std::find(open_.begin(), open_.end(), slot) == open_.end()) return false;
    target_ = slot;
    return true;
}

void RingTicker::stop() {
    spinning_ = false;
    target_ = -1;
}

RingStep RingTicker::tick() {
    if (open_.empty()) {
        stop();
        return {};
    }
    ++step_;
    left_ = std::max(left_ - 1, 0);
    RingStep lit{open_[wrapRing(step_, static_cast<int64_t>(open_.size()))], false};
    if (spinning_ && target_ >= 0 && lit.slot == target_ && left_ == 0) {
        lit.stopped = true;
        spinning_ = false;
        target_ = -1;
        resetCountdown();
    }
    return lit;
}

int32_t RingTicker::before(int32_t slot, int32_t back) const {
    return wrapRing(static_cast<int64_t>(slot) - back, slotCount_);
}

}  // namespace game::activity
