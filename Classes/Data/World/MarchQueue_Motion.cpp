/*
 * Works out where a march stands on its path at the current server time. Without a war-zone plan,
 * the path is measured in milliseconds at the first pace, and getVelocity tells how fast each span
 * between speed-ups consumes it. With a plan, the path is cut into stretches of their own pace,
 * and each speed-up replans what is left from the point reached. In both cases a battle animation
 * at the start delays the motion. Speeds are cached in the march, and its readers clear them when
 * new data arrives.
 */
#include <algorithm>
#include <cmath>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/World/KingdomMap.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Controller/WorldCrossServerController.h"
#include "Classes/Data/World/MarchQueue.h"

namespace {

using Plan = std::vector<WarZoneDecelerationInfo>;

/// The returns that begin with the battle they come from, and the column of "base_battle" with its length in seconds.
struct BattleAnimation {
    std::initializer_list<int32_t> types;
    int32_t column = 0;
};
constexpr BattleAnimation kBattleAnimations[] = {{{7, 20, 77, 37, 42, 72}, 1}, {{25}, 2}};

// The subtraction is done on whole numbers first: a float cannot hold a current millisecond
// timestamp exactly, but it holds differences up to 16,777,216 ms, over four hours, without loss.
float elapsed(int64_t from, int64_t to) { return static_cast<float>(to - from); }

/// The path length that a plan has covered at `now`.
double coveredLength(const Plan& plan, int64_t now) {
    double covered = 0;
    for (const WarZoneDecelerationInfo& stretch : plan) {
        // Skips stretches still to come and avoids dividing by a zero duration. With 4 tiles in
        // the first 1000 ms and 6 in the next 3000, the length at 2500 ms is 4 + 6 * 1500 / 3000 =
        // 7.
        if (stretch.startTime > now || stretch.duration <= 0) continue;
        const double spent = static_cast<double>(now - stretch.startTime);
        covered += spent >= stretch.duration ? stretch.distance : stretch.distance * spent / stretch.duration;
    }
    return covered;
}

/// The plan after a speed-up at `time`: the stretches done by then, the one under way cut there, and the rest of the
/// path from there planned anew over `remaining` milliseconds.
Plan replan(const Plan& plan, int64_t time, int64_t remaining, engine::Vec2 end, double factor) {
    Plan next;
    // Stays at the end if the speed-up comes after the last stretch, which leaves a path of no
    // length to plan.
    engine::Vec2 reached = end;
    for (const WarZoneDecelerationInfo& stretch : plan) {
        const double finish = static_cast<double>(stretch.startTime) + stretch.duration;
        if (finish <= static_cast<double>(time)) {
            next.push_back(stretch);
            continue;
        }
        const auto done = static_cast<double>(time - stretch.startTime);
        const float share = stretch.duration > 0 ? static_cast<float>(done / stretch.duration) : 0.0F;
        reached = stretch.from + (stretch.to - stretch.from) * share;
        // The part already walked keeps its old pace. A stretch of 8 tiles in 4000 ms, cut after
        // 1000, becomes 2 tiles in 1000 ms, and the new plan starts at that point.
        next.push_back({stretch.startTime, done, stretch.distance * share, stretch.from, reached});
        break;
    }
    Plan rest = getWarZoneDecelerationInfos(reached, end, factor, time, remaining);
    // Too few points for a plan, or no length, still need a stretch to the end, so the rest is one
    // straight line at an even pace.
    if (rest.empty()) rest.push_back({time, static_cast<double>(remaining), reached.distance(end), reached, end});
    next.insert(next.end(), rest.begin(), rest.end());
    return next;
}

}  // namespace

std::vector<WarZoneDecelerationInfo> getWarZoneDecelerationInfos(engine::Vec2 from, engine::Vec2 to, double factor,
                                                                 int64_t startTime, int64_t duration) {
    auto* plane = WorldCrossServerController::getInstance();
    std::vector<MarchPathPoint> points;
    for (const MarchPoint& point :
         WorldController::getInstance()->getMarchPointsWithWarZone(plane->getTile(from), plane->getTile(to))) {
        points.push_back({point.position, point.inWarZone});
    }
    return getWarZoneDecelerationInfos(points, factor, startTime, duration);
}

std::vector<WarZoneDecelerationInfo> getWarZoneDecelerationInfos(const std::vector<MarchPathPoint>& points,
                                                                 double factor, int64_t startTime, int64_t duration) {
    if (points.size() < 3) return {};
    // Both ends must lie in the zone; a stretch that crosses its border goes at the normal pace.
    const auto slowed = [&](size_t at) { return points[at].inWarZone && points[at + 1].inWarZone; };
    const auto length = [&](size_t at) { return points[at].point.distance(points[at + 1].point); };
    double weighted = 0;
    // Slowed tiles weigh more, so the shares add up to the given duration. Lengths of 2 and 3, the
    // second slowed by a factor of 2, weigh 2 + 6 = 8; of 8000 ms they get 2000 and 6000.
    for (size_t at = 0; at + 1 < points.size(); ++at) weighted += slowed(at) ? length(at) * factor : length(at);
    if (weighted <= 0) return {};
    Plan plan;
    int64_t start = startTime;
    for (size_t at = 0; at + 1 < points.size(); ++at) {
        double time = length(at) * static_cast<float>(duration);
        if (slowed(at)) time *= factor;
        plan.push_back({start, time / weighted, length(at), points[at].point, points[at + 1].point});
        // The next start is cut to whole milliseconds while the duration keeps its fraction, so
        // neighbouring stretches may overlap by less than a millisecond.
        start += static_cast<int64_t>(plan.back().duration);
    }
    return plan;
}

