#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Plugin/Value.h"

// From a table's base number to the player's own. An effect that the player lacks adds nothing, and one that is listed
// twice counts twice.

double getConfigEffectPercent(const std::vector<int32_t>& effectIds);
double getConfigEffectValue(const std::vector<int32_t>& effectIds);

/// The three formulas below, over the summed percent of these effects.
double getConfigPositivePercentEffect(double value, const std::vector<int32_t>& effectIds);
double getConfigNegativePercentEffect(double value, const std::vector<int32_t>& effectIds);
double getConfigSpeedupPercentEffect(double value, const std::vector<int32_t>& effectIds);

double raisedByPercent(double value, double percent);
/// Rounded up, and negative beyond 100 percent.
double loweredByPercent(double value, double percent);
/// A duration at a speed that is higher by `percent`. A job never comes to a standstill: -100 and less count as -99.
double spedUpByPercent(double duration, double percent);

/// The content of the packaged file config/<name>.json, or a value of kind none.
Value getConfigValueFromJsonFile(const std::string& name);
