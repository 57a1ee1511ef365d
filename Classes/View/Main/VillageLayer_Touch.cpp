// Touches and taps on the city: the names shown by a held drag, the one place that decides what a tap means, what a
// tap on a building, a plot or the wall opens, and the taps of the tutorial.

#include <algorithm>
#include <cmath>

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/AudioController.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/LogController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Recharge/PurchaseRecords.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Building/Barrack/Barrack2UnlockDialog.h"
#include "Classes/View/Building/Beast/NewBeastCageUnlockDialog.h"
#include "Classes/View/Building/BuildingUnlockDialog.h"
#include "Classes/View/Building/Construction/BuildingConstructionListLayer.h"
#include "Classes/View/Building/MagicHouse/MagicHouseUnlockDialog.h"
#include "Classes/View/Building/Ring/BuildingOperateLayer.h"
#include "Classes/View/Building/Upgrade/NewBuildingUpgradeLayer.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Main/VillageGuideAnimationLayer.h"
#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Shader/ShaderEffect.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Widget/CityBuildingNameWidget.h"
#include "Classes/View/Widget/HighLightActions.h"
#include "Classes/View/Widget/TameBeastWidget.h"
#include "Classes/View/Widget/Village/BuildingPositionSprite.h"
#include "Classes/View/Widget/Village/BuildingShapeSprite.h"
#include "Classes/View/Widget/Village/BuildingSprite.h"
#include "Classes/View/Widget/Village/VillageParts.h"
#include "Engine/Animation/Actions.h"

using engine::Vec2;

namespace {

// Turns touches on the city into names, windows and mode changes. A drag held into a later second
// shows the building names, which are kept in nameLabels until the touch ends. onClick offers a
// tap in a fixed order to the cartoon, the ring, the bull and the runners, and then to the handler
// of the current mode; onGuideClick is the separate way in for the tutorial. Shown buildings and
// plots pass through playTapHighlight, which runs the real action after the highlight has risen,
// so the actions carry ids and look their data up again.
constexpr float kBottomStrip = 150;
constexpr float kTopStrip = 108;
constexpr float kHoldMoveDistance = 10;
constexpr int32_t kNameZOrder = 1600000000;
constexpr int32_t kEditAlertPlot = 1106;
constexpr int32_t kTameBullSound = 35101;
/// The wait of the beast cage's plot for its own unlock. Its reply is no notice that anything posts: the city takes
/// the unlock's answer off the plot itself, and tells it from another screen's by the mark, which a late answer
/// still finds as its relay. Its refusal or its 30 seconds end it otherwise.
constexpr char kOwnBeastCageUnlockAnswer[] = "VillageLayerOwnBeastCageUnlock";
const BusyNotifications kOwnBeastCageUnlock{.reply = kOwnBeastCageUnlockAnswer, .okRelay = kOwnBeastCageUnlockAnswer};

void alert(const char* text) { WindowController::getInstance()->showAlertWindow("W10000", text); }

// While this is true no hold is armed and no names are shown.
bool tutorialRunning() {
    return NewTutorialConfig::isInNewUserTutorial() || TutorialUIManager::getInstance()->isSteping();
}

Vec2 nameOffset(int32_t positionId) {
    const auto plot = BuildingConfigManager::getInstance()->getBuildingPosition(positionId);
    if (!plot) return {};
    const std::vector<float> numbers = getFloatVectorFromString(plot->getBuilingNameOffset(), ";");
    // The offset is written as two numbers, so "12;-8" gives 12 and -8. With fewer than two
    // numbers the name is not shifted.
    return numbers.size() >= 2 ? Vec2{numbers[0], numbers[1]} : Vec2{};
}

/// A tap's text by the plot's building, with the unlocking building's name and level.
const char* lockedText(int32_t plotBuilding) {
    switch (plotBuilding) {
        case BuildingType::kShowroom: return "W1400000";
        case BuildingType::kBeastiary: return "W1400001";
        case BuildingType::kBlackMarket: return "W1400002";
        case BuildingType::kGoldStore: return "W1400003";
        case BuildingType::kGrave: return "W1400013";
        default: return "";
    }
}

}  // namespace

