// The puzzle's taps: on units, on the top bar's and the result panels' buttons, and for the tutorial.

#include <box2d/box2d.h>

#include <algorithm>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/GuideNames.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/AudioController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Dialog/Odds/ItemOddsDialog.h"
#include "Classes/View/Guide/GuideButtons.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/MiniGame/MiniGameRankLayer.h"
#include "Classes/View/MiniGame/MiniGameScene.h"
#include "Classes/View/MiniGame/MiniGameSprite.h"
#include "Classes/View/MiniGame/MiniGameVictoryRewardLayer.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"

namespace {

constexpr int32_t kButtonSound = 35074;
/// A tap unit of this action turns toward the fire; one turned all the way round stands in the fire's path.
constexpr int32_t kTurningActionType = 9;
constexpr float kTurnedRound = 180;
// A nudge shifts a unit this far to the right of where it stands, over kNudgeSeconds, before it
// settles back over kSettleSeconds.
constexpr float kNudge = 10;
constexpr float kNudgeSeconds = 0.5f;
constexpr float kSettleSeconds = 0.1f;
/// Below the headquarters' second level the second stage's win leads the tutorial on.
constexpr int32_t kTutorialStageOrder = 2;
// Used both to look up the tutorial step and as the id sent in the notification, so the two can't
// drift apart.
constexpr char kStageWinTrigger[] = "keep_1|player_win_5100091";
constexpr int32_t kGuideClickArea = 3;
// The tutorial's unit of one stage stands for another.
constexpr int32_t kGuideStage = 5100171;
constexpr int32_t kGuideUnit = 5110377;
constexpr int32_t kGuideUnitStandIn = 5111300;

// Box2D keeps angles in radians, so pi reads as 180 here. A unit without a body reads as 0 and so
// never counts as turned round.
float bodyDegrees(const MiniGameSprite* unit) {
    const b2Body* body = unit->getB2Body();
    return body ? body->GetAngle() * 180 / b2_pi : 0;
}

// A null node fails the cast and counts as a miss, so callers may pass buttons that don't exist.
// Visibility is tested through the whole tree, which is why touchesEnded can test panel buttons
// without first asking whether their panel is shown.
bool hits(engine::Node* node, const engine::Touch* touch) {
    auto* widget = dynamic_cast<engine::Widget*>(node);
    return widget && widget->isVisibleInTree() && ui_button_is_clicked(widget, touch);
}

bool miniGameSceneTouchHitsChild(engine::Widget* panel, const char* name, const engine::Touch* touch) {
    return panel && hits(ui_get_child_widget(panel, name), touch);
}

// The touch is converted to the parent's space because the layer's rectangle is compared there, so
// a visible layer must have a parent. Unlike hits, this looks only at the layer's own visible
// flag.
bool inside(const engine::Node* layer, const engine::Touch* touch) {
    return layer && layer->isVisible() &&
           ui_get_rect(layer).contains(layer->getParent()->convertTouchToNodeSpace(touch));
}

}  // namespace

// Taps are handled in touchesBegan and touchesEnded instead.
bool MiniGameScene::onClick(engine::Touch*) { return false; }

void MiniGameScene::playButtonSound() { AudioController::getInstance()->triggerClientAudioEffect(kButtonSound); }

void MiniGameScene::logClick(const char* action) {
    VAZIZO::getInstance()->logEventByWebsocket(
        {{"0", "click"}, {"1", runtimeTypeName(typeid(*this))}, {"2", action}, {"3", stageId}});
}

// Does nothing when there is no main scene.
void MiniGameScene::closeScene() {
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeMiniGameScene();
}

