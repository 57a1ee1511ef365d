#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/Building/BuildingPanelRows.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/EditBox.h"

namespace engine {
class Slider;
class TextField;
}  // namespace engine
class WareHouseData;

/// One resource of the warehouse list: how much of it to protect, by slider or typed amount, or the level that opens
/// it.
class WareHouseCellWidget : public UIWidget, public engine::EditBoxDelegate {
public:
    static WareHouseCellWidget* create();
    ~WareHouseCellWidget() override;

    void onEnter() override;
    void onExit() override;
    bool init();
    void editBoxReturn(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;

    void setData(std::shared_ptr<WareHouseData> data);
    void refreshView();
    void onSliderPercentChanged(engine::Object* sender, int32_t kind);
    void clampEditBox();
    void setCurrentNum(int64_t amount);
    void resetSliderAndText();
    void updata(float delta);
    void stopUiListening(engine::Payload sender);
    void startUiListening(engine::Payload sender);

    engine::Widget* rootWidget = nullptr;
    engine::Slider* slider = nullptr;
    std::shared_ptr<WareHouseData> wareHouseData;
    engine::TextField* textField = nullptr;
    engine::EditBox* editBox = nullptr;

private:
    void listenToSlider();
    void logChange(const std::string& action);
};

/// The warehouse's list of resources, one cell each.
class WareHouseTableviewLayer : public TableViewLayer {
public:
    static WareHouseTableviewLayer* create();
    ~WareHouseTableviewLayer() override;

    void onEnter() override;
    void onExit() override;
    void update(float delta) override;
    bool init();
    bool onClick(engine::Touch* touch) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;

    void updateTabelView(int32_t extraTop);
    void generateDatas();

    std::vector<std::shared_ptr<WareHouseData>> wareHouseDatas;
    engine::Widget* stoneItemBg = nullptr;
};

/// The newer panel of the warehouse: the protected total against the capacity, and a list where the player shares
/// the capacity out among the resources.
class WarehouseBuildingNewLayer : public BuildingScrollPanel {
public:
    static WarehouseBuildingNewLayer* create();
    ~WarehouseBuildingNewLayer() override;

    void update(float delta) override;
    bool init();
    /// The tutorial's button of the list; null without list.
    engine::Widget* getUIButton(int32_t* out) override;
    bool onClick(engine::Touch* touch) override;
    void updateBuilding(std::shared_ptr<Building> building) override;
    void refreshView(std::shared_ptr<Building> building);
    void initTableView();

    engine::Widget* descPanel = nullptr;
    engine::Widget* capacityPanel = nullptr;
    WareHouseTableviewLayer* tableLayer = nullptr;
    int32_t buildingId = 0;
    int32_t descHeight = 0;
};
