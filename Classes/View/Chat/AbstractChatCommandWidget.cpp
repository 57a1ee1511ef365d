/*
 * Builds and runs the command menu of a chat message or a comment, one template serving both kinds
 * of record. An update method chooses command ids, initCommand adds those that depend on the
 * record and sorts them, and drawCommands writes each id onto a button. A click reads the id back
 * and runs the action stored for it, which may refill the same menu with a second list. The
 * command table has to be filled in init before any list is built, because ids missing from it are
 * skipped.
 */
#include "Classes/View/Chat/AbstractChatCommandWidget.h"

#include <algorithm>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/AllianceController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/Chat/MessageData.h"
#include "Classes/Data/Comment/UserComment.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/InputHelper.h"
#include "Classes/View/Chat/ChatLayer.h"
#include "Classes/View/Mail/Write/MailWriteLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/Window/CommonConfirmWindowWidget.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Text/Label.h"
#include "Engine/Widgets/Button.h"

// What the menu reads of its two kinds of record.
namespace chatrecord {
namespace {

// Overloads bridge the getters whose names differ between the two records, and the template picks
// one by type at compile time. Getters that share a name, such as getNickname, are called on the
// record directly. A further record type would need its own set here.
const std::string& senderUid(const MessageData& m) { return m.getUID(); }
const std::string& senderUid(const UserComment& c) { return c.getSenderId(); }
const std::string& allianceShortName(const MessageData& m) { return m.getAllianceShortName(); }
const std::string& allianceShortName(const UserComment& c) { return c.getSenderAllianceShortName(); }
const std::string& customHead(const MessageData& m) { return m.getCustomHead(); }
const std::string& customHead(const UserComment& c) { return c.getSenderCustomHead(); }
const std::string& text(const MessageData& m) { return m.getMessage(); }
const std::string& text(const UserComment& c) { return c.getContent(); }
const std::string& translation(const MessageData& m) { return m.getTranslatedMessage(); }
const std::string& translation(const UserComment& c) { return c.getTranslatedContent(); }
int64_t sendSeconds(const MessageData& m) { return m.getTime(); }
// A comment's time is in milliseconds and is brought to whole seconds here, so that initCommand
// can compare both records with one clock: 95999 becomes 95.
int64_t sendSeconds(const UserComment& c) { return c.getCreateTime() / 1000; }

}  // namespace
}  // namespace chatrecord

namespace {

constexpr char kChatCommandClass[] = "ChatCommandWidget";
constexpr char kChatCommandSource[] = "Classes/View/Chat/ChatCommandWidget";
constexpr float kCaptionFontSize = 21;
constexpr float kReportButtonDrop = 25;
constexpr char kTitleFont[] = "宋体";
constexpr float kTitleFontSize = 20;
constexpr int32_t kInvitePrivilege = 1600;
constexpr int32_t kInviteMemberPrivilege = 1601;
constexpr int64_t kRecallSeconds = 180;
// Room moderation: the operation of each command.
constexpr int32_t kRoomAdminOperation = 32900;
constexpr int32_t kRoomModeratorOperation = 32901;
constexpr int32_t kRoomSilenceOperation = 32902;
constexpr int32_t kRoomKickOperation = 32903;
constexpr int32_t kRoomBlacklistOperation = 32904;

// Null when there is no main scene or no chat window in it, so callers need a fallback of their
// own.
ChatLayer* commandChatWindow() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    return scene ? dynamic_cast<ChatLayer*>(scene->find(ScreenId::ChatLayer)) : nullptr;
}

// A player without a member record holds no privilege.
bool holdsAlliancePrivilege(int32_t code) {
    const std::shared_ptr<AllianceMemberInfo> member = AllianceDataManager::getInstance()->getMemberInfo();
    return member && member->hasPrivilege(code);
}

bool isOwnUid(const std::string& uid) { return uid == GameUser::getInstance()->getId(); }

/// Logs the click under the fixed class word that some commands report in both menus.
void logChatCommand(const char* action) { game::ui::logClickAs(kChatCommandClass, action); }

void logMissingChild(int line) { engine::log("%s function:%s line:%d", kChatCommandSource, "initCommand", line); }

