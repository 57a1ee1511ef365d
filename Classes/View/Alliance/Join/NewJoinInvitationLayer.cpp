/*
 * Shows the lord's letters of two kinds, the invitations he received and the applications he sent,
 * each in a paged list behind its own tab. The page makes a list when its tab is first opened,
 * hides the other one and passes taps on the paging bar to the list in view. A list asks for a
 * page, hears of its arrival by notification and draws from the pages and counters in the data
 * manager. Rows report taps through callbacks; the list asks the player to confirm, marks the wait
 * and sends the request. An answered refusal or withdrawal loads the current page again, and an
 * answered join leads into the alliance.
 */
#include "Classes/View/Alliance/Join/NewJoinInvitationLayer.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/LogController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceInvitations.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/View/Alliance/AllianceHeadlineWidget.h"
#include "Classes/View/Alliance/Join/NewAllianceDownPageWidget.h"
#include "Classes/View/Alliance/Join/NewAllianceListBaseLayer.h"
#include "Classes/View/Alliance/Profile/AllianceManageProfileLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Lifeline.h"
#include "Engine/Widgets/TableView.h"

namespace {

/// Where a join by an accepted invitation comes from, for the join's report.
constexpr JionAllianceSource kJoinFromInvitation = 2;
constexpr int32_t kInvitationRowZOrder = 500;
constexpr int32_t kInvitationListPriority = 400;
constexpr int32_t kInvitationBarPriority = 100;
constexpr int32_t kInvitationBarZOrder = 9999;

AllianceDataManager& letters() { return *AllianceDataManager::getInstance(); }

/// "No. 1,234", or "Unranked" for -1.
std::string letterRankText(int32_t rank) {
    return rank == -1 ? tr("135019") : tr("135018", toThousandSeparatorString(static_cast<long long>(rank)));
}

/// What each kind of list shows: its notifications, its empty text and its request.
struct LetterList {
    // Announces that a page of this kind has come: the list observes it to redraw, and the waiting
    // mark of the request ends on it.
    const char* updated;
    const char* emptyText;
};
constexpr LetterList kApplicationsList{note::kUiGetAllianceApplicanntBySelf, "136500"};
constexpr LetterList kInvitationsList{note::kUiGetAllianceApplicantByBeInvitation, "136501"};

const LetterList& letterList(NewJoinInvitationListLayer::ENJILLShowType type) {
    return type == NewJoinInvitationListLayer::kMyApplications ? kApplicationsList : kInvitationsList;
}

/// The counters of the list of that kind.
PageScrollDataSource& letterPages(NewJoinInvitationListLayer::ENJILLShowType type) {
    // Both kinds share the counters' base type, so the paging code can work without knowing the
    // kind. The records themselves come from the typed page data.
    if (type == NewJoinInvitationListLayer::kMyApplications) return *letters().getAllianceMyApplicationPageData();
    return *letters().getAllianceMyInvitationPageData();
}

/// The page count: the total over the page size rounded up, 0 for no record and 1 when a page holds none.
int32_t letterPageCount(const PageScrollDataSource& pages) {
    if (pages.getPerPageCount() == 0) return 1;
    return NewJoinInvitationListLayer::getMaxPage(pages.getTotalCount(), pages.getPerPageCount());
}

/// The last page: the one before the page count, page 0 when a page holds none (and -1, refused, for no record).
int32_t letterEndPage(const PageScrollDataSource& pages) {
    if (pages.getPerPageCount() == 0) return 0;
    // Pages count from 0. For 25 records at 10 a page this is 2 - 0 = 2, the third page; for 20
    // records it is 2 - 1 = 1; for none it is 0 - 1 = -1.
    return pages.getTotalCount() / pages.getPerPageCount() - (pages.getTotalCount() % pages.getPerPageCount() == 0);
}

}  // namespace

// The row

bool NewJoinInvitationListItemWidget::init() {
    // Sets the size alone; the layouts are added when the row is first filled.
    if (!engine::Widget::init()) return false;
    setContentSize({game::ui::visibleSize().width, kRowHeight});
    return true;
}

