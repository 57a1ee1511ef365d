#pragma once

#include <cstdint>
#include <string>

#include "Engine/Core/Geometry.h"

namespace engine {
class Node;
class Text;
class Touch;
class Widget;
}  // namespace engine

// What the files of the main menu share.
namespace hud {

/// Now, in server milliseconds and in server seconds.
int64_t serverMilliseconds();
int64_t serverSeconds();

/// The whole percent of the experience bar that is full, the remainder dropped; an empty bar when the maximum is
/// unknown (0 or less).
float experiencePercent(int64_t experience, int64_t maximum);
/// Shows or hides a node that may be missing.
void setVisibleIf(engine::Node* node, bool visible);
/// Whether the node exists, is shown and the touch lies on it.
bool isTouchedAndShown(engine::Widget* widget, const engine::Touch* touch);

/// The visible height at or below which side widgets take their lower places.
inline bool isShortScreen(float height) { return height <= 860; }

}  // namespace hud
