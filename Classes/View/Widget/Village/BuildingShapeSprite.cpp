/*
 * Shows one piece of the wall and, on pieces with certain names, the wall's level badge and
 * upgrade animations. init takes the picture and remembers the overlay; the show methods can then
 * add the badge to the sprite itself and the hammer and fence to the overlay. Each animation
 * carries the id of the queue it was made for, and update takes it down when that queue is no
 * longer busy. What is left on the overlay is removed in onExit, since it is not a child of this
 * sprite.
 */
#include "Classes/View/Widget/Village/BuildingShapeSprite.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/Village/BuildingLevel.h"
#include "Classes/View/Widget/Village/VillageParts.h"

namespace {

// Names are compared whole, without ".png": "building_101700_1" carries the parts,
// "building_101700_3" does not.
constexpr std::array<std::string_view, 6> kWallPartPieces{"building_101700",     "building_101700_1",
                                                          "building_101700_2",   "building_101700_b",
                                                          "building_101700_1_b", "building_101700_2_b"};

bool isWall(const std::shared_ptr<Building>& building) {
    return building && building->getItemId() == BuildingType::kWall;
}

// A queue that can no longer be found counts as finished, so its animation goes too.
bool partStillBusy(const ArmatureWidget* part) {
    const auto queue = BuildingDataManager::getInstance()->getBuildingQueue(static_cast<int32_t>(part->getDataIndex()));
    return queue && queue->isBusy();
}

}  // namespace

bool BuildingShapeSprite::carriesWallParts(const std::string& name) {
    return std::find(kWallPartPieces.begin(), kWallPartPieces.end(), name) != kWallPartPieces.end();
}

bool BuildingShapeSprite::init(const BuildingShapeIconInfo& info, engine::Node* overlay) {
    if (!Sprite::init()) return false;
    engine::SpriteFrame* frame = villageFrame(info.name + ".png");
    if (!frame) return false;
    setSpriteFrame(frame);
    overlay_ = overlay;
    setAnchorPoint(engine::anchors::kMiddleBottom);
    setPosition({static_cast<float>(info.x), static_cast<float>(info.y)});
    setVisible(true);
    setDataIndex(BuildingType::kWall);
    setDataId(info.name);
    scheduleUpdate();
    return true;
}

void BuildingShapeSprite::showBuildingLevel(const std::shared_ptr<Building>& building, const std::string& name) {
    // The first badge stays: once level_ is set, further calls return here, so repeated calls do
    // not stack badges.
    if (level_ || !isWall(building) || !carriesWallParts(name)) return;
    const auto plot = BuildingConfigManager::getInstance()->getBuildingPosition(building->getPos());
    if (!plot || plot->getLock() == 0) return;
    const std::optional<engine::Vec2> sign = positionSign(*plot);
    if (!sign) return;
    level_ = BuildingLevel::create(building->getLevel(), building->canUpgrade());
    level_->setPosition({sign->x + getContentSize().width / 2, sign->y});
    addChild(level_, kBadgeZOrder);
}

void BuildingShapeSprite::showUpgradeArmature(const std::shared_ptr<Building>& building, const std::string& name) {
    showBuildingArmature(building, name);
    showBuildingFense(building, name);
}

void BuildingShapeSprite::showBuildingArmature(const std::shared_ptr<Building>& building, const std::string& name) {
    if (hammer_ || !overlay_ || !isWall(building) || !carriesWallParts(name)) return;
    wallId_ = building->getId();
    const auto queue = BuildingController::getBuildingQueue(building);
    if (!queue) return;
    hammer_ = ArmatureWidget::create("hammer");
    // The hammer hangs on the overlay, so its place is built from the sprite's own position: a
    // piece at {300, 200} that is 80 high gets it at {300, 240}. This fits as long as overlay and
    // sprite share one coordinate space.
    hammer_->setPosition({getPositionX(), getPositionY() + getContentSize().height / 2});
    hammer_->setDataIndex(queue->getId());
    hammer_->play("Animation1", engine::ArmatureAnimation::kAsInData, 1);
    overlay_->addChild(hammer_, kOverlayZOrder);
}

void BuildingShapeSprite::showBuildingFense(const std::shared_ptr<Building>& building, const std::string& name) {
    if (fence_ || !overlay_ || !isWall(building) || !carriesWallParts(name)) return;
    const auto queue = BuildingController::getBuildingQueue(building);
    const auto plot = BuildingConfigManager::getInstance()->getBuildingPosition(building->getPos());
    // A plot that names no construction animation gets no fence, though the hammer may still show.
    if (!queue || !plot || plot->getConstruct().empty()) return;
    fence_ = ArmatureWidget::create(plot->getConstruct());
    fence_->setPosition(getPosition());
    fence_->setDataIndex(queue->getId());
    fence_->play(plot->getConstruct(), engine::ArmatureAnimation::kAsInData, 1);
    overlay_->addChild(fence_, kOverlayZOrder);
}

void BuildingShapeSprite::update(float) {
    frames_ = (frames_ + 1) % 10000;
    if (frames_ % 10 != 0) return;
    // The loop runs over the addresses of the members, so that clearing a part resets the member
    // itself. A null hammer_ or fence_ is what lets the show methods make a new one for the next
    // upgrade.
    for (engine::Ref<ArmatureWidget>* part : {&hammer_, &fence_}) {
        if (*part && !partStillBusy(*part)) {
            (*part)->removeFromParent();
            *part = nullptr;
        }
    }
}

void BuildingShapeSprite::onExit() {
    unscheduleUpdate();
    // Here the parts go whether or not their queues are still busy.
    for (engine::Ref<ArmatureWidget>* part : {&hammer_, &fence_}) {
        if (*part) (*part)->removeFromParent();
        *part = nullptr;
    }
    Sprite::onExit();
}

bool BuildingShapeSprite::isClicked(engine::Touch* touch) { return isHit(this, touch); }

bool BuildingShapeSprite::onClicked(engine::Touch* touch) {
    if (!isClicked(touch)) return false;
    if (callback_) callback_(this);
    return true;
}
