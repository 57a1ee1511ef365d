#include "Classes/Data/Local/LocalDataManager.h"

#include <array>

#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/LoadingController.h"
#include "Classes/Data/Alliance/AllianceInventory.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Data/Local/LoginKind.h"
#include "Classes/Data/LogicCalls.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Plugin/FacebookSDK.h"
#include "Classes/Plugin/ProtectedStore.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/Plugin/ThreadSafeFileUtils.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/Plugin/ZEMFileUtil.h"
#include "Engine/Files/KeyValueStore.h"

namespace {

constexpr char kLastUserId[] = "pux_user_id";
constexpr char kPassword[] = "user_bind_email_password";
constexpr char kPin[] = "pin_code_for_login";
constexpr char kDigests[] = "client_md5";
constexpr char kDigestTimes[] = "client_md5_time";
constexpr char kSearchLevels[] = "world_search_current_lv_map";
constexpr std::array kBalancePorts{"user_balance_port", "user_balance_port_1", "user_balance_port_2"};

constexpr int32_t kFirstTutorialStep = 200000;
constexpr int32_t kTutorialStepRange = 100;

engine::KeyValueStore& preferences() { return *engine::KeyValueStore::getInstance(); }

void clearTutorialSteps(int64_t first) {
    for (int64_t step = first; step <= first + kTutorialStepRange; ++step)
        preferences().setInt(fmt::format("new_user_{}", step), 0);
}

}  // namespace

void LocalDataManager::init() { observe(this, note::kLoadingUserLoginOk, &LocalDataManager::onUserLoginSuccess); }

int32_t LocalDataManager::load(const std::string& key, int32_t fallback) { return preferences().getInt(key, fallback); }

std::string LocalDataManager::load(const std::string& key, const std::string& fallback) {
    return preferences().getString(key, fallback);
}

void LocalDataManager::store(const std::string& key, int32_t value) { store(key, std::to_string(value)); }

void LocalDataManager::store(const std::string& key, const std::string& value) {
    preferences().setString(key, value);
    preferences().flush();
}

void LocalDataManager::remember(std::string& member, const std::string& value) {
    std::lock_guard lock(memoryMutex_);
    member = value;
}

std::string LocalDataManager::recall(const std::string& member) const {
    std::lock_guard lock(memoryMutex_);
    return member;
}

std::string LocalDataManager::getUserId() const {
    const std::string& id = GameUser::getInstance()->getId();
    return id.empty() ? load(kLastUserId, std::string()) : id;
}

void LocalDataManager::onUserLoginSuccess() {
    store(kLastUserId, getUserId());
    allianceFilter_ = nullptr;  // it may be another player's

    const int32_t level = BuildingController::getInstance()->getStrongholdLevel();
    const std::string reported = getUserKey(fmt::format("stronghold_level_{:02}", level));
    if (load(reported, false)) return;
    FacebookSDK::getInstance()->logAchievedLevel(level);
    VAZIZO::getInstance()->logAppsFlyerEvent("fb_mobile_level_achieved", {{"af_level", level}});
    store(reported, true);
}

ValueMap& LocalDataManager::getDeviceValueMap(const std::string& name) {
    const auto [entry, isNew] = m_cacheDeviceValueMap.try_emplace(name);
    if (isNew) entry->second = RapidJSONUtil::getValueFromJsonString(load(name, std::string())).asValueMap();
    return entry->second;
}

void LocalDataManager::setDeviceValueMap(const std::string& name, const ValueMap& map) {
    if (name.empty()) return;
    preferences().setString(name, RapidJSONUtil::getJsonString(map));
    m_cacheDeviceValueMap[name] = map;
}

void LocalDataManager::setMark(const std::string& mapName, const std::string& name, int32_t value) {
    ValueMap& marks = getUserValueMap(mapName);
    marks[name] = value;
    setUserValueMap(mapName, marks);
}

int32_t LocalDataManager::getMark(const std::string& mapName, const std::string& name) {
    return try_get_int_value(getUserValueMap(mapName), name, -1);
}

void LocalDataManager::setNewUser(bool isNew) {
    if (isNew) clearSFSLastLoginInfo();
    store("user_is_new", isNew);
}

void LocalDataManager::setUserBindedEmailPassword(const std::string& digest) {
    ProtectedStore::getInstance()->setString(kPassword, digest);
}

std::string LocalDataManager::getUserBindedEmailPassword() const {
    return ProtectedStore::getInstance()->getString(kPassword);
}

void LocalDataManager::setUserTempPincode(int32_t pin) {
    ProtectedStore::getInstance()->setString(kPin, std::to_string(pin));
}

int32_t LocalDataManager::getUserTempPincode() const {
    const std::string pin = ProtectedStore::getInstance()->getString(kPin);
    return pin.empty() ? login::kNoPin : string_to_long(pin);
}

void LocalDataManager::clearUserAllBindInfo() {
    setUserLastLoginType(login::kDevice);
    setUserBindedEmail("");
    setUserBindedEmailPassword("");
    setUserBindedFacebook("");
}

void LocalDataManager::setServerType(int32_t type) {
    clearUserBalanceInfo();
    clearSFSLastLoginInfo();
    store("server_type", type);
}

