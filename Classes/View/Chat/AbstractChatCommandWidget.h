#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/Geometry.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Button;
class Touch;
}  // namespace engine

class MessageData;
class UserComment;

/// One command of the menu that rises over a message, a room member or a comment.
struct ChatCommandInfo {
    enum CommandId : int32_t {
        kGoToCoordinate = 0,
        kTranslate = 1,
        kCopy = 2,
        kInviteToAlliance = 3,
        kApplyToAlliance = 4,
        kJoinAlliance = 5,
        kPlayer = 6,
        kRoomManager = 7,
        kAddContact = 10,
        kSendMail = 11,
        kViewPlayer = 12,
        kBlock = 13,
        kInviteAllianceMember = 15,
        kCopyName = 20,
        kCopyText = 21,
        kRoomAdmin = 30,
        kRoomModerator = 31,
        kRoomSilence = 32,
        kRoomKick = 33,
        kRoomBlacklist = 34,
        kReportAvatar = 35,
        kRecall = 36,
        kCancel = 100,
    };

    CommandId id = kCancel;
    /// The key of its caption; empty where the caption is worked out when it is drawn.
    std::string textKey;
    bool bright = true;
    std::function<void()> action;
};

/// The menu of commands over a record of the chat (a message) or of a profile board (a comment): which commands a
/// record offers depends on whose it is, its text and age, both players' alliances and, in rooms, both room levels.
/// A subclass knows where its records come from.
template <class T>
class AbstractChatCommandWidget : public UIWidget {
public:
    /// Room authority levels: lower is more. A member missing from the room's levels counts as `kNoLevel`.
    static constexpr int32_t kOwnerLevel = 0;
    static constexpr int32_t kAdminLevel = 1;
    static constexpr int32_t kModeratorLevel = 2;
    static constexpr int32_t kMemberLevel = 3;
    static constexpr int32_t kSilencedLevel = 4;
    static constexpr int32_t kBlacklistedLevel = 5;
    static constexpr int32_t kNoLevel = 99;

    static constexpr char kLayout[] = "new/mail_letter_view_09_1";
    static constexpr int32_t kTitleTag = 1234;
    static constexpr float kRowHeight = 77;
    static constexpr float kFrameHeight = 86;
    static constexpr int32_t kRows = 7;

    bool init();

    virtual bool onClick(engine::Touch* touch);
    /// The record the menu was opened for, as its store holds it now; null if it has gone.
    virtual std::shared_ptr<T> getMessageData() = 0;
    virtual void onGoToWorldMap(engine::Payload payload);
    virtual void onTranslate(engine::Payload payload);
    virtual void setAuthLevel(int32_t level) { authLevel = level; }
    virtual void setNowUid(const std::string& uid) { nowUid = uid; }
    virtual void setNowNickName(const std::string& name) { nowNickName = name; }
    virtual void updateSelf(T& record);
    virtual void updateOther(T& record);
    virtual void updateOtherWithTranslate(T& record);
    virtual void updateOtherInfo(T& record);
    virtual void updateRoomManagerInfo(T& record);
    virtual void updateCopy(T& record);
    virtual void initCommand(T& record);

    /// Set by the owner: shows or hides a record's translation.
    std::function<void(T&)> translateCallback;

    int32_t getMenuKind() const { return menuKind; }
    int32_t getAuthLevel() const { return authLevel; }
    const std::string& getNowUid() const { return nowUid; }
    const std::vector<ChatCommandInfo>& getCurrentCommands() const { return currentCommands; }
    const std::vector<engine::Button*>& getShownButtons() const { return shownButtons; }
    engine::Vec3 getCoordinate() const { return coordinate; }

protected:
    /// Which list is shown.
    enum MenuKind : int32_t { kOwnRecord = 0, kOtherRecord = 1, kTranslatedRecord = 2, kSubMenu = 3 };

    /// The chat window's current panel, and the player's own level in its current room.
    static int32_t currentPanel();
    static int32_t ownRoomLevel();

    /// The commands of one menu kind, then those that the record adds, drawn.
    void showCommands(T& record, int32_t kind, std::initializer_list<int32_t> ids);
    void appendCommand(int32_t id);
    /// The alliance command that the record's sender and the player's alliances offer, if any.
    void appendAllianceCommand(T& record);
    void drawCommands(T& record);
    std::string captionOf(T& record, const ChatCommandInfo& command) const;

    void hideMenu() { setVisible(false); }
    /// Runs `work` on the current record; nothing at all when it has gone.
    void withRecord(const std::function<void(T&)>& work);
    /// The commands of the table, each with its action.
    void addCommands();
    void toggleBlock(T& record);
    void sendMail(T& record);
    void recall(T& record);
    void moderate(int32_t id, int32_t operation, bool takeBack);

    engine::Widget* rootWidget = nullptr;
    int32_t menuKind = kOtherRecord;
    int32_t authLevel = kNoLevel;
    std::string nowUid;
    std::string nowNickName;
    std::vector<engine::Button*> shownButtons;
    std::unordered_map<int32_t, ChatCommandInfo> commands;
    std::vector<ChatCommandInfo> currentCommands;
    engine::Vec3 coordinate;
    /// Set while this menu posts a notification that the menus observe, so that only the posting one acts on it.
    bool posting = false;
};

extern template class AbstractChatCommandWidget<MessageData>;
extern template class AbstractChatCommandWidget<UserComment>;
