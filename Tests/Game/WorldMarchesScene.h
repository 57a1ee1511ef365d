#pragma once

#include <cstdint>

#include "Engine/Core/Geometry.h"

class WorldMapAnimationLayer;

namespace engine {
class Node;
}

namespace test {

/// A stretch of the world map's ground in kingdom 1, as the world map's background lays it out, with the march layer
/// and its four containers on it. The player is "9" of the alliance "a1"; the stretch's middle is on the screen's.
struct WorldMarches {
    engine::Node* map = nullptr;
    WorldMapAnimationLayer* layer = nullptr;
    engine::Node* sprites = nullptr;
    engine::Node* labels = nullptr;
    engine::Node* footprints = nullptr;
    engine::Node* avatars = nullptr;
};

/// Releases every kind of march, as the sandbox's configuration does, for a client without a server.
void releaseAllMarchKinds();

/// The tile in the stretch's middle.
engine::Vec3 worldMarchesCentre();

/// Builds the stretch under `parent`, which covers the screen.
WorldMarches buildWorldMarches(engine::Node* parent);

/// Hands the map `count` marches of the player, its allies and others, of every kind, in every heading, all in view.
void addWorldMarches(const WorldMarches& world, int32_t count);

}  // namespace test
