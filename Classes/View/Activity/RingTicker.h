#pragma once

#include <cstdint>
#include <vector>

// The running light of the activities' reward rings (the prize wheels, the treasure's ring): it steps around the
// slots that are still open, once a tick, and stops on the slot that the server drew, but not before a countdown of
// ticks has run out, so that a spin always lasts a while after the buttons were last refreshed.
namespace game::activity {

/// What one tick lit: the ring slot (-1 when no slot is open, which also ends the spin) and whether the light stopped
/// there, on the drawn slot.
struct RingStep {
    int32_t slot = -1;
    bool stopped = false;
};

class RingTicker {
public:
    static constexpr int32_t kDefaultCountdown = 20;

    explicit RingTicker(int32_t slotCount, int32_t countdown = kDefaultCountdown);

    int32_t slotCount() const { return slotCount_; }
    /// Opens every slot of the ring (a ring whose rewards come back every spin).
    void openAllSlots();
    /// Opens only these ring slots, in ring order; slots outside the ring are dropped.
    void setOpenSlots(const std::vector<int32_t>& slots);
    const std::vector<int32_t>& openSlots() const { return open_; }
    /// Closes a won slot: the next spin starts from the open slot after it.
    void closeSlot(int32_t slot);

    /// Starts a spin with no drawn slot yet. False (and nothing starts) when no slot is open.
    bool start();
    /// The slot that the server drew. False, and ignored, when it is not an open slot: the light would never stop.
    bool setTarget(int32_t slot);
    /// Stops where the light is (a refused or lost roll).
    void stop();
    /// Back to the first slot (a new face or a reset of the ring).
    void rewind() { step_ = 0; }
    void resetCountdown() { left_ = countdown_; }

    bool spinning() const { return spinning_; }
    int32_t target() const { return target_; }
    int32_t step() const { return step_; }
    int32_t countdown() const { return left_; }

    /// Moves the light one open slot on, and stops it on the drawn slot once the countdown has run out. A stop ends
    /// the spin and sets the countdown back.
    RingStep tick();
    /// The slot `back` places before `slot` around the whole ring (the light's fading trail), wrapping past slot 0.
    int32_t before(int32_t slot, int32_t back) const;

private:
    int32_t slotCount_;
    int32_t countdown_;
    int32_t left_;
    int32_t step_ = 0;
    int32_t target_ = -1;
    bool spinning_ = false;
    std::vector<int32_t> open_;
};

}  // namespace game::activity
