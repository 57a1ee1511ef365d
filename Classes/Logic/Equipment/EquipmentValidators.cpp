/*
 * Checks a forge request against the recipe and the player's village before it is sent. Each
 * validate() looks up the recipe first and stops at the first failed condition, so the order of
 * the checks decides which message the player gets. Both validators share the material check.
 */
#include "Classes/Logic/Equipment/EquipmentValidators.h"

#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"

namespace {

constexpr char kBadEquipmentConfig[] = "equipment config invalid";
constexpr char kBadQueue[] = "equipment forge queue invalid";
constexpr char kTooFewMaterials[] = "W102008";

Village& village() { return *GameUser::getInstance()->getVillage(); }

}  // namespace

bool chosenMaterialsMeet(const EquipmentConfig& row, const ChosenMaterials& materials) {
    return row.isCoveredBy({materials.begin(), materials.end()});
}

bool EquipmentForgeValidator::validate() {
    const auto row = EquipmentConfig::getEquipmentConfig(EquipmentId_);
    if (!row) return fail(kBadEquipmentConfig);
    const auto queue = EquipmentDataManager::getInstance()->getEquipmentForgeQueue();
    // A missing queue and a busy one give the same message; the null test has to come first.
    if (!queue || queue->isBusy()) return fail(kBadQueue);
    // An exact amount is enough: with a price of 300, 300 gold passes and 299 fails.
    if (village().getGold() < row->getActualGold()) return fail(kTooLittle);
    if (!chosenMaterialsMeet(*row, Materials_)) return fail(kTooFewMaterials);
    return true;
}

bool EquipmentForgeImmediateValidator::validate() {
    const auto row = EquipmentConfig::getEquipmentConfig(EquipmentId_);
    if (!row) return fail(kBadEquipmentConfig);
    // Gold and time are both turned into diamonds, so neither the village's gold nor the queue is
    // checked here. The material ids affect the time but not the gold. The price is stored before
    // the comparison, so getDiamond() also has it after a refusal for too few diamonds.
    diamond_ = ItemConfig::diamondsForGoldAndTime(row->getActualGold(), row->getActualTime(MaterialIds_));
    if (village().getDiamond() < diamond_) return fail(kTooFewDiamonds);
    if (!chosenMaterialsMeet(*row, Materials_)) return fail(kTooFewMaterials);
    return true;
}
