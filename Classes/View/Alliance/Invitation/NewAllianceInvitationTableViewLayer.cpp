#include "Classes/View/Alliance/Invitation/NewAllianceInvitationTableViewLayer.h"

#include <algorithm>
#include <utility>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/AllianceBoardNames.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/MailNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceInvitations.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/Alliance/AllianceRecords.h"
#include "Classes/Data/Chat/ContactData.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/Mail/MailManager.h"
#include "Classes/Logic/SentRequests.h"
#include "Classes/View/Alliance/Invitation/NewAllianceInvitationItemWidget.h"
#include "Classes/View/Alliance/Invitation/NewAllianceInvitationLayer.h"
#include "Classes/View/Toolkit/Switches.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/Widget/SearchWidget.h"
#include "Engine/Widgets/TableView.h"

namespace {

/// What the busy marks of the rows announce once an answer or a refusal has come.
constexpr char kAfterManageOk[] = "after_manage_alliance_applicant_list_ok";
constexpr char kAfterManageError[] = "after_manage_alliance_applicant_list_error";
constexpr char kAfterDeleteOk[] = "after_delete_alliance_invite_ok";
constexpr char kAfterDeleteError[] = "after_delete_alliance_invite_error";
/// Posted when an invitation's wait ends without its answer: its refusal or its 30 seconds.
constexpr char kInviteEnded[] = "alliance_invite_ended";
/// Posted when an invitation's wait lapses: the answer may still come, and still marks the player invited.
constexpr char kInviteUnanswered[] = "alliance_invite_unanswered";
constexpr float kInviteMarkScale = 0.5f;
/// What a found player's invitation id becomes once the server has taken the invitation, whose id it does not say.
constexpr int32_t kInvitedId = 1;
constexpr float kSearchTipRoom = 120;
constexpr float kSearchListRoom = 45;
constexpr float kSearchBoxGap = 5;

MailDataManager& searches() { return *MailDataManager::getInstance(); }

std::string recruitingAlliance() {
    const auto member = AllianceDataManager::getInstance()->getMemberInfo();
    return member ? member->getAllianceId() : "";
}

const std::vector<std::shared_ptr<AllianceApplicant>>& applicants() {
    return AllianceDataManager::getInstance()->getApplicantPageData()->getPage(0);
}

const std::vector<std::shared_ptr<AllianceInvited>>& allianceInvitedPlayers() {
    return AllianceDataManager::getInstance()->getInvitedPageData()->getPage(0);
}

}  // namespace

NewAllianceInvitationTableViewLayer::~NewAllianceInvitationTableViewLayer() = default;

bool NewAllianceInvitationTableViewLayer::init() {
    fitVisibleScreen(kRowHeight, getUIResourceMenuHeight() + kTabRoom, kBottomBorder);
    actualHeight = topBorder + bottomBorder;
    initTableView();
    addEmptyTipWidget(this, &poolWidgets_, emptyTip, "131501");
    if (emptyTip) emptyTip->setVisible(false);
    inviteWait = engine::Node::create();
    addChild(inviteWait);
    observe(this, kInviteEnded, &NewAllianceInvitationTableViewLayer::onInviteEnded);
    observe(this, kInviteUnanswered, [this](engine::Payload) {
        if (!isBusy(inviteWait) && mode == kSearch) resetSearchList();
    });
    observe(this, note::kUiSearchUserByNicknameOk, &NewAllianceInvitationTableViewLayer::onSearchListUpdate);
    observe(this, note::kUiInviteAllianceMemberOk, &NewAllianceInvitationTableViewLayer::onInviteUserUpdate);
    observe(this, note::kUiGetAllianceApplicantListOk,
            &NewAllianceInvitationTableViewLayer::onAllianceApplicantListUpdate);
    observe(this, kAfterManageOk, &NewAllianceInvitationTableViewLayer::onManageApplicantUpdated);
    observe(this, kAfterManageError, &NewAllianceInvitationTableViewLayer::onManageApplicantUpdated);
    observe(this, note::kUiGetAllianceInvitedListOk, &NewAllianceInvitationTableViewLayer::onAllianceInvitedListUpdate);
    observe(this, kAfterDeleteOk, &NewAllianceInvitationTableViewLayer::onCancelInvitationUpdated);
    observe(this, kAfterDeleteError, &NewAllianceInvitationTableViewLayer::onCancelInvitationUpdated);
    observe(this, note::kUiPossibleInvitePlayersListUpdated,
            &NewAllianceInvitationTableViewLayer::onPossibleInvitePlayersListUpdated);
    observe(this, note::kUiPossibleInvitePlayersListReset,
            &NewAllianceInvitationTableViewLayer::onPossibleInvitePlayersListReset);
    return true;
}

