#pragma once

#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/PagedList.h"

// The records of these pages are read where a reply is read, which includes their headers.
class AllianceUserBlackList;
class AllianceWarDetail;
class MarchQueue;

/// The paged list of alliances.
class AlliancePageData : public PagedList<AllianceData> {
public:
    AlliancePageData() : PagedList("alliance_list") {}
};

/// The words of an alliance search.
class AllianceSearchKeyword {
public:
    RECORD(AllianceSearchKeyword);
    FIELD(std::string, Keyword, "keywords");
};

/// The paged result of an alliance search, with the words searched for.
class AllianceSearchPageData : public PagedList<AllianceData, AllianceSearchKeyword> {
public:
    AllianceSearchPageData() : PagedList("alliance_list") {}
};

/// The players on the black list of the player's alliance.
class AllianceUserBlackListPageData : public PagedList<AllianceUserBlackList> {
public:
    AllianceUserBlackListPageData() : PagedList("list") {}
};

/// The troops that the player's embassy holds and can hold.
class AllianceReinforceCounts {
public:
    RECORD(AllianceReinforceCounts);
    FIELD(int32_t, Reinforcement, "reinforcement");
    FIELD(int32_t, ReinforcementMax, "reinforcement_max");
};

/// The marches stationed in the player's embassy, with the embassy's room.
class AllianceReinforcePageData : public PagedList<MarchQueue, AllianceReinforceCounts> {
public:
    AllianceReinforcePageData() : PagedList("reinforcement_list") {}
};

/// The war whose marches a page list holds.
class AllianceWarId {
public:
    RECORD(AllianceWarId);
    FIELD(int32_t, WarId, "warid");
};

/// The marches of one alliance war.
class AllianceWarDetailPageData : public PagedList<AllianceWarDetail, AllianceWarId> {
public:
    AllianceWarDetailPageData() : PagedList("queue_list") {}

    /// Drops every page; the counters and the war id stay.
    void reset() { clearPages(); }
};
