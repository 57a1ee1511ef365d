/*
 * Draws an alarm as four gradient strips along the edges of the visible screen, which pulse while
 * it is on. One alarm holds at a time, kept as alarmType plus the sprite's visibility:
 * notification handlers switch it, and the scheduled update turns it into colour and opacity. At
 * start-up the state is also read from the player's tips and, a moment later, from the guide's
 * alarm state, so an alarm that began before the sprite existed still shows.
 */
#include "Classes/View/Main/SentryTowerAlarmSprite.h"

#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/AudioController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Layer.h"

namespace {

using engine::colors::kBlue;
using engine::colors::kRed;
using engine::colors::kWhite;
constexpr engine::Color kClearWhite = kWhite.withAlpha(0);
constexpr int32_t kPulseTicks = 31;

/// Whether the tips' value is a plain number above zero.
bool above0(const ValueMap& tower, std::string_view key) {
    const auto found = tower.find(std::string(key));
    // A nested value under the key is ruled out before asInt is called, and a missing key counts
    // as zero.
    return found != tower.end() && found->second.isScalar() && found->second.asInt() > 0;
}

}  // namespace

bool SentryTowerAlarmSprite::init() {
    if (!engine::Sprite::init()) return false;
    observe(this, note::kUiNewAlarmEnemyStarted, &SentryTowerAlarmSprite::onSentryTowerEnemyStarted);
    observe(this, note::kUiNewAlarmEnemyFinished, &SentryTowerAlarmSprite::onSentryTowerEnemyFinished);
    observe(this, note::kUiNewAlarmFriendStarted, &SentryTowerAlarmSprite::onSentryTowerFriendStarted);
    observe(this, note::kUiNewAlarmFriendFinished, &SentryTowerAlarmSprite::onSentryTowerFriendFinished);
    observe(this, note::kUiNewAlarmNewuserMonsterStarted, &SentryTowerAlarmSprite::onSentryAfterNewUserMonsterStarted);
    observe(this, note::kUiNewAlarmNewuserMonsterFinished,
            &SentryTowerAlarmSprite::onSentryAfterNewUserMonsterFinished);

    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    setContentSize(size);
    setAnchorPoint(engine::anchors::kBottomLeft);
    setPosition({0, 0});
    setVisible(false);
    struct Edge {
        engine::Vec2 direction;
        engine::Vec2 position;
        engine::Size size;
    };
    // Each direction points inwards, so a strip is opaque at the screen's rim and clear 20 points
    // further in; the right one starts at width - 20.
    const Edge edges[] = {
        {{1, 0}, {0, 0}, {kStripWidth, size.height}},
        {{-1, 0}, {size.width - kStripWidth, 0}, {kStripWidth, size.height}},
        {{0, -1}, {0, size.height - kStripWidth}, {size.width, kStripWidth}},
        {{0, 1}, {0, 0}, {size.width, kStripWidth}},
    };
    for (const Edge& edge : edges) {
        engine::GradientLayer* strip = engine::GradientLayer::create(kWhite, kClearWhite, edge.direction);
        strip->setIgnoreAnchorPointForPosition(false);
        strip->setAnchorPoint(engine::anchors::kBottomLeft);
        strip->setPosition(edge.position);
        strip->setContentSize(edge.size);
        addChild(strip);
        strips.push_back(strip);
    }
    strips.back()->setColor(kRed);
    alarmType = None;
    // The strips must exist by now, because this call paints them, and alarmType must already be
    // reset, or the type found here would be lost.
    showTowerTips();
    schedule(&SentryTowerAlarmSprite::update, kTick);
    scheduleOnce(&SentryTowerAlarmSprite::delayCheckAlert, 0.1f);
    return true;
}