int64_t MarchQueue::getAnimationDuration() const {
    const auto row = ConfigManager::getInstance()->getDataConfig("base_battle");
    if (!row || Recall_ > 0) return 0;
    for (const BattleAnimation& animation : kBattleAnimations) {
        if (std::ranges::find(animation.types, MarchType_) != animation.types.end())
            return static_cast<int64_t>(row->getValue(animation.column) * 1000);
    }
    return 0;
}

float MarchQueue::getVelocity(int32_t index) {
    const auto& boosts = BoostInfo_.content;
    if (!VERIFY(index >= 0 && static_cast<size_t>(index) <= boosts.size()) || index == 0) return 1.0F;
    if (const auto cached = speedCache_.find(index); cached != speedCache_.end()) return cached->second;
    const int64_t end = getOriginalEndTime();
    float path = elapsed(boosts[0].first, end);  // in milliseconds at the first pace
    int64_t reduced = 0;
    // Takes off the path used up between earlier speed-ups, each span at its own pace. With an
    // original end of 10000 and cuts of 2000 at 4000 and 1000 at 6000, the first speed is 6000 /
    // 4000 = 1.5. For the second, 6000 - 2000 * 1.5 = 3000 of path remain for 1000 ms, which gives
    // 3.
    for (int32_t k = 1; k < index; ++k) path -= elapsed(boosts[k - 1].first, boosts[k].first) * getVelocity(k);
    for (int32_t k = 0; k < index; ++k) reduced += boosts[k].second;
    const float left = elapsed(boosts[index - 1].first, end) - static_cast<float>(reduced);
    float velocity = path / left;
    // A speed-up that takes all that is left, or more, ends the march: it keeps the pace it had.
    if (!(left > 0) || !std::isfinite(velocity) || velocity <= 0) velocity = getVelocity(index - 1);
    speedCache_[index] = velocity;
    return velocity;
}

float MarchQueue::getPositionPercent(engine::Vec3 start, engine::Vec3 end) {
    const int64_t battle = getAnimationDuration();
    const int64_t total = getOriginalTotalTime() - battle;
    if (total < 1) return 0;
    const int64_t now = server_timestamp();
    if (now >= EndTime_) return 1;
    // The plane points, as MapViewArea::getAllServerTileFromTile and getTileFromAllServerTile convert them.
    const engine::Vec2 from = kingdom_map::planePoint(start);
    const engine::Vec2 to = kingdom_map::planePoint(end);
    const int64_t begin = StartTime_ + battle;
    // Staying at 0 selects the plain calculation, as when the start kingdom has no battle-server
    // config.
    double factor = 0;
    if (const auto server = BattleServerConfig::getBattleServerConfig(static_cast<int32_t>(start.z)))
        factor = try_get_double_value(server->getMarchDistance(), "k5");
    Plan plan = factor > 0 ? getWarZoneDecelerationInfos(from, to, factor, begin, total) : Plan();
    const auto& boosts = BoostInfo_.content;
    double share = 0;
    if (plan.empty()) {
        double covered = 0;
        int64_t previous = begin;
        for (size_t k = 0; k < boosts.size(); ++k) {
            // Speed k holds up to speed-up k, counted from 0. With a total of 10000, a speed-up to
            // 1.5 at 4000 and the time now 6000, the march has covered 4000 + 1.5 * 2000 = 7000, a
            // share of 0.7.
            covered += getVelocity(static_cast<int32_t>(k)) * elapsed(previous, boosts[k].first);
            previous = boosts[k].first;
        }
        covered += getVelocity(static_cast<int32_t>(boosts.size())) * elapsed(previous, now);
        share = covered / static_cast<double>(total);
    } else {
        int64_t reduced = 0;
        for (const auto& [time, cut] : boosts) {
            // Cuts add up because the time left is measured from one fixed end. The speed-ups have
            // to be applied in order of time, as each replans the result of the one before.
            reduced += cut;
            plan = replan(plan, time, BoostInfo_.endTime - time - reduced, to, factor);
        }
        const double distance = from.distance(to);
        share = distance > 0 ? coveredLength(plan, now) / distance : 1;
    }
    // Rounding can push the share slightly over 1. There is no lower bound, so the negative share
    // before the march sets out is passed on.
    return static_cast<float>(std::min(share, 1.0));
}
