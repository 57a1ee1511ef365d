#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/Alliance/Gift/NewAllianceGiftWidget.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Core/NotificationCenter.h"

class AsyncImagesLoader;
class NewAllianceGiftLayer;

namespace engine {
class ColorLayer;
}

/// The gifts, then the row for the next page while the server holds more, then the closing text.
class NewAllianceGiftTableViewLayer : public TableViewLayer {
public:
    static constexpr float kBottomBorder = 150;
    static constexpr float kDefaultCellHeight = 104;
    static constexpr float kGiftRowHeight = 107;
    static constexpr float kMoreRowHeight = 70;
    static constexpr float kLastRowHeight = 170;
    /// The rows are filled again from their records every this many frames, so that their times count down.
    static constexpr int64_t kRefillFrames = 10;

    static NewAllianceGiftTableViewLayer* create() { return createScreen<NewAllianceGiftTableViewLayer>(); }
    ~NewAllianceGiftTableViewLayer() override;

    bool init();
    void updateGifts();
    /// Rebuilds the rows, keeping the view's distance from the end of the list.
    void updateGiftsInPlace();
    void onGiftItemClicked(engine::Widget* item, engine::Touch* touch);
    void onGetGiftReward(engine::Payload payload);
    void onGiftListUpdated(engine::Payload payload);
    void update(float seconds) override;
    void resetTableView() override;

    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    bool onClick(engine::Touch* touch) override;

    /// The rows for the gift ids shown, the ids received, the server's total and its page size.
    static std::vector<AllianceGiftCellInfo> giftRows(const std::vector<int32_t>& shown, size_t received, int32_t total,
                                                      int32_t perPage);
    const std::vector<AllianceGiftCellInfo>& getRows() const { return rows; }

private:
    NewAllianceGiftLayer* getGiftLayer();
    /// Whether a row's open or clear request is on its way.
    bool isRowBusy();
    void startRowRequest(engine::Widget* button, const char* relay);
    /// Asks for the page, unless a page asked for still waits; `button` shows the wait.
    void askForMore(int32_t page, engine::Widget* button);
    /// A row that asks for the page waited for, drawn again, shows the wait on its button.
    void showAskingForMore(int32_t page, engine::Widget* button);
    /// The wait for more ended otherwise than on its page: the rows give their buttons back.
    void onMoreWaitEnded(engine::Payload payload);

    std::vector<AllianceGiftCellInfo> rows;
    int64_t frames = 0;
    /// Wears the mark of the rows' one request, so that a scroll or a refill does not end it.
    engine::Node* rowWait = nullptr;
    /// Wears the mark of the page asked for by the row that asks for more, as the rows are drawn again (on every
    /// gift that the server pushes).
    engine::Node* moreWait = nullptr;
    int32_t morePage = 0;
};

/// The alliance's gifts: the gift level and its experience, the bars that open a batch and clear every done gift,
/// and the list.
class NewAllianceGiftLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kLevelLayout[] = "new/league_main_11_gift_01_1";
    static constexpr char kBarLayout[] = "new/league_main_11_gift_02_1";
    static constexpr float kLevelRoom = 135;
    static constexpr float kBarRoom = 65;

    static NewAllianceGiftLayer* create() { return createScreen<NewAllianceGiftLayer>(); }
    ~NewAllianceGiftLayer() override;

    bool init();
    /// Loads the first page anew.
    void updateGift();
    void onGiftListUpdated(engine::Payload payload);
    void onCleanUpGift(engine::Payload payload);
    void loadingResourceFinished();
    void initTableViewLayer();
    void updateGiftInfo();
    bool onClick(engine::Touch* touch) override;

    NewAllianceGiftTableViewLayer* getList() const { return list; }
    engine::Widget* getLevelPanel() const { return levelPanel; }
    engine::Widget* getOpenAllBar() const { return openAllBar; }
    engine::Widget* getCleanAllBar() const { return cleanAllBar; }
    bool isOpenAllShown() const { return openAllShown; }

private:
    void cleanUpAll();
    void openAll();
    void onOpenedAll(engine::Payload payload);

    NewAllianceGiftTableViewLayer* list = nullptr;
    engine::Widget* background = nullptr;
    engine::Widget* levelPanel = nullptr;
    engine::Widget* openAllBar = nullptr;
    engine::Widget* cleanAllBar = nullptr;
    engine::Widget* openAllButton = nullptr;
    engine::Widget* cleanAllButton = nullptr;
    engine::ColorLayer* mask = nullptr;
    std::shared_ptr<AsyncImagesLoader> sheetLoader;
    bool openAllShown = false;
};
