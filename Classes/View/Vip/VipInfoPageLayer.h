#pragma once

#include <cstdint>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Widgets/PageView.h"

/// The dots under the VIP level pages, ten in view, the current one lit.
class IndicatorScrollLayer : public ScrollLayer {
public:
    static constexpr int32_t kDotsInView = 10;
    static constexpr float kDotWidth = 30;
    static constexpr float kStripHeight = 50;
    static constexpr float kTurnSeconds = 0.3f;

    static IndicatorScrollLayer* create() { return createScreen<IndicatorScrollLayer>(); }

    bool init();
    /// Lights the dot and brings its group of ten into view, gliding when the group changes.
    void gotoIndex(int32_t index, bool animated);
    bool onClick(engine::Touch*) override { return false; }

    int32_t getCurrentIndex() const { return currentIndex; }
    /// The horizontal percent at which the group of a dot starts.
    float groupPercent(int32_t index) const;

private:
    int32_t currentIndex = -1;
};

/// The VIP levels a page each, turned sideways, with the dots under them and, while VIP is not active, the notice
/// that it is not.
class VipInfoPageLayer : public TouchChainMiddleLayer {
public:
    static constexpr int32_t kPageTag = 6789;

    static VipInfoPageLayer* create() { return createScreen<VipInfoPageLayer>(); }

    /// Fails without the player's VIP state.
    bool init();
    void scrollToPage(int32_t index);
    void onPageViewEvent(engine::PageView* sender, engine::PageView::EventType type);
    void updateIndicators(int32_t page);
    void updatePageView(int32_t index);
    bool onClick(engine::Touch* touch) override;

    engine::PageView* getPageView() const { return pageView; }
    IndicatorScrollLayer* getIndicator() const { return indicator; }
    engine::Widget* getNotice() const { return notice; }
    int32_t getPageCount() const { return pageCount; }

private:
    engine::Widget* guideWidget = nullptr;
    engine::Widget* root = nullptr;
    engine::Widget* notice = nullptr;
    engine::PageView* pageView = nullptr;
    IndicatorScrollLayer* indicator = nullptr;
    int32_t pageCount = 0;
};
