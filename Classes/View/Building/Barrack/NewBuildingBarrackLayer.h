#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/Building/Barrack/ArmyQueueLayer.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Sprite;
class Widget;
}  // namespace engine
class BuildingBarrackTrainTabView;
class TabButtonWidget;
class TrainingQueue;

/// The grid of the player's march presets in the barracks; a preset opens its editor, a locked one the offer of the
/// item that unlocks it.
class BuildingBarrackPresetTabView : public ScrollLayer {
public:
    /// The unlocking item of a locked preset.
    static constexpr int32_t kPresetUnlockItem = 1000410;

    static BuildingBarrackPresetTabView* create();
    ~BuildingBarrackPresetTabView() override;

    bool init();
    /// The given border and the preset band's own 50 points.
    void setTopBoder(float border);
    void refreshUI();
    void onPresetDataUpdated(engine::Payload payload);
    bool onClick(engine::Touch* touch) override;

    const std::vector<engine::Widget*>& getCells() const { return cells; }

private:
    std::vector<engine::Widget*> cells;
};

/// The panel of both barracks: the batch in training with its countdown, speed-up and cancel, and the tabs of
/// training and march presets. It finishes a batch once its time is over, and rebuilds whenever the troops change.
class NewBuildingBarrackLayer : public ArmyQueueLayer {
public:
    static constexpr int32_t kTrainTab = 1;
    static constexpr int32_t kPresetTab = 2;

    static NewBuildingBarrackLayer* create();
    NewBuildingBarrackLayer();
    ~NewBuildingBarrackLayer() override;

    bool init();
    void updateBuilding(std::shared_ptr<Building> building) override;
    /// While the training panel is open.
    bool keepsBottomMenuAway() const override;
    /// The training panel of a chosen troop closes alone, as its close button closes it.
    bool closeOwnOnBackKey() override;
    engine::Widget* getUIButton(int32_t* index) override;
    bool onClick(engine::Touch* touch) override;
    void onShow() override;
    void onHide() override;
    void update(float delta) override;

    void refreshUI() override;
    void onSoldierDataUpdated(engine::Payload payload);
    void initTabButtonWidget();
    void onTableButtonSelected(int32_t index);
    bool isSoldiersTraining() const;

    /// The batch that this barracks shows: its first training queue, busy or not.
    std::shared_ptr<ArmyQueue> defaultQueue() const override;

    int32_t getBuildingType() const { return buildingType; }
    TabButtonWidget* getTabBar() const { return tabBar; }
    BuildingBarrackTrainTabView* getTrainTab() const { return trainTab; }
    BuildingBarrackPresetTabView* getPresetTab() const { return presetTab; }
    engine::Sprite* getPresetBackground() const { return presetBackground; }

private:
    std::string batchText(const ArmyQueue& queue) const override;
    void sendComplete(int32_t queueId) override;
    void sendCancel(int32_t queueId) override;

    int32_t buildingId = 0;
    int32_t buildingType = 0;
    TabButtonWidget* tabBar = nullptr;
    BuildingBarrackTrainTabView* trainTab = nullptr;
    BuildingBarrackPresetTabView* presetTab = nullptr;
    engine::Sprite* presetBackground = nullptr;
};

/// Opens the boost list of a training batch, as the header's speed-up button and the full-queue offer do.
void showTrainingBoost(const std::shared_ptr<TrainingQueue>& queue);
