/*
 * Runs the mail list screens: a common base and two subclasses, one for a folder and one for a
 * thread. updateMails starts a wait and asks for the first page; when the wait ends, the table is
 * created and filled from the local list. In check mode the command widget holds the checked ids,
 * and its callbacks come back to the base, which sends either the ids or a request for the whole
 * list. The subclasses supply the title, the local list, the table and those requests, so their
 * type and reply id must be set before updateMails.
 */
#include "Classes/View/Mail/List/MailOverviewLayer.h"

#include <map>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/MailNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Logic/Mail/MailManager.h"
#include "Classes/View/Mail/List/MailOverviewCommandWidget.h"
#include "Classes/View/Mail/List/MailOverviewTableViewLayer.h"
#include "Classes/View/Mail/Write/MailWriteLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kMailTopBarLayout[] = "new/mail_main_view_03";
constexpr char kMailEmptyLayout[] = "new/font_new_06_1";
/// Posted by a screen's wait for its first page however it ends, with the screen's number: the list shows what there
/// is.
constexpr char kMailFirstPageEnded[] = "mail_first_page_ended_";

/// The buttons of the head that a list hides; the mode's own comes back.
constexpr std::string_view kMailListHeadHidden[] = {"Panel_7",   "Button_4",  "Button_12", "Button_13",
                                                    "Button_14", "Button_15", "Button_16"};

// A type without an entry gets an empty title. Gathering reports and messages are absent because
// the mail home opens them on other screens.
const std::map<MailType, std::string> kMailFolderTitles{
    {MailType::kInbox, "130001"},  {MailType::kBattleReport, "130002"}, {MailType::kAlliance, "130003"},
    {MailType::kSystem, "130004"}, {MailType::kOfficial, "130005"},     {MailType::kSaved, "130006"},
};

MainScene* mailScene() { return UIManager::getInstance()->getMainScene(); }

}  // namespace

MailOverviewBaseLayer::~MailOverviewBaseLayer() = default;

bool MailOverviewBaseLayer::init() {
    const engine::Size size = visibleSize_;
    setContentSize(size);
    // The counter is shared by all screens of this class, so the first one waits for
    // mail_first_page_ended_1 and the second for mail_first_page_ended_2. With a common name, the
    // end of one screen's wait would also redraw the other.
    static int32_t screens = 0;
    firstPageEnded = kMailFirstPageEnded + std::to_string(++screens);
    observe(this, firstPageEnded, &MailOverviewBaseLayer::onMailListUpdated);
    // Unlike the name above, these notifications are common to all screens, so a folder and a
    // thread that are both alive each follow a deletion or an update.
    observe(this, note::kUiMailDelete, &MailOverviewBaseLayer::onMailDeleted);
    observe(this, note::kUiMailUpdate, &MailOverviewBaseLayer::onMailUpdated);
    observe(this, note::kUiLetterGetAttachmentRewardAllOk, &MailOverviewBaseLayer::onRewardsCollected);

    addWidget(this, topBar, kMailTopBarLayout, {0, size.height - getUIResourceMenuHeight()});
    if (!topBar) return false;
    ui_ = topBar;
    topBar->setLocalZOrder(kTopBarZOrder);
    topBar->setTouchEnabled(false);
    fill({Fill::text("Label_5", "")});
    UIMenuTopLayer::addUIMenu("", false, false);
    game::ui::addPanelFrame(this, background, size);
    // Needs ui_ to be set, because the buttons are hidden and shown by name under the head.
    updateMenu();

    commandWidget = MailOverviewCommandWidget::create();
    // Without the bar the screen still lists its mails; the other methods test commandWidget for
    // that reason.
    if (commandWidget) {
        commandWidget->setPosition({0, kCommandBarY});
        commandWidget->setVisible(false);
        // The callbacks hold a plain pointer to the screen. The widget that stores them is the
        // screen's own child.
        commandWidget->setCheckAllCallback([this](bool all) { onCheckAllClicked(all); });
        commandWidget->setDeleteCallback([this](const std::vector<int32_t>& ids) { onDeleteClicked(ids); });
        commandWidget->setMarkAsReadCallback([this](const std::vector<int32_t>& ids) { onMarkAsReadClicked(ids); });
        commandWidget->setGetRewardsCallback([this](const std::vector<int32_t>& ids) { onGetRewardsClicked(ids); });
        commandWidget->setWriteCallback([this] { onWriteClicked(); });
        addChild(commandWidget, kCommandZOrder);
    }
    maskLayer = game::ui::addMask(this, size);
    return true;
}

