/*
 * Plans how a batch order of troops gets the resources it lacks, shows that plan and sends the
 * order. showWindow hands the shortfall to showBuffWindow, which stores the order, lets
 * generateData work out the items and the gems, and then either sends at once or fills the window.
 * The plan lives in plannedItems, plannedByGroup, amountsToBuy and gemPrice; the list, the totals
 * and the order all read these, so generateData has to run before them. The free button sends the
 * items alone, while the paid one first asks for the gems and sends the purchase along.
 */
#include "Classes/View/Building/Barrack/SelectConfirmDialog.h"

#include <algorithm>
#include <cmath>

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Logic/Battle/BattleManager.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kBatchStandBy[] = "icon_material_0000";
/// The width of a resource total in the window's bottom row.
constexpr int32_t kBatchTotalWidth = 100;

/// The amount that one item gives, or none without its row.
int32_t amountPerItem(int32_t itemId) {
    // A missing row turns into 0, which generateData skips and which adds nothing to a total.
    const auto config = ItemConfig::getItemConfig(itemId);
    return config ? config->getPara2() : 0;
}

// The group that an item's view type names, or 0 without a description. generateData matches the
// same view type against the group of a resource tier, so items and resources meet under one key.
int32_t groupOf(int32_t itemId) {
    const auto desc = ItemDesc::getItemDesc(itemId);
    return desc ? desc->getViewType() : 0;
}

}  // namespace

// ---- The item list -------------------------------------------------------------------------------------------------

SelectConfirmInfoScrollView* SelectConfirmInfoScrollView::create() {
    return createScreen<SelectConfirmInfoScrollView>();
}

bool SelectConfirmInfoScrollView::init() { return ScrollLayer::init(); }

// Resets the layout and has to run before each showReward, which only counts on from these values.
// Rows are placed downwards from the top edge: with a height of 300 the first row of 45 lands at
// 255 and the second at 210.
void SelectConfirmInfoScrollView::initScrollView(int32_t h) {
    topBorder = 1;
    bottomBorder = 1;
    const float listHeight = static_cast<float>(h);
    width = getContentSize().width;
    setScrollArea({width, listHeight - 5}, {0, 1});
    height = listHeight + 1;
    nextRowY = listHeight;
    actualHeight = 2;
    resize();
}

void SelectConfirmInfoScrollView::showReward(engine::Widget* rowTemplate,
                                             const std::vector<ResourceUseCellData>& items) {
    // The rows are plain pointers, so they are taken off the list and forgotten together; a refill
    // then starts with no row of the last plan.
    for (engine::Widget* row : rows) row->removeFromParent();
    rows.clear();
    if (!rowTemplate) return;
    for (const ResourceUseCellData& item : items) {
        actualHeight += kRowHeight;
        nextRowY -= kRowHeight;
        engine::Widget* row = rowTemplate->clone();
        const auto desc = ItemDesc::getItemDesc(item.getItemId());
        if (!row || !desc) return;
        ImageDownloaderNode::downloadImage(row, "Image_icon", item.getIcon(), kBatchStandBy);
        // The second icon is optional: an item without a name for it hides the widget that the
        // copied template brings along.
        if (desc->getIconNum().empty()) {
            fill(row, {Fill::hidden("Image_icon2")});
        } else {
            fill(row, {Fill::image("Image_icon2", desc->getIconNum())});
        }
        fill(row, {Fill::key("Label_3", desc->getName()),
                   Fill::text("Label_4", "x" + num_to_english_brief_text(item.getUseNum()))});
        // The template itself is kept hidden by initWindow, so each copy is shown explicitly.
        row->setVisible(true);
        row->setPosition({0, nextRowY});
        container->addChild(row);
        rows.push_back(row);
    }
    // The scroll range follows actualHeight, which is complete only after the last row.
    resize();
}

// ---- The dialog ----------------------------------------------------------------------------------------------------

void SelectConfirmDialog::showWindow(const Missing& missing, int32_t queueId, int32_t soldierId, int32_t count) {
    if (SelectConfirmDialog* dialog = getPopupLayer())
        dialog->showBuffWindow(Missing(missing), queueId, soldierId, count);
}

SelectConfirmDialog* SelectConfirmDialog::getPopupLayer() {
    return popupOf<SelectConfirmDialog>(ScreenId::SelectConfirmDialog);
}

