#pragma once

#include <memory>
#include <vector>

#include "Classes/Constants/Guard.h"
#include "Classes/Data/Activity/ActivityRecords.h"
#include "Classes/Data/Activity/CheckinData.h"
#include "Classes/Data/Activity/InviteData.h"
#include "Classes/Data/Activity/MiniGameData.h"
#include "Classes/Data/Activity/TreasureData.h"
#include "Classes/Data/Activity/ZhuanpanData.h"
#include "Classes/Data/RecordMaps.h"
#include "Engine/Core/Singleton.h"

/// A record that is held one at a time: each add replaces it with a new one read from the map.
template <class Record>
class SingleRecord {
public:
    void add(const ValueMap& map) { record_ = makeRecord<Record>(map); }
    void clear() { record_ = nullptr; }
    std::shared_ptr<Record> get() const { return record_; }

private:
    std::shared_ptr<Record> record_;
};

/// The server's state of the activities: the check-in calendars, the prize wheel, the treasure rolls, the gold club,
/// the ad reward, the limited invitation and the recall, the share feed and the gold gifts of the social network, the
/// custom head, the unlocked pictures, the kingdom buffs and the puzzle game. Replies write it on the main thread; a
/// record handed out stays valid after the store has replaced it. The list rebuilds take the lock.
class ActivityDataManager : public engine::Singleton<ActivityDataManager> {
public:
    ActivityDataManager();
    ~ActivityDataManager();
    using CheckinDatas = std::vector<std::shared_ptr<CheckinData>>;

    /// Read by the kingdom buff screen as it is.
    std::vector<std::shared_ptr<KingdomBuffData>> kingdomBuffDatas;

    void init() {}

    // Custom head
    int32_t getCustomHeadStatus() const { return customHead_.getStatus(); }
    void setCustomHeadStatus(int32_t status) { customHead_.setStatus(status); }
    std::string getCustomHeadCheck() const { return customHead_.getCheck(); }
    void setCustomHeadCheck(const std::string& check) { customHead_.setCheck(check); }
    std::string getCustomHeadUsed() const { return customHead_.getUsed(); }
    void setCustomHeadUsed(const std::string& used) { customHead_.setUsed(used); }
    int64_t getBanStartTime() const { return customHead_.getBanStartTime(); }
    void setBanStartTime(int64_t time) { customHead_.setBanStartTime(time); }
    int64_t getBanEndTime() const { return customHead_.getBanEndTime(); }
    void setBanEndTime(int64_t time) { customHead_.setBanEndTime(time); }
    std::string getCustomHeadUploadUrl() const { return customHead_.getUploadUrl(); }
    void setCustomHeadUploadUrl(const std::string& url) { customHead_.setUploadUrl(url); }
    std::string getCustomHeadCheckUrl() const { return customHead_.getCheckUrl(); }
    void setCustomHeadCheckUrl(const std::string& url) { customHead_.setCheckUrl(url); }
    std::string getCustomHeadCdnUrl() const { return customHead_.getCdnUrl(); }
    void setCustomHeadCdnUrl(const std::string& url) { customHead_.setCdnUrl(url); }
    /// Every member from the map, to its default where the key is missing.
    void updateCustomHeadInfo(const ValueMap& info) { customHead_.readFields(info); }

    // The records held one at a time
    void addZhuanpanData(const ValueMap& map) { zhuanpan_.add(map); }
    void clearZhuanpanData() { zhuanpan_.clear(); }
    std::shared_ptr<ZhuanpanData> getZhuanpanData() const { return zhuanpan_.get(); }
    void addTreasureData(const ValueMap& map) { treasure_.add(map); }
    void clearTreasureData() { treasure_.clear(); }
    std::shared_ptr<TreasureData> getTreasureData() const { return treasure_.get(); }
    void addGoldclubData(const ValueMap& map) { goldclub_.add(map); }
    void clearGoldclubData() { goldclub_.clear(); }
    std::shared_ptr<GoldclubData> getGoldclubData() const { return goldclub_.get(); }
    void addRecallRewardData(const ValueMap& map) { recallReward_.add(map); }
    void clearRecallRewardData() { recallReward_.clear(); }
    std::shared_ptr<RecallRewardData> getRecallRewardData() const { return recallReward_.get(); }
    void addRecallBackData(const ValueMap& map) { recallBack_.add(map); }
    void clearRecallBackData() { recallBack_.clear(); }
    std::shared_ptr<RecallBackData> getRecallBackData() const { return recallBack_.get(); }
    void addRecallFriendListData(const ValueMap& map) { recallFriends_.add(map); }
    void clearRecallFriendListData() { recallFriends_.clear(); }
    std::shared_ptr<RecallFriendListData> getRecallFriendListData() const { return recallFriends_.get(); }
    /// Also keeps the whole map, which stays when the record is cleared.
    void addAdRewardData(const ValueMap& map);
    void clearAdRewardData() { adReward_.clear(); }
    std::shared_ptr<AdRewardData> getAdRewardData() const { return adReward_.get(); }
    ValueMap getAdRewardDataMap() const { return adRewardMap_; }

