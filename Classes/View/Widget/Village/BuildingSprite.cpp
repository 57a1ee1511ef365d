/*
 * Shows one building of the city with everything that floats around it: badge, tip bubbles,
 * hammer, fence, deposit widgets and its own animation. init sets the picture and ids first and
 * then builds the parts; update revisits them on every tenth frame and compares them with the
 * current data. The sprite keeps the building's id and looks the record up when needed, so a
 * building that is gone shows as null. Most parts hang on a shared overlay and must be taken off
 * it in onExit. The last methods answer taps and tell whether the building can be moved or
 * swapped.
 */
#include "Classes/View/Widget/Village/BuildingSprite.h"

#include <cstdlib>
#include <vector>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Data/Building/AuctionData.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Data/Recharge/PurchaseRecords.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/NewMenuLayer.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/CityTaskProgressWidget.h"
#include "Classes/View/Widget/Village/BuildingLevel.h"
#include "Classes/View/Widget/Village/BuildingPositionSprite.h"
#include "Classes/View/Widget/Village/VillageParts.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/ImageView.h"

using engine::Vec2;

namespace {

constexpr int32_t kCasino = BuildingType::kCasino;
constexpr int32_t kBlackMarket = BuildingType::kBlackMarket;

bool isVivuz() { return GlobalData::getInstance()->stringFromKey("game_ui_flag") == "vivuz"; }

/// Whether the main menu's plan shows the casino; not without a menu.
bool isCasinoShown() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    auto* menu = scene ? dynamic_cast<NewMenuLayer*>(scene->getMenuLayer()) : nullptr;
    return menu && menu->canShowFunctionByABPlan("casino");
}

// A type without a description counts as immovable.
bool canMove(int32_t type) {
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(type);
    return desc && desc->getMove() != 0;
}

bool hasBusyQueue(int32_t buildingId) {
    for (const auto& [id, queue] : BuildingDataManager::getInstance()->getBuildingQueues()) {
        if (queue && queue->getBuildingId() == buildingId && queue->isBusy()) return true;
    }
    return false;
}

// A building whose plot is not configured counts as area 0.
int32_t outsideOf(const Building& building) {
    const auto plot = BuildingConfigManager::getInstance()->getBuildingPosition(building.getPos());
    return plot ? plot->getOutside() : 0;
}

/// Whether the queue in a part's data index still works on that building.
bool queueStillBusy(int64_t queueId, int32_t buildingId) {
    const auto queue = BuildingDataManager::getInstance()->getBuildingQueue(static_cast<int32_t>(queueId));
    return queue && queue->isBusy() && queue->getBuildingId() == buildingId;
}

}  // namespace

bool BuildingSprite::init(const Building& building, engine::Node* overlay, bool) {
    if (!Sprite::init()) return false;
    const auto desc = building.getBuildingDesc();
    const auto config = building.getBuildingConfig();
    const auto plot = BuildingConfigManager::getInstance()->getBuildingPosition(building.getPos());
    VERIFY(desc);
    VERIFY(config);
    VERIFY(plot);
    // Tested again after the checks above, so the coordinates are read only from a plot that
    // exists.
    if (plot) {
        x_ = static_cast<float>(plot->getX());
        y_ = static_cast<float>(plot->getY());
    }
    buildingType_ = building.getItemId();
    buildingId_ = building.getId();
    overlay_ = overlay;
    // The picture comes before the parts, because nearly all of them are placed by the content
    // size it sets.
    if (engine::SpriteFrame* frame = villageFrame(BuildingController::getBuildingImage(building) + ".png")) {
        setSpriteFrame(frame);
    }
    setAnchorPoint(engine::anchors::kMiddleBottom);
    setPosition({x_, y_});
    setVisible(true);
    setDataIndex(buildingId_);
    initLevel(building);
    // From here on the parts rely on buildingId_, buildingType_, overlay_ and the coordinates set
    // above: initBubble, for one, decides at once whether its bubble shows.
    initBubble();
    initBubbleArmature();
    resetBubbleSprites();
    showUpgradeArmature(building);
    initBuildingArmature(building);
    scheduleUpdate();
    return true;
}

