#pragma once

#include <cstdint>

#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Widget;
}  // namespace engine
class SuperBeastEvolutionTabView;
class SuperBeastPropertyTabView;
class SuperBeastUpgradeTabView;
class TabButtonWidget;

/// The screen of one owned super beast: its upgrade, evolution and property tabs under a tab bar. It keeps which row
/// of the beast it shows and which tab is chosen, makes each tab on its first choice and hands the row to the tab on
/// every refresh; a change of the beast's quality moves it to the row of the new quality.
class SuperBeastLayer : public TouchChainMiddleLayer {
public:
    static constexpr int32_t kNoTab = 0;
    static constexpr int32_t kUpgradeTab = 1;
    static constexpr int32_t kEvolutionTab = 2;
    static constexpr int32_t kPropertyTab = 3;

    static SuperBeastLayer* create();

    bool init();
    void setMonsterId(int32_t id);
    void refreshView();
    void initTabButtonWidget();
    void onTableButtonSelected(int32_t tab);
    void onBeastListUpdated(engine::Payload payload);
    bool onClick(engine::Touch* touch) override;

    int32_t getMonsterId() const { return monsterId; }
    int32_t getSelectedTab() const { return selectedTab; }
    TabButtonWidget* getTabBar() const { return tabBar; }
    SuperBeastUpgradeTabView* getUpgradeView() const { return upgradeView; }
    SuperBeastEvolutionTabView* getEvolutionView() const { return evolutionView; }
    SuperBeastPropertyTabView* getPropertyView() const { return propertyView; }

private:
    TabButtonWidget* tabBar = nullptr;
    engine::Widget* frame = nullptr;
    SuperBeastUpgradeTabView* upgradeView = nullptr;
    SuperBeastEvolutionTabView* evolutionView = nullptr;
    SuperBeastPropertyTabView* propertyView = nullptr;
    int32_t monsterId = 0;
    int32_t selectedTab = kNoTab;
};
