#pragma once

#include <functional>

#include "Classes/Plugin/Value.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"

namespace engine {
class Button;
class Widget;
}  // namespace engine

/// The list of the ranking panel: the player's own row and the asked place fixed above the scrolling rows of every
/// ranked lord.
class MiniGameRankScrollLayer : public ScrollLayer {
public:
    static MiniGameRankScrollLayer* create() { return createScreen<MiniGameRankScrollLayer>(); }
    bool init();
    void initScrollView() {}
    bool onClick(engine::Touch* touch) override;
    void refreshView(ValueMap* reply);
    void topFixedItem(ValueMap* reply);

    /// The player's own row, and the template of the ranked rows.
    engine::Widget* myRow = nullptr;
    engine::Widget* targetRow = nullptr;
    /// Where the next row goes, counted down from the top.
    float rowCursor = 0;
};

/// The fastest lords of one puzzle level: the level's title, the player's place, percentile and best time, the three
/// fastest and the list. Its host creates it hidden, asks for the ranking and fills and shows it on the reply.
class MiniGameRankLayer : public TouchChainMiddleLayer {
public:
    static MiniGameRankLayer* create() { return createScreen<MiniGameRankLayer>(); }
    bool init();
    void refreshRankData(ValueMap* reply);
    bool onClick(engine::Touch* touch) override;

    engine::Button* returnButton = nullptr;
    /// Its host shows or hides it and answers its tap.
    engine::Button* shareButton = nullptr;
    engine::Widget* panelBackground = nullptr;
    engine::Widget* rankHeader = nullptr;
    engine::Widget* topThreePanel = nullptr;
    MiniGameRankScrollLayer* rankList = nullptr;
    /// What the host does once the panel has hidden itself.
    std::function<void()> onReturned = [] {};
};
