#pragma once

#include <cstdint>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

/// A row of the super beast list: the beast's picture and name and, when the player owns it, its state, level and
/// experience, with the button that leads to where it is.
class SuperBeastCell : public UIWidget {
public:
    static SuperBeastCell* create();
    bool init();
    void setData(int32_t id);
    int32_t getData() const { return data; }
    void refreshView();
    bool onClick(engine::Touch* touch);

private:
    void openOwned();

    int32_t data = 0;
};

/// One row for every released super beast; from a row the player unlocks a locked beast or reaches an owned one.
class SuperBeastTabListLayer : public TableViewLayer {
public:
    static constexpr float kCellWidth = 640;
    static constexpr float kCellHeight = 214;

    static SuperBeastTabListLayer* create() { return createScreen<SuperBeastTabListLayer>(); }
    bool init();
    void update(float /*seconds*/) override {}
    void setIsNeedOpenBuildingPanel(bool open) { isNeedOpenBuildingPanel = open; }
    bool getIsNeedOpenBuildingPanel() const { return isNeedOpenBuildingPanel; }
    void doWhenClose() override;
    void generateData();
    void refreshView();
    void onBeastListUpdated(engine::Payload payload);
    bool onClick(engine::Touch* touch) override;

    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Widget* createItem(int32_t index) override;

    const std::vector<int32_t>& getItems() const { return items; }

private:
    std::vector<int32_t> items;
    bool isNeedOpenBuildingPanel = false;
    engine::Widget* background = nullptr;
};
