/*
 * Lets the player choose a lord from the alliance's members or from the contacts and hands the
 * choice to the open letter editor. The picker holds one list layer for each source and shows one
 * at a time; a tap on a tab goes through updateLords to the list's updateUiType. That either asks
 * the server or fills the list from the data already held, and the notifications of the wait lead
 * back to fillEntries. A mark is kept twice, as a picture in the shown cell and as a flag in the
 * list's entries, and onClick must keep the two in step. Confirming reads the entries, not the
 * cells.
 */
#include "Classes/View/Mail/Write/MailAddLordLayer.h"

#include <algorithm>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Mail/Write/MailTopBar.h"
#include "Classes/View/Mail/Write/MailWriteLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Widgets/TableView.h"

namespace {

constexpr char kLordCellLayout[] = "new/mail_gift_02_1";
constexpr char kLordTabsLayout[] = "new/mail_letter_view_15_1";
// One name shared by all the cells: custom heads are requested under it, and onExit closes it.
constexpr char kLordCellOwner[] = "MailAddLordTableCellWidget";
/// What a list asks the server for, and the names under which its wait announces the answer and its loss: each list
/// its own, so that one list's end is never taken for the other's.
struct LordRequest {
    MailAddLordTableViewLayer::EMALTVLShowType type;
    const char* reply;
    // Announced by the wait when the reply has come; it leads to onAnswered.
    const char* arrived;
    // Used for an error and for a time-out alike, since the list treats both the same way in
    // onLost.
    const char* lost;
};
// Looked up by type. A list type without a row here is never requested and is filled at once.
constexpr LordRequest kLordRequests[] = {
    {MailAddLordTableViewLayer::kAllianceMembers, note::kUiGetAllianceMemberListOk, "ui_mail_add_lord_members_arrived",
     "ui_mail_add_lord_members_lost"},
    {MailAddLordTableViewLayer::kContacts, note::kUiGetContactsOk, "ui_mail_add_lord_contacts_arrived",
     "ui_mail_add_lord_contacts_lost"},
};
constexpr int32_t kLordTabsZOrder = 500;
// Counted in two places, the picker's list height and the list's own top border, so both follow
// when it changes.
constexpr float kLordTabsHeight = 90;
constexpr float kLordListBottom = 80;
constexpr float kLordRowWidth = 640;
constexpr float kLordRowHeight = 97;
constexpr float kLordCellHeight = 113;
constexpr float kLordListBottomBorder = 150;

MainScene* lordScene() { return UIManager::getInstance()->getMainScene(); }

}  // namespace

// A cell

void MailAddLordTableCellWidget::onExit() {
    ImageDownloadController::setCloseName(kLordCellOwner);
    if (layout) {
        layout->removeFromParent();
        // Cleared so that initLordUi builds the layout again if the cell is entered once more;
        // with the old pointer it would return early and use a removed widget.
        layout = nullptr;
    }
    UIWidget::onExit();
}

void MailAddLordTableCellWidget::initLordUi() {
    // Makes the method run its work once per layout. The name's position must be measured before
    // updateLordUi moves the label, and this return keeps a later call from measuring a moved one.
    if (layout) return;
    addWidget(this, layout, kLordCellLayout);
    if (!layout) return;
    layout->setAnchorPoint({0, 0});
    layout->setLocalZOrder(kLordTabsZOrder);
    setContentSize(layout->getContentSize());
    fill(layout, {Fill::hidden("Image_go"), Fill::shown("Image_5")});
    const engine::Widget* name = ui_get_child_widget(layout, "Label_name");
    const engine::Widget* rank = ui_get_child_widget(layout, "Image_lv");
    if (!name || !rank) return;
    nameXWithRank = static_cast<int32_t>(name->getPositionX());
    // Without a rank picture the name moves left by the picture's drawn width. With the name at
    // 200 and a picture 40 wide at scale 0.5, the two positions are 200 and 180.
    nameXWithoutRank = static_cast<int32_t>(name->getPositionX() - rank->getContentSize().width * rank->getScaleX());
}

// A null info still builds the layout, but fills nothing in.
void MailAddLordTableCellWidget::updateTableCellWidget(const SMALTCWShowInfo* info) {
    initLordUi();
    if (info && layout) updateLordUi(*info);
}

