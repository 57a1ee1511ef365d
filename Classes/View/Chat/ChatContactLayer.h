#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "Classes/Plugin/Value.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

class ChatLayer;
namespace engine {
class Widget;
}

/// The panel beside the chat window: the player's contacts (private chats, with who is online and what is unread),
/// the rooms the player belongs to, and the entries that open the window's panels for inviting contacts, the pending
/// invitations, creating a room and joining one. It fills itself whenever the lists of contacts and rooms arrive.
class ChatContactLayer : public ScrollLayer {
public:
    static constexpr int32_t kContactTag = 10000;
    static constexpr int32_t kRoomTag = 20000;
    static constexpr float kContactRowHeight = 50;
    static constexpr float kFirstContactDrop = 45;
    static constexpr float kRoomRowHeight = 105;
    static constexpr float kRowOverlap = 5;
    static constexpr float kTopMargin = 10;

    static ChatContactLayer* create() { return createScreen<ChatContactLayer>(); }
    ~ChatContactLayer() override;
    bool init();
    void onShow() override;
    void onHide() override {}
    bool onClick(engine::Touch* touch) override;
    bool isSelfWindowShowing() { return false; }

    void resetContactDetailLayer(engine::Payload payload);
    /// The badge of the pending invitations' row.
    void refreshPendingNum(int32_t count);
    const std::string& getSubTabName() const { return subTabName; }
    const std::string& getSubTabUID() const { return subTabUid; }
    void setSubTabUID(const std::string& uid) { subTabUid = uid; }
    const std::string& getRoomCreateUID() const { return roomCreateUid; }
    int32_t getTotalUnreadMsgNum() const { return msgNum; }
    int32_t getOnlineNum() const { return onlineNum; }
    ChatLayer* getChatLayer();

    void showContactList();
    void hideContactList();
    void clearContactList();
    void clearRoomList();
    void resetThisLayer();
    void resetRoomListLayer();

    /// The contact of a uid among the last fill: its tag, or -1.
    int32_t findContact(const std::string& uid) const;
    const std::string& contactName(int32_t tag) const;
    int32_t contactOnlineFlag(int32_t tag) const;
    bool areContactsExpanded() const { return contactsExpanded; }
    /// The fixed rows from the top: the contacts toggle, invite, pending, create and join.
    engine::Widget* getEntryRow(int32_t index) const { return index >= 0 && index < 5 ? rows[index] : nullptr; }
    /// A row of the last fill by its tag; null if there is none.
    engine::Widget* getListRow(int32_t tag) const;
    engine::Widget* getEmptyTip() const { return emptyTip; }

private:
    enum Entry : int32_t { kContactsRow = 0, kInviteRow = 1, kPendingRow = 2, kCreateRow = 3, kJoinRow = 4 };

    engine::Widget* makeRow(const char* layout, int32_t z);
    void fillContacts(const ValueVector& contacts);
    void fillRooms(const ValueVector& rooms);
    void updateHeight();
    /// Shows the tip, or hides it, at the place that the contacts' state gives it.
    void placeTip();
    void toggleContacts();
    void chooseContact(int32_t tag);
    void chooseRoom(int32_t tag);
    float row1Y() const;

    std::unordered_map<int32_t, std::string> contactIds;
    std::unordered_map<int32_t, std::string> contactNames;
    std::unordered_map<int32_t, int32_t> contactOnline;
    std::string subTabName;
    std::string subTabUid;
    std::string roomCreateUid;
    std::string roomName;
    std::string roomId;
    bool contactsExpanded = false;
    engine::Widget* background = nullptr;
    engine::Widget* header1 = nullptr;
    engine::Widget* rows[5] = {};
    engine::Widget* header2 = nullptr;
    engine::Widget* emptyTip = nullptr;
    float rowHeight = 0;
    float headerHeight = 0;
    int32_t msgNum = 0;
    int32_t onlineNum = 0;
    int32_t contactCount = 0;
    int32_t roomCount = 0;
    int32_t roomUnread = 0;
    std::unordered_map<int32_t, std::string> roomIds;
    std::unordered_map<int32_t, std::string> roomNames;
    std::unordered_map<int32_t, std::string> roomCreators;
};
