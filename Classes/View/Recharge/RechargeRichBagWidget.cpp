/*
 * Builds a rich gift bag from two stacked layouts and serves it in two modes. As a list row it is
 * filled by updateBag() and reports taps through callbacks; as a window it is filled by
 * updateBagWindowImmediately(), which also tells the game that it opened. Both modes go through
 * updateTopWidget(), updateBottomWidget() and arrangeWidgets(), in that order, because the
 * window's bottom part is sized from the top one. A sequence is driven by giftBagIds,
 * sequenceIndex and atLast, which decide between the "next" and the close button.
 */
#include "Classes/View/Recharge/RechargeRichBagWidget.h"
#include "Classes/View/Recharge/PurchaseButtons.h"

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/RechargeController.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Plugin/ThreadSafeFileUtils.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Recharge/RechargeBagItemsWidget.h"
#include "Classes/View/Recharge/RechargeRows.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/Director.h"
#include "Engine/Text/Label.h"

namespace {

constexpr char kRichBagTop[] = "new/recharge_new02_1";
constexpr char kRichBagBottom[] = "new/recharge_new03_1";
constexpr engine::Vec2 kRichBagGoldPosition{158, 61};
constexpr float kRichBagBottomOverlap = 6;
constexpr float kRichBagPanelWidth = 570;
constexpr float kRichBagPanelHeight = 270;
constexpr float kRichBagItemsHeight = 250;
// A list row's grid is lower than a window's by this much: 250 - 80 = 170.
constexpr float kRichBagListItemsCut = 80;
constexpr engine::Vec2 kRichBagListItemsPosition{0, 190};
constexpr engine::Vec2 kRichBagWindowItemsPosition{0, 120};

}  // namespace

// Only an opened window announces its closing. List rows and the widgets made by newFilled() keep
// windowMode false, so they go silently.
RechargeRichBagWidget::~RechargeRichBagWidget() {
    if (!windowMode) return;
    notify(note::kUiRechargeWindowClosed);
    notify(note::kUiReachEventStageReward);
}

// Loads no layout yet: the two parts are built by the first fill, which knows whether it is for a
// row or a window.
bool RechargeRichBagWidget::init() {
    if (!UIWidget::init()) return false;
    setAnchorPoint(engine::anchors::kBottomLeft);
    scheduleUpdate();
    return true;
}

// Needed before a single bag is opened in a window that earlier ran a sequence; with atLast still
// false, updateBagWindowImmediately() would go on counting through the old ids.
void RechargeRichBagWidget::resetSequence() {
    directPurchase = false;
    giftBagIds.clear();
    sequenceIndex = -1;
    atLast = true;
    fromWherePage.clear();
}

void RechargeRichBagWidget::updateBag(const ItemInfo& row) {
    if (row.giftBagId < 1) return;
    currentId = row.giftBagId;
    info = row;
    updateTopWidget(false);
    updateBottomWidget(false);
    arrangeWidgets();
}

// While a sequence runs, sequenceIndex names the bag to show next, not the shown one. With three
// ids it starts at 0, becomes 1 once the first bag is shown and 3 once the third is, which equals
// the size and makes that bag the last.
void RechargeRichBagWidget::updateBagWindowImmediately(int32_t giftBagId) {
    if (!RechargeDataManager::getInstance()->getGiftBagData(giftBagId)) return;
    windowMode = true;
    currentId = giftBagId;
    notify(note::kUiRechargeWindowOpened);
    // The sheet is loaded synchronously because the window is filled right after and cannot wait
    // for a loader's callback.
    recharge::loadSheetNow();
    doUpdateBagWindow();
    if (atLast) return;
    ++sequenceIndex;
    if (sequenceIndex >= static_cast<int32_t>(giftBagIds.size())) becomeLast();
}

void RechargeRichBagWidget::updateNewRuleBagWindowImmediately(const std::vector<int32_t>& ids, bool direct) {
    if (ids.empty()) return;
    giftBagIds = ids;
    // A single id is already the last, so its window shows the close button from the start and the
    // index is not advanced.
    atLast = ids.size() < 2;
    sequenceIndex = 0;
    directPurchase = direct;
    updateBagWindowImmediately(ids.front());
}

void RechargeRichBagWidget::doUpdateBagWindow() {
    updateTopWidget(true);
    updateBottomWidget(true);
    arrangeWidgets();
}

