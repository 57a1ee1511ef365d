#pragma once

#include <unordered_map>

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Record.h"
#include "Classes/Data/RecordMaps.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

class AllianceApplicantPageData;
class AllianceBlackListPageData;
class AllianceCommentPageData;
class AllianceData;
class AllianceEmbassyData;
class AllianceGiftData;
class AllianceGuidePageData;
class AllianceHelpPageData;
class AllianceInventory;
class AllianceInvitedPageData;
class AllianceMember;
class AllianceMemberContribution;
class AllianceMemberInfo;
class AllianceMessagePageData;
class AllianceMonsterData;
class AllianceMonsterSoulLogData;
class AllianceMyApplicationPageData;
class AllianceMyInvitationPageData;
class AllianceNewsData;
class AlliancePageData;
class AllianceReinforceData;
class AllianceReinforcePageData;
class AllianceSearchPageData;
class AllianceShopPurchaseHistory;
class AllianceStatistics;
class AllianceUserBlackListPageData;
class AllianceWarData;
class AllianceWarDetail;
class AllianceWarDetailPageData;
class FavoriteAllianceItem;
enum class WarTag : int32_t;

/// A yearly ranking place of the alliance, and the picture that it earns.
class YearRankTitle {
public:
    RECORD(YearRankTitle);
    FIELD(int32_t, Type, "type");
    FIELD(int32_t, Rank, "rank");
    FIELD(int32_t, ImageResourceId, "image_resource_id");
};

/// One of the player's pending applications to join an alliance.
class MyAllianceApplicant {
public:
    RECORD(MyAllianceApplicant);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, Uid, "uid");
    FIELD(std::string, AllianceId, "alliance_id");
};

/// Everything the client knows about alliances: the player's membership, a cache of alliance profiles, member tables,
/// the paged lists of the alliance screens, gifts, the alliance monster, and the shop and embassy stores. Reply
/// handlers write it and screens read it, all on the main thread; the operations that add or replace data take its
/// lock, the getters hand out the held objects themselves.
///
/// The lookups of the own alliance, a member table and statistics never give null: on a miss they give a new empty
/// object, which whoever writes it may change without touching anyone else's.
class AllianceDataManager : public engine::Object, public engine::Singleton<AllianceDataManager> {
public:
    using MemberTable = std::unordered_map<std::string, std::shared_ptr<AllianceMember>>;
    using GiftList = std::vector<std::pair<int32_t, std::shared_ptr<AllianceGiftData>>>;
    using InventoryTable = RecordMap<AllianceInventory>;
    using Contributions = std::vector<std::shared_ptr<AllianceMemberContribution>>;

    AllianceDataManager();
    ~AllianceDataManager() override;
    void init();
    /// Makes every page and store new and empty.
    void initData();
    /// At re-login and on leaving the alliance: drops the player's lists and pages, keeps the alliance profiles,
    /// member tables and monster state (see the members below).
    void resertAllData();
    void onLeaveLeagueUpdated();

    // News and gift list counters.
    PROPERTY(int32_t, NewsCount);
    PROPERTY(int32_t, NewsCurrentPage);
    PROPERTY(int32_t, NewsPerPage);
    PROPERTY(int32_t, GiftsCount);
    PROPERTY(int32_t, GiftsCurrentPage);
    PROPERTY(int32_t, GiftsPerPage);
    // The alliance monster's soul counters: the alliance's souls and their maximum, its count of times, the player's
    // own count and its maximum.
    PROPERTY(int32_t, Soul);
    PROPERTY(int32_t, SoulMax);
    PROPERTY(int32_t, SoulTimes);
    PROPERTY(int32_t, MySoulTimes);
    PROPERTY(int32_t, MySoulTimesMax);
    // The gift level, experience and their maxima, and the gift list's batch.
    PROPERTY(int32_t, GiftLevel);
    PROPERTY(int32_t, GiftLevelMax);
    PROPERTY(int64_t, GiftExp);
    PROPERTY(int64_t, GiftExpMax);
    PROPERTY(int32_t, GiftBatchNum);
    PROPERTY(int32_t, GiftBatchPush);

