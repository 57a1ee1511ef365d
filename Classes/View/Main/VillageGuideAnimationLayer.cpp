/*
 * Runs the tutorial's cartoon of a monster that batters the city gate and is then tamed. A guide
 * notification names the scene, and the layer takes or creates its actor, places it and starts the
 * scene on it. From there the actor drives itself: the end of one animation movement picks the
 * next, delayed actions fill the gaps, and update fills the taming bar by the time elapsed.
 * Touches pass from the layer to the actor and act by its state, 1 for the attack and 2 for the
 * struggle. Once the bar is full a last movement plays, the parts are cleared and notifications
 * report the end.
 */
#include "Classes/View/Main/VillageGuideAnimationLayer.h"

#include <cmath>

#include "Classes/Config/GuideNames.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/TutorialNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/AudioController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Widget.h"

using engine::Vec2;

namespace {

using game::ui::Fill;

// These points are in the actor's own coordinates, since the parts placed by them are its
// children. Dust and both cracks are offsets from this one, so moving it moves all three together.
const Vec2 kGatePoint{-70, 98};
const Vec2 kAttackPoint{-40, 60};
const Vec2 kWalkStart{180, -40};
const Vec2 kWalkEnd{-3.016418f, 43.188999f};
const Vec2 kApproachPoint{-9.125f, 47.344501f};
// Read by actorPosition, which drops the fraction, so the actor stands at (2438, 391) in the
// layer.
constexpr const char* kActorPlace = "0|2438.5;391";
constexpr const char* kWalk = "niutouguai_walk_02";
constexpr const char* kAttack = "niutouguai_attack_01";
constexpr const char* kDust = "dust_stand_01";
constexpr const char* kCatchIcon = "catch_icon_ani";
constexpr const char* kStruggle = "casino_monster_struggle_6";
constexpr const char* kProgress = "progress_ani01_01";
constexpr const char* kHold = "hold_ani_01";
constexpr const char* kStruggleFirst = "niutouguai_struggle_01";
constexpr const char* kStruggleCaught = "niutouguai_struggle_02";
constexpr float kApproachSpeed = 50;
constexpr int32_t kOnce = 0;
constexpr int32_t kLoop = 1;

engine::ArmatureAnimation* animationOf(ArmatureWidget* widget) { return widget ? widget->getAnimation() : nullptr; }

// The speed is set on every call, so a movement sped up earlier, by a touch for instance, falls
// back to normal speed unless the caller passes its own.
void playOnce(ArmatureWidget* widget, const std::string& movement, float speed = 1) {
    if (!widget) return;
    widget->play(movement, engine::ArmatureAnimation::kAsInData, kOnce);
    if (engine::ArmatureAnimation* animation = animationOf(widget)) animation->setSpeedScale(speed);
}

// The handler receives the name of the finished movement, which is how the attack and struggle
// chains know what to play next. Other movement events are ignored, and without an animation
// nothing is registered.
void onMovementComplete(ArmatureWidget* widget, std::function<void(const std::string&)> handler) {
    if (engine::ArmatureAnimation* animation = animationOf(widget)) {
        animation->setMovementEventCallFunc(
            [handler = std::move(handler)](engine::Armature*, engine::MovementEvent event, const std::string& name) {
                if (event == engine::MovementEvent::Complete) handler(name);
            });
    }
}

// The parent owns the part from here on; the actor's fields are plain pointers that have to be
// emptied when the part is removed.
ArmatureWidget* makePart(engine::Node* parent, const std::string& name, Vec2 anchor, Vec2 position, int32_t z = 0) {
    ArmatureWidget* part = ArmatureWidget::create(name);
    part->setAnchorPoint(anchor);
    part->setPosition(position);
    parent->addChild(part, z);
    return part;
}

// A crack starts hidden and is shown by the first blow that belongs to it, or at once when the
// struggle is built with the cracks visible.
engine::Node* makeCrack(engine::Node* parent, const std::string& name, const std::string& picture, Vec2 position) {
    auto* crack = engine::ImageView::create();
    crack->setName(name);
    crack->loadTexture(picture + ".png");
    crack->setPosition(position);
    crack->setVisible(false);
    parent->addChild(crack);
    return crack;
}

// The wait is an action of the node itself, so stopAllActions on that node also cancels the call.
// The layer's reset relies on this to drop the actor's pending steps.
void later(engine::Node* node, float seconds, std::function<void()> action) {
    node->runAction(engine::sequence(engine::delay(seconds), engine::call(std::move(action))));
}

// Gives null when there is no main scene or its village layer is of another type, so callers check
// before moving the view.
VillageLayer* villageGuideAnimationCityView() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    return scene ? dynamic_cast<VillageLayer*>(scene->getVillageLayer()) : nullptr;
}

