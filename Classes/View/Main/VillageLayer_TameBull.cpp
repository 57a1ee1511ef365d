// The tamed bull-ox of the city: its stall and piles, its walk to a pile and back while it produces, its harvest
// marks, and the city's figures that it hides while it shows.

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/GuideNames.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/Main/VillageAmbience.h"
#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/TameBeastWidget.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Sprite.h"

using engine::Vec2;

namespace {

// Shows the tamed ox as still pictures at its stall and piles and as a figure that walks between
// them, steered by the data in UserDataManager. The two init methods build the figures into
// oxImages and ambience->oxMoving, and both need the image and path ids of the ambience first.
// Each tick of updateTameBullOXMovingAnimation walks one path; reaching the pile sets the harvest
// mark, which updateTameBullOXStaticImage reads to choose the picture and the harvest callback
// clears. resetTameBullOXAnisRes empties all of this once the bull is gone.
constexpr int32_t kOxDepthBase = 1700010000;
constexpr int32_t kOxImageDepthBase = 1200010000;
constexpr int32_t kHarvestTag = 2021120720;
constexpr float kOxSpeedScale = 1.5f;
/// Where the camera looks while the ox walks.
const Vec2 kOxCamera{3869.5f, 100};

int32_t oxPathFor(int32_t resource) {
    if (resource == ResourceId::kStone) return village::kOxPathStone;
    if (resource == ResourceId::kWood) return village::kOxPathWood;
    // -1 means that the resource has no path, and the walking tick stops on it.
    return -1;
}

int32_t oxHold() { return string_to_long(UserDataManager::getInstance()->getTameBullOXHoldPos()); }

int32_t oxResource() {
    const auto& data = UserDataManager::getInstance()->tameBullOXData;
    // Without data the resource is 0, which the harvest callback takes as nothing to fly.
    return data ? data->getOX_pro_resource() : 0;
}

}  // namespace

// The mark has three copies, in this layer, in the user data and in local storage. Setting them
// together here keeps them equal, so change the mark through this method.
void VillageLayer::setTameBullHarvestMark(bool marked) {
    tameBullHarvestMark = marked;
    UserDataManager::getInstance()->tameBullHarvestMark = marked;
    LocalDataManager::getInstance()->setIsUserMarkTameBullCanHarvest(marked);
}

// Only the pointers are dropped; the widgets stay children of their pile sprites and go away with
// them.
void VillageLayer::forgetHarvestAnimations() { harvestAnimations.clear(); }

// onClick turns taps on the widget off while it asks for the bull's data. This call and
// onRefreshTameBullOXData both turn them on again, so the widget does not depend on the reply
// alone.
void VillageLayer::updatePer4SecondForTameBullOX(float) { tameWidgetTapEnabled = true; }

void VillageLayer::onRefreshTameBullOXData(engine::Payload) { tameWidgetTapEnabled = true; }

// Works in two halves: an existing widget is shown, hidden or removed, and only when there is none
// is a new one created. Nothing happens while the switch is closed or the data is missing.
void VillageLayer::updateTameBullOXStatus() {
    UserDataManager* user = UserDataManager::getInstance();
    const auto& data = user->tameBullOXData;
    if (!tameBullSwitchOpen || !data) return;
    const bool producing = user->isBullOXShowProducting();
    const bool taming = user->isBullOXShowTaming();
    const bool tameable = user->isCanContiueTameBullOXGuide();
    const bool showable = user->isCanShowTameBullOXGuide();
    const int32_t hold = oxHold();
    const int64_t end = data->getOX_pro_end_time();
    // A producing bull is over once its end time has passed, and an end of 0 means none is set.
    // With end at 1000 it is still running at server time 1000 and over at 1001.
    const bool over = data->getOX_status() > TameBullOXData::kProducing ||
                      (data->getOX_status() == TameBullOXData::kProducing && end > 0 && end < server_timestamp());
    if (tameBeastWidget) {
        if (taming || producing) {
            tameBeastWidget->setVisible(true);
        } else if (tameable && tameBeastWidget->isVisible()) {
            // Up to hold position 2 the widget returns to its base place before it is hidden; from
            // 3 on it is left where it stands.
            if (hold <= 2) tameBeastWidget->setPosition(tameBullPosition);
            tameBeastWidget->setVisible(false);
            tameBeastWidget->resetUIVisible();
            setTameBullHarvestMark(false);
            forgetHarvestAnimations();
        }
        // This check comes after the one above and overrules it: a widget just made visible is
        // still removed when the bull is over.
        if (over || !showable) {
            setTameBullHarvestMark(false);
            forgetHarvestAnimations();
            tameBeastWidget->setVisible(false);
            tameBeastWidget->removeFromParent();
            // The pointer is cleared right after the removal, which may free the widget; the next
            // call then takes the creating half. The loop below clears out any other child with
            // the same tag.
            tameBeastWidget = nullptr;
            while (buildingNode->getChildByTag(kTameBeastTag)) buildingNode->removeChildByTag(kTameBeastTag);
        }
        return;
    }
    if (!showable || over) return;
    if (!createTameBeastWidget()) return;
    forgetHarvestAnimations();
    // A new widget shows at hold position 2 and stays hidden at 3.
    if (taming || producing) tameBeastWidget->setVisible(hold < 3);
}