// Units in clickSprites act here, on the press; units in holdSprites are only marked here and act
// on release. The mask and an open rank or reward layer are checked first, so a press on them
// never reaches the board. Only the first touch of the batch is looked at.
bool MiniGameScene::touchesBegan(const engine::Touches& touches, engine::Event* event) {
    if (gameOver || touches.empty()) return TouchChainMiddleLayer::touchesBegan(touches, event);
    engine::Touch* touch = touches.front();
    if (inside(maskLayer, touch)) return true;
    // The base class gets the press so that the open layer's widgets can react, but its answer is
    // ignored: true is returned either way to keep the press from the units below.
    if ((rankLayer && rankLayer->isVisible()) || (rewardLayer && rewardLayer->isVisible())) {
        TouchChainMiddleLayer::touchesBegan(touches, event);
        return true;
    }
    // Where units overlap, the first one in the list takes the tap.
    const auto tapped = std::find_if(clickSprites.begin(), clickSprites.end(),
                                     [touch](const MiniGameSprite* unit) { return unit->IsClick(touch); });
    if (tapped != clickSprites.end()) {
        MiniGameSprite* unit = *tapped;
        const PizzleSelectConfig::Ptr row = stageRow();
        const bool turning = unit->getActionType() == kTurningActionType;
        // On a stage with a replace level of at least 1, only one turning unit may stand at 180
        // degrees. With unit A at 0 and unit B at 180, a tap on A leaves A unclicked and nudges B
        // instead. If no unit is at 180, or the tapped one is itself there, the tap goes on to
        // click() as usual.
        if (row && row->getReplaceLv() >= 1 && turning && bodyDegrees(unit) != kTurnedRound) {
            const auto turned = std::find_if(sprites.begin(), sprites.end(), [](const MiniGameSprite* other) {
                return other->getActionType() == kTurningActionType && bodyDegrees(other) == kTurnedRound;
            });
            if (turned != sprites.end()) {
                MiniGameSprite* other = *turned;
                const float y = other->getPositionY();
                // The way back aims at the x from the unit's data, not at the current position, so
                // a nudge begun while the unit is still displaced doesn't leave it shifted. A unit
                // at rest at x 300 goes to 310 and back to 300.
                other->runAction(
                    engine::sequence(engine::ease(engine::Easing::BounceOut,
                                                  engine::moveTo(kNudgeSeconds, {other->getPositionX() + kNudge, y})),
                                     engine::moveTo(kSettleSeconds, {float(other->getDataIndex()), y})));
                return true;
            }
        }
        unit->click();
        // The angle is read again after click(), so the fire plays only if the unit stands at 180
        // degrees at that point.
        if (turning && bodyDegrees(unit) == kTurnedRound && fireSprite) {
            fireSprite->play("fire", engine::ArmatureAnimation::kAsInData, 0);
        }
        return true;
    }
    const auto held = std::find_if(holdSprites.begin(), holdSprites.end(),
                                   [touch](const MiniGameSprite* unit) { return unit->IsClick(touch); });
    if (held != holdSprites.end()) {
        // Keyed by touch, so that with several fingers down touchesEnded can tell which unit each
        // one lets go.
        touchedSprites[touch] = *held;
        (*held)->touchBegin();
        (*held)->onTouch(true);
        return true;
    }
    return TouchChainMiddleLayer::touchesBegan(touches, event);
}