void moveTutorialOn() { TutorialUIManager::getInstance()->forceUpdateTutorial(); }

}  // namespace

// The actor

GuideActor::~GuideActor() {
    resetAniOrUI();
    // Matches the retain taken in setDisapperAfterFunc.
    if (disappearCallback) disappearCallback->release();
}

bool GuideActor::init() {
    setContentSize({260, 260});
    // Without this update would not run, and neither the bar nor the drawing order would follow
    // the frames.
    scheduleUpdate();
    return true;
}

// An empty slot is accepted, so callers clear parts without knowing which exist. The slot must be
// emptied last: once off its parent the part may be gone, and the rest of the actor tests these
// pointers for null.
void GuideActor::removePart(engine::Node*& part) {
    if (!part) return;
    part->setCascadeOpacityEnabled(true);
    part->stopAllActions();
    part->setOpacity(0);
    part->setVisible(false);
    part->removeFromParent();
    part = nullptr;
}

void GuideActor::removeStruggleParts() {
    removePart(struggle);
    removePart(progressArmature);
    removePart(hold);
    // The panel and its two bars hang below progressArmature and leave with it, so only their
    // pointers need clearing.
    progressPanel = nullptr;
    bar3 = nullptr;
    bar4 = nullptr;
}

// Clears what is drawn, not the course of the scene: state, progress and the struggle's flags keep
// their values until startStruggle sets them anew.
void GuideActor::resetAniOrUI() {
    removePart(walk);
    removePart(attack);
    removePart(dust);
    removePart(catchIcon);
    removePart(crackUp);
    removePart(crackDown);
    removeStruggleParts();
    topFlag = false;
}

void GuideActor::setAniTopFlag(bool flag) {
    // A false flag does not take the icon away, and an existing icon is kept, so repeated calls
    // never stack a second one.
    if (!flag || catchIcon) return;
    // The drawing order is built from the large tag number, which keeps the icon above the attack
    // part at 1000.
    catchIcon = makePart(this, kCatchIcon, engine::anchors::kMiddleBottom, {-20, 360}, kCatchIconTag + 1);
    catchIcon->setTag(kCatchIconTag);
    // The icon loops unseen until the layer's catch flag scene looks it up by its tag and shows
    // it.
    catchIcon->setVisible(false);
    catchIcon->play(kCatchIcon, engine::ArmatureAnimation::kAsInData, kLoop);
    topFlag = true;
}

// Takes the size of the attack figure first, then of the struggle figure. A width of 1 or less
// counts as not loaded, and then the default of 260 by 260 remains.
void GuideActor::setGuideActorContentSize() {
    engine::Size size{260, 260};
    const auto loadedWide = [](ArmatureWidget* part) {
        return part && part->getArmature() && part->getArmature()->getContentSize().width > 1;
    };
    if (loadedWide(attack)) {
        size = attack->getArmature()->getContentSize();
    } else if (loadedWide(struggle)) {
        size = struggle->getArmature()->getContentSize();
    }
    setContentSize(size);
}

void GuideActor::setDisapperAfterFunc(engine::Action* action) {
    // The new action is retained before the old one is released, so passing the action already
    // held does not destroy it in between. Null just clears the slot.
    if (action) action->retain();
    if (disappearCallback) disappearCallback->release();
    disappearCallback = action;
}

