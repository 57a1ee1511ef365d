#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/Plugin/Value.h"
#include "Classes/View/Main/VillageAmbience.h"
#include "Classes/View/SceneLayers.h"
#include "Classes/View/Widget/ZoomScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

class Building;
class BuildingOperateLayer;
class BuildingPositionSprite;
class ArmatureWidget;
class BuildingShapeSprite;
class BuildingSprite;
class CityBuildingNameWidget;
class MainScene;
class NewTutorialConfig;
class ShaderShadeHighLight;
class TameBeastWidget;
class VillageGuideAnimationLayer;
namespace engine {
class ImageView;
class ParallaxNode;
class ProgressTimer;
class Sprite;
class Widget;
}  // namespace engine

/// The player's city: a map that pans and zooms over six background tiles, with a sprite for every plot, every
/// building and every piece of the wall. Lower on the map is drawn in front. The tutorial moves its camera, and the
/// menu puts it into the edit mode in which buildings swap places.
class VillageLayer : public ZoomScrollLayer, public SceneCityMap {
public:
    enum Mode : int32_t { Normal = 0, EditRequested = 1, Edit = 2, Swap = 3 };

    /// How long the city's view takes to move to what it shows.
    static constexpr float kCameraSeconds = 0.3f;
    static constexpr int32_t kMountainZOrder = 0;
    static constexpr int32_t kBackgroundZOrder = 10;
    static constexpr int32_t kLowerAnimationZOrder = 11;
    static constexpr int32_t kMiddleAnimationZOrder = 12;
    static constexpr int32_t kBuildingZOrder = 13;
    static constexpr int32_t kUpperAnimationZOrder = 14;
    static constexpr int32_t kTopZOrder = 1300000000;
    static constexpr int32_t kLevelUpZOrder = 1400000001;
    static constexpr int32_t kOperateLayerZOrder = 1300000001;
    static constexpr int32_t kTileZOrder = 8;
    /// Inside the building node a figure's depth is this minus its map y.
    static constexpr int32_t kDepthBase = 1000010000;
    static constexpr int32_t kTameBeastDepthBase = 1000010020;
    static constexpr int32_t kChapterZOrder = 2147483640;
    static constexpr int32_t kHighlightTag = 10000;
    static constexpr int32_t kNameTag = 20121227;
    static constexpr int32_t kUnlockAnimationTag = 20211118;
    static constexpr int32_t kTameBeastTag = 20211201;
    static constexpr int32_t kFirstTile = 11;
    static constexpr int32_t kLastTile = 16;

    CREATE_WITH_INIT(VillageLayer)
    bool init();

    void update(float dt) override;
    bool touchesBegan(const engine::Touches& touches, engine::Event* event) override;
    bool touchesMoved(const engine::Touches& touches, engine::Event* event) override;
    bool touchesEnded(const engine::Touches& touches, engine::Event* event) override;
    bool onGuideClick(engine::Touch* touch) override;
    void onHide() override;
    void scrollViewDidScroll(engine::PanZoomView* view) override;
    void scrollViewDidZoom(engine::PanZoomView* view) override;
    bool onClick(engine::Touch* touch) override;
    bool inMovingOnClick(engine::Touch* touch) override;
    void changeScaleTo(float scale, bool animated) override;
    void centerMoveToByAnimated(engine::Vec2 point, bool animated) override;
    void centerMoveTo(engine::Vec2 point, int32_t serverId, bool animated) override;
    void centerMoveToInDuration(engine::Vec2 point, float duration) override;
    void centerMoveToAndChangeScaleInDuration(engine::Vec2 point, float scale, float duration) override;
    engine::PanZoomView* createScrollView() override;

    // Structure
    void initBackgroundSprite();
    /// Reads the ground tiles whose pixels went again in the background, before a move brings them into view.
    void readGroundAhead();
    void initBackground();
    void initPosition();
    void showBuildings();
    void updateBuildings();
    void initBuildingAnimation();
    MainScene* getMainScene();
    void setBGMoveFalg(bool canMove) override { bgMoveFlag = canMove; }
    /// The background tile's picture: the configured name with the tile's number put in place of its one "%d".
    static std::string backgroundTileName(const std::string& format, int32_t tile);
    /// The pictures of the ground's tiles that the configuration names and the content holds, by tile.
    static std::map<int32_t, std::string> findGroundTiles();
    /// Starts reading the ground's tiles in the background, for a city that is about to be built: the start-up does
    /// so while it waits for the server, so that the city's first frame does not wait for them.
    static void readGroundInBackground();

