#pragma once

#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Touch;
}

/// The world map's search button, which opens the search for monsters and resource tiles near the player.
class WorldSearchMenuWidget : public UIWidget {
public:
    static WorldSearchMenuWidget* create();
    bool init();

    void refreshView();
    void refreshVisible(bool visible);
    void startSearch();
    void onSearchBack(engine::Payload payload);
    void onSearchStart(engine::Payload payload);
    /// Drops the search target when the searched monster is about to die.
    void onMonsterPlayDead(engine::Payload payload);
    /// Whether the search button took the tap.
    bool onClick(engine::Touch* touch);

private:
    engine::Widget* rootWidget = nullptr;
};
