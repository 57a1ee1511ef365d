/*
 * Shows one calendar per page in a view that swipes, and turns replies into pages.
 * updateCheckinList waits for the picture sheet and then requests the list; the reply's
 * notification reaches onCheckinListUpdated, which notes the calendar and stage it names, and
 * doUpdateCheckinList either rebuilds the pages or moves to the right one. Rebuilt pages start
 * empty: update fills up to three, one a frame, and page turns fill the neighbours. While the
 * swipe hint is visible it keeps new touches from the pages.
 */
#include "Classes/View/Activity/Checkin/CheckinLayer.h"

#include "Classes/Config/CheckinConfig.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Activity/ActivityPanel.h"
#include "Classes/View/Activity/Checkin/CheckinInfoWidget.h"
#include "Classes/View/Activity/Checkin/CheckinStages.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Layout.h"

namespace {

constexpr char kCheckinSheetTexture[] = "plist/exchange-0.pvr.ccz";
constexpr char kCheckinSheetPlist[] = "plist/exchange-0.plist";
constexpr char kCheckinEmptyLayout[] = "new/forge_new_17_1";
constexpr char kCheckinHintLayout[] = "new/qiandao_new07_1";
constexpr char kCheckinIndicatorLayout[] = "new/vip_new_21_1";
constexpr char kCheckinHintArmature[] = "slide_ani01_1";
constexpr int32_t kPagesZOrder = 500;
constexpr int32_t kCheckinOverlayZOrder = 2000;
// High enough to lie over the pages at 500 and over the dots and the empty notice at 2000.
constexpr int32_t kHintZOrder = 9998;
constexpr int32_t kHintArmatureZOrder = 9999;
constexpr uint8_t kHintOpacity = 200;
constexpr float kHintTipDrop = 100;
constexpr float kHintBoxDrop = 200;
constexpr int32_t kPagesFilledAtOnce = 3;

void registerCheckinScreens(ScreenRegistry& screens) {
    screens.add<CheckinLayer>(ScreenId::CheckinLayer, &CheckinLayer::updateCheckinList);
}
// Exists for its initializer, which registers the screen while the program's globals are set up;
// nothing reads the value.
[[maybe_unused]] const bool kCheckinScreensRegistered = ScreenRegistry::family(&registerCheckinScreens);

}  // namespace

CheckinLayer::~CheckinLayer() = default;

bool CheckinLayer::init() {
    const float width = visibleSize_.width;
    const float height = visibleSize_.height;
    setContentSize(visibleSize_);
    // Claims and unlocks made on a page are answered by this same notification, so one handler
    // serves them and the plain list request.
    observe(this, note::kUiCalendarStatusUpdated, &CheckinLayer::onCheckinListUpdated);
    game::activity::addFrame(this, background, "208001");

    pageView = engine::PageView::create();
    pageView->setAnchorPoint(engine::anchors::kBottomLeft);
    pageView->setPosition({0, 0});
    pageView->setTouchEnabled(true);
    pageView->setClippingEnabled(false);
    pageView->setEventCallback(
        [this](engine::PageView* sender, engine::PageView::EventType type) { onPageViewEvent(sender, type); });
    addChild(pageView, kPagesZOrder);

    addWidget(this, emptyState, kCheckinEmptyLayout);
    if (emptyState) {
        fill(emptyState, {Fill::key("Label_up", "208012")});
        emptyState->setAnchorPoint(engine::anchors::kMiddleBottom);
        emptyState->setPosition({width * 0.5F, height * 0.5F});
        emptyState->setLocalZOrder(kCheckinOverlayZOrder);
        emptyState->setVisible(false);
    }

    // The whole hint is built hidden; update shows it once there are pages to swipe between.
    hint = engine::ColorLayer::create(engine::Color{0, 0, 0, kHintOpacity}, visibleSize_);
    hint->setAnchorPoint(engine::anchors::kBottomLeft);
    hint->setPosition({0, 0});
    hint->setVisible(false);
    addChild(hint, kHintZOrder);
    hintArmature = ArmatureWidget::create(kCheckinHintArmature);
    if (hintArmature) {
        hintArmature->setPosition({width * 2 / 3, height * 0.5F});
        hintArmature->setVisible(false);
        hint->addChild(hintArmature, kHintArmatureZOrder);
    }
    addEmptyTipWidget(hint, &poolWidgets_, hintTip, "208017");
    if (hintTip) hintTip->setPositionY(height * 0.5F - kHintTipDrop);
    addWidget(hint, hintButton, kCheckinHintLayout);
    if (hintButton) {
        // Centres the box: 200 wide on a 640 wide screen, it starts at 220. At a height of 960 it
        // stands at 280, which is 100 below the tip's 380.
        hintButton->setPosition({(width - hintButton->getContentSize().width) * 0.5F, height * 0.5F - kHintBoxDrop});
        fill(hintButton, {Fill::hidden("Button_1")});
    }
    scheduleUpdate();
    return true;
}

