// The edit and swap modes, the operation ring and the camera of the city.

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/View/Building/Ring/BuildingOperateLayer.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/Shader/ShaderEffect.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/HighLightActions.h"
#include "Classes/View/Widget/Village/BuildingPositionSprite.h"
#include "Classes/View/Widget/Village/BuildingSprite.h"
#include "Engine/Animation/Actions.h"

using engine::Vec2;

namespace {

// Switches the city between its normal state and the states for moving buildings, opens and closes
// the ring over the tame bull's plot, and announces camera moves. A mode change goes through
// changeMode, which asks canChangeToMode, stores the mode and then runs the matching enter method,
// and those methods recolour the shared buildingSprites and plotSprites. The swap mode measures
// every target against the building in selectedBuildingId, so that id must be set before Swap is
// entered. The camera overrides let ZoomScrollLayer do the move and then post a notification with
// the same values.
constexpr int32_t kExchangeItem = 1000090;
/// A drag this recent moved the map by hand.
constexpr int64_t kHandMoveMs = 500;

/// The building's plot exists and is refused to taps.
bool onLockedPlot(int32_t buildingId) {
    const auto building = BuildingDataManager::getInstance()->getBuilding(buildingId);
    if (!building) return false;
    const auto plot = BuildingConfigManager::getInstance()->getBuildingPosition(building->getPos());
    // Lock 0 is the refusing value; a missing building or plot counts as not locked.
    return plot && plot->getLock() == 0;
}

/// The current tutorial step is a go-to or trigger step that keeps the player in the city.
bool inCityGoToStep() {
    const auto step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    return step && (step->isGoTo() || step->isTrigger()) && step->isCityLimit();
}

}  // namespace

// Asking for the current mode is refused too, so changeMode(Normal) in Normal does nothing and
// posts no exit notification. Swap can be reached from Edit only.
bool VillageLayer::canChangeToMode(Mode next) const {
    switch (mode) {
        case Normal: return next == EditRequested;
        case EditRequested: return next == Normal || next == Edit;
        case Edit: return next == Normal || next == Swap;
        case Swap: return next == Normal || next == EditRequested;
    }
    return false;
}

void VillageLayer::changeMode(Mode next) {
    if (!canChangeToMode(next)) return;
    // The mode is stored before the enter method runs because enterEditMode calls changeMode(Edit)
    // itself: that nested step is allowed from EditRequested but would be refused from Normal.
    mode = next;
    switch (next) {
        case Swap: enterSwapMode(); break;
        case EditRequested: enterEditMode(); break;
        case Normal: enterNormalMode(); break;
        // Nothing is left to do here, since enterEditMode has prepared the sprites before it asks
        // for this mode.
        case Edit: break;
    }
}

void VillageLayer::enterNormalMode() {
    for (const auto& [id, sprite] : buildingSprites) {
        sprite->setColor(engine::colors::kWhite);
        sprite->removeChildByTag(kHighlightTag);
        sprite->exitEditMode();
    }
    for (const auto& [id, plot] : plotSprites) plot->setColor(engine::colors::kWhite);
    // 0 stands for no selection, as in selectBuilding with a null sprite.
    selectedBuildingId = 0;
    notify(note::kUiDidExitBuildingEditMode);
}

// Prepares the sprites and then moves on to Edit by itself, so EditRequested lasts only as long as
// this call. It is also the way back from Swap, which is why the colours and highlights of the
// swap are cleared here.
void VillageLayer::enterEditMode() {
    for (const auto& [id, sprite] : buildingSprites) {
        sprite->enterEditMode();
        const auto building = BuildingDataManager::getInstance()->getBuilding(sprite->getBuildingId());
        const auto plot =
            building ? BuildingConfigManager::getInstance()->getBuildingPosition(building->getPos()) : nullptr;
        // A building without a plot, or on a locked one, is in edit mode by now but gets no pulse.
        // enterSwapMode leaves buildings on locked plots untinted as well, so they have no colour
        // to reset.
        if (!plot || plot->getLock() == 0) continue;
        sprite->setColor(engine::colors::kWhite);
        sprite->removeChildByTag(kHighlightTag);
        if (sprite->getEditable() != BuildingSprite::kEditable) continue;
        // One beat takes 1.2 seconds, 0.6 up and 0.6 down, and repeats until the highlight child
        // is removed.
        if (ShaderShadeHighLight* pulse = getHighLightEffect(sprite)) {
            pulse->runAction(engine::repeatForever(
                engine::sequence(HighLightTo::create(0.6f, true), HighLightTo::create(0.6f, false))));
        }
    }
    for (const auto& [id, plot] : plotSprites) plot->setColor(engine::colors::kWhite);
    changeMode(Edit);
}

