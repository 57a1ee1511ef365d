#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/Widget/UIWidget.h"

class TileData;

/// The base of every small window that the world window layer shows over the world map: it keeps the shown tile and
/// holds the map still while a finger that began on it is down.
class WorldWindow : public UIWidget {
public:
    void onExit() override;

    /// Holds the map still; the window takes the touch.
    virtual bool onTouchBegan(engine::Touch* touch);
    virtual void onTouchMoved(engine::Touch* touch);
    /// Lets the map scroll again.
    virtual void onTouchEnded(engine::Touch* touch);

    // The window layer asks a tap that hit the window, in this order: the first true answer of the first three
    // decides (open the bookmark window for the tile; close; act and close), and the last says whether the layer
    // still takes the touch.
    virtual bool onBookmarkClick(engine::Touch* /*touch*/) { return false; }
    virtual bool onCloseClick(engine::Touch* touch) = 0;
    virtual bool onClick(engine::Touch* touch) = 0;
    virtual bool isClickInWnd(engine::Touch* /*touch*/) { return true; }
    virtual bool isInGuide() { return false; }
    virtual bool onGuideClick(engine::Touch* /*touch*/) { return false; }
    /// The button that the tutorial's step points at in this window.
    virtual engine::Widget* getUIButton(int32_t* /*index*/) { return nullptr; }

    /// Whether the world map may scroll: false holds it while a finger rests on a window. Only in world mode.
    static void setSceneTouchMove(bool released);

    int64_t getTileId() const { return tileId_; }
    int32_t getX() const { return x_; }
    int32_t getY() const { return y_; }
    int32_t getServerId() const { return serverId_; }
    /// The shown tile: its plane id, its kingdom-map position and its kingdom.
    void setTile(int64_t tileId, int32_t x, int32_t y, int32_t serverId);

protected:
    void onTouch(engine::TouchPhase phase, engine::Touch* touch) override;

    // What the windows of a march share: they keep the map on the march while it moves, and close once it has ended.
    /// How many frames pass between two refreshes of a march window's countdown.
    static constexpr int32_t kMarchRefreshFrames = 5;
    /// Keeps the map centred on the march's figure, when the map draws it.
    static void followMarch(const std::string& globalId);
    /// Stops the window's frames and actions, lets the map go and closes every window of the layer.
    void endMarchWindow();

    int64_t tileId_ = 0;
    int32_t x_ = 0;
    int32_t y_ = 0;
    int32_t serverId_ = 0;
};

/// The number that players read for a kingdom: its battle-server row's shown number, or the server id itself for a
/// kingdom without a row.
int32_t kingdomNumberShown(int32_t serverId);

/// The base of the windows about one tile, and the factory that chooses a tapped tile's window.
class WorldTileWindow : public WorldWindow {
public:
    /// Fills the window from the tile; runs once, right after creation.
    virtual void showWindow(TileData& tile) = 0;

    /// The window that the tile gets, made, given the tile and filled; null for a tile that gets none.
    static WorldTileWindow* getWorldTileWindow(TileData& tile);
};
