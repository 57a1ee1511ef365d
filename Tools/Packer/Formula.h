#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Tools/Packer/Error.h"

namespace packer {

/// Gives the value of a name in a formula, or nothing if the name is unknown.
using Lookup = std::function<std::optional<std::string>(const std::string& name)>;

/// Replaces each {formula} in `text` by its value. Placeholders such as {0} stay, and {{ gives one brace.
std::string expand(std::string_view text, const Lookup& lookup, const Position& at);

/// Writes a number with at most four decimals and no needless ones.
std::string formatNumber(double number);

}  // namespace packer
