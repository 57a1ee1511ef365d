#pragma once

#include "Classes/View/CreateScreen.h"
#include "Classes/View/World/Window/WorldWindow.h"

/// The window of a camp of an ally: its lord's card and the way to the lord's profile.
class WorldFriendCampWindow : public WorldTileWindow {
public:
    static constexpr char kLayout[] = "new/world_map_23_1";

    static WorldFriendCampWindow* create() { return createScreen<WorldFriendCampWindow>(); }
    ~WorldFriendCampWindow() override;

    bool init();
    bool onBookmarkClick(engine::Touch* touch) override;
    bool onCloseClick(engine::Touch* touch) override;
    bool onClick(engine::Touch* touch) override;
    void showWindow(TileData& tile) override;

private:
    engine::Widget* profilePanel_ = nullptr;
};
