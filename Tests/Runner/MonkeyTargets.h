#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Engine/Core/Geometry.h"

namespace engine {
class Node;
}  // namespace engine

namespace test {

/// Something on the screen that a player would touch: a button or a touchable widget, a row of a list, a figure of the
/// city, or a tile of the world map, drawn where nothing dims or hides it.
struct TouchTarget {
    engine::Node* node = nullptr;
    /// The middle of what is shown of it.
    engine::Vec2 point;
    /// A figure of the city, which takes a tap only where its picture is drawn in front.
    bool figure = false;
    /// For a tile of the world map, whose node is the map: what stands on it ("tile of a monster"). Empty otherwise.
    std::string tile;
    /// For a row of a list that lies beyond what the list shows: where a drag from `point`, the list's middle, ends
    /// that brings the row nearer; likewise for a free plot of the city beyond the screen's edges, dragged from near
    /// the screen's middle. A row or a plot that is shown has none.
    std::optional<engine::Vec2> scrollTo;
    /// A picture or a panel whose touch its screen was seen to read, which nothing marks as touchable.
    bool readByScreen = false;
    /// For a drag on a table, whose node is the table, towards the rows that it does not show: the first of them.
    std::optional<int32_t> hiddenRow;
};

/// What the running scene offers a finger now, in drawing order: each shown and exposed at its middle, in front of
/// every dimming mask and full-screen panel drawn over the screen, and not dimmed itself; and the rows of a shown list
/// that lie beyond its edges, which a drag on the list brings nearer, as are those of a table, which has cells only for
/// the rows in view. Of those, the rows after the first few that a player tells apart stand for the rest.
/// `readByScreens` are pictures and panels whose touch their screen was seen to read itself, as a lord's portrait that
/// opens the heads: those smaller than half the screen that hold no other target (a window that its host tests as a
/// whole) are offered too.
std::vector<TouchTarget> touchTargets(const std::set<const engine::Node*>& readByScreens = {});

/// Whether a shown list is still moving by itself, as one that glides on or springs back after a drag.
bool listsMove();

/// Whether a screen waits for a reply behind its busy mark, over a mask that takes every tap meanwhile.
bool waitsForAReply();

/// The class of the screen or window that holds the target; empty for a figure of the city.
std::string holderOf(const TouchTarget& target);
/// The classes of every screen and window that hold the target, the innermost first, as a list screen within the
/// screen that shows it; none for a figure of the city.
std::vector<std::string> holdersOf(const TouchTarget& target);
/// The target's name or class, and that of the screen or window that holds it.
std::string describeTarget(const TouchTarget& target);

/// What a player remembers of a target once tapped: its path of names from the screen or window that holds it, where a
/// row of a list stands by its list and its place, and the rows after the first few by the list alone, so that a long
/// list counts as a few things to try. A figure of the city and a tile of the map are known by what they show.
std::string rememberedAs(const TouchTarget& target);

/// The class names of the screens and windows that the running scene shows: the screens of touch chains, and the
/// windows of the popup layer and of the world map.
std::set<std::string> shownScreens();
/// The class of the screen or window that the running scene draws in front of every other; empty if it shows none.
std::string frontScreen();

}  // namespace test
