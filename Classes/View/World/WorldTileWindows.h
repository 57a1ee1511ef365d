#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/View/Popup/PopupWindowWidget.h"
#include "Classes/View/Widget/ScrollLayer.h"

class AllianceWarData;
class MarchQueue;
class TileData;

/// Until the world windows of the map stand, the window that the common popup layer shows for an alliance war's
/// reinforcement is a plain popup window.
class WorldPopupWindow : public PopupWindowWidget {
public:
    virtual bool onBookmarkClick(engine::Touch* /*touch*/) { return false; }
    virtual bool isClickInWnd(engine::Touch* /*touch*/) { return true; }
    /// Whether the touch is on the close control.
    virtual bool onCloseClick(engine::Touch* touch) { return canBeClosed(touch); }
    /// Whether the window took the touch.
    virtual bool onClick(engine::Touch* touch) { return buttonClicked(touch); }
    virtual bool isInGuide() { return false; }
    virtual bool onGuideClick(engine::Touch* /*touch*/) { return false; }
    virtual engine::Widget* getUIButton(int32_t* /*index*/) { return nullptr; }
};

/// A window about one tile.
class WorldPopupTileWindow : public WorldPopupWindow {
public:
    virtual void showWindow(const std::shared_ptr<TileData>& tile);

protected:
    std::shared_ptr<TileData> tile_;
};

class WorldReinforceWindow : public WorldPopupTileWindow {
public:
    CREATE_WITH_INIT(WorldReinforceWindow)
    using WorldPopupTileWindow::showWindow;
    void showWindow(const std::shared_ptr<AllianceWarData>& war);
};

/// The list of a march's or a tile's troops.
class WorldTroopWindowScrollLayer : public ScrollLayer {
public:
    CREATE_WITH_INIT(WorldTroopWindowScrollLayer)
    bool init() { return true; }
    void showTroop(const std::shared_ptr<MarchQueue>& march);
    void showTroop(const std::shared_ptr<TileData>& tile);
    bool onClick(engine::Touch* /*touch*/) override { return false; }

private:
    void showLines(const std::vector<std::string>& lines);
};
