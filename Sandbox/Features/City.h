#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Sandbox/Context.h"

// What the other features need of the city (City.cpp, Resources.cpp): its resources and its buildings.

namespace sandbox::city {

/// The resources as the tables' cost cells name them ("600001;500|600003;400").
enum Resource : int32_t { kStone = 600000, kWood, kIron, kFood, kGold, kDiamonds };

/// The refusal code of a cost that the player cannot pay.
constexpr int32_t kNotEnoughResources = 2;

/// What the player has of one resource now, production included.
int64_t amount(Context& c, int32_t resource);
/// Adds an amount, or takes it when negative (never below 0), and pushes "pr".
void give(Context& c, int32_t resource, int64_t amount);
/// Takes a cost cell `times` over, and pushes "pr"; refuses with kNotEnoughResources if any part is short.
void pay(Context& c, const std::string& costs, int64_t times = 1);

struct Building {
    int64_t id = 0;
    int32_t type = 0;
    int32_t level = 0;
    int32_t pos = 0;
};
/// The buildings that stand, finished or not, in the order of their ids.
std::vector<Building> buildings(Context& c);
/// Shortens the job of any queue in player["queue"] (building, research, training, trap, hospital) by `seconds`,
/// finishing it when that is all it had left; false if no queue has this id or it is idle.
bool speedUp(Context& c, int64_t queueId, int64_t seconds);

/// The highest level of a building type that the player has finished, 0 without one.
int32_t level(Context& c, int32_t buildingType);

}  // namespace sandbox::city
