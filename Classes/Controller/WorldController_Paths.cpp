/*
 * Times marches and finds the bonuses that speed them up, tracing their paths through the war zone
 * circles and over kingdom borders. The time methods choose a speed and a bonus and pass both to
 * getMarchTimeWithWarZone(), which splits the path at the circle where needed and times the pieces
 * with getMarchTimeWithBuff(). A Vec3 holds a tile's x and y with its kingdom in z, while a Vec2
 * is a point on the plane the kingdoms share; plane() converts between them. The remaining methods
 * are small lookups for weights, march counts and tile kinds.
 */
#include <algorithm>
#include <cmath>

#include "Classes/Config/ConfigEffects.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Config/World/TMXConfig.h"
#include "Classes/Config/World/WorldConfigManager.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Controller/WorldControllerSupport.h"
#include "Classes/Controller/WorldCrossServerController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Battle/BattleManager.h"

using namespace world_support;

namespace {

// Centre of the war zone circle in a kingdom's own tile coordinates, which run from 0 to kLastX
// and from 0 to kLastY.
constexpr float kZoneCentreX = 256;
constexpr float kZoneCentreY = 512;
constexpr int32_t kLastX = 510;
constexpr int32_t kLastY = 1022;
/// How far outside a kingdom's edge the next kingdom's leg of a march begins.
constexpr float kBorderGap = 2;
/// More kingdoms than a march can cross: the plane is 99 cells wide.
constexpr int32_t kMostLegs = 2 * 99;

WorldCrossServerController& plane() { return *WorldCrossServerController::getInstance(); }

/// A march-speed divisor of the battle-server row; a missing or non-positive one leaves the speed as it is, so that a
/// row without it never divides by zero.
double divisor(const ValueMap& factors, const char* key) {
    const double value = try_get_double_value(factors, key);
    return value > 0 ? value : 1.0;
}

// Rounds up, so 16.2 seconds becomes 17 and a march with any duration at all takes at least one
// second.
int32_t wholeSeconds(double seconds) { return static_cast<int32_t>(std::ceil(seconds)); }

}  // namespace

// The result is in percent and `extra` is added in the same unit: 25 makes getMarchTimeWithBuff()
// divide the time by 1.25.
float WorldController::getScoutMarchBuff(float extra) {
    return static_cast<float>(getConfigEffectPercent({4080, 4087, 10011}) + extra);
}

float WorldController::getHeroMarchBuff(float extra) { return getScoutMarchBuff(extra); }

// Effect 10011 is left out while the lord is captured or dead, and 4084 counts only for a march
// that passes through the war zone.
float WorldController::getTradeMarchBuff(bool inWarZone, float extra) {
    std::vector<int32_t> ids{4080, 4087, 4081};
    const HeroController* hero = HeroController::getInstance();
    const bool lordAway = hero->isGeneralCaputured() || hero->isGeneralDeath();
    if (!lordAway) ids.push_back(10011);
    if (inWarZone) ids.push_back(4084);
    return static_cast<float>(getConfigEffectPercent(ids) + extra);
}

// Collects the effect ids for this kind of march in effectIds_, a member that is cleared and
// refilled on each call, then looks up their percent. A type the switch does not list gets the
// common effects alone.
float WorldController::getTroopMarchBuff(bool withLord, MarchType type, bool inWarZone, float extra) {
    effectIds_.clear();
    bool lordCounts = withLord;
    // Adds the effect of the march type, and its lord variant only when the lord rides along.
    const auto lordAdds = [&](int32_t effect, int32_t lordEffect) {
        effectIds_.push_back(effect);
        if (withLord) effectIds_.push_back(lordEffect);
    };
    switch (code(type)) {
        case 22:
        case 23:
            effectIds_.push_back(4081);
            // These two types receive effect 10011 below even when `withLord` is false.
            lordCounts = true;
            break;
        case 24:
        case 25: effectIds_.push_back(6050); break;
        case 3:
        case 10: lordAdds(4082, 10044); break;
        case 2:
        case 4:
        case 7:
        case 20:
        case 29:
        case 31:
        case 37:
        case 42:
        case 67:
        case 72:
        case 77: lordAdds(4083, 10042); break;
        case 15:
        case 32:
        case 79: effectIds_.push_back(4085); break;
        case 18:
        case 35:
        case 44:
        case 70: effectIds_.push_back(4086); break;
        default: break;
    }
    effectIds_.push_back(4080);
    effectIds_.push_back(4087);
    if (lordCounts) effectIds_.push_back(10011);
    if (inWarZone) effectIds_.push_back(4084);
    return static_cast<float>(getConfigEffectPercent(effectIds_) + static_cast<double>(extra));
}