void NewJoinInvitationListItemWidget::updateUI(const AllianceMyApplicationData* letter) {
    if (!letter) return;
    applicantId = letter->getApplicantId();
    updateUI(letter->getAllianceData(), true);
}

// The letter's id is kept because accepting and refusing send it together with the alliance's id.
void NewJoinInvitationListItemWidget::updateUI(const AllianceMyInvitationData* letter) {
    if (!letter) return;
    letterId = letter->getLetterId();
    updateUI(letter->getAllianceData(), false);
}

// Fills the row for either kind. It may run again on the same row for another alliance, so the
// layouts are made once while everything that depends on the alliance or the kind is written each
// time.
void NewJoinInvitationListItemWidget::updateUI(const std::shared_ptr<AllianceData>& alliance, bool isApplication) {
    if (!alliance) return;
    allianceId = alliance->getId();
    application = isApplication;
    if (!allianceUI) {
        addPoolWidget(this, &poolWidgets_, allianceUI, kAllianceLayout, {0, kAllianceY});
        if (!VERIFY(allianceUI)) return;
        // The slogan is shown by a headline widget built on Label_23. The row still works without
        // it, hence the checks before its use.
        headline = AllianceHeadlineWidget::create(ui_get_child_text(allianceUI, "Label_23"), {0, 0}, {0, 0}, false);
        if (headline) addChild(headline);
    }
    if (headline) headline->setText(alliance->getSlogan());
    // These two buttons belong to the alliance layout and are hidden; the row's working buttons of
    // the same names are in the action layout.
    fill(allianceUI, {Fill::hidden("Button_4"), Fill::hidden("Button_3"),
                      Fill::text("Label_12", std::to_string(alliance->getMember()) + "/" +
                                                 std::to_string(alliance->getMemberMax())),
                      Fill::text("Label_13", tr("135004", std::to_string(alliance->getGiftLevel()))),
                      Fill::text("Label_15", letterRankText(alliance->getPowerRank())),
                      Fill::text("Label_16", letterRankText(alliance->getKillsRank())),
                      Fill::text("Label_20", tr("135045", alliance->getLeaderName())),
                      Fill::text("Label_21", taggedName(alliance->getShortName(), alliance->getName()))});
    game::ui::setLanguageText(allianceUI, "Label_14", alliance->getLanguage());
    updateAllianceFlag(allianceUI, "Image_22", alliance->getFlagShape(), "Image_23", alliance->getFlagColor(),
                       "Image_24", alliance->getFlagIcon());
    if (!actionUI) addPoolWidget(this, &poolWidgets_, actionUI, kActionLayout, {0, 0});
    if (!VERIFY(actionUI)) return;
    // Button_2 opens the profile. Button_3 refuses and so appears for an invitation only. Button_4
    // withdraws an application or accepts an invitation, which is why its caption changes with the
    // kind.
    fill(actionUI, {Fill::key("Button_2", "B100090"), Fill::shown("Button_3", !isApplication),
                    Fill::key("Button_4", isApplication ? "B100034" : "B100061")});
    if (!isApplication) fill(actionUI, {Fill::key("Button_3", "B100085")});
}

// Without the action layout, which the first filling adds, the row takes no touch. Button_4 serves
// both kinds, and the row's kind picks the callback. The list leaves callbacks that do not fit
// empty, so each is checked before its call.
bool NewJoinInvitationListItemWidget::onClick(engine::Touch* touch) {
    if (!actionUI) return false;
    return onClicks(actionUI, touch,
                    {{"Button_2", "viewBtn_click",
                      [this] {
                          if (onView) onView(this, allianceId);
                      }},
                     {"Button_3", "refuseBtn_click",
                      [this] {
                          if (onRefuse) onRefuse(this, allianceId, letterId);
                      }},
                     {"Button_4", "agreeBtn_click", [this] {
                          if (application && onWithdraw) onWithdraw(this, allianceId);
                          if (!application && onAccept) onAccept(this, allianceId, letterId);
                      }}});
}

