#pragma once

#include "Classes/Data/Lord/HeroBuild.h"

/// One hero: its level, looks, points, energy, captivity and death, and what it wears and has learned. Times are
/// milliseconds.
class General : public HeroBuild {
public:
    using EquipmentInfo = ::EquipmentInfo;
    struct GeneralFigure {
        std::string lvupImage;
        std::string headImage;
    };

    RECORD(General);
    /// The player who owns the hero.
    FIELD(int32_t, TargetId, "target_id");
    FIELD(int32_t, HeroId, "hero_id");
    /// 0 in the city, 1 outside it, 2 captured, 3 dead.
    FIELD(int32_t, Status, "status");
    FIELD(int64_t, EXP, "exp");
    FIELD(int64_t, ExpMax, "exp_max");
    FIELD(int32_t, Level, "level");
    /// A row of the avatar hall.
    FIELD(int32_t, Head, "hero_head");
    FIELD(std::string, Name, "hero_name");
    FIELD(std::string, UpgradeItem, "upgrade_item");
    FIELD(int32_t, SkillPoint, "skill_point");
    FIELD(int32_t, MonsterPoint, "monster_point");
    /// Energy when PhysicalUpdateTime was taken; it grows by EnergySpeed a second up to PhysicalMax.
    FIELD(int32_t, Physical, "physical");
    FIELD(int32_t, PhysicalMax, "physical_max");
    FIELD(double, EnergySpeed, "energy_speed");
    /// Sent in seconds.
    FIELD(int64_t, CaptureTime, "capture_time");
    FIELD(int64_t, ExecuteTime, "execute_time");
    FIELD(int64_t, ReleaseTime, "release_time");
    FIELD(int64_t, ReviveStartTime, "revive_starttime");
    FIELD(int64_t, ReviveEndTime, "revive_endtime");
    FIELD(int64_t, PhysicalUpdateTime, "last_update_time");
    FIELD(double, Bounty, "bounty");
    FIELD(std::string, ArresterUID, "arrester_uid");
    FIELD(int32_t, ArresterX, "arrester_x");
    FIELD(int32_t, ArresterY, "arrester_y");
    FIELD(int32_t, ArresterServerId, "arrester_server_id");
    /// ArresterServerId unless the reply says otherwise.
    FIELD(int32_t, ArresterWorldServerId, "arrester_world_server_id");
    FIELD(int32_t, Active, "active");
    FIELD(std::string, ArresterNickname, "arrester_nickname");
    FIELD(std::string, ArresterAllianceShortName, "arrester_alliance_shortname");
    FIELD(int64_t, Power, "power");
    FIELD(int32_t, Execute, "execute");

    /// The items that rename the hero and change its portrait.
    static constexpr int32_t kRenameItem = 1000040;
    static constexpr int32_t kPortraitItem = 1000041;

    General() : HeroBuild("General") {}

    /// Changes only what the reply carries. The skills come separately: addSkillDatas with its "skill_tree".
    void fromValueMap(const ValueMap& map);
    ValueMap toValueMap() const { return {}; }

    std::string getIcon() const { return getGeneralIcon(Head_); }
    std::string getPicture() const { return getGeneralPicture(Head_); }

    /// The pictures of a portrait of the avatar hall; empty for one that it does not have.
    static std::string getGeneralIcon(int32_t head);
    static std::string getGeneralPicture(int32_t head);
    static int32_t getHeadsCount() { return 18; }
    /// The figures of the selectable portraits, 1 to getHeadsCount().
    static std::vector<GeneralFigure> getGeneralFigures();
};

/// A skill of the hero that GameUser holds for this player, or null.
std::shared_ptr<SkillData> getSkillData(const std::string& userId, int32_t skillId);
/// Puts on the player's own hero what an equipment reply says that it wears.
void addGeneralEquipment(const ValueMap& equipment);
