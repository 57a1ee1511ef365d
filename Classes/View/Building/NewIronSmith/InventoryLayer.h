#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Classes/Data/Lord/HeroBuild.h"
#include "Classes/View/Building/NewIronSmith/EquipmentItemWidget.h"
#include "Classes/View/Building/NewIronSmith/ItemContainerTableViewLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"

class RewardContent;
namespace engine {
class ColorLayer;
}

/// A row of the equipment bag: four cells, or a locked row that offers more bag slots.
class InventoryItemWidget : public UIWidget {
public:
    enum Type : int32_t { kCells = 0, kLocked = 1 };
    struct ItemInfo {
        int32_t type = kCells;
        std::vector<EquipmentItemWidget::Info*> infos;
    };
    static const ItemInfo LOCKED_ITEM_INFO;

    static constexpr char kLockedLayout[] = "new/forge_new_16_1";
    static constexpr float kCellsHeight = 160;
    static constexpr float kLockedHeight = 88;

    static InventoryItemWidget* create() { return createScreen<InventoryItemWidget>(); }
    ~InventoryItemWidget() override;

    static float getHeight(const ItemInfo& row);

    bool init();
    void onExit() override;
    void updateItem(const ItemInfo& row);
    bool onClick(engine::Touch* touch);
    void onItemClicked(EquipmentItemWidget* cell);
    void recycleLockedItem();

    std::function<void(EquipmentItemWidget*)> itemClickCallback = [](EquipmentItemWidget*) {};
    std::function<void()> unlockCallback = [] {};

    engine::Widget* getLockedPanel() const { return lockedPanel; }
    ItemsContainerWidget<EquipmentItemWidget>* getCells() const { return cells; }

private:
    engine::Widget* lockedPanel = nullptr;
    ItemsContainerWidget<EquipmentItemWidget>* cells = nullptr;
};

/// The bag of the all tab: every owned equipment up to the bag's limit, four to a row and padded with empty places,
/// and three locked rows after them.
class InventoryItemTableViewLayer : public TableViewLayer {
public:
    static constexpr size_t kCellsPerRow = 4;
    static constexpr int32_t kLockedRows = 3;
    static constexpr float kTabBarHeight = 46;
    static constexpr float kListBottomBorder = 150;

    static InventoryItemTableViewLayer* create() { return createScreen<InventoryItemTableViewLayer>(); }

    bool init();
    void updateEquipments();
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Widget* createItem(int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    void updateItem(InventoryItemWidget* row, int32_t index);
    bool onClick(engine::Touch* touch) override;
    void setScrollEnabled(bool enabled);

    std::function<void(EquipmentItemWidget*)> itemClickCallback = [](EquipmentItemWidget*) {};
    std::function<void()> unlockCallback = [] {};

    const std::vector<InventoryItemWidget::ItemInfo>& getRows() const { return rows; }

private:
    std::vector<EquipmentItemWidget::Info> equipments;
    std::vector<InventoryItemWidget::ItemInfo> rows;
};

/// The equipment bag: an all tab and a tab for each type of equipment; a tap on an equipment opens its detail.
class InventoryLayer : public TouchChainMiddleLayer {
public:
    enum InventoryTab : int32_t { kAllTab = -1, kType0 = 0, kType1, kType2, kType3, kType4 };
    using TypeList = ItemContainerTableViewLayer<EquipmentItemWidget>;

    static constexpr char kTabBarLayout[] = "new/forge_new_15_1";
    static constexpr int32_t kBagSlotsItem = 1000100;

    static InventoryLayer* create() { return createScreen<InventoryLayer>(); }
    ~InventoryLayer() override;

    bool init();
    void update(float seconds) override;
    bool onClick(engine::Touch* touch) override;

    /// Asks for the equipment data, and shows it when it comes.
    void updateInventory();
    void changeTab(InventoryTab tab, bool force);
    void updateTabButtons();
    /// The places of the current tab.
    std::vector<EquipmentPos> getPlaces() const;

    void onEquipmentDataUpdated(engine::Payload payload);
    void onEquipmentDecomposed(engine::Payload payload);
    void onEquipmentItemClicked(EquipmentItemWidget* cell);
    void onUnlockSlotsClicked();
    void enableLayer(InventoryItemTableViewLayer* list, bool enabled);
    void enableLayer(TypeList* list, bool enabled);
    void updatePerSecond(float) {}

    InventoryTab getCurrentTab() const { return currentTab; }
    InventoryItemTableViewLayer* getBagList() const { return bagList; }
    TypeList* getTypeList() const { return typeList; }
    engine::Widget* getTabBar() const { return tabBar; }

private:
    float listHeight() const;
    /// The countdowns of the cells that show a timed equipment, and the timers of those with a magic formula.
    void updateTimers();

    InventoryItemTableViewLayer* bagList = nullptr;
    TypeList* typeList = nullptr;
    engine::Widget* background = nullptr;
    engine::Widget* tabBar = nullptr;
    std::map<InventoryTab, engine::Widget*> tabButtons;
    engine::ColorLayer* mask = nullptr;
    InventoryTab currentTab = kAllTab;
    bool firstUpdate = true;
    std::shared_ptr<RewardContent> decomposeReward;
};
