/*
 * Runs the invitation and recall panels: a tab bar that switches between a reward view and a
 * friend view, and a strip with buttons to show or enter a code. The shared base builds the frame
 * and routes touches to hooks, the template creates each view on first use and swaps them, and the
 * two concrete panels supply data and requests. The invitation fills its views from the record at
 * hand. The recall asks the server, shows a busy state, and reacts to its own relay notifications
 * once the reply is in.
 */
#include "Classes/View/Activity/Invite/InvitePanels.h"

#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/AccountController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Activity/ActivityPanel.h"
#include "Classes/View/Activity/Invite/InviteCodeDialog.h"
#include "Classes/View/Activity/Invite/InviteFriendLists.h"
#include "Classes/View/Activity/Invite/InviteRecords.h"
#include "Classes/View/Activity/Invite/InviteRewardViews.h"
#include "Classes/View/Activity/Invite/RecallWindows.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Button.h"

namespace {

constexpr float kInviteTabRowOffset = 80;
/// The code strip stands on this line, and the tabs' views reach down to it.
constexpr float kCodeStripY = 150;
constexpr int32_t kRewardViewPriority = 400;
constexpr int32_t kFriendViewPriority = 401;

// What the recall's two waits announce once the reply has ended them: only an answer to a request of this panel
// rebuilds it, since the claim of the welcome-back gift posts the friend list's reply too.
constexpr char kRecallDataArrived[] = "ui_recall_back_data_arrived";
constexpr char kRecallFriendsArrived[] = "ui_recall_back_friends_arrived";

constexpr InviteActivityPanel::Keys kInvitePanelKeys{"206100", "206101", "206102", "W60073"};
constexpr InviteActivityPanel::Keys kRecallPanelKeys{"207100", "207101", "207102", "W60082"};

// Judged by server time, so the device's clock has no influence on the phase.
bool inClaimPeriod(int64_t endTime, int64_t closeTime) {
    return game::activity::phaseOf(endTime, closeTime, server_timestamp()) == game::activity::Phase::Claim;
}

// Takes null, since either view may not have been created yet when the tabs are switched.
template <class View>
void hideView(View* view) {
    if (!view) return;
    game::ui::setChainLayerShown(view, false);
}

template <class View>
void showView(View* view) {
    if (!view) return;
    game::ui::setChainLayerShown(view, true);
}

}  // namespace

// What both panels share.

bool InviteActivityPanel::initPanel() {
    // Without the frame there is no panel, and the init() of the subclass fails too. A missing tab
    // bar or code strip is tolerated: the code tests for each before using it.
    if (!game::activity::addFrame(this, background, keys.title)) return false;
    const float panelHeight = getContentSize().height;
    addPoolWidget(this, &poolWidgets_, tabBar, "new/death_new_01_1",
                  {0, game::activity::headerY(panelHeight, kInviteTabRowOffset)});
    if (tabBar) {
        leftTab = ui_get_child_button(tabBar, "Button_left");
        rightTab = ui_get_child_button(tabBar, "Button_right");
        fill(tabBar, {Fill::key("Button_left", keys.rewardsTab), Fill::key("Button_right", keys.friendsTab)});
        // The views get the room between the tab bar and the code strip's line: a bar at y 800
        // leaves 800 - 150 = 650.
        contentHeight = tabBar->getPositionY() - kCodeStripY;
    }
    selectTab(true);
    addWidget(this, codeStrip, "new/invite_05_1");
    if (codeStrip) {
        codeStrip->setPositionY(kCodeStripY);
        fill(codeStrip, {Fill::key("Button_left", "B100306"), Fill::key("Button_right", "B100307")});
    }
    return true;
}

// The bright button marks the selected tab, and onClick() reads that state back, so the buttons
// themselves hold which tab is open.
void InviteActivityPanel::selectTab(bool rewards) {
    if (leftTab) leftTab->setBright(rewards);
    if (rightTab) rightTab->setBright(!rewards);
}

// During the claim period the strip is hidden; in any other phase it is shown.
void InviteActivityPanel::showCodeStripFor(int64_t endTime, int64_t closeTime) {
    if (codeStrip) codeStrip->setVisible(!inClaimPeriod(endTime, closeTime));
}

