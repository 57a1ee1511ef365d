/*
 * Lets the player choose who gets a gift item and hands the chosen uid and name to
 * SendItemsDialog. SendItemsLayer requests the alliance's members and the contacts; the
 * notification of each reply makes one of two SendItemsAllianceMemberList objects read the records
 * from the data managers. A list turns its records into filtered, sorted receivers and rebuilds
 * its rows from them. Both lists follow the same name filter, while the selected tab decides which
 * one is visible. The gift item has to be set on the layer before its first update, because update
 * closes the picker once none of that item is held.
 */
#include "Classes/View/Item/Send/SendItemsLayer.h"

#include <algorithm>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Alliance/Join/NewJoinAllianceWindow.h"
#include "Classes/View/Building/Layers/BuildingWarHallLayer.h"
#include "Classes/View/Dialog/Prize/RewardInfoDialogs.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Switches.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/TextField.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kSendHeaderLayout[] = "new/mail_gift_01_1";
constexpr char kSendTabsLayout[] = "new/mail_letter_view_15_1";
constexpr char kSendRowLayout[] = "mail_gift_02_1";
constexpr char kSendEmptyLayout[] = "font_new_06_1";
constexpr char kSendBoxFrame[] = "ui_9patch_empty.png";
/// The name under which the rows fetch their portraits, so that the list's end drops what is still coming.
constexpr char kSendDownloads[] = "SendItemsAllianceMemberList";
constexpr char kMembersTab[] = "Panel_5";
constexpr char kContactsTab[] = "Panel_6";
constexpr int32_t kSendFilterLength = 50;
/// A filter starts with its third byte; shorter texts leave the lists as they are.
constexpr size_t kSendFilterStart = 3;
// Counts twice: it places the tab bar under the header and is part of the top border that keeps
// the lists below the bar.
constexpr float kSendTabsHeight = 90;
constexpr float kSendBottomBorder = 150;
constexpr int32_t kSendTabsZOrder = 500;
// Both lists lie below the tab bar and the join window, which use 500. addList also takes these
// values as the touch chain priority.
constexpr int32_t kMemberListZOrder = 400;
constexpr int32_t kContactsListZOrder = 401;
constexpr int32_t kSendItemsJoinWindowZOrder = 500;

}  // namespace

// ---- The list ------------------------------------------------------------------------------------------------------

SendItemsAllianceMemberList::~SendItemsAllianceMemberList() { ImageDownloadController::setCloseName(kSendDownloads); }

bool SendItemsAllianceMemberList::init() {
    if (!ScrollLayer::init()) return false;
    observe(this, note::kUiEquipmentDataUpdated, &SendItemsAllianceMemberList::onEquipmentDataUpdated);
    return true;
}

// Takes the borders in whole units and may run again on a live list: the sizes are then taken
// afresh, while the row template and the empty label are made once. It has to run before showRows,
// which reads height, both borders and rowTemplate.
void SendItemsAllianceMemberList::initScrollView(int32_t top, int32_t bottom) {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    topBorder = static_cast<float>(top);
    bottomBorder = static_cast<float>(bottom);
    const engine::Size area{width, height - topBorder - bottomBorder};
    setScrollArea(area, {0, bottomBorder});
    // The template stays in the container as a hidden child that addRow clones. It is not in rows,
    // so recycleCopiedItems leaves it in place.
    if (!rowTemplate && container) {
        rowTemplate = game::ui::createWidget(container, kSendRowLayout, engine::Vec2{});
        if (rowTemplate) rowTemplate->setVisible(false);
    }
    if (!emptyLabel) {
        emptyLabel = game::ui::createWidget(this, kSendEmptyLayout, engine::Vec2{0, height * 0.5f});
        if (emptyLabel) emptyLabel->setVisible(false);
    }
    // Starts the content height at the borders alone; addRow adds the height of each row to it.
    actualHeight = topBorder + bottomBorder;
    resize();
}

// The list must forget the pointers together with the widgets, since onClick and the next recycle
// go through rows without checking them.
void SendItemsAllianceMemberList::recycleCopiedItems() {
    for (engine::Widget* row : rows) row->removeFromParent();
    rows.clear();
}

