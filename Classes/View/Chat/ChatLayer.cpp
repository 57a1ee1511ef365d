/*
 * Runs the chat window: it builds the tabs, panels, input bar and message lists, and switches
 * between them on taps and notifications. `nowChannel` is the state that ties the parts together,
 * deciding which list is refreshed, whether an update matters and where a sent text goes. Taps ask
 * UserManager for data or send it, and the answers come back through the observers that init
 * registers. Private chats and rooms share `currentRoomId` and `currentRoomName`, which have to be
 * set before messages are requested or sent. The static accessors at the end work on the window
 * that the main scene holds, not on any other instance.
 */
#include "Classes/View/Chat/ChatLayer.h"

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Names/InputNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Chat/ChatDataManager.h"
#include "Classes/Data/Chat/MessageData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/World/KingdomRecords.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Chat/ChatCommandWidget.h"
#include "Classes/View/Chat/ChatContactLayer.h"
#include "Classes/View/Chat/ChatEditBoxWidget.h"
#include "Classes/View/Chat/ChatTableViewLayer.h"
#include "Classes/View/Chat/InviteContactTableViewLayer.h"
#include "Classes/View/Chat/PendingTableViewLayer.h"
#include "Classes/View/Chat/PrivateManagerTableViewLayer.h"
#include "Classes/View/Chat/RoomManagerTableViewLayer.h"
#include "Classes/View/Chat/UserDefinedTableViewLayer.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Item/Rename/ChangeNameLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/MiniGame/MiniGameRankLayer.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Switches.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/UIPoolManager.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/LayoutReader.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kChatBackgroundLayout[] = "new/general_4_1";
/// The puzzle ranking of a shared result stands over the chat.
constexpr int32_t kRankLayerOrder = 9999;
constexpr char kChatTabBarLayout[] = "new/mail_letter_view_06_1";
constexpr char kChatInputBarLayout[] = "new/mail_letter_detail_05_1";
constexpr char kChatChoiceLayout[] = "new/mail_chat_07_1";
constexpr char kChatCreateLayout[] = "new/mail_chat_08_1";
constexpr char kChatJoinLayout[] = "new/mail_chat_12_1";
constexpr char kChatWelcomeLayout[] = "new/mail_chat_11_1";
constexpr char kChatSheetTexture[] = "plist/league-0.pvr.ccz";
constexpr char kChatSheetPlist[] = "plist/league-0.plist";
constexpr int32_t kChatRenameItem = 1000042;
constexpr int32_t kChatLayoutZOrder = 500;
/// The command menu lies over everything of the window.
constexpr int32_t kChatCommandZOrder = 9999;
constexpr int32_t kInviteListZOrder = 430;
constexpr int32_t kPendingListZOrder = 440;
constexpr int32_t kRoomManagerListZOrder = 441;
constexpr int32_t kUserDefinedListZOrder = 470;
constexpr int32_t kPrivateManagerListZOrder = 480;
/// Told when a message could not be sent, which stays in the input.
constexpr char kChatNotSentKey[] = "202290";
// The one name under which a send's wait relays both an error and a timeout, so that
// onMessageNotSent handles the two alike.
constexpr char kChatMessageNotSent[] = "chat_message_not_sent";

struct ChatHeaderRow {
    int32_t panel;
    const char* title;
    const char* icon;
};
// Titles and icons of panels whose header does not depend on data. updateSubTab handles the
// channels and the welcome panel itself; a panel that neither it nor this table knows gets an
// empty title and keeps the icon image set before.
constexpr ChatHeaderRow kChatHeaderRows[] = {
    {ChatLayer::kRoomPanel, "205900", "mail_main_504"},
    {ChatLayer::kInvitePanel, "205803", "mail_main_506"},
    {ChatLayer::kPendingPanel, "205806", "mail_main_505"},
    {ChatLayer::kRoomJoinPanel, "205905", "mail_main_504"},
    {ChatLayer::kRoomManagerPanel, "206000", "mail_main_511"},
    {ChatLayer::kChoicePanel, "205911", "mail_main_517"},
    {ChatLayer::kUserDefinedPanel, "205911", "mail_main_517"},
    {ChatLayer::kPrivateManagerPanel, "206000", "mail_main_511"},
};

// Accepts null, because a layout may lack a widget and a list may not have been built yet. The
// callers rely on this and pass their members unchecked.
void setChatShown(engine::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

void setChatText(engine::Text* text, const std::string& string) {
    if (text && text->getString() != string) game::ui::writeText(text, string);
}

void setChatBright(engine::Widget* button, bool on) {
    if (!button) return;
    button->setBright(on);
    button->setEnabled(on);
}

}  // namespace

ChatLayer::~ChatLayer() = default;

// The input must not be null. The text is trimmed as in RoomInputWidget::updateSize, so the length
// tested on a tap is the length that enabled the button.
std::string ChatLayer::trimmedRoomText(const RoomInputWidget* input) {
    std::string text = input->getText();
    string_trim(&text);
    return text;
}

// Null while there is no main scene, so the static methods that start from it have to check the
// result.
ChatLayer* ChatLayer::shown() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    return scene ? scene->getChatLayer() : nullptr;
}

MainScene* ChatLayer::getMainScene() {
    auto* scene = dynamic_cast<MainScene*>(getParent());
    VERIFY(scene);
    return scene;
}

// Takes a layout from the pool and hangs it in the window from its bottom left corner. Its own
// touch handling is turned off, as the window's onClick tests the buttons itself. A missing layout
// gives null, and init then leaves out the parts that would have been on it.
engine::Widget* ChatLayer::loadChatLayout(const std::string& name, int32_t z) {
    engine::Widget* layout = UIPoolManager::getInstance()->getWidget(name);
    if (!VERIFY(layout)) return nullptr;
    layout->setAnchorPoint(engine::anchors::kBottomLeft);
    layout->setVisible(true);
    layout->setEnabled(false);
    layout->setTouchEnabled(false);
    addChild(layout, z);
    return layout;
}

