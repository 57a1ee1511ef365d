#include "Classes/View/Building/NewIronSmith/EquipmentSockets.h"

#include <array>

#include "Classes/Config/ConfigEffects.h"

namespace {

constexpr int32_t kSocketTypeCount = 5;

/// The effect that opens the fourth socket, by equipment type: for core equipment, and for the rest.
struct FourthSocketEffects {
    int32_t core;
    int32_t plain;
};
constexpr std::array<FourthSocketEffects, kSocketTypeCount> kFourthSocketEffects{{
    {83, 88},
    {80, 85},
    {81, 86},
    {82, 87},
    {84, 89},
}};

}  // namespace

namespace game::forge {

bool isFourthSocketOpen(int32_t equipmentType, int32_t coreFlag) {
    if (equipmentType < 0 || equipmentType >= kSocketTypeCount || (coreFlag != 0 && coreFlag != 1)) return false;
    const FourthSocketEffects& effects = kFourthSocketEffects[static_cast<size_t>(equipmentType)];
    return static_cast<int64_t>(getConfigEffectValue({coreFlag == 1 ? effects.core : effects.plain})) > 0;
}

}  // namespace game::forge
