#pragma once

#include <cstdint>
#include <vector>

#include "Classes/Plugin/Value.h"

/// The tables of which the server releases only some rows. Until it has sent a table's list, none is released.
enum class Released {
    Hero,
    HeroBoost,
    CityBoost,
    ArmDesc,
    Temple,
    GearSet,
    BuildingSheet,
    AvatarHall,
    ScienceDesc,
    ScienceConfig,
    VipDesc,
    QuestDetail,
    PlayerStats,
    AllianceStats,
    AllianceManage,
    AllianceRank,
    More,
    Leaderboard,
    Notice,
    GcmPush,
    MarchDesc,
    KingdomWarTitleDesc,
    Tmx,
    CityConfig,
    BlackMarket,
    Auction,
    Equipment,
    GroupVs,
    SuperBeast,
    SuperBeastLv,
    Checkin,
    BpShop,
    BpLeaderboard,
    MagicFormula,
    SearchConfig,
};

/// The ids that the server has released, table by table. Safe from any thread.
class ReleasedIds {
public:
    static bool contains(Released table, int32_t id);
    /// In ascending order, except where the server's order matters: see kStores.
    static std::vector<int32_t> get(Released table);
    static void set(Released table, const ValueVector& ids);
    /// Replaces the ids of each table that the configuration push names.
    static void setFromPush(const ValueMap& push);
};
