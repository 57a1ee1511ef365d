/*
 * Declares the sheet list of a building in three layers: a plain record per sheet, the cell that
 * draws one record, and the table that builds the records and hands them to cells. Records are
 * shared between table and cell, so a cell keeps its record alive even after the table has rebuilt
 * its vector. The host learns of a tap through a callback that the table calls with the sheet's
 * id.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

/// One row of a building's sheet list.
class SheetCellInfo {
public:
    virtual ~SheetCellInfo() = default;
    // The player's highest level in the required building type, not a level of the sheet itself; 0
    // when there is no such building.
    virtual int32_t getLevel() const { return level; }
    virtual void setLevel(int32_t value) { level = value; }
    virtual int32_t getNeedLevel() const { return needLevel; }
    virtual void setNeedLevel(int32_t value) { needLevel = value; }
    virtual int32_t getSheetId() const { return sheetId; }
    virtual void setSheetId(int32_t value) { sheetId = value; }
    // A language key, translated when the cell is drawn; empty if the player has no building of
    // the required type.
    virtual const std::string& getNeedName() const { return needName; }
    virtual void setNeedName(std::string value) { needName = std::move(value); }
    virtual const std::string& getAddtionalInfo() const { return addtionalInfo; }
    virtual void setAddtionalInfo(std::string value) { addtionalInfo = std::move(value); }
    // A language key as well, translated by the cell.
    virtual const std::string& getName() const { return name; }
    virtual void setName(std::string value) { name = std::move(value); }
    virtual const std::string& getIcon() const { return icon; }
    virtual void setIcon(std::string value) { icon = std::move(value); }

private:
    int32_t level = 0;
    int32_t needLevel = 0;
    int32_t sheetId = 0;
    std::string needName;
    std::string addtionalInfo;
    std::string name;
    std::string icon;
};

/// A row of the sheet list: open with the sheet's name, or locked with what it needs.
class SheetCell : public UIWidget {
public:
    static SheetCell* create();
    bool init();
    void setData(std::shared_ptr<SheetCellInfo> info);
    // Null until setData has been called, so callers check it.
    std::shared_ptr<SheetCellInfo> getData() const { return data; }
    void refreshView();
    bool onClick(engine::Touch* touch);
    engine::Widget* getRootWidget() const { return rootWidget; }

private:
    engine::Widget* rootWidget = nullptr;
    std::shared_ptr<SheetCellInfo> data;
};

/// The sheets of one of the player's buildings; a tap on an open one reports its id to the host.
class BuildingSheetScrollLayer : public TableViewLayer {
public:
    static BuildingSheetScrollLayer* create(int32_t topBorder, int32_t bottomBorder, int32_t buildingId);
    bool init(int32_t topBorder, int32_t bottomBorder, int32_t buildingId);
    // Both borders and the id are remembered for later rebuilds, but only when the building is
    // found.
    void updateInfos(int32_t topBorder, int32_t bottomBorder, int32_t buildingId);
    void refreshView();
    void onBuildingInfoChange(engine::Payload payload);
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    bool onClick(engine::Touch* touch) override;

    // Starts as a function that does nothing, so a tap works without a host. It is called
    // unchecked: assigning an empty function would make the next tap on an open row throw.
    std::function<void(int32_t)> onSheetClicked = [](int32_t) {};

    const std::vector<std::shared_ptr<SheetCellInfo>>& getCellInfos() const { return cellInfos; }
    engine::TableView* getTableView() const { return tableView; }

private:
    // The index of a record is the index of its table row.
    std::vector<std::shared_ptr<SheetCellInfo>> cellInfos;
    int32_t buildingId = 0;
};