// Called just before a blacklist request is sent. Without a scene or popup layer no mark is drawn,
// and the request still goes out.
void showBlacklistBusy() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (PopupLayer* popup = scene ? scene->getPopupLayer() : nullptr) {
        RequestingSprite::addRequestingSprite(
            popup, {.reply = note::kUiBacklistUpdated, .okRelay = note::kUiChatBlacklistUpdated});
    }
}

}  // namespace

// Falls back to the world panel when no chat window is open, so the menu then behaves as it does
// in world chat.
template <class T>
int32_t AbstractChatCommandWidget<T>::currentPanel() {
    const ChatLayer* chat = commandChatWindow();
    return chat ? chat->getNowChannel() : ChatLayer::kWorldPanel;
}

template <class T>
int32_t AbstractChatCommandWidget<T>::ownRoomLevel() {
    const ChatLayer* chat = commandChatWindow();
    return chat ? chat->getCurrentRoomMyAuth() : kNoLevel;
}

template <class T>
bool AbstractChatCommandWidget<T>::init() {
    if (!engine::Widget::init()) return false;
    // A missing layout does not fail init: the menu is still created, and drawCommands later logs
    // the missing child and draws nothing.
    rootWidget = loadLayout(this, kLayout);
    if (rootWidget) {
        rootWidget->setVisible(true);
        setContentSize(rootWidget->getContentSize());
    }
    setAnchorPoint({0, 0});
    setVisible(true);
    addCommands();
    observe(this, note::kUiChatGoToWorldMap, &AbstractChatCommandWidget<T>::onGoToWorldMap);
    observe(this, note::kUiChatTranslate, &AbstractChatCommandWidget<T>::onTranslate);
    return true;
}

