/*
 * Runs one puzzle level as a Box2D world whose bodies are shown by units, the `MiniGameSprite`
 * objects in `sprites`. `updateStage` starts the loading, and the tick `updatePerSecond` polls for
 * the stage's pictures, calls `showStage` once both are there and from then on steps the world.
 * Each step is followed by the light beam, the animations, the timer, the removal of bodies and
 * units, and the checks on the player, fire and water. Units report back through notifications
 * that `init` subscribes to. Bodies and units are removed only outside the world's step, and
 * pointers to them must be dropped first.
 */
#include "Classes/View/MiniGame/MiniGameScene.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>

#include <fmt/printf.h>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/MiniGameSceneNames.h"
#include "Classes/Constants/Names/MiniGameUnitNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/AudioController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/ZEMFileUtil.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/MiniGame/MiniGameContext.h"
#include "Classes/View/MiniGame/MiniGameRankLayer.h"
#include "Classes/View/MiniGame/MiniGameSprite.h"
#include "Classes/View/MiniGame/MiniGameVictoryRewardLayer.h"
#include "Classes/View/MiniGame/PuzzleDebugDraw.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"

namespace {

// Makes the scene known under its id and ties the step `showMiniGameScene` to `updateStage`, which
// takes the stage and the map.
void registerMiniGameSceneScreens(ScreenRegistry& screens) {
    screens.add<MiniGameScene>(ScreenId::MiniGameScene);
    screens.steps.showMiniGameScene = screenStep(&MiniGameScene::updateStage);
}

// The initializer runs the registration during static initialization. Nothing reads the constant,
// hence `maybe_unused`.
[[maybe_unused]] const bool kMiniGameSceneScreensRegistered = ScreenRegistry::family(&registerMiniGameSceneScreens);

/// Where a stage's downloaded picture stands in the writable folder.
constexpr char kStagePictureFile[] = "image/%s.png";
/// The top bar's entry while the puzzle is played.
constexpr char kPuzzleMenuTitle[] = "小游戏";
// The world counts in metres and the scene in points; `kPtmRatio` is the number of points to a
// metre. Gravity is negative because y grows upwards.
const b2Vec2 kGravity{0, -20};
constexpr float kTickSeconds = 1.0f / 60;
// Rounds of the contact and joint solver in each step: more rounds give firmer contacts and cost
// more time.
constexpr int32_t kVelocityIterations = 8;
constexpr int32_t kPositionIterations = 3;
constexpr int32_t kResultZOrder = 9999;
constexpr float kTitleLabelY = 26;
/// A player below this height, in points, has fallen out of the world.
constexpr float kFallOutHeight = -10;
/// A time text this long is shown smaller.
constexpr size_t kLongTimeText = 7;
constexpr float kLongTimeScale = 0.7f;

// The light beam.
constexpr char kBeamPicture[] = "ui/new/light.png";
constexpr float kBeamHeight = 37;
// A beam piece shorter than this many points is cut from the picture at `kShortBeamStart` instead
// of at its left edge.
constexpr float kShortBeam = 150;
constexpr float kShortBeamStart = 40;
constexpr int32_t kBeamZOrder = 1;
/// The beam's start index when no sprite of it needs rebuilding.
constexpr size_t kBeamUnchanged = 999;
/// A light key keeps burning while its "fire" is before this frame.
constexpr int32_t kLightKeyBurnFrames = 160;
/// The frame of the fire's animation at which the water puts it out.
constexpr int32_t kFireQuenchFrame = 45;

/// The debug lines of the puzzle show only while its debug view is open.
[[gnu::format(printf, 1, 2)]] void puzzleDebugLog(const char* format, ...) {
    if (!FunctionDesc::isOpen("puzzle_game_model")) return;
    // `vsnprintf` cuts a longer line to 255 characters and still ends it with a zero.
    char line[256];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    engine::log("%s", line);
}

/// Where the light source casts toward, in metres, and the angle of its beam, by its direction.
struct BeamAim {
    b2Vec2 target;
    int32_t angle;
};

// The directions lie as on a numeric keypad: 2 is down, 4 left, 6 right and 8 up. The angle runs
// clockwise from up, so right is 90 and left 270. Another number aims at a fixed point with angle
// 0.
BeamAim beamAim(int32_t direction, b2Vec2 origin) {
    switch (direction) {
        case 2: return {{origin.x, 0}, 180};
        case 4: return {{0, origin.y}, 270};
        case 6: return {{640, origin.y}, 90};
        case 8: return {{origin.x, 640}, 0};
        default: return {{10, 16}, 0};
    }
}

/// The widget of the top bar's layout by name; a missing one is a failed check.
engine::Widget* topBarWidget(const char* name) {
    UIMenuTopLayer* bar = UIMenuTopLayer::find();
    // Without a top bar the result is null and no check fails. The scene then runs without these
    // controls, so each use of them has to test for null.
    if (!bar) return nullptr;
    for (engine::Node* child : bar->getChildren()) {
        if (auto* widget = dynamic_cast<engine::Widget*>(child)) {
            if (engine::Widget* found = ui_get_child_widget(widget, name)) return found;
        }
    }
    VERIFY(false);
    return nullptr;
}

// Touches are switched together with visibility, so that the hidden menu does not take taps meant
// for the puzzle. A null scene or a menu of another type changes nothing.
void setBottomMenuShown(MainScene* scene, bool shown) {
    auto* menu = scene ? dynamic_cast<TouchChainNode*>(scene->getMenuBottomLayer()) : nullptr;
    if (!menu) return;
    menu->setVisible(shown);
    menu->setTouchChainEnabled(shown);
}

template <class T>
void eraseValue(std::vector<T>& list, const T& value) {
    // Removes each entry equal to the value and leaves the list alone when there is none.
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

MiniGameScene* MiniGameScene::create() { return createScreen<MiniGameScene>(); }

MiniGameScene::MiniGameScene() = default;

MiniGameScene::~MiniGameScene() {
    // The units hold pointers to the world's bodies: they go before the world does.
    for (MiniGameSprite* unit : sprites) {
        // The list holds its own reference to each unit. `release` therefore comes last, after the
        // body pointer is cleared and the parent has let the unit go.
        unit->setB2Body(nullptr);
        unit->removeFromParent();
        unit->release();
    }
    sprites.clear();
    world.reset();
    MiniGameContext* context = MiniGameContext::getCurrentContext();
    // The context is emptied only while it still points at this scene; a scene that has registered
    // itself since then keeps its entry.
    if (context->getGameScene() == this) {
        context->setWorld(nullptr);
        context->setGameScene(nullptr);
    }
    AudioController::getInstance()->outMiniGame();
    for (const char* name :
         {note::kMiniActionComplete, note::kMiniTriggerSprite, note::kMiniTouchSwitch, note::kMiniUseRope,
          note::kUiGetPuzzleRewardOk, note::kUiGetPuzzleGameRank, note::kUiPuzzleGameShare}) {
        stopObserving(this, name);
    }
    UserDataManager::getInstance()->miniGameEntryMark = -1;
    unscheduleUpdate();
    // `update` hides the bottom menu on each frame, so leaving the puzzle has to bring it back.
    setBottomMenuShown(UIManager::getInstance()->getMainScene(), true);
}

bool MiniGameScene::init() {
    const engine::Size size = game::ui::visibleSize();
    setContentSize(size);
    visibleSize_ = size;
    setTouchChainEnabled(true);
    // The world has to exist before the context receives its pointer further down.
    initWorld();
    addUIMenu(kPuzzleMenuTitle);

    returnButton = dynamic_cast<engine::Button*>(topBarWidget("Button_return"));
    resetButton = dynamic_cast<engine::Button*>(topBarWidget("Button_Reset"));
    boxButton = dynamic_cast<engine::Button*>(topBarWidget("Button_box"));
    boxButton2 = dynamic_cast<engine::Button*>(topBarWidget("Button_box2"));
    rankingButton = dynamic_cast<engine::Button*>(topBarWidget("Button_Ranking"));
    timeImage = topBarWidget("Image_time");
    titlePanel = topBarWidget("Image_18");
    if (titlePanel) {
        if (engine::Widget* title = ui_get_child_widget(titlePanel, "Label_19"); VERIFY(title)) {
            title->setPositionY(kTitleLabelY);
        }
    }
    if (engine::Widget* panel = topBarWidget("Panel_2")) panel->setVisible(true);

    maskLayer = game::ui::addMask(this, size);

    initVictoryPanel();

    observe(this, note::kMiniActionComplete, &MiniGameScene::onSpriteActionComplete);
    observe(this, note::kMiniTriggerSprite, &MiniGameScene::onTriggerSprite);
    observe(this, note::kMiniTouchSwitch, &MiniGameScene::onTouchSwitch);
    observe(this, note::kMiniUseRope, &MiniGameScene::onUesRope);
    observe(this, note::kUiGetPuzzleRewardOk, &MiniGameScene::onGetRewardOK);
    observe(this, note::kUiGetPuzzleGameRank, &MiniGameScene::onGetRankInfo);
    observe(this, note::kUiPuzzleGameShare, &MiniGameScene::onShareSent);
    observe(this, note::kUiPuzzleFirstClearRewardCame, &MiniGameScene::onFirstClearRewardCame);
    observe(this, note::kUiPuzzleFirstClearRewardLost, &MiniGameScene::onFirstClearRewardLost);

    MiniGameContext* context = MiniGameContext::getCurrentContext();
    context->setWorld(world.get());
    context->setGameScene(this);

    rankLayer = MiniGameRankLayer::create();
    rewardLayer = MiniGameVictoryRewardLayer::create();
    // Both panels are created once, hidden, and lie above the puzzle. The waiting node added after
    // them lies one step higher still.
    for (TouchChainNode* panel : std::initializer_list<TouchChainNode*>{rankLayer, rewardLayer}) {
        if (!panel) continue;
        panel->setVisible(false);
        panel->setTouchChainPriority(kResultZOrder);
        addChild(panel, kResultZOrder);
    }
    // The ranking's list scrolls under the finger.
    if (rankLayer) addTouchChainNode(rankLayer);
    rankWait = engine::Node::create();
    rankWait->setContentSize(size);
    addChild(rankWait, kResultZOrder + 1);

    scheduleUpdate();
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->delayDeleteVillage(0);
    return true;
}

void MiniGameScene::initWorld() {
    world = std::make_unique<b2World>(kGravity);
    // Box2D would otherwise stop simulating a body that has come to rest until something wakes it.
    world->SetAllowSleeping(false);
    // The scene's contact callbacks run inside `Step`, while the world is locked and no body may
    // be destroyed. Bodies that have to go are therefore queued in `bodiesToDestroy` and destroyed
    // after the step.
    world->SetContactListener(this);
    debugDraw = std::make_unique<PuzzleDebugDraw>(kPtmRatio);
    debugDraw->SetFlags(b2Draw::e_shapeBit);
    // The world keeps only a bare pointer to the drawer, so the drawer must live for as long as
    // the world draws with it.
    world->SetDebugDraw(debugDraw.get());
}

// Repeated on each frame, so the menu disappears again if something else has shown it in the
// meantime.
void MiniGameScene::update(float) { setBottomMenuShown(UIManager::getInstance()->getMainScene(), false); }

bool MiniGameScene::hidesBottomMenu(bool) { return true; }

void MiniGameScene::showTopBar(bool shown) {
    UIMenuTopLayer* bar = UIMenuTopLayer::find();
    if (!bar) return;
    bar->setVisible(shown);
    bar->setTouchChainEnabled(shown);
}

void MiniGameScene::onExit() {
    unscheduleUpdate();
    TouchChainMiddleLayer::onExit();
}

PizzleSelectConfig::Ptr MiniGameScene::stageRow() const { return PizzleSelectConfig::getPizzleSelectConfig(stageId); }

// The stage

void MiniGameScene::updateStage(int32_t stage, int32_t map) {
    // `stageRow` looks the row up by `stageId`, so the id is set before anything asks for the row.
    stageId = stage;
    mapId = map;
    UserManager::getInstance()->doGetPuzzleGameReward(stageId);
    stageLoading = true;
    if (!loadingSpinner) loadingSpinner = showSpinner();
    const PizzleSelectConfig::Ptr row = stageRow();
    if (!row) return;
    // This also unschedules the tick of the stage before, so the schedule at the end starts from a
    // clean state.
    clearWorld();
    // The two picture sprites are created on the first stage and reused by later ones. Their
    // negative z-orders put them behind the units, with the decoration behind the background.
    if (!contentBg) {
        contentBg = engine::Sprite::create();
        addChild(contentBg, -1);
    }
    if (!downDeco) {
        downDeco = engine::Sprite::create();
        addChild(downDeco, -2);
    }
    for (auto [sprite, name] : {std::pair{contentBg, row->getContentBg()}, {downDeco, row->getDownDecoBg()}}) {
        if (!name.empty()) ImageDownloaderNode::downloadImage(sprite, name, name);
        sprite->setVisible(false);
    }
    // The controls stay hidden while the pictures load; `showStage` brings back those that the
    // stage needs.
    for (engine::Widget* control : std::initializer_list<engine::Widget*>{returnButton, resetButton, boxButton,
                                                                          boxButton2, rankingButton, timeImage}) {
        if (control) control->setVisible(false);
    }
    // The tick already runs during loading, because it is the tick that notices when the pictures
    // have arrived.
    schedule(&MiniGameScene::updatePerSecond, engine::Timing(kTickSeconds));
}

// Plays the same stage again without the loading phase: its pictures have already been taken, so
// `showStage` is called directly.
void MiniGameScene::resetStage() {
    // An id above 0 is a sound effect that may still be playing; -1 marks that there is none.
    if (effectAudioId > 0) {
        AudioController::getInstance()->stopMiniGameAudioEffect(effectAudioId);
        effectAudioId = -1;
    }
    startTime = client_timestamp();
    firstClear = !ActivityDataManager::getInstance()->getMiniGameDataById(stageId);
    clearWorld();
    stopAllActions();
    showStage();
    // `clearWorld` has unscheduled the tick, so it must be scheduled again or the new round would
    // stand still.
    schedule(&MiniGameScene::updatePerSecond, engine::Timing(kTickSeconds));
}

// Empties the stage for the next one but keeps the world itself, the two picture sprites and the
// controls. The order matters: the tick stops first, then the units let go of their bodies, then
// joints and bodies are destroyed, and the units themselves are released last.
void MiniGameScene::clearWorld() {
    gameOver = false;
    unschedule(&MiniGameScene::updatePerSecond);
    bodiesToDestroy.clear();
    // Cleared before the loops below free the bodies, so that no unit is left with a pointer to a
    // destroyed one. Joints go before bodies because destroying a body also destroys the joints
    // attached to it.
    for (MiniGameSprite* unit : sprites) unit->setB2Body(nullptr);
    while (b2Joint* joint = world->GetJointList()) world->DestroyJoint(joint);
    while (b2Body* body = world->GetBodyList()) world->DestroyBody(body);
    for (MiniGameSprite* unit : sprites) {
        unit->removeFromParent();
        unit->release();
    }
    // The nodes are taken off the scene while the lists still hold their pointers; clearing the
    // lists first would leave them on screen.
    for (engine::Sprite* sprite : decoSprites) sprite->removeFromParent();
    for (ArmatureWidget* effect : effectNodes) effect->removeFromParent();
    for (engine::Sprite* beam : raySprites) beam->removeFromParent();
    sprites.clear();
    clickSprites.clear();
    holdSprites.clear();
    pendingPositions.clear();
    deletedBodyPositions.clear();
    decoSprites.clear();
    effectNodes.clear();
    touchedSprites.clear();
    raySprites.clear();
    raySegments.clear();
    rayPoints.clear();
    beamJoins.clear();
    mirrorsHit.clear();
    lightKeysHit.clear();
    // These three point at units that were just released, so they must not outlive the list.
    player = nullptr;
    fireSprite = nullptr;
    waterSprite = nullptr;
}

void MiniGameScene::showStage() {
    const PizzleSelectConfig::Ptr row = stageRow();
    if (!row) return;
    // The clock starts when the stage appears, so loading time does not count towards the pass
    // time.
    startTime = client_timestamp();
    shareText.clear();
    // A stage without stored data counts as not yet cleared. This decides which of the two box
    // buttons is shown.
    firstClear = !ActivityDataManager::getInstance()->getMiniGameDataById(stageId);
    stageNumber = row->getOrderNumber();
    if (auto* title = titlePanel ? ui_get_child_text(titlePanel, "Label_19") : nullptr) {
        title->setVisible(true);
        game::ui::writeText(title, tr(stageNumber));
    }
    initBg();
    for (engine::Widget* control :
         std::initializer_list<engine::Widget*>{returnButton, resetButton, rankingButton, titlePanel}) {
        if (control) control->setVisible(true);
    }
    // `updateTimer` goes by this visibility, so a stage with any other value than 1 has no running
    // clock.
    if (timeImage) timeImage->setVisible(row->getTimeShow() == 1);
    if (boxButton) boxButton->setVisible(firstClear);
    if (boxButton2) boxButton2->setVisible(!firstClear);
    parseEdgePoint(row->getBaseCoord());
    AudioController::getInstance()->enterMiniGame(row->getBgSound());
    victorySoundId = row->getWinSound();
    defeatSoundId = row->getLoseSound();
    // The content is a list of unit entries separated by "|": "a|b|c" creates three units in that
    // order.
    for (const std::string& entry : string_split(row->getContent(), "|")) createStageUnit(entry);
}

// The tick

engine::Sprite* MiniGameScene::showSpinner() {
    return game::ui::addSpinner(this, {getContentSize().width / 2, getContentSize().height / 2},
                                {getScaleX(), getScaleY()});
}

void MiniGameScene::turnSpinner(bool waiting, engine::Sprite*& spinner) {
    if (!spinner) return;
    if (waiting) {
        game::ui::turnSpinner(spinner);
    } else {
        game::ui::removeSpinner(spinner);
    }
}

bool MiniGameScene::takeStagePicture(engine::Sprite* sprite, const std::string& name) {
    // A stage without this picture has nothing to wait for.
    if (name.empty()) return true;
    // A picture named "sky" is looked for as "image/sky.png" first, and after that as the sprite
    // frame "sky.png". If neither exists the result is false and the next tick tries again.
    const std::string file = fmt::sprintf(kStagePictureFile, name);
    if (ZEMFileUtil::isFileExist(file)) {
        if (engine::Texture* texture =
                engine::TextureCache::getInstance()->addImage(ZEMFileUtil::fullPathForFilename(file))) {
            sprite->setTexture(texture);
        }
        sprite->setVisible(false);
        return true;
    }
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name + ".png")) {
        sprite->setSpriteFrame(frame);
        sprite->setVisible(false);
        return true;
    }
    return false;
}

