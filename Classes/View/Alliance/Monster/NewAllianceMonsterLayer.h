#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/PageView.h"

class AllianceMonsterData;
class ItemTableViewLayer;
class ItemWidget;
class NewAllianceMonsterLogTableViewLayer;
class NewAllianceMonsterTableViewLayer;

/// The alliance monster: while none is out, a page for each monster that the souls may summon, the soul gauge against
/// the shown one's cost, the tabs of soul items, the soul log and the call history, and for officers the summon bar;
/// while one is out, its page with its health, its place on the map and the time until it leaves.
class NewAllianceMonsterLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kMainLayout[] = "new/alliance_monster_01_1";
    static constexpr char kTabLayout[] = "new/event_new_22_1";
    static constexpr char kSummonLayout[] = "new/alliance_monster_04_1";
    static constexpr char kGoToLayout[] = "new/alliance_monster_05_1";
    static constexpr char kLogHeaderLayout[] = "new/league_main_01_shop10_1";
    /// The privilege that summoning takes.
    static constexpr int32_t kSummonPrivilege = 1618;
    static constexpr float kIndicatorGap = 30;
    enum Tab : int32_t { kSoulItems = 1, kSoulLog = 2, kCallHistory = 3 };
    enum PagesMode : int32_t { kNoPages = 0, kActivePage = 1, kSelectPages = 2 };

    static NewAllianceMonsterLayer* create() { return createScreen<NewAllianceMonsterLayer>(); }
    ~NewAllianceMonsterLayer() override;

    bool init();
    /// Asks for the alliance's souls and monsters.
    void updateInfo();
    void onMonsterInfoUpdated(engine::Payload payload);
    void refreshView();
    void initTableViewLayer();
    void updateProgress();
    void updateIndicators(int32_t page);
    void updateCost();
    void updateBtns();
    void onPageViewEvent(engine::PageView* sender, engine::PageView::EventType event);
    void onUseClicked(engine::Widget* item, int32_t itemId);
    void onBuyAndUseClicked(engine::Widget* item, int32_t itemId);
    bool onClick(engine::Touch* touch) override;
    void update(float seconds) override;
    /// Shows the tab's list, as a tap on its button does.
    void selectTab(int32_t tab);

    /// The gauge's three bars for souls of a maximum against a cost, in percent: "ProgressBar_g", and once the souls
    /// reach the cost, the souls beyond it there while "ProgressBar_g_0" and the flashing "ProgressBar_r" show all the
    /// souls. A maximum of 0 shows empty bars.
    struct SoulGauge {
        float green = 0;
        float back = 0;
        float flashing = 0;
        bool operator==(const SoulGauge&) const = default;
    };
    static SoulGauge soulGauge(int64_t souls, int64_t soulMax, int64_t cost);
    /// The health as the page reads it: two decimals, and never "0.00%" while any is left.
    static std::string healthText(int64_t health, int64_t healthMax);

    int32_t getSelectedTab() const { return selectedTab; }
    int32_t getPageCount() const { return pageCount; }
    int32_t getPagesMode() const { return pagesMode; }
    engine::Widget* getMainPanel() const { return mainPanel; }
    engine::Widget* getTabBar() const { return tabBar; }
    engine::Widget* getSummonBar() const { return summonBar; }
    engine::Widget* getGoToPanel() const { return goToPanel; }
    engine::Widget* getEmptyTip() const { return emptyTip; }
    NewAllianceMonsterLogTableViewLayer* getSoulLogList() const { return soulLogList; }
    NewAllianceMonsterTableViewLayer* getCallHistoryList() const { return callHistoryList; }
    const std::vector<engine::Widget*>& getIndicators() const { return indicators; }

private:
    bool isOut() const;
    std::shared_ptr<AllianceMonsterData> shownMonster() const;
    void addMonsterPage(const AllianceMonsterData& monster);
    void askSummon();
    void goToMonster();
    void showOdds();

    NewAllianceMonsterTableViewLayer* callHistoryList = nullptr;
    NewAllianceMonsterLogTableViewLayer* soulLogList = nullptr;
    engine::Widget* background = nullptr;
    engine::Widget* mainPanel = nullptr;
    engine::Widget* tabBar = nullptr;
    engine::Widget* summonBar = nullptr;
    engine::Widget* indicatorTemplate = nullptr;
    std::vector<engine::Widget*> indicators;
    engine::Widget* goToPanel = nullptr;
    engine::Widget* pageHost = nullptr;
    int32_t selectedTab = kSoulItems;
    int32_t pageCount = 0;
    int32_t pageIndex = 0;
    bool maySummon = false;
    engine::PageView* pageView = nullptr;
    engine::Widget* historyTip = nullptr;
    engine::Widget* logHeader = nullptr;
    int32_t pagesMode = kNoPages;
    std::string activeNameKey;
    std::string activeRewardBox;
    engine::Widget* emptyTip = nullptr;
    /// The soul counter that heads the soul items.
    /// The soul items to use or buy, under the soul counter.
    ItemTableViewLayer* itemList = nullptr;
};
