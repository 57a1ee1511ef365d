/*
 * Lists the foods for one super beast and sends the feeding the player taps. A refresh of the tab
 * rebuilds the item list, makes or resets the table and redraws the experience; the table then
 * gives its rows their entry and the beast's id. A row first checks that the beast can still grow,
 * then sends its request under a busy mark on a node that the rows share, so one feeding runs at a
 * time. The end of that mark posts a notification on which the tab refreshes again. The
 * information panel is made at its first opening and filled anew at each one.
 */
#include "Classes/View/Building/Beast/SuperBeastUpgradeTabView.h"

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <utility>

#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/Config/Beast/SuperBeastLevelConfig.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Printf.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/BeastiaryData.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Building/Beast/SuperBeastParts.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Item/Bag/ItemTableViewLayer.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;
using Mode = ItemWidget::ButtonMode;

constexpr char kUpgradeHeader[] = "new/super_monster_04_1";
constexpr char kUpgradeFreeRow[] = "new/super_monster_05_1";
constexpr char kUpgradeFreeRowName[] = "Panel_free";
constexpr char kUpgradePanel[] = "new/super_monster_06_1";
constexpr char kUpgradeBlock[] = "new/super_monster_07_1";
// Measured down from the resource menu to the origin of the header and of the information panel.
// The room kept free above the rows adds it too, so a change here moves all three.
constexpr float kUpgradeHeaderDrop = 260;
constexpr float kUpgradeTabRow = 64;
constexpr float kUpgradeBottom = 150;
constexpr float kUpgradeAnimationDrop = 215;
constexpr float kUpgradeAnimationScale = 0.6f;
constexpr int32_t kUpgradeHeaderZOrder = 400;
// The header and the information panel are both added to the tab; 403 over 400 lets an open panel
// cover the header.
constexpr int32_t kUpgradePanelZOrder = 403;
constexpr float kUpgradeGainFade = 0.8f;
/// The panel's own room under the top bar and the height of its list.
constexpr float kUpgradePanelTop = 50;
// Also the cursor's starting value in setMonster: the first row hangs from the top edge of this
// height and the others follow downwards.
constexpr float kUpgradePanelList = 190;
constexpr int32_t kUpgradePanelBehind = -1;
/// Posted by a feeding's busy mark once its answer, refusal or time has ended it: the rows are drawn again.
constexpr char kFeedingOver[] = "super_beast_feeding_over";
/// The buttons of a food row that feed: use, buy, buy and use, in gems or in loyalty.
constexpr std::pair<const char*, const char*> kFoodButtons[] = {{"Panel_10", "Button_9"},
                                                                {"Panel_11", "Button_9"},
                                                                {"Panel_19", "Button_17"},
                                                                {"Panel_blue", "Button_9"},
                                                                {"Panel_blue1", "Button_9"}};

BuildingManager& beastRequests() { return *BuildingManager::getInstance(); }

// Ties a use or a purchase of an item to the beast that eats it. The plain purchase in
// onBuyClicked goes without it.
ValueMap feedingParams(int32_t type) { return ValueMap{{"beast_id", Value(type)}}; }

}  // namespace

// ---- A feeding row -------------------------------------------------------------------------------------------------

SuperBeastUpgradeCell* SuperBeastUpgradeCell::create() { return createNoThrow<SuperBeastUpgradeCell>(); }

bool SuperBeastUpgradeCell::init() {
    if (!UIWidget::init()) return false;
    setContentSize({SuperBeastUpgradeTabView::kCellWidth, SuperBeastUpgradeTabView::kCellHeight});
    itemWidget = ItemWidget::create();
    if (itemWidget) {
        // Hidden until setData tells which kind of row this is. If the item widget can't be made,
        // the row can still serve as the free one.
        itemWidget->setVisible(false);
        addChild(itemWidget);
        // The callbacks read the row's beast and entry at the tap, not here, so they need no new
        // wiring when setData gives the row another entry.
        itemWidget->onBuyClicked = [this](ItemWidget* row, int32_t itemId) { onBuyClicked(row, itemId); };
        itemWidget->onUseClicked = [this](ItemWidget* row, int32_t itemId, int32_t count) {
            onUseClicked(row, itemId, count);
        };
        itemWidget->onBuyAndUseClicked = [this](ItemWidget* row, int32_t itemId) { onBuyAndUseClicked(row, itemId); };
    }
    return true;
}

