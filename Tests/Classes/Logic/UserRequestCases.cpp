// Every request of the player's general features, for the test that sends each to the sandbox.

#include "Classes/Constants/Notify.h"
#include "Classes/Logic/User/UserManager.h"
#include "Tests/Game/RequestCases.h"

namespace {

UserManager* user() { return UserManager::getInstance(); }

constexpr char kNoReply[] = "-";
constexpr int32_t kSpeedUpItem = 1010101;
constexpr int32_t kBagItem = 1020001;

const test::RequestCases kItemRequests({
    {"gil", [] { user()->doGetItemList(0); }},
    {"gtil", [] { user()->doGetMoveCityItemList(1); }},
    {"si", [] { user()->doSendItems(kBagItem, "2", "Ally", "For you", 0); }},
    {"ui", [] { user()->doUseItem(kBagItem, 1, true); }},
    {"ui",
     [] {
         user()->doUseItem(kBagItem, 1, std::map<int32_t, int32_t>{{1, 1}});
     }},
    {"ui",
     [] {
         user()->doUseItem(kBagItem, 1, ValueMap{{"x", 1}}, true);
     }},
    {"ui", [] { user()->doDeleteItem(1); }},
    {"ui", [] { user()->doUseBoostItem(1, UserManager::kConstructionQueue, kSpeedUpItem, 1, "1"); }},
    {"bi", [] { user()->doBuyItem(kSpeedUpItem, 1, false); }},
    {"bi",
     [] {
         user()->doBuyItem(kSpeedUpItem, 1, ValueMap{{"x", 1}}, false);
     }},
    {"bi", [] { user()->doBuyItemDirectly(kSpeedUpItem, 1, false); }},
    {"bi", [] { user()->doBuyAndUseBoostItem(1, UserManager::kConstructionQueue, kSpeedUpItem, 1, "1"); }},
    {"qabd", [] { user()->doAccelerateQueue(UserManager::kConstructionQueue, 1); }},
    {"ffb", [] { user()->doForceFinishBuff(1); }},
    {"gel", [] { user()->doGetEffectList(); }},
    {"syncr", [] { user()->doSyncResource(); }, {}, kNoReply},
    {"sg", [] { user()->doSendGift("2", kBagItem); }},
    {"agf", [] { user()->doAddGiftFavorite(kBagItem); }},
    {"ggfl", [] { user()->doGetGiftFavoriteList("2"); }},
    {"rgf", [] { user()->doRemoveGiftFavorite(kBagItem); }},
});

const test::RequestCases kStoreRequests({
    {"ones", [] { user()->doGetExchangeList(); }},
    {"gpes", [] { user()->doGetPurchaseExStatus(); }},
    {"per", [] { user()->doGetPurchaseExReward(); }},
    {"gsg", [] { user()->doGetSpecialGiftbag({"daily"}); }},
    {"ged", [] { user()->doGetGemShopBag({1}); }},
    {"ggc", [] { user()->doGetDingyueInfo(); }},
    {"gds", [] { user()->doGetDailySaleInfo(); }},
    {"fps", [] { user()->doGetFirstPurchaseStatus(); }},
    {"fpr", [] { user()->doGetFirstPurchaseReward(); }},
    {"cpo", [] { user()->setPayload("{}"); }, {}, kNoReply},
    {"ps",
     [] {
         notify("google_play_payment_ok",
                {{"orderid", "GPA.1"}, {"msg", R"({"productId":"gems"})"}, {"sign", "c2ln"}, {"type", "inapp"}});
     }},
});

const test::RequestCases kBankRequests({
    {"gbi", [] { user()->doGetBankInfo(); }},
    {"d", [] { user()->doGoldStoreDeposit(1, 100, 1); }},
    {"dc", [] { user()->doGoldStoreDepositComplete(); }},
    {"cd", [] { user()->doGoldStoreDepositCancel(); }},
    {"be", [] { user()->doBlackMarketExchange(1, 1); }},
    {"gaul", [] { user()->doGetBlackMarketAuctionInfo(); }},
    {"gauhl", [] { user()->doGetBlackMarketAuctionHistory(0, 1, 0); }},
    {"a", [] { user()->doAuction(1, 100, 0); }},
    {"bfc", [] { user()->doBountyForCapture(100); }},
});

const test::RequestCases kProfileRequests({
    {"muh", [] { user()->doModifyUserHead(1, true); }},
    {"mun", [] { user()->doModifyUserName("Lord", true); }},
    {"muhl", [] { user()->doModifyUserHeadlines("Hello"); }},
    {"cn", [] { user()->doCheckUserName("Lord"); }},
    {"mch", [] { user()->doCancelReviewHeadImage(); }, {}, kNoReply},
    {"gir", [] { user()->doGetImageResources(); }},
    {"sir", [] { user()->doSetImageResources(1, 1, 0, 0, 0, 0, 0, "", 0, 0); }, {}, kNoReply},
    {"gu", [] { user()->doGetLordInfo("1"); }},
    {"setting", [] { user()->doSetPush(); }, {}, "esetting"},
    {"setting", [] { user()->doSetBlockWord(true); }, {}, "esetting"},
    {"setting", [] { user()->doSetPersonalYearRank(true); }, {}, "esetting"},
    {"setting", [] { user()->doSetMyPosition(true); }, {}, "esetting"},
    {"setting", [] { user()->doShowEventReachedPop(true); }, {}, "esetting"},
    {"setting", [] { user()->doSetAllianceGiftMyName(true); }, {}, "esetting"},
    {"setting", [] { user()->doSetTranslateLanguage("de", 1); }, {}, "esetting"},
    {"setting", [] { user()->doSetLanguage("en"); }, {}, "esetting"},
    {"setting", [] { user()->doMoreOptionsAutoUseItem(true); }, {}, "esetting"},
    {"sp", [] { user()->doUpdateProvision("1"); }, {}, kNoReply},
    {"ra", [] { user()->doRate(); }},
    {"ssn", [] { user()->doSetServerName(1, "North", true); }},
    {"skta", [] { user()->doSetKingdomTax(1, 5); }, {}, kNoReply},
    {"gecr", [] { user()->doCDKeyExchange("CODE"); }},
    {"gfr", [] { user()->doGetFirebaseReward(1); }, {}, kNoReply},
    {"ugsu", [] { user()->doUpdateGuideStep(2); }},
    {"utgsu", [] { user()->doUpdateTriggerGuideStep(3); }},
    {"ig", [] { user()->doGetIdleGuide(1); }},
    {"ga", [] { user()->doGetAnnals(); }},
});

const test::RequestCases kSocialRequests({
    {"gcml", [] { user()->doGetMessageList(0, "", ""); }},
    {"scm", [] { user()->doSendMessage(0, "Hello", "", "", ""); }},
    {"ccro", [] { user()->doCreateChatRoom("Room", "Welcome"); }},
    {"jcr", [] { user()->doJoinChatRoom("Room"); }},
    {"dcr", [] { user()->doDeleteChatRoom("1"); }, {}, kNoReply},
    {"lcr", [] { user()->doLeaveChatRoom("1"); }, {}, kNoReply},
    {"scri", [] { user()->doUpdateRoomWelcomeMsg("1", "Welcome"); }, {}, kNoReply},
    {"gcrm", [] { user()->doGetRoomMember("1"); }},
    {"mcrmp", [] { user()->doModifyRoomMemberPri("1", "2", 1, 0); }, {}, kNoReply},
    {"ccir", [] { user()->doContactInvite("2"); }},
    {"gccpi", [] { user()->doGetContactPending(); }},
    {"ccird", [] { user()->doCancelPostPending("2"); }},
    {"ccire", [] { user()->doAcceptOrCancelPending("2", 1); }},
    {"gccl", [] { user()->doGetContactsList(); }},
    {"ocr", [] { user()->doGetContactRoomList(); }},
    {"dcc", [] { user()->doDeleteContact("2"); }},
    {"ab", [] { user()->doAddBlacklist("2"); }},
    {"gb", [] { user()->doGetBlacklistInfo(); }},
    {"db", [] { user()->doDeleteBlacklistInfo({1}); }},
    {"gucl", [] { user()->doGetUserCommentList("2", 1, 0); }},
    {"gucs", [] { user()->doGetUserCommentSession("2"); }},
    {"wuc", [] { user()->doWriteUserComment("2", 1, "Hello"); }},
    {"duc", [] { user()->doDeleteUserComment("2", 1, 1); }},
    {"suc", [] { user()->doSubscribeUserComment("2"); }},
    {"suc", [] { user()->doUnsubscribeUserComment("2"); }},
    {"gid", [] { user()->doGetLimitInviteData(); }},
    {"sic", [] { user()->doSendLimitInviteCode("CODE"); }},
    {"gbin", [] { user()->doGetRecallRewardData(); }},
    {"gbr", [] { user()->doGetRecallReward(); }},
    {"gbpl", [] { user()->doGetRecallFriendList(); }},
    {"sbc", [] { user()->doSendRecallBackCode("CODE"); }},
    {"fl", [] { user()->doFacebookLike(); }},
    {"fbs", [] { user()->doGetShareFeedReward(1); }},
});

const test::RequestCases kQuestRequests({
    {"gql", [] { user()->doGetQuestList(); }},
    {"gcr", [] { user()->doQuestClaimReward(1); }},
    {"dqc", [] { user()->doDailyQuestCompleted(1); }},
    {"dqr", [] { user()->doDailyQuestReward(1); }},
    {"dqrbvf", [] { user()->doDailyQuestRewardVip(1); }},
    {"gdql", [] { user()->doGetDailyQuestList(); }},
    {"rdq", [] { user()->doRefreshDailyQuest(0); }},
    {"sdq", [] { user()->doStartDailyQuest(1); }},
    {"gcql", [] { user()->doGetChapterQuestList(); }},
    {"cqdr", [] { user()->doGetChapterQuestReward(1); }},
    {"gbp", [] { user()->doGetBattlePassInfo(); }},
    {"gbprl", [] { user()->doGetBattlePassRankList(0, 0); }},
    {"bbpi", [] { user()->doBuyBpShopItem(1, 1); }},
    {"bpqr", [] { user()->doGetBpTaskReward(1); }},
    {"bplr", [] { user()->doGetBpLevelReward(); }},
    {"gopr", [] { user()->doGetOnlinePrizeReward(); }},
    {"opc", [] { user()->doPrizeComplete(); }},
    {"gspr", [] { user()->doGetSecretPrizeReward(1); }},
    {"zr", [] { user()->doRollZhuanpan(0, 0); }},
    {"rzhrm", [] { user()->doResetZhuanpan(); }},
    {"gti", [] { user()->doGetTreasureInfo(); }},
    {"tr", [] { user()->doRollTreasure(0); }},
    {"gtll", [] { user()->doGetTreasureLuckLog(); }},
    {"gttr", [] { user()->doGetTreasureTimesReward(0); }},
    {"gcti", [] { user()->doGetChristmasTreeInfo(); }},
    {"ctr", [] { user()->doGetChristmasTreeReward(); }, {}, kNoReply},
    {"gc", [] { user()->doGetCheckinData(); }},
    {"car", [] { user()->doGetCalendarReward(1, 1); }},
    {"cu", [] { user()->doUnlockCalendar(1); }},
    {"scmes", [] { user()->doSetCityMiniEventSt(1, 1); }},
    {"gcmei", [] { user()->doGetCityMiniEventInfo(); }},
    {"gfer", [] { user()->doGetFreeEnergyReward(); }},
    {"gbuq", [] { user()->doGetBeastUnlockQuestList(); }},
    {"dbuqr", [] { user()->doGetBeastUnlockQuestReward(1); }},
    {"pgr", [] { user()->doFinishPuzzleGame(1, 30, 1'700'000'000'000, 1); }},
    {"gpgd", [] { user()->doGetPuzzleGameReward(1); }},
    {"gpgr", [] { user()->doGetPuzzleGameRank(1, ""); }},
    {"goi", [] { user()->doGetTameBullOXDataInfo(); }},
    {"sots", [] { user()->doCatchTameBullOXMode(1, "1"); }},
    {"ot", [] { user()->doAfterTameBullOXTraining(1); }},
    {"sopr", [] { user()->doAfterTameBullOXProductResource(1); }},
    {"or", [] { user()->doGetHarvestTameBullOXReward(); }},
    {"guli", [] { user()->doGetLordQuestGroupInfo(); }},
    {"luwcr", [] { user()->doLordQuestUpgradeWithRes(); }},
    {"dlqr", [] { user()->doLordQuestGetReward(1); }},
    {"rmgt", [] { user()->doGotoLordQuestRefreshInfo(1); }},
});

const test::RequestCases kLordRequests({
    {"rsp", [] { user()->doResetSkillPoint(0, false); }},
    {"lsp", [] { user()->doLearnSkillPoint(1, 1); }},
    {"plsp", [] { user()->doLearnPreSetSkillPoint(1, 1, 1); }},
    {"pa", [] { user()->doActivePreSet(1); }, {}, kNoReply},
    {"pre", [] { user()->doResetPreSet(1); }, {}, kNoReply},
    {"psn", [] { user()->doModifyPreSetName("Raid", 1); }, {}, kNoReply},
    {"mhh", [] { user()->doModifyHeroHead(1, true); }},
    {"mhn", [] { user()->doModifyHeroName("Hero", true); }},
    {"ghi", [] { user()->doGetHeroInfo("1"); }},
    {"rhe", [] { user()->doReviveHeroByCoin(); }},
    {"rhe", [] { user()->doReviveHeroByLoyalty(); }},
    {"rhe", [] { user()->doReviveHeroByItem(); }},
    {"rher", [] { user()->doRecruitHero(1); }},
    {"uhl", [] { user()->doUnlockHeroLevel(); }, {}, kNoReply},
    {"gri", [] { user()->doGetReinforcementInfo("1"); }},
    {"r", [] { user()->doResearch(1, 1); }},
    {"ri", [] { user()->doResearchImmediate(1); }},
    {"rc", [] { user()->doResearchComplete(1, 1); }},
    {"cr", [] { user()->doCancelResearch(1); }},
});

}  // namespace
