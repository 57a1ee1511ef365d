#pragma once

#include <unordered_map>

#include "Classes/Constants/Guard.h"
#include "Classes/Data/Rank/RankData.h"
#include "Engine/Core/Singleton.h"

/// The leaderboards, by rank type: each one's rows and the player's own rank, and the holders of first place; each in
/// a normal and a yearly kind, the yearly one with the time of its next ranking.
class RankDataManager : public engine::Singleton<RankDataManager> {
public:
    using Rows = std::vector<std::shared_ptr<RankData>>;

    void init() {}
    /// At a new login: everything but the next yearly rank time.
    void resetAllData();

    std::shared_ptr<FirstRankData> getFirstRankData(int32_t type) const { return first(normal_, type); }
    std::shared_ptr<FirstRankData> getYearFirstRankData(int32_t type) const { return first(yearly_, type); }
    /// An empty list for a type without one. A later reply refills the same list.
    const Rows& getRankDatas(int32_t type) const { return rows(normal_, type); }
    const Rows& getYearRankDatas(int32_t type) const { return rows(yearly_, type); }
    /// 0 before a reply for the type.
    int32_t getMyRank(int32_t type) const { return ownRank(normal_, type); }
    /// Known only for the type fetched last.
    int32_t getMyYearRank(int32_t type) const { return ownRank(yearly_, type); }
    int64_t getMyYearNextRankTime() const { return nextYearRankTime_; }

    /// Refills the first places of the types in the list; the others stay.
    void addFirstRankDatas(const ValueVector& list);
    /// Replaces all yearly first places; of two of one type, the first counts.
    void addYearFirstRankDatas(const ValueVector& list);
    /// From a reply's "list" and "my_rank"; nothing without a "list".
    void addRankData(int32_t type, const ValueMap& reply);
    void addYearRankData(int32_t type, const ValueMap& reply);

private:
    /// One kind of leaderboard.
    struct Boards {
        std::unordered_map<int32_t, std::shared_ptr<FirstRankData>> firsts;
        std::unordered_map<int32_t, std::shared_ptr<Rows>> lists;
        std::unordered_map<int32_t, int32_t> ownRanks;
    };

    std::shared_ptr<FirstRankData> first(const Boards& boards, int32_t type) const;
    const Rows& rows(const Boards& boards, int32_t type) const;
    int32_t ownRank(const Boards& boards, int32_t type) const;
    /// Into the type's list, which stays the same object.
    static void swapRows(Boards& boards, int32_t type, Rows& fresh);

    Boards normal_;
    Boards yearly_;
    int64_t nextYearRankTime_ = 0;
    Guard guard_{"RankDataManager"};
};
