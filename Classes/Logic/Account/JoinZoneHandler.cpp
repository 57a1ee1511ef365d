#include "Classes/Constants/Guard.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Logic/Account/AccountHandlers.h"
#include "Classes/Logic/Account/AccountManager.h"
#include "Classes/Logic/ResponseHandler.h"

namespace {

/// Asked before anything is applied, so that a broken reply cannot leave half of one state and half of another.
bool isWhole(const ValueMap& state) {
    return isValueMap(state, "user") && isValueMap(state, "general") && isValueMap(state, "village") &&
           isValueVector(state, "resource") && isValueVector(try_get_value_map(state, "queue"), "march_queue") &&
           (!containsKey(state, "research") || isValueMap(try_get_value_map(state, "research"), "tree"));
}

void applyPlayerAndCity([[maybe_unused]] const ValueMap& state) {
    // TODO(GameUser): fromValueMap(state["user"])
    // TODO(UserDataManager): addUserData(state["user"])
    // TODO(GameUser): addGeneral(state["general"])
    // TODO(Village): GameUser's getVillage()->fromValueMap(state["village"])
    // TODO(UserResourceData): GameUser's getResource()->fromValueVector(state["resource"])
    // TODO(WarehouseDataController): fromValueVector(state["resource"])
    // TODO(BuildingDataManager): addBuildings(state["buildings"]), when present
}

void applyQueues([[maybe_unused]] const ValueMap& queues) {
    // TODO(BuildingDataManager): addBuildingQueues(queues["building_queue"]), when present
    // TODO(GameUser): addMarchQueue for each element of queues["march_queue"]
    // TODO(GameUser): addTrainingQueues(queues["training_queue"]), when present
    // TODO(BuildingDataManager): addResearchQueues(queues["research_queue"]), when present
    // TODO(EquipmentDataManager): addEquipmentForgeQueue for each element of queues["equipment_forge_queue"]
    // TODO(GameUser): addHospitalQueue for each element of queues["hospital_queue"]
    // TODO(GameUser): addTrapQueues(queues["trap_queue"]), when present
}

void applyHoldings([[maybe_unused]] const ValueMap& state) {
    // TODO(GameUser): addBarrackDatas(state["barracks"]), addTrapDatas(state["traps"]), addTechDatas(state["research"]["tree"]), each when present
    // TODO(EffectDataManager): addCityBuffDatas(state["buff"]), addEffectDatas(state["effect"]), each when present
    // TODO(AllianceDataManager): addMemberInfo(state["alliance_member_info"]), when present
    // TODO(GameUser): addAuctionData(state["auction"]), setStoreUrl(state["store_url"]), each when present
}

void applySwitches([[maybe_unused]] const ValueMap& switches) {
    // TODO(UserDataManager): addNotificationSettings(switches)
    // TODO(GameUser): setTranslateLanguageStatusMap(switches["translate"]), when present
    // TODO(GameUser): setBlockWord(switches["block_word"] > 0), when it is a scalar
    // TODO(GameUser): setShowAllianceGiftName(try_get_int_value(switches, "create_alliance_gift") > 0)
}

void replaceBoundAccounts(const ValueVector& platforms) {
    LocalDataManager::getInstance()->setUserBindedEmail("");
    LocalDataManager::getInstance()->setUserBindedFacebook("");
    storeBoundAccounts(platforms);
}

/// Hands each piece of the player's whole state to its owner, on joining and on reloading.
struct JoinZoneHandler : ResponseHandler {
    void onSuccess(const ValueMap& state) override {
        if (!VERIFY(isWhole(state))) return;
        applyPlayerAndCity(state);
        applyQueues(try_get_value_map(state, "queue"));
        applyHoldings(state);
        const ValueMap& user = try_get_value_map(state, "user");
        if (containsKey(user, "game_switch")) applySwitches(try_get_value_map(user, "game_switch"));
        if (isValueVector(state, "user_platform")) replaceBoundAccounts(try_get_value_vector(state, "user_platform"));
        AccountManager::getInstance()->setAccountLoaded(true);
        // TODO(GameUser): setUserTriggerMarksList(state["trigger_guide_list"]), when it is a list
        notify("loading_user_login_ok");
    }
};

}  // namespace

void addJoinReplies(ReplyTable& replies) { replies.add<JoinZoneHandler>("ejzh", "ereload"); }
