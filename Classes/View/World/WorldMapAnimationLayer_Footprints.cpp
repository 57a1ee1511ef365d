// The trails that marches leave on the map, and the flags on their targets.

#include <fmt/format.h>

#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/World/WorldFootprintBatchSprite.h"
#include "Classes/View/World/WorldMapAnimationLayer.h"
#include "Classes/View/World/WorldMapAnimationLayerSupport.h"

using namespace world_animation;

namespace {

// Draws the trail of a march as one or two strips on the footprint batch node and sets a single
// flag on each target. A march enters through showFootprint, which may hold it back, retunes
// strips it already has, and then picks the rule for own, friendly or other marches. Strips are
// registered in footprints_ and flags in flags_, both under the march's footprint sprite id, and a
// registered trail is not built twice. The two event handlers only mark a march. The next
// refreshFootprint drops its drawings and queues it to be drawn again, now whole or sliced.
constexpr float kFootprintStep = 15;
/// The view points of a sliced trail's ends.
constexpr float kSliceLength = 256;
/// Shorter enemy trails, in plane tiles, are drawn whole.
constexpr float kShortTrail = 8;
// Flags share spriteBatchNode_ with the march figures, which stand at 1003, so a figure passes
// over a flag.
constexpr int32_t kWorldMapAnimationFootprintsFlagZOrder = 200;

// Strip and flag both take their colour from here, so a march's flag matches its trail. Alpha is
// fixed at full.
engine::Color footprintColor(const MarchQueue& march) {
    const auto rgb = march.getFootprintColor();
    return {rgb[0], rgb[1], rgb[2], 255};
}

float footprintSpeed(MarchQueue& march) { return march.getSpeedRate() * 20; }

// Coordinates are cut to whole numbers, so an end of (12, 34, 0) gives "12_34_0". Marches to one
// tile therefore share a name, which is how showFlagAnimation finds rival flags.
std::string targetName(const MarchQueue& march) {
    const engine::Vec3 end = march.getEndVec3();
    return fmt::format("{}_{}_{}", static_cast<int32_t>(end.x), static_cast<int32_t>(end.y),
                       static_cast<int32_t>(end.z));
}

}  // namespace

// The hold test comes first, so a returning march inside its battle delay gets neither trail nor
// flag yet. Existing strips are retuned here because the three show methods leave a registered
// trail alone.
void WorldMapAnimationLayer::showFootprint(const March& march, MapAnimationType type) {
    if (holdBack(*march, false)) return;
    updateFootprint(march);
    switch (type) {
        case kMapAnimationSelf: showMyFootprint(march); break;
        case kMapAnimationFriend: showFriendFootprint(march); break;
        default: showOtherFootprint(march); break;
    }
}

// Retunes the strips under this march's key without rebuilding them. The speed comes from the
// march passed in, while the strip's own march decides whether the strip is still live and in
// view.
void WorldMapAnimationLayer::updateFootprint(const March& march) {
    const auto strips = footprints_.find(march->getFootprintSpriteId());
    if (strips == footprints_.end()) return;
    for (WorldFootprintBatchSprite* strip : strips->second) {
        const March owner = getMarchQueueByFootprint(strip);
        if (owner && isInProgress(*owner) && meetsArea(*owner)) strip->changeUpdatingSpeed(footprintSpeed(*march));
    }
}

void WorldMapAnimationLayer::showMyFootprint(const March& march) {
    if (!isInProgress(*march) || !march->canShowFootprint() || !march->isSelf()) return;
    // The flag is handled before the trail check, so a later call can still add or remove it once
    // the trail stands.
    showFlagAnimation(march);
    if (!footprints_.contains(march->getFootprintSpriteId())) showFullFootprint(march, kMapAnimationSelf);
}

void WorldMapAnimationLayer::showFriendFootprint(const March& march) {
    addOtherFootprint(march, kMapAnimationFriend, true);
}

void WorldMapAnimationLayer::showOtherFootprint(const March& march) {
    addOtherFootprint(march, kMapAnimationOther, false);
}

