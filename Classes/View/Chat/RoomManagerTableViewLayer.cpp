/*
 * Shows a chat room's members in collapsible groups by privilege level on one tab, and the actions
 * open to the player's own level on the other. firstShow and a tap on the left button request the
 * list; the reply reaches showRoomMember, which rebuilds the rows and index maps, sets ownLevel
 * and hands the levels to ChatLayer. resetMemberList then places headers and rows from the
 * expanded flags, while showRoomAuthority picks the actions from ownLevel. listedRoomId names the
 * room last asked for, and mode keeps a reply from redrawing the management tab.
 */
#include "Classes/View/Chat/RoomManagerTableViewLayer.h"

#include <algorithm>
#include <vector>

#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Chat/ChatLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Scheduler.h"

namespace {

constexpr char kManagerHeaderLayout[] = "new/mail_chat_09_1";
constexpr char kManagerActionLayout[] = "new/mail_chat_10_1";
constexpr char kManagerGroupLayout[] = "new/mail_chat_13_1";
constexpr char kManagerMemberLayout[] = "mail_chat_14_1";
constexpr char kManagerRowName[] = "RoomManagerTableViewLayer";
constexpr int32_t kManagerZOrder = 500;
constexpr int32_t kMemberTab = 0;
constexpr int32_t kManagementTab = 1;
// showRoomAuthority relies on the order of these numbers: 0 may edit the welcome text and delete
// the room, 1 may edit it and leave, 2 to 4 may only leave, and 5 gets no action.
constexpr int32_t kOwnerRoomLevel = 0;
constexpr int32_t kAdminRoomLevel = 1;
constexpr int32_t kBlacklistedRoomLevel = 5;

/// The group headers' titles, in level order.
constexpr const char* kGroupTitles[RoomManagerTableViewLayer::kLevelCount] = {"206002", "206003", "206004",
                                                                              "206005", "206006", "206007"};

// Accepts null, since the tab buttons may be missing. Hidden widgets are ruled out because the
// rows of both tabs stay in one container.
bool managerHit(const engine::Widget* widget, const engine::Touch* touch) {
    return widget && widget->isVisible() && ui_is_clicked(widget, touch);
}

// The four values describe one channel and are cleared together, so a caller that needs
// isCustomChannel must ask it before this.
void forgetCustomChannel() {
    LocalDataManager* local = LocalDataManager::getInstance();
    local->setUserDefinedRoomCreateUid("");
    local->setUserDefinedRoomName("");
    local->setUserDefinedRoomId("");
    local->setUserDefinedRoomType(0);
}

bool isCustomChannel(const std::string& roomId) {
    return roomId == LocalDataManager::getInstance()->getUserDefinedRoomId();
}

}  // namespace

RoomManagerTableViewLayer::~RoomManagerTableViewLayer() { ImageDownloadController::setCloseName(kManagerRowName); }

// For widgets that are made once in init, unlike the member rows, which each accepted reply
// replaces. Their own touch handling is off, as onClick does the hit tests; the position is left
// to the caller.
void RoomManagerTableViewLayer::placeFixedWidget(engine::Widget* widget, int32_t tag) {
    widget->setAnchorPoint(engine::anchors::kBottomLeft);
    widget->setLocalZOrder(kManagerZOrder);
    widget->setVisible(true);
    widget->setEnabled(false);
    widget->setTouchEnabled(false);
    container->addChild(widget, kManagerZOrder, tag);
}

