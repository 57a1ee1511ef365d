#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Config/IdleGuideDesc.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Plugin/Value.h"
#include "Classes/View/SceneLayers.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

class ArmatureWidget;
class MainScene;
class QuestDetail;
class ShaderNodeCircleHole;
class ShaderNodeMasking;
class ShaderNodeRectHole;

namespace engine {
class NineSlice;
}

/// The overlay that runs the tutorial's steps: it darkens the screen but for a hole at the target, frames it, points
/// at it, tells a dialogue or a tip, moves the city's camera, waits, and decides which taps count.
class NewTutorialLayer : public TouchChainNodeLayer, public SceneTutorial {
public:
    /// What kind of run the current step belongs to.
    enum class RunMode : int32_t { None = 0, NewUser = 1, Trigger = 2, GoTo = 3 };

    static constexpr int32_t kStepZOrder = 500;
    static constexpr int32_t kArrowZOrder = 501;
    /// How long a target may stay out of sight before a forced step lets the taps through, in seconds.
    static constexpr float kTargetPatienceSeconds = 2.0f;

    static NewTutorialLayer* create();
    ~NewTutorialLayer() override;
    bool init();
    void update(float dt) override;

    // The touch chain.
    bool isInGuide() override { return true; }
    bool isGuide() override;
    bool onGuideClick(engine::Touch* touch) override;
    bool onClick(engine::Touch* touch) override;
    void resetTouchPoint(const engine::Touches& touches);

    bool isSteping() const;
    /// Whether the step's target has stayed out of sight for a while, as behind a screen that it cannot close. A
    /// forced step then holds no taps back, so that the player always has a way on while it waits.
    bool isWaitingForTarget() const;
    void finishGuideStep(int32_t id);
    void finishGuideStep(const std::vector<int32_t>& ids);
    bool updateGuideStep(int32_t id);
    void forceFinishGuideStep(int32_t id);
    void forceGoToGuideStep(int32_t id);

    // Go-to guides.
    void finishGoTo();
    void showTaskGuide(const std::shared_ptr<QuestDetail>& quest);
    void showTaskGuide(int32_t id);
    void showNewChapterTaskGuideDialogue(int32_t id, std::function<void()> callback);
    void showGuideById(int32_t id, int32_t buildingItemId);
    // Trigger guides.
    void showTrigger(const std::string& name);

    void villageScaleToStart();
    void fixCameraLayerZOder();
    MainScene* getMainScene() const;
    /// Whether the main scene shows the city.
    bool inCityMode() const;

    NewTutorialConfig::Ptr getCurrentConfig() const { return current_; }
    RunMode getRunMode() const { return runMode_; }
    int32_t getGoToQuestId() const { return goToQuestId_; }
    bool isFreeQueueButtonClicked() const { return freeQueueClicked_; }

    // The target's highlight.
    void showLimit();
    void showUILimit();
    void showCityLimit();
    void showWorldLimit();
    void showViewAreaLimit();
    void showCircleHole(float cx, float cy);
    void showRectHole(float w, float h, float cx, float cy);
    void showRectParticle(const engine::Rect& rect);
    void showArrow(float cx, float cy, float w, float h);
    void onGuideShowParticle(engine::Payload payload);
    void onGuideHideParticle(engine::Payload payload);

    // The idle guide.
    void onIdleGuideStart(engine::Payload payload);
    void onIdleGuideUpdate(engine::Payload payload);
    void onIdleGuideClose(engine::Payload payload);
    /// Whether this build asks the server for idle hints.
    static bool isNewIdleGuide();

