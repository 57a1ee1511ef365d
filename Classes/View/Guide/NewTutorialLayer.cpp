/*
 * Runs tutorial steps one at a time, drawing the pieces a step asks for and moving to the step
 * named as its next. Each frame, update picks a branch by run mode and leads to updateTutorial,
 * which counts camera and wait time and shows the current step whenever nothing of it is running.
 * Taps, timers and notices end a step through forceFinishGuideStep. The methods share current_,
 * the running flags and the step id stamped on the drawn nodes. Code that makes another step
 * current has to call resetStatus afterwards, so that flags and stamps match it.
 */
#include "Classes/View/Guide/NewTutorialLayer.h"

#include <algorithm>

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/GuideNames.h"
#include "Classes/Config/Quest/QuestDetail.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/TutorialNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/FacebookSDK.h"
#include "Classes/Plugin/ThreadSafeFileUtils.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Shader/ShaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UICamera.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/ZoomScrollLayer.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Animation/ArmatureDataManager.h"
#include "Engine/Animation/SkeletonAnimation.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/NineSlice.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

using engine::Vec2;

namespace {

// The initialiser is run for its effect, the registration with the scene's layer factory; the
// value itself is not read here.
[[maybe_unused]] const bool kRegistered = SceneLayerFactory<SceneTutorial>::use<NewTutorialLayer>();

constexpr const char* kDialogueLayout = "new/guide_001_1";
constexpr const char* kTipLayout = "new/guide_002_1";
constexpr const char* kLargeDialogueLayout = "new/guide_new_dialogue_1";
constexpr const char* kArrow = "guide_arrows_b";
constexpr const char* kPointer = "ani01_vez_yingdao";
constexpr const char* kSpeakerFrame = "guide_ani01_1";
constexpr const char* kFrameSprite = "guide_9patch.png";
constexpr const char* kZombiesSetting = "tutorial_dialogue_zombies";
constexpr const char* kZombiePortrait = "guide_new_05";
constexpr const char* kLordPortrait = "lord_quilvar";
constexpr const char* kConsentSwitch = "tos_pup";
constexpr const char* kConsentAccepted = "11";
constexpr const char* kFreeQueueButton = "button_mianqueue_free";
constexpr const char* kTypeName = "16NewTutorialLayer";
constexpr float kMaskingFactor = 0.6f;
constexpr float kPlainDialogueMinSeconds = 1.0f;
constexpr int64_t kDialogueTapGapMs = 999;
constexpr float kVillageScaleSeconds = 0.8f;
constexpr float kSlideDelay = 0.2f;
/// Camera kinds 0 (a point), 1 (a plot) and 2 (a building) move the city view; 3 moves the world map.
constexpr int32_t kLastCityCamera = 2;

// Type 1 runs as a trigger and type 2 as a go-to; any other type number counts as the new player's
// tutorial.
NewTutorialLayer::RunMode runModeOf(const NewTutorialConfig& step) {
    switch (step.getType()) {
        case 1: return NewTutorialLayer::RunMode::Trigger;
        case 2: return NewTutorialLayer::RunMode::GoTo;
        default: return NewTutorialLayer::RunMode::NewUser;
    }
}

// Blocks only when all three conditions hold: the provision is open, the user's value is not the
// accepted one, and the switch is not open. While it blocks, update does no work and onGuideClick
// takes no taps.
bool consentBlocks() {
    const GameUser* user = GameUser::getInstance();
    return user->isProvisionOpen() && user->getProvision() != kConsentAccepted && !FunctionDesc::isOpen(kConsentSwitch);
}

void logStep(const std::string& step) { VAZIZO::getInstance()->logNewUserEvent("new_user_" + step); }

// Null queue entries count as idle, and with no queues at all the answer is false.
bool anyBuildingQueueBusy() {
    const auto& queues = BuildingDataManager::getInstance()->getBuildingQueues();
    return std::ranges::any_of(queues, [](const auto& entry) { return entry.second && entry.second->isBusy(); });
}

// Null when there is no scene, when the village layer is not made yet, or when that layer is not a
// ZoomScrollLayer, so callers have to test the result.
ZoomScrollLayer* cityZoom(MainScene* scene) {
    return scene ? dynamic_cast<ZoomScrollLayer*>(scene->getVillageLayer()) : nullptr;
}

// The panel comes back hidden and disabled, since a step turns it on later. If the layout fails to
// load the result is null and the member stays null, which is why later code tests the panels
// before using them.
engine::Widget* loadPanel(engine::Node* parent, const char* name, Vec2 anchor) {
    engine::Widget* panel = nullptr;
    addWidget(parent, panel, name);
    if (!VERIFY(panel)) return nullptr;
    panel->setAnchorPoint(anchor);
    panel->setPosition(0, 0);
    panel->setLocalZOrder(NewTutorialLayer::kStepZOrder);
    panel->setVisible(false);
    panel->setEnabled(false);
    panel->setTouchEnabled(false);
    return panel;
}

/// The speaker's portrait of a dialogue panel: the lord, or in the zombie version its own hero.
std::string portrait() {
    return GlobalData::getInstance()->booleanFromKey(kZombiesSetting) ? kZombiePortrait : kLordPortrait;
}

}  // namespace

