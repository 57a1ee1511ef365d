#pragma once

#include <cstdint>
#include <optional>

#include "Engine/Core/Geometry.h"

/// The arithmetic of tiles within one kingdom, and of the plane on which all kingdoms lie side by side.
namespace kingdom_map {

inline constexpr int32_t kWidth = 512;
inline constexpr int32_t kHeight = 1024;
/// The kingdom's city stands in the middle of the kingdom.
inline constexpr int32_t kCityX = kWidth / 2;
inline constexpr int32_t kCityY = kHeight / 2;

constexpr bool contains(int32_t x, int32_t y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }

/// Tiles exist only where x and y are both even or both odd.
constexpr bool isTile(int32_t x, int32_t y) { return contains(x, y) && x % 2 == y % 2; }

/// A tile's number within its kingdom or template.
constexpr int32_t tileNumber(int32_t x, int32_t y) {
    constexpr int64_t kNumbersPerRow = 2000;
    return static_cast<int32_t>(x + y * kNumbersPerRow);
}

/// A coordinate rounded down. A reply may hold any number: one that is no number, or lies beyond every kingdom, comes
/// out at a place that is no tile, and a kingdom's offset can still be added to it.
int32_t floorToInt(float value);

/// The plane is a grid of kingdom cells, this many on a side.
inline constexpr int32_t kCellsPerSide = 99;

struct Cell {
    int32_t row = 0;
    int32_t col = 0;
    constexpr bool operator==(const Cell&) const = default;
};

/// The key of a cell: row * 100 + col.
constexpr int32_t cellKey(Cell cell) { return cell.row * 100 + cell.col; }

/// The cell of a kingdom. Only odd ids have one: kingdom 1 in the middle, the others in rings around it.
std::optional<Cell> cellOf(int32_t serverId);
/// The kingdom in a cell, or 0.
int32_t kingdomAt(Cell cell);

/// Whether a tile (x, y, server id) exists: x and y of one parity, within a kingdom that has a cell.
bool isKnownTile(engine::Vec3 tile);

/// The plane point of a tile (x, y, server id), components rounded down; (0, 0) for a kingdom without a cell.
engine::Vec2 planePoint(engine::Vec3 tile);
/// The tile (x, y, server id) at a plane point, fractions kept; (0, 0, 0) where no kingdom lies.
engine::Vec3 tileAt(engine::Vec2 point);

/// The 64-bit id of the tile at a plane point: y * 100000 + x, of the parts rounded down.
int64_t planeTileId(engine::Vec2 point);
/// The 64-bit id of a tile (x, y, server id); 0 for a kingdom without a cell.
inline int64_t tileId(engine::Vec3 tile) { return planeTileId(planePoint(tile)); }
/// The plane point of a tile id.
engine::Vec2 planePointOf(int64_t tileId);

}  // namespace kingdom_map
