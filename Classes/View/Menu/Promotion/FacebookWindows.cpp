/*
 * Runs the fan page prompt and the friends' gold window with its scrolling list. Gold records come
 * from ActivityDataManager; the window writes the reward count and asks its list for a refresh,
 * both when it is set up and on a gold notification. That request only marks the list stale, and
 * the list's frame update builds the rows some frames later. From then on a one-second timer
 * rewrites the countdowns and drops ended rows, which relies on rowWidgets and rowEndTimes staying
 * in step, index for index.
 */
#include "Classes/View/Menu/Promotion/FacebookWindows.h"

#include <algorithm>
#include <string>

#include "Classes/Config/DurationText.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Activity/ActivityRecords.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/FacebookSDK.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr int32_t kFacebookWindowsListZOrder = 400;

using game::ui::visibleSize;

void setRewardCount(engine::Widget* layout) {
    const ActivityDataManager* activities = ActivityDataManager::getInstance();
    ui_set_text_with_arg_2(layout, "Label_time", "144404", std::to_string(activities->getFbGoldRewardNum()),
                           std::to_string(activities->getFbGoldRewardMax()));
}

void setRowCountdown(engine::Widget* row, int64_t endMs) {
    if (!VERIFY(ui_get_child_text(row, "Label_time"))) return;
    ui_set_text_with_arg_1(row, "Label_time", "144402", getTimestampDeviationString(endMs, true));
}

}  // namespace

// The like window.

bool FacebookLikeWindow::init() {
    // A missing layout still returns true: the window then exists without texts, and ui_ stays as
    // it was.
    layoutWidget = game::ui::createWidget(this, "fb_invitation_8_1", engine::Vec2{});
    if (!VERIFY(layoutWidget)) return true;
    ui_ = layoutWidget;
    setContentSize(layoutWidget->getContentSize());
    fill({Fill::key("Label_top", "W10009"), Fill::lines("Label_text", "W60019")});
    return true;
}

// The reset sits in the destructor so that it happens however the window goes away, not just after
// a tap on a button.
FacebookLikeWindow::~FacebookLikeWindow() { FacebookSDK::getInstance()->resetLikeURL(); }

// Button_close is listed without an action, while Button_like runs like() as well. like() is
// static, so its lambda captures nothing of the window.
bool FacebookLikeWindow::onClickAndClose(engine::Touch* touch) {
    return onClicks(touch, {{"Button_close"}, {"Button_like", "", [] { like(); }}});
}

void FacebookLikeWindow::like() {
    const auto like = FacebookLikeUrl::getFacebookLikeUrl();
    // The record can be null or lack a URL; then no page opens and no like is reported either.
    if (like && like->hasUrl()) {
        FacebookSDK::getInstance()->openLikeURL();
        UserManager::getInstance()->doFacebookLike();
    }
}

bool FacebookLikeWindow::onClickAndStay(engine::Touch* /*touch*/) { return false; }

// The list of gold from friends.

bool FbGoldWindowScrollLayer::init() {
    scheduleUpdate();
    schedule(&FbGoldWindowScrollLayer::updatePerSecond, engine::Timing(1.0f));
    return true;
}

bool FbGoldWindowScrollLayer::onClick(engine::Touch* /*touch*/) { return false; }

void FbGoldWindowScrollLayer::refreshView() { build.refreshView(this); }

// build.update() has to run on each frame, since it also turns the busy picture and counts down.
// For the first refresh the counter goes 5, 4, 3, 2, 1, 0, so the fifth call builds. It is not
// reset afterwards, so a later refresh takes it to -1 and builds on its first call.
void FbGoldWindowScrollLayer::update(float /*delta*/) {
    if (!build.update()) return;
    topBorder = kTopMargin;
    bottomBorder = kBottomMargin;
    const engine::Size body(width, height - kTopMargin - kBottomMargin);
    setScrollArea(body, {0, kBottomMargin});
    // Starts from the margins alone, 55 + 190 = 245, and updateTopDesc() adds the rows. Three rows
    // of 100 give 545; in a layer 800 high the std::max below raises that to 800, so the content
    // is not shorter than the layer.
    actualHeight = kTopMargin + kBottomMargin;
    nextTop = body.height;
    updateTopDesc();
    actualHeight = std::max(actualHeight, height);
    resize();
    // Comes after resize() and replaces the vertical positions that updateTopDesc() gave the rows,
    // so that they start from rowsTop() for the new content size.
    layRows();
    // Without this the refresh would stay pending and the rows would be rebuilt on every frame.
    build.done();
}

