/*
 * Declares a layer that holds two views in one area under a tab bar and shows one of them at a
 * time. Both view pointers start null, so a caller of their getters must be ready for null.
 */
#pragma once

#include <cstdint>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"

class NewEventEntranceListView;
class NewEventHistoryLayer;

namespace engine {
class Texture2D;
class Widget;
}  // namespace engine

/// The way into the events: a tab of the running and coming events and a tab of the past ones.
class NewEventEntranceLayer : public TouchChainMiddleLayer {
public:
    static constexpr float kTabBarDrop = 70;
    static constexpr float kExplanationDrop = 106;
    static constexpr float kViewFoot = 150;
    static constexpr int32_t kListPriority = 400;
    static constexpr int32_t kHistoryPriority = 401;

    static NewEventEntranceLayer* create() { return createScreen<NewEventEntranceLayer>(); }
    ~NewEventEntranceLayer() override;

    bool init();
    bool onClick(engine::Touch* touch) override;
    void onExit() override;
    void tryLoadingPlist();
    void loadingResourceFinished(engine::Texture2D* texture);
    void refreshUI();
    void showHistoryPage();
    void showHistoryView();
    void hideHistoryView();

    NewEventEntranceListView* getListView() const { return listView_; }
    NewEventHistoryLayer* getHistoryView() const { return historyView_; }
    engine::Widget* getEventsTab() const { return eventsTab_; }
    engine::Widget* getHistoryTab() const { return historyTab_; }

private:
    /// Lights one tab and dims the other.
    void selectTab(bool history);

    NewEventHistoryLayer* historyView_ = nullptr;
    NewEventEntranceListView* listView_ = nullptr;
    engine::Widget* root_ = nullptr;
    engine::Widget* tabBar_ = nullptr;
    engine::Widget* eventsTab_ = nullptr;
    engine::Widget* historyTab_ = nullptr;
    engine::Widget* explanation_ = nullptr;
    // Shared by both views. It must be set from the tab bar before refreshUI, or the list gets a
    // height of 0.
    float viewHeight_ = 0;
    // True while a wish to open on the history page waits for the list to exist.
    bool openOnHistory_ = false;
};
