/*
 * Builds, refills and resets the logged-in player's record, and carries a reset on to the other
 * data managers. init() creates the empty holdings, fromValueMap() reads the profile and then
 * enters the player's world server, and resetAllData() drops and rebuilds the holdings before it
 * clears the other managers. The server clock is kept in ServerClock and is not part of this
 * record, so a reset here leaves it alone.
 */
#include "Classes/Data/User/GameUser.h"

#include <ctime>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/BlogConfig.h"
#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/WarehouseDataController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Battle/BattleDataManager.h"
#include "Classes/Data/Battle/MarchPresetDataManager.h"
#include "Classes/Data/Battle/MonsterDefenceDataManager.h"
#include "Classes/Data/Battle/TrainingQueue.h"
#include "Classes/Data/Building/AuctionData.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/CasinoData.h"
#include "Classes/Data/Chat/ChatDataManager.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/Event/EventDataManager.h"
#include "Classes/Data/LogicCalls.h"
#include "Classes/Data/Lord/LordDataManager.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/Rank/RankDataManager.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/GameUserAccount.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Plugin/ServerClock.h"
#include "Classes/Plugin/VAZIZO.h"

namespace {

constexpr char kSecondDayEvent[] = "02back";

/// In UTC, and never across the end of a year.
bool isDayAfter(time_t earlier, time_t now) {
    // Compares calendar days, not elapsed hours: 23:59 followed by 00:01 two minutes later counts,
    // while 00:01 followed by 23:59 on the same day does not. A time that cannot be converted
    // gives false.
    std::tm then{};
    std::tm today{};
    return gmtime_r(&earlier, &then) && gmtime_r(&now, &today) && today.tm_year == then.tm_year &&
           today.tm_yday == then.tm_yday + 1;
}

void enterWorldServer(int32_t serverId) {
    // Set before the check below, so the current map server is also recorded for servers that are
    // unknown or not for battle.
    WorldDataManager::getInstance()->currentMapServerId = serverId;
    const auto server = BattleServerConfig::getBattleServerConfig(serverId);
    // The two calls below are made only for a server that has a configuration and is marked as a
    // battle server.
    if (!server || server->getIsBattle() < 1) return;
    logic::BattleServerList::call(serverId);
    logic::WonderList::call(0);
}

/// These stores outlive a re-login for their next replies to refill; until then another account would see the last
/// player's presets, beasts, casino chips, offers and deposit, so they are emptied too.
void forgetKeptData() {
    MarchPresetDataManager::getInstance()->clearPreSetDatas();
    MarchPresetDataManager::getInstance()->clearFakeData();
    MonsterDefenceDataManager::getInstance()->clearMonsterDefenceDatas();
    // Clears what the resetAllData() of this manager, and of UserDataManager below, leaves in
    // place.
    BuildingDataManager::getInstance()->resetKeptData();
    UserDataManager::getInstance()->resetKeptData();
    RechargeDataManager::getInstance()->resetAllData();
    CasinoData::resetCasinoData();
}

// A manager that holds data of one account must be added here or in forgetKeptData(), or its data
// will still be there after a change of account.
void resetOtherManagers() {
    BuildingConfigManager::getInstance()->resetAllData();
    BuildingConfig::resetBuildingConfig();
    FunctionDesc::resetFunctionDesc();
    BlogConfig::resetBlogConfig();
    AllianceDataManager::getInstance()->resertAllData();
    BattleDataManager::getInstance()->resetAllData();
    MailDataManager::getInstance()->resetAllData();
    QuestDataManager::getInstance()->resetAllData();
    WorldDataManager::getInstance()->resetAllData();
    EventDataManager::getInstance()->resetAllData();
    ChatDataManager::getInstance()->resetAllData();
    RankDataManager::getInstance()->resetAllData();
    BuildingDataManager::getInstance()->resetAllData();
    UserDataManager::getInstance()->resetAllData();
    LordDataManager::getInstance()->resetAllData();
    EquipmentDataManager::getInstance()->resetAllData();
    EffectDataManager::getInstance()->resetAllData();
    ActivityDataManager::getInstance()->resetAllData();
    WarehouseDataController::getInstance()->reset();
    VAZIZO::getInstance()->resetAllData();
    forgetKeptData();
}

}  // namespace

