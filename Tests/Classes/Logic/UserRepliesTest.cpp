/*
 * Feeds server messages to the client as JSON through `receive` and checks two things: which
 * notifications they post, in what order, and what the player's singletons hold afterwards. The
 * first test runs a long table of short replies through one shared state. The later ones follow a
 * single feature through several steps: tips, power, the bag, payments, the bank deposit, VIP,
 * purchase checks and the tower's pages. `posted` collects notifications until `take` empties it,
 * so where a test leaves it undrained, the next exact comparison would see the leftovers too.
 */
#include "Classes/Config/AnnalsConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Battle/BattleDataManager.h"
#include "Classes/Data/Building/AuctionData.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Data/Quest/QuestData.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Logic/User/ItemValidators.h"
#include "Classes/Logic/User/VipManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Tests/Game/GameTest.h"

namespace {

using test::receive;
using testing::ElementsAre;
using testing::IsEmpty;

using Names = std::vector<std::string>;

// Adds shortcuts to two singletons that nearly every test reads. Base classes are constructed
// before members, so `test::GameTest` has finished its constructor when these initialisers call
// `getInstance`.
struct UserRepliesTest : test::GameTest {
    GameUser* user = GameUser::getInstance();
    UserDataManager* holdings = UserDataManager::getInstance();
};

// Covers the replies whose effect is mostly a list of notifications. Several rows differ in one
// value to pin a branch: a tower count of 0 posts the "finished" alarm and a positive one the
// "started" alarm, while `"hostile":[1]` is no number and posts neither. In the same way `pmui`
// announces its queues, but `pmui_tower` with a `building_queue` announces only the alarm and the
// main screen.
TEST_F(UserRepliesTest, PushesAndRepliesBecomeNotifications) {
    const struct {
        const char* command;
        const char* params;
        // Compared as a whole vector, so order and repetition count. One `eui` row, for example,
        // expects `ui_use_item_ok` and `ui_push_item_list` twice each.
        Names expected;
    } cases[] = {
        {"pmui", "{}", {"ui_main_ui_updated"}},
        {"pmui", R"({"tips":{"alliance_help_times":2}})", {"ui_main_ui_updated"}},
        {"pmui",
         R"({"tips":{"tower":{"hostile":0,"clash":0,"friendly":0}}})",
         {"ui_new_alarm_enemy_finished", "ui_new_alarm_friend_finished", "ui_main_ui_updated"}},
        {"pmui", R"({"tips":{"tower":{"hostile":2}}})", {"ui_new_alarm_enemy_started", "ui_main_ui_updated"}},
        {"pmui", R"({"tips":{"tower":{"clash":1}}})", {"ui_new_alarm_enemy_started", "ui_main_ui_updated"}},
        {"pmui", R"({"tips":{"tower":{"hostile":[1],"clash":0}}})", {"ui_main_ui_updated"}},
        {"pmui", R"({"type":7,"tips":{"quest_completed":0}})", {"ui_main_ui_updated"}},
        {"pmui", R"({"type":7,"tips":{"quest_completed":1}})", {"ui_new_task_completed", "ui_main_ui_updated"}},
        {"pmui",
         R"({"tips":{"chat_online_contacts_nums":1,"chat_unread_message_nums":2,"new_purchase_giftbag":{"id":8}}})",
         {"ui_gift_bag_pushed", "ui_bottom_num_pushed", "ui_main_ui_updated"}},
        {"pmui",
         R"({"queue":{"building_queue":[{"id":7}],"research_queue":[],"march_queue":[1,{"id":3}]}})",
         {"ui_building_queues_updated", "ui_research_queues_updated", "ui_march_queues_updated", "ui_main_ui_updated"}},
        {"pmui_tower",
         R"({"queue":{"building_queue":[]},"tips":{"tower":{"friendly":1}}})",
         {"ui_new_alarm_friend_started", "ui_main_ui_updated"}},
        {"pmt", "{}", {}},
        {"pmt", R"({"type":3})", {"ui_message_tips_updated"}},
        {"pr",
         R"({"resource":[{"rss_id":600001,"rss_value":50},{"rss_id":600002}]})",
         {"userResourceTypeNumChange", "ui_resource_updated"}},
        {"pr", "{}", {}},
        {"ppower", R"({"power":5,"kill_monster_level":3})", {}},
        {"pcsl", "{}", {}},
        {"pusi", R"({"contribution":7})", {}},
        {"pfmu", R"({"favorite_max":40})", {"ui_favorite_max_update"}},
        {"pfmu", "{}", {"ui_favorite_max_update"}},
        {"pn", "{}", {"ui_system_notice_updated"}},
        {"plo", R"({"log_open":true})", {}},
        {"plbnd", "{}", {"login_by_other_device"}},
        {"eugsu", R"({"guide":3})", {"ui_guide_updated"}},
        {"eutgsu", "{}", {}},
        {"eutgsu", R"({"trigger_guide_list":[{"guide":4,"nums":1}]})", {"ui_trigger_guide_updated"}},
        {"eig", "{}", {}},
        {"esetting", R"({"language":"en"})", {"ui_setting_language_ok"}},
        {"esetting", R"({"push":1})", {}},
        {"essn", R"({"flag":true,"check":true})", {"check_server_name_ok"}},
        {"essn", R"({"flag":true})", {"modify_server_name_ok", "check_server_name_ok"}},
        {"essn", "{}", {}},
        {"ega", R"({"list":[{"id":1},2]})", {"ui_get_annals_ok"}},
        {"ega", "{}", {"ui_get_annals_ok"}},
        {"egri", "{}", {"ui_get_reinforcement_info"}},
        {"egecr", R"({"reward_content":{}})", {"ui_cdkey_exchange_ok"}},
        {"ebfc", "{}", {"ui_bounty_for_capture_ok"}},
        // Items and gifts
        {"ebi", "{}", {"ui_buy_item_ok"}},
        {"ebi", R"({"item_id":1010101})", {"ui_buy_item_ok", "ui_info_event", "ui_sound_event"}},
        {"eui",
         R"({"delete_item_key":5,"item_list":[]})",
         {"ui_use_item_ok", "ui_push_item_list", "ui_use_item_ok", "ui_push_item_list"}},
        {"eui", R"({"item_id":1010101})", {"hatch_egg_ok", "ui_info_event", "ui_sound_event"}},
        // The city has moved: the world hears of it as of a move of its own.
        {"eui", R"({"reward_content":{"refresh_tile":{"success":true,"x":1,"y":2}}})", {"world_move_city_ok"}},
        {"eui", R"({"response_status":400})", {"ui_use_item_error", "logic_error_message"}},
        {"esi", R"({"flag":false})", {}},
        {"egtil", R"({"item_list":[]})", {}},
        {"eqabd", "{}", {}},
        {"eqabd", R"({"flag":true})", {"ui_queue_acceleration_by_diamond_ok"}},
        {"esg", "{}", {"ui_send_gift_updated"}},
        {"eagf", R"({"favorites":[1,2]})", {"ui_add_gift_favorite_updated", "ui_info_event"}},
        {"ergf", R"({"favorites":[2]})", {"ui_remove_gift_favorite_updated", "ui_info_event"}},
        {"eggfl", R"({"target_uid":"7","favorites":[3]})", {"ui_get_gift_favorite_list_updated"}},
        // The store
        {"eones", R"({"giftbag_list":[{"id":1,"product_id":"p1"}]})", {"ui_exchange_data_updated"}},
        {"egpes", "{}", {}},
        {"egpes",
         R"({"purchase_ex":{"id":"x"}})",
         {"ui_purchase_ex_pushed", "ui_purchase_ex_status_updated", "ui_purchase_ex_updated_again"}},
        {"eper", "{}", {"ui_get_purchase_ex_reward_ok"}},
        {"efps", R"({"first_purchase_status":2})", {"ui_first_purchase_status_updated"}},
        {"efpr", "{}", {"ui_first_purchase_reward_claimed", "ui_info_event"}},
        {"egsg", "{}", {"exchangeGiftBagDataBack"}},
        {"egsg", R"({"special_data":[{"id":5},3]})", {"exchangeGiftBagDataBack"}},
        {"eged", R"({"list":[{"id":6}]})", {}},
        {"eggc", R"({"purchase_cfg":{}})", {"ui_get_dingyue_info_ok"}},
        {"egds", R"({"list":[{"id":9,"group":1}]})", {"ui_daily_sale_data_updated"}},
        {"pus", "{}", {"upsell_show_updated"}},
        {"pus", R"({"up_gift_bag":{"id":11},"up_id":11})", {"upsell_show_updated"}},
        {"ppsr", "{}", {"exchange_purchase_score_reward_updated"}},
        {"eps", R"({"response_status":400,"response_c":172})", {"ui_exchange_error", "logic_error_message"}},
        // The bank and the black market
        {"egbi", "{}", {}},
        {"egbi", R"({"bank_queue":{"id":"b"}})", {"ui_gold_store_data_updated"}},
        {"ed", "{}", {}},
        {"ecd", R"({"bank_queue":{"status":0}})", {"ui_gold_store_deposit_canceled"}},
        {"edc", "{}", {}},
        {"pubi", R"({"purchase_sum":3})", {"ui_gold_store_data_updated", "ui_gold_store_deposit_updated"}},
        {"egaul",
         R"({"list":[{"auction_id":2,"end_time":1}],"exchange_list":[{"exchange_id":1,"count":2}]})",
         {"blackMarketAuctionInfoChange", "ui_info_event"}},
        {"ea", "{}", {"blackMarketAuctionBack", "ui_info_event"}},
        {"egauhl", "{}", {"getBlackMarketAuctionHistoryList", "ui_info_event"}},
        {"pas", "{}", {"auctionSuccess"}},
        {"ebe", R"({"exchange_id":1})", {"blackMarketExchangeBack", "ui_info_event"}},
        {"pbms", R"({"ex":1})", {"blackMarketStatusChange"}},
        // VIP
        {"pvi", R"({"vip":3})", {"ui_vip_info_updated"}},
        {"evp", R"({"vip":4})", {"ui_vip_info_updated"}},
    };
    // The rows share one player and nothing is reset between them, so a row can depend on what
    // earlier rows stored, and the checks after the loop depend on the last row that touched each
    // value. Insert or reorder rows with that in mind.
    for (const auto& [command, params, expected] : cases) {
        receive(command, params);
        // Taking the notifications also empties the list for the next row. `EXPECT_EQ` lets the
        // loop go on after a mismatch, and the streamed command and parameters tell which row
        // failed.
        EXPECT_EQ(posted.take(), expected) << command << params;
    }

    // From here on the stored state is checked. It matters most for rows that expect no
    // notification, such as `pusi` and `eged`, since nothing else shows that they had an effect.
    EXPECT_EQ(user->getResource()->getUserResource(600001), 50);
    EXPECT_EQ(user->getContribution(), 7);
    EXPECT_EQ(user->getFavoriteMax(), 40);
    EXPECT_EQ(user->getGuide(), 3);
    EXPECT_EQ(user->getUserTriggerMarksList().at(0).getGuideId(), 4);
    // A favourites reply carries the whole remaining list, not a change to it: adding answered
    // with 1 and 2, removing answered with 2, and 2 is what stays. The list fetched for player "7"
    // is kept apart under that id.
    EXPECT_EQ(holdings->getGiftFavorites(user->getId()), (UserDataManager::ItemIds{2}));
    EXPECT_EQ(holdings->getGiftFavorites("7"), (UserDataManager::ItemIds{3}));
    // Bag 8 came with a `pmui` tip, and the later `eones` reply listed only bag 1. Bag 11 arrived
    // by `pus` after that, so it is still there.
    EXPECT_EQ(RechargeDataManager::getInstance()->getGiftBagData(8), nullptr) << "the exchange shop replaces the bags";
    EXPECT_TRUE(RechargeDataManager::getInstance()->getGiftBagData(1));
    EXPECT_TRUE(RechargeDataManager::getInstance()->getGiftBagData(11));
    // The list in that reply was `[{"id":5},3]`. The bare 3 is no record, and it must not keep bag
    // 5 from being stored.
    EXPECT_TRUE(RechargeDataManager::getInstance()->getSpecialGiftBagData(5));
    EXPECT_TRUE(RechargeDataManager::getInstance()->getGemShopBagData(6));
    EXPECT_TRUE(RechargeDataManager::getInstance()->getPurchaseExData("x"));
    EXPECT_TRUE(user->getAuctionData()->getListData(2));
    // `pvi` set level 3 and the `evp` row after it set 4, so both messages write the same record
    // and the later one wins.
    EXPECT_EQ(user->getVipData()->getLevel(), 4);
}

TEST_F(UserRepliesTest, TheMainScreensTipsAreStampedWithTheServersTimeUnlessItStampedThem) {
    receive("pmui", R"({"tips":{"alliance_help_times":2}})");
    // The first push has no `updatetime`, so the client fills in its idea of the server's time.
    // The tolerance of 1000 allows for the clock moving between the push and this line.
    EXPECT_NEAR(static_cast<double>(try_get_longlong_value(*user->getTips(), "updatetime")),
                static_cast<double>(server_timestamp()), 1000);
    // A time sent by the server is kept as it is, even one as far from the present as 12345.
    receive("pmui_tower", R"({"tips":{"updatetime":12345}})");
    EXPECT_EQ(try_get_longlong_value(*user->getTips(), "updatetime"), 12345);
}

TEST_F(UserRepliesTest, ThePowerReachesTheLordAndARecommendedQuestTheQuestList) {
    user->setId("me");
    // The lord's record is filed under the same id as the player, "me", so that `getLordInfo`
    // without an argument finds it. The starting power of 10 shows that the push overwrites an
    // existing value.
    user->addLordInfo({{"target_id", "me"}, {"power", Value::ofLong(10)}});
    // 5,000,000,000 is more than 32 bits can hold (4,294,967,295 at most), so a narrowing anywhere
    // between the JSON and the lord's record would show here.
    receive("ppower", R"({"power":5000000000})");
    EXPECT_EQ(user->getLordInfo()->getPower(), 5'000'000'000);

    receive("pmui", R"({"tips":{"quest_recommend":{"id":4001,"st":1}}})");
    const auto& recommended = QuestDataManager::getInstance()->getRecommendQuests();
    // An assertion that ends the test, because `front()` on an empty list is undefined behaviour.
    ASSERT_FALSE(recommended.empty());
    EXPECT_EQ(recommended.front()->getId(), 4001);
}

TEST_F(UserRepliesTest, AGuideStepWithoutItsStepIsAFailedCheck) {
    // With `"guide":3` this command posts `ui_guide_updated`. Without the field the handler stops
    // at its check, so the screens are not told of a step that never came.
    receive("eugsu", "{}");
    expectFault("onSuccess");
    EXPECT_THAT(posted.take(), IsEmpty());
}

TEST_F(UserRepliesTest, TheBagIsLoadedPushedAndChangedWithoutLosingWholeStacks) {
    receive("egil", R"({"item_list":[{"id":1,"uid":"9","item_id":1010101,"item_nums":4},
                                     {"id":2,"uid":"9","item_id":1010103},
                                     {"id":3,"uid":"9","item_id":1020101,"item_nums":2}],
                        "free_energy_times":3,"free_energy_times_used":1})");
    EXPECT_THAT(posted.take(), ElementsAre("ui_item_list_updated"));
    EXPECT_EQ(user->getItem(1010101)->getCount(), 4);
    // The second stack was sent without `item_nums`. It counts as having none, so the lookup gives
    // null rather than an item with a count of 0.
    EXPECT_EQ(user->getItem(1010103), nullptr);
    EXPECT_EQ(user->getItem(1020101)->getCount(), 2);
    EXPECT_EQ(holdings->freeEnergyTimes, 3);
    EXPECT_EQ(holdings->freeEnergyTimesUsed, 1);