NewAllianceInvitationLayer* NewAllianceInvitationTableViewLayer::getInvitationLayer() {
    auto* layer = dynamic_cast<NewAllianceInvitationLayer*>(getParent());
    VERIFY(layer);
    return layer;
}

engine::Widget* NewAllianceInvitationTableViewLayer::searchButton() {
    NewAllianceInvitationLayer* layer = getInvitationLayer();
    SearchWidget* box = layer ? layer->getSearchWidget() : nullptr;
    return box ? ui_get_child_widget(box, "Button_3") : nullptr;
}

void NewAllianceInvitationTableViewLayer::resetTableViewLayer(int32_t count) {
    rowCount = count;
    if (emptyTip) {
        if (mode == kSearch) {
            emptyTip->setVisible(!keyword.empty() && count < 1);
            if (!keyword.empty()) setEmptyTipText(emptyTip, tr("135113", keyword));
        } else {
            emptyTip->setVisible(count < 1);
            setEmptyTipText(emptyTip, "131501");
        }
    }
    resetTableView();
}

void NewAllianceInvitationTableViewLayer::resetSearchList() {
    const auto& results = searches().getUserSearchResults();
    NewAllianceInvitationLayer* layer = getInvitationLayer();
    if (layer) results.empty() ? layer->showSearchTip() : layer->hideSearchTip();
    // The room above the rows first, so that the rows are laid out once; the rows start below the search box
    // however high it is.
    const float box = layer && layer->getSearchWidget() ? layer->getSearchWidget()->getHeight() + 2 * kSearchBoxGap : 0;
    setTopBorder(static_cast<int32_t>(getUIResourceMenuHeight() + kTabRoom +
                                      std::max(box, results.empty() ? kSearchTipRoom : kSearchListRoom)));
    resetTableViewLayer(static_cast<int32_t>(results.size()));
}

void NewAllianceInvitationTableViewLayer::resetApplicantList() {
    resetTableViewLayer(static_cast<int32_t>(applicants().size()));
}

void NewAllianceInvitationTableViewLayer::resetInvitedList() {
    resetTableViewLayer(static_cast<int32_t>(allianceInvitedPlayers().size()));
}

// Nothing happens while the list searches already; each visit of the tab starts from mode 0 (leaveSearch), so that
// entering it always gives a cleared list and, in the new join flow, the suggestions asked for again.
void NewAllianceInvitationTableViewLayer::showSearchList(int32_t page) {
    if (mode == kSearch) return;
    mode = kSearch;
    keyword.clear();
    searches().resetUserSearchResults();
    resetSearchList();
    if (!isNewJoinAllianceProcess()) return;
    // Suggestions that are still on their way fill the cleared list; asking again would list them twice.
    if (isBusy(this)) return;
    showBusy(this, note::kUiPossibleInvitePlayersListUpdated);
    searches().resetUserSearchResults();
    AllianceManager::getInstance()->doGetPossibleInvitePlayersList(page);
}

void NewAllianceInvitationTableViewLayer::leaveSearch() {
    if (mode == kSearch) mode = kNone;
}