// Runs on each tick of `kTickSeconds`, about 60 times a second. While `stageLoading` is set it
// only waits for the pictures; the tick that finds them shows the stage and returns, so the first
// physics step comes one tick later.
void MiniGameScene::updatePerSecond(float dt) {
    turnSpinner(stageLoading, loadingSpinner);
    if (stageLoading) {
        const PizzleSelectConfig::Ptr row = stageRow();
        if (!row || !contentBg || !downDeco) return;
        // Both results are taken before they are tested, so a missing background does not keep the
        // decoration from being tried on the same tick.
        const bool background = takeStagePicture(contentBg, row->getContentBg());
        const bool decoration = takeStagePicture(downDeco, row->getDownDecoBg());
        if (!background || !decoration) return;
        stageLoading = false;
        game::ui::removeSpinner(loadingSpinner);
        showStage();
        return;
    }
    world->Step(dt, kVelocityIterations, kPositionIterations);
    castLightBeam();
    updateBeamSprites();
    updateUnitAnimations();
    // The height is in points, like the unit's position. A player without a unit, for example
    // after its removal, is skipped.
    if (player && player->getPositionY() < kFallOutHeight) {
        player->setVisible(false);
        setDeath(player, nullptr);
    }
    updateTimer();
    // Runs after `Step` has returned, when the world accepts the destruction of bodies again.
    destroyQueuedBody();
    // Positions gathered in `pendingPositions` are applied here, outside the step, and each is
    // used once.
    for (const auto& [unit, position] : pendingPositions) unit->setPosition(position);
    pendingPositions.clear();
    const auto destroyed = [](const MiniGameSprite* unit) { return unit->getDestroyFlag(); };
    // Units marked for destruction leave the click and hold lists before `updateUnits` disposes of
    // them.
    std::erase_if(clickSprites, destroyed);
    std::erase_if(holdSprites, destroyed);
    updateUnits(dt);
    // This and the next check come after `updateUnits`, which has set `player`, `fireSprite` and
    // `waterSprite` to null if their units were removed.
    checkPlayer();
    checkFireAndWater();
}