// Can be null once the building has left the data; callers have to test the result.
std::shared_ptr<Building> BuildingSprite::building() const {
    return BuildingDataManager::getInstance()->getBuilding(buildingId_);
}

// Parts

void BuildingSprite::initLevel(const Building& building) {
    if (level_) return;
    const auto plot = BuildingConfigManager::getInstance()->getBuildingPosition(building.getPos());
    // A plot whose lock value is 0 gets no badge; isClicked refuses taps by the same test.
    if (!plot || plot->getLock() == 0) return;
    const std::optional<Vec2> sign = positionSign(*plot);
    if (!sign) return;
    level_ = BuildingLevel::create(building.getLevel(), building.canUpgrade());
    level_->setAnchorPoint(engine::anchors::kMiddleBottom);
    level_->setPosition({sign->x + getContentSize().width / 2, sign->y});
    // The casino's badge shows only while the menu's plan shows the casino.
    level_->setVisible(buildingType_ != kCasino || isCasinoShown());
    addChild(level_, kBadgeZOrder);
}

void BuildingSprite::initBubble() {
    if (bubble_ || !overlay_) return;
    std::string image = BuildingController::getBuildingTipImage(buildingType_);
    // Without a tip image only buildings of type number 2 get a bubble, the lock sign; others go
    // without one.
    if (image.empty()) {
        const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(buildingType_);
        if (!desc || desc->getTypeIni() != 2) return;
        image = "sign_lock";
    }
    // In overlay coordinates. For a building at {300, 200} with a picture 120 high the bubble sits
    // at {300, 320}; under the "vivuz" flag the academy's moves to {320, 340} and the gold store's
    // to {300, 300}.
    Vec2 at{x_, y_ + getContentSize().height};
    if (isVivuz() && buildingType_ == BuildingType::kAcademy) at = {x_ + 20, y_ + getContentSize().height + 20};
    if (isVivuz() && buildingType_ == BuildingType::kGoldStore) at = {x_, y_ + getContentSize().height - 20};
    bubble_ = imageBubble(image);
    bubble_->setPosition(at);
    overlay_->addChild(bubble_, kOverlayZOrder);
    // Settles the visibility now, so that the bubble does not show wrongly until the first check.
    updateBubble();
}

void BuildingSprite::initBubbleArmature() {
    if (bubbleArmature_ || !overlay_) return;
    const std::string name = BuildingController::getBuildingTipArmature(buildingType_);
    const std::string movement = BuildingController::getBuildingTipAnimation(buildingType_);
    // Both the armature and a movement to play are needed; with either missing there is no
    // animated tip.
    if (name.empty() || movement.empty()) return;
    Vec2 at{x_, y_ + 0.9f * getContentSize().height};
    if (isVivuz() && buildingType_ == BuildingType::kGoldStore) at = {x_ + 30, y_ + getContentSize().height};
    bubbleArmature_ = ArmatureWidget::create(name);
    bubbleArmature_->setPosition(at);
    bubbleArmature_->play(movement, engine::ArmatureAnimation::kAsInData, 1);
    // Remembers which movement is playing, so that updateBubbleArmature restarts the armature only
    // when the movement changes.
    bubbleArmature_->setDataId(movement);
    overlay_->addChild(bubbleArmature_, kOverlayZOrder);
    updateBubbleArmature();
}

