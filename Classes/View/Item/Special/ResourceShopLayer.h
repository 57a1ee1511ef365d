#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/Data/User/Village.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

class AsyncImageLoader;
class ItemDesc;
class ItemTableViewLayer;

namespace engine {
class Texture;
}  // namespace engine

/// The items that give the resources an action lacks, each used when held or bought.
class ResourceShopLayer : public TouchChainMiddleLayer {
public:
    using ResourceType = Village::ResourceType;
    static constexpr int32_t kListZOrder = 400;

    static ResourceShopLayer* create() { return createScreen<ResourceShopLayer>(); }
    ~ResourceShopLayer() override;

    bool init();
    void updateItems(const std::vector<ResourceType>& types);
    void loadingResourceFinished(engine::Texture* texture);
    void onItemListUpdated(engine::Payload payload);
    void doUpdateItems();
    bool onClick(engine::Touch* /*touch*/) override { return false; }

    /// The item view type of a resource kind; 0 for a value that names none.
    static int32_t viewTypeOf(ResourceType type);
    /// Whether the item gives one of the kinds.
    static bool givesAnyOf(const ItemDesc& desc, const std::vector<ResourceType>& types);

    ItemTableViewLayer* getItemTable() const { return itemTable; }
    const std::vector<ResourceType>& getResourceTypes() const { return resourceTypes; }

private:
    ItemTableViewLayer* itemTable = nullptr;
    engine::Widget* backgroundWidget = nullptr;
    std::vector<ResourceType> resourceTypes;
    std::shared_ptr<AsyncImageLoader> resourceLoader;
};