// The mark on the search button ends on the answer, a refusal or 30 seconds, so a lost search frees the box again.
void NewAllianceInvitationTableViewLayer::showSearchList(const std::string& text) {
    engine::Widget* button = searchButton();
    if (mode != kSearch || !button || isBusy(button)) return;
    keyword = text;
    if (keyword.empty()) return;
    showBusy(button, note::kUiSearchUserByNicknameOk);
    searches().resetUserSearchResults();
    MailManager::getInstance()->doSearchUserForInvitation(keyword);
}

// A search of an earlier visit, answered late, lists nothing under the empty box of this one.
void NewAllianceInvitationTableViewLayer::onSearchListUpdate(engine::Payload) {
    if (mode == kSearch && !keyword.empty()) resetSearchList();
}

void NewAllianceInvitationTableViewLayer::onPossibleInvitePlayersListUpdated(engine::Payload) {
    if (mode == kSearch) resetSearchList();
}

void NewAllianceInvitationTableViewLayer::onPossibleInvitePlayersListReset(engine::Payload) {
    if (mode != kSearch) return;
    mode = kNone;
    showSearchList(searches().getUserSearchCurrentIndex() + 1);
}

void NewAllianceInvitationTableViewLayer::showApplicantList() {
    if ((mode != kNone && mode != kApplicants) || isBusy(this)) return;
    mode = kApplicants;
    resetTableViewLayer(0);
    // A lord without an alliance has nobody to recruit for, and asks for nothing.
    if (recruitingAlliance().empty()) return;
    showBusy(this, note::kUiGetAllianceApplicantListOk);
    AllianceManager::getInstance()->doGetAllianceApplicantList(recruitingAlliance(), 0);
}

void NewAllianceInvitationTableViewLayer::showInvitedList() {
    if ((mode != kNone && mode != kInvited) || isBusy(this)) return;
    mode = kInvited;
    resetTableViewLayer(0);
    // A lord without an alliance has nobody to recruit for, and asks for nothing.
    if (recruitingAlliance().empty()) return;
    showBusy(this, note::kUiGetAllianceInvitedListOk);
    AllianceManager::getInstance()->doGetAllianceInvitedList(recruitingAlliance(), 0);
}

void NewAllianceInvitationTableViewLayer::onAllianceApplicantListUpdate(engine::Payload) {
    if (mode == kApplicants) resetApplicantList();
}

void NewAllianceInvitationTableViewLayer::onAllianceInvitedListUpdate(engine::Payload) {
    if (mode == kInvited) resetInvitedList();
}

engine::Node* NewAllianceInvitationTableViewLayer::recordWait(int64_t recordId) {
    engine::Node*& wait = recordWaits[recordId];
    if (!wait) {
        wait = engine::Node::create();
        addChild(wait);
    }
    return wait;
}

bool NewAllianceInvitationTableViewLayer::isRecordBusy(int64_t recordId) const {
    const auto wait = recordWaits.find(recordId);
    return wait != recordWaits.end() && isBusy(wait->second);
}

// One invitation at a time, for the list, whatever its rows do meanwhile. The invite button darkens with the tap and
// stays dark once answered; an invitation that the server took is drawn dark by its player's record from then on.
void NewAllianceInvitationTableViewLayer::inviteUser(NewAllianceInvitationItemWidget* row) {
    if (mode != kSearch || !row || !row->getPlayerLayout() || isBusy(inviteWait)) return;
    engine::Widget* button = ui_get_child_widget(row->getPlayerLayout(), "Button_11");
    if (!button) return;
    invitingId = row->getDataId();
    button->setBright(false);
    showBusy(inviteWait, BusyNotifications{.reply = note::kUiInviteAllianceMemberOk,
                                           .errorRelay = kInviteEnded,
                                           .timeoutRelay = kInviteUnanswered});
    RequestingSprite::hideRequestingSprite(inviteWait);
    showBusy(button, BusyNotifications{.reply = note::kUiInviteAllianceMemberOk});
    RequestingSprite::scaleRequestingSprite(button, kInviteMarkScale);
    invitations.push_back(askedRequestCount());
    AllianceManager::getInstance()->doInviteAllianceMember(invitingId);
}