    // Queries of the tutorial and of guided taps
    BuildingSprite* getHighestLevelBuildingSprite(int32_t type);
    BuildingShapeSprite* getHighestLevelShapeSprite(int32_t type);
    void getBuildingPositionInfo(engine::Vec2& position, engine::Size& size, int32_t positionId);
    void getBuildingInfo(engine::Vec2& position, engine::Size& size, int32_t type);
    bool hasEffect();
    ShaderShadeHighLight* getHighLightEffect(engine::Sprite* sprite);

    // Reactions
    void onBuildingUpdated(engine::Payload payload);
    void onGoldStoreDepositCompleted(engine::Payload payload);
    void onBeastCageUnlockOkRefreshUI(engine::Payload payload);
    void onBuildingLevelUp(engine::Payload payload);
    void onGuideCameraPosition(engine::Payload payload);
    void onGuideCameraBuilding(engine::Payload payload);
    void onGuideCameraBuildingPosition(engine::Payload payload);
    void onEnterBuildingEditMode(engine::Payload) { changeMode(EditRequested); }
    void onExitBuildingEditMode(engine::Payload) { changeMode(Normal); }
    void onBuildingPosExchanged(engine::Payload) { changeMode(EditRequested); }
    void onAppDidEnterForeground(engine::Payload) { changeMode(Normal); }
    void onReconnect(engine::Payload) { changeMode(Normal); }
    void onIdleGuideUserTouchEvent(engine::Payload payload);
    void onHideOrShowBuildOperateLayerCallback(engine::Payload payload);

    // Taps handed to the sprites
    void showBuilding(const std::shared_ptr<Building>& building);
    void showBuildingSprite(BuildingSprite* sprite);
    void showBuildingPositionSprite(BuildingPositionSprite* sprite);
    void showBuildingShapeSprite(BuildingShapeSprite* sprite);

    void updateIdleGuide();

    // Ambient animations
    void delayShowAni(float);
    void initCityAnimation();
    void initStaticAnimation();
    void removeStaticAnimation();
    void addNewAnimation(int32_t id);
    void initMovingAnimation();
    void updateMovingAnimation(float dt);
    void initEagleAnimation();
    void updateEagleAnimation(float dt);
    void initStaticImage();
    void initRandomMovingAnimation();
    void updateRandomMovingAnimation(float dt);
    void doUpdateRandomMovingAnimation(float dt);
    void initNpcAnimation();
    void npcStartRun(int32_t eventId);
    void makeNpcPath(engine::Vec2 target);
    /// A tap while a character walks makes it run.
    void hurryRunners();
    void updateNpcMovingAnimation(float dt);
    void getAnimationPositionInfo(engine::Vec2& position, engine::Size& size, int32_t id);
    void moveCameraToAnimation(int32_t id);
    void initParticles();
    const VillageAmbience& getAmbience() const { return *ambience; }
    bool isNpcRunning() const { return npcRunning; }

    // City mini events, the bull-ox and the guide's hooks
    void initCityMiniAnimation();
    void onCityMiniEventDataUpdated(engine::Payload payload);
    void doingCityMiniEvent(int32_t eventId);
    int32_t moveCameraToCityMiniEventNpc();
    void onGuideCartoonPlay(engine::Payload payload);
    void onPlayShakeScreenActionCallback(engine::Payload payload);
    void onRefreshTameBullOXData(engine::Payload payload);
    void onHideOrShowGuideAnimationLayerCallback(engine::Payload payload);
    void onTameBullOXHarvestProductRewardCallback(engine::Payload payload);
    void onTameBullOXHideOrShowCityAnisCallback(engine::Payload payload);
    void updatePer4SecondForTameBullOX(float);
    void initGuideAnimationLayer();
    VillageGuideAnimationLayer* getGuideAnimationLayer() const { return guideAnimationLayer; }
    void getCityGuideAnimationInfo(engine::Vec2& position, engine::Size& size, int32_t kind);
    void updateTameBullOXStatus();
    void initTameBullOXStaticImage();
    void updateTameBullOXStaticImage();
    void initTamBullOXMovingAnimation();
    void updateTameBullOXMovingAnimation(float dt);
    void resetReInitUITameBullOXMovingAni();
    void resetTameBullOXAnisRes();
    void updateCheckBullOXDisapearTrigger();
    void updateLordQuestFlagStatus();
    bool isLoginGiftUnlocked() const { return loginGiftUnlocked; }
    bool isTameBullHarvestMarked() const { return tameBullHarvestMark; }
    void updateSeasonalAnimations();
    TameBeastWidget* getTameBeastWidget() const { return tameBeastWidget; }
    const std::map<int32_t, ArmatureWidget*>& getMiniEventFigures() const { return miniEventFigures; }
    /// The bull's harvest piles by the resource that each holds, each on the picture of its pile.
    const std::map<int32_t, ArmatureWidget*>& getHarvestPiles() const { return harvestAnimations; }