// Tests the tabs before the strip. A press on the rewards tab returns what the hook answers, so a
// panel that lacks its data can decline it.
bool InviteActivityPanel::onClick(engine::Touch* touch) {
    // A tab that is selected already takes no press.
    if (leftTab && ui_is_clicked(leftTab, touch)) return !leftTab->isBright() && onRewardsTab();
    if (rightTab && ui_is_clicked(rightTab, touch)) {
        if (rightTab->isBright()) return false;
        // The strip goes away with the rewards tab; onRewardsTab() of each panel decides whether
        // it comes back.
        if (codeStrip) codeStrip->setVisible(false);
        onFriendsTab();
        return true;
    }
    return codeStrip &&
           onClicks(codeStrip, touch,
                    {{"Button_left", "", [this] { onShowCode(); }}, {"Button_right", "", [this] { onEnterCode(); }}});
}

void InviteActivityPanel::onAddCodeSuccess(engine::Payload payload) {
    const auto* reply = payload.as<ValueMap>();
    // A reply without a nickname has nobody to name, so no window opens.
    if (!reply || !containsKey(*reply, "nickname")) return;
    const std::string shown =
        taggedName(try_get_string_value(*reply, "alliance_shortname"), try_get_string_value(*reply, "nickname"));
    WindowController::getInstance()->showAlertWindow(
        "W10000", game::ui::getText(keys.codeAccepted, std::vector<std::string>{shown}), nullptr,
        {.buttonText = "B100033"});
}

// Can be called when the reward view is already open, as the data notifications do: the view is
// then kept and shown again.
template <class RewardView, class FriendView>
void InvitePanelOf<RewardView, FriendView>::showPersonalRewardView() {
    hideView(friendListView);
    selectTab(true);
    initPersonalRewardView();
    showView(rewardView);
}

template <class RewardView, class FriendView>
void InvitePanelOf<RewardView, FriendView>::initPersonalRewardView() {
    // Created and filled once. Later calls leave the existing view as it is.
    if (rewardView) return;
    if (game::activity::addListLayer(this, rewardView, {getContentSize().width, contentHeight}, kRewardViewPriority))
        rewardView->refreshView();
}

// Creates the view without filling it. The panels do that themselves, one at once and the other
// when its list arrives.
template <class RewardView, class FriendView>
void InvitePanelOf<RewardView, FriendView>::initFriendListView() {
    if (friendListView) return;
    game::activity::addListLayer(this, friendListView, {getContentSize().width, contentHeight}, kFriendViewPriority);
}

template <class RewardView, class FriendView>
void InvitePanelOf<RewardView, FriendView>::switchToFriends() {
    // Creation comes before showing, since showView() does nothing for a null view.
    initFriendListView();
    showView(friendListView);
    hideView(rewardView);
    selectTab(false);
}

// The template's members are defined in this .cpp, so each pair of views used elsewhere must be
// instantiated here; a new pair needs its own line.
template class InvitePanelOf<LimitInviteRewardLayer, LimitInviteFriendListLayer>;
template class InvitePanelOf<RecallBackRewardLayer, RecallBackFriendListLayer>;

// The invitation.

LimitInviteLayer::LimitInviteLayer() : InvitePanelOf(kInvitePanelKeys) {}

LimitInviteLayer::~LimitInviteLayer() = default;

bool LimitInviteLayer::init() {
    // The observers are registered before the panel is built.
    observe(this, note::kUiGetLimitInviteData, &LimitInviteLayer::onEventListUpdated);
    observe(this, note::kUiLimitInviteAddCodeOk, &LimitInviteLayer::onAddCodeSuccess);
    if (!initPanel()) return false;
    // A record without a code counts as none: the panel opens all the same.
    showCodeStrip();
    return true;
}

void LimitInviteLayer::showCodeStrip() {
    const LimitInviteData record = game::activity::currentInvitation();
    // Without a code the strip's visibility is left as it was.
    if (!record.getInviteCode().empty()) showCodeStripFor(record.getEndTime(), record.getCloseTime());
}

void LimitInviteLayer::onEventListUpdated(engine::Payload) { showPersonalRewardView(); }

bool LimitInviteLayer::onRewardsTab() {
    showCodeStrip();
    showPersonalRewardView();
    return true;
}

