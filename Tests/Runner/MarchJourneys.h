#pragma once

#include <optional>
#include <string>

#include "Engine/Core/Geometry.h"

namespace test {

/// The tile of the nearest monster that one march may attack ("monster"), or of the nearest free field ("field"), among
/// the tiles that the world model holds; none for another word or when there is none.
std::optional<engine::Vec3> nearestTarget(const std::string& what);

/// Opens the march setup on the nearest target of a kind, as the target's tile window does through the world
/// controller: "monster" (an attack), "field" (gathering), "rally" (a rally on the nearest city of a lord outside the
/// player's alliance) or "ally" (a reinforcement of a member of the player's alliance). Gives why it cannot, or
/// nothing.
std::string marchOnNearest(const std::string& what);

/// A tap on the tile remembers the march it would be, and its window's button asks the world controller for the march
/// setup; with `checkShield`, through the check of the player's shield first.
void marchOn(engine::Vec3 tile, bool checkShield);

/// Founds an alliance for the player, as the alliance screen's create button does; nothing if the player has one.
void foundAlliance();

/// Joins the alliance of that id, as the join button of an open alliance's page does; nothing if the player has one.
void joinAlliance(const std::string& allianceId);

}  // namespace test
