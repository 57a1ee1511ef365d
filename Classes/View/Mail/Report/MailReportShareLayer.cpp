/*
 * Lets the player choose one chat destination and share a battle report there. The screen puts up
 * a bar, a tip and a list; the list asks the server for contacts and rooms and builds three groups
 * from the first usable reply: places, people and rooms. Widgets are made once and found again by
 * their tags, after which each tap changes the group data and runs the layout again. The selection
 * lives in the cells, at most one at a time, and the share button hands the report's id to the
 * list, which sends it to the selected cell.
 */
#include "Classes/View/Mail/Report/MailReportShareLayer.h"

#include <algorithm>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/KingdomRecords.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/Mail/MailManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Mail/MailTipsWidget.h"
#include "Classes/View/Mail/Report/ReportListWidgets.h"
#include "Classes/View/Mail/Report/ReportTexts.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/ScrollView.h"

namespace {

constexpr float kShareTipGap = 5;
constexpr int32_t kShareTipZOrder = 500;
constexpr char kShareBarLayout[] = "new/mail_main_view_03";
constexpr char kShareHeadingLayout[] = "new/mail_chat_13_1";
constexpr char kShareCellLayout[] = "new/mail_chat_15_1";
constexpr int32_t kShareBarZOrder = 2000;
constexpr int32_t kShareListZOrder = 400;
constexpr int32_t kShareRowZOrder = 500;
constexpr float kShareBottomBorder = 150;
constexpr float kShareHeadingHeight = 55;
constexpr float kShareCellHeight = 60;
constexpr float kShareFirstGap = 5;
constexpr float kShareEndRoom = 10;
constexpr int32_t kKingdomCellTag = 100;

void registerMailShareScreens(ScreenRegistry& screens) {
    screens.add<MailReportShareLayer>(ScreenId::MailReportShareLayer);
}
[[maybe_unused]] const bool kMailShareScreensRegistered = ScreenRegistry::family(&registerMailShareScreens);

std::string kingdomName() {
    // Uses the world data's name for the server and falls back to a numbered name when there is no
    // data or the name in it is empty.
    const int32_t server = GameUser::getInstance()->getWorldServerId();
    if (const auto data = WorldDataManager::getInstance()->getWorldServerData(server);
        data && !data->getServerName().empty())
        return data->getServerName();
    return ui_get_string_with_arg_1("302600", std::to_string(game::mail::shownServerId(server)));
}

/// The list under its key, sorted: by `first` descending (when given), then by "name".
std::vector<ValueMap> sortedEntries(const ValueMap& reply, const char* key, const char* first) {
    std::vector<ValueMap> entries;
    forEachValueMapVector(reply, key, [&](const ValueMap& entry) { entries.push_back(entry); });
    // Entries that match in both fields may come out in either order, as this sort is not stable.
    // The comparison returns true only for a strict difference, which the sort requires.
    std::ranges::sort(entries, [first](const ValueMap& a, const ValueMap& b) {
        if (first) {
            const int32_t left = try_get_int_value(a, first);
            // Descending order puts contacts with "online" at 1 ahead of those at 0, and the names
            // sort within each block.
            const int32_t right = try_get_int_value(b, first);
            if (left != right) return left > right;
        }
        return try_get_string_value(a, "name") < try_get_string_value(b, "name");
    });
    return entries;
}

}  // namespace

// The list

MailReportShareTableviewLayer* MailReportShareTableviewLayer::create(int32_t topOffset) {
    // A new object starts with one reference. If init fails, release gives it up and the list is
    // destroyed; otherwise autorelease hands it to the pool, and the caller must attach or retain
    // it.
    auto* list = new (std::nothrow) MailReportShareTableviewLayer();
    if (!list) return nullptr;
    if (!list->init(topOffset)) {
        list->release();
        return nullptr;
    }
    list->autorelease();
    return list;
}

bool MailReportShareTableviewLayer::init(int32_t top) {
    topOffset = top;
    bottomBorder = kShareBottomBorder;
    topBorder = static_cast<float>(top);
    // Only the borders count so far; the content is added when the groups are first laid out.
    actualHeight = topBorder + bottomBorder;
    setScrollArea({width, height - topBorder - bottomBorder}, {0, bottomBorder});
    // Observing comes before the request so that the reply cannot be missed. Until it arrives the
    // list has no groups and draws nothing.
    observe(this, note::kUiGetContactRoomListOk, &MailReportShareTableviewLayer::onDataBack);
    UserManager::getInstance()->doGetContactRoomList();
    return true;
}