// Runs from init and again on each check. The holder node is made once; its signs are rebuilt only
// when the tag of the market's status differs from the tag on the holder, so unchanged signs keep
// running their actions.
void BuildingSprite::resetBubbleSprites() {
    if (buildingType_ != kBlackMarket || !overlay_) return;
    if (!blackMarket_) {
        blackMarket_ = engine::Node::create();
        blackMarket_->setAnchorPoint(engine::anchors::kMiddleBottom);
        blackMarket_->setVisible(true);
        // Matches a status of tag 0, for which a fresh holder stays without signs.
        blackMarket_->setTag(0);
        blackMarket_->setPosition({x_, y_ + 1.1f * getContentSize().height});
        overlay_->addChild(blackMarket_, kOverlayZOrder);
    }
    const auto status = GameUser::getInstance()->getBlackMarketStatusData();
    if (!status || status->getTag() == blackMarket_->getTag()) return;
    blackMarket_->removeAllChildren();
    blackMarket_->setTag(status->getTag());
    std::vector<std::string> names;
    status->getSprites(names);
    for (size_t k = 0; k < names.size(); ++k) {
        engine::Widget* sign = imageBubble(names[k]);
        blackMarket_->addChild(sign);
        // A single sign has nothing to alternate with and simply stays visible.
        if (names.size() < 2) continue;
        // The signs take turns, three seconds apart.
        sign->setOpacity(0);
        sign->runAction(engine::repeatForever(engine::sequence(
            engine::delay(3.0f * static_cast<float>(k)), engine::fadeIn(1), engine::delay(1), engine::fadeOut(1))));
    }
}

// Can be called again for the same building: each step returns when its part already exists, so
// only missing parts are added.
void BuildingSprite::showUpgradeArmature(const Building& building) {
    initHammer(building);
    initFense(building);
    initCityTaskWidget(building);
    initIdleZzzBubbleArmature(building);
    initGoldStoreReceiveBubbleArmature(building);
}

// Needs an overlay; both callers test for one before they come here.
ArmatureWidget* BuildingSprite::overlayArmature(const std::string& name, Vec2 at, int64_t dataIndex) {
    ArmatureWidget* armature = ArmatureWidget::create(name);
    armature->setPosition(at);
    armature->setDataIndex(dataIndex);
    overlay_->addChild(armature, kOverlayZOrder);
    return armature;
}

void BuildingSprite::initHammer(const Building& building) {
    if (hammer_ || !overlay_) return;
    const auto queue = getBuildingQueue(building);
    if (!queue) return;
    // The queue's id goes into the data index, by which updateUpgradeArmature later finds out
    // whether the work still runs.
    hammer_ = overlayArmature("hammer", {x_, y_ + getContentSize().height / 2}, queue->getId());
    hammer_->play("Animation1", engine::ArmatureAnimation::kAsInData, 1);
}

void BuildingSprite::initFense(const Building& building) {
    // Unlike the hammer, the fence is a child of the sprite. It therefore needs no overlay, and
    // its place {width / 2, 0} is the middle of the sprite's own lower edge.
    if (fence_) return;
    const auto queue = getBuildingQueue(building);
    const auto plot = BuildingConfigManager::getInstance()->getBuildingPosition(building.getPos());
    if (!queue || !plot || plot->getConstruct().empty()) return;
    if (!BuildingConfigManager::getInstance()->canShowFence(building)) return;
    fence_ = ArmatureWidget::create(plot->getConstruct());
    fence_->setPosition({getContentSize().width / 2, 0});
    fence_->setDataIndex(queue->getId());
    fence_->play(plot->getConstruct(), engine::ArmatureAnimation::kAsInData, 1);
    addChild(fence_);
}

// The shared condition of the three deposit widgets: a gold store, the "coffer_type" function
// open, an overlay to hang them on and deposit data to read.
bool BuildingSprite::hasGoldStoreParts() const {
    return buildingType_ == BuildingType::kGoldStore && FunctionDesc::isOpen("coffer_type") && overlay_ &&
           UserDataManager::getInstance()->getDepositData();
}