// The tab bar is the one layout that init cannot do without: the other panels are placed below it,
// and its height is subtracted throughout the file. The observers are registered last, when the
// widgets that their handlers use have been set up.
bool ChatLayer::init() {
    if (!TouchChainMiddleLayer::init()) return false;
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    setContentSize(size);
    contactsShown = false;
    // The window starts on the alliance channel for a player who has an alliance, otherwise on the
    // world channel. Both fields start equal, so the last main channel is valid before any tab has
    // been tapped.
    nowChannel = lastMainChannel = AllianceDataManager::getInstance()->hasAlliance() ? kAlliancePanel : kWorldPanel;

    background = loadChatLayout(kChatBackgroundLayout, 1);
    if (background) background->setContentSize(size);
    tabBar = loadChatLayout(kChatTabBarLayout, kChatLayoutZOrder);
    if (!tabBar) return false;
    // The child() lookups below give just a name, so the widget to search has to be set first.
    ui_ = tabBar;
    // With a window 960 high and a tab bar 130 high, the bar sits at 830, and that is also the
    // height left for a list beneath it.
    chatTabButtonHeight = tabBar->getContentSize().height;
    tabBar->setPositionY(size.height - chatTabButtonHeight);
    worldTab = child("Panel_5");
    allianceTab = child("Panel_6");
    customTab = child("Panel_7");
    setTabTexts(worldTab, tr("202201"));
    setTabTexts(allianceTab, tr("202202"));
    const LocalDataManager* local = LocalDataManager::getInstance();
    // A saved room type of 0 means that the player has not chosen a contact or room for the third
    // tab, which then shows a general label in place of the saved name.
    setTabTexts(customTab, local->getUserDefinedRoomType() != 0 ? tr(local->getUserDefinedRoomName()) : tr("205911"));
    closeButton = child("Button_close");
    contactsButton = child("Button_st");
    header = child("Panel_10");
    backButton = child("Button_back");
    optionsButton = child("Button_op");
    headerIcon = child("Image_pic");
    headerTitle = child<engine::Text>("Label_47");
    redBadge = child("Panel_red");
    greenBadge = child("Panel_green");
    for (engine::Widget* hidden : {backButton, optionsButton, redBadge, greenBadge}) setChatShown(hidden, false);
    selectTabs(nowChannel == kWorldPanel, nowChannel == kAlliancePanel, false);

    inputBar = loadChatLayout(kChatInputBarLayout, kChatLayoutZOrder);
    if (inputBar) {
        inputBar->setPosition({});
        sendButton = ui_get_child_widget(inputBar, "Button_input");
        if (VERIFY(sendButton)) game::ui::setButtonText(inputBar, "Button_input", "B100056");
    }

    searchWidget = SearchWidget::create(this, "", kSearchMaxLetters, kSearchMinLetters);
    if (searchWidget) {
        searchWidget->setPositionY(size.height - chatTabButtonHeight - searchWidget->getHeight() - 5);
        searchWidget->setVisible(false);
        addChild(searchWidget, kChatLayoutZOrder);
        addEmptyTipWidget(this, &poolWidgets_, emptyTip, "205804");
        if (emptyTip) {
            setEmptyTipText(emptyTip, tr("205804") + tr("205805"));
            emptyTip->setPositionY(searchWidget->getPositionY() + 40);
            emptyTip->setVisible(false);
        }
    }

    // Aligns a panel's top with the bottom of the tab bar: in a window 960 high, a bar of 130 and
    // a panel of 300 give 960 - 130 - 300 = 530. The panel starts hidden and is shown when its
    // turn comes.
    const auto placeUnderTabs = [&](engine::Widget* panel) {
        if (!panel) return;
        panel->setPositionY(size.height - chatTabButtonHeight - panel->getContentSize().height);
        panel->setVisible(false);
    };
    choiceTemplate = loadChatLayout(kChatChoiceLayout, kChatLayoutZOrder);
    placeUnderTabs(choiceTemplate);
    if (choiceTemplate) {
        // What the player sees is this clone; the layout it came from stays hidden. The clone
        // stands at two thirds of the free height: 960 - 130 - 200 leaves 630, which puts it at
        // 420.
        choicePanel = widget_clone(choiceTemplate);
        if (choicePanel) {
            choicePanel->setPositionY((size.height - chatTabButtonHeight - choicePanel->getContentSize().height) / 3 *
                                      2);
            choicePanel->setVisible(false);
            choiceButton = ui_get_child_widget(choicePanel, "Button_1");
            game::ui::setButtonText(choicePanel, "Button_1", "B100286");
            game::ui::setText(choicePanel, "Label_txt", "205908");
            addChild(choicePanel, kChatLayoutZOrder);
        }
    }
    createPanel = loadChatLayout(kChatCreateLayout, kChatLayoutZOrder);
    placeUnderTabs(createPanel);
    if (createPanel) {
        game::ui::fill(createPanel, {Fill::key("Label_top1", "205901"), Fill::key("Label_txt", "205902"),
                                     Fill::key("Label_top2", "205903")});
        createIntroText = ui_get_child_text(createPanel, "Label_txt");
        if (createIntroText) createIntroText->setLineBreakWithoutSpace(true);
        createButton = ui_get_child_widget(createPanel, "Button_new");
        game::ui::setButtonText(createPanel, "Button_new", "B100293");
        // Starts off because the name is still empty. The name input added below turns the button
        // on through its rule once the trimmed text has three bytes.
        setChatBright(createButton, false);
        // The limits shown, 64 and 256, repeat the maxLength of the inputs' rules in
        // ChatEditBoxWidget.cpp. A change to one has to be made in the other as well.
        game::ui::setText(createPanel, "Label_s1", "205904", "%s", "64");
        game::ui::setText(createPanel, "Label_s2", "205904", "%s", "256");
        roomNameInput = addRoomInput<RoomNameInputWidget>(createPanel);
        welcomeCreateInput = addRoomInput<RoomWelcomeMsgInputWidget>(createPanel);
    }
    joinPanel = loadChatLayout(kChatJoinLayout, kChatLayoutZOrder);
    placeUnderTabs(joinPanel);
    if (joinPanel) {
        game::ui::fill(joinPanel, {Fill::key("Label_top", "205906"), Fill::key("Label_txt", "205907")});
        game::ui::setText(joinPanel, "Label_s", "205904", "%s", "64");
        joinButton = ui_get_child_widget(joinPanel, "Button_ok");
        game::ui::setButtonText(joinPanel, "Button_ok", "B100061");
        setChatBright(joinButton, false);
        roomJoinInput = addRoomInput<RoomJoinInputWidget>(joinPanel);
    }
    welcomePanel = loadChatLayout(kChatWelcomeLayout, kChatLayoutZOrder);
    placeUnderTabs(welcomePanel);
    if (welcomePanel) {
        game::ui::fill(welcomePanel, {Fill::key("Label_top", "206012")});
        welcomeClearButton = ui_get_child_widget(welcomePanel, "Button_left");
        welcomeSaveButton = ui_get_child_widget(welcomePanel, "Button_right");
        game::ui::setButtonText(welcomePanel, "Button_left", "B100076");
        game::ui::setButtonText(welcomePanel, "Button_right", "B100259");
        game::ui::setText(welcomePanel, "Label_s", "205904", "%s", "256");
        welcomeEditInput = addRoomInput<RoomWelcomeMsgInputWidget>(welcomePanel);
    }

    if (inputBar) {
        chatInput = ChatInputWidget::create(inputBar);
        if (chatInput) {
            addChild(chatInput, kChatLayoutZOrder);
            chatInput->setMaxLength(kMaxMessageLength);
        }
    }
    // The contacts panel lies hidden beside the window from the start, so that it hears the lists when they come.
    queueMainSceneAction([self = engine::Weak<ChatLayer>(this)](MainScene& scene) {
        // The action runs later, when the window may already be gone, hence the weak reference.
        // `contactsShown` is read at that moment and not when the action is queued, and a vanished
        // window leaves the contacts hidden.
        const ChatLayer* chat = self.get();
        if (auto* contacts = scene.getChatContactLayer<ChatContactLayer>())
            contacts->setVisible(chat && chat->contactsShown);
    });
    // A new list hangs in the touch chain from the moment it is placed. Hiding it at once takes it
    // out of the way of taps while it can already receive data.
    hideList(getPendingTableViewLayer());
    hideList(getRoomManagerTableViewLayer());
    // The chooser of the custom channel hears the contacts and rooms whenever they come.
    hideList(getUserDefinedTableViewLayer());

    observe(this, note::kUiMessageInfoUpdated, &ChatLayer::onChatUpdated);
    observe(this, note::kUiMessageSent, &ChatLayer::onMessageSent);
    observe(this, kChatMessageNotSent, &ChatLayer::onMessageNotSent);
    observe(this, note::kSfsConnectionLost, [this](engine::Payload) {
        // A lost connection loses the reply too: the wait ends, and the message shows as not sent.
        if (sendButton && isBusy(sendButton)) {
            // Ends the wait before the text goes back, so the send button can be used again
            // straight away. The busy check above keeps a lost connection from being reported as a
            // failed message when none was under way.
            RequestingSprite::removeRequestingSprite(sendButton);
            onMessageNotSent(nullptr);
        }
    });
    observe(this, note::kUiKeyboardDidShow, &ChatLayer::onKeyboardDidShow);
    observe(this, note::kUiChatBlacklistUpdated, &ChatLayer::onBlacklistUpdated);
    observe(this, note::kUiChatBlockUserFailed, &ChatLayer::onBlockUserFailed);
    observe(this, note::kUiCreateRoomOk, &ChatLayer::onShowChatRoom);
    observe(this, note::kUiJoinRoomOk, &ChatLayer::onShowChatRoom);
    observe(this, note::kUiCreateRoomFailed, &ChatLayer::onCreateRoomFailed);
    observe(this, note::kUiJoinRoomFailed, &ChatLayer::onJoinRoomFailed);
    observe(this, note::kUiRoomKickNotice, &ChatLayer::onRoomKicked);
    observe(this, note::kUiHideChatinput, &ChatLayer::onHideChatInput);
    observe(this, note::kUiShowChatinput, &ChatLayer::onShowChatInput);
    observe(this, note::kUiLeaveCustomChannleBefore, &ChatLayer::onLeaveRoomBefor);
    observe(this, note::kUiLeaveCustomChannleAfter, &ChatLayer::onLeaveRoomAfter);
    observe(this, note::kUiChatReEdit, &ChatLayer::onClickReEditBtn);
    observe(this, note::kUiChatPuzzleRankArrived, &ChatLayer::onGetRankInfo);

    suggestModifyNickname();
    return true;
}

