/*
 * Fills the scrolling lists of a mail folder and of a letter thread, and opens the fitting reader
 * when a row is tapped. The shared base turns the mail list from MailDataManager into mailIds, and
 * the table callbacks build rows from those ids, so a change of content goes through updateMails
 * or searchMail before the table is reset. Two small subclasses say which list is shown and how
 * its next page is requested. Ticks and check mode live in the parent screen, which is asked
 * whenever a row is drawn.
 */
#include "Classes/View/Mail/List/MailOverviewTableViewLayer.h"

#include <algorithm>

#include "Classes/Config/Texts.h"
#include "Classes/Constants/Names/MailNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Logic/Mail/MailManager.h"
#include "Classes/View/Mail/List/MailOverviewLayer.h"
#include "Classes/View/Mail/Official/MailAllianceInvitationLayer.h"
#include "Classes/View/Mail/Official/MailTutorialLayer.h"
#include "Classes/View/Mail/Reader/MailDetailLayer.h"
#include "Classes/View/Mail/Report/NewMailReportLayer.h"
#include "Classes/View/Mail/Reward/MailSystemRewardLayer.h"
#include "Classes/View/Mail/Rows/MailOverviewItemWidget.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Core/Log.h"
#include "Engine/Widgets/TableView.h"

namespace {

// Stands in mailIds among the real ids, as the last entry, to mark the load-more row; code that
// hands ids out must strip it, as getMailIds does.
constexpr int32_t kMailLoadMoreId = MailOverviewItemWidget::kLoadMoreId;
/// Posted by the wait of the load-more button when the page that it asked for has come.
constexpr char kMailMorePageArrived[] = "mail_more_page_arrived";

/// The screen that a tapped mail opens.
enum class MailReader { kNone, kThread, kPersonal, kReport, kInvitation, kSystemReward, kOfficial };

// Both ends are inclusive, so a single kind is written as a range such as 3 to 3.
struct MailReaderRange {
    int32_t first;
    int32_t last;
    MailReader reader;
};

/// The readers of each folder's kinds, first match; a folder's last range may take every kind.
constexpr int32_t kAnyKind = 0;
// Sub types below 0 or above 1000 find no reader, even in a folder whose one range takes every
// kind.
constexpr int32_t kLastKind = 1000;
// The same sub type may open different readers by folder: 2 gives kSystemReward under kSystem but
// kOfficial under kSaved. A sub type in a gap, such as 4 under kAlliance, opens nothing.
const std::map<MailType, std::vector<MailReaderRange>> kMailReaders{
    {MailType::kInbox, {{kAnyKind, kLastKind, MailReader::kThread}}},
    {MailType::kBattleReport, {{kAnyKind, kLastKind, MailReader::kReport}}},
    {MailType::kAlliance,
     {{5, 6, MailReader::kReport},
      {36, 38, MailReader::kReport},
      {53, 54, MailReader::kReport},
      {3, 3, MailReader::kInvitation},
      {23, 23, MailReader::kThread}}},
    // An update notice opens as it does from the saved folder.
    {MailType::kSystem,
     {{2, 2, MailReader::kSystemReward},
      {13, 13, MailReader::kSystemReward},
      {19, 22, MailReader::kSystemReward},
      {25, 26, MailReader::kSystemReward},
      {31, 35, MailReader::kSystemReward},
      {42, 47, MailReader::kSystemReward},
      {49, 49, MailReader::kSystemReward},
      {27, 30, MailReader::kOfficial}}},
    {MailType::kOfficial, {{kAnyKind, kLastKind, MailReader::kSystemReward}}},
    // A saved mail opens where its own folder would open it: letters in the reader, reports in the report host and
    // notices with their rewards.
    {MailType::kSaved,
     {{1, 1, MailReader::kPersonal},
      {2, 2, MailReader::kOfficial},
      {27, 30, MailReader::kOfficial},
      {3, 12, MailReader::kReport},
      {16, 16, MailReader::kReport},
      {24, 24, MailReader::kReport},
      {36, 41, MailReader::kReport},
      {50, 54, MailReader::kReport},
      {13, 15, MailReader::kSystemReward},
      {19, 22, MailReader::kSystemReward},
      {25, 26, MailReader::kSystemReward},
      {31, 35, MailReader::kSystemReward},
      {42, 47, MailReader::kSystemReward},
      {49, 49, MailReader::kSystemReward},
      {17, 17, MailReader::kPersonal},
      {23, 23, MailReader::kPersonal}}},
};

// Walks the folder's ranges in order. For kAlliance, 37 fails 5 to 6, then fits 36 to 38 and gives
// kReport. An unlisted folder or an unmatched sub type gives kNone, which openMailReader treats as
// nothing to open.
MailReader mailReaderOf(MailType folder, int32_t subType) {
    const auto ranges = kMailReaders.find(folder);
    if (ranges == kMailReaders.end()) return MailReader::kNone;
    for (const MailReaderRange& range : ranges->second) {
        if (subType >= range.first && subType <= range.last) return range.reader;
    }
    return MailReader::kNone;
}

/// Opens the reader of the mail; the thread rule picks the thread's list or the personal reader.
void openMailReader(MailReader reader, const MailData::Ptr& mail, MailType type, MailDataPlace place, bool nextLevel) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    if (reader == MailReader::kThread) {
        // A thread of fewer than two messages needs no list of its own, and a row inside a thread
        // has no further level, so both go to the personal reader. The call recurses only once,
        // because kPersonal skips this branch.
        if (mail->getMessageSize() < 2 || !nextLevel)
            return openMailReader(MailReader::kPersonal, mail, type, place, nextLevel);
        if (auto* thread = scene->getMailReplyOverviewLayer<MailReplyOverviewLayer>()) {
            // The folder type and reply id go in before updateMails, since together they name the
            // thread whose mails are to be loaded.
            thread->setMailType(type);
            thread->setReplyId(mail->getReplyId());
            thread->updateMails();
        }
        return scene->showMailReplyOverviewLayer();
    }
    // Each reader is given its mail before it is shown, so it doesn't appear with the contents of
    // the mail opened before.
    switch (reader) {
        case MailReader::kPersonal:
            if (auto* letter = scene->getMailDetailLayer()) letter->updateUi(mail, type, place);
            scene->showMailDetailLayer();
            break;
        case MailReader::kReport:
            if (auto* host = scene->getNewMailReportLayer()) host->updateMail(mail, type, place, false);
            scene->showNewMailReportLayer();
            break;
        case MailReader::kInvitation:
            if (auto* invitation = scene->getMailAllianceInvitationLayer()) invitation->updateUi(mail, type, place);
            scene->showMailAllianceInvitationLayer();
            break;
        case MailReader::kSystemReward:
            if (auto* reader = scene->getMailSystemRewardLayer()) reader->updateUi(mail, type, place);
            scene->showMailSystemRewardLayer();
            break;
        case MailReader::kOfficial:
            if (auto* notice = scene->getMailTutorialLayer()) notice->updateUi(mail, type, place);
            scene->showMailTutorialLayer();
            break;
        case MailReader::kNone:
        case MailReader::kThread: break;
    }
}