    // A use changes only the stacks that it lists, in place.
    const auto stack = user->getItem(1010101);
    receive("eui", R"({"item_id":1010101,"item_list":[{"id":1,"uid":"9","item_id":1010101,"item_nums":3}]})");
    // `stack` was fetched before the use, so reading 3 through it proves that the existing object
    // was changed. Replacing the object would leave holders of the old pointer with 4.
    EXPECT_EQ(stack->getCount(), 3);
    EXPECT_EQ(user->getItem(1020101)->getCount(), 2);

    // A list that is not one leaves the bag as it is; a push replaces it.
    receive("pil", R"({"item_list":{"id":3}})");
    EXPECT_EQ(user->getItem(1010101)->getCount(), 3);
    // The push lists only item 1020101, so 1010101 has to vanish, and the string in the list is
    // skipped without spoiling the valid entry before it.
    receive("pil", R"({"item_list":[{"id":3,"uid":"9","item_id":1020101,"item_nums":1},"nonsense"]})");
    EXPECT_THAT(posted.take(), testing::Contains("ui_push_item_list"));
    EXPECT_EQ(user->getItem(1010101), nullptr);
    EXPECT_EQ(user->getItem(1020101)->getCount(), 1);
}

TEST_F(UserRepliesTest, AVerifiedPaymentIsFinishedAndAFailedOneOnlyWhenTheStoreHasIt) {
    // The record that receives `purchase_price_max` from the first payment's reply; it is read
    // back below through `getUserData`.
    holdings->addUserData({{"id", "9"}});
    VAZIZO* payments = VAZIZO::getInstance();
    // The test store pays at once, and keeps the order open until it is finished.
    const auto pay = [&] {
        payments->startPayment(1, "p", 0, 0.99);
        test::pumpClient();
        // The order id is known only from this notification, so it has to be read before `take`
        // empties the list.
        const std::string order = posted.paramsOf("google_play_payment_ok")["orderid"].asString();
        posted.take();
        // A payload that is not empty means that the store still holds the order. The wait is
        // tracked separately, by product, which is why the two are checked apart here and can end
        // at different times below.
        EXPECT_NE(payments->getPurchasePayload(order), "");
        EXPECT_TRUE(payments->isPurchaseUnderWay("p"));
        return order;
    };
    const std::string first = pay();
    receive("eps", R"({"order_id":")" + first + R"(","product_id":"p","purchase_price_max":4.99})");
    EXPECT_THAT(posted.take(), ElementsAre("ui_exchange_ok", "ui_info_event", "ui_sound_event", "ui_purchase_ended"));
    EXPECT_FALSE(payments->isPurchaseUnderWay("p"));
    EXPECT_EQ(payments->getPurchasePayload(first), "");
    EXPECT_EQ(holdings->getUserData()->getPurchasePriceMax(), 4.99);

    const std::string second = pay();
    // Code 172 refuses the payment but leaves the order in the store, so its payload survives. The
    // reply names only the order, not the product, and the wait for "p" must end all the same.
    receive("eps", R"({"response_status":400,"response_c":172,"order_id":")" + second + R"("})");
    EXPECT_NE(payments->getPurchasePayload(second), "");
    EXPECT_FALSE(payments->isPurchaseUnderWay("p")) << "a refusal ends the wait, and the store keeps the order";
    posted.take();
    // The same order is refused again, now with code 173 and `is_sub` set. This time the order is
    // finished, its payload is gone and no exchange error is shown. The `take` just before keeps
    // the first refusal's error out of the last check.
    receive("eps",
            R"({"response_status":400,"response_c":173,"order_id":")" + second + R"(","error_data":{"is_sub":1}})");
    EXPECT_EQ(payments->getPurchasePayload(second), "");
    EXPECT_THAT(posted.take(), testing::Not(testing::Contains("ui_exchange_error")));
}