void BuildingSprite::initCityTaskWidget(const Building& building) {
    if (depositProgress_ || !hasGoldStoreParts()) return;
    depositProgress_ = CityTaskProgressWidget::create();
    depositProgress_->setPosition({x_ - getContentSize().width / 2, y_ + getContentSize().height - 15});
    // The three deposit widgets get neighbouring indexes: for building id 7 and type 100 the
    // progress widget has 107, the idle animation 108 and the finished one 109.
    depositProgress_->setDataIndex(building.getId() + buildingType_);
    overlay_->addChild(depositProgress_, kOverlayZOrder);
    updateDeposit();
}

void BuildingSprite::initIdleZzzBubbleArmature(const Building& building) {
    if (idleArmature_ || !hasGoldStoreParts()) return;
    idleArmature_ =
        overlayArmature("build_free_ani", {x_, y_ + getContentSize().height}, building.getId() + buildingType_ + 1);
    idleArmature_->play("build_free_ani", engine::ArmatureAnimation::kAsInData, 1);
    updateDeposit();
}

void BuildingSprite::initGoldStoreReceiveBubbleArmature(const Building& building) {
    if (finishedArmature_ || !hasGoldStoreParts()) return;
    ArmatureWidget* finished = ArmatureWidget::create("coffers_animation");
    // An armature that is not ready is not stored, so finishedArmature_ stays null and a later
    // call can try again.
    if (!finished->isReady()) return;
    finishedArmature_ = finished;
    finished->setPosition({x_, y_ + getContentSize().height + 20});
    finished->setDataIndex(building.getId() + buildingType_ + 2);
    finished->play("coffers1", engine::ArmatureAnimation::kAsInData, 1);
    overlay_->addChild(finished, kOverlayZOrder);
    updateDeposit();
}

// Gives the deposit widgets their state as soon as one is made. It also hands the progress widget
// its start and end times, which the regular checks do not touch; those only set visibility.
void BuildingSprite::updateDeposit() {
    const auto deposit = UserDataManager::getInstance()->getDepositData();
    if (!deposit) return;
    if (depositProgress_) {
        const bool processing = deposit->isProcessing();
        depositProgress_->setVisible(processing);
        depositProgress_->setData(buildingType_, deposit->getStartTime(), deposit->getEndTime(), processing, "");
    }
    if (idleArmature_) idleArmature_->setVisible(deposit->isIdle());
    if (finishedArmature_) finishedArmature_->setVisible(deposit->isFinished());
}

void BuildingSprite::initBuildingArmature(const Building& building) {
    // Devices with little memory go without building animations altogether.
    if (buildingArmature_ || DeviceUtil::getInstance()->isSmallMem()) return;
    // No animation in status 1 or 2; updateBuildingArmature takes a running one down in the same
    // two states.
    if (building.getStatus() == 1 || building.getStatus() == 2) return;
    const auto config = building.getBuildingConfig();
    if (!config) return;
    // The configured text reads "name;x;y", with x counted from the middle of the picture:
    // "smoke;-20;35" on a picture 200 wide plays "smoke" at {80, 35}. Fewer than three parts, or
    // an empty one among the first three, means no animation. A coordinate that is not a number is
    // read by strtof as 0.
    const std::vector<std::string> parts = string_split(config->getAnimation(), ";");
    if (parts.size() < 3 || parts[0].empty() || parts[1].empty() || parts[2].empty()) return;
    buildingArmature_ = ArmatureWidget::create(parts[0]);
    buildingArmature_->setPosition(
        {std::strtof(parts[1].c_str(), nullptr) + getContentSize().width / 2, std::strtof(parts[2].c_str(), nullptr)});
    buildingArmature_->play(parts[0], engine::ArmatureAnimation::kAsInData, 1);
    addChild(buildingArmature_, kAnimationZOrder);
}

// Checks on every tenth frame

