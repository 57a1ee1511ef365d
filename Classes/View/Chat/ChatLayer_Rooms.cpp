/*
 * Moves the chat window between the panels that are neither the world nor the alliance channel.
 * Each static panel function takes the window from shown(), stores the panel number in nowChannel
 * through enterPanel(), then calls showCustomPanel(), which hides the lists and forms and reveals
 * what that number needs. So nowChannel must be set before showCustomPanel() runs. Leaving or
 * losing a room goes back through updateChannel() to lastMainChannel. The custom channel itself
 * lives in LocalDataManager as a type, name and id, and its tab is lit by comparing that id with
 * currentRoomId.
 */
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/MailNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Chat/ChatDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Chat/ChatContactLayer.h"
#include "Classes/View/Chat/ChatEditBoxWidget.h"
#include "Classes/View/Chat/ChatLayer.h"
#include "Classes/View/Chat/ChatTableViewLayer.h"
#include "Classes/View/Chat/InviteContactTableViewLayer.h"
#include "Classes/View/Chat/PendingTableViewLayer.h"
#include "Classes/View/Chat/PrivateManagerTableViewLayer.h"
#include "Classes/View/Chat/RoomManagerTableViewLayer.h"
#include "Classes/View/Chat/UserDefinedTableViewLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Text.h"

// The panels behind the custom tab: private chats, rooms, their forms and the custom channel.