/// Whether the mail's sender name holds the text, byte for byte.
bool sentBy(const MailData& mail, const std::string& text) {
    // Case counts and the match may lie anywhere: "ann" finds "Joanna" but not "Ann". An empty
    // text would match every sender, so shownIds handles that case before calling this.
    return mail.getOwnerName().find(text) != std::string::npos;
}

}  // namespace

MailOverviewTableViewBaseLayer::~MailOverviewTableViewBaseLayer() = default;

bool MailOverviewTableViewBaseLayer::init() {
    observe(this, kMailMorePageArrived, &MailOverviewTableViewBaseLayer::onMailListUpdated);
    observe(this, note::kUiNewMailPushed, &MailOverviewTableViewBaseLayer::onNewMailPushed);
    // Borders and cell size are set before initTableView, the same order that resetTableSize
    // follows when the borders change.
    topBorder = getUIResourceMenuHeight();
    bottomBorder = kListBottomBorder;
    cellWidth = width;
    cellHeight = kMailRowHeight;
    addEmptyTipWidget(this, &poolWidgets_, searchTip, "131501");
    if (searchTip) searchTip->setVisible(false);
    initTableView();
    tableView->setBounceable(true);
    // An empty node that carries the wait for the next page. It belongs to the layer rather than
    // to a row, so the wait doesn't depend on the load-more button, whose row can go when the
    // table reloads.
    moreWait = engine::Node::create();
    addChild(moreWait);
    scheduleUpdate();
    return true;
}