// Brings members and contacts into one form, so that addRow need not know where a receiver came
// from. Filtering compares lowered texts: "ann" finds "Joanna" and "ANNE". An empty text lets
// everybody through.
std::vector<SendItemsAllianceMemberList::Receiver> SendItemsAllianceMemberList::receivers(
    const std::string& text) const {
    const std::string wanted = game::ui::lowered(text);
    std::vector<Receiver> found;
    const auto add = [&](Receiver receiver) {
        if (wanted.empty() || game::ui::lowered(receiver.nickname).find(wanted) != std::string::npos)
            found.push_back(std::move(receiver));
    };
    if (contactsMode == Contacts) {
        // The braces fill Receiver by position, here and for the members below, so the getters
        // have to keep the order of its fields: uid, nickname, head, custom head, privilege.
        for (const auto& contact : contacts) {
            if (contact)
                add({contact->getUid(), contact->getNickname(), contact->getHead(), contact->getCustomHead(),
                     contact->getPrivilege()});
        }
    } else {
        for (const auto& member : members) {
            if (member)
                add({member->getId(), member->getNickname(), member->getHead(), member->getCustomHead(),
                     member->getPrivilege()});
        }
    }
    // Sorting comes after filtering, so only the names found are compared. Receivers whose names
    // compare as equal keep the order of their records.
    std::ranges::stable_sort(
        found, [](const Receiver& a, const Receiver& b) { return game::ui::compareNames(a.nickname, b.nickname); });
    return found;
}

// Gathers the members anew from the data manager and drops any filter. Without a member record
// there is no table to read, and the list ends up empty with its label shown. The mode passed in
// has no effect: the list is in Members mode afterwards.
void SendItemsAllianceMemberList::refreshView(int32_t item, int32_t /*mode*/) {
    giftItem = item;
    contactsMode = Members;
    members.clear();
    const auto member = AllianceDataManager::getInstance()->getMemberInfo();
    const std::string self = GameUser::getInstance()->getId();
    if (const auto table = member ? AllianceDataManager::getInstance()->getMembers(member->getAllianceId()) : nullptr) {
        for (const auto& [id, record] : *table) {
            // The player is left out by id, so nobody can pick themselves as the receiver.
            if (record && record->getId() != self) members.push_back(record);
        }
    }
    showRows("");
}

// The mode given here decides which records receivers reads, so it has to be Contacts for the
// contacts to appear. The vector is copied, and the list keeps its own hold on the records until
// the next refresh.
void SendItemsAllianceMemberList::refreshContactsView(int32_t item, int32_t mode) {
    giftItem = item;
    contactsMode = mode;
    contacts = UserDataManager::getInstance()->contacts;
    showRows("");
}

void SendItemsAllianceMemberList::filterName(const std::string& text) { showRows(text); }

// Each change of the list ends here: old rows go, the layout counters start again, and the
// receivers found get new rows. The text may be shownFilter itself, as in onEquipmentDataUpdated,
// so shownFilter must not be changed otherwise while text is still read.
void SendItemsAllianceMemberList::showRows(const std::string& text) {
    shownFilter = text;
    recycleCopiedItems();
    actualHeight = topBorder + bottomBorder;
    // Rows are stacked downwards from the top of the scroll area. With a height of 1000, a top
    // border of 200 and a bottom border of 150, nextRowTop starts at 650 and actualHeight at 350;
    // a row 100 tall then goes to y 550 and leaves them at 550 and 450.
    nextRowTop = height - topBorder - bottomBorder;
    const std::vector<Receiver> shown = receivers(text);
    // An empty list says so; a filter that finds nobody leaves the list empty.
    if (text.empty() && emptyLabel) {
        // The label is set only for an empty text, so it keeps its last state while a filter is
        // on. Its words depend on the mode, as the same label serves members and contacts.
        const bool none = shown.empty();
        emptyLabel->setVisible(none);
        if (none) fill(emptyLabel, {Fill::key("Label_name", contactsMode == Contacts ? "207603" : "207607")});
    }
    for (const Receiver& receiver : shown) addRow(receiver);
    // Has to follow the loop, because only then does actualHeight include the new rows.
    resize();
}