bool RoomManagerTableViewLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    // The list starts under the window's tab bar, where that is taller than the top border.
    height = visible.height - std::max(0.0F, ChatLayer::chatTabButtonHeight - kTopBorder);
    fitBetween(kTopBorder, 0);
    const float top = height - kTopBorder;

    createWidget(header, kManagerHeaderLayout);
    if (!VERIFY(header)) return false;
    placeFixedWidget(header, kHeaderTag);
    header->setPosition({0, top - header->getContentSize().height});
    game::ui::fill(header, {Fill::key("Label_left", "206001"), Fill::key("Label_right", "206000")});
    rightButton = ui_get_child_widget(header, "Button_right");
    leftButton = ui_get_child_widget(header, "Button_left");
    if (rightButton) {
        rightButton->setBright(true);
        rightButton->setEnabled(true);
    }
    if (leftButton) leftButton->setBright(false);

    createWidget(welcomeRow, kManagerActionLayout);
    if (!VERIFY(welcomeRow)) return false;
    placeFixedWidget(welcomeRow, kWelcomeTag);
    // A clone that fails stays null without failing init, which is why the loops over the action
    // rows test each pointer.
    deleteRow = widget_clone(welcomeRow);
    leaveRow = widget_clone(welcomeRow);
    leaveCustomRow = widget_clone(welcomeRow);
    const std::pair<engine::Widget*, int32_t> clones[] = {
        {deleteRow, kDeleteTag}, {leaveRow, kLeaveTag}, {leaveCustomRow, kLeaveCustomTag}};
    for (const auto& [row, tag] : clones)
        if (VERIFY(row)) placeFixedWidget(row, tag);
    const std::pair<engine::Widget*, const char*> actions[] = {
        {welcomeRow, "206008"}, {deleteRow, "206009"}, {leaveRow, "206010"}, {leaveCustomRow, "206011"}};
    for (const auto& [row, key] : actions) {
        if (!row) continue;
        game::ui::fill(row, {Fill::key("Label_left", key)});
        row->setVisible(false);
    }

    // Each header hangs under the one before: with the main header at 800 and groups 60 high,
    // level 0 lies at 740 and level 1 at 680. Level 0 keeps this place, and resetMemberList works
    // down from it.
    engine::Widget* above = header;
    for (int32_t level = 0; level < kLevelCount; ++level) {
        engine::Widget*& group = groupHeaders[level];
        if (level == 0) {
            createWidget(group, kManagerGroupLayout);
        } else if (groupHeaders[0]) {
            group = widget_clone(groupHeaders[0]);
        }
        // Unlike an action row, a missing group fails init, because the other methods use
        // groupHeaders without a null test.
        if (!VERIFY(group)) return false;
        placeFixedWidget(group, kFirstGroupTag + level);
        group->setPosition({0, above->getPositionY() - group->getContentSize().height});
        game::ui::fill(group, {Fill::key("Label_3", kGroupTitles[level]), Fill::text("Label_4", "(0)")});
        group->setVisible(false);
        above = group;
    }
    // showOriginalMemberList and resetMemberList start from the same sum, so the three must be
    // changed together.
    actualHeight = header->getContentSize().height + 8 * groupHeaders[0]->getContentSize().height;
    resize();
    observe(this, note::kUiGetRoomMember, &RoomManagerTableViewLayer::showRoomMember);
    return true;
}

ChatLayer* RoomManagerTableViewLayer::getChatLayer() {
    if (auto* chat = dynamic_cast<ChatLayer*>(getParent())) return chat;
    MainScene* scene = UIManager::getInstance()->getMainScene();
    return scene ? scene->getChatLayer() : nullptr;
}

// Rows are stored by level, so each group's map is searched. A member whose level fits no group
// gives null, although a hidden row exists for it.
engine::Widget* RoomManagerTableViewLayer::getMemberRow(int32_t index) const {
    for (const auto& rows : memberRows)
        if (const auto found = rows.find(index); found != rows.end()) return found->second;
    return nullptr;
}

engine::Widget* RoomManagerTableViewLayer::getActionRow(int32_t tag) const {
    switch (tag) {
        case kWelcomeTag: return welcomeRow;
        case kDeleteTag: return deleteRow;
        case kLeaveTag: return leaveRow;
        case kLeaveCustomTag: return leaveCustomRow;
        default: return nullptr;
    }
}

// Changes only mode and the buttons; the caller switches the content.
void RoomManagerTableViewLayer::setTabs(bool memberTab) {
    mode = memberTab ? kMemberTab : kManagementTab;
    if (leftButton) leftButton->setBright(memberTab);
    if (rightButton) rightButton->setBright(!memberTab);
}

void RoomManagerTableViewLayer::showMemberTab() {
    for (engine::Widget* row : {welcomeRow, deleteRow, leaveRow, leaveCustomRow})
        if (row) row->setVisible(false);
    for (engine::Widget* group : groupHeaders) group->setVisible(true);
}

// Notes the state and turns the arrow, but moves nothing: resetMemberList must follow to show or
// hide the rows.
void RoomManagerTableViewLayer::setExpanded(int32_t level, bool on) {
    expanded[level] = on ? 1 : 0;
    game::ui::fill(groupHeaders[level], {Fill::shown("Image_down", on), Fill::shown("Image_right", !on)});
}

