#pragma once

#include <cstdint>

namespace game::forge {

/// Whether the fourth gem socket of equipment of this type (0 to 4) and core flag (0 or 1) is unlocked: the effect
/// that opens it has a value above 0. Any other type or flag gives false.
bool isFourthSocketOpen(int32_t equipmentType, int32_t coreFlag);

}  // namespace game::forge
