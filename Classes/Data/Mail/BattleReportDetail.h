#pragma once

#include <map>

#include "Classes/Constants/Record.h"
#include "Classes/Data/PagedList.h"

/// One participant of a large battle: what they fought with, lost and killed. A troop or trap row is five numbers:
/// type, kills, losses, wounded, survivors.
class BattleReportDetail {
public:
    RECORD(BattleReportDetail);
    /// The side; 1 is the first group of the detail window.
    FIELD(int32_t, Type, "r");
    FIELD(std::string, UserId, "uid");
    FIELD(std::string, Nickname, "n");
    FIELD(std::string, AllianceShortName, "asn");
    FIELD(int32_t, KillSoldier, "kill_soldier");
    FIELD(int32_t, KillTrap, "kill_trap");

    /// Also sorts the rows of "t" into troops and traps, dropping those of unknown types.
    void fromValueMap(const ValueMap& row);
    const ValueVector& getTroops() const { return troops_; }
    const ValueVector& getTraps() const { return traps_; }

private:
    ValueVector troops_;
    ValueVector traps_;
};

/// The pages of a battle report's participants that have been fetched: those within five pages of the last one, and
/// only of the mail that the last page belongs to.
class BattleReportDetailPageData : public PagedList<BattleReportDetail> {
public:
    RECORD(BattleReportDetailPageData);
    FIELD(int32_t, MailId, "mail_id");

    BattleReportDetailPageData() : PagedList("detail_list") {}

    /// Takes one page reply.
    void fromValueMap(const ValueMap& reply);
};
