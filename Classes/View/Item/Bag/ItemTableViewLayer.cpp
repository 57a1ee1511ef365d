/*
 * Picks, sorts and shows the item rows of the bag and shop screens, and carries out what their
 * buttons ask for. Item descriptions pass through a predicate that chooses rows and button modes,
 * then through arrangeRows, into `rows`, from which the table fills its cells as they scroll into
 * view. A tap reaches a handler that checks for a running wait and a too-quick second tap, may ask
 * a question answered by notification or callback, and then sends a request. waitFor marks both
 * the row and the list as waiting, and a notification named for this list alone ends that wait.
 */
#include "Classes/View/Item/Bag/ItemTableViewLayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Hero/HeroConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/Item/ItemOrder.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/VipController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/SentRequests.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Building/Beast/BeastEggUseDialog.h"
#include "Classes/View/Building/Beast/BeastEggUseLayer.h"
#include "Classes/View/Item/Bag/ItemLayer.h"
#include "Classes/View/Item/Boost/BoostItems.h"
#include "Classes/View/Item/Rename/ChangeNameLayer.h"
#include "Classes/View/Item/Send/SendItemsLayer.h"
#include "Classes/View/Lord/LordHeadsLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Recharge/RechargeBannerWidget.h"
#include "Classes/View/Toolkit/ItemPurchase.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Lifeline.h"
#include "Engine/Core/Singleton.h"
#include "Engine/Widgets/TableView.h"

namespace {

/// What the ends of the waits of every list start with; each list adds its own number.
constexpr char kUseEnded[] = "ui_item_list_use_ended_";
constexpr char kPurchaseEnded[] = "ui_item_list_purchase_ended_";
constexpr char kChangeEnded[] = "ui_item_list_change_ended_";

constexpr int32_t kItemHeadquarters = 100000;
// These five are values of ItemConfig::getType(), not item ids.
constexpr int32_t kItemRuleLevelUpChest = 4;
constexpr int32_t kItemRuleBeastEgg = 9;
constexpr int32_t kItemRuleGift = 10;
constexpr int32_t kItemRuleHidden = 12;
constexpr int32_t kItemRuleAsked = 13;
constexpr int32_t kItemVipViewType = 4;
// From here to the random move the numbers are ids of single items: openOwnScreen gives each its
// own screen or flow instead of a plain use request.
constexpr int32_t kItemLordHeads = 1000043;
constexpr int32_t kItemLordRename = 1000042;
constexpr int32_t kItemHeroHeads = 1000041;
constexpr int32_t kItemHeroRename = 1000040;
constexpr int32_t kItemRandomMove = 1000010;
// When this item is bought for use, buyItem also closes the item purchase layer.
constexpr int32_t kItemPurchaseCloser = 1000100;
constexpr int32_t kItemTutorialRow = 1040600;

using Mode = ItemWidget::ButtonMode;

// Null both for a null description and for an item without a rule, so callers need a single test
// to leave out either.
ItemConfig::Ptr itemRule(const ItemDesc::Ptr& desc) {
    return desc ? ItemConfig::getItemConfig(desc->getId()) : nullptr;
}

// A negative `tab`, such as the search tab's -1, lets every item through. Otherwise `desc` is
// read, so it must not be null.
bool inTab(const ItemDesc::Ptr& desc, int32_t tab) { return tab < 0 || desc->getFirstTab() == tab; }

// The callback keeps only the pointer, so `name` must outlive it, as the note constants do. The
// notification reaches every open list; takeAnswer then decides which one acts.
std::function<void()> post(const char* name) {
    return [name] { notify(name); };
}

MainScene* itemScene() { return UIManager::getInstance()->getMainScene(); }

/// The list whose use asked last: the answers of its questions and checks, which every open list hears, are its own.
struct AskingList {
    // Held weakly, so once the asking list is closed this reads as null and no other list takes
    // the answer for its own.
    engine::Weak<ItemTableViewLayer> list;
};

/// The number of the list made last, which names its waits' ends.
struct ListCount {
    // It only grows, so two lists alive at once do not share the names of their waits' ends.
    int64_t made = 0;
};

// `alliance` decides three things together: which sale list is asked, whether the search heeds
// case, and which buy button the row gets. `search` is copied into the predicate, which therefore
// does not depend on the caller's string.
ItemTableViewLayer::Predicate storePredicate(int32_t tab, std::string search, bool alliance) {
    return [tab, search = std::move(search), alliance](const ItemDesc::Ptr& desc) -> std::pair<bool, Mode> {
        const UserDataManager* store = UserDataManager::getInstance();
        const bool sold = alliance ? store->isAllianceSaleItem(desc->getId()) : store->isOnSaleItem(desc->getId());
        // The alliance store's names are compared as they are written.
        const bool listed = sold && inTab(desc, tab) && itemRule(desc) &&
                            ItemTableViewLayer::matchesSearch(tr(desc->getName()), search, !alliance);
        return {listed, alliance ? Mode::AllianceBuy : Mode::Buy};
    };
}

/// A held record: the bag's own with a count above 0, or a timed copy of the item.
bool holdsItem(int32_t itemId, bool* heldEmpty) {
    // A bag record settles the matter alone: with a count of 0 the result is false and `heldEmpty`
    // true, and timed copies are not looked at. They count only when the bag has no record of the
    // item.
    GameUser* user = GameUser::getInstance();
    if (const auto item = user->getItem(itemId)) {
        *heldEmpty = item->getCount() <= 0;
        return item->getCount() > 0;
    }
    *heldEmpty = false;
    return std::ranges::any_of(user->getHasTimeItems(), [itemId](const auto& entry) {
        return entry.second && entry.second->getItemId() == itemId;
    });
}

}  // namespace

// The flag lives in the shared user data, and arrangeRows reads it to decide on the free energy
// row. Clearing it here keeps that row out of lists filled after this one closes, until the flag
// is set again.
ItemTableViewLayer::~ItemTableViewLayer() { UserDataManager::getInstance()->itemPurchaseShown = false; }

