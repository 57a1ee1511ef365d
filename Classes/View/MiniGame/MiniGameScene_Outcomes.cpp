// What the contact rules decide, carried out: deaths, the victory, attacks, landings, the rope's release, impact
// effects. Most of these run inside the world's step, so they only set velocities, flags, animations and links, and
// hand body removals to bodiesToDestroy.

#include <cstdint>
#include <functional>
#include <utility>

#include "Classes/Constants/Names/MiniGameSceneNames.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/AudioController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/MiniGame/MiniGameScene.h"
#include "Classes/View/MiniGame/MiniGameSprite.h"
#include "Classes/View/MiniGame/MiniGameVictoryRewardLayer.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Log.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Widget.h"

namespace {

/// Milliseconds from `start` to `now` on the low 32 bits of both clocks, as the finish request and the analytics
/// count them.
int32_t outcomeElapsedMs(int64_t now, int64_t start) {
    return static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(start));
}

void outcomeStopVelocity(MiniGameSprite* unit) {
    if (b2Body* body = unit->getB2Body()) body->SetLinearVelocity({0, 0});
}

/// Runs a step of the result flow on the scene after a delay; stopping the scene's actions cancels it.
void outcomeAfter(engine::Node* scene, float seconds, std::function<void()> step) {
    scene->runAction(engine::sequence(engine::delay(seconds), engine::call(std::move(step))));
}

/// The sound of the result, in place of the music. Its effect id, or the one given when there is no sound.
int32_t outcomeSound(int32_t soundId, int32_t effectAudioId) {
    AudioController* audio = AudioController::getInstance();
    if (soundId > 0) effectAudioId = audio->playMiniGameAudioEffect(soundId, false);
    audio->stopBackgroundMusic();
    return effectAudioId;
}

}  // namespace

void MiniGameScene::setDeath(MiniGameSprite* victim, MiniGameSprite* killer) {
    if (!victim || (victim == player && gameOver) || victim->getState() == "dead") return;
    victim->stopMove();
    if (victim == player || victim->getDataId() == "monster") victim->addUsableGameSprite("kill_me", killer);
    victim->play("dead", -1, 0);
    victim->playDeathSound();
    outcomeStopVelocity(victim);
    engine::log("dead before: %f, %f", victim->getPositionX(), victim->getPositionY());
    if (victim != player) return;

    removerRope(player);
    outcomeAfter(this, 1.0f, [this] {
        // The result panel ("new/Popup_window_Level1_1") in place of the record panel ("new/Popup_window_Level2_1").
        if (victoryPanel) victoryPanel->setVisible(true);
        if (recordPanel) recordPanel->setVisible(false);
        openVictoryPanel(true, false);
        for (MiniGameSprite* unit : sprites) unit->stopAllSound();
    });
    outcomeAfter(this, 0.5f, [this] { effectAudioId = outcomeSound(defeatSoundId, effectAudioId); });
    const int32_t seconds = outcomeElapsedMs(client_timestamp(), startTime) / 1000;
    VAZIZO::getInstance()->logEventByWebsocket(
        {{"0", "click"}, {"1", "13MiniGameScene"}, {"2", "defeat"}, {"3", stageId}, {"4", seconds}});
}

void MiniGameScene::setVictory(MiniGameSprite* winner, MiniGameSprite* end) {
    // The stage is won once: a second touch of the goal sends no second finish request.
    if (!winner || winner->getState() == "dead" || gameOver) return;
    winner->play("victory", -1, -1);
    winner->stopMove();
    outcomeStopVelocity(winner);
    if (end) {
        if (ArmatureWidget* armature = end->getArmature(); armature && armature->getAnimation())
            armature->getAnimation()->setMovementEventCallFunc(
                [end](engine::Armature*, engine::MovementEvent event, const std::string&) {
                    if (event == engine::MovementEvent::Complete) end->play("open_idle", -1, -1);
                });
        end->play("open", -1, 0);
    }
    gameOver = true;

    outcomeAfter(this, 1.0f, [this] {
        if (!firstClear || !boxButton) {
            openVictoryPanel(true, true);
        } else if (!showFirstClearReward()) {
            // The reward asked for when the stage opened has not come: ask again, and show the result once the
            // answer is in, with the reward or without it.
            showBusy(boxButton, {.reply = note::kUiGetPuzzleGameRewardInfo,
                                 .okRelay = note::kUiPuzzleFirstClearRewardCame,
                                 .errorRelay = note::kUiPuzzleFirstClearRewardLost,
                                 .timeoutRelay = note::kUiPuzzleFirstClearRewardLost});
            UserManager::getInstance()->doGetPuzzleGameReward(stageId);
        }
        for (MiniGameSprite* unit : sprites) unit->stopAllSound();
    });
    outcomeAfter(this, 0.5f, [this] { effectAudioId = outcomeSound(victorySoundId, effectAudioId); });

    const int64_t now = client_timestamp();
    passTime = outcomeElapsedMs(now, startTime);
    // The finish request's wait (finishPending) is the busy mark on the scene, which its reply ends.
    RequestingSprite::addRequestingSprite(this, {.reply = note::kUiGetPuzzleRewardOk});
    UserManager::getInstance()->doFinishPuzzleGame(stageId, passTime, now, mapId);
    VAZIZO::getInstance()->logEventByWebsocket(
        {{"0", "click"}, {"1", "13MiniGameScene"}, {"2", "victory"}, {"3", stageId}, {"4", passTime}});
}

