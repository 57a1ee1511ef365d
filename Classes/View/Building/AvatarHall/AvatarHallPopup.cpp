/*
 * Puts a popup's window over a dimming mask, both laid out from the visible size that the director
 * reports.
 */
#include "Classes/View/Building/AvatarHall/AvatarHallPopup.h"

#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Widget.h"

namespace avatar_hall {

engine::ColorLayer* addMask(engine::Node* layer) {
    return game::ui::addMask(layer, engine::Director::getInstance()->getVisibleSize());
}

void showWindow(engine::Node* layer, engine::Widget*& window, const std::string& layout, engine::Node* mask) {
    if (!window) addWidget(layer, window, layout);
    // If the slot is still empty after loading, the mask stays hidden too, so the screen is not
    // dimmed without a window.
    if (!window) return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    window->setAnchorPoint(engine::anchors::kMiddle);
    // On a screen 1000 high the window's middle lands at 550.
    window->setPosition({visible.width * 0.5f, visible.height * 0.55f});
    window->setLocalZOrder(game::ui::kWindowZOrder);
    window->setVisible(true);
    if (mask) mask->setVisible(true);
}

}  // namespace avatar_hall