TEST_F(UserRepliesTest, ADepositReturnsItsInterestRoundedUpAndAnUnknownOneNothing) {
    // No deposit is known before the first reply: nothing to announce, but the reply still counts.
    receive("edc", R"({"bank_queue":{"id":"b","diamond":999,"params":"{\"2153\":5}"}})");
    EXPECT_EQ(posted.paramsOf("ui_gold_store_deposit_completed")["diamond"].asInt(), 0);
    EXPECT_EQ(holdings->getDepositData()->getDiamond(), 999);

    // This reply says 0 diamonds, so the amount announced has to come from the deposit held before
    // the reply is applied: 999 at 5 % is 1048.95, rounded up to 1049. Storing the reply first
    // would announce 0.
    receive("edc", R"({"bank_queue":{"id":"b","diamond":0,"status":0}})");
    EXPECT_EQ(posted.paramsOf("ui_gold_store_deposit_completed")["diamond"].asInt(), 1049);
    receive("ed", R"({"bank_queue":{"diamond":1000,"params":"{\"2153\":5}"}})");
    EXPECT_THAT(posted.take(), testing::Contains("ui_gold_store_deposit_updated"));
    receive("edc", R"({"bank_queue":{"diamond":0}})");
    // 1000 at 5 % is exactly 1050, so rounding up must add nothing to a whole result.
    EXPECT_EQ(posted.paramsOf("ui_gold_store_deposit_completed")["diamond"].asInt(), 1050);
    // 100 at 10 % is 110, not the 111 that the doubles' 110.00000000000001 would round up to.
    receive("ed", R"({"bank_queue":{"diamond":100,"params":"{\"2153\":10}"}})");
    receive("edc", R"({"bank_queue":{"diamond":0}})");
    EXPECT_EQ(posted.paramsOf("ui_gold_store_deposit_completed")["diamond"].asInt(), 110);
}

