#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Classes/View/Widget/UIWidget.h"

class MoreConfig;
class RechargeBannerWidget;

/// One entry of the settings hub: its icon and name, dimmed while it is not usable, with a count on it for the news
/// and the marches; a tap runs the entry.
class SettingCell : public UIWidget {
public:
    static constexpr char kLayout[] = "new/more_011_1";

    static SettingCell* create() { return createScreen<SettingCell>(); }

    bool init();
    void update(float seconds) override;
    bool onClick(engine::Touch* touch);
    void setData(std::shared_ptr<MoreConfig> row, int32_t index, int32_t height);
    void refreshView();

    const std::shared_ptr<MoreConfig>& getConfig() const { return config; }

private:
    /// The count of the entry's badge: the unread news, or the march queues free.
    int32_t badgeCount() const;
    void showBadge();

    engine::Widget* rootWidget = nullptr;
    std::shared_ptr<MoreConfig> config;
    int32_t cellIndex = 0;
    int32_t gridHeight = 0;
};

/// The entries of the hub, four to a row under a tip.
class NewSettingListLayer : public ScrollLayer {
public:
    static constexpr int32_t kColumns = 4;
    static constexpr float kRowHeight = 163;
    static constexpr float kColumnWidth = 150;
    static constexpr float kLeft = 30;
    static constexpr float kBottomRoom = 150;

    static NewSettingListLayer* create() { return createScreen<NewSettingListLayer>(); }

    bool init();
    bool onClick(engine::Touch* touch) override;

    /// The entries, in the grid's order.
    std::vector<SettingCell*> getCells() const;

private:
    engine::Widget* tipWidget = nullptr;
};

/// The settings hub, which the bottom menu's "More" opens: the store's banner, if it shows, and the entries.
class SettingLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kTitleKey[] = "202400";

    static SettingLayer* create() { return createScreen<SettingLayer>(); }

    bool init();
    bool onClick(engine::Touch* touch) override;
    void onExit() override;

    NewSettingListLayer* getListLayer() const { return listLayer; }

private:
    engine::Widget* backgroundWidget = nullptr;
    NewSettingListLayer* listLayer = nullptr;
    RechargeBannerWidget* bannerWidget = nullptr;
};
