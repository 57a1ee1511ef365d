/*
 * Turns the reply to an item's use into a result window, in two ways. The use-all window fills
 * itself at once: it checks the reply, sets title and body, sums the rewards and hands them to a
 * table list that draws a row for each entry. The single-use window first stores what it read from
 * the reply, then loads a picture sheet, and builds and fills its widgets only in the loader's
 * callback. So its fields must be set before the load starts.
 */
#include "Classes/View/Item/Use/ItemUseSuccessWindows.h"

#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/Plugin/ValueReads.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/Rewards.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/TableViewLayer.h"

namespace {

// The sheet that the single-use window waits for. doUpdate takes no notice of the texture it gets;
// the end of the load only decides when the window is built.
constexpr char kUseResultSheetTexture[] = "plist/exchange-0.pvr.ccz";
constexpr char kUseResultSheetPlist[] = "plist/exchange-0.plist";

/// Every kind in the plain picture: the row shows the quality frame of its own.
constexpr game::ui::RewardSlot kUseAllSlot{
    .plain = {0, 1, 2, 3, 4, 5, 6, 7}, .framed = {}, .levelNamed = {}, .wrapped = false, .framedPanel = ""};

}  // namespace

// The list of the use-all result.

bool ItemUseAllSuccessItemsWidget::init() {
    if (!UIWidget::init()) return false;
    setContentSize(kSize);
    setAnchorPoint(engine::anchors::kBottomLeft);
    // updateItem and the table callbacks use the table without checking it, so an init that got no
    // table has to fail.
    tableView = game::ui::topDownTable(this, kSize);
    if (!tableView) return false;
    tableView->setPosition({kTableX, 0});
    addChild(tableView);
    return true;
}

// Null content becomes an empty list, which clears the table instead of leaving the former rows.
void ItemUseAllSuccessItemsWidget::updateItems(const std::shared_ptr<RewardContent>& content) {
    updateItem(content ? content->getItemInfos() : std::vector<RewardContent::ItemInfo>{});
}

// Keeps a copy, because the table asks for rows later, when `entries` may be gone. The copy must
// be in place before reloadData, as the row count and the cells are read from it.
void ItemUseAllSuccessItemsWidget::updateItem(const std::vector<RewardContent::ItemInfo>& entries) {
    rewards = entries;
    tableView->reloadData();
}

int32_t ItemUseAllSuccessItemsWidget::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(rewards.size());
}

engine::Size ItemUseAllSuccessItemsWidget::tableCellSizeForIndex(engine::TableView*, int32_t) { return kCellSize; }

engine::TableViewCell* ItemUseAllSuccessItemsWidget::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::Widget* row = nullptr;
    engine::TableViewCell* cell = game::ui::tableRowCell(
        table, index,
        [] {
            engine::Widget* made = nullptr;
            createWidget(made, kRowLayout);
            return made;
        },
        &row);
    // An index outside the rewards gives back the cell unfilled, so `rewards` is not read past its
    // end.
    if (!VERIFY(row) || index < 0 || static_cast<size_t>(index) >= rewards.size()) return cell;
    const RewardContent::ItemInfo& reward = rewards[static_cast<size_t>(index)];
    const int32_t color = ItemController::getItemColor(reward.id);
    const std::string name = ItemController::getItemName(reward.id, false);
    const std::string count = toThousandSeparatorString(reward.nums);
    // A colour below 0 means an item without quality, and its text takes only name and count.
    // Otherwise the quality is shown counting from 1: colour 2 reads as 3.
    const std::string line = color < 0 ? tr("900303", name, count) : tr("900308", count, color + 1, name);
    const RewardContent::RewardInfo shown{
        reward.id, RewardContent::RewardInfo::kItem,         ItemController::getItemIcon(reward.id), line, reward.nums,
        color,     ItemController::getItemIconNum(reward.id)};
    game::ui::fillRewardSlot(row, shown, kUseAllSlot, line);
    // The frame is set in both cases, since a row that the table uses again may still carry the
    // look of another reward.
    if (color < 0) {
        game::ui::fill(row, {Fill::hidden("Image_lv")});
    } else {
        game::ui::fill(row, {Fill::image("Image_lv", ResourceController::getQualityBackground(color))});
    }
    return cell;
}

// The use-all result.

bool ItemUseAllSuccessWindow::init() {
    if (!engine::Widget::init() || !loadLayout(this, kLayout)) return false;
    // ui_ is read only after loadLayout has succeeded. The fixed size then replaces the one from
    // the layout, on the root and on the window alike.
    rootWidget = ui_;
    rootWidget->setContentSize(kSize);
    setContentSize(kSize);
    return true;
}

