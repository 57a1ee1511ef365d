/*
 * Runs the popup windows that open over a member list and carries their choices to the server. A
 * row tapped in the list comes back as showMemberWindow, which stores the alliance and member ids;
 * the rank and kick windows work on those stored ids, so they rely on it having run before. One
 * mode number tells onClick which window's handler gets a tap, while the setting window is told by
 * its visibility alone. Confirming closes the windows, starts a masked wait and sends the request.
 * The relayed answer then changes the member in AllianceDataManager and has the list fetched
 * again.
 */
#include "Classes/View/Alliance/Member/NewAllianceMemberLayer.h"

#include <algorithm>
#include <cstdio>

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/View/Alliance/Member/NewAllianceMemberTableViewLayer.h"
#include "Classes/View/Mail/Write/MailWriteLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Layer.h"

namespace {

/// What the screen's waits announce once the server has answered.
constexpr char kMemberRankChanged[] = "alliance_member_rank_changed";
constexpr char kMemberKicked[] = "alliance_member_kicked";
// The function description looked up under this name decides whether the member window shows its
// gift button.
constexpr char kGiftSwitch[] = "gift_mode";
/// The ranks that the change-rank window lists; the leader's is handed over elsewhere.
constexpr int32_t kOfferedRanks = 4;
/// The online-status choices, in the order of their status.
constexpr const char* kOnlineChoices[] = {"Panel_01", "Panel_02", "Panel_03"};
// Runs parallel to kOnlineChoices: the shared index is also the status number sent to the server,
// so both arrays must keep the same order.
constexpr const char* kOnlineChoiceTexts[] = {"A30009", "A30010", "A30011"};
// Panels of the shared window layout that neither the member window nor the setting window uses.
// Both hide them, so that only their own panel remains.
constexpr const char* kOtherMemberPanels[] = {"Panel_t2", "Panel_t3", "Panel_t4", "Panel_t5", "Panel_t6"};

AllianceDataManager& memberData() { return *AllianceDataManager::getInstance(); }

// Answers false while the player's own member record is not there, so an action stays barred until
// it is.
bool holdsPrivilege(AllianceAction action) {
    const auto own = memberData().getMemberInfo();
    return own && own->hasPrivilege(action);
}

// Rank 3 gives "Panel_lv3". The ranks 1 to 4 asked for here need ten bytes with the terminator;
// snprintf would cut a longer name short rather than overrun the buffer.
std::string rankPanelName(int32_t rank) {
    char name[16];
    std::snprintf(name, sizeof name, "Panel_lv%d", rank);
    return name;
}

void registerAllianceMemberScreens(ScreenRegistry& screens) {
    screens.add<NewAllianceMemberLayer>(ScreenId::NewAllianceMemberLayer);
}
// Initialising this constant is what hands the function above to the registry when the program
// starts. Its value is not read, hence the attribute.
[[maybe_unused]] const bool kAllianceMemberScreensRegistered = ScreenRegistry::family(&registerAllianceMemberScreens);

}  // namespace

NewAllianceMemberLayer::~NewAllianceMemberLayer() = default;

bool NewAllianceMemberLayer::init() {
    setContentSize(visibleSize_);
    // These are the names that confirmRank and confirmKick give to their waits as okRelay, not the
    // server notes themselves; the names must match on both sides or the answer is not applied.
    observe(this, kMemberRankChanged, &NewAllianceMemberLayer::onRankChanged);
    observe(this, kMemberKicked, &NewAllianceMemberLayer::onMemberKicked);
    addUIMenu("TODO");
    game::ui::addPanelFrame(this, rootWidget, visibleSize_);
    mask = game::ui::addMask(this, visibleSize_);
    game::ui::addListLayer(this, list, {visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight()},
                           kListPriority);
    if (list) list->onShow();
    return true;
}

void NewAllianceMemberLayer::openList(int32_t mode, const char* title, const std::string& id) {
    setUIMenu(title);
    // The menu bar's height goes along as the list's top border, so that the rows start below the
    // bar.
    if (list) list->updateMembers(mode, id, getUIResourceMenuHeight());
}

void NewAllianceMemberLayer::updateMembers(const std::string& id) {
    openList(NewAllianceMemberTableViewLayer::Normal, "135012", id);
}

void NewAllianceMemberLayer::updateReinforceMembers(const std::string& id) {
    openList(NewAllianceMemberTableViewLayer::Reinforce, "135010", id);
}

void NewAllianceMemberLayer::updateResourceHelpMembers(const std::string& id) {
    openList(NewAllianceMemberTableViewLayer::ResourceHelp, "135009", id);
}