// The names lie over the whole city rather than in each sprite, where they would split the buildings' drawing into
// three calls each: every name is placed where it would sit in its sprite, at the sprite's scale.
CityBuildingNameWidget* VillageLayer::addName(engine::Sprite* sprite, const std::string& name, Vec2 at) {
    // Each sprite gets one name. A second request returns null, so callers must test the result
    // before using it.
    if (nameLabels.contains(sprite)) return nullptr;
    CityBuildingNameWidget* label = CityBuildingNameWidget::create();
    label->setData(name, sprite->getContentSize().width);
    label->setTag(kNameTag);
    // The point is converted from the sprite's space through the world's into topNode's, because
    // the label becomes topNode's child; unconverted, it would be read from topNode's origin.
    label->setPosition(topNode->convertToNodeSpace(sprite->convertToWorldSpace(at)));
    label->setScale(sprite->getScaleX(), sprite->getScaleY());
    topNode->addChild(label, kNameZOrder);
    nameLabels.emplace(sprite, label);
    return label;
}

// Touch phases and the held drag

bool VillageLayer::touchesBegan(const engine::Touches& touches, engine::Event* event) {
    ZoomScrollLayer::touchesBegan(touches, event);
    readGroundAhead();
    // Recorded before the cartoon can take the touch, as touchesMoved measures the drag from here.
    if (!touches.empty()) touchStart = touches.front()->getLocation();
    // The cartoon over the city takes the touch: a drag on it never shows the buildings' names.
    if (guideAnimationLayer && guideAnimationLayer->isVisible()) {
        guideAnimationLayer->onTouchStart();
        // Leaving here keeps the hold unarmed, and checkTouchHoldLogic does nothing without it.
        return true;
    }
    startInitCheckOpenHoldLogic();
    return false;
}

void VillageLayer::startInitCheckOpenHoldLogic() {
    if (tutorialRunning()) return;
    holdArmed = true;
    // Only the second is kept; the names wait until the clock shows a later one.
    holdStartSecond = server_second_by_device();
}

bool VillageLayer::touchesMoved(const engine::Touches& touches, engine::Event*) {
    if (holdMoved || tutorialRunning() || touches.empty()) return false;
    const Vec2 at = touches.front()->getLocation();
    const float dx = std::fabs(at.x - touchStart.x);
    const float dy = std::fabs(at.y - touchStart.y);
    // The drag must reach 10 on one axis and be longer there than on the other: 12 by 3 counts,
    // while 8 by 9 is too short and an exact diagonal of 12 by 12 does not count.
    if ((dx >= kHoldMoveDistance && dx > dy) || (dy >= kHoldMoveDistance && dy > dx)) holdMoved = true;
    return false;
}

void VillageLayer::checkTouchHoldLogic() {
    if (!holdArmed || holdStartSecond < 1 || !holdMoved) return;
    holdNowSecond = server_second_by_device();
    // Whole seconds are compared, so a hold armed in second 100 passes when second 101 is read,
    // which can be less than a full second later.
    if (holdNowSecond <= holdStartSecond) return;
    // Both flags are cleared before the names are shown, so one touch shows them once.
    holdMoved = false;
    holdArmed = false;
    namesShownByHold = true;
    showCityBuildingNameUI();
}

bool VillageLayer::touchesEnded(const engine::Touches& touches, engine::Event* event) {
    clearCityBuildingNameUI();
    const bool taken = ZoomScrollLayer::touchesEnded(touches, event);
    // Reset only after the base class has handled the end of the touch, so that code called from
    // there can still tell that the names were up.
    namesShownByHold = false;
    return taken;
}