bool ItemTableViewLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    topBorder = getUIResourceMenuHeight() + RechargeBannerWidget::getBannerHeight() + getlordsNew200Height();
    bottomBorder = kBottomBorderHeight;
    cellWidth = width;
    cellHeight = kDefaultCellHeight;
    // The table is made after the borders and cell size are known. The setters below that rebuild
    // it keep the same order.
    initTableView();
    for (const char* name :
         {note::kUiHeroInfoUpdated, note::kUiItemListUpdated, note::kUiWorldMoveCityCancel, note::kUiModifyHeroHeadOk,
          note::kUiModifyHeroNameOk, note::kUiModityUsernameOk, note::kUiModifyHeadOk}) {
        // These pieces of news can come from changes this list did not start, so their handler
        // only redraws rows and leaves a running wait alone.
        observe(this, name, &ItemTableViewLayer::onRowsReleased);
    }
    observe(this, note::kUiPushItemList, &ItemTableViewLayer::onItemListPushed);
    // Each wait ends on its own request's reply or refusal, 30 seconds or the close, and announces it to this list
    // alone; a reply that comes later is announced as well, and shown.
    const std::string number = std::to_string(++engine::processState<ListCount>().made);
    // With two lists made before, the number is 3 and the name becomes "ui_item_list_use_ended_3".
    // The names must be set before the observers below are registered under them.
    useEnded = kUseEnded + number;
    purchaseEnded = kPurchaseEnded + number;
    changeEnded = kChangeEnded + number;
    observe(this, useEnded, &ItemTableViewLayer::onUseEnded);
    observe(this, purchaseEnded, &ItemTableViewLayer::onPurchaseEnded);
    observe(this, changeEnded, &ItemTableViewLayer::onChangeEnded);
    observe(this, note::kUiUseAllItemConfirmUseAll, &ItemTableViewLayer::onConfirmUseAll);
    observe(this, note::kUiUseAllItemConfirmUseOne, &ItemTableViewLayer::onConfirmUseOne);
    // The item and count are those onUse stored before the question was asked. takeAnswer lets
    // them be used once, and only by the list that asked.
    observe(this, note::kUiUseAllItemDoUseAll, [this](engine::Payload) {
        if (takeAnswer()) doUseItem(useAllItemId, useAllCount);
    });
    observe(this, note::kUiUseAllItemDoUseOne, [this](engine::Payload) {
        if (takeAnswer()) doUseItem(useAllItemId, 1);
    });
    // A refusal sends nothing, but it restarts the tap interval, so a tap right after the question
    // is ignored.
    observe(this, note::kUiUseAllItemCancel, [this](engine::Payload) {
        if (takeAnswer()) stampAction();
    });
    observe(this, note::kUiItemMultipleChoiceOk, &ItemTableViewLayer::onMultipleChoiceDone);
    // The wait and tap interval are checked here and not in buyItem. onBuyAndUse stamps the time
    // just before it calls buyItem, so a check in there would refuse its own purchase.
    buyHandler = [this](ItemWidget* row, int32_t id) {
        if (!isWaiting() && isTimeValid()) buyItem(row, id, false);
    };
    useHandler = [this](ItemWidget* row, int32_t id, int32_t count) { onUse(row, id, count); };
    buyAndUseHandler = [this](ItemWidget* row, int32_t id) { onBuyAndUse(row, id); };
    freeEnergyHandler = [this](ItemWidget* row, int32_t id) { onFreeEnergy(row, id); };
    return true;
}

// Geometry.

void ItemTableViewLayer::setBordersAndReset(float top, float bottom) {
    topBorder = top;
    bottomBorder = bottom;
    initTableView();
}

// `add` is counted from the standard top, not from the current one: calling twice with 40 leaves
// the list 40 lower, not 80.
void ItemTableViewLayer::setTopAddHight(int32_t add) {
    const float top = getUIResourceMenuHeight() + RechargeBannerWidget::getBannerHeight() + getlordsNew200Height() +
                      static_cast<float>(add);
    // Without a table there is no scroll position to keep, so building one is enough.
    if (!tableView) {
        topBorder = top;
        initTableView();
        return;
    }
    // Offset and content size are read before initTableView, because they describe the table it
    // replaces and are needed to bring the new one back to the same place.
    const engine::Vec2 offset = getLastScrollOffset();
    const engine::Size content = getLastScrollContentSize();
    topBorder = top;
    initTableView();
    resetTableViewLocateToPosition(offset, content);
}

// Unlike the top setter this one adds up: calls with 20 and 30 raise the bottom border by 50. The
// table is not touched here; changeViewArea sees the flag and rebuilds it.
void ItemTableViewLayer::setBottomHight(int32_t add) {
    bottomBorder += static_cast<float>(add);
    bottomChanged = true;
}

// `top` is the whole top border, not an addition. With a height of 1000, a top of 200 and a bottom
// border of 100, the list gets a view 700 high.
void ItemTableViewLayer::changeViewArea(int32_t top) {
    topBorder = static_cast<float>(top);
    if (bottomChanged) initTableView();
    const engine::Size view(width, height - topBorder - bottomBorder);
    setContentSize(view);
    if (tableView) tableView->setViewSize(view);
}

// Choosing the rows.

bool ItemTableViewLayer::matchesSearch(const std::string& name, const std::string& search, bool ignoreCase) {
    // An empty search filters nothing out, so callers need no separate path for it.
    if (search.empty()) return true;
    return ignoreCase ? game::ui::lowered(name).find(game::ui::lowered(search)) != std::string::npos
                      : name.find(search) != std::string::npos;
}

// `tab1Type` takes the first-level tab kinds of ItemLayer: 1 is the store, 2 the alliance store, 3
// the player's items. Another value stores the tab but leaves the rows as they are.
void ItemTableViewLayer::updateShopItems(int32_t tab2Type, int32_t tab1Type, const std::string& search,
                                         bool holdPosition) {
    myItemsTab = false;
    currentTab = tab2Type;
    switch (tab1Type) {
        case 1: updateItemsIf(storePredicate(tab2Type, search, false), holdPosition); break;
        case 2: updateItemsIf(storePredicate(tab2Type, search, true), holdPosition); break;
        case 3:
            // Set before the rows are chosen, since arrangeRows reads it to pick the sort order,
            // and doRefreshOnItemUsed reads it later to decide whether rows must be chosen again.
            myItemsTab = true;
            updateMyItems(search, holdPosition);
            break;
        default: break;
    }
}

void ItemTableViewLayer::updateShopItems(int32_t tab, bool myItems) {
    // Remembered for doRefreshOnItemUsed, which must choose the rows anew after a use when the
    // list shows holdings.
    myItemsOnly = myItems;
    currentTab = tab;
    if (myItems) {
        updateMyItems(kEverything, true);
    } else {
        updateItemsIf(storePredicate(tab, kEverything, false), false);
    }
}

void ItemTableViewLayer::updateShopItems(const std::vector<ShopItem>& items, int32_t top, bool holdPosition) {
    // The area comes first because it may rebuild the table, and the rows should be laid out in
    // the final one.
    changeViewArea(top);
    updateItems(items, holdPosition);
}

