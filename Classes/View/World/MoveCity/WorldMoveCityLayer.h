#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Classes/View/World/KingdomCity/ItemBoostRowWidget.h"
#include "Engine/Core/NotificationCenter.h"

class AsyncImageLoader;
class Item;

namespace engine {
class Texture;
}

/// One move-city item of the list: a copy that the player holds, with its count and the time it has left, or the item
/// to buy where the player holds none. Its button hands the move to the world controller.
class WorldMoveCityTableViewWidget : public BoostWaitRow {
public:
    static WorldMoveCityTableViewWidget* create() { return createScreen<WorldMoveCityTableViewWidget>(); }

    bool init();
    void updateCell(int32_t entry, int32_t targetX, int32_t targetY, int32_t targetServerId, bool boostStarted,
                    int32_t startedItemId);
    void initItem();
    bool onClick(engine::Touch* touch);
    void onBoostStarted(engine::Payload payload) override;
    void update(float seconds) override;

    int32_t getItemId() const { return itemId; }
    int32_t getHeldCopyId() const { return heldCopyId; }

private:
    /// The copy that the row shows: a timed one of that id, else the bag's.
    std::shared_ptr<Item> heldCopy() const;
    void showTimeLeft();
    static void moveCity(int32_t item, engine::Vec3 target, int32_t copy);

    int32_t heldCopyId = 0;
    int32_t itemId = 0;
    int32_t targetX = 0;
    int32_t targetY = 0;
    int32_t targetServerId = 0;
};

/// The move-city items that the world controller offers for the target, a row each.
class WorldMoveCityTableViewLayer : public TableViewLayer {
public:
    /// Entries at or above this stand for a held copy: its id plus this.
    static constexpr int32_t kHeldCopyBase = 1000000000;
    static constexpr float kBottomBorder = 150;

    static WorldMoveCityTableViewLayer* create() { return createScreen<WorldMoveCityTableViewLayer>(); }
    ~WorldMoveCityTableViewLayer() override;

    bool init();
    void updateTableView(int32_t x, int32_t y, int32_t serverId);
    void refreshTableView();
    void onBoostStarted(engine::Payload payload);
    bool onClick(engine::Touch* touch) override;

    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;

    /// The rows of the player's items, as the list shows them: held copies and items to buy.
    static std::vector<int32_t> buildEntries(const std::vector<int32_t>& itemIds);
    const std::vector<int32_t>& getEntries() const { return entries; }

private:
    std::vector<int32_t> entries;
    int32_t startedItemId = -1;
    bool boostStarted = false;
    int32_t targetX = 0;
    int32_t targetY = 0;
    int32_t targetServerId = 0;
};

/// The full-screen choice of the item that moves the player's city to a tile: the target over the list, and the
/// player's alliance loyalty while items of the alliance store are on offer.
class WorldMoveCityLayer : public TouchChainMiddleLayer {
public:
    /// Its rows' marks wait for `note::kUiBoostOk`, which nothing posts.
    bool waitsOutBusyMarks() const override { return true; }
    static constexpr char kHeaderLayout[] = "new/speed_up_001_1";
    static constexpr char kLoyaltyLayout[] = "new/lords_new_55_1";
    static constexpr char kSheetTexture[] = "plist/item-citybuff-0.pvr.ccz";
    static constexpr char kSheetPlist[] = "plist/item-citybuff-0.plist";
    /// The header's height under the resource bar, and the loyalty line's.
    static constexpr float kHeaderHeight = 50;
    static constexpr float kLoyaltyLineHeight = 50;
    static constexpr int32_t kListZOrder = 400;

    static WorldMoveCityLayer* create() { return createScreen<WorldMoveCityLayer>(); }
    ~WorldMoveCityLayer() override;

    bool init();
    void updateBoostLayer(int32_t x, int32_t y, int32_t serverId, const std::string& titleKey, bool flag);
    void doUpdateMoveCityLayer();
    void onItemListUpdated(engine::Payload) { doUpdateMoveCityLayer(); }
    void onItemListPushed(engine::Payload) { doUpdateMoveCityLayer(); }
    void loadingResourceFinished(engine::Texture* texture);
    void initAlliance(int32_t distance);
    void showAlliance(int32_t distance);
    void hideAlliance();
    void tryLoadingPlist();
    void initTableView();
    /// The room that the loyalty line takes under the header.
    static float getShowAlliancePointHight();
    bool onClick(engine::Touch* touch) override;
    void update(float seconds) override;

    WorldMoveCityTableViewLayer* getList() const { return list; }
    engine::Widget* getHeader() const { return header; }
    engine::Widget* getLoyaltyLine() const { return loyaltyLine; }
    bool isSheetLoading() const { return sheetLoading; }

private:
    engine::Widget* background = nullptr;
    engine::Widget* header = nullptr;
    engine::Widget* loyaltyLine = nullptr;
    WorldMoveCityTableViewLayer* list = nullptr;
    std::shared_ptr<AsyncImageLoader> sheetLoader;
    bool sheetLoading = false;
    int64_t targetTileId = 0;
    int32_t targetX = 0;
    int32_t targetY = 0;
    int32_t targetServerId = 0;
    bool flag = false;
};
