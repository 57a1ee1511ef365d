#pragma once

#include <climits>
#include <cstdint>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Item/Special/ItemRowsScrollLayer.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

class ItemWidget;
class MainScene;

namespace engine {
class ColorLayer;
}  // namespace engine

/// The packs of the item that a building upgrade lacks, each with its count and gold price.
class UpgradeBuildingShopItemsLayer : public ItemRowsScrollLayer {
public:
    static constexpr float kBottomBorder = 150;

    /// A pack of the item.
    struct ShopItem {
        int32_t count = 0;
        int32_t price = 0;
        ItemWidget* widget = nullptr;
    };

    static UpgradeBuildingShopItemsLayer* create() { return createScreen<UpgradeBuildingShopItemsLayer>(); }

    bool init();
    void updateItems(int32_t itemId, int32_t requiredCount);
    void onItemListUpdated(engine::Payload payload);
    bool onClick(engine::Touch* touch) override;
    void disableButtons();

    const std::vector<ShopItem>& getRows() const { return rows; }

private:
    void buy(const ShopItem& pack);
    void onPurchaseOver(engine::Payload payload);

    std::vector<ShopItem> rows;
    int32_t itemId = INT_MAX;
    int32_t requiredCount = INT_MAX;
};

/// The shop of the item that a building upgrade lacks. It closes by itself once the player holds enough of it.
class UpgradeBuildingShopLayer : public ItemRowsScreen {
public:
    static UpgradeBuildingShopLayer* create() { return createScreen<UpgradeBuildingShopLayer>(); }
    ~UpgradeBuildingShopLayer() override;

    bool init();
    void updateItems(int32_t itemId, int32_t requiredCount);
    /// The rows take their own taps.
    bool onClick(engine::Touch* /*touch*/) override { return false; }
    MainScene* getMainScene();

    UpgradeBuildingShopItemsLayer* getItemsLayer() const { return itemsLayer; }

private:
    void onListArrived(engine::Payload payload) override;

    UpgradeBuildingShopItemsLayer* itemsLayer = nullptr;
    int32_t itemId = INT_MAX;
    int32_t requiredCount = INT_MAX;
};