void ItemTableViewLayer::updatePredicateItems(const Predicate& predicate, int32_t top, bool holdPosition) {
    changeViewArea(top);
    updateItemsIf(predicate, holdPosition);
}

void ItemTableViewLayer::updateMyItems(const std::string& search, bool holdPosition) {
    // The predicate takes a copy of the tab, so it needs nothing from the list while it runs.
    const int32_t tab = currentTab;
    updateItemsIf(
        [tab, search](const ItemDesc::Ptr& desc) -> std::pair<bool, Mode> {
            const auto rule = itemRule(desc);
            if (!inTab(desc, tab) || !rule || rule->getType() == kItemRuleHidden || desc->getHide() == 1 ||
                !matchesSearch(tr(desc->getName()), search, true)) {
                return {false, Mode::Plain};
            }
            // Tested before the holdings: the chest of the next headquarters level is listed,
            // locked, even though the player does not hold it yet.
            if (isLevelUpChest(rule)) return {true, Mode::Locked};
            bool heldEmpty = false;
            // Shops list items the player lacks, but here an item needs a count above 0 or a timed
            // copy.
            if (!holdsItem(desc->getId(), &heldEmpty) || heldEmpty) return {false, Mode::Plain};
            if (desc->getUse() != 0) return {true, Mode::Use};
            // An item that cannot be used gets an information button if it has a text to show, and
            // no action otherwise.
            return {true, desc->getInfo().empty() ? Mode::Plain : Mode::Information};
        },
        holdPosition);
}

// Offers every described item that has a rule to the predicate. An item with a bag record gives at
// most one row; one without a record but with two timed copies gives two rows, each with its
// copy's id; one with neither still gets a row if the predicate wants it, which is how shops show
// items not owned.
void ItemTableViewLayer::updateItemsIf(const Predicate& predicate, bool holdPosition) {
    std::vector<ShopItem> candidates;
    GameUser* user = GameUser::getInstance();
    for (const auto& [id, desc] : ItemDesc::getItemDescs()) {
        if (!itemRule(desc)) continue;
        // The record's existence counts here, not its count. A record with count 0 still goes
        // through this branch, and the predicate decides about the empty holding.
        if (user->getItem(id)) {
            if (const auto [listed, mode] = predicate(desc); listed) candidates.push_back({desc, mode});
            continue;
        }
        bool added = false;
        for (const auto& [key, timed] : user->getHasTimeItems()) {
            if (!timed || timed->getItemId() != id) continue;
            if (const auto [listed, mode] = predicate(desc); listed) {
                candidates.push_back({desc, mode, 0, timed->getId()});
                added = true;
            }
        }
        // Still false when no timed copy exists or the predicate refused those it saw. The item is
        // then offered once more, as a plain row.
        if (added) continue;
        if (const auto [listed, mode] = predicate(desc); listed) candidates.push_back({desc, mode});
    }
    updateItems(std::move(candidates), holdPosition);
}

// Adds at most one row to `list`, for callers that put together their own selection. A held item
// gets a use button, one not held a buy-and-use button, and one that is neither held nor sold
// anywhere is left out.
void ItemTableViewLayer::addShopItem(const ItemDesc::Ptr& desc, std::vector<ShopItem>& list) {
    if (!desc) return;
    const UserDataManager* store = UserDataManager::getInstance();
    const int32_t id = desc->getId();
    const auto held = GameUser::getInstance()->getItem(id);
    if (held && held->getCount() > 0) {
        // The first match wins: an item that is both a purchase item and on sale gets UseMany. The
        // last case covers held items that are not sold at all.
        const Mode mode = store->isPurchaseItem(id)       ? Mode::UseMany
                          : store->isOnSaleItem(id)       ? Mode::Use
                          : store->isAllianceSaleItem(id) ? Mode::AllianceUse
                                                          : Mode::Use;
        list.push_back({desc, mode});
        return;
    }
    // The same order as for held items, so an item sold in several places falls under the same
    // kind in both cases.
    if (store->isPurchaseItem(id)) {
        list.push_back({desc, Mode::GiftBag});
    } else if (store->isOnSaleItem(id)) {
        list.push_back({desc, Mode::BuyAndUse});
    } else if (store->isAllianceSaleItem(id)) {
        list.push_back({desc, Mode::AllianceBuyAndUse});
    }
}

void ItemTableViewLayer::sortRows(std::vector<ShopItem>& candidates, bool myItems, int32_t tabType) {
    // Special rows and items without a rule have no place in the order: they follow the others as they came.
    const auto unordered = [](const ShopItem& row) { return row.specialId < -99 || !itemRule(row.desc); };
    // Rows without a rule must be set apart before sorting, because the sort key reads the rule
    // without a null test.
    std::vector<ShopItem> apart;
    std::vector<ShopItem> ordered;
    for (ShopItem& row : candidates) (unordered(row) ? apart : ordered).push_back(std::move(row));
    const LocalDataManager* settings = LocalDataManager::getInstance();
    // Only tab types 1 and 2 have a setting for the reverse order; the other tabs sort forwards
    // whatever the player chose.
    const bool reverse =
        (tabType == 1 && settings->isResourceReverseOrderOn()) || (tabType == 2 && settings->isSpeedupReverseOrderOn());
    const int64_t direction = reverse ? -1 : 1;
    // Rows compare by the rule's third parameter first and the bag order second. Values 5 and 20
    // give (5, 20), or (-5, -20) in reverse, so both levels turn round together.
    const auto bagKey = [direction](const ShopItem& row) {
        return std::pair<int64_t, int64_t>(direction * itemRule(row.desc)->getPara3(),
                                           direction * row.desc->getOrderBag());
    };
    // The player's own items go by this key alone, with equal rows kept in the order they came.
    // Shop rows are also given a rank by their store mark.
    if (myItems) {
        std::ranges::stable_sort(ordered, [&](const ShopItem& a, const ShopItem& b) { return bagKey(a) < bagKey(b); });
    } else {
        game::items::orderByMarks(ordered, bagKey,
                                  [](const ShopItem& row) { return game::items::storeMarkRank(row.desc->getId()); });
    }
    candidates = std::move(ordered);
    std::ranges::move(apart, std::back_inserter(candidates));
}

