#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Classes/Logic/Battle/HealingRules.h"
#include "Classes/View/Building/BuildingPanelRows.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class ColorLayer;
class Widget;
}  // namespace engine
class AsyncImagesLoader;
class BarrackData;
class HealingSelectLayer;
class HospitalQueue;
class HospitalTableviewLayer;

/// The hospital's window: its beds and wounded, the order of wounded to heal with its price in resources, time and
/// gems, and while a healing runs, the soldiers in it with its countdown, speed-up, help and cancel.
class NewBuildingHospitalLayer : public BuildingScrollPanel {
public:
    using Wounded = std::vector<std::shared_ptr<BarrackData>>;
    /// The healing panel's tag under the window.
    static constexpr int32_t kPanelTag = 99998;

    static NewBuildingHospitalLayer* create();
    ~NewBuildingHospitalLayer() override;

    bool init();
    void updateBuilding(std::shared_ptr<Building> building) override;
    bool onClick(engine::Touch* touch) override;
    void onShow() override;
    void onHide() override;
    void onExit() override;
    void update(float delta) override;

    void refreshUI();
    void updateViewKeepPlace();
    void resetView();
    void initSoldierData();
    void initTableView();
    void resetTableView();
    void refresh4Empty();
    void refresh4Injured();
    void refresh4Healing();
    void updateInfoWidget();
    void updateSoldierView();
    void updateCostInfo();
    void updateProgressBar();
    int32_t getPlanCuringCount() const;
    void getTotalCostResource(double& stone, double& wood, double& iron, double& food, double& silver,
                              double& time) const;
    bool isSoldiersHealing() const;
    void autoSelectCuringSoldiers();
    void showHealingSelectLayer(std::shared_ptr<BarrackData> record);
    void hideHealingSelectLayer();
    void refreshHealingSelectLayer();
    void highlightSoldierItem(int32_t index);
    void unhighlightAll();
    void tryLoadingPlist();
    void loadingResourceFinished();
    // The looks are chosen by refreshUI alone.
    void showInjured(bool /*shown*/) {}
    void showHealing(bool /*shown*/) {}

    void onSoldierDataUpdated(engine::Payload payload);
    void onRecoverSoldierAdded(engine::Payload payload);
    void onSoldierSelectNumChange(engine::Payload payload);

    // The rules of healing, shared with the check before healing at once.
    static int32_t getMaxHealNum(int32_t soldierId, const healing::Selection& selection) {
        return healing::getMaxHealNum(soldierId, selection);
    }
    static int32_t getTotalDiamondNeed(const healing::Selection& selection) {
        return healing::getTotalDiamondNeed(selection);
    }
    static healing::ResourceNeed getTotalResouceNeed(const healing::Selection& selection) {
        return healing::getTotalResouceNeed(selection);
    }
    static double getTotalTime(const healing::Selection& selection) { return healing::getTotalTime(selection); }
    static double calculateCureCostPercent(int32_t soldierId) { return healing::calculateCureCostPercent(soldierId); }
    static int32_t calculateCureCost(int32_t cost, double percent) { return healing::calculateCureCost(cost, percent); }

    /// While the window waits for the hospital's data, or for the end of a finish or a cancellation.
    bool isWaiting() const;
    const Wounded& getWounded() const { return wounded; }
    healing::Selection& getSelection() { return selection; }
    HospitalTableviewLayer* getSoldierList() const { return soldierList; }
    HealingSelectLayer* getHealingSelectLayer() const;
    engine::Widget* getInfoWidget() const { return infoWidget; }
    engine::Widget* getHealingWidget() const { return healingWidget; }
    engine::Widget* getCostWidget() const { return costWidget; }
    engine::Widget* getEmptyWidget() const { return emptyWidget; }
    const std::vector<engine::Widget*>& getSoldierItems() const { return soldierItems; }

private:
    std::shared_ptr<HospitalQueue> healingQueue() const;
    void cancelHealing();
    void speedUpHealing();
    void askForHelp();
    void healAtOnce();
    void heal();
    /// Whether an order to heal, at once or in time, waits for its answer: they are one purchase, so neither goes
    /// meanwhile.
    bool isOrdering() const;
    void waitForOrder(engine::Widget* button);
    /// Waits on the button for the order that `request` sends; ends the wait at once where the client's checks send
    /// nothing.
    void order(engine::Widget* button, const std::function<void()>& request);
    void waitForHospital(engine::Node* node);
    bool onHealingPanelClick(engine::Touch* touch);
    void clearSoldierItems();

    int32_t buildingId = 0;
    bool loading = false;
    std::unique_ptr<AsyncImagesLoader> sheetLoader;
    Wounded wounded;
    healing::Selection selection;
    std::vector<engine::Widget*> soldierItems;
    HospitalTableviewLayer* soldierList = nullptr;
    engine::Widget* infoWidget = nullptr;
    engine::Widget* healingWidget = nullptr;
    engine::Widget* titleWidget = nullptr;
    engine::Widget* emptyWidget = nullptr;
    engine::Widget* costWidget = nullptr;
    engine::ColorLayer* mask = nullptr;
    /// The end of the healing whose finish was sent: each expiry is asked for once.
    int64_t completionAskedFor = 0;
};