// The new layer is autoreleased, so a caller that wants to keep it has to add it to a parent or
// retain it. A failed init deletes it and returns null.
NewTutorialLayer* NewTutorialLayer::create() {
    auto* layer = new NewTutorialLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

NewTutorialLayer::NewTutorialLayer() {
    const auto* files = ThreadSafeFileUtils::getInstance();
    // The arrow's armature data has to be registered before init, which creates the arrow widget
    // from it.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
        files->getResourcePath("plist/mail-0.pvr.ccz"), files->getResourcePath("plist/mail-0.plist"),
        files->getResourcePath("ui/new/guide_arrows_b.csb"));
}

NewTutorialLayer::~NewTutorialLayer() = default;

bool NewTutorialLayer::init() {
    if (!Layer::init()) return false;
    frameCount_ = 0;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    setContentSize(visible);
    setAnchorPoint({0, 0});
    setPosition(0, 0);
    setVisible(true);
    frameSize_ = engine::Director::getInstance()->getFrameSize();
    // Frame pixels per visible unit, taken from the widths: a frame 1280 wide over a visible width
    // of 640 gives 2.
    pixelRatio_ = frameSize_.width / visible.width;

    const Vec2 middle(visible.width / 2, visible.height / 2);
    // Every node placed here starts hidden in the middle of the screen. The z values stack them:
    // the mask at 1 lies lowest, then the rectangular hole at 30, the frame at 32 and the circular
    // hole at 33. A null node is passed over.
    const auto place = [&](engine::Node* node, int32_t z) {
        if (!VERIFY(node)) return;
        node->setPosition(middle);
        node->setVisible(false);
        addChild(node, z);
    };
    masking_ = ShaderNodeMasking::create();
    place(masking_, 1);
    if (masking_) masking_->setMaskingFactor(kMaskingFactor);
    rectHole_ = ShaderNodeRectHole::create();
    place(rectHole_, 30);
    circleHole_ = ShaderNodeCircleHole::create();
    place(circleHole_, 33);
    frame_ = engine::NineSlice::create();
    if (frame_) frame_->setSpriteFrame(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(kFrameSprite));
    place(frame_, 32);

    dialogue_ = loadPanel(this, kDialogueLayout, {0, 0});
    largeDialogue_ = loadPanel(this, kLargeDialogueLayout, {0, 0});
    tip_ = loadPanel(this, kTipLayout, {0.5f, 0.5f});
    if (dialogue_) {
        fill(dialogue_, {Fill::image("Image_vns", portrait())});
        // The zombie version keeps the button text that its layout brings.
        if (!GlobalData::getInstance()->booleanFromKey(kZombiesSetting)) {
            fill(dialogue_, {Fill::key("Button_yes", "B100160")});
        }
    }
    // The loop goes over addresses of the members, so each created widget lands in its own field;
    // one that could not be made leaves that field null.
    for (auto [slot, name] : {std::pair{&pointer_, kPointer}, std::pair{&arrow_, kArrow}}) {
        *slot = ArmatureWidget::create(name);
        if (!VERIFY(*slot)) continue;
        (*slot)->setAnchorPoint({0, 0});
        (*slot)->setPosition(0, 0);
        (*slot)->setVisible(false);
        addChild(*slot, kArrowZOrder);
    }

    // A new player's tutorial in progress resumes at its current step. Nothing is drawn yet: the
    // first update finds no piece running and shows the step. Without a step the mode stays None
    // until one is started.
    if (NewTutorialConfig::isInNewUserTutorial()) {
        current_ = NewTutorialConfig::getCurrentNewUserTutorial();
        LocalDataManager::getInstance()->resetAllGuideTriggers();
    }
    runMode_ = current_ ? runModeOf(*current_) : RunMode::None;

    observe(this, note::kGuideWaitingUpdate, &NewTutorialLayer::onWaitingUpdated);
    observe(this, "guide_show_particle", &NewTutorialLayer::onGuideShowParticle);
    observe(this, "guide_hide_particle", &NewTutorialLayer::onGuideHideParticle);
    observe(this, guide::trigger::kNotification, &NewTutorialLayer::onGuideTrigger);
    observe(this, note::kUiIdleGuideIdle, &NewTutorialLayer::onIdleGuideStart);
    observe(this, note::kUiIdleGuideUpdate, &NewTutorialLayer::onIdleGuideUpdate);
    observe(this, note::kUiIdleGuideClose, &NewTutorialLayer::onIdleGuideClose);
    scheduleUpdate();
    return true;
}

MainScene* NewTutorialLayer::getMainScene() const { return UIManager::getInstance()->getMainScene(); }