bool MiniGameScene::showFirstClearReward() {
    const auto reward = ActivityDataManager::getInstance()->getMiniGameRewardById(stageId);
    if (!reward || !rewardLayer) return false;
    if (MainScene* main = UIManager::getInstance()->getMainScene())
        if (auto* top = dynamic_cast<engine::Node*>(main->getUIMenuTopLayer())) top->setVisible(false);
    rewardLayer->refreshRewardData(reward);
    rewardLayer->setVisible(true);
    return true;
}

void MiniGameScene::onFirstClearRewardCame(engine::Payload) {
    // A reward that comes after a retry or after the result has opened belongs to no win on the screen.
    if (!gameOver || (rewardLayer && rewardLayer->isVisible()) || (resultRoot && resultRoot->isVisible())) return;
    if (!showFirstClearReward()) openVictoryPanel(true, true);
}

void MiniGameScene::onFirstClearRewardLost(engine::Payload) {
    // A late reply is no longer relayed: the victory page stands by then.
    RequestingSprite::removeRequestingSprite(boxButton);
    if (gameOver && !(rewardLayer && rewardLayer->isVisible()) && !(resultRoot && resultRoot->isVisible()))
        openVictoryPanel(true, true);
}

void MiniGameScene::attack(MiniGameSprite* attacker, MiniGameSprite* target) {
    if (!attacker || !target) return;
    const int32_t facing = attacker->getDirection();
    if ((facing == 4 && attacker->getPositionX() < target->getPositionX()) ||
        (facing == 6 && attacker->getPositionX() > target->getPositionX()))
        attacker->turnTo();
    attacker->stopMove();
    attacker->play("attack", -1, 0);
}

void MiniGameScene::squatUp(MiniGameSprite* unit, bool stopMoving) {
    if (!unit || unit->getState() != "down") return;
    unit->play("squat", -1, 0);
    if (b2Body* body = unit->getB2Body()) body->SetLinearVelocity({0, body->GetLinearVelocity().y});
    unit->setKeepInertia(false);
    if (stopMoving) unit->setIsMove(false);
}

void MiniGameScene::startMove(MiniGameSprite* unit, MiniGameSprite* /*ignored*/) {
    if (unit && !gameOver && unit->getState() != "dead") unit->startMove();
}

void MiniGameScene::removerRope(MiniGameSprite* unit) {
    MiniGameSprite* rope = unit ? unit->getUsableGameSprite("rope") : nullptr;
    if (!rope) return;
    if (MiniGameSprite* anchor = getSpriteById(rope->getSwitchId())) {
        anchor->setVisible(false);
        queueBodyRemoval(anchor->getB2Body());
    }
    unit->subUsableGameSprite("anchorRope");
    if (b2Body* body = unit->getB2Body()) body->SetGravityScale(1.0f);
    unit->subUsableGameSprite("ropeStop");
    unit->subUsableGameSprite("rope");
    unit->setKeepInertia(true);
    unit->setSpeed(200);
    startMove(unit);
    unit->addUsableGameSprite("ropeDown", unit);
}

void MiniGameScene::playEffects(MiniGameSprite* unit) {
    if (!unit) return;
    const std::string& kind = unit->getDataId();
    std::string effect;
    engine::Vec2 position = unit->getPosition();
    if (kind == "rock" || kind == "woodBox") {
        effect = "stone_fall";
        position.y -= unit->getBodyWH().height / 2 + 20;
    } else if (kind == "anchorAndRope") {
        effect = "claw_catch";
    } else {
        return;
    }
    ArmatureWidget* armature = ArmatureWidget::create(effect);
    if (!armature) return;
    armature->setVisible(true);
    armature->setPosition(position);
    armature->play(effect, -1, -1);
    addChild(armature, 150);
    effectNodes.push_back(armature);
}

void MiniGameScene::checkFireBlock(MiniGameSprite* deathUnit) {
    b2Body* body = deathUnit ? deathUnit->getB2Body() : nullptr;
    if (!body) return;
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
        b2Fixture* fixture = edge->other->GetFixtureList();
        MiniGameSprite* unit = fixture ? RayCastClosestCallback::unitOf(fixture) : nullptr;
        if (unit && unit->getDataId() != "wall" && unit->getDataId() != "ground") unit->stopAction();
    }
}

void MiniGameScene::destory(MiniGameSprite* /*ignored*/, MiniGameSprite* unit) {
    if (!unit) return;
    unit->setVisible(false);
    if (b2Body* body = unit->getB2Body()) body->SetEnabled(false);
    unit->setDestroyFlag(true);
}

void MiniGameScene::turnTo(MiniGameSprite* /*ignored*/, MiniGameSprite* unit) {
    if (unit) unit->turnTo();
}
