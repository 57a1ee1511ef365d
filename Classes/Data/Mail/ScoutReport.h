#pragma once

#include "Classes/Data/Mail/BaseExtendMail.h"

class EffectData;

/// What the scouts saw. Each section is read from the params once for each view; the scouting level ("lv") says
/// which sections the report holds.
class ScoutReport : public TypedMail<ScoutReport, MailSubType::kScout> {
public:
    struct ScoutReportLordInfo {
        bool atHome = false;
        std::string name;
        int32_t level = 0;
        int32_t status = 0;
        std::vector<std::shared_ptr<EffectData>> effects;
    };
    struct ScoutBuilding {
        int32_t id = 0;
        int32_t level = 0;
    };
    struct ScoutMonster {
        int32_t id = 0;
        int32_t level = 0;
        int32_t quality = 0;
    };

    int32_t getScoutLevel() const { return integer("lv"); }
    /// Non-zero for a report that could not scout; the screens add a tip.
    int32_t isUnscount() const { return integer("unscount"); }
    int32_t getTileType() const { return integer("map_type"); }
    int32_t getTargetHead() const { return integer("head", -1); }
    std::string getTargetNickname() const { return text("nickname"); }
    std::string getTargetAllianceShortName() const { return text("a_shortname"); }
    int64_t getTargetPower() const { return longInteger("power"); }
    float getApproximateFactor() const { return static_cast<float>(real("approximate_seed")); }

    const CountMap& getTroop() { return cached(troops_, "def_troops"); }
    const CountMap& getHospital() { return cached(hospital_, "hospital"); }
    const CountMap& getTraps();
    const CountMap& getReinforceTroop() { return cached(reinforcements_, "reinforce"); }
    const CountMap& getRallyTroop() { return cached(rally_, "rally"); }
    const ValueVector& getReinforceUsers();
    const std::vector<ScoutBuilding>& getBuildings();
    const std::vector<ScoutMonster>& getMonsters();
    bool canShowMonsters() const { return containsKey(params(), "beast"); }
    const CountMap& getBuff() { return cached(buffs_, "city_buf"); }
    /// Read again on every call.
    const ScoutReportLordInfo& getLordInfo();
    ResourceInfo getResource() const;

private:
    const CountMap& cached(CountMap& member, std::string_view key);

    ScoutReportLordInfo lord_;
    CountMap hospital_;
    CountMap troops_;
    CountMap traps_;
    CountMap reinforcements_;
    ValueVector reinforceUsers_;
    CountMap rally_;
    CountMap buffs_;
    std::vector<ScoutBuilding> buildings_;
    std::vector<ScoutMonster> monsters_;
};

/// Tells the scouted player who scouted: the sender of the mail. The target getters describe the scouted place.
class BeScoutReport : public TypedMail<BeScoutReport, MailSubType::kBeScouted> {
public:
    std::string getTargetNickname() const { return text("bescout_nickname"); }
    std::string getTargetAllianceShortName() const { return text("bescout_a_shortname"); }
    int32_t getHead() const { return integer("head", 1); }
    int32_t getTargetX() const { return integer("bescount_x"); }
    int32_t getTargetY() const { return integer("bescount_y"); }
    int32_t getTargetServerId() const { return integer("world_server_id"); }
    int64_t getScouterPower() const { return longInteger("power"); }
    /// What was scouted.
    enum Scouted : int32_t { kCity = 0, kCamp = 1 };
    int32_t getType() const { return readKind(params(), "type", {kCity, kCamp}, "BeScoutReport"); }
    int32_t getUnscount() const { return integer("unscount", -1); }
    /// 1 shows who scouted.
    int32_t getUserVisiable() const { return integer("user_visiable", 1); }
};

/// A scouting that failed, with the reason.
class ErrorScoutReport : public TypedMail<ErrorScoutReport, MailSubType::kErrorScout> {
public:
    std::string getTargetNickname() const { return text("nickname"); }
    std::string getTargetAllianceShortName() const { return text("a_shortname"); }
    std::string getTips() const { return text("tips"); }
};
