#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Scene/Node.h"

class MainScene;
class NewTutorialConfig;

namespace test {

/// What a tap opened in front of all that is open over the main scene's map: the front one of those, or the window in
/// front of it as `frontWindow` has it, where `before`, what was open before the tap, did not hold it; null otherwise.
engine::Node* openedInFront(MainScene& main, const std::vector<engine::Ref<engine::Node>>& before);

/// Whether the node is a window or a dialog shown over a screen, not a screen of its own.
bool isWindow(const engine::Node& node);

/// The window that the front one of what is open shows: the node itself, or for the layer of the small shared windows,
/// the one of them that it draws in front; null where that layer shows none.
engine::Node* frontWindow(engine::Node& open);

/// Where a text or a button of the node is dimmed by a shade drawn over it rather than under it, as a popup's backdrop
/// or the guide's, however light: what it is, and which of its parts are dimmed; empty where none is, or it shows none.
/// Only what lies over the node from outside it counts, and only where it lets some of their light through.
std::string drawnUnderShade(engine::Node& node);

/// Where what lies under the window from outside it, as the page that it was opened over, shows on a part of the window
/// that paints its pixels whole, in whichever camera either is drawn: what shows, and where; empty where nothing does.
std::string showsThroughWindow(engine::Node& window);

/// The first step of the guide's table that shades the whole screen while the counsellor speaks, as the new lord's
/// first step does, and that the game shows without telling the server: a chapter's word, a go-to step. Null where the
/// table has none.
std::shared_ptr<const NewTutorialConfig> shadingGuideStep();

/// Whether the main scene's guide shows a step that shades the screen, round a target or whole.
bool guideShades(MainScene& main);

/// Whether the guide points into the node: it frames a target that lies within the node's box.
bool guidePointsInto(MainScene& main, const engine::Node& node);

}  // namespace test
