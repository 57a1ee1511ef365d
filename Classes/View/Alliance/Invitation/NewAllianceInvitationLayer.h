/*
 * Declares a screen that keeps one list for each tab, a tab bar and a search box that reports to
 * it as a SearchDelegate. The lists reach back through their parent, so they must be direct
 * children of this layer. They read its search box for its height, which decides where the found
 * rows start, and for the button that wears the mark of a running search.
 */
#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/SearchWidget.h"

class NewAllianceInvitationTableViewLayer;

/// The officers' recruiting screen: a tab to search players and invite them, one of the players who applied, to
/// accept or refuse them, and one of the players invited, to withdraw the invitation.
class NewAllianceInvitationLayer : public TouchChainMiddleLayer, public SearchDelegate {
public:
    static constexpr char kTabLayout[] = "new/league_new_league02_1";
    // The lists add a constant of their own with the same value, so a change here alone does not
    // move their rows.
    static constexpr float kTabRoom = 86;
    static constexpr float kSearchRoom = 120;
    static constexpr int32_t kSearchMaxLength = 20;
    static constexpr int32_t kSearchMinLength = 3;
    // The numbers match those of the lists' Mode.
    enum Tab : int32_t { kNone = 0, kSearch = 1, kApplicants = 2, kInvited = 3 };

    static NewAllianceInvitationLayer* create() { return createScreen<NewAllianceInvitationLayer>(); }
    ~NewAllianceInvitationLayer() override;

    bool init();
    void showSearchList();
    void showApplicantList();
    void showInvitedList();
    void initSearchWidget();
    void doWhenEditBoxReturn(const std::string& text) override;
    void doWhenClickCancel() override;
    // The list calls one of these two on each refill, by whether there are results; both are
    // empty, so only its own empty tip changes.
    void showSearchTip() {}
    void hideSearchTip() {}
    bool onClick(engine::Touch* touch) override;

    int32_t getCurrentTab() const { return currentTab; }
    SearchWidget* getSearchWidget() const { return searchWidget; }
    NewAllianceInvitationTableViewLayer* getList(int32_t tab) const;
    engine::Widget* getTabBar() const { return tabBar; }

private:
    void showTab(int32_t tab);

    engine::Widget* background = nullptr;
    engine::Widget* tabBar = nullptr;
    int32_t currentTab = kNone;
    NewAllianceInvitationTableViewLayer* searchList = nullptr;
    NewAllianceInvitationTableViewLayer* applicantList = nullptr;
    NewAllianceInvitationTableViewLayer* invitedList = nullptr;
    SearchWidget* searchWidget = nullptr;
};