// Builds a window on first use and returns the same one afterwards. The slot is a reference to the
// member field, so the field is filled here, and it stays null when the layout can't be made,
// which lets the next call try again. A new window is centred and hidden; showWindow reveals it
// once its texts are filled in.
engine::Widget* NewAllianceMemberLayer::makeWindow(engine::Widget*& slot, const char* layout) {
    if (slot) return slot;
    addPoolWidget(this, &poolWidgets_, slot, layout);
    if (!VERIFY(slot)) return nullptr;
    slot->setAnchorPoint(engine::anchors::kMiddle);
    slot->setPosition({visibleSize_.width / 2, visibleSize_.height / 2});
    slot->setLocalZOrder(game::ui::kWindowZOrder);
    slot->setVisible(false);
    return slot;
}

void NewAllianceMemberLayer::createMemberWindow() {
    // An existing window skips the rest, so the captions and the gift button's visibility are
    // settled once, when the window is built, and not at each opening.
    if (memberWindow || !makeWindow(memberWindow, kMemberWindowLayout)) return;
    fill(memberWindow, {Fill::shown("Panel_t1"), Fill::hidden("Panel_t7")});
    for (const char* other : kOtherMemberPanels) fill(memberWindow, {Fill::hidden(other)});
    engine::Widget* panel = ui_get_child_widget(memberWindow, "Panel_t1");
    fill(panel, {Fill::key("Button_5", "B100193"), Fill::key("Button_6", "B100194"), Fill::key("Button_7", "B100195"),
                 Fill::key("Button_8", "B100196"),
                 Fill::shown("Button_5", FunctionDesc::getFunctionDesc(kGiftSwitch) != nullptr)});
}

void NewAllianceMemberLayer::createSettingWindow() {
    // Uses the same layout as the member window but as a second widget, with Panel_t7 shown in
    // place of Panel_t1. The two can therefore be filled and hidden independently.
    if (settingWindow || !makeWindow(settingWindow, kMemberWindowLayout)) return;
    fill(settingWindow, {Fill::hidden("Panel_t1"), Fill::shown("Panel_t7")});
    for (const char* other : kOtherMemberPanels) fill(settingWindow, {Fill::hidden(other)});
}

// Nothing is filled in here because the change of rank and the kick share this widget. Each sets
// its panels and the captions of Button_5 and Button_6 anew when it opens.
void NewAllianceMemberLayer::createRankWindow() { makeWindow(rankWindow, kRankWindowLayout); }

void NewAllianceMemberLayer::showWindow(engine::Widget* window) {
    if (window) window->setVisible(true);
    if (mask) mask->setVisible(true);
}

// Closes every window and the mask but leaves the mode, the stored ids and the chosen rank alone.
// The confirm methods depend on this: they close the windows first and read those values
// afterwards.
void NewAllianceMemberLayer::hideWindows() {
    for (engine::Widget* window : {memberWindow, settingWindow, rankWindow}) {
        if (window) window->setVisible(false);
    }
    if (mask) mask->setVisible(false);
}

bool NewAllianceMemberLayer::isWindowShowing() {
    for (engine::Widget* window : {memberWindow, settingWindow, rankWindow}) {
        if (window && window->isVisible()) return true;
    }
    return false;
}

void NewAllianceMemberLayer::showMemberWindow(const std::string& id, const std::string& userId) {
    createMemberWindow();
    const auto member = memberData().getMember(id, userId);
    // A member who is no longer in the data opens nothing, and the ids of the last opened window
    // stay as they were.
    if (!memberWindow || !member) return;
    engine::Widget* panel = ui_get_child_widget(memberWindow, "Panel_t1");
    fill(panel, {Fill::bright("Button_7",
                              memberData().isCanGreaterPrivilege(userId) || memberData().isCanFewerPrivilege(userId)),
                 Fill::bright("Button_8", memberData().isCanKickOutMember(userId))});
    // From here on the rank and kick windows, and the requests they send, refer to this member.
    allianceId = id;
    memberId = userId;
    showWindow(memberWindow);
    windowMode = kMemberMode;
    fill(memberWindow, {Fill::shown("Panel_t1")});
    for (const char* other : kOtherMemberPanels) fill(memberWindow, {Fill::hidden(other)});
    fill(ui_get_child_widget(memberWindow, "Panel_bg"), {Fill::key("Label_3", "135155")});
    // A nickname is the player's own words: it is shown as typed, never looked up as a text.
    fill(panel, {Fill::text("Label_1", member->getNickname())});
    game::ui::setAlliancePrivilegeImage(panel, "Image_18", member->getPrivilege());
}

