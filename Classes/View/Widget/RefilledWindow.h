#pragma once

namespace engine {
class Node;
}

namespace game::ui {

/// A window or card that fills itself again in place while it shows, when what it shows changes: another record read
/// in it, a refresh, a push or a reconnect. Filled with one state and then another, it must show what a new one filled
/// with the second alone shows; a check of the windows on show compares each with a new one of what it shows.
class RefilledWindow {
public:
    virtual ~RefilledWindow() = default;

    /// The part that the fill writes, looked at whole; the frame round it is the same in every state.
    virtual engine::Node* filledPart() = 0;
    /// A new one, as the game makes it when it opens, filled with what this one shows now: autoreleased and on no
    /// parent; null when none can be made. It is itself a `RefilledWindow`.
    virtual engine::Node* newFilled() = 0;
};

}  // namespace game::ui