// A second opening while the first page is on its way only sets the title.
void MailOverviewBaseLayer::updateMails() {
    fill({Fill::key("Label_5", getOverviewTitle())});
    if (isBusy(this)) return;
    // Success, error and timeout all relay the same name, so the list is drawn however the wait
    // ends. The target ties the wait to this folder or thread, so that the reply for another list
    // does not end it.
    showBusy(this,
             {.reply = note::kUiMailListUpdated,
              .okRelay = firstPageEnded,
              .errorRelay = firstPageEnded,
              .timeoutRelay = firstPageEnded,
              .targetKey = kMailListKey,
              .target = mailListName(getMailType(), replyId)},
             maskLayer);
    // Sent after the wait is in place, so that a quick reply cannot arrive before anything listens
    // for it.
    requestMailList();
}

// A first page fills the table anew, whereas the two handlers below keep the player's place in it.
void MailOverviewBaseLayer::onMailListUpdated(engine::Payload) { doUpdateMails(false); }

void MailOverviewBaseLayer::onMailDeleted(engine::Payload) { doUpdateMails(true); }

void MailOverviewBaseLayer::onMailUpdated(engine::Payload) { doUpdateMails(true); }

// Only the rows are redrawn, since they show the reward's state; the table's contents and the
// empty tip are left alone.
void MailOverviewBaseLayer::onRewardsCollected(engine::Payload) {
    if (tableViewLayer) tableViewLayer->updateAllItems();
}

void MailOverviewBaseLayer::doUpdateMails(bool keepPosition) {
    // The table is made when it is first needed, not in init, because the subclass passes its type
    // to it on creation. If that fails, the next notification tries again.
    if (!tableViewLayer) {
        tableViewLayer = createTableViewLayer();
        if (!tableViewLayer) return;
        game::ui::hangListLayer(this, tableViewLayer, kListZOrder);
    }
    if (keepPosition) {
        tableViewLayer->keepStable();
    } else {
        tableViewLayer->updateMails();
    }
    doUpdateEmpty();
}

void MailOverviewBaseLayer::doUpdateEmpty() {
    // The tip is built on the first pass even when there are mails, and is then merely shown or
    // hidden.
    if (!emptyTip) {
        addWidget(this, emptyTip, kMailEmptyLayout, {0, visibleSize_.height / 2});
        if (emptyTip) fill(emptyTip, {Fill::key("Label_name", "130009")});
        // The text stands in the middle of the screen, as the tips of other empty lists do.
        if (auto* text = dynamic_cast<engine::Text*>(ui_get_child_widget(emptyTip, "Label_name")))
            text->setAlignment(engine::TextAlign::Center);
    }
    const auto list = getMailListData();
    // A list that the model does not have counts as empty. The tip and the table are given
    // opposite visibility, so they never stand over each other.
    const bool empty = !list || list->size() == 0;
    if (emptyTip) emptyTip->setVisible(empty);
    if (tableViewLayer) tableViewLayer->setVisible(!empty);
}

// Both mode buttons toggle, and updateMenu keeps one of them on show. The command bar gets the tap
// last, and only while it is visible.
bool MailOverviewBaseLayer::onClick(engine::Touch* touch) {
    if (onClicks(touch, {{"Button_3", "", [this] { onMenuBackClicked(); }},
                         {"Button_13", "", [this] { changeMode(); }},
                         {"Button_16", "", [this] { changeMode(); }}}))
        return true;
    return commandWidget && commandWidget->isVisible() && commandWidget->onClick(touch);
}

