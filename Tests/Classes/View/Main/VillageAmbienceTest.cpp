#include "Classes/View/Main/VillageAmbience.h"

#include <gtest/gtest.h>

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Engine/Core/Random.h"

using engine::Vec2;

namespace {

TEST(VillageRoadsTest, RoutesFollowTheRoadsEitherWayAndEnd) {
    // A - B - C - D in a line, with a spur B - E, roads given in both directions.
    const Vec2 a{0, 0}, b{100, 0}, c{200, 0}, d{300, 0}, e{100, 100};
    const village::Roads roads{
        {1, {a, {50, 0}, b}},  // a road of three points
        {2, {c, b}},           // walked backwards from b
        {3, {c, d}},
        {4, {b, e}},
    };
    EXPECT_EQ(village::findRoadRoute(a, d, roads), (std::vector<Vec2>{a, {50, 0}, b, c, d}));
    EXPECT_EQ(village::findRoadRoute(d, a, roads), (std::vector<Vec2>{d, c, b, {50, 0}, a}));
    EXPECT_EQ(village::findRoadRoute(e, c, roads), (std::vector<Vec2>{e, b, c}));
    EXPECT_EQ(village::findRoadRoute(b, b, roads), (std::vector<Vec2>{b}));
}

TEST(VillageRoadsTest, AnUnreachableTargetEndsTheSearchWithoutARoute) {
    // A loop B - C - D - B and a dead end: walking back and forth must not go on for ever.
    const Vec2 a{0, 0}, b{100, 0}, c{200, 0}, d{150, 100};
    const village::Roads roads{{1, {a, b}}, {2, {b, c}}, {3, {c, d}}, {4, {d, b}}, {5, {c, b}}};
    EXPECT_TRUE(village::findRoadRoute(a, {999, 999}, roads).empty());
    EXPECT_TRUE(village::findRoadRoute({5, 5}, b, roads).empty());
    EXPECT_TRUE(village::findRoadRoute(a, b, {}).empty());
}

TEST(VillageWeightsTest, ChoicesFollowTheirWeights) {
    engine::Random::seed(7);
    const std::vector<village::WeightedEntry> entries{{1, true}, {3, true}};
    int32_t first = 0;
    constexpr int32_t kDraws = 4000;
    for (int32_t n = 0; n < kDraws; ++n) {
        const int32_t chosen = village::pickWeighted(entries, engine::Random::real(0, 1));
        ASSERT_TRUE(chosen == 0 || chosen == 1);
        first += chosen == 0;
    }
    EXPECT_NEAR(first / double(kDraws), 0.25, 0.03);

    // The edges of the draw, an entry that is summed but not walked, and nothing to choose from.
    EXPECT_EQ(village::pickWeighted(entries, 0), 0);
    EXPECT_EQ(village::pickWeighted(entries, 0.25f), 0);
    EXPECT_EQ(village::pickWeighted(entries, 0.26f), 1);
    EXPECT_EQ(village::pickWeighted({{1, false}, {1, true}}, 0.2f), 1);
    EXPECT_EQ(village::pickWeighted({{3, false}, {1, true}}, 0.9f), -1);
    EXPECT_EQ(village::pickWeighted({}, 0.5f), -1);
}

TEST(VillagePathsTest, OneWayPathsFadeOnTheirLastSegmentAndStartAgain) {
    const std::vector<Vec2> points{{0, 0}, {100, 0}, {100, 100}};
    village::PathWalker walker{points[0], 0};
    // 100 points at 50 a second: two seconds to a point.
    village::PathStep step = village::walkPath(walker, points, 3, 50, 1, true);
    EXPECT_EQ(step.outcome, village::PathStep::Moving);
    EXPECT_EQ(walker.position, Vec2(50, 0));
    EXPECT_EQ(village::walkOpacity(step), 255);
    step = village::walkPath(walker, points, 3, 50, 1, true);
    EXPECT_EQ(step.outcome, village::PathStep::NextPoint);
    EXPECT_EQ(step.index, 1);
    EXPECT_EQ(walker.position, points[1]);
    step = village::walkPath(walker, points, 3, 50, 1.5f, true);
    EXPECT_TRUE(step.lastSegment);
    EXPECT_EQ(village::walkOpacity(step), 63);  // a quarter left
    step = village::walkPath(walker, points, 3, 50, 1, true);
    EXPECT_EQ(step.outcome, village::PathStep::Restart);
    EXPECT_EQ(walker.index, 0);
    EXPECT_EQ(walker.position, points[0]);
}

TEST(VillagePathsTest, LoopingPathsWalkBackToTheirFirstPoint) {
    const std::vector<Vec2> points{{0, 0}, {100, 0}, {100, 100}};
    village::PathWalker walker{points[0], 0};
    std::vector<int32_t> visited;
    for (int32_t n = 0; n < 20 && visited.size() < 4; ++n) {
        const village::PathStep step = village::walkPath(walker, points, 3, 100, 0.5f, false);
        EXPECT_NE(step.outcome, village::PathStep::Restart);
        EXPECT_EQ(village::walkOpacity(step), 255);
        if (step.outcome == village::PathStep::NextPoint) visited.push_back(step.index);
    }
    EXPECT_EQ(visited, (std::vector<int32_t>{1, 2, 0, 1}));
}

TEST(VillagePathsTest, RowsThatCannotBeWalkedAreLeftOut) {
    const auto row = [](const std::string& asset, const std::string& position) {
        CityAnimationConfig::table().add({{"id", 90}, {"type", 2}, {"asset", asset}, {"position", position}});
        return BuildingConfigManager::getInstance()->getCityAnimationConfig(90);
    };
    EXPECT_TRUE(village::isWalkable(*row("w;w_90|w;w_270", "0;0|100;0")));
    // Fewer points than animations, a zero-length segment, and one point only.
    EXPECT_FALSE(village::isWalkable(*row("w;w_90|w;w_270|w;w_0", "0;0|100;0")));
    EXPECT_FALSE(village::isWalkable(*row("w;w_90|w;w_270|w;w_0", "0;0|100;0|100;0")));
    EXPECT_FALSE(village::isWalkable(*row("w;w_90", "0;0")));
    // A walker on a zero-length segment stays where it is.
    village::PathWalker walker{{5, 5}, 0};
    EXPECT_EQ(village::walkPath(walker, {{5, 5}, {5, 5}}, 2, 50, 1, false).outcome, village::PathStep::Moving);
    EXPECT_EQ(walker.position, Vec2(5, 5));
}

TEST(VillagePathsTest, HeadingsNameTheDirectionOfTheWalk) {
    const std::pair<Vec2, int32_t> cases[] = {
        {{1, 0}, 90},   {{0, -1}, 180}, {{-1, 0}, 270}, {{0, 1}, 0}, {{1, 1}, 45},
        {{1, -1}, 135}, {{-1, 1}, 315}, {{10, 1}, 90},  {{0, 0}, 0},
    };
    for (const auto& [direction, heading] : cases) {
        EXPECT_EQ(village::walkHeading(direction), heading) << direction.x << "," << direction.y;
    }
}

}  // namespace
