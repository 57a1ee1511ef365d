/*
 * Keeps the drawn marches and city effects in step with the game data. Notifications and screen
 * moves fill sets of march ids and tile ids. updateTask() drains those sets within the frame's
 * share and hands each id to a show method, which looks the data up again, so an id may outlive
 * its march. update() runs separately, finding each node's march again and dropping, fading or
 * moving the node. screenCenterMoveTo() needs the sprite container to be set first, and the area
 * it stores decides which march nodes stay and which tiles are scanned.
 */
#include "Classes/View/World/WorldMapAnimationLayer.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/World/WorldFootprintBatchSprite.h"
#include "Classes/View/World/WorldFramePump.h"
#include "Classes/View/World/WorldMapAnimationLayerSupport.h"
#include "Engine/Text/Label.h"
#include "Engine/Widgets/Widget.h"

using namespace world_animation;

// autorelease() comes before init(), so a layer whose init() fails is still released by the pool
// and the caller just gets null.
WorldMapAnimationLayer* WorldMapAnimationLayer::create() {
    auto* layer = new (std::nothrow) WorldMapAnimationLayer();
    if (!layer) return nullptr;
    layer->autorelease();
    return layer->init() ? layer : nullptr;
}

WorldMapAnimationLayer::~WorldMapAnimationLayer() = default;

bool WorldMapAnimationLayer::init() {
    using Self = WorldMapAnimationLayer;
    // Three map notifications share one handler, because each of them may change both the marches
    // and the tiles in view.
    const std::pair<const char*, void (Self::*)(engine::Payload)> observers[] = {
        {note::kUiMarchQueuesUpdated, &Self::onMarchUpdated},
        {note::kWorldMapDataUpdate, &Self::onMapDataAreaUpdated},
        {note::kUiWorldMapMarchQueueUpdated, &Self::onMapDataAreaUpdated},
        {note::kWorldMapTilesUpdate, &Self::onMapDataAreaUpdated},
        {note::kWorldOtherMoveCityOk, &Self::onOtherMoveCityUpdated},
        {note::kWorldPushBattleAnimation, &Self::onBattleAnimationPushed},
        {note::kUiWorldAttackCityAnimationRemoved, &Self::onAttackCityAnimationRemoved},
        {note::kUiWorldAttackMonsterAnimationRemoved, &Self::onAttackMonsterAnimationRemoved},
        {note::kUiWorldShowFullFootprint, &Self::onWorldShowFullFootprint},
        {note::kUiWorldHideFullFootprint, &Self::onWorldHideFullFootprint},
        {"march_animation_downloaded", &Self::onAnimationDownloaded},
        {note::kUiSetSelfMarchQueuePerAvatarOk, &Self::onHeadAvatrMarchUpdated},
    };
    // The observers end with the layer.
    for (const auto& [name, handler] : observers) {
        // The init-capture copies the member pointer out of the table, which is gone once init()
        // returns, while the observer lives on.
        observe(this, name, [this, h = handler](engine::Payload payload) { (this->*h)(payload); });
    }
    // Makes the engine call update() each frame. The queues are not drained there: that is left to
    // whoever calls updateTask().
    scheduleUpdate();
    return true;
}

// Gathering work

bool WorldMapAnimationLayer::isInProgress(const MarchQueue& march) const {
    // The end time itself no longer counts: with an end time of 5000, a march is in progress at
    // 4999 and ended at 5000.
    return march.isBusy() && now() < march.getEndTime();
}

bool WorldMapAnimationLayer::meetsArea(const MarchQueue& march) const { return area_.intersect(march); }

MapAnimationType WorldMapAnimationLayer::typeOf(const MarchQueue& march) const {
    // The player's own marches are sorted out first, so isFriend() only has to tell the marches of
    // others apart.
    if (march.isSelf()) return kMapAnimationSelf;
    return march.isFriend() ? kMapAnimationFriend : kMapAnimationOther;
}

// Safe to call repeatedly: the queue is a set, so a march that is already waiting is not queued
// twice.
void WorldMapAnimationLayer::initMyAnimationTasks() {
    for (const auto& [id, march] : GameUser::getInstance()->getMarchQueues()) {
        if (march && isInProgress(*march)) myAnimationTasks_.insert(march->getGlobalId());
    }
}

