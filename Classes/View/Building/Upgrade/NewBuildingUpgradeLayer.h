#pragma once

#include <cstdint>
#include <functional>

#include "Classes/View/Building/Upgrade/BuildingCommandMode.h"
#include "Classes/View/TouchChainOwner.h"

namespace engine {
class ColorLayer;
class Payload;
class Sprite;
class Touch;
class Widget;
}  // namespace engine
class BuildingCommandWidget;
class BuildingUpgradeDetailLayer;

/// The full-screen panel for constructing a building on a free plot, upgrading a building or researching a science:
/// the command bar under the top bar and the scrolling detail column under it. The main scene hosts one at a time.
class NewBuildingUpgradeLayer : public TouchChainMiddleLayer {
public:
    static NewBuildingUpgradeLayer* create();
    ~NewBuildingUpgradeLayer() override;

    bool onClick(engine::Touch* touch) override;
    /// While a request of the panel waits for its reply under the busy mark, the panel takes no taps.
    bool isSelfRequesting() override;
    bool init();

    void updateConstruction(int32_t positionId, int32_t buildingType);
    void updateUpgrade(int32_t buildingId);
    void updateResearch(int32_t scienceId);
    void updateResearchInfo(int32_t scienceId);
    void updateResearchOnQueueFinished(int32_t scienceId) { updateResearchInfo(scienceId); }

    void initCommand();
    void initDetailLayer();
    void resetSize();

    void onConstructClicked(int32_t positionId, int32_t type);
    void onInstantConstructClicked(int32_t positionId, int32_t type);
    void onUpgradeClicked(int32_t buildingId);
    void onInstantUpgradeClicked(int32_t buildingId);
    void onResearchClicked(int32_t scienceId);
    void onInstantResearchClicked(int32_t scienceId);
    void onResearchCancelClicked(int32_t scienceId);
    void onResearchBoostClicked(int32_t scienceId);

    void onItemListUpdated(engine::Payload payload);
    void onResourceUpdated(engine::Payload payload);
    void onResearchCompleted(engine::Payload payload);
    void onResearchQueueUpdated(engine::Payload payload);
    void onBuildingQueueUpdated(engine::Payload payload);

    BuildingCommandWidget* getCommandWidget() const { return command_; }
    BuildingUpgradeDetailLayer* getDetailLayer() const { return detail_; }
    engine::ColorLayer* getMask() const { return mask_; }

private:
    BuildingCommandWidget* command_ = nullptr;
    BuildingUpgradeDetailLayer* detail_ = nullptr;
    engine::Widget* frame_ = nullptr;
    std::function<void()> doUpdateFunc = [] {};
    engine::ColorLayer* mask_ = nullptr;
    int32_t scienceId_ = 0;
    int32_t buildingId_ = 0;
    /// Whether the panel shows a construction, whose queue lines follow the queues.
    bool constructing_ = false;
};