void VillageLayer::showCityBuildingNameUI() {
    // The names need all three: no tutorial running, the feature open, and the player's local
    // setting on.
    if (tutorialRunning() || !FunctionDesc::isOpen("show_building_name") ||
        !LocalDataManager::getInstance()->isShowCityBuildingName()) {
        return;
    }
    for (BuildingShapeSprite* piece : wallSprites) {
        // The wall consists of several pieces, and only the one with this data id carries its
        // name.
        if (piece->getDataId() != "building_101700") continue;
        const auto wall = Building::getHighestLevelBuilding(BuildingType::kWall);
        if (!wall || wall->getId() < 1) continue;
        const engine::Size size = piece->getContentSize();
        addName(piece, BuildingController::getBuildingName(wall->getId()), {size.width / 2, size.height / 2});
    }
    for (const auto& [id, sprite] : buildingSprites) {
        const std::string name = BuildingController::getBuildingName(id);
        const auto building = BuildingDataManager::getInstance()->getBuilding(id);
        // A building without a name, data or a configured plot is passed over.
        if (name.empty() || !building ||
            !BuildingConfigManager::getInstance()->getBuildingPosition(building->getPos())) {
            continue;
        }
        const float half = sprite->getContentSize().width / 2;
        // These ids are compared with building types, as they always were.
        if (id == BuildingType::kTradeHall || id == BuildingType::kTemple || id == BuildingType::kBlackMarket) {
            // For these ids the plot's configured offset is left out.
            addName(sprite, name, {half, 20});
        } else {
            const Vec2 offset = nameOffset(building->getPos());
            addName(sprite, name, {half + offset.x, 20 + offset.y});
        }
    }
    for (const auto& [id, plot] : plotSprites) {
        const int32_t type = plot->getDefaultBuilding();
        // A plot with no default building has type below 1, gets no description and so no name.
        const auto desc = type >= 1 ? BuildingConfigManager::getInstance()->getBuildingDesc(type) : nullptr;
        if (!plot->isVisible() || !desc || desc->getName().empty()) continue;
        const engine::Size size = plot->getContentSize();
        const Vec2 offset = nameOffset(id);
        // The cast cuts to a whole number: a height of 125 gives 42.5 and becomes 42.
        const auto middle = static_cast<float>(static_cast<int32_t>(size.height / 2 - 20));
        // This is the general place; the tests below replace it for single types, so they must
        // come after it.
        Vec2 at{size.width / 2 + offset.x, 20 + offset.y};
        if (type == BuildingType::kTradeHall) at = {85, middle};
        if (type == BuildingType::kWarHall) at = {size.width / 2 + offset.x, 40 + offset.y};
        if (type == BuildingType::kTemple || type == BuildingType::kBlackMarket) at = {size.width / 2, middle};
        CityBuildingNameWidget* label = addName(plot, desc->getName(), at);
        // The label is hidden and not removed, so it stays in nameLabels and is cleared with the
        // others. It is null when the plot already had a name.
        if (label && type == BuildingType::kBeastiary && UserDataManager::getInstance()->isCanShowTameBullOXGuide()) {
            label->setVisible(false);
        }
    }
}

// Ends the hold as well as the names, so a touch that ends before the names appear cannot show
// them afterwards.
void VillageLayer::clearCityBuildingNameUI() {
    holdMoved = false;
    holdArmed = false;
    holdStartSecond = 0;
    holdNowSecond = 0;
    for (const auto& [sprite, label] : nameLabels) {
        label->stopAllActions();
        label->removeFromParent();
    }
    // The map must be emptied along with the labels, or addName would refuse the same sprites at
    // the next hold.
    nameLabels.clear();
}

// Taps

