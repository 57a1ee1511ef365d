/*
 * Builds and drives the contacts panel: a contacts toggle, fixed entries and a list of rooms,
 * stacked downwards by hand. init() makes the fixed rows, and each room-list notification that
 * carries both lists rebuilds the contact and room rows. Those rows carry consecutive tags, which
 * also key the maps that a tap reads back. Positions form a chain from the toggle to the tip, the
 * entries and then the rooms, so a change higher up requires placing everything below it again. A
 * choice reaches the chat window through ChatLayer's static setters and a panel switch.
 */
#include "Classes/View/Chat/ChatContactLayer.h"

#include <algorithm>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Chat/ChatDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Chat/ChatLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kContactBackground[] = "new/general_4_1";
constexpr char kContactHeaderLayout[] = "new/mail_chat_01_1";
constexpr char kContactRowLayout[] = "new/mail_chat_02_1";
constexpr char kContactLineLayout[] = "new/mail_chat_03_1";
// Contact lines lie lowest (50), room rows above them (110) and the fixed rows on top (500), so
// where rows overlap the fixed ones cover the lists.
constexpr int32_t kContactRowZOrder = 500;
constexpr int32_t kContactLineZOrder = 50;
constexpr int32_t kRoomRowZOrder = 110;
// Share of the visible width that the panel takes: a screen 1000 wide gives a panel of 800.
constexpr float kContactPanelShare = 0.8F;
constexpr float kRoomLineFontSize = 27;

/// The entries under the contacts toggle: their icon and caption.
struct ContactEntry {
    const char* icon;
    const char* caption;
};
// Indexed by row minus kInviteRow, so the order must follow the row constants from kInviteRow to
// kJoinRow, with one entry for each.
constexpr ContactEntry kContactEntries[] = {
    {"mail_main_506", "205803"}, {"mail_main_505", "205806"}, {"mail_main_504", "205900"}, {"mail_main_503", "205905"}};

void registerChatContactScreens(ScreenRegistry& screens) { screens.add<ChatContactLayer>(ScreenId::ChatContactLayer); }
// Exists for its initialiser, which hands the function above to the registry during static
// initialisation; the value itself is not read here.
[[maybe_unused]] const bool kChatContactRegistered = ScreenRegistry::family(&registerChatContactScreens);

/// Byte order of a value of the map, a missing one empty.
bool nameBefore(const Value& a, const Value& b) {
    // A missing name compares as empty and so sorts first. Case matters in byte order: "Zoe" comes
    // before "adam".
    return try_get_string_value(a.asValueMap(), "name") < try_get_string_value(b.asValueMap(), "name");
}

/// The main scene's chat window, which the panel's entries and choices drive.
ChatLayer* contactChatWindow() {
    // The result is null without a main scene, without a chat screen in it, or if that screen has
    // another type. The two helpers below then do nothing.
    MainScene* scene = UIManager::getInstance()->getMainScene();
    return scene ? dynamic_cast<ChatLayer*>(scene->find(ScreenId::ChatLayer)) : nullptr;
}

void openChatPanel(int32_t panel) {
    if (ChatLayer* chat = contactChatWindow()) chat->showCustomPanel(panel);
}

void refreshChatCounters() {
    if (ChatLayer* chat = contactChatWindow()) chat->refreshPendingAndUnreadNum();
}

}  // namespace

ChatContactLayer::~ChatContactLayer() = default;

