/*
 * Applies the reply that carries the player's whole state, after a join and after a reload alike.
 * JoinZoneHandler first checks the parts it can't do without, then hands the pieces to the
 * managers that own them: player and city, queues, holdings, switches and bound accounts. Only
 * then does it mark the account as loaded and announce that the login is complete. A refused join
 * changes no state here and is passed on as a notification with the server's code.
 */
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Controller/WarehouseDataController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Logic/Account/AccountHandlers.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Classes/Logic/ResponseHandler.h"
#include "Engine/Core/Log.h"

namespace {

/// Asked before anything is applied, so that a broken reply cannot leave half of one state and half of another.
bool isWhole(const ValueMap& state) {
    // Only the shape is checked, not the contents. Research may be absent, but if it is there it
    // must hold a "tree" map: a state without "research" passes, one with an empty "research" map
    // is dropped. Other optional parts, such as "buildings" or "buff", are not checked here but
    // skipped later when their key is missing.
    return isValueMap(state, "user") && isValueMap(state, "general") && isValueMap(state, "village") &&
           isValueVector(state, "resource") && isValueVector(try_get_value_map(state, "queue"), "march_queue") &&
           (!containsKey(state, "research") || isValueMap(try_get_value_map(state, "research"), "tree"));
}

void applyPlayerAndCity(const ValueMap& state) {
    GameUser* user = GameUser::getInstance();
    user->fromValueMap(try_get_value_map(state, "user"));
    // The same "user" map feeds two owners, GameUser above and UserDataManager here. A new field
    // may have to be read in either or both.
    UserDataManager::getInstance()->addUserData(try_get_value_map(state, "user"));
    user->addGeneral(try_get_value_map(state, "general"));
    user->getVillage()->fromValueMap(try_get_value_map(state, "village"));
    user->getResource()->fromValueVector(try_get_value_vector(state, "resource"));
    // The resource list also has two owners, the player's resources and the warehouse, and both
    // must be filled from the same reply to agree.
    WarehouseDataController::getInstance()->fromValueVector(try_get_value_vector(state, "resource"));
    if (containsKey(state, "buildings")) {
        BuildingDataManager::getInstance()->addBuildings(try_get_value_vector(state, "buildings"));
        // What the stores sell follows the headquarters' level.
        UserDataManager::getInstance()->resetSaleAndAllianceSaleItemIds();
    }
}

// isWhole has vouched for "march_queue" alone. Building and research queues are handed over only
// if their key is present, so a reply without them leaves those managers untouched, while the
// training and trap calls are made in either case.
void applyQueues(const ValueMap& queues) {
    GameUser* user = GameUser::getInstance();
    if (containsKey(queues, "building_queue"))
        BuildingDataManager::getInstance()->addBuildingQueues(try_get_value_vector(queues, "building_queue"));
    forEachValueMapVector(queues, "march_queue", [user](const ValueMap& march) { user->addMarchQueue(march); });
    user->addTrainingQueues(try_get_value_vector(queues, "training_queue"));
    if (containsKey(queues, "research_queue"))
        BuildingDataManager::getInstance()->addResearchQueues(try_get_value_vector(queues, "research_queue"));
    forEachValueMapVector(queues, "equipment_forge_queue", [](const ValueMap& queue) {
        EquipmentDataManager::getInstance()->addEquipmentForgeQueue(queue);
    });
    forEachValueMapVector(queues, "hospital_queue", [user](const ValueMap& queue) { user->addHospitalQueue(queue); });
    user->addTrapQueues(try_get_value_vector(queues, "trap_queue"));
}

void applyHoldings(const ValueMap& state) {
    GameUser* user = GameUser::getInstance();
    if (containsKey(state, "barracks")) user->addBarrackDatas(try_get_value_vector(state, "barracks"));
    if (containsKey(state, "traps")) user->addTrapDatas(try_get_value_vector(state, "traps"));
    // Called even when the reply has no "research", which isWhole lets through.
    user->addTechDatas(try_get_value_map(try_get_value_map(state, "research"), "tree"));
    if (containsKey(state, "buff"))
        EffectDataManager::getInstance()->addCityBuffDatas(try_get_value_vector(state, "buff"));
    if (containsKey(state, "effect"))
        EffectDataManager::getInstance()->addEffectDatas(try_get_value_vector(state, "effect"));
    if (containsKey(state, "alliance_member_info"))
        AllianceDataManager::getInstance()->addMemberInfo(try_get_value_map(state, "alliance_member_info"));
    if (containsKey(state, "auction")) user->addAuctionData(try_get_value_map(state, "auction"));
    if (containsKey(state, "store_url")) user->setStoreUrl(try_get_string_value(state, "store_url"));
}

void applySwitches(const ValueMap& switches) {
    GameUser* user = GameUser::getInstance();
    UserDataManager::getInstance()->addNotificationSettings(switches);
    if (containsKey(switches, "translate")) {
        user->setTranslateLanguageStatusMap(try_get_value_map(switches, "translate"));
    }
    // This switch changes only if the reply holds a plain value for it, whereas the gift switch
    // below is set on each call. For both, a number above 0 means on: 1 turns the switch on, 0
    // turns it off.
    if (isBaseType(switches, "block_word")) user->setBlockWord(try_get_int_value(switches, "block_word") > 0);
    user->setShowAllianceGiftName(try_get_int_value(switches, "create_alliance_gift") > 0);
}

void replaceBoundAccounts(const ValueVector& platforms) {
    // Both accounts are emptied before the list is stored, so that one unbound in the meantime,
    // and therefore no longer listed, does not linger from an earlier state.
    LocalDataManager::getInstance()->setUserBindedEmail("");
    LocalDataManager::getInstance()->setUserBindedFacebook("");
    storeBoundAccounts(platforms);
}

/// Hands each piece of the player's whole state to its owner, on joining and on reloading.
struct JoinZoneHandler : ResponseHandler {
    void onSuccess(const ValueMap& state) override {
        // What the server sends is no check of the game's own: a broken reply is dropped, and the whole one awaited.
        if (!isWhole(state)) return engine::log("JoinZoneHandler dropped a reply that is not the whole state");
        applyPlayerAndCity(state);
        applyQueues(try_get_value_map(state, "queue"));
        applyHoldings(state);
        const ValueMap& user = try_get_value_map(state, "user");
        if (containsKey(user, "game_switch")) applySwitches(try_get_value_map(user, "game_switch"));
        // A reply without the list skips the replacement and keeps the accounts already stored; an
        // empty list does clear them.
        if (isValueVector(state, "user_platform")) replaceBoundAccounts(try_get_value_vector(state, "user_platform"));
        // Set only after the pieces above have been applied, so whoever sees the flag can rely on
        // them. A dropped reply returns earlier and leaves the flag as it was.
        AccountManager::getInstance()->setAccountLoaded(true);
        if (isValueVector(state, "trigger_guide_list")) {
            GameUser::getInstance()->setUserTriggerMarksList(try_get_value_vector(state, "trigger_guide_list"));
        }
        // Comes last, so that observers find the state, the loaded flag and the guide marks in
        // place. It is sent after a reload too, so observers must cope with getting it more than
        // once.
        notify(note::kLoadingUserLoginOk);
    }

    // The server could not hand over the state, as when it cannot store it: the loading logs in again, or tells why
    // it cannot.
    void onError(int32_t status, const ValueMap& reply) override {
        engine::log("JoinZoneHandler: the server refused the join with the status %d", status);
        // Observers get the code from the reply's body; the status is only logged.
        notify(note::kJoinRefused, {{"code", try_get_int_value(reply, "response_c")}});
    }
};

}  // namespace

// One handler serves both replies, so the reload that AccountManager requests on inconsistent data
// replaces state by the same path as a join.
void addJoinReplies(ReplyTable& replies) { replies.add<JoinZoneHandler>("ejzh", "ereload"); }