// Null when the page holds no CheckinInfoWidget under kPageTag, as after a failed create, so
// callers test the result.
CheckinInfoWidget* CheckinLayer::getPage(int32_t index) const {
    engine::Widget* page = pageView ? pageView->getPage(index) : nullptr;
    return page ? dynamic_cast<CheckinInfoWidget*>(page->getChildByTag(kPageTag)) : nullptr;
}

// The first show asks for the list only once the sheet of its pictures is there.
void CheckinLayer::updateCheckinList() {
    if (!sheetLoader) {
        sheetLoader = std::make_shared<AsyncImageLoader>(
            kCheckinSheetTexture, kCheckinSheetPlist,
            [this](engine::Texture* texture) { loadingResourceFinishedPEX(texture); });
    }
    // Until the sheet has arrived a repeated call sends nothing; the loader's callback makes the
    // request then.
    if (sheetLoaded) requestCheckinList();
}

void CheckinLayer::loadingResourceFinishedPEX(engine::Texture*) {
    sheetLoaded = true;
    requestCheckinList();
}

void CheckinLayer::requestCheckinList() {
    // One request at a time: showing the screen again while a reply is awaited adds none.
    if (isBusy(this)) return;
    showBusy(this, BusyNotifications{.reply = note::kUiCalendarStatusUpdated});
    UserManager::getInstance()->doGetCheckinData();
}

void CheckinLayer::onCheckinListUpdated(engine::Payload payload) {
    const ValueMap& reply = paramsOf(payload);
    // A reply with calendar_id 12 and para_id 3 is a claim, and both are kept. With calendar_id
    // alone it is an unlock, and with neither the earlier choice stands.
    if (containsKey(reply, "calendar_id")) rememberedCalendar = try_get_int_value(reply, "calendar_id");
    if (containsKey(reply, "para_id")) {
        rememberedStage = try_get_int_value(reply, "para_id");
    } else if (containsKey(reply, "calendar_id")) {
        // An unlock starts its calendar: its page is built anew, whatever the last claim chose.
        rememberedStage = 0;
        rebuildNext = true;
    }
    doUpdateCheckinList();
}

void CheckinLayer::doUpdateCheckinList() {
    if (emptyState) emptyState->setVisible(false);
    const auto calendars = ActivityDataManager::getInstance()->getCheckinDatas();
    if (calendars.empty()) {
        // Nothing is left that the dots, the pages or the fill could refer to.
        pageView->removeAllPages();
        for (engine::Widget* indicator : indicators) indicator->removeFromParent();
        indicators.clear();
        pageCount = 0;
        pagesBuilt = false;
        if (emptyState) emptyState->setVisible(true);
        return;
    }
    pageCount = static_cast<int32_t>(calendars.size());
    // Page 0 is the fallback, for instance when the remembered calendar has left the list.
    int32_t target = 0;
    for (size_t index = 0; index < calendars.size(); ++index) {
        if (calendars[index]->getId() == rememberedCalendar) target = static_cast<int32_t>(index);
    }
    if (rememberedStage > 0 && rememberedCalendar > 0) {
        const auto config = CheckinConfig::getCheckinConfig(rememberedCalendar);
        if (!config) return;
        // A claimed final stage ends its calendar, which leaves the list.
        rebuildNext = rememberedStage == game::checkin::finalStage(*config);
    }
    if (rebuildNext) return rebuildPages(target);
    pageView->setCurrentPageIndex(target);
    const int32_t current = pageView->getCurrentPageIndex();
    updateIndicators(current + 1);
    currentIndex = current;
    // Pages already built ignore this, and updatePageView drops indices outside the list.
    for (const int32_t page : {current, current - 1, current + 1}) updatePageView(page);
}

void CheckinLayer::rebuildPages(int32_t target) {
    const float width = visibleSize_.width;
    pageView->removeAllPages();
    pagesBuilt = false;
    for (int32_t index = 0; index < pageCount; ++index) {
        auto* page = engine::Layout::create();
        page->setContentSize({width, 0});
        if (CheckinInfoWidget* calendarPage = CheckinInfoWidget::create(index)) {
            calendarPage->setTag(kPageTag);
            page->addChild(calendarPage);
        }
        // Added even when its content could not be made, so that page index and calendar index
        // stay the same.
        pageView->addPage(page);
    }
    pageView->setCurrentPageIndex(target);
    // The pages stand on the whole screen: a swipe anywhere turns them, and what they show is inside the view.
    pageView->setContentSize(visibleSize_);

    for (engine::Widget* indicator : indicators) indicator->removeFromParent();
    indicators.clear();
    // Loaded once and kept hidden, as the pattern from which later rebuilds clone their dots too.
    if (!indicatorTemplate) {
        addWidget(this, indicatorTemplate, kCheckinIndicatorLayout);
        if (indicatorTemplate) indicatorTemplate->setVisible(false);
    }
    // Centres the row of dots: with a step of 30, three pages and a width of 640, the first stands
    // at 15 + (640 - 90) / 2 = 290, the others at 320 and 350.
    float x = (kIndicatorStep / 2) + (width - kIndicatorStep * static_cast<float>(pageCount)) * 0.5F;
    for (int32_t index = 0; indicatorTemplate && index < pageCount; ++index, x += kIndicatorStep) {
        engine::Widget* indicator = indicatorTemplate->clone();
        indicator->setAnchorPoint(engine::anchors::kMiddleBottom);
        indicator->setLocalZOrder(kCheckinOverlayZOrder);
        indicator->setPosition({x, kIndicatorY});
        indicator->setVisible(true);
        fill(indicator, {Fill::shown("point_1"), Fill::hidden("point_1_light")});
        indicators.push_back(indicator);
        addChild(indicator);
    }

    pageView->setCurrentPageIndex(target);
    const int32_t current = pageView->getCurrentPageIndex();
    updateIndicators(current + 1);
    // Restarts the filling in update, which works only while pagesBuilt is set. Starting from
    // index 1 of five pages it builds 1, 2 and 3 in turn.
    fillCount = 0;
    currentIndex = current;
    pagesBuilt = true;
    scrollToPage(target);
}