// The march type, and with it the base speed, follows from the target tile. A type without a
// description gives 0 seconds.
int32_t WorldController::getScoutMarchTime(engine::Vec3 from, engine::Vec3 to, float extra) {
    const int32_t type = BattleManager::getInstance()->getScoutType(TileData::generateId(to));
    const auto desc = WorldConfigManager::getInstance()->getMarchDescByType(type);
    if (!desc) return 0;
    return wholeSeconds(
        getMarchTimeWithWarZone(from, to, static_cast<float>(desc->getSpeed()), getScoutMarchBuff(extra)));
}

// Needs the target tile in the cache and returns 0 without it. The base speed depends on what
// stands on that tile, but the bonus is taken for march type 24 whatever the target is.
int32_t WorldController::getHeroMarchTime(engine::Vec3 from, engine::Vec3 to, float extra) {
    const auto tile = cachedTile(to);
    if (!tile) return 0;
    const auto desc = WorldConfigManager::getInstance()->getMarchDescByType(code(MarchQueue::getMarchType(*tile)));
    if (!desc) return 0;
    const float bonus = getTroopMarchBuff(true, static_cast<MarchType>(24), isInWarZone(from, to), extra);
    return wholeSeconds(getMarchTimeWithWarZone(from, to, static_cast<float>(desc->getSpeed()), bonus));
}

int32_t WorldController::getTradeMarchTime(engine::Vec3 from, engine::Vec3 to, float extra) {
    const auto desc = WorldConfigManager::getInstance()->getMarchDescByType(22);
    if (!desc) return 0;
    const float bonus = getTradeMarchBuff(isInWarZone(from, to), extra);
    return wholeSeconds(getMarchTimeWithWarZone(from, to, static_cast<float>(desc->getSpeed()), bonus));
}

// The march type comes from the original tile data held by WorldDataManager, not from `to`, so
// that data has to match the target before this is called. Without it type 1 is used, which adds
// no effect of its own in getTroopMarchBuff().
int32_t WorldController::getTroopMarchTime(engine::Vec3 from, engine::Vec3 to, float speed, bool withLord,
                                           float extra) {
    const auto original = WorldDataManager::getInstance()->getOriginalTileData();
    const MarchType type = original ? MarchQueue::getMarchType(*original) : static_cast<MarchType>(1);
    const float bonus = getTroopMarchBuff(withLord, type, isInWarZone(from, to), extra);
    return wholeSeconds(getMarchTimeWithWarZone(from, to, speed, bonus));
}

// Distance is measured on the shared plane, and `kingdom` only selects the row of factors. With k1
// = 1, k2 = 2, distance 100, speed 10 and bonus 25 the time is 200 / 10 / 1.25 = 16 seconds. A
// kingdom without factors gives 0.
double WorldController::getMarchTimeWithBuff(engine::Vec2 from, engine::Vec2 to, float speed, float bonus,
                                             int32_t kingdom) {
    const ValueMap factors = marchDistanceOf(kingdom);
    if (factors.empty()) return 0;
    const double k1 = divisor(factors, "k1");
    const double k2 = try_get_double_value(factors, "k2");
    const float distance = from.distance(to);
    const float boost = bonus / 100.0F + 1.0F;
    const double time = (k2 * distance) / (k1 * speed) / boost;
    // A zero speed or a bonus of -100 % or less would give no finite time.
    if (!std::isfinite(time) || time < 0) return 0;
    return time;
}

