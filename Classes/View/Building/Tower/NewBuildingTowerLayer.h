#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "Classes/View/Building/BuildingChildLayer.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

class MarchQueue;
namespace engine {
class ListView;
}

/// The panel of the watchtower: the marches of other lords on their way to the city or its tiles, told as far as the
/// tower's level allows, or, while none comes, what the tower shows now and at the next level that shows more.
class NewBuildingTowerLayer : public TouchChainMiddleLayer, public BuildingChildLayer {
public:
    /// Rows built in one frame.
    static constexpr int32_t kRowsPerFrame = 10;

    static NewBuildingTowerLayer* create();

    bool init();
    void updateBuilding(std::shared_ptr<Building> building) override;
    void onTowerDataUpdated(engine::Payload payload);
    void refreshView();
    void update(float seconds) override;
    bool onClick(engine::Touch* touch) override;
    void initTableView() {}

    engine::ListView* getListView() const { return listView; }
    const std::vector<std::shared_ptr<MarchQueue>>& getMarches() const { return marches; }
    engine::Widget* getCurrentPanel() const { return currentPanel; }
    engine::Widget* getNextPanel() const { return nextPanel; }
    bool isAwaitingTowerData() const;

private:
    void fillBenefits();
    void buildRows();
    void updateLiveRows();

    engine::Widget* headerWidget = nullptr;
    engine::Widget* currentPanel = nullptr;
    engine::Widget* nextPanel = nullptr;
    engine::Widget* listRoot = nullptr;
    engine::ListView* listView = nullptr;
    std::vector<std::shared_ptr<MarchQueue>> marches;
    /// The rows that asked for the tower's data again once their march had arrived, since the list was built.
    std::set<int32_t> askedRows;
    int32_t buildingId = 0;
    int32_t towerLevel = 0;
    int32_t rowsBuilt = 0;
    int32_t rowsToBuild = 0;
    bool movedOnce = false;
};
