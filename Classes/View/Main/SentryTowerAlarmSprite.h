#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Core/NotificationCenter.h"
#include "Engine/Scene/Sprite.h"

namespace engine {
class GradientLayer;
}

/// The watch tower's alarm: four strips along the screen's edges that pulse red while enemies march on the city or the
/// tutorial's monster attacks it, and blue while allies come to help.
class SentryTowerAlarmSprite : public engine::Sprite {
public:
    enum AlarmType : int32_t { None = 0, Enemy = 1, Friend = 2, NewUserMonster = 3 };
    static constexpr int32_t kAlarmEffect = 35079;
    static constexpr int32_t kMonsterAlarmEffect = 35096;
    static constexpr float kStripWidth = 20;
    static constexpr float kTick = 1.0f / 30;

    CREATE_WITH_INIT(SentryTowerAlarmSprite)
    bool init();

    int32_t getAlarmType() const { return alarmType; }
    void setAlarmType(int32_t type) { alarmType = type; }
    /// The strips' opacity at a value of the pulse counter.
    static uint8_t pulseOpacity(int32_t counter);
    int32_t getPulseCounter() const { return pulseCounter; }
    const std::vector<engine::GradientLayer*>& getStrips() const { return strips; }

    void onSentryTowerEnemyStarted(engine::Payload payload);
    void onSentryTowerEnemyFinished(engine::Payload payload);
    void onSentryTowerFriendStarted(engine::Payload payload);
    void onSentryTowerFriendFinished(engine::Payload payload);
    void onSentryAfterNewUserMonsterStarted(engine::Payload payload);
    void onSentryAfterNewUserMonsterFinished(engine::Payload payload);

    void delayCheckAlert(float);
    void update(float) override;
    void updateZero(float);

private:
    void paintStrips(engine::Color color);
    /// Red for the tower's enemies, blue for its friends, from the player's tips.
    void showTowerTips();
    void hideLater();
    /// Shows the alarm of that type, and keeps it shown past a finish that came before.
    void startAlarm(AlarmType type);

    std::vector<engine::GradientLayer*> strips;
    int32_t alarmType = None;
    int32_t pulseCounter = 0;
};
