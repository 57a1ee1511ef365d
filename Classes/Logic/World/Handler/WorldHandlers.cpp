/*
 * Takes in the server's replies and pushes about the world map, marches, kingdoms, wonders,
 * bookmarks and the search. addWorldReplies ties the commands to the handler types, and a handler
 * then runs onSuccess or onError for its answer. The usual path is to check the reply's key, write
 * to WorldDataManager or GameUser, and send a note afterwards, so that listeners find the new data
 * in place. Replies that share a shape share a base or template, where the note is a template
 * argument. The handlers keep nothing themselves; the state lies in those two stores.
 */
#include "Classes/Logic/World/Handler/WorldHandlers.h"

#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/KingdomWarData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/FeatureManager.h"
#include "Classes/Logic/ResponseHandler.h"
#include "Classes/Plugin/ValueReads.h"

namespace {

// Dereferences the instance at each call and does not hold it, so the store must exist by the time
// a reply arrives.
WorldDataManager& world() { return *WorldDataManager::getInstance(); }

/// Map data: the tiles, then the marches on them, then the map is told on the UI queue.
template <Literal kUpdated>
struct MapUpdateHandler : ResponseHandler {
    // Both calls get the whole reply. Only the note differs between the handlers built from this
    // template, so a change here reaches all three map replies.
    void onSuccess(const ValueMap& reply) override {
        world().addTileDatas(reply);
        world().addMarchQueues(reply);
        notifyLater(kUpdated.text, reply);
    }
};

// Shares its note with MapDataHandler, so listeners can't tell the two replies apart by name; the
// tiles handler below has a note of its own.
struct NearLandMultiHandler : MapUpdateHandler<note::kWorldMapDataUpdate> {};
struct MapDataHandler : MapUpdateHandler<note::kWorldMapDataUpdate> {};
struct MapTilesHandler : MapUpdateHandler<note::kWorldMapTilesUpdate> {};
// Adds nothing to the base handler: the answer changes no world data here and sends no note of its
// own.
struct SubscribeMapAreaHandler : ResponseHandler {};

struct GetMapTileDataHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // The tiles are stored for every successful answer, including those for the search; just
        // the note below is held back.
        world().addTileDatas(reply);
        // The world search asks with "client_type": its answers are not for a tile window.
        const bool searched = [&] {
            // Lives until the lambda returns, so it covers the lookup of "client_type" alone and
            // not the one for "x" below. Moving it out of the lambda would widen that.
            const value_reads::OptionalReads onlyForTheSearch;
            return containsKey(reply, "client_type");
        }();
        // A tile window is told if the reply has an "x" and no "client_type". An answer with both
        // is stored without a note.
        if (!searched && containsKey(reply, "x")) notifyLater(note::kWorldMapOneTileData, reply);
    }
};

/// A march reply or push that reports a failure tells the march screens.
struct MarchReplyHandler : ResponseHandler {
    // Handlers that derive from this get the failure note without writing it again, and the reply
    // goes along for its details.
    void onError(int32_t, const ValueMap& reply) override { notify(note::kUiMarchError, reply); }
};

struct MarchHandler : MarchReplyHandler {
    // Stores the player's march first, then tells the listeners. The queue note refreshes lists,
    // the Ok note confirms the march, and the last call adds the info and sound events under the
    // Ok note's name.
    void onSuccess(const ValueMap& march) override {
        GameUser::getInstance()->addMarchQueue(march);
        notify(note::kUiMarchQueuesUpdated, march);
        notify(note::kUiMarchOk, march);
        // Sent without the march, so its listeners have to read what they need from the stores.
        notify("ui_alliance_war_members_updated");
        postInfoAndSoundEvents(note::kUiMarchOk, march);
    }
};

