#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/ItemWidget.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Core/NotificationCenter.h"

class ItemConfig;
class ItemDesc;

/// The list of item rows that the bag shows under its tabs and that other screens embed to offer items of one kind.
/// It chooses and orders the rows, owns what their buttons do (buy, use, buy and use, the free energy), asks the
/// confirmations, sends the requests and keeps one request at a time: the busy mark on the list, which its own reply,
/// its refusal, 30 seconds or the close ends.
class ItemTableViewLayer : public TableViewLayer {
public:
    using Mode = ItemWidget::ButtonMode;
    using ItemInfo = ItemWidget::ItemInfo;

    /// One row before it becomes a row widget.
    struct ShopItem {
        std::shared_ptr<ItemDesc> desc;
        Mode mode = Mode::Plain;
        /// kPinnedRow to pin the row at the top; another value below -99, or the free-energy id, is a special row
        /// whose id is this value.
        int32_t specialId = 0;
        /// The player's timed copy that the row stands for; 0 otherwise.
        int32_t timeItemId = 0;
        /// The free-energy row's mark of a claim left: kFreeEnergyId, else kNoClaimLeft.
        int32_t extra = 0;
    };
    /// Whether an item is listed, and with which buttons.
    using Predicate = std::function<std::pair<bool, Mode>(const std::shared_ptr<ItemDesc>&)>;

    static constexpr int32_t kPinnedRow = ItemWidget::kAllianceSoulId;
    static constexpr int32_t kFreeEnergyId = ItemWidget::kFreeEnergyId;
    static constexpr int32_t kNoClaimLeft = -1;
    static constexpr float kDefaultCellHeight = 176;
    static constexpr float kBottomBorderHeight = 150;
    /// What a second tap must wait after the last action.
    static constexpr int64_t kTapIntervalMs = 19;
    /// The search that matches every item.
    static constexpr const char* kEverything = "";

    static ItemTableViewLayer* create() { return createScreen<ItemTableViewLayer>(); }
    ~ItemTableViewLayer() override;

    bool init();
    void setBordersAndReset(float top, float bottom);
    void setTopAddHight(int32_t add);
    void setBottomHight(int32_t add);
    void changeViewArea(int32_t top);
    void setCurrentTab(int32_t tab) { currentTab = tab; }

    /// The bag's fill for a first-level tab kind (1 store, 2 alliance store, 3 the player's items) and a
    /// second-level tab type, whose negative value matches every item.
    void updateShopItems(int32_t tab2Type, int32_t tab1Type, const std::string& search, bool holdPosition);
    /// The player's items, or the store's items of the tab.
    void updateShopItems(int32_t tab, bool myItems);
    /// Exactly these rows, sorted and completed.
    void updateShopItems(const std::vector<ShopItem>& items, int32_t top, bool holdPosition);
    void updatePredicateItems(const Predicate& predicate, int32_t top, bool holdPosition);
    void updateItemsIf(const Predicate& predicate, bool holdPosition);
    void updateMyItems(const std::string& search, bool holdPosition);
    void updateItems(std::vector<ShopItem> candidates, bool holdPosition);
    /// Refreshes the rows on show.
    void updateItems();

    void setButtonsEnabled(bool enabled);
    bool isButtonsEnabled() const;
    /// Gives the rows back after an action of the hosting screen was refused or got no answer: no row waits and
    /// every button takes taps again.
    void releaseRows();
    void setFavoriteEnabled(bool enabled) { favoriteEnabled = enabled; }
    void doRefreshOnItemUsed();
    void doUseItem(int32_t itemId, int32_t count);
    void buyItem(ItemWidget* row, int32_t itemId, bool useAfterBuy);
    bool isTimeValid() const;

    static bool isLevelUpChest(const std::shared_ptr<ItemConfig>& rule);
    static bool isXpItem(const std::shared_ptr<ItemDesc>& desc);
    static bool isEnergyItem(const std::shared_ptr<ItemDesc>& desc);
    static bool isVipPointItem(const std::shared_ptr<ItemDesc>& desc);
    static void addShopItem(const std::shared_ptr<ItemDesc>& desc, std::vector<ShopItem>& list);
    /// Whether an item's name holds the search; an empty search matches every item.
    static bool matchesSearch(const std::string& name, const std::string& search, bool ignoreCase);
    /// The rows in the order the bag shows them: `myItems` for the bag order, else the store order; the reverse
    /// settings of tab types 1 and 2 turn the bag order round.
    static void sortRows(std::vector<ShopItem>& rows, bool myItems, int32_t tabType);

    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    void tableCellWillRecycle(engine::TableView* table, engine::TableViewCell* cell) override;
    bool onClick(engine::Touch* touch) override;
    bool touchesMoved(const engine::Touches& touches, engine::Event* event) override;
    void updateTableViewStatus(float seconds) override;
    engine::Widget* getUIButton(int32_t* kind) override;
    bool getUIButtonInfo(engine::Vec2* position, engine::Size* size, int32_t* index) override;

