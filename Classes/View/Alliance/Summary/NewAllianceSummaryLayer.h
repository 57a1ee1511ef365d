#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Forward.h"

/// One row of the statistics: the heading of a block, or a line of it.
struct AllianceSummaryTableInfo {
    enum Type : int32_t { Title = 0, Item = 1 };

    Type type = Item;
    /// The place of a line within its block, from 0; -1 for a heading.
    int32_t index = -1;
    /// A heading's text key.
    std::string title;
    /// A line's member nickname, or the text key of a statistic's caption.
    std::string name;
    std::string value;
    /// Whether `name` is a caption's key; a nickname is shown as it stands.
    bool nameIsKey = false;
};

/// A place above 0 with thousand separators, or the text that says there is none.
std::string getRankString(int32_t place);

/// One cell of the statistics: a heading or a striped line, the player's own line marked.
class NewAllianceSummaryWidget : public UIWidget {
public:
    static constexpr char kTitleLayout[] = "new/league_main_08_property01_1";
    static constexpr char kItemLayout[] = "new/league_main_08_property02_1";
    static constexpr float kWidth = 640;
    static constexpr float kTitleHeight = 60;
    static constexpr float kItemHeight = 35;

    static NewAllianceSummaryWidget* create() { return createScreen<NewAllianceSummaryWidget>(); }
    bool init();
    void onExit() override;
    void updateSummary(const AllianceSummaryTableInfo& row);

    engine::Widget* getTitlePanel() const { return titlePanel; }
    engine::Widget* getItemPanel() const { return itemPanel; }

private:
    void initTop();
    void initItem();
    void updateTop();
    void updateItem();

    engine::Widget* titlePanel = nullptr;
    engine::Widget* itemPanel = nullptr;
    AllianceSummaryTableInfo row;
};

/// The members by power, then the statistics of the table's blocks, of one alliance.
class NewAllianceSummaryTableViewLayer : public TableViewLayer {
public:
    static constexpr float kBottomBorder = 150;

    static NewAllianceSummaryTableViewLayer* create() { return createScreen<NewAllianceSummaryTableViewLayer>(); }
    bool init();
    bool onClick(engine::Touch* touch) override;
    /// The rows anew from the statistics stored for the alliance; without any, the rows stay.
    void updateSummary(const std::string& allianceId);
    void addTitle(const std::string& titleKey);
    void addInfo(AllianceSummaryTableInfo::Type type, const std::string& name, const std::string& value, int32_t index,
                 bool nameIsKey = false);

    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Widget* createItem(int32_t index) override;

    const std::vector<AllianceSummaryTableInfo>& getRows() const { return rows; }

private:
    void addStatistics(const ValueMap& figures);

    std::string allianceId;
    std::vector<AllianceSummaryTableInfo> rows;
};

/// An alliance's statistics screen.
class NewAllianceSummaryLayer : public TouchChainMiddleLayer {
public:
    static NewAllianceSummaryLayer* create() { return createScreen<NewAllianceSummaryLayer>(); }
    bool init();
    bool onClick(engine::Touch* touch) override;

    /// Asks for the alliance's members and statistics, and waits for both.
    void updateSummary(const std::string& allianceId);
    void initTableViewLayer();

    NewAllianceSummaryTableViewLayer* getTable() const { return table; }
    engine::ColorLayer* getMask() const { return mask; }

private:
    void onFiguresArrived(engine::Payload payload);

    engine::Widget* root = nullptr;
    engine::ColorLayer* mask = nullptr;
    /// Wears the wait for the member list, as the root wears the one for the statistics.
    engine::Widget* memberWait = nullptr;
    NewAllianceSummaryTableViewLayer* table = nullptr;
    std::string allianceId;
};
