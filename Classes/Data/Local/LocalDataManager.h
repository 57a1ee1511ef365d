#pragma once

#include <map>

#include "Classes/Constants/Record.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

class AllianceFilterData;

/// One stored setting: whose it is, its type, its two accessors, its key and its default.
#define SETTING(scope, Type, setter, getter, key, fallback)                         \
    void setter(Type value) { store(keyFor(Scope::scope, key), value); }            \
    Type getter() const { return load(keyFor(Scope::scope, key), Type(fallback)); } \
    static_assert(true)

/// The settings and bookkeeping that the game keeps on the device, for the device as a whole or for each player. Used
/// on the main thread.
class LocalDataManager : public engine::Object, public engine::Singleton<LocalDataManager> {
public:
    LocalDataManager();
    ~LocalDataManager();
    /// The player's value that keeps the alliance filter.
    static constexpr char kAllianceFilterKey[] = "alliance_filter_data_key";

    void init();

    /// The player's id; before joining, that of the player who last logged in on this device.
    std::string getUserId() const;
    std::string getUserKey(const std::string& base) const { return getUserId() + base; }

    // Value maps. The reference stays valid, and may be changed and then stored. Storing does not flush.
    ValueMap& getDeviceValueMap(const std::string& name);
    void setDeviceValueMap(const std::string& name, const ValueMap& map);
    ValueMap& getUserValueMap(const std::string& name) { return getDeviceValueMap(getUserKey(name)); }
    void setUserValueMap(const std::string& name, const ValueMap& map) { setDeviceValueMap(getUserKey(name), map); }

    // Logging in
    void setNewUser(bool isNew);
    bool isNewUser() const { return load("user_is_new", false); }
    /// These two are kept in the platform's protected storage.
    void setUserBindedEmailPassword(const std::string& digest);
    std::string getUserBindedEmailPassword() const;
    void setUserTempPincode(int32_t pin);
    int32_t getUserTempPincode() const;
    void clearUserAllBindInfo();

    // Server addresses
    static constexpr int32_t kProductionServers = 1;
    void setServerType(int32_t type);
    int32_t getServerType(int32_t fallback) const { return load("server_type", fallback); }
    /// The setting of the environment in use, from the read-only settings file.
    std::string getEnvironmentInfo(const std::string& productionKey, const std::string& testKey) const;
    void setUserBalanceIp(const std::string& host, const std::string& ipv4, const std::string& ipv6);
    std::string getUserBalanceIp() const { return load("user_balance_host", std::string()); }
    void setUserBalancePort(int32_t first, int32_t second, int32_t third);
    /// The port whose turn it is in this connection attempt.
    int32_t getUserBalancePort() const;
    void clearUserBalanceInfo();
    void clearSFSLastLoginInfo();

    // Downloaded files
    void updateClientMD5(const std::string& fileName);
    /// Forgets the files whose digest differs in the server's current list.
    void resetClientMD5();
    std::string getClientMD5(const std::string& fileName);
    int64_t getClientMD5Time(const std::string& fileName);

    // Tutorial and guides
    void resetUserLocalData();
    void resetAllGuideTriggers();
    void setGuideTrigger(const std::string& name, int32_t count) { setMark(kGuideTriggers, name, count); }
    int32_t getGuideTrigger(const std::string& name) { return getMark(kGuideTriggers, name); }
    void setMarkGuideJumpStage5Status(const std::string& name, int32_t value) { setMark(kMiniGameMarks, name, value); }
    int32_t getMarkGuideJumpStage5Status(const std::string& name) { return getMark(kMiniGameMarks, name); }

    // Screens
    std::shared_ptr<AllianceFilterData> getAllianceFilterData();
    void setAllianceFilterData(std::shared_ptr<AllianceFilterData> filter);
    /// The level last searched for, by search type. Setting merges.
    std::map<int32_t, int32_t>& getSearchCurrentLvCache();
    void setSearchCurrentLvCache(const std::map<int32_t, int32_t>& levels);
    int32_t getBlogLastOpenTime() const { return load(getUserKey(kBlogOpenTime), 0); }
    int32_t getBlogLastOpenTime(int32_t id) const { return load(getUserKey(kBlogOpenTime + std::to_string(id)), 0); }
    void updateBlogLastOpenTime(int32_t id);
    void setSheetNewToken(int32_t id) { store(getUserKey(kSheetToken + std::to_string(id)), 1); }
    int32_t getSheetNewToken(int32_t id) const { return load(getUserKey(kSheetToken + std::to_string(id)), -1); }
    /// Tells the server too.
    void setShowMyPositionOnMap(bool show);
    bool isShowMyPositionOnMap() const { return load(getUserKey(kShowOwnPosition), true); }
    /// One locked quantity serves all barracks.
    void setTrainingSelectLocked(int32_t /*barrackId*/, int32_t quantity) {
        store(getUserKey(kLockedQuantity), quantity);
    }
    int32_t getTrainingSelectLocked(int32_t /*barrackId*/) const { return load(getUserKey(kLockedQuantity), 0); }