    // Touches
    void startInitCheckOpenHoldLogic();
    void checkTouchHoldLogic();
    void showCityBuildingNameUI();
    void clearCityBuildingNameUI();

    // Modes and camera
    bool canChangeToMode(Mode next) const;
    void changeMode(Mode next);
    void enterNormalMode();
    void enterEditMode();
    void enterSwapMode();
    void swapBuilding(int32_t positionId);
    void showOperateLayer(int32_t buildingId, int32_t positionId, const std::string& holdPosition, engine::Vec2 point);
    void hideOperateLayer(bool animated, bool restoreZoom);
    void updateOperateLayerScale();
    /// Picks the building to move in the edit mode.
    void selectBuilding(BuildingSprite* sprite);

    Mode getMode() const { return mode; }
    /// The building picked in the edit mode, while its sprite exists.
    BuildingSprite* getSelectedBuildingSprite() const;
    int32_t getSelectedBuildingId() const { return selectedBuildingId; }
    int32_t getGuideBuildingItemId() const { return guideBuildingItemId; }
    bool isBeastCageUnlockReady() const { return beastCageUnlockReady; }
    /// The plot of the beast cage, which wears the busy mark of the unlock that a tap on it asked for.
    BuildingPositionSprite* beastCagePlotSprite() const;
    float getMinScale() const { return minScale; }
    float getTopBorder() const { return topBorder; }
    float getBottomBorder() const { return bottomBorder; }

    engine::Node* getMountainNode() const { return mountainNode; }
    engine::Node* getBackgroundNode() const { return backgroundNode; }
    engine::Node* getLowerAnimationNode() const { return lowerAnimationNode; }
    engine::Node* getMiddleAnimationNode() const { return middleAnimationNode; }
    engine::Node* getBuildingNode() const { return buildingNode; }
    engine::Node* getUpperAnimationNode() const { return upperAnimationNode; }
    engine::Node* getTopNode() const { return topNode; }
    const std::map<int32_t, engine::ImageView*>& getBackgroundTiles() const { return backgroundTiles; }
    const std::map<int32_t, BuildingPositionSprite*>& getPlotSprites() const { return plotSprites; }
    const std::map<int32_t, BuildingSprite*>& getBuildingSprites() const { return buildingSprites; }
    const std::vector<BuildingShapeSprite*>& getWallSprites() const { return wallSprites; }
    /// A Facebook feed dialog is to be shown when the city is next in front.
    void setFeedDialogPending(bool pending) { feedDialogPending = pending; }

private:
    /// A map point's offset from the middle of the screen, which the tutorial's targets are measured from. The view
    /// itself lies between the menus, so its middle is off the screen's by half their difference.
    engine::Vec2 getScreenCenterOffset(engine::Vec2 mapPoint);
    /// The seen part of a figure of the city: its centre as an offset from the screen's centre, and its size.
    void getSeenPartInfo(engine::Vec2& position, engine::Size& size, const engine::Sprite& sprite);

    void initMargins();
    void initTameBeastWidget();
    void observeAll();
    /// The highlight up, the action, the highlight down; and taps wait meanwhile.
    void playTapHighlight(engine::Sprite* sprite, std::function<void()> action);
    void openBuildingWindow(const std::shared_ptr<Building>& building);
    void onBuildingTapped(const std::shared_ptr<Building>& building);
    void onPlotTapped(int32_t positionId);
    void showLockedAlert(int32_t plotBuilding, int32_t type);
    float guideScale(const ValueMap& payload);
    bool onSwapClick(engine::Touch* touch);
    bool onEditClick(engine::Touch* touch);
    bool onNormalClick(engine::Touch* touch);
    bool isIdleBlocked();
    /// The name label of a sprite, unless it has one already.
    CityBuildingNameWidget* addName(engine::Sprite* sprite, const std::string& name, engine::Vec2 at);
    /// In a go-to step whose setting names "para1" as its second part, the building type is the go-to quest's.
    static int32_t goToQuestBuildingType(const NewTutorialConfig& step, const std::string& setting, int32_t type);