// A tab has two looks, selected and unselected, each with a label of its own. Both get the text
// here, because selectTabs merely swaps which look is visible.
void ChatLayer::setTabTexts(engine::Widget* tab, const std::string& text) {
    if (!VERIFY(tab)) return;
    for (const char* image : {"Image_8", "Image_9"}) {
        if (engine::Widget* look = ui_get_child_widget(tab, image))
            setChatText(ui_get_child_text(look, "Label_10"), text);
    }
}

void ChatLayer::selectTabs(bool world, bool alliance, bool custom) {
    for (const auto& [tab, selected] : {std::pair{worldTab, world}, {allianceTab, alliance}, {customTab, custom}}) {
        if (!tab) continue;
        game::ui::setVisible(tab, "Image_8", selected);
        game::ui::setVisible(tab, "Image_9", !selected);
    }
}

// Restores the visibility of the main list that fits the channel. The touch chain state and the
// lists' own onShow are left alone, unlike in showList. A list that has not been built yet is null
// and is skipped.
void ChatLayer::onShow() {
    TouchChainMiddleLayer::onShow();
    setChatShown(worldList, nowChannel == kWorldPanel);
    setChatShown(allianceList, nowChannel == kAlliancePanel);
    engine::Scheduler::getInstance()->runOnMainThread([] { notify(note::kUiBottomMenuToHide); });
}

void ChatLayer::onHide() {
    TouchChainMiddleLayer::onHide();
    setChatShown(worldList, false);
    setChatShown(allianceList, false);
    engine::Scheduler::getInstance()->runOnMainThread([] { notify(note::kUiBottomMenuToShow); });
}

// Channels and lists

void ChatLayer::updateChannel(int32_t panel) {
    nowChannel = panel;
    if (sheetLoader) {
        doUpdateChannel(false);
        return;
    }
    // The load can finish after the window has been destroyed, so the callback holds a weak
    // reference and then does nothing.
    engine::Weak<ChatLayer> self(this);
    sheetLoader =
        std::make_shared<AsyncImageLoader>(kChatSheetTexture, kChatSheetPlist, [self](engine::Texture* texture) {
            if (ChatLayer* chat = self.get()) chat->onResourceLoaded(texture);
        });
}

void ChatLayer::onResourceLoaded(engine::Texture*) { doUpdateChannel(false); }

// For each channel the order is header, rows, display: the list gets its messages before it is
// shown. The getters build a list on its first use. Panels that are not message channels fall to
// the default and stay as they are, which lets the keyboard handlers call this on whatever panel
// is open.
void ChatLayer::doUpdateChannel(bool holdPosition) {
    if (worldTab) selectTabs(nowChannel == kWorldPanel, nowChannel == kAlliancePanel, false);
    switch (nowChannel) {
        case kWorldPanel:
            updateSubTab(kWorldPanel);
            tryKeepInPlace(getWorldChannelLayer(), holdPosition);
            showWorldChannelLayer();
            break;
        case kAlliancePanel:
            updateSubTab(kAlliancePanel);
            tryKeepInPlace(getAllianceChannelLayer(), holdPosition);
            showAllianceChannelLayer();
            break;
        case kPrivatePanel:
            updateSubTab(kPrivatePanel);
            tryKeepInPlace(getPrivateChannelLayer(), holdPosition);
            showCustomPanel();
            break;
        case kRoomChatPanel:
            updateSubTab(kRoomChatPanel);
            tryKeepInPlace(getRoomChatChannelLayer(), holdPosition);
            showCustomPanel();
            break;
        default: break;
    }
}

ChatTableViewLayer* ChatLayer::channelList(ChatTableViewLayer*& slot, int32_t z) { return makeList(slot, z); }

// Gives a list the whole window below the tab bar, measured from the bottom left corner, and hangs
// it in the window's touch chain. The height is fixed here from the content size, so
// `chatTabButtonHeight` has to be known before any list is built.
void ChatLayer::placeList(TouchChainNode* list, int32_t z) {
    const engine::Size size = getContentSize();
    list->setAnchorPoint(engine::anchors::kBottomLeft);
    list->setPosition({});
    list->setContentSize({size.width, size.height - chatTabButtonHeight});
    game::ui::hangInChain(this, list, z);
}