std::pair<std::string, bool> NewAllianceInvitationTableViewLayer::answeredInvitation() {
    const auto answered = requests::answeredRequest();
    // Posted outside a frame of the server: the list's last invitation is the one there is.
    if (!answered) return {std::exchange(invitingId, ""), true};
    std::string invited = try_get_string_value(answered->params, "target_uid");
    if (invited == invitingId) invitingId.clear();
    const auto own = std::ranges::find(invitations, answered->number);
    if (own == invitations.end()) return {std::move(invited), false};
    invitations.erase(own);
    return {std::move(invited), true};
}

// The answer names no player: the invitation that it answers does, whether the list sent it (late or not) or the
// world map or the chat did. The list tells only its own.
void NewAllianceInvitationTableViewLayer::onInviteUserUpdate(engine::Payload payload) {
    if (mode != kSearch) return;
    const auto [invited, own] = answeredInvitation();
    const ValueMap& reply = paramsOf(payload);
    if (!containsKey(reply, "success")) return;
    if (try_get_bool_value(reply, "success")) {
        for (const auto& player : searches().getUserSearchResults()) {
            if (player && player->getUserId() == invited && player->canInvited()) player->setInvitedId(kInvitedId);
        }
        resetSearchList();
        if (own) WindowController::getInstance()->showAlertWindow("W10012", "W30022");
    } else if (own) {
        WindowController::getInstance()->showAlertWindow("W10011", "W30023");
    }
}

// The invitation's wait ended without its answer: the player may be invited again.
void NewAllianceInvitationTableViewLayer::onInviteEnded(engine::Payload) {
    if (isBusy(inviteWait) || answeredInvitation().first.empty() || mode != kSearch) return;
    resetSearchList();
}

void NewAllianceInvitationTableViewLayer::acceptApplicant(NewAllianceInvitationItemWidget* row) {
    manageApplicant(row, true);
}

void NewAllianceInvitationTableViewLayer::refuseApplicant(NewAllianceInvitationItemWidget* row) {
    manageApplicant(row, false);
}

// One request for each applicant, whichever row shows him when the list has been reloaded meanwhile; its end, however
// it comes, draws the rows again.
void NewAllianceInvitationTableViewLayer::manageApplicant(NewAllianceInvitationItemWidget* row, bool approve) {
    if (mode != kApplicants || !row || !row->getPlayerLayout() || isRecordBusy(row->getDataIndex())) return;
    const int64_t applicant = row->getDataIndex();
    engine::Node* wait = recordWait(applicant);
    showBusy(wait, BusyNotifications{.reply = note::kUiManageAllianceApplicantListOk,
                                     .okRelay = kAfterManageOk,
                                     .error = note::kUiManageAllianceApplicantListError,
                                     .errorRelay = kAfterManageError,
                                     .timeoutRelay = kAfterManageError});
    RequestingSprite::hideRequestingSprite(wait);
    AllianceManager::getInstance()->doManageAllianceApplicant(static_cast<int32_t>(applicant), approve, 0);
    resetApplicantList();
}

void NewAllianceInvitationTableViewLayer::onManageApplicantUpdated(engine::Payload) {
    if (mode == kApplicants) resetApplicantList();
}