// Only the first light source in `sprites` casts a beam. The hits of the last tick are dropped
// before the new cast, so a mirror or key that the beam has left no longer counts as hit.
void MiniGameScene::castLightBeam() {
    const auto source = std::find_if(sprites.begin(), sprites.end(),
                                     [](const MiniGameSprite* unit) { return unit->getType() == kLightSource; });
    if (source == sprites.end()) return;
    mirrorsHit.clear();
    lightKeysHit.clear();
    const engine::Vec2 position = (*source)->getPosition();
    // Box2D casts in metres, so the position in points is divided by `kPtmRatio`.
    const b2Vec2 origin(position.x / kPtmRatio, position.y / kPtmRatio);
    const BeamAim aim = beamAim((*source)->getDirection(), origin);
    drawReflectedRay(origin, aim.target, aim.angle);
}

namespace {

/// How a beam sprite from `point` to `end` (both in points) is cut and turned.
struct BeamPiece {
    engine::Rect rect;
    float rotation;
};

// The rotation is clockwise, with 0 pointing right. From (0, 0) to (100, 0) `atan2` gives pi and
// the turn is 0; to (0, 100) it gives -pi / 2 and the turn is 270, which points up. Both pieces
// are 100 points long, less than 150, so they are cut from x = 40.
BeamPiece beamPiece(engine::Vec2 point, engine::Vec2 end) {
    const float length = point.distance(end);
    const float start = length < kShortBeam ? kShortBeamStart : 0;
    const auto turn = static_cast<float>((1 - std::atan2(point.y - end.y, point.x - end.x) / M_PI) * 180);
    return {{start, 0, length, kBeamHeight}, turn};
}

engine::Vec2 toPoints(b2Vec2 metres) {
    return {metres.x * MiniGameScene::kPtmRatio, metres.y * MiniGameScene::kPtmRatio};
}

}  // namespace