void MailAddLordTableCellWidget::updateLordUi(const SMALTCWShowInfo& info) {
    // The player's own picture is tried first; the standard head is set when there is none or when
    // setCustomHead reports failure.
    if (info.customHead.empty() || !game::ui::setCustomHead(layout, "Image_face", info.customHead, kLordCellOwner))
        game::ui::setPlayerHead(layout, "Image_face", info.head, "");
    game::ui::setPlayerBorder(layout, "Image_kuang", info.borderHead, "");
    // A lord's name as it stands, never looked up as a key.
    fill(layout, {Fill::text("Label_name", info.name), Fill::shown("Image_6", info.selected),
                  Fill::shown("Image_lv", info.rank >= 1)});
    engine::Widget* name = ui_get_child_widget(layout, "Label_name");
    if (info.rank >= 1) game::ui::setAlliancePrivilegeImage(layout, "Image_lv", info.rank);
    // Set on each update, in both directions, because a reused cell may have shown a lord with a
    // rank before.
    if (name) name->setPositionX(static_cast<float>(info.rank >= 1 ? nameXWithRank : nameXWithoutRank));
}

// The cell has no flag of its own: the visible mark is its state. The list copies it into the
// entry after a tap, since a cell may later show another lord.
bool MailAddLordTableCellWidget::isSelect() const { return layout && ui_is_visible(layout, "Image_6"); }

void MailAddLordTableCellWidget::cancelSelect() {
    if (layout) fill(layout, {Fill::hidden("Image_6")});
}

// Just a tap on Image_5 counts. The return value tells the list that the mark has already been
// flipped.
bool MailAddLordTableCellWidget::onClick(engine::Touch* touch) {
    if (!layout || !ui_child_is_clicked(layout, "Image_5", touch)) return false;
    fill(layout, {Fill::shown("Image_6", !isSelect())});
    return true;
}

// A list

bool MailAddLordTableViewLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    // Each list layer listens to the names of both requests, so a handler is told the type and
    // drops what does not belong to the list shown.
    for (const LordRequest& request : kLordRequests) {
        observe(this, request.arrived, [this, type = request.type](engine::Payload) { onAnswered(type); });
        observe(this, request.lost, [this, type = request.type](engine::Payload) { onLost(type); });
    }
    topBorder = getUIResourceMenuHeight() + kLordTabsHeight;
    bottomBorder = kLordListBottomBorder;
    cellWidth = width;
    cellHeight = kLordCellHeight;
    // The height without rows; fillEntries works it out again when the number of entries is known.
    actualHeight = topBorder + bottomBorder;
    addEmptyTipWidget(this, &pool, emptyTip, "131607");
    if (emptyTip) emptyTip->setVisible(false);
    initTableView();
    return true;
}

bool MailAddLordTableViewLayer::isRequesting() { return isBusy(this); }

void MailAddLordTableViewLayer::updateUiType(EMALTVLShowType type) {
    // A list asks until it has had its answer, one request at a time; meanwhile it shows what the model holds.
    const auto* request = std::ranges::find(kLordRequests, type, &LordRequest::type);
    const bool asks = request != std::ranges::end(kLordRequests) && !answered && !isBusy(this) &&
                      (type != kAllianceMembers || AllianceDataManager::getInstance()->hasAlliance());
    // Filling at once covers four cases: a type without a request, a list already answered, a wait
    // still running, and a member list for a player without an alliance.
    if (!asks) return fillEntries(type);
    // Must be set before the answer can come, because onAnswered and onLost ignore a type that
    // differs from it.
    showType = type;
    entries.clear();
    // The wait is set up before the request goes out, so that it is already listening for the
    // reply.
    showBusy(this, BusyNotifications{.reply = request->reply,
                                     .okRelay = request->arrived,
                                     .errorRelay = request->lost,
                                     .timeoutRelay = request->lost});
    if (type == kAllianceMembers) {
        const auto member = AllianceDataManager::getInstance()->getMemberInfo();
        AllianceManager::getInstance()->doGetAllianceMemberList(member ? member->getAllianceId() : "");
    } else {
        UserManager::getInstance()->doGetContactsList();
    }
}