void WorldMapAnimationLayer::initOtherAnimationTasks() {
    const std::string me = GameUser::getInstance()->getId();
    const std::string alliance = AllianceDataManager::getInstance()->getMyAllianceId();
    for (const auto& [id, march] : WorldDataManager::getInstance()->getMapMarchDatas()) {
        // Marches aimed at the player or at a member of the alliance are left out here, because
        // showOtherMarchQueue() puts them in the priority set, which the pump drains earlier.
        if (!march || !isInProgress(*march) || march->isSelf() || march->getTargetUserId() == me) continue;
        if (AllianceDataManager::getInstance()->getMember(alliance, march->getTargetUserId())) continue;
        otherAnimationTasks_.insert(march->getGlobalId());
    }
}

// Refreshes the head avatars of other players' marches at once, without the pump, and queues for
// priority those heading for the player or an alliance member.
void WorldMapAnimationLayer::showOtherMarchQueue() {
    const std::string me = GameUser::getInstance()->getId();
    const std::string alliance = AllianceDataManager::getInstance()->getMyAllianceId();
    for (const auto& [id, march] : WorldDataManager::getInstance()->getMapMarchDatas()) {
        if (!march || march->isSelf()) continue;
        refreshHeadAvatarUIShowOrHide(march, march->isFriend() ? kMapAnimationFriend : kMapAnimationOther, false);
        const std::string& target = march->getTargetUserId();
        if (target == me || AllianceDataManager::getInstance()->getMember(alliance, target))
            priorityAnimationTasks_.insert(march->getGlobalId());
    }
}

void WorldMapAnimationLayer::initAnimationTasks() {
    for (int32_t x = area_.minX; x <= area_.maxX; ++x) {
        for (int32_t y = area_.minY; y <= area_.maxY; ++y) {
            // Only positions whose x and y differ by an even number are looked up: (4, 2) passes,
            // (4, 3) does not. The test must be against 0 and not 1, since for (3, 4) the
            // remainder of -1 is -1.
            if ((x - y) % 2 != 0) continue;
            const engine::Vec3 tile = MapViewArea::getTileFromAllServerTile(engine::Vec2(x, y));
            if (!MapViewArea::isPointValid(tile)) continue;
            const auto data = WorldDataManager::getInstance()->getTileData(tile);
            if (!data) continue;
            // The tests are independent, so one city may enter several queues. They are made again
            // when the task is drawn, as the effect may have run out while it waited.
            if (canShowFireAnimation(*data)) addFireAnimationTask(*data);
            if (canShowSmokeAnimation(*data)) addSmokeAnimationTask(*data);
            if (canShowAttackAnimation(*data)) addAttackAnimationTask(*data);
            if (canShowSpecialType11Animation(*data)) addSpecialType11AnimationTask(*data);
        }
    }
}

void WorldMapAnimationLayer::onMarchUpdated(engine::Payload) {
    initMyAnimationTasks();
    // Draws the player's marches right away instead of waiting for the pump, so this work is not
    // counted against a frame's share.
    for (const auto& [id, march] : GameUser::getInstance()->getMarchQueues()) {
        if (march) showAnimation(march, kMapAnimationSelf, false);
    }
}

void WorldMapAnimationLayer::onMapDataAreaUpdated(engine::Payload) {
    showOtherMarchQueue();
    initMyAnimationTasks();
    initOtherAnimationTasks();
    initAnimationTasks();
}

void WorldMapAnimationLayer::onHeadAvatrMarchUpdated(engine::Payload) {
    for (const auto& [id, march] : GameUser::getInstance()->getMarchQueues()) {
        if (march) refreshHeadAvatarUIShowOrHide(march, typeOf(*march), false);
    }
}

// Finds the march that waited for a download, queues it again and flags it in rebuildArmatures_.
// The pending entry is erased only once the march is found; for an unknown download id nothing
// happens.
void WorldMapAnimationLayer::onAnimationDownloaded(engine::Payload payload) {
    const std::string id = try_get_string_value(paramsOf(payload), "id");
    const auto pending = pendingDownloads_.find(id);
    if (pending == pendingDownloads_.end()) return;
    const auto march = GameUser::getInstance()->getMarchQueue(pending->second);
    if (!march) return;
    pendingDownloads_.erase(pending);
    const std::string globalId = march->getGlobalId();
    (march->isSelf() ? myAnimationTasks_ : otherAnimationTasks_).insert(globalId);
    rebuildArmatures_[globalId] = true;
}

// The pump

bool WorldMapAnimationLayer::hasUpdateTask() const {
    return !myAnimationTasks_.empty() || !otherAnimationTasks_.empty() || !priorityAnimationTasks_.empty() ||
           !attackTileTasks_.empty() || !fireTileTasks_.empty() || !smokeTileTasks_.empty() ||
           !flagTileTasks_.empty() || !fireworksTileTasks_.empty();
}

