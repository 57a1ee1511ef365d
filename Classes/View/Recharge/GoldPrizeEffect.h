#pragma once

#include <cstdint>

#include "Engine/Core/Geometry.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Scene/Node.h"

/// Gold that flies over the whole screen: three coins, one after another, from one point to another, each bursting
/// where it lands. The effect leaves its layer once every coin and burst has ended.
class GoldPrizeEffect : public engine::Node {
public:
    static constexpr int32_t kCoins = 3;
    static constexpr float kCoinInterval = 0.3F;

    CREATE_WITH_INIT(GoldPrizeEffect)
    ~GoldPrizeEffect() override;

    bool init();
    /// The amount is the gold that the player got; the coins are the same whatever it is.
    void showEffect(engine::Vec2 start, engine::Vec2 end, float duration, double amount);
    void playEffect();
    void updateEffect(float seconds);
    void onJoinAllianceRewardMoveToEnd(engine::Payload payload);
    void onJoinAllianceRewardDisappear(engine::Payload payload);

    int32_t getCoinsLeft() const { return coinsLeft; }

private:
    void endBurst(engine::Node* burst);

    engine::Vec2 startPoint;
    engine::Vec2 endPoint;
    float duration = 0;
    int32_t coinsLeft = 0;
    /// This effect's coins that have landed and not burst yet: a coin of another effect bursts there, not here.
    int32_t landedCoins = 0;
};