// The countdown and the spent look of the buttons come from update, which runs only between
// onEnter and onExit.
void SuperBeastUpgradeCell::onEnter() {
    UIWidget::onEnter();
    scheduleUpdate();
}

void SuperBeastUpgradeCell::onExit() {
    unscheduleUpdate();
    UIWidget::onExit();
}

// The request flag is cleared before the drawing, because refreshView calls update for a free row
// and that may already send the request. Each new setData therefore allows one more request.
void SuperBeastUpgradeCell::setData(const std::shared_ptr<Info>& data, int32_t id) {
    info = data;
    monsterId = id;
    freeInfoRequested = false;
    refreshView();
}

// Hides both widgets before choosing one, since the row may have shown the other kind before.
// Without an entry it stays blank.
void SuperBeastUpgradeCell::refreshView() {
    if (freeWidget) freeWidget->setVisible(false);
    if (itemWidget) itemWidget->setVisible(false);
    if (!info) return;
    if (!isFreeRow()) {
        if (!itemWidget) return;
        itemWidget->setVisible(true);
        itemWidget->updateItem(info, true);
        // In the middle of its cell, as the free row's card stands in its own.
        const engine::Size size = itemWidget->getContentSize();
        itemWidget->setPosition({(SuperBeastUpgradeTabView::kCellWidth - size.width) * 0.5f,
                                 (SuperBeastUpgradeTabView::kCellHeight - size.height) * 0.5f});
        return;
    }
    // Only the free row has its widget, made the first time the row shows it.
    if (!freeWidget) {
        freeWidget = game::beast::addLayout(this, kUpgradeFreeRow, engine::Vec2{});
        if (freeWidget) {
            // Named apart: the item rows have buttons of the same names.
            freeWidget->setName(kUpgradeFreeRowName);
            game::ui::fill(freeWidget, {Fill::key("Label_6", "144530"), Fill::key("Button_9", "B100020")});
        }
    }
    if (freeWidget) freeWidget->setVisible(true);
    // Fills in the countdown and the count at once, so the layout's own texts don't show until the
    // next tick.
    update(0);
}

void SuperBeastUpgradeCell::update(float /*seconds*/) {
    // One feeding at a time: a food row is spent while any feeding waits, and drawn again once it has ended.
    if (!isFreeRow() && itemWidget && isFeeding()) {
        for (const auto& [panel, button] : kFoodButtons) {
            if (engine::Widget* found = ui_get_child_widget(ui_get_child_widget(itemWidget, panel), button))
                found->setBright(false);
        }
    }
    if (!isFreeRow() || !freeWidget) return;
    const BuildingDataManager& city = *BuildingDataManager::getInstance();
    // Milliseconds until the free feeding starts, with the client's clock plus the user's time
    // difference taken as the present. A start at 90000, a clock at 80000 and a difference of 2500
    // leave 7500, which the division below cuts to 7 whole seconds.
    const int64_t remaining = city.getFreeStartTime() - client_timestamp() - GameUser::getInstance()->getTimeDiff();
    const int64_t seconds = remaining / kMsPerSecond;
    // Once the start has passed, the count stands at zero instead of running into negative time.
    game::ui::setText(freeWidget, "Label_7", "144531", "%s",
                      getTimeDiffDeviationString(seconds > 0 ? seconds : 0).c_str());
    // A free feeding that waits for its answer keeps the button spent, whatever the count still says.
    const bool feeding = isFeeding();
    game::ui::fill(freeWidget, {Fill::text("Label_4", std::to_string(city.getFreeTimes())),
                                Fill::bright("Button_9", city.getFreeTimes() > 0 && !feeding)});
    // Asks for new free feeding data when the start lies a full second or more in the past: 999 ms
    // past sends nothing, 1000 ms past does. A start of zero or less asks nothing. The flag holds
    // back the ticks that follow, which would otherwise send the request again and again.
    if (remaining <= -kMsPerSecond && city.getFreeStartTime() > 0 && !freeInfoRequested) {
        freeInfoRequested = true;
        beastRequests().doGetFreeFeedFood();
    }
}

