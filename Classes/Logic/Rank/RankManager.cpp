/*
 * Asks the server for leaderboards and stores its replies in RankDataManager. The requests carry
 * the tab as a number, and the two for rows carry the leaderboard's type too. A reply comes back
 * later under its own name, is stored by one of two templates and is then announced. The normal
 * and yearly kinds share these templates and differ in the storing method and the notification.
 */
#include "Classes/Logic/Rank/RankManager.h"

#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Data/Rank/RankDataManager.h"
#include "Classes/Logic/ResponseHandler.h"

namespace {

RankDataManager& ranks() { return *RankDataManager::getInstance(); }

int32_t tabNumber(RankTab tab) { return static_cast<int32_t>(tab); }

using AddFirsts = void (RankDataManager::*)(const ValueVector&);
using AddRows = void (RankDataManager::*)(int32_t, const ValueMap&);

/// First places come as an array under "list"; anything else is no answer. They name no tab: the request that they
/// answer does.
template <AddFirsts kAdd, Literal kName>
struct StoresFirstPlaces : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // A reply without the array leaves the stored places as they were and posts nothing.
        if (!isValueVector(reply, "list")) return;
        (ranks().*kAdd)(try_get_value_vector(reply, "list"));
        notify(kName.text);
    }
};

/// A leaderboard's rows come for the reply's "type".
template <AddRows kAdd, Literal kName>
struct StoresRows : ResponseHandler {
    // The manager gets the type beside the whole reply. Listeners get the reply too, so they can
    // tell from its `type` which leaderboard has changed.
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "type")) return;
        (ranks().*kAdd)(try_get_int_value(reply, "type"), reply);
        notify(kName.text, reply);
    }
};

struct GetFirstRankingListHandler
    : StoresFirstPlaces<&RankDataManager::addFirstRankDatas, note::kUiFirstRankListUpdated> {};
struct GetRankingListHandler : StoresRows<&RankDataManager::addRankData, note::kUiRankListUpdated> {};
struct GetYearFirstRankingListHandler
    : StoresFirstPlaces<&RankDataManager::addYearFirstRankDatas, note::kUiYearFirstRankListUpdated> {};
struct GetYearRankingListHandler : StoresRows<&RankDataManager::addYearRankData, note::kUiYearRankListUpdated> {};

}  // namespace

// Each name is the request's command with an "e" in front: `gfrl` is answered by `egfrl`, and
// `garli` by `egarli`. A command renamed in one place must be renamed in the other.
void RankManager::init() {
    replies_.add<GetFirstRankingListHandler>("egfrl");
    replies_.add<GetRankingListHandler>("egrl");
    replies_.add<GetYearFirstRankingListHandler>("egafrl");
    replies_.add<GetYearRankingListHandler>("egarli");
}

void RankManager::doGetFirstRankList(RankTab tab) { send("gfrl", {{"tab", tabNumber(tab)}}); }

void RankManager::doGetRankList(RankTab tab, int32_t type) { send("grl", {{"tab", tabNumber(tab)}, {"type", type}}); }

void RankManager::doGetYearRankList(RankTab tab, int32_t type) {
    send("garli", {{"tab", tabNumber(tab)}, {"type", type}});
}

void RankManager::doGetYearFirstRankList(RankTab tab) { send("gafrl", {{"tab", tabNumber(tab)}}); }