// The list

int32_t NewJoinInvitationListLayer::getMaxPage(int32_t total, int32_t perPage) {
    // Rounds up: 21 records at 10 a page give 30 / 10 = 3, and 20 give 29 / 10 = 2. A page size of
    // 0 counts as one page, which also avoids dividing by zero.
    return perPage == 0 ? 1 : (total + perPage - 1) / perPage;
}

NewJoinInvitationListLayer::~NewJoinInvitationListLayer() { forgetNotifications(); }

// The room above the first row: the resource menu, the tabs and the gap. The page places its tab
// panel by the same sum, so the two must change together.
float NewJoinInvitationListLayer::listTop() const { return getUIResourceMenuHeight() + kTabRoom + kPageGap; }

// Builds an empty list that has no kind and asks for nothing yet; showInvitationList() must
// follow.
bool NewJoinInvitationListLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    fitVisibleScreen(NewJoinInvitationListItemWidget::kRowHeight, listTop(), kBottomBorder);
    actualHeight = topBorder + bottomBorder;
    initTableView();
    dimLayer = game::ui::addMask(this, visible);
    addEmptyTipWidget(this, &poolWidgets_, emptyTip, kInvitationsList.emptyText);
    // Two plain nodes carry the waits, one for accepting or withdrawing and one for refusing. They
    // belong to the list and not to a row, so a wait outlives a refill that puts other letters
    // into the rows.
    for (engine::Node** wait : {&acceptWait, &refuseWait}) {
        *wait = engine::Node::create();
        addChild(*wait);
    }
    return true;
}

// Names what either kind observes, whichever is on show. A notification newly observed in
// showInvitationList() has to be added here too, or it would stay registered after a change of
// kind.
void NewJoinInvitationListLayer::forgetNotifications() {
    for (const char* name :
         {note::kUiGetAllianceApplicantByBeInvitation, note::kUiAllianceMainUiReopen, note::kUiRefuseAllianceInvite,
          note::kUiGetAllianceApplicanntBySelf, note::kUiCancelApplyJoinAllianceOk})
        ::stopObserving(this, name);
}

// Runs at each opening of the tab, so the earlier observers go first; otherwise they would be
// registered again. The kind is set before the request because the init methods compare against it
// and loadPage() chooses its request by it.
void NewJoinInvitationListLayer::showInvitationList(ENJILLShowType type) {
    forgetNotifications();
    showType = type;
    observe(this, letterList(type).updated, &NewJoinInvitationListLayer::updateData);
    if (type == kInvitations) {
        observe(this, note::kUiAllianceMainUiReopen, &NewJoinInvitationListLayer::joinAllianceUpdated);
        observe(this, note::kUiRefuseAllianceInvite, &NewJoinInvitationListLayer::refuseInvitationUpdated);
        initInvitationData(0);
    } else {
        observe(this, note::kUiCancelApplyJoinAllianceOk, &NewJoinInvitationListLayer::cancelMyApplication);
        initMyApplicationData(0);
    }
    if (emptyTip) setEmptyTipText(emptyTip, letterList(type).emptyText);
}

// Sends without asking whether a load is under way. Paging checks that beforehand, while the
// reload after a refusal or a withdrawal goes out in any case.
void NewJoinInvitationListLayer::loadPage(int32_t page) {
    showBusy(this, BusyNotifications{.reply = letterList(showType).updated}, dimLayer);
    if (showType == kMyApplications)
        AllianceManager::getInstance()->doGetAllianceMyApplication(page);
    else
        AllianceManager::getInstance()->doGetAllianceMyInvitation(page);
}

// Does nothing on a list that shows the other kind, or while a page is still loading.
void NewJoinInvitationListLayer::initMyApplicationData(int32_t page) {
    if (showType == kMyApplications && !isLoading()) loadPage(page);
}

void NewJoinInvitationListLayer::initInvitationData(int32_t page) {
    if (showType == kInvitations && !isLoading()) loadPage(page);
}

