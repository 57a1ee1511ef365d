#pragma once

#include <set>
#include <string>
#include <vector>

#include "Engine/Core/Geometry.h"

namespace engine {
class Node;
class Widget;
}  // namespace engine

namespace test {

/// What a player sees of the running scene, a line for each thing: every visible widget and screen by its path of
/// names, every visible text with what it says, and the part of the city or the world map that is shown. The lines are
/// sorted; a line's key is what it stands for, without what it shows.
struct SceneState {
    static SceneState take();

    /// The keys of the lines that one state has and the other has not, each once.
    std::set<std::string> changedKeys(const SceneState& other) const;

    std::vector<std::string> lines;
};

/// The screens that are open in the running scene, in the order of their names, each with whether a window shows over
/// it, and the map that the main scene shows: what a tap has to be undone to.
std::vector<std::string> openScreens();

/// A button that a tap reaches: its path under the root, and which of the buttons of that path it is.
struct SweptButton {
    std::string path;
    int32_t occurrence = 0;
    engine::Vec2 point;
    /// Valid until the scene changes.
    engine::Widget* widget = nullptr;

    std::string describe() const;
    bool operator==(const SweptButton& other) const { return path == other.path && occurrence == other.occurrence; }
};

/// The buttons under the root that a player can tap, in the order in which they are drawn: each visible, enabled and
/// not dimmed widget that is a button or is named as one, whose middle lies on the screen where no view clips it away.
std::vector<SweptButton> reachableButtons(engine::Node& root);

/// Whether the widget draws anything: the screen differs where it stands once it is hidden.
bool isDrawn(engine::Widget& widget);

}  // namespace test