// The order matters: the first header and the contacts row are made before the others because
// their measured heights place every row that follows. The list rows are not made here; they wait
// for the notification observed at the end.
bool ChatContactLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width * kContactPanelShare;
    height = visible.height;
    fitBetween(kTopMargin, 0);
    setAnchorPoint(engine::anchors::kBottomLeft);
    addWidget(this, background, kContactBackground);
    if (background) {
        background->setPosition({0, 0});
        background->setContentSize({width, height});
        background->setLocalZOrder(1);
    }
    header1 = makeRow(kContactHeaderLayout, kContactRowZOrder);
    rows[kContactsRow] = makeRow(kContactRowLayout, kContactRowZOrder);
    // Both heights fall back to 0 when a layout could not be made, so the placing arithmetic still
    // works.
    headerHeight = header1 ? header1->getContentSize().height : 0;
    rowHeight = rows[kContactsRow] ? rows[kContactsRow]->getContentSize().height : 0;
    if (header1) {
        header1->setPositionY(rowsTop() - headerHeight);
        game::ui::fill(header1, {Fill::key("Label_top", "205800")});
    }
    if (engine::Widget* toggle = rows[kContactsRow]) {
        // The toggle sits directly under the header, or at the top of the rows when there is no
        // header. Its y is the fixed point that the tip and the contact lines are measured from.
        toggle->setPositionY((header1 ? header1->getPositionY() : rowsTop()) - rowHeight);
        game::ui::fill(toggle, {Fill::image("Image_icon", "mail_main_507"), Fill::hidden("Panel_a"),
                                Fill::hidden("Panel_c"), Fill::shown("Panel_b"), Fill::key("Label_name_b", "205800"),
                                Fill::key("Label_text_b", "205801"), Fill::text("Label_nm", "0")});
    }
    for (int32_t entry = kInviteRow; entry <= kJoinRow; ++entry) {
        engine::Widget* row = rows[entry] = makeRow(kContactRowLayout, kContactRowZOrder);
        if (!row) continue;
        const ContactEntry& look = kContactEntries[entry - kInviteRow];
        game::ui::fill(row, {Fill::image("Image_icon", look.icon), Fill::shown("Panel_a"), Fill::hidden("Panel_b"),
                             Fill::hidden("Panel_c"), Fill::hidden("Panel_s"), Fill::hidden("Image_bg2"),
                             Fill::hidden("Label_nm1"), Fill::key("Label_name", look.caption)});
    }
    header2 = makeRow(kContactHeaderLayout, kContactRowZOrder);
    if (header2) game::ui::fill(header2, {Fill::key("Label_top", "205914")});
    emptyTip = makeRow(kContactLineLayout, kContactRowZOrder);
    if (emptyTip) {
        game::ui::fill(emptyTip, {Fill::hidden("Panel_b"), Fill::shown("Panel_a"), Fill::key("Label_text", "205802")});
        // The tip needs a position even while hidden, because resetThisLayer() hangs the entries
        // below it. Starting at the toggle's own y matches the collapsed state.
        emptyTip->setPositionY(row1Y());
        emptyTip->setVisible(false);
    }
    resetThisLayer();
    // A provisional height for the time before any list has arrived; updateHeight() replaces it
    // with one worked out from the rows.
    actualHeight = 2 * height;
    resize();
    observe(this, note::kUiGetContactRoomListOk, &ChatContactLayer::resetContactDetailLayer);
    scheduleUpdate();
    return true;
}

// Creates a row from a layout and adds it to the container. The anchor is the bottom left corner,
// so a row's y is its lower edge and placing code subtracts a height to step down. The result can
// be null, which callers have to check, and without a container the row is returned unattached.
engine::Widget* ChatContactLayer::makeRow(const char* layout, int32_t z) {
    engine::Widget* row = nullptr;
    createWidget(row, layout);
    if (!VERIFY(row) || !container) return row;
    row->setAnchorPoint(engine::anchors::kBottomLeft);
    row->setPositionX(0);
    row->setVisible(true);
    // Rows take no touches of their own; onClick() tests each one against the touch instead.
    row->setEnabled(false);
    row->setTouchEnabled(false);
    container->addChild(row, z);
    return row;
}

float ChatContactLayer::row1Y() const { return rows[kContactsRow] ? rows[kContactsRow]->getPositionY() : 0; }

void ChatContactLayer::onShow() {
    engine::Scheduler::getInstance()->runOnMainThread([] { notify(note::kUiBottomMenuToHide); });
}

