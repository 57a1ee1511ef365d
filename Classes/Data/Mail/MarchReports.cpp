/*
 * Builds the resource amounts and troop counts of march mails from their params on each call; the
 * camp report alone also keeps its last result in a member.
 */
#include "Classes/Data/Mail/MarchReports.h"

namespace {

ResourceInfo resourcesOf(const ValueMap& params, bool fallback) {
    ResourceInfo info;
    info.readResources(params, fallback);
    return info;
}

}  // namespace

ResourceInfo ResourceHelpReport::getResource() const { return resourcesOf(params(), true); }

ResourceInfo ResourceHelpReport::getTaxResource() const {
    ResourceInfo tax;
    tax.food = longInteger("food_tax");
    tax.gold = longInteger("gold_tax");
    tax.wood = longInteger("wood_tax");
    tax.iron = longInteger("iron_tax");
    tax.stone = longInteger("stone_tax");
    tax.readResources(params(), true);
    return tax;
}

ResourceInfo ResourceHelpArrived::getResource() const { return resourcesOf(params(), true); }

ResourceInfo ErrorResourceHelpReport::getResource() const { return resourcesOf(params(), false); }

// Reads "def_troops" again on every call and overwrites troop_; the caller gets a copy that later
// calls don't touch.
CountMap OccupiedCampReport::getTroop() {
    troop_ = counts("def_troops");
    return troop_;
}