double WorldController::getMarchTimeWithBuff(engine::Vec3 from, engine::Vec3 to, float speed, float bonus) {
    return getMarchTimeWithBuff(plane().getAllServerTile(from), plane().getAllServerTile(to), speed, bonus,
                                floorInt(from.z));
}

// Divides the speed by k5 inside the circle and by k6 outside it, then adds up the times of the
// path's pieces. The factors of the starting kingdom apply to the whole march, even after it has
// crossed into another one.
double WorldController::getMarchTimeWithWarZone(engine::Vec3 from, engine::Vec3 to, float speed, float bonus) {
    const int32_t kingdom = floorInt(from.z);
    const ValueMap factors = marchDistanceOf(kingdom);
    if (factors.empty()) return getMarchTimeWithBuff(from, to, speed, bonus);
    const double k5 = try_get_double_value(factors, "k5");
    const auto slowed = [&](double factor) { return static_cast<float>(speed / factor); };
    const float outside = slowed(divisor(factors, "k6"));
    // A k5 of 1 or less means the zone has no slowdown of its own, so the path need not be split.
    if (k5 <= 1) return getMarchTimeWithBuff(from, to, outside, bonus);
    const float inside = slowed(k5);
    // The circle is convex, so a march between two inside tiles of one kingdom never leaves it.
    // The kingdoms must match, because each has its own circle.
    if (isInWarZoneCircle(from) && isInWarZoneCircle(to) && floorInt(from.z) == floorInt(to.z)) {
        return getMarchTimeWithBuff(from, to, inside, bonus);
    }
    const MarchPath path = getMarchPointsWithWarZone(from, to);
    // Two points are just start and end, with no crossing between them, so the whole way is
    // outside.
    if (path.size() < 3) return getMarchTimeWithBuff(from, to, outside, bonus);
    double total = 0;
    for (size_t at = 0; at + 1 < path.size(); ++at) {
        // A piece lies inside only if both its ends are flagged. In a path flagged false, true,
        // true, false, only the middle piece runs at the inside speed.
        const bool in = path[at].inWarZone && path[at + 1].inWarZone;
        total += getMarchTimeWithBuff(path[at].position, path[at + 1].position, in ? inside : outside, bonus, kingdom);
    }
    return total;
}

// Uses the same path and the same both-ends rule as getMarchTimeWithWarZone(), so the war zone
// bonus and the inside speed agree on what counts as crossing the zone.
bool WorldController::isInWarZone(engine::Vec3 from, engine::Vec3 to) {
    if (isInWarZoneCircle(from) && isInWarZoneCircle(to) && floorInt(from.z) == floorInt(to.z)) return true;
    const MarchPath path = getMarchPointsWithWarZone(from, to);
    if (path.size() < 3) return false;
    for (size_t at = 0; at + 1 < path.size(); ++at) {
        if (path[at].inWarZone && path[at + 1].inWarZone) return true;
    }
    return false;
}

double WorldController::getForestRadius(int32_t kingdom) const {
    const auto row = BattleServerConfig::getBattleServerConfig(kingdom);
    return row ? row->getZoneR() : 0;
}

// Compares squared distances, and a tile exactly on the circle counts as inside. A kingdom without
// a row has radius 0, which leaves only the centre tile inside.
bool WorldController::isInWarZoneCircle(engine::Vec3 tile) const {
    const float dx = tile.x - kZoneCentreX;
    const float dy = tile.y - kZoneCentreY;
    const double radius = getForestRadius(floorInt(tile.z));
    return static_cast<double>(dx * dx + dy * dy) <= radius * radius;
}

bool WorldController::isInWarZoneCircle(engine::Vec2 point) const { return isInWarZoneCircle(plane().getTile(point)); }

