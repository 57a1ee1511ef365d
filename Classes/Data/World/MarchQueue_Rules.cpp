/*
 * Sorts marches into families by their numeric type and derives from that what the player may do
 * with a march and see of it. The family table is folded at compile time into one bit mask per
 * type, so is() answers with a single lookup. The canShow and canUserComplete rules combine family
 * tests with single types, and their order matters where a type excluded by an early return also
 * belongs to a family accepted further down. getMarchType works from the other end and picks the
 * type for a new march from its target tile.
 */
#include <algorithm>
#include <initializer_list>

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Printf.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"

namespace {

using Family = MarchFamily;

struct FamilyCodes {
    Family family;
    std::initializer_list<int32_t> codes;
};

// Which march types belong to which family. The families overlap, and callers rely on each list as it stands.
constexpr FamilyCodes kFamilies[] = {
    {Family::Marching,
     {1, 2, 3, 4, 6, 18, 19, 24, 27, 28, 29, 31, 35, 36, 43, 44, 45, 60, 63, 64, 67, 70, 71, 78, 80, 82}},
    {Family::Attacking, {1, 2, 4, 18, 19, 24, 29, 31, 35, 36, 44, 45, 60, 63, 64, 67, 70, 71, 80, 82}},
    {Family::AttackReturning, {7, 8, 14, 20, 25, 37, 42, 65, 72, 77, 81, 83}},
    {Family::PersonalAttack, {2, 4, 24, 29, 31, 60, 67, 80, 82}},
    {Family::PersonalAttackReturning, {7, 25, 37, 72, 81, 83}},
    {Family::OffensiveMarching, {2, 4, 6, 18, 19, 27, 28, 29, 31, 35, 36, 43, 44, 45, 67, 70, 71, 78}},
    {Family::Scouting, {6, 27, 28, 43, 78}},
    {Family::ScoutReturning, {9}},
    {Family::Returning, {7, 8, 9, 10, 12, 14, 20, 23, 25, 26, 37, 41, 42, 65, 72, 76, 77, 81, 83}},
    {Family::Camping, {13}},
    {Family::GotoCamping, {1}},
    {Family::CampingReturning, {8}},
    {Family::Gathering, {3}},
    {Family::Collecting, {5}},
    {Family::GatherReturning, {10}},
    {Family::Helping, {11, 39, 74}},
    {Family::Helped, {21, 40, 75}},
    {Family::HelpReturning, {12, 41, 76}},
    {Family::Leader, {16, 18, 33, 35, 44, 61, 63, 68, 70}},
    {Family::Member, {15, 17, 19, 32, 33, 36, 45, 61, 62, 64, 66, 68, 69, 70, 71, 79}},
    {Family::TeamRally, {15, 16, 17, 32, 33, 34, 61, 62, 66, 68, 69, 70, 79}},
    {Family::TeamAttack, {18, 19, 35, 36, 63, 64, 70, 71}},
    {Family::TeamAttackReturning, {20, 42, 44, 45, 65, 77}},
    {Family::TeamRalliedByLeader, {16, 33, 61, 68}},
    {Family::TeamRalliedByMember, {17, 34, 62, 69}},
    {Family::TeamRallyByMember, {15, 32, 66, 79}},
    {Family::ResourceHelping, {22}},
    {Family::ResourceHelpReturning, {23}},
    {Family::MonsterAttacking, {24}},
    {Family::MonsterAttackReturning, {25}},
    {Family::HeroReleaseReturning, {26}},
    {Family::KingdomCityOccupying, {38}},
    {Family::WonderOccupying, {73}},
};

// Each code in the table must be below this, because the code is used as an array index. The
// highest one listed is 83.
constexpr int32_t kTypeCount = 128;

/// For each march type, one bit per family.
constexpr auto kFamilyBits = [] {
    std::array<uint64_t, kTypeCount> bits{};
    for (const FamilyCodes& family : kFamilies) {
        // Type 24 stands in the Marching, Attacking, PersonalAttack and MonsterAttacking rows, so
        // its mask ends up with four bits. A Family value must stay below 64 to fit the mask. As
        // this runs at compile time, a code or family out of range stops the build.
        for (const int32_t code : family.codes) bits[code] |= uint64_t{1} << static_cast<int>(family.family);
    }
    return bits;
}();

bool isOneOf(int32_t type, std::initializer_list<int32_t> codes) {
    return std::find(codes.begin(), codes.end(), type) != codes.end();
}

/// The player's alliance id; empty without one.
std::string marchQueueRulesOwnAllianceId() { return AllianceDataManager::getInstance()->getMyAllianceId(); }

// Two empty ids are not a match. Otherwise a player without an alliance would count as allied with
// every unheld tile.
bool sameAlliance(const std::string& alliance) {
    const std::string own = marchQueueRulesOwnAllianceId();
    return !alliance.empty() && !own.empty() && alliance == own;
}

/// The members' marches of a rally attack, which the player neither completes nor sees a route or flag of.
constexpr std::initializer_list<int32_t> kRallyAttackMembers = {19, 36, 45, 71};

}  // namespace