// Opens on the member tab with all groups closed. If the room is the one listed before, its old
// rows are kept until the new list arrives.
void RoomManagerTableViewLayer::firstShow() {
    setTabs(true);
    showMemberTab();
    // The rows of another room go at once; the player holds no rights in this one until its list names him.
    const std::string roomId = ChatLayer::getCurrentRoomId();
    if (roomId != listedRoomId) {
        forgetMembers();
        for (engine::Widget* group : groupHeaders) game::ui::fill(group, {Fill::text("Label_4", "(0)")});
        ownLevel = kUnknownLevel;
        if (ChatLayer* chat = getChatLayer()) chat->setCurrentRoomMyAuth(ownLevel);
        listedRoomId = roomId;
        // The wait for the other room's members is no longer this panel's: this room's are asked for now.
        if (leftButton) RequestingSprite::removeRequestingSprite(leftButton);
    }
    showOriginalMemberList();
    // A wait for another room was removed above, so only a request that is still running for this
    // same room holds back a new one.
    if (leftButton && !isBusy(leftButton)) {
        showBusy(leftButton, note::kUiGetRoomMember);
        UserManager::getInstance()->doGetRoomMember(roomId);
    }
}

// The rows go first, because clearRoomMemberList finds them through memberRows and levelByIndex,
// which are emptied after it.
void RoomManagerTableViewLayer::forgetMembers() {
    clearRoomMemberList();
    for (auto& rows : memberRows) rows.clear();
    levelByIndex.clear();
    uidByIndex.clear();
    nicknameByIndex.clear();
    allianceIdByIndex.clear();
    levelByUid.clear();
}

// Removes the widgets but leaves their pointers in memberRows, so the maps must be cleared right
// afterwards, as forgetMembers does.
void RoomManagerTableViewLayer::clearRoomMemberList() {
    for (auto& rows : memberRows)
        for (const auto& [index, row] : rows) container->removeChild(row, true);
    // Members of no group have rows too, hidden, under their index.
    for (const auto& [index, level] : levelByIndex)
        if (level < 0 || level >= kLevelCount) container->removeChildByTag(index);
}

// The caller sets the row's tag, place and visibility. On null it leaves the member out of the
// list.
engine::Widget* RoomManagerTableViewLayer::makeMemberRow(const ValueMap& member) {
    engine::Widget* row = game::ui::createWidget(container, kManagerMemberLayout, engine::Vec2{});
    if (!row) return nullptr;
    row->setAnchorPoint(engine::anchors::kBottomLeft);
    row->setLocalZOrder(kManagerZOrder);
    const int32_t head = try_get_int_value(member, "head");
    // Another lord's file name becomes a path: one that could leave the portraits' folder shows the plain head.
    if (!game::ui::setCustomHead(row, "Image_face", try_get_string_value(member, "custom_head"), kManagerRowName)) {
        game::ui::setPlayerHead(row, "Image_face", head, "");
    }
    game::ui::setPlayerBorder(row, "Image_face_kuang", head, "");
    game::ui::fill(row, {Fill::text("Label_3", taggedName(try_get_string_value(member, "alliance_shortname"),
                                                          try_get_string_value(member, "nickname")))});
    return row;
}

