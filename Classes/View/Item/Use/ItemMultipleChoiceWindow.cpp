/*
 * Lets the player pick a set number of rewards out of a box item, or just look at them in a
 * preview. The window creates the list and hands it the rewards; the list is a table whose rows
 * take their state from two maps keyed by reward id, one for the choice and one for unfolded
 * details. Each change of the choice is posted, and the window answers by updating its button. The
 * button sends the chosen map with the request to use the item, and the window closes on a later
 * notification.
 */
#include "Classes/View/Item/Use/ItemMultipleChoiceWindow.h"

#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Toolkit/Effects.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/TextColors.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Widgets/Text.h"

namespace {

/// Posted by the reward list after each change of the choice.
constexpr char kChoiceSelected[] = "ui_item_multiple_choice_selected";
constexpr char kChoiceEquipmentLevel[] = "161001";

/// The bonus lines of an equipment item (its quality in the rule's second parameter) or of a gem; none otherwise.
std::vector<EquipmentEffectDesc> choiceEffectLines(int32_t rewardId) {
    if (ItemController::isEquipmentItem(rewardId)) {
        const auto rule = ItemConfig::getItemConfig(rewardId);
        return rule ? getEquipmentEffectDescs(rule->getPara1(), rule->getPara2()) : std::vector<EquipmentEffectDesc>{};
    }
    return ItemController::isGem(rewardId) ? getGemEffectDescs(rewardId) : std::vector<EquipmentEffectDesc>{};
}

}  // namespace

// A reward.

bool ItemMultipleChoiceItemWidget::init() {
    if (!UIWidget::init() || !loadLayout(this, kLayout)) return false;
    rootWidget = ui_;
    setAnchorPoint(engine::anchors::kBottomLeft);
    setContentSize(rootWidget->getContentSize());
    return true;
}

// The table asks for this height separately from filling the row, so it must match the lines that
// updateItem adds. Unfolded equipment with 3 bonus lines needs 4 detail heights, one of them for
// its level; a gem with 3 needs 3. Other rewards keep the folded height.
float ItemMultipleChoiceItemWidget::getHeight(const RewardContent::ItemInfo& reward, bool unfolded) {
    if (!unfolded) return kFoldedHeight;
    const auto lines = static_cast<float>(choiceEffectLines(reward.id).size());
    if (ItemController::isEquipmentItem(reward.id)) return kFoldedHeight + kDetailHeight * (lines + 1);
    return ItemController::isGem(reward.id) ? kFoldedHeight + kDetailHeight * lines : kFoldedHeight;
}

// Reads the selected and unfolded flags, so both have to be set before the call.
void ItemMultipleChoiceItemWidget::updateItem(const RewardContent::ItemInfo& reward) {
    const int32_t id = reward.id;
    const float height = getHeight(reward, unfolded);
    setContentSize({rootWidget->getContentSize().width, height});
    // The reward's own line stays at the top; its bonus lines open below it.
    rootWidget->setPosition({0, height - kFoldedHeight});
    const int32_t color = ItemController::getItemColor(id);
    const bool detailed = ItemController::isEquipmentItem(id) || ItemController::isGem(id);
    // The right arrow marks details that can be opened and the down arrow details that are open. A
    // reward without details shows neither.
    fill({Fill::image("Image_icon", ItemController::getItemIcon(id)), Fill::shown("Image_xz", selected),
          Fill::text("Label_s", toThousandSeparatorString(reward.nums)),
          Fill::text("Label_name", ItemController::getItemName(id, false)),
          Fill::shown("Image_right", detailed && !unfolded), Fill::shown("Image_down", detailed && unfolded)});
    show_item_num_icon(rootWidget, ItemController::getItemIconNum(id));
    // A colour below 0 leaves the quality picture untouched.
    if (color >= 0) fill({Fill::image("Image_lv", ResourceController::getQualityBackground(color))});
    if (auto* name = child<engine::Text>("Label_name")) name->setTextColor(game::ui::qualityTextColor(color));

    // The same row can be filled again for another reward, so the old lines go first, even when
    // the row is folded and the method returns just below.
    for (engine::Widget* line : detailLines) line->removeFromParent();
    detailLines.clear();
    if (!unfolded || !detailed) return;
    int32_t index = 0;
    if (ItemController::isEquipmentItem(id)) {
        const auto rule = ItemConfig::getItemConfig(id);
        const auto equipment = rule ? EquipmentConfig::getEquipmentConfig(rule->getPara1()) : nullptr;
        // The level takes the first line, before the bonuses, with nothing on the right. It reads
        // 0 when the rule or the equipment config is missing.
        addDetailLine(index++, height, tr(kChoiceEquipmentLevel, equipment ? equipment->getLevel() : 0), "");
    }
    for (const EquipmentEffectDesc& effect : choiceEffectLines(id)) {
        addDetailLine(index++, height, tr(effect.name), effect.valueText);
    }
}

