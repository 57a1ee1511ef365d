/*
 * Builds the challenge page of an event and handles the taps on it. refreshView removes everything
 * the last build made, then either shows a short status page or stacks the sections for personal,
 * alliance, camp and kingdom scores, moving cursor_ down as it goes. A timer rewrites the
 * countdowns each second, while the frame update locks scrolling and runs the fade after a change
 * of camp. Joining or leaving a camp puts a busy mark on the page; the answer sets campChange_,
 * the old camp widgets fade, and the page is built again.
 */
#include "Classes/View/Event/NewEventPersonalChallengeLayer.h"

#include <algorithm>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/Event/ScoreDesc.h"
#include "Classes/Config/GuideNames.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/GameEventController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Event/EventDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Logic/Event/EventManager.h"
#include "Classes/View/Event/NewEventSubmitItemsWindow.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Setting/SettingOptionLayer.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/ScrollView.h"

namespace {

constexpr char kChallengeLineLayout[] = "new/font_new_07_1";
constexpr char kChallengeCountdownLayout[] = "new/font_new_01_1";
/// Where the lines of a settled or ended event stand under the top, and the gap between them.
constexpr float kChallengeStatusTop = 200;
constexpr float kChallengeStatusGap = 100;

// Event states that the page shows in place of its sections.
constexpr int32_t kChallengeSettling = 5;
// This state shows two lines of text, the settling one above a line and a countdown.
constexpr int32_t kChallengeNoCountdown = 6;

/// A way to earn points whose row hands in the item that it names: its view type.
constexpr int32_t kHowToHandIn = 2;
/// Posted by a change of camp's busy mark once its answer, refusal or time has ended it.
constexpr char kCampWaitOver[] = "event_camp_wait_over";

// May be null, so the callers test it before use.
MainScene* challengeScene() { return UIManager::getInstance()->getMainScene(); }

void challengeAlert(const std::string& key) { WindowController::getInstance()->showAlertWindow("W10000", key); }

// The settling state, 5, still counts down, whereas state 6 has no countdown and leaves the labels
// alone.
bool isCountingDown(int32_t status) { return status == 2 || status == 3 || status == 5; }

}  // namespace

// The guide's trigger is posted when the page is destroyed, not when it is merely hidden. It
// travels both as the notification's name and as the id and flag in its payload.
NewEventPersonalChallengeLayer::~NewEventPersonalChallengeLayer() {
    const std::string trigger = guide::trigger::kEventScore508000;
    notify(trigger, {{"id", trigger}, {"flag", trigger}});
}

bool NewEventPersonalChallengeLayer::init() {
    width = game::ui::visibleSize().width;
    height = game::ui::visibleSize().height;
    observe(this, note::kUiUpdateAddCampOk, &NewEventPersonalChallengeLayer::onAddCampUpdated);
    observe(this, note::kUiGetEventInfoOk, &NewEventPersonalChallengeLayer::onEventListUpdated);
    // The kingdoms' list comes a moment after the login, and again after a reconnect: a page opened before it shows
    // the kingdoms that take part once it is here.
    observe(this, note::kUiGetServerListOk, &NewEventPersonalChallengeLayer::onServerListUpdated);
    // A change that its answer did not start fading is drawn again at once, with its buttons lit.
    observe(this, kCampWaitOver, [this](engine::Payload) {
        if (campChange_ == 0) refreshView(scheduleId_);
    });
    // Two clocks run here: the frame update for the scroll lock and the fade, and a one-second
    // tick for the countdown texts.
    scheduleUpdate();
    schedule(&NewEventPersonalChallengeLayer::updatePerSecond, 1.0f);
    return true;
}

// Looked up afresh on each use, so a replaced record is picked up. The result can be null, which
// callers have to check. It is called from lambdas that hold only the schedule id, so it must not
// depend on the page itself.
std::shared_ptr<EventInfoData> NewEventPersonalChallengeLayer::getEventData(int32_t scheduleId) {
    return EventDataManager::getInstance()->getEventInfoData(scheduleId);
}

// The copy joins the original's parent and is noted in copiedWidgets_, which is how
// recycleCopiedItems finds it at the next build. A widget without a parent gives null, as there
// would be nowhere to hang the copy.
engine::Widget* NewEventPersonalChallengeLayer::copyItem(engine::Widget* widget) {
    if (!VERIFY(widget) || !widget->getParent()) return nullptr;
    engine::Widget* copy = widget_clone(widget);
    if (!copy) return nullptr;
    copiedWidgets_.push_back(copy);
    widget->getParent()->addChild(copy);
    return copy;
}

