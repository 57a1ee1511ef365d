#pragma once

#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Scene/Node.h"

class MainScene;

namespace engine {
class TextInput;
}

namespace test {

/// What is open over the map of the main scene, front first, each held so that what closes can still be named: the
/// popup layer's confirmation and exit question, its windows from the top down, the dialogs and windows shown over the
/// menus from the highest priority down (the world map's window layer while it shows a window), and then the UI
/// layers from the one opened last, hidden ones included. The back key closes the first of them, and only that.
std::vector<engine::Ref<engine::Node>> openOverMap(MainScene& main);

/// Whether the question whether to leave the game is shown.
bool asksToLeave(MainScene& main);

/// The first text input under the node that is shown and takes taps; null if there is none.
engine::TextInput* firstField(engine::Node& root);

}  // namespace test
