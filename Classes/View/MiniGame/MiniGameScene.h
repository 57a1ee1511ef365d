#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/Config/Puzzle/PizzleSelectConfig.h"
#include "Classes/Config/Puzzle/PizzleUnitConfig.h"
#include "Classes/Constants/Containers.h"
#include "Classes/Plugin/Value.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Button;
class ColorLayer;
class ImageView;
class Sprite;
class Touch;
class Widget;
}  // namespace engine

class ArmatureWidget;
class MiniGameSprite;
class MiniGameRankLayer;
class MiniGameVictoryRewardLayer;
class PuzzleDebugDraw;

/// Orders points by x, then y, so that a beam's points can key its segments.
struct PuzzlePointLess {
    bool operator()(const b2Vec2& a, const b2Vec2& b) const { return a.x < b.x || (a.x == b.x && a.y < b.y); }
};

/// The screen on which one stage of the physics puzzle is played: it owns the physics world, builds the stage from
/// its table rows, steps the world sixty times a second, turns taps into the units' actions and answers the world's
/// contacts.
class MiniGameScene : public TouchChainMiddleLayer, public b2ContactListener {
public:
    /// Points per metre everywhere in the puzzle.
    static constexpr float kPtmRatio = 32;
    /// The tag of each waiting indicator.
    static constexpr int32_t kSpinnerTag = 33567;

    static MiniGameScene* create();
    MiniGameScene();
    ~MiniGameScene() override;

    // Touches and the tutorial.
    bool touchesBegan(const engine::Touches& touches, engine::Event* event) override;
    bool touchesEnded(const engine::Touches& touches, engine::Event* event) override;
    bool onClick(engine::Touch* touch) override;
    bool isInGuide() override;
    bool init();
    void onExit() override;

    // The world's contacts.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

    void update(float seconds) override;
    engine::Widget* getUIButton(int32_t* found) override;
    bool onGuideClick(engine::Touch* touch) override;
    bool hidesBottomMenu(bool revealed) override;

    /// Starts a stage.
    void updateStage(int32_t stageId, int32_t mapId);
    /// Restarts the running stage.
    void resetStage();
    /// Takes the stage down.
    void clearWorld();
    /// Builds the stage up from its row.
    void showStage();
    /// The stage tick.
    void updatePerSecond(float dt);
    /// The player starts to move once the start key's action completes.
    void playerStart();
    /// The first unit of the stage with that unit id.
    MiniGameSprite* getSpriteById(int32_t unitId);

    // Observers.
    void onSpriteActionComplete(engine::Payload payload);
    void onTriggerSprite(engine::Payload payload);
    void onTouchSwitch(engine::Payload payload);
    void onUesRope(engine::Payload payload);

    // The world and the stage.
    void initWorld();
    void initBg();
    void parseEdgePoint(const std::string& baseCoord);
    void createWorldBorderBody();
    MiniGameSprite* createPlayer(const PizzleUnitConfig::Ptr& config, float x, float y);
    MiniGameSprite* createEndPoint(const PizzleUnitConfig::Ptr& config, float x, float y);
    MiniGameSprite* createGravityObject(const PizzleUnitConfig::Ptr& config, float x, float y);
    MiniGameSprite* createMonster(const PizzleUnitConfig::Ptr& config, float x, float y);
    MiniGameSprite* createWallObject(const PizzleUnitConfig::Ptr& config, float x, float y);
    MiniGameSprite* createGameSprite(const PizzleUnitConfig::Ptr& config, engine::Vec2 position, b2BodyType type,
                                     const std::string& kind);
    void createRope(int32_t unitId, int32_t direction);
    MiniGameSprite* createBullet(const PizzleUnitConfig::Ptr& config, int32_t direction);
    void bulletFire(int32_t unitId, int32_t direction);
    void initBoyWithShapeType(b2Body* body, const PizzleUnitConfig::Ptr& config, MiniGameSprite* unit);
    void initSpriteWithTypeParams(MiniGameSprite* unit, const std::string& typeParams);
    static b2BodyType getBodyType(int32_t gravity);

    // What the tests and the gallery read.
    b2World* getWorld() const { return world.get(); }
    const std::vector<MiniGameSprite*>& getSprites() const { return sprites; }
    const std::vector<MiniGameSprite*>& getClickSprites() const { return clickSprites; }
    const std::vector<MiniGameSprite*>& getHoldSprites() const { return holdSprites; }
    MiniGameSprite* getPlayer() const { return player; }
    bool isGameOver() const { return gameOver; }
    bool isStageLoading() const { return stageLoading; }
    int32_t getStageId() const { return stageId; }
    engine::Rect getWorldRect() const { return worldRect; }
    const std::vector<engine::Sprite*>& getRaySprites() const { return raySprites; }

protected:
    void draw(engine::Renderer& renderer, const engine::Transform& transform) override;
    /// Has the world draw its shapes over the stage, in the space that draw() kept in `debugTransform`.
    void onDraw(engine::Renderer& renderer);