void VillageLayer::initTameBullOXStaticImage() {
    if (ambience->oxImageIds.empty() || !tameBullSwitchOpen) return;
    // The old pictures leave the scene first, so the method can be called again without doubling
    // them.
    for (auto& [id, sprite] : oxImages) sprite->removeFromParent();
    oxImages.clear();
    const bool producing = UserDataManager::getInstance()->isBullOXShowProducting();
    const int32_t hold = oxHold();
    for (const int32_t id : ambience->oxImageIds) {
        const auto row = village::activeRow(id);
        engine::Sprite* sprite = row ? village::makeDecoration(*row) : nullptr;
        if (!sprite) continue;
        const Vec2 at = sprite->getPosition();
        // The harvest animation is a child of its pile, so it appears, hides and is removed with
        // the pile's picture.
        if (id == village::kRockPile || id == village::kWoodPile) {
            const int32_t resource = id == village::kRockPile ? ResourceId::kStone : ResourceId::kWood;
            ArmatureWidget* harvest =
                ArmatureWidget::create(id == village::kRockPile ? "rocks_ani01_01" : "wood_ani01_01");
            harvest->setAnchorPoint(engine::anchors::kMiddleBottom);
            harvest->setTag(kHarvestTag);
            harvest->setDataIndex(resource);
            harvest->setContentSize({300, 300});
            const engine::Size box = sprite->getContentSize();
            // The animation stands in the middle of the pile's width, 70 above half its height: a
            // box of 200 by 100 gives 100, 120.
            harvest->setPosition({box.width * 0.5f, 70 + box.height * 0.5f});
            harvest->play(id == village::kRockPile ? "rocks_ani01_01" : "wood_ani01_01",
                          engine::ArmatureAnimation::kAsInData, 1);
            sprite->addChild(harvest);
            harvestAnimations[resource] = harvest;
        }
        // The piles start hidden. updateTameBullOXStaticImage brings one out when the harvest mark
        // is set.
        sprite->setVisible(producing && hold > 1 && (id == village::kOxHome || id == village::kOxAtWork));
        buildingNode->addChild(sprite, village::figureDepth(at.y, kOxImageDepthBase));
        oxImages[id] = sprite;
    }
}

void VillageLayer::updateTameBullOXStaticImage() {
    if (!oxWalkAllowed()) return;
    // For a resource that is neither wood nor stone this stays kOxAtWork, and both branches below
    // then show the same pictures.
    int32_t pile = village::kOxAtWork;
    if (oxResource() == ResourceId::kWood) pile = village::kWoodPile;
    if (oxResource() == ResourceId::kStone) pile = village::kRockPile;
    for (auto& [id, sprite] : oxImages) {
        // The mark swaps the working picture for the pile: with wood, the stall shows beside
        // kWoodPile when marked and beside kOxAtWork when not.
        sprite->setVisible(tameBullHarvestMark ? (id == village::kOxHome || id == pile)
                                               : (id == village::kOxHome || id == village::kOxAtWork));
    }
}

// The common gate for the pictures and the walk. When it fails, the callers return without
// touching what is on the scene.
bool VillageLayer::oxWalkAllowed() const {
    return ambience->initialised && !ambience->oxPathIds.empty() && tameBullSwitchOpen &&
           UserDataManager::getInstance()->isBullOXShowProducting() && oxHold() > 1;
}