void NewAllianceMemberLayer::showChangeRankWindow() {
    createRankWindow();
    const auto member = memberData().getMember(allianceId, memberId);
    // The data is looked up again because the member may have gone since the member window opened.
    if (!rankWindow || !member) return;
    windowMode = kRankMode;
    chosenRank = member->getPrivilege();
    fill(rankWindow, {Fill::hidden("Panel_quit1"), Fill::hidden("Panel_quit2"), Fill::shown("Panel_lv"),
                      Fill::key("Button_6", "B100034"), Fill::key("Button_5", "B100205")});
    engine::Widget* ranks = ui_get_child_widget(rankWindow, "Panel_lv");
    fill(ranks, {Fill::key("Label_3", "A10007"),
                 Fill::text("Label_1",
                            tr("A30002", member->getNickname(), toThousandSeparatorString(member->getPrivilege())))});
    // The highest rank on offer. With the right to raise it is one below the player's own: at own
    // rank 4 and member rank 2, ranks 1 to 3 are open. With only the right to lower it stays 0
    // until the next step lifts it to the member's own rank, so ranks 1 and 2 are open. With
    // neither right it stays 0 and no rank can be chosen.
    int32_t highest = 0;
    if (memberData().isCanGreaterPrivilege(memberId)) highest = memberData().getMyAlliancePrivilege() - 1;
    if (memberData().isCanFewerPrivilege(memberId) && member->getPrivilege() >= highest)
        highest = member->getPrivilege();
    // Emptied at each opening, since another member may allow other ranks. Leftover panels would
    // upset the link between a panel's index and its rank, on which clickRankWindow relies.
    rankPanels.clear();
    for (int32_t rank = 1; rank <= kOfferedRanks; ++rank) {
        engine::Widget* panel = ui_get_child_widget(ranks, rankPanelName(rank));
        fill(panel, {Fill::shown("Image_46", rank <= highest), Fill::shown("Image_47", rank > highest)});
        if (rank <= highest && panel) rankPanels.push_back(panel);
    }
    showWindow(rankWindow);
    focusRankView(chosenRank);
}

// Moves the mark only; the caller sets chosenRank. A rank outside 1 to 4 leaves all four panels
// unmarked, and without a rank window there is nothing to mark.
void NewAllianceMemberLayer::focusRankView(int32_t rank) {
    engine::Widget* ranks = rankWindow ? ui_get_child_widget(rankWindow, "Panel_lv") : nullptr;
    for (int32_t each = 1; each <= kOfferedRanks; ++each) {
        fill(ui_get_child_widget(ranks, rankPanelName(each)),
             {Fill::shown("Image_60", each == rank), Fill::key("Label_46", getAllianceRankLanguageId(each))});
    }
}

void NewAllianceMemberLayer::showKickWindow() {
    createRankWindow();
    const auto member = memberData().getMember(allianceId, memberId);
    if (!rankWindow || !member) return;
    windowMode = kKickMode;
    fill(rankWindow, {Fill::shown("Panel_quit1"), Fill::hidden("Panel_quit2"), Fill::hidden("Panel_lv"),
                      Fill::key("Button_6", "B100199"), Fill::key("Button_5", "B100198")});
    fill(ui_get_child_widget(rankWindow, "Panel_quit1"),
         {Fill::key("Label_3", "A10005"), Fill::text("Label_1", tr("A30003", member->getNickname()))});
    showWindow(rankWindow);
}

// Unlike showMemberWindow, this stores neither the ids nor a mode. The window's own request
// carries just the status, and onClick recognises the window by its visibility. The marks are set
// from the member's stored status at each opening.
void NewAllianceMemberLayer::showMemberSettingWindow(const std::string& id, const std::string& userId) {
    createSettingWindow();
    const auto member = memberData().getMember(id, userId);
    if (!settingWindow || !member) return;
    showWindow(settingWindow);
    fill(ui_get_child_widget(settingWindow, "Panel_bg"), {Fill::key("Label_3", "B100224")});
    engine::Widget* choices = ui_get_child_widget(settingWindow, "Panel_t7");
    for (int32_t status = 0; status < 3; ++status) {
        fill(ui_get_child_widget(choices, kOnlineChoices[status]),
             {Fill::key("Label_2", kOnlineChoiceTexts[status]),
              Fill::shown("Image_s1", member->getOnlineStatus() == status)});
    }
}

