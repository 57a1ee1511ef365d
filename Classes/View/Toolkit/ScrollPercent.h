#pragma once

namespace engine {
class ScrollView;
}

namespace game::ui {

/// How far a view is scrolled to the right, in percent as `jumpToPercentHorizontal` takes it: 0 at the left end, 100
/// at the right. 0 when the content is no wider than the view, or the figure is not finite.
float horizontalScrollPercent(const engine::ScrollView& view);

}  // namespace game::ui
