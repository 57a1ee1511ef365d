#pragma once

#include <cstdint>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The turning busy picture that the building panels show while they wait for the server.

inline constexpr int32_t kWaitingSpriteTag = 33567;
inline constexpr int32_t kWaitingSpriteZOrder = 2147473647;

/// The picture in the middle of the owner's content, at the owner's scale, added to it; null without the frame.
engine::Sprite* addWaitingSprite(engine::Node* owner);
/// One frame's turn of 30 degrees, whatever the frame time; a sprite of another tag stays still.
void turnWaitingSprite(engine::Sprite* sprite);
/// Takes the picture off its parent and empties the slot.
void removeWaitingSprite(engine::Sprite*& sprite);