bool VillageLayer::onClick(engine::Touch* touch) {
    const float y = touch->getLocation().y;
    // Taps in the bottom and top strips are taken and do nothing. With a viewHeight of 1136, that
    // is y up to 150 and from 1028 on.
    if (y <= kBottomStrip || y >= viewHeight - kTopStrip) return true;
    if (guideAnimationLayer && guideAnimationLayer->isVisible() && guideAnimationLayer->onClick(touch)) return true;
    if (operateLayer && operateLayer->isVisible()) {
        // A tap that the ring does not take closes it and then goes on to whatever lies below.
        if (operateLayer->onClick(touch)) {
            UserDataManager* user = UserDataManager::getInstance();
            // The flag works for one tap only and is reset once the ring has been closed for it.
            if (user->closeOperateLayerAfterClick) {
                hideOperateLayer(true, true);
                user->closeOperateLayerAfterClick = false;
            }
            return true;
        }
        hideOperateLayer(true, true);
    }
    // The bounding box is in the space of the widget's parent, so the touch is converted to that
    // space before the test.
    if (tameWidgetTapEnabled && tameBeastWidget && tameBeastWidget->isVisible() &&
        tameBeastWidget->getBoundingBox().contains(
            tameBeastWidget->getParent()->convertToNodeSpace(touch->getLocation()))) {
        // Blocks further taps on the bull until its data is refreshed, which keeps quick taps from
        // each sending a request.
        tameWidgetTapEnabled = false;
        UserManager::getInstance()->doGetTameBullOXDataInfo();
        AudioController::getInstance()->triggerTameBullOxAuidoEffect(kTameBullSound);
        // Hold position 1 opens the ring; 2 and above only give the alert.
        if (string_to_long(UserDataManager::getInstance()->getTameBullOXHoldPos()) >= 2) {
            alert("W20067");
        } else {
            showOperateLayer(kTameBeastTag, 1119, "", {0, 0});
        }
        return true;
    }
    // While the runners are on their way, a tap that gets this far hurries them and does nothing
    // else.
    if (npcRunning) {
        hurryRunners();
        return true;
    }
    // The mode handlers return false when nothing of theirs was hit, so such a tap goes on to
    // onNormalClick even in the edit and swap modes.
    if (mode == Swap && onSwapClick(touch)) return true;
    if (mode == Edit && onEditClick(touch)) return true;
    return onNormalClick(touch);
}

bool VillageLayer::onSwapClick(engine::Touch* touch) {
    BuildingSprite* selected = getSelectedBuildingSprite();
    for (const auto& [id, sprite] : buildingSprites) {
        const auto building = BuildingDataManager::getInstance()->getBuilding(id);
        if (!building || !sprite->isClicked(touch)) continue;
        // Without a selected sprite the answer is kNoTarget: the tap is taken and nothing happens.
        switch (selected ? selected->getSwappable(sprite) : BuildingSprite::kNoTarget) {
            // The exchange is given the target's position, not its building id.
            case BuildingSprite::kSwappable: swapBuilding(building->getPos()); break;
            // A second tap on the selected building drops the swap and, through enterEditMode,
            // leads back to Edit.
            case BuildingSprite::kSameBuilding: changeMode(EditRequested); break;
            case BuildingSprite::kTargetImmovable: alert("W20000"); break;
            case BuildingSprite::kTargetBusy: alert("W20001"); break;
            case BuildingSprite::kOtherArea: alert("W20002"); break;
            default: break;
        }
        return true;
    }
    // Plots are tried after the buildings. They are keyed by position id, so the key goes straight
    // to swapBuilding.
    for (const auto& [id, plot] : plotSprites) {
        if (!plot->isClicked(touch)) continue;
        const int32_t swappable = selected ? selected->getSwappable(plot) : BuildingSprite::kNoTarget;
        if (swappable == BuildingSprite::kSwappable) swapBuilding(id);
        if (swappable == BuildingSprite::kOtherArea) alert("W20002");
        return true;
    }
    return false;
}

bool VillageLayer::onEditClick(engine::Touch* touch) {
    for (const auto& [id, sprite] : buildingSprites) {
        if (!sprite->isClicked(touch)) continue;
        switch (sprite->getEditable()) {
            case BuildingSprite::kEditable:
                // The selection must come first, because enterSwapMode tints the targets by what
                // this building may be swapped with.
                selectBuilding(sprite);
                changeMode(Swap);
                break;
            case BuildingSprite::kImmovable: alert("W20000"); break;
            case BuildingSprite::kBusy: alert("W20001"); break;
            default: break;
        }
        return true;
    }
    for (BuildingShapeSprite* piece : wallSprites) {
        // The touch is moved into the piece's own space and tested against a rectangle of its size
        // starting at zero. Wall pieces answer as immovable.
        if (piece->isVisible() &&
            engine::Rect({}, piece->getContentSize()).contains(piece->convertToNodeSpace(touch->getLocation()))) {
            alert("W20000");
            return true;
        }
    }
    // This one plot answers like an immovable building, whether or not anything stands on it.
    const auto plot = plotSprites.find(kEditAlertPlot);
    if (plot != plotSprites.end() && plot->second->isClicked(touch)) {
        alert("W20000");
        return true;
    }
    return false;
}