void VillageLayer::initTamBullOXMovingAnimation() {
    if (ambience->oxPathIds.empty() || !tameBullSwitchOpen) return;
    // Only the map is emptied, so widgets from an earlier call must already be off the scene;
    // resetReInitUITameBullOXMovingAni sees to that.
    ambience->oxMoving.clear();
    oxPathId = -1;
    oxRouteIndex = -1;
    for (const int32_t id : ambience->oxPathIds) {
        const auto row = village::activeRow(id);
        // The row is checked as walkable first, because the lines below take its first point and
        // first names without a test.
        if (!row || !village::isWalkable(*row)) continue;
        const Vec2 start = row->getPositionVector()[0];
        ArmatureWidget* widget = ArmatureWidget::create(row->getArmatureNames()[0]);
        widget->setPosition(start);
        widget->play(row->getAnimationNames()[0], engine::ArmatureAnimation::kAsInData, 1);
        widget->setVisible(false);
        buildingNode->addChild(widget, village::figureDepth(start.y, kOxDepthBase));
        ambience->oxMoving[id] = {widget, {start, 0}};
    }
}

void VillageLayer::resetReInitUITameBullOXMovingAni() {
    for (auto& [id, walking] : ambience->oxMoving) {
        if (!walking.widget) continue;
        walking.widget->setCascadeOpacityEnabled(true);
        walking.widget->setOpacity(10);
        walking.widget->setVisible(false);
        walking.widget->removeFromParent();
    }
    ambience->oxMoving.clear();
    oxRoute.clear();
    // This comes last because it clears the map, and the widgets above can only be reached through
    // the map.
    initTamBullOXMovingAnimation();
}

void VillageLayer::updateTameBullOXMovingAnimation(float dt) {
    if (!oxWalkAllowed()) return;
    const int32_t kind = oxPathFor(oxResource());
    if (kind < 0) return;
    // A change of resource, say from wood to stone, rebuilds the figures and starts again with the
    // way out. At the first tick oxKind is -1 and nothing is rebuilt.
    if (oxKind != -1 && oxKind != kind) {
        resetReInitUITameBullOXMovingAni();
        oxRouteIndex = 0;
        centerMoveToByAnimated(kOxCamera, false);
    }
    oxKind = kind;
    // Entry 0 is the way out to the pile and entry 1 the way back.
    oxRoute = {kind, village::kOxPathBack};
    // Catches the -1 left by the init method as well as an index past the end.
    if (oxRouteIndex < 0 || oxRouteIndex >= static_cast<int32_t>(oxRoute.size())) oxRouteIndex = 0;
    oxPathId = oxRoute[static_cast<size_t>(oxRouteIndex)];
    const auto row = village::activeRow(oxPathId);
    const auto found = ambience->oxMoving.find(oxPathId);
    if (!row || found == ambience->oxMoving.end() || !found->second.widget) return;
    ArmatureWidget* widget = found->second.widget;
    widget->setVisible(true);
    const size_t n = row->getAnimationNames().size();
    village::PathWalker& walker = found->second.walker;
    // The last segment of a path ends the path, looping or not: the ox goes back the other way.
    const bool lastSegment = static_cast<size_t>(walker.index) % n == n - 2;
    const village::PathStep step = village::walkPath(walker, row->getPositionVector(), n, row->getSpeed(), dt, true);
    if (step.outcome == village::PathStep::Moving) {
        widget->setOpacity(village::walkOpacity(step));
    } else if (step.outcome == village::PathStep::NextPoint && !lastSegment) {
        widget->play(row->getAnimationNames()[static_cast<size_t>(step.index)], engine::ArmatureAnimation::kAsInData,
                     1);
        // The speed is set after each new play, and only if the widget has an animation.
        if (widget->getAnimation()) widget->getAnimation()->setSpeedScale(kOxSpeedScale);
    } else {
        // Reached at the end of a path, including a NextPoint on the last segment. The figure is
        // hidden and put back to full opacity and its first animation, ready for its next turn.
        widget->setVisible(false);
        widget->setOpacity(255);
        widget->play(row->getAnimationNames()[0], engine::ArmatureAnimation::kAsInData, 1);
        // Only the ways out bring a harvest; the way back ends without setting the mark.
        if (oxPathId == village::kOxPathStone || oxPathId == village::kOxPathWood) {
            setTameBullHarvestMark(true);
            hideOperateLayer(true, false);
        }
        // The two paths alternate: index 0 becomes 1, and 1 becomes 0. The next tick then moves
        // the other path's widget.
        oxRouteIndex = (oxRouteIndex + 1) % static_cast<int32_t>(oxRoute.size());
    }
    widget->setPosition(walker.position);
    // The depth follows y at each step, so the ox is layered by where it stands now and not by
    // where it started.
    widget->setLocalZOrder(village::figureDepth(walker.position.y, kOxDepthBase));
}

