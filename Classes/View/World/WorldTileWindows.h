#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/View/Popup/PopupWindowWidget.h"
#include "Classes/View/Widget/ScrollLayer.h"

class TileData;

/// Until the world windows of the map stand, the windows that the common popup layer shows for a monster, a monster's
/// resource and the captives of a tile are plain popup windows.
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

class NewWorldMonsterWindow : public WorldPopupTileWindow {
public:
    CREATE_WITH_INIT(NewWorldMonsterWindow)
    void showWindow(const std::shared_ptr<TileData>& tile) override;
    bool isInGuide() override;

private:
    /// The tutorial step that the window answers; -1 for none.
    int32_t guideStepId_ = -1;
};

class WorldMonsterDetailWindow : public WorldPopupTileWindow {
public:
    CREATE_WITH_INIT(WorldMonsterDetailWindow)
    void showWindow(const std::shared_ptr<TileData>& tile) override;
};

class WorldMonsterResourceWindow : public WorldPopupTileWindow {
public:
    CREATE_WITH_INIT(WorldMonsterResourceWindow)
    void showWindow(const std::shared_ptr<TileData>& tile) override;
    /// How much taller than its layout the window has grown.
    float getDeltaHeight() const { return deltaHeight_; }

private:
    float deltaHeight_ = 0;
};

/// The heroes held captive at a tile.
class WorldCaptruedHeroWindowScrollLayer : public ScrollLayer {
public:
    CREATE_WITH_INIT(WorldCaptruedHeroWindowScrollLayer)
    bool init() { return true; }
    void showHeroList(int32_t serverId, const std::string& occupied);
    bool onClick(engine::Touch* /*touch*/) override { return false; }
};