bool NewTutorialLayer::inCityMode() const {
    const MainScene* scene = getMainScene();
    return scene && scene->getSceneMode() == MainScene::kCityMode;
}

uint16_t NewTutorialLayer::cameraMask() const { return uiCameraMask(); }

// Puts the present UI camera mask on the pieces that exist, for use when that mask has changed
// since they were shown.
void NewTutorialLayer::fixCameraLayerZOder() {
    const uint16_t mask = cameraMask();
    for (engine::Node* node : std::initializer_list<engine::Node*>{rectHole_, circleHole_, frame_, dialogue_,
                                                                   largeDialogue_, tip_, arrow_, pointer_}) {
        if (node) node->setCameraMask(mask);
    }
}

// Marks a node with the id of the step it is drawn for, or 0 without a step. showsOtherStep
// compares this mark with the current step.
void NewTutorialLayer::stamp(engine::Node* node) const {
    if (node) node->setDataIndex(current_ ? current_->getId() : 0);
}

// The frame

void NewTutorialLayer::update(float dt) {
    // Returning here stops the whole frame, so camera, wait and dialogue times stand still until
    // consent no longer blocks.
    if (consentBlocks()) return;
    ++frameCount_;
    bool swallow = false;
    if (current_) {
        setVisible(true);
        setTouchChainEnabled(true);
        // A forced step of the new player's tutorial keeps touches from what lies below. Once its
        // target has been missing for the full patience time this is lifted, so the player is not
        // locked out by a target that does not appear. An auto-click step swallows regardless.
        swallow = (current_->isNewUser() && current_->isForce() && !isWaitingForTarget()) || current_->isAutoClick();
    }
    setTouchBeganSwallowing(swallow);
    setTouchMovedSwallowing(swallow);
    switch (runMode_) {
        case RunMode::GoTo: updateGoTo(dt); break;
        // startStep can be given a mode that differs from the step's type, so trigger mode drives
        // go-to steps as well. Both helpers test the type of the step, not the mode.
        case RunMode::Trigger:
            updateTrigger(dt);
            updateGoTo(dt);
            break;
        case RunMode::NewUser: updateNewUser(dt); break;
        case RunMode::None: break;
    }
    updateTipCover();
    // Counts how long a limited step has gone without its target. Time spent on a camera move, a
    // wait or a cartoon is left out, as the target is not expected then.
    const bool missing =
        current_ && current_->isLimit() && !targetShown_ && !cameraRunning_ && !waiting_ && !cartoonRunning_;
    const int32_t step = current_ ? current_->getId() : 0;
    // The reset comes before the addition, so a new step starts its count with this frame's time
    // and inherits nothing from the step before.
    if (!missing || step != missingStep_) targetMissingSeconds_ = 0;
    missingStep_ = step;
    if (missing) targetMissingSeconds_ += dt;
}

bool NewTutorialLayer::isWaitingForTarget() const {
    // The count is kept at the end of update, so current_ may have changed since. Comparing the
    // ids keeps a new step from being judged by the old step's seconds.
    return current_ && current_->getId() == missingStep_ && targetMissingSeconds_ >= kTargetPatienceSeconds;
}

void NewTutorialLayer::updateTrigger(float dt) {
    if (current_ && current_->isTrigger()) updateTutorial(dt);
}

void NewTutorialLayer::updateGoTo(float dt) {
    if (current_ && current_->isGoTo()) updateTutorial(dt);
}

void NewTutorialLayer::updateNewUser(float dt) {
    // The mode is dropped only when the tutorial is over and the current step is not one of its
    // own, so a last step still in progress can finish.
    if (!NewTutorialConfig::isInNewUserTutorial() && (!current_ || !current_->isNewUser())) {
        runMode_ = RunMode::None;
        return;
    }
    // A true result means the step has to be drawn afresh, so this frame shows it and does not
    // advance its timers.
    if (TutorialUIManager::getInstance()->syncNewUserTutorial()) {
        showTutorial();
    } else if (current_ && current_->isNewUser()) {
        updateTutorial(dt);
    }
}

// More than a query: a visible node stamped with another step makes it show the current one. With
// a node stamped 12 while step 13 is current, step 13 is drawn and the result is true, which tells
// updateTutorial to stop for this frame.
bool NewTutorialLayer::showsOtherStep(const engine::Node* node) {
    if (!node || !node->isVisible() || !current_ || node->getDataIndex() == current_->getId()) return false;
    showTutorial();
    return true;
}

void NewTutorialLayer::updateTutorial(float dt) {
    if (!current_) return;
    if (cartoonRunning_ && showsOtherStep(masking_)) return;
    if (cameraRunning_) {
        if (showsOtherStep(masking_)) return;
        // This can finish the step and make the next one current. The flags are then cleared, so
        // the checks below fall through and the last line shows the new step in the same frame.
        updateCamera(dt);
    }
    if (waiting_) {
        if (showsOtherStep(masking_)) return;
        updateWaiting(dt);
    }
    if (dialogueShowing_) {
        if (showsOtherStep(dialogue_)) return;
        dialogueTime_ += dt;
    }
    if (targetShown_ && (showsOtherStep(rectHole_) || showsOtherStep(circleHole_))) return;
    // This is how a new step gets drawn, and how a step that could not start yet is tried again.
    if (!isSteping()) showTutorial();
}

