#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/Building/BuildingPanelRows.h"
#include "Engine/Core/NotificationCenter.h"

/// The panel of the embassy: the troops that allies sent to reinforce the city, against the embassy's room, listed by
/// troop type, and a button that sends them all home.
class NewBuildingEmbassyLayer : public BuildingScrollPanel {
public:
    /// A troop type that reinforces the city.
    struct Info {
        int32_t soldierId = 0;
        std::string name;
        int32_t count = 0;
    };

    static NewBuildingEmbassyLayer* create();

    bool init();
    void updateBuilding(std::shared_ptr<Building> building) override;
    bool onClick(engine::Touch* touch) override;
    void onEmbassyDataUpdated(engine::Payload payload);
    void refreshView();
    /// Shows or hides every row made so far.
    void setItemsVisible(bool visible);
    /// Row `index` of the table, made on first need: row 0 heads the columns, row i + 1 shows troop i.
    engine::Widget* getCacheItem(int32_t index);

    const std::vector<Info>& getInfos() const { return infos; }
    const std::vector<engine::Widget*>& getRows() const { return rows; }
    engine::Widget* getCapacityBar() const { return capacityBar; }
    engine::Widget* getEmptyPanel() const { return emptyPanel; }
    /// While the embassy's troops are asked for or sent home.
    bool isWaiting() const;

private:
    void sendAllHome();

    engine::Widget* headerPanel = nullptr;
    engine::Widget* emptyPanel = nullptr;
    engine::Widget* capacityBar = nullptr;
    engine::Widget* listPanel = nullptr;
    engine::Widget* buttonBar = nullptr;
    std::vector<engine::Widget*> rows;
    std::vector<Info> infos;
    int32_t buildingId = 0;
    int32_t reinforcement = 0;
    int32_t reinforcementMax = 0;
};