void ItemTableViewLayer::arrangeRows(std::vector<ShopItem>& candidates) const {
    // The pinned row is taken out so that sorting cannot move it, and put back at the front
    // afterwards. Should several rows carry its id, all are removed and the last one is kept.
    std::optional<ShopItem> pinned;
    std::erase_if(candidates, [&](const ShopItem& row) {
        if (row.specialId != kPinnedRow) return false;
        pinned = row;
        return true;
    });
    sortRows(candidates, myItemsTab, currentTab);
    if (pinned) candidates.insert(candidates.begin(), *pinned);
    const UserDataManager* holdings = UserDataManager::getInstance();
    // The free energy row belongs only to lists opened while the purchase flag is set. Other lists
    // are finished here.
    if (!holdings->itemPurchaseShown || !FunctionDesc::isOpen("free_energy")) return;
    const auto config = ConfigManager::getInstance()->getDataConfig("free_energy");
    // Value 0 of the config is the number of claims allowed; without a config the number in the
    // user data is used.
    const int32_t claims = config ? static_cast<int32_t>(config->getValue(0)) : holdings->freeEnergyTimes;
    const int32_t left = claims - holdings->freeEnergyTimesUsed;
    // With 3 claims allowed and 1 used, 2 are left: the row goes to the very top, above even the
    // pinned one, and the gift bags are removed. With all 3 used it goes to the end and the gift
    // bags stay.
    const ShopItem energy{nullptr, Mode::Claim, kFreeEnergyId, 0, left >= 1 ? kFreeEnergyId : kNoClaimLeft};
    if (left >= 1) {
        std::erase_if(candidates, [](const ShopItem& row) { return row.mode == Mode::GiftBag; });
        candidates.insert(candidates.begin(), energy);
    } else {
        candidates.push_back(energy);
    }
}

void ItemTableViewLayer::updateItems(std::vector<ShopItem> candidates, bool holdPosition) {
    // Must run before the loop below, since `rows` takes its order from `candidates` and the table
    // finds rows by index.
    arrangeRows(candidates);
    rows.clear();
    // New rows while a request of the list is out: the row of its item still shows the wait.
    const BusyNotifications* wait = isWaiting() ? RequestingSprite::waitOf(this) : nullptr;
    // The list may be busy for a reason other than waitFor. Only a wait that ends in one of this
    // list's own three names belongs to a row, so only then is a row marked again.
    const bool ownWait =
        wait && (wait->okRelay == useEnded || wait->okRelay == purchaseEnded || wait->okRelay == changeEnded);
    for (const ShopItem& row : candidates) {
        // Special rows are known by their own id, the others by their item's. A row with neither
        // gets 0.
        const bool special = row.specialId < -99 || row.specialId == kFreeEnergyId;
        const int32_t id = special ? row.specialId : (row.desc ? row.desc->getId() : 0);
        // Each refill makes new row data, so loading marks on the old data are lost unless they
        // are set again here.
        rows.push_back(std::make_shared<ItemInfo>(id, row.mode, row.timeItemId));
        rows.back()->loading = ownWait && id == waitingItemId;
    }
    if (holdPosition) {
        resetTableViewAndHoldPosition();
    } else {
        resetTableView();
        // A new list starts at its first row, whatever the last one showed.
        if (tableView) tableView->setContentOffset(tableView->minContainerOffset(), false);
    }
    // The reset may fill cells before this point; this pass gives the visible rows the button
    // state that fits the finished list.
    updateItems();
}

// Touches only the rows now on screen. Those that scroll in later get the same state from
// updateItem when their cell is filled.
void ItemTableViewLayer::updateItems() {
    const bool enabled = isButtonsEnabled();
    for (ItemWidget* row : shownRows()) row->updateItem(enabled);
}

void ItemTableViewLayer::setButtonsEnabled(bool enabled) {
    buttonsEnabled = enabled;
    updateItems();
}

void ItemTableViewLayer::releaseRows() {
    // The marks go first: setButtonsEnabled redraws at once, and a row still marked as loading
    // would make isButtonsEnabled answer false for the whole list.
    clearRowMarks();
    setButtonsEnabled(true);
}

// One loading row switches off the buttons of all rows, not just its own.
bool ItemTableViewLayer::isButtonsEnabled() const {
    const bool waiting = std::ranges::any_of(rows, [](const auto& row) { return row->loading; });
    return !waiting && buttonsEnabled;
}

bool ItemTableViewLayer::isTimeValid() const {
    // The absolute difference keeps the buttons working if the clock is set back: a last action
    // that seems to lie an hour ahead still counts as long past.
    return std::llabs(client_timestamp() - lastActionTime) > kTapIntervalMs;
}

// Item kinds.

bool ItemTableViewLayer::isLevelUpChest(const ItemConfig::Ptr& rule) {
    // True only for the chest that the next headquarters upgrade gives. Rewards are indexed by the
    // current level: with the highest headquarters at level 5, the rule's id must equal the number
    // in rewards[5].
    if (!rule || rule->getType() != kItemRuleLevelUpChest) return false;
    const auto headquarters = BuildingConfigManager::getInstance()->getBuildingDesc(kItemHeadquarters);
    if (!headquarters || headquarters->getUpgradeRewards().empty()) return false;
    const auto highest = Building::getHighestLevelBuilding(kItemHeadquarters);
    if (!highest) return false;
    const auto& rewards = headquarters->getUpgradeRewards();
    const int32_t level = highest->getLevel();
    // The level is checked against both the building's maximum and the reward list, as the list
    // may be shorter. At the maximum level no chest qualifies.
    if (level < 0 || level >= headquarters->getMaxLevel() || level >= static_cast<int32_t>(rewards.size())) {
        return false;
    }
    return std::atoi(rewards[static_cast<size_t>(level)].c_str()) == rule->getId();
}

// True if the item gives experience to any hero at all. Whether it fits the lord's present hero is
// checked separately in stopsForItemKind.
bool ItemTableViewLayer::isXpItem(const ItemDesc::Ptr& desc) {
    if (!desc) return false;
    return std::ranges::any_of(HeroConfig::getHeroConfigs(), [&](const auto& hero) {
        return hero.second && desc->containsViewType(hero.second->getViewType1());
    });
}

// Works as isXpItem does, but with the heroes' second view type, which marks energy.
bool ItemTableViewLayer::isEnergyItem(const ItemDesc::Ptr& desc) {
    if (!desc) return false;
    return std::ranges::any_of(HeroConfig::getHeroConfigs(), [&](const auto& hero) {
        return hero.second && desc->containsViewType(hero.second->getViewType2());
    });
}

bool ItemTableViewLayer::isVipPointItem(const ItemDesc::Ptr& desc) {
    return desc && desc->containsViewType(kItemVipViewType);
}

// The row buttons.

void ItemTableViewLayer::stampAction() { lastActionTime = client_timestamp(); }

// The answer comes from the busy mark on the list itself, not from the rows' loading flags, so it
// stays right when the rows are replaced.
bool ItemTableViewLayer::isWaiting() const { return isBusy(const_cast<ItemTableViewLayer*>(this)); }

