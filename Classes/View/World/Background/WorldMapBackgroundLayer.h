#pragma once

#include <cstdint>
#include <optional>

#include "Classes/View/Widget/ZoomScrollLayer.h"
#include "Classes/View/World/Background/WorldMapBackdropSprite.h"
#include "Engine/Core/NotificationCenter.h"

class MapScrollView;
class WorldMapAnimationLayer;
class WorldMapCarmackLayer;
class WorldMapDataAreaLayer;
class WorldMapLayer;
namespace engine {
class Sprite;
}

/// The zoomable, draggable world map in the world screen. Its scroll view holds one container with every drawing node
/// of the map at fixed z-orders, and the three content layers: the terrain grid, the tile contents and the marches.
/// Every frame it decides whether the map may be dragged, shows the coordinate line, lets the content layers follow the
/// screen centre in turn and subscribes the blocks in view when nothing else is pending.
class WorldMapBackgroundLayer : public ZoomScrollLayer {
public:
    /// The local z-orders of the nodes in the container.
    enum NodeZOrder : int32_t {
        kBackgroundZ = 10,
        kTerrainZ = 100,
        kSearchPointerZ = 101,
        kCarmackZ = 201,
        kDataZ = 300,
        kDataLevelZ = 310,
        kMonsterZ = 311,
        kRescueMiniZ = 312,
        kShieldZ = 400,
        kFootprintZ = 500,
        kLabelBackgroundZ = 600,
        kMonsterWidgetZ = 609,
        kLabelZ = 610,
        kAnimationZ = 700,
        kFloatIconZ = 800,
        kDarkZ = 900,
    };
    static constexpr int32_t kContainerZ = 500;
    /// Between two passes of the terrain grid or of the marches, in ms.
    static constexpr int64_t kPassIntervalMs = 50;
    static constexpr float kTopInset = 75;
    static constexpr float kBottomInset = 150;

    WorldMapBackgroundLayer();
    CREATE_WITH_INIT(WorldMapBackgroundLayer)
    virtual bool init();
    void update(float deltaTime) override;
    bool onGuideClick(engine::Touch* touch) override;
    using TouchChainNode::getUIButton;
    virtual engine::Widget* getUIButton(int32_t tag);
    bool onClick(engine::Touch* /*touch*/) override { return false; }
    engine::PanZoomView* createScrollView() override;
    /// The picture behind the map, which leaves out what the map's background pictures cover.
    WorldMapBackdropSprite* getBackdrop() const { return backdrop; }

    void goTo(engine::Vec3 tile, bool requestNow);
    void goTo(engine::Vec3 tile, float duration, float scale, bool pendingRefresh);
    void goToHome(bool requestNow);
    void showMoveCity(engine::Vec3 from, engine::Vec3 to);
    void centerMoveToTile(engine::Vec3 tile, float duration);
    void centerMoveToTileData(engine::Vec3 tile) { centerMoveToTile(tile, 0); }
    void testcenterMoveToTileData(engine::Vec3 tile, float duration, bool flag);
    void showAllScreen();
    void showNormalScreen();
    bool showMapAreas(bool force);
    bool showMapAreasFromKingDomMap();
    bool showMapDatas();
    bool showMapAnimations();
    /// Creates the three content layers and their nodes once, when the layer is ready.
    void initMapAreas();

    engine::Vec3 getTile(engine::Vec2 viewPoint);
    engine::Vec3 getScreenCenterCoordinate();
    engine::Vec2 getScreenCenterPos();
    engine::Vec2 getShowTileCenterPos() const;
    bool isHomeShowing();
    WorldMapCarmackLayer* getCarmackLayer() const { return carmackLayer; }
    /// Null until the first map-area pass.
    WorldMapAnimationLayer* getAnimationLayer() const { return animationLayer; }
    WorldMapDataAreaLayer* getDataAreaLayer() const { return dataAreaLayer; }
    engine::Sprite* getBatchNodeContainer() const { return batchNodeContainer; }
    WorldMapLayer* getMapLayer() const;
    engine::Node* getSearchPointerFromMapDataAreaLayer() const;
    MapScrollView* getMapScrollView() const;
    void setBGMoveFalg(bool flag) { bgMoveFlag = flag; }
    void setWndFalg(bool flag) { wndFlag = flag; }
    /// Set while a march window keeps the map centred on its march: the map's own moves then show no mark of work.
    void setMarchFollowFlag(bool flag) { marchFollowFlag = flag; }
    bool getMarchFollowFlag() const { return marchFollowFlag; }

    void addRequestingSprite();
    void removeRequestingSprite();
    void doShowCoordinate();
    void doHideCoordinate();

