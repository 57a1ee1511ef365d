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

/// How dark a shade must be to dim a text: one that only a veil lets through, as a popup's backdrop, or one that lets
/// less through than a light one does, as a guide's that leaves the screen under it to be seen.
enum class Shade { veil, light };

/// Where most of the node's texts are dimmed or hidden by what is drawn over them, as by a shade that lies over a
/// window rather than under it: what it is, and how many of its texts show; empty where they show, or it holds none.
std::string drawnUnderShade(engine::Node& node, Shade shade = Shade::veil);

/// The first step of the guide's table that shades the whole screen while the counsellor speaks, as the new lord's
/// first step does, and that the game shows without telling the server: a chapter's word, a go-to step. Null where the
/// table has none.
std::shared_ptr<const NewTutorialConfig> shadingGuideStep();

/// Whether the main scene's guide shows a step that shades the screen, round a target or whole.
bool guideShades(MainScene& main);

/// Whether the guide points into the node: it frames a target that lies within the node's box.
bool guidePointsInto(MainScene& main, const engine::Node& node);

}  // namespace test