// `rayPoints` lists the starts of the beam's legs in order, `raySegments` maps each start to its
// end, and `raySprites` holds one sprite for each leg drawn. Sprites before the first changed leg
// are kept and the rest are rebuilt.
void MiniGameScene::updateBeamSprites() {
    if (raySegments.empty()) return;
    const size_t count = raySegments.size();
    // A beam that has become shorter loses its last sprites: with five sprites and three legs, two
    // go.
    while (raySprites.size() > count) {
        raySprites.back()->removeFromParent();
        raySprites.pop_back();
    }
    // A leg that a mirror reflects is drawn from the mirror's centre.
    const auto drawnFrom = [this](size_t index) {
        const auto join = beamJoins.find(rayPoints[index]);
        return toPoints(join != beamJoins.end() ? join->second : rayPoints[index]);
    };
    // A sprite is reused while its leg of the beam starts, ends and turns where it did.
    const auto changed = [&](size_t index) {
        const engine::Vec2 point = drawnFrom(index);
        const auto segment = raySegments.find(rayPoints[index]);
        const engine::Sprite* beam = raySprites[index];
        // Exact comparison works here because an unmoved leg is computed from the same numbers
        // each time; a leg that has moved is rebuilt.
        if (beam->getPositionX() != point.x || beam->getPositionY() != point.y) return true;
        if (segment == raySegments.end()) return false;
        const BeamPiece piece = beamPiece(point, toPoints(segment->second));
        return beam->getTextureRect().size.width != piece.rect.size.width || beam->getRotation() != piece.rotation;
    };
    size_t start = 0;
    if (!raySprites.empty()) {
        // If no leg differs, this value stays: `std::min` below then removes no sprite, and the
        // building loop ends at once because the index is already past the last point.
        start = kBeamUnchanged;
        for (size_t i = 0; i < raySprites.size() && i < rayPoints.size(); ++i) {
            if (changed(i)) {
                start = i;
                break;
            }
        }
        // A beam that grew keeps its sprites and gains the missing ones.
        if (start == kBeamUnchanged && raySprites.size() < count) start = raySprites.size();
    }
    // With three sprites and a change at index 1, `start` is 1: the last two sprites are removed
    // and legs 1 and 2 are built anew.
    while (raySprites.size() > std::min(start, raySprites.size())) {
        raySprites.back()->removeFromParent();
        raySprites.pop_back();
    }
    for (size_t i = start; i < rayPoints.size(); ++i) {
        const auto segment = raySegments.find(rayPoints[i]);
        if (segment == raySegments.end()) continue;
        engine::Sprite* beam = engine::Sprite::create(kBeamPicture);
        if (!beam) break;
        // A leg can be longer than the picture; with the repeating wrap, the part of the rectangle
        // beyond the picture's edge shows the picture again.
        if (engine::Texture* texture = beam->getTexture()) texture->setWrap(engine::TextureWrap::Repeat);
        const engine::Vec2 point = drawnFrom(i);
        const BeamPiece piece = beamPiece(point, toPoints(segment->second));
        // The sprite turns about the middle of its left edge, so that edge stays on the leg's
        // start at each angle.
        beam->setAnchorPoint(engine::anchors::kMiddleLeft);
        beam->setPosition(point);
        beam->setTextureRect(piece.rect);
        beam->setRotation(piece.rotation);
        addChild(beam, kBeamZOrder);
        raySprites.push_back(beam);
    }
    // The legs are gathered afresh by each cast, so only the sprites last until the next tick.
    raySegments.clear();
    rayPoints.clear();
    beamJoins.clear();
}