// Common entry for paging. Taps during a load are dropped, so quick tapping does not pile up
// requests.
void NewJoinInvitationListLayer::refreshPageData(int32_t page) {
    if (isLoading()) return;
    if (showType == kInvitations)
        sendInvitationData(page);
    else
        sendMyApplicationData(page);
}

// A page held already shows at once; any other is asked for.
void NewJoinInvitationListLayer::sendMyApplicationData(int32_t page) {
    const auto& pages = *letters().getAllianceMyApplicationPageData();
    // With three pages, 0 to 2 pass. The step back from page 0 asks for -1 and the step on from
    // page 2 asks for 3, and both end here.
    if (page < 0 || page >= letterPageCount(pages)) return;
    if (!pages.getPage(page).empty()) {
        // The table and the page number both read the current page from the data manager, so it
        // must be set before they are refreshed.
        letters().getAllianceMyApplicationPageData()->setCurrentPage(page);
        resetTableView();
        refreshShowPageNum();
        return;
    }
    initMyApplicationData(page);
}

// Follows the same steps as sendMyApplicationData(), on the invitations' own page data.
void NewJoinInvitationListLayer::sendInvitationData(int32_t page) {
    const auto& pages = *letters().getAllianceMyInvitationPageData();
    if (page < 0 || page >= letterPageCount(pages)) return;
    if (!pages.getPage(page).empty()) {
        letters().getAllianceMyInvitationPageData()->setCurrentPage(page);
        resetTableView();
        refreshShowPageNum();
        return;
    }
    initInvitationData(page);
}

// These steps do not check their bounds: a page before the first or after the last is refused by
// the range check of the send methods.
void NewJoinInvitationListLayer::refreshBeforePage() { refreshPageData(letterPages(showType).getCurrentPage() - 1); }
void NewJoinInvitationListLayer::refreshAfterPage() { refreshPageData(letterPages(showType).getCurrentPage() + 1); }
void NewJoinInvitationListLayer::refreshEndPage() { refreshPageData(letterEndPage(letterPages(showType))); }

void NewJoinInvitationListLayer::refreshShowPageNum() {
    NewJoinInvitationLayer* page = getInvitationLayer();
    NewAllianceDownPageWidget* bar = page ? page->getDownBarPageWidget() : nullptr;
    if (!bar) return;
    const PageScrollDataSource& pages = letterPages(showType);
    // No record shows as 0 of 0, not as page 1 of 0.
    if (pages.getTotalCount() == 0) {
        bar->setPageNum(0, 0);
        return;
    }
    // The data counts pages from 0, the bar from 1.
    const int32_t current = pages.getCurrentPage() + 1;
    // The total is kept from falling below the current page: with page 3 on show and counters that
    // give 2 pages, the bar reads 3 of 3.
    bar->setPageNum(current, std::max(letterPageCount(pages), current));
}

// Null while the list has no parent or hangs under something other than the page; callers then
// leave the bar and the tip alone.
NewJoinInvitationLayer* NewJoinInvitationListLayer::getInvitationLayer() {
    return dynamic_cast<NewJoinInvitationLayer*>(getParent());
}

// The page came: the rows, the empty tip and, over no application, the tip of what an application does. The page's
// tip and paging bar belong to the tab on show: a hidden list (whose letters another screen asked for) refills only
// itself, and its tab asks again when it shows.
void NewJoinInvitationListLayer::updateData(engine::Payload) {
    const int32_t count = numberOfCellsInTableView(tableView);
    NewJoinInvitationLayer* page = isVisible() ? getInvitationLayer() : nullptr;
    // The tip is cleared first. Invitations leave it so, while applications decide about it below.
    if (page) page->showTip(false);
    if (emptyTip) {
        emptyTip->setVisible(count < 1);
        setEmptyTipText(emptyTip, letterList(showType).emptyText);
    }
    if (showType == kMyApplications) {
        if (page) page->showTip(count < 1);
        // An empty application list starts kTipRoom lower to make place for the tip. The border is
        // set on each update, so the first application to come brings it back up.
        setTopBorder(static_cast<int32_t>(listTop() + (count < 1 ? kTipRoom : 0)));
    }
    // Follows the change of border, so that the table is laid out again with it.
    resetTableView();
    if (page) refreshShowPageNum();
}