    // clang-format off
    SETTING(Device, int32_t, setUserLastLoginType, getUserLastLoginType, "last_login_type", 1);
    SETTING(Device, std::string, setUserBindedFacebook, getUserBindedFacebook, "user_bind_facebook", "");
    SETTING(Device, std::string, setUserBindedEmail, getUserBindedEmail, "user_bind_email", "");
    SETTING(Device, bool, setUserManualInputEmail, isUserManualInputEmail, "manual_input_email", false);
    SETTING(Device, std::string, setSFSLastLoginIp, getSFSLastLoginIp, "sfs_last_login_ip", "");
    SETTING(Device, int32_t, setSFSLastLoginPort, getSFSLastLoginPort, "sfs_last_login_port", 0);
    SETTING(Device, std::string, setSFSLastLoginZone, getSFSLastLoginZone, "sfs_last_login_zone", "");
    SETTING(Device, int32_t, setABTestCode, getABTestCode, "abtest_code", 0);
    SETTING(Device, std::string, setUserBalanceZone, getUserBalanceZone, "user_balance_zone", "");
    SETTING(Device, int32_t, setUserBalanceHttpPort, getUserBalanceHttpPort, "user_balance_http_port", 0);
    SETTING(Device, std::string, setPlistJson, getPlistJson, "user_plist_json", "");

    SETTING(User, bool, setUserShouldShowQuestIcon, userShouldShowQuestIcon, "should_show_quest", false);
    SETTING(User, bool, setUserShouldShowTutorialWindow, userShouldShowTutorialWindow, "should_show_tutorial_window", true);
    SETTING(User, bool, setUserShouldShowGatherGoldTips, userShouldShowGatherGoldTips, "should_show_gather_gold_tip", true);
    SETTING(User, bool, setUserShouldShowGatherTrophyTips, userShouldShowGatherTrophyTips, "should_show_gather_trophy_tip", true);
    SETTING(User, bool, setUserMusicOn, isUserMusicOn, "user_set_music", true);
    SETTING(User, bool, setUserMusicEffectOn, isUserMusicEffectOn, "user_set_music_effect", true);
    SETTING(User, int32_t, setEnterBgTime, getEnterBgTime, "user_enter_bg_time", 0);
    SETTING(User, int32_t, setUserOpenCustomHeadCameraOrLibrarFlag, getUserOpenCustomHeadCameraOrLibrarFlag, "user_open_custom_head_android", 0);
    SETTING(User, int32_t, setPinFrequencyType, getPinFrequencyType, "pin_frequency_type", -1);
    SETTING(User, bool, setJoinAllianceReward, getJoinAllianceReward, "join_alliance_reward", false);
    SETTING(User, bool, setJoinAllianceFirstPop, getJoinAllianceFirstPop, "join_alliance_first_pop", false);
    SETTING(User, bool, setIdleGuideOn, isIdleGuideOn, "user_idle_guide", true);
    SETTING(User, bool, setTaskGuideOn, isTaskGuideOn, "user_task_guide", true);
    SETTING(User, bool, setMarchHeroAlertOn, isMarchHeroAlertOn, "user_march_hero_alert", true);
    SETTING(User, bool, setShowEventReachedPopup, isShowEventReachedPopup, "user_event_reached_popup", true);
    SETTING(User, bool, setSpeedupReverseOrderOn, isSpeedupReverseOrderOn, "user_speedup_reverse_order", false);
    SETTING(User, bool, setResourceReverseOrderOn, isResourceReverseOrderOn, "user_resource_reverse_order", false);
    SETTING(User, int32_t, setDiamondCostAlert, getDiamondCostAlert, "user_diamond_cost_alert", 1);
    SETTING(User, int32_t, setLoyaltyPointCostAlert, getLoyaltyPointCostAlert, "user_loyalty_point_cost_alert", 1);
    SETTING(User, int32_t, setMoreOptionAutoUseItemsAlert, getMoreOptionAutoUseItemsAlert, "user_more_options_auto_useitem_alert", 0);
    SETTING(User, bool, setHeroUse3d, isHeroUse3d, "hero_use_3D", true);
    SETTING(User, bool, setIsShowWorldMapFootPrintAll, isShowWorldMapFootPrintAll, "user_show_world_map_footprint", true);
    SETTING(User, bool, setIsShowCityBuildingName, isShowCityBuildingName, "user_show_city_building_name", true);
    SETTING(User, int32_t, setUserDefinedRoomType, getUserDefinedRoomType, "user_defined_room_type", 0);
    SETTING(User, std::string, setUserDefinedRoomId, getUserDefinedRoomId, "user_defined_room_id", "");
    SETTING(User, std::string, setUserDefinedRoomName, getUserDefinedRoomName, "user_defined_room_name", "");
    SETTING(User, std::string, setUserDefinedRoomCreateUid, getUserDefinedRoomCreateUid, "user_defined_room_createuid", "");
    SETTING(User, std::string, setUserLinkedFBAccount, getUserLinkedFBAccount, "user_link_fb_account", "");
    SETTING(User, int32_t, setUserLinkedFBTheSame, getUserLinkedFBTheSame, "user_link_fb_account_is_same", 0);
    SETTING(User, std::string, setUserMyFbName, getUserMyFbName, "user_my_fb_name", "");
    SETTING(User, std::string, setUserMyFbPic, getUserMyFbPic, "user_my_fb_pic", "");
    SETTING(User, int32_t, setZhuanpanMode, getZhuanpanMode, "user_zhuanpan_is_random_mode", -1);
    SETTING(User, int32_t, setGemNewTime, getGemNewTime, "user_gem_new", 0);
    SETTING(User, int32_t, setSavePage, getSavePage, "user_from_save_page", 0);
    SETTING(User, int32_t, setShowMiniMapFav, getShowMiniMapFav, "user_show_minimap_fav", 0);
    SETTING(User, int32_t, setShowMiniMapSelf, getShowMiniMapSelf, "user_show_minimap_self", 1);
    SETTING(User, int32_t, setShowMiniMapLeader, getShowMiniMapLeader, "user_show_minimap_leader", 1);
    SETTING(User, int32_t, setShowMiniMapOther, getShowMiniMapOther, "user_show_minimap_other", 1);
    SETTING(User, std::string, setWonderShowMiniMap, getWonderShowMiniMap, "user_wonder_show_minimap", "0000");
    SETTING(User, std::string, setIosPaymentInfo, getIosPaymentInfo, "user_ios_payment_info", "");
    SETTING(User, std::string, setUserAndroidPayLoad, getUserAndroidPayLoad, "user_android_pay_load", "");
    SETTING(User, bool, setVideoShowOk, isVideoShow, "user_video_play_ok", false);
    SETTING(User, bool, setCheckinFlag, isCheckinFlag, "user_first_checkin_flag", false);
    SETTING(User, bool, setOpenStoreFlag, isOpenStoreFlag, "user_first_open_store_flag", false);
    SETTING(User, int32_t, setUseEggAlert, getUseEggAlert, "user_use_egg_alert", 0);
    SETTING(User, std::string, setNowLanguage, getNowLanguage, "user_now_language", "en");
    SETTING(User, bool, setIsFinishPlayUnlockBeastCageAni, isFinishPlayUnlockBeastCageAni, "finish_play_unlock_beastcage_ani", false);
    SETTING(User, bool, setIsCompleteTameBullMonsterGuide, isCompleteTameBullMonsterGuide, "after_newuser_bullmonster_guide_is_complete", false);
    SETTING(User, bool, setIsUserMarkTameBullCanHarvest, isUserMarkTameBullCanHarvest, "user_mark_tamebull_can_harvest", false);
    SETTING(User, int32_t, setTrainingSelectLockedTime, getTrainingSelectLockedTime, "user_lock_training_select_time", 0);
    // clang-format on

