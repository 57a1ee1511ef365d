#pragma once

#include <unordered_map>

#include "Classes/Logic/RequestValidator.h"

class EquipmentConfig;

/// The chosen materials of a forge, by material id.
using ChosenMaterials = std::unordered_map<int32_t, int32_t>;

/// An idle forge, the gold of the recipe, and chosen materials that meet it.
class EquipmentForgeValidator final : public RequestValidator {
public:
    EquipmentForgeValidator(int32_t equipmentId, ChosenMaterials materials)
        : EquipmentId_(equipmentId), Materials_(std::move(materials)) {}
    bool validate() override;

    PROPERTY(int32_t, EquipmentId);
    PROPERTY(ChosenMaterials, Materials);
};

/// The diamonds for the gold and time of the recipe, and chosen materials that meet it. A running job does not matter.
class EquipmentForgeImmediateValidator final : public RequestValidator {
public:
    EquipmentForgeImmediateValidator(int32_t equipmentId, ChosenMaterials materials, std::vector<int32_t> materialIds)
        : EquipmentId_(equipmentId), Materials_(std::move(materials)), MaterialIds_(std::move(materialIds)) {}
    bool validate() override;

    PROPERTY(int32_t, EquipmentId);
    PROPERTY(ChosenMaterials, Materials);
    PROPERTY(std::vector<int32_t>, MaterialIds);
    /// The price that validate() found.
    double getDiamond() const { return diamond_; }

private:
    double diamond_ = 0;
};

/// Whether the chosen counts, summed by material type, meet each count of the recipe.
bool chosenMaterialsMeet(const EquipmentConfig& row, const ChosenMaterials& materials);