void NewEventPersonalChallengeLayer::recycleCopiedItems() {
    for (auto* list : {&copiedWidgets_, &chooseCampWidgets_, &ownCampWidgets_, &rewardCells_, &built_}) {
        for (engine::Widget* widget : *list) widget->removeFromParent();
        list->clear();
    }
    // These lists hold the rows that tapControl tests for touches, so they must be emptied
    // together with the widgets, or a tap would reach a row that is gone.
    campRows_.clear();
    ownCampRows_.clear();
    howToRows_.clear();
}

// Has to run before anything is placed in a build: placeBelow only adds to actualHeight and lowers
// cursor_, so both need their starting values here.
void NewEventPersonalChallengeLayer::initScrollView() {
    fitBetween(getUIResourceMenuHeight(), kBottomBorder);
    actualHeight = topBorder + bottomBorder;
    cursor_ = rowsTop();
}

// Loads a widget and notes it for removal, but gives it no position and takes no room; the caller
// places it.
engine::Widget* NewEventPersonalChallengeLayer::loadPiece(const char* layout) {
    engine::Widget* piece = nullptr;
    addWidget(container, piece, layout);
    if (piece) built_.push_back(piece);
    return piece;
}

// Loads the widget only when the slot is empty. A second call in the same build moves the existing
// widget down to the new cursor_ instead of loading another. A failed load takes no room and
// leaves the slot null.
engine::Widget* NewEventPersonalChallengeLayer::placeSection(engine::Widget*& slot, const char* layout, float height) {
    if (!slot) {
        addWidget(container, slot, layout);
        if (!slot) return nullptr;
        built_.push_back(slot);
    }
    placeBelow(slot, height);
    return slot;
}

// With cursor_ at 700, a height of 80 puts the widget at 620 and makes the page 80 longer. A null
// widget just leaves a gap of that height.
void NewEventPersonalChallengeLayer::placeBelow(engine::Widget* widget, float height) {
    cursor_ -= height;
    actualHeight += height;
    if (widget) widget->setPosition({0, cursor_});
}

// Sorts the widget into the group that will fade: the choosing widgets after a join, the own-camp
// widgets after a leave.
void NewEventPersonalChallengeLayer::joinCampGroup(engine::Widget* widget, bool own) {
    if (widget) (own ? ownCampWidgets_ : chooseCampWidgets_).push_back(widget);
}

void NewEventPersonalChallengeLayer::refreshView(int32_t scheduleId) {
    const auto event = getEventData(scheduleId);
    // Without data the method stops before it removes anything, so the page on show stays as it
    // was.
    if (!event) return;
    scheduleId_ = event->getScheduleId();
    campId_ = event->getCampId();
    // What the last build showed goes, so that nothing of it lies under the new one.
    recycleCopiedItems();
    kingdomsUnknown_ = false;
    kinds_ = {};
    // The widgets behind these slots have just been removed. Each slot must be null again, because
    // placeSection takes a filled one as a live widget and would move it rather than load a new
    // one.
    for (engine::Widget** slot :
         {&campTitle_, &kingdomTitle_, &howToTitle_, &howToTemplate_, &statusLine_, &statusLineCopy_, &statusCountdown_,
          &specialTips_, &joinAlliance_, &specialReward_, &campMembersButton_}) {
        *slot = nullptr;
    }
    campBlockState_ = -1;
    initScrollView();

    // The status widgets are loaded hidden in every build, and showStatusPage reveals those it
    // needs. The line is cloned because state 6 shows two of them.
    statusLine_ = loadPiece(kChallengeLineLayout);
    statusCountdown_ = loadPiece(kChallengeCountdownLayout);
    if (statusLine_) {
        statusLine_->setVisible(false);
        statusLineCopy_ = widget_clone(statusLine_);
        if (statusLineCopy_) {
            statusLineCopy_->setVisible(false);
            container->addChild(statusLineCopy_);
            built_.push_back(statusLineCopy_);
        }
    }
    if (statusCountdown_) statusCountdown_->setVisible(false);

    const int32_t status = event->getStatus();
    if (status == kChallengeNoCountdown || status == kChallengeSettling) {
        showStatusPage(*event);
        return;
    }
    buildSections(event);
    // Fills the countdown at once, as the labels would otherwise wait up to a second for the next
    // tick.
    updatePerSecond(0);
    resize();
}

