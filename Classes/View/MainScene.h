#pragma once

#include <cstdint>
#include <functional>

#include "Classes/View/SceneLayers.h"
#include "Classes/View/Screens/MainSceneScreens.h"
#include "Classes/View/TapGesture.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Scene/Layer.h"

namespace engine {
class Camera;
class Light;
}  // namespace engine

class ArmatureWidget;
class PopupLayer;

class MainScene;

/// Tells the tutorial's idle hint that the player touched the scene in this mode.
void publishIdleGuideUserTouch(int32_t mode);
/// Runs the action on the main scene at the start of the next frame, if there is a main scene then.
void queueMainSceneAction(std::function<void(MainScene&)> action);

/// The one layer that runs after loading: the owner of the top touch chain, the host of every screen and the switch
/// between the city, the world map, the kingdom map and the server map. Each layer that it hosts has one number that
/// is its touch-chain priority, its z-order and its tag.
class MainScene : public engine::Layer, public TouchChainOwner {
public:
    enum SceneMode : int32_t { kCityMode = 0, kWorldMapMode = 1, kKingdomMapMode = 2, kServerMapMode = 3 };

    static constexpr int32_t kVillageLayerNumber = 2;
    static constexpr int32_t kVillageParticleLayerNumber = 3;
    static constexpr int32_t kWorldMapLayerNumber = 4;
    static constexpr int32_t kKingdomMapLayerNumber = 5;
    static constexpr int32_t kServerMapLayerNumber = 6;
    /// Full-screen UI layers have numbers in this range; openLayer() uses the even numbers of the next.
    static constexpr int32_t kFirstUILayerNumber = 11;
    static constexpr int32_t kLastUILayerNumber = 8999;
    static constexpr int32_t kFirstOpenedLayerNumber = 2000;
    static constexpr int32_t kLastOpenedLayerNumber = 7998;
    static constexpr int32_t kTopBarNumber = 9001;
    static constexpr int32_t kMenuLayerNumber = 9010;
    static constexpr int32_t kMenuBottomLayerNumber = 9011;
    /// The world windows have this z-order and priority, but no tag.
    static constexpr int32_t kWorldWindowLayerNumber = 10000;
    static constexpr int32_t kWorldSearchWindowNumber = 20035;
    static constexpr int32_t kPopupLayerNumber = 30000;
    static constexpr int32_t kGuideLayerNumber = 39999;
    /// The clouds are a plain child over everything, outside the touch chain.
    static constexpr int32_t kCloudsZOrder = 60000;
    /// The flags of the scene's own cameras: the perspective one and the orthographic one for popups.
    static constexpr uint16_t kPerspectiveCameraFlag = 8;
    static constexpr uint16_t kUICameraFlag = 16;
    /// The camera that draws the heroes' models, those of camera mask kPerspectiveCameraFlag, over the scene's own
    /// view.
    static engine::Camera* createPerspectiveCamera();

    MainScene();
    ~MainScene() override;
    CREATE_WITH_INIT(MainScene)

    bool init();
    void update(float dt) override;

    void onTouchesBegan(const engine::Touches& touches, engine::Event* event) override;
    void onTouchesMoved(const engine::Touches& touches, engine::Event* event) override;
    void onTouchesEnded(const engine::Touches& touches, engine::Event* event) override;
    void onTouchesCancelled(const engine::Touches& touches, engine::Event* event) override;

    /// While paused, the scene drops every touch.
    void pauseGame() { touchEnabled_ = false; }
    void resumeGame() { touchEnabled_ = true; }
    void setTouchChainEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchChainEnabled() const { return touchEnabled_; }
    SceneMode getSceneMode() const { return sceneMode_; }
    void setSceneMode(SceneMode mode) { sceneMode_ = mode; }
    /// The client time, in milliseconds, at which the scene became ready; 0 before.
    int64_t getInitTime() const { return initTime_; }
    bool isReady() const { return ready_; }

    /// While set, began and ended touches reach no screen: the menus set it while the clouds play.
    void setInTransition(bool transition) { transition_ = transition; }
    bool isInTransition() const { return transition_; }
    ArmatureWidget* getCloudsArmature() const { return clouds_; }

