#pragma once

#include "Classes/Data/Mail/BaseExtendMail.h"

class MonsterDesc;

/// One troop type's outcome in a battle.
struct BattleSoliderResult {
    int32_t troopId = 0;
    int32_t kills = 0;
    int32_t losses = 0;
    int32_t wounded = 0;
    int32_t survivors = 0;
};

/// One side of a battle, as battle and monster reports give it under "contents".
class BattlePlayerInfo {
public:
    RECORD(BattlePlayerInfo);
    FIELD(std::string, Uid, "uid");
    FIELD(int32_t, Head, "head");
    FIELD(std::string, CustomHead, "custom_head");
    FIELD(std::string, Name, "name");
    FIELD(std::string, City, "city");
    FIELD(int32_t, X, "x");
    FIELD(int32_t, Y, "y");
    FIELD(std::string, AllianceId, "aid");
    FIELD(std::string, AllianceShortName, "a_shortname");
    FIELD(std::string, AllianceName, "a_name");
    FIELD(int64_t, PowerLost, "reduce_power");
    FIELD(int64_t, Power, "power");
    PROPERTY(std::vector<BattleSoliderResult>, Soldiers);
    FIELD(bool, HasGeneral, "general");
    FIELD(std::string, HeroName, "hero_name");
    FIELD(int32_t, HeroLevel, "hero_level");
    FIELD(int64_t, HeroExp, "hero_exp");
    FIELD(double, HeroExpPercent, "effect_percent");
    /// The mail's sending time, in seconds.
    PROPERTY(int32_t, BattleTime);
    PROPERTY(CountMap, Skills);
    PROPERTY(CountMap, Researches);
    PROPERTY(CountMap, BeastEffects);
};

void readBattleSide(BattlePlayerInfo& info, const ValueMap& side, int32_t battleTime);
void readBattleSoldier(BattleSoliderResult& result, const ValueMap& entry);

/// The two sides of a battle, which battle reports and monster-attack reports both carry.
template <class View, int32_t kCode>
class BattleSidesMail : public TypedMail<View, kCode> {
public:
    BattlePlayerInfo getAttackerInfo() const { return readSide("att"); }
    BattlePlayerInfo getDefenderInfo() const { return readSide("def"); }
    /// Every key of `side` with its default, and the battle time from the mail.
    void setBattlePlayerInfo(BattlePlayerInfo& info, const ValueMap& side) const {
        readBattleSide(info, side, this->getMailData()->getDateTime());
    }
    static void setBattleSoliderInfo(BattleSoliderResult& result, const ValueMap& entry) {
        readBattleSoldier(result, entry);
    }

private:
    BattlePlayerInfo readSide(std::string_view key) const {
        BattlePlayerInfo info;
        const ValueMap& contents = this->object("contents");
        if (isValueMap(contents, key)) setBattlePlayerInfo(info, try_get_value_map(contents, key));
        return info;
    }
};

/// A battle on the world map, from the mail owner's side: "battle_flag" 1 means the owner attacked.
class BattleReport : public BattleSidesMail<BattleReport, MailSubType::kBattle> {
public:
    using BattlePlayerInfo = ::BattlePlayerInfo;
    using BattleSoliderResult = ::BattleSoliderResult;

    int32_t getStatus() const { return integer("battle_status", -1); }
    /// The mail controller prefers it to the status.
    int32_t getSubStatus() const { return integer("battle_new_status", -1); }
    int32_t getBattleType() const { return integer("battle_type", -1); }
    int32_t getBattleRoleFlag() const { return integer("battle_flag", -1); }
    int32_t getTitleFlag() const { return integer("title_flag", -1); }
    int32_t getAttackerServerId() const { return integer("attack_server_id"); }
    int32_t getDefenderServerId() const { return integer("defense_server_id"); }
    /// The sides and the loot are shown only below 1.
    int32_t getError() const { return integer("error", -1); }
    float getApproximateFactor() const { return static_cast<float>(real("approximate_seed")); }
    /// The loot; empty without "loot".
    ResourceInfo getResouceInfo() const;
};

/// The troops that a battle killed and sent to the hospital.
class InjuredReport : public TypedMail<InjuredReport, 16> {
public:
    const CountMap& getTroop();
    CountMap getInHospitalTroop() const { return counts("hospital_troop"); }
    std::string getGeneralNickname() const { return text("nickname"); }
    std::string getGeneralAllianceShortName() const { return text("a_shortname"); }

private:
    CountMap troop_;
};

/// An attack on a monster of the world map, alone or in a rally.
class AttackMonsterReport : public BattleSidesMail<AttackMonsterReport, MailSubType::kAttackMonster> {
public:
    using AttMonBattlePlayerInfo = ::BattlePlayerInfo;
    using AttMonBattleSoliderResult = ::BattleSoliderResult;
    struct HuntingSkill {
        int32_t id = 0;
        int32_t value = 0;
    };
    struct Tech {
        int32_t id = 0;
        int32_t level = 0;
    };

    int32_t getMonsterId() const { return integer("monster_id"); }
    int32_t getDraNewMonsterType() const { return integer("dra_monster"); }
    int32_t getTitleFlag() const { return integer("title_flag", -1); }
    int32_t getBattleRoleFlag() const { return integer("battle_flag", -1); }
    int32_t getAttackerServerId() const { return integer("attack_server_id"); }
    int32_t getDefenderServerId() const { return integer("defense_server_id"); }
    int32_t getHeroHead() const;
    std::string getHeroName() const { return text("hero_name"); }
    int32_t getAttackRound() const { return integer("attack_round"); }
    int32_t getAttackStreak() const { return integer("attack_streak"); }
    int32_t getAttackEffect() const { return integer("attack_effect"); }
    int32_t getCirt() const { return integer("cirt"); }
    int64_t getMonsterHealth() const { return longInteger("health"); }
    int64_t getMonsterHealthMax() const { return longInteger("health_max"); }
    int32_t getMonsterHealthReduce() const { return integer("health_reduce"); }
    int32_t getExp() const { return integer("exp"); }
    double getExpEffectPercent() const { return real("effect_percent"); }

    /// The attacker's reward; empty without "reward".
    ResourceInfo getReward() const;
    /// Each rally member's reward, read once; getNames() then holds their names in the same order.
    const std::vector<ResourceInfo>& getRallyRewards();
    std::vector<std::string> getNames() const { return names_; }
    std::vector<HuntingSkill> getHuntingSkills() const;
    std::vector<Tech> getTechs() const;
    /// Made once, from "monster_cfg" if the report has it.
    std::shared_ptr<MonsterDesc> getMonsterDesc();

private:
    std::shared_ptr<MonsterDesc> monster_;
    std::vector<ResourceInfo> rallyRewards_;
    std::vector<std::string> names_;
};

/// An attack on a monster that failed.
class ErrorAttackMonsterReport : public TypedMail<ErrorAttackMonsterReport, MailSubType::kErrorAttackMonster> {
public:
    int32_t getMonsterId() const { return integer("monster_id"); }
    int32_t getDraNewMonsterType() const { return integer("dra_monster"); }
    int32_t getTitleFlag() const { return integer("title_flag", -1); }
    std::string getTips() const { return text("tips"); }
    std::shared_ptr<MonsterDesc> getMonsterDesc();

private:
    std::shared_ptr<MonsterDesc> monster_;
};
