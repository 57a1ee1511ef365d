#pragma once

#include "Classes/View/World/Window/WorldWindow.h"

/// What a slain monster left on its tile: the spoils' name, what they are and how much is left. The common popup
/// layer shows it again when the spoils' information closes.
class WorldMonsterResourceWindow : public WorldTileWindow {
public:
    CREATE_WITH_INIT(WorldMonsterResourceWindow)
    bool init();

    bool onCloseClick(engine::Touch* touch) override;
    bool onClick(engine::Touch* /*touch*/) override { return false; }
    void showWindow(TileData& tile) override;
    /// How much taller than its layout the window has grown; the layer moves it up by half of it.
    float getDeltaHeight() const { return deltaHeight_; }

private:
    float deltaHeight_ = 1.0F;
};
