#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Engine/Core/Geometry.h"

class ArmatureWidget;
class CityAnimationConfig;
namespace engine {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace engine

/// The arithmetic of the city's moving figures, apart from the widgets that show them.
namespace village {

/// Whether the row is within its time window at server time `now` (milliseconds).
bool isActive(const CityAnimationConfig& row, int64_t now);
/// The row of the id while it is within its time window on the server's clock; null otherwise.
std::shared_ptr<CityAnimationConfig> activeRow(int32_t id);

/// The city-animation rows of the tamed bull-ox: its stall, its figure at work, its paths back and to the two piles,
/// and the piles.
enum OxRow : int32_t {
    kOxHome = 35720,
    kOxAtWork = 35721,
    kOxPathBack = 35722,
    kOxPathStone = 35723,
    kOxPathWood = 35724,
    kRockPile = 35725,
    kWoodPile = 35726,
};
/// A row that can be shown at all: an armature, animations and points.
bool isUsable(const CityAnimationConfig& row);
/// A row that can walk its points: usable, a point for every animation, at least two of them, and no segment of
/// length zero (which could not be walked). Other rows are left out.
bool isWalkable(const CityAnimationConfig& row);

/// A row's decoration: the sprite frame of its first armature name, standing on its first point and named after it;
/// null without the frame, the name or the point.
engine::Sprite* makeDecoration(const CityAnimationConfig& row);

/// The depth of a figure at height y among the buildings: lower on the map is in front.
int32_t figureDepth(float y, int32_t base = 1000010000);

/// A choice by weight: the sum is over `weights`, the walk counts only the `counted` ones (an entry left out of the
/// walk still adds to the sum), and the first at which u × sum reaches the running total wins. -1 when none does.
struct WeightedEntry {
    float weight = 0;
    bool counted = true;
};
int32_t pickWeighted(const std::vector<WeightedEntry>& entries, float u);
/// The same over city-animation rows: the sum over every active row, the walk over the active rows that `counted`
/// accepts. The chosen id, or 0.
int32_t pickCityAnimation(const std::vector<int32_t>& ids, int64_t now, float u,
                          const std::function<bool(const CityAnimationConfig&)>& counted);

/// A figure walking the points of a row, one animation to a point.
struct PathWalker {
    engine::Vec2 position;
    int32_t index = 0;
};

/// What one frame of walking did.
struct PathStep {
    enum Outcome { Moving, NextPoint, Restart };
    Outcome outcome = Moving;
    /// The point index after the step, and the animation to play on NextPoint or Restart.
    int32_t index = 0;
    /// Share of the present segment walked, before the step ended on a point.
    float progress = 0;
    /// Whether the segment walked was the last of a one-way path (from the next-to-last point to the last).
    bool lastSegment = false;
};

/// Walks `walker` along `points` (n of them are used, n the number of animations) at `speed` points per second.
/// Looping paths go on from the last point to the first; one-way paths (`oneWay`) jump back to the first at the end of
/// the last segment (Restart). Segments of length zero do not move.
PathStep walkPath(PathWalker& walker, const std::vector<engine::Vec2>& points, size_t n, float speed, float seconds,
                  bool oneWay);

/// The opacity of a walking figure: fading out along the last segment of a one-way path.
uint8_t walkOpacity(const PathStep& step);

/// Points on roads are the same when both coordinates differ by less than this.
constexpr double kRoadPointTolerance = 1e-7;
bool samePoint(engine::Vec2 a, engine::Vec2 b);

/// The roads, each a list of points walkable either way, by id.
using Roads = std::map<int32_t, std::vector<engine::Vec2>>;
/// The shortest route over the roads from `start` to `target` in road steps, or empty when the target cannot be
/// reached. No route passes a point twice, so the search ends on any network.
std::vector<engine::Vec2> findRoadRoute(engine::Vec2 start, engine::Vec2 target, const Roads& roads);

/// The heading of a figure walking along `direction`, for its animation name: 0 up, 90 right, 180 down, 270 left, and
/// the diagonals between.
int32_t walkHeading(engine::Vec2 direction);

}  // namespace village

/// The city's ambient figures, owned by the city view.
struct VillageAmbience {
    struct Walking {
        ArmatureWidget* widget = nullptr;
        village::PathWalker walker;
    };

    // Active ids by kind
    std::vector<int32_t> staticIds;
    std::vector<int32_t> movingIds;
    std::vector<int32_t> eagleIds;
    std::vector<int32_t> imageIds;
    std::vector<int32_t> randomIds;
    std::vector<int32_t> oxPathIds;
    std::vector<int32_t> oxImageIds;
    std::vector<int32_t> npcIds;

    std::map<int32_t, ArmatureWidget*> staticWidgets;
    std::map<int32_t, Walking> moving;
    std::map<int32_t, Walking> npcs;
    std::map<int32_t, Walking> oxMoving;
    /// The character walking to its event and its route.
    std::vector<std::vector<engine::Vec2>> roadPaths;
    int32_t randomId = 0;
    Walking random;
    village::Roads roads;

    float eagleInterval = 0;
    float eagleElapsed = 0;
    float randomInterval = 0;
    float randomElapsed = 0;
    bool initialised = false;
    bool staticShown = false;
    engine::ParticleSystem* clouds = nullptr;
};
