/*
 * Shows the kingdom's score above a scrolling list of the items that raise it, and lets a row use
 * its item while there is room. The panel owns the refresh: item notes and the finished sprite
 * sheet reload both list and bar. Using or buying an item asks the server for the kingdom's
 * powers, and the note that follows redraws the bar. Call setKingdom before items are spent, or
 * that request is not sent.
 */
#include "Classes/View/World/KingdomCity/WorldKindomScoreLayer.h"

#include <algorithm>

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/World/KingdomCity/KingdomScorePanel.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/TableView.h"

namespace {
constexpr char kScoreSheetTexture[] = "plist/item-citybuff-0.pvr.ccz";
constexpr char kScoreSheetPlist[] = "plist/item-citybuff-0.plist";
// Serves the list both as its drawing order in the panel and as its place in the touch chain.
constexpr int32_t kScoreListPriority = 400;
constexpr float kScorePanelGap = 20;
}  // namespace

// A row.

void WorldKindomScoreTableViewWidget::useHeld(const std::shared_ptr<ItemConfig>& item) {
    // The item must not be null, as its gain is read before anything else. With a maximum of 1000,
    // a score of 1000 only brings the alert. At 900 a gain of 100 lands exactly on the maximum and
    // is used at once, while a gain of 150 asks first and names the 100 that still fit.
    const WorldDataManager* world = WorldDataManager::getInstance();
    const int64_t score = world->getKingdomScore();
    const int64_t maximum = world->getKingdomScoreMax();
    const int64_t gain = item->getPara2();
    if (score >= maximum) {
        WindowController::getInstance()->showAlertWindow("W10000", "W40065");
        return;
    }
    if (maximum >= score + gain) {
        useNow(item);
        return;
    }
    // The row may be gone by the time the player answers, so the callback holds it weakly and does
    // nothing then. The item is shared, which keeps it alive until the question is settled.
    const engine::Weak<WorldKindomScoreTableViewWidget> self(this);
    WindowController::getInstance()->showConfirmWindow(
        "W10000", tr("A40026", toThousandSeparatorString(static_cast<long long>(maximum - score))),
        engine::call([self, item] {
            if (self.get()) self->useNow(item);
        }));
}

// The list.

bool WorldKindomScoreTableViewLayer::init() {
    fitVisibleScreen(getLordNew05Height(), getUIResourceMenuHeight(), kBottomBorder);
    observe(this, note::kUiPushItemList, &WorldKindomScoreTableViewLayer::onItemListUpdated);
    return true;
}

// The ids are fetched anew before the redraw because the row count, the content height and the
// cells are all taken from itemIds_.
void WorldKindomScoreTableViewLayer::updateTableView() {
    ItemController::getItemByViewType(kViewType, itemIds_);
    startedItemId_ = -1;
    boostStarted_ = false;
    refreshTableView();
}

void WorldKindomScoreTableViewLayer::refreshTableView() {
    // The table view needs some height, also for an empty list.
    actualHeight = std::max(cellHeight * static_cast<float>(itemIds_.size()), 1.0f);
    // The first call builds the table; later calls reset the existing one.
    if (!tableView) {
        initTableView();
        return;
    }
    // Offset and content size are read before the reset, so that a reload after a used item can
    // return the player to the same place in the list.
    const engine::Vec2 offset = getLastScrollOffset();
    const engine::Size size = getLastScrollContentSize();
    resetTableViewLocateToPosition(offset, size);
}

void WorldKindomScoreTableViewLayer::onItemListUpdated(engine::Payload) { updateTableView(); }

int32_t WorldKindomScoreTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(itemIds_.size());
}

engine::Size WorldKindomScoreTableViewLayer::tableCellSizeForIndex(engine::TableView* table, int32_t) {
    // Without a table the width falls back to the layer's own.
    return {table ? table->getViewSize().width : width, getLordNew05Height()};
}

engine::Widget* WorldKindomScoreTableViewLayer::createItem(int32_t) {
    return WorldKindomScoreTableViewWidget::create();
}