// Counts the letters of the current page, not the total over all pages; a page that is not held
// counts as empty.
int32_t NewJoinInvitationListLayer::numberOfCellsInTableView(engine::TableView*) {
    const PageScrollDataSource& pages = letterPages(showType);
    if (showType == kMyApplications)
        return static_cast<int32_t>(
            letters().getAllianceMyApplicationPageData()->getPage(pages.getCurrentPage()).size());
    return static_cast<int32_t>(letters().getAllianceMyInvitationPageData()->getPage(pages.getCurrentPage()).size());
}

engine::Widget* NewJoinInvitationListLayer::createItem(int32_t) { return NewJoinInvitationListItemWidget::create(); }

// Each drawing sets all four callbacks, with null for those that do not fit the kind, so that a
// reused row keeps none from an earlier drawing. Without a row the cell is returned as
// prepareRow() left it.
engine::TableViewCell* NewJoinInvitationListLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    using Row = NewJoinInvitationListItemWidget;
    auto view = [this](Row* row, const std::string& id) { viewAlliance(row, id); };
    if (showType == kMyApplications) {
        const auto& pages = *letters().getAllianceMyApplicationPageData();
        const auto& page = pages.getPage(pages.getCurrentPage());
        if (Row* row = prepareRow<Row>(table, index, page, &cell)) {
            row->updateUI(page[static_cast<size_t>(index)].get());
            // Comes after updateUI(), because it compares the alliance now shown in the row with
            // the one that waits.
            keepRowWaits(row);
            row->onView = view;
            row->onWithdraw = [this](Row* each, const std::string& id) { cancelRequest(each, id); };
            row->onAccept = nullptr;
            row->onRefuse = nullptr;
        }
        return cell;
    }
    const auto& pages = *letters().getAllianceMyInvitationPageData();
    const auto& page = pages.getPage(pages.getCurrentPage());
    if (Row* row = prepareRow<Row>(table, index, page, &cell)) {
        row->updateUI(page[static_cast<size_t>(index)].get());
        keepRowWaits(row);
        row->onView = view;
        row->onWithdraw = nullptr;
        row->onAccept = [this](Row* each, const std::string& id, int32_t letter) {
            acceptInvitation(each, id, letter);
        };
        row->onRefuse = [this](Row* each, const std::string& id, int32_t letter) {
            refuseInvitation(each, id, letter);
        };
    }
    return cell;
}

bool NewJoinInvitationListLayer::onClick(engine::Touch* touch) {
    return clickShownRows<NewJoinInvitationListItemWidget>(touch);
}

// Compares the text of the name, not the pointer. Button_3 has the refusal's wait; other names
// fall to the wait that accepting and withdrawing share.
engine::Node* NewJoinInvitationListLayer::waitOf(const char* button) const {
    return std::string_view(button) == "Button_3" ? refuseWait : acceptWait;
}

// One action of each sort runs at a time for the whole list: while an invitation is being accepted
// no other row can accept, but a refusal may still start.
bool NewJoinInvitationListLayer::actionPending(const char* button) { return isBusy(waitOf(button)); }

// Marks the action in two places: on the list's wait node, which actionPending() asks and which
// survives a refill, and on the tapped button, which shows it. The alliance's id is noted so that
// keepRowWaits() can find the row again.
void NewJoinInvitationListLayer::waitOnRow(NewJoinInvitationListItemWidget* row, const char* button,
                                           const char* reply) {
    (waitOf(button) == refuseWait ? refusingAlliance : acceptingAlliance) = row->getAllianceId();
    showBusy(waitOf(button), BusyNotifications{.reply = reply});
    // The mark on the list's node serves for counting only; the player sees the one on the button.
    RequestingSprite::hideRequestingSprite(waitOf(button));
    showBusy(ui_get_child_widget(row->getInvitationTipUI(), button), BusyNotifications{.reply = reply});
}