void LimitInviteLayer::onFriendsTab() { showFriendListView(); }

void LimitInviteLayer::onShowCode() {
    // The code is read at the press, so the dialog gets the one in the current record.
    LimitInviteCodeDialog::showCode(game::activity::currentInvitation().getInviteCode());
}

void LimitInviteLayer::onEnterCode() { LimitInviteCodeDialog::showInputCode(); }

void LimitInviteLayer::showFriendListView() {
    switchToFriends();
    // The list is rebuilt on each switch to the tab, straight from the current record and without
    // a request.
    if (friendListView) friendListView->refreshView();
}

// The recall.

RecallBackLayer::RecallBackLayer() : InvitePanelOf(kRecallPanelKeys) {}

RecallBackLayer::~RecallBackLayer() = default;

bool RecallBackLayer::init() {
    // Listens to the relay names, which are announced after this panel's own waits, and not to the
    // general reply names.
    observe(this, kRecallDataArrived, &RecallBackLayer::onEventListUpdated);
    observe(this, note::kUiRecallAddCodeOk, &RecallBackLayer::onAddCodeSuccess);
    observe(this, kRecallFriendsArrived, &RecallBackLayer::onFriendListUpdated);
    if (!initPanel()) return false;
    showCodeStrip();
    return true;
}

void RecallBackLayer::showCodeStrip() {
    // Without a record there are no times to compare, so the strip is left as it is.
    if (const auto record = ActivityDataManager::getInstance()->getRecallBackData())
        showCodeStripFor(record->getEndTime(), record->getCloseTime());
}

void RecallBackLayer::showLayer() {
    // While one request is awaited, a further call sends nothing. The wait is set up before the
    // request goes out, so it is in place when the reply comes.
    if (isBusy(this)) return;
    showBusy(this, BusyNotifications{.reply = note::kUiGetRecallData, .okRelay = kRecallDataArrived});
    UserManager::getInstance()->doGetRecallRewardData();
}

void RecallBackLayer::onEventListUpdated(engine::Payload) {
    // The relay alone is not enough: the reward view is opened only when a record is there.
    if (ActivityDataManager::getInstance()->getRecallBackData()) showPersonalRewardView();
}

void RecallBackLayer::onFriendListUpdated(engine::Payload) {
    // The answer may come before the friend view exists, so both the data and the view are tested.
    if (ActivityDataManager::getInstance()->getRecallFriendListData() && friendListView) friendListView->refreshView();
}

bool RecallBackLayer::onRewardsTab() {
    // Without a record the press is refused before anything changes, and the friends tab stays
    // selected.
    if (!ActivityDataManager::getInstance()->getRecallBackData()) return false;
    showCodeStrip();
    showPersonalRewardView();
    return true;
}

void RecallBackLayer::onFriendsTab() { showFriendListView(); }

void RecallBackLayer::onShowCode() {
    // A guest account gets the confirmation window in place of the code dialog, both here and when
    // entering a code.
    if (AccountController::getInstance()->isGuestAccount()) return RecallBackConfirmWindow::showConfirmWindow();
    const auto record = ActivityDataManager::getInstance()->getRecallBackData();
    RecallBackCodeDialog::showCode(record ? record->getcallbackCode() : "");
}

void RecallBackLayer::onEnterCode() {
    if (AccountController::getInstance()->isGuestAccount()) return RecallBackConfirmWindow::showConfirmWindow();
    RecallBackCodeDialog::showInputCode();
}

void RecallBackLayer::showFriendListView() {
    // The switch comes first because it creates the view that carries the wait. Until the answer
    // arrives, the view shows the rows it had.
    switchToFriends();
    // Every return to the tab asks again, unless an answer is still awaited.
    if (!friendListView || isBusy(friendListView)) return;
    // The claimed gift's answer posts the same name: the wait ends on the list's own.
    showBusy(friendListView, BusyNotifications{.reply = note::kUiGetRecallRewardOk,
                                               .okRelay = kRecallFriendsArrived,
                                               .targetKey = note::kRecallAnswerKey,
                                               .target = note::kRecallFriendListCommand});
    // Sent after the wait is set up; onFriendListUpdated() then rebuilds the rows.
    UserManager::getInstance()->doGetRecallFriendList();
}