// Tints every possible target by what the selected building may do with it. With no selection
// nothing is tinted, and onSwapClick then treats each hit as kNoTarget.
void VillageLayer::enterSwapMode() {
    BuildingSprite* selected = getSelectedBuildingSprite();
    if (!selected) return;
    for (const auto& [id, sprite] : buildingSprites) {
        // Only the selected building keeps its pulse, which marks it as the one being moved.
        if (sprite != selected) sprite->removeChildByTag(kHighlightTag);
    }
    for (const auto& [id, sprite] : buildingSprites) {
        if (sprite == selected || onLockedPlot(sprite->getBuildingId())) continue;
        // Every non-zero answer turns the target red, whatever the reason; onSwapClick tells the
        // reasons apart when the target is tapped.
        sprite->setColor(selected->getSwappable(sprite) != 0 ? engine::colors::kRed : engine::colors::kGreen);
    }
    for (const auto& [id, plot] : plotSprites) {
        if (!plot->isEmpty()) continue;
        plot->setColor(selected->getSwappable(plot) != 0 ? engine::colors::kRed : engine::colors::kGreen);
    }
}

BuildingSprite* VillageLayer::getSelectedBuildingSprite() const {
    const auto found = buildingSprites.find(selectedBuildingId);
    return found == buildingSprites.end() ? nullptr : found->second;
}

void VillageLayer::selectBuilding(BuildingSprite* sprite) { selectedBuildingId = sprite ? sprite->getBuildingId() : 0; }

void VillageLayer::swapBuilding(int32_t positionId) {
    if (!getSelectedBuildingSprite()) return;
    // The id is copied because the callbacks below run later, when selectedBuildingId may already
    // be 0 or another building.
    const int32_t buildingId = selectedBuildingId;
    ItemController::getInstance()->showBuyItemConfigWnd(
        kExchangeItem,
        [buildingId, positionId] {
            const auto owned = GameUser::getInstance()->getItem(kExchangeItem);
            // An owned item is spent first: with a count of 1 the exchange is requested at once,
            // with 0 the player is offered the price instead.
            if (owned && owned->getCount() >= 1) {
                BuildingManager::getInstance()->doExchangePosition(buildingId, positionId);
                return;
            }
            const auto item = ItemConfig::getItemConfig(kExchangeItem);
            if (!item) return;
            // The cast to int64_t drops any fraction, so a price of 12.7 would be asked as 12.
            const auto price = static_cast<double>(static_cast<int64_t>(item->getPrice()));
            if (!hasEnoughCoins(price)) return;
            UIManager::getInstance()->showConfirm(
                getBuyItemConfirmString(kExchangeItem, 0), price, engine::call([buildingId, positionId] {
                    BuildingManager::getInstance()->doExchangePosition(buildingId, positionId);
                }),
                nullptr, false);
        },
        1, "");
}

// The operation ring of the tame bull

void VillageLayer::showOperateLayer(int32_t, int32_t positionId, const std::string& holdPosition, Vec2 point) {
    // The ring belongs to the plot of kBeastiary whatever the first argument says, and without
    // that plot it is not shown.
    const auto plot = BuildingConfigManager::getInstance()->getBuildingPositionByBuildingId(BuildingType::kBeastiary);
    if (!plot) return;
    Vec2 place(static_cast<float>(plot->getX()), static_cast<float>(plot->getY()));
    // A hold position other than empty or "0" means that the caller's point replaces the
    // configured plot.
    if (!holdPosition.empty() && holdPosition != "0") place = point;
    // The ring is created on first use and then kept, so later calls only move and refill it.
    if (!operateLayer) {
        operateLayer = BuildingOperateLayer::create();
        if (!operateLayer) return;
        topNode->addChild(operateLayer, kOperateLayerZOrder);
        operateLayer->setVisible(false);
    }
    operateLayer->setBuildngIdAndPos(BuildingOperateWidget::kTameBull, positionId, BuildingOperateWidget::kTameBull);
    const bool held = string_to_long(UserDataManager::getInstance()->getTameBullOXHoldPos()) > 1;
    // The last argument is true only while the hold position is at most 1 and no guide is running.
    operateLayer->showOperateLayer(place, 1.0f, !(held || isInGuide()));
    operateLayer->setPosition({place.x - operateLayer->getContentSize().width / 2, place.y - 70});
    // This must follow the showing, because the scale of an invisible ring is left alone.
    updateOperateLayerScale();
}

