#pragma once

#include <cstdint>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Vip/VipInfoPageLayer.h"
#include "Classes/View/Vip/VipScreenLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/PageView.h"

class ArmatureWidget;
class NewTypeVipItemScrollLayer;

/// The dots under the new VIP screen's pages: the same strip as the level pages'.
class NewIndicatorScrollLayer : public IndicatorScrollLayer {
public:
    static NewIndicatorScrollLayer* create() { return createScreen<NewIndicatorScrollLayer>(); }
};

/// One page of the new VIP screen: a level's privileges beside the next level's, built when first shown. It draws in
/// the screen's own coordinates: the screen places it so that its foot meets the page view's.
class NewTypeVipOnePageWidget : public UIWidget {
public:
    /// `top` is the room that the top panel takes under the top bar, `bottom` where the page's list ends, over what
    /// the screen shows under it.
    static NewTypeVipOnePageWidget* create(int32_t level, float top = kTop, float bottom = kBottom);
    NewTypeVipOnePageWidget(int32_t vipLevel, float top, float bottom)
        : topRoom(top), bottomMargin(bottom), level(vipLevel) {}

    static constexpr float kTop = 493;
    static constexpr float kBottom = 210;

    void refreshView();

    int32_t getLevel() const { return level; }
    bool isBuilt() const { return built; }
    NewTypeVipItemScrollLayer* getList() const { return list; }

private:
    engine::Widget* content = nullptr;
    NewTypeVipItemScrollLayer* list = nullptr;
    float topRoom = kTop;
    float topMargin = 0;
    float bottomMargin = 0;
    float thirdMargin = 0;
    float fourthMargin = 0;
    float pageWidth = 0;
    float pageHeight = 0;
    int32_t level = 0;
    bool built = false;
};

/// The VIP screen with the animated badge: the way to the next level, whether VIP is active and for how long, the
/// ways to the items and to the promotion, the daily login panel, and a page for each level comparing it with the next.
class NewTypeVipLayer : public VipScreenLayer {
public:
    static constexpr int32_t kPageTag = 6789;

    static NewTypeVipLayer* create() { return createScreen<NewTypeVipLayer>(); }

    bool init();
    void initTop() override;
    void doUpdateTop() override;
    void initPageView();
    void update(float seconds) override;
    void onPageViewEvent(engine::PageView* sender, engine::PageView::EventType type);
    void updateIndicators(int32_t page);
    void updatePageView(int32_t index);
    bool onClick(engine::Touch* touch) override;

    engine::PageView* getPageView() const { return pageView; }
    NewIndicatorScrollLayer* getIndicator() const { return indicator; }
    ArmatureWidget* getActiveAnimation() const { return activeAnimation; }

private:
    void refreshBody() override { initPageView(); }
    float dotsY() const;
    /// The room between the top panel and the dots, where the pages lie: its foot and its top.
    float pagesBottom() const;
    float pagesTop() const;
    /// Builds the pages round the one shown and lights its dot, as a turn that arrives does.
    void showCurrentPage();
    /// Replaces an animation with a new one in the middle of a holder, `dropY` below it.
    void replaceAnimation(ArmatureWidget*& slot, const char* name, const char* holder, float dropY);

    engine::Widget* tips1 = nullptr;
    engine::Widget* tips2 = nullptr;
    ArmatureWidget* badgeAnimation = nullptr;
    ArmatureWidget* activeAnimation = nullptr;
    engine::PageView* pageView = nullptr;
    NewIndicatorScrollLayer* indicator = nullptr;
    int32_t pageCountBase = 0;
    int32_t lowestLevel = 0;
    int32_t highestLevel = 0;
};
