#pragma once

#include <map>
#include <string>
#include <vector>

#include "Classes/Logic/FeatureManager.h"

/// Sends the player's general requests: items and boosts, the store, the bank and the black market, the profile and
/// settings, chat, contacts and comments, quests, activities and mini-games, and the lord's skills, heroes and
/// research. Where an operation checks first, a refusal posts `note::kUiErrorMessage` and sends nothing.
class UserManager : public FeatureManager<UserManager> {
public:
    /// The kinds of timed jobs that a speed-up item can shorten.
    enum QueueType : int32_t {
        kConstructionQueue = 1,
        kResearchQueue = 2,
        kTrainingQueue = 3,
        kHealingQueue = 4,
        kMarchQueue = 5,
        kForgeQueue = 6,
        kQuestQueue = 7,
        kTrapQueue = 9,
    };

    void init();

    // Items, boosts and gifts
    void doGetItemList(int32_t type);
    void doGetMoveCityItemList(int32_t worldServerId);
    void doSendItems(int32_t itemId, const std::string& targetUid, const std::string& nickname,
                     const std::string& message, int32_t sendType);
    void doDeleteItem(int32_t deleteItemKey);
    void doUseItem(int32_t itemId, int32_t itemNums, bool bagFlag);
    /// Opens a box whose contents the player picks: the ids of `selected`, not their counts.
    void doUseItem(int32_t itemId, int32_t itemNums, const std::map<int32_t, int32_t>& selected);
    void doUseItem(int32_t itemId, int32_t itemNums, const ValueMap& itemParams, bool bagFlag);
    void doBuyItem(int32_t itemId, int32_t itemNums, bool use);
    void doBuyItem(int32_t itemId, int32_t itemNums, const ValueMap& itemParams, bool use);
    /// The same purchase without the check.
    void doBuyItemDirectly(int32_t itemId, int32_t itemNums, bool use);
    void doBuyAndUseBoostItem(int32_t queueId, QueueType queueType, int32_t itemId, int32_t itemNums,
                              const std::string& targetUid);
    void doUseBoostItem(int32_t queueId, QueueType queueType, int32_t itemId, int32_t itemNums,
                        const std::string& targetUid);
    void doAccelerateQueue(QueueType queueType, int32_t queueId);
    void doForceFinishBuff(int32_t buffType);
    void doGetEffectList();
    void doSyncResource();
    void doSendGift(const std::string& targetUid, int32_t itemId);
    void doAddGiftFavorite(int32_t itemId);
    void doGetGiftFavoriteList(const std::string& targetUid);
    void doRemoveGiftFavorite(int32_t itemId);

    // Store offers and purchases
    void doGetExchangeList();
    void doGetPurchaseExStatus();
    void doGetPurchaseExReward();
    void doGetSpecialGiftbag(const std::vector<std::string>& names);
    void doGetGemShopBag(const std::vector<int32_t>& exchangeIds);
    void doGetDingyueInfo();
    void doGetDailySaleInfo();
    void doGetFirstPurchaseStatus();
    void doGetFirstPurchaseReward();
    void setPayload(const std::string& payload);
    /// The payment notifications of the platform's stores. A purchase that completed is sent to be verified; one that
    /// cannot be, or that failed, posts "ui_exchange_error".
    void doGooglePlayPurchaseSuccess(const ValueMap* object);
    void doGooglePlayPurchaseError(const ValueMap* object);
    void doApplePurchaseSuccess(const ValueMap* object);
    void doApplePurchaseError(const ValueMap* object);

    // The bank, the black market and bounties
    void doGetBankInfo();
    void doGoldStoreDeposit(int32_t receipt, double diamond, int32_t buildingLevel);
    void doGoldStoreDepositComplete();
    void doGoldStoreDepositCancel();
    void doBlackMarketExchange(int32_t exchangeId, int32_t exchangeNums);
    void doGetBlackMarketAuctionInfo();
    void doGetBlackMarketAuctionHistory(int32_t type, int32_t page, int32_t type1);
    void doAuction(int32_t id, int32_t addPrice, int32_t anonymous);
    void doBountyForCapture(int64_t addBounty);