TEST_F(UserRepliesTest, VipStateReachesTheRecordAndTheFreeTime) {
    receive("pvi", R"({"vip":3,"vip_points":500,"vip_active":1,"building_free_time":600,"starttime":10})");
    const auto vip = user->getVipData();
    EXPECT_EQ(vip->getLevel(), 3);
    // The server sends `starttime` in seconds and the record keeps milliseconds: 10 becomes
    // 10,000. No end time was sent, so that stays 0.
    EXPECT_EQ(vip->getStartTime(), 10'000);
    EXPECT_EQ(vip->getEndTime(), 0);
    // `building_free_time` arrives with the VIP data but is read from the user.
    EXPECT_EQ(user->getFreeTime(), 600);

    VipManager::getInstance()->doGetVipInfo();
    VipManager::getInstance()->doPromote();
    const auto sent = socket->takeSent();
    // Ends the test on a wrong count, since the lines below index the first two requests.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].getCommand(), "gvi");
    EXPECT_EQ(sent[1].getCommand(), "vp");
    EXPECT_THAT(sent[0].getParams(), IsEmpty());
    EXPECT_THAT(sent[1].getParams(), IsEmpty());
}

TEST_F(UserRepliesTest, BuyingIsCheckedAgainstTheStoresAndTheGems) {
    const auto refusal = [&](int32_t item, int32_t count) {
        // The validator must run first: the text returned on a refusal is read from the
        // `ui_error_message` that the check itself posts.
        const bool passed = passes(BuyItemValidator(item, count));
        return passed ? std::string("passes") : posted.paramsOf("ui_error_message")["text"].asString();
    };
    // Three of item 1040800 are refused at 29.5 and allowed at 30, so a fractional balance must
    // not be rounded up to meet the price.
    receive("pr", R"({"resource":[{"rss_id":600005,"rss_value":29.5}]})");
    EXPECT_EQ(refusal(1010101, 0), "item num empty");
    EXPECT_EQ(refusal(42, 1), "item config invalid");
    EXPECT_EQ(refusal(1000012, 1), "item config price invalid");
    EXPECT_EQ(refusal(1040800, 3), "W203005");
    receive("pr", R"({"resource":[{"rss_id":600005,"rss_value":30}]})");
    EXPECT_EQ(refusal(1040800, 3), "passes");

    // An item of the alliance store is paid with the player's contribution.
    const int32_t allianceItem = ItemConfig::table().add({{"id", 1099901}, {"price_alliance", 40}})->getId();
    EXPECT_FALSE(passes(BuyItemValidator(allianceItem, 1)));  // no alliance
    // The contribution equals the price of one, 40, so exactly enough is accepted, while two would
    // cost 80 and are refused.
    AllianceDataManager::getInstance()->addMemberInfo({{"alliance_id", "a1"}, {"contribution", 40}});
    EXPECT_TRUE(passes(BuyItemValidator(allianceItem, 1)));
    EXPECT_FALSE(passes(BuyItemValidator(allianceItem, 2)));
}

TEST_F(UserRepliesTest, TheTowerKeepsPagesNearTheOneItRead) {
    auto* battles = BattleDataManager::getInstance();
    const auto pages = battles->getSentryAlarmPageData();
    // Pages are read in turn and each reading may drop others, so the order matters. After page 10
    // is read, page 5 is five away and stays, while page 3 is seven away and goes.
    for (const int32_t page : {3, 5, 8}) pages->fromValueMap({{"page", page}, {"list", ValueVector{}}});
    pages->fromValueMap({{"page", 10}, {"per_page_limit", 20}, {"item_count", 41}, {"list", ValueVector{}}});
    EXPECT_FALSE(pages->hasPage(3));
    EXPECT_TRUE(pages->hasPage(5));
    EXPECT_TRUE(pages->hasPage(8));
    EXPECT_EQ(pages->getTotalCount(), 41);
    EXPECT_EQ(pages->getPerPageCount(), 20);
    // The window follows the page read last: from 15, page 10 is five away and is kept, and page 5
    // is ten away and is dropped.
    pages->fromValueMap({{"page", 15}, {"list", ValueVector{}}});
    EXPECT_FALSE(pages->hasPage(5));
    EXPECT_TRUE(pages->hasPage(10));

    pages->fromValueMap({{"page", 0}, {"list", ValueVector{}}});
    EXPECT_TRUE(pages->hasPage(0));
    // A `list` that is not a list makes the page forgotten, even though it was held a moment ago,
    // so stale marches are not shown for it.
    pages->fromValueMap({{"page", 0}, {"list", 3}});
    EXPECT_FALSE(pages->hasPage(0));
    EXPECT_THAT(pages->getMarchQueue(), IsEmpty());

    pages->fromValueMap(json(R"({"page":0,"list":[{"id":6,"uid":"40","march_type":2}]})"));
    ASSERT_EQ(pages->getMarchQueue().size(), 1u);
    EXPECT_EQ(pages->getMarchQueue()[0]->getId(), 6);

    // The server's reply reaches the same page data as the direct calls above and replaces the
    // total of 41 with 2.
    receive("eost", R"({"page":1,"item_count":2,"list":[]})");
    EXPECT_EQ(battles->getSentryAlarmPageData()->getTotalCount(), 2);
    user->resetAllData();
    // A reset puts a new, empty object in place instead of clearing the old one. A pointer kept
    // from before it, like `pages`, no longer shows the current data and has to be fetched again.
    EXPECT_NE(battles->getSentryAlarmPageData(), pages);
    EXPECT_EQ(battles->getSentryAlarmPageData()->getTotalCount(), 0);
    EXPECT_TRUE(battles->getSentryAlarmPageData()->getPages().empty());
}

}  // namespace
