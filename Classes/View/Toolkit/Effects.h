#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The bonus lines of equipment, gems, magic formulas and beasts: each an effect's name, its value as shown and its
// icon, from the effect table.

struct EquipmentEffectDesc {
    std::string name;
    std::string valueText;
    std::string icon;
};

/// An equipment of the configuration at one quality.
std::vector<EquipmentEffectDesc> getEquipmentEffectDescs(int32_t equipmentId, int32_t qualityIndex);
/// An owned equipment with its gems.
std::vector<EquipmentEffectDesc> getEquipmentEffectDescs(int32_t equipmentUid);
/// An owned equipment (none for uid -1) with the formula's effects added.
std::vector<EquipmentEffectDesc> getEquipmentMagicFormulaEffectDescs(int32_t equipmentUid, int32_t formulaId);
std::vector<EquipmentEffectDesc> getGemEffectDescs(int32_t gemId);
std::vector<EquipmentEffectDesc> getBeastEffectDescs(int32_t beastId);
/// The summed effects of the beasts, by effect name.
std::map<std::string, std::string> getBeastInWarEffect(const std::vector<int32_t>& beastIds);
/// The key of an effect view's title; empty for an unknown view.
std::string getEffectViewName(int32_t view);