void BuildingSprite::update(float) {
    // Wrapping at 10000 keeps the counter small for a sprite that lives long.
    frames_ = (frames_ + 1) % 10000;
    if (frames_ % kFramesPerCheck != 0) return;
    // The casino's badge follows the menu's plan, which may come, or change, after the sprite.
    if (level_ && buildingType_ == kCasino) level_->setVisible(isCasinoShown());
    updateUpgradeArmature();
    updateBubble();
    updateBubbleArmature();
    updateBuildingArmature();
    resetBubbleSprites();
    updateZzzProgressFinishArmature();
}

void BuildingSprite::updateUpgradeArmature() {
    // The queue must also still belong to this building: one that has moved on to another building
    // does not keep the hammer or fence here.
    if (hammer_ && !queueStillBusy(hammer_->getDataIndex(), buildingId_)) {
        hammer_->removeFromParent();
        hammer_ = nullptr;
    }
    if (fence_ && !queueStillBusy(fence_->getDataIndex(), buildingId_)) {
        fence_->removeFromParent();
        fence_ = nullptr;
    }
}

void BuildingSprite::updateBubble() {
    if (!bubble_) return;
    const auto record = building();
    // Status 1 is construction, during which no tip is shown. A missing record does not count as
    // construction, so the controller then decides.
    const bool constructing = record && record->getStatus() == 1;
    bubble_->setVisible(!constructing && !editing_ &&
                        BuildingController::canShowBuildingTip(buildingId_, buildingType_));
}

void BuildingSprite::updateBubbleArmature() {
    if (!bubbleArmature_) return;
    const auto record = building();
    // With "coffer_type" open the gold store reports through its deposit widgets, so its animated
    // tip stays hidden.
    if ((record && record->getStatus() == 1) ||
        (buildingType_ == BuildingType::kGoldStore && FunctionDesc::isOpen("coffer_type"))) {
        bubbleArmature_->setVisible(false);
        return;
    }
    bubbleArmature_->setVisible(!editing_ && BuildingController::canShowBuildingTipArmature(buildingType_));
    const std::string movement = BuildingController::getBuildingTipAnimation(buildingType_);
    // An empty movement leaves the old one playing, and an equal one is not restarted, since that
    // would throw the animation back to its first frame on every check.
    if (!movement.empty() && movement != bubbleArmature_->getDataId()) {
        bubbleArmature_->play(movement, engine::ArmatureAnimation::kAsInData, 1);
        bubbleArmature_->setDataId(movement);
    }
}

void BuildingSprite::updateBuildingArmature() {
    const auto record = building();
    if (!record) return;
    if (buildingArmature_ && (record->getStatus() == 1 || record->getStatus() == 2)) {
        buildingArmature_->removeFromParent();
        buildingArmature_ = nullptr;
    }
    // Called on every check: it returns at once while an animation runs or the status forbids one,
    // and otherwise brings the animation back when the building work is over.
    initBuildingArmature(*record);
}

// From the first check on, the controller's answers replace the visibility that updateDeposit set,
// and edit mode hides all three widgets.
void BuildingSprite::updateZzzProgressFinishArmature() {
    if (idleArmature_)
        idleArmature_->setVisible(!editing_ && BuildingController::canShowBuildingTopZzzArmature(buildingType_));
    if (depositProgress_)
        depositProgress_->setVisible(!editing_ &&
                                     BuildingController::canShowBuildingTopProgressArmature(buildingType_));
    if (finishedArmature_)
        finishedArmature_->setVisible(!editing_ && BuildingController::canShowBuildingFinishedArmature(buildingType_));
}

// The building's own animation is tinted along with the picture so that the two match; the parts
// on the overlay keep their colours.
void BuildingSprite::setColor(engine::Color color) {
    Sprite::setColor(color);
    if (buildingArmature_) buildingArmature_->setColor(color);
}

void BuildingSprite::enterEditMode() {
    editing_ = true;
    // The two tips react at once. The deposit widgets read the same flag but follow only at the
    // next check.
    updateBubble();
    updateBubbleArmature();
}

void BuildingSprite::exitEditMode() {
    editing_ = false;
    updateBubble();
    updateBubbleArmature();
}