void SendItemsAllianceMemberList::addRow(const Receiver& receiver) {
    if (!rowTemplate || !container) return;
    engine::Widget* row = widget_clone(rowTemplate);
    if (!row) return;
    // The clone comes from a hidden template, so it is made visible explicitly.
    row->setVisible(true);
    container->addChild(row);
    rows.push_back(row);
    const float tall = row->getContentSize().height;
    row->setPosition({0, nextRowTop - tall});
    nextRowTop -= tall;
    actualHeight += tall;
    // The standard portrait is the fallback for two cases: the receiver has no custom one, or
    // setCustomHead reports failure. The empty check comes first, so no custom portrait is asked
    // for without a value.
    if (receiver.customHead.empty() || !game::ui::setCustomHead(row, "Image_face", receiver.customHead, kSendDownloads))
        game::ui::setPlayerHead(row, "Image_face", receiver.head, "");
    game::ui::setPlayerBorder(row, "Image_kuang", receiver.head, "");
    game::ui::setAlliancePrivilegeImage(row, "Image_lv", receiver.privilege);
    fill(row, {Fill::text("Label_name", receiver.nickname)});
    // The row itself carries the uid and the nickname, and onClick reads them back from it.
    // Changing either setter means changing onClick as well.
    row->setCustomText(receiver.uid);
    row->setName(receiver.nickname);
}

// The first row hit takes the touch. The dialog gets the item of the last refresh, so giftItem has
// to be current before rows are shown.
bool SendItemsAllianceMemberList::onClick(engine::Touch* touch) {
    for (engine::Widget* row : rows) {
        if (!ui_is_clicked(row, touch)) continue;
        SendItemsDialog::showInfos(giftItem, row->getCustomText(), row->getName(), SendItemsDialog::kFromBag);
        return true;
    }
    return false;
}

// Builds the rows again under the filter in force, so a player who is searching keeps the result.
// The borders were whole numbers from the start, so casting them back loses nothing.
void SendItemsAllianceMemberList::onEquipmentDataUpdated(engine::Payload /*payload*/) {
    initScrollView(static_cast<int32_t>(topBorder), static_cast<int32_t>(bottomBorder));
    showRows(shownFilter);
}

// ---- The picker ----------------------------------------------------------------------------------------------------

SendItemsLayer::~SendItemsLayer() = default;

