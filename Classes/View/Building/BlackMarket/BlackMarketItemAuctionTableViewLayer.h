/*
 * Keeps the state behind an auction's history list and declares the steps that fill and draw it.
 * BlackMarketItemAuctionView creates the layer with a type and an id, then passes on the chosen
 * tab, 1 or 2, through setCurrentSelectIndex. The histories are kept by an integer key, apart from
 * the row items that the table shows.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Data/HistoryInfo.h"
#include "Classes/View/Mail/Rows/MailMessageItemWidget.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Core/NotificationCenter.h"

/// The history of an auction type under two tabs: the player's own auction messages, and who won what. The server
/// sends it a page at a time; the last row asks for the next page while there are more.
class BlackMarketItemAuctionTableViewLayer : public TableViewLayer {
public:
    static constexpr float kBottomBorder = 240;

    static BlackMarketItemAuctionTableViewLayer* create(int32_t auctionType, int32_t auctionId);
    ~BlackMarketItemAuctionTableViewLayer() override;

    bool init(int32_t auctionType, int32_t auctionId);
    void initHistoryInfo();
    void setCurrentSelectIndex(int32_t index);
    void getRecordDataFromServer(int32_t index, int32_t page);
    void doWhenRecordDataBack(engine::Payload payload);
    void resetData();
    void onMoreClicked();
    bool onClick(engine::Touch* touch) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    void updateItem(engine::Widget* widget, int32_t index);

    // Refers to the layer's own vector, so a caller must not keep it beyond the layer's life.
    const std::vector<MailMessageItemWidget::Item>& getRows() const { return rows; }
    // The caller shares ownership, so a history it holds outlives its entry in the map.
    std::shared_ptr<HistoryInfo> getHistory(int32_t key) const;
    engine::Widget* getEmptyTip() const { return emptyTip; }
    int32_t getAuctionType() const { return AuctionType; }

private:
    // Const, so it can add to the history passed in but not to rows or histories.
    void addAuctionHistory(HistoryInfo& history, const ValueVector& lines) const;
    void addMyHistory(HistoryInfo& history, const ValueVector& lines) const;

    std::vector<MailMessageItemWidget::Item> rows;
    std::vector<float> heights;
    // Plain pointers: erasing an entry does not delete its widget.
    std::map<int32_t, engine::Widget*> rowWidgets;
    // Starts at -1, which matches neither tab.
    int32_t SelectIndex = -1;
    int32_t AuctionType = 0;
    std::map<int32_t, std::shared_ptr<HistoryInfo>> histories;
    engine::Widget* emptyTip = nullptr;
};