void ItemMultipleChoiceItemWidget::addDetailLine(int32_t index, float height, const std::string& left,
                                                 const std::string& right) {
    engine::Widget* line = nullptr;
    // Counts down from the top. With n lines the height is kFoldedHeight + n * kDetailHeight, so
    // index 0 lies right under the reward's own line and index n - 1 lands at y 0.
    addWidget(this, line, kDetailLayout, {0, height - kFoldedHeight - kDetailHeight * static_cast<float>(index + 1)});
    if (!VERIFY(line)) return;
    game::ui::fill(line, {Fill::text("Label_left", left), Fill::text("Label_right", right)});
    detailLines.push_back(line);
}

// The list.

bool ItemMultipleChoiceItemsWidget::init() {
    if (!UIWidget::init()) return false;
    setContentSize(kTableSize);
    setAnchorPoint(engine::anchors::kBottomLeft);
    tableView = game::ui::topDownTable(this, kTableSize);
    if (!tableView) return false;
    tableView->setName("TableView_rewards");
    addChild(tableView);
    return true;
}

void ItemMultipleChoiceItemsWidget::updateItems(int32_t box, const std::shared_ptr<RewardContent>& content,
                                                bool preview) {
    if (!content) return;
    previewOnly = preview;
    boxItemId = box;
    rewards = content->getItemInfos();
    // Comes last, because reloading asks back for the number, size and content of the cells, which
    // read the fields set above.
    tableView->reloadData();
}

void ItemMultipleChoiceItemsWidget::clearSelections() {
    // Emptying the map clears the whole choice; the loop only corrects the rows that exist now.
    // Nothing is posted here, as toggleChoice does that once the new choice is in.
    selected.clear();
    for (ItemMultipleChoiceItemWidget* row : game::ui::tableRows<ItemMultipleChoiceItemWidget>(tableView)) {
        row->setSelected(false);
        game::ui::fill(row->getRootWidget(), {Fill::hidden("Image_xz")});
    }
}

int32_t ItemMultipleChoiceItemsWidget::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(rewards.size());
}

engine::Size ItemMultipleChoiceItemsWidget::tableCellSizeForIndex(engine::TableView*, int32_t index) {
    // An index outside the rewards gets the folded size instead of reading past the end.
    if (index < 0 || static_cast<size_t>(index) >= rewards.size()) {
        return {kTableSize.width, ItemMultipleChoiceItemWidget::kFoldedHeight};
    }
    const RewardContent::ItemInfo& reward = rewards[static_cast<size_t>(index)];
    return {kTableSize.width, ItemMultipleChoiceItemWidget::getHeight(reward, unfolded.contains(reward.id))};
}

