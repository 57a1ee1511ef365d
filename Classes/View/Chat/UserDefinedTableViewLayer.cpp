/*
 * Builds a panel of two folding groups, contacts above rooms, and turns a tap on a row into the
 * stored custom channel. init places the fixed headers and subscribes to the list notification;
 * each list then rebuilds the rows, whose tags key the maps that a pick reads back. The rooms hang
 * below the contacts, so their header has to be placed again after the contacts fold, unfold or
 * change in number. A fold or a new list also recomputes the content height before resizing.
 */
#include "Classes/View/Chat/UserDefinedTableViewLayer.h"

#include <algorithm>
#include <vector>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Chat/ChatDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Chat/ChatContactLayer.h"
#include "Classes/View/Chat/ChatLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"

namespace {

constexpr char kChooserTopLayout[] = "new/mail_chat_03_1";
constexpr char kChooserHeaderLayout[] = "new/mail_chat_13_1";
constexpr char kChooserRowLayout[] = "mail_chat_15_1";
constexpr int32_t kChooserZOrder = 500;
constexpr float kDesignWidth = 640;
constexpr char kOnlineIcon[] = "mail_main_514";
constexpr char kOfflineIcon[] = "mail_main_515";
constexpr char kRoomIcon[] = "mail_main_527";
// How the custom channel stores its kind.
constexpr int32_t kStoredRoom = 2;
constexpr int32_t kStoredPrivate = 3;

// These widgets take no touches of their own; onClick tests each touch against them itself. The
// bottom left anchor makes a widget's y its lower edge, which the position sums below rely on.
void prepareChooserWidget(engine::Widget* widget) {
    widget->setAnchorPoint(engine::anchors::kBottomLeft);
    widget->setLocalZOrder(kChooserZOrder);
    widget->setVisible(true);
    widget->setEnabled(false);
    widget->setTouchEnabled(false);
}

// A missing widget counts as height 0, so the layout sums still work when a header could not be
// made.
float userDefinedTableViewHeightOf(const engine::Widget* widget) {
    return widget ? widget->getContentSize().height : 0;
}

// The rows of a folded group stay in the container, only hidden. Without the visibility test they
// would still catch taps where they last stood.
bool hitShown(engine::Widget* widget, engine::Touch* touch) {
    return widget && widget->isVisible() && ui_is_clicked(widget, touch);
}

}  // namespace

UserDefinedTableViewLayer::~UserDefinedTableViewLayer() = default;

bool UserDefinedTableViewLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    // The list starts under the window's tab bar, where that is taller than the top border.
    height = visible.height - std::max(0.0F, ChatLayer::chatTabButtonHeight - kTopBorder);
    fitBetween(kTopBorder, 0);
    // Until a list arrives the content is exactly as tall as the layer. With a tab bar 130 high
    // that is 20 less than the visible height; a bar of 110 or less takes nothing off.
    actualHeight = height;
    createWidget(topRow, kChooserTopLayout);
    if (!VERIFY(topRow)) return true;
    prepareChooserWidget(topRow);
    game::ui::fill(topRow, {Fill::hidden("Panel_b"), Fill::shown("Panel_a"), Fill::key("Label_text", "205912")});
    // Centred on the design width: a row 600 wide lands at x = 320 - 300 = 20. Its own height is
    // subtracted as well because y is the lower edge.
    topRow->setPosition({kDesignWidth / 2 - topRow->getContentSize().width / 2,
                         height - kTopBorder - userDefinedTableViewHeightOf(topRow)});
    container->addChild(topRow, kChooserZOrder, kTopRowTag);

    createWidget(contacts.header, kChooserHeaderLayout);
    if (!VERIFY(contacts.header)) return true;
    prepareChooserWidget(contacts.header);
    contacts.header->setPosition({0, topRow->getPositionY() - userDefinedTableViewHeightOf(contacts.header)});
    container->addChild(contacts.header, kChooserZOrder, kContactsHeaderTag);
    // Cloned before the labels are filled, so each header then gets its own title and count.
    rooms.header = widget_clone(contacts.header);
    if (VERIFY(rooms.header)) {
        rooms.header->setPosition({0, contacts.header->getPositionY() - userDefinedTableViewHeightOf(rooms.header)});
        container->addChild(rooms.header, kChooserZOrder, kRoomsHeaderTag);
    }
    game::ui::fill(contacts.header, {Fill::key("Label_3", "205913"), Fill::text("Label_4", "(0)")});
    if (rooms.header) game::ui::fill(rooms.header, {Fill::key("Label_3", "205914"), Fill::text("Label_4", "(0)")});
    for (Group* group : {&contacts, &rooms}) setExpanded(*group, false);
    resize();
    observe(this, note::kUiGetContactRoomListOk, &UserDefinedTableViewLayer::onUserListUpdate);
    return true;
}

