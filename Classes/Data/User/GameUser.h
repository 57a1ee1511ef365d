/*
 * Declares the logged-in player's record, through which other code reaches the player's profile,
 * marches, training, items, contacts and menu counters. Profile fields are stored directly, the
 * resource, village and counters sit behind shared pointers, and the collections live in a private
 * Account that only the sources define. Call init() before using the holdings, and resetAllData()
 * between two logins. Queries for a single record return a shared pointer that may be null, so
 * check it before use.
 */
#pragma once

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Record.h"
#include "Classes/Data/RecordMaps.h"
#include "Engine/Core/Singleton.h"

// Declaring these ahead is enough for the shared pointers and maps below, and it keeps their
// headers out of everything that includes this one. A source that uses the members of such a
// record must include its header itself.
class AuctionData;
class BarrackData;
class BlacklistData;
class BlackMarketStatusData;
class ExchangeItemData;
class General;
class HospitalData;
class HospitalQueue;
class Item;
class LordInfo;
class MarchQueue;
class TechData;
class TrainingQueue;
class TrapData;
class TrapQueue;
class UserComment;
class UserCommentList;
class UserResourceData;
class Village;
class VipData;
/// MarchQueue::Identity, which cannot be declared ahead under that name.
enum class MarchIdentity : int32_t;

/// A place in a yearly ranking, and the picture that it earns.
class YearUserRank {
    RECORD(YearUserRank);
    FIELD(int32_t, Type, "type");
    FIELD(int32_t, Rank, "rank");
    FIELD(int32_t, ImageResourceId, "image_resource_id");
};

/// How often the player has been through a triggered guide.
class UserTriggerMark {
    RECORD(UserTriggerMark);
    FIELD(int32_t, GuideId, "guide");
    FIELD(int32_t, Times, "nums");
};

/// The logged-in player: identity, account flags, jobs, holdings and contacts. A record that is not held is null.
class GameUser : public engine::Singleton<GameUser> {
public:
    // Only declared here: an inline definition would need the full Account type, which this header
    // does not have.
    GameUser();
    ~GameUser();
    using ABGroups = std::map<int32_t, int32_t>;

    // The FIELD members below are read from the user map by their keys. The PROPERTY members have
    // no key, so each must be set by code; fromValueMap() does so for Provision, the two world
    // servers and ABTest.
    RECORD(GameUser);
    FIELD(int32_t, Contribution, "contribution");
    FIELD(std::string, Id, "id");
    FIELD(int32_t, ServerId, "sid");
    FIELD(std::string, UUID, "uuid");
    /// The remaining seconds within which a construction can be finished for free.
    FIELD(int32_t, FreeTime, "free_time");
    FIELD(int32_t, Guide, "guide");
    /// In seconds.
    FIELD(int64_t, RegisterTime, "register_time");
    FIELD(int32_t, FavoriteMax, "favorite_max");
    FIELD(int32_t, PinCode, "pin");
    FIELD(std::string, DeviceLock, "device_lock");
    FIELD(bool, ProvisionOpen, "provision_open");
    FIELD(std::string, AbPlan, "ab_plan");
    PROPERTY(std::string, Provision);
    // Equals ServerId when the user map names no other world server.
    PROPERTY(int32_t, WorldServerId);
    // A user map without this value leaves it unchanged, unlike WorldServerId.
    PROPERTY(int32_t, OriginalWorldServerId);
    // The key and the value are both the group number, so membership is tested by looking up the
    // key. Groups add up over several user maps until destroyData() clears them.
    PROPERTY(ABGroups, ABTest);
    PROPERTY(bool, ShowAllianceGiftName);
    PROPERTY(bool, BlockWord);
    PROPERTY(std::string, StoreUrl);
    PROPERTY(bool, ShowRatingButton);
    PROPERTY(int32_t, RatingDiamond);
    PROPERTY(std::string, RatingURL);
    PROPERTY(int32_t, ScoutLevel);
    PROPERTY(std::string, FacebookUserId);
    PROPERTY(bool, OpenSettingLayerOnLoadingFinished);
    PROPERTY(int32_t, EquipmentBagLimit);

    bool isProvisionOpen() const { return ProvisionOpen_; }
    bool isShowAllianceGiftName() const { return ShowAllianceGiftName_; }
    bool isBlockWord() const { return BlockWord_; }
    bool isShowRatingButton() const { return ShowRatingButton_; }