// Rebuilds the list from the data held by the managers, sorts it and reloads the table. Marks from
// before are not carried over.
void MailAddLordTableViewLayer::fillEntries(EMALTVLShowType type) {
    entries.clear();
    showType = type;
    if (type == kAllianceMembers) {
        AllianceDataManager* alliances = AllianceDataManager::getInstance();
        const auto member = alliances->getMemberInfo();
        const auto table = member ? alliances->getMembers(member->getAllianceId()) : nullptr;
        if (!table || table->empty()) {
            setEmptyTipText(emptyTip, "131607");
            if (emptyTip) emptyTip->setVisible(true);
        } else {
            if (emptyTip) emptyTip->setVisible(false);
            const std::string own = GameUser::getInstance()->getId();
            for (const auto& [id, lord] : *table) {
                // The player cannot be chosen as a receiver, so their own entry is left out, as
                // are empty ones.
                if (!lord || lord->getId() == own) continue;
                entries.push_back({.userId = lord->getId(),
                                   .head = lord->getHead(),
                                   .name = lord->getNickname(),
                                   .rank = lord->getPrivilege(),
                                   .borderHead = lord->getHead(),
                                   .customHead = lord->getCustomHead()});
            }
        }
    } else if (type == kContacts) {
        for (const auto& contact : UserDataManager::getInstance()->contacts) {
            if (!contact) continue;
            // Contacts are entered without a rank, unlike the alliance's members.
            entries.push_back({.userId = contact->getUid(),
                               .head = contact->getHead(),
                               .name = contact->getNickname(),
                               .borderHead = contact->getHead(),
                               .customHead = contact->getCustomHead()});
        }
        setEmptyTipText(emptyTip, "131611");
        // Judged by the entries and not by the contacts, so a list of nothing but null contacts
        // also shows the tip.
        if (emptyTip) emptyTip->setVisible(entries.empty());
    }
    // Has to come before the table is reloaded, because a row finds its lord by position. The
    // order is that of plain strings: "Zed" stands before "adam".
    std::ranges::sort(entries, {}, &ShowInfo::name);
    // Ten lords, for example, add 970 to the two borders.
    actualHeight = topBorder + bottomBorder + kLordRowHeight * static_cast<float>(entries.size());
    resetTableView();
}

void MailAddLordTableViewLayer::onAnswered(EMALTVLShowType type) {
    // Its answer, whenever it comes: also after a refusal or the time-out has ended the wait.
    if (type != showType) return;
    // Set here alone, so once the answer has come this list stops asking and later openings show
    // the data held.
    answered = true;
    fillEntries(type);
}

void MailAddLordTableViewLayer::onLost(EMALTVLShowType type) {
    // The answer is not here: the list shows what the model holds, and a later opening asks again.
    if (type == showType) fillEntries(type);
}

// Reads the entries, so a marked lord counts even when their row has been scrolled out of view.
std::vector<std::tuple<std::string, std::string>> MailAddLordTableViewLayer::getSelectLordIdVector() const {
    std::vector<std::tuple<std::string, std::string>> lords;
    for (const ShowInfo& entry : entries) {
        if (entry.selected) lords.emplace_back(entry.userId, entry.name);
    }
    return lords;
}

int32_t MailAddLordTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(entries.size());
}

engine::Size MailAddLordTableViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t) {
    return {kLordRowWidth, kLordRowHeight};
}

engine::Widget* MailAddLordTableViewLayer::createItem(int32_t) { return MailAddLordTableCellWidget::create(); }

engine::TableViewCell* MailAddLordTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    auto* row = prepareRow<MailAddLordTableCellWidget>(table, index, entries, &cell);
    // Without a row there is nothing to fill, and the table gets the cell as prepareRow left it.
    if (!row) return cell;
    row->updateTableCellWidget(&entries[static_cast<size_t>(index)]);
    // Ties the cell to its entry; onClick needs this index to know which lord was tapped.
    row->setDataIndex(index);
    return cell;
}

bool MailAddLordTableViewLayer::onClick(engine::Touch* touch) {
    // A tap flips the row's mark; at most one row of the list stays marked.
    const auto rows = shownRows<MailAddLordTableCellWidget>();
    // The search itself flips the mark: onClick changes the row that was hit and returns true,
    // which ends the search, so no second row can be flipped by the same tap.
    const auto tapped = std::ranges::find_if(
        rows, [touch](MailAddLordTableCellWidget* row) { return row->isVisible() && row->onClick(touch); });
    if (tapped == rows.end()) return false;
    // Read after the flip, so it holds the new state: false when the tap took the mark away.
    const bool marked = (*tapped)->isSelect();
    for (MailAddLordTableCellWidget* row : rows) {
        if (row != *tapped) row->cancelSelect();
    }
    // Clears all entries, since the lord marked before may have no cell on the screen.
    for (ShowInfo& entry : entries) entry.selected = false;
    // The cast turns a negative index into a very large number, so this one comparison rejects it
    // along with an index past the end.
    if (const auto place = static_cast<size_t>((*tapped)->getDataIndex()); place < entries.size())
        entries[place].selected = marked;
    return true;
}

// The picker