    // In memory only. The platform reports them on the worker's thread.
    void setFcmToken(const std::string& token) { remember(fcmToken_, token); }
    std::string getFcmToken() const { return recall(fcmToken_); }
    void setKochavaInfo(const std::string& info) { remember(kochavaInfo_, info); }
    std::string getKochavaInfo() const { return recall(kochavaInfo_); }
    void setIdfa(const std::string& id) { remember(idfa_, id); }
    std::string getIdfa() const { return recall(idfa_); }
    void setAdid(const std::string& id) { remember(adid_, id); }
    std::string getAdid() const { return recall(adid_); }

private:
    enum class Scope { Device, User };

    static constexpr char kGuideTriggers[] = "guide_trigger";
    static constexpr char kMiniGameMarks[] = "minigame_normal_guide_jump_enter_stage5";
    static constexpr char kBlogOpenTime[] = "blog_last_open_time";
    static constexpr char kSheetToken[] = "user_sheet_new_token";
    static constexpr char kShowOwnPosition[] = "user_show_self_position_on_map";
    static constexpr char kLockedQuantity[] = "user_lock_training_select_num";

    std::string keyFor(Scope scope, const std::string& base) const {
        return scope == Scope::User ? getUserKey(base) : base;
    }
    static bool load(const std::string& key, bool fallback) { return load(key, int32_t{fallback}) > 0; }
    static int32_t load(const std::string& key, int32_t fallback);
    static std::string load(const std::string& key, const std::string& fallback);
    static void store(const std::string& key, int32_t value);
    static void store(const std::string& key, const std::string& value);

    void remember(std::string& member, const std::string& value);
    std::string recall(const std::string& member) const;
    void setMark(const std::string& mapName, const std::string& name, int32_t value);
    int32_t getMark(const std::string& mapName, const std::string& name);
    void onUserLoginSuccess();

    std::unordered_map<std::string, ValueMap> m_cacheDeviceValueMap;
    std::unordered_map<std::string, std::map<int32_t, int32_t>> m_cacheSearchValueMap;
    std::shared_ptr<AllianceFilterData> allianceFilter_;

    mutable std::mutex memoryMutex_;
    std::string fcmToken_;
    std::string kochavaInfo_;
    std::string idfa_;
    std::string adid_;
};

#undef SETTING