void NewTutorialLayer::updateCamera(float dt) {
    if (!cameraRunning_ || !current_ || !current_->isCamera()) return;
    cameraElapsed_ += dt;
    // Time alone ends only a pure camera step; with dialogue, a limited area or a lag, those parts
    // decide when the step ends. With a duration of 0.8 and frames of 0.25 seconds, the fourth
    // frame reaches 1.0 and finishes it.
    if (cameraElapsed_ >= cameraDuration_ && !current_->isDialogue() && !current_->isLimit() && !current_->isLag()) {
        cameraRunning_ = false;
        finishGuideStep(current_->getId());
    }
}

void NewTutorialLayer::updateWaiting(float dt) {
    // A total of zero or less is never counted down here. Such a step has to be ended from
    // elsewhere, for example by the notice handled in onWaitingUpdated.
    if (!waiting_ || waitTotal_ <= 0 || !current_) return;
    waitRemaining_ -= dt;
    if (waitRemaining_ <= 0) {
        waiting_ = false;
        finishGuideStep(current_->getId());
    }
}

// The holes are asked directly because they can be visible without targetShown_. A tip or a shade
// does not count, so a step made of those alone is shown again by each updateTutorial.
bool NewTutorialLayer::isSteping() const {
    return cameraRunning_ || cartoonRunning_ || dialogueShowing_ || targetShown_ || waiting_ ||
           (rectHole_ && rectHole_->isVisible()) || (circleHole_ && circleHole_->isVisible());
}

// Showing a step

void NewTutorialLayer::showTutorial() {
    if (!current_) return;
    // A step can combine several of these parts, so the old state goes first and each part then
    // sets its own flag.
    resetStatus();
    if (current_->isCartoon()) showCartoon();
    if (current_->isCamera()) showCamera();
    if (current_->isDialogue()) showDialogue();
    if (current_->isLimit()) showLimit();
    if (current_->isLag()) showWaiting();
    if (current_->isShade()) showShade();
    if (current_->isTip()) showTip();
}

// Has to run after current_ is set, because it stamps the nodes with that step's id. The large
// dialogue is stamped but not hidden here: onDialogueClick hides it, and so does openPanel when
// the plain dialogue opens.
void NewTutorialLayer::resetStatus() {
    cameraRunning_ = cartoonRunning_ = dialogueShowing_ = targetShown_ = waiting_ = tipShown_ = false;
    waitTotal_ = waitRemaining_ = dialogueTime_ = cameraElapsed_ = cameraDuration_ = 0;
    for (engine::Node* node : std::initializer_list<engine::Node*>{masking_, rectHole_, circleHole_, dialogue_,
                                                                   largeDialogue_, tip_, arrow_, pointer_}) {
        stamp(node);
    }
    for (engine::Node* node : std::initializer_list<engine::Node*>{masking_, dialogue_, tip_, arrow_, pointer_,
                                                                   rectHole_, circleHole_, frame_}) {
        if (node) node->setVisible(false);
    }
}

void NewTutorialLayer::showCartoon() {
    if (cartoonRunning_) return;
    const std::vector<std::string> parts = getStringVectorFromRegex(current_->getCartoon());
    if (parts.empty()) return;
    // No timer ends a cartoon. The step moves on when onWaitingUpdated receives a command equal to
    // its cartoon text.
    cartoonRunning_ = true;
    notify(note::kGuideCartoonPlay, {{"cartoon", parts[0]}});
}

void NewTutorialLayer::showCamera() {
    const std::vector<int32_t> camera = getIntVectorFromRegex(current_->getCamera());
    // The city view moves for the first kinds. A step resumed as the main scene starts comes before the city is made:
    // it waits, and is shown again on a later frame.
    MainScene* scene = getMainScene();
    if (!camera.empty() && camera[0] <= kLastCityCamera && scene && !scene->getVillageLayer()) return;
    // Set only after the return above: a step held back for the city must not count as running, or
    // updateTutorial would not show it again.
    cameraRunning_ = true;
    const std::vector<float> move = getFloatVectorFromRegex(current_->getMove());
    // The first camera number picks the notice and the rest fill its payload. Camera numbers 0,
    // 120, 340 with move values 0.5 and 1.2 send x 120, y 340, time 0.5 and scale 1.2.
    if (!camera.empty() && move.size() >= 2) {
        cameraDuration_ = move[0];
        ValueMap payload{{"time", move[0]}, {"scale", move[1]}};
        const char* name = nullptr;
        if (camera[0] == 0 && camera.size() >= 3) {
            payload["x"] = camera[1];
            payload["y"] = camera[2];
            name = note::kGuideCameraPosition;
        } else if (camera[0] == 1 && camera.size() >= 2) {
            payload["id"] = camera[1];
            name = note::kGuideCameraBuildingPosition;
        } else if (camera[0] == 2 && camera.size() >= 2) {
            payload["id"] = camera[1];
            payload["buildingItemId"] = buildingItemId_;
            name = note::kGuideCameraBuilding;
        } else if (camera[0] == 3 && camera.size() >= 2) {
            payload["type"] = camera[1];
            name = "guide_camera_world_resource";
        }
        // An unknown kind or too few numbers sends no notice, yet the duration taken from the move
        // values still runs.
        if (name) notify(name, payload);
    }
    // Without a duration the camera must not count as running, since that would hold back taps on
    // a forced step and the missing-target count.
    if (cameraDuration_ <= 0) cameraRunning_ = false;
}

