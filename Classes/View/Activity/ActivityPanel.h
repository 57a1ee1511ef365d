#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/Geometry.h"

namespace engine {
class Widget;
}  // namespace engine

// What every activity panel shares (the wheels, gift codes, check-in, custom avatar, invitations, recall, treasure): a
// full-screen node of the main scene's touch chain, hosted through its row of HostedScreens.def, that owns a chain of
// its own for its list layers. Its init() is the panel's own: these are the steps that all of them take.
namespace game::activity {

/// The y at which a panel's header starts: under the top bar, `offset` lower (80 for the wheels).
float headerY(float panelHeight, float offset);

/// Pushes the panel's title on the top bar, whose back button then closes it, and lays the full-screen background
/// "new/general_4_1" under everything, at z-order 1, taking no touches. Returns the background, or null.
engine::Widget* addFrame(engine::Node* panel, engine::Widget*& background, const std::string& titleKey);

/// Shows a picture that the content server may have to send into the background's "Image_123_0": at once when it is
/// here, else once `notification` (which the panel observes, calling this again) says it arrived.
void showBackgroundPicture(engine::Widget* background, const std::string& picture, const std::string& notification);

/// The panel's list layer, made once (400 is the wheels' priority).
using game::ui::addListLayer;

/// Shows a list layer made by `addListLayer`, then has it rebuild itself from its records.
template <class List>
void showListLayer(List* list) {
    if (!list) return;
    list->setVisible(true);
    list->setTouchChainEnabled(true);
    list->onShow();
    list->refreshView();
}

}  // namespace game::activity