void MiniGameScene::updateUnitAnimations() {
    const auto lit = [this](const MiniGameSprite* unit) {
        return std::find(mirrorsHit.begin(), mirrorsHit.end(), unit) != mirrorsHit.end();
    };
    for (MiniGameSprite* unit : sprites) {
        // A mirror that the beam still strikes goes on glowing rather than starting its glow again every tick.
        if (unit->getType() == kMirror && unit->getState() != "idle_r" && !lit(unit)) {
            unit->play("idle_r", engine::ArmatureAnimation::kAsInData, 1);
        } else if (unit->getType() == kLightKey && unit->getState() == "fire" &&
                   std::find(lightKeysHit.begin(), lightKeysHit.end(), unit) == lightKeysHit.end()) {
            ArmatureWidget* armature = unit->getArmature();
            engine::ArmatureAnimation* animation = armature ? armature->getAnimation() : nullptr;
            // A burning key that the beam has left falls back to "idle" only before frame 160. If
            // the beam leaves at frame 80 the key goes out; if it leaves at frame 200 the key
            // stays in "fire".
            if (animation && animation->getCurrentFrameIndex() < kLightKeyBurnFrames) {
                unit->setName("");
                unit->stop("fire");
                unit->play("idle", engine::ArmatureAnimation::kAsInData, 1);
            }
        }
    }
    for (MiniGameSprite* unit : mirrorsHit) {
        if (unit->getState() != "attack_r") unit->play("attack_r", engine::ArmatureAnimation::kAsInData, 1);
    }
}

