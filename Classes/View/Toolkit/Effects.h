#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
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
/// Effect ids and their values, in the order of their source.
using EffectValues = std::vector<std::pair<int32_t, double>>;
/// An owned equipment's effects and those of its gems, an id seen again adding to its first value; none for an
/// equipment that the player does not own.
EffectValues getOwnedEquipmentEffects(int32_t equipmentUid);
/// The effects of a magic formula ("id;value" items between "|"), each value rounded as the table shows it.
EffectValues getMagicFormulaEffects(int32_t formulaId);
/// The key of an effect view's title; empty for an unknown view.
std::string getEffectViewName(int32_t view);
