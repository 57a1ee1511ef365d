// Bows do not aim: each watches a shoot area and fires whenever the player or a live monster is inside it. The shoot
// area keeps what is inside it in its usable-unit map (bows and monsters under their unit ids, the player under "boy");
// the contact callbacks keep that list and fire the bows. A bullet out of play is hidden and parked below the stage.

#include <string>
#include <vector>

#include "Classes/Constants/Strings.h"
#include "Classes/Plugin/Value.h"
#include "Classes/View/MiniGame/MiniAction.h"
#include "Classes/View/MiniGame/MiniGameContactRules.h"
#include "Classes/View/MiniGame/MiniGameScene.h"
#include "Classes/View/MiniGame/MiniGameSprite.h"

using Rules = MiniGameScene::ContactRules;

namespace {

/// Where a bullet out of play waits, in points.
const engine::Vec2 kBulletParking{0, -500};

/// A bow without a firing action never fires and lets no bullet pass.
BulletFireAction* bowAction(const MiniGameSprite* bow) {
    return bow ? dynamic_cast<BulletFireAction*>(bow->getAction()) : nullptr;
}

/// The unit id of the bow's bullet: the first field of its action parameter.
int32_t bowBulletId(const MiniGameSprite* bow) {
    const PizzleUnitConfig::Ptr& row = bow->getConfig();
    if (!row) return 0;
    const std::vector<std::string> fields = string_split(row->getActionParam(), ";");
    return fields.empty() ? 0 : Value(fields[0]).asInt();
}

MiniGameSprite* bulletWithTag(const std::vector<MiniGameSprite*>& units, int32_t tag) {
    for (MiniGameSprite* unit : units)
        if (unit->getTag() == tag) return unit;
    return nullptr;
}

std::string areaKey(const MiniGameSprite* unit) { return std::to_string(unit->getId()); }

}  // namespace

void Rules::bulletHits(MiniGameScene& scene, const Pair& pair, const PairRow&) {
    MiniGameSprite* bullet = pair.first;
    MiniGameSprite* other = pair.second;
    auto park = [&] {
        bullet->setVisible(false);
        bullet->stopMove();
        scene.pendingPositions.emplace(bullet, kBulletParking);
    };
    const bool monster = other->getDataId() == "monster";
    if ((monster || other->getDataId() == "boy") && other->getState() != "dead") {
        // The victim leaves every shoot area before it dies, so that no bow fires at it again.
        const std::string key = monster ? areaKey(other) : "boy";
        for (MiniGameSprite* area : scene.sprites)
            if (area->getDataId() == "ShootArea") area->subUsableGameSprite(key);
        park();
        scene.setDeath(other, bullet);
        return;
    }
    // Bullets fly through shoot areas and dead units, and a bow lets its own bullets pass.
    if (other->getDataId() == "ShootArea" || other->getState() == "dead") return;
    if (other->getDataId() == "Bow") {
        if (bowAction(other) && bowBulletId(other) == bullet->getId()) return;
    }
    park();
}

namespace {

/// Fires the bow when its action allows a shot now and its bullet exists; the shot is used up either way.
void fireBow(game::map::InsertionOrdered<MiniGameSprite*, engine::Vec2>& pending,
             const std::vector<MiniGameSprite*>& units, MiniGameSprite* bow) {
    BulletFireAction* action = bowAction(bow);
    if (!action || !action->canFire()) return;
    if (MiniGameSprite* bullet = bulletWithTag(units, bowBulletId(bow))) {
        pending.emplace(bullet, bow->getPosition());
        bullet->onFire(bow);
    }
}

bool areaHoldsTarget(const MiniGameSprite* area) {
    for (const auto& [key, unit] : area->getUsableSprites())
        if (key == "boy" || (unit && unit->getDataId() == "monster")) return true;
    return false;
}

}  // namespace

void Rules::bowEntersArea(MiniGameScene& scene, const Pair& pair, const PairRow&) {
    MiniGameSprite* area = pair.first;
    MiniGameSprite* bow = pair.second;
    area->addUsableGameSprite(areaKey(bow), bow);
    MiniGameSprite* bullet = bulletWithTag(scene.sprites, bowBulletId(bow));
    if (!bullet || !areaHoldsTarget(area)) return;
    BulletFireAction* action = bowAction(bow);
    if (!action || !action->canFire()) return;
    scene.pendingPositions.emplace(bullet, bow->getPosition());
    bullet->onFire(bow);
}

void Rules::targetEntersArea(MiniGameScene& scene, const Pair& pair, const PairRow&) {
    MiniGameSprite* area = pair.first;
    MiniGameSprite* target = pair.second;
    const bool isPlayer = target->getDataId() == "boy";
    if (!isPlayer && target->getState() == "dead") return;
    area->addUsableGameSprite(isPlayer ? "boy" : areaKey(target), target);
    for (const auto& [key, unit] : area->getUsableSprites())
        if (unit && unit->getDataId() == "Bow") fireBow(scene.pendingPositions, scene.sprites, unit);
}

void Rules::areaLoses(const Touch& touch) {
    MiniGameSprite* a = touch.a;
    MiniGameSprite* b = touch.b;
    for (const char* kind : {"Bow", "monster", "boy"}) {
        if (!checkDataId(a, b, "ShootArea", kind)) continue;
        MiniGameSprite* area = getSpriteByDataId(a, b, "ShootArea");
        MiniGameSprite* unit = touch.other(area);
        area->subUsableGameSprite(unit->getDataId() == "boy" ? std::string("boy") : areaKey(unit));
        return;
    }
}
