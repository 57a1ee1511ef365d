#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/Building/BuildingChildLayer.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/Widget.h"

namespace engine {
class Button;
}  // namespace engine

/// One hero of the hero hall: picture, name, level and experience, and what the player may do with the hero.
class NewBuildingHeroHallCell : public engine::Widget {
public:
    static NewBuildingHeroHallCell* create();
    ~NewBuildingHeroHallCell() override;

    bool init();
    void onEnter() override;
    void onExit() override;
    void setData(int32_t heroId);
    void refreshView();
    bool onClick(engine::Touch* touch);
    void onGeneralInfoChange(engine::Payload payload);

    int32_t getHeroId() const { return heroId; }
    engine::Widget* getRootWidget() const { return rootWidget; }

private:
    engine::Button* addExpButton = nullptr;
    engine::Button* unlockLevelButton = nullptr;
    int32_t heroId = 0;
    engine::Widget* rootWidget = nullptr;
};

/// The panel of the hero hall: its description and a card for every configured hero.
class NewBuildingHeroHallLayer : public TableViewLayer, public BuildingChildLayer {
public:
    static NewBuildingHeroHallLayer* create();
    ~NewBuildingHeroHallLayer() override;

    bool init();
    void onEnter() override;
    void onExit() override;
    bool onClick(engine::Touch* touch) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    void updateBuilding(std::shared_ptr<Building> building) override;
    void refreshView(std::shared_ptr<Building> building);
    void onGeneraDataBack(engine::Payload payload);
    void showMultiHeroView(float delta);
    void generateGenerals();

    /// The heroes in display order: by their configured order, a hero without configuration last.
    static void sortHeroes(std::vector<int32_t>& heroIds);

    const std::vector<int32_t>& getGeneralIds() const { return generalIds; }
    engine::Widget* getHeaderWidget() const { return headerWidget; }
    engine::TableView* getTableView() const { return tableView; }

private:
    engine::Widget* headerWidget = nullptr;
    int32_t buildingId = 0;
    std::vector<int32_t> generalIds;
};
