#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"

/// One right of the king: a heading and its paragraph.
struct KingPowerRightsInfo {
    /// A language key.
    std::string title;
    /// A language key, or a text already filled in.
    std::string text;
};

/// A right of the king, as high as its paragraph.
class WorldKingPowerRightsWidget : public UIWidget {
public:
    static constexpr char kLayout[] = "new/kingship_02_1";
    static constexpr float kTextWidth = 590;

    static WorldKingPowerRightsWidget* create() { return createScreen<WorldKingPowerRightsWidget>(); }
    bool init();
    void updateInfo(KingPowerRightsInfo info);
};

/// The three rights of the king, each row as high as its text.
class WorldKingPowerRightsTableViewLayer : public TableViewLayer {
public:
    static constexpr float kBottomBorder = 150;
    /// Below and above a row's paragraph.
    static constexpr float kRowPadding = 100;

    static WorldKingPowerRightsTableViewLayer* create() { return createScreen<WorldKingPowerRightsTableViewLayer>(); }
    bool init();

    void updateTitles(int32_t index);
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    bool onClick(engine::Touch*) override { return false; }

    const std::vector<KingPowerRightsInfo>& getRows() const { return rows_; }
    const std::vector<float>& getRowHeights() const { return rowHeights_; }

private:
    std::vector<KingPowerRightsInfo> rows_;
    std::vector<float> rowHeights_;
    int32_t index_ = 0;
};

/// The king's rights, a page to read.
class WorldKingPowerRightsLayer : public TouchChainMiddleLayer {
public:
    static WorldKingPowerRightsLayer* create() { return createScreen<WorldKingPowerRightsLayer>(); }
    bool init();

    void updateInfo(const std::string& title);
    void doUpdateInfo();
    bool onClick(engine::Touch* touch) override;

    WorldKingPowerRightsTableViewLayer* getList() const { return list_; }

private:
    engine::Widget* background_ = nullptr;
    WorldKingPowerRightsTableViewLayer* list_ = nullptr;
};
