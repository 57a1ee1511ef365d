/*
 * Feeds server-style JSON and value maps to the player's data classes and checks what their
 * getters answer, from items and timed jobs to offers and comments. Many tests work on the shared
 * GameUser or on managers reached through getInstance(), so each step reads what earlier steps
 * stored. Several send a second, shorter reply to tell fields that are kept from fields that are
 * cleared. Where a time limit matters, the clock or the user's time offset moves by a known
 * amount.
 */
#include "Classes/Config/Shop/AuctionConfig.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Comment/UserComment.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/IQueue.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Data/User/Village.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Scheduler.h"
#include "Tests/Classes/Config/ConfigTest.h"
#include "Tests/Game/GameTest.h"

namespace {

using testing::ElementsAre;

class PlayerTest : public test::ConfigTest {
protected:
    static ValueVector list(const std::string& text) {
        return RapidJSONUtil::getValueFromJsonString(text).asValueVector();
    }

    // isItemEnough() takes no user, so items added through this pointer must land on the shared
    // instance for it to see them.
    GameUser* user = GameUser::getInstance();
};

using PlayerInGameTest = test::GameTest;

TEST_F(PlayerInGameTest, TheJoinFillsThePlayerAndAResetLeavesNothingForTheNextAccount) {
    test::receive("ejzh", R"({"status":0,"general":{},"queue":{"march_queue":[]},"village":{"x":3,"y":4},
        "user":{"id":"a","sid":7,"vip":2,"ab_test":[1,2],"purchase_sum":5,"game_switch":{"block_word":1,"push":[0,1]}},
        "resource":[{"rss_id":600001,"rss_value":50}],"trigger_guide_list":[{"guide":9,"nums":2}]})");
    GameUser* user = GameUser::getInstance();
    EXPECT_EQ(user->getWorldServerId(), 7);
    EXPECT_EQ(user->getProvision(), "00");
    EXPECT_EQ(user->getVipData()->getLevel(), 2);
    EXPECT_TRUE(user->isBlockWord());
    EXPECT_EQ(user->getVillage()->getResource(Village::ResourceType::Wood), 50);
    ASSERT_EQ(user->getUserTriggerMarksList().size(), 1u);
    EXPECT_EQ(user->getUserTriggerMarksList()[0].getTimes(), 2);
    EXPECT_EQ(UserDataManager::getInstance()->getUserData()->getPurchaseSum(), 5);
    // push is read by position: index 1 of [0,1] holds 1, while 99 lies past the end and answers
    // 2.
    EXPECT_EQ(UserDataManager::getInstance()->getNotificationSetting(1), 1);
    EXPECT_EQ(UserDataManager::getInstance()->getNotificationSetting(99), 2);

    user->addItem(json(R"({"id":1,"uid":"a","item_id":5,"item_nums":1,"end_time":9})"));
    user->resetAllData();
    // The second account sends only an id and ab_test, so wood or timed items still readable below
    // would have come from the first.
    user->fromValueMap(json(R"({"id":"b","ab_test":[3]})"));
    EXPECT_EQ(user->getABTest(), (GameUser::ABGroups{{3, 3}}));
    EXPECT_TRUE(user->getHasTimeItems().empty());
    EXPECT_EQ(user->getVillage()->getWood(), 0);
    EXPECT_EQ(UserDataManager::getInstance()->getUserData(), nullptr);
}

TEST_F(PlayerInGameTest, AnOfferNamesTheWidestOfItsTightestLimits) {
    GiftBagData bag;
    // The smallest count, 2, is shared by the kingdom and solo limits; on such a tie the wider one
    // is named.
    bag.fromValueMap({{"num_globe_available", 9}, {"num_server_available", 2}, {"num_solo_available", 2}});
    EXPECT_EQ(bag.getLimitedAvailableText(), "2 left in this kingdom");
    // The count goes in as a plain number, as the store has always shown it.
    bag.fromValueMap({{"num_globe_available", 1500}});
    // The second map has no server or solo count, so the earlier 2s no longer take part.
    EXPECT_EQ(bag.getLimitedAvailableText(), "1500 left worldwide");
}

TEST_F(PlayerTest, TimedItemsStayApartFromTheBagAndBrokenOnesAreSkipped) {
    // Rows 1 and 2 share item_id 5, but the one with an end_time goes to the timed items. The row
    // without an id is skipped and reading goes on.
    user->addItems(list(R"([{"id":1,"uid":"a","item_id":5,"item_nums":10},{"item_id":6},
                            {"id":2,"uid":"a","item_id":5,"item_nums":1,"end_time":9}])"));
    const auto timed = user->getHasTimeItem(2);
    ASSERT_TRUE(timed);
    // The change is written into the existing object, so the pointer taken before it sees 3.
    user->modifyItems(list(R"([{"id":2,"uid":"a","item_id":5,"item_nums":3,"end_time":9}])"));
    EXPECT_EQ(timed->getCount(), 3);
    EXPECT_EQ(user->getItem(5)->getCount(), 10);
    EXPECT_EQ(user->getItems().size(), 1u);
    EXPECT_TRUE(AuctionConfig::isItemEnough(AuctionConfig::kItem, 5, 10));
    // An item the player does not hold is not enough, even when 0 are asked for.
    EXPECT_FALSE(AuctionConfig::isItemEnough(AuctionConfig::kItem, 6, 0));
    // addItems() replaces what was there: an empty list clears the bag and the timed items.
    user->addItems({});
    EXPECT_FALSE(user->getItem(5) || user->getHasTimeItem(2));
}

