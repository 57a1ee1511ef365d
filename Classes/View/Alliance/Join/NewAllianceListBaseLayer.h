#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/BusyNotifications.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"

class AllianceData;
class AllianceHeadlineWidget;

namespace engine {
class Button;
class Payload;
}  // namespace engine

/// One alliance of the join lists: its flag, name, headline, figures, and the button that joins an open alliance or
/// applies to a closed one. The settings' alliance search shows the same row with a button that opens the profile.
class NewAllianceListItemWidget : public UIWidget {
public:
    static constexpr char kLayout[] = "new/league_new_league06_1";
    static constexpr float kRowWidth = 640;
    static constexpr float kRowHeight = 125;
    /// The height of a table cell that holds a row; the layout stands above the row into it.
    static constexpr float kCellHeight = 210;
    /// The busy mark on the join button, at this much of the button's scale.
    static constexpr float kMarkScale = 0.5f;

    static NewAllianceListItemWidget* create() { return createScreen<NewAllianceListItemWidget>(); }
    bool init();

    /// Fills the row from the record; the row then stands for that alliance.
    void updateAlliance(const std::shared_ptr<AllianceData>& alliance);
    /// Refills the row from what the game holds of its alliance, and ends the wait of its button.
    void updateAlliance();
    /// The row of the settings' search, whose button opens the profile.
    void updateSearchedAlliance(const std::shared_ptr<AllianceData>& alliance);
    /// The busy mark on the join button, until the reply of its request.
    void addRequestingSpriteToButton(const BusyNotifications& wait);
    /// The settings' search row's own taps: any tap on it is taken, its button opens the profile.
    bool onClick(engine::Touch* touch);

    /// The alliance that the row shows, as the game holds it; null when it is gone.
    std::shared_ptr<AllianceData> getAlliance() const;
    engine::Button* getActionButton() const;
    engine::Widget* getLayout() const { return ui_; }

private:
    void initLayout();

    AllianceHeadlineWidget* headline = nullptr;
};

/// The base of the two paged alliance lists of the search page: the table of rows, the rows' view, join and apply
/// actions, and what their replies change. A subclass loads its pages.
class NewAllianceListBaseLayer : public TableViewLayer {
public:
    static constexpr float kTabRoom = 86;
    static constexpr float kSearchRoom = 45;
    static constexpr float kBottomBorder = 218;

    /// How many pages hold `total` records at `perPage` a page; 1 when a page holds none.
    static int32_t getMaxPage(int32_t total, int32_t perPage);

    bool init();
    void onShow() override;
    bool onClick(engine::Touch* touch) override;
    /// Refreshes every row on show from what the game holds.
    void updateAllItems();

    virtual void refreshPageData(int32_t page) = 0;
    virtual void refreshFirstPage() = 0;
    virtual void refreshBeforePage() = 0;
    virtual void refreshAfterPage() = 0;
    virtual void refreshEndPage() = 0;
    virtual void refreshShowPageNum() = 0;

    engine::Widget* createItem(int32_t index) override;
    /// Whether a join or an apply of a row waits for its answer.
    bool isRequestPending() const { return requestPending; }
    /// Whether a page of the list waits for its answer.
    bool isWaiting() { return isBusy(this); }

protected:
    /// Waits for the page asked for; `reply` ends it.
    void waitForPage(const std::string& reply);
    /// The cell for the record at `index` of the page shown.
    engine::TableViewCell* allianceCell(engine::TableView* table, int32_t index,
                                        const std::vector<std::shared_ptr<AllianceData>>& page);

private:
    void viewAlliance(NewAllianceListItemWidget* row);
    void joinOrApply(NewAllianceListItemWidget* row);
    void onJoinUpdated(engine::Payload payload);
    void onApplyAnswered(engine::Payload payload);
    void onApplyRefused(engine::Payload payload);
    void onRequestUnanswered(engine::Payload payload);
    /// The end of a row's request: the gate opens and the rows show what the game now holds.
    void endRequest();
    /// Dims the row's button while the row's request waits, as a refill lights it from what the game holds.
    void keepWaitingButtonSpent(NewAllianceListItemWidget* row);
    /// The alliance of this list's application that the reply or refusal now handled answers, which is answered from
    /// then on; nothing for another list's.
    std::optional<std::string> answeredApplication();

    /// A join or an apply of a row waits for its answer: no other row action starts meanwhile. Set by the tap, it is
    /// the list's own, whatever the rows that scroll, reload or are shown again.
    bool requestPending = false;
    /// The alliance of the last application sent, until its answer or refusal: kept past the wait's 30 seconds, so
    /// that an answer that comes late is still told.
    std::string pendingAllianceId;
    /// The alliance of the row's join or apply that was sent last: its button stays spent while its wait runs.
    std::string waitingAllianceId;
    /// The list's applications that are out, by their numbers among the requests asked for: each answer names no
    /// alliance, and is told with the alliance of the application that it answers, late or not.
    std::vector<uint64_t> applications;
    /// Wears the mark of the row's request, which ends it on its own refusal or its 30 seconds, as the rows come and
    /// go; the row's button wears the mark that the player sees.
    engine::Node* requestWait = nullptr;
};

namespace game::alliance {
/// After a join: the alliance home of the player's new alliance in place of the join hub. Nothing while the player
/// has no alliance, and nothing more once the home shows, however many screens ask.
void enterJoinedAlliance();
/// Whether one more application may go: not without the row that sets the limit, and not, with a warning, while more
/// applications wait than the limit allows.
bool mayApplyAgain();
}  // namespace game::alliance