// Drains the queues in a fixed order: the player's marches, priority marches, other marches, then
// attacks, fireworks, fires and smoke. The result tells whether work was waiting at the start, so
// it is true even when all of it got done.
bool WorldMapAnimationLayer::updateTask() {
    if (!hasUpdateTask()) return false;
    // The share starts counting here. Since drain() looks at the clock only after handling an
    // element, at least one waiting task is handled per call, however slow it is.
    const WorldFramePump pump;
    const auto mine = [this](const std::string& id) { showMyAnimation(id); };
    const auto other = [this](const std::string& id) { showOtherAnimation(id); };
    // The first drain that uses up the share ends the chain, so the later sets stay untouched
    // until the next frame.
    if (pump.drain(myAnimationTasks_, mine) || pump.drain(priorityAnimationTasks_, other) ||
        pump.drain(otherAnimationTasks_, other))
        return true;
    const std::pair<TileTasks*, void (WorldMapAnimationLayer::*)(int64_t)> tiles[] = {
        {&attackTileTasks_, &WorldMapAnimationLayer::showAttackAnimation},
        {&fireworksTileTasks_, &WorldMapAnimationLayer::showSpecialType11Animation},
        {&fireTileTasks_, &WorldMapAnimationLayer::showFireAnimation},
        {&smokeTileTasks_, &WorldMapAnimationLayer::showSmokeAnimation},
    };
    for (const auto& [tasks, show] : tiles) {
        if (pump.drain(*tasks, [this, s = show](int64_t id) { (this->*s)(id); })) return true;
    }
    return true;
}

void WorldMapAnimationLayer::showMyAnimation(const std::string& globalId) {
    // The player's marches are looked up by queue id, which is taken out of the global id. A march
    // that vanished while queued is skipped.
    if (const auto march = GameUser::getInstance()->getMarchQueue(MarchQueue::getIdFromGlobalId(globalId)))
        showAnimation(march, kMapAnimationSelf, false);
}

void WorldMapAnimationLayer::showOtherAnimation(const std::string& globalId) {
    // Friend or other is decided now and not when the id was queued, so a change of relation in
    // between is respected.
    if (const auto march = WorldDataManager::getInstance()->getMapMarchData(globalId))
        showAnimation(march, march->isFriend() ? kMapAnimationFriend : kMapAnimationOther, false);
}

void WorldMapAnimationLayer::forceShowMyAnimation(int32_t queueId) {
    if (const auto march = GameUser::getInstance()->getMarchQueue(queueId))
        showAnimation(march, kMapAnimationSelf, true);
}

// Following the screen

bool WorldMapAnimationLayer::screenCenterMoveTo(engine::Vec3 tile) {
    if (!spriteBatchNode_) return false;
    const engine::Vec2 centre = MapViewArea::getAllServerTileFromTile(tile);
    // Distance is measured from the last accepted centre, so small moves add up: drifting 0.4 a
    // call in one direction is ignored twice and accepted the third time, at 1.2.
    if (centre.distance(lastCenter_) < 1) return false;
    lastCenter_ = centre;
    const engine::Vec3 middle = MapViewArea(tile).tileCenter;
    // The corners lie 12 tiles to each side and 30 above and below: around a centre of (100, 200)
    // they are (88, 170) and (112, 230).
    area_ = MapViewArea(engine::Vec3(middle.x - 12, middle.y - 30, middle.z),
                        engine::Vec3(middle.x + 12, middle.y + 30, middle.z));
    // The per-frame removal drops march nodes outside the area but creates none, so marches that
    // come into the new area have to be queued here.
    initMyAnimationTasks();
    initOtherAnimationTasks();
    return true;
}

// Finding the march of a node

WorldMapAnimationLayer::March WorldMapAnimationLayer::getMarchQueue(const engine::Node* node) const {
    if (!node) return nullptr;
    // The tag says where to look: the player's nodes carry a queue id in their data index, the
    // others a sprite id in their data id.
    switch (node->getTag()) {
        case kMapAnimationSelf:
            return GameUser::getInstance()->getMarchQueue(static_cast<int32_t>(node->getDataIndex()));
        case kMapAnimationFriend:
        case kMapAnimationOther: return WorldDataManager::getInstance()->getMapMarchDataBySpriteId(node->getDataId());
        default: return nullptr;
    }
}