    // Reads the shared ServerClock and not a member, so the value outlives a reset of this record.
    int64_t getServerTime() const;
    void setServerTime(int64_t milliseconds);
    /// The server's clock minus the device's.
    int64_t getTimeDiff() const;
    // With the server at 10000 and the device at 9400, the difference is 600; it is negative when
    // the device is ahead.
    void setTimeDiff(int64_t milliseconds);

    // Also starts the clock from the device's time if nothing has set it yet, and then calls
    // initData().
    void init();
    // Replaces the holdings with empty ones; any pointer taken before must be fetched again.
    void initData();
    // Afterwards getResource(), getVillage() and getTips() return null until initData() runs.
    void destroyData();
    /// Makes this record and all the other data managers ready for a new login.
    void resetAllData();
    // Besides filling the fields it has effects outside this record: it sets the current map
    // server, may call for battle server data and may log the second-day event.
    void fromValueMap(const ValueMap& user);

    // A new login replaces this object, so fetch it when needed instead of keeping it across
    // resetAllData().
    std::shared_ptr<UserResourceData> getResource() const { return resource_; }
    std::shared_ptr<Village> getVillage() const { return village_; }

    // Marches and timed jobs
    RecordMap<MarchQueue> getMarchQueues() const;
    // The whole set of marches is returned as a copied map, so adding or erasing there does not
    // change the player. The records in it are shared, so changes to those do.
    std::shared_ptr<MarchQueue> getMarchQueue(int32_t id) const;
    std::shared_ptr<MarchQueue> getIdleMarchQueue() const;
    std::shared_ptr<MarchQueue> getIdleMarchQueueByMarchIdentity(MarchIdentity identity) const;
    std::shared_ptr<MarchQueue> getIdleMarchQueueByMarchIdentityForLordQuest(MarchIdentity identity) const;
    /// The march that stands on a tile.
    std::shared_ptr<MarchQueue> getMarchQueueByEndpoint(float x, float y, float serverId) const;
    std::shared_ptr<MarchQueue> getMarchQueueByWarId(int32_t warId) const;
    void addMarchQueue(const ValueMap& march);
    void addUpdateMarchQueueForLordQuest(const ValueMap& reply);

    /// Only those of the barracks that the city has.
    RecordMap<TrainingQueue> getTrainingQueues() const;
    std::shared_ptr<TrainingQueue> getTrainingQueue(int32_t id) const;
    std::shared_ptr<TrainingQueue> getIdleTrainingQueue(int32_t trainQueue) const;
    std::shared_ptr<TrainingQueue> getDefaultTrainingQueue(int32_t trainQueue) const;
    void addTrainingQueues(const ValueVector& queues);
    void addTrainingQueue(const ValueMap& queue);

    // Returned by value like the marches and training queues: a snapshot of the entries that does
    // not follow later additions.
    RecordMap<TrapQueue> getTrapQueues() const;
    std::shared_ptr<TrapQueue> getTrapQueue(int32_t id) const;
    std::shared_ptr<TrapQueue> getIdleTrapQueue() const;
    std::shared_ptr<TrapQueue> getDefaultTrapQueue() const;
    void addTrapQueues(const ValueVector& queues);
    void addTrapQueue(const ValueMap& queue);

    std::shared_ptr<HospitalQueue> getHospitalQueue() const;
    void addHospitalQueue(const ValueMap& queue);

    // Holdings. Bag items are kept by their type, items that expire by their own id.
    const RecordMap<Item>& getItems() const;
    // A reference, not a copy: the map can change under a caller that calls a modifying method
    // while looping over it.
    const RecordMap<Item>& getHasTimeItems() const;
    std::shared_ptr<Item> getItem(int32_t itemId) const;
    // Takes the item's own id, not its type; two expiring items of one type are two entries.
    // deleteHasTimeItem() expects the same id.
    std::shared_ptr<Item> getHasTimeItem(int32_t id) const;
    void addItem(const ValueMap& item);
    /// Replaces the whole bag.
    void addItems(const ValueVector& items);
    void modifyItems(const ValueVector& items);
    void deleteHasTimeItem(int32_t id);

    const RecordMap<BarrackData>& getBarrackDatas() const;
    std::shared_ptr<BarrackData> getBarrackData(int32_t soldierId) const;
    void addBarrackDatas(const ValueVector& troops);
    void addBarrackData(const ValueMap& troop);

    const RecordMap<TrapData>& getTrapDatas() const;
    std::shared_ptr<TrapData> getTrapData(int32_t trapId) const;
    void addTrapDatas(const ValueVector& traps);
    void addTrapData(const ValueMap& trap);

