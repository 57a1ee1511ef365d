#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Scene/Node.h"

class MainScene;

namespace engine {
class TextInput;
class Widget;
}  // namespace engine

namespace test {

/// What is open over the map of the main scene, front first, each held so that what closes can still be named: the
/// popup layer's confirmation and exit question, its windows from the top down, the dialogs and windows shown over the
/// menus from the highest priority down (the world map's window layer while it shows a window), and then the UI
/// layers from the one opened last, hidden ones included. The back key closes the first of them, and only that.
std::vector<engine::Ref<engine::Node>> openOverMap(MainScene& main);

/// Whether the question whether to leave the game is shown.
bool asksToLeave(MainScene& main);

/// Where a tap on the widget lands on the part of it that lies over the place of the bottom menu's bar or of the top
/// bar, where that menu is not drawn in front of the widget's screen (it is hidden, or shaded by the screen's mask, or
/// the screen is drawn over it): the middle of the largest such part that a tap reaches; none if there is none.
std::optional<engine::Vec2> pointOverMenus(MainScene& main, engine::Widget& widget);

/// Runs `tap`, and tells whether one of the main scene's menus (the bottom menu, the main menu or the top bar) took
/// its touch: the end of the touch came past the dialogs over the menus and not on to the screens under them.
bool menusTake(MainScene& main, const std::function<void()>& tap);

/// The first text input under the node that is shown and takes taps; null if there is none.
engine::TextInput* firstField(engine::Node& root);

}  // namespace test