struct MarchCompleteHandler : ResponseHandler {
    void onSuccess(const ValueMap& march) override {
        // The id is needed below to find the march again, so a reply without one is caught before
        // anything is stored.
        VERIFY(containsKey(march, "id"));
        GameUser* user = GameUser::getInstance();
        user->addMarchQueue(march);
        // Looks the march up again after storing it. If the store does not hold it, a data error
        // is reported and the notes for the finished march are skipped.
        if (!user->getMarchQueue(try_get_int_value(march, "id"))) return notify(note::kUserDataError);
        notify(note::kUiMarchQueuesUpdated, march);
        postInfoAndSoundEvents(note::kUiMarchQueuesUpdated, march);
    }
};

struct MarchRecallHandler : ResponseHandler {
    // Sends the general queue note and a recall note of its own, so the lists refresh and screens
    // that follow recalls can react to them alone.
    void onSuccess(const ValueMap& march) override {
        GameUser::getInstance()->addMarchQueue(march);
        notify(note::kUiMarchQueuesUpdated, march);
        notify("ui_march_queue_recall_updated", march);
    }
};

struct MoveCityHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        notify(note::kWorldMoveCityOk, reply);
        // An "item_id" in the reply means an item went with the move, so its use gets its info and
        // sound events as well, ahead of those for the move. Without the key just the move is
        // reported.
        if (containsKey(reply, "item_id")) {
            postInfoEvent(note::kUiUseItemOk, reply);
            postSoundEvent(note::kUiUseItemOk);
        }
        postInfoAndSoundEvents(note::kWorldMoveCityOk, reply);
    }
};

struct GetMarchQueuesHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // A reply without the list changes nothing and sends no note; an empty list still reaches
        // the note below.
        if (!containsKey(reply, "march_queue")) return;
        GameUser* user = GameUser::getInstance();
        // Marches are added one by one, but the note comes once after the loop, so a list of 20
        // marches causes one refresh and not 20.
        forEachValueMapVector(reply, "march_queue", [&](const ValueMap& march) { user->addMarchQueue(march); });
        user->addUpdateMarchQueueForLordQuest(reply);
        // Carries no march, unlike the same note from the single-march handlers; a listener must
        // cope with both forms.
        notify(note::kUiMarchQueuesUpdated);
    }
    /// The march list waits on the reply: a refused request ends its wait.
    void onError(int32_t, const ValueMap& reply) override { notify(note::kUiMarchQueuesFailed, reply); }
};

struct PushMarchUpdateHandler : MarchReplyHandler {
    // Writes the same march to two stores: the world's, for the map, and the player's, for the
    // march lists. The note comes last, so both agree when it is heard. A failure is reported by
    // the base.
    void onSuccess(const ValueMap& march) override {
        world().addMarchQueues(march);
        GameUser::getInstance()->addMarchQueue(march);
        notify(note::kUiMarchQueuesUpdated, march);
    }
};

struct PushMapMarchQueueHandler : ResponseHandler {
    // Touches the world's marches only, not the player's own list, and tells the map through the
    // later queue without the reply.
    void onSuccess(const ValueMap& reply) override {
        world().addMarchQueues(reply);
        notifyLater(note::kUiWorldMapMarchQueueUpdated);
    }
};

struct PushMarchDeleteHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Without "queues" there is nothing to remove, so the map is not told to redraw.
        if (!containsKey(reply, "queues")) return;
        world().removeMarchData(reply);
        notifyLater(note::kUiWorldMapMarchQueueUpdated);
    }
};

struct PushMoveCityHandler : ResponseHandler {
    // Reports another city's move. No tiles are changed here, and unlike the player's own move it
    // posts no sound event.
    void onSuccess(const ValueMap& reply) override {
        notify(note::kWorldOtherMoveCityOk, reply);
        postInfoEvent(note::kWorldOtherMoveCityOk, reply);
    }
};

// Nothing is stored: the reply goes straight to the animation and then to the sound, and a failure
// goes to the march screens through the base.
struct PushBattleAnimationHandler : MarchReplyHandler {
    void onSuccess(const ValueMap& reply) override {
        notify(note::kWorldPushBattleAnimation, reply);
        postSoundEvent(note::kWorldPushBattleAnimation, reply);
    }
};

