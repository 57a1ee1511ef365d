#pragma once

#include <cstdint>
#include <memory>

#include "Classes/View/Building/Barrack/ArmyQueueLayer.h"
#include "Engine/Core/NotificationCenter.h"

class NewBuildingWallMonsterTabView;
class NewBuildingWallNormalTabView;
class TabButtonWidget;

/// The wall's window: the batch of traps under construction with its countdown, speed-up and cancel, and the tabs of
/// traps and of the beasts that guard the wall. It finishes a batch once its time is over, and rebuilds whenever the
/// traps change.
class NewBuildingWallLayer : public ArmyQueueLayer {
public:
    static constexpr int32_t kTrapTab = 1;
    static constexpr int32_t kBeastTab = 2;

    static NewBuildingWallLayer* create();
    NewBuildingWallLayer();
    ~NewBuildingWallLayer() override;

    bool init();
    void updateBuilding(std::shared_ptr<Building> building) override;
    bool onClick(engine::Touch* touch) override;
    void onShow() override;
    void onHide() override;
    void update(float delta) override;

    /// The tab that the window opens on once it has built its tab bar; later calls change nothing on screen.
    void setTabIndex(int32_t index) { tabIndex = index; }
    void refreshUI() override;
    void onTrapDataUpdated(engine::Payload payload);
    void initTabButtonWidget();
    void onTableButtonSelected(int32_t index);
    bool isTrapTraining() const { return isQueueRunning(); }

    std::shared_ptr<ArmyQueue> defaultQueue() const override;

    int32_t getTabIndex() const { return tabIndex; }
    TabButtonWidget* getTabBar() const { return tabBar; }
    NewBuildingWallNormalTabView* getTrapTab() const { return trapTab; }
    NewBuildingWallMonsterTabView* getBeastTab() const { return beastTab; }

private:
    std::string batchText(const ArmyQueue& queue) const override;
    void sendComplete(int32_t queueId) override;
    void sendCancel(int32_t queueId) override;

    int32_t buildingId = 0;
    TabButtonWidget* tabBar = nullptr;
    NewBuildingWallNormalTabView* trapTab = nullptr;
    NewBuildingWallMonsterTabView* beastTab = nullptr;
    int32_t tabIndex = kTrapTab;
};
