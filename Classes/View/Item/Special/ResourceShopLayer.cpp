/*
 * Lists the items that give any of the resource kinds asked for. updateItems stores the kinds and
 * starts loading the sprite sheet; the table is built in doUpdateItems, which runs when the loader
 * reports back and again on each pushed item list. Each run reads the stored kinds and filters all
 * item descriptions anew, so the table follows the latest call.
 */
#include "Classes/View/Item/Special/ResourceShopLayer.h"

#include <algorithm>

#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Item/Bag/ItemTableViewLayer.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Widget/Overlays.h"

namespace {

constexpr char kResourceShopSheetTexture[] = "plist/item-citybuff-0.pvr.ccz";
constexpr char kResourceShopSheetPlist[] = "plist/item-citybuff-0.plist";
constexpr int32_t kResourceShopHeadquarters = 100000;

/// The item view type of each resource kind, wood to stone.
constexpr std::pair<ResourceShopLayer::ResourceType, int32_t> kResourceShopViewTypes[] = {
    {ResourceShopLayer::ResourceType::Wood, 11},  {ResourceShopLayer::ResourceType::Iron, 12},
    {ResourceShopLayer::ResourceType::Food, 13},  {ResourceShopLayer::ResourceType::Gold, 14},
    {ResourceShopLayer::ResourceType::Stone, 10},
};

}  // namespace

ResourceShopLayer::~ResourceShopLayer() = default;

bool ResourceShopLayer::init() {
    setContentSize(visibleSize_);
    observe(this, note::kUiPushItemList, &ResourceShopLayer::onItemListUpdated);
    addUIMenu("200600");
    game::ui::addPanelFrame(this, backgroundWidget, visibleSize_);
    return true;
}

int32_t ResourceShopLayer::viewTypeOf(ResourceType type) {
    // The table is searched by kind, so its order does not matter; a kind without an entry yields
    // 0.
    const auto* found = std::ranges::find(kResourceShopViewTypes, type, &std::pair<ResourceType, int32_t>::first);
    return found == std::end(kResourceShopViewTypes) ? 0 : found->second;
}

bool ResourceShopLayer::givesAnyOf(const ItemDesc& desc, const std::vector<ResourceType>& types) {
    return std::ranges::any_of(types, [&desc](ResourceType type) {
        const int32_t viewType = viewTypeOf(type);
        // The 0 of an unknown kind is never compared with an item, so such a kind matches nothing.
        return viewType != 0 && desc.containsViewType(viewType);
    });
}

void ResourceShopLayer::updateItems(const std::vector<ResourceType>& types) {
    // One loader serves the screen: it is made on the first call and kept, so later calls only
    // replace the kinds.
    if (!resourceLoader) {
        resourceLoader =
            std::make_shared<AsyncImageLoader>(kResourceShopSheetTexture, kResourceShopSheetPlist,
                                               [this](engine::Texture* texture) { loadingResourceFinished(texture); });
    }
    resourceTypes = types;
}

void ResourceShopLayer::loadingResourceFinished(engine::Texture*) { doUpdateItems(); }

void ResourceShopLayer::onItemListUpdated(engine::Payload) { doUpdateItems(); }

void ResourceShopLayer::doUpdateItems() {
    // Without a building of this type the table is neither created nor filled.
    if (!Building::getHighestLevelBuilding(kResourceShopHeadquarters)) return;
    // The table is created on the first run and reused afterwards, with its favourite marks turned
    // off once.
    if (!itemTable) {
        if (!VERIFY(game::ui::addListLayer(this, itemTable, visibleSize_, kListZOrder))) return;
        itemTable->setFavoriteEnabled(false);
    }
    // An item that gives any of the kinds asked for is offered.
    std::vector<ItemTableViewLayer::ShopItem> rows;
    for (const auto& [id, desc] : ItemDesc::getItemDescs()) {
        // Empty descriptions are skipped. An item with view types 11 and 13 is passed on once when
        // both wood and food are asked for, as one match is enough.
        if (desc && givesAnyOf(*desc, resourceTypes)) ItemTableViewLayer::addShopItem(desc, rows);
    }
    itemTable->updateShopItems(rows, static_cast<int32_t>(getUIResourceMenuHeight()), false);
}