// A beast that the player doesn't own is refused without an alert. The level cap is tested before
// the evolution, so a beast to which both apply gets the alert of the cap.
bool SuperBeastUpgradeCell::check() const {
    const game::beast::Owned owned = game::beast::ownedSuperBeast(monsterId);
    if (!owned) return false;
    const BeastiaryData& beast = *owned.beast;
    if (BeastiaryData::isReachMaxLv(beast.getLevel(), beast.getBeastId())) {
        WindowController::getInstance()->showAlertWindow("W10000", "W20060");
        return false;
    }
    if (BeastiaryData::needEvolution(beast.getLevel(), beast.getQuality(), beast.getBeastId())) {
        WindowController::getInstance()->showAlertWindow("W10000", "W20059");
        return false;
    }
    return true;
}

// An item row hands the touch to its item widget, whose callbacks from init lead back to this row.
// The free row answers its own two buttons here.
bool SuperBeastUpgradeCell::onClick(engine::Touch* touch) {
    if (!info) return false;
    if (!isFreeRow()) return itemWidget && itemWidget->onClick(touch);
    return freeWidget &&
           onClicks(
               freeWidget, touch,
               {{"Button_9", "",
                 [this] {
                     const game::beast::Owned owned = game::beast::ownedSuperBeast(monsterId);
                     // The wait is tested before check, so a tap during a feeding raises no alert
                     // about the level or the evolution.
                     if (isFeeding() || !check() || !owned.row) return;
                     const int32_t type = owned.type();
                     // The free feeding waits for the change of the beast's data, while the
                     // feedings with items wait for the notification of their purchase or use.
                     feed(note::kUiSuperBeastDataChange, [type] { beastRequests().doFreeFeedSuperBeast(type); });
                 }},
                {"Button_more", "", [] { WindowController::getInstance()->showAlertWindow("W10022", "W20061"); }}});
}

// Asks the shared node and not the row, so rows with the same node agree on the answer whichever
// of them sent the feeding.
bool SuperBeastUpgradeCell::isFeeding() const { return feedingWait && isBusy(feedingWait); }

// Drops the request without a word if no node was set or a feeding still waits. This is the last
// gate for callers that did not test the wait themselves.
void SuperBeastUpgradeCell::feed(const std::string& reply, const std::function<void()>& send) {
    if (!feedingWait || isFeeding()) return;
    // The mark goes up before the request leaves, so that even a reply that came during the send
    // would find it waiting. Success, error and timeout relay the same notification, because the
    // rows need their redraw after each of them.
    showBusy(feedingWait,
             BusyNotifications{
                 .reply = reply, .okRelay = kFeedingOver, .errorRelay = kFeedingOver, .timeoutRelay = kFeedingOver});
    send();
}

// A purchase without use takes the shared mark as well, and check refuses it at the level cap or
// before a due evolution just as it refuses a feeding.
void SuperBeastUpgradeCell::onBuyClicked(ItemWidget* /*row*/, int32_t itemId) {
    if (check()) feed(note::kUiBuyItemOk, [itemId] { UserManager::getInstance()->doBuyItem(itemId, 1, false); });
}

void SuperBeastUpgradeCell::onUseClicked(ItemWidget* /*row*/, int32_t itemId, int32_t count) {
    // The plain mode marks the free row, which has no item to use.
    if (!check() || !info || info->mode == Mode::Plain) return;
    const game::beast::Owned owned = game::beast::ownedSuperBeast(monsterId);
    if (!owned.row) return;
    const int32_t type = owned.type();
    // The row may be gone by the time the player confirms, so the action holds it weakly and then
    // does nothing. Item, count and beast type stay as they were at the tap, while feed tests the
    // wait anew when the action runs.
    engine::Weak<SuperBeastUpgradeCell> self(this);
    const auto use = [self, itemId, count, type] {
        if (!self) return;
        self->feed(note::kUiUseItemOk, [itemId, count, type] {
            UserManager::getInstance()->doUseItem(itemId, count, feedingParams(type), false);
        });
    };
    // A single item is sent at once; from 2 on, the player is asked first, with the count and the
    // item's name in the question. An item without a description leaves the name empty.
    if (count < 2) return use();
    const auto desc = ItemDesc::getItemDesc(itemId);
    WindowController::getInstance()->showConfirmWindow(
        "A10005", tr("A20005", count, desc ? tr(desc->getName()) : std::string()), engine::call(use));
}

