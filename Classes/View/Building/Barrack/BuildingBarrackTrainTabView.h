#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Widget;
}  // namespace engine
class BarrackData;
class TrainingSelectLayer;

/// The training tab of a barracks: the troops of its types at home, and a card for each type that it trains, which
/// opens the quantity panel of that type over the tab.
class BuildingBarrackTrainTabView : public ScrollLayer {
public:
    /// The quantity panel's tag under the tab.
    static constexpr int32_t kPanelTag = 99998;
    /// The troop whose card the tutorial points at.
    static constexpr int32_t kTutorialSoldier = 2000;
    static constexpr float kHeaderHeight = 43;

    static BuildingBarrackTrainTabView* create(int32_t buildingType);
    ~BuildingBarrackTrainTabView() override;

    bool init(int32_t buildingType);
    void setTopBoder(float border);
    void refreshUI();
    bool onClick(engine::Touch* touch) override;
    void onShow() override;
    void onHide() override;
    void onExit() override;

    void showTrainingSelectLayer(std::shared_ptr<BarrackData> record);
    void hideTrainingSelectLayer();
    void refreshTrainingSelectLayer();
    void highlightSoldierItem(int32_t index);
    void unhighlightAll();
    void initSoldierData();

    /// The panel, if it was made.
    TrainingSelectLayer* getTrainingSelectLayer() const;
    /// Whether a training tab exists anywhere.
    static bool isAnyTabAlive();

    engine::Widget* getTutorialCell() const { return tutorialCell; }
    engine::Widget* getTutorialButton() const { return tutorialButton; }
    engine::Widget* getHeaderWidget() const { return headerWidget; }
    const std::vector<engine::Widget*>& getCells() const { return cells; }
    const std::vector<std::shared_ptr<BarrackData>>& getSoldiers() const { return soldiers; }
    int32_t getBuildingType() const { return buildingType; }

private:
    void onSoldierSelectClose(engine::Payload payload);
    /// Shows the bottom menu and lets the grid scroll, or hides it and holds the grid still.
    void setMenuShown(bool shown);

    engine::Widget* tutorialCell = nullptr;
    engine::Widget* tutorialButton = nullptr;
    engine::Widget* headerWidget = nullptr;
    std::vector<engine::Widget*> cells;
    std::vector<std::shared_ptr<BarrackData>> soldiers;
    int32_t buildingType = 0;
    float scrollPercent = 0;
};