void NewTutorialLayer::showDialogue() {
    if (dialogue_ && dialogue_->getDataIndex() == current_->getId() && dialogueShowing_) return;
    dialogueShowing_ = true;
    // Remembered beyond this call, because onDialogueClick uses it to choose the panel to close
    // and whether the minimum reading time applies.
    largeDialogueShown_ = current_->isUseNewVerDaligue();
    if (largeDialogueShown_) {
        showLargeDialogue();
    } else {
        showPlainDialogue();
    }
}

// The other panel is hidden even when the wanted one does not exist, so the two dialogues are not
// on screen together. False tells the caller that there is nothing to fill.
bool NewTutorialLayer::openPanel(engine::Widget* panel, engine::Widget* other) {
    if (other) other->setVisible(false);
    if (!panel) return false;
    panel->setVisible(true);
    stamp(panel);
    panel->setCameraMask(cameraMask());
    return true;
}

void NewTutorialLayer::showPlainDialogue() {
    if (!openPanel(dialogue_, largeDialogue_)) return;
    const std::vector<float> xy = getFloatVectorFromRegex(current_->getPlotXY());
    // Fewer than four numbers leave the panel open without moving or filling it. The first number
    // is not used for the position.
    if (xy.size() < 4) return;
    const engine::Size size = getContentSize();
    dialogue_->setAnchorPoint({0.5f, 0.5f});
    // On a screen of 640 by 1000, values -20, 100 and 0.5 after the first number put the middle of
    // the panel at x 300 and y 600.
    dialogue_->setPosition(size.width / 2 + xy[1], xy[2] + size.height * xy[3]);
    fill(dialogue_, {Fill::key("Label_1", current_->getPlotContent())});
    // The portrait comes in from the left and the text from the right, taking twice as long.
    slideIn(dialogue_, "Image_vns", -1, 0.2f);
    slideIn(dialogue_, "Panel_bg", 1, 0.4f);
    slideIn(dialogue_, "Label_1", 1, 0.4f);
    dialogue_->setVisible(true);
    dialogue_->setCameraMask(cameraMask());
}