// One request carries both the purchase and the beast to feed, so the mark waits for the
// notification of the purchase and not for that of a use.
void SuperBeastUpgradeCell::onBuyAndUseClicked(ItemWidget* /*row*/, int32_t itemId) {
    const game::beast::Owned owned = game::beast::ownedSuperBeast(monsterId);
    if (!check() || !owned.row) return;
    const int32_t type = owned.type();
    feed(note::kUiBuyItemOk,
         [itemId, type] { UserManager::getInstance()->doBuyItem(itemId, 1, feedingParams(type), true); });
}

// ---- The information panel ------------------------------------------------------------------------------------------

SuperBeastUpgradeScrollView* SuperBeastUpgradeScrollView::create() {
    return createNoThrow<SuperBeastUpgradeScrollView>();
}

bool SuperBeastUpgradeScrollView::init() {
    if (!TouchChainNode::init()) return false;
    width = game::ui::visibleSize().width;
    height = game::ui::visibleSize().height;
    setContentSize(game::ui::visibleSize());
    // The two borders and the list make up the whole height. With a height of 960 and a menu of
    // 60, the top border is 110 and the bottom one is 960 - 110 - 190 = 660.
    const float menu = getUIResourceMenuHeight();
    topBorder = menu + kUpgradePanelTop;
    bottomBorder = height - topBorder - kUpgradePanelList;
    panel = game::beast::addLayout(this, kUpgradePanel, engine::Vec2{0, height - menu - kUpgradeHeaderDrop});
    if (panel) {
        // The window stands behind its list, which its background would hide.
        panel->setLocalZOrder(kUpgradePanelBehind);
        game::ui::fill(panel, {Fill::key("Label_29", "144527")});
    }
    setScrollArea({width, kUpgradePanelList}, {0, bottomBorder});
    // An empty list counts just its borders; addBlock adds the height of its rows to that. The sum
    // has to be complete before resize is called.
    actualHeight = topBorder + bottomBorder;
    resize();
    return true;
}

// Writes a title row and then one row for each effect. Both kinds come from the same layout, which
// holds a panel for each, so every row shows one and hides the other.
void SuperBeastUpgradeScrollView::addBlock(const std::string& key, const std::string& effects) {
    const auto addRow = [this] {
        engine::Widget* row = game::beast::addLayout(container, kUpgradeBlock, engine::Vec2{});
        if (!row) return row;
        const auto rowHeight = static_cast<int32_t>(row->getContentSize().height);
        // The cursor is the lower edge of the row just placed. From 190, rows of 40 stand at 150,
        // 110, 70 and so on, below zero if need be, while the actual height grows by the same 40.
        // A row that can't be made moves neither.
        cursor -= rowHeight;
        actualHeight += static_cast<float>(rowHeight);
        row->setPosition({0, static_cast<float>(cursor)});
        return row;
    };
    if (engine::Widget* title = addRow())
        game::ui::fill(title, {Fill::shown("Panel_1"), Fill::hidden("Panel_2"), Fill::key("Label_left", key)});

    for (const game::beast::EffectEntry& entry : game::beast::effectEntries(effects, 2)) {
        const auto effect = EffectDesc::getEffectDesc(entry.id);
        engine::Widget* row = addRow();
        if (!row) continue;
        game::ui::fill(row, {Fill::hidden("Panel_1"), Fill::shown("Panel_2")});
        game::ui::fill(ui_get_child_widget(row, "Panel_2"),
                       {Fill::text("Label_left", tr(effect->getName())),
                        Fill::text("Label_right", tr(effect->getEffectText(entry.values[0])))});
    }
}

