/*
 * Turns the store's gift bags into table rows and answers the table's questions about them.
 * updateItems builds two parallel lists, the row infos and their heights, then resets the table,
 * which is served by index from these lists. A bag whose pictures are still missing gets a plain
 * row and joins the shared download list; an updateItems after the download gives it its own row
 * kind. Taps come back through the callables set on each cell and open a popup or start a
 * purchase.
 */
#include "Classes/View/Recharge/RechargeItemsTableViewLayer.h"

#include <algorithm>
#include <array>

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Controller/RechargeController.h"
#include "Classes/Controller/ResourceDownloadController.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Toolkit/WidgetUtil.h"

namespace {

using RowInfo = RechargeContainerItemWidget::ItemInfo;

/// The row kind of each gift bag type, by type.
constexpr std::array<int32_t, 5> kRechargeRowTypes{
    RechargeContainerItemWidget::kNormalItem, RechargeContainerItemWidget::kNormalBag,
    RechargeContainerItemWidget::kRichBag, RechargeContainerItemWidget::kRichBag,
    RechargeContainerItemWidget::kNormalBag};
constexpr char kRechargeStreakSwitch[] = "exchange_streak";

/// Puts the gift bag among those whose pictures are on their way, once; only its first entry starts the download.
void downloadBagPictures(const std::shared_ptr<GiftBagData>& bag) {
    auto& inFlight = ResourceDownloadController::downloadDatas;
    // Bags are matched by id and not by pointer, so a new data object for the same bag still
    // counts as known.
    const bool known = std::ranges::any_of(inFlight, [&](const auto& other) { return other->getId() == bag->getId(); });
    if (known) return;
    ResourceDownloadController::downloadResources(bag, note::kUiRechargeImageDownloaded);
    // The store screen reads this shared list and empties it once every bag in it is downloaded.
    inFlight.push_back(bag);
}

}  // namespace

int32_t RechargeItemsTableViewLayer::rowTypeOf(int32_t giftBagType) {
    // Types 2 and 3 give a rich row and type 4 a normal bag; 5 is past the five entries and gives
    // -1.
    if (giftBagType < 0 || static_cast<size_t>(giftBagType) >= kRechargeRowTypes.size()) return -1;
    return kRechargeRowTypes[static_cast<size_t>(giftBagType)];
}

bool RechargeItemsTableViewLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    actualHeight = visible.height;
    topBorder = kTopBorder;
    bottomBorder = 0;
    cellWidth = width;
    cellHeight = 1;
    initTableView();
    return true;
}

void RechargeItemsTableViewLayer::updateItems(bool holdPosition) {
    std::vector<std::shared_ptr<GiftBagData>> bags;
    for (const auto& [id, bag] : RechargeDataManager::getInstance()->getGiftBagDatas()) {
        if (bag) bags.push_back(bag);
    }
    // The sort is stable: bags of one group keep the order in which the data manager lists them.
    std::ranges::stable_sort(bags, {}, [](const auto& bag) { return bag->getGroup(); });
    infos.clear();
    if (FunctionDesc::isOpen(kRechargeStreakSwitch)) {
        const auto score = RechargeDataManager::getInstance()->getPurchaseScore();
        // A weekend score puts two streak rows on top, the weekend one first; without a score only
        // the ordinary row is added.
        if (score && score->isWeekend()) infos.push_back({RechargeContainerItemWidget::kGoldStreak, 0, "", true});
        infos.push_back({RechargeContainerItemWidget::kGoldStreak, 0, "", false});
    }
    for (const auto& bag : bags) {
        int32_t type = rowTypeOf(bag->getType());
        // A type that the store does not know has no row.
        if (type < 0) continue;
        // A rich row needs its pictures, so a bag of type 2 without them becomes a normal bag row,
        // 600 high instead of 993. Type 4 is a normal bag row either way, but its missing pictures
        // are still fetched here.
        if (bag->getType() >= 2) {
            if (!bag->hasImage()) {
                type = RechargeContainerItemWidget::kNormalBag;
            } else if (!ResourceDownloadController::isResourcesDownloaded(bag)) {
                downloadBagPictures(bag);
                type = RechargeContainerItemWidget::kNormalBag;
            }
        }
        infos.push_back({type, bag->getId(), bag->getProductId(), false});
    }
    // Heights are derived from the finished infos, after the fallbacks above, so that both lists
    // agree index by index before the table is reset.
    heights.clear();
    for (const RowInfo& info : infos) heights.push_back(RechargeContainerItemWidget::getHeight(info.type));
    if (holdPosition) {
        resetTableViewAndHoldPosition();
    } else {
        resetTableView();
    }
}

int32_t RechargeItemsTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(infos.size());
}

engine::Size RechargeItemsTableViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= heights.size()) return {0, 0};
    return {width, heights[static_cast<size_t>(index)]};
}

engine::Widget* RechargeItemsTableViewLayer::createItem(int32_t) { return RechargeContainerItemWidget::create(); }

engine::TableViewCell* RechargeItemsTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    // prepareRow returns the container and hands the cell back through its last argument;
    // updateItem ignores a null container.
    auto* container = prepareRow<RechargeContainerItemWidget>(table, index, infos, &cell);
    updateItem(container, index);
    return cell;
}

void RechargeItemsTableViewLayer::updateItem(RechargeContainerItemWidget* container, int32_t index) {
    if (!container || index < 0 || static_cast<size_t>(index) >= infos.size()) return;
    // Set before updateItem, which passes them on to the row widget.
    container->onMoreClicked = [this](const ItemInfo& info) { onMoreClicked(info); };
    container->onBuyClicked = [this](int32_t id) { onBuyClicked(id); };
    container->updateItem(infos[static_cast<size_t>(index)]);
}

bool RechargeItemsTableViewLayer::onClick(engine::Touch* touch) {
    return clickShownRows<RechargeContainerItemWidget>(touch);
}

void RechargeItemsTableViewLayer::onMoreClicked(const ItemInfo& info) {
    // Streak rows carry gift bag id 0, so they must be handled before the check below, which turns
    // away ids under 1.
    if (info.type == RechargeContainerItemWidget::kGoldStreak) {
        CommonPopupLayer::showGoldStreak(info.isWeekend);
        return;
    }
    const bool bag =
        info.type == RechargeContainerItemWidget::kNormalBag || info.type == RechargeContainerItemWidget::kRichBag;
    if (!bag || info.giftBagId < 1) return;
    const int32_t id = info.giftBagId;
    // The id is captured by value because info is only a reference and may be gone when the popup
    // calls this.
    const auto onBuy = [id] { RechargeController::getInstance()->buyProduct(id); };
    CommonPopupLayer::showRechargeBag(id, onBuy);
}

void RechargeItemsTableViewLayer::onBuyClicked(int32_t giftBagId) {
    RechargeController::getInstance()->buyProduct(giftBagId);
}
