/*
 * Drives a VIP screen made of a top panel, a sideways page view and a strip of dots. initTop loads
 * the panel, doUpdateTop fills it from the player's VIP record, and initPageView creates the pages
 * and dots once and afterwards only moves between them. Pages start as empty shells:
 * onPageViewEvent, run for reported turns and directly at the end of initPageView, writes the two
 * level labels, moves the dots and builds the shown page with its neighbours. The vertical layout
 * comes from dotsY, pagesBottom and pagesTop, which keep the view, the dots and the page contents
 * aligned.
 */
#include "Classes/View/Vip/NewTypeVipLayer.h"

#include <algorithm>
#include <new>
#include <string>

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Vip/VipDesc.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Controller/VipController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Logic/User/VipManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Vip/NewTypeVipItemScrollLayer.h"
#include "Classes/View/Vip/VipItemLayer.h"
#include "Classes/View/Vip/VipLevels.h"
#include "Classes/View/Vip/VipStatusPanel.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/Layout.h"
#include "Engine/Widgets/ScrollView.h"

namespace {

constexpr char kNewVipTitle[] = "200100";
constexpr char kNewVipTopLayout[] = "vip_new_23_1";
constexpr char kNewVipBadgeAnimation[] = "vip_ani_01";
constexpr char kNewVipActiveAnimation[] = "vip_ani_02";
constexpr float kNewVipActiveDrop = 10;
constexpr float kNewVipMarkerInset = 8;
constexpr float kNewVipPagesBottom = NewTypeVipOnePageWidget::kBottom;
/// Between the top panel and the pages' first row.
constexpr float kNewVipPagesGap = 8;
constexpr int32_t kNewVipPagesZOrder = 500;
constexpr int32_t kNewVipOverZOrder = 2000;
constexpr float kNewVipTurnSeconds = 0.2f;
constexpr float kNewVipDotsY = 160;
constexpr float kNewVipDotsWidth = IndicatorScrollLayer::kDotWidth * IndicatorScrollLayer::kDotsInView;

}  // namespace

// A page.

NewTypeVipOnePageWidget* NewTypeVipOnePageWidget::create(int32_t level, float top, float bottom) {
    auto* page = new (std::nothrow) NewTypeVipOnePageWidget(level, top, bottom);
    if (!page) return nullptr;
    // The new object holds one reference. A failed init gives it back at once; a successful one
    // leaves it to the autorelease pool, so the caller must add the page to a parent, as
    // initPageView does, for it to live on.
    if (!page->init()) {
        page->release();
        return nullptr;
    }
    page->autorelease();
    return page;
}

void NewTypeVipOnePageWidget::refreshView() {
    // The same page is asked for again whenever it or a neighbour comes into view; without this
    // guard each visit would add another content and list.
    if (built) return;
    const engine::Size visible = game::ui::visibleSize();
    topMargin = getUIResourceMenuHeight() + topRoom;
    pageWidth = visible.width;
    // thirdMargin and fourthMargin stay zero, so this is the height between the two main margins.
    // On a screen 1136 high with a bar of 86, topRoom 450 and bottomMargin 210 it is 1136 - 536 -
    // 210 = 390, and the content's y below becomes 1136 - 536 - 390 = 210, right on bottomMargin.
    pageHeight = visible.height - topMargin - bottomMargin - thirdMargin - fourthMargin;
    setAnchorPoint(engine::anchors::kBottomLeft);
    content = engine::Widget::create();
    content->setAnchorPoint(engine::anchors::kBottomLeft);
    content->setPosition({0, visible.height - topMargin - pageHeight - thirdMargin});
    content->setLocalZOrder(kNewVipOverZOrder);
    content->setEnabled(true);
    content->setTouchEnabled(true);
    content->setContentSize({pageWidth, pageHeight});
    addChild(content);
    // The list takes topRoom, not topMargin, because it expects the room under the top bar without
    // the bar's own height. When it comes back null the page still counts as built and is not
    // tried again.
    list = NewTypeVipItemScrollLayer::create(level, topRoom, bottomMargin);
    if (list) {
        list->setAnchorPoint(engine::anchors::kBottomLeft);
        list->setLocalZOrder(kNewVipOverZOrder);
        addChild(list);
        list->setVisible(true);
        list->setTouchChainEnabled(true);
        list->onShow();
    }
    built = true;
    setContentSize({visible.width, visible.height - topMargin - bottomMargin});
}

