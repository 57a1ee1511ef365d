#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/SceneLayers.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/Geometry.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class ColorLayer;
}
class MarchQueue;
class TileData;
class WorldMapLayer;
class WorldWindow;

/// The one layer over the world map that shows at most one small window: a tapped tile's or march's, a scouting or
/// reinforcement target's, the march avatar choice or the bookmark window. It turns a tap on the map into the window
/// that fits, places the windows, closes them on a tap beside them and routes the taps inside to their handlers.
class WorldWindowLayer : public TouchChainNodeLayer, public SceneWorldWindows {
public:
    /// The child tag of the one tile or march window, and of the bookmark window.
    static constexpr int32_t kWindowTag = 999;
    static constexpr int32_t kBookmarkWindowTag = 1000;
    static constexpr int32_t kWindowZOrder = 9999;

    static WorldWindowLayer* create();
    ~WorldWindowLayer() override;
    bool init();

    bool touchesBegan(const engine::Touches& touches, engine::Event* event) override;
    bool touchesEnded(const engine::Touches& touches, engine::Event* event) override;
    bool isWindowShowing() override;
    /// Hides the window that it shows, as a tap beside it does; false when it shows none.
    bool closeOnBackKey() override;
    bool onClick(engine::Touch* touch) override;
    int32_t getClickFlag() const { return clickFlag_; }
    void setClickFlag(int32_t flag) { clickFlag_ = flag; }

    /// A tap on the world map: the cached tile of the position (null when none is cached) and the position (x, y,
    /// server id).
    void initWindow(const std::shared_ptr<TileData>& tile, engine::Vec3 position);
    /// The kingdom city window for a wonder, the factory's window for any other tile.
    void showTileWindow(TileData& tile);
    /// The kingdom city window for a kingdom city, else as showTileWindow.
    void showCityWindow(TileData& tile);
    void showEmptyWindow(engine::Vec3 position);
    /// Places a window over the map and shows the layer.
    void showWindow(WorldWindow* window);
    void showMarchWindow(MarchQueue& march);
    /// The window of the player's busy march; whether it opened.
    bool showMarchWindow(int32_t queueId);
    /// The window of a busy march on the map, by its global id; whether it opened.
    bool showMarchWindow(const std::string& globalId);
    void showScoutWindow(int64_t tileId);
    /// Asks for the tile first, and shows its reinforcement window once the tile has come.
    void showReinforceWindow(int64_t tileId);
    void showMoveCityWindow(engine::Vec3 position, int32_t itemId);
    void showSelfMarchAvatarSelectWindow(MarchQueue& march, const std::vector<int32_t>& avatarIds);
    void showBookmarkWindow(engine::Vec3 position);
    void hideAllWindows();

    /// Whether a window other than a march window is shown: the map then does not scroll.
    bool hasWindow();
    bool hasBookmarkWindow();

    static WorldMapLayer* getMapLayer();

private:
    /// The window of the player's own tile types in the layer's place, made with `Window::create()`.
    template <class Window>
    void showTileWindow(int64_t tileId);
    WorldWindow* shownWindow() const;
    bool isOnWindow(const engine::Touches& touches) const;
    /// Whether the touch lies on the bookmark window or the shown tile or march window.
    bool isOnShownWindow(engine::Touch* touch);
    void placeWindow(engine::Node* window);

    void onMarchStarted(engine::Payload payload);
    void showReinforceWindowOnUpdated(engine::Payload payload);
    void onReinforceWaitEnded(engine::Payload payload);
    void onReinforceWaitTimedOut(engine::Payload payload);

    int32_t clickFlag_ = 1;
    engine::Widget* bookmarkWindow_ = nullptr;
    /// Shown, with the busy mark over it, while a reinforcement target's tile is on its way.
    engine::ColorLayer* maskLayer_ = nullptr;
    /// The tile that the reinforcement wait is for; 0 when there is none.
    int64_t reinforceTileId_ = 0;
};

/// The entry of a battle server's war zone, which its gate item opens: whether the position's kingdom asks for one
/// that the player has not yet used. The buy-and-use dialog then sells the item and moves the city there, after the
/// stronghold-level limits (`checkLevels`) or the peace-shield question (`checkShield`).
bool needsBattleServerGate();
void enterBattleServer(engine::Vec3 position, bool checkLevels, bool checkShield);