    /// The stage's row; null without one.
    PizzleSelectConfig::Ptr stageRow() const;
    /// A waiting indicator, shown at the middle of the scene.
    engine::Sprite* showSpinner();
    /// Turns the indicator while its wait lasts and removes it once the wait is over.
    void turnSpinner(bool waiting, engine::Sprite*& spinner);
    /// Whether the stage's picture `name` is present in `sprite`, taking it from a file or a frame when it is.
    bool takeStagePicture(engine::Sprite* sprite, const std::string& name);
    /// The beam of the stage's first light source, cast anew.
    void castLightBeam();
    void updateBeamSprites();
    void updateUnitAnimations();
    void updateTimer();
    void destroyQueuedBody();
    void updateUnits(float dt);
    /// Drops every reference of the scene to a unit that leaves the stage.
    void forgetUnit(MiniGameSprite* unit);
    void checkPlayer();
    void checkFireAndWater();
    void createStageUnit(const std::string& entry);
    /// A unit bound to a fresh static body at the origin, added to the stage.
    MiniGameSprite* createStaticUnit(const std::string& kind);
    b2Fixture* CreateFixture(b2Body* body, const b2Shape& shape, float density, float friction, MiniGameSprite* unit);
    b2Fixture* CreateFixture(b2Body* body, const b2Shape& shape, float friction, MiniGameSprite* unit) {
        return CreateFixture(body, shape, 2, friction, unit);
    }
    void logClick(const char* action);
    void playButtonSound();
    void closeScene();
    /// Asks for the stage's ranking once at a time, under the busy mark on the scene.
    void requestRank();
    /// The alert before a share: with an alliance it offers the share, without one it refuses it.
    void confirmShare();
    /// The result panels' back button: the second stage's first win may lead the tutorial on.
    void leaveAfterWin();
    /// The main scene's top bar, shown and taking taps, or neither.
    static void showTopBar(bool shown);
    int32_t guideTargetId(int32_t unitId) const;

    engine::Rect worldRect;
    engine::Sprite* contentBg = nullptr;
    engine::Sprite* upDeco = nullptr;
    engine::Sprite* downDeco = nullptr;
    std::vector<MiniGameSprite*> sprites;
    std::vector<MiniGameSprite*> clickSprites;
    std::vector<MiniGameSprite*> holdSprites;
    std::deque<b2Body*> bodiesToDestroy;
    /// The first entry for a unit wins. They are applied in the order queued: the order in which the bodies move is
    /// the order in which their new contacts are met.
    game::map::InsertionOrdered<MiniGameSprite*, engine::Vec2> pendingPositions;
    std::vector<engine::Sprite*> decoSprites;
    std::vector<ArmatureWidget*> effectNodes;
    std::map<engine::Touch*, MiniGameSprite*> touchedSprites;
    /// The light beam of the current tick, in metres.
    std::map<b2Vec2, b2Vec2, PuzzlePointLess> raySegments;
    std::vector<b2Vec2> rayPoints;
    /// The hit points of the legs that a mirror reflects, each with the mirror's centre: such a leg is drawn on to the
    /// centre, where the reflected leg leaves, so that the beam meets the middle of the plate.
    std::map<b2Vec2, b2Vec2, PuzzlePointLess> beamJoins;
    std::vector<engine::Sprite*> raySprites;
    std::vector<MiniGameSprite*> mirrorsHit;
    std::vector<MiniGameSprite*> lightKeysHit;
    MiniGameSprite* player = nullptr;
    MiniGameSprite* fireSprite = nullptr;
    MiniGameSprite* waterSprite = nullptr;
    int32_t stageId = 1;
    engine::Button* resetButton = nullptr;
    engine::Button* boxButton = nullptr;
    engine::Button* boxButton2 = nullptr;
    engine::Button* returnButton = nullptr;
    engine::Button* rankingButton = nullptr;
    engine::Widget* timeImage = nullptr;
    engine::Widget* titlePanel = nullptr;
    std::unique_ptr<b2World> world;
    std::unique_ptr<PuzzleDebugDraw> debugDraw;
    engine::Transform debugTransform;
    bool gameOver = false;
    int64_t startTime = 0;
    /// Where each unit whose body was destroyed stood then.
    std::map<MiniGameSprite*, engine::Vec2> deletedBodyPositions;
    int32_t victorySoundId = -1;
    int32_t defeatSoundId = -1;
    float lastPlayerY = 0;
    engine::Widget* resultRoot = nullptr;
    engine::Widget* victoryPanel = nullptr;
    /// The glow behind the victory page, made once its sheet has been read in the background or, at the latest, as
    /// the page opens.
    ArmatureWidget* victoryGlow = nullptr;
    engine::Widget* recordPanel = nullptr;
    MiniGameRankLayer* rankLayer = nullptr;
    MiniGameVictoryRewardLayer* rewardLayer = nullptr;
    engine::ColorLayer* maskLayer = nullptr;
    bool firstClear = false;
    int32_t guideStepId = -1;
    /// From the start of a stage until both its background pictures are present; the mark turns meanwhile. The rank
    /// and finish requests wait under the busy mark (`showBusy`), which keeps no flag of its own: the finish on the
    /// scene, the ranking on a node of its own over the middle of the scene.
    bool stageLoading = false;
    engine::Sprite* loadingSpinner = nullptr;
    engine::Node* rankWait = nullptr;
    int32_t passTime = 0;
    std::string stageNumber = "1-1";
    std::string shareText;
    int64_t lastShareTime = 0;
    int32_t mapId = -1;
    int32_t effectAudioId = -1;

public:
    // --- The result interface: its panels, the first-clear reward, the rank reply and sharing. ---
    void initVictoryPanel();
    void openVictoryPanel(bool show, bool victory);
    void addVictoryGlow();
    void onGetRewardOK(engine::Payload payload);
    void onGetRankInfo(engine::Payload payload);
    void onShareSent(engine::Payload payload);
    /// The share of the last result to the alliance chat, the confirm action of the share alert.
    void shareResult();