void SentryTowerAlarmSprite::showTowerTips() {
    const auto tips = GameUser::getInstance()->getTips();
    if (!tips || !isValueMap(*tips, "tower")) return;
    const ValueMap& tower = try_get_value_map(*tips, "tower");
    // Enemies win when the tower reports friends as well; with neither, the sprite stays hidden.
    if (above0(tower, "hostile") || above0(tower, "clash")) {
        alarmType = Enemy;
        paintStrips(kRed);
        setVisible(true);
    } else if (above0(tower, "friendly")) {
        alarmType = Friend;
        paintStrips(kBlue);
        setVisible(true);
    }
}

void SentryTowerAlarmSprite::paintStrips(engine::Color color) {
    for (engine::GradientLayer* strip : strips) {
        strip->setStartColor(color.withAlpha(255));
        strip->setEndColor(color.withAlpha(0));
    }
}

uint8_t SentryTowerAlarmSprite::pulseOpacity(int32_t counter) {
    // Steps 0 to 15 climb and 16 to 30 fall. Opacity runs from 25 at p = 0 to 225 at p = 15 and
    // 16, then down to 38 at p = 30 (1 * 200 / 15 is 13 in integers), so it fits a byte. One pulse
    // takes 31 ticks, about a second.
    const int32_t p = counter % kPulseTicks;
    const int32_t v = p < 16 ? p : kPulseTicks - p;
    return static_cast<uint8_t>(v * 200 / 15 + 25);
}

void SentryTowerAlarmSprite::update(float) {
    if (!isVisible() || alarmType == None) return;
    // Repainted on each tick because startAlarm changes the type without touching the colours; the
    // monster alarm shares the enemy's red.
    paintStrips(alarmType == Friend ? kBlue : kRed);
    const uint8_t opacity = pulseOpacity(pulseCounter++);
    for (engine::GradientLayer* strip : strips) strip->setOpacity(opacity);
}

void SentryTowerAlarmSprite::hideLater() { schedule(&SentryTowerAlarmSprite::updateZero, 1.0f); }

void SentryTowerAlarmSprite::updateZero(float) {
    alarmType = None;
    setVisible(false);
    // The schedule would otherwise repeat every second and switch off a later alarm.
    unschedule(&SentryTowerAlarmSprite::updateZero);
}

void SentryTowerAlarmSprite::delayCheckAlert(float) {
    // The handler ignores its payload, so null will do here.
    if (UserDataManager::getInstance()->bullGuideAlarmState == 1) onSentryAfterNewUserMonsterStarted(nullptr);
}

void SentryTowerAlarmSprite::startAlarm(AlarmType type) {
    // An alarm that starts again in the second after its finish stays: the hiding that the finish put off is dropped.
    unschedule(&SentryTowerAlarmSprite::updateZero);
    alarmType = type;
    setVisible(true);
}

void SentryTowerAlarmSprite::onSentryTowerEnemyStarted(engine::Payload) {
    startAlarm(Enemy);
    AudioController::getInstance()->triggerServerAudioEffect(kAlarmEffect);
}

void SentryTowerAlarmSprite::onSentryTowerEnemyFinished(engine::Payload) {
    // If another type has taken over meanwhile, the enemy's finish must not hide it.
    if (alarmType == Enemy) hideLater();
}

void SentryTowerAlarmSprite::onSentryTowerFriendStarted(engine::Payload) {
    // A visible enemy alarm outranks a friend's, so the start is dropped together with its sound.
    if (isVisible() && alarmType == Enemy) return;
    startAlarm(Friend);
    AudioController::getInstance()->triggerServerAudioEffect(kAlarmEffect);
}

void SentryTowerAlarmSprite::onSentryTowerFriendFinished(engine::Payload) {
    if (isVisible() && alarmType == Enemy) return;
    // This finish hides at once, without the one-second delay of the other two.
    alarmType = None;
    setVisible(false);
}

void SentryTowerAlarmSprite::onSentryAfterNewUserMonsterStarted(engine::Payload) {
    startAlarm(NewUserMonster);
    AudioController::getInstance()->triggerTameBullOxAuidoEffect(kMonsterAlarmEffect);
}

void SentryTowerAlarmSprite::onSentryAfterNewUserMonsterFinished(engine::Payload) {
    if (alarmType == NewUserMonster) hideLater();
}
