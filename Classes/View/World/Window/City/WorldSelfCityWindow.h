#pragma once

#include "Classes/View/CreateScreen.h"
#include "Classes/View/World/Window/WorldWindow.h"

/// The window of the player's own city or camp: the player's card, and the way into the city, or the recall and the
/// troops of a camp.
class WorldSelfCityWindow : public WorldTileWindow {
public:
    static constexpr char kLayout[] = "new/world_map_20_1";
    /// The city window's height, whatever the layout's.
    static constexpr float kCityHeight = 400;

    static WorldSelfCityWindow* create() { return createScreen<WorldSelfCityWindow>(); }
    ~WorldSelfCityWindow() override;

    bool init();
    bool onBookmarkClick(engine::Touch* touch) override;
    bool onCloseClick(engine::Touch* touch) override;
    bool onClick(engine::Touch* touch) override;
    void showWindow(TileData& tile) override;

    bool isCamp() const { return camp_ != 0; }

private:
    engine::Widget* enterCityPanel_ = nullptr;
    engine::Widget* recallPanel_ = nullptr;
    engine::Widget* troopsPanel_ = nullptr;
    int32_t camp_ = 0;
};