// Gives null when the layer has no parent yet or sits in another kind of screen; callers must
// check before use.
MailOverviewBaseLayer* MailOverviewTableViewBaseLayer::getParentLayer() const {
    auto* screen = dynamic_cast<MailOverviewBaseLayer*>(getParent());
    if (!screen) engine::log("MailOverviewTableViewBaseLayer: the parent is no mail overview");
    return screen;
}

// Keeps the list's order. Only mails already loaded are searched, so a sender on a page not yet
// fetched isn't found.
std::vector<int32_t> MailOverviewTableViewBaseLayer::shownIds(const MailListData& list) const {
    if (searchText.empty()) return list.getMailIds();
    std::vector<int32_t> ids;
    for (const auto& mail : list.getMails()) {
        if (sentBy(*mail, searchText)) ids.push_back(mail->getId());
    }
    return ids;
}

// A search stays on through a reload: the list shows what matches, as the search box says.
void MailOverviewTableViewBaseLayer::updateMails() {
    const auto list = getMailListData();
    if (!list) return;
    mailIds = shownIds(*list);
    // With 20 mails loaded of 45 there are 21 rows, the last one the button; with all 45 loaded
    // there are 45. A search hides the button, as its row would not be a match.
    if (searchText.empty() && list->size() < list->totalCount) mailIds.push_back(kMailLoadMoreId);
    if (searchTip) searchTip->setVisible(!searchText.empty() && mailIds.empty());
    resetTableView();
}

// Reloads the rows while keeping the distance from the top of the list. The offset is measured
// from the bottom, so it must shift by the change in height: at offset -400, growth from 1000 to
// 1600 gives -1000. Offset and height are read first, because updateMails resets the table.
void MailOverviewTableViewBaseLayer::keepStable() {
    if (!tableView) return updateMails();
    const engine::Vec2 offset = tableView->getContentOffset();
    const float before = tableView->getContentSize().height;
    updateMails();
    const float after = tableView->getContentSize().height;
    tableView->setContentOffset({offset.x, offset.y - (after - before)}, false);
}

// Reads the list again instead of only redrawing rows, so mails added or removed while the screen
// was hidden are taken in without losing the scroll position.
void MailOverviewTableViewBaseLayer::onShow() { keepStable(); }

void MailOverviewTableViewBaseLayer::updateAllItems() {
    for (const auto& [index, widget] : itemWidgets) {
        if (auto* row = dynamic_cast<MailOverviewItemWidget*>(widget)) row->updateItem();
    }
}

// Reaches only rows that have a widget now; others read their mail when tableCellAtIndex next
// builds them.
void MailOverviewTableViewBaseLayer::refreshShowMailUi(int32_t mailId) {
    for (const auto& [index, widget] : itemWidgets) {
        auto* row = dynamic_cast<MailOverviewItemWidget*>(widget);
        if (row && row->getMailId() == mailId) row->updateItem();
    }
}

// Rows already built change here, with animation if asked; rows built later get their box from
// updateMailItem, without animation. The table is resized last, since check mode uses another
// bottom border.
void MailOverviewTableViewBaseLayer::showCheckBoxes(bool show, bool animated, bool ticked) {
    for (const auto& [index, widget] : itemWidgets) {
        if (auto* row = dynamic_cast<MailOverviewItemWidget*>(widget)) row->showCheckBox(show, animated, ticked);
    }
    resetTableSize(show);
}

void MailOverviewTableViewBaseLayer::resetTableSize(bool checkMode) {
    topBorder = getUIResourceMenuHeight();
    bottomBorder = checkMode ? kCheckModeBottomBorder : kListBottomBorder;
    initTableView();
}

// Returns a copy, so mailIds keeps its load-more entry. During a search it holds just the matches.
std::vector<int32_t> MailOverviewTableViewBaseLayer::getMailIds() const {
    std::vector<int32_t> ids = mailIds;
    std::erase(ids, kMailLoadMoreId);
    return ids;
}

engine::Size MailOverviewTableViewBaseLayer::tableCellSizeForIndex(engine::TableView*, int32_t index) {
    // The index is checked before mailIds is read; one out of range gets the height of an ordinary
    // mail row.
    const bool more = index >= 0 && static_cast<size_t>(index) < mailIds.size() &&
                      mailIds[static_cast<size_t>(index)] == kMailLoadMoreId;
    return {width, more ? kLoadMoreRowHeight : kMailRowHeight};
}