// A reply without the item or the rewards leaves the window untouched. Later checks stop further
// on: if the reward content cannot be read, title and body already stand, but there is no count
// line and no list.
void ItemUseAllSuccessWindow::showWindow(const ValueMap& reply) {
    if (!containsKey(reply, "item_id") || !containsKey(reply, "reward_content")) return;
    const int32_t roll = try_get_int_value(reply, "roll_ten");
    const int32_t usedId = try_get_int_value(reply, "item_id");
    const auto desc = ItemDesc::getItemDesc(usedId);
    // Only the plain use, with roll 0, needs a known item, because its title is the item's name.
    if (roll == 0 && !desc) return;
    // Another kind of roll for an item that this game does not know has no name to give the window.
    const std::string title = roll == 1 ? std::string("207706") : desc ? desc->getName() : std::string();
    LanguageDownloaderNode::setText(rootWidget, "Label_1", title);
    addWidget(this, bodyWidget, kBodyLayout, kBodyPosition);
    if (!VERIFY(bodyWidget)) return;
    bodyWidget->setLocalZOrder(rootWidget->getLocalZOrder() + 1);
    if (!isValueMap(reply, "reward_content")) return;
    const auto content = RewardContent::getRewardContent(try_get_value_map(reply, "reward_content"));
    if (!content) return;
    // Adds up the counts and not the entries: two rewards of 3 and 5 make 8.
    int64_t total = 0;
    for (const RewardContent::ItemInfo& entry : content->getItemInfos()) total += entry.nums;
    const int32_t used = try_get_int_value(reply, "item_nums");
    // Ten rolls never count as empty, whatever their total. A use whose rewards sum to 0 does, and
    // gets its own text with the number of items used.
    const bool nothing = roll != 1 && total < 1;
    if (roll == 1) {
        game::ui::fill(bodyWidget, {Fill::text("Label_name", tr("207705", kRolls))});
    } else if (nothing) {
        game::ui::fill(bodyWidget, {Fill::text("Label_name", tr("W60083", used))});
    } else {
        game::ui::fill(bodyWidget, {Fill::text("Label_name", tr("W60009", total))});
    }
    itemsWidget = ItemUseAllSuccessItemsWidget::create();
    if (!VERIFY(itemsWidget)) return;
    itemsWidget->setPosition(kListPosition);
    itemsWidget->setLocalZOrder(kListZOrder);
    addChild(itemsWidget);
    if (nothing) {
        // With nothing gained, the list shows the used item itself: 5 used pieces make one row
        // with the count 5.
        itemsWidget->updateItem({{usedId, used}});
    } else {
        itemsWidget->updateItems(content);
    }
}

bool ItemUseAllSuccessWindow::onClickAndClose(engine::Touch* touch) { return onClicks(touch, {{"Button_4"}}); }

// The single-use result.

bool ItemUseSuccessWindow::init() { return engine::Widget::init(); }

void ItemUseSuccessWindow::showWindow(const ValueMap& reply) {
    {
        // Only a reward's own reply names it; an item's use or purchase has none.
        const value_reads::OptionalReads rewardOrNone;
        rewardId = try_get_int_value(reply, "reward_id");
    }
    itemId = try_get_int_value(reply, "item_id");
    // A reply without a count stands for one item. A count that is there is taken as it is, even
    // 0.
    itemCount = containsKey(reply, "item_nums") ? try_get_int_value(reply, "item_nums") : 1;
    const ValueMap& reward = try_get_value_map(reply, "reward_content");
    // Empty reward content is not parsed; the null result then leads to an empty reward list.
    const auto content = reward.empty() ? nullptr : RewardContent::getRewardContent(reward);
    rewardItems = content ? RechargeBagItemsWidget::getItemInfosByReward(content, false)
                          : std::vector<RechargeBagItemsWidget::ItemInfo>{};
    loadResource();
}

void ItemUseSuccessWindow::loadResource() {
    // One loader serves the window for its whole life, so a second call starts no second load.
    if (imageLoader) return;
    imageLoader = std::make_shared<AsyncImageLoader>(kUseResultSheetTexture, kUseResultSheetPlist,
                                                     [this](engine::Texture* texture) { doUpdate(texture); });
}

void ItemUseSuccessWindow::createWindow() {
    // The widgets are built once. A later doUpdate finds the root in place and only fills it
    // again.
    if (rootWidget) return;
    addWidget(this, rootWidget, kLayout, {0, 0});
    if (!VERIFY(rootWidget)) return;
    ui_ = rootWidget;
    const float width = rootWidget->getContentSize().width;
    rootWidget->setContentSize({width, kHeight});
    setContentSize({width, kHeight});
    // The grid takes the width of the visible screen, not of the layout, and scrolls when the
    // rewards need more than its height.
    bagItemsWidget = RechargeBagItemsWidget::create({game::ui::visibleSize().width, kGridHeight});
    if (!VERIFY(bagItemsWidget)) return;
    bagItemsWidget->setPosition(kGridPosition);
    bagItemsWidget->setScrollEnabled(true);
    rootWidget->addChild(bagItemsWidget);
    // The panel gets the same height as the grid, so that the two stay in step if kGridHeight
    // changes.
    if (engine::Widget* grid = child("Panel_g")) grid->setContentSize({grid->getContentSize().width, kGridHeight});
}

void ItemUseSuccessWindow::doUpdate(engine::Texture*) {
    // The widgets must exist before anything is filled. If the layout could not be added, the root
    // stays null and the update ends here.
    createWindow();
    if (!rootWidget) return;
    if (!rewardItems.empty() && bagItemsWidget) bagItemsWidget->updateBagItems(rewardItems);
    fill({Fill::shown("Panel_2"), Fill::hidden("Panel_3"), Fill::hidden("Label_4"),
          Fill::key("Button_close", "B100220")});
    if (engine::Widget* panel = child("Panel_2")) {
        fill(panel, {Fill::key("Label_text1", "W10012"),
                     Fill::lines("Label_text2", tr("W60090", itemCount, ItemController::getItemName(itemId, false))),
                     Fill::hidden("Label_text3")});
    }
}

bool ItemUseSuccessWindow::onClickAndClose(engine::Touch* touch) {
    return onClicks(touch, {{"Button_close"}, {"Button_k"}});
}
