#pragma once

#include "Classes/View/World/Window/WorldWindow.h"

/// What a monster is: its name and six short paragraphs about hunting it. The common popup layer shows it over the
/// monster's window, which its close brings back.
class WorldMonsterDetailWindow : public WorldTileWindow {
public:
    CREATE_WITH_INIT(WorldMonsterDetailWindow)
    bool init();

    /// Only the close button closes it.
    bool onCloseClick(engine::Touch* touch) override;
    /// Every other tap is the layer's.
    bool onClick(engine::Touch* /*touch*/) override { return false; }
    /// For a monster that has its row; anything else leaves the texts as they were.
    void showWindow(TileData& tile) override;
};