// The three types here need no body, as PostsReply takes the note, and for two of them further
// names, as template arguments.
struct BattleInfoHandler : PostsReply<"world_battle_info_ok", "battle_status", "loot", "contents"> {};
struct GetMarchDebuffHandler : PostsReply<note::kUiGetMarchDebuffOk> {};
struct SetSelfMarchQueuePerAvatarHandler : PostsReply<note::kUiSetSelfMarchQueuePerAvatarOk, "flag"> {};

// Kingdoms, servers, wonders and rankings

/// Fields of the world store that a reply sets, each only if it has the key.
template <class Field>
void setIfPresent(const ValueMap& reply, std::string_view key, Field& field) {
    // A key that is absent leaves the field at its old value, so a partial reply does not reset
    // the rest.
    if (const Value* value = record::find(reply, key)) record::convert(*value, field);
}

template <class Field>
void setIfPresent(const ValueMap& reply, std::string_view key, void (WorldDataManager::*set)(Field)) {
    // This form is for values behind a setter, and the setter's parameter decides the type to
    // convert to. A setter named for an absent key is not called at all, so nothing it does on a
    // change takes place.
    if (const Value* value = record::find(reply, key)) {
        // Starts from an empty or zero value, since the conversion writes into it before the
        // setter sees it.
        Field field{};
        record::convert(*value, field);
        (world().*set)(std::move(field));
    }
}

struct GetKingPowerInfoHandler : ResponseHandler {
    // Takes a partial reply: configs and values are written if their keys are there and otherwise
    // stay as they were. A reply with just "kingdom_tax" changes the tax and sends the info note,
    // but not the buff note.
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
            // Three cases: no key keeps the buffs, an empty list clears them, and a filled one is
            // added. The empty list has to be told apart, as it is how the server says that no
            // buff is left.
            if (buffs.empty()) {
                world().clearKingPowerBuffDatas();
            } else {
                world().addKingPowerBuffDatas(buffs);
            }
            // Sent for the cleared list too, so that screens stop showing buffs that have ended.
            notify(note::kUiKingdomBuffUpdated);
        }
        // Sent whatever the reply held, after all the values above are in place.
        notify(note::kUiKingPowerInfoUpdated);
    }
};

/// A kingdom's titles, rebuilt on the kingdom's war record if the client has one.
template <Literal kUpdated>
struct KingdomTitlesHandler : ResponseHandler {
    // Used for setting and for removing a title: both replies bring the list, and only the note
    // differs.
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "kingdom_title_list")) return;
        // A reply that names no server is taken to be about the player's current world server.
        const int32_t serverId = try_get_int_value(reply, "server_id", GameUser::getInstance()->getWorldServerId());
        const auto kingdom = world().getKingdomWarData(serverId);
        // The titles live on the war record, so without one there is nowhere to put them and no
        // note is sent.
        if (!kingdom) return;
        kingdom->addTitles(reply);
        notify(kUpdated.text, reply);
    }
};

struct SetKingdomTitleHandler : KingdomTitlesHandler<note::kUiSetKingdomTitleOk> {};
struct UnSetKingdomTitleHandler : KingdomTitlesHandler<note::kUiUnsetKingdomTitleOk> {};

struct PushKingdomInfoHandler : ResponseHandler {
    // Creates or refreshes the data that KingdomTitlesHandler looks up, so titles for a kingdom
    // can be stored once its record is held.
    void onSuccess(const ValueMap& kingdom) override {
        world().addKingdomWarData(kingdom);
        notify(note::kUiWorldKingdomWarUpdated, kingdom);
    }
};

struct GetServerListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // One reply feeds two notes: the list itself, and the server name's change, which goes
        // without the reply because the new name is in the stored list.
        world().addWorldServerData(reply);
        notify(note::kUiGetServerListOk, reply);
        notify(note::kModifyServerNameOk);
    }
};

struct GetBattleServerListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        world().addBattleServerData(reply);
        notify(note::kUiGetBattleServerListOk);
    }
};