    // Written by the info and monster replies, read by the screens.
    std::vector<YearRankTitle> yearRankTitles;
    int32_t monsterId = 0;
    int32_t monsterStatus = 0;
    int64_t monsterHealth = 0;
    int64_t monsterHealthMax = 0;
    int64_t monsterStartTime = 0;
    int64_t monsterEndTime = 0;
    int32_t monsterWorldServerId = 0;
    int32_t monsterX = 0;
    int32_t monsterY = 0;
    /// Summonable monsters, by their order.
    std::vector<std::shared_ptr<AllianceMonsterData>> allianceMonsterDatas;
    /// Most souls first, then fewest times, then by name.
    std::vector<std::shared_ptr<AllianceMonsterSoulLogData>> allianceMonsterSoulLogs;
    bool allianceCommentBlockStatus = false;

    // Pages; each exists from initData on, empty until a reply fills it.
    std::shared_ptr<AllianceApplicantPageData> getApplicantPageData() const { return applicantPage_; }
    std::shared_ptr<AllianceInvitedPageData> getInvitedPageData() const { return invitedPage_; }
    std::shared_ptr<AllianceBlackListPageData> getAllianceBlackListPageData() const { return blackListPage_; }
    std::shared_ptr<AllianceMessagePageData> getMessagePageData() const { return messagePage_; }
    std::shared_ptr<AllianceGuidePageData> getAllianceGuidePageData() const { return guidePage_; }
    std::shared_ptr<AllianceHelpPageData> getHelpPageData() const { return helpPage_; }
    std::shared_ptr<AllianceCommentPageData> getCommentPageData() const { return commentPage_; }
    std::shared_ptr<AllianceMyApplicationPageData> getAllianceMyApplicationPageData() const {
        return myApplicationPage_;
    }
    std::shared_ptr<AllianceMyInvitationPageData> getAllianceMyInvitationPageData() const { return myInvitationPage_; }
    std::shared_ptr<AlliancePageData> getPageData() const { return pageData_; }
    std::shared_ptr<AllianceSearchPageData> getSearchPageData() const { return searchPage_; }
    void resetSearchPageData();
    std::shared_ptr<AllianceUserBlackListPageData> getUserBlackListPageData() const { return userBlackListPage_; }
    std::shared_ptr<AllianceWarDetailPageData> getWarDetailPageData() const { return warDetailPage_; }
    /// The first march of that id in the war's pages; null when none has it.
    std::shared_ptr<AllianceWarDetail> getWarDetailData(int32_t id) const;
    std::shared_ptr<AllianceReinforcePageData> getReinforcePageData() const { return reinforcePage_; }

    // The player's membership.
    std::shared_ptr<AllianceMemberInfo> getMemberInfo() const { return memberInfo_; }
    /// Also marks that the player has joined an alliance.
    void addMemberInfo(const ValueMap& reply);
    bool hasAlliance() const;
    std::string getMyAllianceId() const;
    int32_t getMyAlliancePrivilege() const;
    bool wasJoinedAlliance() const { return joined_; }

    // Alliance profiles.
    /// The player's own alliance, or a new empty record when it is not cached.
    std::shared_ptr<AllianceData> getAllianceData() const;
    /// In the alliance list's pages, then the search's, then the cache; null when none has it.
    std::shared_ptr<AllianceData> getAllianceData(const std::string& id) const;
    /// Stores the profile in the cache, updating a cached one in place.
    void addAlianceData(const ValueMap& reply);
    /// Replaced by each recommendation reply; these do not enter the cache.
    void addRecommendList(const ValueMap& reply);
    const std::vector<std::shared_ptr<AllianceData>>& getRecommendList() const { return recommends_; }

    // The player's pending applications, by alliance.
    /// Replaces them by the whole list the server sends; the first of an alliance stays.
    void addMyApplicants(const ValueVector& list);
    void addMyApplicant(const std::string& allianceId, int32_t id);
    const std::unordered_map<std::string, MyAllianceApplicant>& getMyApplicants() const { return myApplicants_; }
    void removeAllianceMyApplication(const std::string& allianceId);

