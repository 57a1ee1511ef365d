#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/SceneLayers.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

class AsyncImageLoader;
class MainScene;
class WorldMapBackgroundLayer;

/// The world screen of the main scene. It loads the world's sprite sheets, makes the zoomable map once they are in,
/// replays a move that came before the map, turns a tap on the map into a march window or the tile-clicked
/// notification, opens tile windows when the terrain asks for them, and drives the world part of the idle guide and of
/// the tutorial. Other screens reach the world map through it.
class WorldMapLayer : public TouchChainMiddleLayer, public SceneWorldMap {
public:
    static constexpr int32_t kMapAtlases = 3;
    static constexpr int32_t kClickSound = 35052;

    WorldMapLayer();
    CREATE_WITH_INIT(WorldMapLayer)
    bool onClick(engine::Touch* touch) override;
    void onShow() override;
    void onHide() override;
    bool isInGuide() override;
    virtual bool init();
    void update(float deltaTime) override;
    bool isGuide() override;
    bool onGuideClick(engine::Touch* touch) override;
    using TouchChainNode::getUIButton;
    virtual engine::Widget* getUIButton(int32_t tag);

    WorldMapBackgroundLayer* getBackgroundLayer() const { return backgroundLayer; }
    SceneWorldWindows* getWindowLayer() const { return windowLayer; }
    void setWindowLayer(SceneWorldWindows* windows) override { windowLayer = windows; }
    void goTo(engine::Vec3 tile, bool requestNow, bool flag) override;
    void goTo(engine::Vec3 tile, float duration, bool pendingRefresh);
    void goToHome(bool requestNow);
    void showMoveCity(engine::Vec3 from, engine::Vec3 to);
    void showAllScreen() override;
    void showNormalScreen() override;
    bool isHomeShowing();
    engine::Vec3 getScreenCenterCoordinate();
    engine::Vec2 getScreenCenterPos();
    void setBGMoveFalg(bool canMove) override;
    void setWndFalg(bool flag);
    MainScene* getMainScene();

    /// A tile's details were asked for and have not come; a request holds the next one back for 30 s at most.
    bool isTileDetailRequested() const;
    int32_t getIdleGuideSeconds() const { return idleGuideSeconds; }

private:
    void initResource();
    void loadingDataResourceFinished();
    void loadingMapResourceFinished();
    void afterResourceInited();
    void updateIdleGuide();
    bool hasPendingGoTo() const;

    void onShowTileWindow(engine::Payload payload);
    void onIdleGuideUserTouchEvent(engine::Payload payload);
    void onShowClickedTileWindow(engine::Payload payload);

    int32_t mapAtlasCount = 0;
    int32_t dataAtlasCount = 0;
    WorldMapBackgroundLayer* backgroundLayer = nullptr;
    SceneWorldWindows* windowLayer = nullptr;
    engine::Vec3 pendingGoToTile;
    engine::Vec3 pendingMoveFrom;
    engine::Vec3 pendingMoveTo;
    std::vector<std::shared_ptr<AsyncImageLoader>> imageLoaders;
    int64_t lastTouchTime = 0;
    int32_t idleGuideSeconds = 0;
    bool tileDetailRequested = false;
    /// Client milliseconds.
    int64_t tileDetailRequestedAt = 0;
    int32_t guideButtonStepId = -1;
};