bool VillageLayer::onNormalClick(engine::Touch* touch) {
    // An empty result means that the mini event had no interest in the tap. Any value ends it
    // here, even false.
    if (const std::optional<bool> taken = onMiniEventClick(touch)) return *taken;
    // Wall, buildings, plots and decorations are asked in this order, and the first to take the
    // tap ends it, which matters where they overlap.
    for (BuildingShapeSprite* piece : wallSprites) {
        if (piece->onClicked(touch)) return true;
    }
    for (const auto& [id, sprite] : buildingSprites) {
        if (sprite->onClicked(touch)) return true;
    }
    for (const auto& [id, plot] : plotSprites) {
        if (plot->onClicked(touch)) return true;
    }
    return onDecorationClick(touch);
}

bool VillageLayer::inMovingOnClick(engine::Touch*) {
    if (npcRunning) hurryRunners();
    // The flag is read again after the call, so the answer tells whether the runners are still
    // going once they have been hurried.
    return npcRunning;
}

// The tutorial's taps

bool VillageLayer::onGuideClick(engine::Touch* touch) {
    const auto step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    if (!isInGuide() || !step) return false;
    if (guideAnimationLayer && guideAnimationLayer->isVisible() && guideAnimationLayer->onGuideClick(touch))
        return true;
    if (tameBeastWidget && tameBeastWidget->isVisible() && tameBeastWidget->onGuideClick(touch)) return true;
    if (!step->isCityLimit()) return false;
    // The first number chooses the kind of target, and the rest name the plots or the building
    // type.
    const std::vector<int32_t> numbers = getIntVectorFromRegex(step->getArea());
    if (numbers.empty() || step->getArea().empty()) return false;
    switch (numbers[0]) {
        case 1: {
            if (numbers.size() < 2) return false;
            int32_t positionId = numbers[1];
            // With several plots listed, the first empty one is used: for 1, 1103, 1104 with 1103
            // occupied, it is 1104. If none is empty, the first one listed stays.
            if (numbers.size() > 2) {
                for (size_t n = 1; n < numbers.size(); ++n) {
                    const auto plot = plotSprites.find(numbers[n]);
                    if (plot != plotSprites.end() && plot->second->isEmpty()) {
                        positionId = numbers[n];
                        break;
                    }
                }
            }
            const auto plot = plotSprites.find(positionId);
            return plot != plotSprites.end() && plot->second->onGuideClick(touch);
        }
        case 2: {
            if (numbers.size() < 2) return false;
            int32_t type = numbers[1];
            // The type is settled in three steps, each overruling the one before: the number in
            // the area, the quest's building, and guideBuildingItemId when it is set.
            type = goToQuestBuildingType(*step, step->getArea(), type);
            if (guideBuildingItemId >= 1) type = guideBuildingItemId;
            if (BuildingSprite* sprite = getHighestLevelBuildingSprite(type)) {
                // The override is used up once a sprite is found. If neither search finds one, it
                // is kept for the next tap.
                guideBuildingItemId = 0;
                return sprite->onGuideClick(touch);
            }
            if (BuildingShapeSprite* piece = getHighestLevelShapeSprite(type)) {
                guideBuildingItemId = 0;
                return piece->onGuideClick(touch);
            }
            return false;
        }
        // The tap is taken here and not passed to any sprite.
        case 7: return true;
        default: guideBuildingItemId = 0; return false;
    }
}

// Taps

void VillageLayer::playTapHighlight(engine::Sprite* sprite, std::function<void()> action) {
    // Without a highlight the action runs at once. Otherwise it runs after the 0.3 second rise,
    // and the highlight then fades for another 0.3 seconds and removes itself.
    ShaderShadeHighLight* copy = getHighLightEffect(sprite);
    if (!copy) {
        action();
        return;
    }
    copy->runAction(engine::sequence(HighLightTo::create(0.3f, true), engine::call(std::move(action)),
                                     HighLightTo::create(0.3f, false), engine::removeSelf()));
}

