#pragma once

#include <utility>

#include "Classes/Data/PagedList.h"

/// A member's call for help with one of their running jobs.
class AllianceHelpData {
public:
    /// The jobs that members ask help for.
    enum QueueType : int32_t { kBuilding = 1, kResearch = 2, kHospital = 4, kEquipmentForge = 6 };

    RECORD(AllianceHelpData);
    FIELD(int32_t, Id, "id");
    /// The player who asked.
    FIELD(std::string, UserId, "uid");
    FIELD(int32_t, Head, "head");
    FIELD(std::string, Nickname, "nickname");
    FIELD(int32_t, QueueType, "queue_type");
    /// The job in the asking player's city.
    FIELD(int32_t, QueueId, "queue_id");
    FIELD(int32_t, Help, "help");
    FIELD(int32_t, HelpMax, "help_max");
    FIELD(int32_t, Privilege, "privilege");
    /// What the job is; a reply without "queue_content" keeps it.
    PROPERTY(ValueMap, QueueContent);

    /// "queue_content" comes as the text of a JSON object.
    void fromValueMap(const ValueMap& map);

    /// (building id, level).
    std::pair<int32_t, int32_t> getBuildingQueueContent() const;
    /// (research id, level).
    std::pair<int32_t, int32_t> getResearchQueueContent() const;
    /// (troop id, count) for each troop kind healed.
    std::vector<std::pair<int32_t, int32_t>> getHospitalQueueContent() const;
    /// (equipment id, quality).
    std::pair<int32_t, int32_t> getEquipmentForgeQueueContent() const;

private:
    std::pair<int32_t, int32_t> contentPair(int32_t type, const char* first, const char* second) const;
};

/// The player's own help-contribution counter, its maximum, and the two times that the help screen shows.
class AllianceHelpContribution {
public:
    RECORD(AllianceHelpContribution);
    FIELD(int32_t, Contribution, "contribution");
    FIELD(int32_t, ContributionMax, "contribution_max");
    FIELD(int64_t, ContributionStart, "contribution_start");
    FIELD(int64_t, ContributionCountdown, "contribution_count_down");
};

/// The alliance's open calls for help, with the player's own help-contribution counters.
class AllianceHelpPageData : public PagedList<AllianceHelpData, AllianceHelpContribution> {
public:
    AllianceHelpPageData() : PagedList("list") {}

    /// Whether another player's call in a held page can still take help.
    bool hasHelp() const;
};