// Builds the header, the tabs and the lists from top to bottom, since each position depends on the
// heights above it. Two early ends still return true: without the header widget nothing below is
// built, and with the older join window there are no lists. The other methods therefore test the
// lists for null.
bool SendItemsLayer::init() {
    if (!TouchChainMiddleLayer::init()) return false;
    observe(this, note::kUiGetAllianceMemberListOk, &SendItemsLayer::onMemberListUpdated);
    observe(this, note::kUiGetContactsOk, &SendItemsLayer::onContactsListUpdated);
    const engine::Size visible = game::ui::visibleSize();
    setContentSize(visible);
    addUIMenu("207600");
    VERIFY(game::ui::addPanelFrame(this, backgroundWidget, visible));

    addPoolWidget(this, &pool, headerWidget, kSendHeaderLayout);
    if (!VERIFY(headerWidget)) return true;
    const float headerHeight = headerWidget->getContentSize().height;
    const float tabsTop = visible.height - getUIResourceMenuHeight() - headerHeight;
    headerWidget->setPosition({0, tabsTop});
    headerWidget->setVisible(true);
    // The clear button starts dim because there is no filter yet; onClick takes it as pressed only
    // while it is bright.
    fill(headerWidget, {Fill::key("Button_ok", "B100034"), Fill::bright("Button_ok", false)});
    clearButton = dynamic_cast<engine::Button*>(game::ui::getWidget(headerWidget, "Button_ok"));
    filterField = ui_get_child_textfield(headerWidget, "TextField_1");
    if (VERIFY(filterField)) {
        filterField->setPlaceholder("");
        filterField->setString("");
        // The edit box is made from the layout's text field, and takes over its name and joins the
        // same parent. The layer is its delegate, which is how typed text reaches
        // editBoxTextChanged.
        filterBox = createEditBox(filterField, this, kSendBoxFrame);
        if (VERIFY(filterBox)) {
            filterBox->setMaxLength(kSendFilterLength);
            filterBox->setInputMode(engine::EditBox::InputMode::SingleLine);
            filterBox->setInputFlag(engine::EditBox::InputFlag::InitialCapsSentence);
            filterBox->setReturnKey(engine::EditBox::ReturnKey::Default);
            filterBox->setName(filterField->getName());
            if (engine::Node* parent = filterField->getParent()) parent->addChild(filterBox);
        }
    }

    addWidget(this, tabBar, kSendTabsLayout, {0, tabsTop - kSendTabsHeight});
    if (VERIFY(tabBar)) {
        tabBar->setLocalZOrder(kSendTabsZOrder);
        // The bar takes no touches itself; onClick tests its two panels instead.
        tabBar->setEnabled(false);
        tabBar->setTouchEnabled(false);
        fill(tabBar, {Fill::key("Label_10", "207601")});
        fill(game::ui::getWidget(tabBar, kContactsTab), {Fill::key("Label_10", "207602")});
        selectTab(0);
    }

    // Without an alliance there are two ways on. Either the join window is offered and init ends,
    // with no lists, no requests and no scheduled update, or the helper starts and the picker is
    // still built, so that contacts can be chosen.
    if (!AllianceDataManager::getInstance()->hasAlliance()) {
        if (!isNewJoinAlliance()) {
            joinWindow = JoinAllianceWindowWidget::offer(this, visible);
            if (joinWindow) joinWindow->setLocalZOrder(kSendItemsJoinWindowZOrder);
            return true;
        }
        NewJoinAllianceWindowHelper::start(this, true, false);
    }
    const float top = getUIResourceMenuHeight() + headerHeight + kSendTabsHeight;
    memberList = addList(kMemberListZOrder, top);
    if (const auto member = AllianceDataManager::getInstance()->getMemberInfo();
        member && AllianceDataManager::getInstance()->hasAlliance()) {
        // The busy mark goes up before the request is sent, so it is in place for the whole wait.
        // isMemberListLoading reads the same mark to keep the member list hidden until then.
        showBusy(this, note::kUiGetAllianceMemberListOk);
        AllianceManager::getInstance()->doGetAllianceMemberList(member->getAllianceId());
    } else if (memberList) {
        // Without an alliance there is nobody to ask for: the list says that it is empty.
        memberList->refreshView(giftItem);
        memberList->setVisible(true);
    }
    UserManager::getInstance()->doGetContactsList();
    contactsList = addList(kContactsListZOrder, top);
    currentTab = 0;
    scheduleUpdate();
    return true;
}

// Makes a list that is laid out but hidden and without rows; the reply handlers fill it and show
// it. The caller's top is measured from the top of the screen and covers the resource menu, the
// header and the tabs.
SendItemsAllianceMemberList* SendItemsLayer::addList(int32_t zOrder, float top) {
    SendItemsAllianceMemberList* list = SendItemsAllianceMemberList::create();
    if (!VERIFY(list)) return nullptr;
    const engine::Size visible = game::ui::visibleSize();
    list->setAnchorPoint(engine::anchors::kBottomLeft);
    list->setPosition({0, 0});
    list->setContentSize({visible.width, visible.height - getUIResourceMenuHeight() - kSendBottomBorder});
    list->setLocalZOrder(zOrder);
    list->setTouchChainPriority(zOrder);
    list->setTouchChainEnabled(true);
    addChild(list);
    addTouchChainNode(list);
    list->initScrollView(static_cast<int32_t>(top), static_cast<int32_t>(kSendBottomBorder));
    list->setVisible(false);
    return list;
}

// The cast is needed because isBusy takes a pointer to a non-const node, while this query is
// const.
bool SendItemsLayer::isMemberListLoading() const { return isBusy(const_cast<SendItemsLayer*>(this)); }

void SendItemsLayer::update(float /*seconds*/) {
    // A missing record counts like a count of 0: in both cases nothing is left to send.
    const auto held = GameUser::getInstance()->getItem(giftItem);
    if (held && held->getCount() > 0) return;
    // Sending the last one closes the picker.
    unscheduleUpdate();
    // The update is unscheduled first, so the scene is asked to close only once. This call stays
    // last, so no member of the layer is read after it.
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeSendItemsLayer();
}

