/*
 * Answers questions about a tile from its stored fields and the configuration tables. Conversions
 * between ids and positions are left to kingdom_map, while ownership tests compare the occupier
 * with the current user and alliance. Pictures, names and sizes are chosen by tile type first,
 * then looked up in the matching configuration row, with a fallback where the row is missing. Only
 * the buffs are read under the mutex.
 */
#include "Classes/Data/World/TileData.h"

#include <algorithm>
#include <cmath>

#include "Classes/Config/Lord/LordQuest.h"
#include "Classes/Config/World/CoordConfig.h"
#include "Classes/Config/World/KingdomMap.h"
#include "Classes/Config/World/MonsterDesc.h"
#include "Classes/Config/World/TileDesc.h"
#include "Classes/Config/World/WonderBattleConfig.h"
#include "Classes/Config/World/WorldCityConfig.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/User/GameUser.h"

namespace {

constexpr const char* kNoPicture = "map_resource_0000.png";
constexpr const char* kUnknown = "Unknown";
constexpr const char* kTrophyName = "S105004";

using kingdom_map::floorToInt;

std::string picture(const std::string& name) { return name + ".png"; }

}  // namespace

int32_t TileData::generateOldId(int32_t x, int32_t y) { return kingdom_map::tileNumber(x, y); }

int64_t TileData::generateIdByAllServerTile(engine::Vec2 planePoint) { return kingdom_map::planeTileId(planePoint); }

int64_t TileData::generateId(engine::Vec3 tile) { return kingdom_map::tileId(tile); }

engine::Vec2 TileData::getAllServerTileById(int64_t id) { return kingdom_map::planePointOf(id); }

// The id is first turned into a point on the plane of all kingdoms and then into (x, y, server
// id). The three getters below each repeat this and take one part.
engine::Vec3 TileData::getTileById(int64_t id) { return kingdom_map::tileAt(getAllServerTileById(id)); }

int32_t TileData::getServerIdById(int64_t id) { return floorToInt(getTileById(id).z); }

int32_t TileData::getXById(int64_t id) { return floorToInt(getTileById(id).x); }

int32_t TileData::getYById(int64_t id) { return floorToInt(getTileById(id).y); }

bool TileData::TileInOtherServer(engine::Vec3 tile) {
    return floorToInt(tile.z) != GameUser::getInstance()->getWorldServerId();
}

bool TileData::TileInBoundryLine(engine::Vec3 tile) {
    const int32_t x = floorToInt(tile.x);
    const int32_t y = floorToInt(tile.y);
    return x == 0 || x == kingdom_map::kWidth - 1 || y == 0 || y == kingdom_map::kHeight - 1;
}

// Row types 0 and 2 count here, 1 and 3 in isMonsterResource, so a tile is never both. Without a
// row for ResourceId_ both are false.
bool TileData::isResource() const {
    const auto desc = TileDesc::getTileDesc(ResourceId_);
    return desc && (desc->getType() == 0 || desc->getType() == 2);
}

bool TileData::isMonsterResource() const {
    const auto desc = TileDesc::getTileDesc(ResourceId_);
    return desc && (desc->getType() == 1 || desc->getType() == 3);
}

bool TileData::isSelf() const { return Occupied_ == GameUser::getInstance()->getId(); }

bool TileData::isFriend() const {
    // The empty check keeps an unheld tile from matching a player whose own alliance id is empty.
    return !OccupiedAlliance_.empty() && OccupiedAlliance_ == AllianceDataManager::getInstance()->getMyAllianceId();
}

bool TileData::isEmptyTile() const {
    const int32_t animation = WorldController::getInstance()->getTileAnimationStatus(Id_);
    // The tile stays non-empty until its animation status is back to 0. A kMonster tile is not
    // covered, whatever its health.
    return Type_ == kOldMonster && MonsterHealth_ <= 0 && animation == 0;
}

engine::Color TileData::getTypeColor() const {
    if (isSelf()) return SELF_COLOR;
    return isFriend() ? FRIEND_COLOR : PLAYER_COLOR;
}

TileData::Buffs TileData::getBuffs() const {
    // The readers clear and refill the map under the same mutex, so a copy never shows it half
    // built. The copy shares the buff objects themselves.
    std::lock_guard lock(mutex_);
    return buffs_;
}

