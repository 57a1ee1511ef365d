#pragma once

#include <cstdint>
#include <string>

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

/// One march, in plane units from the stretch's middle.
struct WorldMarchPlan {
    int32_t id = 1;
    /// 0 the player's, 1 an ally's, 2 anyone's.
    int32_t owner = 0;
    int32_t type = 4;
    engine::Vec2 from;
    engine::Vec2 to;
    std::string beast;
    int32_t avatar = 0;
    /// Of the whole march, and gone so far, in milliseconds.
    int64_t length = 120'000;
    int64_t elapsed = 40'000;
};

/// Releases every kind of march, as the sandbox's configuration does, for a client without a server.
void releaseAllMarchKinds();

/// The tile in the stretch's middle.
engine::Vec3 worldMarchesCentre();

/// Builds the stretch under `parent`, which covers the screen, at the map's zoom `scale`; without `ground`, the march
/// layer alone.
WorldMarches buildWorldMarches(engine::Node* parent, float scale = 1, bool ground = true);

/// Hands the world model a march of the plan; the player's also go to the player's list.
void addWorldMarch(const WorldMarchPlan& plan);
/// Hands it `count` marches of the player, its allies and others, of every kind, in every heading, all in view.
void addWorldMarches(int32_t count);

}  // namespace test
