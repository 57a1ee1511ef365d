#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/World/KingdomCity/ItemBoostRowWidget.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/EditBox.h"

class AsyncImageLoader;
class IQueue;

namespace engine {
class Slider;
class Texture;
class TextField;
}  // namespace engine

/// A row of the speed-up list: the free speed-up of a construction, or one speed-up item that the row uses, buys and
/// uses, or whose gift pack it opens, with a slider and a count box for using several at once.
class BoostTableViewWidget : public ItemBoostRowWidget, public engine::EditBoxDelegate {
public:
    /// Row modes.
    static constexpr int32_t kNewRow = 1;
    static constexpr int32_t kFreeRow = 2;
    static constexpr int32_t kItemRow = 3;
    /// The maximum count of a row whose items are used one at a time.
    static constexpr int32_t kNoBatch = -2;

    static BoostTableViewWidget* create() { return createScreen<BoostTableViewWidget>(); }
    ~BoostTableViewWidget() override;

    bool init();
    void updateFreeCell(const std::shared_ptr<IQueue>& queue, bool requestStarted, int32_t startedItemId);
    void updateCell(int32_t itemId, const std::shared_ptr<IQueue>& queue, UserManager::QueueType queueType,
                    bool requestStarted, int32_t startedItemId);
    bool onClick(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void update(float seconds) override;
    void onSliderPercentChanged(int32_t percent);
    void editBoxReturn(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* /*box*/, const std::string& /*text*/) override {}
    /// The purchase that a row's confirmation announced (kUiBuyAndUseBoost): only the row of that item acts.
    void onBuyAndUseBoost(engine::Payload payload);
    void onBoostStop(engine::Payload payload);

    /// How many of an item one tap may use on a job with `remainingMs` left: at most what the player holds, what
    /// finishes the job, and what the batch effect allows; kNoBatch when several cannot be used at once.
    static int32_t maximumCount(int64_t remainingMs, int32_t secondsPerItem, int32_t owned, bool hasBatchEffect,
                                int32_t batchEffectValue);
    /// The chosen count for a slider at `percent`, and the slider's percent for a count.
    static int32_t countAtPercent(int32_t maximum, int32_t percent);
    static int32_t percentOfCount(int32_t maximum, int32_t count);

    int32_t getRowMode() const { return rowMode; }
    int32_t getChosenCount() const { return chosenCount; }
    int32_t getMaximumCount() const { return maximum; }

    bool probing = false;

private:
    void prepareBatch();
    /// Sends the use of `count` of an item on a job. The values are taken before a confirmation, which may outlive
    /// the row: `row` is null then, and only the request goes out.
    static void useItems(BoostTableViewWidget* row, int32_t itemId, int32_t count, int32_t queueId,
                         UserManager::QueueType queueType, const std::string& queueUid);
    void showChosenCount();

    engine::Slider* slider = nullptr;
    engine::EditBox* countBox = nullptr;
    engine::TextField* countField = nullptr;
    std::shared_ptr<IQueue> queue;
    UserManager::QueueType queueType = UserManager::kConstructionQueue;
    int32_t rowMode = kNewRow;
    int32_t chosenCount = 1;
    int32_t maximum = 0;
};

/// The rows of the speed-up screen: the free speed-up first for a construction, then the speed-up items that fit the
/// job; and the player's alliance loyalty while one of them is sold for loyalty only and not held.
class BoostTableViewLayer : public TableViewLayer {
public:
    /// The item id of the free speed-up row.
    static constexpr int32_t kFreeRowId = 9999999;
    static constexpr float kHeaderHeight = 50;
    static constexpr float kLoyaltyHeight = 50;

    static BoostTableViewLayer* create() { return createScreen<BoostTableViewLayer>(); }
    ~BoostTableViewLayer() override;

    bool init();
    void updateTableView(const std::shared_ptr<IQueue>& queue, UserManager::QueueType queueType);
    void refreshTableView();
    void showAlliance();
    void hideAlliance();
    void onBoostStarted(engine::Payload payload);

    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    bool onClick(engine::Touch* touch) override;
    bool touchesMoved(const engine::Touches& touches, engine::Event* event) override;
    engine::Widget* getUIButton(int32_t* found) override;
    bool onGuideClick(engine::Touch* touch) override;

    const std::vector<int32_t>& getItemIds() const { return itemIds; }
    engine::Widget* getLoyaltyPanel() const { return loyaltyPanel; }
    bool isRequestStarted() const { return requestStarted; }

private:
    std::vector<BoostTableViewWidget*> shownRows() const;

    std::vector<int32_t> itemIds;
    std::shared_ptr<IQueue> queue;
    UserManager::QueueType queueType = UserManager::kConstructionQueue;
    int32_t startedItemId = -1;
    bool requestStarted = false;
    engine::Widget* loyaltyPanel = nullptr;
};

/// The speed-up screen of one running job: its progress and time left over everything the player can spend on it.
/// It closes when the job is over.
class BoostLayer : public TouchChainMiddleLayer {
public:
    /// Its rows' marks wait for `note::kUiBoostOk`, which nothing posts.
    bool waitsOutBusyMarks() const override { return true; }
    static BoostLayer* create() { return createScreen<BoostLayer>(); }
    ~BoostLayer() override;

    bool init();
    void updateBoostLayer(const std::shared_ptr<IQueue>& queue, UserManager::QueueType queueType,
                          const std::string& titleKey, bool keepOpen);
    void doUpdateBoostLayer();
    void update(float seconds) override;
    bool onClick(engine::Touch* /*touch*/) override { return false; }
    void onItemListUpdated(engine::Payload) { doUpdateBoostLayer(); }
    void onItemListPushed(engine::Payload) { doUpdateBoostLayer(); }
    void onQueueCompleted(engine::Payload payload);
    void tryLoadingPlist();
    void loadingResourceFinished(engine::Texture* texture);
    void initTableView();

    BoostTableViewLayer* getList() const { return list; }
    const std::shared_ptr<IQueue>& getQueue() const { return queue; }

private:
    void close();

    BoostTableViewLayer* list = nullptr;
    engine::Widget* header = nullptr;
    engine::Widget* background = nullptr;
    bool sheetLoading = false;
    std::shared_ptr<IQueue> queue;
    UserManager::QueueType queueType = UserManager::kConstructionQueue;
    std::shared_ptr<AsyncImageLoader> sheetLoader;
    bool keepOpen = false;
};
