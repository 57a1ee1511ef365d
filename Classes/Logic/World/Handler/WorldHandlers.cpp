#include "Classes/Logic/World/Handler/WorldHandlers.h"

#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/KingdomWarData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/FeatureManager.h"
#include "Classes/Logic/ResponseHandler.h"

namespace {

WorldDataManager& world() { return *WorldDataManager::getInstance(); }

/// Map data: the tiles, then the marches on them, then the map is told on the UI queue.
template <Literal kUpdated>
struct MapUpdateHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        world().addTileDatas(reply);
        world().addMarchQueues(reply);
        notifyLater(kUpdated.text, reply);
    }
};

struct NearLandMultiHandler : MapUpdateHandler<"world_map_data_update"> {};
struct MapDataHandler : MapUpdateHandler<"world_map_data_update"> {};
struct MapTilesHandler : MapUpdateHandler<"world_map_tiles_update"> {};
struct SubscribeMapAreaHandler : ResponseHandler {};

struct GetMapTileDataHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        world().addTileDatas(reply);
        // The world search asks with "client_type": its answers are not for a tile window.
        if (!containsKey(reply, "client_type") && containsKey(reply, "x"))
            notifyLater("world_map_one_tile_data", reply);
    }
};

/// A march reply or push that reports a failure tells the march screens.
struct MarchReplyHandler : ResponseHandler {
    void onError(int32_t, const ValueMap& reply) override { notify("ui_march_error", reply); }
};

struct MarchHandler : MarchReplyHandler {
    void onSuccess(const ValueMap& march) override {
        GameUser::getInstance()->addMarchQueue(march);
        notify("ui_march_queues_updated", march);
        notify("ui_march_ok", march);
        notify("ui_alliance_war_members_updated");
        postInfoAndSoundEvents("ui_march_ok", march);
    }
};

struct MarchCompleteHandler : ResponseHandler {
    void onSuccess(const ValueMap& march) override {
        VERIFY(containsKey(march, "id"));
        GameUser* user = GameUser::getInstance();
        user->addMarchQueue(march);
        if (!user->getMarchQueue(try_get_int_value(march, "id"))) return notify("user_data_error");
        notify("ui_march_queues_updated", march);
        postInfoAndSoundEvents("ui_march_queues_updated", march);
    }
};

struct MarchRecallHandler : ResponseHandler {
    void onSuccess(const ValueMap& march) override {
        GameUser::getInstance()->addMarchQueue(march);
        notify("ui_march_queues_updated", march);
        notify("ui_march_queue_recall_updated", march);
    }
};

struct MoveCityHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        notify("world_move_city_ok", reply);
        if (containsKey(reply, "item_id")) {
            postInfoEvent("ui_use_item_ok", reply);
            postSoundEvent("ui_use_item_ok");
        }
        postInfoAndSoundEvents("world_move_city_ok", reply);
    }
};

struct GetMarchQueuesHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "march_queue")) return;
        GameUser* user = GameUser::getInstance();
        forEachValueMapVector(reply, "march_queue", [&](const ValueMap& march) { user->addMarchQueue(march); });
        user->addUpdateMarchQueueForLordQuest(reply);
        notify("ui_march_queues_updated");
    }
};

struct PushMarchUpdateHandler : MarchReplyHandler {
    void onSuccess(const ValueMap& march) override {
        world().addMarchQueues(march);
        GameUser::getInstance()->addMarchQueue(march);
        notify("ui_march_queues_updated", march);
    }
};

struct PushMapMarchQueueHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        world().addMarchQueues(reply);
        notifyLater("ui_world_map_march_queue_updated");
    }
};

struct PushMarchDeleteHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "queues")) return;
        world().removeMarchData(reply);
        notifyLater("ui_world_map_march_queue_updated");
    }
};

struct PushMoveCityHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        notify("world_other_move_city_ok", reply);
        postInfoEvent("world_other_move_city_ok", reply);
    }
};

struct PushBattleAnimationHandler : MarchReplyHandler {
    void onSuccess(const ValueMap& reply) override {
        notify("world_push_battle_animation", reply);
        postSoundEvent("world_push_battle_animation", reply);
    }
};

struct BattleInfoHandler : PostsReply<"world_battle_info_ok", "battle_status", "loot", "contents"> {};
struct GetMarchDebuffHandler : PostsReply<"ui_get_march_debuff_ok"> {};
struct SetSelfMarchQueuePerAvatarHandler : PostsReply<"ui_set_self_marchQueuePer_avatar_ok", "flag"> {};

