#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/Alliance/Manage/Blacklist/AllianceBlacklistLists.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/SearchWidget.h"

class AllianceBlacklistItemWidget;
class AllianceBlacklistSearchLayer;

namespace engine {
class Payload;
class Widget;
}  // namespace engine

/// The players or the alliances that a search found, each with the button that puts it on the blacklist.
class AllianceBlacklistSearchTableViewLayer : public AllianceBlacklistListLayer {
public:
    enum Mode : int32_t { kNone = 0, kUsers = 3, kAlliances = 4 };
    static constexpr float kTabRoom = 100;
    static constexpr float kSearchRoom = 120;
    static constexpr float kResultsRoom = 45;
    static constexpr float kBottomBorder = 150;
    static constexpr float kSearchGap = 5;

    static AllianceBlacklistSearchTableViewLayer* create() {
        return createScreen<AllianceBlacklistSearchTableViewLayer>();
    }
    bool init();

    void showUserList();
    void showAllianceList();
    void showUserList(const std::string& text);
    void showAllianceList(const std::string& text);
    void resetKeyword(const std::string& text) { keyword = text; }
    void blockUser(AllianceBlacklistItemWidget* row);
    void blockAlliance(AllianceBlacklistItemWidget* row);

    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;

    const std::string& getKeyword() const { return keyword; }

private:
    AllianceBlacklistSearchLayer* getSearchLayer();
    engine::Widget* searchButton();
    void search(Mode list, const std::string& text);
    void block(AllianceBlacklistItemWidget* row, Mode list);
    int32_t topFor(int32_t count);
    void resetUserList();
    void resetAllianceList();
    void resetTableViewLayer(int32_t count, int32_t top);
    void onUserListUpdate(engine::Payload payload);
    void onAllianceListUpdate(engine::Payload payload);
    void onBlockUserUpdate(engine::Payload payload);
    void onBlockAllianceUpdate(engine::Payload payload);
    void onBlocked(engine::Payload payload, Mode list, const char* nameKey, const char* textKey);
    void onAddEnded(engine::Payload payload);
    void onAddLapsed(engine::Payload payload);
    /// The found entry of this id, of the list's kind, is now on the blacklist.
    void markBlocked(const std::string& id);
    /// The rows on show drawn again from their records.
    void redrawRows();

    std::string keyword;
    /// The player or alliance whose addition waits for its answer.
    std::string addingId;
};

/// The officers' search for players and alliances to put on the blacklists, on the tabs users and alliances.
class AllianceBlacklistSearchLayer : public TouchChainMiddleLayer, public SearchDelegate {
public:
    enum Tab : int32_t { kNone = 0, kUsers = 3, kAlliances = 4 };
    static constexpr int32_t kSearchMaxLength = 20;
    static constexpr int32_t kSearchMinLength = 3;
    static constexpr float kListsRoom = 220;

    static AllianceBlacklistSearchLayer* create() { return createScreen<AllianceBlacklistSearchLayer>(); }
    ~AllianceBlacklistSearchLayer() override;
    bool init();
    bool onClick(engine::Touch* touch) override;

    void showUserList();
    void showAllianceList();
    void initSearchWidget();
    void doWhenEditBoxReturn(const std::string& text) override;
    void doWhenClickCancel() override;

    int32_t getCurrentTab() const { return currentTab; }
    SearchWidget* getSearchWidget() const { return searchWidget; }
    AllianceBlacklistSearchTableViewLayer* getList(int32_t tab) const {
        return tab == kUsers ? userList : allianceList;
    }
    engine::Widget* getTabBar() const { return tabBar; }

private:
    void showTab(Tab tab);

    engine::Widget* background = nullptr;
    engine::Widget* tabBar = nullptr;
    SearchWidget* searchWidget = nullptr;
    AllianceBlacklistSearchTableViewLayer* userList = nullptr;
    AllianceBlacklistSearchTableViewLayer* allianceList = nullptr;
    int32_t currentTab = kNone;
};
