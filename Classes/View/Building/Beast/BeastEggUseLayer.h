#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/View/Dialog/DialogFrame.h"
#include "Engine/Core/NotificationCenter.h"

class ArmatureWidget;
class BeastConfig;

/// The hatching of one beast egg: the egg, the stone of its beast and what hatching needs. Hatching plays the egg's
/// animations and reveals the beast with its effects, or, for a beast that the player has, the soul stones that the egg
/// turned into, which fly to their counter. Soul stones buy another egg at the black market.
class BeastEggUseLayer : public DialogFrame {
public:
    static constexpr int32_t kRevealZOrder = 9999;
    static constexpr int32_t kBurstZOrder = 10000;

    static BeastEggUseLayer* create();
    static BeastEggUseLayer* showWindow(int32_t itemId);

    bool init();
    bool isWindowShowing() override { return false; }
    bool onClick(engine::Touch* touch) override;
    void update(float dt) override;

    void showBuffWindow(int32_t itemId);
    void onHatchOK(engine::Payload payload);
    void onItemPushOK(engine::Payload payload);
    void onBlackmarketExchangeOK(engine::Payload payload);
    void closeLayer();

    // What the screen shows, for its tests.
    bool isHatching() const { return hatching; }
    bool isNewBeast() const { return newBeast; }
    int32_t getHatchedBeastId() const { return hatchedBeastId; }
    int32_t getRewardItemId() const { return rewardItemId; }
    int32_t getSoulStoneId() const { return soulStoneId; }
    engine::Widget* getConfirmation() const { return confirmation; }
    engine::Widget* getExchangeNotice() const { return exchangeNotice; }
    engine::Widget* getExchangeResult() const { return exchangeResult; }
    ArmatureWidget* getIdleAnimation() const { return idleAnimation; }
    ArmatureWidget* getStoneAnimation() const { return stoneAnimation; }
    ArmatureWidget* getRevealAnimation() const { return revealAnimation; }
    ArmatureWidget* getBurstAnimation() const { return burstAnimation; }

private:
    void initWindow();
    engine::Widget* addPanel(const std::string& layout, engine::Vec2 share);
    /// Shows the main window again over the lighter mask, with the beast when the last hatch revealed a new one.
    void backToMain(engine::Widget* panel);
    void showPanel(engine::Widget* panel);
    void askOrHatch();
    void hatch();
    void exchange();
    void onStoneComplete();
    /// The reveal follows the egg's animations once the hatch's reply is in.
    void revealWhenReady();
    void reveal();
    void showBeast();
    void onBurstComplete();
    void onHatchFailed(engine::Payload payload);
    void onExchangeFailed(engine::Payload payload);
    /// The held soul stones against the price, boxed when wide; the hint alternates with it while enough are held.
    void writeSoulStones(bool anchorRight);
    void soulStoneExchanged();
    void setMask(uint8_t opacity);
    void showHatchParts(bool visible);

    int32_t itemId = 0;
    int32_t needItemId = 0;
    int32_t needCount = 0;
    bool canHatch = false;
    std::shared_ptr<BeastConfig> beast;
    int32_t soulStoneId = 0;
    int32_t soulStoneCount = 0;
    /// Where the layout ends the count, in its panel: a count boxed after a hatch or an exchange ends there.
    float countRight = -1;
    int32_t hatchedBeastId = 0;
    int32_t rewardItemId = 0;
    int32_t rewardItemCount = 0;
    int32_t exchangedItemId = 0;
    /// From the hatch until the reveal has run its course.
    bool hatching = false;
    /// The egg's reply to this hatch is in, and its animations have ended.
    bool hatchReplied = false;
    /// The hatch's wait lapsed without its answer: the answer, if it still comes, reveals the beast all the same.
    bool hatchLapsed = false;
    bool stoneDone = false;
    /// From the exchange's request until its result shows or its wait ends.
    bool exchanging = false;
    /// The exchange's wait lapsed without its answer: the answer, if it still comes, shows its result all the same.
    bool exchangeLapsed = false;
    bool animationReady = false;
    bool newBeast = false;
    bool itemsPushed = false;
    bool exchangeBack = false;

    engine::Widget* confirmation = nullptr;
    engine::Widget* exchangeNotice = nullptr;
    engine::Widget* exchangeResult = nullptr;
    ArmatureWidget* eggAnimation = nullptr;
    ArmatureWidget* stoneAnimation = nullptr;
    ArmatureWidget* idleAnimation = nullptr;
    ArmatureWidget* burstAnimation = nullptr;
    ArmatureWidget* revealAnimation = nullptr;
};