bool MarchQueue::is(Family family) const {
    // A type outside the table belongs to no family, and the check also keeps the index within the
    // array. Type 0 passes it but has no bits, so it yields false for each family.
    if (MarchType_ < 0 || MarchType_ >= kTypeCount) return false;
    return (kFamilyBits[MarchType_] >> static_cast<int>(family) & 1) != 0;
}

bool MarchQueue::isSelf() const { return UID_ == GameUser::getInstance()->getId(); }

bool MarchQueue::isFriend() const { return AllianceDataManager::getInstance()->hasAlliance() && sameAlliance(AID_); }

// The tests run from the most specific target to the most general, and the first match wins. The
// monster and lord quest types come first, so the holder's alliance has no influence on them.
MarchType MarchQueue::getMarchType(const TileData& tile) {
    const TileData::Type type = tile.getType();
    VERIFY(type != 1);  // no march goes to a tile of type 1
    switch (type) {
        case TileData::kMonster: return Type::kAttackBigMonster;
        case TileData::kLordQuestBoss: return Type::kAttackLordQuestBoss;
        case TileData::kLordQuest: return Type::kAttackLordQuestTile;
        default: break;
    }
    const bool allied = sameAlliance(tile.getOccupiedAlliance());
    if (tile.isKingdomCity()) return allied ? Type::kHelpKingdomCity : Type::kAttackKingdomCity;
    if (type == TileData::kWonder) return allied ? Type::kHelpWonder : Type::kAttackWonder;
    // This catches allied tiles of all remaining types. A city held by an ally gives kHelp, while
    // the same city held by a stranger goes on to kAttackCity, and an allied resource tile is
    // neither gathered nor attacked.
    if (allied) return Type::kHelp;
    switch (type) {
        case TileData::kNoTile: return Type::kNone;
        case TileData::kCity: return Type::kAttackCity;
        case TileData::kCamp: return Type::kAttackCamp;
        case TileData::kOldMonster: return Type::kAttackMonster;
        default: break;
    }
    // The test goes by the tile's TileDesc row, not by its type. With no occupier the march
    // gathers; otherwise it attacks whoever is there.
    if (tile.isResource() || tile.isMonsterResource())
        return tile.getOccupied().empty() ? Type::kGather : Type::kAttackResource;
    return Type::kGotoCamp;
}

bool MarchQueue::canUserComplete() const {
    // These four types are listed in the Marching family too, so they must be turned away before
    // the family tests.
    if (isOneOf(MarchType_, kRallyAttackMembers)) return false;
    return isMarching() || isHelping() || isTeamAttack() || isTeamRally() || isType(Type::kCollecting) ||
           isType(Type::kResourceHelp) || isReturning();
}

bool MarchQueue::canShowFootprint() const {
    if (isType(Type::kReturnFromAttack)) return true;
    // Type 64 is barred only here; the flag rule does not exclude it.
    if (isOneOf(MarchType_, kRallyAttackMembers) || MarchType_ == 64) return false;
    return isAttacking() || isAttackReturning() || isGathering() || isGatherReturning() || isHelping() ||
           isHelpReturning() || isType(Type::kResourceHelp) || isType(Type::kResourceHelpReturn) ||
           isType(Type::kReturnFromHeroRelease) || isTeamRallyByMember();
}

// Unlike the footprint and flag rules, this one has no exclusion for rally members, so type 19,
// listed under Attacking, is not turned away.
bool MarchQueue::canShowMarch() const {
    return isType(Type::kReturnFromAttack) || isAttacking() || isAttackReturning() || isHelping() ||
           isHelpReturning() || isType(Type::kReturnFromHeroRelease) || isTeamRallyByMember();
}

bool MarchQueue::canShowFlag() const {
    if (isType(Type::kReturnFromAttack)) return true;
    if (isOneOf(MarchType_, kRallyAttackMembers)) return false;
    return isAttacking() || isType(Type::kGather) || isType(Type::kResourceHelp) || isHelping() ||
           isTeamRallyByMember();
}

// The first match decides, as red, green and blue. An ally's march is green even if it targets the
// player, and red is left for attacks on the player by others.
std::array<uint8_t, 3> MarchQueue::getFootprintColor() const {
    if (isSelf()) return {100, 220, 255};
    if (isFriend()) return {120, 250, 170};
    if (isAttacking() && TargetUserId_ == GameUser::getInstance()->getId()) return {255, 0, 0};
    return {255, 190, 0};
}

std::string MarchQueue::getAnimationSpriteId() const {
    // The type and the isSelf and isFriend results are part of the id, so it changes when the
    // march turns back under another type or the player joins the owner's alliance.
    return string_printf("%s_%d_%d_%d_%d_%d_%d_%d_%d_%d_%d_%s_%s", UID_, Id_, MarchType_, int32_t{isSelf()},
                         int32_t{isFriend()}, StartServerId_, StartX_, StartY_, EndServerId_, EndX_, EndY_,
                         AllianceShortName_, Nickname_);
}