    const RecordMap<TechData>& getTechDatas() const;
    std::shared_ptr<TechData> getTechData(int32_t techId) const;
    void addTechDatas(const ValueMap& levels);

    const RecordMap<ExchangeItemData>& getExchangeItemDatas() const;
    std::shared_ptr<ExchangeItemData> getExchangeItemData(int32_t id) const;
    void addExchangeItemDatas(const ValueMap& reply);
    void updateExchangeItemData(int32_t exchangeId, int32_t count);

    std::shared_ptr<HospitalData> getHospitalData() const;
    std::shared_ptr<AuctionData> getAuctionData() const;
    std::shared_ptr<BlackMarketStatusData> getBlackMarketStatusData() const;
    std::shared_ptr<VipData> getVipData() const;
    void addHospitalData(const ValueMap& map);
    void addAuctionData(const ValueMap& map);
    void addBlackMarketStatusData(const ValueMap& map);

    // People
    std::shared_ptr<LordInfo> getLordInfo() const { return getLordInfo(Id_); }
    // The overload without an argument passes Id_, so it finds the player only after the user map
    // has been read.
    std::shared_ptr<LordInfo> getLordInfo(const std::string& uid) const;
    void addLordInfo(const ValueMap& lord);
    std::string getUserName() const;
    void setUserName(const std::string& name);
    // Looks up by Id_ as well, and therefore also depends on a profile that has been read.
    std::shared_ptr<General> getGeneral() const { return getGeneral(Id_); }
    std::shared_ptr<General> getGeneral(const std::string& uid) const;
    void addGeneral(const ValueMap& general);

    // Keyed by the number of the block entry and not by the player's uid. Questions about a uid go
    // through findBlocked().
    const RecordMap<BlacklistData>& getBlacklistDatas() const;
    std::shared_ptr<BlacklistData> getBlacklistData(int32_t id) const;
    int32_t getBlacklistSize() const;
    void updateBlacklistDatas(const ValueMap& reply);
    // Tests for an entry rather than for a number, so it does not depend on what getBlacklistId()
    // returns.
    bool isInBlacklist(const std::string& uid) const { return findBlocked(uid) != nullptr; }
    /// 0 for a player who is not blocked.
    int32_t getBlacklistId(const std::string& uid) const;
    bool isBlacklistFull() const;

    void addUserComments(const std::string& uid, const ValueMap& reply);
    void addUserCommentSession(const std::string& uid, const ValueMap& reply);
    std::shared_ptr<UserCommentList> getUserCommentList(const std::string& uid) const;
    std::shared_ptr<UserCommentList> getUserCommentSession(const std::string& uid) const;
    std::shared_ptr<UserComment> getUserComment(const std::string& uid, int32_t commentId) const;
    std::shared_ptr<UserComment> getUserCommentFromSession(const std::string& uid, int32_t commentId) const;

    // The main menu's counters
    void addTips(const ValueMap& tips);
    // Hands out the live map, so a change made through it is seen by the counters below. After a
    // reset the holder is left with the old map.
    std::shared_ptr<ValueMap> getTips() const { return tips_; }
    void resetJoinAllianceReward();
    // The counters differ only in the key that they pass to allianceTip(); a new alliance counter
    // needs its key and nothing else here.
    int32_t getAllianceHelpTimes() const { return allianceTip("alliance_help_times"); }
    int32_t getAllianceWarAttackCount() const { return allianceTip("alliance_war_attack_nums"); }
    int32_t getAllianceWarDefenseCount() const { return allianceTip("alliance_war_defense_nums"); }
    int32_t getAllianceWarCount() const;
    int32_t getAllianceGiftCount() const { return allianceTip("alliance_gift_nums"); }
    int32_t getAllianceCommentsCount() const { return allianceTip("alliance_comment_nums"); }
    int32_t getAllianceApplicantCount() const { return allianceTip("alliance_applicant_nums"); }
    int32_t getAllianceMonsterCount() const { return allianceTip("alliance_monster_nums"); }
    int32_t getAllianceNewsCount() const { return allianceTip("alliance_news_nums"); }
    int32_t getAllianceInviteCount() const;
    // This and the next one dereference the tips map without a check, so they may only be called
    // once initData() has made it.
    bool hasInjuredSoldiers() const { return try_get_bool_value(*tips_, "has_wounded_soldier"); }
    bool hasCapturedGenerals() const { return try_get_bool_value(*tips_, "has_capture"); }