int32_t TileData::getKingdomTitle(int32_t serverId) const {
    // The list is sorted by title, so if a kingdom occurs twice with titles 5 and 2, the result is
    // 2.
    const auto found = std::ranges::find(KingdomTitles_, serverId, &TileDataKingdomTitle::serverId);
    return found == KingdomTitles_.end() ? 0 : found->title;
}

double TileData::getGatheredValue() const {
    if (Occupied_.empty()) return 0;
    const auto elapsed = static_cast<double>(server_timestamp() - WildGatherStartTime_);
    // Speed is per second and elapsed time in milliseconds, hence the factor 0.001. A speed of 2
    // over 30000 ms gives 60, which a WildGatherValue_ of 50 cuts to 50. The outer max returns 0
    // when the start time lies ahead of the server clock.
    return std::max(std::min(WildGatherSpeed_ * 0.001 * elapsed, WildGatherValue_), 0.0);
}

int32_t TileData::getRemainValue() const {
    // With 100 on the tile and 59.4 gathered, 40.6 is left and 41 is returned. If more was
    // gathered than the tile holds, the result is 0.
    return static_cast<int32_t>(std::ceil(std::max(WildValue_ - getGatheredValue(), 0.0)));
}

std::string TileData::getIconPath() const {
    if (Type_ == kCity) {
        return WorldController::getInstance()->getStrongholdImage(const_cast<TileData&>(*this));
    }
    if (Type_ == kCamp) return "map_encamp.png";
    if (isResource() || isMonsterResource()) {
        // ResourceId_ may name a row while the type is something else, so this branch is tried
        // before the old monster and wonder pictures.
        const auto desc = TileDesc::getTileDesc(ResourceId_);
        return desc ? picture(desc->getIcon()) : kNoPicture;
    }
    if (Type_ == kOldMonster) return monsterDesc_ ? picture(monsterDesc_->getImage()) : kNoPicture;
    if (Type_ == kWonder) {
        const auto wonder = WonderBattleConfig::getWonderBattleConfig(SOPId_);
        return wonder ? picture(wonder->getImage()) : kNoPicture;
    }
    return kNoPicture;
}

std::string TileData::getWindowIcon() const {
    static constexpr const char* kResourceIcons[] = {"icon_worldmap_res1", "icon_worldmap_res2", "icon_worldmap_res3",
                                                     "icon_worldmap_res4", "icon_worldmap_res5", "icon_worldmap_res4"};
    // The level is clamped to the range 1 to 20: level 0 uses picture 1 and level 25 picture 20.
    if (Type_ == kCity) return "icon_worldmap_city" + std::to_string(std::clamp(Level_, 1, 20));
    if (Type_ == kCamp) return "icon_worldmap_camp";
    // Types 4 to 9 map to indexes 0 to 5, so the array needs one entry for each type in that
    // range. Type 9 gives index 5, which shares its picture with type 7.
    if (Type_ >= kFirstResource && Type_ <= kLastResource) return kResourceIcons[Type_ - kFirstResource];
    return "";
}

std::string TileData::getTypeName() const {
    if (Type_ == kCamp) return "301200";
    if (Type_ >= kFirstResource && Type_ <= kLastResource) {
        const auto desc = TileDesc::getTileDesc(ResourceId_);
        return desc ? desc->getNameStr() : kTrophyName;
    }
    if (Type_ == kTrophy) return kTrophyName;
    if (isMonster()) return monsterDesc_ ? monsterDesc_->getName() : kUnknown;
    return kUnknown;
}

int32_t TileData::getTileSize() const {
    // -1 stands for an unknown size and is still passed to getFootprintSide. A wonder or quest
    // without a row keeps it, but a monster without a description fails its own condition and goes
    // on to the TileDesc lookup.
    int32_t size = -1;
    if (Type_ == kWonder || Type_ == kKingdomCity) {
        const auto wonder = WonderBattleConfig::getWonderBattleConfig(SOPId_);
        size = wonder ? wonder->getSize() : -1;
    } else if (Type_ == kCity) {
        size = WorldCityConfig::getCitySize(Level_);
    } else if (isMonster() && monsterDesc_) {
        size = monsterDesc_->getSize();
    } else if (isNewLordQuestType()) {
        const auto quest = LordQuestId_ >= 1 ? LordQuest::getLordQuestDescByLordQuestId(LordQuestId_) : nullptr;
        if (quest) size = string_to_long(quest->getLQ_ObjectSize());
    } else if (const auto desc = TileDesc::getTileDesc(ResourceId_)) {
        size = desc->getSize();
    }
    return CoordConfig::getFootprintSide(size);
}