// Fades the walking figure in and moves it to the gate while its walk movement repeats, then swaps
// it for the attack figure waiting hidden at the end point. The two names are only passed on to
// playBullOXAttackWallGate.
void GuideActor::playBullOXWalkToAttckCityAni(const std::string& first, const std::string& second, bool shake) {
    state = 1;
    removePart(walk);
    removePart(attack);
    walkCount = 0;
    walkFinished = false;
    walk = ArmatureWidget::create(kWalk);
    setAniTopFlag(true);
    attack = makePart(this, kAttack, engine::anchors::kMiddleBottom, kWalkEnd, 1000);
    attack->setVisible(false);
    if (!walk->isReady()) return;
    walk->setAnchorPoint(engine::anchors::kMiddleBottom);
    walk->setPosition(kWalkStart);
    walk->setCascadeOpacityEnabled(true);
    walk->setOpacity(0);
    playOnce(walk, kWalk, 1.3f);
    // Fading takes 0.8 seconds and moving 3.2, one after the other, so the figure reaches the end
    // point 4 seconds after the start if the walk lasts that long.
    walk->runAction(engine::sequence(engine::fadeIn(0.8f), engine::moveTo(3.2f, kWalkEnd)));
    onMovementComplete(walk, [this, first, second, shake](const std::string&) {
        // The walk stays alive until the next frame, so a further completion could still arrive;
        // the flag keeps the attack from starting twice.
        if (walkFinished) return;
        ++walkCount;
        // The first play is started outside this handler. Completions 1, 2 and 3 each start
        // another play and the fourth ends the walk, so kWalks = 4 gives four plays.
        if (walkCount < kWalks) {
            playOnce(walk, kWalk, 1.3f);
            return;
        }
        walkFinished = true;
        attack->setVisible(true);
        playOnce(attack, "niutouguai_attack_04", 1.2f);
        walk->stopAllActions();
        // The walk is ended by its count and not by the move, so the position is set outright in
        // case the move was cut short.
        walk->setPosition(kWalkEnd);
        walk->setOpacity(0);
        walk->setVisible(false);
        playBullOXAttackWallGate(first, second, shake);
        // Not from inside its own callback: the walk goes in the next frame.
        later(this, 0, [this] { removePart(walk); });
    });
    addChild(walk);
}

void GuideActor::playBullOXAttackWallGate(const std::string& first, const std::string& second, bool shake) {
    removePart(dust);
    // Both names have to be the attack movement, which is the text the layer passes as
    // kAttackActor. With another name the dust is gone but no blows follow.
    if (first != kAttack || second != kAttack || !attack) return;
    // The duration is distance over speed: the points lie about 7.4 apart, so at 50 a second the
    // step takes about 0.15 seconds.
    attack->runAction(engine::moveTo(kApproachPoint.distance(kWalkEnd) / kApproachSpeed, kApproachPoint));
    if (!dust) dust = makePart(this, kDust, engine::anchors::kMiddleBottom, kGatePoint + Vec2{0, 20});
    // With the gate point at (-70, 98) this crack lies at (-108, 366) and the lower one at (-90,
    // 333). Cracks from an earlier call are reused.
    if (!crackUp) crackUp = makeCrack(this, "imageUp", "crack_ani_02", kGatePoint + Vec2{-38, 268});
    if (!crackDown) crackDown = makeCrack(this, "imageDown", "crack_ani_01", kGatePoint + Vec2{-20, 235});
    attackLoopStarted = false;
    // Movement niutouguai_attack_04 is already playing when this is registered after the walk; its
    // completion is the first event and starts the blows.
    onMovementComplete(attack, [this, shake](const std::string& movement) { onAttackMovement(movement, shake); });
    setGuideActorContentSize();
}

// Chains the attack by the movement that just ended: 04 leads to 01, then 02, then 03 and back to
// 01, round and round until the part is removed. Each name tested here must match a movement
// started elsewhere in the chain, or the chain stops.
void GuideActor::onAttackMovement(const std::string& movement, bool shake) {
    currentMovement = movement;
    const auto hit = [this, shake](engine::Node* crack, float crackDelay, const std::string& next) {
        AudioController::getInstance()->triggerTameBullOxAuidoEffect(kGateEffect);
        if (dust) dust->play(kDust, engine::ArmatureAnimation::kAsInData, kOnce);
        // Only the first round opens a crack; in later rounds it is already visible and just
        // sound, dust and shaking repeat.
        if (crack && !crack->isVisible()) {
            if (crackDelay > 0) {
                later(this, crackDelay, [crack] { crack->setVisible(true); });
            } else {
                crack->setVisible(true);
            }
        }
        if (shake) {
            // VillageLayer observes this notification and answers for the shaking of the view.
            notify(note::kGuidePlayShakeScreenStart,
                   {{"shakeScreen", note::kGuidePlayShakeScreenStart}, {"times", 0.1}});
        }
        later(this, 0.1f, [this, next] { playOnce(attack, next); });
    };
    if (movement == "niutouguai_attack_04") {
        later(this, 0.1f, [this] {
            if (dust) dust->play(kDust, engine::ArmatureAnimation::kAsInData, kOnce);
        });
        // The short approach is ended before the figure is put at its attack point; a move still
        // running would pull it away again.
        attack->stopAllActions();
        attack->setPosition(kAttackPoint);
        playOnce(attack, kAttack);
    } else if (movement == kAttack) {
        hit(crackUp, 0.2f, "niutouguai_attack_02");
    } else if (movement == "niutouguai_attack_02") {
        hit(crackDown, 0, "niutouguai_attack_03");
    } else if (movement == "niutouguai_attack_03") {
        playOnce(attack, kAttack);
        // The third blow ends every round, but the tutorial may move on only once, after the first
        // full round. The blows go on meanwhile.
        if (!attackLoopStarted) {
            attackLoopStarted = true;
            later(this, 0.1f, [this] {
                removePart(walk);
                moveTutorialOn();
            });
        }
    }
}