void VillageLayer::showBuilding(const std::shared_ptr<Building>& building) {
    if (!building) return;
    const auto sprite = buildingSprites.find(building->getId());
    if (sprite != buildingSprites.end()) showBuildingSprite(sprite->second);
}

void VillageLayer::showBuildingSprite(BuildingSprite* sprite) {
    // A building sprite's data index is its building id.
    const auto building = BuildingDataManager::getInstance()->getBuilding(static_cast<int32_t>(sprite->getDataIndex()));
    // A running effect blocks the tap, so a second tap during the highlight does not start the
    // action twice.
    if (!building || !sprite->getParent() || hasEffect() || npcRunning) return;
    AudioController::getInstance()->triggerBuilidngAuidoEffect(building->getItemId());
    const int32_t id = building->getId();
    playTapHighlight(sprite, [this, id] {
        // The building is looked up again by id, since it may have gone or changed while the
        // highlight rose.
        if (const auto tapped = BuildingDataManager::getInstance()->getBuilding(id)) onBuildingTapped(tapped);
    });
}

void VillageLayer::onBuildingTapped(const std::shared_ptr<Building>& building) {
    WorldManager::getInstance()->doGetScoreClickVillageBuilding(building->getItemId());
    // With the feature open, the gold store has three outcomes: no deposit data does nothing, a
    // finished deposit is collected without a window, and an unfinished one opens the window as
    // usual.
    if (FunctionDesc::isOpen("coffer_type") && building->getItemId() == BuildingType::kGoldStore) {
        const auto deposit = UserDataManager::getInstance()->getDepositData();
        if (!deposit) return;
        if (deposit->isFinished()) {
            UserManager::getInstance()->doGoldStoreDepositComplete();
            VAZIZO::getInstance()->logEventByWebsocket(
                {{"0", "click"}, {"1", "VillageLayer"}, {"2", "GoldDeposit_click"}});
            return;
        }
    }
    openBuildingWindow(building);
}

void VillageLayer::openBuildingWindow(const std::shared_ptr<Building>& building) {
    if (MainScene* scene = getMainScene()) scene->showNewBuildingLayer(building, false);
    // The log entry is written even when there is no scene to open the window in.
    LogController::getInstance()->logOperation("building", std::to_string(building->getId()), "");
}

void VillageLayer::showBuildingPositionSprite(BuildingPositionSprite* sprite) {
    if (!sprite->getParent() || hasEffect() || npcRunning) return;
    // A plot's data index is its position id, not a building id.
    const auto positionId = static_cast<int32_t>(sprite->getDataIndex());
    playTapHighlight(sprite, [this, positionId] { onPlotTapped(positionId); });
}