// The order of the checks matters: the tutorial comes first, then the buttons, then the open
// layers and the mask that swallow what is left, and last the held units. The buttons of the rank
// and reward layers must be tested before those layers swallow the touch, or they could not be
// pressed.
bool MiniGameScene::touchesEnded(const engine::Touches& touches, engine::Event* event) {
    if (touches.empty()) return TouchChainMiddleLayer::touchesEnded(touches, event);
    engine::Touch* touch = touches.front();
    // Both outcomes return, so while the tutorial waits on this scene none of the ordinary buttons
    // below respond.
    if (isInGuide()) {
        if (onGuideClick(touch)) {
            TutorialUIManager::getInstance()->forceUpdateTutorial();
            return true;
        }
        if (!isGuide()) TutorialUIManager::getInstance()->finishTutorialGoTo();
        return false;
    }
    if (rewardLayer && rewardLayer->isVisible() && hits(rewardLayer->confirmButton, touch)) {
        playButtonSound();
        rewardLayer->setVisible(false);
        openVictoryPanel(true, true);
        return true;
    }
    if (rankLayer && rankLayer->isVisible() && hits(rankLayer->returnButton, touch)) {
        rankLayer->setVisible(false);
        // requestRank hid the top bar. It comes back only if no result panel is showing behind the
        // rank layer.
        if (!resultRoot || !resultRoot->isVisible()) showTopBar(true);
        playButtonSound();
        return true;
    }
    if ((rankLayer && rankLayer->isVisible() && hits(rankLayer->shareButton, touch)) ||
        miniGameSceneTouchHitsChild(recordPanel, "Button_21", touch)) {
        playButtonSound();
        confirmShare();
        return true;
    }
    if (hits(returnButton, touch)) {
        closeScene();
        playButtonSound();
        return true;
    }
    if (hits(resetButton, touch)) {
        playButtonSound();
        resetStage();
        logClick("resetStage");
        return true;
    }
    if (hits(rankingButton, touch) || miniGameSceneTouchHitsChild(victoryPanel, "Button_5", touch) ||
        miniGameSceneTouchHitsChild(recordPanel, "Button_2", touch)) {
        requestRank();
        return true;
    }
    if (hits(boxButton, touch) || hits(boxButton2, touch)) {
        playButtonSound();
        // The odds dialog opens only if the stage's reward is already held locally; otherwise this
        // tap just asks for it.
        if (ActivityDataManager::getInstance()->getMiniGameRewardById(stageId)) {
            ItemOddsDialog::showOdds(stageId, 2);
        } else {
            UserManager::getInstance()->doGetPuzzleGameReward(stageId);
        }
        logClick("rewardInfo");
        return true;
    }
    // These two buttons leave through leaveAfterWin, which may move the tutorial on, while
    // Button_3 below merely closes the scene.
    if (miniGameSceneTouchHitsChild(victoryPanel, "Button_4", touch) ||
        miniGameSceneTouchHitsChild(recordPanel, "Button_1", touch)) {
        playButtonSound();
        leaveAfterWin();
        return true;
    }
    if (miniGameSceneTouchHitsChild(victoryPanel, "Button_2", touch)) {
        playButtonSound();
        resetStage();
        openVictoryPanel(false, false);
        return true;
    }
    if (miniGameSceneTouchHitsChild(victoryPanel, "Button_3", touch)) {
        playButtonSound();
        closeScene();
        return true;
    }
    if ((rankLayer && rankLayer->isVisible()) || (rewardLayer && rewardLayer->isVisible())) {
        TouchChainMiddleLayer::touchesEnded(touches, event);
        return true;
    }
    if (inside(maskLayer, touch)) return true;
    if (gameOver) return false;
    // All lifted fingers are handled here, not just the first, since each may hold a unit of its
    // own. The unit is copied out before the erase because erasing invalidates the iterator.
    for (engine::Touch* ended : touches) {
        const auto pressed = touchedSprites.find(ended);
        if (pressed == touchedSprites.end()) continue;
        MiniGameSprite* unit = pressed->second;
        touchedSprites.erase(pressed);
        unit->click();
        unit->onTouch(false);
    }
    // Units in clickSprites already acted on the press, so this only reports whether the first
    // touch ended on one. Letting go of a held unit doesn't by itself make the result true.
    return std::any_of(clickSprites.begin(), clickSprites.end(),
                       [touch](const MiniGameSprite* unit) { return unit->IsClick(touch); });
}

// While a rank request is still pending no second one is sent, but the top bar is hidden and the
// tap is sounded and logged every time.
void MiniGameScene::requestRank() {
    if (!isBusy(rankWait)) {
        showBusy(rankWait, note::kUiGetPuzzleGameRank);
        UserManager::getInstance()->doGetPuzzleGameRank(stageId, "");
    }
    showTopBar(false);
    playButtonSound();
    logClick("rankInfo");
}

// Confirming shares the result only for a player in an alliance; without one the alert has no
// action attached.
void MiniGameScene::confirmShare() {
    WindowController* windows = WindowController::getInstance();
    if (AllianceDataManager::getInstance()->hasAlliance()) {
        windows->showAlertWindow("200508", "208120", engine::call([this] { shareResult(); }),
                                 {.buttonText = "B100033"});
    } else {
        windows->showAlertWindow("200508", "208121", nullptr, {.buttonText = "B100033"});
    }
}

// The notification goes out before the scene closes. With the headquarters at level 1 and a stage
// of order 2, a step that can trigger is announced; at level 2, or if the stage row, building or
// step is missing, the scene just closes.
void MiniGameScene::leaveAfterWin() {
    const PizzleSelectConfig::Ptr row = stageRow();
    const Building::Ptr headquarters = Building::getHighestLevelBuilding(BuildingType::kHeadquarters);
    const NewTutorialConfig::Ptr step = NewTutorialConfig::getNewTutorialConfigByTrigger(kStageWinTrigger);
    if (row && row->getOrder() == kTutorialStageOrder && headquarters && headquarters->getLevel() < 2 && step &&
        step->isTrigger()) {
        notify(guide::trigger::kNotification, ValueMap{{"id", Value(kStageWinTrigger)}, {"stageid", Value(stageId)}});
    }
    closeScene();
}

