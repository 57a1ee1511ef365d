/*
 * Turns the leftward offset of a scroll view's content into a percentage of the hidden width:
 * content 1000 wide in a view of 600, moved to x -100, gives 25.
 */
#include "Classes/View/Toolkit/ScrollPercent.h"

#include <cmath>

#include "Engine/Widgets/ScrollView.h"

namespace game::ui {

float horizontalScrollPercent(const engine::ScrollView& view) {
    const float excess = view.getInnerContainerSize().width - view.getContentSize().width;
    const float percent = -view.getInnerContainerPosition().x * 100 / excess;
    // Equal widths divide by zero, which the finite check catches; narrower content makes the
    // excess negative.
    return std::isfinite(percent) && excess > 0 ? percent : 0;
}

}  // namespace game::ui