void VillageLayer::onPlotTapped(int32_t positionId) {
    const auto plot = BuildingConfigManager::getInstance()->getBuildingPosition(positionId);
    if (!plot) return;
    const int32_t type = plot->getBuildingDefault();
    // A plot without a default building is free to build on. The list is given the position before
    // it is shown, so that it opens for this plot.
    if (type < 1) {
        MainScene* scene = getMainScene();
        if (!scene) return;
        if (auto* list = scene->getBuildingConstructionListLayer()) list->updateBuildingItems(positionId);
        scene->showBuildingConstructionListLayer();
        LogController::getInstance()->logOperation("building_position", std::to_string(positionId), "");
        return;
    }
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(type);
    if (!desc) return;
    WorldManager::getInstance()->doGetScoreClickVillageBuilding(type);
    // Initial type 1 goes straight to the construction panel, which is told both the plot and the
    // building type.
    if (desc->getTypeIni() == 1) {
        if (MainScene* scene = getMainScene()) {
            if (NewBuildingUpgradeLayer* panel = scene->getNewBuildingUpgradeLayer())
                panel->updateConstruction(positionId, type);
            scene->showNewBuildingUpgradeLayer();
        }
        return;
    }
    // A locked building of initial type 2 only explains what unlocks it; once it is no longer
    // locked, the tap goes on to the unlock choices below.
    if (desc->getTypeIni() == 2 && BuildingController::isBuidingLocked(type)) {
        showLockedAlert(string_to_long(plot->getBuilding()), type);
        return;
    }
    // The choice goes by the plot's own building value, not by the default type used above.
    switch (string_to_long(plot->getBuilding())) {
        case BuildingType::kBeastiary: {
            if (!FunctionDesc::isOpen("unlcok_beastiary")) {
                BeastUnlockDialog::showWindow();
                return;
            }
            const auto need = desc->getUnlockItemPair();
            const auto owned = GameUser::getInstance()->getItem(need.id);
            // need.level serves as the number of items: with 3 needed, owning 2 opens the dialog
            // and owning 3 goes on to the unlock. A missing item counts as 0.
            if ((owned ? owned->getCount() : 0) < need.level) {
                NewBeastCageUnlockDialog::showWindow();
            } else if (beastCageUnlockReady) {
                BuildingPositionSprite* cage = beastCagePlotSprite();
                // A plot still waiting for an earlier unlock sends no second request.
                if (isBusy(cage)) return;
                // The plot waits for the unlock that it asked for: its answer, its refusal or its 30 seconds.
                showBusy(cage, kOwnBeastCageUnlock);
                // Sent only after the plot is marked busy, so that the answer finds a plot that is
                // waiting for it.
                BuildingManager::getInstance()->doUnlockBeastiary(1, BuildingType::kBeastiary);
            }
            return;
        }
        case BuildingType::kShowroom: ShowroomUnlockDialog::showWindow(); return;
        case BuildingType::kTemple: TempleUnlockDialog::showWindow(); return;
        case BuildingType::kBlackMarket: BlackMarketUnlockDialog::showWindow(); return;
        case BuildingType::kMagicHouse: MagicHouseUnlockDialog::showWindow(); return;
        case BuildingType::kSecondBarracks: Barrack2UnlockDialog::showWindow(); return;
        default: return;
    }
}

void VillageLayer::showLockedAlert(int32_t plotBuilding, int32_t type) {
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(type);
    // The first number is the type of the unlocking building and the second its level; missing
    // numbers are read as 0.
    const std::vector<int32_t> unlock = getIntVectorFromString(desc ? desc->getUnlockBuilding() : "", ";");
    std::string text;
    if (const std::string key = lockedText(plotBuilding); !key.empty()) {
        const int32_t unlockType = unlock.empty() ? 0 : unlock[0];
        const auto unlockDesc = BuildingConfigManager::getInstance()->getBuildingDesc(unlockType);
        // The description holds a language key, so the name is translated before it goes into the
        // text.
        const std::string name = unlockDesc ? LanguageConfig::getInstance()->getString(unlockDesc->getName()) : "";
        text = ui_get_string_with_arg_2(key, name, std::to_string(unlock.size() > 1 ? unlock[1] : 0));
    }
    WindowController::getInstance()->showAlertWindow("W10000", text);
}

void VillageLayer::showBuildingShapeSprite(BuildingShapeSprite* sprite) {
    if (!sprite->getParent() || hasEffect()) return;
    // For a wall piece the data index is a building type, unlike the building id that a building
    // sprite carries.
    AudioController::getInstance()->triggerBuilidngAuidoEffect(static_cast<int32_t>(sprite->getDataIndex()));
    const auto type = static_cast<int32_t>(sprite->getDataIndex());
    // All the pieces light up together, wherever the wall was tapped.
    for (size_t n = 0; n < wallSprites.size(); ++n) {
        const bool last = n + 1 == wallSprites.size();
        playTapHighlight(wallSprites[n], [type, last] {
            // Each piece has its own callback, and only the last one acts, so the window opens
            // once.
            if (!last) return;
            const auto wall = Building::getHighestLevelBuilding(type);
            // The score is asked for only when a wall with a valid id exists; the layer is opened
            // either way.
            if (wall && wall->getId() > 0)
                WorldManager::getInstance()->doGetScoreClickVillageBuilding(wall->getItemId());
            BuildingController::getInstance()->showBuildingLayer(type);
        });
    }
}
