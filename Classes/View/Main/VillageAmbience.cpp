/*
 * Computes which of the city's animated figures are shown, where they stand or walk, and how they
 * look on the way. Configuration rows are filtered by time window and by the data they carry, and
 * one can be drawn by weight. Walking is advanced frame by frame through a PathWalker that the
 * caller keeps, and the returned PathStep feeds the opacity. Road routes and headings are worked
 * out separately from plain points and directions.
 */
#include "Classes/View/Main/VillageAmbience.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Constants/Time.h"
#include "Engine/Scene/Sprite.h"

namespace village {

bool isActive(const CityAnimationConfig& row, int64_t now) {
    // Both ends are excluded: for a window of 1000 to 2000, 1001 and 1999 are active, 1000 and
    // 2000 are not.
    return row.getStartTime() < now && now < row.getEndTime();
}

std::shared_ptr<CityAnimationConfig> activeRow(int32_t id) {
    const auto row = BuildingConfigManager::getInstance()->getCityAnimationConfig(id);
    return row && isActive(*row, server_timestamp()) ? row : nullptr;
}

bool isUsable(const CityAnimationConfig& row) {
    return !row.getArmatureNames().empty() && !row.getAnimationNames().empty() && !row.getPositionVector().empty();
}

bool isWalkable(const CityAnimationConfig& row) {
    if (!isUsable(row)) return false;
    const auto& points = row.getPositionVector();
    const size_t n = row.getAnimationNames().size();
    if (n < 2 || points.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        // The modulo also checks the closing segment from point n - 1 back to point 0, which
        // looping paths walk. Points beyond n are ignored.
        if (points[i].distance(points[(i + 1) % n]) <= 0) return false;
    }
    return true;
}

engine::Sprite* makeDecoration(const CityAnimationConfig& row) {
    if (row.getArmatureNames().empty() || row.getPositionVector().empty()) return nullptr;
    const std::string& name = row.getArmatureNames()[0];
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name + ".png");
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(engine::anchors::kMiddleBottom);
    sprite->setPosition(row.getPositionVector()[0]);
    sprite->setName(name);
    return sprite;
}

// A figure at y = 250 gets base - 250 and one at y = 100 gets base - 100, so the lower one has the
// greater depth value.
int32_t figureDepth(float y, int32_t base) { return base - static_cast<int32_t>(std::lround(y)); }

int32_t pickWeighted(const std::vector<WeightedEntry>& entries, float u) {
    double sum = 0;
    for (const WeightedEntry& entry : entries) sum += entry.weight;
    double running = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].counted) continue;
        running += entries[i].weight;
        // With weights 1, 2 (not counted) and 1 the sum is 4: u = 0.25 picks index 0, u = 0.5
        // picks index 2, and u = 0.75 asks for 3 while the running total ends at 2, so nothing is
        // chosen.
        if (u * sum <= running) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t pickCityAnimation(const std::vector<int32_t>& ids, int64_t now, float u,
                          const std::function<bool(const CityAnimationConfig&)>& counted) {
    std::vector<WeightedEntry> entries;
    std::vector<int32_t> kept;
    for (const int32_t id : ids) {
        const auto row = BuildingConfigManager::getInstance()->getCityAnimationConfig(id);
        if (!row || !isActive(*row, now)) continue;
        entries.push_back({row->getRate(), counted(*row)});
        // Grows in step with entries, so the chosen index leads back to its id although inactive
        // rows were skipped.
        kept.push_back(id);
    }
    const int32_t chosen = pickWeighted(entries, u);
    return chosen < 0 ? 0 : kept[static_cast<size_t>(chosen)];
}

PathStep walkPath(PathWalker& walker, const std::vector<engine::Vec2>& points, size_t n, float speed, float seconds,
                  bool oneWay) {
    PathStep step;
    step.index = walker.index;
    if (n < 2 || points.size() < n) return step;
    const size_t i = static_cast<size_t>(walker.index) % n;
    const engine::Vec2 a = points[i];
    const engine::Vec2 b = points[(i + 1) % n];
    const float length = a.distance(b);
    // A one-way path ends on point n - 1, so its last segment starts at n - 2 and the closing
    // segment is not walked.
    step.lastSegment = oneWay && i == n - 2;
    if (length <= 0) return step;
    walker.position += (b - a) * (speed * seconds / length);
    // Progress is measured from the segment's start, so the walker's position has to lie on the
    // segment that its index names. From (0, 0) to (100, 0), half a second at speed 50 gives 0.25.
    step.progress = walker.position.distance(a) / length;
    if (step.progress < 1) return step;
    if (step.lastSegment) {
        walker.position = points[0];
        walker.index = 0;
        step.outcome = PathStep::Restart;
    } else {
        // Any overshoot is dropped by landing exactly on the point, which keeps the next segment's
        // progress starting at 0.
        walker.position = b;
        walker.index = static_cast<int32_t>((i + 1) % n);
        step.outcome = PathStep::NextPoint;
    }
    step.index = walker.index;
    return step;
}