// Check mode

void MailOverviewBaseLayer::changeMode() {
    // Mode 0 is plain reading and mode 1 is checking. Any call flips it, so callers must know
    // which mode they are in.
    mode = mode == 0 ? 1 : 0;
    updateMenu();
    if (commandWidget) {
        commandWidget->setVisible(mode == 1);
        // Runs on leaving as well as on entering, and drops the checked ids and the check-all
        // flag. Handlers therefore have to read both before they call changeMode.
        commandWidget->updateCommand(getMailType());
    }
    if (tableViewLayer) tableViewLayer->showCheckBoxes(mode == 1, true, false);
}

// Hides the whole set first, so the button of the previous mode goes away without being named.
void MailOverviewBaseLayer::updateMenu() {
    for (const std::string_view name : kMailListHeadHidden) hide(name);
    show(mode == 0 ? "Button_13" : "Button_16");
}

// The checked ids are kept in the command widget alone; the screen has no copy that could fall out
// of step.
void MailOverviewBaseLayer::addCheckedMailId(int32_t id) {
    if (commandWidget) commandWidget->addCheckedMailId(id);
}

void MailOverviewBaseLayer::removeCheckedMailId(int32_t id) {
    if (commandWidget) commandWidget->removeCheckedMailId(id);
}

bool MailOverviewBaseLayer::isAllChecked() const { return commandWidget && commandWidget->isAllChecked(); }

bool MailOverviewBaseLayer::isInCheckedMailIds(int32_t id) const {
    return commandWidget &&
           std::ranges::find(commandWidget->getCheckedMailIds(), id) != commandWidget->getCheckedMailIds().end();
}

// Called by the command widget after it has flipped its flag and emptied its ids.
void MailOverviewBaseLayer::onCheckAllClicked(bool all) {
    if (!tableViewLayer || !commandWidget) return;
    tableViewLayer->showCheckBoxes(mode == 1, false, all);
    if (all) {
        // These are the ids that the table has, which may be fewer than the folder's total. That
        // is why the commands ask isAllChecked and then address the whole list instead of sending
        // ids.
        commandWidget->addCheckedMailIds(tableViewLayer->getMailIds());
    } else {
        commandWidget->clearCheckedMailIds();
    }
}

// The list loses what the server's reply names as deleted, so that a mail whose reward is still to collect stays.
void MailOverviewBaseLayer::onDeleteClicked(const std::vector<int32_t>&) {
    // The player answers the window later, when the screen may be gone, so the callback holds a
    // weak reference and does nothing if it no longer resolves.
    engine::Weak<MailOverviewBaseLayer> self(this);
    WindowController::getInstance()->showConfirmWindow(
        "A10005", "A60006", engine::call([self] {
            MailOverviewBaseLayer* screen = self.get();
            if (!screen || !screen->commandWidget) return;
            // The state is read at the moment of confirmation, not taken from the ids passed in,
            // which date from the tap.
            if (screen->commandWidget->isAllChecked()) {
                screen->doDeleteAllMail();
            } else {
                MailManager::getInstance()->doDeleteMail(screen->commandWidget->getCheckedMailIds());
            }
            // Check mode may have been left while the window was open, and a plain toggle would
            // then switch it on again.
            if (screen->mode == 1) screen->changeMode();
        }));
}

