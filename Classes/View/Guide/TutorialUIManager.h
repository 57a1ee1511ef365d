#pragma once

#include <cstdint>
#include <vector>

#include "Classes/Config/NewTutorialConfig.h"
#include "Engine/Core/Object.h"

class NewTutorialLayer;

/// The one entry through which screens ask about the tutorial and move it on. It keeps nothing of its own: each
/// operation goes to the main scene's tutorial layer, and without one a query answers nothing and a command does
/// nothing.
class TutorialUIManager : public engine::Object {
public:
    static TutorialUIManager* getInstance();

    NewTutorialConfig::Ptr getNewTutorialConfig() const;
    int32_t getGoToQuestId() const;
    bool isInGuide(const std::vector<int32_t>& ids) const;
    /// True when no step is current or `id` comes before it.
    bool isGuideDone(int32_t id) const;
    bool isCurrentGuideForce() const;
    /// Whether the current step waits for a target that it cannot find (`NewTutorialLayer::isWaitingForTarget`).
    bool isWaitingForTarget() const;
    bool isSteping() const;

    /// Finishes the current step, as a click on its target does.
    void forceUpdateTutorial();
    /// Jumps to the step.
    void forceUpdateTutorial(int32_t id);
    void finishTutorialGoTo();
    /// Starts or resumes the new-user tutorial; true when it took the start in hand.
    bool initNewUserTutorial();
    /// Takes the branch of the current new-user step by its precondition; true when it jumped.
    bool syncNewUserTutorial();
    void forceVillageScaleToStart();

private:
    static NewTutorialLayer* guideLayer();
    void logClick(int32_t step) const;
};