// The clock accessors only forward to ServerClock, so code that uses the clock directly sees the
// same values.
int64_t GameUser::getServerTime() const { return ServerClock::getInstance()->serverTime; }
void GameUser::setServerTime(int64_t milliseconds) { ServerClock::getInstance()->serverTime = milliseconds; }
int64_t GameUser::getTimeDiff() const { return ServerClock::getInstance()->timeDiff; }
void GameUser::setTimeDiff(int64_t milliseconds) { ServerClock::getInstance()->timeDiff = milliseconds; }

void GameUser::init() {
    // A reply may have set the clock before anybody asked for this record.
    if (getServerTime() == 0) setServerTime(client_timestamp_seconds());
    initData();
}

// Gives the getters something to return before the first reply: empty records instead of null. The
// account must be cleared before its five records are made, since the assignment would wipe them.
// Pointers obtained earlier keep referring to the old objects.
void GameUser::initData() {
    resource_ = std::make_shared<UserResourceData>();
    village_ = std::make_shared<Village>();
    tips_ = std::make_shared<ValueMap>();
    *account_ = {};
    account_->vip = std::make_shared<VipData>();
    account_->hospital = std::make_shared<HospitalData>();
    account_->hospitalQueue = std::make_shared<HospitalQueue>();
    account_->auction = std::make_shared<AuctionData>();
    account_->blackMarketStatus = std::make_shared<BlackMarketStatusData>();
}

// Leaves the resource, village and tips pointers null, so initData() must follow before code such
// as hasInjuredSoldiers() dereferences them. The profile fields that readFields() fills are not
// touched.
void GameUser::destroyData() {
    resource_.reset();
    village_.reset();
    tips_.reset();
    *account_ = {};
    // Needed because fromValueMap() only adds groups; otherwise those of the last account would
    // remain.
    ABTest_.clear();
}

void GameUser::resetAllData() {
    guard_([this] {
        // Dropping our pointer does not change an object that is still held elsewhere, so it is
        // reset before it is released.
        if (resource_) resource_->resetData();
        destroyData();
        initData();
    });
    // Comes after this record has been rebuilt, so a manager that asks for the player during its
    // reset finds the new empty holdings.
    resetOtherManagers();
}

void GameUser::fromValueMap(const ValueMap& user) {
    readFields(user);
    // Relies on readFields() having set ServerId_: with "sid" 12 and no "world_server_id" the
    // world server is 12. An absent original server, by contrast, keeps its earlier value.
    WorldServerId_ = try_get_int_value(user, "world_server_id", ServerId_);
    OriginalWorldServerId_ = try_get_int_value(user, "original_world_server_id", OriginalWorldServerId_);
    Provision_ = try_get_string_value(user, "provision", "00");
    // Each group maps to itself, so [3, 7] adds 3 to 3 and 7 to 7. A group that is already there
    // is left as it is.
    for (const int32_t group : toIntVector(try_get_value_vector(user, "ab_test"))) ABTest_.emplace(group, group);
    // The VIP record is null between destroyData() and initData(), and a map without "vip" leaves
    // the level alone.
    if (account_->vip && containsKey(user, "vip")) account_->vip->setLevel(try_get_int_value(user, "vip"));
    // A register time of 0 means that none has been read; without this check it would be taken as
    // a day in 1970.
    if (RegisterTime_ > 0 && isDayAfter(RegisterTime_, server_timestamp_seconds())) {
        VAZIZO::getInstance()->logKochavaEvent(kSecondDayEvent);
    }
    // Must follow the reading of WorldServerId_ above, which it makes the current map server.
    enterWorldServer(WorldServerId_);
}

// The constructor and destructor are defined here because the unique_ptr needs the full Account
// type, which the header only declares.
GameUser::GameUser() : account_(std::make_unique<Account>()) {}
GameUser::~GameUser() = default;
