#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>

#include "Classes/Constants/Record.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/Geometry.h"

class CityBuffData;
class MonsterDesc;
namespace com::protobuf::vrk {
class MapData_MapDataItem;
}

/// A beast that went with a troop stationed on a kingdom city.
struct TileDataBeastListData {
    int32_t id = 0;
    int32_t level = 0;
    int32_t quality = 0;
    /// The troop's owner.
    std::string uid;
};

/// A title that a tile's occupant holds in a kingdom.
struct TileDataKingdomTitle {
    int32_t title = 0;
    int32_t serverId = 0;
    auto operator<=>(const TileDataKingdomTitle&) const = default;
};

/// One tile of the world map as the server last told it: where it is, what stands there, who holds it, and whether the
/// map view must draw it again. Held shared by the world store and updated in place.
class TileData {
public:
    enum Type : int32_t {
        kNoTile = 0,
        kCity = 2,
        kCamp = 3,
        kFirstResource = 4,
        kDiamond = 8,
        kLastResource = 9,
        kOldMonster = 10,
        kKingdomCity = 11,
        kTrophy = 12,
        kMonster = 13,
        kWonder = 15,
        kLordQuest = 16,
        kLordQuestBoss = 17,
        /// Types above this are the further cells of an object that covers several tiles.
        kSubsidiary = 1000,
    };
    using Buffs = std::unordered_map<int32_t, std::shared_ptr<CityBuffData>>;

    static constexpr engine::Color PLAYER_COLOR{255, 0, 0};
    static constexpr engine::Color SELF_COLOR{14, 201, 115};
    static constexpr engine::Color FRIEND_COLOR{47, 99, 240};

    /// The tile's id on the plane of all kingdoms: the key of the world store.
    PROPERTY(int64_t, Id);
    PROPERTY(int32_t, UserServerId);
    /// The kingdom that the tile lies in.
    PROPERTY(int32_t, ServerId);
    PROPERTY(int32_t, X);
    PROPERTY(int32_t, Y);
    /// (x, y, server id).
    PROPERTY(engine::Vec3, Vec3);
    PROPERTY(Type, Type, kNoTile);
    /// The user id of whoever holds the tile; empty if nobody does.
    PROPERTY(std::string, Occupied);
    PROPERTY(std::string, OccupiedName);
    /// The occupier's alliance id.
    PROPERTY(std::string, OccupiedAlliance);
    /// The short name.
    PROPERTY(std::string, OccupiedAllianceName);
    PROPERTY(std::string, OccupiedAllianceFullName);
    PROPERTY(int32_t, Level);
    /// 1 or more while the tile is shielded.
    PROPERTY(int32_t, IsGuard);
    PROPERTY(int32_t, Head);
    /// When a reader last filled the record, in server milliseconds.
    PROPERTY(int64_t, UpdatedAt);
    /// The resources on the tile.
    PROPERTY(int32_t, WildValue);
    PROPERTY(int32_t, WildRSSID);
    /// Server milliseconds.
    PROPERTY(int64_t, WildGatherStartTime);
    /// The most that the current gatherer can take.
    PROPERTY(double, WildGatherValue);
    /// Per second.
    PROPERTY(double, WildGatherSpeed);
    PROPERTY(int32_t, ReinforceCount);
    PROPERTY(int32_t, ReinforceMax);
    PROPERTY(int64_t, Power);
    PROPERTY(int64_t, Kills);
    PROPERTY(int32_t, FlagShape);
    PROPERTY(int32_t, FlagColor);
    PROPERTY(int32_t, FlagIcon);
    /// Server milliseconds, as the next.
    PROPERTY(int64_t, AttackedTime);
    PROPERTY(int64_t, AttackTime);
    PROPERTY(int32_t, BeAttackAni);
    PROPERTY(int32_t, AttackAni);
    PROPERTY(int32_t, AttackedStatus);
    /// The TileDesc row.
    PROPERTY(int32_t, ResourceId);
    PROPERTY(int64_t, MonsterHealth);
    PROPERTY(int64_t, MonsterHealthMax);
    PROPERTY(int32_t, MonsterId);
    PROPERTY(int64_t, MonsterUpdateTime);
    PROPERTY(ValueMap, KillMonsterSkillRequired);
    PROPERTY(std::string, SkillTips);
    PROPERTY(std::string, CustomHead);
    PROPERTY(ValueMap, MonsterResearch);
    PROPERTY(int32_t, MonsterAttackStreak);
    PROPERTY(int64_t, MonsterBuffEndTime);
    PROPERTY(int32_t, MonsterEffect);
    PROPERTY(int32_t, MonsterEnergy);
    PROPERTY(bool, AllianceOpen);
    /// The map view marks the tile as captured.
    PROPERTY(bool, HasCapture);
    PROPERTY(int32_t, TowerLevel);
    PROPERTY(double, Bounty);
    PROPERTY(std::string, HeroName);
    PROPERTY(int32_t, HeroLevel);
    PROPERTY(int32_t, VipLevel);
    PROPERTY(int32_t, VipStatus);
    PROPERTY(int32_t, Privilege);
    /// What the map view compares with the state that it drew.
    PROPERTY(std::string, ClientSignature);
    /// One map per player's troop on a kingdom city.
    PROPERTY(ValueVector, KingdomTroops);
    PROPERTY(std::vector<TileDataBeastListData>, BeastList);
    PROPERTY(int32_t, KingdomTitle);
    PROPERTY(int32_t, IsFirstRequest);
    /// Sorted by title, then by kingdom.
    PROPERTY(std::vector<TileDataKingdomTitle>, KingdomTitles);
    PROPERTY(std::vector<int32_t>, UserCampIds);
    PROPERTY(int32_t, OriginalWorldServerId);
    PROPERTY(int32_t, ScoutEffectId);
    PROPERTY(int32_t, ScoutEffectValue);
    /// The map view removes the old drawing before it draws the tile again.
    PROPERTY(bool, ClearWhenAdd);
    /// 1 while the map view has not drawn the latest state. Only the view lowers it.
    PROPERTY(int32_t, NeedRefresh, 1);
    PROPERTY(int32_t, CityImage);
    /// The key that all cells of an object covering several tiles share.
    PROPERTY(std::string, UpdateUid);
    /// The wonder's WonderBattleConfig row.
    PROPERTY(int32_t, SOPId);
    PROPERTY(int32_t, WonderStatus);
    PROPERTY(int64_t, WonderStatusTime);
    PROPERTY(int64_t, WonderCloseTime);
    PROPERTY(int32_t, AvatarAttackAni);
    PROPERTY(int64_t, AvatarAttackTime);
    PROPERTY(int32_t, LordQuestId);

