/*
 * Shows one page per VIP level in a sideways page view, with a strip of dots that follows the
 * current page. VipInfoPageLayer::init creates a tagged widget for each level but leaves it
 * unfilled; a turn reaches onPageViewEvent, which moves the dots through gotoIndex and refreshes
 * the pages around the current one. Page and dot indexes count from 0 and are the level minus one.
 * The new VIP screen uses the same strip of dots through a subclass.
 */
#include "Classes/View/Vip/VipInfoPageLayer.h"

#include <cmath>

#include "Classes/Config/Vip/VipDesc.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Controller/VipController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Vip/VipInfoWidget.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/Layout.h"
#include "Engine/Widgets/ScrollView.h"

namespace {

constexpr char kVipPagesTitle[] = "200100";
constexpr char kVipPagesNotice[] = "new/vip_new_06_1";
constexpr char kVipDotLayout[] = "new/vip_new_00";
constexpr float kVipPagesNoticeHeight = 76;
constexpr int32_t kVipPagesOverZOrder = 2000;
constexpr int32_t kVipPagesZOrder = 500;
constexpr float kVipPagesWidthShare = 0.8f;
constexpr float kVipPagesFocusCancel = 100;
constexpr float kVipDotsY = 180;
constexpr float kVipDotsWidth = IndicatorScrollLayer::kDotWidth * IndicatorScrollLayer::kDotsInView;

}  // namespace

// The dots.

bool IndicatorScrollLayer::init() {
    const int32_t count = VipController::getMaxLevel();
    scrollView->setAnchorPoint(engine::anchors::kBottomLeft);
    scrollView->setVisible(true);
    scrollView->setDirection(engine::ScrollDirection::Horizontal);
    // The strip cannot be dragged; in this code it moves only through gotoIndex, which keeps it on
    // the group of the current page.
    scrollView->setTouchEnabled(false);
    container->setContentSize({width, kStripHeight});
    container->setAnchorPoint(engine::anchors::kBottomLeft);
    container->setPosition({0, 0});
    container->setVisible(true);
    for (int32_t i = 0; i < count; ++i) {
        engine::Widget* dot = nullptr;
        addWidget(container, dot, kVipDotLayout, {kDotWidth * static_cast<float>(i), 0});
        if (!dot) continue;
        game::ui::fill(dot, {Fill::shown("point_1"), Fill::hidden("point_1_light")});
        // gotoIndex finds the dot to light by this tag, so it must stay equal to the page index.
        dot->setTag(i);
        dot->setVisible(true);
    }
    scrollView->setContentSize({kVipDotsWidth, kStripHeight});
    scrollView->setPosition({0, 0});
    scrollView->setInnerContainerSize({kDotWidth * static_cast<float>(count), kStripHeight});
    setContentSize({kVipDotsWidth, kStripHeight});
    return true;
}

float IndicatorScrollLayer::groupPercent(int32_t index) const {
    const double excess =
        static_cast<double>(scrollView->getInnerContainerSize().width) - scrollView->getContentSize().width;
    // With ten dots or fewer everything fits in view; returning here also avoids dividing by zero
    // below.
    if (excess <= 1) return 0;
    const int32_t group = index / kDotsInView;
    // The scroll percent is a share of the excess, not of the whole strip. With 30 dots the strip
    // is 900 wide and the excess 600, so index 12, in group 1, gives 100 * 10 * 30 / 600 = 50
    // percent, a shift of 300 or exactly ten dots.
    return static_cast<float>(group * 100.0 * kDotsInView * kDotWidth / excess);
}

void IndicatorScrollLayer::gotoIndex(int32_t index, bool animated) {
    if (!scrollView) return;
    // Before the first call currentIndex is -1; taking the new index as the previous one makes the
    // strip jump into place instead of gliding.
    const int32_t previous = currentIndex < 0 ? index : currentIndex;
    currentIndex = index;
    // Integer division gives the group: going from 9 to 10 changes it from 0 to 1 and glides,
    // while 3 to 4 stays in group 0 and is set without a glide.
    const bool groupChanged = animated && previous / kDotsInView != index / kDotsInView;
    const float percent = groupPercent(index);
    scrollView->scrollToPercentHorizontal(percent, groupChanged ? kTurnSeconds : 0);
    // Each dot is set, not just the old and the new one, so exactly the dot with this tag ends up
    // lit whatever was lit before.
    for (engine::Node* node : container->getChildren()) {
        if (auto* dot = dynamic_cast<engine::Widget*>(node))
            game::ui::fill(dot, {Fill::shown("point_1_light", dot->getTag() == index)});
    }
}