    // The limited invitation: at most one record, under its own code.
    void addLimitInviteData(const ValueMap& map);
    /// Only the last element stays, if it has a code.
    void addLimitInviteDatas(const ValueVector& list);
    const RecordMap<LimitInviteData, std::string>& getLimitInviteDatas() const { return limitInvites_; }
    std::shared_ptr<LimitInviteData> getLimitInviteData(const std::string& code) const;
    void clearLimitInviteDatas() { limitInvites_.clear(); }

    // The share feed: at most one record, under its feed.
    void addFBShareFeedData(const ValueMap& map);
    const RecordMap<FBShareFeedData, std::string>& getFBShareFeedDatas() const { return shareFeeds_; }
    std::shared_ptr<FBShareFeedData> getFBShareFeedData(const std::string& feed) const;
    void clearFBShareFeedDatas() { shareFeeds_.clear(); }

    // Unlocked pictures. A stored record is refilled in place and keeps its is-new-compose flag.
    void addImageResData(const ValueMap& map, bool isNewCompose);
    /// Drops the pictures that the list lacks.
    void addImageResDatas(const ValueVector& list, bool isNewCompose);
    const RecordMap<ImageResData>& getImageResDatas() const { return imageResources_; }
    std::shared_ptr<ImageResData> getImageResData(int32_t id) const;
    void clearImageResDatas() { imageResources_.clear(); }

    // Gold gifts of the social network
    void addGetFbGoldData(const ValueMap& map);
    void addGetFbGoldDatas(const ValueVector& list);
    const RecordMap<GetFbGoldData>& getGetFbGoldDatas() const { return fbGoldGifts_; }
    std::shared_ptr<GetFbGoldData> getGetFbGoldData(int32_t id) const;
    void clearGetFbGoldDatas() { fbGoldGifts_.clear(); }

    // The puzzle game, by level
    void addMiniGameDatas(const ValueVector& list);
    std::shared_ptr<MiniGameData> getMiniGameDataById(int32_t id) const;
    RecordMap<MiniGameData> getMiniGameDatas() const { return miniGames_; }
    /// The first reward that a level has stays, unless it came without one.
    void addMiniGameRewardData(const ValueMap& map);
    std::shared_ptr<MiniGameRewardData> getMiniGameRewardById(int32_t id) const;

    // Kingdom buffs, in the server's order, up to the first without an id.
    void addKingdomBuffDatas(const ValueVector& list);
    void clearKingdomBuffDatas() { kingdomBuffDatas.clear(); }

    // Check-in calendars: every record of the last list, and those that still have something to show.
    void addCheckinDatas(const ValueVector& calendars);
    void clearCheckinDatas();
    const CheckinDatas& getCheckinAllDatas() const { return checkinAll_; }
    /// Those that have started first, each group by the calendars' order.
    const CheckinDatas& getCheckinDatas();

    // The social network
    std::string getMyFbName() const { return myFbName_; }
    void setMyFbName(const std::string& name) { myFbName_ = name; }
    std::string getMyFbPic() const { return myFbPic_; }
    void setMyFbPic(const std::string& url) { myFbPic_ = url; }
    int32_t getFbGoldRewardNum() const { return fbGoldRewardNum_; }
    void setFbGoldRewardNum(int32_t count) { fbGoldRewardNum_ = count; }
    int32_t getFbGoldRewardMax() const { return fbGoldRewardMax_; }
    void setFbGoldRewardMax(int32_t count) { fbGoldRewardMax_ = count; }
    int32_t getFbInviteNum() const { return fbInviteNum_; }
    void setFbInviteNum(int32_t count) { fbInviteNum_ = count; }
    std::string getFbInviteMe() const { return fbInviteMe_; }
    void setFbInviteMe(const std::string& uid) { fbInviteMe_ = uid; }

    /// Forgets the player: for the next login, which may be another's.
    void resetAllData();

private:
    CustomHeadInfo customHead_;
    RecordMap<LimitInviteData, std::string> limitInvites_;
    RecordMap<FBShareFeedData, std::string> shareFeeds_;
    RecordMap<ImageResData> imageResources_;
    RecordMap<GetFbGoldData> fbGoldGifts_;
    SingleRecord<ZhuanpanData> zhuanpan_;
    SingleRecord<TreasureData> treasure_;
    SingleRecord<GoldclubData> goldclub_;
    SingleRecord<RecallRewardData> recallReward_;
    SingleRecord<RecallBackData> recallBack_;
    SingleRecord<RecallFriendListData> recallFriends_;
    SingleRecord<AdRewardData> adReward_;
    ValueMap adRewardMap_;
    CheckinDatas checkinAll_;
    CheckinDatas checkinShown_;
    RecordMap<MiniGameData> miniGames_;
    RecordMap<MiniGameRewardData> miniGameRewards_;
    std::string myFbName_;
    std::string myFbPic_;
    int32_t fbGoldRewardNum_ = 0;
    int32_t fbGoldRewardMax_ = 0;
    int32_t fbInviteNum_ = 0;
    std::string fbInviteMe_;
    Guard guard_{"ActivityDataManager"};
};
