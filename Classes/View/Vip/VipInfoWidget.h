#pragma once

#include <cstdint>

#include "Classes/View/Widget/ScrollLayer.h"
#include "Classes/View/Widget/UIWidget.h"

namespace engine {
class Touch;
}

/// The privileges of one VIP level, a line each, scrolling.
class VipDescScrollView : public ScrollLayer {
public:
    static constexpr float kRowHeight = 32;
    static constexpr float kRowX = 90;

    /// Null when the level has no row.
    static VipDescScrollView* create(int32_t level);

    bool init();
    bool onClick(engine::Touch*) override { return false; }

    int32_t getLevel() const { return level; }
    const std::vector<engine::Widget*>& getRows() const { return rows; }

    explicit VipDescScrollView(int32_t vipLevel) : level(vipLevel) {}

private:
    int32_t level = 0;
    std::vector<engine::Widget*> rows;
};

/// One VIP level's page: its badge, whether it is the player's and active, a lock above the player's level, its
/// privileges, and the way to the items that activate VIP or bring the points still missing.
class VipInfoWidget : public UIWidget {
public:
    static constexpr float kPanelWidth = 470;
    static constexpr float kBottomMargin = 210;
    static constexpr float kPanelMargin = 50;

    static VipInfoWidget* create(int32_t level);

    /// Builds the page from the VIP state of the moment, the first time only.
    void refreshView();
    /// The page's button; true when the tap was on it.
    bool onClick(engine::Touch* touch);
    /// The points that `points` still lack to reach `level`; 0 when none or when the level has no row.
    static int32_t getNeedPoints(int32_t points, int32_t level);

    int32_t getLevel() const { return level; }
    bool isBuilt() const { return built; }
    engine::Widget* getPanel() const { return panel; }
    VipDescScrollView* getDescList() const { return descList; }

    explicit VipInfoWidget(int32_t vipLevel) : level(vipLevel) {}

private:
    enum class Action { None, Activate, AddPoints };

    engine::Widget* panel = nullptr;
    VipDescScrollView* descList = nullptr;
    float topMargin = 0;
    float bottomMargin = 0;
    float thirdMargin = 0;
    float fourthMargin = 0;
    float panelWidth = 0;
    float panelHeight = 0;
    int32_t level = 0;
    bool built = false;
    Action action = Action::None;
};