// Null unless the panel is a direct child of the chat window, so callers have to test the result.
ChatLayer* UserDefinedTableViewLayer::getChatLayer() { return dynamic_cast<ChatLayer*>(getParent()); }

// Contact tags count up from 10000 and room tags from 20000, so with fewer than ten thousand
// contacts a tag stands in one of the two maps at most.
engine::Widget* UserDefinedTableViewLayer::getRow(int32_t tag) const {
    for (const Group* group : {&contacts, &rooms})
        if (const auto row = group->rowByTag.find(tag); row != group->rowByTag.end()) return row->second;
    return nullptr;
}

// The caller has to set the row's tag, because clearGroup takes rows out of the container by tag.
// Null if the layout could not be made.
engine::Widget* UserDefinedTableViewLayer::makeRow(const std::string& icon, const std::string& text) {
    engine::Widget* row = game::ui::createWidget(container, kChooserRowLayout, engine::Vec2{});
    if (!row) return nullptr;
    row->setAnchorPoint(engine::anchors::kBottomLeft);
    row->setLocalZOrder(kChooserZOrder);
    game::ui::fill(row, {Fill::shown("Panel_1"), Fill::image("Image_icon", icon)});
    if (engine::Widget* panel = game::ui::getWidget(row, "Panel_1"))
        game::ui::fill(panel, {Fill::text("Label_txt", text)});
    return row;
}

// The maps hold plain pointers to the rows, so they are emptied together with the container. The
// count and the fold state keep their old values until markGroup sets them anew.
void UserDefinedTableViewLayer::clearGroup(Group& group) {
    for (const auto& [tag, row] : group.rowByTag) container->removeChildByTag(tag, true);
    group.rowByTag.clear();
    group.idByTag.clear();
    group.nameByTag.clear();
    group.creatorByTag.clear();
}

void UserDefinedTableViewLayer::clearContactList() { clearGroup(contacts); }
void UserDefinedTableViewLayer::clearRoomList() { clearGroup(rooms); }

void UserDefinedTableViewLayer::setExpanded(Group& group, bool on) {
    group.expanded = on ? 1 : 0;
    if (group.header) game::ui::fill(group.header, {Fill::shown("Image_down", on), Fill::shown("Image_right", !on)});
}

// Counts the rows that were really made, not the entries of the list: five contacts of which one
// row failed show "(4)". A fold the player chose before is not kept.
void UserDefinedTableViewLayer::markGroup(Group& group) {
    group.count = static_cast<int32_t>(group.rowByTag.size());
    setExpanded(group, group.count > 0);
    if (group.header) game::ui::fill(group.header, {Fill::text("Label_4", "(" + std::to_string(group.count) + ")")});
}