// The friendly argument must agree with the march's own relation, so a march sent here under the
// wrong type draws nothing.
void WorldMapAnimationLayer::addOtherFootprint(const March& march, MapAnimationType type, bool friendly) {
    if (!footprintBatchNode_ || !isInProgress(*march) || !march->canShowFootprint() || march->isSelf() ||
        march->isFriend() != friendly)
        return;
    showFlagAnimation(march);
    if (footprints_.contains(march->getFootprintSpriteId())) return;
    if (friendly) {
        showFullFootprint(march, type);
        return;
    }
    const float distance = MapViewArea::getAllServerTileFromTile(march->getStartVec3())
                               .distance(MapViewArea::getAllServerTileFromTile(march->getEndVec3()));
    // Any one of four conditions gives a whole trail: the player's setting, a distance under 8
    // (7.9 is whole, 8 is sliced), an earlier request to show it in full, or an attack aimed at
    // the player.
    const bool full = LocalDataManager::getInstance()->isShowWorldMapFootPrintAll() || distance < kShortTrail ||
                      showFullFootprints_.contains(march->getGlobalId()) ||
                      (march->isAttacking() && march->getTargetUserId() == GameUser::getInstance()->getId());
    if (full) {
        showFullFootprint(march, type);
    } else {
        showSlicedFootprint(march, type);
    }
}

// Returns null without a batch node or when the strip can't be created, so callers must test the
// result before registering it. Both slices of a trail carry the same data id, the key they share
// in footprints_.
WorldFootprintBatchSprite* WorldMapAnimationLayer::addFootprintStrip(MarchQueue& march, MapAnimationType type,
                                                                     engine::Vec2 from, engine::Vec2 to) {
    if (!footprintBatchNode_) return nullptr;
    auto* strip = WorldFootprintBatchSprite::create(from, to, kFootprintStep, footprintSpeed(march));
    if (!strip) return nullptr;
    strip->setColor(footprintColor(march));
    strip->setTag(type);
    strip->setDataIndex(march.getId());
    strip->setDataId(march.getFootprintSpriteId());
    footprintBatchNode_->addChild(strip);
    return strip;
}

void WorldMapAnimationLayer::showFullFootprint(const March& march, MapAnimationType type) {
    auto* strip = addFootprintStrip(*march, type, MapViewArea::getStartScreenPoint(*march),
                                    MapViewArea::getEndScreenPoint(*march));
    // The assignment replaces an entry without dropping its old strips, so callers check
    // footprints_ first.
    if (strip) footprints_[march->getFootprintSpriteId()] = {strip};
}

void WorldMapAnimationLayer::showSlicedFootprint(const March& march, MapAnimationType type) {
    const engine::Vec2 start = MapViewArea::getStartScreenPoint(*march);
    const engine::Vec2 end = MapViewArea::getEndScreenPoint(*march);
    const float length = start.distance(end);
    // A route of no length would divide by zero below.
    if (length <= 0) return;
    // On a route 1024 points long the share is 0.25, so the first strip covers points 0 to 256 and
    // the second 768 to 1024, with the middle left bare.
    const float share = kSliceLength / length;
    auto* first = addFootprintStrip(*march, type, start, start + (end - start) * share);
    auto* second = addFootprintStrip(*march, type, end + (start - end) * share, end);
    std::vector<WorldFootprintBatchSprite*> strips;
    for (auto* strip : {first, second}) {
        if (!strip) continue;
        strip->setTag(kMapAnimationOther);
        strip->setUseOpacity(1);
        strip->setUseReverse(strip == second ? 1 : 0);
        strips.push_back(strip);
    }
    // With no strip made, no entry is stored, so a later call can try again.
    if (!strips.empty()) footprints_[march->getFootprintSpriteId()] = strips;
}

