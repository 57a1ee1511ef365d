#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/World/KingdomCity/ItemBoostRowWidget.h"
#include "Engine/Core/NotificationCenter.h"

class AsyncImageLoader;
namespace engine {
class Texture;
}  // namespace engine

/// An item that adds kingdom score: used while the score has room for it.
class WorldKindomScoreTableViewWidget : public ItemBoostRowWidget {
public:
    static WorldKindomScoreTableViewWidget* create() { return createScreen<WorldKindomScoreTableViewWidget>(); }

protected:
    /// The score's list shows no count on a row that offers a gift pack.
    bool showsGiftPackCount() const override { return false; }
    /// An alliance-store item that the loyalty covers is bought and used without a question.
    bool confirmsLoyaltyPurchase() const override { return false; }
    /// A full score refuses the item; one that would pass the maximum asks first.
    void useHeld(const std::shared_ptr<ItemConfig>& item) override;
};

/// The items that add kingdom score, held or to buy.
class WorldKindomScoreTableViewLayer : public TableViewLayer {
public:
    /// The kind of item that adds kingdom score.
    static constexpr int32_t kViewType = 30;
    static constexpr float kBottomBorder = 150;

    static WorldKindomScoreTableViewLayer* create() { return createScreen<WorldKindomScoreTableViewLayer>(); }
    bool init();

    void updateTableView();
    void refreshTableView();
    void onItemListUpdated(engine::Payload payload);
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    bool onClick(engine::Touch* touch) override;

    const std::vector<int32_t>& getItemIds() const { return itemIds_; }

private:
    std::vector<int32_t> itemIds_;
    int32_t startedItemId_ = -1;
    bool boostStarted_ = false;
};

/// The kingdom's score against its maximum, and the items that raise it.
class WorldKindomScoreLayer : public TouchChainMiddleLayer {
public:
    /// Its rows' marks wait for `note::kUiBoostOk`, which nothing posts.
    bool waitsOutBusyMarks() const override { return true; }
    static constexpr float kListGap = 32;

    static WorldKindomScoreLayer* create() { return createScreen<WorldKindomScoreLayer>(); }
    bool init();

    void updateLayer(const std::string& title);
    /// The kingdom whose score the screen shows, asked for again after each item used or bought on it.
    void setKingdom(int32_t serverId) { serverId_ = serverId; }
    void doUpdateMoveCityLayer();
    void refreshProgressBarUI(engine::Payload payload = nullptr);
    void onItemListUpdated(engine::Payload) { doUpdateMoveCityLayer(); }
    void onItemListPushed(engine::Payload) { doUpdateMoveCityLayer(); }
    void loadingResourceFinished(engine::Texture* texture);
    void tryLoadingPlist();
    void initTableView();
    void onQueueCompleted(engine::Payload) {}
    void onItemSpent(engine::Payload payload);
    bool onClick(engine::Touch* touch) override;

    WorldKindomScoreTableViewLayer* getList() const { return list_; }
    engine::Widget* getProgressPanel() const { return progressPanel_; }

private:
    engine::Widget* background_ = nullptr;
    engine::Widget* progressPanel_ = nullptr;
    WorldKindomScoreTableViewLayer* list_ = nullptr;
    std::shared_ptr<AsyncImageLoader> sheetLoader_;
    bool sheetLoading_ = false;
    int32_t serverId_ = 0;
};
