#pragma once

#include <cstdint>
#include <string>

#include "Engine/Core/Color.h"

class MarchQueue;

namespace engine {
class Node;
}

/// What the parts of the world map's animation layer share.
namespace world_animation {

/// The server's clock, in milliseconds, that every march position and countdown of the layer reads.
int64_t now();

/// The key under which a registry keeps a drawing of a march whose sprite key is `spriteKey`: the sprite key itself,
/// or for a beast "beast_" + the heading stored in `key` + "_" + the sprite key.
std::string expectedMarchKey(const std::string& key, const std::string& spriteKey);
/// Whether a registry key names a beast.
bool isBeastKey(const std::string& key);
/// Fades a march in over its first second and out over its last.
uint8_t fadeOpacity(const MarchQueue& march, int64_t now);
/// Stops a node and takes it off its parent.
void dropNode(engine::Node* node);

/// How long a returning march is held back after a battle on a tile (first) and on a monster (second), in
/// milliseconds.
struct BattleDelays {
    int32_t tile = 0;
    int32_t monster = 0;
};
BattleDelays battleDelays();

/// The three integers of "r|g|b"; white where the text has fewer.
engine::Color colorFromText(const std::string& text);

}  // namespace world_animation
