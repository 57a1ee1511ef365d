#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Classes/Plugin/Value.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Forward.h"

class Building;
class BuildingChildLayer;
class BuildingQueue;
class MainScene;

/// The window of a tapped building: its header, its running job, upgrade and demolish, and under the header the panel
/// of the building's type.
class NewBuildingLayer : public TouchChainMiddleLayer {
public:
    static NewBuildingLayer* create();
    ~NewBuildingLayer() override;

    bool onClick(engine::Touch* touch) override;
    /// Hides the demolish window, as a tap beside it does; false when it is not shown.
    bool closeOnBackKey() override;
    /// While the panel under the header keeps the bottom menu away.
    bool hidesBottomMenu(bool revealed) override;
    bool init();
    void update(float delta) override;
    void onExit() override;

    /// Shows the building; with `refresh` false only the first time, before the panel exists.
    void updateBuilding(std::shared_ptr<Building> building, bool refresh);
    void updateBuildingUI(std::shared_ptr<Building> building);
    void updateBuildingQueue();
    void initChildLayer(std::shared_ptr<Building> building);
    std::shared_ptr<BuildingQueue> getQueue(std::shared_ptr<Building> building);
    bool isUpgrading(std::shared_ptr<Building> building);
    void onBuildingClicked(std::shared_ptr<Building> building, std::string name);

    void initDeconstructWindow();
    void showDeconstructWindow();
    void hideDeconstructWindow();
    void onDeconstructWindowClicked(engine::Touch* touch);

    void onBuildingSuccess(engine::Payload payload);
    void onHelpAnswered(engine::Payload payload);
    void onBuildingQueueUpdated(engine::Payload payload);
    void onFreeSuccess(engine::Payload payload);
    void updatePerSecond(float delta);

    void closeSelf();
    MainScene* getMainScene();

    /// The hosted panel, null until it exists.
    BuildingChildLayer* getChildLayer() const { return childLayer; }
    int32_t getBuildingId() const { return buildingId; }

private:
    /// The bottom menu darkened with the demolish window's mask, or lifted.
    void shadeBottomMenu(bool shaded);
    /// Reports a tap of the window with the details under "3" to "5".
    void report(const std::string& action, ValueMap details = {}) const;
    void reportDeconstruct(const std::string& action) const;
    void confirmCancel(int32_t queueId, int32_t level);
    void onJobButton(const std::shared_ptr<BuildingQueue>& queue, int32_t level);
    void openUpgrade(int32_t level, bool logged = true);
    int32_t currentLevel() const;
    /// The running job of the building, null if none.
    std::shared_ptr<BuildingQueue> currentJob();
    /// The red button: cancels the running job, or opens the demolish window.
    void cancelOrDemolish();
    /// The job's own button (speed up, help or free), or the upgrade panel when no job runs.
    void runJobOrUpgrade();
    void upgradeUnlessLocked();
    void showDetails();
    void demolishWithItem();
    void confirmDemolish();
    void confirmInstantDemolish();
    /// Demolishes at once with the item, or through a building queue.
    void demolish(bool instant);
    void confirmPrison(std::function<void()> confirm);
    void endHelpRequest(bool helped);

    engine::Widget* headerPanel = nullptr;
    engine::Widget* background = nullptr;
    engine::Widget* deconstructWindow = nullptr;
    BuildingChildLayer* childLayer = nullptr;
    int32_t buildingId = 0;
    int32_t buildingType = 0;
    float childLayerHeight = 0;
    engine::Button* actionButton = nullptr;
    engine::Button* deconstructButton = nullptr;
    engine::ColorLayer* maskLayer = nullptr;
    int32_t upgrading = 0;
    uint64_t frameCounter = 0;
};
