/*
 * Declares the result windows shown after items are used, and the table list that one of them
 * holds. The use-all window creates its list while it handles the reply, and the list then answers
 * the table's questions from its own copy of the rewards. The single-use window keeps the values
 * of the reply in fields until its pictures have loaded, and then builds its widgets from them.
 * Widget pointers are null until the step that creates them has run.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/Config/RewardContent.h"
#include "Classes/Plugin/Value.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Recharge/RechargeBagItemsWidget.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Classes/View/Window/AbstractWindowWidget.h"
#include "Engine/Widgets/TableView.h"

class AsyncImageLoader;

namespace engine {
class Texture;
}  // namespace engine

/// The list of what several items (or ten rolls) gave: a row a reward, with its picture, quality and count.
class ItemUseAllSuccessItemsWidget : public UIWidget, public engine::TableViewDataSource {
public:
    static constexpr char kRowLayout[] = "new/Popup_window_new_12_1";
    static constexpr engine::Size kSize{600, 400};
    // At 89 points a row, the 400 points of the list show four whole rows and about half of a
    // fifth.
    static constexpr engine::Size kCellSize{600, 89};
    static constexpr float kTableX = 52;

    static ItemUseAllSuccessItemsWidget* create() { return createScreen<ItemUseAllSuccessItemsWidget>(); }

    bool init();
    /// The content's goods, in their order.
    void updateItems(const std::shared_ptr<RewardContent>& content);
    // Replaces all rows with these entries; the window also uses it directly for a use that gave
    // nothing.
    void updateItem(const std::vector<RewardContent::ItemInfo>& entries);

    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;

    const std::vector<RewardContent::ItemInfo>& getRewards() const { return rewards; }

private:
    engine::TableView* tableView = nullptr;
    // The source of the row count and the cells. Change it only together with a reload of the
    // table.
    std::vector<RewardContent::ItemInfo> rewards;
};

/// What several items used at once, or ten rolls, gave.
class ItemUseAllSuccessWindow : public AbstractWindowWidget {
public:
    static constexpr char kLayout[] = "new/Popup_window_new_01_1";
    static constexpr char kBodyLayout[] = "new/Popup_window_new_13_1";
    static constexpr engine::Size kSize{600, 535};
    static constexpr engine::Vec2 kBodyPosition{0, 420};
    static constexpr engine::Vec2 kListPosition{0, 27};
    static constexpr int32_t kListZOrder = 9999;
    // The number put into the text for a ten-roll; it is fixed here and not read from the reply.
    static constexpr int32_t kRolls = 10;

    static ItemUseAllSuccessWindow* create() { return createScreen<ItemUseAllSuccessWindow>(); }

    bool init();
    void showWindow(const ValueMap& reply);
    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* /*touch*/) override { return false; }

    // Null until showWindow has come as far as the list, so it stays null for a reply that was
    // turned down.
    ItemUseAllSuccessItemsWidget* getItemsWidget() const { return itemsWidget; }

private:
    engine::Widget* rootWidget = nullptr;
    engine::Widget* bodyWidget = nullptr;
    ItemUseAllSuccessItemsWidget* itemsWidget = nullptr;
};

/// What one item gave, in the gift bag's reward grid, once its pictures have loaded.
class ItemUseSuccessWindow : public AbstractWindowWidget {
public:
    static constexpr char kLayout[] = "new/recharge_new10_1";
    static constexpr float kHeight = 450;
    static constexpr float kGridHeight = 200;
    static constexpr engine::Vec2 kGridPosition{0, 123};

    static ItemUseSuccessWindow* create() { return createScreen<ItemUseSuccessWindow>(); }

    bool init();
    void showWindow(const ValueMap& reply);
    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* /*touch*/) override { return false; }

    int32_t getRewardId() const { return rewardId; }
    int32_t getItemId() const { return itemId; }
    int32_t getItemCount() const { return itemCount; }
    const std::vector<RechargeBagItemsWidget::ItemInfo>& getRewardItems() const { return rewardItems; }

private:
    // Starts the load that ends in doUpdate; call it after the fields below are set.
    void loadResource();
    void doUpdate(engine::Texture* texture);
    // Does nothing once the root widget exists.
    void createWindow();

    RechargeBagItemsWidget* bagItemsWidget = nullptr;
    engine::Widget* rootWidget = nullptr;
    // Also the mark that a load has been started: while it is set, loadResource returns at once.
    std::shared_ptr<AsyncImageLoader> imageLoader;
    int32_t rewardId = 0;
    int32_t itemId = 0;
    // Starts at 1, the same value that a reply without a count gives.
    int32_t itemCount = 1;
    std::vector<RechargeBagItemsWidget::ItemInfo> rewardItems;
};
