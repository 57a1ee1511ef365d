#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/Building/MagicHouse/MagicFormulaTabBar.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

class MagicFormulaTab2Config;

/// One row of the formula table: up to five formulas, and the equipment that they would be put on (-1 for none).
struct NewBuildingMagicHouseTableData {
    static constexpr int32_t kHeading = 0;
    static constexpr int32_t kFormulas = 1;

    int32_t kind = 0;
    std::vector<int32_t> formulaIds;
    int32_t equipmentId = 0;
};

/// One row of the formula table: five formula slots, each with its icon, its name and its lock.
class MagicHouseFormulaTableCell : public UIWidget {
public:
    static constexpr int32_t kSlots = 5;

    static MagicHouseFormulaTableCell* create() { return createScreen<MagicHouseFormulaTableCell>(); }
    bool init();
    void setData(std::shared_ptr<NewBuildingMagicHouseTableData> data);
    void refreshView();
    bool onClick(engine::Touch* touch);

    engine::Widget* getSlot(int32_t index) const;
    const std::shared_ptr<NewBuildingMagicHouseTableData>& getRow() const { return row; }

private:
    std::shared_ptr<NewBuildingMagicHouseTableData> row;
    engine::Widget* formulaPanel = nullptr;
    engine::Widget* headingPanel = nullptr;
};

/// The formulas of one first-level tab in rows of five, by second-level tab: the unlocked ones, or in the catalogue
/// every released one. A tap opens the formula's window for the table's equipment.
class MagicHouseFormulaTableViewLayer : public TableViewLayer {
public:
    static constexpr int32_t kFormulasPerRow = MagicHouseFormulaTableCell::kSlots;
    static constexpr float kHeadingHeight = 60;
    static constexpr float kFormulaRowHeight = 180;

    static MagicHouseFormulaTableViewLayer* create(int32_t topBorder);
    bool init(int32_t topBorder);
    void selectIndex(int32_t tab, int32_t topBorder, int32_t showAll, bool ownerControlsBottom);
    void refreshView(bool holdPosition);
    bool onClick(engine::Touch* touch) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;

    /// The rows of one first-level tab: a row of at most five formulas at a time, each second-level tab beginning a
    /// row; with `showAll` 0 only the formulas that the player has unlocked.
    static std::vector<std::shared_ptr<NewBuildingMagicHouseTableData>> buildRows(const MagicFormulaTab1Config& tab,
                                                                                  int32_t showAll, int32_t equipmentId);

    int32_t equipmentId = 0;
    int32_t getCurrentTab() const { return currentTab; }
    const std::vector<std::shared_ptr<NewBuildingMagicHouseTableData>>& getRows() const { return rows; }

private:
    int32_t showAllFormulas = 0;
    bool ownerControlsBottom = false;
    int32_t currentTab = 0;
    magic_house::FormulaTabs tabConfigs;
    std::vector<std::shared_ptr<MagicFormulaTab2Config>> tab2Configs;
    std::vector<std::shared_ptr<NewBuildingMagicHouseTableData>> rows;
};

/// The magic house's screen of one equipment: the equipment with the formula on it, the formula tabs and the
/// unlocked formulas of the chosen tab. An empty tab offers the catalogue of that tab.
class MagicHouseFormulaView : public TouchChainMiddleLayer {
public:
    static MagicHouseFormulaView* create() { return createScreen<MagicHouseFormulaView>(); }
    bool init();
    void initTop();
    void initTabBtns();
    void initTableView(int32_t topBorder);
    void setShowEquipment(int32_t equipmentId);
    void selectIndex(int32_t tab);
    void refreshView(bool holdPosition);
    void setBottomShow(bool shown);
    bool onClick(engine::Touch* touch) override;
    void onSetScrollviewTrue(engine::Payload payload);
    void onUnlockOK(engine::Payload payload);

    MagicHouseFormulaTableViewLayer* getFormulaTable() const { return formulaTable; }
    engine::Widget* getTopPanel() const { return topPanel; }
    engine::Widget* getBottomPanel() const { return bottomPanel; }
    engine::Widget* getTabPanel() const { return tabPanel; }
    int32_t getCurrentTab() const { return currentTab; }
    int32_t getEquipmentId() const { return equipmentId; }

private:
    engine::Widget* tabBar = nullptr;
    engine::Widget* tabPanel = nullptr;
    MagicHouseFormulaTableViewLayer* formulaTable = nullptr;
    int32_t currentTab = 0;
    magic_house::FormulaTabs tabConfigs;
    engine::Widget* background = nullptr;
    engine::Widget* topPanel = nullptr;
    engine::Widget* bottomPanel = nullptr;
    engine::Widget* bottomButton = nullptr;
    int32_t equipmentId = 0;
};
