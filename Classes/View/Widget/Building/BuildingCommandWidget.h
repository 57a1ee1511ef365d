#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "Classes/View/Building/Upgrade/BuildingCommandMode.h"
#include "Classes/View/Widget/UIWidget.h"

namespace engine {
class Touch;
}
class BuildingConfig;
class NewBuildingUpgradeLayer;

/// The command bar of the building command panel: the icon and level, the two times, the gold price and the normal
/// and instant buttons; while the science shown is researched, its running bar with help, speed-up and cancel.
class BuildingCommandWidget : public UIWidget {
public:
    static constexpr int32_t kUnset = std::numeric_limits<int32_t>::max();

    /// What the next level asks that the player has, which lights the buttons.
    struct Requirements {
        /// Everything the instant way asks for.
        bool instantOk = false;
        /// Everything the normal way asks for.
        bool full = false;
        /// The resource that falls short, if one does (0 if none).
        int32_t neededResource = 0;
        /// The instant way's item can be bought.
        bool canBuy = false;
    };

    static BuildingCommandWidget* create();
    ~BuildingCommandWidget() override;

    void update(float dt) override;
    bool init();

    void updateCommand(BuildingCommandMode mode, const std::shared_ptr<BuildingConfig>& row, const Requirements& met);
    void updateInstantResearchCommand(int32_t scienceId, const Requirements& met);
    void updateResearchCommand(int32_t scienceId);
    void updateResearchQueue(int32_t scienceId);
    void updateBuildingInfo(int32_t level);
    void setBuildingPositionId(int32_t positionId) { positionId_ = positionId; }
    void setBuildingDataId(int32_t buildingId);
    void initResearchQueueWidget();

    bool onClick(engine::Touch* touch);
    void doCommandAction();
    void doInstantCommandAction();
    NewBuildingUpgradeLayer* getUpgradeLayer() const;

    BuildingCommandMode getMode() const { return mode_; }
    engine::Widget* getCommandView() const { return commandView_; }
    engine::Widget* getResearchView() const { return researchView_; }
    int32_t getNeededResource() const { return neededResource_; }

    std::function<void(int32_t, int32_t)> onInstantConstructClicked = [](int32_t, int32_t) {};
    std::function<void(int32_t, int32_t)> onConstructClicked = [](int32_t, int32_t) {};
    std::function<void(int32_t)> onInstantUpgradeClicked = [](int32_t) {};
    std::function<void(int32_t)> onUpgradeClicked = [](int32_t) {};
    std::function<void(int32_t)> onInstantResearchClicked = [](int32_t) {};
    std::function<void(int32_t)> onResearchClicked = [](int32_t) {};
    std::function<void(int32_t)> onResearchCancelClicked = [](int32_t) {};
    std::function<void(int32_t)> onResearchBoostClicked = [](int32_t) {};

private:
    /// The command view for the next level of a science, up to its gold price, which it gives; -1 without the
    /// science's description or next level.
    double showScienceCommand(int32_t scienceId);
    /// Lights the normal and instant buttons from the requirement flags.
    void lightButtons(const Requirements& met);
    /// The running bar of the research queue; false when the queue is gone or idle.
    bool refreshResearchQueue();
    bool onResearchViewClick(engine::Touch* touch);
    /// Opens the resource list for the missing resource with the amount that the level needs.
    void showNeededResource();
    void logCommand(const char* event, int32_t id) const;

    BuildingCommandMode mode_ = kBuildingCommandConstruct;
    engine::Widget* commandView_ = nullptr;
    engine::Widget* researchView_ = nullptr;
    int32_t positionId_ = kUnset;
    int32_t buildingId_ = kUnset;
    int32_t buildingType_ = kUnset;
    int32_t level_ = 0;
    int32_t scienceId_ = kUnset;
    int32_t neededResource_ = 0;
};