// A refill draws each alliance where the page now puts it: the button of an action that still waits stays spent in the
// row that shows its alliance, and a row that shows another alliance wears no mark of it.
void NewJoinInvitationListLayer::keepRowWaits(NewJoinInvitationListItemWidget* row) {
    engine::Widget* actions = row ? row->getInvitationTipUI() : nullptr;
    if (!actions) return;
    for (const char* name : {"Button_4", "Button_3"}) {
        engine::Widget* button = ui_get_child_widget(actions, name);
        if (!button) continue;
        const std::string& waiting = waitOf(name) == refuseWait ? refusingAlliance : acceptingAlliance;
        // If alliance A waits in the first row and a refill moves it to the third, the first row's
        // button loses its mark here and the third row's button is dimmed.
        const bool own = actionPending(name) && waiting == row->getAllianceId();
        if (!own && isBusy(button)) RequestingSprite::removeRequestingSprite(button);
        if (own && !isBusy(button)) button->setBright(false);
    }
}

// The profile is given its alliance before it is shown. An empty id or a missing main scene ends
// the call without effect.
void NewJoinInvitationListLayer::viewAlliance(NewJoinInvitationListItemWidget*, const std::string& allianceId) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (allianceId.empty() || !scene) return;
    if (AllianceManageProfileLayer* profile = scene->getAllianceManageProfileLayer())
        profile->updateAllianceProfile(allianceId);
    scene->showAllianceManageProfileLayer();
}

// An application that the game no longer holds has nothing to withdraw: nothing is marked and nothing sent.
void NewJoinInvitationListLayer::cancelRequest(NewJoinInvitationListItemWidget* row, const std::string& allianceId) {
    // Spares the player the question while a withdrawal is still waiting. The check is repeated
    // after the answer, because another action may have begun while the confirm window was open.
    if (!row->getInvitationTipUI() || actionPending("Button_4")) return;
    // The confirm window may be answered after the row or the list has gone, so the callback holds
    // both weakly and checks them.
    engine::Weak<NewJoinInvitationListItemWidget> kept(row);
    engine::Weak<NewJoinInvitationListLayer> list(this);
    WindowController::getInstance()->showConfirmWindow(
        "A10005", "A30000", engine::call([list, kept, allianceId] {
            // Looked up when the player confirms, not when he is asked, since the application may
            // have been settled in between.
            const auto& mine = letters().getMyApplicants();
            const auto found = mine.find(allianceId);
            if (!list || !kept || found == mine.end() || list->actionPending("Button_4")) return;
            list->waitOnRow(kept, "Button_4", note::kUiCancelApplyJoinAllianceOk);
            // The withdrawal goes by the id of the application's own record; the alliance's id
            // only serves to find it.
            AllianceManager::getInstance()->doCancelApplyJoinAlliance(found->second.getId());
        }),
        {.okText = "B100198", .cancelText = "B100199"});
}

void NewJoinInvitationListLayer::acceptInvitation(NewJoinInvitationListItemWidget* row, const std::string& allianceId,
                                                  int32_t letterId) {
    // Uses the same wait as a withdrawal, since both belong to Button_4. The order is the same
    // too: check, ask, check again, mark, send.
    if (!row->getInvitationTipUI() || actionPending("Button_4")) return;
    engine::Weak<NewJoinInvitationListItemWidget> kept(row);
    engine::Weak<NewJoinInvitationListLayer> list(this);
    WindowController::getInstance()->showConfirmWindow(
        "A200160", "A200161", engine::call([list, kept, allianceId, letterId] {
            if (!list || !kept || list->actionPending("Button_4")) return;
            // The join counts as answered when kUiAllianceMainUiReopen arrives, the notification
            // on which joinAllianceUpdated() enters the alliance.
            list->waitOnRow(kept, "Button_4", note::kUiAllianceMainUiReopen);
            AllianceManager::getInstance()->doJoinAlliance(allianceId, letterId, "");
            // Reported when the request is sent, before the answer is known.
            LogController::getInstance()->logJoinAlliance(kJoinFromInvitation, allianceId);
        }),
        {.okText = "B100198", .cancelText = "B100199"});
}

