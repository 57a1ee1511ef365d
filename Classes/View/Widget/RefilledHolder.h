#pragma once

#include <vector>

namespace engine {
class Node;
}

namespace game::ui {

/// A map or a window that keeps widgets once it has made them and fills them again where what it shows moves: the
/// world map's kingdom city at another kingdom's centre, a window's parts for another record. A kept widget is placed
/// again on every fill, not only when it is made: filled at its own place and then at another, the kept parts must
/// show what a new holder's show when filled at that other place alone. A check of what is on show fills every holder
/// at the other place, compares it with a new one there, and fills it at its own place again.
class RefilledHolder {
public:
    virtual ~RefilledHolder() = default;

    /// The nodes that hold the kept widgets, each looked at whole and in this order; none while it keeps none.
    virtual std::vector<engine::Node*> keptParts() = 0;
    /// Fills the kept widgets at the place that it shows (`elsewhere` false), or at another one, the same each time
    /// until it moves; false when it has no other place, or keeps nothing to fill.
    virtual bool fillKept(bool elsewhere) = 0;
    /// A new holder, as the game makes it, filled at the other place alone: autoreleased and on no parent, to stand
    /// where this one does; null when none can be made. It is itself a `RefilledHolder`.
    virtual engine::Node* newFilledElsewhere() = 0;
};

}  // namespace game::ui