    // Members, by alliance.
    const std::unordered_map<std::string, std::shared_ptr<MemberTable>>& getMembers() const { return members_; }
    /// A new empty table when the alliance's members were never read.
    std::shared_ptr<MemberTable> getMembers(const std::string& allianceId) const;
    std::shared_ptr<AllianceMember> getMember(const std::string& allianceId, const std::string& memberId) const;
    /// Refills the alliance's table, the same object when it has one; the first of a member id stays.
    void addMembers(const std::string& allianceId, const ValueVector& list);
    void deleteMember(const std::string& allianceId, const std::string& memberId);
    // What the player may do to a member of the own alliance.
    bool isCanKickOutMember(const std::string& memberId) const;
    bool isCanGreaterPrivilege(const std::string& memberId) const;
    bool isCanFewerPrivilege(const std::string& memberId) const;

    // Statistics, by alliance, kept across re-login.
    void addAllianceStatistics(const ValueMap& reply);
    bool hasStatistics(const std::string& allianceId) const { return statistics_.contains(allianceId); }
    /// A new empty record on a miss.
    std::shared_ptr<AllianceStatistics> getStatistics(const std::string& allianceId) const;
    const std::unordered_map<std::string, std::shared_ptr<AllianceStatistics>>& getStatisticsMap() const {
        return statistics_;
    }
    /// The counters, then each entry of "news_list" by its id.
    void addNews(const ValueMap& reply);
    const RecordMap<AllianceNewsData>& getNews() const { return news_; }

    void setAllianceCommentBlockStatus(bool blocked) { allianceCommentBlockStatus = blocked; }

    // The alliance monster.
    /// The soul counters and the monster list.
    void addAllianceMonsterConfig(const ValueMap& reply);
    void addAllianceMonsterSoulLog(const ValueMap& reply);

    // Gifts: a record for each gift id in arrival order, the ids the gift screen shows and the ids that count
    // against GiftsCount.
    const GiftList& getAllianceGiftDatas() const { return gifts_; }
    std::shared_ptr<AllianceGiftData> getAllianceGiftData(int32_t id) const;
    /// A known gift is updated in place; a new one is added. Its id goes to the end of the id lists, or to the front.
    void addAllianceGiftData(const ValueMap& reply, bool append);
    void addAllianceGiftDatas(const ValueVector& list);
    /// A claimed gift.
    void updateAllianceGiftData(const ValueMap& reply);
    /// Drops the gifts that are done with: that one, or all of them when the id is below 1.
    void removeInvalidGiftData(int32_t id);
    void removeAllGiftIds();
    void addGiftId(int32_t id, bool append);
    void removeGiftId(int32_t id);
    void removeRealGiftId(int32_t id);
    /// Keeps the first of each id.
    void removeRepeatGiftId();
    /// Keeps the last of each id.
    void removeRealRepeatGiftId();
    /// Appends the distinct ids in first-seen order.
    void getGiftIds(std::vector<int32_t>& ids) const;
    void getRealGiftIds(std::vector<int32_t>& ids) const;

    // The shop.
    std::shared_ptr<InventoryTable> getInventories() const { return inventories_; }
    std::shared_ptr<AllianceInventory> getInventory(int32_t id) const;
    std::shared_ptr<AllianceInventory> getInventoryByItemId(int32_t itemId) const;
    /// The alliance's points, into its cached profile only, and the stock when the reply has it.
    void addInventories(const ValueMap& reply);
    void addInventory(const ValueMap& reply);
    std::shared_ptr<Contributions> getMemberContributions() const { return contributions_; }
    /// Replaces the list; the most points first, then by name.
    void addMemberContributions(const ValueVector& list);
    void addMemberContribution(const ValueMap& reply);
    /// Whether the player can spend `price` alliance points; with `tips`, says why not.
    bool checkAllianceBuy(int32_t price, bool tips) const;
    using PurchaseHistories = std::vector<std::shared_ptr<AllianceShopPurchaseHistory>>;
    std::shared_ptr<PurchaseHistories> getPurchaseHistories() const { return purchases_; }
    /// Replaces the list, in the server's order.
    void addPurchaseHistories(const ValueVector& list);
    void addPurchaseHistory(const ValueMap& reply);
    std::shared_ptr<RecordMap<FavoriteAllianceItem>> getFavoriteItems() const { return favourites_; }
    std::shared_ptr<FavoriteAllianceItem> getFavoriteItem(int32_t itemId) const;
    /// Replaces the list.
    void addFavoriteItems(const ValueVector& list);
    /// By "item_id", in place.
    void addFavoriteItem(const ValueMap& reply);