TEST_F(PlayerTest, BlacklistAndCounters) {
    user->updateBlacklistDatas(json(R"({"blacklist":[{"id":8,"black_uid":"x"},{"id":4,"black_uid":"x"}]})"));
    // An empty update keeps the list. Both entries name "x", and the lookup answers with id 4, not
    // 8.
    user->updateBlacklistDatas({});
    EXPECT_EQ(user->getBlacklistId("x"), 4);
    EXPECT_FALSE(user->isInBlacklist("y"));
    user->addTips(json(R"({"alliance_invite_nums":5,"alliance_gift_nums":2,"has_capture":true})"));
    // The new count replaces the old one, giving 3 and not 8. The missing gift count falls to 0,
    // while the capture flag stays set.
    user->addTips(json(R"({"alliance_invite_nums":3})"));
    EXPECT_EQ(user->getAllianceInviteCount(), 3);
    EXPECT_EQ(user->getAllianceGiftCount(), 0);
    EXPECT_TRUE(user->hasCapturedGenerals());
}

TEST_F(PlayerTest, AJobsProgressCountsItsBoostsOnTheServersClock) {
    struct Job : IQueue {
        using IQueue::readQueue;
    } job;
    EXPECT_EQ(job.getCompletePercent(), 0);
    // Puts the server's time at 1,025,000 ms, halfway through a job that runs from 1000 to 1050 s.
    user->setTimeDiff(1'025'000 - kStartMs);
    // The factor 1000 turns the job's seconds into milliseconds; the times inside boost_info are
    // in milliseconds already.
    job.readQueue(json(R"({"starttime":1000,"endtime":1050,"boost_info":
        "{\"starttime\":1000000,\"endtime\":1100000,\"content\":[{\"t\":1,\"s\":50000},{}]}"})"),
                  1000);
    EXPECT_EQ(job.getActualTotalTime(), 50'000);
    // Progress is measured against the unboosted 100,000 ms: 25,000 elapsed plus 50,000 boosted
    // gives 75 percent.
    EXPECT_FLOAT_EQ(job.getCompletePercent(), 75);
    job.readQueue(json(R"({"boost_map":{"starttime":1,"endtime":2}})"), 1000);
    EXPECT_EQ(job.getOriginalEndTime(), 1'100'000);
    job.readQueue({}, 1000);
    EXPECT_EQ(job.getReducedTime(), 0);
}

TEST_F(PlayerTest, ProductionStopsAtTheLimitAndUpkeepAtZero) {
    // With a limit of 5000, a gain is cut to it and loses its fraction (1060.5 gives 1060), but an
    // amount already above it stays. A loss keeps its fraction and stops at 0.
    const struct {
        double amount, change, expected;
    } cases[] = {{1000, 60.5, 1060},      {1000, 7200, 5000}, {8000, 3600, 8000},
                 {8000, -1799.5, 6200.5}, {8000, -7200, 800}, {8000, -9000, 0}};
    for (const auto& [amount, change, expected] : cases) {
        EXPECT_EQ(UserResourceData::applyChange(amount, change, 5000), expected) << amount << " " << change;
    }
}

TEST_F(PlayerTest, ResourcesAreListedInOrderAndRefreshedEverySecond) {
    setTable("resources_tier",
             {"id='1' order='3'", "id='2' order='1'", "id='3' order='2' type='6'", "id='4' order='4' unlock_show='5'"});
    const auto resources = user->getResource();
    const auto shown = [&](bool all) {
        std::vector<int32_t> ids;
        for (const auto& resource : resources->getAllShowResource(all)) ids.push_back(resource->getResourceID());
        return ids;
    };
    test::PostRecorder posted;
    posted.start();
    // The rows without an rss_id or with the unknown id 99 are skipped. Resource 4, which has an
    // unlock_show, stays out of even the fuller list until it is received.
    resources->fromValueVector(list(R"([{"rss_value":1},{"rss_id":1,"rss_value":7.9},{"rss_id":99,"rss_value":1}])"));
    EXPECT_THAT(posted.take(), ElementsAre());
    EXPECT_THAT(shown(true), ElementsAre(2, 3, 1));
    resources->fromValueVector(list(R"([{"rss_id":4,"rss_value":1}])"));
    EXPECT_THAT(posted.take(), ElementsAre("userResourceTypeNumChange"));
    // Resource 4 is now listed, and passing false leaves out resource 3, the row with type 6.
    EXPECT_THAT(shown(false), ElementsAre(2, 1, 4));
    EXPECT_EQ(resources->getUserResource(1), 7);
    resources->updateResourceInfo(1, 20);
    engine::Scheduler::getInstance()->update(1.5f);
    EXPECT_EQ(resources->getUserResource(1), 20);
}