void VillageLayer::hideOperateLayer(bool animated, bool restoreZoom) {
    if (!operateLayer) return;
    operateLayer->hideOperateLayer(animated);
    // Callers that pass false for restoreZoom set the zoom themselves or leave the camera where it
    // is.
    if (restoreZoom && !isInGuide()) setZoomScaleInDuration(0.6f, 0.4f);
}

void VillageLayer::updateOperateLayerScale() {
    if (!operateLayer || !operateLayer->isVisible()) return;
    // The ring is scaled against the map to keep its size on screen: a map scale of 0.8 gives
    // 1.25, while 0.5 would give 2 and is held at 1.3.
    operateLayer->setScale(std::min(1.0f / getRealScale(), 1.3f));
}

void VillageLayer::onHideOrShowBuildOperateLayerCallback(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    // An empty payload means hide, with a slower zoom back than the explicit request below.
    if (params.empty()) {
        hideOperateLayer(true, false);
        if (!isInGuide()) setZoomScaleInDuration(0.6f, 0.2f);
        return;
    }
    if (!containsKey(params, "hideorshow") || !containsKey(params, "buildingId")) return;
    const int32_t buildingId = try_get_int_value(params, "buildingId");
    if (try_get_int_value(params, "hideorshow") == 1) {
        hideOperateLayer(true, false);
        if (!isInGuide()) setZoomScaleInDuration(0.6f, 0.1f);
        if (buildingId == 1111) {
            hideOperateLayer(true, false);
            centerMoveToByAnimated({3869.5f, 100}, false);
        }
    } else if (buildingId == kTameBeastTag) {
        showOperateLayer(kTameBeastTag, 1119, "", {0, 0});
    }
}

// Camera: each move tells what it did

void VillageLayer::centerMoveToByAnimated(Vec2 point, bool animated) {
    readGroundAhead();
    // The base method is named in full, as a plain call would enter this override again without
    // end. The notification follows once the base has taken the move.
    ZoomScrollLayer::centerMoveToByAnimated(point, animated);
    notify(note::kUiVillageCenterMoveTo, {{"x", point.x}, {"y", point.y}, {"animated", animated}});
}

void VillageLayer::centerMoveTo(Vec2 point, int32_t serverId, bool animated) {
    readGroundAhead();
    ZoomScrollLayer::centerMoveTo(point, serverId, animated);
    notify(note::kUiVillageCenterMoveTo, {{"x", point.x}, {"y", point.y}, {"animated", animated}});
}

void VillageLayer::centerMoveToInDuration(Vec2 point, float duration) {
    readGroundAhead();
    ZoomScrollLayer::centerMoveToInDuration(point, duration);
    notify(note::kUiVillageCenterMoveToInDuration, {{"x", point.x}, {"y", point.y}, {"dt", duration}});
}

void VillageLayer::centerMoveToAndChangeScaleInDuration(Vec2 point, float scale, float duration) {
    readGroundAhead();
    ZoomScrollLayer::centerMoveToAndChangeScaleInDuration(point, scale, duration);
    notify(note::kUiVillageCenterMoveToAndChangeScaleInDuration,
           {{"x", point.x}, {"y", point.y}, {"scale", scale}, {"dt", duration}});
}

void VillageLayer::changeScaleTo(float scale, bool animated) {
    ZoomScrollLayer::changeScaleTo(scale, animated);
    notify(note::kUiVillageChangeScaleTo, {{"scale", scale}, {"animated", animated}});
}

void VillageLayer::scrollViewDidScroll(engine::PanZoomView* view) {
    ZoomScrollLayer::scrollViewDidScroll(view);
    // Only a move by hand finishes the step, not one made by the program: with lastMoveTime at
    // 10000, a scroll at 10500 still counts and one at 10501 does not.
    if (inCityGoToStep() && client_timestamp() - lastMoveTime <= kHandMoveMs)
        TutorialUIManager::getInstance()->finishTutorialGoTo();
}

void VillageLayer::scrollViewDidZoom(engine::PanZoomView* view) {
    ZoomScrollLayer::scrollViewDidZoom(view);
    // A zoom ends the step under the same time limit as a scroll.
    if (inCityGoToStep() && client_timestamp() - lastMoveTime <= kHandMoveMs)
        TutorialUIManager::getInstance()->finishTutorialGoTo();
}

void VillageLayer::onHide() {
    ZoomScrollLayer::onHide();
    // Leaving the city ends the step without asking how recent the last move was.
    if (inCityGoToStep()) TutorialUIManager::getInstance()->finishTutorialGoTo();
    changeMode(Normal);
}