// Callers check isWaiting first and call updateItems afterwards: this only sets the marks and does
// not redraw. `ended` must be one of the list's three names, or updateItems will not recognise the
// wait.
void ItemTableViewLayer::waitFor(int32_t itemId, const std::string& reply, const std::string& ended) {
    waitingItemId = itemId;
    for (const auto& info : rows) {
        // There is no break, because several timed copies of one item share its id and all of them
        // show the wait.
        if (info->id == itemId) info->loading = true;
    }
    // The row shows the wait; the mark on the list is the wait, and the refusal of its request ends it too.
    showBusy(this, BusyNotifications{.reply = reply, .okRelay = ended, .errorRelay = ended, .timeoutRelay = ended});
    // This comes after showBusy because it acts on what that call put up. The wait goes on;
    // buyItem ends one early with removeRequestingSprite instead.
    RequestingSprite::hideRequestingSprite(this);
}

// Returns true when the tap has been dealt with here, by an alert or by a question that continues
// through `ok` or `cancel`; the caller must then stop. `rule` must not be null. Without a lord or
// a hero config the experience and energy checks are skipped.
bool ItemTableViewLayer::stopsForItemKind(const ItemDesc::Ptr& desc, const ItemConfig::Ptr& rule, int32_t count,
                                          bool buying, const std::function<void()>& ok,
                                          const std::function<void()>& cancel) {
    WindowController* windows = WindowController::getInstance();
    HeroController* heroes = HeroController::getInstance();
    const auto lord = GameUser::getInstance()->getGeneral();
    const auto hero = lord ? HeroConfig::getHeroConfig(lord->getHeroId()) : nullptr;
    const bool lordDown = heroes->isGeneralCaputured() || heroes->isGeneralDeath();
    if (isXpItem(desc) && hero) {
        // The item is for some hero, but not for the one the lord has now.
        if (!desc->containsViewType(hero->getViewType1())) {
            windows->showAlertWindow("W10000", "W1600500");
            return true;
        }
        if (lordDown) {
            windows->showAlertWindow("W10000", "W1600505");
            return true;
        }
        if (heroes->checkHasMaxLevel()) return true;
    }
    if (isEnergyItem(desc) && hero) {
        if (!desc->containsViewType(hero->getViewType2())) {
            windows->showAlertWindow("W10000", "W1600501");
            return true;
        }
        if (lordDown) {
            windows->showAlertWindow("W10000", "W1600506");
            return true;
        }
        // For a use, `ok` only posts a notification, whose handler reads useAllCount. The count
        // must therefore be stored before the question is asked; a purchase carries its own data
        // in the callback.
        if (!buying) useAllCount = count;
        // With 50 energy per item and 3 used at once the check is made for 150. A purchase is of
        // one item, so it is made for 50.
        const int32_t amount = rule->getPara2() * (buying ? 1 : count);
        if (heroes->checkCanAddEnergy(amount, engine::call(ok), engine::call(cancel))) return true;
    }
    return isVipPointItem(desc) && VipController::checkCanAddVipPoints();
}

// Returns true when nothing is left for the caller to do, which includes having no main scene.
// False means the item has no screen of its own and the ordinary request should follow.
bool ItemTableViewLayer::openOwnScreen(int32_t itemId, bool withOrigin) {
    MainScene* scene = itemScene();
    if (!scene) return true;
    const engine::Weak<ItemTableViewLayer> self(this);
    // The name and head screens hand the row its wait as they send their request, which their success ends.
    const auto rowWaits = [self, itemId](const char* reply) {
        // The returned callback runs later from another screen, so it holds the list weakly and
        // copies the rest. `reply` is kept as a pointer and must be a lasting constant.
        return [self, itemId, reply] {
            ItemTableViewLayer* list = self.get();
            // The list may have closed or begun another wait while the other screen was open; a
            // second wait must not replace the first.
            if (!list || list->isWaiting()) return;
            list->waitFor(itemId, reply, list->changeEnded);
            list->updateItems();
        };
    };
    switch (itemId) {
        case kItemLordHeads:
            if (LordHeadsLayer* heads = scene->getLordHeadsLayer()) {
                heads->setOnChangeLordHead(rowWaits(note::kUiModifyHeadOk));
                heads->updateHeads();
            }
            scene->showLordHeadsLayer();
            break;
        case kItemLordRename:
            if (ChangeNameLayer* rename = scene->getChangeNameLayer()) {
                rename->setMode(ChangeNameLayer::UserName);
                // Only a use passes `withOrigin`, so only then is the name screen told that it
                // came from the bag.
                if (withOrigin && renameClosesBag())
                    rename->setFromLastLayerAndFuncName(ChangeNameLayer::FromItemLayer,
                                                        ChangeNameLayer::CloseItemLayer);
                rename->onChangeName = rowWaits(note::kUiModityUsernameOk);
                scene->showChangeNameLayer();
            }
            break;
        case kItemHeroHeads:
            HeroController::getInstance()->openHeroHeadsLayer(0, rowWaits(note::kUiModifyHeroHeadOk));
            break;
        case kItemHeroRename:
            if (ChangeNameLayer* rename = scene->getChangeNameLayer()) {
                rename->setMode(ChangeNameLayer::HeroName);
                rename->onChangeName = rowWaits(note::kUiModifyHeroNameOk);
                scene->showChangeNameLayer();
            }
            break;
        // Counts as handled: the move goes through its own confirmation, not through a use request
        // from here.
        case kItemRandomMove: moveCityRandomly(itemId); break;
        default: return false;
    }
    return true;
}

// The list can also stand in a screen other than the bag. The cast then gives null and only the
// confirmation is opened.
void ItemTableViewLayer::moveCityRandomly(int32_t itemId) {
    // The bag shows the wait of the move.
    if (auto* bag = dynamic_cast<ItemLayer*>(getParent())) bag->startRandomMoveCity();
    WorldController::getInstance()->confirmMoveCity(itemId);
}

