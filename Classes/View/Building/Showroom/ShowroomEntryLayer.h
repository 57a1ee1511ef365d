#pragma once

#include <cstdint>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class ColorLayer;
class Widget;
}  // namespace engine

/// The showroom's gear sets, highest order first: each with its seven slots and the quality of the best piece that
/// the player holds for each, and, once all seven are filled, a mark in the colour of the lowest. A tap opens the set.
class ShowroomEntryScrollView : public ScrollLayer {
public:
    static ShowroomEntryScrollView* create() { return createScreen<ShowroomEntryScrollView>(); }

    bool init();
    bool onClick(engine::Touch* touch) override;
    void initScrollView(float top, float bottom);
    void refreshView();
    void recycleCopiedItems();
    void setScrollCan();

    const std::vector<engine::Widget*>& getRows() const { return rows; }

private:
    engine::Widget* rowTemplate = nullptr;
    std::vector<engine::Widget*> rows;
    float topMargin = 0;
    float bottomMargin = 0;
    float cursorY = 0;
};

/// The screen of the gear sets: the list under the top menu, shown once the player's equipment has come, with a bar
/// whose button explains the showroom.
class ShowroomEntryLayer : public TouchChainMiddleLayer {
public:
    static ShowroomEntryLayer* create() { return createScreen<ShowroomEntryLayer>(); }

    bool init();
    void updateInventory();
    void onEquipmentDataUpdated(engine::Payload payload);
    bool onClick(engine::Touch* touch) override;
    void refreshview() {}
    void setListScrollCan();

    ShowroomEntryScrollView* getList() const { return list; }
    engine::Widget* getBottomBar() const { return bottomBar; }

private:
    ShowroomEntryScrollView* list = nullptr;
    engine::Widget* background = nullptr;
    engine::ColorLayer* maskLayer = nullptr;
    engine::Widget* bottomBar = nullptr;
    engine::Widget* helpButton = nullptr;
};
