#pragma once

#include <cstdint>

#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Core/Geometry.h"
#include "Engine/Forward.h"

// What a full-screen panel lays under and over itself: its frame, the dimming mask under a window, and the turning
// wait mark.
namespace game::ui {

/// The frame of a full-screen panel, behind all the rest of it.
inline constexpr char kPanelFrameLayout[] = "new/general_4_1";
inline constexpr int32_t kPanelFrameZOrder = 1;

/// How dark the mask is: black at this opacity.
inline constexpr uint8_t kMaskOpacity = 200;
/// Where a screen's mask stands, and the window that it shows over the mask.
inline constexpr int32_t kMaskZOrder = 9998;
inline constexpr int32_t kWindowZOrder = 9999;

/// The wait mark's tag under its parent: a turn is only given to a sprite that wears it.
inline constexpr int32_t kSpinnerTag = 33567;
inline constexpr const char* kSpinnerFrame = RequestingSprite::kPicture;
inline constexpr int32_t kSpinnerZOrder = RequestingSprite::kZOrder;
/// How far the mark turns each frame, in degrees.
inline constexpr float kSpinnerStep = 30;

/// Loads the frame into an empty slot once: it fills `size` from the parent's lower-left corner and takes no taps.
engine::Widget* addPanelFrame(engine::Node* parent, engine::Widget*& slot, engine::Size size);

/// The black mask of the given size at the parent's lower-left corner, hidden until a window or a wait shows it.
engine::ColorLayer* addMask(engine::Node* parent, engine::Size size, int32_t zOrder = kMaskZOrder);

/// The wait mark, centred at the position in the parent, with the given scale; null without a parent.
engine::Sprite* addSpinner(engine::Node* parent, engine::Vec2 position, engine::Vec2 scale = {1, 1},
                           int32_t zOrder = kSpinnerZOrder);
/// The wait mark in the middle of the node, at the node's own scale times `scale`.
engine::Sprite* addSpinnerOn(engine::Node* node, float scale = 1, int32_t zOrder = kSpinnerZOrder);
/// Turns the wait mark by one frame's step; a sprite without the mark's tag stays still.
void turnSpinner(engine::Sprite* spinner);
/// Takes the wait mark off its parent and empties the slot.
void removeSpinner(engine::Sprite*& spinner);

}  // namespace game::ui
