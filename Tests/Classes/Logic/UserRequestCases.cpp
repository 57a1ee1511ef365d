// Every request of the player's general features, for the test that sends each to the sandbox. The bag's, the
// store's, the bank's, research's, the skills' and the profile's requests that UserJourneyTest and LordJourneyTest
// already make are not repeated here.

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Engine/Core/Clock.h"
#include "Sandbox/Context.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Server.h"
#include "Tests/Game/RequestCases.h"

namespace {

using sandbox::Context;
using sandbox::Json;

UserManager* userManager() { return UserManager::getInstance(); }
std::string self() { return GameUser::getInstance()->getId(); }

constexpr char kNoReply[] = "-";
constexpr int32_t kSpeedUpHour = 1010105;    // an hour off any job; a developed city holds five
constexpr int32_t kSpeedUpMinute = 1010101;  // sold in the store
constexpr int32_t kLargeWoodPack = 1020104;  // a developed city holds five
constexpr int32_t kChoiceChest = 1060010;    // the Quartermaster's Chest: one of three packs
constexpr int32_t kPickedPack = 1020103;
constexpr int32_t kPhoenixFeather = 1000120;
/// The first lord quest level raised with resources, and more of each than it asks.
constexpr int32_t kPaidLordQuestLevel = 4;
constexpr int64_t kPaidLordQuestPrice = 100'000;

/// Another player of the kingdom, as the server knows them: the first found.
std::string neighbour;
void meetNeighbour(Context& c) {
    if (!neighbour.empty() && c.hasPlayer(neighbour)) return;
    neighbour.clear();
    for (const std::string& uid : c.getPlayerIds()) {
        if (uid == c.uid) continue;
        neighbour = uid;
        break;
    }
}

void giveManyDiamonds(sandbox::Server& server) {
    server.operate("give resource", {{"resource", sandbox::city::kDiamonds}, {"amount", 100'000}});
}

/// Lets the test clock run to a moment that the player's state names, in milliseconds.
void waitUntil(sandbox::Server& server, const std::function<int64_t(Context&)>& moment) {
    int64_t until = 0;
    server.withPlayer([&](Context& c) { until = moment(c); });
    if (until > engine::Clock::nowMs()) engine::Clock::advance(until - engine::Clock::nowMs());
}

/// The online prize's countdown is over.
void onlinePrizeDue(sandbox::Server& server) {
    waitUntil(server, [](Context& c) { return c.player["prizes"]["online"]["end"].asInt(); });
}
/// The secret gift that the developed city's lord was given, as the game last heard of it.
int32_t secretPrize() {
    const auto prize = UserDataManager::getInstance()->getSecretPrizeData();
    return prize ? prize->getPrizeId() : 0;
}

void giveTheUserEverything(sandbox::Server& server) { test::giveEveryResource(server, 1'000'000); }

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

/// A neighbour who is not yet a contact; the next cases speak of him.
void meetStranger(Context& c) {
    for (const std::string& uid : c.getPlayerIds()) {
        if (uid == c.uid || std::as_const(c.player)["chat"]["contacts"].has(uid)) continue;
        neighbour = uid;
        return;
    }
}

/// A neighbour who is not yet a contact asks to be one; the next cases speak of him.
void inviteFromNeighbour(sandbox::Server& server) {
    server.withPlayer(meetStranger);
    server.askAs(neighbour, "ccir", {{"target_id", test::playerOf(server)}});
}

/// The bull trained with gems, as its training button does, until he works.
void tameTheBull(sandbox::Server& server) {
    constexpr int32_t kGemTraining = 1;
    const auto taming = [&] {
        bool still = false;
        server.withPlayer([&](Context& c) { still = std::as_const(c.player)["bull"]["status"].asInt() == 1; });
        return still;
    };
    giveManyDiamonds(server);
    for (int32_t training = 0; training < 50 && taming(); ++training)
        server.askAs(test::playerOf(server), "ot", {{"train_type", kGemTraining}});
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

/// The board at the first level that is raised with resources, the only one whose upgrade the game offers, and the
/// resources that it asks for in the city.
void reachPaidLordQuestLevel(sandbox::Server& server) {
    server.operate("reach lord quest level", {{"level", kPaidLordQuestLevel}});
    test::giveEveryResource(server, kPaidLordQuestPrice);
}

void makeDailyQuestsDue(sandbox::Server& server) {
    waitUntil(server, [](Context& c) {
        int64_t latest = 0;
        for (const char* pool : {"daily", "alliance", "vip"}) {
            for (const Json& quest : c.player["quests"]["daily"]["pools"][pool]) {
                if (quest["status"].asInt() == 1) latest = std::max(latest, quest["endtime"].asInt() * 1000);
            }
        }
        return latest;
    });
}

/// The hero falls, as in a lost battle.
void heroFalls(sandbox::Server& server) { server.operate("hero falls", {{"killer", ""}}); }

/// A finished chapter quest that the client holds, or 0.
int32_t finishedChapterQuest() {
    for (const auto& [id, quest] : QuestDataManager::getInstance()->getChapterQuestData()) {
        if (quest->getStatus() == 1) return id;
    }
    return 0;
}

const test::RequestCases kItemRequests({
    // The developed city's secret gift, ahead of the cases whose waits would let it fade.
    {"gspr", [] { userManager()->doGetSecretPrizeReward(secretPrize()); }},
    {"si", [] { userManager()->doSendItems(kLargeWoodPack, neighbour, "Ally", "For you", 0); }, meetNeighbour},
    {"ui",
     [] {
         userManager()->doUseItem(kChoiceChest, 1, std::map<int32_t, int32_t>{{kPickedPack, 1}});
     }},
    {"ui",
     [] {
         const int32_t queue = startAJob();
         userManager()->doUseItem(kSpeedUpHour, 1, ValueMap{{"queue_id", queue}}, false);
     },
     giveTheUserEverything},
    {"ui",
     [] {
         userManager()->doUseBoostItem(constructionQueue(), UserManager::kConstructionQueue, kSpeedUpHour, 1, self());
     }},
    {"bi",
     [] {
         userManager()->doBuyItem(kSpeedUpMinute, 1, ValueMap{{"queue_id", constructionQueue()}}, true);
     },
     giveManyDiamonds},
    {"bi", [] { userManager()->doBuyItemDirectly(kSpeedUpMinute, 1, false); }},
    {"bi",
     [] {
         userManager()->doBuyAndUseBoostItem(constructionQueue(), UserManager::kConstructionQueue, kSpeedUpMinute, 1,
                                             self());
     }},
    {"qabd", [] { userManager()->doAccelerateQueue(UserManager::kConstructionQueue, constructionQueue()); },
     giveManyDiamonds},
    {"ffb", [] { userManager()->doForceFinishBuff(1); }},
    {"gel", [] { userManager()->doGetEffectList(); }},
    {"syncr", [] { userManager()->doSyncResource(); }, {}, kNoReply},
    {"sg", [] { userManager()->doSendGift(neighbour, kSpeedUpMinute); },
     [](sandbox::Server& server) { server.withPlayer(meetNeighbour), giveManyDiamonds(server); }},
});

const test::RequestCases kStoreRequests({
    {"gpes", [] { userManager()->doGetPurchaseExStatus(); }},
    {"per", [] { userManager()->doGetPurchaseExReward(); }},
    {"gsg", [] { userManager()->doGetSpecialGiftbag({"daily"}); }},
    {"ged", [] { userManager()->doGetGemShopBag({1}); }},
    {"ggc", [] { userManager()->doGetDingyueInfo(); }},
    {"gds", [] { userManager()->doGetDailySaleInfo(); }},
    {"cpo", [] { userManager()->setPayload("{}"); }, {}, kNoReply},
});

const test::RequestCases kBankRequests({
    // A bounty is offered only for a captured hero, and no less than the least bounty.
    {"bfc", [] { userManager()->doBountyForCapture(1000); },
     // A lord whom nobody plays takes the hero into his prison, as when his march wins against the city.
     [](sandbox::Server& server) { test::heroTaken(server); }},
});

const test::RequestCases kProfileRequests({
    {"mch", [] { userManager()->doCancelReviewHeadImage(); }, {}, kNoReply},
    {"sir", [] { userManager()->doSetImageResources(1, 1, 0, 0, 0, 0, 0, "", 0, 0); }, {}, kNoReply},
    {"gu", [] { userManager()->doGetLordInfo(neighbour); }, meetNeighbour},
    {"setting", [] { userManager()->doSetPush(); }, {}, "esetting"},
    {"setting", [] { userManager()->doSetBlockWord(true); }, {}, "esetting"},
    {"setting", [] { userManager()->doSetPersonalYearRank(true); }, {}, "esetting"},
    {"setting", [] { userManager()->doSetMyPosition(true); }, {}, "esetting"},
    {"setting", [] { userManager()->doShowEventReachedPop(true); }, {}, "esetting"},
    {"setting", [] { userManager()->doSetAllianceGiftMyName(true); }, {}, "esetting"},
    {"setting", [] { userManager()->doSetTranslateLanguage("de", 1); }, {}, "esetting"},
    {"setting", [] { userManager()->doSetLanguage("en"); }, {}, "esetting"},
    {"setting", [] { userManager()->doMoreOptionsAutoUseItem(true); }, {}, "esetting"},
    {"sp", [] { userManager()->doUpdateProvision("1"); }, {}, kNoReply},
    {"ra", [] { userManager()->doRate(); }},
    {"ssn", [] { userManager()->doSetServerName(1, "North", true); }},
    {"skta", [] { userManager()->doSetKingdomTax(1, 5); }, {}, kNoReply},
    {"gecr", [] { userManager()->doCDKeyExchange("WELCOME2026"); }},
    {"gfr", [] { userManager()->doGetFirebaseReward(1); }, {}, kNoReply},
    {"ugsu", [] { userManager()->doUpdateGuideStep(2); }},
    {"utgsu", [] { userManager()->doUpdateTriggerGuideStep(3); }},
    {"ig", [] { userManager()->doGetIdleGuide(1); }},
    {"ga", [] { userManager()->doGetAnnals(); }},
});

const test::RequestCases kSocialRequests({
    {"gcml", [] { userManager()->doGetMessageList(0, "", ""); }},
    {"scm", [] { userManager()->doSendMessage(0, "Hello", "", "", ""); }},
    {"ccro", [] { userManager()->doCreateChatRoom("Room", "Welcome"); }},
    {"jcr", [] { userManager()->doJoinChatRoom("Room"); }},
    {"gcrm", [] { userManager()->doGetRoomMember(roomId); }, [](Context& c) { findRoom(c, "Room"); }},
    {"scri", [] { userManager()->doUpdateRoomWelcomeMsg(roomId, "Welcome, all"); }, {}, kNoReply},
    {"mcrmp", [] { userManager()->doModifyRoomMemberPri(roomId, neighbour, 1, 0); },
     [](sandbox::Server& server) {
         server.withPlayer(meetNeighbour);
         server.askAs(neighbour, "jcr", {{"room_name", "Room"}});
     },
     kNoReply},
    {"ocr", [] { userManager()->doGetContactRoomList(); }},
    {"lcr", [] { userManager()->doLeaveChatRoom(roomId); }, {}, kNoReply},
    {"ccro", [] { userManager()->doCreateChatRoom("Hall", "Welcome"); }},
    {"dcr", [] { userManager()->doDeleteChatRoom(roomId); }, [](Context& c) { findRoom(c, "Hall"); }, kNoReply},
    {"ccir", [] { userManager()->doContactInvite(neighbour); }, meetStranger},
    {"gccpi", [] { userManager()->doGetContactPending(); }},
    {"ccird", [] { userManager()->doCancelPostPending(neighbour); }},
    {"ccire", [] { userManager()->doAcceptOrCancelPending(neighbour, 1); }, inviteFromNeighbour},
    {"gccl", [] { userManager()->doGetContactsList(); }},
    {"dcc", [] { userManager()->doDeleteContact(neighbour); }},
    {"ab", [] { userManager()->doAddBlacklist(neighbour); }},
    {"gb", [] { userManager()->doGetBlacklistInfo(); }},
    {"db", [] { userManager()->doDeleteBlacklistInfo({GameUser::getInstance()->getBlacklistId(neighbour)}); }},
    {"gucl", [] { userManager()->doGetUserCommentList(neighbour, 1, 0); }},
    {"gucs", [] { userManager()->doGetUserCommentSession(neighbour); }},
    {"wuc", [] { userManager()->doWriteUserComment(neighbour, 1, "Hello"); }},
    {"duc", [] { userManager()->doDeleteUserComment(neighbour, commentId, 1); }, findComment},
    {"suc", [] { userManager()->doSubscribeUserComment(neighbour); }},
    {"suc", [] { userManager()->doUnsubscribeUserComment(neighbour); }},
    {"gid", [] { userManager()->doGetLimitInviteData(); }},
    {"sic", [] { userManager()->doSendLimitInviteCode("INV" + neighbour); }, meetNeighbour},
    {"gbin", [] { userManager()->doGetRecallRewardData(); }},
    {"gbr", [] { userManager()->doGetRecallReward(); }},
    {"gbpl", [] { userManager()->doGetRecallFriendList(); }},
    {"sbc", [] { userManager()->doSendRecallBackCode("RCL" + neighbour); }, meetNeighbour},
    {"fl", [] { userManager()->doFacebookLike(); }},
    {"fbs", [] { userManager()->doGetShareFeedReward(1); }},
});

const test::RequestCases kQuestRequests({
    {"gql", [] { userManager()->doGetQuestList(); }},
    {"gcr", [] { userManager()->doQuestClaimReward(finishedQuest()); }},
    {"gdql", [] { userManager()->doGetDailyQuestList(); }},
    {"rdq", [] { userManager()->doRefreshDailyQuest(0); }},
    {"sdq", [] { userManager()->doStartDailyQuest(dailyQuest(0)); }},
    {"dqc", [] { userManager()->doDailyQuestCompleted(dailyQuest(1)); }, makeDailyQuestsDue},
    {"dqr", [] { userManager()->doDailyQuestReward(dailyQuest(2)); }},
    {"dqrbvf",
     [] {
         userManager()->doStartDailyQuest(dailyQuest(0));
         userManager()->doDailyQuestRewardVip(dailyQuest(0));
     }},
    {"gcql", [] { userManager()->doGetChapterQuestList(); }},
    {"cqdr", [] { userManager()->doGetChapterQuestReward(finishedChapterQuest()); }},
    {"gbp", [] { userManager()->doGetBattlePassInfo(); }},
    {"gbprl", [] { userManager()->doGetBattlePassRankList(1, 0); }},
    {"bbpi", [] { userManager()->doBuyBpShopItem(201, 1); },
     // The pass's levels reached are claimed, which pays their season gold.
     [](sandbox::Server& server) { server.askAs(test::playerOf(server), "bplr"); }},
    {"bpqr", [] { userManager()->doGetBpTaskReward(1); }},
    {"bplr", [] { userManager()->doGetBpLevelReward(); }},
    {"gopr", [] { userManager()->doGetOnlinePrizeReward(); }, onlinePrizeDue},
    {"opc", [] { userManager()->doPrizeComplete(); }, onlinePrizeDue},
    {"scmes", [] { userManager()->doSetCityMiniEventSt(1, 1); }},
    {"gcmei", [] { userManager()->doGetCityMiniEventInfo(); }},
    {"gbuq", [] { userManager()->doGetBeastUnlockQuestList(); }},
    {"dbuqr", [] { userManager()->doGetBeastUnlockQuestReward(1); }},
    {"goi", [] { userManager()->doGetTameBullOXDataInfo(); }},
    {"sots", [] { userManager()->doCatchTameBullOXMode(1, "1"); }},
    {"ot", [] { userManager()->doAfterTameBullOXTraining(1); }},
    // A working bull is set to bring in stone; the server refuses one that is still being tamed or has done.
    {"sopr", [] { userManager()->doAfterTameBullOXProductResource(600000); }, tameTheBull},
    {"or", [] { userManager()->doGetHarvestTameBullOXReward(); }},
    {"guli", [] { userManager()->doGetLordQuestGroupInfo(); }},
    // A finished quest is claimed; an unfinished one is gone to.
    {"dlqr", [] { userManager()->doLordQuestGetReward(chosenLordQuest()); }, [](Context& c) { chooseLordQuest(c, 1); }},
    {"rmgt", [] { userManager()->doGotoLordQuestRefreshInfo(chosenLordQuest()); },
     [](Context& c) { chooseLordQuest(c, 0); }},
    // Last of the board's: a new level deals new quests.
    {"luwcr", [] { userManager()->doLordQuestUpgradeWithRes(); }, reachPaidLordQuestLevel},
});

const test::RequestCases kUserLordRequests({
    {"pa", [] { userManager()->doActivePreSet(1); }, {}, kNoReply},
    {"pre", [] { userManager()->doResetPreSet(1); }, {}, kNoReply},
    {"psn", [] { userManager()->doModifyPreSetName("Raid", 1); }, {}, kNoReply},
    {"ghi", [] { userManager()->doGetHeroInfo(neighbour); }, meetNeighbour},
    {"rhe", [] { userManager()->doReviveHeroByCoin(); }, heroFalls},
    {"rhe", [] { userManager()->doReviveHeroByLoyalty(); },
     [](sandbox::Server& server) {
         heroFalls(server);
         // The loyalty that it costs, whatever the cases before have left him.
         int64_t price = 0;
         server.withPlayer([&](Context& c) { price = c.table("item")[kPhoenixFeather]["price_alliance"].asInt(); });
         server.operate("give loyalty", {{"amount", price}});
     }},
    {"rhe", [] { userManager()->doReviveHeroByItem(); },
     [](sandbox::Server& server) {
         heroFalls(server);
         test::giveItems(server, kPhoenixFeather, 1);
     }},
    {"rher", [] { userManager()->doRecruitHero(1); }, heroFalls},
    {"uhl", [] { userManager()->doUnlockHeroLevel(); }, {}, kNoReply},
    {"gri", [] { userManager()->doGetReinforcementInfo(self()); }},
});

}  // namespace
