#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Constants/Containers.h"
#include "Classes/Plugin/Value.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

/// One row of the event history: a section's title, a past event's header, or one of its standings.
struct HistoryItemInfo {
    enum Kind : int32_t {
        kSectionTitle = 0,
        kEventHeader = 1,
        kKingdomStanding = 2,
        kAllianceStanding = 3,
        kPlayerStanding = 4,
        kCampStanding = 5,
    };

    int32_t kind = kSectionTitle;
    std::string titleKey;
    int64_t startTime = 0;
    int64_t endTime = 0;
    /// The server's record of the standing; for a header, the event's first standing.
    ValueMap standing;
    int32_t eventId = 0;
    std::string eventName;

    /// "(ABC)Name", or the name alone without a short name.
    std::string displayName() const;
};

/// The body of a cell of the history: the layout of the kind of row that it shows, each kind in a slot of its own.
class NewEventHistoryTableViewWidget : public UIWidget {
public:
    static constexpr float kBodyHeight = 85;
    static constexpr float kSectionHeight = 80;
    static constexpr float kSectionY = 24;

    static NewEventHistoryTableViewWidget* create() { return createScreen<NewEventHistoryTableViewWidget>(); }
    ~NewEventHistoryTableViewWidget() override;

    bool init();
    void onExit() override;
    bool onClick(engine::Touch* touch);
    void updateCell(HistoryItemInfo row);
    void updateDesc();
    void updateTitle();
    void updateTitleWithText();
    void updateItem();
    void updateKingdomItem();
    void initDesc();
    void initTitle();
    void initTitleWithText();
    void initItem();
    void initKingdomItem();
    void doUpdateTitle(engine::Widget* panel);
    void doUpdateKingdomRank(engine::Widget* standing, int32_t rank);

    const HistoryItemInfo& getRow() const { return row_; }
    engine::Widget* getSectionSlot() const { return section_; }
    engine::Widget* getHeaderSlot() const { return header_; }
    engine::Widget* getStandingSlot() const { return standing_; }

private:
    /// Loads a layout into one slot, first emptying every slot: a recycled body that changes kind keeps nothing of
    /// the kind it showed before.
    void loadSlot(engine::Widget*& slot, const char* layout);
    void clearSlots();

    engine::Widget* section_ = nullptr;
    engine::Widget* header_ = nullptr;
    engine::Widget* standing_ = nullptr;
    HistoryItemInfo row_;
};

/// The table of the history, a row for each section, event and standing.
class NewEventHistoryTableViewLayer : public TableViewLayer {
public:
    static constexpr float kTopRoom = 80 + 25;
    static constexpr float kBottomRoom = 150;
    static constexpr float kDefaultCellHeight = 100;

    static NewEventHistoryTableViewLayer* create() { return createScreen<NewEventHistoryTableViewLayer>(); }
    ~NewEventHistoryTableViewLayer() override;

    bool init();
    bool onClick(engine::Touch* touch) override;
    void updateTableView();
    void initHistoryDatas();
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Widget* createItem(int32_t index) override;

    const std::vector<HistoryItemInfo>& getRows() const { return rows_; }

private:
    std::vector<HistoryItemInfo> rows_;
};

/// The history tab: asks for the past events each time it is shown and lists them with their standings.
class NewEventHistoryLayer : public TouchChainMiddleLayer {
public:
    static constexpr int32_t kTablePriority = 400;

    static NewEventHistoryLayer* create() { return createScreen<NewEventHistoryLayer>(); }
    ~NewEventHistoryLayer() override;

    bool init();
    bool onClick(engine::Touch*) override { return false; }
    void updateHistoryLayer();
    void onEventHistoryUpdated(engine::Payload payload);
    void refreshView();
    void initTableView();

    NewEventHistoryTableViewLayer* getTable() const { return table_; }
    /// While the history asked for has not come.
    bool isWaiting();

private:
    NewEventHistoryTableViewLayer* table_ = nullptr;
};