void MailOverviewBaseLayer::onMarkAsReadClicked(const std::vector<int32_t>& ids) {
    if (isAllChecked()) {
        doReadAllMail();
        // The local mails are marked at once, without waiting for the reply, so the redraw below
        // already shows them as read.
        if (const auto list = getMailListData()) list->markAllMailsAsRead(true);
    } else {
        MailManager::getInstance()->doReadMail(ids);
        for (const int32_t id : ids) {
            const auto mail = MailDataManager::getInstance()->getMailData_(id);
            // An entry that stands for a folder is not marked here, and an id that the model no
            // longer has is skipped.
            if (mail && !mail->isFolderShowing()) mail->setViewed(1);
        }
    }
    if (tableViewLayer) tableViewLayer->updateAllItems();
    // Needs no test of the mode: this runs straight from a tap on the bar, which is visible in
    // check mode only.
    changeMode();
}

// The marks of collected rewards come with the reply, which names what was collected: a refusal changes nothing.
void MailOverviewBaseLayer::onGetRewardsClicked(const std::vector<int32_t>& ids) {
    MailDataManager& store = *MailDataManager::getInstance();
    // All ids are examined before anything is requested. The first mail for which
    // checkAndShowUpdate gives true stops the whole command, and the screen stays in check mode
    // with its checks intact.
    for (const int32_t id : ids) {
        const auto mail = store.getMailData_(id);
        if (mail && store.checkAndShowUpdate(mail)) return;
    }
    if (isAllChecked()) {
        doGetAllRewards();
    } else {
        MailManager::getInstance()->doGetAttachmentRewards(ids);
    }
    changeMode();
}

void MailOverviewBaseLayer::onWriteClicked() {
    logClick("writeMailBtn_click");
    MainScene* scene = mailScene();
    if (!scene) return;
    // The receiver is cleared before the editor is shown, so that one chosen earlier does not
    // remain. Check mode stays on.
    if (auto* editor = scene->getMailWriteLayer()) editor->setReceiveLordInfo({});
    scene->showMailWriteLayer();
}

// The folder's overview

MailOverviewLayer::~MailOverviewLayer() = default;

bool MailOverviewLayer::init() {
    if (!MailOverviewBaseLayer::init()) return false;
    // Search belongs to the folder screen alone; the thread screen does not register for it here.
    observe(this, note::kEventShowSearch, &MailOverviewLayer::onSearchShow);
    return true;
}

std::string MailOverviewLayer::getOverviewTitle() {
    const auto title = kMailFolderTitles.find(mailType);
    return title == kMailFolderTitles.end() ? "" : title->second;
}

std::shared_ptr<MailListData> MailOverviewLayer::getMailListData() {
    return MailDataManager::getInstance()->getMailListData(mailType);
}

MailOverviewTableViewBaseLayer* MailOverviewLayer::createTableViewLayer() {
    MailOverviewTableViewLayer* list = MailOverviewTableViewLayer::create();
    // The table gets its type before the base hangs it up and asks it for mails. A null list goes
    // back as it is, and the base tests it.
    if (list) list->setMailType(mailType);
    return list;
}

void MailOverviewLayer::requestMailList() { MailManager::getInstance()->doGetMailByType(mailType, 0); }

// The folder is passed here, so the request covers all of it; the thread screen passes its reply
// id to the method of the same name.
void MailOverviewLayer::doDeleteAllMail() { MailManager::getInstance()->doDeleteAllMail(mailType); }

void MailOverviewLayer::doReadAllMail() { MailManager::getInstance()->doReadAllMail(mailType); }

void MailOverviewLayer::doGetAllRewards() { MailManager::getInstance()->doGetAllAttachmentReward(mailType); }

void MailOverviewLayer::onMenuBackClicked() {
    if (MainScene* scene = mailScene()) scene->closeMailOverviewLayer();
}

void MailOverviewLayer::refreshShowMailUi(int32_t mailId) {
    // Before the first page has ended there is no table, and the call does nothing.
    if (MailOverviewTableViewBaseLayer* list = getTableViewLayer()) list->refreshShowMailUi(mailId);
}

bool MailOverviewLayer::onClick(engine::Touch* touch) {
    // The search box is asked before the head and the command bar, but only while it is on show.
    if (searchWidget && searchWidget->isVisible() && searchWidget->onClick(touch)) return true;
    return MailOverviewBaseLayer::onClick(touch);
}