void UserDefinedTableViewLayer::onUserListUpdate(engine::Payload payload) {
    const ValueMap& lists = paramsOf(payload);
    // Both lists must be there, otherwise the rows of the last list stay as they are.
    if (!payload || !containsKey(lists, "chat_contacts_list") || !containsKey(lists, "chat_room_list")) return;

    clearContactList();
    std::vector<ValueMap> people;
    forEachValueMapVector(lists, "chat_contacts_list", [&](const ValueMap& contact) { people.push_back(contact); });
    // Those online come first; the stable sort keeps the list's own order among equals.
    std::ranges::stable_sort(people, [](const ValueMap& a, const ValueMap& b) {
        return try_get_int_value(a, "online") > try_get_int_value(b, "online");
    });
    for (const ValueMap& contact : people) {
        const std::string shown = taggedName(try_get_string_value(contact, "alliance_shortname"),
                                             try_get_string_value(contact, "target_nickname"));
        engine::Widget* row = makeRow(try_get_int_value(contact, "online") == 1 ? kOnlineIcon : kOfflineIcon, shown);
        if (!row) continue;
        // Numbered by the rows made so far, so a failed row leaves no gap: 10000, 10001 and so on.
        // The map's tag order is thereby the display order that showGroup uses.
        const int32_t tag = kContactTag + static_cast<int32_t>(contacts.rowByTag.size());
        row->setTag(tag);
        contacts.rowByTag[tag] = row;
        contacts.idByTag[tag] = try_get_string_value(contact, "target_id");
        contacts.nameByTag[tag] = shown;
    }
    markGroup(contacts);
    showContactList();
    // Needs the contacts' new count and fold state, which markGroup has just set. The room rows
    // built below are placed from this header in turn.
    placeRoomsHeader();

    clearRoomList();
    forEachValueMapVector(lists, "chat_room_list", [&](const ValueMap& room) {
        const std::string name = try_get_string_value(room, "name");
        engine::Widget* row = makeRow(kRoomIcon, tr(name));
        if (!row) return;
        const int32_t tag = kRoomTag + static_cast<int32_t>(rooms.rowByTag.size());
        row->setTag(tag);
        rooms.rowByTag[tag] = row;
        rooms.idByTag[tag] = try_get_string_value(room, "id");
        // Keeps the name as it came, not the translated text of the row, so a pick stores the
        // untranslated one. For contacts the shown name with its alliance tag is kept.
        rooms.nameByTag[tag] = name;
        rooms.creatorByTag[tag] = try_get_string_value(room, "create_uid");
    });
    markGroup(rooms);
    showRoomList();

    // Both groups count in full, since markGroup has just unfolded each one that has rows: three
    // contacts and two rooms add 5 * 55 = 275.
    actualHeight = kRowStep * static_cast<float>(contacts.count) + userDefinedTableViewHeightOf(contacts.header) +
                   userDefinedTableViewHeightOf(topRow) + 2 * topBorder + kRowStep * static_cast<float>(rooms.count);
    resize();
}

void UserDefinedTableViewLayer::showGroup(const Group& group) {
    if (!group.header) return;
    // Starts at 1 because a row's y is its lower edge: under a header at y = 600 the rows stand at
    // 545, 490, 435.
    int32_t k = 1;
    for (const auto& [tag, row] : group.rowByTag) {
        row->setVisible(true);
        row->setPosition({0, group.header->getPositionY() - kRowStep * static_cast<float>(k++)});
    }
}

void UserDefinedTableViewLayer::hideGroup(const Group& group) {
    for (const auto& [tag, row] : group.rowByTag) row->setVisible(false);
}

void UserDefinedTableViewLayer::showContactList() { showGroup(contacts); }
void UserDefinedTableViewLayer::hideContactList() { hideGroup(contacts); }
void UserDefinedTableViewLayer::showRoomList() { showGroup(rooms); }
void UserDefinedTableViewLayer::hideRoomList() { hideGroup(rooms); }

// Puts the header below the contacts' rows if they are unfolded. With the contacts header at 600,
// three rows and a rooms header 40 high, it lands at 600 - 165 - 40 = 395. Folded room rows need
// no move here, as showGroup places them when they unfold.
void UserDefinedTableViewLayer::placeRoomsHeader() {
    if (!contacts.header || !rooms.header) return;
    const float rows = contacts.expanded ? kRowStep * static_cast<float>(contacts.count) : 0;
    rooms.header->setPositionY(contacts.header->getPositionY() - rows - userDefinedTableViewHeightOf(rooms.header));
    if (rooms.expanded) showRoomList();
}

