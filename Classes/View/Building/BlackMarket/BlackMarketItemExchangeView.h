#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

class BlackMarketTab1Config;
class BlackMarketTab2Config;
class MailTipsWidget;

/// One row of the exchange list: a group's title, or up to five of its exchanges.
struct NewBuildingBlackMarketTableData {
    static constexpr int32_t kTitle = 0;
    static constexpr int32_t kExchanges = 1;

    int32_t RowType = kTitle;
    std::vector<int32_t> ExchangeIds;
    std::string TitleKey;
};

using BlackMarketRows = std::vector<std::shared_ptr<NewBuildingBlackMarketTableData>>;
using BlackMarketTabs = std::vector<std::shared_ptr<BlackMarketTab1Config>>;

/// A row of the exchange list: the group's title, or five slots that each show an exchange with how many of its costs
/// the player holds. A tap on a slot opens its exchange.
class NewBuildingBlackMarketTableCell : public UIWidget {
public:
    static constexpr int32_t kSlots = 5;

    static NewBuildingBlackMarketTableCell* create() { return createScreen<NewBuildingBlackMarketTableCell>(); }
    bool init();
    void setData(std::shared_ptr<NewBuildingBlackMarketTableData> data);
    void refreshView();
    bool onClick(engine::Touch* touch);

    engine::Widget* getSlot(int32_t index) const;
    const std::shared_ptr<NewBuildingBlackMarketTableData>& getRow() const { return row; }

private:
    void fillSlot(engine::Widget* slot, int32_t exchangeId);

    std::shared_ptr<NewBuildingBlackMarketTableData> row;
    engine::Widget* slotsPanel = nullptr;
    engine::Widget* titlePanel = nullptr;
};

/// The exchanges of the selected first-level tab: each group with exchanges gives its title and rows of five.
class BlackMarketItemExchangeTableViewLayer : public TableViewLayer {
public:
    static constexpr float kTitleHeight = 60;
    static constexpr float kSlotsHeight = 150;

    static BlackMarketItemExchangeTableViewLayer* create(int32_t topBorder);
    ~BlackMarketItemExchangeTableViewLayer() override;

    bool init(int32_t topBorder);
    void selectIndex(int32_t index, int32_t topBorder);
    void refreshView(bool holdPosition);
    void onImageResourceChanged(engine::Payload payload);
    void onItemListUpdated(engine::Payload payload);
    bool onClick(engine::Touch* touch) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;

    /// The rows of one first-level tab.
    static BlackMarketRows buildRows(const BlackMarketTab1Config& tab);

    const BlackMarketRows& getRows() const { return rows; }
    engine::Widget* getEmptyTip() const { return emptyTip; }

private:
    int32_t SelectIndex = 0;
    BlackMarketTabs tabs;
    std::vector<std::shared_ptr<BlackMarketTab2Config>> groups;
    BlackMarketRows rows;
    engine::Widget* emptyTip = nullptr;
};

/// The black market's item exchange: the first-level tabs, the list of the selected one, and under the first tab a
/// hint that counts down to the end of its offers.
class BlackMarketItemExchangeView : public TouchChainMiddleLayer {
public:
    static BlackMarketItemExchangeView* create() { return createScreen<BlackMarketItemExchangeView>(); }

    bool init();
    bool onClick(engine::Touch* touch) override;
    void update(float seconds) override;
    void selectIndex(int32_t index);
    void refreshView(bool flag);
    std::string getTipStr() const;
    void initTabBtns();
    void initTableView(int32_t topBorder);
    void initTip();

    BlackMarketItemExchangeTableViewLayer* getList() const { return list; }
    engine::Widget* getTabPanel() const { return tabPanel; }
    MailTipsWidget* getTip() const { return tip; }
    int32_t getSelectIndex() const { return SelectIndex; }
    int64_t getTipEndTime() const { return TipEndTime; }

private:
    engine::Widget* background = nullptr;
    engine::Widget* tabBar = nullptr;
    engine::Widget* tabPanel = nullptr;
    BlackMarketTabs tabs;
    int32_t SelectIndex = 0;
    BlackMarketItemExchangeTableViewLayer* list = nullptr;
    MailTipsWidget* tip = nullptr;
    float tipHeight = 0;
    int64_t TipEndTime = 0;
};
