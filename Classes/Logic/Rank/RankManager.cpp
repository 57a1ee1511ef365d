#include "Classes/Logic/Rank/RankManager.h"

#include "Classes/Config/ConfigManager.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Data/Rank/RankDataManager.h"
#include "Classes/Logic/ResponseHandler.h"

#include <algorithm>
#include <optional>

namespace {

RankDataManager& ranks() { return *RankDataManager::getInstance(); }

int32_t tabNumber(RankTab tab) { return static_cast<int32_t>(tab); }

using AddFirsts = void (RankDataManager::*)(const ValueVector&);
using AddRows = void (RankDataManager::*)(int32_t, const ValueMap&);

/// The tab whose first places these are, when their boards tell it: the answer names no tab of its own, so one
/// tab's answer that comes late is told from the other's by the boards that it lists. Nothing for a list without a
/// known board, or with boards of both tabs.
std::optional<int32_t> tabOfFirstPlaces(const ValueVector& places) {
    std::optional<int32_t> tab;
    const auto boards = ConfigManager::getInstance()->getRankDescs();
    for (const Value& entry : places) {
        if (!entry.isMap() || !containsKey(entry.asValueMap(), "type")) continue;
        const int32_t type = try_get_int_value(entry.asValueMap(), "type");
        const auto board = std::ranges::find_if(boards, [type](const auto& desc) { return desc->getType() == type; });
        if (board == boards.end()) continue;
        const int32_t boardTab = tabNumber((*board)->getTab());
        if (tab && *tab != boardTab) return std::nullopt;
        tab = boardTab;
    }
    return tab;
}

/// First places come as an array under "list"; anything else is no answer. The notification names the tab
/// ({"tab"}) when the boards listed tell it.
template <AddFirsts kAdd, Literal kName>
struct StoresFirstPlaces : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!isValueVector(reply, "list")) return;
        const ValueVector& places = try_get_value_vector(reply, "list");
        (ranks().*kAdd)(places);
        ValueMap named;
        if (const auto tab = tabOfFirstPlaces(places)) named["tab"] = *tab;
        notify(kName.text, named);
    }
};

/// A leaderboard's rows come for the reply's "type".
template <AddRows kAdd, Literal kName>
struct StoresRows : ResponseHandler {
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
