/*
 * Builds a building window's tab bar on the first call and only repositions it on later ones,
 * telling the two apart by whether the caller's tabBar pointer is still null.
 */
#include "Classes/View/Building/BuildingSheetTabs.h"

#include "Classes/Config/Building/BuildingSheetConfig.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/View/Widget/TabButtonWidget.h"

namespace game::ui {

void placeBuildingSheetTabs(engine::Node* window, TabButtonWidget*& tabBar, int32_t buildingType, int32_t zOrder,
                            int32_t selected, float height, float& topBorder,
                            const std::function<void(int32_t)>& onSelected) {
    if (!tabBar) {
        engine::RefVector<TabButtonInfo> tabs;
        for (const int32_t id : ConfigManager::getInstance()->getBuildingSheetReleaseIds()) {
            const auto sheet = BuildingSheetConfig::getBuildingSheetConfig(id);
            // Other buildings' sheets are left out before the tabs are numbered: if this
            // building's sheets are the second and fifth release ids, onSelected receives 0 and 1
            // for them.
            if (sheet && sheet->getBuilding() == buildingType) tabs.push_back(TabButtonInfo::create(sheet->getName()));
        }
        tabBar = TabButtonWidget::create();
        if (!tabBar) return;
        window->addChild(tabBar, zOrder);
        tabBar->setTabButtons(std::move(tabs));
        tabBar->onTableButtonSelected = [onSelected](int32_t tab, int32_t /*subTab*/) { onSelected(tab); };
        tabBar->setTableButtonSelect(selected, -1);
    }
    // With height 1000, topBorder 100 and a bar 80 high in total, y is 820.
    tabBar->setPosition({0, height - topBorder - tabBar->getTotalH()});
    topBorder += tabBar->getShowPartTotalH();
}

}  // namespace game::ui