// Creates the struggle's parts afresh and leaves them hidden, so that building and starting can be
// separate steps. startStruggle shows the figure and the bar's frame; the panel and the hold hint
// wait for the first movement to end.
void GuideActor::buildStruggle(bool cracksVisible) {
    removeStruggleParts();
    struggleActive = false;
    struggle = makePart(this, kStruggle, engine::anchors::kMiddleBottom, {100, -100});
    progressArmature = makePart(this, kProgress, engine::anchors::kBottomLeft, {-50, 260});
    progressArmature->setVisible(false);
    // An armature that is not there counts as size zero, which puts the panel at (15, 18) in its
    // parent.
    const engine::Size box =
        progressArmature->getArmature() ? progressArmature->getArmature()->getContentSize() : engine::Size{};
    createWidget(progressPanel, "new/niutouguai_progress_01_1");
    if (progressPanel) {
        progressPanel->setAnchorPoint(engine::anchors::kBottomLeft);
        // The offset is added to half the frame's size: a frame of 200 by 40 puts the panel at
        // (115, 38).
        progressPanel->setPosition({15 + box.width * 0.5f, 18 + box.height * 0.5f});
        progressArmature->addChild(progressPanel);
        game::ui::fill(progressPanel, {Fill::percent("ProgressBar_3", 0), Fill::percent("ProgressBar_4", 0)});
        bar3 = progressPanel->getChildByName<engine::LoadingBar>("ProgressBar_3");
        bar4 = progressPanel->getChildByName<engine::LoadingBar>("ProgressBar_4");
        progressPanel->setVisible(false);
    }
    hold = makePart(this, kHold, engine::anchors::kMiddle, {110, -100});
    hold->setScale(2.0f);
    hold->setVisible(false);
    struggle->setVisible(false);
    if (cracksVisible) {
        if (!crackUp) crackUp = makeCrack(this, "imageUp", "crack_ani_02", kGatePoint + Vec2{-38, 268});
        if (!crackDown) crackDown = makeCrack(this, "imageDown", "crack_ani_01", kGatePoint + Vec2{-20, 235});
        crackUp->setVisible(true);
        crackDown->setVisible(true);
    }
}

// Has to be called with true first and then with false, because starting only shows and plays
// parts that building has made.
void GuideActor::setPlayTamingCatchStruggle(bool build) {
    if (build) {
        buildStruggle(false);
    } else {
        startStruggle(false);
    }
}

// Direct means the struggle is played by itself, without the attack before it. Only then are the
// attack's parts left alone here, and only then does finishCartoon record the guide as completed.
void GuideActor::startStruggle(bool direct) {
    progress = 0;
    full = false;
    struggleActive = true;
    caught = false;
    progressShown = false;
    state = 2;
    if (!direct) {
        removePart(catchIcon);
        removePart(dust);
        removePart(walk);
        removePart(attack);
    }
    if (struggle) struggle->setVisible(true);
    if (progressArmature) progressArmature->setVisible(true);
    // Without these three parts no movement is started, so progressShown stays false and the bar
    // never begins to fill.
    if (!progressPanel || !hold || !struggle) return;
    playOnce(struggle, kStruggleFirst);
    onMovementComplete(struggle, [this, direct](const std::string& movement) { onStruggleMovement(movement, direct); });
    setGuideActorContentSize();
}