// Kingdoms, servers, wonders and rankings

/// Fields of the world store that a reply sets, each only if it has the key.
template <class Field>
void setIfPresent(const ValueMap& reply, std::string_view key, Field& field) {
    if (const Value* value = record::find(reply, key)) record::convert(*value, field);
}

template <class Field>
void setIfPresent(const ValueMap& reply, std::string_view key, void (WorldDataManager::*set)(Field)) {
    if (const Value* value = record::find(reply, key)) {
        Field field{};
        record::convert(*value, field);
        (world().*set)(std::move(field));
    }
}

struct GetKingPowerInfoHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (containsKey(reply, "king_manage_cfg")) world().addKingPowerConfig(reply);
        if (containsKey(reply, "kingdom_buff_cfg")) world().addKingdomBuffConfig(reply);
        setIfPresent(reply, "kingdom_name", &WorldDataManager::setKingdomName);
        setIfPresent(reply, "kingdom_name_timestamp", &WorldDataManager::setKingdomNameTimestamp);
        setIfPresent(reply, "kingdom_score", &WorldDataManager::setKingdomScore);
        setIfPresent(reply, "kingdom_score_max", &WorldDataManager::setKingdomScoreMax);
        setIfPresent(reply, "kingdom_tax", &WorldDataManager::setKingdomTax);
        setIfPresent(reply, "kingdom_tax_max", &WorldDataManager::setKingdomTaxMax);
        setIfPresent(reply, "kingdom_tax_timestamp", &WorldDataManager::setKingdomTaxTimestamp);
        setIfPresent(reply, "kingdom_letter_timestamp", &WorldDataManager::setKingdomLetterTimestamp);
        setIfPresent(reply, "kingdom_score_ratio", &WorldDataManager::setKingdomScoreRatio);
        if (containsKey(reply, "kingdom_buff_list")) {
            const ValueVector& buffs = try_get_value_vector(reply, "kingdom_buff_list");
            if (buffs.empty()) {
                world().clearKingPowerBuffDatas();
            } else {
                world().addKingPowerBuffDatas(buffs);
            }
            notify("ui_kingdom_buff_updated");
        }
        notify("ui_king_power_info_updated");
    }
};

/// A kingdom's titles, rebuilt on the kingdom's war record if the client has one.
template <Literal kUpdated>
struct KingdomTitlesHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "kingdom_title_list")) return;
        const int32_t serverId = try_get_int_value(reply, "server_id", GameUser::getInstance()->getWorldServerId());
        const auto kingdom = world().getKingdomWarData(serverId);
        if (!kingdom) return;
        kingdom->addTitles(reply);
        notify(kUpdated.text, reply);
    }
};

struct SetKingdomTitleHandler : KingdomTitlesHandler<"ui_set_kingdom_title_ok"> {};
struct UnSetKingdomTitleHandler : KingdomTitlesHandler<"ui_unset_kingdom_title_ok"> {};

struct PushKingdomInfoHandler : ResponseHandler {
    void onSuccess(const ValueMap& kingdom) override {
        world().addKingdomWarData(kingdom);
        notify("ui_world_kingdom_war_updated", kingdom);
    }
};

struct GetServerListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        world().addWorldServerData(reply);
        notify("ui_get_server_list_ok", reply);
        notify("modify_server_name_ok");
    }
};

struct GetBattleServerListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        world().addBattleServerData(reply);
        notify("ui_get_battle_server_list_ok");
    }
};

struct GetBattleServerFlagHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "battle_server_name")) return;
        world().battleServerName = try_get_string_value(reply, "battle_server_name");
        setIfPresent(reply, "battle_server_id", world().currentMapServerId);
    }
};

template <Literal kUpdated>
struct KingdomBattlesHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        world().addKingdomBattleInfoGroupData(reply);
        notify(kUpdated.text, reply);
    }
};

struct GetKingdomBattleInfoListHandler : KingdomBattlesHandler<"ui_king_battle_list_updated"> {};
struct SetStartKingdomBattleHandler : KingdomBattlesHandler<"ui_king_gobattle_list_updated"> {};