bool MailAddLordLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    setContentSize(visible);
    const float menuHeight = getUIResourceMenuHeight();
    game::mail::addTopBar(this, topBar, tr("131602"), "Button_12");
    UIMenuTopLayer::addUIMenu("", false, false);
    addListPage(this, background, visible);
    addWidget(this, tabs, kLordTabsLayout, {0, visible.height - menuHeight - kLordTabsHeight});
    // The tabs are used without a test in showTab, so the layer refuses to start without them. The
    // same holds for the two lists below and updateLords.
    if (!tabs) return false;
    tabs->setLocalZOrder(kLordTabsZOrder);
    tabs->setEnabled(false);
    tabs->setTouchEnabled(false);
    // What is left between the tabs and the bottom strip: with a visible height of 1136 and a menu
    // of 80, the lists get 1136 - 80 - 90 - 80 = 886.
    const float listHeight = visible.height - menuHeight - kLordTabsHeight - kLordListBottom;
    game::ui::addListLayer(this, memberList, {visible.width, listHeight}, 400);
    game::ui::addListLayer(this, contactList, {visible.width, listHeight}, 401);
    if (!memberList || !contactList) return false;
    fill(ui_get_child_widget(tabs, "Panel_5"), {Fill::key("Label_10", "131603")});
    fill(ui_get_child_widget(tabs, "Panel_6"), {Fill::key("Label_10", "131604")});
    // Changes just the look of the tabs. No list is filled or requested here; that happens when
    // updateLords is called.
    showTab(true);
    contactList->setVisible(false);
    return true;
}

// Image_8 is shown on the chosen tab and Image_9 on the other, so exactly one of the pair is
// visible on each.
void MailAddLordLayer::showTab(bool members) {
    engine::Widget* memberTab = ui_get_child_widget(tabs, "Panel_5");
    engine::Widget* contactTab = ui_get_child_widget(tabs, "Panel_6");
    fill(memberTab, {Fill::shown("Image_8", members), Fill::shown("Image_9", !members)});
    fill(contactTab, {Fill::shown("Image_8", !members), Fill::shown("Image_9", members)});
}

// Both lists are hidden first, so a type that belongs to neither leaves none on show. Because
// updateUiType empties or rebuilds the entries, changing tabs also drops the mark.
void MailAddLordLayer::updateLords(MailAddLordTableViewLayer::EMALTVLShowType type) {
    memberList->setVisible(false);
    contactList->setVisible(false);
    MailAddLordTableViewLayer* list = type == MailAddLordTableViewLayer::kAllianceMembers ? memberList
                                      : type == MailAddLordTableViewLayer::kContacts      ? contactList
                                                                                          : nullptr;
    if (!list) return;
    list->setVisible(true);
    list->updateUiType(type);
}

std::vector<std::tuple<std::string, std::string>> MailAddLordLayer::getSelectLordIdVector() const {
    // Just the visible list answers; a choice in the hidden one does not reach the letter.
    if (memberList && memberList->isVisible()) return memberList->getSelectLordIdVector();
    if (contactList && contactList->isVisible()) return contactList->getSelectLordIdVector();
    return {};
}

bool MailAddLordLayer::onClick(engine::Touch* touch) {
    // A list that waits for its answer keeps its mark; every button works meanwhile.
    if (onClicks(topBar, touch,
                 {{"Button_3", "",
                   [] {
                       if (MainScene* scene = lordScene()) scene->closeMailAddLordLayer();
                   }},
                  {"Button_12", "", [this] { confirm(); }}})) {
        return true;
    }
    return onClicks(tabs, touch,
                    {{"Panel_5", "",
                      [this] {
                          // The tabs are redrawn before the list is asked for, so the choice shows
                          // at once even if the answer takes time.
                          showTab(true);
                          updateLords(MailAddLordTableViewLayer::kAllianceMembers);
                      }},
                     {"Panel_6", "", [this] {
                          showTab(false);
                          updateLords(MailAddLordTableViewLayer::kContacts);
                      }}});
}

void MailAddLordLayer::confirm() {
    MainScene* scene = lordScene();
    auto* editor = scene ? scene->getMailWriteLayer<MailWriteLayer>() : nullptr;
    // Without an open editor there is nobody to receive the choice, and the picker stays open.
    if (!editor) return;
    // Passed on before the layer is closed, because the selection is read from its lists. With no
    // lord marked the editor receives an empty vector.
    editor->setReceiveLordInfo(getSelectLordIdVector());
    scene->closeMailAddLordLayer();
}