struct GetBattleServerFlagHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // The name is the key that counts: a reply with just an id is ignored whole, and one with
        // just a name keeps the old id.
        if (!containsKey(reply, "battle_server_name")) return;
        world().battleServerName = try_get_string_value(reply, "battle_server_name");
        // Writes the current map's server directly to the store's field, without a note, so
        // whoever depends on it must read it again.
        setIfPresent(reply, "battle_server_id", world().currentMapServerId);
    }
};

template <Literal kUpdated>
struct KingdomBattlesHandler : ResponseHandler {
    // Listing the battles and starting one both bring battle data, stored the same way; the note
    // tells the listeners which of the two was answered.
    void onSuccess(const ValueMap& reply) override {
        world().addKingdomBattleInfoGroupData(reply);
        notify(kUpdated.text, reply);
    }
};

struct GetKingdomBattleInfoListHandler : KingdomBattlesHandler<note::kUiKingBattleListUpdated> {};
struct SetStartKingdomBattleHandler : KingdomBattlesHandler<note::kUiKingGobattleListUpdated> {};

struct GetWonderListHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Guards the read below; a reply without wonders leaves the stored ones and sends no note.
        if (!containsKey(reply, "wonders")) return;
        world().addWonderInfoDatas(try_get_value_vector(reply, "wonders"));
        notify(note::kUiGetWonderInfoOk, reply);
    }
};

struct GetWonderRankHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Checked before anything is written, so a reply without the list does not change the
        // player's rank either and the two stay from the same answer.
        if (!containsKey(reply, "list")) return;
        // The rank and its time are optional: if the reply lacks them, the values from an earlier
        // answer remain beside the new list.
        setIfPresent(reply, "my_rank", world().myWonderRank);
        setIfPresent(reply, "rank_time", world().wonderRankTime);
        world().addWonderRankDatas(try_get_value_vector(reply, "list"));
        notify(note::kUiGetWonderRankOk, reply);
    }
};

struct GetSituationRankHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Follows the wonder ranking: no list means no change at all, and the two times are set
        // before the rows and the note.
        if (!containsKey(reply, "list")) return;
        setIfPresent(reply, "battle_time", world().situationBattleTime);
        setIfPresent(reply, "close_time_total", world().situationCloseTimeTotal);
        world().addSutiationRankDatas(try_get_value_vector(reply, "list"));
        notify(note::kUiGetSituationRankOk, reply);
    }
};

// Bookmarks and the world search

struct GetUserMapFavoriteHandler : ResponseHandler {
    // Reads the whole list as an answer to a request for it, so unlike the confirmations below it
    // needs no "flag".
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "map_favorite")) return;
        world().addTileMapBookmarks(reply);
        notify(note::kUiGetWorldMapFavoriteOk, reply);
    }
};

/// The store changed itself before it asked; only a confirmed list is read again.
struct SetUserMapFavoriteHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // Both conditions must hold: a list without a true "flag" is not taken as confirmed, and
        // the store keeps what it has.
        if (!containsKey(reply, "map_favorite") || !try_get_bool_value(reply, "flag")) return;
        world().addTileMapBookmarks(reply);
        notify(note::kUiSetWorldMapFavoriteOk, reply);
    }
};

// Adding, removing and updating are confirmed in the same form as setting, and all of them send
// the same note.
struct AddUserMapFavoriteHandler : SetUserMapFavoriteHandler {};
struct RemoveUserMapFavoriteHandler : SetUserMapFavoriteHandler {};
struct UpdateUserMapFavoriteHandler : SetUserMapFavoriteHandler {};

struct WorldSearchHandler : ResponseHandler {
    // The store judges the answer and ends the search itself, so no note is sent from here.
    void onSuccess(const ValueMap& reply) override { world().onSearchBack(reply); }
    // A refused search would otherwise leave the search running, and the player unable to start another.
    void onError(int32_t, const ValueMap&) override { world().onSearchError(); }
};