// Looks at the direct parent only, unlike contactChatWindow(), which searches the main scene. Null
// when the parent is not a chat window.
ChatLayer* ChatContactLayer::getChatLayer() { return dynamic_cast<ChatLayer*>(getParent()); }

// The fill

void ChatContactLayer::resetContactDetailLayer(engine::Payload payload) {
    const ValueMap& lists = paramsOf(payload);
    // Both lists must be present. A payload with just one of them leaves the rows, counts and maps
    // as they were.
    if (!containsKey(lists, "chat_contacts_list") || !containsKey(lists, "chat_room_list")) return;
    // These are copies, since sorting reorders them while the payload is read through a const
    // reference.
    ValueVector contacts = try_get_value_vector(lists, "chat_contacts_list");
    ValueVector rooms = try_get_value_vector(lists, "chat_room_list");
    std::stable_sort(rooms.begin(), rooms.end(), nameBefore);
    // Higher online values come first, then names in byte order: an online "Bob" precedes an
    // offline "Amy". The sort is stable, so contacts equal in both keep the payload's order.
    std::stable_sort(contacts.begin(), contacts.end(), [](const Value& a, const Value& b) {
        const int32_t onlineA = try_get_int_value(a.asValueMap(), "online");
        const int32_t onlineB = try_get_int_value(b.asValueMap(), "online");
        return onlineA != onlineB ? onlineA > onlineB : nameBefore(a, b);
    });
    // The steps depend on each other. fillContacts() restarts msgNum, to which fillRooms() adds;
    // placeTip() moves the join row, from which fillRooms() places the rooms; updateHeight() needs
    // both final counts.
    fillContacts(contacts);
    placeTip();
    fillRooms(rooms);
    if (rows[kContactsRow]) game::ui::fill(rows[kContactsRow], {Fill::text("Label_nm", std::to_string(onlineNum))});
    updateHeight();
    refreshChatCounters();
    if (ChatLayer* chat = contactChatWindow()) chat->updateSubTab();
}

// Replaces all contact rows and their maps. A row gets the next tag only once it has been made, so
// skipped values leave no gap and the loops over 0 to contactCount - 1 reach every row.
void ChatContactLayer::fillContacts(const ValueVector& contacts) {
    // Must come before contactCount is reset, because the old count tells how many tagged rows to
    // remove.
    clearContactList();
    msgNum = onlineNum = contactCount = 0;
    contactIds.clear();
    contactNames.clear();
    contactOnline.clear();
    for (const Value& value : contacts) {
        if (!value.isMap()) continue;
        const ValueMap& contact = value.asValueMap();
        const int32_t tag = kContactTag + contactCount;
        engine::Widget* row = makeRow(kContactLineLayout, kContactLineZOrder);
        if (!row) continue;
        row->setTag(tag);
        const int32_t unread = try_get_int_value(contact, "unread_message_nums");
        const int32_t online = try_get_int_value(contact, "online");
        const std::string name = taggedName(try_get_string_value(contact, "alliance_shortname"),
                                            try_get_string_value(contact, "target_nickname"));
        msgNum += unread;
        // Only the value 1 counts as online, here and in the choice of icon.
        if (online == 1) ++onlineNum;
        game::ui::fill(row, {Fill::shown("Panel_b"), Fill::hidden("Panel_a"), Fill::hidden("Button_del"),
                             Fill::shown("Label_nm", unread >= 1), Fill::shown("Image_bg2", unread >= 1),
                             Fill::image("Image_pic", online == 1 ? "mail_main_514" : "mail_main_515"),
                             Fill::text("Label_txt", name)});
        // The number is written only when there is one to show; at zero the label and its
        // background are already hidden.
        if (unread >= 1) game::ui::fill(row, {Fill::text("Label_nm", std::to_string(unread))});
        // Contact 0 lies kFirstContactDrop below the toggle's y, and each later one
        // kContactRowHeight further down.
        row->setPositionY(row1Y() - kFirstContactDrop - kContactRowHeight * static_cast<float>(contactCount));
        // Rows are built and placed even while the list is collapsed, so expanding it later only
        // has to make them visible.
        row->setVisible(contactsExpanded);
        contactIds[tag] = try_get_string_value(contact, "target_id");
        contactNames[tag] = name;
        contactOnline[tag] = online;
        ++contactCount;
    }
}