// The table is built for each menu, since its actions capture this. The wrappers nest from the
// outside in: onRecord(logged(hiding(work))) fetches the record, hides the menu, does the work and
// then logs the click. The order of the rows has no effect on the screen, where commands are
// sorted by id.
template <class T>
void AbstractChatCommandWidget<T>::addCommands() {
    using C = ChatCommandInfo;
    // An action that needs the record, and the click it logs under the menu's own class.
    const auto onRecord = [this](std::function<void(T&)> work) {
        // Only the work is stored, not the record. The record is looked up at the moment of the
        // click, so a menu left open never acts on one that has since gone from the store.
        return [this, work = std::move(work)] { withRecord(work); };
    };
    const auto logged = [this](const char* action, std::function<void(T&)> work) {
        return [this, action, work = std::move(work)](T& record) {
            // The click is logged after the work returns, even when the work itself gave up early.
            work(record);
            logClick(action);
        };
    };
    const auto hiding = [this](std::function<void(T&)> work) {
        return [this, work = std::move(work)](T& record) {
            // The menu goes first, so that it is not left standing over a window or screen the
            // work may open.
            hideMenu();
            work(record);
        };
    };
    // The text key in a row is a default. captionOf uses it only for ids without a case of their
    // own; captions that depend on the record or on the member's level are worked out there.
    const std::vector<ChatCommandInfo> table = {
        {C::kGoToCoordinate, "", true, onRecord([this](T&) {
             // The flag marks this menu as the sender while every menu hears the notification. It
             // is lowered straight after, so onGoToWorldMap has to be reached within the notify
             // call; a later delivery would be ignored.
             posting = true;
             notify(note::kUiChatGoToWorldMap);
             posting = false;
             logChatCommand("gotoCoordinate_click");
         })},
        {C::kTranslate, "B100147", true, onRecord([this](T&) {
             // The same hand-over as for the map jump, here to onTranslate. The status change is
             // announced only afterwards, once that handler has had its turn.
             posting = true;
             notify(note::kUiChatTranslate);
             posting = false;
             notify(note::kUiChatTranslateStatusChanged);
         })},
        {C::kCopy, "B100149", true, onRecord(logged("copyBtn_click", [this](T& r) { updateCopy(r); }))},
        {
            C::kInviteToAlliance,
            "B100043",
            true,
            onRecord(logged("inviteAllianceBtn_click", hiding([](T& r) {
                                AllianceManager::getInstance()->doInviteAllianceMember(chatrecord::senderUid(r));
                            }))),
        },
        {C::kApplyToAlliance, "B100253", true,
         onRecord(logged("applyAllianceBtn_click",
                         hiding([](T& r) { AllianceController::doApplyAllianceAndShowInfo(r.getAllianceId()); })))},
        {C::kJoinAlliance, "B100060", true, onRecord(logged("joinAllianceBtn_click", hiding([](T& r) {
                                                                AllianceManager::getInstance()->doJoinAlliance(
                                                                    r.getAllianceId(), 0, "");
                                                            })))},
        {C::kPlayer, "", true, onRecord([this](T& r) { updateOtherInfo(r); })},
        {C::kRoomManager, "", true,
         onRecord(logged("roomManagerBtn_click", [this](T& r) { updateRoomManagerInfo(r); }))},
        {C::kAddContact, "B100170", true,
         onRecord(logged("addContactBtn_click",
                         [](T& r) { UserManager::getInstance()->doContactInvite(chatrecord::senderUid(r)); }))},
        {C::kSendMail, "B100171", true, onRecord([this](T& r) { sendMail(r); })},
        {C::kViewPlayer, "B100172", true, onRecord(logged("viewPlayerBtn_click", hiding([](T& r) {
                                                              if (MainScene* scene =
                                                                      UIManager::getInstance()->getMainScene())
                                                                  scene->showNewLordInfoLayer(chatrecord::senderUid(r));
                                                          })))},
        {C::kBlock, "B100173", true, onRecord([this](T& r) { toggleBlock(r); })},
        {C::kInviteAllianceMember, "B100073", true,
         onRecord(logged("inviteAllianceBtn_click", hiding([](T& r) {
                             AllianceManager::getInstance()->doInviteAllianceMember(chatrecord::senderUid(r));
                         })))},
        {C::kCopyName, "B100168", true,
         onRecord(logged("copyNameBtn_click", hiding([](T& r) { InputHelper::copyToClipboard(r.getNickname()); })))},
        {C::kCopyText, "B100169", true,
         onRecord(logged("copyCoordinateBtn_click", hiding([](T& r) {
                             // Copies the translation when the record can show it, otherwise the
                             // original text.
                             InputHelper::copyToClipboard(r.canShowTranslatedMessage() ? chatrecord::translation(r)
                                                                                       : chatrecord::text(r));
                         })))},
        {C::kRoomAdmin, "", true, [this] { moderate(C::kRoomAdmin, kRoomAdminOperation, authLevel == kAdminLevel); }},
        {C::kRoomModerator, "", true,
         [this] { moderate(C::kRoomModerator, kRoomModeratorOperation, authLevel == kModeratorLevel); }},
        {C::kRoomSilence, "", true,
         [this] { moderate(C::kRoomSilence, kRoomSilenceOperation, authLevel == kSilencedLevel); }},
        {C::kRoomKick, "", true, [this] { moderate(C::kRoomKick, kRoomKickOperation, false); }},
        {C::kRoomBlacklist, "", true,
         [this] { moderate(C::kRoomBlacklist, kRoomBlacklistOperation, authLevel == kBlacklistedLevel); }},
        {C::kReportAvatar, "B100055", true,
         onRecord(logged("avatarReportBtn_click", hiding([](T& r) {
                             AllianceManager::getInstance()->doReportOtherAvatar(
                                 GameUser::getInstance()->getId(), chatrecord::senderUid(r), chatrecord::customHead(r));
                         })))},
        {C::kRecall, "B100150", true, onRecord([this](T& r) { recall(r); })},
        // Cancel closes the menu even when its record has left the store, so that the menu never stays stuck.
        {C::kCancel, "B100034", true,
         [this] {
             hideMenu();
             logClick("cancelBtn_click");
         }},
    };
    // Keyed by id for appendCommand and onClick. Should two rows share an id, emplace keeps the
    // first and drops the second.
    for (const ChatCommandInfo& command : table) commands.emplace(command.id, command);
}

template <class T>
void AbstractChatCommandWidget<T>::withRecord(const std::function<void(T&)>& work) {
    // The shared pointer keeps the record alive until the work ends, even if the store lets go of
    // it meanwhile. A null record means the click does nothing, and is not logged either.
    if (const std::shared_ptr<T> record = getMessageData()) work(*record);
}