void NewTutorialLayer::showLargeDialogue() {
    if (!openPanel(largeDialogue_, dialogue_)) return;
    fill(largeDialogue_, {Fill::key("Label_1", current_->getPlotName())});
    engine::Widget* frameHolder = ui_get_child_widget(largeDialogue_, "Panel_3");
    // Made once and kept as a child of Panel_3; later dialogues only play it again.
    if (!speakerFrame_ && frameHolder) {
        speakerFrame_ = ArmatureWidget::create(kSpeakerFrame);
        if (speakerFrame_) {
            const engine::Size holder = frameHolder->getContentSize();
            speakerFrame_->setAnchorPoint({0, 0});
            speakerFrame_->setPosition(holder.width * 0.5f - 20, holder.height * 0.5f - 30);
            frameHolder->addChild(speakerFrame_, kArrowZOrder);
        }
    }
    const std::vector<std::string> spine = getStringVectorFromRegex(current_->getPlotSpine());
    // The figure needs a name and two offsets. With fewer entries the panel stays open with just
    // the speaker's name filled in.
    if (spine.size() < 3) return;
    engine::Widget* holder = ui_get_child_widget(largeDialogue_, "Panel_animation");
    if (holder) holder->removeAllChildren();
    // The map does not own the figures. Its pointers go together with the children removed above.
    speakers_.clear();
    engine::SkeletonAnimation* speaker = nullptr;
    // The description is preferred, and the content text stands in when it is empty.
    const std::string& text = current_->getPlotDes().empty() ? current_->getPlotContent() : current_->getPlotDes();
    const std::string& name = spine[0];
    const std::string base = "ui/new/" + name;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // All three files are checked before loading, so a figure with an incomplete set falls back to
    // the portrait below.
    if (holder && !name.empty() && files->isFileExist(base + ".json") && files->isFileExist(base + ".atlas") &&
        files->isFileExist(base + ".png")) {
        speaker = engine::SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas", 1);
    }
    if (speaker && speaker->hasSkeletonData()) {
        const engine::Size box = holder->getContentSize();
        speaker->setAnchorPoint(engine::anchors::kMiddle);
        // A box 300 wide and an offset of 15 give 150 - 20 + 15 = 145. An entry that is not a
        // number counts as 0.
        speaker->setPosition(box.width * 0.5f - 20 + std::atof(spine[1].c_str()),
                             box.height * 0.5f + std::atof(spine[2].c_str()));
        // Hidden until the panel is set up; the end of the method shows it and starts its idle
        // loop.
        speaker->setVisible(false);
        holder->addChild(speaker, kArrowZOrder);
        speakers_[name] = speaker;
        // Beside a speaking figure the text starts at the top left.
        if (engine::Text* label = ui_get_child_text(largeDialogue_, "Label_2")) {
            label->setAlignment(engine::TextAlign::Left);
            label->setVerticalAlignment(engine::TextVerticalAlign::Top);
        }
        fill(largeDialogue_, {Fill::hidden("Image_vns"), Fill::text("Label_2", ""), Fill::key("Label_2", text)});
    } else {
        // A figure without skeleton data was not added to the panel, and clearing the pointer
        // keeps the end of the method from animating it.
        speaker = nullptr;
        fill(largeDialogue_, {Fill::key("Label_2", text), Fill::image("Image_vns", portrait())});
    }
    slideIn(largeDialogue_, "Image_vns", -1, 0.2f);
    for (const char* name : {"Panel_bg", "Label_2", "Panel_3"}) slideIn(largeDialogue_, name, 1, 0.4f);
    largeDialogue_->setVisible(true);
    largeDialogue_->setCameraMask(cameraMask());
    if (speakerFrame_) {
        speakerFrame_->setVisible(true);
        speakerFrame_->play(kSpeakerFrame, engine::ArmatureAnimation::kAsInData, 1);
    }
    if (speaker) {
        speaker->setScale(0.9f);
        speaker->setVisible(true);
        speaker->setAnimation(0, "idle", true);
    }
}

// Starts the widget its own width away from home, on the left for -1 and on the right for 1. A
// widget 200 wide with home at x 100 and direction -1 starts at -100, waits 0.2 seconds, then
// fades in while moving back to 100.
void NewTutorialLayer::slideIn(engine::Widget* panel, const char* name, float direction, float duration) {
    engine::Widget* widget = ui_get_child_widget(panel, name);
    if (!widget) return;
    widget->setCascadeOpacityEnabled(true);
    // A slide that a tap cut short leaves the widget on its way: it always comes back to where its layout put it.
    const Vec2 home = slideHomes_.try_emplace(widget, widget->getPosition()).first->second;
    // An earlier slide still running would go on moving the widget, so it ends before the start
    // position is set.
    widget->stopAllActions();
    widget->setPosition(home.x + direction * widget->getContentSize().width, home.y);
    widget->runAction(engine::sequence(engine::delay(kSlideDelay),
                                       engine::spawn(engine::fadeIn(duration), engine::moveTo(duration, home))));
}

void NewTutorialLayer::showWaiting() {
    if (!current_->isLag()) return;
    waiting_ = true;
    // The lag is in seconds, as updateWaiting takes frame time off it.
    waitTotal_ = waitRemaining_ = static_cast<float>(current_->getLag());
}

void NewTutorialLayer::showShade() {
    if (!masking_) return;
    masking_->setVisible(false);
    // The plain shade is for steps without a limited area; for a limited one the mask stays
    // hidden.
    if (current_->isShade() && !current_->isLimit()) {
        masking_->setMaskingFactor(current_->getShade());
        masking_->setVisible(true);
        stamp(masking_);
    }
}

void NewTutorialLayer::showTip() {
    if (!tip_ || !current_->isTip()) return;
    tipShown_ = true;
    tip_->setVisible(true);
    tip_->setCameraMask(cameraMask());
    stamp(tip_);
    fill(tip_, {Fill::key("Label_3", current_->getTipsContent())});
    const std::vector<float> xy = getFloatVectorFromRegex(current_->getTipsXY());
    // With fewer than three numbers the tip keeps its former place, though its text is already
    // new.
    if (xy.size() < 3) return;
    const engine::Size size = getContentSize();
    tip_->setAnchorPoint({0.5f, 0.5f});
    // There is no leading number to skip here, unlike in the dialogue. On a screen of 640 by 1000,
    // values 30, -50 and 0.25 give x 350 and y 200.
    tip_->setPosition(size.width / 2 + xy[0], xy[1] + size.height * xy[2]);
}

void NewTutorialLayer::updateTipCover() {
    if (!tip_ || !tipShown_ || !current_) return;
    MainScene* scene = getMainScene();
    // Open UI layers hide a tip that belongs to the scene below, but not one for a step on the UI
    // itself. tipShown_ stays set meanwhile, so the tip returns when the layers close.
    const bool covered = !current_->isUILimit() && scene && scene->hasUILayers();
    tip_->setVisible(!covered);
}

