#pragma once

#include <cstdint>
#include <string>

/// A duration without its sign: 05:09, 01:05:09 or 2d 01:05:09.
std::string getTimeDiffDeviationString(int64_t seconds);