// Steps back one window. The member window was left visible underneath, so the mask stays as long
// as it does, and the mode returns to the member window so that its buttons react again.
void NewAllianceMemberLayer::closeRankWindow() {
    if (rankWindow) rankWindow->setVisible(false);
    const bool memberShown = memberWindow && memberWindow->isVisible();
    if (mask) mask->setVisible(memberShown);
    windowMode = kMemberMode;
}

// As the front window's cross: the change of rank goes back to the member window, the others close.
bool NewAllianceMemberLayer::closeOnBackKey() {
    // While an answer is awaited the key closes nothing, neither a window nor the screen.
    if (isBusy(this)) return false;
    if (!isWindowShowing()) return TouchChainMiddleLayer::closeOnBackKey();
    if (rankWindow && rankWindow->isVisible() && windowMode == kRankMode) {
        closeRankWindow();
        return true;
    }
    // Logs the same event as the buttons that close the kick window, so leaving by key is counted
    // with them.
    if (rankWindow && rankWindow->isVisible() && windowMode == kKickMode) logClick("kickMemberWindow_close");
    hideWindows();
    return true;
}

bool NewAllianceMemberLayer::onClick(engine::Touch* touch) {
    // While a rank change or an expulsion waits, its mask takes the taps.
    if (isBusy(this)) return true;
    // With no window open the tap is not claimed. Once one is open, every path below returns true,
    // so a tap beside the window neither closes it nor gets through.
    if (!isWindowShowing()) return false;
    // The rank window's cross is asked first because the member window may still be visible behind
    // it. The mode test on the member window's cross keeps that one from reacting while it is
    // covered.
    if (rankWindow && rankWindow->isVisible() &&
        onClicks(ui_get_child_widget(rankWindow, "Panel_lv"), touch, {{"Button_4", "", [this] { closeRankWindow(); }}}))
        return true;
    if (memberWindow && memberWindow->isVisible() && windowMode == kMemberMode &&
        onClicks(ui_get_child_widget(memberWindow, "Panel_bg"), touch, {{"Button_4", "", [this] { hideWindows(); }}}))
        return true;
    // Must come before the switch: the setting window has no mode of its own, and windowMode still
    // holds whatever the last other window left there.
    if (settingWindow && settingWindow->isVisible()) {
        if (!onClicks(ui_get_child_widget(settingWindow, "Panel_bg"), touch,
                      {{"Button_4", "", [this] { hideWindows(); }}}))
            clickSettingWindow(touch);
        return true;
    }
    switch (windowMode) {
        case kMemberMode: clickMemberWindow(touch); break;
        case kRankMode: clickRankWindow(touch); break;
        case kKickMode: clickKickWindow(touch); break;
        default: break;
    }
    return true;
}

bool NewAllianceMemberLayer::clickMemberWindow(engine::Touch* touch) {
    if (!memberWindow || !ui_is_clicked(memberWindow, touch)) return false;
    // The callbacks capture this copy, so the member they act on is fixed at the moment of the
    // tap.
    const std::string userId = memberId;
    return onClicks(
        ui_get_child_widget(memberWindow, "Panel_t1"), touch,
        {{"Button_5", "giftBtn_click",
          [this, userId] {
              hideWindows();
              if (const auto member = memberData().getMember(allianceId, userId))
                  ItemController::getInstance()->showGiftMode(userId, member->getWorldServerId(),
                                                              member->getNickname());
          }},
         {"Button_6", "",
          [this, userId] {
              const auto member = memberData().getMember(allianceId, userId);
              MainScene* scene = UIManager::getInstance()->getMainScene();
              MailWriteLayer* mail = scene ? scene->getMailWriteLayer() : nullptr;
              // Without the member or the mail screen the window stays open and no click is
              // logged; it closes only after the mail screen has been given its receiver and
              // shown.
              if (!member || !mail) return;
              logClick("messageBtn_click");
              mail->setReceiveLordInfo({{userId, member->getNickname()}});
              scene->showMailWriteLayer();
              hideWindows();
          }},
         // Either rank privilege opens the window: it offers the ranks that the player may give.
         {"Button_7", "",
          [this] {
              // The rights are read again at the tap, because they may have changed since the
              // window was filled. The click is logged only when the window is really to open.
              if (!holdsPrivilege(AllianceAction::kRaiseRank) && !holdsPrivilege(AllianceAction::kLowerRank)) return;
              logClick("promoteDemote_click");
              showChangeRankWindow();
          }},
         {"Button_8", "", [this] {
              if (!holdsPrivilege(AllianceAction::kKickOut)) return;
              logClick("exileBtn_click");
              showKickWindow();
          }}});
}