void BuildingSprite::onExit() {
    unscheduleUpdate();
    // These parts hang on the overlay and would stay there after the sprite has gone. The badge,
    // the fence and the building's animation are children of the sprite and need no such step.
    for (engine::Node* part : std::initializer_list<engine::Node*>{bubble_, bubbleArmature_, hammer_, depositProgress_,
                                                                   idleArmature_, finishedArmature_, blackMarket_}) {
        if (part) part->removeFromParent();
    }
    // Cleared so that no later call reaches a removed part; the init methods take null to mean
    // that the part has yet to be made.
    bubble_ = nullptr;
    bubbleArmature_ = nullptr;
    hammer_ = nullptr;
    depositProgress_ = nullptr;
    idleArmature_ = nullptr;
    finishedArmature_ = nullptr;
    blackMarket_ = nullptr;
    Sprite::onExit();
}

// Taps and edits

bool BuildingSprite::isClicked(engine::Touch* touch) {
    // A tap counts only for a building that is still in the data, has a description and stands on
    // a configured plot with a lock value other than 0.
    const auto record = building();
    if (!record || !record->getBuildingDesc()) return false;
    const auto plot = BuildingConfigManager::getInstance()->getBuildingPosition(record->getPos());
    if (!plot || plot->getLock() == 0) return false;
    return isHit(this, touch);
}

bool BuildingSprite::onClicked(engine::Touch* touch) {
    if (!isClicked(touch)) return false;
    VAZIZO::getInstance()->logEventByWebsocket({{"0", "click"},
                                                {"1", "14BuildingSprite"},
                                                {"2", "building_click"},
                                                {"3", buildingType_},
                                                {"4", buildingId_},
                                                {"5", mapPointText({x_, y_})}});
    // The tap is logged and taken even if no callback is set.
    if (callback_) callback_(this);
    return true;
}

std::shared_ptr<BuildingQueue> BuildingSprite::getBuildingQueue(const Building& building) {
    return BuildingController::getBuildingQueue(building);
}

// The first obstacle found is the answer: a building that is both immovable and busy reports
// kImmovable.
int32_t BuildingSprite::getEditable() const {
    const auto record = building();
    if (!record) return kGone;
    if (!canMove(record->getItemId())) return kImmovable;
    if (hasBusyQueue(buildingId_)) return kBusy;
    return kEditable;
}

// Judges the other building only: whether this one may move at all is what getEditable tells, so a
// caller needs both answers.
int32_t BuildingSprite::getSwappable(BuildingSprite* other) const {
    const auto mine = building();
    const auto theirs = other ? other->building() : nullptr;
    if (!mine || !theirs) return kNoTarget;
    if (theirs->getId() == mine->getId()) return kSameBuilding;
    if (!canMove(theirs->getItemId())) return kTargetImmovable;
    if (hasBusyQueue(theirs->getId())) return kTargetBusy;
    // Two buildings may change places only when their plots have the same outside value.
    return outsideOf(*mine) == outsideOf(*theirs) ? kSwappable : kOtherArea;
}

int32_t BuildingSprite::getSwappable(BuildingPositionSprite* plotSprite) const {
    const auto mine = building();
    const auto plot =
        plotSprite ? BuildingConfigManager::getInstance()->getBuildingPosition(plotSprite->getPositionId()) : nullptr;
    // A null plotSprite leaves plot null as well, so the first test stops before isEmpty is called
    // on it. A plot holding a building of any status is no target.
    if (!plot || !mine || !plotSprite->isEmpty()) return kNoTarget;
    if (plot->getOutside() != outsideOf(*mine)) return kOtherArea;
    // A plot kept for no special building takes any building of its area; one that is kept for a
    // building is a target only if that building's type can move.
    if (plot->getBuildingDefault() < 1) return kSwappable;
    return canMove(plot->getBuildingDefault()) ? kSwappable : kNoTarget;
}
