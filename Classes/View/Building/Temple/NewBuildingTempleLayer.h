#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/Building/BuildingPanelRows.h"
#include "Engine/Core/NotificationCenter.h"

class TempleConfig;

/// The temple's panel in the building window: its function text, the four kinds of blessing as tabs, and the
/// released temples of the chosen kind in groups of rows of five, each with how many of its offerings the player
/// holds. A tap on a temple opens its window, where it is composed.
class NewBuildingTempleLayer : public BuildingScrollPanel {
public:
    static constexpr int32_t kTabs = 4;
    static constexpr int32_t kTemplesPerRow = 5;

    static NewBuildingTempleLayer* create();
    ~NewBuildingTempleLayer() override;

    bool init();
    void updateBuilding(std::shared_ptr<Building> building) override;
    void onTempleListUpdated(engine::Payload payload);
    void onSetScrollviewTrue(engine::Payload payload);
    void setScrollCan();
    void updateBtns(int32_t tab);
    void refreshView(std::shared_ptr<Building> building);
    bool onClick(engine::Touch* touch) override;

    /// The released temples of a tab, by group and then by their order within it.
    static std::vector<std::vector<std::shared_ptr<TempleConfig>>> templeGroups(int32_t tab);

    int32_t getCurrentTab() const { return currentTab; }
    engine::Widget* getTabBar() const { return tabBar; }
    const std::vector<engine::Widget*>& getTempleCells() const { return templeCells; }
    const std::vector<engine::Widget*>& getShownWidgets() const { return shownWidgets; }
    engine::ScrollView* getScrollView() const { return scrollView; }

private:
    /// Adds a copy of the template at the cursor, below what stands.
    engine::Widget* placeCopy(engine::Widget* templateWidget);
    void fillCell(engine::Widget* cell, const TempleConfig& temple);

    engine::Widget* header = nullptr;
    engine::Widget* tabBar = nullptr;
    engine::Widget* groupTemplate = nullptr;
    engine::Widget* rowTemplate = nullptr;
    int32_t buildingId = 0;
    float cursorY = 0;
    std::vector<engine::Widget*> shownWidgets;
    std::vector<engine::Widget*> templeCells;
    int32_t currentTab = 1;
    /// The temple just composed, whose cell shines once.
    int32_t composedTempleId = 0;
};
