/*
 * Draws one city plot and keeps its extras in step with the building data by polling. init picks
 * the look from the plot's default building and that building's type number; update then looks the
 * data up again on every tenth call and shows, hides or fades the picture, lock, completion
 * animation and badge. The plot id kept by init is the link to both the configuration and the
 * buildings standing here. A tap goes to a standing building first, then to the construction
 * choice, and otherwise ends in an alert.
 */
#include "Classes/View/Widget/Village/BuildingPositionSprite.h"

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/BeastCageTopMarkWidget.h"
#include "Classes/View/Widget/Village/BuildingLevel.h"
#include "Classes/View/Widget/Village/VillageParts.h"
#include "Engine/Widgets/Widget.h"

using engine::Vec2;

namespace {

constexpr int32_t kGrave = BuildingType::kGrave;
constexpr int32_t kBuiltHere = 1;
constexpr int32_t kUnlockedHere = 2;
/// The picture of a building that is still to be built on its plot.
constexpr uint8_t kUnbuiltOpacity = 180;

std::string uiFlag() { return GlobalData::getInstance()->stringFromKey("game_ui_flag"); }

// The -1 for a type without a description matches neither kBuiltHere nor kUnlockedHere, so the
// comparisons in update come out false for it.
int32_t typeIniOf(int32_t type) {
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(type);
    return desc ? desc->getTypeIni() : -1;
}

int32_t ownedItems(int32_t itemId) {
    const auto item = GameUser::getInstance()->getItem(itemId);
    return item ? item->getCount() : 0;
}

}  // namespace

// The trigger switch must be open; after that any one of the three states is enough. init, update
// and onClicked all ask here, so that picture, lock, badge and taps give way together.
bool BuildingPositionSprite::isCheckHideOrShowBeastSpriteFunc() {
    UserDataManager* user = UserDataManager::getInstance();
    return user->isTameBullOXTriggerSwitchOpen() &&
           (user->isBullOXShowProducting() || user->isBullOXShowTaming() || user->isCanContiueTameBullOXGuide());
}

bool BuildingPositionSprite::init(const BuildingPosition& plot) {
    if (!Sprite::init()) return false;
    positionId_ = plot.getId();
    defaultBuilding_ = plot.getBuildingDefault();
    setAnchorPoint(engine::anchors::kMiddleBottom);
    setPosition({static_cast<float>(plot.getX()), static_cast<float>(plot.getY())});
    setVisible(true);
    setTag(positionId_);
    setDataIndex(positionId_);
    // An id below 1 means that no special building is kept for this plot. The icon is then its
    // whole picture, and init fails when the icon has no frame.
    if (defaultBuilding_ < 1) {
        if (!showIcon(plot)) return false;
    } else {
        const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(defaultBuilding_);
        if (!desc) return false;
        const std::vector<float> sign = signNumbers(plot);
        switch (desc->getTypeIni()) {
            case 0:
                if (plot.getIcon().empty() || !showIcon(plot)) return false;
                break;
            case kBuiltHere:
                // The picture has to come first: the badge and the completion animation are placed
                // by the content size it gives the sprite.
                showBuildingImage(defaultBuilding_);
                setOpacity(kUnbuiltOpacity);
                if (sign.size() >= 2) {
                    addBadge({sign[0], sign[1]}, 0);
                    completion_ = ArmatureWidget::create("BuildingComplete_animation");
                    completion_->setPosition({getContentSize().width / 2, getContentSize().height / 2});
                    // Starts hidden; update shows it once the building is unlocked and as long as
                    // it does not stand here.
                    completion_->setVisible(false);
                    completion_->setDataIndex(defaultBuilding_);
                    completion_->play("coffers1", engine::ArmatureAnimation::kAsInData, 1);
                    addChild(completion_, kCompletionZOrder);
                }
                break;
            case kUnlockedHere:
                showBuildingImage(defaultBuilding_);
                if (sign.size() == 2)
                    addBadge({sign[0], sign[1]}, defaultBuilding_ == BuildingType::kBeastiary ? kBeastBadgeTag : 0);
                // The picture is hidden by opacity and the badge by visibility, the same pair that
                // giveWayToBeast switches back later.
                if (defaultBuilding_ == BuildingType::kBeastiary && isCheckHideOrShowBeastSpriteFunc()) {
                    setOpacity(0);
                    if (level_) level_->setVisible(false);
                }
                // A locked building gets the lock and an unlocked one may get the beast mark, so
                // init does not make both.
                if (BuildingController::isBuidingLocked(defaultBuilding_)) {
                    initLock(plot, defaultBuilding_);
                } else {
                    initBeastMark(defaultBuilding_);
                }
                break;
            default: break;
        }
    }
    scheduleUpdate();
    return true;
}

