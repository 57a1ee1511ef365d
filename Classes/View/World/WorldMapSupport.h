#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Engine/Core/Geometry.h"

/// What the world map's views ask of the world and the player at every turn.
namespace world_map {

/// The server whose map is shown.
int32_t currentServerId();
/// A server whose configuration marks it as a battle server.
bool isBattleServer(int32_t serverId);
/// The player's kingdom on the world map.
int32_t playerServerId();
/// Whether the player has a city on the map, and where: (x, y, the player's world server id).
bool playerCity(engine::Vec3& tile);

/// The monster that the tutorial's world map steps point at.
inline constexpr char kGuideMonster[] = "monster_40010";
/// The part of the current tutorial step's area that names its target, when the step limits taps to a button and
/// names one; nothing otherwise.
std::optional<std::string> guideStepTarget();
/// Whether the current step's target is the guide's monster.
bool isMonsterGuideStep();

}  // namespace world_map
