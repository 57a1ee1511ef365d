#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/Geometry.h"
#include "Engine/Core/NotificationCenter.h"

class ArmatureWidget;
class CasinoDesc;
class RewardContent;

/// The lottery of one casino event: the player attacks its monster, for free or for chips, and each attack's prize
/// flies into the twelve reward slots of the board; the beaten monster leaves a chest. The mode panel moves the event
/// between its basic, intermediate and senior modes, which have their own costs, prizes and chests.
class CasinoLotteryLayer : public TouchChainMiddleLayer {
public:
    static constexpr int32_t kSlotCount = 12;
    static constexpr int32_t kBackgroundTag = 3077;
    static constexpr int32_t kMonsterTag = 3087;
    static constexpr int32_t kHeroTag = 3088;
    static constexpr int32_t kCloneTag = 3099;

    static CasinoLotteryLayer* create() { return createScreen<CasinoLotteryLayer>(); }
    ~CasinoLotteryLayer() override;

    bool touchesBegan(const engine::Touches& touches, engine::Event* event) override;
    bool touchesEnded(const engine::Touches& touches, engine::Event* event) override;
    bool onClick(engine::Touch* touch) override;
    virtual bool init();

    void updateCasino(int32_t id);
    void updatePerSecond(float seconds);
    bool requestReward(bool free);

    void initBackgroundArmature();
    void initBackgroundArmature(const std::string& name, const std::string& resource);
    void initArmature();
    void initArmature(const std::string& monster, const std::string& hero);
    void playAttackAnimation();
    void playIdleAnimation();
    void playChangeModeAnimation();
    void updateRewards();
    void updateRewardAnimation();
    void updateBasicChestRewardAnimation();
    void updateAdvanceChestRewardAnimation();
    void showChestWindow();
    void showReward(engine::Widget* slot, std::shared_ptr<RewardContent> reward);
    void showRewardDetail(std::shared_ptr<RewardContent> reward, int32_t index);

    void onBackgroundResourceUpdate(engine::Payload payload);
    void onAttackResourceUpdate(engine::Payload payload);
    void onCasinoRewardUpdate(engine::Payload payload);
    void onUICasinoModeOpenConfirm(engine::Payload payload);
    void onUICasinoModeSwitchConfirm(engine::Payload payload);
    void onCasinoChestRewardUpdate(engine::Payload payload);
    void onCasinoModeChange(engine::Payload payload);
    void onAttackAnimationStop(engine::Payload payload);
    void onCasinoAdvanceChestAnimation(engine::Payload payload);

    /// Idle: no attack animation, no reward animation and no request pending.
    bool isIdle() const;
    int32_t getCasinoId() const { return casinoId; }
    engine::Widget* getBoard() const { return board; }
    engine::Widget* getHeader() const { return header; }
    engine::Node* getOverlay() const { return overlay; }
    /// Slot k, from 1 to 12.
    engine::Widget* getSlot(int32_t k) const;
    const std::vector<std::shared_ptr<RewardContent>>& getWonRewards() const { return wonRewards; }
    bool isAttacking() const { return attacking; }
    bool isRewardGateSet() const { return rewardGate; }

private:
    std::shared_ptr<CasinoDesc> row() const;
    /// Whether the player has no free attack left and fewer chips than the cost: the attack gives way to the chips.
    bool outOfAttacks() const;
    void updateAttackCaption();
    void updateModePanels();
    bool onModeButtons(engine::Touch* touch);
    void switchMode(int32_t mode);
    void openItemPurchase();
    engine::Vec2 slotPosition(int32_t k) const;
    /// Slot k shows the reward, starting at `from` and moving to its place in 0.5 s.
    void slideSlot(int32_t k, const std::shared_ptr<RewardContent>& reward, engine::Vec2 from);
    /// A copy of slot 1 with the reward, starting at `from` and moving to slot position `to`.
    engine::Widget* addClone(const std::shared_ptr<RewardContent>& reward, engine::Vec2 from, int32_t to);
    bool hasClones() const;
    void openGate();
    void updateCasinoAttack(float seconds);
    void updateCasinoReward(float seconds);

    int32_t casinoId = 0;
    engine::Widget* board = nullptr;
    engine::Widget* header = nullptr;
    engine::Node* overlay = nullptr;
    std::array<engine::Vec2, kSlotCount> slotPositions{};
    engine::Rect attackArea;
    bool attacking = false;
    bool rewardGate = false;
    float rewardTimer = 0;
    std::vector<std::shared_ptr<RewardContent>> wonRewards;
    int32_t chestRewardCount = 0;
    int64_t cachedChips = -1;
    bool advanceSwitch = false;
    bool seniorSwitch = false;
    int32_t pendingMode = 0;
};
