#pragma once

#include <unordered_map>

#include "Classes/Constants/Record.h"

class CityBuffData;

/// A kingdom title that a lord holds.
struct LordInfoKingdomTitle {
    int32_t kingdomTitle = 0;
    int32_t worldServerId = 0;
    int32_t titleType = 0;

    void fromValueMap(const ValueMap& map);
};

/// A lord's battle and help figures, and the ranks they earn. A reply that has them gives all of them.
class LordStatistics {
    RECORD(LordStatistics);
    FIELD(int64_t, BattleWin, "battle_win");
    FIELD(int64_t, BattleFail, "battle_fail");
    FIELD(int64_t, AttackWin, "attack_win");
    FIELD(int64_t, AttackFail, "attack_fail");
    FIELD(int64_t, DefenseWin, "defense_win");
    FIELD(int64_t, DefenseFail, "defense_fail");
    FIELD(double, BattleRate, "battle_rate");
    FIELD(int64_t, Scout, "scout");
    FIELD(int64_t, Kills, "kills");
    FIELD(int64_t, DestroyTrap, "destroy_trap");
    FIELD(int64_t, LoseTroop, "lose_troop");
    FIELD(int64_t, LoseTrap, "lose_trap");
    FIELD(double, BattleTroopRate, "battle_troop_rate");
    FIELD(int64_t, EnterHospitalTroop, "enter_hospital_troop");
    FIELD(int64_t, EnterEnemyHospitalTroop, "enter_enemy_hospital_troop");
    FIELD(int64_t, DestroyCity, "destroy_city");
    FIELD(int64_t, BeDestroyCity, "be_destroy_city");
    FIELD(int64_t, KillMonster, "kill_monster");
    FIELD(int64_t, TroopPower, "troop_power");
    FIELD(int64_t, TrapPower, "trap_power");
    FIELD(int64_t, BuildingPower, "building_power");
    FIELD(int64_t, TaskPower, "task_power");
    FIELD(int64_t, ResearchPower, "research_power");
    FIELD(int64_t, GeneralPower, "general_power");
    FIELD(int64_t, BeKills, "be_kills");
    FIELD(int64_t, CaptureHero, "capture_hero");
    FIELD(int64_t, ExecuteHero, "execute_hero");
    FIELD(int64_t, EscapeHero, "escape_hero");
    FIELD(int64_t, EscapeSelfHero, "escape_self_hero");
    FIELD(int64_t, CaptureSelfHero, "capture_self_hero");
    FIELD(int64_t, ExecuteSelfHero, "execute_self_hero");
    FIELD(int64_t, HelpWood, "help_wood");
    FIELD(int64_t, HelpIron, "help_iron");
    FIELD(int64_t, HelpFood, "help_food");
    FIELD(int64_t, HelpGold, "help_gold");
    FIELD(int64_t, HelpStone, "help_stone");
    FIELD(int64_t, Bounty, "bounty");
    FIELD(int64_t, HelpDiamond, "help_diamond");
    FIELD(int64_t, AllianceHelp, "alliance_help");
    FIELD(int64_t, GatherTotal, "gather_total");
    FIELD(int64_t, JoinEvents, "join_events");
    FIELD(int64_t, CorrectTranslate, "correct_translate");
    FIELD(int32_t, RankPower, "rank_power");
    FIELD(int32_t, RankKills, "rank_kills");
    FIELD(int32_t, RankBattleTroopRate, "rank_battle_troop_rate");
    FIELD(int32_t, RankDestroyCity, "rank_destroy_city");
    FIELD(int32_t, RankBattleWin, "rank_battle_win");
    FIELD(int32_t, RankBattleRate, "rank_battle_rate");
    FIELD(int32_t, RankAllianceWarWin, "rank_alliance_war_win");
    FIELD(int32_t, RankAllianceWarRate, "rank_alliance_war_rate");
    FIELD(int32_t, RankCaptureHero, "rank_capture_hero");
    FIELD(int32_t, RankExecuteHero, "rank_execute_hero");
    FIELD(int32_t, RankBounty, "rank_bounty");
    FIELD(int32_t, RankDestroyTrap, "rank_destroy_trap");
    FIELD(int32_t, RankCorrectTranslate, "rank_correct_translate");
    FIELD(int32_t, RankGatherTotal, "rank_gather_total");
    FIELD(int32_t, RankKillMonster, "rank_kill_monster");
};

/// A player's profile as the profile screens show it. Each profile reply gives all of it but the statistics and the
/// buffs, which stay until a reply has them.
class LordInfo {
public:
    using Buffs = std::unordered_map<int32_t, std::shared_ptr<CityBuffData>>;

    RECORD(LordInfo);
    FIELD(std::string, TargetId, "target_id");
    FIELD(int32_t, ServerId, "server_id");
    /// ServerId unless the reply says otherwise.
    FIELD(int32_t, WorldServerId, "world_server_id");
    /// The head picture's row of the avatar hall, plus 10000 times its frame's.
    FIELD(int32_t, Head, "head");
    FIELD(std::string, CustomHead, "custom_head");
    FIELD(std::string, Nickname, "nickname");
    FIELD(std::string, CityName, "city_name");
    FIELD(int32_t, VIP, "vip");
    FIELD(int32_t, VipStatus, "vip_status");
    FIELD(std::string, HeadLines, "headlines");
    FIELD(std::string, AllianceShortName, "alliance_shortname");
    FIELD(std::string, AllianceName, "alliance_name");
    FIELD(std::string, AllianceId, "aid");
    FIELD(int32_t, AlliancePrivilege, "privilege");
    FIELD(int64_t, Power, "power");
    FIELD(int32_t, X, "x");
    FIELD(int32_t, Y, "y");
    FIELD(int32_t, Loyalty, "loyalty");
    FIELD(int32_t, KingdomTitle, "kingdom_title");
    /// By title, then by world server.
    FIELD(std::vector<LordInfoKingdomTitle>, KingdomTitles, "kingdom_titles");
    FIELD(int32_t, GraveyardLevel, "cemetery_lv");

    /// The items that rename the lord and change its head.
    static constexpr int32_t kRenameItem = 1000042;
    static constexpr int32_t kHeadItem = 1000043;

    void fromValueMap(const ValueMap& map);

    Buffs& getBuffs() { return buffs; }
    const ValueMap& getOrginalValueMap() const { return lastValueMap; }

    /// The frame of a head value that names none, and the head number that stands for the lord's uploaded picture.
    static constexpr int32_t kDefaultFrame = 1000;
    static constexpr int32_t kCustomHead = -99;
    /// A head value is the head number plus 10000 times the frame number.
    static int32_t headNumberOf(int32_t head);
    static int32_t frameNumberOf(int32_t head);
    static int32_t headValueOf(int32_t headNumber, int32_t frameNumber);

    /// The picture of a head, or "player_0".
    static std::string getLordIcon(int32_t head);
    /// The picture of its frame, or "player_bg_1".
    static std::string getLordBorder(int32_t head);
    /// How many of the pictures "player_1.png", "player_2.png"... there are without a gap.
    static int32_t getHeadsCount();

    LordStatistics statistics;
    /// By buff type.
    Buffs buffs;
    ValueMap lastValueMap;
};