// Acts on nowUid and not on a record, so it works even when the message is gone. One button both
// gives and takes a level: for a member who is already a moderator, the moderator command sends 1
// to take it back, while the silence command sends 0 to apply it. Kicking has nothing to take back
// and passes false.
template <class T>
void AbstractChatCommandWidget<T>::moderate(int32_t, int32_t operation, bool takeBack) {
    UserManager::getInstance()->doModifyRoomMemberPri(ChatLayer::getCurrentRoomId(), nowUid, operation,
                                                      takeBack ? 1 : 0);
    hideMenu();
    static constexpr std::pair<int32_t, const char*> kActions[] = {{kRoomAdminOperation, "roomAdminsBtn_click"},
                                                                   {kRoomModeratorOperation, "roomModsBtn_click"},
                                                                   {kRoomSilenceOperation, "roomSilenceBtn_click"},
                                                                   {kRoomKickOperation, "roomKickBtn_click"},
                                                                   {kRoomBlacklistOperation, "roomBlackListBtn_click"}};
    // The click word is found by operation code; a code without an entry is sent but not logged.
    for (const auto& [code, action] : kActions)
        if (code == operation) logClick(action);
}

template <class T>
void AbstractChatCommandWidget<T>::sendMail(T& record) {
    hideMenu();
    // Both strings are copied because closing the chat below may end this menu and its record,
    // while the task that needs them runs later.
    const std::string uid = chatrecord::senderUid(record);
    const std::string nickname = record.getNickname();
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    scene->closeChatLayer();
    // The mail screen is opened in a later main-thread task, after the chat has been told to
    // close. The scene is looked up again there, and the click goes under the fixed class word
    // because the task holds no menu to log through.
    engine::Scheduler::getInstance()->runOnMainThread([uid, nickname] {
        MainScene* main = UIManager::getInstance()->getMainScene();
        MailWriteLayer* mail = main ? main->getMailWriteLayer<MailWriteLayer>() : nullptr;
        if (!mail) return;
        // The receiver is set before the screen is shown.
        mail->setReceiveLordInfo({{uid, nickname}});
        main->showMailWriteLayer();
        logChatCommand("sendMailBtn_click");
    });
}

// The channel comes from the panel open at the time of the click, while the room and message ids
// come from the record.
template <class T>
void AbstractChatCommandWidget<T>::recall(T& record) {
    hideMenu();
    // Room chat goes out on the room channel; the other panels are their own channel.
    const int32_t panel = currentPanel();
    const int32_t channel = panel == ChatLayer::kRoomChatPanel ? ChatLayer::kRoomChannel : panel;
    AllianceManager::getInstance()->doRevokeChatMessage(channel, record.getRoomId(), record.getMessageId());
    logChatCommand("messageRecallBtn_click");
}

// Unblocking is sent at once, whereas blocking asks first. The blacklist itself decides which of
// the two applies, read at the moment of the click.
template <class T>
void AbstractChatCommandWidget<T>::toggleBlock(T& record) {
    const std::string uid = chatrecord::senderUid(record);
    GameUser* user = GameUser::getInstance();
    if (user->isInBlacklist(uid)) {
        showBlacklistBusy();
        // Removal goes by the id of the blacklist entry, which has to be looked up from the
        // player's uid.
        UserManager::getInstance()->doDeleteBlacklistInfo({user->getBlacklistId(uid)});
        logClick("cancelBlockBtn_click");
        return;
    }
    const std::string name = taggedName(chatrecord::allianceShortName(record), record.getNickname());
    // The callback holds a copy of the uid and nothing of the menu, so the answer still works
    // after the menu is gone. For the same reason it logs through the fixed class word.
    WindowController::getInstance()->showWindow(CommonConfirmWindowWidget::create(
        "A10005", ui_get_string_with_arg_1("A60007", name), engine::call([uid] {
            // The limit is tested when the player confirms, not when the question opens, so the
            // answer counts the blacklist as it is then. A full list shows an alert and sends
            // nothing; the failure is posted from the alert's own callback.
            if (GameUser::getInstance()->isBlacklistFull()) {
                WindowController::getInstance()->showAlertWindow(
                    "W10011", "W60064", engine::call([] { notify(note::kUiChatBlockUserFailed); }),
                    {.buttonText = "B100033"});
                return;
            }
            showBlacklistBusy();
            UserManager::getInstance()->doAddBlacklist(uid);
            logChatCommand("blockBtn_click");
        }),
        ConfirmOptions{.okText = "B100033", .cancelText = "B100034"}));
}