void GuideActor::onStruggleMovement(const std::string& movement, bool direct) {
    // The first struggle movement runs without the bar. When it ends, the bar and the hold hint
    // appear, and as updateProgressBar waits for this flag, the time before does not count.
    if (!progressShown) {
        progressShown = true;
        progressPanel->setVisible(true);
        hold->setVisible(true);
        progressArmature->play(kProgress, engine::ArmatureAnimation::kAsInData, kLoop);
        hold->play(kHold, engine::ArmatureAnimation::kAsInData, kLoop);
        showBars();
        moveTutorialOn();
        playOnce(struggle, kStruggleFirst);
        return;
    }
    // The caught movement is started by updateProgressBar when the bar is full. Its end starts the
    // fade, and the flag keeps that from happening twice.
    if (movement == kStruggleCaught && !caught) {
        caught = true;
        AudioController::getInstance()->triggerTameBullOxAuidoEffect(kCaughtEffect);
        struggle->setCascadeOpacityEnabled(true);
        struggle->runAction(engine::sequence(engine::fadeOut(0.8f), engine::call([this, direct] {
                                                 // The figure is removed only after the fade of 0.8
                                                 // seconds, and the notifications wait for that too.
                                                 removePart(struggle);
                                                 finishCartoon(direct);
                                             })));
        return;
    }
    AudioController::getInstance()->triggerTameBullOxAuidoEffect(kStruggleEffect);
    // Repeats the struggle until the full bar replaces it with the caught movement.
    if (movement == kStruggleFirst) playOnce(struggle, kStruggleFirst);
}

// Clears the parts first and then reports the end: shaking over, alarm finished, layer to be
// updated and, last, the trigger that lets the guide continue.
void GuideActor::finishCartoon(bool direct) {
    resetAniOrUI();
    UserDataManager* user = UserDataManager::getInstance();
    if (direct) {
        LocalDataManager::getInstance()->setIsCompleteTameBullMonsterGuide(true);
        user->bullStruggleGuideDone = true;
    }
    notify(note::kGuidePlayShakeScreenFinished, {{"shakeScreen", note::kGuidePlayShakeScreenFinished}});
    notify(note::kUiNewAlarmNewuserMonsterFinished);
    // Set before the notification below it, so an observer that reads the alarm state finds the
    // new value.
    user->bullGuideAlarmState = -1;
    notify(note::kGuideUiVillageguideanimationLayerHideOrShow);
    // While this is true VillageLayer::update blocks dragging and centers the view on every frame,
    // so it must be cleared for the player to get the map back.
    user->bullGuideCartoonPlaying = false;
    notify(guide::trigger::kNotification, {{"id", guide::trigger::kNiutouguaiCatchFinished}});
}

void GuideActor::playTamingCatchStruggle(const std::string& first, const std::string& second) {
    // Old cracks go first because buildStruggle makes new ones, visible from the start, for a gate
    // that was battered before.
    removePart(crackUp);
    removePart(crackDown);
    removeStruggleParts();
    if (first != VillageGuideAnimationLayer::kStruggleActor || second != VillageGuideAnimationLayer::kStruggleActor)
        return;
    buildStruggle(true);
    startStruggle(true);
}

// Both bars carry the same value and only one is visible: bar4 while pressed or full, bar3
// otherwise. A progress of 400 out of 800 shows as 50 percent.
void GuideActor::showBars() {
    const float percent = progress * 100 / kFullProgress;
    const bool pressed = pressing || full;
    if (bar3) {
        bar3->setPercent(percent);
        bar3->setVisible(!pressed);
    }
    if (bar4) {
        bar4->setPercent(percent);
        bar4->setVisible(pressed);
    }
}

void GuideActor::updateProgressBar(float seconds) {
    if (!struggleActive || !progressShown || full) return;
    // The bar also fills without a touch, only slower: 800 takes 4 seconds at 200 held down and 16
    // seconds at 50 idle.
    progress += (pressing ? kPressedRate : kIdleRate) * seconds;
    if (progress >= kFullProgress) {
        // Stops further filling until the next startStruggle, so the catch request below is sent
        // once for a struggle.
        full = true;
        progress = kFullProgress;
        if (!caught) {
            if (progressPanel && hold) hold->setVisible(false);
            UserManager::getInstance()->doCatchTameBullOXMode(0, "");
            playOnce(struggle, kStruggleCaught);
        }
    }
    showBars();
}