// Moves the tip, whether visible or not, to the point where the entries start. Collapsed, that is
// the toggle's y; with 3 contacts shown it is 3 * kContactRowHeight lower; expanded but empty, the
// tip appears and takes up its own height. The entries are then placed again from it.
void ChatContactLayer::placeTip() {
    if (!emptyTip) return;
    if (!contactsExpanded) {
        emptyTip->setVisible(false);
        emptyTip->setPositionY(row1Y());
    } else if (contactCount > 0) {
        emptyTip->setVisible(false);
        emptyTip->setPositionY(row1Y() - kContactRowHeight * static_cast<float>(contactCount));
    } else {
        emptyTip->setVisible(true);
        emptyTip->setPositionY(row1Y() - emptyTip->getContentSize().height);
    }
    resetThisLayer();
}

// Replaces all room rows and their maps, numbering the tags without gaps as fillContacts() does.
// Rooms have no collapsed state, so their rows stay visible.
void ChatContactLayer::fillRooms(const ValueVector& rooms) {
    // Needs the old roomCount, so it precedes the reset.
    clearRoomList();
    roomCount = roomUnread = 0;
    roomIds.clear();
    roomNames.clear();
    roomCreators.clear();
    for (const Value& value : rooms) {
        if (!value.isMap()) continue;
        const ValueMap& room = value.asValueMap();
        const int32_t tag = kRoomTag + roomCount;
        engine::Widget* row = makeRow(kContactRowLayout, kRoomRowZOrder);
        if (!row) continue;
        row->setTag(tag);
        const int32_t unread = try_get_int_value(room, "unread_message_nums");
        game::ui::fill(row, {Fill::hidden("Panel_a"), Fill::hidden("Panel_b"), Fill::shown("Panel_c"),
                             Fill::hidden("Panel_s"), Fill::image("Image_icon", "mail_main_517"),
                             Fill::shown("Label_nm3", unread >= 1), Fill::shown("Image_bg3", unread >= 1),
                             Fill::text("Label_name_c", tr(try_get_string_value(room, "name")))});
        if (unread >= 1) game::ui::fill(row, {Fill::text("Label_nm3", std::to_string(unread))});
        const ValueVector& last = try_get_value_vector(room, "last_message");
        engine::Text* lastLine = ui_get_child_text(row, "Label_text_c");
        // Only the first element of the list is shown. The emptiness test has to come before
        // front(), and a room without a message leaves the label untouched.
        if (!last.empty() && last.front().isMap() && VERIFY(lastLine)) {
            const ValueMap& message = last.front().asValueMap();
            const std::string line =
                taggedName(try_get_string_value(message, "a_shortname"), try_get_string_value(message, "nickname")) +
                ": " + try_get_string_value(message, "message");
            lastLine->setLineBreakWithoutSpace(false);
            // The sender and message are cut to one line that fits the label's width, ending in
            // "..." when shortened.
            game::ui::writeText(lastLine, lastLine->getFirstLineWithEllipsis(tr(line), lastLine->getContentSize().width,
                                                                             "...", kRoomLineFontSize));
        }
        // msgNum continues from the contacts' total, while roomUnread covers rooms alone. Contacts
        // with 2 and 1 unread and a room with 4 give msgNum 7 and roomUnread 4.
        msgNum += unread;
        roomUnread += unread;
        roomIds[tag] = try_get_string_value(room, "id");
        // The name is stored as received, whereas the label above shows it passed through tr().
        roomNames[tag] = try_get_string_value(room, "name");
        roomCreators[tag] = try_get_string_value(room, "create_uid");
        ++roomCount;
    }
    // The new rows have no y yet; this places them under the join row.
    resetRoomListLayer();
}