bool WorldController::isSegmentIntersectBorders(engine::Vec2 a, engine::Vec2 b, const Borders& borders) const {
    return std::ranges::any_of(borders, [&](const std::vector<engine::Vec2>& border) {
        return border.size() >= 2 && engine::segmentIntersection(a, b, border[0], border[1]).has_value();
    });
}

// Returns the first hit in the order of `borders`, and a default point if there is none. Check
// isSegmentIntersectBorders() first, since that default cannot be told from a real hit.
engine::Vec2 WorldController::getIntersectPointOfBorders(engine::Vec2 a, engine::Vec2 b, const Borders& borders) const {
    for (const auto& border : borders) {
        if (border.size() < 2) continue;
        if (const auto point = engine::segmentIntersection(a, b, border[0], border[1])) return *point;
    }
    return {};
}

// Intersects the march with the circle, working relative to the circle's centre. The result runs
// from start to end, with the crossing points that lie on the way in between. Both tiles are taken
// to be in the kingdom of `from`.
MarchPath WorldController::getMarchPointsWithWarZoneInSameServer(engine::Vec3 from, engine::Vec3 to) {
    const int32_t kingdom = floorInt(from.z);
    const auto point = [&](double x, double y) {
        return plane().getAllServerTile({x, y, static_cast<double>(kingdom)});
    };
    const bool fromInside = isInWarZoneCircle(from);
    const bool toInside = isInWarZoneCircle(to);
    const MarchPath straight{{plane().getAllServerTile(from), false}, {plane().getAllServerTile(to), false}};
    if (fromInside && toInside) return {{straight[0].position, true}, {straight[1].position, true}};

    const double x1 = from.x - kZoneCentreX;
    const double y1 = from.y - kZoneCentreY;
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double radius = getForestRadius(kingdom);
    const double t = dx * dx + dy * dy;
    // Start and end are the same tile, and the divisions by `t` below would be by zero.
    if (t == 0) return straight;
    // The line through both tiles is dy * x - dx * y = d. Putting it into x² + y² = radius² gives
    // a quadratic in x with leading factor `t`, middle factor `b` and constant d² - radius² * dx².
    const double d = dy * x1 - dx * y1;
    const double b = -2 * dy * d;
    const double discriminant = b * b - 4 * t * (d * d - radius * radius * dx * dx);
    if (discriminant < 0 || (discriminant == 0 && !fromInside && !toInside)) return straight;

    const double xa = (-b - std::sqrt(discriminant)) / (2 * t);
    const double xb = (std::sqrt(discriminant) - b) / (2 * t);
    double ya = 0;
    double yb = 0;
    // For a vertical march dx is 0, so the heights come from the circle instead of the line. With
    // radius 100 and a march from (316, 512) to (316, 700), both roots are 60 and the heights are
    // 592 and 432; only 592 lies on the way.
    if (xa == xb) {
        ya = kZoneCentreY + std::sqrt(radius * radius - xa * xa);
        yb = kZoneCentreY - std::sqrt(radius * radius - xb * xb);
    } else {
        const double yaLine = (dy * xa - d) / dx;
        const double ybLine = (dy * xb - d) / dx;
        // A horizontal march takes its own y unchanged, because the range check below then accepts
        // that exact height and no other.
        if (yaLine == ybLine) {
            ya = yb = from.y;
        } else {
            ya = yaLine + kZoneCentreY;
            yb = ybLine + kZoneCentreY;
        }
    }

    MarchPath path{{plane().getAllServerTile(from), fromInside}};
    const double minX = std::min(from.x, to.x);
    const double maxX = std::max(from.x, to.x);
    const double minY = std::min(from.y, to.y);
    const double maxY = std::max(from.y, to.y);
    // The roots belong to the endless line, so crossings beyond the start or the end are dropped
    // here.
    for (const auto& [cx, cy] : {std::pair{xb + kZoneCentreX, yb}, std::pair{xa + kZoneCentreX, ya}}) {
        if (cx >= minX && cx <= maxX && cy >= minY && cy <= maxY) path.push_back({point(cx, cy), true});
    }
    path.push_back({plane().getAllServerTile(to), toInside});

    // The crossings are not added in travel order. Sorting along x, or along y for a vertical
    // march, in the direction of travel puts them right; being stable, it keeps the start first
    // and the end last when a crossing coincides with them.
    const bool byX = to.x != from.x;
    const bool ascending = byX ? to.x > from.x : to.y > from.y;
    std::stable_sort(path.begin(), path.end(), [&](const MarchPoint& p, const MarchPoint& q) {
        const float a = byX ? p.position.x : p.position.y;
        const float c = byX ? q.position.x : q.position.y;
        return ascending ? a < c : a > c;
    });
    return path;
}