void MailReportShareTableviewLayer::onDataBack(engine::Payload payload) {
    // Only the first good reply is used. A later one, perhaps asked for by another screen, would
    // otherwise add every group a second time and lose the selection.
    if (!groups.empty() || !payload) return;
    buildGroups(paramsOf(payload));
}

void MailReportShareTableviewLayer::buildGroups(const ValueMap& reply) {
    // Both lists must be in the reply, though either may be empty. The test for existing groups is
    // repeated here for callers that come in directly.
    if (!groups.empty() || !containsKey(reply, "chat_contacts_list") || !containsKey(reply, "chat_room_list")) return;
    const std::vector<ValueMap> rooms = sortedEntries(reply, "chat_room_list", nullptr);
    const std::vector<ValueMap> contacts = sortedEntries(reply, "chat_contacts_list", "online");

    auto places = std::make_unique<TypeInfo>();
    places->title = "132402";
    places->cells.push_back(std::make_unique<CellInfo>(
        CellInfo{.icon = "mail_main_520", .name = kingdomName(), .tag = kKingdomCellTag, .channel = kKingdom}));
    AllianceDataManager* alliances = AllianceDataManager::getInstance();
    // The alliance is offered only to a member whose alliance data is present, so this group has
    // one or two cells.
    if (const auto alliance = alliances->hasAlliance() ? alliances->getAllianceData() : nullptr) {
        places->cells.push_back(std::make_unique<CellInfo>(CellInfo{
            .icon = "mail_main_521", .name = alliance->getName(), .tag = kKingdomCellTag + 1, .channel = kAlliance}));
    }
    places->count = static_cast<int32_t>(places->cells.size());
    // Tags run on through all groups so that none repeats. With an alliance its two cells are 100
    // and 101 and the heading 102, the people's heading is 103 and three contacts get 104 to 106;
    // the rooms' heading is then 107 and the first room 108.
    places->tag = kKingdomCellTag + places->count;
    const int32_t u = places->tag;
    groups.push_back(std::move(places));

    auto people = std::make_unique<TypeInfo>();
    people->title = "132403";
    people->tag = u + 1;
    for (const ValueMap& contact : contacts) {
        const std::string shortName = try_get_string_value(contact, "alliance_shortname");
        const std::string nickname = try_get_string_value(contact, "target_nickname");
        // The icon shows whether the contact is online. A contact in an alliance reads as
        // "(ABC)Name", one without as the nickname alone. The tag uses the number of cells before
        // this one is added, so the first contact gets u + 2.
        people->cells.push_back(std::make_unique<CellInfo>(
            CellInfo{.icon = try_get_int_value(contact, "online") == 1 ? "mail_main_514" : "mail_main_515",
                     .name = shortName.empty() ? nickname : "(" + shortName + ")" + nickname,
                     .tag = u + 2 + static_cast<int32_t>(people->cells.size()),
                     .channel = kPrivate,
                     .targetId = try_get_string_value(contact, "target_id")}));
    }
    people->count = static_cast<int32_t>(people->cells.size());
    groups.push_back(std::move(people));

    auto chatRooms = std::make_unique<TypeInfo>();
    chatRooms->title = "132404";
    // Every contact makes exactly one cell, so this count is also the number of tags the people's
    // group has used.
    const int32_t contactCount = static_cast<int32_t>(contacts.size());
    chatRooms->tag = u + 2 + contactCount;
    for (const ValueMap& room : rooms) {
        chatRooms->cells.push_back(std::make_unique<CellInfo>(
            CellInfo{.icon = "mail_main_517",
                     .name = try_get_string_value(room, "name"),
                     .tag = u + 3 + contactCount + static_cast<int32_t>(chatRooms->cells.size()),
                     .channel = kRoom,
                     .roomId = try_get_string_value(room, "id")}));
    }
    chatRooms->count = static_cast<int32_t>(chatRooms->cells.size());
    groups.push_back(std::move(chatRooms));
    // The widgets must exist before the layout, which finds them by tag and only moves, shows or
    // hides them.
    initView();
    refreshView();
}

engine::Widget* MailReportShareTableviewLayer::heading(const TypeInfo& group) const {
    // Gives null when the heading's widget could not be made, and callers then skip the whole
    // group.
    return dynamic_cast<engine::Widget*>(container->getChildByTag(group.tag));
}

