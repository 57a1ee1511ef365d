/*
 * Turns the device clock into server time through the user's offset, scales experience to a 0–100
 * bar, and wraps node calls so that null pointers are tolerated; the helpers keep no state.
 */
#include "Classes/View/Menu/NewMenuLayerParts.h"

#include <algorithm>

#include "Classes/Constants/Time.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Text.h"

namespace hud {

int64_t serverMilliseconds() { return client_timestamp() + GameUser::getInstance()->getTimeDiff(); }

int64_t serverSeconds() { return server_second_by_device(); }

float experiencePercent(int64_t experience, int64_t maximum) {
    // Guards the division below; 57 of 200 gives 5700 / 200 = 28.
    if (maximum <= 0) return 0;
    // A whole percent, as the experience itself is counted in whole points.
    return static_cast<float>(std::clamp<int64_t>(experience * 100 / maximum, 0, 100));
}

void setVisibleIf(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

bool isTouchedAndShown(engine::Widget* widget, const engine::Touch* touch) {
    return widget && widget->isVisible() && ui_is_clicked(widget, touch);
}

}  // namespace hud
