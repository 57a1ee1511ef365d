#pragma once

#include <cstdint>
#include <memory>

#include "Classes/Config/RewardContent.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

class AsyncImagesLoader;
class BpRankListLayer;
class BpRewardLayer;
class BpShopCommandWidget;
class BpShopListLayer;
class BpTaskListLayer;

namespace engine {
class ColorLayer;
class Widget;
}  // namespace engine

/// The season's battle pass: its banner and countdown, and a tab each for the level rewards, the season tasks, the
/// ranking (while the feature switch leaves it) and the season shop, with the headers and bars of each.
class BattlepassLayer : public TouchChainMiddleLayer {
public:
    enum Tab : int32_t { kRewardsTab = 1, kTasksTab = 2, kRankingTab = 3, kShopTab = 4 };

    static BattlepassLayer* create() { return createScreen<BattlepassLayer>(); }
    ~BattlepassLayer() override;

    // Where the headers stand, read by the tab lists to size themselves.
    static float& topWidgetHeight();
    static float& btnsWidgetHeight();
    static float& jinduHeight();
    static float& bottomHeight();
    static float& rankTopWidgetHeight();

    bool init();
    /// The opening call: the sheets, then the season's data.
    void updateTask();
    void onResourceLoaded();
    void onTaskListUpdated(engine::Payload);
    void updateBtns(int32_t tab);
    void update(float dt) override;
    bool touchesBegan(const engine::Touches& touches, engine::Event* event) override;
    bool touchesEnded(const engine::Touches& touches, engine::Event* event) override;
    bool onClick(engine::Touch*) override { return false; }

    void onItemInfoClicked(engine::Payload payload);
    void showRewardDetail(const RewardContent& reward, int32_t index, int32_t seasonGold);
    void showShopCommand(int32_t shopId);
    void hideShopCommand();
    void onBuyItemsClicked(engine::Widget* widget, int32_t shopId, int32_t count);
    void onShopBuyOk(engine::Payload);
    void onGetTaskRewardOk(engine::Payload);
    void onLevelRewardGet(engine::Payload);
    void onStampsEnded(float);
    engine::Node* getMainScene();

    /// The season's data is on its way.
    bool isInfoRequesting() { return isBusy(this); }
    /// The claim of every level reached waits for its reply.
    bool isRewardRequesting();
    /// A purchase of the shop waits for its reply.
    bool isBuying();

    int32_t getCurrentTab() const { return currentTab; }
    int32_t getTabCount() const { return tabCount; }
    bool getIsLoaded() const { return isLoaded; }
    engine::Widget* getTopWidget() const { return topWidget; }
    engine::Widget* getJinduWidget() const { return jinduWidget; }
    engine::Widget* getBottomWidget() const { return bottomWidget; }
    engine::Widget* getShopTopWidget() const { return shopTopWidget; }
    engine::Widget* getRankTopWidget() const { return rankTopWidget; }
    engine::Widget* getEmptyTipWidget() const { return emptyTipWidget; }
    BpRewardLayer* getRewardLayer() const { return rewardLayer; }
    BpTaskListLayer* getTaskListLayer() const { return taskListLayer; }
    BpRankListLayer* getRankListLayer() const { return rankListLayer; }
    BpShopListLayer* getShopListLayer() const { return shopListLayer; }
    BpShopCommandWidget* getShopCommandWidget() const { return shopCommandWidget; }

private:
    void buildBanner();
    void buildTabBar();
    void buildHeaders();
    void buildLists();
    void showBannerCountdown();
    void showLevelBar(int32_t status);
    void showRewardsTab(int32_t status);
    void showTasksTab(int32_t status);
    void showRankingTab(int32_t status);
    void showShopTab();
    void showTaskRefresh();
    void showRankingCountdown(int32_t status);
    void claimAll();
    void buySeasonExp();
    void buyPremium();
    void showTaskTip();
    void showShopTip();
    void showTitleTip();
    /// The tab that a tab button opens: the third opens the shop while the ranking is switched off.
    int32_t tabOfButton(int32_t button) const;
    /// A shown, lit button of a part of the screen under the touch.
    static bool clickedIn(engine::Widget* part, const char* name, const engine::Touch* touch);

    BpRewardLayer* rewardLayer = nullptr;
    BpTaskListLayer* taskListLayer = nullptr;
    BpRankListLayer* rankListLayer = nullptr;
    BpShopListLayer* shopListLayer = nullptr;
    engine::Widget* backgroundWidget = nullptr;
    engine::Widget* topWidget = nullptr;
    engine::Widget* btnsWidget = nullptr;
    engine::Widget* btnsPanel = nullptr;
    engine::Widget* tabButton1 = nullptr;
    engine::Widget* tabButton2 = nullptr;
    engine::Widget* tabButton3 = nullptr;
    engine::Widget* tabButton4 = nullptr;
    engine::Widget* jinduWidget = nullptr;
    engine::Widget* bottomWidget = nullptr;
    engine::Widget* shopTopWidget = nullptr;
    engine::Widget* rankTopWidget = nullptr;
    engine::ColorLayer* maskLayer = nullptr;
    std::shared_ptr<AsyncImagesLoader> imagesLoader;
    int32_t currentTab = kRewardsTab;
    BpShopCommandWidget* shopCommandWidget = nullptr;
    engine::Vec2 touchBeganPos;
    engine::Widget* emptyTipWidget = nullptr;
    bool isLoaded = false;
    int32_t tabCount = 0;
};