// Needs no data of its own kept: the reply goes to the window with the note.
struct GetSearchInfoHandler : PostsReply<note::kUiSearchWindowOpen> {};

}  // namespace

// Ties every handler above to its command. A new handler does nothing until it is added here, and
// the command must be the one that the answer arrives under, which may differ from the one that
// was sent.
void addWorldReplies(ReplyTable& replies) {
    replies.add<MapDataHandler>("enl");
    replies.add<MapTilesHandler>("enlbp");
    // The march commands look alike, but "em" starts one, "emc" completes one and "ert" recalls
    // one; a swap would send the wrong notes.
    replies.add<MarchHandler>("em");
    replies.add<MarchCompleteHandler>("emc");
    replies.add<BattleInfoHandler>("pbi");
    replies.add<MarchRecallHandler>("ert");
    replies.add<MoveCityHandler>("emm");
    // Behaves just like "enl" above, through the same template and note.
    replies.add<NearLandMultiHandler>("evrk");
    replies.add<SubscribeMapAreaHandler>("esma");
    replies.add<GetWonderListHandler>(cmd::kGetWonderListReply);
    replies.add<GetWonderRankHandler>(cmd::kGetWonderRankReply);
    replies.add<GetUserMapFavoriteHandler>(cmd::kGetUserMapFavoriteReply);
    replies.add<SetUserMapFavoriteHandler>(cmd::kSetUserMapFavoriteReply);
    replies.add<PushMoveCityHandler>("pmc");
    // Pushes share this table with replies, so they are handled by the same kind of type even
    // though nothing was asked for.
    replies.add<PushMarchUpdateHandler>("pmu");
    replies.add<PushBattleAnimationHandler>("pba");
    replies.add<PushKingdomInfoHandler>(cmd::kPushKingdomInfo);
    replies.add<SetKingdomTitleHandler>(cmd::kSetKingdomTitleReply);
    replies.add<UnSetKingdomTitleHandler>(cmd::kUnSetKingdomTitleReply);
    replies.add<GetServerListHandler>(cmd::kGetServerListReply);
    replies.add<GetBattleServerListHandler>(cmd::kGetBattleServerListReply);
    replies.add<GetBattleServerFlagHandler>(cmd::kPushBattleServerFlag);
    // The bookmark answers may come under the requests' own commands or under the usual replies.
    replies.add<AddUserMapFavoriteHandler>(cmd::kAddUserMapFavorite, cmd::kAddUserMapFavoriteReply);
    // Given two commands, the handler answers to either one, as for adding above.
    replies.add<RemoveUserMapFavoriteHandler>(cmd::kRemoveUserMapFavorite, cmd::kRemoveUserMapFavoriteReply);
    replies.add<UpdateUserMapFavoriteHandler>(cmd::kUpdateUserMapFavorite, cmd::kUpdateUserMapFavoriteReply);
    replies.add<GetSituationRankHandler>(cmd::kGetSituationRankReply);
    // Adds marches on the map, while "pmu" above also updates the player's own; the delete push
    // below is the counterpart for the map.
    replies.add<PushMapMarchQueueHandler>(cmd::kPushMapMarchQueue);
    replies.add<PushMarchDeleteHandler>(cmd::kPushMarchDelete);
    replies.add<GetMarchQueuesHandler>(cmd::kGetMarchQueuesReply);
    replies.add<GetMapTileDataHandler>("egmtd");
    replies.add<GetMarchDebuffHandler>("egmdl");
    replies.add<GetKingPowerInfoHandler>(cmd::kGetKingPowerInfoReply);
    replies.add<SetSelfMarchQueuePerAvatarHandler>(cmd::kSetMarchAvatarReply);
    replies.add<SetStartKingdomBattleHandler>(cmd::kStartKingdomBattleReply);
    replies.add<GetKingdomBattleInfoListHandler>(cmd::kGetKingdomBattleInfoListReply);
    replies.add<WorldSearchHandler>(cmd::kWorldSearchReply);
    replies.add<GetSearchInfoHandler>(cmd::kGetSearchInfoReply);
}