engine::TableViewCell* ItemMultipleChoiceItemsWidget::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    auto* row = game::ui::tableRow<ItemMultipleChoiceItemWidget>(table, index, rewards, &cell);
    if (!row) return cell;
    const RewardContent::ItemInfo& reward = rewards[static_cast<size_t>(index)];
    // The data index holds the reward's id, not its position in the table; onClick uses it as the
    // key of both maps.
    row->setDataIndex(reward.id);
    VERIFY(ui_get_child_widget(row, "Image_xzkuang"));
    game::ui::fill(row->getRootWidget(), {Fill::shown("Image_xzkuang", !previewOnly)});
    // Both flags come from the maps, so a row shows the right state after a reload or after it
    // scrolled out of view. They precede updateItem, which draws from them.
    row->setUnfolded(unfolded.contains(reward.id));
    row->setSelected(selected.contains(reward.id));
    row->updateItem(reward);
    return cell;
}

bool ItemMultipleChoiceItemsWidget::onClick(engine::Touch* touch) {
    const auto rule = ItemConfig::getItemConfig(boxItemId);
    // Without a rule for the box the list takes no taps, not even to unfold a reward. With one, a
    // tap inside the list counts as handled even if it hits no row.
    if (!rule || !ui_is_clicked(this, touch)) return false;
    for (ItemMultipleChoiceItemWidget* row : game::ui::tableRows<ItemMultipleChoiceItemWidget>(tableView)) {
        if (!ui_is_clicked(row, touch)) continue;
        // The tick box chooses and the rest of the row unfolds. In a preview the tick box is left
        // out, so a tap anywhere on the row unfolds it.
        if (!previewOnly && ui_child_is_clicked(row->getRootWidget(), "Image_xzkuang", touch)) {
            toggleChoice(row, row->getDataIndex(), rule->getPara2());
        } else {
            toggleDetails(row->getDataIndex());
        }
        // The walk must end here: toggleDetails reloads the table, and the rows gathered before
        // that should not be touched afterwards.
        break;
    }
    return true;
}

void ItemMultipleChoiceItemsWidget::toggleChoice(ItemMultipleChoiceItemWidget* row, int32_t rewardId, int32_t allowed) {
    if (row->isSelected()) {
        row->setSelected(false);
        selected.erase(rewardId);
    } else {
        // With one reward allowed a new tap replaces the old choice. With 3 allowed and 3 chosen,
        // a fourth is refused with an alert until one is given up.
        if (allowed == 1) clearSelections();
        if (allowed > 1 && static_cast<int32_t>(selected.size()) >= allowed) {
            WindowController::getInstance()->showAlertWindow("W10000", tr("W60016", allowed));
            // Leaves before the notification, since the choice has not changed.
            return;
        }
        row->setSelected(true);
        // The presence of the key marks the choice, and the size of the map is the number chosen.
        selected[rewardId] = 1;
    }
    game::ui::fill(row->getRootWidget(), {Fill::shown("Image_xz", row->isSelected())});
    notify(kChoiceSelected);
}

void ItemMultipleChoiceItemsWidget::toggleDetails(int32_t rewardId) {
    if (unfolded.contains(rewardId)) {
        unfolded.erase(rewardId);
    } else {
        unfolded[rewardId] = 1;
    }
    const engine::Vec2 offset = tableView->getContentOffset();
    const float before = tableView->getContentSize().height;
    tableView->reloadData();
    const float after = tableView->getContentSize().height;
    // Keeps the top of the content where it was while the height changes. At offset -200 with a
    // height of 800 the top is at 600; when a row opens and the height becomes 860, the offset
    // becomes -260 and the top stays at 600.
    tableView->setContentOffset({offset.x, offset.y + before - after});
}

// The window.

bool ItemMultipleChoiceWindow::init() {
    if (!engine::Widget::init() || !loadLayout(this, kLayout)) return false;
    rootWidget = ui_;
    setContentSize(rootWidget->getContentSize());
    // The window closes on this notification rather than on the tap, so it stays open while the
    // request is running.
    observe(this, note::kUiItemMultipleChoiceOk, [this](engine::Payload) { doCloseWindow(); });
    observe(this, kChoiceSelected, &ItemMultipleChoiceWindow::onSelectionChanged);
    return true;
}