// Starts from an empty list at each call, with the cursor and the height set back, or the rows of
// an earlier opening would count twice. A beast that isn't owned, or whose level has no
// configuration, leaves the list empty.
void SuperBeastUpgradeScrollView::setMonster(int32_t id) {
    monsterId = id;
    container->removeAllChildren();
    actualHeight = topBorder + bottomBorder;
    cursor = static_cast<int32_t>(kUpgradePanelList);
    const game::beast::Owned owned = game::beast::ownedSuperBeast(monsterId);
    const auto level = owned ? SuperBeastLevelConfig::getSuperBeastLevelConfig(owned.beast->getBeastId(),
                                                                               owned.beast->getLevel(), true)
                             : nullptr;
    if (level) {
        addBlock("144528", level->getLevelEffects());
        // The second block goes on from the cursor where the first one ended. If no configuration
        // is found for the next level, the current level stands alone.
        if (const auto next = SuperBeastLevelConfig::getSuperBeastLevelConfig(owned.beast->getBeastId(),
                                                                              owned.beast->getLevel() + 1, true))
            addBlock("144529", next->getLevelEffects());
    }
    resize();
}

// Closing hides the panel and keeps it for the next opening. A tap that it doesn't take goes on to
// the tab's header and rows.
bool SuperBeastUpgradeScrollView::onClick(engine::Touch* touch) {
    return panel && onClicks(panel, touch, {{"Button_close", "", [this] { setVisible(false); }}});
}

// ---- The tab -------------------------------------------------------------------------------------------------------

SuperBeastUpgradeTabView* SuperBeastUpgradeTabView::create() { return createScreen<SuperBeastUpgradeTabView>(); }

// Prepares the frame but no table: the rows need a beast, so the table is first made by the
// refresh that setMonsterId starts.
bool SuperBeastUpgradeTabView::init() {
    if (!TableViewLayer::init()) return false;
    const float menu = getUIResourceMenuHeight();
    // The room above the rows holds the resource menu, the header and the row of tabs.
    fitVisibleScreen(kCellHeight, menu + kUpgradeHeaderDrop + kUpgradeTabRow, kUpgradeBottom);
    cellWidth = kCellWidth;
    header = game::beast::addLayout(this, kUpgradeHeader, engine::Vec2{0, height - menu - kUpgradeHeaderDrop});
    if (header) {
        header->setLocalZOrder(kUpgradeHeaderZOrder);
        game::ui::fill(header, {Fill::key("Button_13", "B100178"), Fill::shown("Panel_1"), Fill::hidden("Panel_2"),
                                Fill::hidden("Panel_3")});
    }
    // Food rows depend on this redraw after a feeding, since their update turns the buttons dark
    // and never bright again.
    observe(this, kFeedingOver, [this](engine::Payload) { refreshView(); });
    beastRequests().doGetFreeFeedFood();
    return true;
}

void SuperBeastUpgradeTabView::setMonsterId(int32_t id) {
    monsterId = id;
    refreshView();
}

// For a beast that the player doesn't own nothing is touched, and what was drawn before stays.
void SuperBeastUpgradeTabView::refreshView(engine::Payload /*payload*/) {
    const game::beast::Owned owned = game::beast::ownedSuperBeast(monsterId);
    if (!owned) return;
    game::beast::placeIdleAnimation(this, animation, owned.row->getAniIdle(),
                                    {width * 0.5f, height - getUIResourceMenuHeight() - kUpgradeAnimationDrop},
                                    kUpgradeAnimationScale);
    // Must come before the table is made or reset, because the table's callbacks read their count
    // and entries from this list.
    generateData();
    if (!tableView) {
        initTableView();
    } else {
        resetTableViewAndHoldPosition();
    }
    updateInfo();
}

bool SuperBeastUpgradeTabView::comesBefore(const std::shared_ptr<ItemDesc>& a, const std::shared_ptr<ItemDesc>& b) {
    const auto key = [](const std::shared_ptr<ItemDesc>& desc) {
        const auto rule = ItemConfig::getItemConfig(desc->getId());
        const UserDataManager& user = *UserDataManager::getInstance();
        const int32_t id = desc->getId();
        // False sorts before true, so each negated test puts the items that pass it first. A
        // purchasable item thus precedes one that isn't, whatever the later fields say. The zero
        // for a missing configuration matters only among such items, as the first field has
        // already put them last. The id at the end separates items that are equal in all else.
        return std::make_tuple(rule == nullptr, !user.isPurchaseItem(id), !user.isOnSaleItem(id),
                               rule ? rule->getPara3() : 0, desc->getOrderBag(), id);
    };
    return key(a) < key(b);
}