// Fills the list even when the other tab is selected, but shows it only on its own. A later switch
// to tab 0 then finds the rows ready.
void SendItemsLayer::onMemberListUpdated(engine::Payload /*payload*/) {
    if (!memberList) return;
    memberList->refreshView(giftItem);
    if (currentTab == 0) memberList->setVisible(true);
}

void SendItemsLayer::onContactsListUpdated(engine::Payload /*payload*/) {
    if (!contactsList) return;
    contactsList->refreshContactsView(giftItem, SendItemsAllianceMemberList::Contacts);
    contactsList->setVisible(currentTab == 1);
}

// Only draws the marks: the chosen tab shows Image_8 and hides Image_9, the other one the reverse.
// updateList does the switching of the lists.
void SendItemsLayer::selectTab(int32_t tab) {
    fill(game::ui::getWidget(tabBar, kMembersTab),
         {Fill::shown("Image_8", tab == 0), Fill::shown("Image_9", tab != 0)});
    fill(game::ui::getWidget(tabBar, kContactsTab),
         {Fill::shown("Image_8", tab == 1), Fill::shown("Image_9", tab != 1)});
}

void SendItemsLayer::updateList(int32_t tab) {
    // A tap on the current tab changes nothing, so a member list still waiting for its reply stays
    // hidden.
    if (tab == currentTab) return;
    currentTab = tab;
    // The member list shows once its reply is in.
    if (memberList) memberList->setVisible(tab == 0 && !isMemberListLoading());
    if (contactsList) contactsList->setVisible(tab == 1);
}

// Refreshes both lists directly and so does not depend on whether setText reports the change back
// to the delegate.
void SendItemsLayer::clearFilter() {
    if (clearButton) fill(headerWidget, {Fill::bright("Button_ok", false)});
    if (filterBox) filterBox->setText("");
    if (memberList) memberList->refreshView(giftItem);
    if (contactsList) contactsList->refreshContactsView(giftItem, SendItemsAllianceMemberList::Contacts);
}

bool SendItemsLayer::onClick(engine::Touch* touch) {
    // The join window is asked first since it lies on top. A touch that it does not handle goes on
    // to the controls below.
    if (joinWindow && joinWindow->isVisible() && joinWindow->onClick(touch)) return true;
    if (clearButton && clearButton->isBright() && ui_is_clicked(clearButton, touch)) {
        clearFilter();
        return true;
    }
    if (filterBox && ui_is_clicked(filterBox, touch)) {
        filterBox->openKeyboard();
        return true;
    }
    for (const int32_t tab : {0, 1}) {
        engine::Widget* panel = game::ui::getWidget(tabBar, tab == 0 ? kMembersTab : kContactsTab);
        if (!panel || !ui_is_clicked(panel, touch)) continue;
        selectTab(tab);
        updateList(tab);
        return true;
    }
    return false;
}

// Nothing to do at the start or the end of editing, because the filter follows each change of the
// text.
void SendItemsLayer::editBoxEditingDidBegin(engine::EditBox* /*box*/) {}

// Typing "abc" reaches three bytes, so both lists are filtered and the clear button lights up.
// Going back to "ab" dims the button but leaves the rows found for "abc". Only an empty text
// brings back the full lists.
void SendItemsLayer::editBoxTextChanged(engine::EditBox* /*box*/, const std::string& text) {
    if (text.size() >= kSendFilterStart) {
        fill(headerWidget, {Fill::bright("Button_ok", true)});
        // Both lists are filtered, also the hidden one, so a change of tab shows the same search.
        if (memberList) memberList->filterName(text);
        if (contactsList) contactsList->filterName(text);
        return;
    }
    fill(headerWidget, {Fill::bright("Button_ok", false)});
    if (!text.empty()) return;
    if (memberList) memberList->refreshView(giftItem);
    if (contactsList) contactsList->refreshContactsView(giftItem, SendItemsAllianceMemberList::Contacts);
}

void SendItemsLayer::editBoxReturn(engine::EditBox* /*box*/) {}