// The lists

template <class T>
void AbstractChatCommandWidget<T>::appendCommand(int32_t id) {
    const auto found = commands.find(id);
    // The command is copied into the list, so sorting or clearing the list leaves the table as it
    // was.
    if (found != commands.end()) currentCommands.push_back(found->second);
}

// Adds to whatever the list already holds: callers clear it first and may append conditional
// commands before this call. The kind has to be stored before initCommand, which reads it to
// decide whether to search the text for a place.
template <class T>
void AbstractChatCommandWidget<T>::showCommands(T& record, int32_t kind, std::initializer_list<int32_t> ids) {
    for (const int32_t id : ids) appendCommand(id);
    menuKind = kind;
    initCommand(record);
}

// Offers at most one command. A member with the privilege can invite a sender who has no alliance;
// a player without an alliance can join the sender's when it is open, or apply when it is not.
// When both have one, or neither does, nothing is added.
template <class T>
void AbstractChatCommandWidget<T>::appendAllianceCommand(T& record) {
    const bool senderInAlliance = !record.getAllianceId().empty();
    if (AllianceDataManager::getInstance()->hasAlliance()) {
        if (!senderInAlliance && holdsAlliancePrivilege(kInvitePrivilege))
            appendCommand(ChatCommandInfo::kInviteToAlliance);
    } else if (senderInAlliance) {
        appendCommand(record.getIsAllianceJoinOpen() ? ChatCommandInfo::kJoinAlliance
                                                     : ChatCommandInfo::kApplyToAlliance);
    }
}

// Lists only the fixed commands. Recall, which also belongs to the player's own messages, is added
// by initCommand because it depends on the age.
template <class T>
void AbstractChatCommandWidget<T>::updateSelf(T& record) {
    currentCommands.clear();
    showCommands(record, kOwnRecord, {ChatCommandInfo::kCopy, ChatCommandInfo::kCancel});
}

template <class T>
void AbstractChatCommandWidget<T>::updateOther(T& record) {
    using C = ChatCommandInfo;
    currentCommands.clear();
    std::string uid = chatrecord::senderUid(record);
    // Lowered so that any spelling of the system sender matches. The unsigned char matters:
    // tolower is undefined for negative values, which plain char can give for bytes outside ASCII.
    std::transform(uid.begin(), uid.end(), uid.begin(), [](unsigned char c) { return std::tolower(c); });
    if (uid == "system") return showCommands(record, kOtherRecord, {C::kCancel});
    const int32_t panel = currentPanel();
    const int32_t own = ownRoomLevel();
    // A smaller number is a higher rank. The player must be a moderator or higher and strictly
    // above the member, so two moderators, whose levels are equal, cannot manage each other.
    const bool moderates = own <= kModeratorLevel && own < authLevel;
    // The member list of a room has no message to copy, so it offers the player's details and,
    // where allowed, management.
    if (panel == ChatLayer::kRoomManagerPanel) {
        if (moderates) appendCommand(C::kRoomManager);
        return showCommands(record, kOtherRecord, {C::kViewPlayer, C::kCancel});
    }
    if (panel == ChatLayer::kRoomChatPanel) {
        if (moderates) appendCommand(C::kRoomManager);
        return showCommands(record, kOtherRecord, {C::kCopy, C::kViewPlayer, C::kCancel});
    }
    // Alliance offers appear only outside the two room panels, which have returned by now.
    appendAllianceCommand(record);
    showCommands(record, kOtherRecord, {C::kCopy, C::kViewPlayer, C::kCancel});
}