void GuideActor::update(float seconds) {
    // A lower figure is drawn in front: at y 391 the order is 99609, at y 300 it is 99700.
    setLocalZOrder(static_cast<int32_t>(100000 - getPositionY()));
    updateProgressBar(seconds);
}

// A press counts only in the struggle and once the bar's frame is visible. It also triples the
// speed of the current movement; the next one starts at normal speed.
void GuideActor::onTouchStart() {
    if (state != 2) return;
    if (progressArmature && progressArmature->isVisible()) pressing = true;
    if (struggle && struggle->isVisible() && animationOf(struggle)) animationOf(struggle)->setSpeedScale(3.0f);
}

// In the struggle this ends the press that onTouchStart began and restores the speed. In the
// attack nothing changes, and the answer only tells whether the actor carries the attack name.
bool GuideActor::onClick(engine::Touch*) {
    if (state == 1) return getName() == VillageGuideAnimationLayer::kAttackActor;
    if (state == 2 && progressArmature) {
        pressing = false;
        if (animationOf(struggle)) animationOf(struggle)->setSpeedScale(1.0f);
        return true;
    }
    return false;
}

engine::Widget* GuideActor::getUIButton(int32_t) {
    // The button is made once and found by its tag afterwards. It has no picture of its own and
    // lies where the icon is, or where the icon would be.
    if (auto* button = getChildByTag<engine::Widget>(kButtonTag)) return button;
    engine::Widget* button = engine::Widget::create();
    button->setContentSize({260, 260});
    button->setAnchorPoint(engine::anchors::kMiddleBottom);
    button->setTag(kButtonTag);
    button->setPosition(catchIcon ? catchIcon->getPosition() : Vec2{-20, 360});
    addChild(button);
    return button;
}

// The layer

VillageGuideAnimationLayer* VillageGuideAnimationLayer::findInCity() {
    MainScene* scene = UIManager::findMainScene();
    auto* city = scene ? dynamic_cast<VillageLayer*>(scene->getVillageLayer()) : nullptr;
    return city ? city->getGuideAnimationLayer() : nullptr;
}

bool VillageGuideAnimationLayer::init() {
    observe(this, note::kGuideCartoonPlay, &VillageGuideAnimationLayer::onGuideCartoonPlay);
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    return true;
}

// The actor is found by node name, the one takeActor gives it, and not through the map of nodes.
GuideActor* VillageGuideAnimationLayer::getActor() const { return getChildByName<GuideActor>(kAttackActor); }

// Takes the part after the bar, splits it at the semicolon and cuts both numbers to whole ones:
// "0|2438.5;391" gives (2438, 391). On false the target is left untouched.
bool VillageGuideAnimationLayer::actorPosition(const std::string& text, Vec2* position) {
    const std::vector<std::string> parts = string_split(text, "|");
    if (parts.size() != 2) return false;
    const std::vector<std::string> numbers = string_split(parts[1], ";");
    if (numbers.size() != 2) return false;
    const std::vector<double> x = getDoubleVectorFromString(numbers[0], ";");
    const std::vector<double> y = getDoubleVectorFromString(numbers[1], ";");
    if (x.size() != 1 || y.size() != 1) return false;
    *position = {static_cast<float>(std::trunc(x[0])), static_cast<float>(std::trunc(y[0]))};
    return true;
}

// Reuses a child that has this name; otherwise it makes one and files it under the single actor
// key, through which reset finds it.
GuideActor* VillageGuideAnimationLayer::takeActor(const std::string& name) {
    auto* actor = getChildByName<GuideActor>(name);
    if (!actor) {
        actor = GuideActor::create();
        addChild(actor);
        nodes[kActorKey] = actor;
    }
    actor->setName(name);
    return actor;
}

