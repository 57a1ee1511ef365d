/*
 * Throws a few coins along a curve from one point to another and plays a burst at the end point
 * for a landing. showEffect stores the points, starts the first coin and leaves the rest to a
 * timer. A landing and a burst's end are posted as notifications that this node also observes, and
 * coinsLeft, landedCoins and the child count together tell it when nothing is left to show. It
 * then removes itself from its parent.
 */
#include "Classes/View/Recharge/GoldPrizeEffect.h"

#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Animation/ArmatureAnimation.h"

namespace {

constexpr char kGoldCoin[] = "gold_01";
constexpr char kGoldBurst[] = "gold_02";
constexpr int32_t kGoldCoinZOrder = 10001;
constexpr int32_t kGoldBurstZOrder = 10002;
/// A burst whose animation has not loaded ends after the time that its movement takes.
constexpr float kGoldBurstSeconds = 0.8F;

}  // namespace

// Observers end with the effect.
GoldPrizeEffect::~GoldPrizeEffect() = default;

bool GoldPrizeEffect::init() {
    if (!engine::Node::init()) return false;
    setContentSize(game::ui::visibleSize());
    setAnchorPoint(engine::anchors::kBottomLeft);
    setPosition({0, 0});
    observe(this, note::kUiJoinAllianceRewardMoveToEnd, &GoldPrizeEffect::onJoinAllianceRewardMoveToEnd);
    observe(this, note::kUiJoinAllianceRewardDisappear, &GoldPrizeEffect::onJoinAllianceRewardDisappear);
    return true;
}

void GoldPrizeEffect::showEffect(engine::Vec2 start, engine::Vec2 end, float seconds, double) {
    startPoint = start;
    endPoint = end;
    duration = seconds;
    // The count goes 3, 2, 1, 0: the first coin leaves at once, the others at the timer's ticks
    // after about 0.3 and 0.6 seconds.
    coinsLeft = kCoins;
    playEffect();
    schedule(&GoldPrizeEffect::updateEffect, engine::Timing(kCoinInterval));
}

void GoldPrizeEffect::playEffect() {
    --coinsLeft;
    ArmatureWidget* coin = ArmatureWidget::create(kGoldCoin);
    if (!coin) return;
    coin->setAnchorPoint(engine::anchors::kMiddle);
    coin->setPosition(startPoint);
    coin->setLocalZOrder(kGoldCoinZOrder);
    coin->play(kGoldCoin, -1, -1);
    addChild(coin);
    // The first control point has the start's x and the end's y: from (100, 200) to (500, 900) the
    // coin heads for (100, 900) before it bends to its goal.
    coin->runAction(engine::sequence(engine::bezierTo(duration, {startPoint.x, endPoint.y}, endPoint, endPoint),
                                     engine::call([this] {
                                         // Counted before the post, since the handler bursts
                                         // nothing while the count is zero.
                                         ++landedCoins;
                                         notify(note::kUiJoinAllianceRewardMoveToEnd);
                                     }),
                                     engine::removeSelf()));
}

void GoldPrizeEffect::updateEffect(float) {
    if (coinsLeft <= 0) {
        unschedule(&GoldPrizeEffect::updateEffect);
        return;
    }
    playEffect();
    if (coinsLeft <= 0) unschedule(&GoldPrizeEffect::updateEffect);
}

// Every effect hears every landing; only one of its own coins bursts here.
void GoldPrizeEffect::onJoinAllianceRewardMoveToEnd(engine::Payload) {
    if (landedCoins <= 0) return;
    --landedCoins;
    ArmatureWidget* burst = ArmatureWidget::create(kGoldBurst);
    if (!burst) return;
    burst->setAnchorPoint(engine::anchors::kMiddle);
    burst->setPosition(endPoint);
    burst->setLocalZOrder(kGoldBurstZOrder);
    burst->play(kGoldBurst, -1, -1);
    addChild(burst);
    if (engine::ArmatureAnimation* animation = burst->getAnimation()) {
        animation->setMovementEventCallFunc(
            [this, burst](engine::Armature*, engine::MovementEvent event, const std::string&) {
                if (event == engine::MovementEvent::Complete) endBurst(burst);
            });
    }
    burst->runAction(
        engine::sequence(engine::delay(kGoldBurstSeconds), engine::call([this, burst] { endBurst(burst); })));
}

// The burst's widget leaves with its armature, so that an effect whose coins and bursts have ended is empty.
void GoldPrizeEffect::endBurst(engine::Node* burst) {
    // The animation's end and the timer both come here; whichever is second finds no parent and
    // posts nothing.
    if (burst->getParent() != this) return;
    burst->stopAllActions();
    // The burst has to be gone before the post, because the handler below counts the children and
    // would keep the effect for it.
    burst->removeFromParent();
    notify(note::kUiJoinAllianceRewardDisappear);
}

void GoldPrizeEffect::onJoinAllianceRewardDisappear(engine::Payload) {
    if (coinsLeft <= 0 && landedCoins <= 0 && getChildrenCount() == 0) removeFromParent();
}
