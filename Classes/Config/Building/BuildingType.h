/*
 * Names the building types that the code treats specially, so that rules can compare against them.
 * Each value is also the base of a range of level ids in BuildingConfig, where the id is the type
 * plus the level, less one.
 */
#pragma once

#include <cstdint>

/// The building types that the code knows: the ids of BuildingDesc.
struct BuildingType {
    // Neighbouring types are at least 100 apart. A type can therefore have 100 levels before its
    // ids run into the next one: 100000 to 100099 here.
    static constexpr int32_t kHeadquarters = 100000;
    static constexpr int32_t kAcademy = 100100;
    static constexpr int32_t kWarehouse = 100200;
    static constexpr int32_t kWatchtower = 100300;
    static constexpr int32_t kBarracks = 100400;
    static constexpr int32_t kHospital = 100800;
    static constexpr int32_t kManor = 100900;
    static constexpr int32_t kHeroHall = 101000;
    static constexpr int32_t kEmbassy = 101100;
    static constexpr int32_t kTradeHall = 101200;
    static constexpr int32_t kWarHall = 101300;
    static constexpr int32_t kIronSmith = 101400;
    static constexpr int32_t kPrison = 101500;
    static constexpr int32_t kAltar = 101600;
    static constexpr int32_t kWall = 101700;
    // BuildingConfig::isResource counts this type, the iron mine, the sawmill and the quarry, but
    // not the manor.
    static constexpr int32_t kFarm = 101800;
    static constexpr int32_t kIronMine = 101900;
    static constexpr int32_t kSawmill = 102000;
    static constexpr int32_t kQuarry = 102500;
    static constexpr int32_t kGoldMine = 102600;
    static constexpr int32_t kCasino = 102700;
    static constexpr int32_t kGrave = 102800;
    // Its levels are opened by the player's largest purchase instead of by other buildings.
    static constexpr int32_t kGoldStore = 102900;
    static constexpr int32_t kBeastiary = 103100;
    static constexpr int32_t kShowroom = 103200;
    static constexpr int32_t kTemple = 103300;
    static constexpr int32_t kBlackMarket = 103400;
    static constexpr int32_t kAvatarHall = 103500;
    static constexpr int32_t kSecondBarracks = 103700;
    static constexpr int32_t kMagicHouse = 103800;
    /// The tame bull's pen: not a building of the catalogue, but its ring and its replies use this id.
    static constexpr int32_t kTameBull = 20211201;
};
