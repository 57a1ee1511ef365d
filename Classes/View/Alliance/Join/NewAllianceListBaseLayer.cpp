/*
 * Draws a table of alliances and carries out the view, join and apply buttons of its rows. A row
 * keeps its alliance's id and looks the alliance up again at each refresh, so a refresh needs no
 * new page. Pressing join or apply starts two waits, a visible one on the row's button and a
 * hidden one on requestWait, whose relays tell the list how the request ended. Answers to
 * applications are matched by request number, because an answer may belong to another list or come
 * after its wait has run out.
 */
#include "Classes/View/Alliance/Join/NewAllianceListBaseLayer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/AllianceController.h"
#include "Classes/Controller/LogController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/SentRequests.h"
#include "Classes/View/Alliance/AllianceHeadlineWidget.h"
#include "Classes/View/Alliance/Home/NewAllianceLayer.h"
#include "Classes/View/Alliance/Profile/AllianceManageProfileLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/TableView.h"

namespace {

/// Where a join from the alliance lists comes from, for the join's report.
constexpr JionAllianceSource kJoinFromList = 1;
/// The configuration row whose third value is the most applications that may wait at once.
constexpr char kApplicationLimitRow[] = "max_num";
constexpr int32_t kApplicationLimitIndex = 2;

AllianceDataManager& alliances() { return *AllianceDataManager::getInstance(); }

/// What the wait of a row's request announces: the answer of an application (also one that comes after the 30
/// seconds), a refusal, and 30 seconds without an answer.
constexpr char kRowApplicationAnswered[] = "alliance_list_application_answered";
constexpr char kRowRequestRefused[] = "alliance_list_request_refused";
constexpr char kRowRequestUnanswered[] = "alliance_list_request_unanswered";

/// "No. 1,234", or "Unranked" for -1.
std::string rankText(int32_t rank) {
    return rank == -1 ? tr("135019") : tr("135018", toThousandSeparatorString(static_cast<long long>(rank)));
}

// The profile is told its alliance before it is shown. Without an alliance or a main scene nothing
// opens.
void openProfile(const std::shared_ptr<AllianceData>& alliance) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!alliance || !scene) return;
    if (AllianceManageProfileLayer* profile = scene->getAllianceManageProfileLayer())
        profile->updateAllianceProfile(alliance->getId());
    scene->showAllianceManageProfileLayer();
}

}  // namespace

// The row

bool NewAllianceListItemWidget::init() {
    if (!engine::Widget::init()) return false;
    setContentSize({kRowWidth, kRowHeight});
    return true;
}

// Loads the layout at the first update and keeps it for later ones. If loading fails, ui_ stays
// null, the row draws nothing, and the next update tries again.
void NewAllianceListItemWidget::initLayout() {
    if (ui_) return;
    addPoolWidget(this, &poolWidgets_, ui_, kLayout);
    if (!VERIFY(ui_)) return;
    headline = AllianceHeadlineWidget::create(ui_get_child_text(ui_, "Label_23"), {0, 0}, {0, 0}, false);
    if (headline) addChild(headline);
}

// A null alliance leaves the row as it was drawn. Otherwise its id is stored, by which getAlliance
// finds the alliance again on later refreshes and clicks.
void NewAllianceListItemWidget::updateAlliance(const std::shared_ptr<AllianceData>& alliance) {
    if (!alliance) return;
    initLayout();
    if (!ui_) return;
    setDataId(alliance->getId());
    ui_->setDataId(alliance->getId());
    fill(
        {Fill::image("Image_10", "power_icon1"), Fill::image("Image_11", "kill_icon1"),
         Fill::key("Button_3", "B100090"),
         Fill::text("Label_12", std::to_string(alliance->getMember()) + "/" + std::to_string(alliance->getMemberMax())),
         Fill::text("Label_13", tr("135004", std::to_string(alliance->getGiftLevel()))),
         Fill::key("Label_14", LanguageConfig::getLanguageName(alliance->getLanguage())),
         Fill::text("Label_15", rankText(alliance->getPowerRank())),
         Fill::text("Label_16", rankText(alliance->getKillsRank())),
         Fill::text("Label_20", tr("135045", alliance->getLeaderName())),
         Fill::text("Label_21", taggedName(alliance->getShortName(), alliance->getName()))});
    if (headline) headline->setText(alliance->getSlogan());
    updateAllianceFlag(ui_, "Image_22", alliance->getFlagShape(), "Image_23", alliance->getFlagColor(), "Image_24",
                       alliance->getFlagIcon());
    AllianceController::updateAllianceApplyButton(getActionButton(), alliance);
}