TEST_F(PlayerTest, PrizesAndVip) {
    SecretPrizeData secret;
    // The item id is the key inside "item", 12. The prize can be taken at exactly its datetime,
    // but not 1 ms later.
    secret.fromValueMap({{"datetime", kStartMs}, {"reward_content", json(R"({"item":{"12":3}})")}});
    EXPECT_EQ(secret.getItemId(), 12);
    EXPECT_TRUE(secret.canGetReward());
    user->setTimeDiff(1);
    EXPECT_FALSE(secret.canGetReward());

    OnlinePrizeData online;
    online.fromValueMap(json(R"({"id":1,"starttime":61})"));
    // The later starttime does not replace the first, which is held as 61 * 1000 ms.
    online.fromValueMap(json(R"({"starttime":5})"));
    EXPECT_EQ(online.getStartTime(), 61'000);
    EXPECT_EQ(online.getStatus(), -1);

    user->getVipData()->fromValueMap(json(R"({"building_free_time":300})"));
    EXPECT_EQ(user->getFreeTime(), 300);
    EXPECT_EQ(user->getVipData()->getStartTime(), 0);
}

TEST_F(PlayerTest, TheBullLeavesWhenItsProductionHasEnded) {
    UserDataManager* data = UserDataManager::getInstance();
    EXPECT_EQ(data->getTameBullOXHoldPos(), "-1");
    data->addTameBullOXData({{"status", 2}, {"pro_end_time", kStartMs}});
    EXPECT_EQ(data->getTameBullOXHoldPos(), "0");
    EXPECT_TRUE(data->isBullOXShowProducting() && data->isCanShowTameBullOXGuide());
    // The end time itself still counts as production; one millisecond later the bull is gone.
    engine::Clock::advance(1);
    EXPECT_FALSE(data->isBullOXShowProducting() || data->isCanShowTameBullOXGuide());
    EXPECT_TRUE(data->isBullOXOverDisappear());
}

TEST_F(PlayerTest, OffersAreUpdatedInPlaceAndTheTightestLimitCounts) {
    RechargeDataManager* store = RechargeDataManager::getInstance();
    store->addGiftBagDatas(list(R"([{"id":1,"item":[{"item_id":5,"item_nums":2},7]},{}])"));
    const auto bag = store->getGiftBagData(1);
    // Updates the offer already held in bag: the limit is the smaller of 5 and 3, and the item
    // stays although this map has none.
    store->addGiftBagData(json(R"({"id":1,"num_server":5,"num_solo":3})"));
    EXPECT_EQ(store->getGiftBagDatas().size(), 1u);
    EXPECT_EQ(bag->getLimitedNum(), 3);
    EXPECT_EQ(bag->getLimitedAvailableText(), "");
    EXPECT_EQ(bag->items.size(), 1u);

    store->addDailySaleDatas(list(R"([{"id":1,"group":2},{"id":2,"group":1}])"));
    EXPECT_THAT(idsOf(store->getDailySaleDatas()), ElementsAre(2, 1));
    // A single added offer can be found by its id but is not entered in specialBagIds.
    store->addSpecialGiftBagData(json(R"({"id":4})"));
    EXPECT_TRUE(store->getSpecialGiftBagData(4));
    EXPECT_TRUE(store->specialBagIds.empty());
}

TEST_F(PlayerTest, ADepositKeepsItsTermsAndFinishesAtItsEndTime) {
    GoldStoreDepositData deposit;
    deposit.fromValueMap({{"params", R"({"2151":900})"}});
    // This map has no params, so the 900 must survive from the first. Dividing to whole seconds
    // puts the end at most 1000 ms ahead, which the advance below reaches.
    deposit.fromValueMap({{"status", 1}, {"endtime", kStartMs / 1000 + 1}});
    EXPECT_EQ(deposit.getDepositMax(), 900);
    EXPECT_TRUE(deposit.isProcessing());
    engine::Clock::advance(1000);
    EXPECT_TRUE(deposit.isFinished());
}

TEST_F(PlayerTest, CommentsAreNewestFirstAndAnUpdateDoesNotMoveOne) {
    user->addUserComments("x", json(R"({"list":[{"id":1,"comment_time":10},5,{"id":2,"comment_time":20}]})"));
    const auto board = user->getUserCommentList("x");
    ASSERT_TRUE(board);
    // The newest comment comes first, so the last one is the oldest, with time 10.
    EXPECT_EQ(board->getLastCommentTime(), 10);
    // A known id is updated where it stands: time 30 would otherwise move it to the front.
    // Removing the unknown id 9 changes nothing.
    board->addComment(json(R"({"id":1,"comment_time":30,"translated_message":"Hi"})"));
    board->removeComment(9);
    EXPECT_THAT(board->getIds(), ElementsAre(2, 1));
    EXPECT_TRUE(user->getUserComment("x", 1)->canShowTranslatedMessage());
    EXPECT_FALSE(user->getUserCommentFromSession("x", 1));
}

}  // namespace