PendingTableViewLayer* ChatLayer::getPendingTableViewLayer() { return makeList(pendingList, kPendingListZOrder); }

RoomManagerTableViewLayer* ChatLayer::getRoomManagerTableViewLayer() {
    return makeList(roomManagerList, kRoomManagerListZOrder);
}

// Hides the list just when this call has built it. A later call returns the existing list
// untouched, so asking for it while it is on screen does not close it.
PrivateManagerTableViewLayer* ChatLayer::getPrivateManagerTableViewLayer() {
    if (privateManagerList) return privateManagerList;
    if (!makeList(privateManagerList, kPrivateManagerListZOrder)) return nullptr;
    hideList(privateManagerList);
    return privateManagerList;
}

UserDefinedTableViewLayer* ChatLayer::getUserDefinedTableViewLayer() {
    return makeList(userDefinedList, kUserDefinedListZOrder);
}

InviteContactTableViewLayer* ChatLayer::getInviteTableViewLayer() { return makeList(inviteList, kInviteListZOrder); }

ChatTableViewLayer* ChatLayer::getWorldChannelLayer() { return channelList(worldList, 410); }
ChatTableViewLayer* ChatLayer::getAllianceChannelLayer() { return channelList(allianceList, 420); }
ChatTableViewLayer* ChatLayer::getPrivateChannelLayer() { return channelList(privateList, 450); }
ChatTableViewLayer* ChatLayer::getRoomChatChannelLayer() { return channelList(roomChatList, 460); }

// Visibility, touch chain and the list's own onHide go together here. An invisible list left in
// the chain could still take taps meant for the one that replaced it. showList is the exact
// counterpart.
void ChatLayer::hideList(TouchChainNode* list) {
    if (!list) return;
    list->setVisible(false);
    list->setTouchChainEnabled(false);
    list->onHide();
}

void ChatLayer::showList(TouchChainNode* list) {
    if (!list) return;
    list->setVisible(true);
    list->setTouchChainEnabled(true);
    list->onShow();
}

// Shows one list and hides the others named below; a null argument hides them all. The room chat
// list is not among them, so switchMainChannel hides it itself before it comes here.
void ChatLayer::showChannelList(ChatTableViewLayer* shown) {
    if (shown) {
        showList(shown);
        shown->refresh(false);
    }
    for (TouchChainNode* list :
         std::initializer_list<TouchChainNode*>{worldList, allianceList, privateList, inviteList, pendingList,
                                                roomManagerList, privateManagerList, userDefinedList}) {
        if (list != shown) hideList(list);
    }
}

void ChatLayer::showWorldChannelLayer() {
    showChannelList(worldList);
    selectTabs(true, false, false);
}

void ChatLayer::showAllianceChannelLayer() {
    showChannelList(allianceList);
    selectTabs(false, true, false);
}

// Every panel other than the three named gives the room chat list, even one that shows no
// messages. The result is null if that list has not been built, so callers check it.
ChatTableViewLayer* ChatLayer::getCurrentChannelLayer() {
    switch (nowChannel) {
        case kWorldPanel: return worldList;
        case kAlliancePanel: return allianceList;
        case kPrivatePanel: return privateList;
        default: return roomChatList;
    }
}

void ChatLayer::tryKeepInPlace(ChatTableViewLayer* list, bool holdPosition) {
    // A rebuild that holds its place leaves a reader of older rows where they scrolled to; one who reads the newest
    // rows gets the full reload that keeps them, and any that came meanwhile, in view.
    if (list) list->updateMessages(nowChannel, false, holdPosition && !list->isBottom());
}

void ChatLayer::sendChangeChannelEvent(int32_t panel) {
    notify(note::kUiDefaultChatChannelChanged, {{"channel", panel}});
}

// The header

void ChatLayer::updateSubTab(int32_t panel) {
    setChatShown(optionsButton, false);
    setChatShown(backButton, false);
    refreshPendingAndUnreadNum();
    std::string title;
    std::string icon;
    if (panel == kWorldPanel) {
        const int32_t server = GameUser::getInstance()->getWorldServerId();
        // The name comes from the world's record if it has one. Otherwise a numbered text is used:
        // server 12 whose configuration row displays 7 is shown as 7, and without a row as 12.
        const auto world = WorldDataManager::getInstance()->getWorldServerData(server);
        if (world && !world->getServerName().empty()) {
            title = tr(world->getServerName());
        } else {
            // A kingdom that its table does not hold yet shows its own number.
            const auto row = BattleServerConfig::getBattleServerConfig(server);
            title = game::ui::getText("302600", "%d", row ? row->getShowServerId() : server);
        }
        icon = "mail_main_520";
    } else if (panel == kAlliancePanel) {
        const auto alliance = AllianceDataManager::getInstance()->getAllianceData();
        title = alliance ? tr(alliance->getName()) : "";
        icon = "mail_main_521";
    } else if (panel == kPrivatePanel) {
        // Has to run before the title is read, since it replaces `currentRoomName` with the
        // contact's present name when the contact is found.
        const bool online = lookUpPartner(false);
        title = tr(currentRoomName);
        icon = online ? "mail_main_514" : "mail_main_515";
        setChatShown(optionsButton, true);
        setChatShown(inputBar, true);
    } else if (panel == kRoomChatPanel) {
        title = tr(currentRoomName);
        icon = "mail_main_517";
        setChatShown(optionsButton, true);
    } else {
        for (const ChatHeaderRow& row : kChatHeaderRows) {
            if (row.panel != panel) continue;
            title = tr(row.title);
            icon = row.icon;
        }
        if (panel == kRoomManagerPanel || panel == kUserDefinedPanel || panel == kPrivateManagerPanel)
            setChatShown(backButton, true);
    }
    // The welcome panel has a title without an icon, so it is centred alone and the rest is
    // skipped. In a header 400 wide, a title of 120 starts at 140. The next panel shows the icon
    // again.
    if (panel == kWelcomePanel) {
        setChatText(headerTitle, tr("206008"));
        setChatShown(optionsButton, false);
        setChatShown(backButton, true);
        setChatShown(headerIcon, false);
        if (headerTitle && header) {
            headerTitle->setAnchorPoint({0, 0.5f});
            headerTitle->setPositionX((header->getContentSize().width - headerTitle->getContentSize().width) * 0.5f);
        }
        return;
    }
    setChatShown(headerIcon, true);
    setChatText(headerTitle, title);
    if (!icon.empty() && header) ui_set_image(header, "Image_pic", icon);
    centreHeader();
}

// Centres icon and title as one block. In a header 400 wide, a title of 120 and an icon of 40
// leave 240: the icon starts at 120, the title at 160, and 120 stays free on the right. The widths
// depend on the text and image, so both have to be set first.
void ChatLayer::centreHeader() {
    if (!header || !headerTitle || !headerIcon) return;
    const float title = headerTitle->getContentSize().width;
    const float icon = headerIcon->getContentSize().width;
    headerIcon->setAnchorPoint({0, 0.5f});
    headerTitle->setAnchorPoint({0, 0.5f});
    const float iconX = (header->getContentSize().width - title - icon) * 0.5f;
    headerIcon->setPositionX(iconX);
    headerTitle->setPositionX(icon + iconX);
}