    engine::Node* getBackgroundNode() const { return backgroundNode; }
    engine::Node* getTerrainNode() const { return terrainNode; }
    engine::Node* getDarkNode() const { return darkNode; }
    bool isReady() const { return ready; }

protected:
    void drawTree(engine::Renderer& renderer, const engine::Transform& transform) override;

private:
    /// The band of the backdrop, in its own points, that the opaque background pictures of the map cover in the scroll
    /// view, within a margin; none where they leave any of the view open.
    std::optional<WorldMapBackdropSprite::Band> coveredBackdropBand() const;
    /// A plain node in the container with the map's size, at the z-order.
    engine::Node* initNode(engine::Node*& node, int32_t zOrder);
    void initBackgroundBatchNode() { initNode(backgroundNode, kBackgroundZ); }
    void initSpriteBatchNode() { initNode(terrainNode, kTerrainZ); }
    void initDarkSpriteBatchNode() { initNode(darkNode, kDarkZ); }
    void initDataSpriteBatchNode() { initNode(dataSpriteNode, kDataZ); }
    void initDataLevelSpriteBatchNode() { initNode(dataLevelNode, kDataLevelZ); }
    void initDownloadSpriteBatchNode() { initNode(downloadSpriteNode, kDataZ); }
    void initShieldSpriteBatchNode() { initNode(shieldNode, kShieldZ); }
    void initFloatIconSpriteBatchNode() { initNode(floatIconNode, kFloatIconZ); }
    void initLabelBGBatchNode() { initNode(labelBackgroundNode, kLabelBackgroundZ); }
    void initLabelBatchNode() { initNode(labelNode, kLabelZ); }
    void initMonsterBatchNode() { initNode(monsterNode, kMonsterZ); }
    void initMonsterWidgetBatchNode() { initNode(monsterWidgetNode, kMonsterWidgetZ); }
    void initMonsterNameLabelBatchNode() { initNode(monsterNameNode, kLabelZ); }
    void initSearchPointerBatchNode() { initNode(searchPointerNode, kSearchPointerZ); }
    void initNewTypeRescueMiniBatchNode() { initNode(rescueMiniNode, kRescueMiniZ); }
    void initNewTypeRescueMiniArmatureBatchNode() { initNode(rescueMiniArmatureNode, kRescueMiniZ); }
    void initAnimationSpriteBatchNode() { initNode(animationSpriteNode, kAnimationZ); }
    void initAnimationLabelBatchNode() { initNode(animationLabelNode, kAnimationZ); }
    void initFootprintBatchNode() { initNode(footprintNode, kFootprintZ); }
    void initAnimationHeadAvatarMarchBatchNode() { initNode(headAvatarMarchNode, kAnimationZ); }

    /// Moves the scroll view's content offset up or down as the screen mode changes.
    void shiftContentOffsetY(float upper, float lower, float otherwise);
    bool scrollViewMoving();
    /// The view centre, ahead of the motion while the map moves.
    engine::Vec2 anticipatedCentre();

    void onMarchStarted(engine::Payload payload);
    void onMoveCityUpdated(engine::Payload payload);
    void onStrongholdUpdated(engine::Payload payload);
    void onMainSceneModeSwitched(engine::Payload payload);

    bool centreUnchanged = false;
    int32_t refreshAfterMoveDone = 0;
    engine::Size cellSize{256, 128};
    engine::Size mapSizeInCells{25344, 50688};
    engine::Sprite* batchNodeContainer = nullptr;
    WorldMapAnimationLayer* animationLayer = nullptr;
    bool ready = false;
    engine::Sprite* requestingSprite = nullptr;
    bool wasMoving = false;
    engine::Node* backgroundNode = nullptr;
    engine::Node* terrainNode = nullptr;
    engine::Node* darkNode = nullptr;
    engine::Node* dataSpriteNode = nullptr;
    engine::Node* dataLevelNode = nullptr;
    engine::Node* downloadSpriteNode = nullptr;
    engine::Node* shieldNode = nullptr;
    engine::Node* floatIconNode = nullptr;
    engine::Node* labelBackgroundNode = nullptr;
    engine::Node* labelNode = nullptr;
    engine::Node* monsterNode = nullptr;
    engine::Node* monsterWidgetNode = nullptr;
    engine::Node* monsterNameNode = nullptr;
    engine::Node* searchPointerNode = nullptr;
    engine::Node* rescueMiniNode = nullptr;
    engine::Node* rescueMiniArmatureNode = nullptr;
    engine::Node* animationSpriteNode = nullptr;
    engine::Node* animationLabelNode = nullptr;
    engine::Node* footprintNode = nullptr;
    engine::Node* headAvatarMarchNode = nullptr;
    WorldMapCarmackLayer* carmackLayer = nullptr;
    WorldMapBackdropSprite* backdrop = nullptr;
    WorldMapDataAreaLayer* dataAreaLayer = nullptr;
    engine::Vec2 requestingSpritePos{50, 180};
    int64_t lastShowMapAreasTime = 0;
    int64_t lastShowMapAnimationsTime = 0;
    engine::Vec3 lastCentreTile;
    int32_t tick = 0;
    bool bgMoveFlag = true;
    bool wndFlag = true;
    bool marchFollowFlag = false;
    bool animatedMovePending = false;
};
