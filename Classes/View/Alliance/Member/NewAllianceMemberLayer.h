/*
 * Holds the state that links a member list with three popup windows. The windows are pointers that
 * stay null until first needed; they share one mask, one mode and one pair of ids, so opening one
 * affects how the taps for the others are read. The list reaches the windows through the public
 * show methods.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

class NewAllianceMemberTableViewLayer;

namespace engine {
class ColorLayer;
}

/// The members of the player's alliance, by rank, and the small windows through which a member acts on another: the
/// member window (gift, mail, rank, kick), the change of rank, the kick's confirmation and the player's own
/// online-status setting.
class NewAllianceMemberLayer : public TouchChainMiddleLayer {
public:
    // Serves both the member window and the setting window, which show different panels of it.
    static constexpr char kMemberWindowLayout[] = "new/league_main_Popup_window_05_1";
    static constexpr char kRankWindowLayout[] = "new/league_main_Popup_window_07_1";
    static constexpr int32_t kListPriority = 410;
    /// The windows of the rank window's modes.
    enum WindowMode : int32_t { kMemberMode = 0, kRankMode = 1, kKickMode = 2 };

    static NewAllianceMemberLayer* create() { return createScreen<NewAllianceMemberLayer>(); }
    ~NewAllianceMemberLayer() override;

    bool onClick(engine::Touch* touch) override;
    bool isWindowShowing() override;
    bool closeOnBackKey() override;
    bool init();

    // The three update methods differ in title and list mode; the mode decides what a tap on a row
    // does.
    void updateMembers(const std::string& allianceId);
    void updateReinforceMembers(const std::string& allianceId);
    void updateResourceHelpMembers(const std::string& allianceId);
    void showMemberWindow(const std::string& allianceId, const std::string& memberId);
    void showMemberSettingWindow(const std::string& allianceId, const std::string& memberId);
    // Acts on the member stored by showMemberWindow, which must have run before; the same holds
    // for showKickWindow.
    void showChangeRankWindow();
    void focusRankView(int32_t rank);
    void showKickWindow();

    NewAllianceMemberTableViewLayer* getList() const { return list; }
    engine::Widget* getMemberWindow() const { return memberWindow; }
    engine::Widget* getSettingWindow() const { return settingWindow; }
    engine::Widget* getRankWindow() const { return rankWindow; }
    int32_t getWindowMode() const { return windowMode; }
    int32_t getChosenRank() const { return chosenRank; }
    /// The ranks that the change-rank window offers, lowest first.
    const std::vector<engine::Widget*>& getRankPanels() const { return rankPanels; }

private:
    void openList(int32_t mode, const char* title, const std::string& allianceId);
    // Takes the window's field by reference and fills it.
    engine::Widget* makeWindow(engine::Widget*& slot, const char* layout);
    void createMemberWindow();
    void createSettingWindow();
    void createRankWindow();
    void showWindow(engine::Widget* window);
    void hideWindows();
    void closeRankWindow();
    bool clickMemberWindow(engine::Touch* touch);
    bool clickRankWindow(engine::Touch* touch);
    bool clickKickWindow(engine::Touch* touch);
    bool clickSettingWindow(engine::Touch* touch);
    void confirmRank();
    void confirmKick();
    void onRankChanged(engine::Payload payload);
    void onMemberKicked(engine::Payload payload);

    NewAllianceMemberTableViewLayer* list = nullptr;
    engine::Widget* rootWidget = nullptr;
    engine::Widget* memberWindow = nullptr;
    engine::Widget* settingWindow = nullptr;
    engine::Widget* rankWindow = nullptr;
    // Index i stands for rank i + 1.
    std::vector<engine::Widget*> rankPanels;
    // Meaningful for the member and rank windows only.
    int32_t windowMode = kMemberMode;
    engine::ColorLayer* mask = nullptr;
    // This id and the next are set by showMemberWindow and outlive the closing of the windows,
    // since the requests and their answers still need them.
    std::string allianceId;
    std::string memberId;
    // Stays -1 until the change-rank window first opens, then starts from the member's current
    // rank.
    int32_t chosenRank = -1;
};
