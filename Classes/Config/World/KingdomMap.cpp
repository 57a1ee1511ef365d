#include "Classes/Config/World/KingdomMap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kingdom_map {
namespace {

constexpr int64_t kIdsPerRow = 100000;
constexpr int32_t kKeys = 100 * kCellsPerSide;

/// The cells in the order of the odd kingdom ids 1, 3, 5..., and the kingdoms by cell key. It never changes.
struct Layout {
    std::vector<Cell> cells;
    std::array<int32_t, kKeys> kingdoms{};

    Layout() {
        Cell at{kCellsPerSide / 2, kCellsPerSide / 2};
        place(at);
        // Each ring goes up, right, down and left around the last cell, one step longer on each side than the last.
        for (int32_t side = 1;; side += 2) {
            const struct {
                int32_t steps, rowStep, colStep;
            } legs[] = {{side, -1, 0}, {side, 0, 1}, {side + 1, 1, 0}, {side + 1, 0, -1}};
            for (const auto& leg : legs) {
                for (int32_t step = 0; step < leg.steps; ++step) {
                    at = {at.row + leg.rowStep, at.col + leg.colStep};
                    if (!inGrid(at)) return;
                    place(at);
                }
            }
        }
    }

    static bool inGrid(Cell cell) {
        return cell.row >= 0 && cell.row < kCellsPerSide && cell.col >= 0 && cell.col < kCellsPerSide;
    }

    void place(Cell cell) {
        kingdoms[cellKey(cell)] = static_cast<int32_t>(cells.size()) * 2 + 1;
        cells.push_back(cell);
    }
};

const Layout& layout() {
    static const Layout kLayout;
    return kLayout;
}

/// Far beyond every kingdom, and far enough from the ends of int32_t that a kingdom's offset can be added to it.
constexpr float kFarOff = 1 << 24;

}  // namespace

int32_t floorToInt(float value) {
    if (std::isnan(value)) return static_cast<int32_t>(-kFarOff);
    return static_cast<int32_t>(std::floor(std::clamp(value, -kFarOff, kFarOff)));
}

std::optional<Cell> cellOf(int32_t serverId) {
    const auto& cells = layout().cells;
    if (serverId < 1 || serverId % 2 == 0 || (serverId - 1) / 2 >= static_cast<int32_t>(cells.size())) return {};
    return cells[(serverId - 1) / 2];
}

int32_t kingdomAt(Cell cell) { return Layout::inGrid(cell) ? layout().kingdoms[cellKey(cell)] : 0; }

bool isKnownTile(engine::Vec3 tile) {
    return isTile(floorToInt(tile.x), floorToInt(tile.y)) && cellOf(floorToInt(tile.z)).has_value();
}

engine::Vec2 planePoint(engine::Vec3 tile) {
    const auto cell = cellOf(floorToInt(tile.z));
    if (!cell) return {};
    return engine::Vec2(floorToInt(tile.x) + cell->col * kWidth, floorToInt(tile.y) + cell->row * kHeight);
}

engine::Vec3 tileAt(engine::Vec2 point) {
    const Cell cell{floorToInt(point.y) / kHeight, floorToInt(point.x) / kWidth};
    const int32_t kingdom = kingdomAt(cell);
    if (kingdom == 0) return {};
    return {point.x - static_cast<float>(cell.col * kWidth), point.y - static_cast<float>(cell.row * kHeight),
            static_cast<double>(kingdom)};
}

int64_t planeTileId(engine::Vec2 point) {
    return static_cast<int64_t>(std::floor(point.y)) * kIdsPerRow + static_cast<int64_t>(std::floor(point.x));
}

engine::Vec2 planePointOf(int64_t tileId) {
    return {static_cast<double>(tileId % kIdsPerRow), static_cast<double>(tileId / kIdsPerRow)};
}

}  // namespace kingdom_map