// Both values must match: unit 5110377 becomes 5111300 on stage 5100171 and stays 5110377 on any
// other. getUIButton and onGuideClick both go through here, so the unit pointed out is also the
// one accepted.
int32_t MiniGameScene::guideTargetId(int32_t unitId) const {
    return unitId == kGuideUnit && stageId == kGuideStage ? kGuideUnitStandIn : unitId;
}

// Finds the widget the current tutorial step points at. The second part of the step's area names
// the kind of target, and for a unit the third part holds its id. The found flag is only ever set
// to 1, never cleared, so the caller has to initialise it.
engine::Widget* MiniGameScene::getUIButton(int32_t* found) {
    NewTutorialConfig::Ptr step;
    const std::vector<std::string> area = uiLimitedGuideArea(&step);
    if (area.size() < 2) return nullptr;
    // This is what isInGuide compares against. It is recorded before the target is looked up, so
    // the scene counts as in the guide even if null is returned below.
    guideStepId = step->getId();
    if (area[1].find("click_puzzle_unit") != std::string::npos) {
        if (area.size() < 3) return nullptr;
        const int32_t target = guideTargetId(string_to_long(area[2]));
        for (MiniGameSprite* unit : sprites) {
            if (unit->getId() < 0 || unit->getId() != target || unit->getType() < 0) continue;
            auto* touchArea = dynamic_cast<engine::Widget*>(unit->getChildByTag(MiniGameSprite::kTouchAreaTag));
            // A matching unit without a touch area is passed over, so a later unit with the same
            // id can still be found.
            if (!touchArea) continue;
            if (found) *found = 1;
            return touchArea;
        }
        return nullptr;
    }
    if (area[1].find("click_puzzle_confirm") != std::string::npos) {
        if (!rewardLayer) return nullptr;
        if (found) *found = 1;
        return rewardLayer->confirmButton;
    }
    if (area[1].find("click_puzzle_pop_back") != std::string::npos) {
        if (!resultRoot) return nullptr;
        if (found) *found = 1;
        return victoryPanel ? ui_get_child_widget(victoryPanel, "Button_4") : nullptr;
    }
    return nullptr;
}

// True only while the current step is the one getUIButton last recorded. Once the tutorial moves
// on, this turns false until getUIButton has run for the new step.
bool MiniGameScene::isInGuide() {
    const NewTutorialConfig::Ptr step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    return step && step->getId() == guideStepId;
}

// Returning true makes touchesEnded push the tutorial forward. The area is read twice, as numbers
// for its leading kind and as strings for the target; kinds other than kGuideClickArea go to the
// base class. For example, the parts 3, click_puzzle_unit and 5110377 on stage 5100171 accept a
// tap on a unit with id 5111300.
bool MiniGameScene::onGuideClick(engine::Touch* touch) {
    if (!isInGuide()) return false;
    const NewTutorialConfig::Ptr step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    if (!step || !step->isUILimit()) return false;
    const std::vector<int32_t> numbers = getIntVectorFromRegex(step->getArea());
    const std::vector<std::string> area = getStringVectorFromRegex(step->getArea());
    if (numbers.empty() || area.empty()) return false;
    if (numbers[0] != kGuideClickArea || area.size() < 2) return TouchChainMiddleLayer::onGuideClick(touch);
    if (area[1].find("click_puzzle_unit") != std::string::npos) {
        if (area.size() < 3) return false;
        const int32_t target = guideTargetId(string_to_long(area[2]));
        for (MiniGameSprite* unit : sprites) {
            // If several units share the target id, a tap on any of them counts, as the search
            // goes on past those the touch misses.
            if (unit->getId() == target && unit->getType() >= 0 && unit->IsClick(touch)) {
                unit->click();
                return true;
            }
        }
        return TouchChainMiddleLayer::onGuideClick(touch);
    }
    // The touch isn't tested against the confirm button, so during this step a release anywhere
    // confirms.
    if (area[1].find("click_puzzle_confirm") != std::string::npos) {
        playButtonSound();
        if (rewardLayer) rewardLayer->setVisible(false);
        openVictoryPanel(true, true);
        return true;
    }
    // This too accepts a release anywhere. It closes the scene directly, so the stage-win
    // notification of leaveAfterWin isn't sent on this path.
    if (area[1].find("click_puzzle_pop_back") != std::string::npos) {
        playButtonSound();
        closeScene();
        return true;
    }
    return TouchChainMiddleLayer::onGuideClick(touch);
}
