#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/FlyWidgets.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/PageView.h"

class PurchaseExData;
class RewardContent;

namespace purchase_ex {

/// The campaign that the store shows: the one of the last non-empty key, or an empty one (no tiers) without any.
std::shared_ptr<PurchaseExData> currentCampaign();
/// The gold bought as a percent of the tier's target; 0 for a target of 0.
float tierPercent(int32_t purchase, int32_t target);
/// The reward of a tier, or null when the campaign has none for it.
std::shared_ptr<RewardContent> tierReward(const PurchaseExData& campaign, int32_t tier);

}  // namespace purchase_ex

/// The rewards of one tier of the purchase-extra campaign, a row each, scrolling.
class PurchaseExDescScrollView : public ScrollLayer {
public:
    static constexpr float kRowHeight = 45;
    static constexpr float kRowX = 90;
    static constexpr float kBottomBorder = 410;

    static PurchaseExDescScrollView* create(int32_t tier);
    explicit PurchaseExDescScrollView(int32_t tierIndex) : tier(tierIndex) {}
    ~PurchaseExDescScrollView() override;

    bool init();
    /// A row for each entry of the reward, under the rows already there.
    void showReward(const std::shared_ptr<RewardContent>& content);
    /// Copies of the reward pictures where they stand, for the icons that fly to the bag.
    game::ui::FlyWidgets getFlyWidgets();
    /// The odds button of an item row.
    bool onClick(engine::Touch* touch) override;

    size_t getRowCount() const { return rows.size(); }

private:
    void releaseFlyWidgets();

    game::ui::FlyWidgets flyWidgets;
    game::ui::FlyWidgets rewardIcons;
    std::vector<engine::Widget*> rows;
    int32_t tier = 0;
    float nextRowY = 0;
    float rowX = kRowX;
};

/// One tier's page of the campaign: its time left, its target and progress, its state and the button that fits it,
/// over the list of its rewards.
class PurchaseExInfoWidget : public UIWidget {
public:
    static constexpr float kPanelWidth = 470;
    static constexpr float kBottomMargin = 210;
    static constexpr float kTopGap = 20;
    static constexpr float kPanelMargin = 50;
    /// The page refreshes on every this many frames.
    static constexpr int64_t kRefreshFrames = 5;

    static PurchaseExInfoWidget* create(int32_t tier);
    explicit PurchaseExInfoWidget(int32_t tierIndex) : tier(tierIndex) {}

    /// Builds the page the first time; later calls do nothing.
    void refreshView();
    void update(float seconds) override;
    /// The countdown and the tier's state; closes the store once the campaign is gone.
    void updateTime();
    bool onClick(engine::Touch* touch);

    int32_t getTier() const { return tier; }
    bool isBuilt() const { return built; }
    engine::Widget* getPanel() const { return panel; }
    PurchaseExDescScrollView* getDescList() const { return descList; }

private:
    /// What the tier's buttons do now.
    enum class Action { None, OpenStore, Claim };

    void applyTierState(const PurchaseExData& campaign, bool firstBuild);
    void clearClaim();
    void openStore() const;
    void claim();

    int64_t frameCount = 0;
    engine::Widget* panel = nullptr;
    PurchaseExDescScrollView* descList = nullptr;
    float menuHeight = 0;
    float panelHeight = 0;
    int32_t tier = 0;
    bool built = false;
    Action action = Action::None;
    /// The tier and state that a claim was sent for: its wait ends when the campaign moves on from them.
    int32_t claimedIndex = -1;
    int32_t claimedStatus = -1;
};

/// The purchase-extra campaign, a tier a page, with the dots that mark the page in view.
class PurchaseExPageLayer : public TouchChainMiddleLayer {
public:
    static constexpr int32_t kPageTag = 6790;
    static constexpr float kDotSpacing = 28;
    static constexpr float kDotsY = 150;

    static PurchaseExPageLayer* create() { return createScreen<PurchaseExPageLayer>(); }

    bool init();
    /// Turns to the campaign's current tier.
    void refreshPageIndex();
    void scrollToPage(int32_t index);
    void onPageViewEvent(engine::PageView* sender, engine::PageView::EventType type);
    /// Lights dot `page` - 1 and tells analytics of a page that it has not seen last.
    void updateIndicators(int32_t page);
    void updatePageView(int32_t index);
    bool onClick(engine::Touch* touch) override;

    engine::PageView* getPageView() const { return pageView; }
    const std::vector<engine::Widget*>& getDots() const { return dots; }
    int32_t getPageCount() const { return pageCount; }
    PurchaseExInfoWidget* getPage(int32_t index) const;

private:
    void onGetReward(engine::Payload payload);
    void onPurchaseExListUpdated(engine::Payload payload);
    engine::Size pageViewSize() const;
    void buildPages(int32_t count);
    void buildDots(int32_t count);
    void turnedTo(int32_t current);

    engine::Widget* root = nullptr;
    engine::PageView* pageView = nullptr;
    engine::Widget* dotTemplate = nullptr;
    std::vector<engine::Widget*> dots;
    int32_t pageCount = 0;
    int32_t lastPage = 0;
};