// Sorts the foods before the free row is added, so that row keeps index 0 whatever the order of
// the items.
void SuperBeastUpgradeTabView::generateData() {
    std::vector<ItemTableViewLayer::ShopItem> kept;
    for (const auto& [id, desc] : ItemDesc::getItemDescs()) {
        if (desc->containsViewType(kFoodViewType)) ItemTableViewLayer::addShopItem(desc, kept);
    }
    std::ranges::stable_sort(kept, [](const auto& a, const auto& b) { return comesBefore(a.desc, b.desc); });
    items.clear();
    // Rows recognise the free entry by its plain mode, not by its id of -1.
    items.push_back(std::make_shared<ItemWidget::ItemInfo>(kFreeRowId, Mode::Plain));
    for (const auto& item : kept)
        items.push_back(std::make_shared<ItemWidget::ItemInfo>(item.desc->getId(), item.mode));
}

void SuperBeastUpgradeTabView::updateInfo() {
    const game::beast::Owned owned = game::beast::ownedSuperBeast(monsterId);
    if (!owned || !header) return;
    const BeastiaryData& beast = *owned.beast;
    game::beast::fillExperience(header, "Label_16", "ProgressBar_12", beast);
    // The -1 stands for no earlier drawing, so the first one shows no gain instead of the whole
    // experience. A first drawing at 120 shows +0, and a next one at 150 shows +30.
    if (lastExp == -1) lastExp = beast.getExp();
    if (auto* gain = ui_get_child_widget(header, "Label_17")) {
        game::ui::fill(header, {Fill::text("Label_17", string_printf("+%d", beast.getExp() - lastExp))});
        // An earlier fade may still run or may have left the label transparent. It is stopped and
        // the opacity restored, so that the new gain starts fully visible.
        gain->stopAllActions();
        gain->setOpacity(255);
        gain->runAction(engine::fadeOut(kUpgradeGainFade));
    }
    lastExp = beast.getExp();
    game::beast::drawLevelDigits(ui_get_child_widget(header, "Panel_11"), beast.getLevel());
}

bool SuperBeastUpgradeTabView::onClick(engine::Touch* touch) {
    // An open panel gets the tap first, so its close button doesn't also press a row lying beneath
    // it.
    if (infoPanel && infoPanel->isVisible() && infoPanel->onClick(touch)) return true;
    // The information button opens the panel, and the tap goes on to the rows.
    if (header) {
        onClicks(header, touch, {{"Button_13", "", [this] {
                                      if (!infoPanel) {
                                          infoPanel = SuperBeastUpgradeScrollView::create();
                                          if (infoPanel) addChild(infoPanel, kUpgradePanelZOrder);
                                      }
                                      if (!infoPanel) return;
                                      infoPanel->setVisible(true);
                                      // Runs at each opening and not just at the first, so the
                                      // effects match the beast's present level.
                                      infoPanel->setMonster(monsterId);
                                  }}});
    }
    if (!tableView || !tableView->getParent()) return false;
    for (SuperBeastUpgradeCell* row : shownRows<SuperBeastUpgradeCell>()) {
        if (!row->onClick(touch)) continue;
        // A tap that a row takes also puts the panel away.
        if (infoPanel) infoPanel->setVisible(false);
        return true;
    }
    return false;
}

engine::Size SuperBeastUpgradeTabView::tableCellSizeForIndex(engine::TableView* /*table*/, int32_t /*index*/) {
    return {kCellWidth, kCellHeight};
}

int32_t SuperBeastUpgradeTabView::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<int32_t>(items.size());
}

engine::Widget* SuperBeastUpgradeTabView::createItem(int32_t /*index*/) {
    SuperBeastUpgradeCell* row = SuperBeastUpgradeCell::create();
    // The tab lends itself as the node for the busy mark. Without it the row would send no
    // feeding, as feed returns at once.
    if (row) row->setFeedingWait(this);
    return row;
}

// The entry is set each time the table asks for a cell, so a row that is used again drops what it
// showed before.
engine::TableViewCell* SuperBeastUpgradeTabView::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    if (auto* row = prepareRow<SuperBeastUpgradeCell>(table, index, items, &cell))
        row->setData(items[index], monsterId);
    return cell;
}
