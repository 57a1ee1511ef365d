#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"

class AllianceData;
class AllianceHeadlineWidget;
class AllianceMyApplicationData;
class AllianceMyInvitationData;
class NewAllianceDownPageWidget;
class NewJoinInvitationLayer;

namespace engine {
class ColorLayer;
class Payload;
}  // namespace engine

/// One alliance of the lord's own applications or of the invitations he received: its flag, figures and headline,
/// and the buttons that open its profile, accept or refuse the invitation, or withdraw the application.
class NewJoinInvitationListItemWidget : public UIWidget {
public:
    static constexpr char kAllianceLayout[] = "new/league_new_league06_1";
    static constexpr char kActionLayout[] = "new/league_new_league08_1";
    static constexpr float kRowHeight = 270;
    static constexpr float kAllianceY = 60;

    using AllianceAction = std::function<void(NewJoinInvitationListItemWidget*, const std::string&)>;
    using LetterAction = std::function<void(NewJoinInvitationListItemWidget*, const std::string&, int32_t)>;

    static NewJoinInvitationListItemWidget* create() { return createScreen<NewJoinInvitationListItemWidget>(); }
    bool init();

    void updateUI(const AllianceMyApplicationData* application);
    void updateUI(const AllianceMyInvitationData* invitation);
    void updateUI(const std::shared_ptr<AllianceData>& alliance, bool isApplication);
    bool onClick(engine::Touch* touch);

    engine::Widget* getAllianceInfoUI() const { return allianceUI; }
    engine::Widget* getInvitationTipUI() const { return actionUI; }
    const std::string& getAllianceId() const { return allianceId; }
    int32_t getApplicantId() const { return applicantId; }
    int32_t getLetterId() const { return letterId; }
    bool isApplicationRow() const { return application; }

    AllianceAction onView;
    AllianceAction onWithdraw;
    LetterAction onAccept;
    LetterAction onRefuse;

private:
    std::string allianceId;
    int32_t applicantId = 0;
    int32_t letterId = 0;
    bool application = false;
    engine::Widget* allianceUI = nullptr;
    engine::Widget* actionUI = nullptr;
    AllianceHeadlineWidget* headline = nullptr;
};

/// The lord's applications or his invitations, a page at a time, each row with its actions.
class NewJoinInvitationListLayer : public TableViewLayer {
public:
    enum ENJILLShowType : int32_t { kMyApplications = 1, kInvitations = 2 };
    static constexpr float kTabRoom = 86;
    static constexpr float kPageGap = 54;
    static constexpr float kTipRoom = 37;
    static constexpr float kBottomBorder = 230;

    static NewJoinInvitationListLayer* create() { return createScreen<NewJoinInvitationListLayer>(); }
    ~NewJoinInvitationListLayer() override;
    bool init();

    void showInvitationList(ENJILLShowType type);
    void refreshFirstPage() { refreshPageData(0); }
    void refreshBeforePage();
    void refreshAfterPage();
    void refreshEndPage();
    void refreshPageData(int32_t page);
    void sendMyApplicationData(int32_t page);
    void sendInvitationData(int32_t page);
    void initMyApplicationData(int32_t page);
    void initInvitationData(int32_t page);
    void refreshShowPageNum();
    /// How many pages hold `total` records at `perPage` a page; 1 when a page holds none.
    static int32_t getMaxPage(int32_t total, int32_t perPage);
    NewJoinInvitationLayer* getInvitationLayer();

    bool onClick(engine::Touch* touch) override;
    engine::Widget* createItem(int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;

    ENJILLShowType getShowType() const { return showType; }
    /// Whether a page of the list waits for its answer.
    bool isLoading() { return isBusy(this); }
    engine::Widget* getEmptyTip() const { return emptyTip; }
    engine::ColorLayer* getDimLayer() const { return dimLayer; }

private:
    void updateData(engine::Payload payload);
    void cancelMyApplication(engine::Payload payload);
    void joinAllianceUpdated(engine::Payload payload);
    void refuseInvitationUpdated(engine::Payload payload);
    void viewAlliance(NewJoinInvitationListItemWidget* row, const std::string& allianceId);
    void cancelRequest(NewJoinInvitationListItemWidget* row, const std::string& allianceId);
    void acceptInvitation(NewJoinInvitationListItemWidget* row, const std::string& allianceId, int32_t letterId);
    void refuseInvitation(NewJoinInvitationListItemWidget* row, const std::string& allianceId, int32_t letterId);
    /// Whether a row's action of the kind on that button waits for its answer.
    bool actionPending(const char* button);
    /// Waits for the action that the row's button sends next: on the list, which stays whatever its rows do, and, as
    /// the player sees it, on the button.
    void waitOnRow(NewJoinInvitationListItemWidget* row, const char* button, const char* reply);
    /// Keeps the row's buttons spent while the action of its alliance waits, and takes off a mark that another alliance
    /// left.
    void keepRowWaits(NewJoinInvitationListItemWidget* row);
    /// Wears the mark of the action of that button's kind.
    engine::Node* waitOf(const char* button) const;
    void loadPage(int32_t page);
    void forgetNotifications();
    float listTop() const;

    ENJILLShowType showType = kInvitations;
    engine::ColorLayer* dimLayer = nullptr;
    engine::Widget* emptyTip = nullptr;
    /// Wear the marks of the withdrawal or acceptance ("Button_4") and of the refusal ("Button_3") that wait.
    engine::Node* acceptWait = nullptr;
    engine::Node* refuseWait = nullptr;
    /// The alliances of the last accept or withdrawal and of the last refusal: their buttons stay spent while they
    /// wait.
    std::string acceptingAlliance;
    std::string refusingAlliance;
};

/// The join hub's page of the lord's own applications and the invitations he received, two tabs over one list each
/// and the page bar under them.
class NewJoinInvitationLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kTabLayout[] = "new/league_new_league14_1";
    static constexpr char kTipLayout[] = "new/league_new_league12_1";
    static constexpr float kTabRoom = 86;
    static constexpr float kPageGap = 54;
    static constexpr float kTipGap = 37;
    static constexpr float kPageBarY = 150;

    static NewJoinInvitationLayer* create() { return createScreen<NewJoinInvitationLayer>(); }
    bool init();
    bool onClick(engine::Touch* touch) override;

    void showInvitationList();
    void showHaveApplyList();
    void showTip(bool show);
    NewAllianceDownPageWidget* getDownBarPageWidget() const { return pageBar; }
    void downBarClickFunc(int32_t kind);

    engine::Widget* getTabPanel() const { return tabPanel; }
    engine::Widget* getTipPanel() const { return tipPanel; }
    NewJoinInvitationListLayer* getApplicationList() const { return applicationList; }
    NewJoinInvitationListLayer* getInvitationList() const { return invitationList; }

private:
    NewJoinInvitationListLayer* makeList(NewJoinInvitationListLayer*& slot);
    void showList(NewJoinInvitationListLayer* shown, NewJoinInvitationListLayer* hidden,
                  NewJoinInvitationListLayer::ENJILLShowType type);

    engine::Widget* tabPanel = nullptr;
    engine::Widget* tipPanel = nullptr;
    NewJoinInvitationListLayer* applicationList = nullptr;
    NewJoinInvitationListLayer* invitationList = nullptr;
    NewAllianceDownPageWidget* pageBar = nullptr;
};
