#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Geometry.h"

/// A prerequisite in a research or skill tree: a science, building, item or skill, and its level or amount.
struct TreeLineCondition {
    int32_t id = 0;
    int32_t level = 0;

    bool operator==(const TreeLineCondition&) const = default;

    /// From "id;level|id;level". An entry without its second number is skipped.
    static std::vector<TreeLineCondition> getTreeLineConditions(std::string_view text);
};

/// A link from one node of a tree to another, and how it is drawn.
struct TreeLineDirection {
    /// The tree screens give the values their shapes. Those beyond kLastStraight are always bent.
    enum Direction : int32_t { kNone = 0, kLastStraight = 4 };

    int32_t id = 0;
    Direction direction = kNone;

    bool operator==(const TreeLineDirection&) const = default;

    /// From "id;direction|id;direction". An entry without its second number is skipped.
    static std::vector<TreeLineDirection> getTreeLineDirections(std::string_view text);
};

/// A line that joins one or more nodes of a tree to one or more others.
struct TreeLineInfo {
    /// A screen draws each key once.
    std::string key;
    std::vector<int32_t> startIds;
    std::vector<int32_t> endIds;
    /// Positions on the tree's grid.
    std::vector<engine::Vec2> startPoints;
    std::vector<engine::Vec2> endPoints;
    /// One for each end node; skill lines have none.
    std::vector<TreeLineDirection::Direction> directions;

    static bool isStraight(const engine::Vec2& a, const engine::Vec2& b) { return a.x == b.x || a.y == b.y; }
    static bool isUpDownStraight(const engine::Vec2& a, const engine::Vec2& b) { return a.y == b.y && a.x != b.x; }
    static bool isLeftRightStraight(const engine::Vec2& a, const engine::Vec2& b) { return a.x == b.x; }

    bool isSingle() const { return startIds.size() == 1 && endIds.size() == 1; }
    bool isStraight() const { return isUpDownStraight() || isLeftRightStraight(); }
    bool isUpDownStraight() const { return canBeStraight() && isUpDownStraight(startPoints[0], endPoints[0]); }
    bool isLeftRightStraight() const { return canBeStraight() && isLeftRightStraight(startPoints[0], endPoints[0]); }

private:
    bool canBeStraight() const;
};