engine::Widget* MailOverviewTableViewBaseLayer::createItem(int32_t) { return MailOverviewItemWidget::create(); }

int32_t MailOverviewTableViewBaseLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(mailIds.size());
}

engine::TableViewCell* MailOverviewTableViewBaseLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    auto* row = prepareRow<MailOverviewItemWidget>(table, index, mailIds, &cell);
    if (!VERIFY(index >= 0 && static_cast<size_t>(index) < mailIds.size())) return cell;
    if (row) updateMailItem(row, mailIds[static_cast<size_t>(index)]);
    return cell;
}

// Binds a row to a mail, and has to set everything anew, including the callbacks, because the same
// row widget may have shown another mail before.
void MailOverviewTableViewBaseLayer::updateMailItem(MailOverviewItemWidget* row, int32_t mailId) {
    MailOverviewBaseLayer* screen = getParentLayer();
    if (!row || !screen) return;
    row->updateItem(getMailType(), mailId, replyId, !hasNextLevelTableViewLayer());
    // Mode 1 is check mode. A row scrolled into view is ticked if everything is checked or its own
    // id is, so ticks outlast the row widgets.
    row->showCheckBox(screen->getMode() == 1, false, screen->isAllChecked() || screen->isInCheckedMailIds(mailId));
    row->setClickCallback([this](MailOverviewItemWidget* tapped, int32_t id) { onMailClicked(tapped, id); });
    row->setCheckBoxCallback([this](int32_t id, bool ticked) { onMailCheckBoxClicked(id, ticked); });
    row->setStarCallback([this](int32_t id, bool wasSaved) { onMailStarClicked(id, wasSaved); });
    row->setMoreCallback([this](engine::Widget* button) { onMoreButtonClicked(button); });
}

// The first row that takes the touch ends the walk; true tells the caller that the touch is used
// up.
bool MailOverviewTableViewBaseLayer::onClick(engine::Touch* touch) {
    for (const auto& [index, widget] : itemWidgets) {
        auto* row = dynamic_cast<MailOverviewItemWidget*>(widget);
        if (row && row->onClick(touch)) return true;
    }
    return false;
}

// Further pages come only from the load-more row, one at a time.
void MailOverviewTableViewBaseLayer::onMoreButtonClicked(engine::Widget* button) {
    // A second tap while a page is on its way is dropped, which keeps the same page from being
    // requested twice.
    if (!button || isBusy(moreWait)) return;
    // Names this very list, so that the waits below end on its own reply and not on that of
    // another folder or thread.
    const std::string list = mailListName(getMailType(), replyId);
    // Two waits watch the same reply: the one on moreWait relays kMailMorePageArrived, which
    // reloads the rows, and the one on the button shows progress there. The sprite on moreWait is
    // hidden so that only the button's shows. The request goes last, when both waits are in place.
    showBusy(moreWait, BusyNotifications{.reply = note::kUiMailListUpdated,
                                         .okRelay = kMailMorePageArrived,
                                         .targetKey = kMailListKey,
                                         .target = list});
    RequestingSprite::hideRequestingSprite(moreWait);
    showBusy(button, BusyNotifications{.reply = note::kUiMailListUpdated, .targetKey = kMailListKey, .target = list});
    requestMoreMails();
}

void MailOverviewTableViewBaseLayer::onMailListUpdated(engine::Payload) { keepStable(); }

// Unlike an arriving page, a pushed mail goes through plain updateMails, which doesn't restore the
// scroll offset.
void MailOverviewTableViewBaseLayer::onNewMailPushed(engine::Payload) { updateMails(); }