// Returns whether the private chat's partner is online, and refreshes the partner's name on the
// way. Without a contacts panel the stored `memberIfOnline` answers. A known `currentRoomId` that
// is not among the contacts counts as offline; an empty one falls back to the contact chosen in
// the panel. `writeBack` also makes the partner that panel's choice.
bool ChatLayer::lookUpPartner(bool writeBack) {
    ChatContactLayer* contacts = getContactLayer(false);
    if (!contacts) return memberIfOnline != 0;
    int32_t tag = contacts->findContact(currentRoomId);
    if (tag >= 0) {
        currentRoomName = contacts->contactName(tag);
        if (writeBack) contacts->setSubTabUID(currentRoomId);
        return contacts->contactOnlineFlag(tag) == 1;
    }
    if (!currentRoomId.empty()) return false;
    tag = contacts->findContact(contacts->getSubTabUID());
    return tag >= 0 && contacts->contactOnlineFlag(tag) == 1;
}

// With `make` false the panel is just looked up among the scene's screens and may be null, so
// reading a count or a name does not bring it into being.
ChatContactLayer* ChatLayer::getContactLayer(bool make) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return nullptr;
    if (make) return scene->getChatContactLayer<ChatContactLayer>();
    return dynamic_cast<ChatContactLayer*>(scene->find(ScreenId::ChatContactLayer));
}

void ChatLayer::toggleContacts() {
    if (contactsShown) {
        logChatClick("contactBtn_click", "contactLayer_hide");
        setPositionX(0);
        setChatShown(inputBar, nowChannel != kInvitePanel);
        contactsShown = false;
        showContacts(false);
    } else {
        logChatClick("contactBtn_click", "contactLayer_show");
        // Slides the window right by four fifths of its width: a window 640 wide moves to 512 and
        // leaves a strip of 128 on screen. A tap on that strip brings it back, see onClick.
        setPositionX(getContentSize().width / 5 * 4);
        setChatShown(inputBar, false);
        contactsShown = true;
        showContacts(true);
    }
}

void ChatLayer::showContacts(bool on) {
    // `on` is passed as `make` too: showing may create the panel, while hiding one that does not
    // exist does nothing.
    if (ChatContactLayer* contacts = getContactLayer(on)) contacts->setVisible(on);
}

// Refreshes the header of an open private chat from the contacts panel. Other panels return early,
// since their headers do not depend on a contact's name or online state. The partner is also
// written back as the panel's choice.
void ChatLayer::updateSubTab() {
    ChatLayer* chat = shown();
    if (!chat || chat->nowChannel != kPrivatePanel) return;
    const bool online = chat->lookUpPartner(true);
    setChatText(chat->headerTitle, tr(chat->currentRoomName));
    if (chat->header) ui_set_image(chat->header, "Image_pic", online ? "mail_main_514" : "mail_main_515");
}

// The green badge counts contacts online. The red one adds invitations to unread messages: 3
// pending and 4 unread show 7. A count below 1 hides its badge, and a contacts panel that does not
// exist counts as 0.
void ChatLayer::refreshPendingAndUnreadNum() {
    ChatLayer* chat = shown();
    if (!chat) return;
    const ChatContactLayer* contacts = chat->getContactLayer(false);
    const int32_t online = contacts ? contacts->getOnlineNum() : 0;
    const PendingTableViewLayer* pending = chat->getPendingTableViewLayer();
    const int32_t unread = (pending ? pending->getPendingNum() : 0) + (contacts ? contacts->getTotalUnreadMsgNum() : 0);
    const auto badge = [](engine::Widget* shownBadge, const char* label, int32_t count) {
        if (!shownBadge) return;
        shownBadge->setVisible(count >= 1);
        if (count >= 1) game::ui::fill(shownBadge, {Fill::text(label, tr(std::to_string(count)))});
    };
    badge(chat->greenBadge, "Label_g", online);
    badge(chat->redBadge, "Label_red", unread);
}

// Taps

void ChatLayer::logChatClick(const std::string& event, const std::string& detail) {
    ValueMap params{{"0", "click"}, {"1", runtimeTypeName(typeid(*this))}, {"2", event}};
    if (!detail.empty()) params["3"] = detail;
    VAZIZO::getInstance()->logEventByWebsocket(params);
}

// The header, the event and `lastMainChannel` are updated even when the tab is already selected;
// the rest runs just for a real change. Private and room lists are hidden here before the main
// list appears, and their messages are requested anew.
void ChatLayer::switchMainChannel(int32_t panel) {
    const bool world = panel == kWorldPanel;
    updateSubTab(panel);
    sendChangeChannelEvent(panel);
    lastMainChannel = panel;
    if (nowChannel == panel) return;
    nowChannel = panel;
    if (privateList) {
        hideList(privateList);
        UserManager::getInstance()->doGetMessageList(kPrivateChannel, "", "");
    }
    setChatShown(inputBar, true);
    hideCustomPanels();
    if (roomChatList) {
        hideList(roomChatList);
        UserManager::getInstance()->doGetMessageList(kRoomChannel, "", "");
    }
    ChatTableViewLayer* list = world ? worldList : allianceList;
    if (list) {
        world ? showWorldChannelLayer() : showAllianceChannelLayer();
    } else {
        updateChannel(panel);
        // updateChannel may still be waiting for the sprite sheet, so the other main list is
        // hidden now and does not stay on screen until the load ends.
        hideList(world ? allianceList : worldList);
    }
}

void ChatLayer::hideCustomPanels() {
    for (engine::Node* node : std::initializer_list<engine::Node*>{choiceTemplate, choicePanel, createPanel, joinPanel,
                                                                   welcomePanel, emptyTip, searchWidget}) {
        setChatShown(node, false);
    }
    // The invite list goes through hideList, as it hangs in the touch chain and would still take
    // taps if it were merely invisible. The other items are plain nodes.
    hideList(inviteList);
}

