#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/PageView.h"

class ArmatureWidget;
class AsyncImageLoader;
class CheckinInfoWidget;

namespace engine {
class ColorLayer;
class Texture;
}  // namespace engine

/// The daily check-in: one swiped page per check-in calendar, with a dot per page under them, the notice of an empty
/// list, and once per player a hint that the pages swipe.
class CheckinLayer : public TouchChainMiddleLayer {
public:
    static constexpr int32_t kPageTag = 6791;
    static constexpr float kIndicatorStep = 28;
    static constexpr float kIndicatorY = 130;
    /// Frames that the hint shows before a touch may dismiss it.
    static constexpr int32_t kHintFrames = 30;

    static CheckinLayer* create() { return createScreen<CheckinLayer>(); }
    ~CheckinLayer() override;

    bool init();
    bool onClick(engine::Touch*) override { return false; }
    bool touchesBegan(const engine::Touches& touches, engine::Event* event) override;
    bool touchesMoved(const engine::Touches& touches, engine::Event* event) override;
    bool touchesEnded(const engine::Touches& touches, engine::Event* event) override;
    void update(float seconds) override;

    void updateCheckinList();
    void loadingResourceFinishedPEX(engine::Texture* texture);
    void requestCheckinList();
    void onCheckinListUpdated(engine::Payload payload);
    void doUpdateCheckinList();
    void updatePageView(int32_t index);
    void updateIndicators(int32_t pageNumber);
    void scrollToPage(int32_t index);
    void onPageViewEvent(engine::PageView* sender, engine::PageView::EventType type);
    void refreshPageIndex() {}
    void onGetReward(engine::Node*) {}

    int32_t getPageCount() const { return pageCount; }
    int32_t getCurrentIndex() const { return currentIndex; }
    engine::PageView* getPageView() const { return pageView; }
    /// The page's check-in page, or null.
    CheckinInfoWidget* getPage(int32_t index) const;
    const std::vector<engine::Widget*>& getIndicators() const { return indicators; }
    engine::Widget* getEmptyState() const { return emptyState; }
    engine::ColorLayer* getHint() const { return hint; }

private:
    void rebuildPages(int32_t target);
    void dismissHint();

    engine::PageView* pageView = nullptr;
    int32_t pageCount = 0;
    int32_t currentIndex = 0;
    engine::Widget* indicatorTemplate = nullptr;
    std::vector<engine::Widget*> indicators;
    engine::Widget* background = nullptr;
    engine::Widget* emptyState = nullptr;
    engine::ColorLayer* hint = nullptr;
    ArmatureWidget* hintArmature = nullptr;
    engine::Widget* hintTip = nullptr;
    engine::Widget* hintButton = nullptr;
    int32_t hintFrames = 0;
    int32_t rememberedCalendar = 0;
    int32_t rememberedStage = 0;
    /// Whether the next update rebuilds the pages; the first one does.
    bool rebuildNext = true;
    bool pagesBuilt = false;
    int32_t fillCount = 0;
    std::shared_ptr<AsyncImageLoader> sheetLoader;
    bool sheetLoaded = false;
    int32_t loggedPage = 0;
};