// Lays out the page for states 5 and 6 without moving cursor_. With cursor_ at 900 the first line
// stands at 900 - 200 = 700 and the second line, or the countdown, at 600.
void NewEventPersonalChallengeLayer::showStatusPage(const EventInfoData& event) {
    if (!statusLine_) return;
    const float top = cursor_ - kChallengeStatusTop;
    statusLine_->setVisible(true);
    statusLine_->setPosition({0, top});
    if (event.getStatus() == kChallengeNoCountdown) {
        fill(statusLine_, {Fill::key("Label_name", "204831")});
        if (statusLineCopy_) {
            statusLineCopy_->setVisible(true);
            statusLineCopy_->setPosition({0, top - kChallengeStatusGap});
            fill(statusLineCopy_, {Fill::key("Label_name", "204832")});
        }
        return;
    }
    fill(statusLine_, {Fill::key("Label_name", "204833")});
    if (statusCountdown_) {
        statusCountdown_->setVisible(true);
        statusCountdown_->setPosition({0, top - kChallengeStatusGap});
        // Written here as well as in updatePerSecond, which returns early once less than a second
        // is left and would then leave the label without its text.
        fill(statusCountdown_,
             {Fill::text("Label_2", tr("204002", getTimeDiffDeviationString(event.getCountdownTime())))});
    }
    updatePerSecond(0);
}

// The event's kind of contest decides the blocks: 2 gives camps and kingdoms, 1 gives kingdoms
// only, and 0 goes straight to the ways of earning points.
void NewEventPersonalChallengeLayer::sharedBlocks(const std::shared_ptr<EventInfoData>& event) {
    if (event->getTypeVs() == 2) updateCampInfo(event);
    if (event->getTypeVs() >= 1) updateKingdomDesc(event);
    updateHowTo(event);
}

// A section appears only if the event has targets for it. The order of the calls is the order on
// the page, since each block is placed under the one before.
void NewEventPersonalChallengeLayer::buildSections(const std::shared_ptr<EventInfoData>& event) {
    if (event->getCurrentRanking() == 1) placeBelow(nullptr, kTabRoom);
    KindSlots& personal = kinds_[kEventPersonal];
    if (!event->getTargetSolo().empty()) {
        updateScores(event, kEventPersonal, personal.header);
        sharedBlocks(event);
        updateStageReward(event, kEventPersonal, personal.stageTitle);
        updateRankReward(event, kEventPersonal, personal.rankTitle, personal.rankBody);
    }
    KindSlots& alliance = kinds_[kEventAlliance];
    if (!event->getAllianceTargetScores().empty()) {
        updateScores(event, kEventAlliance, alliance.header);
        // Without an alliance the player sees only the score block of this section, with no
        // rewards and no members.
        if (AllianceDataManager::getInstance()->hasAlliance()) {
            sharedBlocks(event);
            updateStageReward(event, kEventAlliance, alliance.stageTitle);
            updateRankReward(event, kEventAlliance, alliance.rankTitle, alliance.rankBody);
            updateMembers(event, kEventAlliance, alliance.membersTitle, alliance.membersBody);
        }
    }
    KindSlots& camp = kinds_[kEventCamp];
    if (!event->getTargetCamp().empty()) {
        updateScores(event, kEventCamp, camp.header);
        sharedBlocks(event);
        updateStageReward(event, kEventCamp, camp.stageTitle);
        updateRankReward(event, kEventCamp, camp.rankTitle, camp.rankBody);
        if (campId_ >= 1) updateCampMembers(event);
    }
    KindSlots& kingdom = kinds_[kEventKingdom];
    if (!event->getTargetKingdom().empty()) {
        updateScores(event, kEventKingdom, kingdom.header);
        sharedBlocks(event);
        updateStageReward(event, kEventKingdom, kingdom.stageTitle);
        updateRankReward(event, kEventKingdom, kingdom.rankTitle, kingdom.rankBody);
        updateMembers(event, kEventKingdom, kingdom.membersTitle, kingdom.membersBody);
    }
    const std::string& special = event->getSpecialReward();
    // The setting is searched for single digits, so both blocks can be asked for at once: 12 shows
    // the tips and the reward, 2 only the reward, and an empty text neither.
    if (special.find('1') != std::string::npos) updateSpecialBottomTips(event);
    if (special.find('2') != std::string::npos) updateSpecialBottomReward(event);
}

