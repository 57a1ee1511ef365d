#include "Classes/Config/ReleasedIds.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "Classes/Constants/ValueReaders.h"
#include "Engine/Core/Singleton.h"

namespace {

enum class Order { AsSent, Ascending };

struct Store {
    Released table;
    const char* pushKey;
    Order order;
};

constexpr Store kStores[] = {
    {Released::Hero, "hero_release_id", Order::AsSent},
    {Released::HeroBoost, "hero_boost_release_id", Order::AsSent},
    {Released::CityBoost, "city_boost_release_id", Order::AsSent},
    {Released::ArmDesc, "arms_des_release_id", Order::AsSent},
    {Released::Temple, "temple_release_id", Order::AsSent},
    {Released::GearSet, "gear_set_release_id", Order::AsSent},
    {Released::BuildingSheet, "building_sheet_release_id", Order::AsSent},
    {Released::AvatarHall, "avatarhall_release_id", Order::Ascending},
    {Released::ScienceDesc, "science_des_release_id", Order::Ascending},
    {Released::ScienceConfig, "science_release_id", Order::Ascending},
    {Released::VipDesc, "vip_des_release_id", Order::Ascending},
    {Released::QuestDetail, "quest_detail_release_id", Order::Ascending},
    {Released::PlayerStats, "player_stats_release_id", Order::Ascending},
    {Released::AllianceStats, "alliance_stats_release_id", Order::Ascending},
    {Released::AllianceManage, "alliance_manage_release_id", Order::Ascending},
    {Released::AllianceRank, "rank_release_id", Order::Ascending},
    {Released::More, "more_release_id", Order::Ascending},
    {Released::Leaderboard, "leaderboard_des_release_id", Order::Ascending},
    {Released::Notice, "notice_release_id", Order::Ascending},
    {Released::GcmPush, "gcm_push_release_id", Order::Ascending},
    {Released::MarchDesc, "march_release_id", Order::Ascending},
    {Released::KingdomWarTitleDesc, "title_des_release_id", Order::Ascending},
    {Released::Tmx, "world_tile_properties_release_id", Order::Ascending},
    {Released::CityConfig, "city_release_id", Order::Ascending},
    {Released::BlackMarket, "blackmarket_release_id", Order::Ascending},
    {Released::Auction, "auction_release_id", Order::Ascending},
    {Released::Equipment, "equipment_release_id", Order::Ascending},
    {Released::GroupVs, "group_vs_release_id", Order::AsSent},
    {Released::SuperBeast, "smonster_quality_release_id", Order::Ascending},
    {Released::SuperBeastLv, "smonster_level_release_id", Order::Ascending},
    {Released::Checkin, "calendar_release_id", Order::AsSent},
    {Released::BpShop, "bp_shop_release_id", Order::AsSent},
    {Released::BpLeaderboard, "bp_leaderboard_release_id", Order::AsSent},
    {Released::MagicFormula, "magic_formula_release_id", Order::Ascending},
    {Released::SearchConfig, "search_release_id", Order::Ascending},
};

struct Ids {
    std::vector<int32_t> listed;
    std::vector<int32_t> sorted;
};

struct State {
    std::mutex mutex;
    std::map<Released, Ids> ids;
};

}  // namespace

bool ReleasedIds::contains(Released table, int32_t id) {
    State& state = engine::processState<State>();
    std::lock_guard lock(state.mutex);
    return std::ranges::binary_search(state.ids[table].sorted, id);
}

std::vector<int32_t> ReleasedIds::get(Released table) {
    State& state = engine::processState<State>();
    std::lock_guard lock(state.mutex);
    return state.ids[table].listed;
}

void ReleasedIds::set(Released table, const ValueVector& values) {
    Ids ids{.listed = toIntVector(values)};
    ids.sorted = ids.listed;
    std::ranges::sort(ids.sorted);
    ids.sorted.erase(std::unique(ids.sorted.begin(), ids.sorted.end()), ids.sorted.end());
    if (std::ranges::find(kStores, table, &Store::table)->order == Order::Ascending) ids.listed = ids.sorted;

    State& state = engine::processState<State>();
    std::lock_guard lock(state.mutex);
    state.ids[table] = std::move(ids);
}

void ReleasedIds::setFromPush(const ValueMap& push) {
    for (const Store& store : kStores) {
        if (containsKey(push, store.pushKey)) set(store.table, try_get_value_vector(push, store.pushKey));
    }
}
