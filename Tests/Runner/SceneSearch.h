#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Text/Label.h"
#include "Tests/Support/Nodes.h"

namespace test {

/// A visible label, as far as the views around it let it show.
struct ShownText {
    engine::Label* label = nullptr;
    /// The label's own name, or that of its nearest named ancestor.
    std::string widget;
    /// From the label's space to the world.
    engine::Transform toWorld;
    /// The part of its ink that is not scrolled or clipped away, in world points.
    engine::Rect ink;
    /// Whether it runs into an edge that cannot be scrolled past.
    bool clipped = false;
    /// The node of the scene's tree that draws it: the label, or the widget whose renderer it is.
    engine::Node* node = nullptr;
};

/// Whether the name is one that layouts give what a player touches, whatever kind of widget it is: it begins with
/// "button" or "btn", in any case.
bool isNamedAsButton(const std::string& name);

/// The visible node of this name or class in the running scene, the front one of several; null if there is none.
/// "List/Row_3/Button" looks for each name under the one before.
engine::Node* findVisible(const std::string& path);

/// The texts under `root` as they were last drawn, from back to front.
std::vector<ShownText> shownTexts(engine::Node& root);

/// Whether a visible label under `root` holds a text that `matches`, wherever it lies and however faint: a text that
/// none holds cannot show, and needs no drawing to tell. Its opacity is no sign: a widget passes its own on to its text
/// only when it is drawn.
bool holdsText(engine::Node& root, const std::function<bool(std::string_view)>& matches);

/// Whether a region of the text is on the screen, and neither covered nor dimmed by what is drawn over it.
bool showsThrough(const ShownText& text, const engine::Rect& region);

/// How much of the light of a region of the node, drawn in the node's place in the drawing order, comes through what
/// is drawn over it, for each whole pixel that the region touches on the screen: 0 where none does, 255 where all does.
/// `toWorld` is the node's transform to the world.
std::vector<int> lightThrough(engine::Node& node, const engine::Transform& toWorld, const engine::Rect& region);

/// For each text, the share of its ink on the screen that shows through what is drawn over it, from 0 to 1: below 1
/// where a picture, a button or a backdrop lies over some of it. Drawn twice, whatever the number of texts.
std::vector<float> sharesShown(std::span<const ShownText> texts);

/// The same, with the screens in front of each text's own put away: what its own screen draws over it.
std::vector<float> sharesShownInOwnScreen(std::span<const ShownText> texts);

}  // namespace test