// Leads a use tap to the first path that fits: egg window, gift screen, simple question, limits of
// the item's kind, choice of reward, own screen, question about the whole count, and last the
// plain use. The order matters, as each path that takes the tap returns.
void ItemTableViewLayer::onUse(ItemWidget* row, int32_t itemId, int32_t count) {
    const auto desc = ItemDesc::getItemDesc(itemId);
    const auto rule = ItemConfig::getItemConfig(itemId);
    if (isWaiting() || !isTimeValid() || !row || row->hasLoadingAnimation() || !desc || desc->getUse() == 0 || !rule)
        return;
    // Set before any path that may ask, since the answer is accepted only by the list recorded
    // here. A later use from another list takes its place.
    engine::processState<AskingList>().list = this;
    useAllItemId = itemId;
    // One is the default for paths that do not deal with a count; those that do store theirs
    // later.
    useAllCount = 1;
    if (rule->getType() == kItemRuleBeastEgg) {
        if (FunctionDesc::isOpen("beastiary_hatch_process")) {
            BeastEggUseLayer::showWindow(itemId);
        } else {
            BeastEggUseDialog::showWindow(itemId);
        }
        return;
    }
    if (rule->getType() == kItemRuleGift) {
        if (MainScene* scene = itemScene(); scene && scene->getSendItemsLayer()) {
            // The gift is handed over before the layer is shown, so that it opens with the right
            // item.
            if (auto* sendItemsLayer = scene->getSendItemsLayer()) sendItemsLayer->setGiftItem(rule->getId());
            scene->showSendItemsLayer();
        }
        return;
    }
    // Nothing is sent yet. Agreeing comes back as the use-one notification, while closing the
    // window counts as a refusal.
    if (rule->getType() == kItemRuleAsked) {
        WindowController::getInstance()->showConfirmWindow("A10005", "A20017",
                                                           ConfirmEvents{.onOk = note::kUiUseAllItemDoUseOne,
                                                                         .onCancel = note::kUiUseAllItemCancel,
                                                                         .onClose = note::kUiUseAllItemCancel});
        return;
    }
    // The use-all answer is passed here because it uses the stored count, which an energy item may
    // have set above 1.
    if (stopsForItemKind(desc, rule, count, false, post(note::kUiUseAllItemDoUseAll),
                         post(note::kUiUseAllItemCancel))) {
        return;
    }
    if (ItemController::canShowMultipleChoiceWindow(itemId)) {
        const auto box = UserDataManager::getInstance()->getItemBox(itemId);
        // Without reward content there is nothing to choose from: no window opens and the tap ends
        // here.
        if (box && box->getRewardContent()) {
            ItemController::getInstance()->showMultipleChoiceWindow(desc, rule, box->getRewardContent(), false, count);
        }
        return;
    }
    stampAction();
    if (!itemScene() || openOwnScreen(itemId, true)) return;
    // The chosen count matters only if the item allows using many and the row's panel is open.
    // With a count of 5 the player is asked first, and agreeing leads to doUseItem with 5; a count
    // of 1 goes on to the plain use below.
    if (desc->getUseAll() >= 1 && row->getPanelHdStatus()) {
        useAllItemId = itemId;
        useAllCount = count;
        if (count >= 2) {
            WindowController::getInstance()->showConfirmWindow("A10005", tr("A20005", count, tr(desc->getName())),
                                                               ConfirmEvents{.onOk = note::kUiUseAllItemDoUseAll,
                                                                             .onCancel = note::kUiUseAllItemCancel,
                                                                             .onClose = note::kUiUseAllItemCancel});
            return;
        }
    }
    // Agreeing posts the use-one notification, which sends a count of 1 whatever useAllCount
    // holds.
    ItemController::getInstance()->useItem(rule, post(note::kUiUseAllItemDoUseOne), post(note::kUiUseAllItemCancel));
}

void ItemTableViewLayer::onBuyAndUse(ItemWidget* row, int32_t itemId) {
    const auto desc = ItemDesc::getItemDesc(itemId);
    const auto rule = ItemConfig::getItemConfig(itemId);
    if (isWaiting() || !isTimeValid() || !desc || !rule) return;
    const engine::Weak<ItemWidget> pressed(row);
    const engine::Weak<ItemTableViewLayer> self(this);
    // The question may stay open while the list scrolls or closes. If the list is gone nothing
    // happens; if only the row is gone, buyItem gets null and returns.
    const auto buy = [self, pressed, itemId] {
        if (ItemTableViewLayer* list = self.get()) list->buyItem(pressed.get(), itemId, true);
    };
    const auto cancel = [self] {
        if (ItemTableViewLayer* list = self.get()) list->stampAction();
    };
    // On true, either an alert was shown or the purchase goes on through `buy`, so calling buyItem
    // below as well would ask twice.
    if (stopsForItemKind(desc, rule, 1, true, buy, cancel)) return;
    stampAction();
    if (!itemScene() || openOwnScreen(itemId, false)) return;
    buyItem(row, itemId, true);
}

// Opens the price question; the request itself goes out only from `ok`. `useAfterBuy` counts for
// gold purchases, while for loyalty the row's mode decides.
void ItemTableViewLayer::buyItem(ItemWidget* row, int32_t itemId, bool useAfterBuy) {
    if (!row || row->hasLoadingAnimation() || !ItemDesc::getItemDesc(itemId) || !ItemConfig::getItemConfig(itemId))
        return;
    stampAction();
    const auto entry = std::ranges::find_if(rows, [itemId](const auto& info) { return info->id == itemId; });
    // If no row has this id any more, the purchase is treated as an ordinary one for gold.
    const Mode mode = entry != rows.end() ? (*entry)->mode : Mode::Buy;
    const bool loyalty = mode == Mode::AllianceBuy || mode == Mode::AllianceBuyAndUse;
    // A row in AllianceBuy mode only buys, even if `useAfterBuy` is true; one in AllianceBuyAndUse
    // mode also uses the item when it is false.
    const bool use = loyalty ? mode == Mode::AllianceBuyAndUse : useAfterBuy;
    const engine::Weak<ItemTableViewLayer> self(this);
    const auto ok = [self, itemId, use] {
        ItemTableViewLayer* list = self.get();
        // Time has passed since the tap, so the wait is checked again; another request may have
        // started meanwhile.
        if (!list || list->isWaiting()) return;
        list->waitFor(itemId, note::kUiBuyItemOk, list->purchaseEnded);
        // The count before the call shows whether a request really went out. If it is 7 before and
        // still 7 after, no reply will come, so the wait is taken down by hand and ended as a
        // reply would end it.
        const uint64_t asked = askedRequestCount();
        UserManager::getInstance()->doBuyItem(itemId, 1, use);
        // Its checks refused it, and said why: nothing waits.
        if (askedRequestCount() == asked) {
            RequestingSprite::removeRequestingSprite(list);
            list->onPurchaseEnded({});
        }
        list->updateItems();
        // This stands last because closing the layer may affect the list; nothing uses `list`
        // afterwards.
        if (itemId == kItemPurchaseCloser && use) {
            if (MainScene* scene = itemScene()) scene->closeItemPurchaseLayer();
        }
    };
    const auto cancel = [self] {
        if (ItemTableViewLayer* list = self.get()) list->stampAction();
    };
    game::ui::confirmItemPurchase(itemId, loyalty ? game::ui::ItemPrice::Loyalty : game::ui::ItemPrice::Gold, ok,
                                  cancel);
}

