#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"

struct MiniGameRewardData;

namespace engine {
class Button;
class ColorLayer;
class Widget;
}  // namespace engine

/// The rewards of a first clear, one row an item, whose counts climb to what was won.
class MiniGameVictoryRewardScrollLayer : public ScrollLayer {
public:
    /// One row: the item's name, the count it shows now and the count it climbs to.
    struct RowRecord {
        std::string itemName;
        double itemNum = 0;
        int32_t itemNumMax = 0;
    };

    static MiniGameVictoryRewardScrollLayer* create() { return createScreen<MiniGameVictoryRewardScrollLayer>(); }
    bool init();
    /// Lays the list out: six rows between `top` and the bottom of its window, counted from the top of the screen.
    void initScrollView(float top = -1);
    void refreshView(std::shared_ptr<MiniGameRewardData> data);
    void update(float dt) override;
    bool onClick(engine::Touch* touch) override;

    engine::Widget* rowTemplate = nullptr;
    std::vector<RowRecord> rowRecords;
    /// The row at which the next row goes.
    float rowCursor = 0;
};

/// The first-clear reward over the puzzle scene: the result panel with the rewards in place of the result, and the
/// button that goes on to the result.
class MiniGameVictoryRewardLayer : public TouchChainMiddleLayer {
public:
    static MiniGameVictoryRewardLayer* create() { return createScreen<MiniGameVictoryRewardLayer>(); }
    bool init();
    void refreshRewardData(std::shared_ptr<MiniGameRewardData> data);
    bool onClick(engine::Touch* touch) override;

    engine::Button* confirmButton = nullptr;
    engine::ColorLayer* maskLayer = nullptr;
    MiniGameVictoryRewardScrollLayer* rewardList = nullptr;
};