// The pages.

bool VipInfoPageLayer::init() {
    setContentSize(visibleSize_);
    addUIMenu(kVipPagesTitle);
    game::ui::addPanelFrame(this, root, visibleSize_);
    const auto vip = GameUser::getInstance()->getVipData();
    // The notice's visibility and the starting page both depend on this record.
    if (!vip) return false;
    addWidget(this, notice, kVipPagesNotice,
              {0, visibleSize_.height - getUIResourceMenuHeight() - kVipPagesNoticeHeight});
    if (notice) {
        notice->setLocalZOrder(kVipPagesOverZOrder);
        game::ui::fill(notice, {Fill::key("Label_4", "200419")});
        notice->setVisible(vip->getActive() == 0);
    }
    pageCount = VipController::getMaxLevel();
    pageView = engine::PageView::create();
    pageView->setAnchorPoint(engine::anchors::kBottomLeft);
    pageView->setEventCallback(
        [this](engine::PageView* sender, engine::PageView::EventType type) { onPageViewEvent(sender, type); });
    // The view and its pages are given zero height, so the contents lie outside its bounds and
    // clipping would cut them away.
    pageView->setClippingEnabled(false);
    addChild(pageView, kVipPagesZOrder);
    // Unlike the comparison pages of the new screen, the highest level gets a page here too: a
    // maximum of 10 makes ten pages.
    for (int32_t level = 1; level <= pageCount; ++level) {
        engine::Layout* page = engine::Layout::create();
        page->setContentSize({visibleSize_.width, 0});
        if (VipInfoWidget* content = VipInfoWidget::create(level)) {
            content->setTag(kPageTag);
            page->addChild(content);
        }
        pageView->addPage(page);
    }
    scrollToPage(vip->getLevel() - 1);
    pageView->setContentSize({kVipPagesWidthShare * visibleSize_.width, 0});
    pageView->setChildFocusCancelOffset(kVipPagesFocusCancel);
    indicator = IndicatorScrollLayer::create();
    if (indicator) {
        indicator->setPosition({(visibleSize_.width - kVipDotsWidth) * 0.5f, kVipDotsY});
        addChild(indicator, kVipPagesOverZOrder);
    }
    return true;
}

void VipInfoPageLayer::scrollToPage(int32_t index) {
    if (!pageView) return;
    pageView->scrollToPage(index);
    // The view reports the turn when it arrives; the page that it glides to is built now, so that it does not come
    // in empty.
    if (pageView->getPageCount() > 0) onPageViewEvent(pageView, engine::PageView::EventType::Turning);
}

void VipInfoPageLayer::onPageViewEvent(engine::PageView*, engine::PageView::EventType) {
    const int32_t current = pageView->getCurrentPageIndex();
    updateIndicators(current + 1);
    // Builds one page further ahead than behind: page 4 asks for 4, 3, 5 and 6. Indexes past
    // either end are dropped by updatePageView.
    for (const int32_t page : {current, current - 1, current + 1, current + 2}) updatePageView(page);
}

void VipInfoPageLayer::updateIndicators(int32_t page) {
    // The indicator is still null during init's own scrollToPage, which runs before the dots are
    // created.
    if (indicator) indicator->gotoIndex(page - 1, true);
}

void VipInfoPageLayer::updatePageView(int32_t index) {
    if (index < 0 || index >= pageView->getPageCount()) return;
    engine::Widget* page = pageView->getPage(index);
    auto* content = page ? dynamic_cast<VipInfoWidget*>(page->getChildByTag(kPageTag)) : nullptr;
    if (!content) return;
    content->refreshView();
    // The tutorial's anchor lies inside the first level's panel, so it can be registered only once
    // refreshView has given that page a panel.
    if (index == 0 && content->getPanel()) {
        guideWidget = ui_get_child_widget(content->getPanel(), "Panel_20");
        tutorialAnchors_["vip_level_1_active"] = guideWidget;
    }
}

bool VipInfoPageLayer::onClick(engine::Touch* touch) {
    // The page's own button; the way back is the top bar's.
    if (!pageView) return false;
    // Only the view's current page is offered the touch, though its neighbours may be built as
    // well. A page without content reports the touch as not handled.
    engine::Widget* page = pageView->getPage(pageView->getCurrentPageIndex());
    auto* content = page ? dynamic_cast<VipInfoWidget*>(page->getChildByTag(kPageTag)) : nullptr;
    return content && content->onClick(touch);
}