uint8_t walkOpacity(const PathStep& step) {
    // After a Restart the figure already stands on the first point, so it is opaque again although
    // progress is 1 or more. While moving, progress 0.25 gives 191.
    if (!step.lastSegment || step.outcome != PathStep::Moving) return 255;
    return static_cast<uint8_t>(std::clamp((1 - step.progress) * 255, 0.0f, 255.0f));
}

bool samePoint(engine::Vec2 a, engine::Vec2 b) {
    return std::abs(double(a.x) - b.x) < kRoadPointTolerance && std::abs(double(a.y) - b.y) < kRoadPointTolerance;
}

namespace {

struct PointOrder {
    bool operator()(engine::Vec2 a, engine::Vec2 b) const {
        // Zeroing the other coordinate compares one axis at a time within the tolerance, so the
        // set treats points that samePoint accepts as one.
        if (!samePoint({a.x, 0}, {b.x, 0})) return a.x < b.x;
        if (!samePoint({0, a.y}, {0, b.y})) return a.y < b.y;
        return false;
    }
};

}  // namespace

std::vector<engine::Vec2> findRoadRoute(engine::Vec2 start, engine::Vec2 target, const Roads& roads) {
    if (samePoint(start, target)) return {start};
    std::vector<std::vector<engine::Vec2>> paths{{start}};
    // Roads go both ways, so without the points already reached a search for an unreachable target would walk back
    // and forth for ever.
    std::set<engine::Vec2, PointOrder> reached{start};
    // Each round lengthens every open path by one road, so the first path to arrive uses the
    // fewest roads, whatever their length. Only road ends are joined or matched with the target,
    // not points in between.
    while (!paths.empty()) {
        std::vector<std::vector<engine::Vec2>> next;
        for (const auto& path : paths) {
            const engine::Vec2 end = path.back();
            std::map<int32_t, std::vector<engine::Vec2>> extensions;
            for (const auto& [id, road] : roads) {
                if (road.size() < 2) continue;
                if (samePoint(road.front(), end)) extensions[id] = road;
                if (samePoint(road.back(), end)) extensions[id] = {road.rbegin(), road.rend()};
            }
            for (const auto& [id, road] : extensions) {
                if (reached.contains(road.back())) continue;
                std::vector<engine::Vec2> extended = path;
                // The road's first point is the path's last, so it is skipped to avoid a doubled
                // point.
                extended.insert(extended.end(), road.begin() + 1, road.end());
                if (samePoint(extended.front(), extended.back())) continue;
                // Marked within the round, so only the first path to a junction carries on from
                // it.
                reached.insert(road.back());
                if (samePoint(extended.back(), target)) return extended;
                next.push_back(std::move(extended));
            }
        }
        paths = std::move(next);
    }
    return {};
}

int32_t walkHeading(engine::Vec2 direction) {
    const float length = direction.length();
    if (length <= 0) return 0;
    const engine::Vec2 unit = direction * (1 / length);
    // Turned by -90 degrees, so that up is 0.
    const engine::Vec2 turned{unit.y, -unit.x};
    const double degrees = std::atan2(turned.y, turned.x) * 180.0 / std::numbers::pi;
    const int32_t angle = static_cast<int32_t>(std::fmod(360.0 + degrees, 360.0));
    int32_t snapped = 0;
    for (int32_t heading = 0; heading <= 360; heading += 45) {
        // Whole degrees within 22 of a multiple of 45 cover the circle without gaps: 0 to 22 snap
        // to 0, 23 to 67 to 45, and 338 to 359 to 360, which ends as 0 too. Walking right gives
        // angle 270 and so heading 90.
        if (std::abs(angle - heading) <= 22) {
            snapped = heading;
            break;
        }
    }
    return snapped == 0 ? 0 : 360 - snapped;
}

}  // namespace village
