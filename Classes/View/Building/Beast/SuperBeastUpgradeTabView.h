#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/Widget/ItemWidget.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

class ArmatureWidget;
class ItemDesc;

/// One feeding row of the upgrade tab: the free feeding with its countdown, or an item that feeds the beast.
class SuperBeastUpgradeCell : public UIWidget {
public:
    using Info = ItemWidget::ItemInfo;

    static SuperBeastUpgradeCell* create();
    bool init();
    void onEnter() override;
    void onExit() override;
    void update(float seconds) override;

    void setData(const std::shared_ptr<Info>& info, int32_t monsterId);
    void refreshView();
    /// Whether the beast may be fed now; an alert says why not.
    bool check() const;
    bool onClick(engine::Touch* touch);

    void onBuyClicked(ItemWidget* row, int32_t itemId);
    void onUseClicked(ItemWidget* row, int32_t itemId, int32_t count);
    void onBuyAndUseClicked(ItemWidget* row, int32_t itemId);

    bool isFreeRow() const { return info && info->mode == ItemWidget::ButtonMode::Plain; }
    /// The node that stays under the rows and wears the free feeding's wait, which a reload of the rows outlasts.
    void setFeedingWait(engine::Node* node) { feedingWait = node; }
    const std::shared_ptr<Info>& getInfo() const { return info; }
    ItemWidget* getItemWidget() const { return itemWidget; }
    engine::Widget* getFreeWidget() const { return freeWidget; }

private:
    std::shared_ptr<Info> info;
    int32_t monsterId = 0;
    engine::Widget* freeWidget = nullptr;
    ItemWidget* itemWidget = nullptr;
    bool freeInfoRequested = false;
    engine::Node* feedingWait = nullptr;

    /// Whether a feeding, free or with an item, waits for its answer.
    bool isFeeding() const;
    /// Sends a feeding, free or with an item, under the busy mark that the rows share, unless one waits already.
    void feed(const std::string& reply, const std::function<void()>& send);
};

/// The effects of the beast's level and of the next one, over the upgrade tab.
class SuperBeastUpgradeScrollView : public ScrollLayer {
public:
    static SuperBeastUpgradeScrollView* create();
    bool init();
    void setMonster(int32_t id);
    bool onClick(engine::Touch* touch) override;

private:
    void addBlock(const std::string& key, const std::string& effects);

    int32_t monsterId = 0;
    engine::Widget* panel = nullptr;
    int32_t cursor = 0;
};

/// The upgrade tab of the super beast screen: the beast's level, its experience and the food that raises it.
class SuperBeastUpgradeTabView : public TableViewLayer {
public:
    static constexpr float kCellWidth = 640;
    static constexpr float kCellHeight = 194;
    /// The food that the tab lists: the items of this view type.
    static constexpr int32_t kFoodViewType = 22;
    static constexpr int32_t kFreeRowId = -1;

    static SuperBeastUpgradeTabView* create();
    bool init();
    void setMonsterId(int32_t id);
    void refreshView(engine::Payload payload = {});
    void onBeastListUpdated(engine::Payload payload) { refreshView(payload); }
    void generateData();
    void updateInfo();
    bool onClick(engine::Touch* touch) override;

    /// The order of two food items: items without a configuration last; the purchasable, then those on sale, first;
    /// then by `getPara3` and the bag order. One total order, so that a sort of it is sound.
    static bool comesBefore(const std::shared_ptr<ItemDesc>& a, const std::shared_ptr<ItemDesc>& b);

    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Widget* createItem(int32_t index) override;

    int32_t getMonsterId() const { return monsterId; }
    const std::vector<std::shared_ptr<ItemWidget::ItemInfo>>& getItems() const { return items; }
    SuperBeastUpgradeScrollView* getInfoPanel() const { return infoPanel; }
    engine::Widget* getHeader() const { return header; }
    std::vector<SuperBeastUpgradeCell*> shownCells() { return shownRows<SuperBeastUpgradeCell>(); }

private:
    int32_t monsterId = 0;
    engine::Widget* header = nullptr;
    std::vector<std::shared_ptr<ItemWidget::ItemInfo>> items;
    ArmatureWidget* animation = nullptr;
    SuperBeastUpgradeScrollView* infoPanel = nullptr;
    int32_t lastExp = -1;
};
