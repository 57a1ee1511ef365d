#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Geometry.h"

class TileData;
class WorldMapBackgroundLayer;

namespace test {

/// The world map of the running main scene while it is shown; null otherwise.
WorldMapBackgroundLayer* shownWorld();

/// What keeps the terrain round the screen centre from being whole: a block not drawn yet, a tile whose ground is
/// missing, or a block still waiting for its data. Empty when all nine blocks are drawn and filled.
std::string unfilledWorld(WorldMapBackgroundLayer& world);

/// Whether the world map draws one of these at least: "shield" (over a tile), "march" (a march's figure) or
/// "teleport" (a city moving away). Nothing for another word.
std::optional<bool> worldShows(WorldMapBackgroundLayer& world, const std::string& what);

/// The tile of the same kingdom nearest to `tile` whose data passes `wanted`, among the tiles that the world model
/// holds.
std::optional<engine::Vec3> nearestTile(engine::Vec3 tile, const std::function<bool(const TileData&)>& wanted);

/// Where the figure of a march is drawn on the screen: one of the player's own, or of another lord; none if no such
/// march is in view.
std::optional<engine::Vec2> marchOnScreen(WorldMapBackgroundLayer& world, bool own);
/// Where the middle of a tile is drawn on the screen.
engine::Vec2 tileOnScreen(WorldMapBackgroundLayer& world, engine::Vec3 tile);

/// A tile of the world map that a player may tap: where its middle is drawn on the screen, and what stands on it
/// ("tile of a monster", "empty tile").
struct ShownTile {
    engine::Vec3 tile;
    engine::Vec2 point;
    std::string what;
};

/// The tiles whose middle the world map shows where a tap reaches it, while it stands still: clear of the menus' strips
/// and of every widget over the map that takes touches. Each tile once, an object of several tiles by the tile that its
/// window opens for, from the top of the screen down and from the left.
std::vector<ShownTile> shownTiles(WorldMapBackgroundLayer& world);

/// The city of another lord nearest to the tile, among the tiles that the world model holds.
std::optional<engine::Vec3> nearestOtherCity(engine::Vec3 tile);

}  // namespace test
