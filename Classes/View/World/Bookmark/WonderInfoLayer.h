#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

class MainScene;
class WonderRankTableViewLayer;

namespace engine {
class Button;
class Text;
}  // namespace engine

/// One wonder of the list: its picture, name and place, its holder's flag and name, and its phase with the time left,
/// which it counts down every frame.
class WonderInfoWidget : public UIWidget {
public:
    static constexpr char kLayout[] = "new/world_map_37_1";

    static WonderInfoWidget* create() { return createScreen<WonderInfoWidget>(); }

    bool init();
    void update(float delta) override;
    /// Fills the row from the wonder's record and its table row; nothing changes when either is missing.
    void updateWonderInfo(int32_t recordId);

    int32_t getWonderRecordId() const { return wonderRecordId; }

private:
    /// The phase line and its two marks; `textOnly` leaves the marks, and statuses past 3, as they are.
    void showStatus(bool textOnly);

    engine::Widget* body = nullptr;
    engine::Widget* nameBack = nullptr;
    engine::Text* allianceLabel = nullptr;
    int32_t wonderRecordId = 0;
};

/// The wonders of the player's kingdom that the filter lets through, or the empty tip.
class WonderInfoTableViewLayer : public TableViewLayer {
public:
    static constexpr float kCellHeight = 160;
    static constexpr float kRowStep = 168;
    static constexpr float kBottomBorder = 200;
    static constexpr float kTopGap = 75;

    static WonderInfoTableViewLayer* create() { return createScreen<WonderInfoTableViewLayer>(); }

    bool init();
    /// Lists the wonders again from the world model, through the filter the player set.
    void updateWonderInfo();
    bool onClick(engine::Touch* touch) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Widget* createItem(int32_t index) override;

    const std::vector<int32_t>& getShownWonderIds() const { return shownWonderIds; }
    engine::Widget* getEmptyTip() const { return emptyTip; }

    /// Whether a wonder of that level and status passes the filter setting ("0000" lets every one through).
    static bool passesFilter(const std::string& filter, int32_t level, int32_t status);

private:
    std::vector<int32_t> shownWonderIds;
    engine::Widget* emptyTip = nullptr;
};

/// The wonder screen: the wonders of the kingdom with their holders and phases, the wonder ranking of the alliances,
/// and the battle situation ranking, under a tab bar whose tabs the opener chooses.
class WonderInfoLayer : public TouchChainMiddleLayer {
public:
    enum Page : int32_t { kWonderPage = 0, kRankPage = 1, kSituationAlonePage = 2, kSituationPage = 3 };
    enum TabMode : int32_t { kNoTabs = 0, kTwoTabs = 2, kThreeTabs = 3 };
    static constexpr int32_t kListZOrder = 510;
    static constexpr float kTipWidth = 580;

    static WonderInfoLayer* create() { return createScreen<WonderInfoLayer>(); }

    bool init();
    bool onClick(engine::Touch* touch) override;

    /// Asks for the wonders of the player's kingdom.
    static void getWonderInfo();
    void updateLayer();
    /// Null, with a failed check, outside a main scene.
    MainScene* getMainScene();

    void setShowTab(int32_t value) { page = value; }
    void setStage(int32_t value) { tabMode = value; }
    int32_t getShowTab() const { return page; }
    int32_t getStage() const { return tabMode; }
    WonderInfoTableViewLayer* getWonderList() const { return wonderList; }
    WonderRankTableViewLayer* getRankList() const { return rankList; }

private:
    void onDataUpdated(engine::Payload payload);
    /// Writes the tip text, wrapped at the tip's width, and fits its frame; the text's height.
    float layoutTip(const std::string& text);
    /// The situation tip: the battle's hours and the close's.
    std::string situationTip() const;
    void lightTabs();
    void replaceRankList();
    void toggleFilter(int32_t index);
    void selectPage(int32_t next, engine::Widget* tab, const char* reply, const std::function<void()>& request);

    WonderInfoTableViewLayer* wonderList = nullptr;
    WonderRankTableViewLayer* rankList = nullptr;
    engine::Widget* rankHeader = nullptr;
    engine::Widget* tipsPanel = nullptr;
    engine::Widget* tabBar = nullptr;
    engine::Widget* background = nullptr;
    engine::Widget* wonderTab = nullptr;
    engine::Widget* rankTab = nullptr;
    engine::Widget* situationTab = nullptr;
    engine::Widget* filterPanel = nullptr;
    int32_t page = kWonderPage;
    int32_t tabMode = kTwoTabs;
    /// The height of the wonder tip, which the rankings make room for.
    float wonderTipHeight = 0;
};