// pageNumber counts from 1, unlike the page index; a number outside 1 to pageCount is ignored.
void CheckinLayer::updateIndicators(int32_t pageNumber) {
    if (pageNumber > pageCount || pageNumber < 1) return;
    if (static_cast<size_t>(pageNumber - 1) < indicators.size()) {
        for (size_t index = 0; index < indicators.size(); ++index)
            fill(indicators[index], {Fill::shown("point_1_light", index == static_cast<size_t>(pageNumber - 1))});
    }
    // Rebuilds, list updates and the view's events all come through here, so the same page can
    // arrive several times running; only a change is logged.
    if (pageNumber == loggedPage) return;
    VAZIZO::getInstance()->logEventByWebsocket(
        {{"0", "click"}, {"1", "12CheckinLayer"}, {"2", "Page_show"}, {"3", pageNumber}});
    loggedPage = pageNumber;
}

void CheckinLayer::updatePageView(int32_t index) {
    if (index < 0 || index >= pageCount) return;
    if (CheckinInfoWidget* page = getPage(index)) page->refreshView(index);
}

void CheckinLayer::scrollToPage(int32_t index) { pageView->scrollToPage(index); }

void CheckinLayer::onPageViewEvent(engine::PageView*, engine::PageView::EventType type) {
    const int32_t current = pageView->getCurrentPageIndex();
    currentIndex = current;
    updateIndicators(current + 1);
    // Other events only move the dots; a turn also builds the neighbours and the page after next.
    if (type != engine::PageView::EventType::Turning) return;
    for (const int32_t page : {current, current - 1, current + 1, current + 2}) updatePageView(page);
}

void CheckinLayer::update(float) {
    // One page a frame spreads the cost of building. An index past the last page builds nothing
    // but still counts, so a list of two pages also reaches the limit that the hint waits for.
    if (pagesBuilt && fillCount < kPagesFilledAtOnce) updatePageView(currentIndex + fillCount++);
    if (fillCount >= kPagesFilledAtOnce && pageCount >= 2 && hint && !hint->isVisible() &&
        !LocalDataManager::getInstance()->isCheckinFlag()) {
        hint->setVisible(true);
        if (hintArmature) {
            hintArmature->setVisible(true);
            hintArmature->play(kCheckinHintArmature);
        }
    }
    if (hintArmature && hintArmature->isVisible() && hint && hint->isVisible()) ++hintFrames;
}

void CheckinLayer::dismissHint() {
    // Without the flag, update would show the hint again on the next frame.
    LocalDataManager::getInstance()->setCheckinFlag(true);
    hint->setVisible(false);
    if (hintArmature) {
        hintArmature->stopAllActions();
        hintArmature->stop();
    }
}

bool CheckinLayer::touchesBegan(const engine::Touches& touches, engine::Event* event) {
    // While the hint is up no page sees the touch. Otherwise the first page that takes it ends the
    // search.
    if (!takesTouches(touches) || (hint && hint->isVisible())) return false;
    for (int32_t index = 0; index < pageCount; ++index) {
        CheckinInfoWidget* page = getPage(index);
        if (page && page->onTouchBegan(touches[0], event)) return true;
    }
    return false;
}

bool CheckinLayer::touchesMoved(const engine::Touches& touches, engine::Event*) {
    if (!takesTouches(touches)) return false;
    // hintFrames must pass kHintFrames first, so a touch made just as the hint appears cannot
    // close it unread. A swipe closes it here, a plain tap in touchesEnded.
    if (hint && hint->isVisible() && hintFrames > kHintFrames) dismissHint();
    return false;
}

bool CheckinLayer::touchesEnded(const engine::Touches& touches, engine::Event* event) {
    if (!takesTouches(touches)) return false;
    if (hint && hint->isVisible()) {
        if (hintFrames > kHintFrames) dismissHint();
        return false;
    }
    for (int32_t index = 0; index < pageCount; ++index) {
        // Every page hears the end, since the layer does not keep which one took the start.
        if (CheckinInfoWidget* page = getPage(index)) page->onTouchEnded(touches[0], event);
    }
    return false;
}
