#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Engine/Core/NotificationCenter.h"
#include "Engine/Scene/Node.h"

class ArmatureWidget;
namespace engine {
class Action;
class ImageView;
class LoadingBar;
class Touch;
class Widget;
}  // namespace engine

/// The monster of the tutorial's cartoon: it walks up to the city's gate, batters it until it cracks, and struggles
/// while the player holds a finger on the screen to fill the taming bar.
class GuideActor : public engine::Node {
public:
    static constexpr int32_t kCatchIconTag = 20211201;
    static constexpr int32_t kButtonTag = 10086;
    static constexpr float kFullProgress = 800;
    static constexpr float kPressedRate = 200;
    static constexpr float kIdleRate = 50;
    static constexpr int32_t kGateEffect = 35097;
    static constexpr int32_t kStruggleEffect = 35098;
    static constexpr int32_t kCaughtEffect = 35099;
    static constexpr int32_t kWalks = 4;

    CREATE_WITH_INIT(GuideActor)
    ~GuideActor() override;
    bool init();
    void update(float seconds) override;

    void resetAniOrUI();
    void setAniTopFlag(bool flag);
    void setGuideActorContentSize();
    void setDisapperAfterFunc(engine::Action* action);
    void playBullOXWalkToAttckCityAni(const std::string& first, const std::string& second, bool shake);
    void playBullOXAttackWallGate(const std::string& first, const std::string& second, bool shake);
    void setPlayTamingCatchStruggle(bool build);
    void playTamingCatchStruggle(const std::string& first, const std::string& second);
    void updateProgressBar(float seconds);
    void onTouchStart();
    bool onClick(engine::Touch* touch);
    engine::Widget* getUIButton(int32_t flag);

    int32_t getState() const { return state; }
    void setState(int32_t value) { state = value; }
    float getProgress() const { return progress; }
    bool isFull() const { return full; }
    bool isCaught() const { return caught; }
    bool isPressing() const { return pressing; }
    int32_t getWalkCount() const { return walkCount; }
    ArmatureWidget* getStruggleArmature() const { return struggle; }
    ArmatureWidget* getAttackArmature() const { return attack; }
    ArmatureWidget* getWalkArmature() const { return walk; }

private:
    /// Stops, hides and removes one part, and empties its slot.
    static void removePart(engine::Node*& part);
    template <class Part>
    static void removePart(Part*& part) {
        engine::Node* node = part;
        removePart(node);
        part = nullptr;
    }
    void removeStruggleParts();
    void onAttackMovement(const std::string& movement, bool shake);
    void buildStruggle(bool cracksVisible);
    void startStruggle(bool direct);
    void onStruggleMovement(const std::string& movement, bool direct);
    void finishCartoon(bool direct);
    void showBars();

    int32_t state = -1;
    ArmatureWidget* walk = nullptr;
    ArmatureWidget* attack = nullptr;
    ArmatureWidget* dust = nullptr;
    ArmatureWidget* catchIcon = nullptr;
    bool topFlag = false;
    bool walkFinished = false;
    bool attackLoopStarted = false;
    ArmatureWidget* struggle = nullptr;
    ArmatureWidget* progressArmature = nullptr;
    ArmatureWidget* hold = nullptr;
    engine::Widget* progressPanel = nullptr;
    engine::LoadingBar* bar3 = nullptr;
    engine::LoadingBar* bar4 = nullptr;
    engine::Node* crackUp = nullptr;
    engine::Node* crackDown = nullptr;
    float progress = 0;
    bool struggleActive = false;
    bool progressShown = false;
    bool caught = false;
    bool full = false;
    bool pressing = false;
    engine::Action* disappearCallback = nullptr;
    std::string currentMovement;
    int32_t walkCount = 0;
};

/// The node of the city view that plays the tutorial's cartoon of the monster at the gate.
class VillageGuideAnimationLayer : public engine::Node {
public:
    static constexpr int32_t kActorKey = 1;
    static constexpr const char* kAttackActor = "niutouguai_attack_01";
    static constexpr const char* kStruggleActor = "casino_monster_struggle_3";

    CREATE_WITH_INIT(VillageGuideAnimationLayer)
    /// The city's layer, or null while the main scene or its city view does not exist.
    static VillageGuideAnimationLayer* findInCity();
    bool init();

    void onGuideCartoonPlay(engine::Payload payload);
    void playTamingBullMonsterAttackAni();
    void playCatchBullMonsterStruggleAni();
    void hideGuideAnimationLayer(bool hide, bool reset);
    void reset();
    /// The tutorial's button on the monster, and where it is in this layer; null when the step does not point at it.
    engine::Widget* getUIButton(engine::Vec2* position);
    bool onGuideClick(engine::Touch* touch);
    bool onClick(engine::Touch* touch);
    void onTouchStart();

    GuideActor* getActor() const;
    /// The actor's place in the layer, from a position text "kind|x;y"; false when the text does not give it.
    static bool actorPosition(const std::string& text, engine::Vec2* position);

private:
    GuideActor* takeActor(const std::string& name);
    bool isCatchStep() const;

    std::map<int32_t, engine::Node*> nodes;
};
