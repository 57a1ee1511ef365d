#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Classes/View/Building/NewIronSmith/ForgeStock.h"
#include "Classes/View/Building/NewIronSmith/ItemContainerTableViewLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/UIWidget.h"

namespace engine {
class ColorLayer;
class Payload;
}  // namespace engine

/// A cell of the gem and material inventory and of the magic house's formula materials: a held gem, material, core,
/// piece or other item, with its grade and count.
class GemMaterailItemWidget : public UIWidget {
public:
    /// A gem, material, core or piece (the stock's kinds) or, with kind 4, another item.
    using Info = game::forge::StockRecord;

    static constexpr char kLayout[] = "new/forge_new_25_1";
    static constexpr int32_t kOtherItem = 4;

    static GemMaterailItemWidget* create() { return createScreen<GemMaterailItemWidget>(); }

    bool init();
    void updateItem(Info* record);

    Info* getInfo() const { return info; }
    engine::Widget* getContent() const { return content; }

private:
    engine::Widget* content = nullptr;
    Info* info = nullptr;
};

/// What the player holds besides equipment: gems, materials and, with the core forge, cores and pieces, a tab each,
/// narrowed by the filter bar. A cell opens the item's information; the handbook button opens the gem handbook and
/// wears a badge while a gem released since the player last looked is in the configuration.
class GemMaterialInventoryLayer : public TouchChainMiddleLayer {
public:
    enum InventoryTab : int32_t { Gem = 0, Material = 1, Core = 2, Piece = 3 };
    using ItemList = ItemContainerTableViewLayer<GemMaterailItemWidget>;

    static constexpr int32_t kListOrder = 400;

    static GemMaterialInventoryLayer* create() { return createScreen<GemMaterialInventoryLayer>(); }

    bool init();
    void updateInventory();
    void changeTab(InventoryTab tab, bool force);
    void updateTabButtons();
    std::vector<GemMaterailItemWidget::Info> getInfos() const;
    void onItemClicked(GemMaterailItemWidget* cell);
    void onEquipmentDataUpdated(engine::Payload payload);
    void update(float seconds) override;
    bool onClick(engine::Touch* touch) override;

    ItemList* getItemList() const { return itemList; }
    InventoryTab getCurrentTab() const { return currentTab; }
    const std::map<InventoryTab, engine::Widget*>& getTabButtons() const { return tabButtons; }
    engine::Widget* getFilterBar() const { return filterBar; }
    engine::Widget* getGemBar() const { return gemBar; }
    engine::Widget* getHandbookButton() const { return handbookButton; }
    engine::ColorLayer* getMaskLayer() const { return maskLayer; }
    int32_t getLatestGemRelease() const { return latestGemRelease; }

private:
    void loadTabBar(const char* layout);
    void addTab(InventoryTab tab, const char* panel, const char* key);
    /// The filter cell hit on one panel: the filter becomes it and its tab the current one.
    bool pickFilter(engine::Widget* panel, int32_t last, int32_t& filter, InventoryTab tab, const engine::Touch* touch);

    ItemList* itemList = nullptr;
    engine::Widget* background = nullptr;
    engine::Widget* tabBar = nullptr;
    std::map<InventoryTab, engine::Widget*> tabButtons;
    engine::ColorLayer* maskLayer = nullptr;
    InventoryTab currentTab = Gem;
    engine::Widget* filterBar = nullptr;
    engine::Widget* coreFilterPanel = nullptr;
    engine::Widget* pieceFilterPanel = nullptr;
    engine::Widget* gemFilterPanel = nullptr;
    float filterBarHeight = 0;
    float tabBarHeight = 0;
    bool coreMode = false;
    int32_t coreFilter = -1;
    int32_t pieceFilter = -1;
    int32_t gemFilter = -1;
    engine::Widget* gemBar = nullptr;
    engine::Widget* handbookButton = nullptr;
    int32_t latestGemRelease = 0;
};