// The height after a fold, where a folded group adds nothing for its rows.
void UserDefinedTableViewLayer::resetThisLayer() {
    actualHeight = 2 * topBorder + userDefinedTableViewHeightOf(topRow) + userDefinedTableViewHeightOf(contacts.header);
    if (contacts.expanded) actualHeight += kRowStep * static_cast<float>(contacts.count);
    if (rooms.expanded) actualHeight += kRowStep * static_cast<float>(rooms.count);
    resize();
}

// The headers are tested before the rows, and the first hit ends the search. False means that the
// touch met neither a header nor a shown row.
bool UserDefinedTableViewLayer::onClick(engine::Touch* touch) {
    for (Group* group : {&contacts, &rooms}) {
        if (!hitShown(group->header, touch)) continue;
        const bool expand = group->expanded == 0;
        setExpanded(*group, expand);
        if (expand) {
            showGroup(*group);
        } else {
            hideGroup(*group);
        }
        // Folding the contacts moves the rooms header and its rows. If the rooms header itself was
        // tapped, this only sets the same positions again.
        placeRoomsHeader();
        resetThisLayer();
        return true;
    }
    for (const auto& [tag, row] : contacts.rowByTag) {
        if (!hitShown(row, touch)) continue;
        pickContact(tag);
        return true;
    }
    for (const auto& [tag, row] : rooms.rowByTag) {
        if (!hitShown(row, touch)) continue;
        pickRoom(tag);
        return true;
    }
    return false;
}

// The id and name are copied out of the maps, so they stay valid even if a later call rebuilds the
// rows.
void UserDefinedTableViewLayer::pickContact(int32_t tag) {
    const std::string uid = contacts.idByTag[tag];
    const std::string name = contacts.nameByTag[tag];
    LocalDataManager* local = LocalDataManager::getInstance();
    local->setUserDefinedRoomId(uid);
    local->setUserDefinedRoomType(kStoredPrivate);
    local->setUserDefinedRoomName(name);
    ChatLayer::setCurrentRoomName(name);
    ChatLayer::setCurrentRoomId(uid);
    if (MainScene* scene = UIManager::getInstance()->getMainScene())
        if (auto* contactLayer = scene->getChatContactLayer<ChatContactLayer>()) contactLayer->setSubTabUID(uid);
    // The old messages are dropped before the new ones are requested, so two conversations do not
    // mix. The private request names the other player and leaves the room id empty; the room
    // request does the reverse.
    ChatDataManager::getInstance()->clearPrivateMessageDatas();
    UserManager::getInstance()->doGetMessageList(ChatLayer::kPrivateChannel, "", uid);
    if (ChatLayer* chat = getChatLayer()) chat->showCustomPanel(ChatLayer::getCustomChannel());
}

// Works as pickContact does, but also stores the room's creator. A contact pick leaves the stored
// creator untouched.
void UserDefinedTableViewLayer::pickRoom(int32_t tag) {
    const std::string id = rooms.idByTag[tag];
    const std::string name = rooms.nameByTag[tag];
    const std::string creator = rooms.creatorByTag[tag];
    LocalDataManager* local = LocalDataManager::getInstance();
    local->setUserDefinedRoomId(id);
    local->setUserDefinedRoomType(kStoredRoom);
    local->setUserDefinedRoomName(name);
    local->setUserDefinedRoomCreateUid(creator);
    ChatLayer::setCurrentRoomName(name);
    ChatLayer::setCurrentRoomId(id);
    ChatLayer::setCreateRoomUid(creator);
    ChatDataManager::getInstance()->clearRoomChatMessageDatas();
    UserManager::getInstance()->doGetMessageList(ChatLayer::kRoomChannel, id, "");
    if (ChatLayer* chat = getChatLayer()) chat->showCustomPanel(ChatLayer::getRoomChatChannel());
}