std::string LocalDataManager::getEnvironmentInfo(const std::string& productionKey, const std::string& testKey) const {
    const GlobalData* settings = GlobalData::getInstance();
    const bool isProduction = settings->isProductionMode() || getServerType(0) == kProductionServers;
    return settings->stringFromKey(isProduction ? productionKey : testKey);
}

void LocalDataManager::setUserBalanceIp(const std::string& host, const std::string& ipv4, const std::string& ipv6) {
    store("user_balance_host", host);
    store("user_balance_ipv4", ipv4);
    store("user_balance_ipv6", ipv6);
}

void LocalDataManager::setUserBalancePort(int32_t first, int32_t second, int32_t third) {
    store(kBalancePorts[0], first);
    store(kBalancePorts[1], second);
    store(kBalancePorts[2], third);
}

int32_t LocalDataManager::getUserBalancePort() const {
    const int32_t attempts = LoadingController::getInstance()->getLoginAttempts();
    // The first attempt goes to the last server, if there is one.
    const int32_t turn = std::max(0, attempts - (getSFSLastLoginPort() > 0 ? 1 : 0));
    return load(kBalancePorts[turn % kBalancePorts.size()], 0);
}

void LocalDataManager::clearUserBalanceInfo() {
    setUserBalanceIp("", "", "");
    setUserBalancePort(0, 0, 0);
    setUserBalanceZone("");
    setUserBalanceHttpPort(0);
}

void LocalDataManager::clearSFSLastLoginInfo() {
    setSFSLastLoginIp("");
    setSFSLastLoginPort(0);
    setSFSLastLoginZone("");
}

void LocalDataManager::updateClientMD5(const std::string& fileName) {
    const auto put = [&](const char* mapName, Value value) {
        ValueMap& map = getDeviceValueMap(mapName);
        map[fileName] = std::move(value);
        setDeviceValueMap(mapName, map);
    };
    if (ZEMFileUtil::isFileExist(fileName))
        put(kDigests, ThreadSafeFileUtils::getInstance()->md5(ZEMFileUtil::fullPathForFilename(fileName)));
    put(kDigestTimes, client_timestamp());
}

void LocalDataManager::resetClientMD5() {
    const ValueMap current = LoadingController::getInstance()->getMD5List();
    ValueMap& digests = getDeviceValueMap(kDigests);
    ValueMap& times = getDeviceValueMap(kDigestTimes);
    const size_t known = digests.size();
    for (const auto& [file, digest] : current) {
        if (try_get_string_value(digests, file, digest.asString()) == digest.asString()) continue;
        digests.erase(file);
        times.erase(file);
    }
    if (digests.size() == known) return;
    setDeviceValueMap(kDigests, digests);
    setDeviceValueMap(kDigestTimes, times);
}

std::string LocalDataManager::getClientMD5(const std::string& fileName) {
    return try_get_string_value(getDeviceValueMap(kDigests), fileName);
}

int64_t LocalDataManager::getClientMD5Time(const std::string& fileName) {
    return try_get_longlong_value(getDeviceValueMap(kDigestTimes), fileName);
}

void LocalDataManager::resetUserLocalData() {
    clearTutorialSteps(kFirstTutorialStep);
    if (NewTutorialConfig::isUseNewForceGuide()) clearTutorialSteps(NewTutorialConfig::getNewForceStartGuideId());
    preferences().flush();
}

void LocalDataManager::resetAllGuideTriggers() {
    for (const auto& [id, step] : NewTutorialConfig::getNewTutorialConfigs()) {
        if (!step->getTrigger().empty()) setGuideTrigger(step->getTrigger(), 0);
    }
}

std::shared_ptr<AllianceFilterData> LocalDataManager::getAllianceFilterData() {
    if (!allianceFilter_) allianceFilter_ = makeRecord<AllianceFilterData>(getUserValueMap(kAllianceFilterKey));
    return allianceFilter_;
}

void LocalDataManager::setAllianceFilterData(std::shared_ptr<AllianceFilterData> filter) {
    if (!filter) return;
    allianceFilter_ = std::move(filter);
    setUserValueMap(kAllianceFilterKey, allianceFilter_->toValueMap());
}

std::map<int32_t, int32_t>& LocalDataManager::getSearchCurrentLvCache() {
    const auto [entry, isNew] = m_cacheSearchValueMap.try_emplace(getUserKey(kSearchLevels));
    if (!isNew) return entry->second;
    for (const std::string& piece : string_split(load(entry->first, std::string()), "|")) {
        if (const auto pair = getIntVectorFromString(piece, ";"); pair.size() == 2) entry->second[pair[0]] = pair[1];
    }
    return entry->second;
}

void LocalDataManager::setSearchCurrentLvCache(const std::map<int32_t, int32_t>& levels) {
    auto& merged = getSearchCurrentLvCache();
    for (const auto& [type, level] : levels) merged[type] = level;
    std::string text;
    for (const auto& [type, level] : merged) text += fmt::format("{};{}|", type, level);
    store(getUserKey(kSearchLevels), text);
}

void LocalDataManager::updateBlogLastOpenTime(int32_t id) {
    store(getUserKey(kBlogOpenTime + std::to_string(id)), num_to_int(server_timestamp_seconds()));
}

void LocalDataManager::setShowMyPositionOnMap(bool show) {
    store(getUserKey(kShowOwnPosition), show);
    logic::ShowMyPosition::call(show);
}

LocalDataManager::LocalDataManager() = default;
LocalDataManager::~LocalDataManager() = default;
