#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/Constants/Record.h"
#include "Classes/Data/PagedList.h"

/// The side of a war, seen from the player's alliance.
enum class WarTag : int32_t { kAttack = 0, kDefense = 1 };

/// One member marching on a side of a war.
struct AllianceWarMemberInfo {
    int32_t head = 0;
    std::string uid;
    std::string nickname;
};

/// One rally or team defence that the player's alliance takes part in.
class AllianceWarData {
public:
    using Ptr = std::shared_ptr<AllianceWarData>;

    /// A place for one march in a rally.
    struct Slot {
        enum Status : int32_t { kLocked = 0, kOpen = 1, kOwned = 2 };
        int32_t status = kLocked;
        std::string uid;
        std::string nickname;
    };

    RECORD(AllianceWarData);
    FIELD(int32_t, Id, "id");
    /// 2 team rally, 3 team attack, 4 to 6 team defence.
    FIELD(int32_t, Type, "type");
    FIELD(int64_t, StartTime, "starttime");
    FIELD(int64_t, EndTime, "endtime");
    FIELD(int32_t, StartX, "start_x");
    FIELD(int32_t, StartY, "start_y");
    PROPERTY(int32_t, StartServerId);
    FIELD(int32_t, EndX, "x");
    FIELD(int32_t, EndY, "y");
    PROPERTY(int32_t, EndServerId);
    FIELD(int32_t, MemberCount, "member");
    FIELD(int32_t, MemberLimit, "member_limit");
    FIELD(std::string, AttackerUserId, "att_uid");
    FIELD(std::string, AttackerAllianceId, "att_alliance_id");
    FIELD(std::string, AttackerAllianceShortName, "att_alliance_shortname");
    FIELD(std::string, AttackerAllianceName, "att_alliance_name");
    FIELD(std::string, AttackerName, "att_nickname");
    FIELD(int32_t, AttackerTroopsTotal, "att_troops_total");
    FIELD(int32_t, AttackerTroopsMax, "att_troops_max");
    FIELD(int32_t, AttackerVipLevel, "att_vip");
    FIELD(int32_t, AttackerVipStatus, "att_vip_status");
    FIELD(int32_t, AttackerPrivilege, "att_privilege");
    PROPERTY(std::vector<AllianceWarMemberInfo>, AttackerAllianceMembers);
    FIELD(std::string, DefenderUserId, "def_uid");
    FIELD(std::string, DefenderAllianceId, "def_alliance_id");
    FIELD(std::string, DefenderAllianceShortName, "def_alliance_shortname");
    FIELD(std::string, DefenderAllianceName, "def_alliance_name");
    FIELD(std::string, DefenderName, "def_nickname");
    FIELD(int32_t, DefenderTroopsTotal, "def_troops_total");
    FIELD(int32_t, DefenderTroopsMax, "def_troops_max");
    FIELD(int32_t, DefenderVipLevel, "def_vip");
    FIELD(int32_t, DefenderVipStatus, "def_vip_status");
    FIELD(int32_t, DefenderPrivilege, "def_privilege");
    FIELD(int64_t, TroopTotalPower, "troop_total_power");
    FIELD(std::string, PersonFlag, "person_flag");
    FIELD(int32_t, MonsterLv, "former_creature_level");
    FIELD(int32_t, StaminaNeed, "stamina_need");
    PROPERTY(std::vector<AllianceWarMemberInfo>, DefenderAllianceMembers);
    PROPERTY(int32_t, PageNo);
    PROPERTY(int32_t, No);
    FIELD(int32_t, DefMapType, "def_map_type");
    /// 10 and 13 a monster, 14 the kind of `isSop`.
    FIELD(int32_t, RallyType, "rally_type");
    FIELD(int32_t, WonderId, "wonder_id");

    /// Updates the record in place: the member lists and the slots stay when their keys are missing.
    void fromValueMap(const ValueMap& map);
    ValueMap toValueMap() const { return {}; }

    const std::vector<Slot>& getSlots() const { return Slots_; }
    const Slot& getSlot(int32_t index) const;
    WarTag getWarTag() const { return isAttacker() ? WarTag::kAttack : WarTag::kDefense; }

    bool isAttacker() const;
    bool isAttackLeader() const;
    bool isAttackMember() const;
    bool isDefenseLeader() const;
    bool isDefenseMember() const;
    bool isTeamRally() const { return Type_ == 2; }
    bool isTeamAttack() const { return Type_ == 3; }
    bool isTeamDefense() const { return Type_ >= 4 && Type_ <= 6; }
    bool isAboutRally() const { return Type_ == 2 || Type_ == 4; }
    bool isMonster() const { return RallyType_ == 13 || RallyType_ == 10; }
    bool isSop() const { return RallyType_ == 14; }

private:
    std::vector<Slot> Slots_;
};

/// One march that takes part in a war.
class AllianceWarDetail {
public:
    using Ptr = std::shared_ptr<AllianceWarDetail>;

    RECORD(AllianceWarDetail);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, UserId, "uid");
    FIELD(int32_t, Head, "head");
    FIELD(std::string, Nickname, "nickname");
    /// Soldier id (as text) to count.
    PROPERTY(ValueMap, MarchContent);
    FIELD(int64_t, CreateTime, "createtime");
    /// The sum of the counts of the march's content.
    PROPERTY(int32_t, Total);
    FIELD(int32_t, Type, "march_type");
    FIELD(int64_t, StartTime, "starttime");
    FIELD(int64_t, EndTime, "endtime");
    FIELD(int32_t, QueueId, "queueid");

    void fromValueMap(const ValueMap& map);
    ValueMap toValueMap() const { return {}; }

    const ValueMap& marchContent() const { return MarchContent_; }
    /// Marching to the rally point, or to the defended ally.
    bool isRalling() const;
    /// Waiting at the rally point, arrived there, or stationed with the defended ally.
    bool isRallied() const;
};

/// The marches of one war, by page.
class AllianceWarDetailPageData : public PagedList<AllianceWarDetail> {
public:
    AllianceWarDetailPageData() : PagedList("queue_list") {}

    PROPERTY(int32_t, WarId);

    void fromValueMap(const ValueMap& reply) {
        readPage(reply);
        WarId_ = try_get_int_value(reply, "warid");
    }
    /// Drops every page; the counters and the war stay.
    void reset() { clearPages(); }
    /// The first march of that id, pages in ascending order; null when none has it.
    std::shared_ptr<AllianceWarDetail> getWarDetail(int32_t id) const {
        return findFirst([id](const AllianceWarDetail& march) { return march.getId() == id; });
    }
};