// Rebuilds from nothing: old rows leave the scene before both vectors are cleared. The first
// usable record creates the row from its layout and the later ones clone it. Null records are
// skipped and take up no space.
void FbGoldWindowScrollLayer::updateTopDesc() {
    for (engine::Widget* row : rowWidgets) row->removeFromParent();
    rowWidgets.clear();
    rowEndTimes.clear();
    const auto& golds = ActivityDataManager::getInstance()->getGetFbGoldDatas();
    for (const auto& [id, gold] : golds) {
        if (!gold) continue;
        engine::Widget* row = nullptr;
        if (rowWidgets.empty()) {
            firstRow = game::ui::createWidget(container, "fb_invitation_11_1", engine::Vec2{0, nextTop});
            row = firstRow;
            if (!VERIFY(row)) return;
            row->setAnchorPoint(engine::anchors::kTopLeft);
            row->setPosition({0, nextTop});
        } else {
            row = widget_clone(firstRow);
            row->setAnchorPoint(engine::anchors::kTopLeft);
            row->setPosition({0, nextTop - row->getContentSize().height});
            container->addChild(row, firstRow->getLocalZOrder());
        }
        // Holds the top edge of the row just placed, and the next clone goes one row height below
        // it. With a start of 555 and rows of 100, the tops are 555, 455 and 355.
        nextTop = row->getPositionY();
        if (VERIFY(ui_get_child_text(row, "Label_text"))) {
            ui_set_text_with_arg_2(row, "Label_text", "144401", gold->getFacebookName(),
                                   std::to_string(gold->getDiamond()));
        }
        setRowCountdown(row, gold->getTimeleft());
        // Both vectors are pushed in the same pass, because updatePerSecond() finds a row's end
        // time by the row's index.
        rowWidgets.push_back(row);
        rowEndTimes.push_back(gold->getTimeleft());
    }
    if (firstRow) actualHeight += static_cast<float>(rowWidgets.size()) * firstRow->getContentSize().height;
}

void FbGoldWindowScrollLayer::updatePerSecond(float /*delta*/) {
    if (rowWidgets.empty()) return;
    const int64_t now = server_timestamp();
    actualHeight = kTopMargin + kBottomMargin;
    // The index moves on only past a row that stays, since erasing shifts the next row into the
    // current slot. An entry whose end equals the current time counts as ended: with ends 100, 200
    // and 300 at time 200, only the last row is left.
    for (size_t index = 0; index < rowWidgets.size();) {
        if (rowEndTimes[index] > now) {
            setRowCountdown(rowWidgets[index], rowEndTimes[index]);
            actualHeight += rowWidgets[index]->getContentSize().height;
            ++index;
            continue;
        }
        rowWidgets[index]->removeFromParent();
        rowWidgets.erase(rowWidgets.begin() + static_cast<std::ptrdiff_t>(index));
        rowEndTimes.erase(rowEndTimes.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // The height was summed again from the remaining rows, so the content shrinks and layRows()
    // closes the gaps.
    resize();
    layRows();
}

void FbGoldWindowScrollLayer::layRows() {
    // Rows hang from the top of the window, where the view at its top shows them.
    nextTop = rowsTop();
    for (engine::Widget* row : rowWidgets) {
        row->setPositionY(nextTop);
        nextTop -= row->getContentSize().height;
    }
}

// The window of gold from friends.

bool FbGoldWindowWidget::init() {
    addWidget(this, layoutWidget, "new/fb_invitation_10_1");
    setAnchorPoint(engine::anchors::kBottomLeft);
    setContentSize(visibleSize());
    // Without a layout the method leaves before observe(), so such a window gets no gold
    // notifications.
    if (!VERIFY(layoutWidget)) return true;
    ui_ = layoutWidget;
    layoutWidget->setContentSize(visibleSize());
    layoutWidget->setAnchorPoint(engine::anchors::kBottomLeft);
    layoutWidget->setLocalZOrder(game::ui::kWindowZOrder);
    fill({Fill::key("Label_top", "144400"), Fill::key("Button_facebook", "B100312"), Fill::key("Label_text1", "144403"),
          Fill::key("Label_text2", "144405")});
    setRewardCount(layoutWidget);
    if (!scrollLayer) {
        scrollLayer = FbGoldWindowScrollLayer::create();
        if (scrollLayer) layoutWidget->addChild(scrollLayer, kFacebookWindowsListZOrder);
    }
    if (scrollLayer) scrollLayer->refreshView();
    observe(this, note::kUiFbGoldGiftUpdated, &FbGoldWindowWidget::onGoldGiftUpdated);
    return true;
}

bool FbGoldWindowWidget::canBeClosed(engine::Touch* touch) { return clicked("Button_close", touch); }

// The count and the list are refreshed together, so both follow the same change. The null check on
// the list covers a failed create() in init().
void FbGoldWindowWidget::onGoldGiftUpdated(engine::Payload /*payload*/) {
    if (layoutWidget) setRewardCount(layoutWidget);
    if (scrollLayer) scrollLayer->refreshView();
}

bool FbGoldWindowWidget::onClick(engine::Touch* touch) {
    return onClicks(touch, {{"Button_facebook", "", [] { AccountManager::getInstance()->doCollectAllFbGold(); }}});
}