// Tries the targets in a fixed order and stops at the first that takes the tap. An open command
// menu comes before everything: a tap beside it closes it and does nothing else. A return of false
// means that nothing here used the tap.
bool ChatLayer::onClick(engine::Touch* touch) {
    if (commandWidget && commandWidget->isVisible()) {
        if (commandWidget->onClick(touch)) return true;
        commandWidget->setVisible(false);
        return true;
    }
    if (closeButton && ui_is_clicked(closeButton, touch)) {
        logChatClick("closeChatLayerBtn_click");
        if (MainScene* scene = getMainScene()) scene->closeChatLayer();
        return true;
    }
    if (contactsButton && ui_is_clicked(contactsButton, touch)) {
        toggleContacts();
        return true;
    }
    if (worldTab && ui_is_clicked(worldTab, touch)) {
        logChatClick("worldBtn_click");
        switchMainChannel(kWorldPanel);
        return true;
    }
    if (allianceTab && ui_is_clicked(allianceTab, touch)) {
        logChatClick("worldBtn_click");
        // A player who cannot use the alliance's functions gets the invitation to join one, and
        // the window stays on its present channel.
        if (!ui_can_use_alliance_function(false)) {
            engine::Scheduler::getInstance()->runOnMainThread([] {
                VAZIZO::getInstance()->logEventByWebsocket(
                    {{"0", "click"}, {"1", "ChatLayer"}, {"2", "joinAlliance_show"}});
                CommonPopupLayer::showJoinAllianceBenefit();
            });
            return true;
        }
        switchMainChannel(kAlliancePanel);
        return true;
    }
    if (customTab && ui_is_clicked(customTab, touch)) {
        const LocalDataManager* local = LocalDataManager::getInstance();
        const int32_t type = local->getUserDefinedRoomType();
        if (type == kPrivateChannel) {
            currentRoomName = local->getUserDefinedRoomName();
            currentRoomId = local->getUserDefinedRoomId();
            // The messages kept for the previous conversation are dropped before the new ones are
            // requested, so that rows of two partners do not mix. The room id is set first,
            // because the request carries it.
            ChatDataManager::getInstance()->clearPrivateMessageDatas();
            UserManager::getInstance()->doGetMessageList(kPrivateChannel, "", currentRoomId);
            getPrivatePanel();
            sendChangeChannelEvent(kPrivatePanel);
            logChatClick("customBtn_click", "showCustomPanel_3");
        } else if (type == kRoomChannel) {
            currentRoomName = local->getUserDefinedRoomName();
            currentRoomId = local->getUserDefinedRoomId();
            createRoomUid = local->getUserDefinedRoomCreateUid();
            ChatDataManager::getInstance()->clearRoomChatMessageDatas();
            UserManager::getInstance()->doGetMessageList(kRoomChannel, currentRoomId, "");
            getRoomChatPanel();
            sendChangeChannelEvent(kRoomChatPanel);
            logChatClick("customBtn_click", "showCustomPanel_6");
        } else if (type == 0) {
            // Nothing has been saved for this tab yet, so the panel that offers the choice opens.
            // There is no conversation to write to, which is why the input bar goes away.
            nowChannel = kChoicePanel;
            setChatShown(choicePanel, true);
            updateSubTab(kChoicePanel);
            showCustomPanel();
            updateCustomButton();
            setChatShown(inputBar, false);
            sendChangeChannelEvent(kChoicePanel);
            logChatClick("customBtn_click", "showCustomPanel_10");
        }
        return true;
    }
    if (onClickSendBtn(touch)) return true;
    // A tap on the window itself, which lies to the right of the uncovered contacts panel.
    if (contactsShown && isVisible() && ui_get_rect(this).contains(convertTouchToNodeSpaceAR(touch))) {
        setPositionX(0);
        setChatShown(inputBar, nowChannel != kInvitePanel && nowChannel != kPendingPanel);
        contactsShown = false;
        showContacts(false);
        return true;
    }
    if (searchWidget && searchWidget->isVisible() && searchWidget->onClick(touch)) return true;
    if (createButton && createPanel && createPanel->isVisible() && ui_button_is_clicked(createButton, touch)) {
        logChatClick("createRoomBtn_click");
        // While a request is under way, further taps are swallowed, so one room is not created
        // twice. The length is tested again below in bytes, although the button is normally off
        // for a shorter name.
        if (isBusy(createButton) || !roomNameInput) return true;
        const std::string name = trimmedRoomText(roomNameInput);
        if (name.size() < RoomInputWidget::kMinimumLength) {
            WindowController::getInstance()->showAlertWindow("W10011", "W60024");
            return true;
        }
        // The wait starts before the request, so an answer cannot arrive ahead of it. The
        // notification that ends it is also the one init binds to onShowChatRoom.
        showBusy(createButton, note::kUiCreateRoomOk);
        UserManager::getInstance()->doCreateChatRoom(name, welcomeCreateInput ? welcomeCreateInput->getText() : "");
        return true;
    }
    if (joinButton && joinPanel && joinPanel->isVisible() && ui_button_is_clicked(joinButton, touch)) {
        logChatClick("joinRoomBtn_click");
        if (isBusy(joinButton) || !roomJoinInput) return true;
        const std::string name = trimmedRoomText(roomJoinInput);
        if (name.size() < RoomInputWidget::kMinimumLength) {
            WindowController::getInstance()->showAlertWindow("A200010", "W60024");
            return true;
        }
        showBusy(joinButton, note::kUiJoinRoomOk);
        UserManager::getInstance()->doJoinChatRoom(name);
        return true;
    }
    if (optionsButton && optionsButton->isVisible() && ui_button_is_clicked(optionsButton, touch)) {
        if (nowChannel == kRoomChatPanel) {
            setChatShown(inputBar, false);
            updateSubTab(kRoomManagerPanel);
            // showCustomPanel takes no argument, so the channel has to be changed before the call.
            // The same order holds for the other panels that are opened this way.
            nowChannel = kRoomManagerPanel;
            showCustomPanel();
            if (RoomManagerTableViewLayer* manager = getRoomManagerTableViewLayer()) manager->firstShow();
            logChatClick("opBtn_inCustomRoom_click", "showCustomPanel_8");
            return true;
        }
        if (nowChannel == kPrivatePanel) {
            setChatShown(inputBar, false);
            updateSubTab(kPrivateManagerPanel);
            if (PrivateManagerTableViewLayer* manager = getPrivateManagerTableViewLayer()) manager->updateView();
            nowChannel = kPrivateManagerPanel;
            showCustomPanel();
            logChatClick("opBtn_inCustomRoom_click", "showCustomPanel_12");
            return true;
        }
    }
    if (backButton && backButton->isVisible() && ui_button_is_clicked(backButton, touch)) {
        // Where the back button leads from each panel. The room manager has a back button but no
        // entry here, so it drops through the loop to the code that reopens the room's chat with
        // freshly requested messages.
        static constexpr std::pair<int32_t, int32_t> kBack[] = {{kPrivateManagerPanel, kPrivatePanel},
                                                                {kUserDefinedPanel, kChoicePanel},
                                                                {kWelcomePanel, kRoomManagerPanel}};
        for (const auto& [from, to] : kBack) {
            if (nowChannel != from) continue;
            updateSubTab(to);
            nowChannel = to;
            showCustomPanel();
            logChatClick("backBtn_inCustomRoom_click", "showCustomPanel_" + std::to_string(to));
            return true;
        }
        ChatDataManager::getInstance()->clearRoomChatMessageDatas();
        UserManager::getInstance()->doGetMessageList(kRoomChannel, currentRoomId, "");
        getRoomChatPanel();
        logChatClick("backBtn_inCustomRoom_click", "showCustomPanel_6");
        return true;
    }
    if (choiceButton && choicePanel && choicePanel->isVisible() && ui_button_is_clicked(choiceButton, touch)) {
        logChatClick("addContactorRoomBtn_click");
        nowChannel = kUserDefinedPanel;
        updateSubTab(kUserDefinedPanel);
        getRoomUserDefinedPanel();
        return true;
    }
    if (welcomePanel && welcomePanel->isVisible()) {
        if (welcomeClearButton && ui_button_is_clicked(welcomeClearButton, touch)) {
            // Empties the input without saving. setText also reports the count, so the counter
            // shows the full 256 again.
            if (welcomeEditInput) welcomeEditInput->setText("");
            return true;
        }
        if (welcomeSaveButton && ui_button_is_clicked(welcomeSaveButton, touch)) {
            logChatClick("editWelcomMsgBtn_click");
            if (welcomeEditInput) {
                UserManager::getInstance()->doUpdateRoomWelcomeMsg(currentRoomId, welcomeEditInput->getText());
                // Emptied while `nowChannel` is still the welcome panel: the input's rule picks
                // the counter by channel and would otherwise write to that of the create panel.
                welcomeEditInput->setText("");
            }
            updateSubTab(kRoomManagerPanel);
            nowChannel = kRoomManagerPanel;
            showCustomPanel();
            return true;
        }
    }
    return false;
}