int32_t ItemMultipleChoiceWindow::allowed() const { return itemConfig ? itemConfig->getPara2() : 0; }

void ItemMultipleChoiceWindow::showWindow(const std::shared_ptr<ItemDesc>& desc,
                                          const std::shared_ptr<ItemConfig>& rule,
                                          const std::shared_ptr<RewardContent>& reward, bool previewOnly,
                                          int32_t count) {
    // All three are needed; if one is null the window stays unfilled and has no list.
    if (!desc || !rule || !reward) return;
    itemConfig = rule;
    content = reward;
    itemId = desc->getId();
    useCount = count;
    const std::string name = desc->getName();
    // A preview shows the item's name and hides the button. Otherwise the button starts dimmed,
    // with 0 chosen out of the allowed number.
    if (previewOnly) {
        fill({Fill::text("Label_top", name), Fill::text("Label_text1", tr("207704", name)), Fill::hidden("Button_ok")});
    } else {
        fill({Fill::key("Label_top", "200800"), Fill::text("Label_text1", tr("200801", allowed())),
              Fill::text("Button_ok", tr("B100024", std::string("0"), allowed())), Fill::bright("Button_ok", false)});
    }
    fill({Fill::hidden("Label_s")});
    // Each call adds a list of its own, so a window is to be filled once.
    itemsWidget = ItemMultipleChoiceItemsWidget::create();
    if (!VERIFY(itemsWidget)) return;
    itemsWidget->setPosition(kListPosition);
    itemsWidget->setLocalZOrder(kListZOrder);
    addChild(itemsWidget);
    itemsWidget->updateItems(itemId, content, previewOnly);
}

void ItemMultipleChoiceWindow::onSelectionChanged(engine::Payload) {
    if (!content || !itemsWidget || !itemConfig) return;
    const auto chosen = static_cast<int32_t>(itemsWidget->getSelectedMap().size());
    // With 3 allowed the button stays dim at 2 and lights up at 3. This is only its look; openBox
    // makes its own check.
    fill({Fill::text("Button_ok", tr("B100024", chosen, allowed())), Fill::bright("Button_ok", chosen >= allowed())});
}

bool ItemMultipleChoiceWindow::onClickAndStay(engine::Touch* touch) {
    engine::Widget* ok = child("Button_ok");
    if (!ok) return false;
    // The list gets the tap first, but not while the button is busy, so the choice cannot change
    // during a request. A tap that neither the list nor the button takes still counts as handled
    // if it falls on the window.
    if (!isBusy(ok) && itemsWidget && itemsWidget->onClick(touch)) return true;
    if (!ui_is_clicked(ok, touch)) return ui_is_clicked(this, touch);
    openBox();
    return true;
}

void ItemMultipleChoiceWindow::openBox() {
    engine::Widget* ok = child("Button_ok");
    if (!itemsWidget || isBusy(ok)) return;
    const auto& chosen = itemsWidget->getSelectedMap();
    // The number must match exactly. With 2 of 3 chosen the tap does nothing more, although
    // onClickAndStay reports it as handled.
    if (static_cast<int32_t>(chosen.size()) != allowed()) return;
    // Marked busy before the request is sent, so a second tap on the button cannot use the item
    // twice.
    showBusy(ok, note::kUiUseItemOk, note::kUiUseItemError);
    UserManager::getInstance()->doUseItem(itemId, useCount, chosen);
    logClick("item_use", {std::to_string(itemId), std::to_string(useCount)});
}

bool ItemMultipleChoiceWindow::onClickAndClose(engine::Touch* touch) {
    return onClicks(touch, {{"Button_close", "closeBtn_click"}});
}
