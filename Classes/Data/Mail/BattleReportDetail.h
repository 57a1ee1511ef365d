#pragma once

#include <map>

#include "Classes/Constants/Record.h"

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
// TODO(PageScrollDataSource): derive from it, which getPerPageCount, getTotalCount and getCurrentPage implement
class BattleReportDetailPageData {
public:
    using Page = std::vector<std::shared_ptr<BattleReportDetail>>;

    RECORD(BattleReportDetailPageData);
    FIELD(int32_t, MailId, "mail_id");
    FIELD(int32_t, PerPageCount, "per_page_limit");
    FIELD(int32_t, TotalCount, "item_count");
    FIELD(int32_t, CurrentPage, "page");

    /// Takes one page reply.
    void fromValueMap(const ValueMap& reply);
    /// Never written back: an empty map.
    ValueMap toValueMap() const { return {}; }

    /// An empty page if it is not held.
    const Page& getPage(int32_t page) const;
    bool hasPage(int32_t page) const { return pages_.contains(page); }
    const std::map<int32_t, Page>& getPages() const { return pages_; }

private:
    std::map<int32_t, Page> pages_;
};