void NewJoinInvitationListLayer::refuseInvitation(NewJoinInvitationListItemWidget* row, const std::string& allianceId,
                                                  int32_t letterId) {
    // Refusing has a wait of its own, so it is blocked by another refusal but not by an invitation
    // being accepted.
    if (!row->getInvitationTipUI() || actionPending("Button_3")) return;
    engine::Weak<NewJoinInvitationListItemWidget> kept(row);
    engine::Weak<NewJoinInvitationListLayer> list(this);
    WindowController::getInstance()->showConfirmWindow(
        "A10005", "A30001", engine::call([list, kept, allianceId, letterId] {
            if (!list || !kept || list->actionPending("Button_3")) return;
            list->waitOnRow(kept, "Button_3", note::kUiRefuseAllianceInvite);
            AllianceManager::getInstance()->doRefuseAllianceInvite(allianceId, letterId);
        }),
        {.okText = "B100198", .cancelText = "B100199"});
}

// The withdrawn application is still among the letters held, and paging would show that page as it
// is. Hence loadPage() directly, which asks for the current page anew.
void NewJoinInvitationListLayer::cancelMyApplication(engine::Payload) {
    if (showType == kMyApplications) loadPage(letterPages(showType).getCurrentPage());
}

void NewJoinInvitationListLayer::joinAllianceUpdated(engine::Payload) {
    if (showType == kInvitations) game::alliance::enterJoinedAlliance();
}

// Loads the page again for the same reason as after a withdrawal: the refused invitation is still
// in the page held.
void NewJoinInvitationListLayer::refuseInvitationUpdated(engine::Payload) {
    if (showType == kInvitations) loadPage(letterPages(showType).getCurrentPage());
}

// The page

bool NewJoinInvitationLayer::init() {
    setContentSize(visibleSize_);
    // Measured down from the top of the screen by the same sum as the list's listTop(), so that
    // the rows begin below the tabs.
    const float tabsY = visibleSize_.height - getUIResourceMenuHeight() - kTabRoom - kPageGap;
    addPoolWidget(this, &poolWidgets_, tabPanel, kTabLayout, {0, tabsY});
    // Each tab has two labels with the same text, one for each state. The two show methods turn on
    // one of each pair and hide the other, along with the matching images.
    if (tabPanel)
        fill(tabPanel, {Fill::key("Label_12", "137301"), Fill::key("Label_13", "137301"),
                        Fill::key("Label_14", "137303"), Fill::key("Label_15", "137303")});
    addPoolWidget(this, &poolWidgets_, tipPanel, kTipLayout, {0, tabsY - kTipGap});
    if (tipPanel) {
        fill(tipPanel, {Fill::key("Label_3", "135117")});
        // Stays hidden until updateData() finds that there is no application.
        tipPanel->setVisible(false);
    }
    pageBar = NewAllianceDownPageWidget::create();
    if (VERIFY(pageBar)) {
        pageBar->setTouchChainPriority(kInvitationBarPriority);
        // Only the kind of the tap is used; the bar's second argument is ignored.
        pageBar->setPageCallFunc([this](int32_t kind, int32_t) { downBarClickFunc(kind); });
        pageBar->setAnchorPoint({0, 0});
        pageBar->setPosition({0, kPageBarY});
        pageBar->restingY = kPageBarY;
        addChild(pageBar, kInvitationBarZOrder);
        // Being a child gets the bar drawn; its touches come through the touch chain, where it is
        // entered separately.
        addTouchChainNode(pageBar);
    }
    // Comes last, because showing a list uses the tabs, the tip and the bar made above.
    // Invitations are thus the first tab on show.
    showInvitationList();
    return true;
}

