/*
 * Declares the three layers of the screen on which a leader passes the alliance on. The screen
 * lays out the header and sends the request for the members, the list holds their ids and handles
 * the confirmation, and a row draws one member and reports a tap through its callback. init() asks
 * for no members, so updateMembers() has to be called on the screen once it exists.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"

namespace engine {
class Payload;
class Widget;
}  // namespace engine

/// One member to whom the leader may hand the alliance: the head, nickname, power and home server.
class AllianceManageTransferMemberWidget : public UIWidget {
public:
    static constexpr char kRowLayout[] = "new/league_main_09_administrate03_1";
    static constexpr char kRowName[] = "AllianceManageTransferMemberWidget";

    // The key to a member and not a copy of one: the lookup needs both ids, and each draw shows
    // the data as it is then.
    struct Info {
        std::string allianceId;
        std::string userId;
    };
    using ClickAction = std::function<void(const std::string& userId, int32_t head, const std::string& nickname,
                                           const std::string& customHead)>;

    static AllianceManageTransferMemberWidget* create() { return createScreen<AllianceManageTransferMemberWidget>(); }
    bool init();
    void onExit() override;

    // The list's cell size and the row's own size both come from here, so a change keeps them
    // equal; 12 members take 1200 points besides the borders.
    static float getHeight() { return 100; }
    void updateMember(const Info& member);
    bool onClick(engine::Touch* touch);

    // Starts as a function that does nothing, since onClick() calls it unchecked and an empty
    // std::function would throw. It must not be set to an empty one.
    ClickAction clickAction = [](const std::string&, int32_t, const std::string&, const std::string&) {};
    const Info& getInfo() const { return info; }
    engine::Widget* getLayout() const { return ui_; }

private:
    void updateMemberWidget();

    Info info;
};

/// The members of the alliance other than the player; a confirmed choice hands the leadership over.
class AllianceManageTransferMemberList : public TableViewLayer {
public:
    static constexpr float kBottomBorder = 150;
    static constexpr float kFirstTop = 200;

    static AllianceManageTransferMemberList* create() { return createScreen<AllianceManageTransferMemberList>(); }
    bool init();
    // Does nothing, so the base class's own per-frame update does not run for this list.
    void update(float) override {}

    void updateMembers(const std::string& allianceId);
    // Takes the distance from the top of the screen in whole points, with the resource menu and
    // the header included.
    void refreshTop(int32_t top);
    void onMemberClicked(const std::string& userId, int32_t head, const std::string& nickname,
                         const std::string& customHead);

    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    bool onClick(engine::Touch* touch) override;

    const std::vector<AllianceManageTransferMemberWidget::Info>& getMembers() const { return members; }

private:
    void onLeaderTransfered(engine::Payload payload);

    // Its size is the row count and its indexes are the cell indexes, so a change must be followed
    // by a table reset, as in updateMembers().
    std::vector<AllianceManageTransferMemberWidget::Info> members;
};

/// The leader's screen that hands the alliance to another member: an explanation and the member list.
class AllianceManageTransferLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kHeaderLayout[] = "new/league_main_09_administrate14_1";
    static constexpr int32_t kListPriority = 400;
    static constexpr float kListGap = 20;

    static AllianceManageTransferLayer* create() { return createScreen<AllianceManageTransferLayer>(); }
    bool init();
    // Lets every tap pass; the list is added with a priority of its own and handles the taps on
    // its rows.
    bool onClick(engine::Touch*) override { return false; }

    /// Asks for the members of the alliance, unless the list is already on its way.
    void updateMembers(const std::string& allianceId);

    // Can be null even after a successful init().
    AllianceManageTransferMemberList* getList() const { return list; }
    engine::Widget* getHeader() const { return header; }

private:
    void layOutHeader();
    void onMembersListUpdated(engine::Payload payload);

    AllianceManageTransferMemberList* list = nullptr;
    engine::Widget* background = nullptr;
    engine::Widget* header = nullptr;
    // The reply handler ignores its payload and takes the alliance from here.
    std::string allianceId;
};