// Redraws from the stored id. The waiting mark is removed even when the alliance is no longer
// found; the texts then stay as last drawn.
void NewAllianceListItemWidget::updateAlliance() {
    if (engine::Button* button = getActionButton()) RequestingSprite::removeRequestingSprite(button);
    if (auto alliance = getAlliance()) updateAlliance(alliance);
}

// A found alliance is drawn as usual and then changed: Button_3 is hidden and Button_4 takes its
// caption. The changes must come second, as updateAlliance handles both buttons too.
void NewAllianceListItemWidget::updateSearchedAlliance(const std::shared_ptr<AllianceData>& alliance) {
    updateAlliance(alliance);
    if (!ui_ || !alliance) return;
    fill({Fill::hidden("Button_3"), Fill::key("Button_4", "B100090"), Fill::bright("Button_4", true)});
}

// The mark is on the button only once showBusy has run, so scaling follows it. The caller makes
// sure that there is a button, as joinOrApply does.
void NewAllianceListItemWidget::addRequestingSpriteToButton(const BusyNotifications& wait) {
    engine::Button* button = getActionButton();
    showBusy(button, wait);
    RequestingSprite::scaleRequestingSprite(button, kMarkScale);
}

// When the row handles its own touch, Button_4 opens the profile, while in
// NewAllianceListBaseLayer::onClick the same button joins or applies. A touch anywhere on the row
// counts as handled, even if it hits no button.
bool NewAllianceListItemWidget::onClick(engine::Touch* touch) {
    if (!ui_ || !isVisible() || !ui_is_clicked(ui_, touch)) return false;
    onClicks(touch, {{"Button_4", "", [this] { openProfile(getAlliance()); }}});
    return true;
}

// The alliance is looked up at each call and not kept, so the row works with what the manager
// holds now. A row not yet filled has no id and gives null.
std::shared_ptr<AllianceData> NewAllianceListItemWidget::getAlliance() const {
    return getDataId().empty() ? nullptr : alliances().getAllianceData(getDataId());
}

engine::Button* NewAllianceListItemWidget::getActionButton() const { return child<engine::Button>("Button_4"); }

// The list

int32_t NewAllianceListBaseLayer::getMaxPage(int32_t total, int32_t perPage) {
    // Rounds up: 21 entries at 10 a page give 30 / 10 = 3 pages, and 20 give 29 / 10 = 2. No
    // entries at 10 a page give 0 pages, while a page size of 0 gives 1 instead of dividing by
    // zero.
    return perPage == 0 ? 1 : (total + perPage - 1) / perPage;
}

bool NewAllianceListBaseLayer::init() {
    fitVisibleScreen(NewAllianceListItemWidget::kCellHeight, getUIResourceMenuHeight() + kTabRoom + kSearchRoom,
                     kBottomBorder);
    actualHeight = topBorder + bottomBorder;
    initTableView();
    // The list's wait sits on a node of its own: a refresh strips the mark from a row's button,
    // and the table may draw another alliance in that row, but this node keeps the wait until it
    // ends.
    requestWait = engine::Node::create();
    addChild(requestWait);
    observe(this, note::kUiAllianceMainUiReopen, &NewAllianceListBaseLayer::onJoinUpdated);
    // The rows show what the game holds whenever an answer changes it, whoever waited for it.
    for (const char* changed :
         {note::kUiApplyJoinAllianceOk, note::kUiCancelApplyJoinAllianceOk, note::kUiJoinAllianceOk}) {
        observe(this, changed, [this](engine::Payload) { updateAllItems(); });
    }
    observe(this, kRowApplicationAnswered, &NewAllianceListBaseLayer::onApplyAnswered);
    // A refusal can reach onApplyRefused twice, as the game's own notice and as the relay of
    // requestWait.
    observe(this, note::kUiApplyStatusInUserBlack, &NewAllianceListBaseLayer::onApplyRefused);
    observe(this, kRowRequestRefused, &NewAllianceListBaseLayer::onApplyRefused);
    observe(this, kRowRequestUnanswered, &NewAllianceListBaseLayer::onRequestUnanswered);
    return true;
}

void NewAllianceListBaseLayer::onShow() {
    TableViewLayer::onShow();
    updateAllItems();
}

