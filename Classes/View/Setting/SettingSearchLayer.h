#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/SearchWidget.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Core/NotificationCenter.h"

class AsyncImageLoader;
namespace engine {
class Texture;
class Widget;
}  // namespace engine

/// What the two result lists of the settings' search share: the rows of the last search, the text searched, and the
/// tip of a search that found nothing.
class SettingSearchResultList : public TableViewLayer {
public:
    static constexpr float kBottomRoom = 150;
    /// The room of the search box under the header: the box and its gap.
    static float searchRoom();

    int32_t numberOfCellsInTableView(engine::TableView*) override { return resultCount; }
    bool onClick(engine::Touch* touch) override;

    const std::string& getKeyword() const { return keyword; }
    int32_t getResultCount() const { return resultCount; }
    engine::Widget* getEmptyTip() const { return emptyTip; }

protected:
    /// The table's geometry for rows of `rowHeight`, the tip, and the reply that refills the list.
    void initResultList(float rowHeight);
    /// Shows `count` rows, or the tip of a search that found nothing.
    void resetTableViewLayer(int32_t count);

    int32_t resultCount = 0;
    std::string keyword;
    engine::Widget* emptyTip = nullptr;
};

/// The players whom a search by nickname found, each row opening his profile or his comment board.
class SettingSearchUserTableViewLayer : public SettingSearchResultList {
public:
    static SettingSearchUserTableViewLayer* create() { return createScreen<SettingSearchUserTableViewLayer>(); }
    bool init();
    /// The stored results again, for no text.
    void showUserList();
    /// Searches the text.
    void showUserList(const std::string& text);
    void resetUserList();
    void onUserListUpdate(engine::Payload payload);
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
};

/// The alliances whose name or tag a search found, each row opening the alliance's profile.
class SettingSearchAllianceTableViewLayer : public SettingSearchResultList {
public:
    static SettingSearchAllianceTableViewLayer* create() { return createScreen<SettingSearchAllianceTableViewLayer>(); }
    bool init();
    void showAllianceList();
    void showAllianceList(const std::string& text);
    void resetAllianceList();
    void onAllianceListUpdate(engine::Payload payload);
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
};

/// The settings' search for players and alliances, a tab each, with the search box over the results.
class SettingSearchLayer : public TouchChainMiddleLayer, public SearchDelegate {
public:
    static constexpr char kTitleKey[] = "202416";
    static constexpr char kHeaderLayout[] = "new/league_main_01_shop09_1";
    static constexpr int32_t kMaxLength = 20;
    static constexpr int32_t kMinLength = 3;
    enum Mode : int32_t { kPlayers = 0, kAlliances = 1 };

    static SettingSearchLayer* create() { return createScreen<SettingSearchLayer>(); }
    ~SettingSearchLayer() override;

    bool init();
    bool onClick(engine::Touch* touch) override;
    void setLayerMode(int32_t mode);
    /// A clean search of the tab's kind: the box emptied, the results gone, the tab's tip shown.
    void refreshView();
    void showUserList();
    void showAllianceList();
    void initSearchWidget();
    /// Where the lists end at the top: the bar, the header, the room of the box and the tip.
    float getSearchWidgetHeight() const;
    void doWhenEditBoxReturn(const std::string& text) override;
    void doWhenClickCancel() override;
    void onResourceLoaded(engine::Texture* texture);

    int32_t getSearchMode() const { return searchMode; }
    SearchWidget* getSearchWidget() const { return searchWidget; }
    SettingSearchUserTableViewLayer* getPlayerList() const { return playerList; }
    SettingSearchAllianceTableViewLayer* getAllianceList() const { return allianceList; }
    engine::Widget* getEmptyTip() const { return emptyTip; }
    engine::Widget* getHeader() const { return searchHeader; }

private:
    /// Marks the tab of the mode as chosen in the header.
    void markTab(bool players);

    engine::Widget* background = nullptr;
    engine::Widget* searchHeader = nullptr;
    SettingSearchAllianceTableViewLayer* allianceList = nullptr;
    SettingSearchUserTableViewLayer* playerList = nullptr;
    std::shared_ptr<AsyncImageLoader> sheetLoader;
    SearchWidget* searchWidget = nullptr;
    engine::Widget* emptyTip = nullptr;
    int32_t searchMode = kPlayers;
    std::string emptyTipKey;
};