// Also runs while the management tab is open: it then renews the members and the player's rights
// but leaves the drawing alone. A reply without room_id is taken as meant for the listed room.
void RoomManagerTableViewLayer::showRoomMember(engine::Payload payload) {
    const ValueMap& reply = paramsOf(payload);
    if (!payload || !containsKey(reply, "members")) return;
    // The members of a room that this panel no longer shows.
    if (containsKey(reply, "room_id") && try_get_string_value(reply, "room_id") != listedRoomId) return;
    const std::string ownUid = GameUser::getInstance()->getId();
    forgetMembers();
    ChatLayer* chat = getChatLayer();
    // The player holds what this list gives him, and nothing when it does not name him.
    ownLevel = kUnknownLevel;
    int32_t index = 0;
    for (const Value& value : try_get_value_vector(reply, "members")) {
        if (!value.isMap()) continue;
        const ValueMap& member = value.asValueMap();
        engine::Widget* row = makeMemberRow(member);
        if (!row) continue;
        // Counts only members that got a row. The index is also the row's tag and the common key
        // of memberRows and the maps by index.
        const int32_t i = index++;
        const std::string uid = try_get_string_value(member, "uid");
        const int32_t level = try_get_int_value(member, "chat_privilege");
        if (uid == ownUid) ownLevel = level;
        levelByUid.emplace(uid, level);
        uidByIndex.emplace(i, uid);
        levelByIndex.emplace(i, level);
        nicknameByIndex.emplace(i, try_get_string_value(member, "nickname"));
        allianceIdByIndex.emplace(i, try_get_string_value(member, "alliance_id"));
        row->setTag(i);
        // resetMemberList later shows the rows of open groups. A row whose level fits no group,
        // say -1, enters no map of rows and stays hidden, but its level is recorded so that it can
        // be removed by its tag.
        row->setVisible(false);
        if (level >= 0 && level < kLevelCount) memberRows[level][i] = row;
    }
    // Done before the tab test, so the chat window gets the new rights whichever tab is open.
    if (chat) {
        chat->setCurrentRoomMyAuth(ownLevel);
        chat->setAuthLevelForChatLayer(levelByUid);
    }
    // Drawing now would bring the group headers up among the action rows.
    if (mode != kMemberTab) return;
    showMemberTab();
    for (int32_t level = 0; level < kLevelCount; ++level) {
        game::ui::fill(groupHeaders[level],
                       {Fill::text("Label_4", "(" + std::to_string(memberRows[level].size()) + ")")});
    }
    resetMemberList();
}

// Works from the top down, since each header's place depends on the one above. With a header at
// 600, headers 60 high and three open rows 100 high, the rows lie at 500, 400 and 300 and the next
// header at 600 - 60 - 300 = 240. After a closed group the next header follows directly, at 540.
void RoomManagerTableViewLayer::resetMemberList() {
    int32_t shown = 0;
    for (int32_t level = 0; level < kLevelCount; ++level) {
        engine::Widget* group = groupHeaders[level];
        int32_t n = 0;
        for (const auto& [index, row] : memberRows[level]) {
            row->setVisible(expanded[level] != 0);
            if (!expanded[level]) continue;
            ++n;
            // Rows step by their own height, while the next header steps by kMemberRowHeight; the
            // two have to agree, or rows and headers overlap or leave a gap.
            row->setPositionY(group->getPositionY() - static_cast<float>(n) * row->getContentSize().height);
        }
        shown += n;
        if (level + 1 < kLevelCount) {
            engine::Widget* next = groupHeaders[level + 1];
            next->setPositionY(group->getPositionY() - next->getContentSize().height -
                               kMemberRowHeight * static_cast<float>(n));
        }
    }
    actualHeight = header->getContentSize().height + 8 * groupHeaders[0]->getContentSize().height +
                   kMemberRowHeight * static_cast<float>(shown);
    resize();
}

void RoomManagerTableViewLayer::showOriginalMemberList() {
    for (int32_t level = 0; level < kLevelCount; ++level) setExpanded(level, false);
    actualHeight = header->getContentSize().height + 8 * groupHeaders[0]->getContentSize().height;
    resetMemberList();
}

void RoomManagerTableViewLayer::showRoomAuthority() {
    for (engine::Widget* group : groupHeaders) group->setVisible(false);
    for (engine::Widget* row : {welcomeRow, deleteRow, leaveRow, leaveCustomRow})
        if (row) row->setVisible(false);
    const bool custom = isCustomChannel(ChatLayer::getCurrentRoomId());
    std::vector<engine::Widget*> rows;
    if (ownLevel == kOwnerRoomLevel) {
        rows = {welcomeRow, deleteRow};
    } else if (ownLevel == kAdminRoomLevel) {
        rows = {welcomeRow, leaveRow};
    } else if (ownLevel > kAdminRoomLevel && ownLevel < kBlacklistedRoomLevel) {
        rows = {leaveRow};
    }
    // A player with no other action, because he is blacklisted or the list does not name him, is
    // not offered this one either.
    if (!rows.empty() && custom) rows.push_back(leaveCustomRow);
    // Only the chosen rows take up space: with the header at 800 and rows 80 high, an owner in his
    // custom channel gets them at 720, 640 and 560.
    engine::Widget* above = header;
    for (engine::Widget* row : rows) {
        if (!row) continue;
        row->setVisible(true);
        row->setPositionY(above->getPositionY() - row->getContentSize().height);
        above = row;
    }
}

