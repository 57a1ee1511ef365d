#pragma once

namespace engine {
class Scene;
}

namespace test {

/// Marches of the player, an ally and others walking over the world map's ground in several headings, with their
/// trails, a city teleporting and a battle on a tile.
engine::Scene* createWorldMapAnimationSample();

}  // namespace test