engine::Widget* NewAllianceListBaseLayer::createItem(int32_t) { return NewAllianceListItemWidget::create(); }

engine::TableViewCell* NewAllianceListBaseLayer::allianceCell(engine::TableView* table, int32_t index,
                                                              const std::vector<std::shared_ptr<AllianceData>>& page) {
    engine::TableViewCell* cell = nullptr;
    if (auto* row = prepareRow<NewAllianceListItemWidget>(table, index, page, &cell)) {
        row->updateAlliance(page[static_cast<size_t>(index)]);
        keepWaitingButtonSpent(row);
    }
    return cell;
}

void NewAllianceListBaseLayer::updateAllItems() {
    for (NewAllianceListItemWidget* row : shownRows<NewAllianceListItemWidget>()) {
        // The refresh comes first: it sets the action button anew and would undo the spent look if
        // it ran second.
        row->updateAlliance();
        keepWaitingButtonSpent(row);
    }
}

// A refill draws the row as the game holds it: the button of the request that still waits stays spent until its wait
// ends, whichever row the table now draws that alliance in.
void NewAllianceListBaseLayer::keepWaitingButtonSpent(NewAllianceListItemWidget* row) {
    // endRequest leaves waitingAllianceId set, so it is the isBusy test that ends the effect once
    // the wait is over.
    if (!row || waitingAllianceId.empty() || !isBusy(requestWait) || row->getDataId() != waitingAllianceId) return;
    if (engine::Button* button = row->getActionButton()) button->setBright(false);
}

// This wait covers the layer itself and is separate from requestWait, so loading a page does not
// disturb a pending join or application.
void NewAllianceListBaseLayer::waitForPage(const std::string& reply) {
    showBusy(this, BusyNotifications{.reply = reply});
}

bool NewAllianceListBaseLayer::onClick(engine::Touch* touch) {
    for (NewAllianceListItemWidget* row : shownRows<NewAllianceListItemWidget>()) {
        if (!row->isVisible() || !row->getLayout()) continue;
        if (onClicks(row->getLayout(), touch,
                     {{"Button_3", "allianceViewBtn_click", [this, row] { viewAlliance(row); }},
                      {"Button_4", "", [this, row] { joinOrApply(row); }}}))
            return true;
    }
    return false;
}

void NewAllianceListBaseLayer::viewAlliance(NewAllianceListItemWidget* row) { openProfile(row->getAlliance()); }

// Sends a join for an open alliance and an application for any other. requestPending lets one
// request of this list wait at a time, whichever row is pressed.
void NewAllianceListBaseLayer::joinOrApply(NewAllianceListItemWidget* row) {
    const auto alliance = row->getAlliance();
    if (!alliance || !row->getActionButton() || requestPending) return;
    const bool open = alliance->getIsOpen() >= 1;
    // Only applications are held to the limit. mayApplyAgain warns the lord itself, so the press
    // ends here without a message.
    if (!open && !game::alliance::mayApplyAgain()) return;
    const BusyNotifications wait =
        open ? BusyNotifications{.reply = note::kUiJoinAllianceOk}
             : BusyNotifications{.reply = note::kUiApplyJoinAllianceOk, .error = note::kUiApplyStatusInUserBlack};
    requestPending = true;
    waitingAllianceId = alliance->getId();
    row->addRequestingSpriteToButton(wait);
    // The relays go into a copy used for requestWait alone. The button's wait has none, so the two
    // waits do not both announce the same outcome.
    BusyNotifications gate = wait;
    // A join needs no okRelay: onJoinUpdated clears requestPending once the game holds an
    // alliance.
    if (!open) gate.okRelay = kRowApplicationAnswered;
    gate.errorRelay = kRowRequestRefused;
    gate.timeoutRelay = kRowRequestUnanswered;
    showBusy(requestWait, gate);
    // The lord already sees the mark on the button, so the one of this second wait is hidden.
    RequestingSprite::hideRequestingSprite(requestWait);
    if (open) {
        logClick("joinBtn_click");
        LogController::getInstance()->logJoinAlliance(kJoinFromList, alliance->getId());
        AllianceManager::getInstance()->doJoinAlliance(alliance->getId(), 0, "");
        return;
    }
    pendingAllianceId = alliance->getId();
    logClick("applyJoinBtn_click");
    // Must stay right before the send: the count taken here is later compared with the number of
    // the answered request, and another request sent in between would shift it. With a count of 7,
    // the answer numbered 7 is this application's.
    applications.push_back(askedRequestCount());
    AllianceManager::getInstance()->doApplyJoinAlliance(alliance->getId());
}