// Cuts a march over the plane into one leg per kingdom it passes. getMarchPointsWithWarZone()
// reads only the two end points of each leg and works out the circle crossings again from those.
std::vector<MarchPath> WorldController::getMarchPointsWithDifferentServer(engine::Vec2 from, engine::Vec2 to) {
    std::vector<MarchPath> legs;
    engine::Vec2 start = from;
    // Each round either ends the march or starts the next leg in the next kingdom; the bound only stops a
    // degenerate layout from running on.
    for (int32_t round = 0; round < kMostLegs; ++round) {
        // A point in the gap between kingdoms can fall just off a kingdom's tiles, so it is pulled
        // back to the nearest valid one.
        const auto clampedTile = [](engine::Vec2 point) {
            engine::Vec3 tile = plane().getTile(point);
            tile.x = std::clamp(tile.x, 0.0F, static_cast<float>(kLastX));
            tile.y = std::clamp(tile.y, 0.0F, static_cast<float>(kLastY));
            return tile;
        };
        const engine::Vec3 fromTile = clampedTile(start);
        const engine::Vec3 toTile = clampedTile(to);
        const engine::Vec2 f = plane().getAllServerTile(fromTile);
        const engine::Vec2 t = plane().getAllServerTile(toTile);
        if (plane().isAllServerTileInSameServer(f, t)) {
            legs.push_back(getMarchPointsWithWarZoneInSameServer(plane().getTile(f), plane().getTile(t)));
            return legs;
        }
        const double kingdom = std::floor(fromTile.z);
        const auto corner = [&](int32_t x, int32_t y) { return plane().getAllServerTile({x * 1.0, y * 1.0, kingdom}); };
        const engine::Vec2 c0 = corner(0, kLastY);
        const engine::Vec2 c1 = corner(0, 0);
        const engine::Vec2 c2 = corner(kLastX, 0);
        const engine::Vec2 c3 = corner(kLastX, kLastY);
        const Borders inner{{c0, c1}, {c1, c2}, {c2, c3}, {c3, c0}};
        const engine::Vec2 o0{c0.x - kBorderGap, c0.y + kBorderGap};
        const engine::Vec2 o1{c1.x - kBorderGap, c1.y - kBorderGap};
        const engine::Vec2 o2{c2.x + kBorderGap, c2.y - kBorderGap};
        const engine::Vec2 o3{c3.x + kBorderGap, c3.y + kBorderGap};
        const Borders outer{{o0, o1}, {o1, o2}, {o2, o3}, {o3, o0}};
        // The march must cut both the kingdom's edge and the wider frame around it to reach a
        // neighbour. If it misses either, the rest becomes one straight leg.
        if (!isSegmentIntersectBorders(f, t, inner) || !isSegmentIntersectBorders(f, t, outer)) {
            legs.push_back({{f, isInWarZoneCircle(f)}, {t, isInWarZoneCircle(t)}});
            return legs;
        }
        const engine::Vec2 exit = getIntersectPointOfBorders(f, t, inner);
        const engine::Vec2 entry = getIntersectPointOfBorders(f, t, outer);
        legs.push_back({{f, isInWarZoneCircle(f)}, {exit, false}});
        if (plane().isAllServerTileInSameServer(entry, t)) {
            legs.push_back(getMarchPointsWithWarZoneInSameServer(plane().getTile(entry), plane().getTile(t)));
            return legs;
        }
        // The next leg starts on the outer frame, beyond the edge, so the next round looks up the
        // neighbour rather than this kingdom again.
        start = entry;
    }
    return legs;
}