// Sending

bool ChatLayer::onClickSendBtn(engine::Touch* touch) {
    if (!sendButton || !ui_button_is_clicked(sendButton, touch)) return false;
    if (isBusy(sendButton) || !chatInput) return true;
    const std::string text = chatInput->getText();
    if (text.empty()) return true;
    // A recalled message and a shared report answer under the same name: the wait ends on the message's own answer.
    showBusy(sendButton, BusyNotifications{.reply = note::kUiMessageSent,
                                           .error = note::kUiMessageSentError,
                                           .errorRelay = kChatMessageNotSent,
                                           .timeoutRelay = kChatMessageNotSent,
                                           .targetKey = note::kMessageAnswerKey,
                                           .target = note::kSendMessageCommand});
    // Kept before the input is emptied, since onMessageNotSent takes the text from here if the
    // send fails. One send runs at a time, so one copy is enough.
    unsentText = text;
    UserManager* users = UserManager::getInstance();
    if (nowChannel == kRoomChatPanel) {
        users->doSendMessage(kRoomChannel, text.c_str(), currentRoomId, "", "");
    } else if (nowChannel == kPrivatePanel) {
        // The partner is the one whose conversation is shown: the contacts panel's last choice may be another.
        users->doSendMessage(kPrivateChannel, text.c_str(), "", currentRoomId, "");
    } else {
        // Passes the panel number as the channel number, so the world and alliance panels have to
        // keep the same values as their channels.
        users->doSendMessage(nowChannel, text.c_str(), "", "", "");
    }
    chatInput->setText("");
    chatInput->updateTextNum();
    chatInput->updateSize();
    logChatClick("sendMsgBtn_click");
    return true;
}

void ChatLayer::onMessageSent(engine::Payload payload) {
    // Only a sent message's answer means that the text being sent went; a recall's or a shared report's does not.
    const ValueMap* answer = payload.as<ValueMap>();
    if (!answer || try_get_string_value(*answer, note::kMessageAnswerKey) != note::kSendMessageCommand) return;
    unsentText.clear();
}

// An empty `unsentText` means that no send is open, which makes a second failure report harmless.
// If the player has typed something new in the meantime, the old text is not put back over it, but
// the alert still appears.
void ChatLayer::onMessageNotSent(engine::Payload) {
    if (unsentText.empty()) return;
    // The text goes back into an empty input, so that nothing typed is lost, and the player is told.
    if (chatInput && chatInput->getText().empty()) {
        chatInput->setText(unsentText);
        chatInput->updateTextNum();
        chatInput->updateSize();
    }
    unsentText.clear();
    WindowController::getInstance()->showAlertWindow("W10000", kChatNotSentKey);
}

// A positive offset moves the tab bar down from the top, and 0 puts it back where init placed it.
void ChatLayer::changeTabPos(float offset) {
    if (tabBar) tabBar->setPositionY(getContentSize().height - chatTabButtonHeight - offset);
}

void ChatLayer::changeSenderPos(float y) {
    if (inputBar) inputBar->setPositionY(y);
}

bool ChatLayer::isIMEOpening() const { return chatInput && chatInput->isIMEOpening(); }

// Notifications

void ChatLayer::onChatUpdated(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    if (!containsKey(params, "chat_channel")) return;
    const int32_t channel = try_get_int_value(params, "chat_channel");
    if (channel == kWorldChannel && nowChannel == kWorldPanel) {
        tryKeepInPlace(worldList, false);
        showWorldChannelLayer();
    } else if (channel == kAllianceChannel && nowChannel == kAlliancePanel) {
        tryKeepInPlace(allianceList, false);
        showAllianceChannelLayer();
    } else if (channel == kPrivateChannel && nowChannel == kPrivatePanel) {
        tryKeepInPlace(privateList, false);
        showCustomPanel();
    } else if (channel == kRoomChannel && nowChannel == kRoomChatPanel) {
        tryKeepInPlace(roomChatList, false);
        getRoomChatPanel();
    }
}

// A changed blacklist affects rows that are already loaded, so the list is rebuilt, this time
// holding the place of a reader who has scrolled back. The command menu is closed as well.
void ChatLayer::onBlacklistUpdated(engine::Payload) {
    hideCommandWidget();
    if (nowChannel == kAlliancePanel) {
        tryKeepInPlace(allianceList, true);
        showAllianceChannelLayer();
    } else if (nowChannel == kWorldPanel) {
        tryKeepInPlace(worldList, true);
        showWorldChannelLayer();
    }
}

// Puts an earlier text back into the input for editing and replaces whatever was typed there. A
// payload that is not a string is ignored. The counter and the size are updated by hand, as after
// the other setText calls on this input.
void ChatLayer::onClickReEditBtn(engine::Payload payload) {
    const std::string* text = payload.as<std::string>();
    if (!text || !chatInput) return;
    chatInput->openKeyboard();
    chatInput->setText(*text);
    chatInput->updateTextNum();
    chatInput->updateSize();
}

void ChatLayer::onKeyboardDidShow(engine::Payload) { hideCommandWidget(); }

void ChatLayer::onBlockUserFailed(engine::Payload) { hideCommandWidget(); }

void ChatLayer::hideCommandWidget() {
    if (commandWidget) commandWidget->setVisible(false);
}

void ChatLayer::onHideChatInput(engine::Payload) { setChatShown(inputBar, false); }

void ChatLayer::onShowChatInput(engine::Payload) { setChatShown(inputBar, true); }

// The command menu

