#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/SearchWidget.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class ImageView;
class Text;
class Texture;
class Touch;
class Widget;
}  // namespace engine

class AsyncImageLoader;
class ChatCommandWidget;
class ChatContactLayer;
class ChatInputWidget;
class InviteContactTableViewLayer;
class PendingTableViewLayer;
class RoomManagerTableViewLayer;
class PrivateManagerTableViewLayer;
class UserDefinedTableViewLayer;
class RoomInputWidget;
class ChatTableViewLayer;
class MainScene;
class MessageData;
class MiniGameRankLayer;

/// The chat window: a tab bar of the world, alliance and custom channels, a header naming what is shown, one list per
/// channel, the input bar with its send button, and the panels of rooms and contacts behind the custom tab. One panel
/// is shown at a time; its number is the window's current channel.
class ChatLayer : public TouchChainMiddleLayer, public SearchDelegate {
public:
    /// The window's panels.
    enum Panel : int32_t {
        kWorldPanel = 0,
        kAlliancePanel = 1,
        kRoomPanel = 2,
        kPrivatePanel = 3,
        kInvitePanel = 4,
        kPendingPanel = 5,
        kRoomChatPanel = 6,
        kRoomJoinPanel = 7,
        kRoomManagerPanel = 8,
        kWelcomePanel = 9,
        kChoicePanel = 10,
        kUserDefinedPanel = 11,
        kPrivateManagerPanel = 12,
    };
    /// The channels of the server that the panels' messages travel on.
    enum ServerChannel : int32_t { kWorldChannel = 0, kAllianceChannel = 1, kRoomChannel = 2, kPrivateChannel = 3 };
    static constexpr int32_t kMaxMessageLength = 500;
    static constexpr int32_t kSearchMaxLetters = 50;
    static constexpr int32_t kSearchMinLetters = 3;
    static constexpr int32_t kInputZOrder = 500;

    /// The height of the tab bar: every list and panel is as high as the window less this.
    static inline float chatTabButtonHeight = 0;

    static ChatLayer* create() { return createScreen<ChatLayer>(); }
    ~ChatLayer() override;
    bool init();
    bool onClick(engine::Touch* touch) override;
    bool isSelfWindowShowing() override { return false; }
    void onShow() override;
    void onHide() override;
    /// The window covers both menus while it is in front.
    bool hidesBottomMenu(bool) override { return true; }
    bool hidesTopMenu(bool) override { return true; }
    MainScene* getMainScene();

    // Channels and lists
    void updateChannel(int32_t panel);
    void doUpdateChannel(bool holdPosition);
    void onResourceLoaded(engine::Texture* texture);
    ChatTableViewLayer* getWorldChannelLayer();
    ChatTableViewLayer* getAllianceChannelLayer();
    ChatTableViewLayer* getPrivateChannelLayer();
    ChatTableViewLayer* getRoomChatChannelLayer();
    void showWorldChannelLayer();
    void showAllianceChannelLayer();
    ChatTableViewLayer* getCurrentChannelLayer();
    InviteContactTableViewLayer* getInviteTableViewLayer();
    PendingTableViewLayer* getPendingTableViewLayer();
    RoomManagerTableViewLayer* getRoomManagerTableViewLayer();
    PrivateManagerTableViewLayer* getPrivateManagerTableViewLayer();
    UserDefinedTableViewLayer* getUserDefinedTableViewLayer();
    /// The contacts panel beside the window; made first when `make`.
    ChatContactLayer* getContactLayer(bool make);
    /// Slides the window aside to uncover the contacts panel, or back over it.
    void toggleContacts();
    bool isContactsShown() const { return contactsShown; }
    void showContacts(bool on);
    void tryKeepInPlace(ChatTableViewLayer* list, bool holdPosition);
    int32_t getNowChannel() const { return nowChannel; }
    bool inCustomChannel() const { return nowChannel == kInvitePanel; }
    static int32_t getRoomChannel() { return kRoomChannel; }
    static int32_t getCustomChannel() { return kPrivatePanel; }
    static int32_t getInviteChannel() { return kInvitePanel; }
    static int32_t getPendingChannel() { return kPendingPanel; }
    static int32_t getRoomChatChannel() { return kRoomChatPanel; }
    static int32_t getRoomJoinChannel() { return kRoomJoinPanel; }
    void updateSubTab(int32_t panel);
    void updateSubTab();
    void sendChangeChannelEvent(int32_t panel);