// For records that can be translated. It makes no room or system check, and its own kind lets the
// menu be told apart from the plain list.
template <class T>
void AbstractChatCommandWidget<T>::updateOtherWithTranslate(T& record) {
    using C = ChatCommandInfo;
    currentCommands.clear();
    appendAllianceCommand(record);
    showCommands(record, kTranslatedRecord, {C::kTranslate, C::kCopy, C::kViewPlayer, C::kCancel});
}

template <class T>
void AbstractChatCommandWidget<T>::updateOtherInfo(T& record) {
    using C = ChatCommandInfo;
    currentCommands.clear();
    // The invitation needs an alliance, the privilege and a sender without one. This privilege is
    // a different code from the one appendAllianceCommand tests, so a player may see one
    // invitation and not the other.
    if (AllianceDataManager::getInstance()->hasAlliance() && holdsAlliancePrivilege(kInviteMemberPrivilege) &&
        record.getAllianceId().empty())
        appendCommand(C::kInviteAllianceMember);
    showCommands(record, kSubMenu, {C::kAddContact, C::kSendMail, C::kViewPlayer, C::kBlock, C::kCancel});
}

template <class T>
void AbstractChatCommandWidget<T>::updateRoomManagerInfo(T& record) {
    using C = ChatCommandInfo;
    // Set ahead of the switch so that the branch which draws nothing also leaves the menu marked
    // as a second list.
    menuKind = kSubMenu;
    currentCommands.clear();
    const int32_t own = ownRoomLevel();
    // Someone on the blacklist gets a single command. As their level equals the blacklist level,
    // it is sent as a removal from the list.
    if (own >= kOwnerLevel && own <= kModeratorLevel && authLevel == kBlacklistedLevel)
        return showCommands(record, kSubMenu, {C::kRoomBlacklist, C::kCancel});
    // Each rank may hand out only levels below its own: the owner gets all five operations, an
    // admin loses the admin one, and a moderator loses the moderator one too. Any other level
    // leaves the list empty and the menu undrawn.
    switch (own) {
        case kOwnerLevel:
            return showCommands(
                record, kSubMenu,
                {C::kRoomAdmin, C::kRoomModerator, C::kRoomSilence, C::kRoomKick, C::kRoomBlacklist, C::kCancel});
        case kAdminLevel:
            return showCommands(record, kSubMenu,
                                {C::kRoomModerator, C::kRoomSilence, C::kRoomKick, C::kRoomBlacklist, C::kCancel});
        case kModeratorLevel:
            return showCommands(record, kSubMenu, {C::kRoomSilence, C::kRoomKick, C::kRoomBlacklist, C::kCancel});
        default: return;
    }
}

template <class T>
void AbstractChatCommandWidget<T>::updateCopy(T& record) {
    currentCommands.clear();
    showCommands(record, kSubMenu, {ChatCommandInfo::kCopyName, ChatCommandInfo::kCopyText, ChatCommandInfo::kCancel});
}

template <class T>
void AbstractChatCommandWidget<T>::initCommand(T& record) {
    const std::string& uid = chatrecord::senderUid(record);
    // Cleared for each record, so that a place found in an earlier text cannot be used for this
    // one.
    coordinate = engine::Vec3();
    // Second lists skip the search and so never offer the jump. The report and recall tests below
    // run for every list.
    if (menuKind != kSubMenu) {
        coordinate = WorldController::getInstance()->getCoordinate(chatrecord::text(record));
        // A zero vector stands for no place in the text; onGoToWorldMap tests for the same value.
        if (coordinate != engine::Vec3()) appendCommand(ChatCommandInfo::kGoToCoordinate);
    }
    // Only a picture the sender uploaded can be reported, and never the player's own.
    if (!chatrecord::customHead(record).empty() && !isOwnUid(uid)) appendCommand(ChatCommandInfo::kReportAvatar);
    // The client clock is corrected by the difference to the server, held in milliseconds. A
    // client time of 1000 with a difference of 5000 gives 1005, and a message sent at 900 is then
    // 105 seconds old.
    const int64_t age =
        client_timestamp_seconds() + GameUser::getInstance()->getTimeDiff() / 1000 - chatrecord::sendSeconds(record);
    // An age of exactly 180 still counts, and so does a negative one, which appears when the
    // corrected clock is behind the send time.
    if (age <= kRecallSeconds && isOwnUid(uid)) appendCommand(ChatCommandInfo::kRecall);
    // The ids alone set the order on screen, so commands can be appended in whatever order the
    // conditions are tested.
    std::stable_sort(currentCommands.begin(), currentCommands.end(),
                     [](const ChatCommandInfo& a, const ChatCommandInfo& b) { return a.id < b.id; });
    drawCommands(record);
}