    // Wars, by id.
    std::shared_ptr<RecordMap<AllianceWarData>> getAllianceWarDatas() const { return wars_; }
    /// A new table of the wars of that side.
    std::shared_ptr<RecordMap<AllianceWarData>> getAllianceWarDatas(WarTag tag) const;
    std::shared_ptr<AllianceWarData> getAllianceWarData(int32_t id) const;
    /// Replaces the wars of both sides.
    void addAllianceWarDatas(const ValueVector& list);
    /// By "id", in place.
    void addAllianceWarData(const ValueMap& reply);
    /// Only a war that is held.
    void updateAllianceWarData(const ValueMap& reply);
    void removeAllianceWarData(int32_t id);

    // The embassy.
    std::shared_ptr<AllianceEmbassyData> getEmbassyData() const { return embassy_; }
    void addEmbassyData(const ValueMap& reply);
    std::shared_ptr<AllianceReinforceData> getReinforceData() const { return reinforce_; }
    /// Made when none is held, then filled.
    void addReinforceData(const ValueMap& reply);

private:
    void releaseData();

    Guard guard_{"AllianceDataManager"};
    std::shared_ptr<AllianceMemberInfo> memberInfo_;
    bool joined_ = false;
    std::unordered_map<std::string, std::shared_ptr<AllianceData>> alliances_;
    std::vector<std::shared_ptr<AllianceData>> recommends_;
    std::unordered_map<std::string, MyAllianceApplicant> myApplicants_;
    std::unordered_map<std::string, std::shared_ptr<MemberTable>> members_;

    std::shared_ptr<AllianceApplicantPageData> applicantPage_;
    std::shared_ptr<AllianceInvitedPageData> invitedPage_;
    std::shared_ptr<AllianceBlackListPageData> blackListPage_;
    std::shared_ptr<AllianceMessagePageData> messagePage_;
    std::shared_ptr<AllianceGuidePageData> guidePage_;
    std::shared_ptr<AllianceHelpPageData> helpPage_;
    std::shared_ptr<AllianceCommentPageData> commentPage_;
    std::shared_ptr<AllianceMyApplicationPageData> myApplicationPage_;
    std::shared_ptr<AllianceMyInvitationPageData> myInvitationPage_;

    GiftList gifts_;
    std::vector<int32_t> giftIds_;
    std::vector<int32_t> realGiftIds_;

    std::shared_ptr<InventoryTable> inventories_;
    std::shared_ptr<Contributions> contributions_;
    std::shared_ptr<AllianceEmbassyData> embassy_;

    std::shared_ptr<AlliancePageData> pageData_;
    std::shared_ptr<AllianceSearchPageData> searchPage_;
    std::shared_ptr<AllianceUserBlackListPageData> userBlackListPage_;
    std::shared_ptr<AllianceWarDetailPageData> warDetailPage_;
    std::shared_ptr<AllianceReinforcePageData> reinforcePage_;
    std::unordered_map<std::string, std::shared_ptr<AllianceStatistics>> statistics_;
    RecordMap<AllianceNewsData> news_;
    std::shared_ptr<PurchaseHistories> purchases_;
    std::shared_ptr<RecordMap<FavoriteAllianceItem>> favourites_;
    std::shared_ptr<RecordMap<AllianceWarData>> wars_;
    std::shared_ptr<AllianceReinforceData> reinforce_;
};