void NewAllianceInvitationTableViewLayer::cancelInvitation(NewAllianceInvitationItemWidget* row) {
    if (mode != kInvited || !row || !row->getPlayerLayout() || isRecordBusy(row->getDataIndex())) return;
    const int64_t invitation = row->getDataIndex();
    engine::Node* wait = recordWait(invitation);
    showBusy(wait, BusyNotifications{.reply = note::kUiDeleteAllianceInviteOk,
                                     .okRelay = kAfterDeleteOk,
                                     .error = note::kUiDeleteAllianceInviteError,
                                     .errorRelay = kAfterDeleteError,
                                     .timeoutRelay = kAfterDeleteError});
    RequestingSprite::hideRequestingSprite(wait);
    AllianceManager::getInstance()->doDelAllianceInvited(static_cast<int32_t>(invitation));
    resetInvitedList();
}

// A refusal or a lapsed wait keeps the rows, drawn again so that the withdraw button is given back.
void NewAllianceInvitationTableViewLayer::onCancelInvitationUpdated(engine::Payload payload) {
    if (mode != kInvited) return;
    const ValueMap& reply = paramsOf(payload);
    if (containsKey(reply, "invited_id"))
        AllianceDataManager::getInstance()->getInvitedPageData()->removeInvitedData(
            try_get_int_value(reply, "invited_id"));
    resetInvitedList();
}

int32_t NewAllianceInvitationTableViewLayer::numberOfCellsInTableView(engine::TableView*) { return rowCount; }

engine::Size NewAllianceInvitationTableViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t index) {
    const bool lastSuggestion =
        isNewJoinAllianceProcess() && mode == kSearch && keyword.empty() && index == rowCount - 1;
    return {cellWidth, lastSuggestion ? kLastSuggestionHeight : kRowHeight};
}

engine::Widget* NewAllianceInvitationTableViewLayer::createItem(int32_t) {
    auto* row = NewAllianceInvitationItemWidget::create();
    return row;
}

engine::TableViewCell* NewAllianceInvitationTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::Widget* content = nullptr;
    engine::TableViewCell* cell = prepareCell(table, index, &content);
    auto* row = dynamic_cast<NewAllianceInvitationItemWidget*>(content);
    if (!row || index < 0) return cell;
    row->onInvite = row->onAccept = row->onRefuse = row->onCancelInvitation = nullptr;
    const auto i = static_cast<size_t>(index);
    if (mode == kSearch && i < searches().getUserSearchResults().size()) {
        row->updateItem(*searches().getUserSearchResults()[i], keyword, index, rowCount);
        row->onInvite = [this](NewAllianceInvitationItemWidget* r) { inviteUser(r); };
        // A refill draws the player as the records hold him: the invitation that still waits keeps his button spent.
        if (isBusy(inviteWait) && !invitingId.empty() && row->getDataId() == invitingId && row->getPlayerLayout())
            game::ui::setBright(row->getPlayerLayout(), "Button_11", false);
    } else if (mode == kApplicants && i < applicants().size() && applicants()[i]) {
        row->updateItem(*applicants()[i]);
        const bool free = !isRecordBusy(row->getDataIndex());
        game::ui::setBright(row->getPlayerLayout(), "Button_12", free);
        game::ui::setBright(row->getPlayerLayout(), "Button_13", free);
        row->onAccept = [this](NewAllianceInvitationItemWidget* r) { acceptApplicant(r); };
        row->onRefuse = [this](NewAllianceInvitationItemWidget* r) { refuseApplicant(r); };
    } else if (mode == kInvited && i < allianceInvitedPlayers().size() && allianceInvitedPlayers()[i]) {
        row->updateItem(*allianceInvitedPlayers()[i]);
        game::ui::setBright(row->getPlayerLayout(), "Button_10", !isRecordBusy(row->getDataIndex()));
        row->onCancelInvitation = [this](NewAllianceInvitationItemWidget* r) { cancelInvitation(r); };
    }
    return cell;
}

bool NewAllianceInvitationTableViewLayer::onClick(engine::Touch* touch) {
    for (const auto& [index, content] : itemWidgets) {
        auto* row = dynamic_cast<NewAllianceInvitationItemWidget*>(content);
        if (row && row->onClick(touch)) return true;
    }
    return false;
}