// Taps

bool NewTutorialLayer::isGuide() {
    if (!current_) return false;
    // An end step counts as guiding only in type 3.
    if (current_->isEnd() && current_->getType() != 3) return false;
    const GameUser* user = GameUser::getInstance();
    // The accepted consent is enough by itself; otherwise the user needs a plan that is not empty.
    if (user->isProvisionOpen() && user->getProvision() == kConsentAccepted) return true;
    return !user->getAbPlan().empty();
}

bool NewTutorialLayer::onGuideClick(engine::Touch*) {
    if (!current_ || consentBlocks()) return false;
    const bool freeQueue = current_->getArea().find(kFreeQueueButton) != std::string::npos;
    // Until the free queue button is shown as the target, its step claims no taps.
    if (freeQueue && !targetShown_) return false;
    if ((current_->isTrigger() && current_->isViewAreaLimit()) ||
        (current_->isForce() && (cameraRunning_ || waiting_))) {
        return true;
    }
    if (current_->isDialogue() && !current_->isLimit()) return true;
    // The free queue step takes the tap only while every building queue is idle.
    if (freeQueue) return !anyBuildingQueueBusy();
    return false;
}

bool NewTutorialLayer::onClick(engine::Touch*) {
    if (!current_) return false;
    const bool plainDialogue = current_->isDialogue() && !current_->isLimit();
    if (current_->isGoTo()) {
        // A tap during a go-to guide's camera move or wait ends the guide, where a forced step
        // would ignore it.
        if (cameraRunning_ || waiting_) {
            finishGoTo();
            return true;
        }
        return plainDialogue && onDialogueClick();
    }
    if (current_->isTrigger()) return plainDialogue ? onDialogueClick() : current_->isViewAreaLimit();
    if (current_->isForce() && (cameraRunning_ || waiting_)) return false;
    if (plainDialogue) return onDialogueClick();
    if (current_->getArea().find(kFreeQueueButton) != std::string::npos) {
        // Noted even when a queue is busy and the result is false.
        freeQueueClicked_ = true;
        return !anyBuildingQueueBusy();
    }
    return false;
}

bool NewTutorialLayer::onDialogueClick() {
    if (!current_ || !current_->isDialogue() || current_->isLimit()) return false;
    // Only the plain dialogue has a minimum time on screen, counted by updateTutorial from the
    // frames it has been showing.
    if (!largeDialogueShown_ && dialogueTime_ < kPlainDialogueMinSeconds) return false;
    const int64_t now = client_timestamp();
    // After a tap accepted at 5000 ms, one at 5999 is refused because 999 is not above the gap,
    // and one at 6000 passes. Refused taps do not move the mark, so fast tapping does not prolong
    // the block.
    if (now - lastDialogueTap_ <= kDialogueTapGapMs) return false;
    lastDialogueTap_ = now;
    dialogueShowing_ = false;
    if (speakerFrame_) speakerFrame_->setVisible(false);
    if (largeDialogueShown_ && largeDialogue_) {
        if (engine::Widget* animation = ui_get_child_widget(largeDialogue_, "Panel_animation")) {
            animation->removeAllChildren();
        }
        if (engine::Widget* label = ui_get_child_widget(largeDialogue_, "Label_2")) label->stopAllActions();
        largeDialogue_->setVisible(false);
    } else if (dialogue_) {
        dialogue_->setVisible(false);
    }
    // The callback is taken out of the field before it runs, so it runs once, and one that it sets
    // for a following dialogue is not wiped.
    if (auto callback = std::exchange(dialogueCallback_, nullptr)) callback();
    VAZIZO::getInstance()->logEventByWebsocket(
        {{"0", "click"}, {"1", kTypeName}, {"2", "in_guide_dialogue_click"}, {"3", current_->getId()}});
    return true;
}

void NewTutorialLayer::resetTouchPoint(const engine::Touches& touches) {
    if (!current_ || !current_->isAutoClick() || !targetShown_ || touches.empty() || !touches[0]) return;
    // Wherever the player touches, the first touch is moved onto the target's point, so the tap
    // lands on the target. Before the target is shown there is no point to use and the touch stays
    // as it is.
    touches[0]->setLocationInView(autoClickPoint_);
}

void NewTutorialLayer::onWaitingUpdated(engine::Payload payload) {
    const ValueMap* params = payload.as<ValueMap>();
    if (!current_ || !params || !containsKey(*params, "command")) return;
    const std::string command = try_get_string_value(*params, "command");
    // A lag step with a response waits for exactly that command and does not look at its cartoon.
    // A lag step without one can still be ended by the cartoon's command.
    if (current_->isLag() && !current_->getResponse().empty()) {
        if (current_->getResponse() == command) forceFinishGuideStep(current_->getId());
    } else if (current_->isCartoon() && current_->getCartoon() == command) {
        forceFinishGuideStep(current_->getId());
    }
}

