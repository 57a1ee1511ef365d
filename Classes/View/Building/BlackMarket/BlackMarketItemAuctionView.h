#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/Building/BlackMarket/BlackMarketItemAuctionResultPopupView.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

class BlackMarketItemAuctionTableViewLayer;

/// The auction of one type: what is on sale, its price and time left, the next bid with its button and the tick that
/// bids anonymously, and under them the auction's history. The results that the server announces for this type are
/// shown one at a time.
class BlackMarketItemAuctionView : public TouchChainMiddleLayer {
public:
    static BlackMarketItemAuctionView* create() { return createScreen<BlackMarketItemAuctionView>(); }
    ~BlackMarketItemAuctionView() override;

    bool init();
    bool onClick(engine::Touch* touch) override;
    void update(float seconds) override;
    void setAuctionType(int32_t type);
    void initTableView();
    void selectIndex(int32_t index);
    void refreshView(bool flag);
    void doWhenDataUpdate(engine::Payload payload);
    void doWhenAuctionEnd(engine::Payload payload);
    void showActualDetail();
    void hideActualDetail();
    void getDataFromServer() {}
    void initTopWidgets();
    void initTabButtons();
    void initBottomWidgets();

    int32_t getAuctionType() const { return AuctionType; }
    int32_t getSelectIndex() const { return SelectIndex; }
    bool isDetailShown() const { return DetailShown; }
    size_t queuedResults() const { return results.size(); }
    BlackMarketItemAuctionTableViewLayer* getHistoryList() const { return historyList; }
    engine::Widget* getTopPanel() const { return topPanel; }
    engine::Widget* getBidPanel() const { return bidPanel; }
    engine::Widget* getTabPanel() const { return tabPanel; }

private:
    /// Asks for the bid, once the player has confirmed it.
    void bid();
    static void sendBid(int32_t recordId, int64_t price, int32_t anonymous);
    void showNextResult();

    int32_t AuctionType = 0;
    int32_t AuctionId = 0;
    engine::Widget* background = nullptr;
    engine::Widget* topPanel = nullptr;
    engine::Widget* tabBar = nullptr;
    engine::Widget* tabPanel = nullptr;
    BlackMarketItemAuctionTableViewLayer* historyList = nullptr;
    engine::Widget* bidPanel = nullptr;
    bool DetailShown = false;
    bool DetailMoving = false;
    int32_t SelectIndex = -1;
    float pictureHomeX = 0;
    std::vector<std::unique_ptr<BlackMarketItemAuctionResultInfo>> results;
};