    SceneMainMenu* getMenuLayer() const { return menuLayer_.layer; }
    SceneBottomMenu* getMenuBottomLayer() const { return menuBottomLayer_.layer; }
    SceneTopBar* getUIMenuTopLayer() const { return topBar_.layer; }
    /// The top bar must exist.
    void setUIMenuTopLayerPos(float offset);
    PopupLayer* getPopupLayer() const { return popupLayer_.layer; }
    /// The popup layer, made now when the scene's second stage has not made it yet, so that a window asked for in
    /// the scene's first second is shown and not lost.
    PopupLayer* createPopupLayer();
    /// The city, without creating it: null when child 2 is not the city.
    SceneCityMap* getVillageLayer();
    SceneTutorial* getGuideLayer();

    // The maps, created when missing.
    SceneCityMap* createVillageLayer();
    SceneCityParticles* getVillageParticleLayer();
    SceneWorldMap* getWorldMapLayer();
    SceneKingdomMap* getKingdomMapLayer();
    SceneServerMap* getServerMapLayer();

    void switchToCityMode();
    /// The tile (x, y, server id) to centre on; (0, 0, 0) is the player's city.
    void switchToWorldMode(engine::Vec3 position);
    void switchToKingdomMapMode();
    void switchToServerMapMode();
    void switchToNextMode();
    void doSwitchToMode(SceneMode mode, engine::Vec3 position);

    /// Whether a full-screen UI layer is open.
    bool hasUILayers();
    /// Closes them all and returns to the main view.
    void closeUILayers();
    /// The current map with its menus.
    void showMenuLayer();
    void showWorldMapAllMenu();
    /// Opens a layer over the current map under the next rolling number.
    void openLayer(TouchChainNode* node);
    void closeWorldSearchWindow();
    void menuTopTouchClick(engine::Touch* touch);
    /// Drops the main menu for the mini-game; showMenuLayer() makes a new one.
    void delayDeleteVillage(float dt);

    /// The hero screens set it while their 3D camera is open.
    void setUseUICamera(bool use) { useUICamera_ = use; }
    /// Whether popups and dialogs are drawn by the UI camera.
    bool isUseUICamera() const;

    /// Shows the layer and lets it take touches; hiding does the opposite.
    static void showLayer(TouchChainNode* node);
    static void hideLayer(TouchChainNode* node);

#include "Classes/View/Screens/MainSceneScreens.inc"

private:
    // Start stages: the maps and menus at once, the popup layer, cameras and lights a second later.
    void delayShowAni(float dt);
    void delayShowAni2(float dt);
    void showConsentWindowIfDue();
    void reshowGuideAndPopup();
    void addHosted(TouchChainNode* node, int32_t number, bool tagged = true);
    /// Where a child of this number is drawn among the others: by the order of the tree, or, for the layer of small
    /// shared windows, the popup layer and the layers over them, as a piece after the guide's shade.
    static void placeInDrawOrder(engine::Node* node, int32_t number);
    void removeHosted(TouchChainNode* node);
    void createMenuLayer();
    /// The map of the child with that number, or a new one from its factory; shown and in the chain.
    template <class Role>
    SceneLayer<Role>& getMap(SceneLayer<Role>& member, int32_t number, bool beforeMenu);
    void endSwitch();
    void leaveWorldMap();

    ArmatureWidget* clouds_ = nullptr;
    bool transition_ = false;
    SceneLayer<SceneMainMenu> menuLayer_;
    SceneLayer<SceneBottomMenu> menuBottomLayer_;
    SceneLayer<SceneTopBar> topBar_;
    SceneLayer<SceneCityMap> villageLayer_;
    SceneLayer<SceneCityParticles> villageParticleLayer_;
    SceneLayer<PopupLayer> popupLayer_;
    SceneLayer<SceneTutorial> guideLayer_;
    SceneLayer<SceneWorldMap> worldMapLayer_;
    SceneLayer<SceneKingdomMap> kingdomMapLayer_;
    SceneLayer<SceneServerMap> serverMapLayer_;
    SceneLayer<SceneWorldWindows> worldWindowLayer_;
    bool ready_ = false;
    SceneMode sceneMode_ = kCityMode;
    bool touchEnabled_ = true;
    /// What lay under the finger as the tap being played went down.
    TapGesture gesture_;
    int64_t initTime_ = 0;
    int32_t rollingLayerTag_ = 0;
    bool useUICamera_ = false;
    engine::Ref<engine::Light> ambientLight_;
    engine::Ref<engine::Light> directionalLight_;
};
