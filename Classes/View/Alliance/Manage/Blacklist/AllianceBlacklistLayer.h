/*
 * Declares a screen with two tabs and the table it shows under them, held as one instance for
 * users and one for alliances. The table inherits its row count, row widgets, tap handling and
 * one-request-at-a-time wait from AllianceBlacklistListLayer, and adds its own cells and the
 * removal of an entry. The screen keeps both table pointers and the current tab.
 */
#pragma once

#include <cstdint>

#include "Classes/View/Alliance/Manage/Blacklist/AllianceBlacklistLists.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"

class AllianceBlacklistItemWidget;

namespace engine {
class Payload;
class Widget;
}  // namespace engine

/// One blacklist of the alliance, players or alliances, its first page a row each with the button that lifts it.
class AllianceBlacklistTableViewLayer : public AllianceBlacklistListLayer {
public:
    // The inherited `mode` starts at 0, which is kNone, so fillRow called for kUsers or kAlliances
    // leaves its rows empty until a list is chosen. The search table uses 3 and 4 in the same
    // field, so the values of getMode() do not overlap.
    enum Mode : int32_t { kNone = 0, kUsers = 1, kAlliances = 2 };
    static constexpr float kTabRoom = 100;
    static constexpr float kBottomBorder = 150;

    static AllianceBlacklistTableViewLayer* create() { return createScreen<AllianceBlacklistTableViewLayer>(); }
    bool init();

    void showUserBlacklist();
    void showAllianceBlacklist();
    void removeUserBlacklist(AllianceBlacklistItemWidget* row);
    void removeAllianceBlacklist(AllianceBlacklistItemWidget* row);

    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;

private:
    void showBlacklist(Mode list);
    void initTableViewLayer();
    void resetTableViewLayer(int32_t count);
    void resetUserBlacklist();
    void resetAllianceBlacklist();
    void onUserBlacklistUpdated(engine::Payload payload);
    void onAllianceBlacklistUpdated(engine::Payload payload);
    void onUserBlacklistRemoved(engine::Payload payload);
    void onAllianceBlacklistRemoved(engine::Payload payload);
    void onRemoved(engine::Payload payload, Mode list, const char* nameKey, const char* textKey);
    void remove(AllianceBlacklistItemWidget* row, Mode list);
};

/// The officers' two blacklists, on the tabs users and alliances.
class AllianceBlacklistLayer : public TouchChainMiddleLayer {
public:
    enum Tab : int32_t { kNone = 0, kUsers = 1, kAlliances = 2 };

    static AllianceBlacklistLayer* create() { return createScreen<AllianceBlacklistLayer>(); }
    bool init();
    bool onClick(engine::Touch* touch) override;

    void showUserBlacklist();
    void showAllianceBlacklist();

    int32_t getCurrentTab() const { return currentTab; }
    // Any tab but kUsers, kNone included, gives the alliances' list. Both pointers start as null,
    // so check the result.
    AllianceBlacklistTableViewLayer* getList(int32_t tab) const { return tab == kUsers ? userList : allianceList; }
    engine::Widget* getTabBar() const { return tabBar; }

private:
    void showTab(Tab tab);

    engine::Widget* background = nullptr;
    engine::Widget* tabBar = nullptr;
    AllianceBlacklistTableViewLayer* userList = nullptr;
    AllianceBlacklistTableViewLayer* allianceList = nullptr;
    int32_t currentTab = kNone;
};