// Joins the legs into one path. The hop from one kingdom's exit to the next one's entry becomes a
// piece of its own in the time sum.
MarchPath WorldController::getMarchPointsWithWarZone(engine::Vec3 from, engine::Vec3 to) {
    if (floorInt(from.z) == floorInt(to.z)) return getMarchPointsWithWarZoneInSameServer(from, to);
    MarchPath path;
    for (const auto& leg :
         getMarchPointsWithDifferentServer(plane().getAllServerTile(from), plane().getAllServerTile(to))) {
        if (leg.size() < 2) continue;
        const MarchPath part = getMarchPointsWithWarZoneInSameServer(plane().getTile(leg.front().position),
                                                                     plane().getTile(leg.back().position));
        path.insert(path.end(), part.begin(), part.end());
    }
    return path;
}

void WorldController::fixStartPosition(engine::Vec2& start, engine::Vec2 end, MarchQueue& march) {
    const auto p = static_cast<float>(march.getPositionParam());
    if (p >= 0 && p < 1) start = start + (end - start) * p;
}

double WorldController::getTrophyWeight() { return dataConfigValue("resource_weight", 6, 0); }

// Types count from 1 and map to columns that are not in order at the end: type 5 reads column 5
// and type 6 reads column 4. Unknown types weigh 0.
double WorldController::getResourceWeight(int32_t type) {
    if (weightColumns_.empty()) weightColumns_ = {0, 1, 2, 3, 5, 4};
    if (type < 1 || type > static_cast<int32_t>(weightColumns_.size())) return 0;
    return dataConfigValue("resource_weight", weightColumns_[type - 1], 0);
}

// Falls back to 1, so the result is always above zero.
double WorldController::getResourceWeightNew(int32_t resourceId) {
    const auto tier = ResourceTierConfig::getResourceTierConfig(resourceId);
    return tier && tier->getLoad() > 0 ? tier->getLoad() : 1.0;
}

int32_t WorldController::getResourceHelpMaxResouceNum() {
    constexpr int32_t kLeast = 5;
    return std::max(static_cast<int32_t>(dataConfigValue("max_num_4", 9, kLeast)), kLeast);
}

// Counts the marches under way, meaning busy and not yet past their end time, rather than the free
// places.
int32_t WorldController::getAvailableMarchQueueCount() {
    const auto marches = GameUser::getInstance()->getMarchQueues();
    const int64_t now = server_timestamp();
    return static_cast<int32_t>(std::ranges::count_if(marches, [&](const auto& entry) {
        return entry.second && entry.second->isBusy() && entry.second->getEndTime() >= now;
    }));
}

bool WorldController::isInForbiddenZone(engine::Vec3 tile) {
    const auto tmx = ConfigManager::getInstance()->getTMXConfig();
    return tmx && tmx->getTMXType(static_cast<int32_t>(tile.z), static_cast<int32_t>(tile.x),
                                  static_cast<int32_t>(tile.y)) == "stop";
}

// Reads the tile cache only, so a kingdom city that has not been loaded gives false.
bool WorldController::isInKingdomCityZone(engine::Vec3 tile) {
    const auto found = cachedTile(tile);
    return found && found->getType() == TileData::kKingdomCity;
}

bool WorldController::isInKingdomCitySpriteZone(engine::Vec3 tile) { return isInKingdomCityZone(tile); }

// Returns 0 for yes and -1 for no, so compare the result with 0 instead of using it as a truth
// value.
int32_t WorldController::isInKingdomBossZone(engine::Vec3 tile) {
    const auto found = cachedTile(tile);
    return found && found->getType() == TileData::kOldMonster ? 0 : -1;
}