void WorldMapAnimationLayer::showFlagAnimation(const March& march) {
    const std::string key = march->getFootprintSpriteId();
    const auto existing = flags_.find(key);
    // A march that may no longer show a flag loses the one it has, which makes this method the way
    // to take a flag down as well.
    if (!march->canShowFlag()) {
        if (existing != flags_.end()) {
            dropNode(existing->second);
            flags_.erase(existing);
        }
        return;
    }
    if (existing != flags_.end() || !spriteBatchNode_) return;

    // One flag stands on a target: that of the march that set out first.
    const std::string target = targetName(*march);
    std::string displaced;
    for (const auto& [otherKey, flag] : flags_) {
        if (flag->getName() != target) continue;
        const auto holder = WorldDataManager::getInstance()->getMapMarchData(flag->getDataId());
        // A flag whose march is gone neither blocks the new flag nor is displaced by it.
        if (!holder) continue;
        if (holder->getStartTime() < march->getStartTime()) return;
        // On equal starts the standing flag stays if its march has the shorter original total
        // time, or if the new march has the smaller UID.
        if (holder->getStartTime() == march->getStartTime()) {
            if (holder->getOriginalTotalTime() < march->getOriginalTotalTime()) return;
            if (march->getUID() < holder->getUID()) return;
        }
        displaced = otherKey;
    }
    // The removal waits until the loop is over, since erasing from flags_ inside it would
    // invalidate the iteration.
    if (!displaced.empty()) {
        dropNode(flags_[displaced]);
        flags_.erase(displaced);
    }

    auto* flag = ArmatureWidget::create("world_flag_map");
    flag->setPosition(MapViewArea::getViewPos(march->getEndVec3()));
    // The data id is the global id, by which the holder is looked up when another march wants this
    // target.
    flag->setDataId(march->getGlobalId());
    flag->setName(target);
    flag->play("world_flag");
    if (flag->getArmature()) {
        flag->setCascadeColorEnabled(true);
        flag->setColor(footprintColor(*march));
    }
    spriteBatchNode_->addChild(flag, kWorldMapAnimationFootprintsFlagZOrder);
    flags_[key] = flag;
}

void WorldMapAnimationLayer::refreshFootprint() {
    std::vector<std::string> keys;
    std::vector<std::string> rebuilt;
    for (const auto& [key, strips] : footprints_) {
        for (WorldFootprintBatchSprite* strip : strips) {
            const March march = getMarchQueueByFootprint(strip);
            // A changed sprite id also ends a trail, because the march would now be registered
            // under another key.
            const bool ended =
                !march || march->getFootprintSpriteId() != key || !isInProgress(*march) || !meetsArea(*march);
            const bool rebuild = march && !march->isSelf() && rebuildFootprints_.contains(march->getGlobalId());
            if (!ended && !rebuild) continue;
            dropNode(strip);
            // Keys are gathered and erased after the loop to keep the iteration valid. A sliced
            // trail adds its key twice, and the second erase does nothing.
            keys.push_back(key);
            if (rebuild) rebuilt.push_back(march->getGlobalId());
            removeMarchDrawings(key, march);
        }
    }
    for (const std::string& key : keys) footprints_.erase(key);
    for (const std::string& id : rebuilt) {
        // The mark is cleared only after the loop. Cleared earlier, the second strip of a sliced
        // trail would no longer see it and would stay on the map while its key was erased.
        rebuildFootprints_.erase(id);
        otherAnimationTasks_.insert(id);
    }
}

// Only marks the march: the first set makes addOtherFootprint choose a whole trail, the second
// makes refreshFootprint drop the present one. Own and friendly marches are refused because theirs
// are whole already.
void WorldMapAnimationLayer::onWorldShowFullFootprint(engine::Payload payload) {
    const auto march = WorldDataManager::getInstance()->getMapMarchData(try_get_string_value(paramsOf(payload), "id"));
    if (!march || !isInProgress(*march) || !march->canShowFootprint() || march->isSelf() || march->isFriend()) return;
    showFullFootprints_.insert(march->getGlobalId());
    rebuildFootprints_.insert(march->getGlobalId());
}

void WorldMapAnimationLayer::onWorldHideFullFootprint(engine::Payload payload) {
    const auto march = WorldDataManager::getInstance()->getMapMarchData(try_get_string_value(paramsOf(payload), "id"));
    if (!march || !isInProgress(*march) || !march->canShowFootprint() || march->isSelf() || march->isFriend()) return;
    // Without this entry the rebuilt trail is sliced again, unless another condition in
    // addOtherFootprint keeps it whole.
    showFullFootprints_.erase(march->getGlobalId());
    rebuildFootprints_.insert(march->getGlobalId());
}