namespace {

// Null is skipped, because the window's widget fields start as null and callers pass them
// unchecked.
void setRoomShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

// Puts the window back at x 0 with the contacts closed, since toggleContacts() may have slid it
// aside. This only records the panel number; the widgets change when showCustomPanel() follows.
void ChatLayer::enterPanel(int32_t panel) {
    setPositionX(0);
    nowChannel = panel;
    contactsShown = false;
    showContacts(false);
}

// Hands over to the static functions, which act on the window from shown() and not on this object.
// Panels without a case are ignored: 8 (kRoomManagerPanel) or 10 (kChoicePanel) changes nothing
// here.
void ChatLayer::showCustomPanel(int32_t panel) {
    switch (panel) {
        case kRoomPanel: return getRoomCreatePanel();
        case kPrivatePanel: return getPrivatePanel();
        case kInvitePanel: return getInvitePanel();
        case kPendingPanel: return getPendingPanel();
        case kRoomChatPanel: return getRoomChatPanel();
        case kRoomJoinPanel: return getRoomJoinPanel();
        case kUserDefinedPanel: return getRoomUserDefinedPanel();
        default: return;
    }
}

// Hides the whole set first and then shows one panel's part, so no caller has to know which panel
// was up before. inputBar is not in the hidden set: a case that needs it on or off sets it itself,
// and the others leave it as the last panel had it.
void ChatLayer::showCustomPanel() {
    selectTabs(false, false, false);
    for (TouchChainNode* list :
         {static_cast<TouchChainNode*>(allianceList), static_cast<TouchChainNode*>(worldList),
          static_cast<TouchChainNode*>(privateList), static_cast<TouchChainNode*>(roomChatList)}) {
        hideList(list);
    }
    // These are the slots as they stand, possibly still null; no list is created merely to be
    // hidden.
    hideList(inviteList);
    hideList(pendingList);
    hideList(roomManagerList);
    hideList(privateManagerList);
    hideList(userDefinedList);
    // The element type is spelled out because the pointers have different types, from which a
    // plain braced list could not deduce one.
    for (engine::Node* node : std::initializer_list<engine::Node*>{
             emptyTip, searchWidget, joinPanel, createPanel, welcomePanel, backButton, choiceTemplate, choicePanel}) {
        setRoomShown(node, false);
    }
    switch (nowChannel) {
        case kRoomPanel: setRoomShown(createPanel, true); break;
        case kPrivatePanel:
            // Reads the slot without making the list, so getPrivatePanel() has to call
            // getPrivateChannelLayer() beforehand.
            showList(privateList);
            if (privateList) privateList->refresh(false);
            // All tabs were deselected above; this lights the custom tab again when the
            // conversation shown is the stored custom channel.
            updateCustomButton();
            setRoomShown(inputBar, true);
            if (chatInput) chatInput->editBoxEnabled(true);
            break;
        case kInvitePanel:
            setRoomShown(emptyTip, true);
            setRoomShown(searchWidget, true);
            showList(getInviteTableViewLayer());
            if (chatInput) chatInput->editBoxEnabled(false);
            break;
        case kPendingPanel:
            showList(getPendingTableViewLayer());
            if (chatInput) chatInput->editBoxEnabled(false);
            break;
        case kRoomChatPanel:
            showList(roomChatList);
            if (roomChatList) roomChatList->refresh(false);
            updateCustomButton();
            setRoomShown(inputBar, true);
            break;
        case kRoomJoinPanel:
            setRoomShown(joinPanel, true);
            setRoomShown(inputBar, false);
            break;
        case kRoomManagerPanel:
            showList(getRoomManagerTableViewLayer());
            setRoomShown(backButton, true);
            setRoomShown(inputBar, false);
            break;
        // The form itself is not shown here; getEditWelcomeMsgPanel() does that after this method
        // returns.
        case kWelcomePanel: setRoomShown(backButton, true); break;
        case kChoicePanel:
            setRoomShown(choicePanel, true);
            // Image_8 is the tab's selected look and Image_9 the other one, the same pair that
            // updateCustomButton() switches.
            if (customTab) {
                game::ui::show(customTab, "Image_8");
                game::ui::hide(customTab, "Image_9");
            }
            setRoomShown(inputBar, false);
            break;
        case kUserDefinedPanel:
            showList(getUserDefinedTableViewLayer());
            setRoomShown(backButton, true);
            if (customTab) {
                game::ui::show(customTab, "Image_8");
                game::ui::hide(customTab, "Image_9");
            }
            setRoomShown(inputBar, false);
            break;
        case kPrivateManagerPanel:
            showList(getPrivateManagerTableViewLayer());
            setRoomShown(backButton, true);
            setRoomShown(inputBar, false);
            break;
        // Reached with the world or alliance panel, 0 or 1, as 2 to 12 have their own cases. No
        // panel is shown then; the private and room message lists are requested instead.
        default:
            UserManager::getInstance()->doGetMessageList(kPrivateChannel, "", "");
            UserManager::getInstance()->doGetMessageList(kRoomChannel, "", "");
            break;
    }
}

void ChatLayer::getRoomCreatePanel() {
    ChatLayer* chat = shown();
    if (!chat) return;
    chat->enterPanel(kRoomPanel);
    chat->updateSubTab(kRoomPanel);
    chat->showCustomPanel();
    for (RoomInputWidget* input : {chat->roomNameInput, chat->welcomeCreateInput})
        if (input) input->setText("");
    // The form has just been emptied, so its button starts disabled until
    // showCreateRoomButton(true) turns it on.
    if (chat->createButton) {
        chat->createButton->setBright(false);
        chat->createButton->setEnabled(false);
    }
}

void ChatLayer::getPrivatePanel() {
    ChatLayer* chat = shown();
    if (!chat) return;
    chat->enterPanel(kPrivatePanel);
    chat->updateSubTab(kPrivatePanel);
    // Comes before showCustomPanel(), which shows privateList only from its slot; the getter fills
    // that slot on the first visit.
    chat->getPrivateChannelLayer()->updateMessages(kPrivatePanel, false, false);
    chat->showCustomPanel();
    if (chat->chatInput) chat->chatInput->editBoxEnabled(true);
    setRoomShown(chat->inputBar, true);
}

void ChatLayer::getInvitePanel() {
    ChatLayer* chat = shown();
    if (!chat) return;
    chat->enterPanel(kInvitePanel);
    chat->showCustomPanel();
    if (chat->chatInput) chat->chatInput->editBoxEnabled(false);
    setRoomShown(chat->searchWidget, true);
    setRoomShown(chat->emptyTip, true);
    chat->updateSubTab(kInvitePanel);
    // Fills the list with no search text, the same call that doWhenClickCancel() makes to drop a
    // search.
    if (InviteContactTableViewLayer* invite = chat->getInviteTableViewLayer()) {
        invite->showUserList();
        chat->showList(invite);
    }
}

void ChatLayer::getPendingPanel() {
    ChatLayer* chat = shown();
    if (!chat) return;
    chat->enterPanel(kPendingPanel);
    chat->showCustomPanel();
    if (chat->chatInput) chat->chatInput->editBoxEnabled(false);
    chat->updateSubTab(kPendingPanel);
    if (PendingTableViewLayer* pending = chat->getPendingTableViewLayer()) {
        chat->showList(pending);
        // The invitations as they stand now; the panel fills from the list whenever it comes.
        if (!chat->isBusy(pending)) {
            // The wait is tied to the notification of the reply. While it lasts, entering the
            // panel again sends no second request.
            chat->showBusy(pending, note::kUiContactPendingListOk);
            UserManager::getInstance()->doGetContactPending();
        }
    }
}

void ChatLayer::getRoomChatPanel() {
    ChatLayer* chat = shown();
    if (!chat) return;
    chat->enterPanel(kRoomChatPanel);
    chat->updateSubTab(kRoomChatPanel);
    // Called for its effect, not its result: it makes the list that showCustomPanel() then reads
    // from roomChatList.
    chat->getRoomChatChannelLayer();
    chat->showCustomPanel();
    setRoomShown(chat->inputBar, true);
}

void ChatLayer::getRoomJoinPanel() {
    ChatLayer* chat = shown();
    if (!chat) return;
    chat->enterPanel(kRoomJoinPanel);
    chat->updateSubTab(kRoomJoinPanel);
    setRoomShown(chat->joinPanel, true);
    chat->showCustomPanel();
    setRoomShown(chat->inputBar, false);
}

void ChatLayer::getEditWelcomeMsgPanel() {
    ChatLayer* chat = shown();
    if (!chat) return;
    chat->enterPanel(kWelcomePanel);
    chat->updateSubTab(kWelcomePanel);
    chat->showCustomPanel();
    // Must stay after showCustomPanel(), which hides welcomePanel and does not show it again.
    setRoomShown(chat->welcomePanel, true);
}

void ChatLayer::getRoomUserDefinedPanel() {
    ChatLayer* chat = shown();
    if (!chat) return;
    chat->enterPanel(kUserDefinedPanel);
    chat->updateSubTab(kUserDefinedPanel);
    chat->getUserDefinedTableViewLayer();
    chat->showCustomPanel();
    setRoomShown(chat->inputBar, false);
}

// Room notifications

void ChatLayer::onShowChatRoom(engine::Payload payload) {
    const ValueMap& room = paramsOf(payload);
    // A notice lacking either key is dropped before any state changes, so name and id always
    // change together here.
    if (!containsKey(room, "room_name") || !containsKey(room, "room_id")) return;
    currentRoomName = try_get_string_value(room, "room_name");
    currentRoomId = try_get_string_value(room, "room_id");
    // The messages of the previous room go before the new room's are requested, so the two do not
    // mix.
    ChatDataManager::getInstance()->clearRoomChatMessageDatas();
    // Panel and channel numbers differ for rooms: the request uses channel 2 (kRoomChannel), while
    // the panel opened below is 6 (kRoomChatPanel).
    UserManager::getInstance()->doGetMessageList(kRoomChannel, currentRoomId, "");
    nowChannel = kRoomChatPanel;
    getRoomChatPanel();
}

void ChatLayer::onCreateRoomFailed(engine::Payload) {
    // Only the wait mark over the button is taken away; the form stays open for another try.
    if (createButton) RequestingSprite::removeRequestingSprite(createButton);
}

void ChatLayer::onJoinRoomFailed(engine::Payload) {
    if (joinButton) RequestingSprite::removeRequestingSprite(joinButton);
}

void ChatLayer::onRoomKicked(engine::Payload payload) {
    const ValueMap& notice = paramsOf(payload);
    if (!containsKey(notice, "room_name")) return;
    // Rooms are matched by name. A notice about a room that is not on screen leaves the window
    // alone.
    if (nowChannel != kRoomChatPanel || currentRoomName != try_get_string_value(notice, "room_name")) return;
    updateChannel(lastMainChannel);
    setRoomShown(inputBar, true);
    // showChannelList() spares the room chat's list when it hides the others, so this one is
    // hidden explicitly.
    hideList(roomChatList);
}

void ChatLayer::onLeaveRoomAfter(engine::Payload) {
    if (ChatLayer* chat = shown()) chat->updateCustomButton();
}

// Room and custom-channel actions

void ChatLayer::doDeleteChatRoom() {
    // The window leaves the room before the request is sent. The id is read after the switch, so
    // updateChannel() must not alter currentRoomId.
    updateChannel(lastMainChannel);
    setRoomShown(inputBar, true);
    UserManager::getInstance()->doDeleteChatRoom(currentRoomId);
}

void ChatLayer::doLeaveChatRoom() {
    updateChannel(lastMainChannel);
    setRoomShown(inputBar, true);
    UserManager::getInstance()->doLeaveChatRoom(currentRoomId);
}

void ChatLayer::doLeaveCustomRoom() {
    // Set directly, without enterPanel(), so the window's position and the contacts are not
    // touched.
    nowChannel = kChoicePanel;
    setRoomShown(choicePanel, true);
    updateSubTab(kChoicePanel);
    showCustomPanel();
    // Runs last to refresh the tab's text from the stored channel, which removeUserDefineChannel()
    // has cleared by then.
    updateCustomButton();
}

void ChatLayer::clearCustomChannel() {
    LocalDataManager* local = LocalDataManager::getInstance();
    // Type 0 means no custom channel to updateCustomButton(), which accepts only 2 (room) and 3
    // (private).
    local->setUserDefinedRoomType(0);
    local->setUserDefinedRoomName("");
    local->setUserDefinedRoomId("");
}

void ChatLayer::removeUserDefineChannel() {
    // Cleared first, because doLeaveCustomRoom() draws the tab from the stored values; listeners
    // are told once both are done.
    clearCustomChannel();
    doLeaveCustomRoom();
    notify(note::kUiLeaveCustomChannle);
}

void ChatLayer::removeContact() {
    // The confirmation may come after the window is gone; the weak reference then yields null and
    // nothing is deleted.
    engine::Weak<ChatLayer> self(this);
    WindowController::getInstance()->showConfirmWindow(
        "A10005", "A60003", engine::call([self] {
            ChatLayer* chat = self.get();
            if (!chat) return;
            chat->updateChannel(chat->lastMainChannel);
            setRoomShown(chat->inputBar, true);
            // The contact whose conversation is shown; the contacts panel's last choice may be another.
            const std::string uid = chat->currentRoomId;
            UserManager::getInstance()->doDeleteContact(uid);
            // In a private chat currentRoomId holds the partner's uid. If contact "17" is deleted
            // and the stored channel id is "17", the custom tab is cleared too; with "21" stored
            // it stays.
            if (LocalDataManager::getInstance()->getUserDefinedRoomId() == uid) {
                chat->clearCustomChannel();
                chat->updateCustomButton();
                notify(note::kUiLeaveCustomChannle);
            }
        }));
}

void ChatLayer::updateCustomButton() {
    const LocalDataManager* local = LocalDataManager::getInstance();
    const int32_t type = local->getUserDefinedRoomType();
    if (type == kPrivateChannel || type == kRoomChannel) {
        setTabTexts(customTab, tr(local->getUserDefinedRoomName()));
        // Only the ids are compared: stored "r7" with currentRoomId "r7" shows Image_8, and any
        // other id shows Image_9.
        const bool selected = local->getUserDefinedRoomId() == currentRoomId;
        if (customTab) {
            game::ui::setVisible(customTab, "Image_8", selected);
            game::ui::setVisible(customTab, "Image_9", !selected);
        }
    } else {
        // Just the text is reset here; the two images keep the state that showCustomPanel() or an
        // earlier call gave them.
        setTabTexts(customTab, tr("205911"));
    }
}

// The room forms

void ChatLayer::updateRoomNameCharNum(int32_t count) {
    // On the create form Label_s1 belongs to the room's name and Label_s2 to its welcome text. The
    // count is shown as passed, with no limit applied.
    if (createPanel) game::ui::setText(createPanel, "Label_s1", "205904", "%s", std::to_string(count).c_str());
}

void ChatLayer::updateRoomWelcomeCharNum(int32_t count) {
    if (createPanel) game::ui::setText(createPanel, "Label_s2", "205904", "%s", std::to_string(count).c_str());
}

void ChatLayer::updateRoomJoinCharNum(int32_t count) {
    // The welcome form has a Label_s as well; each is looked up inside its own panel, so the panel
    // passed decides which one changes.
    if (joinPanel) game::ui::setText(joinPanel, "Label_s", "205904", "%s", std::to_string(count).c_str());
}

void ChatLayer::updateRoomWelcomeReditCharNum(int32_t count) {
    if (welcomePanel) game::ui::setText(welcomePanel, "Label_s", "205904", "%s", std::to_string(count).c_str());
}

void ChatLayer::showCreateRoomButton(bool on) {
    if (!createButton) return;
    // Look and touch are switched together, so that the button never appears usable while it is
    // disabled.
    createButton->setBright(on);
    createButton->setEnabled(on);
}

void ChatLayer::showJoinRoomButton(bool on) {
    if (!joinButton) return;
    joinButton->setBright(on);
    joinButton->setEnabled(on);
}

// The invite search

void ChatLayer::doWhenEditBoxReturn(const std::string& text) {
    InviteContactTableViewLayer* invite = getInviteTableViewLayer();
    // A search entered while the window is still busy is dropped, not queued.
    if (!invite || isBusy(this)) return;
    showBusy(this, note::kUiSearchUserByNicknameOk);
    invite->showUserList(text);
}

void ChatLayer::doWhenClickCancel() {
    // Empties the search box before the list is filled again without a search text. Unlike a
    // search, this neither checks nor sets the busy state.
    if (searchWidget) searchWidget->reset();
    if (InviteContactTableViewLayer* invite = getInviteTableViewLayer()) invite->showUserList();
}