void VillageGuideAnimationLayer::onGuideCartoonPlay(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    if (!containsKey(params, "cartoon")) return;
    const std::string cartoon = try_get_string_value(params, "cartoon");
    if (cartoon == kAttackActor) {
        playTamingBullMonsterAttackAni();
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        VillageLayer* city = villageGuideAnimationCityView();
        // Only screens that are short for their width are moved here: 1024 by 768 held upright
        // gives 1.33 and is centered, 1920 by 1080 gives 1.78 and is not.
        if (visible.height / visible.width < 1.4f && city && city->getScrollView()) {
            city->centerMoveToByAnimated({2338.5f, 571.0f}, false);
        }
    } else if (cartoon == "niutouguai_catch_top_flag") {
        if (GuideActor* actor = getActor()) {
            actor->setState(1);
            if (engine::Node* icon = actor->getChildByTag(GuideActor::kCatchIconTag)) icon->setVisible(true);
        }
        moveTutorialOn();
    } else if (cartoon == "casino_monster_struggle_3" || cartoon == "niutouguai_struggle_01") {
        // From the next frame on VillageLayer::update holds the view on the monster, until
        // finishCartoon clears the flag.
        UserDataManager::getInstance()->bullGuideCartoonPlaying = true;
        AudioController::getInstance()->triggerTameBullOxAuidoEffect(GuideActor::kStruggleEffect);
        if (GuideActor* actor = getActor()) {
            actor->setState(2);
            actor->setPlayTamingCatchStruggle(true);
            actor->setPlayTamingCatchStruggle(false);
        }
        if (VillageLayer* city = villageGuideAnimationCityView())
            city->centerMoveToByAnimated({2538.5f, 391.0f}, false);
    }
}

void VillageGuideAnimationLayer::playTamingBullMonsterAttackAni() {
    reset();
    // Has to follow reset, which hides the layer.
    setVisible(true);
    GuideActor* actor = takeActor(kAttackActor);
    actor->setState(1);
    Vec2 place;
    // Without a tutorial step or a readable place the actor exists in its attack state, but no
    // walk begins.
    if (!TutorialUIManager::getInstance()->getNewTutorialConfig() || !actorPosition(kActorPlace, &place)) return;
    actor->setPosition(place);
    actor->playBullOXWalkToAttckCityAni(kAttackActor, kAttackActor, true);
}

void VillageGuideAnimationLayer::playCatchBullMonsterStruggleAni() {
    reset();
    setVisible(true);
    GuideActor* actor = takeActor(kStruggleActor);
    actor->setState(2);
    Vec2 place;
    // Unlike the attack, the struggle plays even without a tutorial step; the actor then keeps its
    // default position.
    if (TutorialUIManager::getInstance()->getNewTutorialConfig() && actorPosition(kActorPlace, &place)) {
        actor->setPosition(place);
    }
    actor->playTamingCatchStruggle(kStruggleActor, kStruggleActor);
    actor->setDisapperAfterFunc(engine::call([] {}));
    AudioController::getInstance()->triggerTameBullOxAuidoEffect(GuideActor::kStruggleEffect);
}

void VillageGuideAnimationLayer::hideGuideAnimationLayer(bool hide, bool resetToo) {
    // False does not show the layer again; the scenes do that themselves when they start.
    if (!hide) return;
    setVisible(false);
    if (resetToo) reset();
}

// Stops the actors' actions before removing them, so that no delayed step runs for a scene that is
// over. The map is emptied afterwards because its pointers may no longer be valid.
void VillageGuideAnimationLayer::reset() {
    setVisible(false);
    for (auto& [key, node] : nodes) {
        node->stopAllActions();
        node->setVisible(false);
        node->removeFromParent();
    }
    nodes.clear();
}

bool VillageGuideAnimationLayer::isCatchStep() const {
    const auto step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    if (!step || !step->isCityLimit()) return false;
    const std::vector<std::string> area = getStringVectorFromRegex(step->getArea());
    // The step's area is a list whose second item names the button, and a shorter list is never a
    // match.
    return area.size() >= 2 && area[1] == "button_monster_catch";
}

engine::Widget* VillageGuideAnimationLayer::getUIButton(Vec2* position) {
    GuideActor* actor = getActor();
    if (!isCatchStep() || !actor) return nullptr;
    engine::Widget* button = actor->getUIButton(1);
    // Converts the button's origin through world coordinates into this layer's and raises it by
    // 50. The caller may pass null when it wants only the button.
    if (position) *position = convertToNodeSpace(button->convertToWorldSpace({})) + Vec2{0, 50};
    return button;
}

// Only tells whether the click belongs to the monster; the press itself is handled by onClick and
// onTouchStart.
bool VillageGuideAnimationLayer::onGuideClick(engine::Touch*) { return isCatchStep() && getActor(); }

bool VillageGuideAnimationLayer::onClick(engine::Touch* touch) {
    GuideActor* actor = getActor();
    return actor && actor->onClick(touch);
}

void VillageGuideAnimationLayer::onTouchStart() {
    if (GuideActor* actor = getActor()) actor->onTouchStart();
}
