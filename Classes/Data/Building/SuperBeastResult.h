#pragma once

#include <cstdint>

#include "Classes/Constants/Hook.h"

/// Celebrates a super beast that was just unlocked or whose quality was just raised: the result window, which the
/// view provides. `resultType` is a BuildingDataManager::BeastResult other than kNoWindow.
struct ShowSuperBeastResult : Hook<ShowSuperBeastResult, void(int32_t beastId, int32_t resultType)> {};