void NewEventPersonalChallengeLayer::updatePerSecond(float) {
    const auto event = getEventData(scheduleId_);
    // At less than a second left the method returns, so the labels keep the last time they showed.
    if (!event || !isCountingDown(event->getStatus()) || event->getCountdownTime() < 1) return;
    const std::string left = tr("2000201", getTimeDiffDeviationString(event->getCountdownTime()));
    for (const KindSlots& kind : kinds_) {
        if (kind.header) fill(kind.header, {Fill::text("Label_endin", left)});
    }
    if (event->getStatus() == kChallengeSettling && statusCountdown_ && statusCountdown_->isVisible()) {
        fill(statusCountdown_,
             {Fill::text("Label_2", tr("204002", getTimeDiffDeviationString(event->getCountdownTime())))});
    }
}

void NewEventPersonalChallengeLayer::update(float) {
    MainScene* scene = challengeScene();
    const bool covered = scene && scene->isChildWindowShowing();
    // Decided again in every frame, so scrolling comes back by itself once the covering window
    // closes or the enforced tutorial ends.
    if (scrollView) scrollView->setTouchEnabled(!covered && !NewTutorialConfig::isInEnforcedTutorial());
    fade();
}

// After a camp change the widgets of the old state fade out; the page is built anew once they are gone.
void NewEventPersonalChallengeLayer::fade() {
    if (campChange_ == 0) return;
    // 1 means that a camp was joined, so the widgets for choosing fade; 2 means that it was left,
    // so those of the own camp fade. An empty group counts as faded at once.
    std::vector<engine::Widget*>& fading = campChange_ == 1 ? chooseCampWidgets_ : ownCampWidgets_;
    bool done = true;
    for (engine::Widget* widget : fading) {
        widget->setCascadeOpacityEnabled(true);
        const int32_t opacity = widget->getOpacity();
        if (opacity <= 0) continue;
        // The floor at 0 matters because opacity is stored in eight bits: 10 less a step of 15 is
        // -5, which would wrap round to 251 and light the widget up again.
        widget->setOpacity(static_cast<uint8_t>(std::max(0, opacity - kFadeStep)));
        done = false;
    }
    if (!done) return;
    // Back to 0 before the rebuild, or the next frame would start to fade the widgets just built.
    campChange_ = 0;
    refreshView(scheduleId_);
}

// Only starts the fade; the rebuild follows from fade. A camp_id of 3 sets campChange_ to 1, while
// 0 or a missing camp_id counts as having left and sets 2. A reply without schedule_id starts no
// fade, and the end of the wait then redraws the page.
void NewEventPersonalChallengeLayer::onAddCampUpdated(engine::Payload payload) {
    const ValueMap& reply = paramsOf(payload);
    const auto schedule = reply.find("schedule_id");
    if (schedule == reply.end()) return;
    scheduleId_ = schedule->second.asInt();
    const auto camp = reply.find("camp_id");
    campChange_ = camp != reply.end() && camp->second.asInt() >= 1 ? 1 : 2;
}

void NewEventPersonalChallengeLayer::onEventListUpdated(engine::Payload) { refreshView(scheduleId_); }

void NewEventPersonalChallengeLayer::onServerListUpdated(engine::Payload) {
    // Rebuilds only if the last build lacked the kingdoms. During a fade nothing is done, as its
    // end builds the page anyway.
    if (kingdomsUnknown_ && campChange_ == 0) refreshView(scheduleId_);
}

bool NewEventPersonalChallengeLayer::touchesBegan(const engine::Touches& touches, engine::Event* event) {
    const bool taken = ScrollLayer::touchesBegan(touches, event);
    // No item details while the list is moving or a guide is running.
    if (touches.empty() || isMoving() || isGuide() || isInGuide()) return taken;
    engine::Touch* touch = touches.front();
    MainScene* scene = challengeScene();
    PopupLayer* popup = scene ? scene->getPopupLayer() : nullptr;
    if (!popup) return taken;
    for (engine::Widget* cell : rewardCells_) {
        if (!ui_child_is_clicked(cell, "Image_icon", touch) && !ui_child_is_clicked(cell, "Image_item_font", touch))
            continue;
        engine::Widget* icon = ui_get_child_widget(cell, "Image_icon");
        // The cell's data index carries the item id; 0 or less means that there is no item to
        // describe.
        if (cell->getDataIndex() > 0 && icon)
            popup->showItemDetailInfoByItemId(cell->getDataIndex(), icon, {}, true, 2);
    }
    return taken;
}

