#pragma once

namespace engine {
class Scene;
}

namespace test {

/// Blocks of the player's kingdom as the sandbox serves them, drawn by the world map's tile contents at the map's
/// zoom over a plain ground: above, the neighbours' cities with their lords' names and a shield, fields and monsters;
/// below, the northern tower with its label.
engine::Scene* createWorldDataSample();

}  // namespace test
