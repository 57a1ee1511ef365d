#pragma once

#include <cstdint>

#include "Sandbox/Context.h"

// What the other features need of the warehouse (Warehouse.cpp): the amounts that it keeps from plunder.

namespace sandbox::warehouse {

/// The amount of a resource that the lord has set aside in the warehouse, which no plunder takes.
int64_t protectedAmount(Context& c, int32_t resource);

}  // namespace sandbox::warehouse
