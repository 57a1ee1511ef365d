/*
 * Picks the animation names for a march: an avatar's own where it covers the march type, else the
 * row's male or female one.
 */
#include "Classes/Config/World/MarchDesc.h"

#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Config/TableDefinition.h"

template class Table<MarchDesc>;

namespace {

// Null both for a missing avatar and for one that does not cover the march type, so callers need a
// single test before falling back to the row.
AvatarHallConfig::Ptr avatarOfMarch(int32_t avatarId, int32_t marchType) {
    const auto avatar = AvatarHallConfig::getAvatarHallConfig(avatarId);
    return avatar && avatar->containsMarchType(marchType) ? avatar : nullptr;
}

}  // namespace

std::string MarchDesc::getMarchAnimatinName(bool male, bool /*failedBattle*/, int32_t avatarId) const {
    if (const auto avatar = avatarOfMarch(avatarId, Type_)) return avatar->getJson();
    return male ? ResourceMale_ : ResourceFemale_;
}

std::string MarchDesc::getAttackAnimatinName(bool male, int32_t avatarId) const {
    if (const auto avatar = avatarOfMarch(avatarId, Type_)) return avatar->getJsonAttack();
    return male ? BattleMale_ : BattleFemale_;
}
