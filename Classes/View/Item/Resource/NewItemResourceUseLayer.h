#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Item/Bag/ItemTableViewLayer.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

class AsyncImageLoader;

namespace engine {
class Texture;
}  // namespace engine

/// The items of the resource top-up: exactly the rows it is given, ordered by their bag order, each used or bought
/// and used. It is the item list without tabs, search, pinned or free-energy rows, and tests hero items by their
/// kind of amount.
class NewItemResourceUseTableViewLayer : public ItemTableViewLayer {
public:
    /// One row to show: the item, and 2 to use it or 3 to buy and use it.
    struct ShopItem {
        std::shared_ptr<ItemDesc> desc;
        Mode mode = Mode::Use;
    };

    static NewItemResourceUseTableViewLayer* create() { return createScreen<NewItemResourceUseTableViewLayer>(); }

    void updateShopItems(const std::vector<ShopItem>& items, int32_t topBorder, bool keepScroll);

protected:
    void arrangeRows(std::vector<ItemTableViewLayer::ShopItem>& candidates) const override;
    bool stopsForItemKind(const std::shared_ptr<ItemDesc>& desc, const std::shared_ptr<ItemConfig>& rule, int32_t count,
                          bool buying, const std::function<void()>& ok, const std::function<void()>& cancel) override;
    bool isTutorialRow(const ItemInfo& info) const override;
    void onItemListPushed(engine::Payload payload) override;
    /// The top-up stands on its own: a rename from it leaves the bag as it is.
    bool renameClosesBag() const override { return false; }
};

/// The top-up of one resource that an action lacks: what the player owns of it and what is missing, a gold button
/// to the resource gift bag or the store, and the items that give the resource.
class NewItemResourceUseLayer : public TouchChainMiddleLayer {
public:
    using ShopItem = NewItemResourceUseTableViewLayer::ShopItem;

    static NewItemResourceUseLayer* create() { return createScreen<NewItemResourceUseLayer>(); }
    ~NewItemResourceUseLayer() override;

    bool init();
    void setPanelData(int32_t resourceType, double needNum);
    void refreshView(bool keepScroll);
    std::vector<ShopItem> getShopItems() const;
    void update(float seconds) override;
    bool onClick(engine::Touch* touch) override;
    void onItemListUpdated(engine::Payload payload);
    void loadingResourceFinished(engine::Texture* texture);
    /// The amounts are read every frame.
    void onResourceUpdated(engine::Payload /*payload*/) {}

    NewItemResourceUseTableViewLayer* getList() const { return list; }
    int32_t getResourceType() const { return resourceType; }

private:
    void startLoading();

    engine::Widget* goldButton = nullptr;
    NewItemResourceUseTableViewLayer* list = nullptr;
    engine::Widget* rootWidget = nullptr;
    engine::Widget* header = nullptr;
    int32_t resourceType = 0;
    double needNum = 0;
    std::shared_ptr<AsyncImageLoader> imageLoader;
    bool sheetLoaded = false;
};