void VillageLayer::onTameBullOXHarvestProductRewardCallback(engine::Payload) {
    // The mark is cleared and taps return even when the amount is below 1 and nothing flies.
    setTameBullHarvestMark(false);
    tameWidgetTapEnabled = true;
    UserDataManager* user = UserDataManager::getInstance();
    const int32_t amount = user->harvestResourceValue;
    if (amount < 1) return;
    // The reward flies from the working picture, so it is skipped when that picture has no active
    // row or sprite, or when no resource is known.
    const auto sprite = oxImages.find(village::kOxAtWork);
    if (!village::activeRow(village::kOxAtWork) || sprite == oxImages.end() || !sprite->second || oxResource() < 1)
        return;
    if (MainScene* scene = getMainScene(); scene && scene->getPopupLayer()) {
        scene->getPopupLayer()->flyDiamond(sprite->second, amount, {0, sprite->second->getContentSize().height},
                                           oxResource());
    }
}

void VillageLayer::resetTameBullOXAnisRes() {
    if (!ambience->initialised || !UserDataManager::getInstance()->isBullOXOverDisappear()) return;
    for (auto& [id, walking] : ambience->oxMoving) {
        if (!walking.widget) continue;
        walking.widget->setVisible(false);
        walking.widget->removeFromParent();
    }
    for (auto& [id, sprite] : oxImages) {
        sprite->setVisible(false);
        sprite->removeFromParent();
    }
    // With the ids gone, initTameBullOXStaticImage returns at once and does not build the pictures
    // again.
    ambience->oxImageIds.clear();
    ambience->oxMoving.clear();
    oxRoute.clear();
    forgetHarvestAnimations();
    oxImages.clear();
    // Back to -1, so that the first tick of a later walk is not taken for a change of resource.
    oxKind = -1;
    oxPathId = -1;
    oxRouteIndex = -1;
}

void VillageLayer::updateCheckBullOXDisapearTrigger() {
    // During a tutorial the check is put off, not used up: checkOxDisappear stays true and a later
    // call tries again.
    if (!checkOxDisappear || NewTutorialConfig::isInNewUserTutorial() || TutorialUIManager::getInstance()->isSteping())
        return;
    UserDataManager* user = UserDataManager::getInstance();
    if (user->tameBullOXData && user->tameBullOXData->getOX_status() > 1 && user->isBullOXOverDisappear() &&
        !NewTutorialConfig::checkServerAndLocalIsMarkTrigger(guide::trigger::kTamedBullmonsterInvalid)) {
        notify(guide::trigger::kNotification, {{"id", guide::trigger::kTamedBullmonsterInvalid}});
    }
    // Cleared whether or not the trigger was posted, so each arming of the flag gives one look.
    checkOxDisappear = false;
}

void VillageLayer::onTameBullOXHideOrShowCityAnisCallback(engine::Payload) {
    if (!ambience->initialised) return;
    const int32_t level = BuildingController::getInstance()->getStrongholdLevel();
    const auto showByLevel = [&](int32_t id, engine::Node* node) {
        if (!node) return;
        // A figure shows from its row's level on: with special1 at 6 it is hidden at stronghold
        // level 5 and visible at 6. Without an active row its visibility is left as it was.
        if (const auto row = village::activeRow(id)) node->setVisible(level >= row->getSpecial1());
    };
    for (auto& [id, walking] : ambience->moving) showByLevel(id, walking.widget);
    if (ambience->random.widget) showByLevel(ambience->randomId, ambience->random.widget);
    if (npcRunning) {
        for (auto& [id, npc] : ambience->npcs) showByLevel(id, npc.widget);
    }
    if (ambience->staticShown) {
        // The chapter's figure stands while the lord has a chapter to play: with every one done, its window has none.
        const bool chapters = !QuestDataManager::getInstance()->isAllChapterComplete();
        for (auto& [id, widget] : ambience->staticWidgets) {
            showByLevel(id, widget);
            const auto row = village::activeRow(id);
            // Runs after the level check, so it can only hide a figure and never shows one that
            // the level keeps back.
            if (widget && row && row->getClick() == "chapter_pop" && !chapters) widget->setVisible(false);
        }
    }
}