bool NewAllianceMemberLayer::clickRankWindow(engine::Touch* touch) {
    if (!rankWindow || !ui_is_clicked(rankWindow, touch)) return false;
    for (size_t i = 0; i < rankPanels.size(); ++i) {
        if (ui_is_clicked(rankPanels[i], touch)) {
            // The panels on offer start at rank 1 without gaps, so the first panel, index 0, means
            // rank 1 and the third means rank 3. Ranks above the limit are not in the vector and
            // can't be picked.
            chosenRank = static_cast<int32_t>(i) + 1;
            focusRankView(chosenRank);
            return true;
        }
    }
    // Button_6 closes everything, the member window included, whereas the cross handled in onClick
    // goes back to the member window.
    return onClicks(rankWindow, touch,
                    {{"Button_6", "changeRankWindow_close", [this] { hideWindows(); }},
                     {"Button_5", "", [this] { confirmRank(); }}});
}

bool NewAllianceMemberLayer::clickKickWindow(engine::Touch* touch) {
    if (!rankWindow || !ui_is_clicked(rankWindow, touch)) return false;
    if (onClicks(ui_get_child_widget(rankWindow, "Panel_quit1"), touch,
                 {{"Button_4", "kickMemberWindow_close", [this] { hideWindows(); }}}))
        return true;
    return onClicks(rankWindow, touch,
                    {{"Button_6", "kickMemberWindow_close", [this] { hideWindows(); }},
                     {"Button_5", "", [this] { confirmKick(); }}});
}

bool NewAllianceMemberLayer::clickSettingWindow(engine::Touch* touch) {
    engine::Widget* choices = ui_get_child_widget(settingWindow, "Panel_t7");
    for (int32_t status = 0; status < 3; ++status) {
        engine::Widget* choice = ui_get_child_widget(choices, kOnlineChoices[status]);
        engine::Widget* mark = ui_get_child_widget(choice, "Image_s1");
        if (!ui_child_is_clicked(choice, "Image_up1", touch)) continue;
        // The status that is already marked is not sent again; the tap still counts as handled.
        if (!mark || mark->isVisible()) return true;
        // The mark moves at once, without waiting for the server, and no wait is started. The
        // three choices act as one radio group: the tapped one is marked and the other two are
        // cleared.
        for (int32_t other = 0; other < 3; ++other)
            fill(ui_get_child_widget(choices, kOnlineChoices[other]), {Fill::shown("Image_s1", other == status)});
        AllianceManager::getInstance()->doSetAllianceOnlineStatus(status);
        return true;
    }
    return false;
}

// The wait ends on the answer, a refusal or 30 seconds; a late answer still updates the member.
void NewAllianceMemberLayer::confirmRank() {
    // Comes before the wait because it hides the very mask that the wait is given; in the other
    // order the mask would vanish while the answer is still due.
    hideWindows();
    if (isBusy(this)) return;
    showBusy(this, {.reply = note::kUiModifyAllianceMemberPrivilegeOk, .okRelay = kMemberRankChanged}, mask);
    logClick("chooseRank_" + std::to_string(chosenRank));
    AllianceManager::getInstance()->doModifyMemberPrivilege(memberId, chosenRank);
}

void NewAllianceMemberLayer::confirmKick() {
    hideWindows();
    if (isBusy(this)) return;
    showBusy(this, {.reply = note::kUiAllianceKickMemberOk, .okRelay = kMemberKicked}, mask);
    logClick("kickMember_do");
    AllianceManager::getInstance()->doKickMember(memberId);
}

// An answer that comes after its wait may find another member's window open: it changes the member that it names.
void NewAllianceMemberLayer::onRankChanged(engine::Payload payload) {
    const ValueMap& reply = paramsOf(payload);
    const int32_t rank = try_get_int_value(reply, "privilege");
    // Rank 0 is taken as an answer without a new rank: the member and the list stay as they are.
    if (rank == 0) return;
    if (const auto member = memberData().getMember(allianceId, try_get_string_value(reply, "target_id")))
        member->setPrivilege(rank);
    // The member is changed in the local data first, then the list is asked for again in its
    // normal mode. This second step runs even when the named member is not found.
    updateMembers(allianceId);
}

void NewAllianceMemberLayer::onMemberKicked(engine::Payload payload) {
    const ValueMap& reply = paramsOf(payload);
    // Only an answer whose flag is set removes the member; otherwise the local data and the list
    // stay untouched.
    if (!try_get_bool_value(reply, "flag")) return;
    memberData().deleteMember(allianceId, try_get_string_value(reply, "target_id"));
    updateMembers(allianceId);
}
