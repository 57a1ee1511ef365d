#pragma once

#include <cstdint>
#include <functional>

namespace engine {
class Node;
}
class TabButtonWidget;

namespace game::ui {

/// The tab bar of a building window whose tabs are the building's released sheets: made once with `selected` chosen,
/// and placed under the window's top border, which it then lowers by the part of it that shows. A tap on a tab runs
/// `onSelected` with its index.
void placeBuildingSheetTabs(engine::Node* window, TabButtonWidget*& tabBar, int32_t buildingType, int32_t zOrder,
                            int32_t selected, float height, float& topBorder,
                            const std::function<void(int32_t)>& onSelected);

}  // namespace game::ui