void MailReportShareTableviewLayer::initView() {
    // The cell layout is loaded once and cloned for each row. If it cannot be loaded, the groups
    // still get their headings.
    if (!cellTemplate) {
        engine::Widget* loaded = nullptr;
        createWidget(loaded, kShareCellLayout);
        cellTemplate = loaded;
    }
    for (const auto& group : groups) {
        engine::Widget* head = nullptr;
        createWidget(head, kShareHeadingLayout);
        if (!head) continue;
        game::mail::prepareReportNode(head);
        head->setLocalZOrder(kShareRowZOrder);
        head->setTag(group->tag);
        game::ui::fill(head, {Fill::key("Label_3", group->title),
                              Fill::text("Label_4", "(" + std::to_string(group->count) + ")")});
        container->addChild(head);
        if (!cellTemplate) continue;
        for (size_t i = 0; i < group->cells.size(); ++i) {
            const CellInfo& cell = *group->cells[i];
            engine::Widget* row = cellTemplate->clone();
            if (!row) continue;
            // Rows are children of their heading and hang below it, at -55, -115, -175 and so on,
            // so moving the heading moves its whole group.
            game::mail::prepareReportNode(row, {0, -kShareHeadingHeight - kShareCellHeight * static_cast<float>(i)});
            row->setTag(cell.tag);
            game::ui::fill(row, {Fill::image("Image_icon", cell.icon), Fill::shown("Image_7")});
            if (engine::Widget* panel = game::ui::getWidget(row, "Panel_1"))
                game::ui::fill(panel, {Fill::text("Label_txt", cell.name)});
            head->addChild(row);
        }
    }
}

void MailReportShareTableviewLayer::refreshView() {
    if (groups.empty()) return;
    // Positions count upwards, so the layout starts near the top and goes down. With a visible
    // list height of 715 the first heading stands at 715 - 55 - 5 = 655.
    float y = height - topBorder - bottomBorder - kShareHeadingHeight - kShareFirstGap;
    float total = 0;
    for (const auto& group : groups) {
        engine::Widget* head = heading(*group);
        if (!head) continue;
        game::ui::fill(head,
                       {Fill::shown("Image_right", group->collapsed), Fill::shown("Image_down", !group->collapsed)});
        head->setPosition({head->getPositionX(), y});
        float groupHeight = kShareHeadingHeight;
        for (const auto& cell : group->cells) {
            auto* row = dynamic_cast<engine::Widget*>(head->getChildByTag(cell->tag));
            if (!row) continue;
            // Rows of a collapsed group stay in the tree but are hidden and take no height: three
            // contacts make a group 55 + 3 * 60 = 235 high when open and 55 when collapsed.
            row->setVisible(!group->collapsed);
            if (group->collapsed) continue;
            game::ui::fill(row, {Fill::shown("Image_6", cell->selected)});
            groupHeight += kShareCellHeight;
        }
        y -= groupHeight;
        total += groupHeight;
    }
    const float viewHeight = height - topBorder - bottomBorder;
    const float before = actualHeight;
    // The content is never lower than the visible area: with 715 visible, groups of 300 in total
    // give 715, and groups of 900 give 910 with the room at the end.
    actualHeight = topBorder + bottomBorder + std::max(viewHeight, total + kShareEndRoom);
    // Read before resizing, which may move the container. When a group of two rows opens in a list
    // already taller than the view, the height grows by 120 and the container is set 120 lower.
    const engine::Vec2 offset = scrollView->getInnerContainerPosition();
    resize();
    // Once the list is drawn, what was on screen stays where it was; the first drawing starts at the top.
    if (laidOut) scrollView->setInnerContainerPosition({offset.x, offset.y - (actualHeight - before)});
    laidOut = true;
}