void ChatLayer::initCommandWidget() {
    if (commandWidget) return;
    commandWidget = ChatCommandWidget::create();
    if (!commandWidget) return;
    commandWidget->setLocalZOrder(kChatCommandZOrder);
    commandWidget->setVisible(false);
    // The menu is a child of this window, so the callback can hold a plain `this`.
    commandWidget->translateCallback = [this](MessageData& message) { onTranslateClicked(message); };
    commandWidget->setPosition({0, 0});
    addChild(commandWidget);
}

void ChatLayer::updateCommand(MessageData& message) {
    initCommandWidget();
    if (!commandWidget) return;
    commandWidget->updateCommand(nowChannel, message);
    commandWidget->setVisible(true);
    logChatClick("chatCommand_show");
}

void ChatLayer::updateRoomMemberCommand(const std::string& uid, int32_t level, const std::string& nickname,
                                        const std::string& allianceId) {
    initCommandWidget();
    if (!commandWidget) return;
    commandWidget->updateMemberCommand(nowChannel, uid, level, nickname, allianceId);
    commandWidget->setVisible(true);
}

// Creates the menu if need be, so that levels which arrive before the menu was first opened are
// not lost.
void ChatLayer::setAuthLevelForChatLayer(const std::map<std::string, int32_t>& levels) {
    initCommandWidget();
    if (commandWidget) commandWidget->setAuthLevelForChatLayer(levels);
}

void ChatLayer::onTranslateClicked(MessageData& message) {
    if (ChatTableViewLayer* list = getCurrentChannelLayer()) list->onTranslateClicked(message);
}

// The puzzle ranking

void ChatLayer::openMiniGameRankWidget(int32_t puzzleId, const std::string& targetRank) {
    // The ranking waits on a node of its own over the whole window, apart from the player search's wait on the window,
    // so that neither holds the other back nor drops the other's late reply. It ends on the ranking, a refusal, 30
    // seconds or the close.
    if (!rankWait) {
        rankWait = engine::Node::create();
        if (!rankWait) return;
        rankWait->setContentSize(getContentSize());
        addChild(rankWait, kRankLayerOrder);
    }
    // A second request is dropped while the first still waits, even if it names another puzzle.
    if (isBusy(rankWait)) return;
    // The window listens to the relayed name and not to the reply itself, so a ranking that some
    // other screen asked for does not open over the chat.
    showBusy(rankWait,
             BusyNotifications{.reply = note::kUiGetPuzzleGameRank, .okRelay = note::kUiChatPuzzleRankArrived});
    UserManager::getInstance()->doGetPuzzleGameRank(puzzleId, targetRank);
}

// Builds the ranking on the first answer and refills it on later ones. It stands above the chat
// and swallows touches, so the window below does not react while it is up.
void ChatLayer::onGetRankInfo(engine::Payload payload) {
    if (!payload) return;
    if (!rankLayer) {
        rankLayer = MiniGameRankLayer::create();
        if (!rankLayer) return;
        if (rankLayer->shareButton) rankLayer->shareButton->setVisible(false);
        // Its return button hides it and gives the chat its input back.
        rankLayer->onReturned = [this] {
            // Undoes what the end of onGetRankInfo does. The flag and the edit box change
            // together, so the input is usable again exactly when the ranking counts as closed.
            rankShown = false;
            if (chatInput) chatInput->editBoxEnabled(true);
        };
        rankLayer->setTouchChainPriority(kRankLayerOrder);
        rankLayer->setTouchBeganSwallowing(true);
        rankLayer->setTouchEndedSwallowing(true);
        addChild(rankLayer, kRankLayerOrder, kRankLayerOrder);
        addTouchChainNode(rankLayer);
    }
    // Copied because refreshRankData takes a pointer to a map that it may change, while the
    // payload is read through a constant reference.
    ValueMap reply = paramsOf(payload);
    rankLayer->refreshRankData(&reply);
    rankLayer->setVisible(true);
    rankShown = true;
    if (chatInput) chatInput->editBoxEnabled(false);
}

bool ChatLayer::isOpenMiniGameRankWidget() { return rankShown; }

// Offers a rename to a player whose name contains '#'; other names return at once. Confirming
// opens the purchase of the rename item, and the rename screen follows from that window's
// callback.
void ChatLayer::suggestModifyNickname() {
    if (GameUser::getInstance()->getUserName().find('#') == std::string::npos) return;
    WindowController::getInstance()->showConfirmWindow(
        "W600006", "W600007", engine::call([] {
            ItemController::getInstance()->showBuyItemConfigWnd(
                kChatRenameItem,
                [] {
                    const auto item = ItemConfig::getItemConfig(kChatRenameItem);
                    const auto owned = GameUser::getInstance()->getItem(kChatRenameItem);
                    const bool held = owned && owned->getCount() >= 1;
                    // Goes on if at least one item is held or the coins cover its price. With none
                    // held and a price of 200, hasEnoughCoins(200) decides; with none held and no
                    // configuration for the item, nothing opens.
                    if (!held && !(item && hasEnoughCoins(item->getPrice()))) return;
                    // Queued for the main scene. The mode is set before the screen is shown, so it
                    // appears ready for a user's name.
                    queueMainSceneAction([](MainScene& scene) {
                        if (ChangeNameLayer* rename = scene.getChangeNameLayer())
                            rename->setMode(ChangeNameLayer::UserName);
                        scene.showChangeNameLayer();
                    });
                },
                1, "");
        }),
        {.okText = "B100049", .cancelText = "B100034"});
}

// The room state of the scene's window

std::string ChatLayer::getCurrentRoomId() {
    // This getter and those below return an empty string or 0 when the scene has no chat window,
    // so such a result does not prove that no room is selected.
    ChatLayer* chat = shown();
    return chat ? chat->currentRoomId : "";
}

void ChatLayer::setCurrentRoomId(const std::string& id) {
    // Without a window the value is dropped and not kept for later. The window has to exist before
    // the setters in this group are called.
    if (ChatLayer* chat = shown()) chat->currentRoomId = id;
}

std::string ChatLayer::getCurrentRoomName() {
    ChatLayer* chat = shown();
    return chat ? chat->currentRoomName : "";
}

void ChatLayer::setCurrentRoomName(const std::string& name) {
    if (ChatLayer* chat = shown()) chat->currentRoomName = name;
}

void ChatLayer::setCreateRoomUid(const std::string& uid) {
    if (ChatLayer* chat = shown()) chat->createRoomUid = uid;
}

std::string ChatLayer::getCurrentMemberName() {
    ChatLayer* chat = shown();
    return chat ? chat->currentMemberName : "";
}

void ChatLayer::setCurrentMemberName(const std::string& name) {
    if (ChatLayer* chat = shown()) chat->currentMemberName = name;
}

int32_t ChatLayer::getMemberIfOnline() {
    ChatLayer* chat = shown();
    return chat ? chat->memberIfOnline : 0;
}

void ChatLayer::setMemberIfOnline(int32_t online) {
    if (ChatLayer* chat = shown()) chat->memberIfOnline = online;
}
