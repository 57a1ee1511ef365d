#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "Classes/Plugin/Value.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Widget;
}
class ChatLayer;

/// The management panel of the chat room open in the window's room chat. The member tab lists the room's members in
/// one folding group per level (creator, admins, moderators, members, the silenced, the black-listed); a tap on a
/// member raises his commands. The management tab offers what the player's own level allows: the welcome message,
/// deleting or leaving the room, and no longer keeping it as the custom channel.
class RoomManagerTableViewLayer : public ScrollLayer {
public:
    static constexpr int32_t kLevelCount = 6;
    /// The player's level before a member list names him: one that allows nothing.
    static constexpr int32_t kUnknownLevel = 99;
    static constexpr int32_t kHeaderTag = 1000;
    static constexpr int32_t kWelcomeTag = 1001;
    static constexpr int32_t kDeleteTag = 1002;
    static constexpr int32_t kLeaveTag = 1003;
    static constexpr int32_t kFirstGroupTag = 1004;
    static constexpr int32_t kLeaveCustomTag = 1010;
    static constexpr float kTopBorder = 110;
    static constexpr float kMemberRowHeight = 70;

    static RoomManagerTableViewLayer* create() { return createScreen<RoomManagerTableViewLayer>(); }
    ~RoomManagerTableViewLayer() override;
    bool init();
    /// The member tab with every group folded, and the open room's members asked for.
    void firstShow();
    void showRoomMember(engine::Payload payload);
    bool onClick(engine::Touch* touch) override;
    void showRoomAuthority();
    void showOriginalMemberList();
    void resetMemberList();
    void clearRoomMemberList();
    ChatLayer* getChatLayer();

    int32_t getMode() const { return mode; }
    int32_t getOwnLevel() const { return ownLevel; }
    engine::Widget* getHeader() const { return header; }
    engine::Widget* getGroupHeader(int32_t level) const { return groupHeaders[level]; }
    /// The member row of that index in the last list; null if there is none.
    engine::Widget* getMemberRow(int32_t index) const;
    /// The management row of that tag.
    engine::Widget* getActionRow(int32_t tag) const;

private:
    void placeFixedWidget(engine::Widget* widget, int32_t tag);
    /// Takes every member row away with what was recorded of them.
    void forgetMembers();
    void setTabs(bool memberTab);
    void showMemberTab();
    void setExpanded(int32_t level, bool on);
    engine::Widget* makeMemberRow(const ValueMap& member);
    bool clickChild(engine::Touch* touch);
    void confirmThen(const char* text, bool deleting);

    engine::Widget* header = nullptr;
    engine::Widget* welcomeRow = nullptr;
    engine::Widget* deleteRow = nullptr;
    engine::Widget* leaveRow = nullptr;
    engine::Widget* rightButton = nullptr;
    engine::Widget* leftButton = nullptr;
    std::array<engine::Widget*, kLevelCount> groupHeaders{};
    engine::Widget* leaveCustomRow = nullptr;
    std::array<int32_t, kLevelCount> expanded{};
    engine::Widget* touchedChild = nullptr;
    int8_t mode = 0;
    int32_t ownLevel = kUnknownLevel;
    std::array<std::map<int32_t, engine::Widget*>, kLevelCount> memberRows;
    std::map<int32_t, int32_t> levelByIndex;
    std::map<int32_t, std::string> uidByIndex;
    std::map<int32_t, std::string> nicknameByIndex;
    std::map<int32_t, std::string> allianceIdByIndex;
    std::map<std::string, int32_t> levelByUid;
    /// The room whose members the rows show.
    std::string listedRoomId;
};