bool SelectConfirmDialog::init() { return initFrame(); }

// The notification goes out before the dialog is taken out of the scene.
void SelectConfirmDialog::closeLayer() {
    notify(note::kSetScrollviewTrue);
    closeInScene(ScreenId::SelectConfirmDialog);
}

// Rebuilds the whole plan from the missing amounts in four steps: the shortfall by group, the
// owned items that fit, the number of each to use, and the gems for what stays open. It sends
// nothing and touches no widget, so it also serves the case where the window is never shown.
void SelectConfirmDialog::generateData() {
    plannedItems.clear();
    plannedByGroup.clear();
    amountsToBuy.clear();
    gemPrice = 0;

    std::map<int32_t, int64_t> shortfall;
    for (const auto& [resource, amount] : missing) {
        // A resource without a tier row has no group; it is left out here and again when the price
        // is worked out.
        if (const auto tier = ResourceTierConfig::getResourceTierConfig(resource))
            shortfall[tier->getGroup()] = static_cast<int64_t>(amount);
    }
    std::map<int32_t, std::vector<std::shared_ptr<Item>>> candidates;
    for (const auto& [id, item] : GameUser::getInstance()->getItems()) {
        if (!item || item->getCount() == 0) continue;
        const auto desc = ItemDesc::getItemDesc(item->getItemId());
        // Only items of a group that lacks something become candidates.
        if (desc && shortfall.contains(desc->getViewType())) candidates[desc->getViewType()].push_back(item);
    }
    for (auto& [group, items] : candidates) {
        // Small items come first, so that they are used up before a large one is opened. An item
        // without a config row sorts last and is then skipped, because its amount is 0.
        std::ranges::stable_sort(items, {}, [](const auto& item) {
            const auto config = ItemConfig::getItemConfig(item->getItemId());
            return config ? config->getPara2() : std::numeric_limits<int32_t>::max();
        });
    }
    std::map<int32_t, int64_t> useByItem;
    for (const auto& [group, needed] : shortfall) {
        int64_t rest = needed;
        // Indexing adds an empty list for a group without items, so the loop simply does not run
        // and the whole shortfall is left to the gems.
        for (const auto& item : candidates[group]) {
            if (rest < 1) break;
            const int32_t per = amountPerItem(item->getItemId());
            // Also keeps the division below from dividing by zero.
            if (per <= 0) continue;
            // Rounds up, so the last item may give more than is needed. For 2,500 missing with two
            // items of 1,000 and one of 5,000, the first step wants 3, gets 2 and leaves 500; the
            // second uses one large item and leaves -4,500, which ends the loop.
            const double wanted = std::ceil(static_cast<double>(rest) / per);
            const auto use = static_cast<int64_t>(std::clamp(wanted, 0.0, static_cast<double>(item->getCount())));
            useByItem[item->getItemId()] = use;
            rest -= use * per;
        }
    }
    // Walks the candidates again instead of useByItem, because that map is ordered by item id and
    // the list should keep its groups together with small amounts first.
    for (const auto& [group, items] : candidates) {
        for (const auto& item : items) {
            const auto found = useByItem.find(item->getItemId());
            const int64_t use = found == useByItem.end() ? 0 : found->second;
            if (use < 1) continue;
            plannedItems.emplace_back(item->getItemId(), ItemController::getItemIcon(item->getItemId()),
                                      static_cast<int32_t>(use), item->getCount());
        }
    }
    // The grouped copy keeps the order of plannedItems; showResourceTotals relies on that when it
    // takes the icon of a group's last item.
    for (const ResourceUseCellData& planned : plannedItems)
        plannedByGroup[groupOf(planned.getItemId())].push_back(planned);

    double price = 0;
    for (const auto& [resource, amount] : missing) {
        const auto tier = ResourceTierConfig::getResourceTierConfig(resource);
        if (!tier) continue;
        double rest = amount;
        if (const auto group = plannedByGroup.find(tier->getGroup()); group != plannedByGroup.end()) {
            for (const ResourceUseCellData& planned : group->second)
                rest -= static_cast<double>(amountPerItem(planned.getItemId())) * planned.getUseNum();
        }
        // Items that cover the amount or exceed it leave nothing to buy, so the resource gets no
        // entry in amountsToBuy.
        if (rest <= 0) continue;
        amountsToBuy[resource] = static_cast<int64_t>(rest);
        // The running sum is cut to whole gems after every resource. Two prices of 1.6 give 1 and
        // then 2, not the 3 that a single cut at the end would give.
        price = std::trunc(price + ItemConfig::diamondsForResource(resource, rest));
    }
    gemPrice = static_cast<int32_t>(price);
}