void ItemTableViewLayer::doUseItem(int32_t itemId, int32_t count) {
    // The answer to a question may arrive after another request has begun; it is then dropped.
    if (isWaiting()) return;
    // The wait is set up before the request is made, so its reply finds the wait in place.
    waitFor(itemId, note::kUiUseItemOk, useEnded);
    UserManager::getInstance()->doUseItem(itemId, count, true);
    updateItems();
}

void ItemTableViewLayer::onFreeEnergy(ItemWidget*, int32_t itemId) {
    if (isWaiting() || !isTimeValid()) return;
    const auto entry = std::ranges::find_if(rows, [itemId](const auto& info) { return info->id == itemId; });
    // A tap on a row that is in the list but not in Claim mode is ignored. If no row has the id,
    // the claim goes on to the checks below.
    if (entry != rows.end() && (*entry)->mode != Mode::Claim) return;
    const UserDataManager* holdings = UserDataManager::getInstance();
    WindowController* windows = WindowController::getInstance();
    if (holdings->freeEnergyTimes <= holdings->freeEnergyTimesUsed) {
        windows->showAlertWindow("W10000", "207809");
        return;
    }
    const auto lord = GameUser::getInstance()->getGeneral();
    // Without a lord there is no energy maximum to compare with, so the reward is asked for
    // directly.
    if (!lord) {
        UserManager::getInstance()->doGetFreeEnergyReward();
        return;
    }
    const auto config = ConfigManager::getInstance()->getDataConfig("free_energy");
    // Value 1 of the config is the energy gained per claim. Without a config it is 0.
    const int32_t gain = config ? static_cast<int32_t>(config->getValue(1)) : 0;
    const int32_t current = HeroController::getInstance()->getRealtimePhysical();
    if (lord->getPhysical() >= lord->getPhysicalMax()) {
        windows->showAlertWindow("W10000", "W50001");
        return;
    }
    // With a maximum of 100, 90 now and a gain of 20, the sum of 110 is too much, so the player is
    // asked first and told that only 10 will be added.
    if (current + gain > lord->getPhysicalMax()) {
        windows->showConfirmWindow("A600006", tr("A600007", lord->getPhysicalMax() - current),
                                   engine::call([] { UserManager::getInstance()->doGetFreeEnergyReward(); }));
        return;
    }
    UserManager::getInstance()->doGetFreeEnergyReward();
}

// Outcomes.

void ItemTableViewLayer::clearRowMarks() {
    // Changes the data only; the visible rows keep their look until updateItems or a table reset.
    for (const auto& info : rows) info->loading = false;
}

void ItemTableViewLayer::reloadHoldingRows() { resetTableViewAndHoldPosition(); }

void ItemTableViewLayer::onRowsReleased(engine::Payload) {
    // Another change's news: the row of a request still out keeps showing its wait.
    if (!isWaiting()) clearRowMarks();
    // Runs even during a wait, since the news may have changed a name, a head or a count that the
    // rows show.
    updateItems();
}

void ItemTableViewLayer::onItemListPushed(engine::Payload) { doRefreshOnItemUsed(); }

void ItemTableViewLayer::onUseEnded(engine::Payload) {
    // The marks are cleared first because a shop list is only redrawn below and would otherwise go
    // on showing the wait.
    clearRowMarks();
    doRefreshOnItemUsed();
}

void ItemTableViewLayer::onPurchaseEnded(engine::Payload) {
    clearRowMarks();
    // Unlike a use, a purchase does not choose the rows again: the table is laid out anew from the
    // same rows at the same scroll position.
    reloadHoldingRows();
    updateItems();
    stampAction();
}

void ItemTableViewLayer::onChangeEnded(engine::Payload) {
    clearRowMarks();
    updateItems();
}

// A list of holdings must choose its rows again, because using the last piece of an item makes its
// count 0 and its row drop out. A shop still sells the item, so a redraw is enough.
void ItemTableViewLayer::doRefreshOnItemUsed() {
    if (myItemsOnly || myItemsTab) {
        updateMyItems(kEverything, true);
    } else {
        updateItems();
    }
    stampAction();
}

void ItemTableViewLayer::onMultipleChoiceDone(engine::Payload) {
    // The window's answer can come while another request is out, and that row must go on showing
    // its wait.
    if (!isWaiting()) clearRowMarks();
    doRefreshOnItemUsed();
}

bool ItemTableViewLayer::isAsking() const { return engine::processState<AskingList>().list.get() == this; }

// Clears the owner, so one question is acted on once. If lists A and B are open and A asked, B
// hears the answer too but gets false and leaves the record for A.
bool ItemTableViewLayer::takeAnswer() {
    if (!isAsking()) return false;
    engine::processState<AskingList>().list = nullptr;
    return true;
}

void ItemTableViewLayer::onConfirmUseAll(engine::Payload) {
    // Looks at the owner without taking it: useItem answers with a further notification, and its
    // handler is the one that must still find this list recorded.
    if (!isAsking()) return;
    if (const auto rule = ItemConfig::getItemConfig(useAllItemId)) {
        ItemController::getInstance()->useItem(rule, post(note::kUiUseAllItemDoUseAll),
                                               post(note::kUiUseAllItemCancel));
    }
}

void ItemTableViewLayer::onConfirmUseOne(engine::Payload) {
    // The owner is left in place here too, for the use-one or cancel handler that follows.
    if (!isAsking()) return;
    if (const auto rule = ItemConfig::getItemConfig(useAllItemId)) {
        ItemController::getInstance()->useItem(rule, post(note::kUiUseAllItemDoUseOne),
                                               post(note::kUiUseAllItemCancel));
    }
}

// The table.

int32_t ItemTableViewLayer::numberOfCellsInTableView(engine::TableView*) { return static_cast<int32_t>(rows.size()); }

engine::Size ItemTableViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t index) {
    // A bad index still gets a size, so the table can finish its layout.
    if (!VERIFY(index >= 0 && index < static_cast<int32_t>(rows.size()))) return {cellWidth, cellHeight};
    return {cellWidth, static_cast<float>(ItemWidget::getItemHeight(*rows[static_cast<size_t>(index)]))};
}

engine::Widget* ItemTableViewLayer::createItem(int32_t) {
    ItemWidget* row = ItemWidget::create();
    if (row) row->setTag(kRowTag);
    return row;
}