void MiniGameScene::updateTimer() {
    // After the game is over the label is no longer written, so it keeps the last time shown.
    if (gameOver || !timeImage || !timeImage->isVisible()) return;
    engine::Text* label = ui_get_child_text(timeImage, "Label_time");
    if (!label) return;
    // The integer division drops the part of a second: 65999 ms is shown as 65 seconds.
    const std::string text = getTimeDiffDeviationString((client_timestamp() - startTime) / kMsPerSecond);
    if (text.size() >= kLongTimeText) label->setScale(kLongTimeScale);
    label->setVisible(true);
    game::ui::writeText(label, tr(text));
}

// Destroys at most one queued body on each tick. The queued pointer is only compared with the
// bodies still in the world and is not followed until a match is found, since the body may have
// been freed since it was queued.
void MiniGameScene::destroyQueuedBody() {
    if (bodiesToDestroy.empty()) return;
    b2Body* front = bodiesToDestroy.front();
    bodiesToDestroy.pop_front();
    b2Body* body = world->GetBodyList();
    while (body && body != front) body = body->GetNext();
    // A body that has already left the world is dropped, so that it holds up none behind it.
    if (!body) return;
    b2Fixture* fixture = body->GetFixtureList();
    // The first fixture's user data carries the unit that the body belongs to; a body without
    // fixtures or unit is just destroyed.
    auto* unit = fixture ? reinterpret_cast<MiniGameSprite*>(fixture->GetUserData().pointer) : nullptr;
    if (unit) {
        const engine::Vec2 position = unit->getPosition();
        puzzleDebugLog("dead b2Body before: %f, %f, %lld", position.x, position.y,
                       static_cast<long long>(client_timestamp()));
        // The unit outlives its body here. The name "deleteBody" tells `updateUnits` to stop
        // updating it and to hold it at the position saved in `deletedBodyPositions`.
        unit->setB2Body(nullptr);
        unit->setName("deleteBody");
        deletedBodyPositions[unit] = position;
    }
    world->DestroyBody(body);
}