    // Lists for display
    std::vector<YearUserRank> getYearUserRanks() const;
    // The rank and mark lists are returned as copies, which stay valid when a later reply replaces
    // the stored ones.
    std::vector<YearUserRank> getSelfYearUserRanks() const;
    std::vector<UserTriggerMark> getUserTriggerMarksList() const;
    // Returned by reference, unlike the lists above: setMyCamps() changes the very list a caller
    // holds, and iterators into it become invalid.
    const std::vector<int32_t>& getMyCamps() const { return camps_; }
    void setYearUserRanks(const ValueVector& ranks);
    void setSelfYearUserRanks(const ValueVector& ranks);
    void setUserTriggerMarksList(const ValueVector& marks);
    // Replaces the whole list; camps from an earlier reply do not remain.
    void setMyCamps(const ValueVector& camps) { camps_ = toIntVector(camps); }
    /// The lord whose lord-info reply gave the yearly ranks, and the one whose reply gave the camps.
    const std::string& getYearUserRanksOwner() const { return yearRanksOwner_; }
    // Separate from the setter of the ranks, so whoever stores ranks must set the owner too.
    // Otherwise the ranks would be attributed to the lord of an earlier reply.
    void setYearUserRanksOwner(const std::string& uid) { yearRanksOwner_ = uid; }
    const std::string& getMyCampsOwner() const { return campsOwner_; }
    // Must be kept in step with setMyCamps() in the same way. The camps have an owner of their own
    // because they may come from another lord's reply than the ranks.
    void setMyCampsOwner(const std::string& uid) { campsOwner_ = uid; }

    // The amounts that the resource bar is about to show as taken or added
    void setCutRssMaps(const std::map<int32_t, double>& amounts);
    void setAddRssMaps(const std::map<int32_t, double>& amounts);
    // Amounts taken and amounts added are kept in two maps under the same kind of id, so one
    // resource can have both at once, and resetting one does not affect the other.
    double getCutRssNum(int32_t id) const;
    double getAddRssNum(int32_t id) const;
    void resetCutRssNum(int32_t id);
    void resetAddRssNum(int32_t id);

    void setTranslateLanguageStatusMap(const ValueMap& switches);
    void setTranslateLanguageStatus(const std::string& code, int32_t status);
    int32_t getTranslateLanguageStatus(const std::string& code) const;

private:
    /// The collections that a new login starts without.
    struct Account;

    // The shared lookup for the id-based getters: null for a key that is not there, and no entry
    // is created, as operator[] would do.
    template <class Record, class Key>
    std::shared_ptr<Record> find(const RecordMap<Record, Key>& records, const Key& key) const {
        return guard_([&] {
            const auto found = records.find(key);
            // The pointer is copied out, so the caller's record stays alive even if its entry is
            // erased afterwards.
            return found == records.end() ? nullptr : found->second;
        });
    }
    // Searches by uid because the blacklist's own keys are entry numbers; null means that the
    // player is not blocked.
    std::shared_ptr<BlacklistData> findBlocked(const std::string& uid) const;
    bool isOwnMarch(const ValueMap& march) const;
    int32_t allianceTip(std::string_view key) const;

    // find() is const and uses this member, so the guard must remain callable on a const object.
    Guard guard_{"GameUser"};
    // Made once in the constructor. A reset assigns an empty Account to the same object, so this
    // pointer itself is not null after destroyData(), though the records inside it are.
    std::unique_ptr<Account> account_;
    // This and the two pointers below are null before init() and between destroyData() and
    // initData().
    std::shared_ptr<UserResourceData> resource_;
    std::shared_ptr<Village> village_;
    std::shared_ptr<ValueMap> tips_;
    // Kept outside Account, like the owners, marks, camps and resource amounts below, so
    // initData() and destroyData() do not clear them. A list that must be emptied by those two
    // belongs in Account.
    std::vector<YearUserRank> yearRanks_;
    std::string yearRanksOwner_;
    std::string campsOwner_;
    std::vector<YearUserRank> selfYearRanks_;
    std::vector<UserTriggerMark> triggerMarks_;
    std::vector<int32_t> camps_;
    // Keyed by the resource id that the cut getter and its reset take; addedResources_ is its
    // counterpart for gains.
    std::map<int32_t, double> cutResources_;
    std::map<int32_t, double> addedResources_;
    std::map<std::string, int32_t> translateSwitches_;
};