// The screen.

bool NewTypeVipLayer::init() { return initVipScreen(kNewVipTitle); }

void NewTypeVipLayer::initTop() {
    if (!loadTop(kNewVipTopLayout)) return;
    if (engine::Widget* header = child("Panel_1")) game::ui::fill(header, {Fill::key("Label_14", "200101")});
    tips1 = child("Label_tips1");
    tips2 = child("Label_tips2");
    fill(child("Panel_3"),
         {Fill::key("Button_24", "B100122"), Fill::key("Button_25", "B100270"), Fill::key("Button_26", "B100270"),
          Fill::hidden("Button_26"), Fill::key("Button_33", "B100270"), Fill::hidden("Button_33")});
    fill({Fill::hidden("Panel_32"), Fill::key("Label_29", "B100118")});
}

void NewTypeVipLayer::replaceAnimation(ArmatureWidget*& slot, const char* name, const char* holder, float dropY) {
    // The slot is a reference to the member itself, so clearing it here leaves no pointer to a
    // widget that its parent may have freed. It stays null if the holder is missing or the new
    // animation cannot be created.
    if (slot) {
        slot->stopAllActions();
        slot->removeFromParent();
        slot = nullptr;
    }
    engine::Widget* place = child(holder);
    if (!place) return;
    slot = ArmatureWidget::create(name);
    if (!slot) return;
    const engine::Size size = place->getContentSize();
    slot->setAnchorPoint(engine::anchors::kMiddle);
    // The position is in the holder's own coordinates with y growing upwards, so subtracting dropY
    // lowers the animation: a holder of 100 by 80 with a drop of 10 gives (50, 30).
    slot->setPosition({size.width * 0.5f, size.height * 0.5f - dropY});
    slot->setVisible(true);
    slot->play(name, -1, -1);
    place->addChild(slot);
}

void NewTypeVipLayer::doUpdateTop() {
    const auto levels = topLevels();
    if (!levels) return;
    const auto& [vip, step, shown] = *levels;
    fill(child("Panel_2"), {Fill::image("Image_icon", ResourceController::getNewTypeVipRankIcon(vip->getLevel()))});
    replaceAnimation(badgeAnimation, kNewVipBadgeAnimation, "Panel_animation", 0);
    engine::Widget* buttons = child("Panel_3");
    if (vip->getActive() != 0) {
        fill(buttons, {Fill::key("Button_25", "B100118")});
        replaceAnimation(activeAnimation, kNewVipActiveAnimation, "Panel_animation2", kNewVipActiveDrop);
    } else {
        fill(buttons, {Fill::key("Button_25", "B100123")});
        // The mark of an active VIP goes with it.
        if (activeAnimation) {
            activeAnimation->removeFromParent();
            activeAnimation = nullptr;
        }
    }
    const bool promotion = vip->getPromotion() >= 1;
    fill({Fill::hidden("Panel_32"), Fill::shown("Button_24", !promotion), Fill::shown("Button_26", promotion)});
    // The gift bag's id carries the shown level, so level 3 asks for "vip_promotion_3". This runs
    // on each refresh while the promotion is on, and before a missing next level can end the
    // method.
    if (promotion) UserManager::getInstance()->doGetSpecialGiftbag({"vip_promotion_" + std::to_string(step.shown)});
    const int32_t from = shown->getPoint();
    const auto next = VipDesc::getVipDesc(step.next);
    if (!next) return;
    const int32_t to = next->getPoint();
    const int32_t points = vip->getPoints();
    // The cap keeps the bar at 100 percent and the marker on its track when the points exceed this
    // step.
    const float ratio = std::min(game::vip::stepRatio(points, from, to), 1.0f);
    // With from 100 and to 300, 350 points read "MAX" while 250 are shown as a number. When both
    // levels need the same points there is no step to complete, and the number is shown.
    fill(buttons, {Fill::percent("ProgressBar_21", ratio * 100),
                   Fill::text("Label_34", to > from && points >= to ? std::string("MAX") : tr("900301", points)),
                   Fill::key("Label_30", std::to_string(step.shown)), Fill::text("Label_15", tr("900301", from)),
                   Fill::key("Label_31", std::to_string(step.next)), Fill::text("Label_16", tr("900301", to))});
    engine::Widget* track = child("Image_20");
    engine::Widget* bar = child("ProgressBar_21");
    if (engine::Widget* marker = child("Image_32"); marker && track && bar) {
        // Starts from the track's left edge, half its width from its centre, then adds the inset
        // and the filled part of the bar. For a track at 200 that is 300 wide, a bar of 284 and a
        // ratio of 0.5, this is 200 - 150 + 8 + 142 = 200, the middle.
        marker->setPositionX(track->getPositionX() - 0.5f * track->getContentSize().width + kNewVipMarkerInset +
                             ratio * bar->getContentSize().width);
    }
    fill(child("Panel_4"),
         {Fill::text("Label_tips1", tr("200102", step.shown)), Fill::text("Label_tips2", tr("200102", step.next))});
    // Panel_32 was hidden above; running the tick at once brings it back for an active VIP without
    // waiting for the next one.
    update(0);
}