    // Profile, images, settings and guides
    void doModifyUserHead(int32_t head, bool useItem);
    void doModifyUserName(const std::string& nickname, bool useItem);
    void doModifyUserHeadlines(const std::string& headlines);
    void doCheckUserName(const std::string& nickname);
    void doCancelReviewHeadImage();
    void doGetImageResources();
    void doSetImageResources(int32_t type, int32_t head, int32_t attackAni, int32_t attackWinAni, int32_t bannerId,
                             int32_t bannerStatus, int32_t cityImage, const std::string& personFlag, int32_t marchImage,
                             int32_t useCustomHead);
    void doGetLordInfo(const std::string& targetId);
    /// Sends the player's notification switches.
    void doSetPush();
    void doSetBlockWord(bool on);
    void doSetPersonalYearRank(bool on);
    void doSetMyPosition(bool on);
    void doShowEventReachedPop(bool on);
    void doSetAllianceGiftMyName(bool on);
    void doSetTranslateLanguage(const std::string& language, int32_t value);
    void doSetLanguage(const std::string& language);
    void doMoreOptionsAutoUseItem(bool on);
    void doUpdateProvision(const std::string& provision);
    void doRate();
    void doSetServerName(int32_t serverId, const std::string& serverName, bool check);
    void doSetKingdomTax(int32_t serverId, int32_t kingdomTax);
    void doCDKeyExchange(const std::string& code);
    void doGetFirebaseReward(int32_t mailId);
    void doUpdateGuideStep(int32_t guide);
    void doUpdateTriggerGuideStep(int32_t guide);
    void doGetIdleGuide(int32_t type);
    void doGetAnnals();

    // Chat, rooms, contacts, comments and invitations
    void doGetMessageList(int32_t channel, const std::string& roomId, const std::string& privateUid);
    void doSendMessage(int32_t channel, const char* message, const std::string& roomId, const std::string& privateUid,
                       const std::string& chatParams);
    void doCreateChatRoom(const std::string& roomName, const std::string& roomInformation);
    void doJoinChatRoom(const std::string& roomName);
    void doDeleteChatRoom(const std::string& roomId);
    void doLeaveChatRoom(const std::string& roomId);
    void doUpdateRoomWelcomeMsg(const std::string& roomId, const std::string& information);
    void doGetRoomMember(const std::string& roomId);
    void doModifyRoomMemberPri(const std::string& roomId, const std::string& targetUid, int32_t operation,
                               int32_t operationParams);
    void doContactInvite(const std::string& targetId);
    void doGetContactPending();
    void doCancelPostPending(const std::string& targetId);
    void doAcceptOrCancelPending(const std::string& targetId, int32_t operation);
    void doGetContactsList();
    void doGetContactRoomList();
    void doDeleteContact(const std::string& targetId);
    void doAddBlacklist(const std::string& blackUid);
    void doGetBlacklistInfo();
    void doDeleteBlacklistInfo(const std::vector<int32_t>& ids);
    /// The time goes out as a 32-bit number, the nearest one to it.
    void doGetUserCommentList(const std::string& targetUid, int32_t targetServerId, int64_t lastCommentTime);
    void doGetUserCommentSession(const std::string& targetUid);
    void doWriteUserComment(const std::string& targetUid, int32_t targetServerId, const std::string& comment);
    void doDeleteUserComment(const std::string& commentUid, int32_t commentId, int32_t commentServerId);
    void doSubscribeUserComment(const std::string& uid);
    void doUnsubscribeUserComment(const std::string& uid);
    void doGetLimitInviteData();
    void doSendLimitInviteCode(const std::string& code);
    void doGetRecallRewardData();
    void doGetRecallReward();
    void doGetRecallFriendList();
    void doSendRecallBackCode(const std::string& code);
    void doFacebookLike();
    void doGetShareFeedReward(int32_t shareId);
    /// The server sends these lists by itself.
    void doGetAllianceInvitationList() {}
    void doGetAllianceInvitedList() {}