    // Input and keyboard
    bool onClickSendBtn(engine::Touch* touch);
    void changeTabPos(float offset);
    void changeSenderPos(float y);
    void setTableViewH(float height) { tableViewH = height; }
    float getTableViewH() const { return tableViewH; }
    bool isIMEOpening() const;
    void initInputStatus() {}
    ChatInputWidget* getChatInput() const { return chatInput; }
    RoomInputWidget* getRoomNameInput() const { return roomNameInput; }
    RoomInputWidget* getRoomJoinInput() const { return roomJoinInput; }
    RoomInputWidget* getWelcomeEditInput() const { return welcomeEditInput; }
    RoomInputWidget* getWelcomeCreateInput() const { return welcomeCreateInput; }

    // The command menu
    void initCommandWidget();
    void updateCommand(MessageData& message);
    void updateRoomMemberCommand(const std::string& uid, int32_t level, const std::string& nickname,
                                 const std::string& allianceId);
    void setAuthLevelForChatLayer(const std::map<std::string, int32_t>& levels);
    void onTranslateClicked(MessageData& message);
    ChatCommandWidget* getCommandWidget() const { return commandWidget; }

    // Counters, room state and the puzzle ranking
    void refreshPendingAndUnreadNum();
    static std::string getCurrentRoomId();
    static void setCurrentRoomId(const std::string& id);
    static std::string getCurrentRoomName();
    static void setCurrentRoomName(const std::string& name);
    static void setCreateRoomUid(const std::string& uid);
    static std::string getCurrentMemberName();
    static void setCurrentMemberName(const std::string& name);
    static int32_t getMemberIfOnline();
    static void setMemberIfOnline(int32_t online);
    int32_t getCurrentRoomMyAuth() const { return currentRoomMyAuth; }
    void setCurrentRoomMyAuth(int32_t level) { currentRoomMyAuth = level; }
    void openMiniGameRankWidget(int32_t puzzleId, const std::string& targetRank);
    bool isOpenMiniGameRankWidget();
    void suggestModifyNickname();

    // Rooms, private chats and the custom tab
    void showCustomPanel();
    void showCustomPanel(int32_t panel);
    static void getRoomCreatePanel();
    static void getPrivatePanel();
    static void getInvitePanel();
    static void getPendingPanel();
    static void getRoomChatPanel();
    static void getRoomJoinPanel();
    static void getRoomUserDefinedPanel();
    static void getEditWelcomeMsgPanel();
    void doDeleteChatRoom();
    void doLeaveChatRoom();
    void doLeaveCustomRoom();
    void removeUserDefineChannel();
    void removeContact();
    void updateCustomButton();
    void updateRoomNameCharNum(int32_t count);
    void updateRoomWelcomeCharNum(int32_t count);
    void updateRoomJoinCharNum(int32_t count);
    void updateRoomWelcomeReditCharNum(int32_t count);
    void showCreateRoomButton(bool on);
    void showJoinRoomButton(bool on);
    void doWhenEditBoxReturn(const std::string& text) override;
    void doWhenClickCancel() override;

    // What the notifications do
    void onChatUpdated(engine::Payload payload);
    void onMessageSent(engine::Payload payload);
    void onMessageNotSent(engine::Payload payload);
    void onBlacklistUpdated(engine::Payload payload);
    void onClickReEditBtn(engine::Payload payload);
    void onKeyboardDidShow(engine::Payload payload);
    void onBlockUserFailed(engine::Payload payload);
    void onHideChatInput(engine::Payload payload);
    void onShowChatInput(engine::Payload payload);
    void onGetRankInfo(engine::Payload payload);
    void onShowChatRoom(engine::Payload payload);
    void onCreateRoomFailed(engine::Payload payload);
    void onJoinRoomFailed(engine::Payload payload);
    void onRoomKicked(engine::Payload payload);
    void onLeaveRoomBefor(engine::Payload) {}
    void onLeaveRoomAfter(engine::Payload payload);

