#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/View/Activity/RingTicker.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Core/NotificationCenter.h"

/// The treasure panel's wheel: ten reward slots with a light that runs while a single roll waits and stops on the won
/// slot, the points towards the grand chest with the chest itself, the activity's countdown, and the buttons of the
/// prize list, the luck log and the roll-count rewards.
class TreasureListLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kLayout[] = "new/treasure_chest_ui_1_1";
    static constexpr int32_t kSlotCount = 10;
    static constexpr float kTickSeconds = 0.1f;
    /// The chest's grand prize opens this many frames after the tap, once the chest has begun to open.
    static constexpr int32_t kChestOpenFrames = 15;

    static TreasureListLayer* create() { return createScreen<TreasureListLayer>(); }

    bool init();
    void refreshView();
    /// A single roll was sent: the light runs until the reply names the slot.
    void startSpin(int32_t kind);

    void onRollSuccess(engine::Payload payload);
    void onRollError(engine::Payload payload);
    void onDataChange(engine::Payload payload);
    void onBgDownloaded(engine::Payload payload);

    void updatePerSecond(float seconds);
    void update(float seconds) override;

    bool touchesBegan(const engine::Touches& touches, engine::Event* event) override;
    bool touchesEnded(const engine::Touches& touches, engine::Event* event) override;
    bool onClick(engine::Touch* touch) override;

    const game::activity::RingTicker& getTicker() const { return ticker; }
    bool isSpinning() const { return ticker.spinning(); }
    ArmatureWidget* getChest() const { return chest; }
    int32_t getChestCountdown() const { return chestCountdown; }
    /// The slot whose light is on, -1 for none.
    int32_t litSlot() const;

private:
    void updateProgress();
    /// Lights the slot alone; -1 lights none.
    void light(int32_t slot);
    void stopSpin();
    /// The gain of points floating over the chest, and the toast of the won item.
    void showWin();
    /// The panel rebuilds its buttons from the record.
    void refreshPanel();

    std::string image;
    ArmatureWidget* chest = nullptr;
    engine::Ref<engine::ParticleSystem> chestSparkle;
    std::vector<engine::Widget*> slots;
    game::activity::RingTicker ticker{kSlotCount};
    int32_t spinKind = -1;
    int32_t wonItem = 0;
    int32_t wonCount = 0;
    int32_t wonPoints = 0;
    bool wonCritical = false;
    int32_t chestCountdown = 0;
};