engine::Node* RechargeRichBagWidget::filledPart() { return this; }

engine::Node* RechargeRichBagWidget::newFilled() {
    if (!windowMode) return nullptr;
    // Filled as an opening fills it, without telling the game of a window that opens: the new one never shows.
    RechargeRichBagWidget* made = create();
    if (!made) return nullptr;
    // Named as the pop-up layer names its window.
    made->setName(getName());
    // The state is copied rather than passed through an opening, which would advance sequenceIndex
    // a second time. It has to be in place before the fill, since the buttons depend on
    // directPurchase and atLast.
    made->currentId = currentId;
    made->directPurchase = directPurchase;
    made->giftBagIds = giftBagIds;
    made->sequenceIndex = sequenceIndex;
    made->atLast = atLast;
    made->doUpdateBagWindow();
    return made;
}

// Also run after a fill: the last bag of a sequence is filled while atLast is still false, so its
// buttons have to be switched here.
void RechargeRichBagWidget::becomeLast() {
    atLast = true;
    if (!closeButton) return;
    closeButton->setVisible(true);
    if (nextButton) nextButton->setVisible(false);
}

void RechargeRichBagWidget::updateTopWidget(bool window) {
    const auto bag = RechargeDataManager::getInstance()->getGiftBagData(currentId);
    if (!bag) return;
    // The layout is added once and reused by later fills; showNext() clears the pointer to have it
    // built anew.
    if (!topWidget) {
        addWidget(this, topWidget, kRichBagTop);
        if (!topWidget) return;
        goldLabel = recharge::addGoldLabel(ui_get_child_widget(topWidget, "Panel_down"), kRichBagGoldPosition);
    }
    recharge::fillRichBagTop(topWidget, goldLabel, *bag);
    if (engine::Widget* top = ui_get_child_widget(topWidget, "Panel_top")) {
        closeButton = ui_get_child_widget(top, "Button_close");
        nextButton = ui_get_child_widget(top, "Button_next");
        // Without a sequence to step through, a window always shows its close button.
        const bool closable = window && (!directPurchase || atLast);
        fill(top,
             {Fill::shown("Button_close", closable), Fill::shown("Button_next", window && directPurchase && !atLast)});
    }
    updateTime();
}

void RechargeRichBagWidget::updateBottomWidget(bool window) {
    const auto bag = RechargeDataManager::getInstance()->getGiftBagData(currentId);
    if (!bag) return;
    if (!bottomWidget) {
        addWidget(this, bottomWidget, kRichBagBottom);
        if (!bottomWidget) return;
        fill(bottomWidget, {Fill::key("Button_more", "B100219"), Fill::key("Label_buy", "B100019")});
        moreButton = ui_get_child_widget(bottomWidget, "Button_more");
        buyButton = ui_get_child_widget(bottomWidget, "Button_buy");
        // Read before the window stretches the part, as the base from which extra is measured.
        bottomLayoutHeight = bottomWidget->getContentSize().height;
    }
    recharge::fillRichBagBottom(bottomWidget, *bag);
    game::store::showPurchase(buyButton, bag->getProductId());
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    float extra = 0;
    if (window && topWidget) {
        // Grown from the layout's own height, on every fill alike: a window opened again on another bag keeps its size.
        bottomWidget->setContentSize({bottomWidget->getContentSize().width,
                                      visible.height - topWidget->getContentSize().height + kRichBagBottomOverlap});
        extra = bottomWidget->getContentSize().height - bottomLayoutHeight;
        if (engine::Widget* panel = ui_get_child_widget(bottomWidget, "Panel_000"))
            panel->setContentSize({kRichBagPanelWidth, extra + kRichBagPanelHeight});
    }
    if (moreButton) moreButton->setVisible(!window);
    // The grid takes its height, position and scrolling from the fill that creates it. Later fills
    // only replace its entries, so one widget should not switch between row and window.
    if (!bagItems) {
        const float gridHeight = extra + kRichBagItemsHeight - (window ? 0 : kRichBagListItemsCut);
        bagItems = RechargeBagItemsWidget::create({visible.width, gridHeight});
        if (bagItems) {
            bagItems->setScrollEnabled(window);
            bagItems->setPosition(window ? kRichBagWindowItemsPosition : kRichBagListItemsPosition);
            bottomWidget->addChild(bagItems);
        }
    }
    std::vector<RechargeBagItemsWidget::ItemInfo> entries = RechargeBagItemsWidget::getItemInfos(currentId);
    // A row is cut to three entries, while a window lists them all and can scroll.
    if (!window && entries.size() > kShownEntries) entries.resize(kShownEntries);
    if (bagItems) bagItems->updateBagItems(entries);
}