    engine::Widget* getInputBar() const { return inputBar; }
    engine::Widget* getTabBar() const { return tabBar; }
    engine::Widget* getSendButton() const { return sendButton; }
    engine::Widget* getContactsButton() const { return contactsButton; }
    /// The text of the last message that went out and has not been answered yet.
    const std::string& getUnsentText() const { return unsentText; }

private:
    /// The chat window that the scene holds, which the static operations act on.
    static ChatLayer* shown();
    engine::Widget* loadChatLayout(const std::string& name, int32_t z);
    /// The list of that getter, made on the first call.
    ChatTableViewLayer* channelList(ChatTableViewLayer*& slot, int32_t z);
    /// A list of a panel, under the tab bar, in the window's touch chain.
    void placeList(TouchChainNode* list, int32_t z);
    /// The list in the slot, made and placed on the first call; null when it cannot be made.
    template <class List>
    List* makeList(List*& slot, int32_t z) {
        if (slot) return slot;
        slot = List::create();
        if (!VERIFY(slot)) return nullptr;
        placeList(slot, z);
        return slot;
    }
    void hideList(TouchChainNode* list);
    void showList(TouchChainNode* list);
    /// Shows that channel's list, refreshed, and hides the other lists but the room chat's.
    void showChannelList(ChatTableViewLayer* shown);
    void selectTabs(bool world, bool alliance, bool custom);
    void setTabTexts(engine::Widget* tab, const std::string& text);
    void switchMainChannel(int32_t panel);
    /// The partner of a private chat among the contacts: whether they are online.
    bool lookUpPartner(bool writeBack);
    void centreHeader();
    void hideCommandWidget();
    /// The input of that kind over a room panel, as a child of the window.
    template <class Input>
    RoomInputWidget* addRoomInput(engine::Widget* panel) {
        Input* input = Input::create(panel);
        if (input) addChild(input, kInputZOrder);
        return input;
    }
    static std::string trimmedRoomText(const RoomInputWidget* input);
    void logChatClick(const std::string& event, const std::string& detail = "");
    void enterPanel(int32_t panel);
    void hideCustomPanels();
    void clearCustomChannel();

    bool contactsShown = false;
    engine::Widget* inputBar = nullptr;
    float tableViewH = 0;
    engine::Widget* choiceTemplate = nullptr;
    engine::Widget* choicePanel = nullptr;
    engine::Widget* createPanel = nullptr;
    engine::Widget* joinPanel = nullptr;
    engine::Widget* welcomePanel = nullptr;
    ChatTableViewLayer* worldList = nullptr;
    ChatTableViewLayer* allianceList = nullptr;
    ChatTableViewLayer* privateList = nullptr;
    ChatTableViewLayer* roomChatList = nullptr;
    InviteContactTableViewLayer* inviteList = nullptr;
    PendingTableViewLayer* pendingList = nullptr;
    RoomManagerTableViewLayer* roomManagerList = nullptr;
    PrivateManagerTableViewLayer* privateManagerList = nullptr;
    UserDefinedTableViewLayer* userDefinedList = nullptr;
    engine::Widget* background = nullptr;
    engine::Widget* tabBar = nullptr;
    engine::Widget* worldTab = nullptr;
    engine::Widget* allianceTab = nullptr;
    engine::Widget* customTab = nullptr;
    engine::Widget* sendButton = nullptr;
    engine::Widget* closeButton = nullptr;
    engine::Widget* header = nullptr;
    engine::Widget* backButton = nullptr;
    engine::Widget* contactsButton = nullptr;
    engine::Widget* redBadge = nullptr;
    engine::Widget* greenBadge = nullptr;
    engine::Widget* choiceButton = nullptr;
    engine::Widget* optionsButton = nullptr;
    engine::Widget* headerIcon = nullptr;
    engine::Text* headerTitle = nullptr;
    engine::Widget* createButton = nullptr;
    engine::Widget* joinButton = nullptr;
    engine::Widget* welcomeClearButton = nullptr;
    engine::Widget* welcomeSaveButton = nullptr;
    SearchWidget* searchWidget = nullptr;
    engine::Widget* emptyTip = nullptr;
    engine::Text* createIntroText = nullptr;
    int32_t nowChannel = kWorldPanel;
    int32_t lastMainChannel = kWorldPanel;
    ChatInputWidget* chatInput = nullptr;
    ChatCommandWidget* commandWidget = nullptr;
    RoomInputWidget* roomNameInput = nullptr;
    RoomInputWidget* roomJoinInput = nullptr;
    RoomInputWidget* welcomeEditInput = nullptr;
    RoomInputWidget* welcomeCreateInput = nullptr;
    std::shared_ptr<AsyncImageLoader> sheetLoader;
    std::string currentRoomId;
    std::string currentRoomName;
    std::string createRoomUid;
    std::string currentMemberName;
    int32_t memberIfOnline = 0;
    int32_t currentRoomMyAuth = 0;
    /// The puzzle ranking of a shared result, made on its first reply.
    MiniGameRankLayer* rankLayer = nullptr;
    /// Where the wait for the puzzle ranking turns, over the middle of the window.
    engine::Node* rankWait = nullptr;
    /// Whether the pop-up of the puzzle ranking is up.
    bool rankShown = false;
    std::string unsentText;
    std::vector<engine::Widget*> poolWidgets_;
};
