/*
 * Stores leaderboards in two sets of the same shape, normal and yearly, each with first-place
 * holders, row lists and the player's own ranks by board type. The shared readers take the set as
 * a parameter. A reply's rows are parsed before the guarded step, which then swaps them into the
 * board's list. That list object stays in place, because rows hands out references to it.
 */
#include "Classes/Data/Rank/RankDataManager.h"

#include "Classes/Constants/Containers.h"
#include "Classes/Plugin/ValueReads.h"

namespace {

// Lives as long as the program, so rows can return a reference even for a board that has no list.
const RankDataManager::Rows kNoRows;

}  // namespace

void RankData::fromValueMap(const ValueMap& row) {
    readFields(row);
    // A row names its score as one or the other, as its board counts whole numbers or decimals.
    const value_reads::OptionalReads wholeOrDecimal;
    if (containsKey(row, "int_value")) Point_ = Value(try_get_longlong_value(row, "int_value"));
    // Read second, so a row that names both keeps the decimal score.
    if (containsKey(row, "float_value")) Point_ = Value(try_get_double_value(row, "float_value"));
}

void RankDataManager::resetAllData() {
    guard_([&] {
        for (Boards* boards : {&normal_, &yearly_}) {
            boards->firsts.clear();
            boards->ownRanks.clear();
            // A screen may still hold a list: it is emptied, not dropped.
            for (auto& [type, list] : boards->lists) list->clear();
        }
    });
}

std::shared_ptr<FirstRankData> RankDataManager::first(const Boards& boards, int32_t type) const {
    return guard_([&] { return game::map::getOrDefault(boards.firsts, type); });
}

// The reference stays usable across replies and resets, but its contents change, so don't keep
// iterators into it. For a board not yet loaded it is the shared empty list, which never fills:
// ask again after the reply.
const RankDataManager::Rows& RankDataManager::rows(const Boards& boards, int32_t type) const {
    const Rows* list = guard_([&] {
        const auto found = boards.lists.find(type);
        return found == boards.lists.end() ? &kNoRows : found->second.get();
    });
    return list ? *list : kNoRows;
}

int32_t RankDataManager::ownRank(const Boards& boards, int32_t type) const {
    return guard_([&] { return game::map::getOrDefault(boards.ownRanks, type); });
}

void RankDataManager::addFirstRankDatas(const ValueVector& list) {
    guard_([&] {
        forEachValueMapVector(list, [&](const ValueMap& row) {
            if (!containsKey(row, "type")) return;
            // An existing holder is updated in place, and types that the list leaves out keep
            // theirs; the yearly version starts from nothing.
            auto& holder = normal_.firsts[try_get_int_value(row, "type")];
            if (!holder) holder = std::make_shared<FirstRankData>();
            holder->fromValueMap(row);
        });
    });
}

void RankDataManager::addYearFirstRankDatas(const ValueVector& list) {
    guard_([&] {
        yearly_.firsts.clear();
        forEachValueMapVector(list, [&](const ValueMap& row) {
            if (containsKey(row, "type"))
                yearly_.firsts.emplace(try_get_int_value(row, "type"), makeRecord<FirstRankData>(row));
        });
    });
}

void RankDataManager::swapRows(Boards& boards, int32_t type, Rows& fresh) {
    auto& list = boards.lists[type];
    if (!list) list = std::make_shared<Rows>();
    // The old rows move into the caller's `fresh` and are released when that goes out of scope,
    // after the guarded step.
    list->swap(fresh);
}

void RankDataManager::addRankData(int32_t type, const ValueMap& reply) {
    if (!isValueVector(reply, "list")) return;
    // Parsed before the board is touched, so an exception here leaves the old rows and rank
    // together.
    Rows fresh = makeRecords<RankData>(try_get_value_vector(reply, "list"));
    guard_([&] {
        swapRows(normal_, type, fresh);
        normal_.ownRanks[type] = try_get_int_value(reply, "my_rank");
    });
}

void RankDataManager::addYearRankData(int32_t type, const ValueMap& reply) {
    if (!isValueVector(reply, "list")) return;
    Rows fresh = makeRecords<RankData>(try_get_value_vector(reply, "list"));
    guard_([&] {
        swapRows(yearly_, type, fresh);
        yearly_.ownRanks = {{type, try_get_int_value(reply, "my_rank")}};
        nextYearRankTime_ = try_get_longlong_value(reply, "next_rank_time");
    });
}
