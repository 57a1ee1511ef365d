#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/Building/BuildingPanelRows.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

/// The panel of a producing building: what it gives the city, the resources it can produce, and for one of them the
/// output, upkeep, storage and the city's total, with the switch of the produced resource and the way to buy more.
class NewBuildingProductionLayer : public BuildingScrollPanel {
public:
    /// The item that pays a switch of the produced resource.
    static constexpr int32_t kSwitchItem = 1000401;

    static NewBuildingProductionLayer* create();
    ~NewBuildingProductionLayer() override;

    void update(float delta) override;
    bool init();
    bool onClick(engine::Touch* touch) override;
    void updateBuilding(std::shared_ptr<Building> building) override;

    void refreshView(std::shared_ptr<Building> building);
    void refreshView2(int32_t resourceId);
    void refreshView3(engine::Payload payload);
    void showSubInfo(int32_t resourceId);
    void updatePerSecond(float delta);

    /// Taps are served while no production switch waits for its answer.
    bool isReady() const;
    int32_t getSelectedResource() const { return selectedResource; }
    const std::vector<int32_t>& getResourceIds() const { return resourceIds; }
    const std::vector<engine::Widget*>& getResourceRows() const { return resourceRows; }
    double getCapacity() const { return capacity; }
    double getTotalOutput() const { return totalOutput; }
    double getTotalUpkeep() const { return totalUpkeep; }
    /// Sends the switch to the resource, as the confirmation of its item does.
    void switchProduction(int32_t resourceId);

private:
    /// Appends a row under the cursor and grows the content by its height.
    void appendRow(engine::Widget* row);
    void addEffectRows(std::shared_ptr<Building> building);
    void addResourceRows();
    void setPanelTexts(engine::Widget* row);
    void expandRow(engine::Widget* row, int32_t resourceId);
    void collapseRow(engine::Widget* row);
    void askProductionSwitch(int32_t resourceId);
    /// The row of the resource, or null.
    engine::Widget* rowOf(int32_t resourceId) const;
    /// The time until the store of the resource is full at the output less the upkeep that the panel shows, or nothing
    /// when it never fills.
    std::string timeUntilFull(int32_t resourceId) const;

    engine::Widget* descPanel = nullptr;
    std::array<engine::Widget*, 4> infoRows{};
    engine::Widget* bottomPanel = nullptr;
    engine::Button* upkeepInfoButton = nullptr;
    engine::Button* buyButton = nullptr;
    engine::Button* capacityInfoButton = nullptr;
    bool upkeepShown = false;
    double capacity = 0;
    double totalOutput = 0;
    /// What the troops eat of the selected resource an hour, which the store loses as the output fills it.
    double totalUpkeep = 0;
    int32_t buildingId = 0;
    int32_t buildingType = 0;
    std::vector<int32_t> resourceIds;
    int32_t selectedResource = 0;
    std::vector<engine::Widget*> resourceRows;
    std::array<std::string, 4> infoIcons;
    std::array<std::string, 4> infoTexts;
    std::array<double, 4> infoValues{};
    engine::Text* descLabel = nullptr;
    float cursorY = 0;
    std::map<int32_t, int32_t> levelEffects;
    int32_t pendingResource = 0;
    bool bottomPanelApplied = false;
    int32_t savedCursorY = 0;
    int32_t savedContentHeight = 0;
    /// The effect rows of the last rebuild, removed by the next.
    std::vector<engine::Widget*> effectRows_;
};
