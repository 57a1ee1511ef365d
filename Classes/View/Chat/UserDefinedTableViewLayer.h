#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Widget;
}
class ChatLayer;

/// The chat window's panel on which the player picks the custom channel: one of the contacts or one of the rooms, in
/// two groups that fold. The pick is stored for the player and opens at once.
class UserDefinedTableViewLayer : public ScrollLayer {
public:
    static constexpr int32_t kTopRowTag = 1000;
    static constexpr int32_t kContactsHeaderTag = 2000;
    static constexpr int32_t kRoomsHeaderTag = 3000;
    static constexpr int32_t kContactTag = 10000;
    static constexpr int32_t kRoomTag = 20000;
    static constexpr float kTopBorder = 110;
    static constexpr float kRowStep = 55;

    static UserDefinedTableViewLayer* create() { return createScreen<UserDefinedTableViewLayer>(); }
    ~UserDefinedTableViewLayer() override;
    bool init();
    void onUserListUpdate(engine::Payload payload);
    bool onClick(engine::Touch* touch) override;
    void showContactList();
    void hideContactList();
    void showRoomList();
    void hideRoomList();
    void clearContactList();
    void clearRoomList();
    void resetThisLayer();
    ChatLayer* getChatLayer();

    engine::Widget* getTopRow() const { return topRow; }
    engine::Widget* getContactsHeader() const { return contacts.header; }
    engine::Widget* getRoomsHeader() const { return rooms.header; }
    bool isContactsExpanded() const { return contacts.expanded != 0; }
    bool isRoomsExpanded() const { return rooms.expanded != 0; }
    int32_t getContactCount() const { return contacts.count; }
    int32_t getRoomCount() const { return rooms.count; }
    /// A row of the last list by its tag; null if there is none.
    engine::Widget* getRow(int32_t tag) const;

private:
    /// One group that folds: its header, its rows by tag and what they stand for.
    struct Group {
        engine::Widget* header = nullptr;
        int32_t firstTag = 0;
        int32_t expanded = 0;
        int32_t count = 0;
        std::map<int32_t, std::string> idByTag;
        std::map<int32_t, std::string> nameByTag;
        std::map<int32_t, std::string> creatorByTag;
        std::map<int32_t, engine::Widget*> rowByTag;
    };

    engine::Widget* makeRow(const std::string& icon, const std::string& text);
    void clearGroup(Group& group);
    /// The header's marks and count after a list: expanded when it brought rows.
    void markGroup(Group& group);
    void setExpanded(Group& group, bool on);
    void showGroup(const Group& group);
    static void hideGroup(const Group& group);
    /// The rooms header under the contacts header and, while expanded, its rows.
    void placeRoomsHeader();
    void pickContact(int32_t tag);
    void pickRoom(int32_t tag);

    engine::Widget* topRow = nullptr;
    Group contacts{.firstTag = kContactTag};
    Group rooms{.firstTag = kRoomTag};
};