std::map<int32_t, int64_t> SelectConfirmDialog::itemsToUse() const {
    std::map<int32_t, int64_t> use;
    for (const ResourceUseCellData& planned : plannedItems) use[planned.getItemId()] = planned.getUseNum();
    return use;
}

// Without a purchase the order carries an empty map of amounts, whatever amountsToBuy holds.
void SelectConfirmDialog::sendOrder(bool withPurchase) {
    BattleManager::getInstance()->doSoldierTrainingBatch(queueId, soldierId, count, itemsToUse(),
                                                         withPurchase ? amountsToBuy : BattleManager::Amounts{});
}

// Stores the order first, since generateData, sendOrder and buyAndTrain all read it from the
// members.
void SelectConfirmDialog::showBuffWindow(const Missing& missingResources, int32_t queue, int32_t soldier,
                                         int32_t number) {
    missing = missingResources;
    queueId = queue;
    soldierId = soldier;
    count = number;
    generateData();
    // Both times are divided down to a day number, so a tick made at any moment counts until that
    // number changes. A cleared tick is stored as 0 and falls on day 0, which is never today. An
    // order that costs gems is shown regardless of the tick.
    const int64_t silencedDay = LocalDataManager::getInstance()->getTrainingSelectLockedTime() / kSecondsPerDay;
    if (silencedDay == server_timestamp_seconds() / kSecondsPerDay && gemPrice == 0) {
        sendOrder(false);
        // Nothing to show: the order went out as the box asked.
        closeLayer();
        return;
    }
    initWindow();
    if (!ui_) return;
    fill({Fill::key("Label_2", "140752")});
    if (gemPrice > 0) {
        fill({Fill::hidden("Panel_group3"), Fill::shown("Panel_group4")});
        fill(child("Panel_group4"),
             {Fill::key("Label_10", "140756"), Fill::text("Label_9", num_to_english_text(gemPrice)),
              Fill::key("Label_8", "B100020")});
    } else {
        // The tick starts hidden: whoever sees the free panel has not silenced it for today, or
        // toggles it anew.
        fill({Fill::shown("Panel_group3"), Fill::hidden("Panel_group4")});
        fill(child("Panel_group3"),
             {Fill::key("Button_2", "B100033"), Fill::hidden("Image_6"), Fill::key("Label_7", "140754")});
    }
    engine::Widget* listPart = child("Panel_2");
    if (!VERIFY(listPart)) return;
    listPart->setSwallowTouches(true);
    const float h = listPart->getContentSize().height;
    // The list is created on the first showing and reused afterwards; initScrollView then clears
    // the old layout values before the rows are refilled.
    if (!itemList) itemList = addWindowList(listPart, SelectConfirmInfoScrollView::create(), {580, h});
    if (itemList) {
        itemList->initScrollView(static_cast<int32_t>(h));
        itemList->showReward(itemTemplate, plannedItems);
    }
    showResourceTotals();
}

// Puts one total per group into the bottom row, with even gaps. Old rows are removed first,
// because the window can be filled more than once.
void SelectConfirmDialog::showResourceTotals() {
    engine::Widget* totals = child("Panel_group2");
    if (!totals || !resourceTemplate) return;
    for (engine::Widget* row : resourceRows) row->removeFromParent();
    resourceRows.clear();
    const auto groups = static_cast<int32_t>(plannedByGroup.size());
    // The distance from one total to the next: a gap plus the width of a total. With a row width
    // of 580 and two groups the gap is 380 / 3 = 126 and the distance 226, so the totals start at
    // 126 and 352. The added 1 counts the gap behind the last total and keeps the divisor above
    // zero.
    const auto spacing =
        (static_cast<int32_t>(totals->getContentSize().width) - kBatchTotalWidth * groups) / (groups + 1) +
        kBatchTotalWidth;
    int32_t k = 0;
    for (const auto& [group, items] : plannedByGroup) {
        ++k;
        if (items.empty()) continue;
        engine::Widget* row = resourceTemplate->clone();
        if (!row) continue;
        int64_t total = 0;
        // Widened before the multiplication, as a large amount times the use count may not fit 32
        // bits.
        for (const ResourceUseCellData& planned : items)
            total += static_cast<int64_t>(amountPerItem(planned.getItemId())) * planned.getUseNum();
        fill(row, {Fill::text("Label_6", "x" + num_to_english_brief_text(total))});
        ImageDownloaderNode::downloadImage(row, "Image_icon3", items.back().getIcon(), kBatchStandBy);
        row->setVisible(true);
        row->setPosition({static_cast<float>(spacing * k - kBatchTotalWidth), resourceTemplate->getPositionY()});
        totals->addChild(row);
        resourceRows.push_back(row);
    }
}

