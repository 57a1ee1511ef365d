/*
 * Runs a panel that shows one event schedule through two views, each built when first needed and
 * then only shown or hidden. A caller enters by updateView4Type, which stores the schedule id and
 * either opens the challenge view at once or asks for the event list first. The reply comes back
 * under this screen's own notification and opens the challenge view for the stored id. Tab taps
 * switch between the views, and a tab's brightness doubles as the record of which view is open.
 */
#include "Classes/View/Event/NewEventLayer.h"

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Event/EventDataManager.h"
#include "Classes/Logic/Event/EventManager.h"
#include "Classes/View/Event/NewEventPaimingLayer.h"
#include "Classes/View/Event/NewEventPersonalChallengeLayer.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"

namespace {

constexpr char kEventTabBarLayout[] = "new/death_new_01_1";
/// Posted with the event list that this screen asked for, whenever it comes: another screen's list opens nothing here.
constexpr char kEventListArrived[] = "event_screen_list_arrived";

// Keeps visibility, touch handling and the show or hide callback in step, so a hidden view takes
// no taps. Null is accepted because the other view may not have been built yet.
template <class View>
void setViewShown(View* view, bool shown) {
    if (!view) return;
    view->setVisible(shown);
    view->setTouchChainEnabled(shown);
    if (shown) {
        view->onShow();
    } else {
        view->onHide();
    }
}

}  // namespace

NewEventLayer::~NewEventLayer() = default;

bool NewEventLayer::init() {
    if (!TouchChainMiddleLayer::init()) return false;
    setContentSize(visibleSize_);
    observe(this, kEventListArrived, &NewEventLayer::onEventListUpdated);
    addUIMenu("2000100");
    game::ui::addPanelFrame(this, background_, visibleSize_);
    // The bar hangs below the resource menu: with a height of 1000 and a menu of 80, y is 1000 -
    // 80 - 70 = 850.
    addPoolWidget(this, &poolWidgets_, tabBar_, kEventTabBarLayout,
                  {0, visibleSize_.height - getUIResourceMenuHeight() - kTabBarDrop});
    if (VERIFY(tabBar_)) {
        challengeTab_ = ui_get_child_widget(tabBar_, "Button_left");
        rankingTab_ = ui_get_child_widget(tabBar_, "Button_right");
        fill(tabBar_, {Fill::image("Image_6", "new_floor_1"), Fill::key("Button_right", "2000501")});
        // Stays hidden until showChallengeView meets an event whose current ranking is 1.
        tabBar_->setVisible(false);
    }
    return true;
}

std::shared_ptr<EventInfoData> NewEventLayer::getEventData(int32_t scheduleId) {
    return EventDataManager::getInstance()->getEventInfoData(scheduleId);
}

void NewEventLayer::updateView4Type(int32_t scheduleId, bool requestFirst) {
    // Stored before the lookup because the list reply and both tab taps read the id from here
    // later.
    scheduleId_ = scheduleId;
    const auto event = getEventData(scheduleId);
    if (!VERIFY(event)) return;
    if (tabBar_) fill(tabBar_, {Fill::key("Button_left", event->getTypeName())});
    if (requestFirst) {
        requestEventList();
    } else {
        showChallengeView(scheduleId);
    }
}

void NewEventLayer::showChallengeView(int32_t scheduleId) {
    const auto event = getEventData(scheduleId);
    if (!event) return;
    if (event->getCurrentRanking() == 1) {
        hasTabs_ = true;
        if (tabBar_) tabBar_->setVisible(true);
        if (challengeTab_) challengeTab_->setBright(true);
        if (rankingTab_) rankingTab_->setBright(false);
    } else if (tabBar_) {
        tabBar_->setVisible(false);
    }
    initChallengeView();
    setViewShown(challengeView_, true);
    setViewShown(paimingView_, false);
}

// The view is filled with refreshView only when it is built; later calls leave it as it is, and it
// gets just the onShow of setViewShown.
void NewEventLayer::initChallengeView() {
    if (challengeView_) return;
    if (!game::ui::addListLayer(this, challengeView_, {game::ui::visibleSize().width, 0}, kChallengePriority)) return;
    challengeView_->refreshView(scheduleId_);
}

void NewEventLayer::showPaimingView(int32_t scheduleId) {
    initPaimingView();
    setViewShown(paimingView_, true);
    setViewShown(challengeView_, false);
    // Unlike the challenge view, the ranking is updated on every switch to it.
    if (paimingView_) paimingView_->updateHistoryLayer(scheduleId);
    if (hasTabs_) {
        if (challengeTab_) challengeTab_->setBright(false);
        if (rankingTab_) rankingTab_->setBright(true);
    }
}

void NewEventLayer::initPaimingView() {
    game::ui::addListLayer(this, paimingView_, {game::ui::visibleSize().width, 0}, kRankingPriority);
}

bool NewEventLayer::onClick(engine::Touch* touch) {
    if (challengeTab_ && ui_is_clicked(challengeTab_, touch)) {
        // A bright tab is the open one, so the tap is left unconsumed.
        if (challengeTab_->isBright()) return false;
        logClick("challengeTab_click");
        const auto events = EventDataManager::getInstance()->getEventInfoDatas();
        bool scored = false;
        // One event with solo or camp targets is enough to show the view without a request. A null
        // map is replaced by an empty one, so the loop finds nothing and the list is asked for.
        for (const auto& [id, event] : events ? *events : EventDataManager::Events{}) {
            if (event && (!event->getTargetSolo().empty() || !event->getTargetCamp().empty())) {
                scored = true;
                break;
            }
        }
        if (scored) {
            showChallengeView(scheduleId_);
        } else {
            requestEventList();
        }
        return true;
    }
    if (rankingTab_ && ui_is_clicked(rankingTab_, touch)) {
        if (rankingTab_->isBright()) return false;
        logClick("rankingTab_click");
        showPaimingView(scheduleId_);
        return true;
    }
    return false;
}

// A call during the wait is dropped, so one request runs at a time. The wait is set up before the
// request, so it is in place for the reply.
void NewEventLayer::requestEventList() {
    if (isBusy(this)) return;
    showBusy(this, BusyNotifications{.reply = note::kUiGetEventInfoOk, .okRelay = kEventListArrived});
    EventManager::getInstance()->doGetEventInfo(0);
}

// Uses the id held when the reply comes, not the one held when it was asked for.
void NewEventLayer::onEventListUpdated(engine::Payload) { showChallengeView(scheduleId_); }
