#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Core/NotificationCenter.h"

class NewAllianceInvitationItemWidget;
class NewAllianceInvitationLayer;

/// One tab of the recruiting screen: players found by a search (or suggested by the server), the applicants, or the
/// players invited. It sends the officers' requests of its rows and refreshes from their replies.
class NewAllianceInvitationTableViewLayer : public TableViewLayer {
public:
    enum Mode : int32_t { kNone = 0, kSearch = 1, kApplicants = 2, kInvited = 3 };
    static constexpr float kTabRoom = 86;
    static constexpr float kBottomBorder = 150;
    static constexpr float kRowHeight = 135;
    static constexpr float kLastSuggestionHeight = 205;

    static NewAllianceInvitationTableViewLayer* create() { return createScreen<NewAllianceInvitationTableViewLayer>(); }
    ~NewAllianceInvitationTableViewLayer() override;

    bool init();
    void showSearchList(int32_t page);
    void showSearchList(const std::string& text);
    void showApplicantList();
    void showInvitedList();
    void resetSearchList();
    void resetApplicantList();
    void resetInvitedList();
    NewAllianceInvitationLayer* getInvitationLayer();

    void inviteUser(NewAllianceInvitationItemWidget* row);
    void acceptApplicant(NewAllianceInvitationItemWidget* row);
    void refuseApplicant(NewAllianceInvitationItemWidget* row);
    void cancelInvitation(NewAllianceInvitationItemWidget* row);

    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    bool onClick(engine::Touch* touch) override;
    /// The player has left the search tab, which is entered anew: the list leaves the search, so that the next visit
    /// clears it and asks for the suggestions again.
    void leaveSearch();

    int32_t getMode() const { return mode; }
    int32_t getRowCount() const { return rowCount; }
    engine::Widget* getEmptyTip() const { return emptyTip; }

private:
    void resetTableViewLayer(int32_t count);
    void onSearchListUpdate(engine::Payload payload);
    void onInviteUserUpdate(engine::Payload payload);
    void onInviteEnded(engine::Payload payload);
    void onAllianceApplicantListUpdate(engine::Payload payload);
    void onManageApplicantUpdated(engine::Payload payload);
    void onAllianceInvitedListUpdate(engine::Payload payload);
    void onCancelInvitationUpdated(engine::Payload payload);
    void onPossibleInvitePlayersListUpdated(engine::Payload payload);
    void onPossibleInvitePlayersListReset(engine::Payload payload);
    void manageApplicant(NewAllianceInvitationItemWidget* row, bool approve);
    /// The node that wears the wait of the request about the record (an applicant, an invitation), made on the first
    /// ask.
    engine::Node* recordWait(int64_t recordId);
    /// Whether a request about the record is on its way.
    bool isRecordBusy(int64_t recordId) const;
    /// The player whom the invitation that the reply or refusal now handled answers invited, and whether the list
    /// sent it; it is answered from then on.
    std::pair<std::string, bool> answeredInvitation();
    engine::Widget* searchButton();

    int32_t mode = kNone;
    int32_t rowCount = 0;
    std::string keyword;
    engine::Widget* emptyTip = nullptr;
    /// Wears the mark of the one invitation that may wait, so that a reload or a scroll does not end it.
    engine::Node* inviteWait = nullptr;
    /// The player whose invitation waits for its answer.
    std::string invitingId;
    /// The list's invitations that are out, by their numbers among the requests asked for.
    std::vector<uint64_t> invitations;
    /// The waits of the requests about applicants or invitations, by the record's id: the rows are reused and moved
    /// by every reload, so they only draw their buttons from these.
    std::map<int64_t, engine::Node*> recordWaits;
};