// The scroll layer sees the touch first, so scrolling ends properly. A release that hits no
// control closes the item details that touchesBegan opened.
bool NewEventPersonalChallengeLayer::touchesEnded(const engine::Touches& touches, engine::Event* event) {
    const bool taken = ScrollLayer::touchesEnded(touches, event);
    if (touches.empty()) return taken;
    if (tapControl(touches.front())) return true;
    MainScene* scene = challengeScene();
    if (PopupLayer* popup = scene ? scene->getPopupLayer() : nullptr) popup->closeItemDetailInfoView();
    return taken;
}

// Tests the fixed controls first, then the camp rows, then the ways of earning points. The actions
// capture the schedule id by value, so they keep to the event that was on show at the tap.
bool NewEventPersonalChallengeLayer::tapControl(engine::Touch* touch) {
    const int32_t scheduleId = scheduleId_;
    const auto allRanks = [scheduleId](int32_t kind) {
        if (!getEventData(scheduleId)) return;
        GameEventController::getInstance()->showAllRankRewardInfoWindow(scheduleId, kind);
    };
    const auto members = [scheduleId](EventType mode) {
        MainScene* scene = challengeScene();
        if (!scene) return;
        if (mode == kEventKingdom) EventDataManager::getInstance()->resetKingdomMembersInfo();
        if (auto* newEventAllianceMemberLayer = scene->getNewEventAllianceMemberLayer())
            newEventAllianceMemberLayer->updateAllianceMember(mode, scheduleId);
        scene->showNewEventAllianceMemberLayer();
    };
    const int32_t campId = campId_;
    const auto campMembers = [scheduleId, campId] {
        MainScene* scene = challengeScene();
        if (!scene) return;
        EventDataManager::getInstance()->resetCampMembersInfo();
        if (auto* newEventCampMemberLayer = scene->getNewEventCampMemberLayer())
            newEventCampMemberLayer->updateCampMember(campId, scheduleId);
        scene->showNewEventCampMemberLayer();
    };
    const auto event = getEventData(scheduleId_);
    // The event's own tip goes before the general one.
    const std::string howToTip = event && !event->getTips().empty() ? event->getTips() : "S108000";
    struct Control {
        engine::Widget* part;
        const char* button;
        const char* action;
        std::function<void()> run;
    };
    const KindSlots& personal = kinds_[kEventPersonal];
    const KindSlots& alliance = kinds_[kEventAlliance];
    const KindSlots& camp = kinds_[kEventCamp];
    const KindSlots& kingdom = kinds_[kEventKingdom];
    const auto tip = [](const char* key) { return [key] { challengeAlert(key); }; };
    // The table is put together for each tap, because a rebuild changes the slots. A section that
    // was not built has a null part and is passed over below.
    const Control controls[] = {
        {personal.rankBody, "Button_down", "rankRewardBtn_click", [allRanks] { allRanks(kEventPersonal); }},
        {alliance.rankBody, "Button_down", "rankRewardBtn_click", [allRanks] { allRanks(kEventAlliance); }},
        {camp.rankBody, "Button_down", "rankRewardBtn_click", [allRanks] { allRanks(kEventCamp); }},
        {kingdom.rankBody, "Button_down", "rankRewardBtn_click", [allRanks] { allRanks(kEventKingdom); }},
        {alliance.membersBody, "Button_down", "membersBtn_click", [members] { members(kEventAlliance); }},
        {kingdom.membersBody, "Button_down", "membersBtn_click", [members] { members(kEventKingdom); }},
        {campMembersButton_, nullptr, "campMembersBtn_click", campMembers},
        {howToTitle_, "Button_tips", "tipsBtn_click", [howToTip] { challengeAlert(howToTip); }},
        {personal.stageTitle, "Button_tips", "tipsBtn_click", tip("W60107")},
        {personal.rankTitle, "Button_tips", "tipsBtn_click", tip("W60108")},
        {alliance.stageTitle, "Button_tips", "tipsBtn_click", tip("W60109")},
        {alliance.rankTitle, "Button_tips", "tipsBtn_click", tip("W60110")},
        {alliance.membersTitle, "Button_tips", "tipsBtn_click", tip("W60111")},
        {camp.stageTitle, "Button_tips", "tipsBtn_click", tip("W60112")},
        {camp.rankTitle, "Button_tips", "tipsBtn_click", tip("W60113")},
        {camp.membersTitle, "Button_tips", "tipsBtn_click", tip("W60114")},
        {kingdom.stageTitle, "Button_tips", "tipsBtn_click", tip("W60115")},
        {kingdom.rankTitle, "Button_tips", "tipsBtn_click", tip("W60116")},
        {kingdom.membersTitle, "Button_tips", "tipsBtn_click", tip("W60117")},
        {kingdomTitle_, "Button_tips", "tipsBtn_click", tip("W60095")},
        {campTitle_, "Button_tips", "tipsBtn_click", tip(campId_ < 1 ? "W60093" : "W60094")},
    };
    for (const Control& control : controls) {
        if (!control.part) continue;
        // A control without a button name is itself the button, as with campMembersButton_.
        const bool hit = control.button ? ui_child_button_is_clicked(control.part, control.button, touch)
                                        : ui_button_is_clicked(control.part, touch);
        if (!hit) continue;
        logClick(control.action);
        control.run();
        return true;
    }
    for (engine::Widget* row : campRows_) {
        if (!ui_child_button_is_clicked(row, "Button_8", touch)) continue;
        logClick("joinCampBtn_click");
        const std::string name = tr(row->getName());
        engine::Widget* target = row;
        // The reference keeps the page alive for as long as the question holds its callback. The
        // row has no such hold, so joinCamp first looks it up in campRows_ and touches it only if
        // it is still there.
        const engine::Ref<NewEventPersonalChallengeLayer> self(this);
        WindowController::getInstance()->showConfirmWindow("A10005", tr("A60018", name),
                                                           engine::call([self, target] { self->joinCamp(target); }));
        break;
    }
    // A hit here, as in the loop above, does not return true by itself: the method goes on to the
    // remaining rows, and unless one of them is hit touchesEnded still closes the item details.
    for (engine::Widget* row : ownCampRows_) {
        if (!ui_child_button_is_clicked(row, "Button_9", touch)) continue;
        logClick("leaveCampBtn_click");
        leaveCamp();
        break;
    }
    for (const HowToRow& row : howToRows_) {
        if (!ui_child_button_is_clicked(row.row, "Button_22", touch)) continue;
        logClick("howToBtn_click");
        runHowTo(row.desc);
        return true;
    }
    return false;
}