void MiniGameScene::updateUnits(float dt) {
    MiniGameContext* context = MiniGameContext::getCurrentContext();
    for (auto it = sprites.begin(); it != sprites.end();) {
        MiniGameSprite* unit = *it;
        if (unit->getName() == "deleteBody") {
            if (const auto kept = deletedBodyPositions.find(unit); kept != deletedBodyPositions.end()) {
                puzzleDebugLog("dead after in showitemlist: %f, %f, %lld", kept->second.x, kept->second.y,
                               static_cast<long long>(client_timestamp()));
                unit->setPosition(kept->second);
            }
        }
        if (!unit->getDestroyFlag()) {
            if (unit->getName() != "deleteBody") unit->update(dt);
            ++it;
            continue;
        }
        // A unit marked for destruction may still have its body, which may also be in the queue.
        // It is taken off the queue first, so that the freed pointer does not stay there.
        if (b2Body* body = unit->getB2Body()) {
            std::erase(bodiesToDestroy, body);
            unit->setB2Body(nullptr);
            world->DestroyBody(body);
        }
        // The order matters: the scene drops its pointers, `erase` yields the next position in the
        // list, and only then is the unit disposed of.
        forgetUnit(unit);
        it = sprites.erase(it);
        unit->dispose(context);
    }
}

// Drops the pointers to one unit from the lists, maps and single fields below before it is
// disposed of. A new field that keeps units between ticks needs its line here as well.
void MiniGameScene::forgetUnit(MiniGameSprite* unit) {
    pendingPositions.erase(unit);
    deletedBodyPositions.erase(unit);
    eraseValue(clickSprites, unit);
    eraseValue(holdSprites, unit);
    eraseValue(mirrorsHit, unit);
    eraseValue(lightKeysHit, unit);
    std::erase_if(touchedSprites, [unit](const auto& entry) { return entry.second == unit; });
    if (player == unit) player = nullptr;
    if (fireSprite == unit) fireSprite = nullptr;
    if (waterSprite == unit) waterSprite = nullptr;
}

void MiniGameScene::checkPlayer() {
    if (!player) return;
    b2Body* body = player->getB2Body();
    const engine::Vec2 position = player->getPosition();
    if (body && player->getState() == "down" && position.y == lastPlayerY) {
        puzzleDebugLog("play pos x=%f, y=%f", position.x, position.y);
    } else if (body && player->getState() == "run" && body->GetLinearVelocity().Length() < 0.1f) {
        player->startMove();
    }
    if (!body) return;
    // Stored after the comparison above, so that comparison sees the height of an earlier tick.
    lastPlayerY = position.y;
    const b2Vec2 velocity = body->GetLinearVelocity();
    // A player who falls with nothing near him loses his sideways speed and drops straight down,
    // unless he keeps his inertia: (3, -5) becomes (0, -5). Box2D lists a contact as soon as
    // bounding boxes overlap, so this waits until he is clear of other bodies.
    if (!body->GetContactList() && velocity.y < -0.1f && player->getState() == "down" && !player->getKeepInertia()) {
        body->SetLinearVelocity({0, velocity.y});
    }
    puzzleDebugLog("player linearV x=%f, y=%f", body->GetLinearVelocity().x, body->GetLinearVelocity().y);
}