template <class T>
std::string AbstractChatCommandWidget<T>::captionOf(T& record, const ChatCommandInfo& command) const {
    using C = ChatCommandInfo;
    // Picks the first text when the member already has the level, which is the same test that
    // makes the matching command take the level back.
    const auto choose = [this](int32_t level, const char* on, const char* off) {
        return game::ui::getText(authLevel == level ? on : off);
    };
    switch (command.id) {
        // The place is written server first, then x and y, because z holds the server number as
        // players see it.
        case C::kGoToCoordinate:
            return ui_get_string_with_arg_3("900306", toThousandSeparatorString(static_cast<int32_t>(coordinate.z)),
                                            toThousandSeparatorString(static_cast<int32_t>(coordinate.x)),
                                            toThousandSeparatorString(static_cast<int32_t>(coordinate.y)));
        case C::kTranslate:
            // The other text needs both a translation and its being on show; a translation that is
            // stored but hidden still offers to translate.
            return game::ui::getText(record.hasTranslatedMessage() && record.showTranslatedMessage() ? "B100148"
                                                                                                     : "B100147");
        case C::kPlayer: return record.getNickname();
        case C::kRoomManager: return game::ui::getText("B100294");
        // In the room's member list the caption follows the selected member, elsewhere the sender
        // of the record.
        case C::kBlock: {
            const std::string uid =
                currentPanel() == ChatLayer::kRoomManagerPanel ? nowUid : chatrecord::senderUid(record);
            return game::ui::getText(GameUser::getInstance()->isInBlacklist(uid) ? "B100154" : "B100173");
        }
        case C::kRoomAdmin: return choose(kAdminLevel, "B100296", "B100295");
        case C::kRoomModerator: return choose(kModeratorLevel, "B100298", "B100297");
        case C::kRoomSilence: return choose(kSilencedLevel, "B100300", "B100299");
        case C::kRoomKick: return game::ui::getText("B100196");
        case C::kRoomBlacklist: return choose(kBlacklistedLevel, "B100303", "B100302");
        default: return game::ui::getText(command.textKey);
    }
}