engine::TableViewCell* WorldKindomScoreTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    auto* row = prepareRow<WorldKindomScoreTableViewWidget>(table, index, itemIds_, &cell);
    // itemIds_ is indexed below with no range check of its own, so the code goes on only with a
    // prepared row. Otherwise the cell is returned as it is, possibly null.
    if (!VERIFY(row)) return cell;
    row->updateCell(itemIds_[static_cast<size_t>(index)], boostStarted_, startedItemId_);
    if (cell) cell->setDataIndex(index);
    return cell;
}

bool WorldKindomScoreTableViewLayer::onClick(engine::Touch* touch) {
    return clickShownRows<WorldKindomScoreTableViewWidget>(touch);
}

// The panel.

bool WorldKindomScoreLayer::init() {
    observe(this, note::kUiMoveCityItemListUpdated, &WorldKindomScoreLayer::onItemListUpdated);
    // The list observes this note as well and reloads only itself; this handler also redraws the
    // bar.
    observe(this, note::kUiPushItemList, &WorldKindomScoreLayer::onItemListPushed);
    observe(this, note::kUiKingPowerInfoUpdated, &WorldKindomScoreLayer::refreshProgressBarUI);
    observe(this, note::kUiUseItemOk, &WorldKindomScoreLayer::onItemSpent);
    observe(this, note::kUiBuyItemOk, &WorldKindomScoreLayer::onItemSpent);
    const engine::Size visible = game::ui::visibleSize();
    setContentSize(visible);
    game::ui::addPanelFrame(this, background_, visible);
    tryLoadingPlist();
    initTableView();
    // Creation fails without a list, which in turn needs the progress panel to hang under.
    return list_ != nullptr;
}

void WorldKindomScoreLayer::tryLoadingPlist() {
    // The kept loader doubles as the mark that the sheet was already asked for, so a second call
    // starts no second load.
    if (sheetLoader_) return;
    sheetLoading_ = true;
    // Loading may outlast the panel, hence the weak reference.
    const engine::Weak<WorldKindomScoreLayer> self(this);
    sheetLoader_ = std::make_shared<AsyncImageLoader>(kScoreSheetTexture, kScoreSheetPlist, [self](engine::Texture* t) {
        if (self.get()) self->loadingResourceFinished(t);
    });
}

// The texture is not looked at: whatever the loader hands over, the rows and the bar are drawn
// again.
void WorldKindomScoreLayer::loadingResourceFinished(engine::Texture*) {
    sheetLoading_ = false;
    doUpdateMoveCityLayer();
}

// Each part is built only if it is missing, so another call adds neither a second bar nor a second
// list.
void WorldKindomScoreLayer::initTableView() {
    const engine::Size visible = game::ui::visibleSize();
    const float top = getUIResourceMenuHeight();
    if (!progressPanel_) {
        game::kingdom::addScorePanel(this, progressPanel_, {0, visible.height - top - kScorePanelGap});
        refreshProgressBarUI();
    }
    if (list_ || !progressPanel_) return;
    const float panelHeight = progressPanel_->getContentSize().height;
    list_ = WorldKindomScoreTableViewLayer::create();
    if (!list_) return;
    list_->setLocalZOrder(kScoreListPriority);
    list_->setTouchChainPriority(kScoreListPriority);
    // The list moves down by the height of the bar plus the gap: a bar 200 high puts it at -232.
    list_->setPositionY(-(panelHeight + kListGap));
    addChild(list_);
    addTouchChainNode(list_);
    list_->onShow();
}

void WorldKindomScoreLayer::updateLayer(const std::string& title) {
    addUIMenu(title);
    doUpdateMoveCityLayer();
}

void WorldKindomScoreLayer::doUpdateMoveCityLayer() {
    if (list_) list_->updateTableView();
    refreshProgressBarUI();
}

void WorldKindomScoreLayer::onItemSpent(engine::Payload) {
    // The server adds the item's score to the kingdom; the bar, and the room that the next use checks, follow it.
    if (serverId_ != 0 && isRunning() && isVisible()) WorldManager::getInstance()->doGetKingPowerInfo(serverId_);
}

void WorldKindomScoreLayer::refreshProgressBarUI(engine::Payload) { game::kingdom::showScore(progressPanel_); }

bool WorldKindomScoreLayer::onClick(engine::Touch* touch) {
    return game::kingdom::clickedScoreHelp(progressPanel_, touch);
}
