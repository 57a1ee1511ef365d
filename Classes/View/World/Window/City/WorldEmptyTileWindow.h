#pragma once

#include "Classes/View/CreateScreen.h"
#include "Classes/View/World/Window/WorldWindow.h"
#include "Engine/Core/Geometry.h"

/// The window of a free tile: its ground, its kingdom and place, and the move of the city there or a camp on it.
class WorldEmptyTileWindow : public WorldWindow {
public:
    static constexpr char kLayout[] = "new/world_map_19_1";

    static WorldEmptyTileWindow* create() { return createScreen<WorldEmptyTileWindow>(); }

    bool init();
    bool onBookmarkClick(engine::Touch* touch) override;
    bool onCloseClick(engine::Touch* touch) override;
    bool onClick(engine::Touch* touch) override;
    /// Fills the window for the tile (x, y, server id).
    virtual void showWindow(engine::Vec3 position);

private:
    engine::Vec3 position() const;
};