void MailOverviewLayer::onSearchShow(engine::Payload) {
    // Other folders ignore the notification, and so does an inbox whose box is already visible,
    // which keeps the text being typed.
    if (mailType != MailType::kInbox || (searchWidget && searchWidget->isVisible())) return;
    const float menu = getUIResourceMenuHeight();
    if (!searchWidget) {
        searchWidget = SearchWidget::create(this, tr("131500"), kSearchMaxLength, kSearchMinLength);
        if (!searchWidget) return;
        searchWidget->setVisible(false);
        // The anchor lies at the bottom, so the box's height comes off too. On a screen 1280 high,
        // with a menu of 80, a box of 70 and a gap of 10, the box stands at 1120.
        searchWidget->setPosition({0, visibleSize_.height - menu - searchWidget->getHeight() - kSearchGap});
        addChild(searchWidget, kSearchZOrder);
    }
    searchWidget->setVisible(true);
    // The list makes room for the whole box, and at least the room of a box of the usual height.
    const int32_t room = std::max(kSearchRoom, static_cast<int32_t>(searchWidget->getHeight()) + kSearchGap);
    // With the numbers above the room is at least 80, so the border is 160 or more and the first
    // row starts no higher than the bottom of the box.
    if (MailOverviewTableViewBaseLayer* list = getTableViewLayer())
        list->setTopBorder(static_cast<int32_t>(menu) + room);
}

void MailOverviewLayer::doWhenEditBoxReturn(const std::string& text) {
    // The trimming works on a copy because the argument is constant. Text of blanks alone reaches
    // searchMail as an empty string.
    std::string cleaned = text;
    string_trim(&cleaned);
    if (MailOverviewTableViewBaseLayer* list = getTableViewLayer()) list->searchMail(cleaned);
}

void MailOverviewLayer::doWhenClickCancel() {
    if (!searchWidget) return;
    // The box is emptied and hidden, not destroyed, so the next search shows the same widget
    // again.
    searchWidget->reset();
    searchWidget->setVisible(false);
    if (MailOverviewTableViewBaseLayer* list = getTableViewLayer()) {
        // Takes back the room that onSearchShow made; otherwise a gap would stay where the box
        // stood.
        list->setTopBorder(static_cast<int32_t>(getUIResourceMenuHeight()));
        list->doCancelSearch();
    }
}

// A thread's overview

std::string MailReplyOverviewLayer::getOverviewTitle() { return mailType == MailType::kAlliance ? "130003" : "130001"; }

// The thread is found by its folder and its reply id together.
std::shared_ptr<MailListData> MailReplyOverviewLayer::getMailListData() {
    return MailDataManager::getInstance()->getMailReplyListData(mailType, replyId);
}

MailOverviewTableViewBaseLayer* MailReplyOverviewLayer::createTableViewLayer() {
    MailReplyOverviewTableViewLayer* list = MailReplyOverviewTableViewLayer::create();
    if (!list) return nullptr;
    // Both values are set before the table is returned, since the base asks it for its mails right
    // afterwards.
    list->setMailType(mailType);
    list->setReplyId(replyId);
    return list;
}

void MailReplyOverviewLayer::requestMailList() { MailManager::getInstance()->doGetLetterGroup(mailType, replyId, 0); }

// Limits the deletion to this thread; passing the folder's type, as the folder screen does, would
// cover the whole folder.
void MailReplyOverviewLayer::doDeleteAllMail() { MailManager::getInstance()->doDeleteAllMail(replyId); }

void MailReplyOverviewLayer::doReadAllMail() { MailManager::getInstance()->doReadAllMail(replyId); }

void MailReplyOverviewLayer::onMenuBackClicked() {
    // Closes the thread's screen alone and makes no call to close the folder's overview.
    if (MainScene* scene = mailScene()) scene->closeMailReplyOverviewLayer();
}