void MailOverviewTableViewBaseLayer::onMailClicked(MailOverviewItemWidget* row, int32_t mailId) {
    const auto list = getMailListData();
    const auto mail = list ? list->getMailData(mailId) : nullptr;
    if (!mail) return;
    const MailType type = getMailType();
    const bool nextLevel = hasNextLevelTableViewLayer();
    const MailDataPlace place = nextLevel ? MailDataPlace::kList : MailDataPlace::kReplyList;
    // The reader is chosen by the mail's own type, while the reader screen receives the type of
    // the list that was tapped; the two can differ.
    openMailReader(mailReaderOf(mail->getType(), mail->getSubType()), mail, type, place, nextLevel);
    MailManager::getInstance()->doReadMail({mailId});
    // Marked locally at once, so the redraw below shows the new state without waiting for the
    // server's reply. A mail shown as a folder is left unmarked here.
    if (!mail->isFolderShowing()) mail->setViewed(1);
    if (row) row->updateItem(type, mailId, replyId, !nextLevel);
}

// The star toggles: wasSaved is the state before the tap. A folder row stands for a whole thread
// and is sent by reply id, a single mail by its own id. The local store changes right after the
// request, without waiting for a reply.
void MailOverviewTableViewBaseLayer::onMailStarClicked(int32_t mailId, bool wasSaved) {
    const auto list = getMailListData();
    const auto mail = list ? list->getMailData(mailId) : nullptr;
    if (!mail) return;
    MailManager& requests = *MailManager::getInstance();
    MailDataManager& store = *MailDataManager::getInstance();
    if (wasSaved) {
        if (mail->isFolder()) {
            requests.doCancelSaveMail(mail->getReplyId());
        } else {
            // The vector is spelled out because a bare {mailId} could pick the overload that takes
            // a reply id.
            requests.doCancelSaveMail(std::vector<int32_t>{mailId});
        }
        store.cancelSaveMail(mail);
        return;
    }
    if (mail->isFolder()) {
        requests.doSaveMail(mail->getReplyId());
    } else {
        requests.doSaveMail(std::vector<int32_t>{mailId});
    }
    store.saveMail(mail);
}

void MailOverviewTableViewBaseLayer::onMailCheckBoxClicked(int32_t mailId, bool ticked) {
    MailOverviewBaseLayer* screen = getParentLayer();
    if (!screen) return;
    if (ticked) {
        screen->addCheckedMailId(mailId);
    } else {
        screen->removeCheckedMailId(mailId);
    }
}

// Keeps the text in searchText, so later reloads through updateMails filter by it too. The tip
// shows only when a non-empty text matches nothing, and its wording is set just then, with the
// searched text in it.
void MailOverviewTableViewBaseLayer::searchMail(const std::string& text) {
    const auto list = getMailListData();
    if (!list) return;
    searchText = text;
    mailIds = shownIds(*list);
    const bool nothing = !searchText.empty() && mailIds.empty();
    if (searchTip) {
        searchTip->setVisible(nothing);
        if (nothing) setEmptyTipText(searchTip, game::ui::getText("135113", std::vector<std::string>{searchText}));
    }
    resetTableView();
}

void MailOverviewTableViewBaseLayer::doCancelSearch() {
    // Cleared before updateMails, which would otherwise filter by the old text and leave out the
    // load-more row.
    searchText.clear();
    if (searchTip) searchTip->setVisible(false);
    updateMails();
}

// The folder's list

std::shared_ptr<MailListData> MailOverviewTableViewLayer::getMailListData() {
    return MailDataManager::getInstance()->getMailListData(mailType);
}

void MailOverviewTableViewLayer::requestMoreMails() {
    const auto list = getMailListData();
    // The last loaded id tells where the next page starts; 0 is sent when there is no list yet.
    MailManager::getInstance()->doGetMailByType(mailType, list ? list->getLastMailId() : 0);
}

void MailOverviewTableViewLayer::update(float seconds) {
    TableViewLayer::update(seconds);
    // Checked on every update, so the note can be posted repeatedly while the inbox is held pulled
    // down. Other folders don't post it.
    if (mailType == MailType::kInbox && tableView && tableView->isBounceable() && tableView->isPulledBeyondTop())
        notify(note::kEventShowSearch);
}

// The thread's list

std::shared_ptr<MailListData> MailReplyOverviewTableViewLayer::getMailListData() {
    return MailDataManager::getInstance()->getMailReplyListData(mailType, replyId);
}

void MailReplyOverviewTableViewLayer::requestMoreMails() {
    const auto list = getMailListData();
    // Pages as the folder's list does, but within one thread, so the reply id goes along with the
    // folder type.
    MailManager::getInstance()->doGetLetterGroup(mailType, replyId, list ? list->getLastMailId() : 0);
}