// The callbacks capture only the flag, not this panel, so they do not depend on the panel still
// existing when the player confirms; the chat window is looked up anew on that frame.
void RoomManagerTableViewLayer::confirmThen(const char* text, bool deleting) {
    WindowController::getInstance()->showConfirmWindow(
        "A10001", text, engine::call([deleting] {
            // The room goes on a later frame, once the confirmation has closed.
            engine::Scheduler::getInstance()->runOnMainThread([deleting] {
                MainScene* scene = UIManager::getInstance()->getMainScene();
                ChatLayer* chat = scene ? scene->getChatLayer() : nullptr;
                if (!chat) return;
                // Kept before the room is deleted or left, so that the channel check below
                // concerns that room, whatever the current one is by then.
                const std::string roomId = ChatLayer::getCurrentRoomId();
                if (deleting) {
                    chat->doDeleteChatRoom();
                } else {
                    chat->doLeaveChatRoom();
                }
                if (!isCustomChannel(roomId)) return;
                forgetCustomChannel();
                chat->updateCustomButton();
                notify(note::kUiLeaveCustomChannle);
            });
        }));
}

// Handles what onClick has left over, the action rows above all. Deleting and leaving the room ask
// first; giving up the custom channel takes effect at once.
bool RoomManagerTableViewLayer::clickChild(engine::Touch* touch) {
    for (const auto& child : container->getChildren()) {
        auto* widget = dynamic_cast<engine::Widget*>(child.get());
        if (!managerHit(widget, touch)) continue;
        // The header's buttons were already tried in onClick; a touch elsewhere on the header is
        // not a tap on a row.
        if (widget->getTag() == kHeaderTag) continue;
        touchedChild = widget;
        switch (widget->getTag()) {
            case kWelcomeTag: ChatLayer::getEditWelcomeMsgPanel(); break;
            case kDeleteTag: confirmThen("A60004", true); break;
            case kLeaveTag: confirmThen("A60005", false); break;
            case kLeaveCustomTag: {
                forgetCustomChannel();
                MainScene* scene = UIManager::getInstance()->getMainScene();
                if (ChatLayer* chat = scene ? scene->getChatLayer() : nullptr) chat->doLeaveCustomRoom();
                notify(note::kUiLeaveCustomChannle);
                break;
            }
            default: break;
        }
        return true;
    }
    return false;
}

// Tries the tab buttons, then the group headers, the member rows and last the action rows. Hidden
// widgets do not match, so each tab reacts to its own rows.
bool RoomManagerTableViewLayer::onClick(engine::Touch* touch) {
    if (managerHit(leftButton, touch)) {
        setTabs(true);
        // The groups are not shown here: the action rows stay until the reply reaches
        // showRoomMember, which finds mode on the member tab and switches the content. If a
        // request is already running, its reply does this.
        if (!isBusy(leftButton)) {
            showBusy(leftButton, note::kUiGetRoomMember);
            listedRoomId = ChatLayer::getCurrentRoomId();
            UserManager::getInstance()->doGetRoomMember(listedRoomId);
        }
        return true;
    }
    if (managerHit(rightButton, touch)) {
        setTabs(false);
        showRoomAuthority();
        // showRoomAuthority hides the group headers but not the member rows; closing all the
        // groups hides those too.
        showOriginalMemberList();
        return true;
    }
    for (int32_t level = 0; level < kLevelCount; ++level) {
        if (!managerHit(groupHeaders[level], touch)) continue;
        // The other groups keep their state; resetMemberList moves the headers below this one.
        setExpanded(level, expanded[level] == 0);
        resetMemberList();
        return true;
    }
    for (int32_t level = 0; level < kLevelCount; ++level) {
        for (const auto& [index, row] : memberRows[level]) {
            if (!managerHit(row, touch)) continue;
            // showRoomMember fills all four maps for each index and forgetMembers empties them
            // together with the rows, so these lookups find an entry for every row.
            if (ChatLayer* chat = getChatLayer())
                chat->updateRoomMemberCommand(uidByIndex[index], levelByIndex[index], nicknameByIndex[index],
                                              allianceIdByIndex[index]);
            return true;
        }
    }
    return clickChild(touch);
}