struct GetWonderListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "wonders")) return;
        world().addWonderInfoDatas(try_get_value_vector(reply, "wonders"));
        notify("ui_get_wonder_info_ok", reply);
    }
};

struct GetWonderRankHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "list")) return;
        setIfPresent(reply, "my_rank", world().myWonderRank);
        setIfPresent(reply, "rank_time", world().wonderRankTime);
        world().addWonderRankDatas(try_get_value_vector(reply, "list"));
        notify("ui_get_wonder_rank_ok", reply);
    }
};

struct GetSituationRankHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "list")) return;
        setIfPresent(reply, "battle_time", world().situationBattleTime);
        setIfPresent(reply, "close_time_total", world().situationCloseTimeTotal);
        world().addSutiationRankDatas(try_get_value_vector(reply, "list"));
        notify("ui_get_situation_rank_ok", reply);
    }
};

// Bookmarks and the world search

struct GetUserMapFavoriteHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "map_favorite")) return;
        world().addTileMapBookmarks(reply);
        notify("ui_get_world_map_favorite_ok", reply);
    }
};

/// The store changed itself before it asked; only a confirmed list is read again.
struct SetUserMapFavoriteHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "map_favorite") || !try_get_bool_value(reply, "flag")) return;
        world().addTileMapBookmarks(reply);
        notify("ui_set_world_map_favorite_ok", reply);
    }
};

struct AddUserMapFavoriteHandler : SetUserMapFavoriteHandler {};
struct RemoveUserMapFavoriteHandler : SetUserMapFavoriteHandler {};
struct UpdateUserMapFavoriteHandler : SetUserMapFavoriteHandler {};

struct WorldSearchHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override { world().onSearchBack(reply); }
    // A refused search would otherwise leave the search running, and the player unable to start another.
    void onError(int32_t, const ValueMap&) override { world().onSearchError(); }
};

struct GetSearchInfoHandler : PostsReply<"ui_search_window_open"> {};

}  // namespace

void addWorldReplies(ReplyTable& replies) {
    replies.add<MapDataHandler>("enl");
    replies.add<MapTilesHandler>("enlbp");
    replies.add<MarchHandler>("em");
    replies.add<MarchCompleteHandler>("emc");
    replies.add<BattleInfoHandler>("pbi");
    replies.add<MarchRecallHandler>("ert");
    replies.add<MoveCityHandler>("emm");
    replies.add<NearLandMultiHandler>("evrk");
    replies.add<SubscribeMapAreaHandler>("esma");
    replies.add<GetWonderListHandler>("egwl");
    replies.add<GetWonderRankHandler>("egwrl");
    replies.add<GetUserMapFavoriteHandler>("egumf");
    replies.add<SetUserMapFavoriteHandler>("esumf");
    replies.add<PushMoveCityHandler>("pmc");
    replies.add<PushMarchUpdateHandler>("pmu");
    replies.add<PushBattleAnimationHandler>("pba");
    replies.add<PushKingdomInfoHandler>("pkwi");
    replies.add<SetKingdomTitleHandler>("eskt");
    replies.add<UnSetKingdomTitleHandler>("eukt");
    replies.add<GetServerListHandler>("egsl");
    replies.add<GetBattleServerListHandler>("egbsl");
    replies.add<GetBattleServerFlagHandler>("pbsf");
    // The bookmark answers may come under the requests' own commands or under the usual replies.
    replies.add<AddUserMapFavoriteHandler>("aumf", "eaumf");
    replies.add<RemoveUserMapFavoriteHandler>("rumf", "erumf");
    replies.add<UpdateUserMapFavoriteHandler>("uumf", "euumf");
    replies.add<GetSituationRankHandler>("egbsr");
    replies.add<PushMapMarchQueueHandler>("pmmq");
    replies.add<PushMarchDeleteHandler>("pemq");
    replies.add<GetMarchQueuesHandler>("egmq");
    replies.add<GetMapTileDataHandler>("egmtd");
    replies.add<GetMarchDebuffHandler>("egmdl");
    replies.add<GetKingPowerInfoHandler>("egkm");
    replies.add<SetSelfMarchQueuePerAvatarHandler>("esmav");
    replies.add<SetStartKingdomBattleHandler>("eokb");
    replies.add<GetKingdomBattleInfoListHandler>("ekbl");
    replies.add<WorldSearchHandler>("emq");
    replies.add<GetSearchInfoHandler>("eomaasc");
}