// Moving on

void NewTutorialLayer::finishGuideStep(int32_t id) {
    // A finish for a step that is no longer current is ignored, so late or repeated calls cannot
    // skip a step.
    if (current_ && current_->getId() == id) updateGuideStep(id);
}

void NewTutorialLayer::finishGuideStep(const std::vector<int32_t>& ids) {
    // The order matters, since each finish can make the next id current. With step 5 current and 6
    // after it, the list 5, 6 finishes both, but 6, 5 finishes only step 5.
    for (int32_t id : ids) finishGuideStep(id);
}

bool NewTutorialLayer::updateGuideStep(int32_t id) {
    // Goes forward only. At step 20 an id of 19 is refused, while 25 jumps ahead, finishing 25 and
    // going on to its next.
    if (!current_ || id < current_->getId()) return false;
    forceFinishGuideStep(id);
    return true;
}

void NewTutorialLayer::saveStepIfMarked(const NewTutorialConfig& step) {
    // Of all steps, only marked ones of the new player's tutorial are saved as progress.
    if (step.isNewUser() && step.isMark()) UserManager::getInstance()->doUpdateGuideStep(step.getId());
}

void NewTutorialLayer::switchToCity() {
    MainScene* scene = getMainScene();
    if (!scene) return;
    // Set before the call, so that it already holds while the switch runs.
    switchingToCity_ = true;
    scene->switchToCityMode();
}

void NewTutorialLayer::forceFinishGuideStep(int32_t id) {
    if (!current_) return;
    const NewTutorialConfig::Ptr finished = NewTutorialConfig::getNewTutorialConfig(id);
    // The finished step is current while its city command runs. An id without a record leaves no
    // current step.
    current_ = finished;
    if (!finished) return;
    if (finished->getCommand() == "city" && !inCityMode()) switchToCity();
    if (const NewTutorialConfig::Ptr next = NewTutorialConfig::getNewTutorialConfig(finished->getNext())) {
        current_ = next;
        // Called after the change, so the nodes get the new step's id. The step is not drawn here:
        // with the flags cleared, the next updateTutorial shows it.
        resetStatus();
        saveStepIfMarked(*next);
        logStep(std::to_string(next->getId()));
        return;
    }
    const bool newUserEnds = finished->isNewUser();
    if (newUserEnds) {
        notify(note::kGuideHasFinished);
        // The last step has no next one to save, so the number after it is stored: a marked last
        // step 300 is saved as 301.
        if (finished->isMark()) UserManager::getInstance()->doUpdateGuideStep(finished->getId() + 1);
    }
    resetStatus();
    current_ = nullptr;
    // Has to come before the mode is cleared, because it restores the zoom only in trigger and
    // go-to mode.
    villageScaleToStart();
    runMode_ = RunMode::None;
    // Only the new player's tutorial has its end told: a context or go-to guide that ends is none of it.
    if (!newUserEnds) return;
    VAZIZO::getInstance()->logNewUserEvent("new_user_end");
    FacebookSDK::getInstance()->logCompletedTutorial();
}

void NewTutorialLayer::forceGoToGuideStep(int32_t id) {
    const NewTutorialConfig::Ptr step = NewTutorialConfig::getNewTutorialConfig(id);
    // A jump stays within the type of the step in progress, so a trigger guide cannot be thrown
    // into the new player's tutorial. An unknown id changes nothing.
    if (!step || (current_ && current_->getType() != step->getType())) return;
    startStep(step);
    saveStepIfMarked(*step);
    logStep(std::to_string(id));
}

// The step must not be null here, since its type is read to find the mode.
void NewTutorialLayer::startStep(const NewTutorialConfig::Ptr& step) { startStep(step, runModeOf(*step)); }

void NewTutorialLayer::startStep(const NewTutorialConfig::Ptr& step, RunMode mode) {
    current_ = step;
    runMode_ = mode;
    // Clearing the flags is what gets the new step shown, as update draws a step when nothing is
    // running.
    resetStatus();
}

void NewTutorialLayer::villageScaleToStart() {
    // A trigger or go-to guide gives the city its zoom back, as last stored by saveVillageScale.
    // The new player's tutorial leaves the zoom where it is.
    if (runMode_ != RunMode::Trigger && runMode_ != RunMode::GoTo) return;
    if (UserDataManager::getInstance()->bullGuideCartoonPlaying) return;
    if (ZoomScrollLayer* zoom = cityZoom(getMainScene()))
        zoom->setZoomScaleInDuration(villageScale_, kVillageScaleSeconds);
}

void NewTutorialLayer::saveVillageScale() {
    // Without a city view the scale saved before is kept.
    if (ZoomScrollLayer* zoom = cityZoom(getMainScene())) villageScale_ = zoom->getRealScale();
}
