#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Classes/View/Menu/Promotion/DeferredBuild.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Classes/View/Window/AbstractWindowWidget.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Touch;
}

/// Asks the player to like the game's fan page.
class FacebookLikeWindow : public AbstractWindowWidget {
public:
    static FacebookLikeWindow* create() { return createNoThrow<FacebookLikeWindow>(); }
    ~FacebookLikeWindow() override;
    bool init();
    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* touch) override;

    engine::Widget* layoutWidget = nullptr;

private:
    /// Opens the fan page, if the server gave one, and reports the like.
    static void like();
};

/// The list of the gold that invited friends have earned, each entry with its countdown.
class FbGoldWindowScrollLayer : public ScrollLayer {
public:
    static constexpr float kTopMargin = 55;
    static constexpr float kBottomMargin = 190;

    static FbGoldWindowScrollLayer* create() { return createNoThrow<FbGoldWindowScrollLayer>(); }
    void update(float delta) override;
    bool init();
    bool onClick(engine::Touch* touch) override;

    /// Asks for the list to be built again.
    void refreshView();
    void updatePerSecond(float delta);
    /// Builds the rows.
    void updateTopDesc();

    std::vector<engine::Widget*> rowWidgets;
    /// The end time of each row's entry, in milliseconds.
    std::vector<int64_t> rowEndTimes;
    engine::Widget* firstRow = nullptr;
    float nextTop = 0;
    DeferredBuild build;

private:
    /// Stacks the rows from the top of the content down.
    void layRows();
};

/// The window of gold from invited friends, with one button that collects all of it.
class FbGoldWindowWidget : public UIWidget {
public:
    static FbGoldWindowWidget* create() { return createNoThrow<FbGoldWindowWidget>(); }
    bool init();

    bool canBeClosed(engine::Touch* touch);
    /// Whether the touch hit the collect button; then the collection was sent.
    bool onClick(engine::Touch* touch);
    void onGoldGiftUpdated(engine::Payload payload);

    FbGoldWindowScrollLayer* scrollLayer = nullptr;
    engine::Widget* layoutWidget = nullptr;
    /// Set by the popup host that holds the window.
    std::function<void()> closeCallback = [] {};
};