bool MailReportShareTableviewLayer::onClick(engine::Touch* touch) {
    CellInfo* touched = nullptr;
    bool wasTicked = false;
    for (const auto& group : groups) {
        engine::Widget* head = heading(*group);
        if (!head) continue;
        // Both arrows are tested because which of them is shown depends on the group's state. The
        // heading check runs even after a cell has been found, so a later group's arrow wins over
        // a row touched in an earlier group.
        if (ui_child_is_clicked(head, "Image_right", touch) || ui_child_is_clicked(head, "Image_down", touch)) {
            group->collapsed = !group->collapsed;
            refreshView();
            return true;
        }
        if (touched) continue;
        for (const auto& cell : group->cells) {
            auto* row = dynamic_cast<engine::Widget*>(head->getChildByTag(cell->tag));
            // The visibility test matters: rows of a collapsed group still lie under the headings
            // that moved up and could be hit there.
            if (row && row->isVisible() && ui_child_is_clicked(row, "Image_7", touch)) {
                touched = cell.get();
                engine::Widget* tick = game::ui::getWidget(row, "Image_6");
                // Remembered before the selections are cleared, so that the toggle below knows the
                // old state.
                wasTicked = tick && tick->isVisible();
                break;
            }
        }
    }
    if (!touched) return false;
    for (const auto& group : groups)
        for (const auto& cell : group->cells) cell->selected = false;
    // Clearing every cell first keeps at most one selected. A tap on an unticked cell selects it,
    // and a tap on the ticked one leaves none.
    touched->selected = !wasTicked;
    refreshView();
    return true;
}

void MailReportShareTableviewLayer::doShareReport(int32_t letterId) {
    for (const auto& group : groups) {
        for (const auto& cell : group->cells) {
            // Sends for the first selected cell and stops; with none selected nothing is sent.
            // Room id and target id come straight from the cell: a room fills only the first, a
            // contact only the second, and the kingdom and alliance cells neither.
            if (!cell->selected) continue;
            MailManager::getInstance()->doShareBattleReport(cell->channel, cell->roomId, cell->targetId, letterId);
            return;
        }
    }
}

// The screen

bool MailReportShareLayer::init() {
    const engine::Size size = getContentSize();
    const float menuHeight = getUIResourceMenuHeight();
    // The bar is placed at the lower edge of the top menu's height, and the tip below is set at
    // the same level.
    addWidget(this, root, kShareBarLayout, {0, size.height - menuHeight});
    if (!root) return false;
    root->setAnchorPoint({0, 0});
    root->setLocalZOrder(kShareBarZOrder);
    // The bar takes no touches itself; its buttons are tested by hand in onClick.
    root->setEnabled(false);
    root->setTouchEnabled(false);
    game::ui::fill(root, {Fill::key("Label_5", "132400"), Fill::hidden("Button_4"), Fill::hidden("Panel_7"),
                          Fill::hidden("Button_13"), Fill::hidden("Button_14"), Fill::hidden("Button_15"),
                          Fill::shown("Button_12")});
    // The screen's own entry in the top bar, which its close gives back.
    UIMenuTopLayer::addUIMenu("", false, false);
    addListPage(this, background, size);
    // Stands in for the tip's height if the tip cannot be created, which leaves just a small gap
    // under the bar.
    float tipRoom = kShareFirstGap;
    if (auto* tips = MailTipsWidget::create("132401")) {
        tips->setPosition({0, size.height - menuHeight});
        addChild(tips, kShareTipZOrder);
        tipRoom = tips->getContentSize().height + kShareTipGap;
    }
    // The list is told how much is taken above it: a menu of 80 and a tip of 40 with its gap of 5
    // give 125. The cast drops any fraction, so the border is a whole number.
    list = MailReportShareTableviewLayer::create(static_cast<int32_t>(tipRoom + menuHeight));
    if (!list) return false;
    list->setAnchorPoint({0, 0});
    list->setPosition({0, 0});
    list->setContentSize({size.width, static_cast<float>(static_cast<int32_t>(size.height - menuHeight - tipRoom))});
    game::ui::hangInChain(this, list, kShareListZOrder);
    return true;
}

bool MailReportShareLayer::onClick(engine::Touch* touch) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    // The bar is asked before the list, so a row scrolled beneath it does not get the tap. This
    // button closes the screen without sharing.
    if (ui_child_is_clicked(root, "Button_3", touch)) {
        if (scene) scene->closeMailReportShareLayer();
        return true;
    }
    if (ui_child_button_is_clicked(root, "Button_12", touch)) {
        logClick("shareBtn_click");
        // A negative letter id means that no report is set, and nothing is sent. The screen closes
        // in any case, also when no destination is ticked.
        if (list && letterId >= 0) list->doShareReport(letterId);
        if (scene) scene->closeMailReportShareLayer();
        return true;
    }
    // All other touches go to the list, and its answer tells the caller whether the touch was
    // used.
    return list && list->onClick(touch);
}
