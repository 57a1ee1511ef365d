#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Classes/View/Toolkit/FlyWidgets.h"
#include "Engine/Core/Lifeline.h"
#include "Engine/Core/Object.h"
#include "Engine/Widgets/Widget.h"

namespace game::ui {

/// The icons of a reward list that fly to the menu once the reward is claimed: each shown icon with the picture that it
/// shows, and the copies handed to the flight, which the list holds while it lives. An icon that has gone since it
/// was recorded is left out of the flight.
class FlyingIcons {
public:
    void add(engine::Widget* icon, const std::string& picture) { icons_.emplace_back(icon, picture); }
    /// Forgets the icons and lets the copies go.
    void clear() {
        icons_.clear();
        copies_.clear();
    }
    bool empty() const { return icons_.empty(); }
    size_t size() const { return icons_.size(); }

    /// Fresh copies of the icons for `PopupLayer::flyIcons`: hidden, named "_icon", at their icons' places on the
    /// screen moved a little to the left. The copies of an earlier call are let go.
    FlyWidgets copies();

private:
    std::vector<std::pair<engine::Weak<engine::Widget>, std::string>> icons_;
    engine::RefVector<engine::Widget> copies_;
};

}  // namespace game::ui