void NewEventPersonalChallengeLayer::joinCamp(engine::Widget* row) {
    // The row may have gone with a rebuild while the confirmation showed.
    // One change of camp at a time: it waits under the screen's own mark, which outlasts the rows that a refresh
    // builds again.
    if (std::ranges::find(campRows_, row) == campRows_.end() || isChangingCamp()) return;
    // The mark goes up before the request, since isChangingCamp reads it to turn down a second
    // change.
    waitForCamp();
    // The row's tag is the id of the camp to join; leaving sends 0 in its place.
    EventManager::getInstance()->doJoinCamp(row->getTag(), 0, scheduleId_);
}

bool NewEventPersonalChallengeLayer::isChangingCamp() const {
    return isBusy(const_cast<NewEventPersonalChallengeLayer*>(this));
}

// Answer, refusal and timeout all end in kCampWaitOver, whose observer in init rebuilds the page
// unless a fade has begun, which does so itself. That rebuild is what lights the buttons again, as
// nothing here turns them back on.
void NewEventPersonalChallengeLayer::waitForCamp() {
    showBusy(this, BusyNotifications{.reply = note::kUiUpdateAddCampOk,
                                     .okRelay = kCampWaitOver,
                                     .errorRelay = kCampWaitOver,
                                     .timeoutRelay = kCampWaitOver});
    // Every join and leave button is spent until the change's end.
    for (engine::Widget* row : campRows_) fill(row, {Fill::bright("Button_8", false)});
    for (engine::Widget* row : ownCampRows_) fill(row, {Fill::bright("Button_9", false)});
}

