#pragma once

namespace engine {
class Scene;
}

namespace test {

/// A few blocks round the player's neighbours as the sandbox serves them, drawn by the world map's tile contents at
/// the map's zoom over a plain ground: cities with their lords' names and a shield, fields and monsters.
engine::Scene* createWorldDataSample();

}  // namespace test