void RechargeRichBagWidget::arrangeWidgets() { recharge::stackRichBag(this, topWidget, bottomWidget); }

void RechargeRichBagWidget::updateTime() {
    const auto bag = RechargeDataManager::getInstance()->getGiftBagData(currentId);
    if (!topWidget || !bag) return;
    fill(ui_get_child_widget(topWidget, "Panel_top"),
         {Fill::text("Label_2", getTimestampDeviationString(bag->getEndTime(), true))});
}

void RechargeRichBagWidget::update(float) {
    if (frameCount++ % recharge::kCountdownFrames == 0) updateTime();
}

void RechargeRichBagWidget::logRichBagEvent(const std::string& action, int32_t giftBagId) const {
    ValueMap event{{"0", "click"}, {"1", runtimeTypeName(typeid(*this))}, {"2", action}};
    // Id 0 stands for no gift bag and leaves field "3" out of the event.
    if (giftBagId) event.emplace("3", giftBagId);
    VAZIZO::getInstance()->logEventByWebsocket(event);
}

void RechargeRichBagWidget::showNext() {
    if (sequenceIndex >= static_cast<int32_t>(giftBagIds.size())) {
        becomeLast();
    } else {
        // Cleared before the fill so that "next" is shown again and the index moves on; the fill
        // itself sets atLast if this bag ends the sequence.
        atLast = false;
        removeAllChildren();
        // These point at children that have just been removed. Clearing them avoids dangling
        // pointers and also makes the update methods build both parts and the grid again, as they
        // create only what is null.
        bagItems = nullptr;
        topWidget = bottomWidget = moreButton = buyButton = closeButton = nextButton = nullptr;
        goldLabel = nullptr;
        currentId = giftBagIds[static_cast<size_t>(sequenceIndex)];
        updateBagWindowImmediately(currentId);
    }
    logRichBagEvent("libao_shownext");
}

bool RechargeRichBagWidget::onClick(engine::Touch* touch) {
    if (bottomWidget && onClicks(bottomWidget, touch,
                                 {{"Button_more", "", [this] { clickMore(); }}, {"Button_buy", "", [this] { buy(); }}}))
        return true;
    // "Next" is answered only in a direct-purchase window, the one kind that shows it.
    if (directPurchase && topWidget && onClicks(topWidget, touch, {{"Button_next", "", [this] { showNext(); }}}))
        return true;
    return bagItems && bagItems->clickOdds(touch);
}

void RechargeRichBagWidget::clickMore() {
    onMoreClicked(info);
    logRichBagEvent("libao_more_click", currentId);
}

// The product comes from the store by currentId, not from info, because opening a window does not
// fill info.
void RechargeRichBagWidget::buy() {
    const auto bag = RechargeDataManager::getInstance()->getGiftBagData(currentId);
    if (!bag) return;
    game::store::buyFrom(buyButton, bag->getProductId(), [this] {
        // A direct purchase goes straight to the controller and returns, so neither onBuyClicked
        // nor the buy event follows.
        if (directPurchase) return RechargeController::getInstance()->buyProduct(currentId);
        onBuyClicked(currentId);
        logRichBagEvent("libao_buy_start", currentId);
    });
}

// Not a plain question: a hit on the close button also posts, sets richBagPopupClosed and logs, so
// call it once per touch and close the window when it returns true.
bool RechargeRichBagWidget::canBeClosed(engine::Touch* touch) {
    if (!topWidget || !onClicks(topWidget, touch, {{"Button_close"}})) return false;
    if (fromWherePage == kFromLoginPage) {
        const int32_t one = 1;
        // The payload is the address of a local, so observers must not keep it after the post.
        engine::NotificationCenter::getInstance()->post(note::kUiCheckCloseLoginFisrtRechargeRichBagView, &one);
        CommonPopupLayer::setFromWherePage("");
    }
    RechargeController::getInstance()->richBagPopupClosed = true;
    logRichBagEvent("libao_close");
    return true;
}