    // --- Units and light rays. ---
public:
    /// The most mirrors that one pass of the beam reflects from.
    static constexpr size_t kMaxReflections = 16;
    /// Casts one leg of the light beam from `start` toward `end` (metres) at `angle` (degrees clockwise from up),
    /// records it, lights the light key it reaches and follows its reflection.
    void drawReflectedRay(b2Vec2 start, b2Vec2 end, int32_t angle);
    /// The way a ray arriving at `angle` leaves the mirror and its far end in metres: no entry when the mirror's back
    /// faces the ray.
    std::map<int32_t, b2Vec2> calcReflectEndPoint(MiniGameSprite* mirror, int32_t angle);
    const std::map<b2Vec2, b2Vec2, PuzzlePointLess>& getRaySegments() const { return raySegments; }
    const std::vector<b2Vec2>& getRayPoints() const { return rayPoints; }
    const std::vector<MiniGameSprite*>& getMirrorsHit() const { return mirrorsHit; }
    const std::vector<MiniGameSprite*>& getLightKeysHit() const { return lightKeysHit; }

protected:
    /// Lights a key that the beam reached; it runs its action once its "fire" animation ends.
    void lightKey(MiniGameSprite* key);

    // --- Contact rules, outcomes and bullets. ---
public:
    /// Whether a or b has the kind; false when either is missing.
    static bool hasDataId(MiniGameSprite* a, MiniGameSprite* b, std::string_view kind);
    /// a when it has the kind, else b when it has it, else null.
    static MiniGameSprite* getSpriteByDataId(MiniGameSprite* a, MiniGameSprite* b, std::string_view kind);
    /// Whether one of a and b has kind1 and the other kind2; false when either is missing.
    static bool checkDataId(MiniGameSprite* a, MiniGameSprite* b, std::string_view kind1, std::string_view kind2);
    /// The keypad direction (2, 4, 6, 8, or 5 for none) in which the other unit of a contact lies, seen from unit A
    /// when `isFirst`, else from unit B; `normal` points from A to B.
    static int32_t getDirection(bool isFirst, const b2Vec2& normal);

    /// A unit dies; the player's death starts the defeat flow.
    void setDeath(MiniGameSprite* victim, MiniGameSprite* killer);
    /// The player reaches the goal: the win, the finish request and the result.
    void setVictory(MiniGameSprite* winner, MiniGameSprite* end);
    /// The attacker faces the target, stops and strikes.
    void attack(MiniGameSprite* attacker, MiniGameSprite* target);
    /// A falling unit lands.
    void squatUp(MiniGameSprite* unit, bool stopMoving);
    /// A live unit walks on, unless the stage is over.
    void startMove(MiniGameSprite* unit, MiniGameSprite* ignored = nullptr);
    /// The unit lets go of its rope and slides down.
    void removerRope(MiniGameSprite* unit);
    /// The impact effect at a landing rock or box, or at a catching anchor.
    void playEffects(MiniGameSprite* unit);
    /// Stops the scripted action of whatever touches the death unit, walls and ground excepted.
    void checkFireBlock(MiniGameSprite* deathUnit);
    /// Takes a unit out of play at once; never inside the world's step.
    void destory(MiniGameSprite* ignored, MiniGameSprite* unit);
    void turnTo(MiniGameSprite* ignored, MiniGameSprite* unit);
    const std::vector<ArmatureWidget*>& getEffectNodes() const { return effectNodes; }

    /// The steps of the contact callbacks, with access to the scene's queues.
    struct ContactRules;

    // --- The first clear's reward. ---
    /// Shows the stored first-clear reward of the stage over the won stage; false when none is stored.
    bool showFirstClearReward();
    /// The reward asked for after a first clear came: shown, or the victory page when it brings none.
    void onFirstClearRewardCame(engine::Payload payload);
    /// The reward asked for after a first clear was refused or did not come: the victory page without it.
    void onFirstClearRewardLost(engine::Payload payload);

private:
    /// Queues a body for removal after the step, once.
    void queueBodyRemoval(b2Body* body);
};