    const std::vector<std::shared_ptr<ItemInfo>>& getRows() const { return rows; }
    /// A request of the list, or of the screen that hosts it, waits for its outcome: the rows take no taps.
    bool isWaiting() const;

    std::function<void(ItemWidget*, int32_t)> buyHandler = [](ItemWidget*, int32_t) {};
    std::function<void(ItemWidget*, int32_t, int32_t)> useHandler = [](ItemWidget*, int32_t, int32_t) {};
    std::function<void(ItemWidget*, int32_t)> buyAndUseHandler = [](ItemWidget*, int32_t) {};
    std::function<void(ItemWidget*, int32_t)> freeEnergyHandler = [](ItemWidget*, int32_t) {};

protected:
    /// Orders the candidates as this list shows them: the pinned row first, the others sorted, and the free-energy
    /// row where the hosting screen asked for it.
    virtual void arrangeRows(std::vector<ShopItem>& candidates) const;
    /// The checks of an experience, energy or VIP item before it is used or bought; true when the action stops
    /// there (an alert or a question was shown). `ok` and `cancel` answer a question.
    virtual bool stopsForItemKind(const std::shared_ptr<ItemDesc>& desc, const std::shared_ptr<ItemConfig>& rule,
                                  int32_t count, bool buying, const std::function<void()>& ok,
                                  const std::function<void()>& cancel);
    /// The row that the tutorial's "use" step points at.
    virtual bool isTutorialRow(const ItemInfo& info) const;
    /// The whole bag came anew.
    virtual void onItemListPushed(engine::Payload payload);
    /// The random move of the city, started from a row.
    virtual void moveCityRandomly(int32_t itemId);
    /// Whether the lord's rename, opened from a row's use button, closes the bag too once it succeeds.
    virtual bool renameClosesBag() const { return true; }

    void clearRowMarks();
    /// Stamps the tap, so that a second one within the tap interval does nothing.
    void stampAction();
    /// The busy mark of the request about to be sent for the item's row, which shows the wait; `reply` is the
    /// request's success and `ended` what the mark announces at each of its ends.
    void waitFor(int32_t itemId, const std::string& reply, const std::string& ended);
    /// The ends of the waits of a use, a purchase and a change made on a name or head screen.
    void onUseEnded(engine::Payload payload);
    void onPurchaseEnded(engine::Payload payload);
    void onChangeEnded(engine::Payload payload);

    std::vector<std::shared_ptr<ItemInfo>> rows;
    int32_t currentTab = INT_MAX;
    bool myItemsOnly = false;
    bool buttonsEnabled = true;
    int64_t lastActionTime = 0;
    bool favoriteEnabled = false;
    int32_t useAllItemId = 0;
    int32_t useAllCount = 0;
    bool bottomChanged = false;
    bool myItemsTab = false;
    engine::Widget* tutorialUseButton = nullptr;
    /// The item whose row shows the wait; read only while the list's mark waits.
    int32_t waitingItemId = 0;
    /// What this list's waits announce as they end, each list its own: every open list hears every notification.
    std::string useEnded;
    std::string purchaseEnded;
    std::string changeEnded;

private:
    void onUse(ItemWidget* row, int32_t itemId, int32_t count);
    void onBuyAndUse(ItemWidget* row, int32_t itemId);
    void onFreeEnergy(ItemWidget* row, int32_t itemId);
    /// Items that open a screen of their own rather than being used here; true when the item is one.
    bool openOwnScreen(int32_t itemId, bool withOrigin);
    void updateItem(ItemWidget* row, const std::shared_ptr<ItemInfo>& info);
    std::vector<ItemWidget*> shownRows() const;
    void reloadHoldingRows();
    void onRowsReleased(engine::Payload payload);
    void onMultipleChoiceDone(engine::Payload payload);
    void onConfirmUseAll(engine::Payload payload);
    void onConfirmUseOne(engine::Payload payload);
    /// Whether this list's use asked last, so that the answers to the questions of a use are its own; every open list
    /// hears them.
    bool isAsking() const;
    /// isAsking(), and the question is answered.
    bool takeAnswer();
};