WorldMapAnimationLayer::March WorldMapAnimationLayer::getMarchQueueByFootprint(const engine::Node* node) const {
    if (!node) return nullptr;
    switch (node->getTag()) {
        case kMapAnimationSelf:
            return GameUser::getInstance()->getMarchQueue(static_cast<int32_t>(node->getDataIndex()));
        case kMapAnimationFriend:
        case kMapAnimationOther:
            // Differs from getMarchQueue() only here: a footprint node's data id holds the
            // footprint id, not the sprite id.
            return WorldDataManager::getInstance()->getMapMarchDataByFootprintId(node->getDataId());
        default: return nullptr;
    }
}

ArmatureWidget* WorldMapAnimationLayer::getMarchSoldier(const std::string& globalId) {
    // Figures are keyed by sprite key and not by global id, so each figure's march has to be
    // looked up and compared. The copy holds the same pointers and owns none of them.
    const Armatures figures = figures_;
    for (const auto& [key, figure] : figures) {
        auto march = GameUser::getInstance()->getMarchQueue(static_cast<int32_t>(figure->getDataIndex()));
        if (!march) march = WorldDataManager::getInstance()->getMapMarchData(figure->getName());
        if (march && march->getGlobalId() == globalId) return figure;
    }
    return nullptr;
}

// The frame

template <class Registry>
void WorldMapAnimationLayer::removeEndedMarchNodes(Registry& registry) {
    // Keys are collected first and erased after the loop, because erasing the current element
    // would break the iteration.
    std::vector<std::string> gone;
    for (const auto& [key, node] : registry) {
        const March march = getMarchQueue(node);
        // A node is also dropped when its march has taken on another sprite id: a node stored
        // under "a" goes once the march reports "b". Beast keys also carry a heading, so they are
        // compared with a key built from that same heading.
        const std::string expected = march ? expectedMarchKey(key, march->getAnimationSpriteId()) : "";
        if (march && key == expected && isInProgress(*march) && meetsArea(*march)) continue;
        dropNode(node);
        gone.push_back(key);
    }
    for (const std::string& key : gone) registry.erase(key);
}

// Sets opacity afresh from the march's times on each frame. A node whose march is not found keeps
// its opacity.
template <class Registry>
void WorldMapAnimationLayer::fadeMarchNodes(Registry& registry) {
    for (const auto& [key, node] : registry) {
        if (const March march = getMarchQueue(node)) node->setOpacity(fadeOpacity(*march, now()));
    }
}

// For each registry the removal comes first, so that fading and moving are not spent on nodes of
// ended marches or of marches outside the area. The tile passes near the end only take effects
// away; new ones come from the pump.
void WorldMapAnimationLayer::update(float) {
    refreshFootprint();
    removeEndedMarchNodes(figures_);
    fadeMarchNodes(figures_);
    updateAnimationSpritePosition(figures_);
    removeEndedMarchNodes(labels_);
    fadeMarchNodes(labels_);
    updateAnimationSpritePosition(labels_);
    updateAttackAni();
    updateSpecialType11Ani();
    if (!headAvatarArmatures_.empty()) {
        removeEndedMarchNodes(headAvatarArmatures_);
        fadeMarchNodes(headAvatarArmatures_);
        updateAnimationSpritePosition(headAvatarArmatures_);
    }
    if (!headAvatarWidgets_.empty()) {
        removeEndedMarchNodes(headAvatarWidgets_);
        fadeMarchNodes(headAvatarWidgets_);
        updateAnimationSpritePosition(headAvatarWidgets_);
    }
    updateFire();
    updateSmoke();
    showDelayedAnimation();
}

// Tries the held-back marches again on each frame. An id stays in its set until its march is gone
// or no longer busy.
void WorldMapAnimationLayer::showDelayedAnimation() {
    const auto redraw = [this](Tasks& delayed, auto find, void (WorldMapAnimationLayer::*show)(const std::string&)) {
        Tasks kept;
        // Walks a copy, because the show call may put a march back among the delayed and so change
        // the set during the loop. The kept ids then replace the set as a whole.
        for (const std::string& id : Tasks(delayed)) {
            const March march = find(id);
            if (!march || !march->isBusy()) continue;
            kept.insert(id);
            (this->*show)(id);
        }
        delayed = std::move(kept);
    };
    redraw(
        delayedMyAnimations_,
        [](const std::string& id) { return GameUser::getInstance()->getMarchQueue(MarchQueue::getIdFromGlobalId(id)); },
        &WorldMapAnimationLayer::showMyAnimation);
    redraw(
        delayedOtherAnimations_,
        [](const std::string& id) { return WorldDataManager::getInstance()->getMapMarchData(id); },
        &WorldMapAnimationLayer::showOtherAnimation);
}