    // What the highlight shows, for whoever must know where the target is.
    engine::Vec2 getTargetCenter() const { return targetCenter_; }
    engine::Vec2 getAutoClickPoint() const { return autoClickPoint_; }
    engine::Rect getTargetFrame() const;
    /// The circle hole's centre and radius, in pixels.
    engine::Vec2 getCircleCentre() const { return circleCentre_; }
    float getCircleRadius() const { return circleRadius_; }
    ShaderNodeMasking* getMaskNode() const { return masking_; }
    ShaderNodeRectHole* getRectHole() const { return rectHole_; }
    ShaderNodeCircleHole* getCircleHole() const { return circleHole_; }
    engine::NineSlice* getFrameSprite() const { return frame_; }
    ArmatureWidget* getArrow() const { return arrow_; }
    ArmatureWidget* getPointer() const { return pointer_; }
    engine::Widget* getDialoguePanel() const { return dialogue_; }
    engine::Widget* getLargeDialoguePanel() const { return largeDialogue_; }
    engine::Widget* getTipPanel() const { return tip_; }

protected:
    NewTutorialLayer();

private:
    void updateNewUser(float dt);
    void updateTrigger(float dt);
    void updateGoTo(float dt);
    void updateTutorial(float dt);
    void updateCamera(float dt);
    void updateWaiting(float dt);
    /// Whether the overlay node still shows another step: then the current one is shown at once.
    bool showsOtherStep(const engine::Node* node);
    void showTutorial();
    void resetStatus();
    void showCartoon();
    void showCamera();
    void showDialogue();
    /// Shows the panel for the current step in place of the other one; false without the panel.
    bool openPanel(engine::Widget* panel, engine::Widget* other);
    void showPlainDialogue();
    void showLargeDialogue();
    void slideIn(engine::Widget* panel, const char* name, float direction, float duration);
    void showWaiting();
    void showShade();
    void showTip();
    /// Shows the tip of the step only while no screen covers the map, unless the step points into a screen.
    void updateTipCover();
    bool onDialogueClick();
    void onWaitingUpdated(engine::Payload payload);
    void onGuideTrigger(engine::Payload payload);
    /// Makes a row current for a run, from its type.
    void startStep(const NewTutorialConfig::Ptr& step);
    void startStep(const NewTutorialConfig::Ptr& step, RunMode mode);
    void saveStepIfMarked(const NewTutorialConfig& step);
    void saveVillageScale();
    /// The go-to row of that id, with the city's zoom saved for its end; null for any other row.
    NewTutorialConfig::Ptr goToRow(int32_t id);
    /// Switches to the city when the scene is elsewhere; true when it had to.
    bool leaveForCity();
    void switchToCity();
    /// The shown element carries the current step's id.
    void stamp(engine::Node* node) const;
    /// Sets the target's centre and frame for a button or a view area, in layer points.
    void placeTarget(engine::Rect target, bool viewArea);
    /// Whether a screen, or another map than the city for a city target, hides the map of the step's target; a forced
    /// step then brings the map back.
    bool isMapCovered(MainScene& scene, bool city);
    /// Whether the step's button lies on a screen that is hidden; a forced step then closes the screens over the menus.
    bool isButtonCovered(MainScene& scene);
    /// Draws the frame, the arrow and the pointer over the window that holds the target, where one does.
    void raisePointers(MainScene& scene);
    /// Highlights a city target whose centre lies at an offset from the screen's centre.
    void showCityTarget(engine::Vec2 offset, engine::Size size);
    /// Lays the frame on the target and moves the auto-click point to its middle.
    void finishHighlight();
    uint16_t cameraMask() const;
    bool isIdleGuideAllowed() const;

    ShaderNodeMasking* masking_ = nullptr;
    ShaderNodeRectHole* rectHole_ = nullptr;
    ShaderNodeCircleHole* circleHole_ = nullptr;
    engine::Widget* dialogue_ = nullptr;
    engine::Widget* tip_ = nullptr;
    engine::Widget* largeDialogue_ = nullptr;
    ArmatureWidget* arrow_ = nullptr;
    ArmatureWidget* pointer_ = nullptr;
    ArmatureWidget* speakerFrame_ = nullptr;
    std::map<std::string, engine::Node*> speakers_;
    /// Where the layouts put the widgets that slide in.
    std::map<const engine::Widget*, engine::Vec2> slideHomes_;
    int64_t frameCount_ = 0;
    bool cameraRunning_ = false;
    bool cartoonRunning_ = false;
    bool dialogueShowing_ = false;
    bool targetShown_ = false;
    /// The step shows its tip, which gives way to the screens that cover the map it speaks of.
    bool tipShown_ = false;
    bool waiting_ = false;
    float waitTotal_ = 0;
    float waitRemaining_ = 0;
    float dialogueTime_ = 0;
    float cameraElapsed_ = 0;
    float cameraDuration_ = 0;
    NewTutorialConfig::Ptr current_;
    engine::Size frameSize_;
    float pixelRatio_ = 1;
    int64_t lastDialogueTap_ = 0;
    engine::NineSlice* frame_ = nullptr;
    RunMode runMode_ = RunMode::None;
    bool switchingToCity_ = false;
    int32_t goToQuestId_ = 0;
    IdleGuideDesc::Ptr idleGuide_;
    int32_t buildingItemId_ = 0;
    engine::Vec2 autoClickPoint_;
    float villageScale_ = 1.0f;
    engine::Vec2 targetCenter_;
    bool freeQueueClicked_ = false;
    std::function<void()> dialogueCallback_;
    bool largeDialogueShown_ = false;
    engine::Rect targetFrame_;
    engine::Vec2 circleCentre_;
    float circleRadius_ = 0;
    /// The step whose target has not been found, and for how long.
    int32_t missingStep_ = 0;
    float targetMissingSeconds_ = 0;
};