    TileData() = default;
    TileData(const TileData&) = delete;
    TileData& operator=(const TileData&) = delete;

    // Ids and positions. A position is (x, y, server id); its parts are rounded down.

    /// The tile's number within its kingdom, which requests send as "map_id".
    static int32_t generateOldId(int32_t x, int32_t y);
    static int64_t generateIdByAllServerTile(engine::Vec2 planePoint);
    /// 0 for a kingdom that has no place on the plane.
    static int64_t generateId(engine::Vec3 tile);
    static engine::Vec2 getAllServerTileById(int64_t id);
    /// The zero vector where no kingdom lies.
    static engine::Vec3 getTileById(int64_t id);
    static int32_t getServerIdById(int64_t id);
    static int32_t getXById(int64_t id);
    static int32_t getYById(int64_t id);
    /// Both allow one more than the map's size.
    static bool TileDataXIsValid(int32_t x) { return x >= 0 && x <= 512; }
    static bool TileDataYIsValid(int32_t y) { return y >= 0 && y <= 1024; }
    /// Whether the tile lies in another kingdom than the player's.
    static bool TileInOtherServer(engine::Vec3 tile);
    /// Whether the tile lies on the edge of its kingdom.
    static bool TileInBoundryLine(engine::Vec3 tile);

    // Readers. Each overwrites every field that its source defines, raises NeedRefresh where a value changes, and
    // rebuilds the signature.

    void fromMapData(const com::protobuf::vrk::MapData_MapDataItem& item);
    void fromValueMap(const ValueMap& tile);

    bool isCity() const { return Type_ == kCity; }
    bool isCamp() const { return Type_ == kCamp; }
    bool isOldMonsterType10() const { return Type_ == kOldMonster; }
    bool isKingdomCity() const { return Type_ == kKingdomCity; }
    bool isDraMonsterType13() const { return Type_ == kMonster; }
    bool isMonster() const { return Type_ == kOldMonster || Type_ == kMonster; }
    bool isNewLordQuestType() const { return Type_ == kLordQuest || Type_ == kLordQuestBoss; }
    bool isSubsidiary() const { return Type_ > kSubsidiary; }
    bool isResource() const;
    bool isMonsterResource() const;
    bool isSelf() const;
    bool isFriend() const;
    /// A dead monster whose death is no longer shown.
    bool isEmptyTile() const;

    engine::Color getTypeColor() const;
    /// Null unless the server sent one with the tile.
    std::shared_ptr<MonsterDesc> getMonsterDesc() const { return monsterDesc_; }
    /// A copy: at most one buff of each type.
    Buffs getBuffs() const;
    /// The first of the occupier's titles in that kingdom; 0 if none.
    int32_t getKingdomTitle(int32_t serverId) const;
    double getGatheredValue() const;
    /// What is left to gather, rounded up.
    int32_t getRemainValue() const;
    std::string getIconPath() const;
    std::string getWindowIcon() const;
    /// A name or a text key.
    std::string getTypeName() const;
    /// The side of the tile's object, in tiles.
    int32_t getTileSize() const;

private:
    struct Reader;

    void readPosition();
    void readTitles(std::vector<TileDataKingdomTitle> titles);
    void finishReading();

    Buffs buffs_;
    std::shared_ptr<MonsterDesc> monsterDesc_;
    /// Guards the buffs.
    mutable std::recursive_mutex mutex_;
};
