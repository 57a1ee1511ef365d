// Wars and rallies; the embassy and reinforcements.

#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceWarData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Alliance/AllianceHandlers.h"
#include "Classes/Logic/FeatureManager.h"
#include "Classes/Logic/ResponseHandler.h"

namespace {

AllianceDataManager& warStore() { return *AllianceDataManager::getInstance(); }

struct GetAllianceWarListHandler : ResponseHandler {
    // A reply without the list, or with something other than an array under its key, stores
    // nothing and posts nothing.
    void onSuccess(const ValueMap& reply) override {
        const auto list = reply.find("alliance_war_list");
        if (list == reply.end() || !list->second.isVector()) return;
        warStore().addAllianceWarDatas(list->second.asValueVector());
        // With the reply, which names the side of the list: a screen that asked for both sides tells them apart.
        notify(note::kUiGetAllianceWarOk, reply);
    }
};

struct GetAllianceWarDetailHandler : ResponseHandler {
    void onSuccess(const ValueMap& reply) override {
        // The detail page takes the whole reply, while the store of wars takes only the "warinfo"
        // member. A reply without that member still fills the page and posts the notification.
        warStore().getWarDetailPageData()->fromValueMap(reply);
        if (const auto war = reply.find("warinfo"); war != reply.end() && war->second.isMap()) {
            warStore().addAllianceWarData(war->second.asValueMap());
        }
        notify(note::kUiGetAllianceWarDetailOk);
    }
};

struct PushAllianceWarHandler : ResponseHandler {
    // Keeps the stored wars in step with the server. ADD and UPDATE need "war_data", while DEL
    // works from the id alone: a push with "DEL" and war_id 7 removes war 7 even if it carries no
    // data. An operation that matches no branch, or one that lacks its data, changes nothing and
    // posts nothing.
    void onSuccess(const ValueMap& push) override {
        if (!containsKey(push, "operation") || !containsKey(push, "war_id")) return;
        const std::string operation = try_get_string_value(push, "operation");
        const int32_t warId = try_get_int_value(push, "war_id");
        const bool hasData = containsKey(push, "war_data");
        if (operation == "ADD" && hasData) {
            // The store changes before the notification in each branch, so that a listener that
            // reads the store on hearing it finds the new state.
            warStore().addAllianceWarData(try_get_value_map(push, "war_data"));
            notify(note::kUiAllianceWarDataAdded, push);
        } else if (operation == "DEL") {
            warStore().removeAllianceWarData(warId);
            notify(note::kUiAlllianeWarDataDeleted, push);
        } else if (operation == "UPDATE" && hasData) {
            warStore().updateAllianceWarData(try_get_value_map(push, "war_data"));
            notify(note::kUiAllianceWarDataUpdated, push);
        }
    }
};

/// The embassy's replies carry its whole state.
template <Literal kName>
struct EmbassyHandler : ResponseHandler {
    // The replies differ only in the name posted afterwards, which is the template argument. The
    // whole reply goes to the store first, then to the listeners.
    void onSuccess(const ValueMap& reply) override {
        warStore().addEmbassyData(reply);
        notify(kName.text, reply);
    }
};

/// Dismissing or recalling a war's troops gives back the player's march.
template <Literal kName>
struct WarTroopsHandler : ResponseHandler {
    // Without a "queue" member neither notification goes out. Otherwise the march is stored first,
    // then the general march update is posted with the reply, and last the name of the particular
    // action, without data.
    void onSuccess(const ValueMap& reply) override {
        if (!containsKey(reply, "queue")) return;
        GameUser::getInstance()->addMarchQueue(try_get_value_map(reply, "queue"));
        notify(note::kUiMarchQueuesUpdated, reply);
        notify(kName.text);
    }
};

// Each of these named types fixes the notification of a shared template, and gives addWarReplies
// one type to register for each reply.
struct AllianceTroopsDismissHandler : WarTroopsHandler<"ui_dismiss_alliance_troops_ok"> {};
struct AllianceTroopsRecallHandler : WarTroopsHandler<"ui_recall_alliance_troops_ok"> {};
struct OpenEmbassyHandler : EmbassyHandler<note::kUiGetAllianceReinforceListOk> {};
struct RemandTroopsByEmbassyHandler : EmbassyHandler<note::kUiRepatriateAllianceReinforceOk> {};
struct ExpandAllianceTroopMemberLimitHandler : PostsReply<note::kUiAllianceTeamAttackUnlockOk> {};
struct SubscribeWarListUIHandler : PostsReply<"ui_subcribe_war_list_ui_ok", "success"> {};
/// Posts the same name as the subscription to the war list.
struct SubscribeWarDetailUIHandler : PostsReply<"ui_subcribe_war_list_ui_ok", "success"> {};

}  // namespace

// Ties each reply key to the type that handles it. "paw" is the only key here without a leading
// "e"; it belongs to the push, which tells of a change to a war by its "operation".
void addWarReplies(ReplyTable& replies) {
    replies.add<GetAllianceWarListHandler>("egawl");
    replies.add<GetAllianceWarDetailHandler>("egawd");
    replies.add<AllianceTroopsDismissHandler>("eatd");
    replies.add<AllianceTroopsRecallHandler>("eatr");
    replies.add<OpenEmbassyHandler>("eoe");
    replies.add<RemandTroopsByEmbassyHandler>("ertbe");
    replies.add<ExpandAllianceTroopMemberLimitHandler>("eeatml");
    replies.add<PushAllianceWarHandler>("paw");
    replies.add<SubscribeWarListUIHandler>("eswlu");
    replies.add<SubscribeWarDetailUIHandler>("eswdu");
}
