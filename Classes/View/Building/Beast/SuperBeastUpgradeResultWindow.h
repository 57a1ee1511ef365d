#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/Widget/ScrollLayer.h"
#include "Classes/View/Window/AbstractWindowWidget.h"

class ArmatureWidget;

/// The effects of the beast's level, listed in the result window after an unlock.
class SuperBeastUpgradeResultScrollWindow : public ScrollLayer {
public:
    static SuperBeastUpgradeResultScrollWindow* create();
    bool init();
    void initScrollView(float areaHeight);
    void showEffect(const std::string& effects);
    bool onClick(engine::Touch* /*touch*/) override { return false; }
    int32_t getRowCount() const { return rows; }

private:
    float cursor = 0;
    int32_t rows = 0;
};

/// Celebrates a super beast that was just unlocked (0) or whose quality was just raised (1): its name, its quality
/// and idle animations and a text. Closing it after an unlock takes the player to the new beast's screen.
class SuperBeastUpgradeResultWindow : public AbstractWindowWidget {
public:
    static constexpr int32_t kUnlocked = 0;
    static constexpr int32_t kQualityRaised = 1;

    static SuperBeastUpgradeResultWindow* create();
    /// The window of the hook that the beasts' store calls, shown in the middle of the screen.
    static void show(int32_t beastId, int32_t type);
    ~SuperBeastUpgradeResultWindow() override;

    bool init();
    void setMonsterIdAndType(int32_t beastId, int32_t type);
    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* /*touch*/) override { return false; }

    int32_t getType() const { return type; }
    int32_t getMonsterId() const { return monsterId; }
    SuperBeastUpgradeResultScrollWindow* getEffects() const { return effects; }

private:
    void initWindows();

    engine::Widget* background = nullptr;
    engine::Widget* panel = nullptr;
    ArmatureWidget* qualityAnimation = nullptr;
    ArmatureWidget* idleAnimation = nullptr;
    SuperBeastUpgradeResultScrollWindow* effects = nullptr;
    int32_t type = kQualityRaised;
    int32_t monsterId = 0;
};