// The two lists stand at one depth; the touch chain tells them apart by one step of priority.
NewJoinInvitationListLayer* NewJoinInvitationLayer::makeList(NewJoinInvitationListLayer*& slot) {
    // Compares the slot's address and not the list in it, which may not exist yet. Invitations get
    // 400 and applications 401.
    const int32_t priority = kInvitationListPriority + (&slot == &applicationList ? 1 : 0);
    return game::ui::addListLayer(
        this, slot, {visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight() - kTabRoom - kPageGap},
        priority);
}

// The hidden list gives up its touches as well as its sight, since it lies in the same place as
// the other. It keeps its observers, so a page that arrives late still refills it.
void NewJoinInvitationLayer::showList(NewJoinInvitationListLayer* shown, NewJoinInvitationListLayer* hidden,
                                      NewJoinInvitationListLayer::ENJILLShowType type) {
    if (hidden) {
        hidden->setVisible(false);
        hidden->setTouchChainEnabled(false);
    }
    showTip(false);
    // The list may be null if it could not be made; the other one is then hidden all the same.
    if (!shown) return;
    shown->setVisible(true);
    shown->setTouchChainEnabled(true);
    // Asked for after the list has become visible, because updateData() touches the tip and the
    // paging bar only for a visible list.
    shown->showInvitationList(type);
}

void NewJoinInvitationLayer::showInvitationList() {
    showList(makeList(invitationList), applicationList, NewJoinInvitationListLayer::kInvitations);
    if (tabPanel)
        fill(tabPanel,
             {Fill::shown("Image_4"), Fill::shown("Label_13"), Fill::shown("Image_5"), Fill::shown("Label_14"),
              Fill::hidden("Image_3"), Fill::hidden("Label_12"), Fill::hidden("Image_6"), Fill::hidden("Label_15")});
}

// The counterpart of showInvitationList(). The application list is made, and its first page asked
// for, only when this tab is opened.
void NewJoinInvitationLayer::showHaveApplyList() {
    showList(makeList(applicationList), invitationList, NewJoinInvitationListLayer::kMyApplications);
    if (tabPanel)
        fill(tabPanel,
             {Fill::shown("Image_3"), Fill::shown("Label_12"), Fill::shown("Image_6"), Fill::shown("Label_15"),
              Fill::hidden("Image_4"), Fill::hidden("Label_13"), Fill::hidden("Image_5"), Fill::hidden("Label_14")});
}

void NewJoinInvitationLayer::showTip(bool show) {
    if (tipPanel) tipPanel->setVisible(show);
}

// showList() keeps at most one list visible, so a tap turns the pages of one list. Unknown kinds
// are ignored.
void NewJoinInvitationLayer::downBarClickFunc(int32_t kind) {
    for (NewJoinInvitationListLayer* list : {applicationList, invitationList}) {
        if (!list || !list->isVisible()) continue;
        switch (kind) {
            case NewAllianceDownPageWidget::kFirst: list->refreshFirstPage(); break;
            case NewAllianceDownPageWidget::kPrevious: list->refreshBeforePage(); break;
            case NewAllianceDownPageWidget::kNext: list->refreshAfterPage(); break;
            case NewAllianceDownPageWidget::kLast: list->refreshEndPage(); break;
            default: break;
        }
    }
}

// A tab shown already takes the tap and does nothing.
bool NewJoinInvitationLayer::onClick(engine::Touch* touch) {
    if (!tabPanel) return false;
    if (ui_child_is_clicked(tabPanel, "Panel_2", touch)) {
        // A list that has not been made yet counts as not shown, so the first tap on its tab
        // creates it. The tap is logged only when the tab really changes.
        if (!(applicationList && applicationList->isVisible())) {
            logClick("sentTabBtn_click");
            showHaveApplyList();
        }
        return true;
    }
    if (ui_child_is_clicked(tabPanel, "Panel_3", touch)) {
        if (!(invitationList && invitationList->isVisible())) {
            logClick("inviteTabBtn_click");
            showInvitationList();
        }
        return true;
    }
    return false;
}