bool BuildingPositionSprite::showIcon(const BuildingPosition& plot) {
    engine::SpriteFrame* frame = villageFrame(plot.getIcon() + ".png");
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

void BuildingPositionSprite::showBuildingImage(int32_t type) {
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(type);
    if (!desc) return;
    if (engine::SpriteFrame* frame = villageFrame(desc->getBuilding() + ".png")) setSpriteFrame(frame);
}

// The x of the sign counts from the middle of the picture and the y from its lower edge: a sign of
// {-30, 12} on a picture 200 wide lands at {70, 12}. With a tag other than 0 the new badge
// replaces the one before it, found through the pointer as well as through the tag.
void BuildingPositionSprite::addBadge(Vec2 sign, int32_t tag) {
    if (tag != 0) {
        if (level_) level_->removeFromParent();
        removeChildByTag(tag);
    }
    level_ = BuildingLevel::create(1, false);
    level_->setPosition({sign.x + getContentSize().width / 2, sign.y});
    if (tag != 0) level_->setTag(tag);
    addChild(level_, kBadgeZOrder);
}

void BuildingPositionSprite::initLock(const BuildingPosition& plot, int32_t type) {
    std::string tip = BuildingController::getBuildingTipImage(type);
    // A type without a tip image of its own falls back to the plain lock sign.
    if (tip.empty()) tip = "sign_lock";
    lock_ = imageBubble(tip);
    lock_->setVisible(true);
    // The type travels in the data index; update reads it back to ask whether that building is
    // still locked.
    lock_->setDataIndex(type);
    const engine::Size size = getContentSize();
    // A share of the picture's height: on a picture 100 high the lock sits at 80, for the grave at
    // 50, and for the beastiary under the "vivuz" flag at 85.
    float height = 0.8f;
    if (type == kGrave) height = 0.5f;
    if (type == BuildingType::kBeastiary && uiFlag() == "vivuz") height = 0.85f;
    lock_->setPosition({size.width / 2, height * size.height});
    if (type == BuildingType::kBeastiary && isCheckHideOrShowBeastSpriteFunc()) lock_->setVisible(false);
    addChild(lock_, kLockZOrder);
    (void)plot;
}

void BuildingPositionSprite::initBeastMark(int32_t type) {
    if (type != BuildingType::kBeastiary || !FunctionDesc::isOpen("unlcok_beastiary")) return;
    // The mark belongs to the time before the cage exists, so once such a building is in the data
    // none is made.
    if (BuildingDataManager::getInstance()->getBuildingByType(BuildingType::kBeastiary)) return;
    if (mark_) mark_->removeFromParent();
    removeChildByTag(kBeastMarkTag);
    mark_ = nullptr;
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(type);
    if (!desc) return;
    const auto need = desc->getUnlockItemPair();
    if (ownedItems(need.id) > need.level) return;
    mark_ = BeastCageTopMarkWidget::create();
    mark_->setData(BuildingType::kBeastiary, 0, 0);
    mark_->setDataIndex(BuildingType::kBeastiary);
    mark_->setAnchorPoint(engine::anchors::kMiddleBottom);
    mark_->setVisible(!isCheckHideOrShowBeastSpriteFunc());
    mark_->setTag(kBeastMarkTag);
    const engine::Size size = getContentSize();
    // For a picture 200 high this gives 210 under the "vez" flag and 160 otherwise.
    mark_->setPosition(uiFlag() == "vez" ? Vec2{size.width / 2, 1.3f * size.height - 50}
                                         : Vec2{size.width / 2, 0.8f * size.height});
    addChild(mark_, kLockZOrder);
}

// Buildings of status -1 are passed over here, while isEmpty counts them. A plot can therefore
// have nothing standing on it and still not be empty.
std::shared_ptr<Building> BuildingPositionSprite::standing() const {
    for (const auto& [id, building] : BuildingDataManager::getInstance()->getBuildings()) {
        if (building && building->getPos() == positionId_ && building->getStatus() != -1) return building;
    }
    return nullptr;
}

bool BuildingPositionSprite::isEmpty() const {
    for (const auto& [id, building] : BuildingDataManager::getInstance()->getBuildings()) {
        if (building && building->getPos() == positionId_) return false;
    }
    return true;
}

void BuildingPositionSprite::update(float) {
    // The counter wraps at a multiple of ten, so the rhythm holds across the wrap: after 9990 the
    // next check comes at 0.
    frames_ = (frames_ + 1) % 10000;
    if (frames_ % 10 != 0) return;
    const int32_t typeIni = typeIniOf(defaultBuilding_);
    const bool built = standing() != nullptr;
    const bool beastWaits = defaultBuilding_ == BuildingType::kBeastiary && isCheckHideOrShowBeastSpriteFunc();
    // The translucent picture of a building to come is for an empty plot: under the grown building its edges would
    // show through.
    if (typeIni == kBuiltHere) setOpacity(built ? 0 : kUnbuiltOpacity);
    // The lock shows only while three things hold together: its building does not already stand
    // here as an unlocked one, the controller still calls it locked, and the plot is not giving
    // way to the beast.
    if (lock_) {
        lock_->setVisible(!(built && typeIni == kUnlockedHere) &&
                          BuildingController::isBuidingLocked(static_cast<int32_t>(lock_->getDataIndex())) &&
                          !beastWaits);
    }
    if (completion_) {
        completion_->setVisible(!(built && typeIni == kBuiltHere) &&
                                !BuildingController::isBuidingLocked(defaultBuilding_));
    }
    if (defaultBuilding_ != BuildingType::kBeastiary) return;
    if (FunctionDesc::isOpen("unlcok_beastiary") && mark_) {
        if (mark_->isVisible()) {
            // The mark goes as soon as a cage stands anywhere in the data, not just on this plot.
            const bool cageBuilt =
                BuildingDataManager::getInstance()->getBuildingByType(BuildingType::kBeastiary) != nullptr;
            if (cageBuilt || beastWaits) mark_->setVisible(false);
        }
        return;
    }
    giveWayToBeast();
}

void BuildingPositionSprite::giveWayToBeast() {
    if (!level_) return;
    // The badge's visibility serves as the memory of the last switch, so opacity and badge change
    // only when the state does and are left alone on the checks between.
    if (isCheckHideOrShowBeastSpriteFunc() && level_->isVisible()) {
        setOpacity(0);
        level_->setVisible(false);
    } else if (!isCheckHideOrShowBeastSpriteFunc() && !level_->isVisible()) {
        setOpacity(255);
        level_->setVisible(true);
    }
}

// Taps

bool BuildingPositionSprite::isClicked(engine::Touch* touch) {
    // onClicked relies on this test: it dereferences the same plot lookup further down without
    // asking again.
    if (!BuildingConfigManager::getInstance()->getBuildingPosition(positionId_)) return false;
    return isHit(this, touch);
}

bool BuildingPositionSprite::onClicked(engine::Touch* touch) {
    if (!isClicked(touch)) return false;
    // While the plot gives way the tap is not taken, although it did hit the sprite.
    if (defaultBuilding_ == BuildingType::kBeastiary && isCheckHideOrShowBeastSpriteFunc()) return false;
    // The building is looked up at the time of the tap, so one that was finished or moved here
    // since init is found. The tap counts as taken even when no callback is set.
    if (const auto building = standing()) {
        if (buildingCallback_) buildingCallback_(building);
        return true;
    }
    const auto plot = BuildingConfigManager::getInstance()->getBuildingPosition(positionId_);
    if (canBuildBuildingOnPosition(*plot)) {
        VAZIZO::getInstance()->logEventByWebsocket({{"0", "click"},
                                                    {"1", "22BuildingPositionSprite"},
                                                    {"2", "building_position_click"},
                                                    {"3", positionId_},
                                                    {"4", mapPointText(getPosition())}});
        if (plotCallback_) plotCallback_(this);
        return false;
    }
    WindowController::getInstance()->showAlertWindow("W10000", "W20041");
    return true;
}

// One buildable type is enough. Each type is measured against the number allowed by its
// configuration at its minimum level: with 4 allowed, 3 existing buildings make the plot usable,
// while 4 send the loop on to the next type. Types without a description or configuration are
// skipped, and an empty list gives false.
bool BuildingPositionSprite::canBuildBuildingOnPosition(const BuildingPosition& plot) {
    for (const int32_t type : plot.getBuildings()) {
        const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(type);
        if (!desc) continue;
        const auto config = BuildingConfig::getBuildingConfig(type, desc->getMinLevel());
        if (config && BuildingDataManager::getInstance()->getBuildingCountByType(type) < config->getNum()) return true;
    }
    return false;
}