// Loads the layout and keeps two of its widgets as templates for the item rows and the totals.
// Both are hidden, because only their copies are meant to be seen.
void SelectConfirmDialog::initWindow() {
    if (!loadWindow(kLayout, kHeightShare)) return;
    itemTemplate = child("Panel_group1");
    if (itemTemplate) itemTemplate->setVisible(false);
    fill({Fill::key("Label_1", "140751")});
    engine::Widget* totals = child("Panel_group2");
    fill(totals, {Fill::key("Label_5", "140755")});
    resourceTemplate = totals ? ui_get_child_widget(totals, "Panel_3") : nullptr;
    if (resourceTemplate) resourceTemplate->setVisible(false);
}

void SelectConfirmDialog::showAllocation() {
    allocation = true;
    fill({Fill::key("Button_lan", "B100365")});
}

void SelectConfirmDialog::hideAllBtn() { fill({Fill::hidden("Button_lan"), Fill::hidden("Button_gold")}); }

// The visible tick is the state itself: hiding it stores 0, showing it stores the current server
// time, which showBuffWindow compares by day.
void SelectConfirmDialog::toggleSilence() {
    engine::Widget* tick = child("Image_6");
    if (!tick) return;
    const bool ticked = tick->isVisible();
    tick->setVisible(!ticked);
    LocalDataManager::getInstance()->setTrainingSelectLockedTime(
        ticked ? 0 : static_cast<int32_t>(server_timestamp_seconds()));
}

void SelectConfirmDialog::buyAndTrain() {
    if (gemPrice < 1) return;
    if (hasEnoughCoins(gemPrice)) {
        // The dialog closes at once, so the order that the gems confirm is taken along.
        const int32_t queue = queueId;
        const int32_t soldier = soldierId;
        const int32_t number = count;
        const BattleManager::Amounts items = itemsToUse();
        const BattleManager::Amounts bought = amountsToBuy;
        // The callback runs after this dialog has closed, so it may use only the copied locals.
        // Naming a member inside it would capture the dialog itself.
        UIManager::getInstance()->showConfirm(tr("A20028"), gemPrice, engine::call([=] {
                                                  BattleManager::getInstance()->doSoldierTrainingBatch(
                                                      queue, soldier, number, items, bought);
                                              }),
                                              nullptr);
        notify(note::kUiSoldierSelectClose);
    }
    closeLayer();
}

// Touches outside the window are reported as handled without closing it. Only one of the two
// panels is visible at a time, and its visibility decides which buttons react.
bool SelectConfirmDialog::onClick(engine::Touch* touch) {
    if (!isWindowShowing()) return false;
    if (!ui_is_clicked(ui_, touch)) return true;
    if (clicked("Button_1", touch)) {
        closeLayer();
        return true;
    }
    engine::Widget* free = child("Panel_group3");
    if (free && free->isVisible()) {
        if (onClicks(free, touch, {{"Image_5", "", [this] { toggleSilence(); }}, {"Button_2", "", [this] {
                                                                                      // The order reads the dialog's members, so it is
                                                                                      // sent before the dialog closes.
                                                                                      sendOrder(false);
                                                                                      closeLayer();
                                                                                  }}}))
            return true;
    }
    engine::Widget* paid = child("Panel_group4");
    if (paid && paid->isVisible() && onClicks(paid, touch, {{"Button_3", "", [this] { buyAndTrain(); }}})) return true;
    return false;
}
