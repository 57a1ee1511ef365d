// Every request of the player's general features, for the test that sends each to the sandbox. The bag's, the
// store's, the bank's, research's, the skills' and the profile's requests that UserJourneyTest and LordJourneyTest
// already make are not repeated here.

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Sandbox/Context.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Items.h"
#include "Tests/Game/RequestCases.h"

namespace {

using sandbox::Context;
using sandbox::Json;

UserManager* user() { return UserManager::getInstance(); }
std::string self() { return GameUser::getInstance()->getId(); }

constexpr char kNoReply[] = "-";
constexpr int32_t kSpeedUpHour = 1010105;    // an hour off any job; a developed city holds five
constexpr int32_t kSpeedUpMinute = 1010101;  // sold in the store
constexpr int32_t kLargeWoodPack = 1020104;  // a developed city holds five
constexpr int32_t kChoiceChest = 1060010;    // the Quartermaster's Chest: one of three packs
constexpr int32_t kPickedPack = 1020103;
constexpr int32_t kPhoenixFeather = 1000120;
/// The revival item's price in loyalty.
constexpr int32_t kRevivalLoyalty = 2000;
constexpr int32_t kDeadHero = 3;

/// Another player of the kingdom, as the server knows them: the first found, or one made for the test.
std::string neighbour;
void meetNeighbour(Context& c) {
    if (!neighbour.empty() && c.hasPlayer(neighbour)) return;
    neighbour.clear();
    for (const std::string& uid : c.getPlayerIds()) {
        if (uid == c.uid) continue;
        neighbour = uid;
        break;
    }
    if (neighbour.empty()) neighbour = c.createPlayer().uid;
}

void giveManyDiamonds(Context& c) { sandbox::city::give(c, sandbox::city::kDiamonds, 100'000); }

/// The online prize's countdown is over.
void onlinePrizeDue(Context& c) { c.player["prizes"]["online"]["end"] = c.now; }
/// The secret gift of id 1, unclaimed.
void secretPrizeOne(Context& c) {
    c.player["prizes"]["secret"] = {{"id", 1}, {"end", c.now + 3'600'000}, {"item", 1010105}, {"nums", 1}};
}

void giveTheUserEverything(Context& c) {
    for (int32_t resource = sandbox::city::kStone; resource <= sandbox::city::kDiamonds; ++resource)
        sandbox::city::give(c, resource, 1'000'000);
}

int32_t constructionQueue() {
    const auto& queues = BuildingDataManager::getInstance()->getBuildingQueues();
    return queues.empty() ? 0 : queues.begin()->first;
}

/// Starts an upgrade of the headquarters, which the speed-ups then shorten, and gives the queue that it runs in.
int32_t startAJob() {
    const int32_t queue = constructionQueue();
    const auto headquarters = Building::getBuildings(BuildingType::kHeadquarters);
    if (!headquarters.empty()) BuildingManager::getInstance()->doUpgrade(headquarters.front()->getId());
    return queue;
}

/// The id that the server gave the room of this name, as the reply to its creation tells the screen.
std::string roomId;
void findRoom(Context& c, const char* name) {
    for (const auto& [id, room] : c.world("chat")["rooms"].members()) {
        if (room["room_name"] == name) roomId = id;
    }
}

/// The comment that the player wrote on the neighbour's board last, as the reply to writing it tells the screen.
int32_t commentId = 0;
void findComment(Context& c) {
    const Json list = c.world("comments")[neighbour]["list"];
    for (const Json& comment : list) {
        if (comment["sender_uid"] == c.uid) commentId = static_cast<int32_t>(comment["id"].asInt());
    }
}

/// The neighbour asks to be a contact.
void inviteFromNeighbour(Context& c) {
    meetNeighbour(c);
    c.player["chat"]["received"][neighbour] = c.now;
    c.as(neighbour).player["chat"]["sent"][c.uid] = c.now;
}

/// A quest of the list that the client holds, finished and not claimed.
int32_t finishedQuest() {
    const auto* quests = QuestDataManager::getInstance();
    for (const auto* list : {&quests->getRecommendQuests(), &quests->getCompletedQuests()}) {
        for (const auto& quest : *list) {
            if (quest->getStatus() == 1) return quest->getId();
        }
    }
    for (const auto& [kind, list] : quests->getAcceptedQuestMaps()) {
        for (const auto& quest : list) {
            if (quest->getStatus() == 1) return quest->getId();
        }
    }
    return 0;
}

/// A daily quest that the client holds in this state (0 offered, 1 running, 2 completed).
int32_t dailyQuest(int32_t status) {
    for (const auto& [id, quest] : QuestDataManager::getInstance()->getDailyQuests()) {
        if (quest->getStatus() == status) return id;
    }
    return 0;
}

/// The id of the first lord quest in the state given, which the next case names.
int32_t& chosenLordQuest() {
    static int32_t id = 0;
    return id;
}

void chooseLordQuest(Context& c, int64_t status) {
    for (const sandbox::Json& quest : c.player["lord_quests"]) {
        if (quest["status"].asInt() != status) continue;
        chosenLordQuest() = static_cast<int32_t>(quest["id"].asInt());
        return;
    }
}

/// The lord quest board at its first level that is raised with resources.
void reachResourceLevel(Context& c) {
    for (const sandbox::Json& row : c.table("lord_level")) {
        if (row["require_type"].asInt() != 2) continue;
        c.player["lord_quest_group"]["level"] = row["level"];
        return;
    }
}

void makeDailyQuestsDue(Context& c) {
    for (const char* pool : {"daily", "alliance", "vip"}) {
        for (Json& quest : c.player["quests"]["daily"]["pools"][pool]) {
            if (quest["status"].asInt() == 1) quest["endtime"] = c.nowSeconds();
        }
    }
}

/// A finished chapter quest that the client holds, or 0.
int32_t finishedChapterQuest() {
    for (const auto& [id, quest] : QuestDataManager::getInstance()->getChapterQuestData()) {
        if (quest->getStatus() == 1) return id;
    }
    return 0;
}

const test::RequestCases kItemRequests({
    {"si", [] { user()->doSendItems(kLargeWoodPack, neighbour, "Ally", "For you", 0); }, meetNeighbour},
    {"ui",
     [] {
         user()->doUseItem(kChoiceChest, 1, std::map<int32_t, int32_t>{{kPickedPack, 1}});
     }},
    {"ui",
     [] {
         const int32_t queue = startAJob();
         user()->doUseItem(kSpeedUpHour, 1, ValueMap{{"queue_id", queue}}, false);
     },
     giveTheUserEverything},
    {"ui",
     [] { user()->doUseBoostItem(constructionQueue(), UserManager::kConstructionQueue, kSpeedUpHour, 1, self()); }},
    {"bi",
     [] {
         user()->doBuyItem(kSpeedUpMinute, 1, ValueMap{{"queue_id", constructionQueue()}}, true);
     },
     giveManyDiamonds},
    {"bi", [] { user()->doBuyItemDirectly(kSpeedUpMinute, 1, false); }},
    {"bi",
     [] {
         user()->doBuyAndUseBoostItem(constructionQueue(), UserManager::kConstructionQueue, kSpeedUpMinute, 1, self());
     }},
    {"qabd", [] { user()->doAccelerateQueue(UserManager::kConstructionQueue, constructionQueue()); }, giveManyDiamonds},
    {"ffb", [] { user()->doForceFinishBuff(1); }},
    {"gel", [] { user()->doGetEffectList(); }},
    {"syncr", [] { user()->doSyncResource(); }, {}, kNoReply},
    {"sg", [] { user()->doSendGift(neighbour, kSpeedUpMinute); },
     [](Context& c) { meetNeighbour(c), giveManyDiamonds(c); }},
});

const test::RequestCases kStoreRequests({
    {"gpes", [] { user()->doGetPurchaseExStatus(); }},
    {"per", [] { user()->doGetPurchaseExReward(); }},
    {"gsg", [] { user()->doGetSpecialGiftbag({"daily"}); }},
    {"ged", [] { user()->doGetGemShopBag({1}); }},
    {"ggc", [] { user()->doGetDingyueInfo(); }},
    {"gds", [] { user()->doGetDailySaleInfo(); }},
    {"cpo", [] { user()->setPayload("{}"); }, {}, kNoReply},
});

const test::RequestCases kBankRequests({
    // A bounty is offered only for a captured hero, and no less than the least bounty.
    {"bfc", [] { user()->doBountyForCapture(1000); }, [](sandbox::Context& c) { c.player["general"]["status"] = 2; }},
});

const test::RequestCases kProfileRequests({
    {"mch", [] { user()->doCancelReviewHeadImage(); }, {}, kNoReply},
    {"sir", [] { user()->doSetImageResources(1, 1, 0, 0, 0, 0, 0, "", 0, 0); }, {}, kNoReply},
    {"gu", [] { user()->doGetLordInfo(neighbour); }, meetNeighbour},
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
    {"gecr", [] { user()->doCDKeyExchange("WELCOME2026"); }},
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
    {"gcrm", [] { user()->doGetRoomMember(roomId); }, [](Context& c) { findRoom(c, "Room"); }},
    {"scri", [] { user()->doUpdateRoomWelcomeMsg(roomId, "Welcome, all"); }, {}, kNoReply},
    {"mcrmp", [] { user()->doModifyRoomMemberPri(roomId, neighbour, 1, 0); },
     [](Context& c) {
         meetNeighbour(c);
         c.world("chat")["rooms"][roomId]["members"][neighbour] = 0;
     },
     kNoReply},
    {"ocr", [] { user()->doGetContactRoomList(); }},
    {"lcr", [] { user()->doLeaveChatRoom(roomId); }, {}, kNoReply},
    {"ccro", [] { user()->doCreateChatRoom("Hall", "Welcome"); }},
    {"dcr", [] { user()->doDeleteChatRoom(roomId); }, [](Context& c) { findRoom(c, "Hall"); }, kNoReply},
    {"ccir", [] { user()->doContactInvite(neighbour); }, meetNeighbour},
    {"gccpi", [] { user()->doGetContactPending(); }},
    {"ccird", [] { user()->doCancelPostPending(neighbour); }},
    {"ccire", [] { user()->doAcceptOrCancelPending(neighbour, 1); }, inviteFromNeighbour},
    {"gccl", [] { user()->doGetContactsList(); }},
    {"dcc", [] { user()->doDeleteContact(neighbour); }},
    {"ab", [] { user()->doAddBlacklist(neighbour); }},
    {"gb", [] { user()->doGetBlacklistInfo(); }},
    {"db", [] { user()->doDeleteBlacklistInfo({GameUser::getInstance()->getBlacklistId(neighbour)}); }},
    {"gucl", [] { user()->doGetUserCommentList(neighbour, 1, 0); }},
    {"gucs", [] { user()->doGetUserCommentSession(neighbour); }},
    {"wuc", [] { user()->doWriteUserComment(neighbour, 1, "Hello"); }},
    {"duc", [] { user()->doDeleteUserComment(neighbour, commentId, 1); }, findComment},
    {"suc", [] { user()->doSubscribeUserComment(neighbour); }},
    {"suc", [] { user()->doUnsubscribeUserComment(neighbour); }},
    {"gid", [] { user()->doGetLimitInviteData(); }},
    {"sic", [] { user()->doSendLimitInviteCode("INV" + neighbour); }, meetNeighbour},
    {"gbin", [] { user()->doGetRecallRewardData(); }},
    {"gbr", [] { user()->doGetRecallReward(); }},
    {"gbpl", [] { user()->doGetRecallFriendList(); }},
    {"sbc", [] { user()->doSendRecallBackCode("RCL" + neighbour); }, meetNeighbour},
    {"fl", [] { user()->doFacebookLike(); }},
    {"fbs", [] { user()->doGetShareFeedReward(1); }},
});

const test::RequestCases kQuestRequests({
    {"gql", [] { user()->doGetQuestList(); }},
    {"gcr", [] { user()->doQuestClaimReward(finishedQuest()); }},
    {"gdql", [] { user()->doGetDailyQuestList(); }},
    {"rdq", [] { user()->doRefreshDailyQuest(0); }},
    {"sdq", [] { user()->doStartDailyQuest(dailyQuest(0)); }},
    {"dqc", [] { user()->doDailyQuestCompleted(dailyQuest(1)); }, makeDailyQuestsDue},
    {"dqr", [] { user()->doDailyQuestReward(dailyQuest(2)); }},
    {"dqrbvf",
     [] {
         user()->doStartDailyQuest(dailyQuest(0));
         user()->doDailyQuestRewardVip(dailyQuest(0));
     }},
    {"gcql", [] { user()->doGetChapterQuestList(); }},
    {"cqdr", [] { user()->doGetChapterQuestReward(finishedChapterQuest()); }},
    {"gbp", [] { user()->doGetBattlePassInfo(); }},
    {"gbprl", [] { user()->doGetBattlePassRankList(1, 0); }},
    {"bbpi", [] { user()->doBuyBpShopItem(201, 1); },
     [](sandbox::Context& c) { c.player["battle_pass"]["season_gold"] = 100; }},
    {"bpqr", [] { user()->doGetBpTaskReward(1); }},
    {"bplr", [] { user()->doGetBpLevelReward(); }},
    {"gopr", [] { user()->doGetOnlinePrizeReward(); }, onlinePrizeDue},
    {"opc", [] { user()->doPrizeComplete(); }, onlinePrizeDue},
    {"gspr", [] { user()->doGetSecretPrizeReward(1); }, secretPrizeOne},
    {"scmes", [] { user()->doSetCityMiniEventSt(1, 1); }},
    {"gcmei", [] { user()->doGetCityMiniEventInfo(); }},
    {"gbuq", [] { user()->doGetBeastUnlockQuestList(); }},
    {"dbuqr", [] { user()->doGetBeastUnlockQuestReward(1); }},
    {"goi", [] { user()->doGetTameBullOXDataInfo(); }},
    {"sots", [] { user()->doCatchTameBullOXMode(1, "1"); }},
    {"ot", [] { user()->doAfterTameBullOXTraining(1); }},
    {"sopr", [] { user()->doAfterTameBullOXProductResource(1); }},
    {"or", [] { user()->doGetHarvestTameBullOXReward(); }},
    {"guli", [] { user()->doGetLordQuestGroupInfo(); }},
    // A finished quest is claimed; an unfinished one is gone to.
    {"dlqr", [] { user()->doLordQuestGetReward(chosenLordQuest()); }, [](Context& c) { chooseLordQuest(c, 1); }},
    {"rmgt", [] { user()->doGotoLordQuestRefreshInfo(chosenLordQuest()); }, [](Context& c) { chooseLordQuest(c, 0); }},
    // Last of the board's: a new level deals new quests.
    {"luwcr", [] { user()->doLordQuestUpgradeWithRes(); }, reachResourceLevel},
});

const test::RequestCases kUserLordRequests({
    {"pa", [] { user()->doActivePreSet(1); }, {}, kNoReply},
    {"pre", [] { user()->doResetPreSet(1); }, {}, kNoReply},
    {"psn", [] { user()->doModifyPreSetName("Raid", 1); }, {}, kNoReply},
    {"ghi", [] { user()->doGetHeroInfo(neighbour); }, meetNeighbour},
    {"rhe", [] { user()->doReviveHeroByCoin(); }, [](Context& c) { c.player["general"]["status"] = kDeadHero; }},
    {"rhe", [] { user()->doReviveHeroByLoyalty(); },
     [](Context& c) {
         c.player["general"]["status"] = kDeadHero;
         c.player["user"]["contribution"] = kRevivalLoyalty;
     }},
    {"rhe", [] { user()->doReviveHeroByItem(); },
     [](Context& c) {
         c.player["general"]["status"] = kDeadHero;
         sandbox::items::give(c, kPhoenixFeather, 1);
     }},
    {"rher", [] { user()->doRecruitHero(1); }, [](Context& c) { c.player["general"]["status"] = kDeadHero; }},
    {"uhl", [] { user()->doUnlockHeroLevel(); }, {}, kNoReply},
    {"gri", [] { user()->doGetReinforcementInfo(self()); }},
});

}  // namespace