    // Quests, activities, mini-games and lord quests
    void doGetQuestList();
    void doQuestClaimReward(int32_t questDetailId);
    void doDailyQuestCompleted(int32_t id);
    void doDailyQuestReward(int32_t id);
    void doDailyQuestRewardVip(int32_t id);
    void doGetDailyQuestList();
    void doRefreshDailyQuest(int32_t type);
    void doStartDailyQuest(int32_t id);
    void doGetChapterQuestList();
    void doGetChapterQuestReward(int32_t id);
    void doGetBattlePassInfo();
    void doGetBattlePassRankList(int32_t leaderType, int32_t rankDateType);
    void doBuyBpShopItem(int32_t shopId, int32_t nums);
    void doGetBpTaskReward(int32_t id);
    void doGetBpLevelReward();
    void doGetOnlinePrizeReward();
    void doPrizeComplete();
    void doGetSecretPrizeReward(int32_t secretPrizeId);
    void doRollZhuanpan(int32_t mode, int32_t rollTen);
    void doResetZhuanpan();
    void doGetTreasureInfo();
    void doRollTreasure(int32_t mode);
    void doGetTreasureLuckLog();
    void doGetTreasureTimesReward(int32_t rewardIndex);
    void doGetChristmasTreeInfo();
    void doGetChristmasTreeReward();
    void doGetCheckinData();
    void doGetCalendarReward(int32_t calendarId, int32_t paraId);
    void doUnlockCalendar(int32_t calendarId);
    void doSetCityMiniEventSt(int32_t eventId, int32_t eventStatus);
    void doGetCityMiniEventInfo();
    void doGetFreeEnergyReward();
    void doGetBeastUnlockQuestList();
    void doGetBeastUnlockQuestReward(int32_t id);
    /// Signs the result, so that the server can tell it came from the game.
    void doFinishPuzzleGame(int32_t puzzleSelectId, int32_t passTime, int64_t timestamp, int32_t mapId);
    void doGetPuzzleGameReward(int32_t puzzleSelectId);
    void doGetPuzzleGameRank(int32_t puzzleSelectId, const std::string& targetRank);
    void doGetTameBullOXDataInfo();
    /// Types 0 and 1 carry a position, type 2 a guide step.
    void doCatchTameBullOXMode(int32_t type, const std::string& value);
    void doAfterTameBullOXTraining(int32_t trainType);
    void doAfterTameBullOXProductResource(int32_t proResource);
    void doGetHarvestTameBullOXReward();
    void doGetLordQuestGroupInfo();
    void doLordQuestUpgradeWithRes();
    void doLordQuestGetReward(int32_t id);
    void doGotoLordQuestRefreshInfo(int32_t id);

    // Lord skills, presets, heroes and research
    void doResetSkillPoint(int32_t resetType, bool useItem);
    void doLearnSkillPoint(int32_t skillId, int32_t addPoints);
    void doLearnPreSetSkillPoint(int32_t skillId, int32_t presetsId, int32_t addPoints);
    void doActivePreSet(int32_t presetsId);
    void doResetPreSet(int32_t presetsId);
    void doModifyPreSetName(const std::string& name, int32_t presetsId);
    void doModifyHeroHead(int32_t heroHead, bool useItem);
    void doModifyHeroName(const std::string& heroName, bool useItem);
    void doGetHeroInfo(const std::string& targetId);
    void doReviveHeroByCoin();
    void doReviveHeroByLoyalty();
    void doReviveHeroByItem();
    void doRecruitHero(int32_t head);
    void doUnlockHeroLevel();
    void doGetReinforcementInfo(const std::string& targetUid);
    /// Closes the building screens once it is sent.
    void doResearch(int32_t techId, int32_t queueId);
    void doResearchImmediate(int32_t techId);
    /// Idles the queue at once, so that its countdown asks only once.
    void doResearchComplete(int32_t techId, int32_t queueId);
    void doCancelResearch(int32_t queueId);
};
