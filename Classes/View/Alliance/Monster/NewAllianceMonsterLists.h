#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Classes/Data/HistoryInfo.h"
#include "Classes/Plugin/Value.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Mail/Rows/MailMessageItemWidget.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

class AllianceMonsterSoulLogData;

/// A member's line of the soul log: the name, how often the member gave souls, and how many.
class NewAllianceMonsterLogWidget : public UIWidget {
public:
    static constexpr char kLayout[] = "new/league_main_01_shop11_1";

    static NewAllianceMonsterLogWidget* create() { return createScreen<NewAllianceMonsterLogWidget>(); }
    bool init();
    void updateMemberInfo(const std::shared_ptr<AllianceMonsterSoulLogData>& member);
};

/// The soul log of the alliance monster: a line per member, most souls first.
class NewAllianceMonsterLogTableViewLayer : public TableViewLayer {
public:
    static constexpr float kRowHeight = 30;
    static constexpr float kBottomBorder = 250;

    static NewAllianceMonsterLogTableViewLayer* create() { return createScreen<NewAllianceMonsterLogTableViewLayer>(); }
    ~NewAllianceMonsterLogTableViewLayer() override;

    bool init();
    /// Asks for the log.
    void updateInfo();
    void onAllianceMonsterLogRefresh(engine::Payload payload);

    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    bool onClick(engine::Touch*) override { return false; }

    const std::vector<std::shared_ptr<AllianceMonsterSoulLogData>>& getLogs() const { return logs; }
    engine::Widget* getEmptyTip() const { return emptyTip; }

private:
    std::vector<std::shared_ptr<AllianceMonsterSoulLogData>> logs;
    engine::Widget* emptyTip = nullptr;
};

/// The call history of the alliance's monsters, paged from the server, newest first, with a row for more.
class NewAllianceMonsterTableViewLayer : public TableViewLayer {
public:
    static constexpr float kBottomBorder = 240;
    static constexpr float kTopRoom = 305 + 64;

    static NewAllianceMonsterTableViewLayer* create() { return createScreen<NewAllianceMonsterTableViewLayer>(); }
    ~NewAllianceMonsterTableViewLayer() override;

    bool init();
    /// Starts again from the first page.
    void setCurrentSelectIndex();
    void getRecordDataFromServer(int32_t page);
    void doWhenRecordDataBack(engine::Payload payload);
    /// Reads one reply into the paging record.
    void addRecords(const ValueMap& reply);
    void resetData();
    void onMoreClicked();
    MailMessageItemWidget* createItem(int32_t index) override;
    void updateItem(MailMessageItemWidget* item, int32_t index);

    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    bool onClick(engine::Touch* touch) override;

    const std::vector<MailMessageItemWidget::Item>& getRows() const { return rows; }
    engine::Widget* getEmptyTip() const { return emptyTip; }

private:
    std::vector<MailMessageItemWidget::Item> rows;
    std::vector<float> heights;
    engine::Widget* emptyTip = nullptr;
    std::map<int32_t, HistoryInfo> records;
    /// Wears the mark of the next page that the load-more row asked for, which a scroll does not end.
    engine::Node* pageWait = nullptr;
};
