#include "Classes/View/Toolkit/FlyingIcons.h"

namespace game::ui {

namespace {

/// The copies start a little to the left of their icons, where the flight's rise looks centred on them.
constexpr float kFlyingIconShift = 20;

}  // namespace

FlyWidgets FlyingIcons::copies() {
    copies_.clear();
    FlyWidgets flying;
    for (const auto& [icon, picture] : icons_) {
        engine::Widget* shown = icon.get();
        engine::Widget* copy = shown ? shown->clone() : nullptr;
        if (!copy) continue;
        copy->setVisible(false);
        copy->setName("_icon");
        copy->setPosition(shown->convertToWorldSpaceAR({0, 0}) - engine::Vec2{kFlyingIconShift, 0});
        copies_.emplace_back(copy);
        flying[copy] = picture;
    }
    return flying;
}

}  // namespace game::ui