// Adds up two headers, the five fixed rows and the lists. Contact lines count only while expanded,
// so this has to run again after each toggle as well as after each fill.
void ChatContactLayer::updateHeight() {
    actualHeight = 2 * headerHeight + 5 * rowHeight + kRoomRowHeight * static_cast<float>(roomCount);
    if (contactsExpanded) actualHeight += kContactRowHeight * static_cast<float>(contactCount);
    resize();
}

// Placing the rows

void ChatContactLayer::resetThisLayer() {
    const float tipY = emptyTip ? emptyTip->getPositionY() : row1Y();
    float y = tipY - rowHeight + kRowOverlap;
    if (rows[kInviteRow]) rows[kInviteRow]->setPositionY(y);
    y = y - rowHeight + kRowOverlap;
    if (rows[kPendingRow]) rows[kPendingRow]->setPositionY(y);
    y -= headerHeight;
    if (header2) header2->setPositionY(y);
    y -= rowHeight;
    if (rows[kCreateRow]) rows[kCreateRow]->setPositionY(y);
    y = y - rowHeight + kRowOverlap;
    if (rows[kJoinRow]) rows[kJoinRow]->setPositionY(y);
}

// Hangs the rooms under the join row, so it must follow any move of that row. Room 0 lies one
// kRoomRowHeight below it and room 2 lies three below.
void ChatContactLayer::resetRoomListLayer() {
    const float row5 = rows[kJoinRow] ? rows[kJoinRow]->getPositionY() : 0;
    for (int32_t j = 0; j < roomCount; ++j) {
        if (engine::Node* row = container->getChildByTag(kRoomTag + j))
            row->setPositionY(row5 - kRoomRowHeight - kRoomRowHeight * static_cast<float>(j));
    }
}

void ChatContactLayer::showContactList() {
    for (int32_t i = 0; i < contactCount; ++i)
        if (engine::Node* row = container->getChildByTag(kContactTag + i)) row->setVisible(true);
}

void ChatContactLayer::hideContactList() {
    for (int32_t i = 0; i < contactCount; ++i)
        if (engine::Node* row = container->getChildByTag(kContactTag + i)) row->setVisible(false);
}

// Removes by tag, so contactCount must still describe the rows in the container. The count and the
// maps are left for the caller to reset.
void ChatContactLayer::clearContactList() {
    for (int32_t i = 0; i < contactCount; ++i) container->removeChildByTag(kContactTag + i);
}

void ChatContactLayer::clearRoomList() {
    for (int32_t j = 0; j < roomCount; ++j) container->removeChildByTag(kRoomTag + j);
}

// Shows the number of pending invitations on its entry and hides the badge when the count is below
// 1. The chat window's counters are refreshed even if the entry is missing.
void ChatContactLayer::refreshPendingNum(int32_t count) {
    engine::Widget* entry = rows[kPendingRow] ? ui_get_child_widget(rows[kPendingRow], "Panel_a") : nullptr;
    if (entry) {
        game::ui::fill(entry, {Fill::shown("Image_bg2", count >= 1), Fill::shown("Label_nm1", count >= 1)});
        if (count >= 1) game::ui::fill(entry, {Fill::text("Label_nm1", std::to_string(count))});
    }
    refreshChatCounters();
}

engine::Widget* ChatContactLayer::getListRow(int32_t tag) const {
    return dynamic_cast<engine::Widget*>(container->getChildByTag(tag));
}

// The map is keyed by tag, so finding a uid means walking its entries. Returns -1 when no contact
// has it.
int32_t ChatContactLayer::findContact(const std::string& uid) const {
    for (const auto& [tag, id] : contactIds)
        if (id == uid) return tag;
    return -1;
}

const std::string& ChatContactLayer::contactName(int32_t tag) const {
    // Static because the method returns a reference, which must outlive the call when the tag is
    // unknown.
    static const std::string kNone;
    const auto found = contactNames.find(tag);
    return found == contactNames.end() ? kNone : found->second;
}