    engine::ParallaxNode* mountainParallax = nullptr;
    engine::Node* mountainNode = nullptr;
    engine::Node* backgroundNode = nullptr;
    engine::Node* lowerAnimationNode = nullptr;
    engine::Node* middleAnimationNode = nullptr;
    engine::Node* buildingNode = nullptr;
    engine::Node* upperAnimationNode = nullptr;
    engine::Node* topNode = nullptr;

    std::map<int32_t, engine::ImageView*> backgroundTiles;
    std::map<int32_t, BuildingPositionSprite*> plotSprites;
    std::map<int32_t, BuildingSprite*> buildingSprites;
    std::vector<BuildingShapeSprite*> wallSprites;
    bool buildingsShown = false;
    Mode mode = Normal;
    /// The building picked in the edit mode, by id: its sprite is made anew with every change of the city.
    int32_t selectedBuildingId = 0;
    int32_t guideBuildingItemId = 0;
    int64_t idleGuideLastActivity = 0;
    int32_t idleGuideThreshold = 0;
    bool npcRunning = false;
    /// Clear while the unlock animation of the beast cage plays.
    bool beastCageUnlockReady = true;
    bool tameWidgetTapEnabled = true;
    bool tameBullSwitchOpen = false;
    bool tameBullHarvestMark = false;
    TameBeastWidget* tameBeastWidget = nullptr;
    BuildingOperateLayer* operateLayer = nullptr;
    engine::Vec2 tameBullPosition;
    engine::Vec2 touchStart;
    bool holdArmed = false;
    bool namesShownByHold = false;
    bool holdMoved = false;
    int64_t holdStartSecond = 0;
    int64_t holdNowSecond = 0;
    /// The names shown by a held drag, by the sprite that they name.
    std::map<const engine::Node*, CityBuildingNameWidget*> nameLabels;
    bool bgMoveFlag = true;
    bool feedDialogPending = false;

    // Ambient animations, mini events and the bull-ox
    void setTameBullHarvestMark(bool marked);
    /// The beast widget on the beast hall's slot, hidden; false without the slot.
    bool createTameBeastWidget();
    bool oxWalkAllowed() const;
    /// The progress widget of a running mini event, made once.
    engine::Widget* loadChapterWidget();
    engine::ProgressTimer* chapterProgress() const;
    /// Where the dial takes the errand's length from.
    enum class ChapterLength { OfRow, OfData };
    /// The countdown of a running mini event: its dial, its length and its end.
    void setChapterCountdownEvent(int32_t eventId, ChapterLength length);
    void initChapterCountdown();
    /// Over its event's figure, once the figure exists.
    void placeChapterCountdown();
    void updateChapterCountdown();
    void removeAnimation(int32_t id);
    /// The errand's dial, its figures and the bull-ox's piles take a tap before the buildings.
    /// Empty when the tap goes on to the next checks, else whether it was taken.
    std::optional<bool> onMiniEventClick(engine::Touch* touch);
    /// Once both done animations of a collected errand have ended: its figure goes and its reward shows.
    void completeMiniEvent();
    /// Decorations and the city's animations take a tap that nothing else took.
    bool onDecorationClick(engine::Touch* touch);
    /// The done animations of an errand collected from its dial: the figure's and the runner's.
    std::pair<bool, bool> miniEventFinishFlags{false, false};
    int32_t pendingDoneEvent = 0;
    void forgetHarvestAnimations();
    std::unique_ptr<VillageAmbience> ambience = std::make_unique<VillageAmbience>();
    std::map<int32_t, ArmatureWidget*> miniEventFigures;
    std::vector<int32_t> reportedDoneEvents;
    /// A chapter's reward has come: the errands of the next chapter are asked for, and drawn once they come.
    void onChapterRewardGet(engine::Payload payload);
    void rebuildMiniEventFigures();
    bool miniEventsRebuildPending = false;
    bool loginGiftUnlocked = false;
    engine::Widget* chapterWidget = nullptr;
    VillageGuideAnimationLayer* guideAnimationLayer = nullptr;
    int32_t oxKind = -1;
    int32_t oxPathId = -1;
    std::vector<int32_t> oxRoute;
    int32_t oxRouteIndex = -1;
    std::map<int32_t, engine::Sprite*> oxImages;
    std::map<int32_t, ArmatureWidget*> harvestAnimations;
    bool checkOxDisappear = true;
    engine::Widget* lordQuestFlag = nullptr;
    engine::Node* lordQuestCountdown = nullptr;
    int32_t lordQuestState = 0;
    engine::Vec2 shakeOrigin;
};
