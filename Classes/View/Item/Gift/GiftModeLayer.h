#pragma once

#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

class AsyncImageLoader;
struct RewardItemDesc;

namespace engine {
class Texture;
}  // namespace engine

/// One gift of the gift pack: the item, its description and gift price, what a chest or an equipment item holds, the
/// recipient's wish mark, and the button that sends it.
class GiftModeWidget : public UIWidget {
public:
    static constexpr char kLayout[] = "new/lords_new_05_1";
    static constexpr char kLineLayout[] = "new/lords_new_11_1";
    static constexpr float kLineHeight = 45;
    static constexpr float kLinesMargin = 10;

    static GiftModeWidget* create() { return createScreen<GiftModeWidget>(); }

    bool init();
    void updateItem(const std::string& targetUid, const std::string& targetName, int32_t itemId);
    void tryUpdateItem();
    void setItemName(const std::string& name);
    void setItemPrice(int32_t price);
    void updateRewardItem();
    void updateEquipmentItem();
    engine::Widget* getRewardItem(int32_t index);
    std::vector<RewardItemDesc> getRewardItemDescs() const;
    static float getItemHeight(int32_t itemId);
    bool onClick(engine::Touch* touch);

    int32_t getItemId() const { return itemId; }

private:
    engine::Widget* layoutWidget = nullptr;
    std::vector<engine::Widget*> rewardLines;
    engine::Widget* equipmentLine = nullptr;
    engine::Size baseSize;
    std::string targetUid;
    int32_t itemId = 0;
    std::string targetName;
};

/// The gifts of one kind that may be sent to the recipient, in the bag's order.
class GiftModeTableViewLayer : public TableViewLayer {
public:
    static constexpr float kHeaderHeight = 160;
    static constexpr float kBottomBorder = 150;
    static constexpr float kNominalRowHeight = 176;

    static GiftModeTableViewLayer* create() { return createScreen<GiftModeTableViewLayer>(); }

    bool init();
    void updateShopItems(const std::string& targetUid, const std::string& targetName, int32_t category);
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    bool onClick(engine::Touch* touch) override;

    const std::vector<int32_t>& getItems() const { return items; }
    const std::string& getTargetUid() const { return targetUid; }

private:
    std::string targetUid;
    std::string targetName;
    int32_t category = INT_MAX;
    std::vector<int32_t> items;
};

/// The gift pack: to whom, the five kinds of gifts as tabs, and the list of the chosen kind.
class GiftModeLayer : public TouchChainMiddleLayer {
public:
    /// The tab: 0 to 4, each the item tab one above it.
    using GiftModeCategory = int32_t;
    static constexpr char kHeaderLayout[] = "new/lords_new_26_1";
    static constexpr int32_t kCategories = 5;
    static constexpr int32_t kListZOrder = 400;

    static GiftModeLayer* create() { return createScreen<GiftModeLayer>(); }
    ~GiftModeLayer() override;

    bool init();
    void updateGiftMode(const std::string& targetUid, const std::string& targetName);
    void onGiftFavoriteListUpdated(engine::Payload payload);
    void loadingResourceFinished(engine::Texture* texture);
    void initTabWidget();
    void initShopLayer();
    void changeCategory(GiftModeCategory category);
    /// The recipient's name in the header, and his gifts of the tab.
    void showRecipient(GiftModeCategory tab);
    bool onClick(engine::Touch* touch) override;

    GiftModeCategory getCategory() const { return category; }
    GiftModeTableViewLayer* getItemTable() const { return itemTable; }
    engine::Widget* getTabWidget() const { return tabWidget; }

private:
    GiftModeTableViewLayer* itemTable = nullptr;
    engine::Widget* tabWidget = nullptr;
    engine::Widget* backgroundWidget = nullptr;
    GiftModeCategory category = 0;
    std::shared_ptr<AsyncImageLoader> resourceLoader;
    std::map<GiftModeCategory, engine::Widget*> tabs;
    std::string targetUid;
    std::string targetName;
};
