#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class ColorLayer;
}  // namespace engine

/// A place of a battle pass ranking: its rank, the lord's name and score; a holder of the board's title gets a taller
/// row with the title's name.
class BpRankDetailItemWidget : public UIWidget {
public:
    static constexpr int32_t kTitleRow = 1;
    static constexpr int32_t kPlainRow = 2;

    struct ListInfo {
        std::string uid;
        std::string allianceId;
        std::string nickname;
        std::string allianceShortName;
        std::string allianceName;
        int32_t rank = 0;
        int64_t value = 0;
        int32_t rowKind = kPlainRow;
        /// The held title for a title row; the board's leader type otherwise.
        int32_t titleId = 0;
    };

    static BpRankDetailItemWidget* create() { return createScreen<BpRankDetailItemWidget>(); }

    bool init();
    void updateList(const ListInfo& info);
    bool onClick(engine::Touch*) { return false; }

    const ListInfo& getInfo() const { return info; }

private:
    engine::Widget* cellWidget = nullptr;
    ListInfo info;
};

/// The places of the battle pass ranking that was asked for last.
class BpRankDetailListLayer : public TableViewLayer {
public:
    static constexpr float kTitleRowHeight = 134;
    static constexpr float kPlainRowHeight = 70;

    static BpRankDetailListLayer* create() { return createScreen<BpRankDetailListLayer>(); }

    bool init();
    void addTopHeight(int32_t height);
    void updateList(int32_t leaderboardId, int32_t dateType);
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    bool onClick(engine::Touch*) override { return false; }

    const std::vector<BpRankDetailItemWidget::ListInfo>& getItems() const { return items; }

private:
    std::vector<BpRankDetailItemWidget::ListInfo> items;
};

/// A battle pass leaderboard as one of its rankings: the ranking now (date type 0), as it was last taken (1), or of
/// the whole season (2). Its header counts down to the next ranking, or tells when it was taken, with the player's
/// place; the board's description, and the places.
class BpRankViewLayer : public TouchChainMiddleLayer {
public:
    enum DateType : int32_t { kCurrent = 0, kLast = 1, kSeason = 2 };

    ~BpRankViewLayer() override;

    bool init();
    /// Asks for the ranking, unless it is on its way.
    void onResourceLoaded();
    /// Builds on the reply of the ranking that this screen shows.
    void onTaskListUpdated(engine::Payload);
    void update(float dt) override;
    bool touchesBegan(const engine::Touches&, engine::Event*) override { return false; }

    bool isFetching() { return isBusy(this); }
    int32_t getLeaderboardId() const { return leaderboardId; }
    int32_t getDateType() const { return dateType; }
    BpRankDetailListLayer* getRankList() const { return rankList; }
    engine::Widget* getHeader() const { return header; }

protected:
    void show(int32_t leaderboard, int32_t date, const std::string& titleKey);
    /// The description over the places; the board's tips by default.
    virtual std::string descriptionKey() const;
    virtual void buildBars() {}
    virtual void onListBuilt() {}
    /// Where the class keeps the height of its description.
    virtual float& messageHeight() = 0;
    void showHeader();

    int32_t leaderboardId = 0;
    int32_t dateType = kCurrent;
    BpRankDetailListLayer* rankList = nullptr;
    engine::Widget* rootWidget = nullptr;
    engine::Widget* descriptionPanel = nullptr;
    engine::Widget* header = nullptr;
    engine::ColorLayer* dimLayer = nullptr;
    /// The next time of the ranking that this screen shows, once it has come.
    std::optional<int64_t> nextRankTime;
};

/// The current ranking of one leaderboard, with the two buttons to its other rankings.
class BpRankDetailLayer : public BpRankViewLayer {
public:
    static BpRankDetailLayer* create() { return createScreen<BpRankDetailLayer>(); }

    static float& bottomHeight();
    static float& topMsgWidgetHeight();

    bool init();
    void updateTask(int32_t leaderboardId);
    bool onClick(engine::Touch* touch) override;
    void openHistory(int32_t date);

    engine::Widget* getBottomBar() const { return bottomBar; }

private:
    void buildBars() override;
    float& messageHeight() override { return topMsgWidgetHeight(); }

    engine::Widget* leftButton = nullptr;
    engine::Widget* rightButton = nullptr;
    engine::Widget* bottomBar = nullptr;
};

/// The ranking of a leaderboard as it was last taken, or of the whole season.
class BpHistoryRankLayer : public BpRankViewLayer {
public:
    static BpHistoryRankLayer* create() { return createScreen<BpHistoryRankLayer>(); }

    static float& topMsgWidgetHeight();

    bool init();
    void updateTask(int32_t leaderboardId, int32_t dateType);
    bool onClick(engine::Touch*) override { return false; }

    engine::Widget* getEmptyTip() const { return emptyTip; }

private:
    std::string descriptionKey() const override;
    void onListBuilt() override;
    float& messageHeight() override { return topMsgWidgetHeight(); }

    engine::Widget* emptyTip = nullptr;
};
