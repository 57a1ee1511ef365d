#pragma once

#include <cstdint>

#include "Classes/Data/Event/EventScores.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

/// The challenge kind of an event view, list or window.
enum EventType : int32_t { kEventPersonal = 0, kEventAlliance = 1, kEventKingdom = 2, kEventCamp = 3 };

// The pages that list the players behind an event score, one row a player with name and points: the members of the
// player's alliance (one reply) or of the kingdom (page by page), and the members of one event camp (page by page).

/// What both member rows share: the row's item, which is either a member's line or the button of the next page.
class NewEventMemberRowWidget : public UIWidget {
public:
    static constexpr float kRowHeight = 60;
    static constexpr char kNextPageName[] = "nextpage";

    bool init();
    void onExit() override;
    engine::Widget* getItem() const { return item_; }

protected:
    /// Gives the previous item back and takes the next-page button or a member line.
    void initItem(bool nextPage);
    /// The member line: name, score and the alliance rank icon where one is given (empty: none).
    void fillMember(const std::string& name, int64_t score, const std::string& rankIcon);
    /// The next-page button takes the tap: asks for the page with `request`, showing the wait until `reply`.
    bool onNextPageClick(engine::Touch* touch, const char* reply, const std::function<void()>& request);

    engine::Widget* item_ = nullptr;
};

/// A row of the alliance or kingdom member list.
class NewEventAllianceMemberTableWidget : public NewEventMemberRowWidget {
public:
    static NewEventAllianceMemberTableWidget* create() { return createScreen<NewEventAllianceMemberTableWidget>(); }

    void updateCell(const EventMemberScore& member);
    void updateCell(const KingdomMemberScore& member, int32_t scheduleId);
    bool onClick(engine::Touch* touch);
    bool isNextPage() const { return nextPage_; }

private:
    EventMemberScore member_;
    bool nextPage_ = false;
    int32_t scheduleId_ = 0;
};

/// A row of a camp's member list.
class NewEventCampMemberTableWidget : public NewEventMemberRowWidget {
public:
    static NewEventCampMemberTableWidget* create() { return createScreen<NewEventCampMemberTableWidget>(); }

    void updateCell(const EventCampMemberScore& member);
    bool onClick(engine::Touch* touch);
    /// "[server]: [(short)] name", the server by its number where it has no name.
    static std::string memberLine(const EventCampMemberScore& member);
    static bool isNextPage(const EventCampMemberScore& member);

private:
    EventCampMemberScore member_;
};

/// What both member lists share: the geometry, the reload that keeps its distance from the top, and the taps that go
/// to the rows.
class NewEventMemberTableViewLayer : public TableViewLayer {
public:
    /// Under the resource bar, the page's header.
    static constexpr float kHeaderRoom = 52;
    static constexpr float kBottomBorder = 150;

    bool init();
    bool onClick(engine::Touch* touch) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;

protected:
    void reload(bool keepPosition);
};

class NewEventAllianceMemberTableViewLayer : public NewEventMemberTableViewLayer {
public:
    static NewEventAllianceMemberTableViewLayer* create() {
        return createScreen<NewEventAllianceMemberTableViewLayer>();
    }

    void updateTableView(int32_t mode, bool keepPosition, int32_t scheduleId);
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    /// The kingdom rows, with the next-page marker when more are held by the server.
    static std::vector<KingdomMemberScore> kingdomRows();

private:
    int32_t mode_ = 0;
    int32_t scheduleId_ = 0;
};

class NewEventCampMemberTableViewLayer : public NewEventMemberTableViewLayer {
public:
    static NewEventCampMemberTableViewLayer* create() { return createScreen<NewEventCampMemberTableViewLayer>(); }

    void updateTableView(int32_t scheduleId, int32_t campId, bool keepPosition);
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    /// The camp rows, with the next-page marker (camp and schedule id in it) when more are held by the server.
    static std::vector<EventCampMemberScore> campRows(int32_t campId, int32_t scheduleId);

private:
    int32_t scheduleId_ = 0;
    int32_t campId_ = 0;
};

/// The event scores of the members of the player's alliance (mode 1) or of the kingdom (mode 2).
class NewEventAllianceMemberLayer : public TouchChainMiddleLayer {
public:
    static NewEventAllianceMemberLayer* create() { return createScreen<NewEventAllianceMemberLayer>(); }
    ~NewEventAllianceMemberLayer() override;

    bool init();
    bool onClick(engine::Touch*) override { return false; }
    void updateAllianceMember(EventType mode, int32_t scheduleId);
    void onAllianceMemberDataUpdated(engine::Payload payload);
    void refreshUI();
    void initTableView();

    NewEventAllianceMemberTableViewLayer* getList() const { return list_; }
    engine::Widget* getHeader() const { return header_; }
    EventType getMode() const { return mode_; }

private:
    engine::Widget* header_ = nullptr;
    NewEventAllianceMemberTableViewLayer* list_ = nullptr;
    engine::Widget* background_ = nullptr;
    EventType mode_ = kEventPersonal;
    int32_t scheduleId_ = 0;
};

/// The event scores of the members of one camp.
class NewEventCampMemberLayer : public TouchChainMiddleLayer {
public:
    static NewEventCampMemberLayer* create() { return createScreen<NewEventCampMemberLayer>(); }
    ~NewEventCampMemberLayer() override;

    bool init();
    bool onClick(engine::Touch*) override { return false; }
    void updateCampMember(int32_t campId, int32_t scheduleId);
    void onCampMemberDataUpdated(engine::Payload payload);
    void refreshUI();
    void initTableView();

    NewEventCampMemberTableViewLayer* getList() const { return list_; }
    engine::Widget* getHeader() const { return header_; }

private:
    engine::Widget* header_ = nullptr;
    NewEventCampMemberTableViewLayer* list_ = nullptr;
    engine::Widget* background_ = nullptr;
    int32_t scheduleId_ = 0;
    int32_t campId_ = 0;
};