// The elapsed time is ignored: the time left is worked out from the record's end time on each
// call, so late or extra calls, such as doUpdateTop's, do not make it drift.
void NewTypeVipLayer::update(float) {
    if (!top) return;
    const auto vip = GameUser::getInstance()->getVipData();
    if (vip && vip->getActive() != 0) {
        fill({Fill::shown("Panel_32"), Fill::hidden("Button_25")});
        fill(child("Panel_32"), {Fill::text("Label_31", game::vip::timeLeftText(vip->getEndTime()))});
        updateStatusTime();
    } else {
        fill({Fill::hidden("Panel_32")});
        fill(child("Panel_3"), {Fill::key("Button_25", "B100123")});
    }
}

void NewTypeVipLayer::initPageView() {
    const auto vip = GameUser::getInstance()->getVipData();
    if (!vip) return;
    pageCountBase = VipController::getMaxLevel();
    // Only the first call creates the view and its dots. Later refreshes keep them, along with the
    // pages already built, and just move to the player's level.
    const bool made = !pageView;
    if (made) {
        // The view fills the room between the top panel and the dots, so that a drag there turns its pages; each
        // page draws in the screen's coordinates, from the view's foot.
        const float bottom = pagesBottom();
        // Turns pagesTop, a height from the screen's foot, into the distance under the top bar
        // that the pages expect. refreshView adds the bar's height back, so the page's height
        // comes out as pagesTop - bottom, the same as the view's.
        const float room = visibleSize_.height - getUIResourceMenuHeight() - pagesTop();
        pageView = engine::PageView::create();
        pageView->setName("PageView_vip");
        pageView->setAnchorPoint(engine::anchors::kBottomLeft);
        pageView->setPosition({0, bottom});
        pageView->setDirection(engine::ScrollDirection::Horizontal);
        pageView->setEventCallback(
            [this](engine::PageView* sender, engine::PageView::EventType type) { onPageViewEvent(sender, type); });
        pageView->setClippingEnabled(false);
        pageView->setTouchEnabled(true);
        pageView->setVisible(true);
        pageView->setBounceEnabled(false);
        pageView->setScrollDuration(kNewVipTurnSeconds);
        pageView->setContentSize({visibleSize_.width, std::max(0.0f, pagesTop() - bottom)});
        addChild(pageView, kNewVipPagesZOrder);
        // The highest level has no next one to be compared with, so it gets no page: a maximum of
        // 10 makes nine pages, with level 1 at index 0 and level 9 at index 8.
        for (int32_t level = 1; level < pageCountBase; ++level) {
            engine::Layout* page = engine::Layout::create();
            page->setContentSize({visibleSize_.width, 0});
            if (NewTypeVipOnePageWidget* content = NewTypeVipOnePageWidget::create(level, room, bottom)) {
                content->setTag(kPageTag);
                // The view already stands at this height, so moving the content down by the same
                // amount puts its origin back at the screen's foot.
                content->setPosition({0, -bottom});
                page->addChild(content);
            }
            pageView->addPage(page);
        }
        if (indicator) {
            indicator->removeAllChildren();
            indicator->removeFromParent();
        }
        indicator = NewIndicatorScrollLayer::create();
        if (indicator) {
            indicator->setPosition({(visibleSize_.width - kNewVipDotsWidth) * 0.5f, dotsY()});
            addChild(indicator, kNewVipOverZOrder);
        }
    }
    lowestLevel = VipController::getMinLevel();
    // Must be set before showCurrentPage below, since onPageViewEvent limits the page index by it.
    highestLevel = VipController::getMaxLevel();
    const int32_t level = vip->getLevel();
    // With a maximum of 10, level 4 opens index 3, and level 10 opens index 8, the page that
    // compares 9 with 10.
    const int32_t page = level < highestLevel ? level - 1 : highestLevel - 2;
    // A new view starts on the player's page; a later update glides back to it, and the view reports the turn when it
    // arrives. Either way the page shown and its neighbours are built now, not a turn later.
    if (made) {
        pageView->setCurrentPageIndex(page);
    } else {
        pageView->scrollToPage(page);
    }
    showCurrentPage();
}