template <class T>
void AbstractChatCommandWidget<T>::drawCommands(T& record) {
    engine::Widget* rows = rootWidget ? ui_get_child_widget(rootWidget, "Panel_1") : nullptr;
    if (!rows) return logMissingChild(__LINE__);
    // Every row is hidden first, since a shorter list than the last one would otherwise leave old
    // commands standing.
    for (int32_t row = 17 - kRows; row <= 16; ++row) {
        if (engine::Widget* panel = ui_get_child_widget(rows, "Panel_" + std::to_string(row))) panel->setVisible(false);
    }
    shownButtons.clear();
    const int32_t n = static_cast<int32_t>(currentCommands.size());
    for (int32_t k = 0; k < n; ++k) {
        const ChatCommandInfo& command = currentCommands[k];
        // Commands fill the rows from the bottom: three of them take Panel_14, Panel_15 and
        // Panel_16, and the one with the highest id ends up lowest.
        engine::Widget* panel = ui_get_child_widget(rows, "Panel_" + std::to_string(17 - n + k));
        engine::Button* main = panel ? ui_get_child_button(panel, "Button_3") : nullptr;
        engine::Button* other = panel ? ui_get_child_button(panel, "Button_4") : nullptr;
        // A row with a missing part is logged and skipped while the rest are still drawn. Its
        // height stays in the menu's size, which counts commands and not drawn rows.
        if (!panel || !main || !other) {
            logMissingChild(__LINE__);
            continue;
        }
        panel->setVisible(true);
        main->setVisible(true);
        // Undoes the shift that a report command may have left on this row in an earlier draw.
        other->setPositionY(main->getPositionY());
        other->setVisible(false);
        engine::Button* active = main;
        if (command.id == ChatCommandInfo::kReportAvatar) {
            // The report is drawn in the warning colour, a little lower than the others.
            main->setVisible(false);
            other->setVisible(true);
            other->setPositionY(main->getPositionY() - kReportButtonDrop);
            active = other;
        }
        active->setTitleText(captionOf(record, command));
        active->setTitleFontSize(kCaptionFontSize);
        // The id travels on the button, and onClick finds the action by it. The row cannot serve
        // for that, because its command changes with the length of the list.
        active->setDataIndex(command.id);
        active->setBright(command.bright);
        shownButtons.push_back(active);
    }
    // The height grows by one row for each command plus the frame. The menu, the root, the rows
    // and the background all take this size so that they stay aligned.
    const engine::Size size(getContentSize().width, kRowHeight * static_cast<float>(n) + kFrameHeight);
    setContentSize(size);
    rootWidget->setContentSize(size);
    rows->setContentSize(size);
    if (engine::Widget* background = ui_get_child_widget(rootWidget, "Image_3")) {
        background->setVisible(true);
        background->setContentSize(size);
    } else {
        logMissingChild(__LINE__);
    }
    // The title is created on the first draw and found again by its tag on later ones, so
    // redrawing does not pile up labels.
    auto* title = rootWidget->template getChildByTag<engine::Label>(kTitleTag);
    if (!title) {
        title = engine::Label::create("", kTitleFont, kTitleFontSize);
        title->setAnchorPoint({0.5F, 0});
        rootWidget->addChild(title, 0, kTitleTag);
    }
    title->setString(record.getNickname());
    // Placed after the text is set, because the label's height is read here. The anchor is the
    // middle of its bottom edge, two label heights below the top, which leaves a gap of one label
    // height above the name.
    title->setPosition({size.width / 2, size.height - 2 * title->getContentSize().height});
}

template <class T>
bool AbstractChatCommandWidget<T>::onClick(engine::Touch* touch) {
    if (!ui_is_clicked(this, touch)) return false;
    for (engine::Button* button : shownButtons) {
        if (!ui_is_clicked(button, touch)) continue;
        const auto found = commands.find(static_cast<int32_t>(button->getDataIndex()));
        if (found == commands.end()) continue;
        // A copy, because the action may end this menu or refill it. Refilling clears the very
        // list of buttons this loop walks, so the method must return right after the action and
        // not go on to the next button.
        const ChatCommandInfo command = found->second;
        if (command.action) command.action();
        return true;
    }
    return false;
}

template <class T>
void AbstractChatCommandWidget<T>::onGoToWorldMap(engine::Payload) {
    // Every menu hears the jump; only the one whose command posted it moves, to its own record's place.
    if (!posting || coordinate == engine::Vec3()) return;
    // Changed on a copy: the caption still needs the server number as players see it.
    engine::Vec3 target = coordinate;
    for (const auto& [id, row] : BattleServerConfig::getBattleServerConfigs()) {
        // Turns the server number on show into the row's own id. If the text names server 12 and
        // the row showing 12 has id 512, the target becomes 512. Without a matching row the number
        // is passed on unchanged.
        if (row && row->getShowServerId() == static_cast<int32_t>(target.z)) {
            target.z = static_cast<float>(row->getId());
            break;
        }
    }
    notify(note::kUiBottomMenuToShow);
    WorldController::getInstance()->goToWorldMapFromUI(target);
}

template <class T>
void AbstractChatCommandWidget<T>::onTranslate(engine::Payload) {
    // Every menu hears this, and only the one that posted it goes on. Without a callback the menu
    // also stays open, because it is hidden only after the record has been found.
    if (!posting || !translateCallback) return;
    const std::shared_ptr<T> record = getMessageData();
    if (!record) return;
    hideMenu();
    translateCallback(*record);
}

// The method bodies exist only in this source, so the template can be linked for just the types
// listed here. Another record type needs its own line as well as its set of chatrecord functions.
template class AbstractChatCommandWidget<MessageData>;
template class AbstractChatCommandWidget<UserComment>;