namespace {

/// The row of a cell. A row takes its item's id as its tag, so it is found by its class.
ItemWidget* itemRowOf(engine::TableViewCell* cell) {
    // Null for a missing cell or one without a row yet; tableCellAtIndex takes the latter as the
    // sign to create one.
    if (!cell) return nullptr;
    for (engine::Node* child : cell->getChildren()) {
        if (auto* row = dynamic_cast<ItemWidget*>(child)) return row;
    }
    return nullptr;
}

}  // namespace

engine::TableViewCell* ItemTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = engine::TableViewCell::create();
        cell->setLocalZOrder(kRowZOrder);
    }
    // A reused cell already holds a row from an earlier index. It is kept and filled anew, so rows
    // are created only for new cells.
    ItemWidget* row = itemRowOf(cell);
    if (!row) {
        // createItem returns a general widget, so its class is checked; if it does not fit, the
        // cell stays without a row.
        row = dynamic_cast<ItemWidget*>(createItem(index));
        if (!VERIFY(row)) return cell;
        cell->addChild(row);
    }
    if (!VERIFY(index >= 0 && index < static_cast<int32_t>(rows.size()))) return cell;
    // shownRows works from this map, so a row not entered here would get neither taps nor redraws.
    itemWidgets[index] = row;
    row->setAnchorPoint(engine::anchors::kBottomLeft);
    row->setLocalZOrder(kRowZOrder);
    row->setVisible(true);
    // The row does not take touches itself: the list passes them on in onClick and touchesMoved.
    row->setTouchEnabled(false);
    row->setName("Row_" + std::to_string(index + 1));
    // Filled before it is placed, so that the width used for centring belongs to the new content.
    // In a cell 640 wide, a row of 600 starts at 20.
    updateItem(row, rows[static_cast<size_t>(index)]);
    // The row is narrower than the list: it stands in the middle.
    row->setPosition({(cellWidth - row->getContentSize().width) / 2, 0});
    cell->setDataIndex(rows[static_cast<size_t>(index)]->id);
    return cell;
}

void ItemTableViewLayer::tableCellWillRecycle(engine::TableView*, engine::TableViewCell* cell) {
    const ItemWidget* row = itemRowOf(cell);
    // The entry is found by the row, not by an index. Left in place, it would tie the old index to
    // a row that soon shows another item, and shownRows would return that row twice.
    std::erase_if(itemWidgets, [row](const auto& entry) { return entry.second == row; });
}

// Called each time a cell is filled, including a reused one, so everything that depends on the
// item must be set again here.
void ItemTableViewLayer::updateItem(ItemWidget* row, const std::shared_ptr<ItemInfo>& info) {
    row->setFavoriteEnabled(favoriteEnabled);
    row->updateItem(info, isButtonsEnabled());
    row->onBuyClicked = buyHandler;
    row->onUseClicked = useHandler;
    row->onBuyAndUseClicked = buyAndUseHandler;
    if (FunctionDesc::isOpen("free_energy")) row->onGetReceiveClicked = freeEnergyHandler;
    // If this row was the tutorial's anchor before and now shows another item, the other branch
    // forgets it. The tutorial would otherwise point at the wrong item's button.
    if (isTutorialRow(*info)) {
        tutorialUseButton = ui_get_child_widget(ui_get_child_widget(row, "Panel_10"), "Button_9");
        tutorialAnchors_["item_widget"] = row;
    } else if (const auto anchor = tutorialAnchors_.find("item_widget");
               anchor != tutorialAnchors_.end() && anchor->second == row) {
        tutorialAnchors_.erase(anchor);
        tutorialUseButton = nullptr;
    }
}

bool ItemTableViewLayer::isTutorialRow(const ItemInfo& info) const {
    return info.id == kItemTutorialRow && info.mode == Mode::Use;
}

std::vector<ItemWidget*> ItemTableViewLayer::shownRows() const {
    std::vector<ItemWidget*> shown;
    for (const auto& [index, content] : itemWidgets) {
        if (auto* row = dynamic_cast<ItemWidget*>(content); row && row->isVisible()) shown.push_back(row);
    }
    return shown;
}

bool ItemTableViewLayer::onClick(engine::Touch* touch) {
    // While a request is out no row gets the tap, which stops even controls that do not look at
    // the loading state.
    if (isWaiting()) return false;
    // The search ends at the first row that takes the tap, so one tap sets off one row at most.
    return std::ranges::any_of(shownRows(), [touch](ItemWidget* row) { return row->onClick(touch); });
}

bool ItemTableViewLayer::touchesMoved(const engine::Touches& touches, engine::Event* event) {
    if (!touches.empty()) {
        engine::Touch* touch = touches.front();
        for (ItemWidget* row : shownRows()) {
            // With the flag set, the call only serves to find out whether the touch belongs to
            // this row. It is reset before the move is passed on, so that later taps work as
            // usual.
            row->probeOnly = true;
            const bool own = row->onClick(touch);
            row->probeOnly = false;
            if (own) {
                row->onTouchMoved(touch, event);
                return true;
            }
        }
    }
    // No row claimed the movement, so it is left to the base class, as part of ordinary scrolling.
    return TableViewLayer::touchesMoved(touches, event);
}

void ItemTableViewLayer::updateTableViewStatus(float seconds) {
    TableViewLayer::updateTableViewStatus(seconds);
    // Done after the base call, so that this setting has the last word during the enforced
    // tutorial.
    if (tableView && NewTutorialConfig::isInEnforcedTutorial()) tableView->setTouchEnabled(false);
}

engine::Widget* ItemTableViewLayer::getUIButton(int32_t* kind) {
    int32_t align = 0;
    // Null unless the base class has a button to offer and the tutorial's row is filled. `align`
    // only receives the base's value and is not passed on.
    if (!TableViewLayer::getUIButton(&align) || !tutorialUseButton) return nullptr;
    if (kind) *kind = 1;
    return tutorialUseButton;
}

bool ItemTableViewLayer::getUIButtonInfo(engine::Vec2* position, engine::Size* size, int32_t* index) {
    if (!TableViewLayer::getUIButtonInfo(position, size, index)) return false;
    const auto anchor = tutorialAnchors_.find("item_widget");
    // The base position does not include the offset inside the row. It is added only while the
    // tutorial's row is known, and only after the base call has succeeded.
    if (auto* row = anchor != tutorialAnchors_.end() ? dynamic_cast<ItemWidget*>(anchor->second) : nullptr) {
        position->y += static_cast<float>(row->getItemOffsetHeight());
    }
    return true;
}