void MiniGameScene::checkFireAndWater() {
    if (!fireSprite || !waterSprite || fireSprite->getState() != "fire" || !fireSprite->isVisible()) return;
    ArmatureWidget* armature = fireSprite->getArmature();
    engine::ArmatureAnimation* animation = armature ? armature->getAnimation() : nullptr;
    // The fire burns up to this frame before the water answers; an earlier frame is tried again on
    // the next tick.
    if (!animation || animation->getCurrentFrameIndex() < kFireQuenchFrame) return;
    waterSprite->play("idle", engine::ArmatureAnimation::kAsInData, 0);
    fireSprite->stopSound(MiniGameSprite::kRunSound);
    fireSprite->playSound(MiniGameSprite::kDeadSound, false);
    // Hiding the fire also makes the test at the top fail from now on, so the quenching happens
    // once.
    fireSprite->setVisible(false);
}

void MiniGameScene::playerStart() {
    if (!player) return;
    b2Body* body = player->getB2Body();
    // Gives the player full gravity whatever scale the body had before. He is then set moving only
    // if he has no sideways speed and is not falling.
    if (body) body->SetGravityScale(1);
    if (body && body->GetLinearVelocity().x == 0 && player->getState() != "down") {
        startMove(player, nullptr);
    }
}

// Searches in list order and returns the first match, or null when no unit has the id; the callers
// have to test for that.
MiniGameSprite* MiniGameScene::getSpriteById(int32_t unitId) {
    const auto found = std::find_if(sprites.begin(), sprites.end(),
                                    [unitId](const MiniGameSprite* unit) { return unit->getId() == unitId; });
    return found == sprites.end() ? nullptr : *found;
}

// Drawing

void MiniGameScene::draw(engine::Renderer& renderer, const engine::Transform& transform) {
    if (!FunctionDesc::isOpen("puzzle_game_model")) return;
    TouchChainMiddleLayer::draw(renderer, transform);
    // `onDraw` receives only the renderer, so the transform is kept in a field for it.
    debugTransform = transform;
    onDraw(renderer);
}

void MiniGameScene::onDraw(engine::Renderer& renderer) {
    debugDraw->begin();
    // The world calls back into `debugDraw` for each shape, so the drawer must have begun before
    // this and can render only after it.
    world->DebugDraw();
    debugDraw->render(renderer, debugTransform);
}

// What the units report

void MiniGameScene::onSpriteActionComplete(engine::Payload payload) {
    const MiniGameSprite* unit = payload.as<MiniGameSprite>();
    // Other kinds of unit send this notification too without any effect; only the start key sets
    // the player going.
    if (unit && unit->getType() == kStartKey) playerStart();
}

void MiniGameScene::onTriggerSprite(engine::Payload payload) {
    if (!payload) return;
    const ValueMap& params = paramsOf(payload);
    MiniGameSprite* target = getSpriteById(try_get_int_value(params, "target_id"));
    MiniGameSprite* source = getSpriteById(try_get_int_value(params, "source_id"));
    if (!target || !source) return;
    b2Body* body = target->getB2Body();
    // While the two units overlap, the target stands still and its disabled body takes no part in
    // collisions. A notification that finds them apart starts it again and re-enables the body.
    if (target->getBodyRect().intersects(source->getBodyRect())) {
        target->stopAction();
        if (body) body->SetEnabled(false);
    } else {
        target->doAction();
        if (body) body->SetEnabled(true);
    }
}

void MiniGameScene::onTouchSwitch(engine::Payload payload) {
    if (!payload) return;
    const ValueMap& params = paramsOf(payload);
    MiniGameSprite* target = getSpriteById(try_get_int_value(params, "target_id"));
    if (!target) return;
    // One switch works both ways: opening runs the target's action and closing runs it in reverse.
    if (try_get_bool_value(params, "open_state")) {
        target->doAction();
    } else {
        target->reverseAction();
    }
}

void MiniGameScene::onUesRope(engine::Payload payload) {
    if (!payload || !player) return;
    MiniGameSprite* rope = getSpriteById(try_get_int_value(paramsOf(payload), "target_id"));
    if (!rope) return;
    // The rope is handed to the player under this name, then shown and shot upwards at 60 m/s,
    // against a gravity of 20 m/s² at normal scale.
    player->addUsableGameSprite("anchorRope", rope);
    rope->setVisible(true);
    if (b2Body* body = rope->getB2Body()) {
        body->SetEnabled(true);
        body->SetLinearVelocity({0, 60});
    }
}