void NewEventPersonalChallengeLayer::leaveCamp() {
    // Fixed before the window opens, so that the leave goes to this event even if the page has
    // moved on to another by the time of the answer.
    const int32_t scheduleId = scheduleId_;
    if (isChangingCamp()) return;
    // Leaving costs an item. Without one the window opens with no callback, so buying it does not
    // leave the camp by itself.
    if (!ItemController::hasItem(kLeaveCampItem)) {
        ItemController::getInstance()->showBuyItemConfigWnd(kLeaveCampItem, nullptr, 1, "");
        return;
    }
    const engine::Ref<NewEventPersonalChallengeLayer> self(this);
    ItemController::getInstance()->showBuyItemConfigWnd(
        kLeaveCampItem,
        [self, scheduleId] {
            // Asked again, because another change may have begun while the window was open.
            if (self->isChangingCamp()) return;
            self->waitForCamp();
            EventManager::getInstance()->doJoinCamp(0, 0, scheduleId);
        },
        1, "");
}

// Acts on two view types, handing in an item and going to a place on the map; any other does
// nothing.
void NewEventPersonalChallengeLayer::runHowTo(const std::shared_ptr<ScoreDesc>& desc) {
    if (!desc) return;
    if (desc->getViewType() == kHowToHandIn) {
        const int32_t itemId = desc->getViewParam();
        const auto held = GameUser::getInstance()->getItem(itemId);
        // An item that the player has never held has no record and counts as 0, which leads to the
        // question below instead of the hand-in window.
        const int32_t count = held ? held->getCount() : 0;
        if (count > 0) {
            NewEventSubmitItemsWindow* window = NewEventSubmitItemsWindow::create();
            if (!window) return;
            WindowController::getInstance()->showWindowInMiddle(window);
            window->setData(desc, count);
            window->setFromView(note::REFRESH_ISCAN_UPDATE_SCROL);
            return;
        }
        // The name for the question comes from the item's getName, then its getName2, and stays
        // that of the way of earning points if both are empty or the item is unknown.
        std::string name = desc->getName();
        if (const auto item = ItemDesc::getItemDesc(itemId)) {
            const std::string own = item->getName().empty() ? item->getName2() : item->getName();
            if (!own.empty()) name = own;
        }
        const auto settings = [] {
            if (SettingOptionLayer* options = SettingOptionLayer::create())
                UIManager::getInstance()->openLayer(options);
            UIMenuTopLayer::setUIMenu("N600413");
        };
        // Only the second button leads to the settings: the cross, or the back key, just closes the question.
        WindowController::getInstance()->showConfirmWindow("W10000", tr("W60121", tr(name)), nullptr,
                                                           {.onCancel = engine::call(settings),
                                                            .onClose = engine::call([] {}),
                                                            .okText = "B100033",
                                                            .cancelText = "B100224"});
        return;
    }
    if (desc->getViewType() == kHowToGoTo) {
        // The place is optional; without one the player gets a message instead of a jump.
        if (const auto& place = desc->getViewTypePos()) {
            WorldController::getInstance()->goToTile(engine::Vec3(static_cast<float>(place->getX()),
                                                                  static_cast<float>(place->getY()),
                                                                  static_cast<float>(place->getK())));
        } else {
            challengeAlert("W203012");
        }
    }
}

// Tells the tutorial which part of the page to point at. If the step names neither of the two
// parts, or the named one was not built, the base class answers.
bool NewEventPersonalChallengeLayer::getUIButtonInfo(engine::Vec2* position, engine::Size* size, int32_t* shape) {
    const auto step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    if (step && step->isViewAreaLimit()) {
        const std::vector<std::string> fields = getStringVectorFromRegex(step->getArea());
        engine::Widget* target = nullptr;
        // The size is checked first, since an area with fewer than two fields has no second one to
        // read.
        if (fields.size() >= 2 && fields[1] == "event_up") target = kinds_[kEventPersonal].header;
        if (fields.size() >= 2 && fields[1] == "event_down") target = howToTitle_;
        if (target) {
            *size = {target->getContentSize().width * target->getScaleX(),
                     target->getContentSize().height * target->getScaleY()};
            // The widget's own origin in world coordinates. The size above is multiplied by the
            // scale, as the content size leaves it out: 200 wide at a scale of 1.5 is reported as
            // 300.
            const engine::Vec2 world = target->convertToWorldSpace({});
            *position = world;
            *shape = 0;
            return true;
        }
    }
    return TouchChainNode::getUIButtonInfo(position, size, shape);
}