float NewTypeVipLayer::dotsY() const {
    // Over the login panel where there is one, so that neither covers the other.
    return statusHeader ? game::vip::statusTop(statusHeader) : kNewVipDotsY;
}

float NewTypeVipLayer::pagesBottom() const {
    // The strip's height is added so that the pages begin above the dots. Without a login panel
    // the fixed 210 equals the same sum, 160 + 50.
    return statusHeader ? dotsY() + IndicatorScrollLayer::kStripHeight : kNewVipPagesBottom;
}

float NewTypeVipLayer::pagesTop() const {
    // Without a top panel the default room is used, and initPageView's room then works out at
    // exactly kTop.
    return top ? top->getPositionY() - kNewVipPagesGap
               : visibleSize_.height - getUIResourceMenuHeight() - NewTypeVipOnePageWidget::kTop;
}

void NewTypeVipLayer::showCurrentPage() {
    // A maximum level of 1 makes no pages, and then there is nothing to build or light.
    if (pageView && pageView->getPageCount() > 0) onPageViewEvent(pageView, engine::PageView::EventType::Turning);
}

// Both arguments are ignored and the state is read from the view itself, which is why
// showCurrentPage can call this directly.
void NewTypeVipLayer::onPageViewEvent(engine::PageView*, engine::PageView::EventType) {
    pageView->setVisible(true);
    int32_t current = pageView->getCurrentPageIndex();
    // Keeps the index on a page that has a next level: with a maximum of 10, index 9 becomes 8.
    // The floor of 0 below covers a maximum of 1, where this gives -1.
    if (current + 1 >= highestLevel) current = highestLevel - 2;
    current = std::max(current, 0);
    if (tips1) game::ui::fill(top, {Fill::text("Label_tips1", tr("200102", std::to_string(current + 1)))});
    if (tips2) game::ui::fill(top, {Fill::text("Label_tips2", tr("200102", std::to_string(current + 2)))});
    updateIndicators(current + 1);
    // The neighbours are built ahead so that a drag does not uncover an empty page. At either end
    // one of these indexes has no page, and updatePageView drops it.
    for (const int32_t page : {current, current - 1, current + 1}) updatePageView(page);
}

void NewTypeVipLayer::updateIndicators(int32_t page) {
    // Callers pass the level, counted from 1, while the dots count from 0.
    if (indicator) indicator->gotoIndex(page - 1, true);
}

void NewTypeVipLayer::updatePageView(int32_t index) {
    if (!pageView || index < 0 || index >= pageView->getPageCount()) return;
    engine::Widget* page = pageView->getPage(index);
    // A shell whose content could not be created has no child with this tag and is passed over.
    if (auto* content = page ? dynamic_cast<NewTypeVipOnePageWidget*>(page->getChildByTag(kPageTag)) : nullptr)
        content->refreshView();
}

bool NewTypeVipLayer::onClick(engine::Touch* touch) {
    // The running promotion shows "Button_26"; it leads to the promotion as the hidden "Button_33" would.
    return clickTop(touch, {"Button_33", "Button_26"}, {"Button_25", "Button_28"});
}