std::optional<std::string> NewAllianceListBaseLayer::answeredApplication() {
    const auto answered = requests::answeredRequest();
    // Posted outside a frame of the server: the list's last application is the one there is.
    if (!answered) return pendingAllianceId.empty() ? std::nullopt : std::optional(pendingAllianceId);
    const auto own = std::ranges::find(applications, answered->number);
    if (own == applications.end()) return std::nullopt;
    // Taken off the list, so the same answer is not recognised a second time.
    applications.erase(own);
    // The id comes from the answered request, since pendingAllianceId may already name a newer
    // application: with 7 sent for A and, after its wait ran out, 9 for B, the answer to 7 gives
    // A.
    return try_get_string_value(answered->params, "alliance_id");
}

// Leaves applications alone: a number in it may belong to an earlier request whose answer can
// still come.
void NewAllianceListBaseLayer::endRequest() {
    requestPending = false;
    pendingAllianceId.clear();
    updateAllItems();
}

void NewAllianceListBaseLayer::onJoinUpdated(engine::Payload) {
    // Without an alliance the notice does not mean that a join succeeded, so the request stays
    // pending.
    if (!alliances().hasAlliance()) return;
    requestPending = false;
    game::alliance::enterJoinedAlliance();
}

// The answer of this list's own application, while its wait runs or after its 30 seconds: another list's
// application is not this one's to tell. An earlier application's late answer, while this list's next one waits,
// is told with its own alliance's name, and leaves that wait its own.
void NewAllianceListBaseLayer::onApplyAnswered(engine::Payload) {
    const auto allianceId = answeredApplication();
    if (!allianceId) return;
    // If the alliance is no longer held there is no message, but the steps below still run.
    if (const auto alliance = alliances().getAllianceData(*allianceId)) {
        WindowController::getInstance()->showAlertWindow(
            "W10012", tr("W30026", taggedName(alliance->getShortName(), alliance->getName())), nullptr,
            {.buttonText = "B100033"});
    }
    if (!isBusy(requestWait)) endRequest();
    AllianceManager::getInstance()->doGetAllianceMyApplication(0);
}

// The list's wait ends on its own refusal first, and says so.
void NewAllianceListBaseLayer::onApplyRefused(engine::Payload) {
    // Asked even while the wait runs, because the call also takes the answered number off
    // applications. If the game's notice comes before the wait has ended, nothing more happens
    // here, and the relay then finds the wait over and requestPending still set. A call after that
    // finds neither and does nothing.
    const bool own = answeredApplication().has_value();
    if (!isBusy(requestWait) && (requestPending || own)) endRequest();
}

// 30 seconds without an answer give the rows back; the application's answer may still come, and is still told.
// Another list's wait that ended is not this one's: this list's mark still waits.
void NewAllianceListBaseLayer::onRequestUnanswered(engine::Payload) {
    if (!requestPending || isBusy(requestWait)) return;
    // endRequest is not used here: it would clear pendingAllianceId, by which a late answer posted
    // outside a server frame is still recognised.
    requestPending = false;
    updateAllItems();
}

// Without the configuration row the answer is no and nothing is shown; past the limit the lord
// gets a warning that names it.
bool game::alliance::mayApplyAgain() {
    const auto row = ConfigManager::getInstance()->getDataConfig(kApplicationLimitRow);
    if (!row) return false;
    const int32_t limit = row->getValue(kApplicationLimitIndex);
    if (static_cast<int32_t>(alliances().getMyApplicants().size()) <= limit) return true;
    UIManager::getInstance()->showWarning(tr("W100014", toThousandSeparatorString(static_cast<long long>(limit))));
    return false;
}

void game::alliance::enterJoinedAlliance() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene || !alliances().hasAlliance()) return;
    auto* home = dynamic_cast<NewAllianceLayer*>(scene->find(ScreenId::NewAllianceLayer));
    // An alliance screen already in view is left as it is, so a repeated notice does not open it
    // again.
    if (home && home->isVisible()) return;
    // The screen gets its data before it is shown, and the search and join screens are closed only
    // after that.
    if (auto* joined = scene->getNewAllianceLayer()) joined->updateAllianceInfo(alliances().getAllianceData());
    scene->showNewAllianceLayer();
    scene->closeNewAllianceSearchLayer();
    scene->closeNewJoinAllianceLayer();
}