int32_t ChatContactLayer::contactOnlineFlag(int32_t tag) const {
    const auto found = contactOnline.find(tag);
    return found == contactOnline.end() ? 0 : found->second;
}

// Taps

bool ChatContactLayer::onClick(engine::Touch* touch) {
    // A null or hidden row never counts as tapped. This keeps collapsed contact lines, which still
    // hold their positions, from being chosen.
    const auto tapped = [touch](engine::Widget* row) { return row && row->isVisible() && ui_is_clicked(row, touch); };
    if (tapped(rows[kInviteRow])) {
        logClick("contactInvite_click");
        openChatPanel(ChatLayer::getInviteChannel());
    } else if (tapped(rows[kPendingRow])) {
        logClick("contactInvitePending_click");
        openChatPanel(ChatLayer::getPendingChannel());
    } else if (tapped(rows[kContactsRow])) {
        toggleContacts();
    } else if (tapped(rows[kJoinRow])) {
        logClick("roomJoin_click");
        openChatPanel(ChatLayer::getRoomJoinChannel());
    } else if (tapped(rows[kCreateRow])) {
        logClick("roomCreate_click");
        openChatPanel(ChatLayer::getRoomChannel());
    } else {
        // The lists are tested only after every fixed row has been ruled out, and the first row
        // hit ends the search.
        for (int32_t i = 0; i < contactCount; ++i) {
            if (!tapped(getListRow(kContactTag + i))) continue;
            chooseContact(kContactTag + i);
            return true;
        }
        for (int32_t j = 0; j < roomCount; ++j) {
            if (!tapped(getListRow(kRoomTag + j))) continue;
            chooseRoom(kRoomTag + j);
            return true;
        }
    }
    // The result is true even when nothing was hit.
    return true;
}

void ChatContactLayer::toggleContacts() {
    if (contactsExpanded) {
        logClick("contactBtn_click_to_HIDE");
        contactsExpanded = false;
        hideContactList();
    } else {
        logClick("contactBtn_click_to_SHOW");
        contactsExpanded = true;
        showContactList();
    }
    // The flag must already have its new value, since placeTip() and updateHeight() read it.
    // placeTip() shifts the entries, so the rooms have to follow the join row before the height is
    // worked out.
    placeTip();
    resetRoomListLayer();
    updateHeight();
}

// Opens the private conversation with a contact. The tag must come from the current fill, because
// operator[] would add an empty entry for an unknown one. ChatLayer's statics are set before the
// panel opens, and its "room" name and id here hold the contact's name and uid.
void ChatContactLayer::chooseContact(int32_t tag) {
    subTabName = contactNames[tag];
    ChatLayer::setCurrentRoomName(subTabName);
    subTabUid = contactIds[tag];
    ChatLayer::setCurrentRoomId(subTabUid);
    ChatLayer::setMemberIfOnline(contactOnline[tag]);
    // The stored private messages are dropped before the request, so those of the previous
    // conversation do not mix with the new ones.
    ChatDataManager::getInstance()->clearPrivateMessageDatas();
    UserManager::getInstance()->doGetMessageList(ChatLayer::kPrivateChannel, "", subTabUid);
    openChatPanel(ChatLayer::getCustomChannel());
}

// The room counterpart of chooseContact(), with the same need for a current tag. It also passes on
// the creator's uid, and its request names the room and leaves the uid empty, the reverse of the
// private one.
void ChatContactLayer::chooseRoom(int32_t tag) {
    roomName = roomNames[tag];
    ChatLayer::setCurrentRoomName(roomName);
    roomId = roomIds[tag];
    ChatLayer::setCurrentRoomId(roomId);
    roomCreateUid = roomCreators[tag];
    ChatLayer::setCreateRoomUid(roomCreateUid);
    ChatDataManager::getInstance()->clearRoomChatMessageDatas();
    UserManager::getInstance()->doGetMessageList(ChatLayer::kRoomChannel, roomId, "");
    openChatPanel(ChatLayer::getRoomChatChannel());
}
