#pragma once

#include <cstdint>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Vip/VipScreenLayer.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

/// The grid of VIP level badges, six to a row, the levels beyond the table locked; a badge opens its level's page.
class VipScrollLayer : public ScrollLayer {
public:
    static constexpr int32_t kCellsPerRow = 6;
    static constexpr float kTopGap = 20;

    static VipScrollLayer* create() { return createScreen<VipScrollLayer>(); }

    bool init();
    /// Fits the grid between what lies above and below it and builds its rows anew.
    void refreshView(float top, float bottom);
    void initWidgets();
    bool onClick(engine::Touch* touch) override;

    int32_t getScrollPercent() const { return scrollPercent; }
    const std::vector<engine::Widget*>& getRows() const { return rows; }
    /// The cell of a level's badge; null when it has none.
    engine::Widget* getCell(int32_t level) const;

private:
    int32_t scrollPercent = 0;
    std::vector<engine::Widget*> rows;
};

/// The player's VIP level, points and way to the next level, whether VIP is active and for how long, the ways to
/// the VIP items, the daily login panel, and the grid of all levels.
class VipLayer : public VipScreenLayer {
public:
    static constexpr float kMarkerX = 45;
    static constexpr float kMarkerTravel = 550;

    static VipLayer* create() { return createScreen<VipLayer>(); }

    bool init();
    void initTop() override;
    void doUpdateTop() override;
    void initScrollLayer();
    void doUpdateScrollLayer();
    void update(float seconds) override;
    bool onClick(engine::Touch* touch) override;

    VipScrollLayer* getGrid() const { return grid; }

private:
    void refreshBody() override;

    VipScrollLayer* grid = nullptr;
};
