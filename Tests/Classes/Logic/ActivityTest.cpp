/*
 * Plays server replies into the activity handlers and checks both the notifications they post and
 * the state they leave in ActivityDataManager. The fixture configures and releases calendar 901
 * before each test. A test then alternates receive with posted.take, which returns the names
 * posted since the previous take, and reads the store. Replies within a test build on one another,
 * so their order matters: a sparse reply often follows a full one to show whether the stored state
 * is kept, replaced or dropped.
 */
#include "Classes/Config/CheckinConfig.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Tests/Game/GameTest.h"

namespace {

using test::receive;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr char kCalendarUpdated[] = "ui_calendar_status_updated";

struct ActivityTest : test::GameTest {
    // Only calendar 901 gets a config row and a release id. Calendar 902, which one reply also
    // lists, has neither.
    ActivityTest() {
        CheckinConfig::table().add({{"id", 901}, {"type", 1}, {"order", 1}, {"para", std::string("1|2")}});
        ConfigManager::getInstance()->setCheckinReleaseIds(ValueVector{Value(901)});
        // Discards whatever the setup has posted, so that the first take in a test sees only that
        // test's replies.
        posted.take();
    }

    ActivityDataManager& store = *ActivityDataManager::getInstance();
};

TEST_F(ActivityTest, CalendarRepliesRebuildTheCalendarsOnlyWithAList) {
    const struct {
        const char* command;
        const char* reply;
        std::vector<std::string> posts;
        // The number of calendars held after the row, carried on from the row before. A reply
        // without calendar_list leaves the count at 2 and posts nothing, even when it names a
        // calendar, whereas an empty list is still a list: it takes the count to 0 and posts the
        // update.
        size_t calendars;
    } cases[] = {
        {"egc", R"({"calendar_list":[{"calendar_id":901},{"calendar_id":902}]})", {kCalendarUpdated}, 2},
        {"egc", R"({})", {}, 2},
        {"ecar", R"({"calendar_id":901})", {}, 2},
        {"ecu", R"({"calendar_list":[{"calendar_id":901}]})", {kCalendarUpdated}, 1},
        {"ecar",
         R"({"calendar_id":901,"calendar_list":[{"calendar_id":901,"user_reward":[1]}]})",
         {kCalendarUpdated, "ui_info_event", "ui_sound_event"},
         1},
        {"egc", R"({"calendar_list":[]})", {kCalendarUpdated}, 0},
    };
    for (const auto& entry : cases) {
        receive(entry.command, entry.reply);
        EXPECT_EQ(posted.take(), entry.posts) << entry.command << " " << entry.reply;
        // This getter also counts calendars without a config row, which is why 901 and 902
        // together give 2.
        EXPECT_EQ(store.getCheckinAllDatas().size(), entry.calendars) << entry.command << " " << entry.reply;
    }
}

TEST_F(ActivityTest, AClaimedCalendarThatIsNoLongerShownStillAnnouncesItsReward) {
    receive("ecar", R"({"calendar_id":901,"calendar_list":[{"calendar_id":901,"user_reward":[2]}]})");
    EXPECT_THAT(posted.take(), ElementsAre(kCalendarUpdated, "ui_info_event", "ui_sound_event"));
    // The rebuild has already taken the calendar out of this list by the time the reward is
    // announced, so the announcement cannot depend on finding it here.
    EXPECT_THAT(store.getCheckinDatas(), IsEmpty());
    EXPECT_EQ(try_get_string_value(posted.paramsOf("ui_info_event").asValueMap(), "name"), "ui_calendar_get_reward_ok");
}

TEST_F(ActivityTest, TheWheelIsReplacedOrDroppedAndItsModeChangeTold) {
    // Without a start_time the reply holds no wheel, and as none was stored before, there is no
    // mode change to tell either.
    receive("egzi", R"({"high_roller_mode":true})");
    EXPECT_THAT(posted.take(), IsEmpty());
    receive("egzi", R"({"start_time":1,"high_roller_mode":false,"name":"W"})");
    EXPECT_THAT(posted.take(), ElementsAre("ui_zhuanpan_data_change"));
    // The mode is the same as before, so only the replacement is announced.
    receive("egzi", R"({"start_time":1,"high_roller_mode":false})");
    EXPECT_THAT(posted.take(), ElementsAre("ui_zhuanpan_data_change"));
    // Again no start_time, so the stored wheel is dropped. Its mode was false and the reply says
    // true, so the mode change is posted, but no data change.
    receive("egzi", R"({"high_roller_mode":true})");
    EXPECT_THAT(posted.take(), ElementsAre("ui_open_zhuanpan_bizhong_mode"));
    EXPECT_EQ(store.getZhuanpanData(), nullptr);

    // Nested zhuanpan_data needs no start_time: it brings the wheel back after the drop above, and
    // silently, because the reply has no roll result.
    receive("ezr", R"({"zhuanpan_data":{"free_times":2}})");
    EXPECT_THAT(posted.take(), IsEmpty());
    EXPECT_EQ(store.getZhuanpanData()->getFreeTimes(), 2);
    receive("ezr", R"({"select":3,"item_id":600001,"item_nums":5})");
    EXPECT_THAT(posted.take(), ElementsAre("ui_roll_zhuanpan_ok"));
    receive("erzhrm", R"({})");
    EXPECT_THAT(posted.take(), ElementsAre("ui_reset_zhuanpan_ok"));
    // Neither the roll result nor the empty reset reply carries wheel data, so the 2 free spins
    // stay as they were.
    EXPECT_EQ(store.getZhuanpanData()->getFreeTimes(), 2);
}

TEST_F(ActivityTest, TreasureRepliesAndTheFailedRoll) {
    const struct {
        const char* command;
        const char* reply;
        std::vector<std::string> posts;
        // The points held after the row, with -1 standing for no treasure at all. The value moves
        // from 4 to 6 to 8 only when a reply brings treasure data; roll_points alone leaves it at
        // 6, and the failed roll leaves it at 8. The last reply has no start_time and so drops the
        // treasure.
        int32_t point;
    } cases[] = {
        {"egti", R"({"start_time":1,"point":4})", {"ui_treasure_data_change"}, 4},
        {"etr", R"({"treasure_data":{"point":6}})", {}, 6},
        {"etr", R"({"select":1,"roll_points":2})", {"ui_roll_treasure_ok"}, 6},
        {"egttr", R"({})", {"ui_treasure_times_Ok"}, 6},
        {"egttr", R"({"treasure_data":{"point":8}})", {"ui_treasure_times_Ok"}, 8},
        {"egtll", R"({})", {}, 8},
        {"egtll", R"({"list":[]})", {"ui_get_treasure_lucklog_ok"}, 8},
        {"etr", R"({"response_status":400,"response_c":2})", {"ui_roll_treasure_error", "logic_error_message"}, 8},
        {"egti", R"({"point":1})", {}, -1},
    };
    for (const auto& entry : cases) {
        receive(entry.command, entry.reply);
        EXPECT_EQ(posted.take(), entry.posts) << entry.command << " " << entry.reply;
        const auto treasure = store.getTreasureData();
        EXPECT_EQ(treasure ? treasure->getPoint() : -1, entry.point) << entry.command << " " << entry.reply;
    }
}

TEST_F(ActivityTest, AFinishedPuzzleAnnouncesItsRewardBeforeTheLevelsChange) {
    receive("egpgi", R"({"user_puzzle_game":[{"puzzle_select_id":1,"pass_time":50}]})");
    // An empty reply is still announced but keeps the level already stored, with its time of 50.
    receive("egpgi", R"({})");
    EXPECT_THAT(posted.take(), ElementsAre("ui_get_puzzle_game_info_ok", "ui_get_puzzle_game_info_ok"));
    EXPECT_EQ(store.getMiniGameDataById(1)->getPassTime(), 50);

    int32_t passTimeSeen = 0;
    engine::Tracked observer;
    // The callback reads the store at the moment of the announcement. It must see the old 50;
    // storing the levels first would give 30. passTimeSeen is captured by reference and is
    // declared before the observer, so it outlives it.
    observe(&observer, "ui_get_puzzle_reward_ok",
            [&](engine::Payload) { passTimeSeen = store.getMiniGameDataById(1)->getPassTime(); });
    receive("epgr", R"({"reward_content":{"exp":3},"user_puzzle_game":[{"puzzle_select_id":1,"pass_time":30}]})");
    EXPECT_EQ(passTimeSeen, 50);
    EXPECT_EQ(store.getMiniGameDataById(1)->getPassTime(), 30);
    EXPECT_THAT(posted.take(), ElementsAre("ui_get_puzzle_reward_ok", "ui_get_puzzle_game_info_ok"));

    receive("egpgd", R"({"puzzle_select_id":1,"reward_content":{"exp":3}})");
    receive("egpgr", R"({"rank_list":[]})");
    // The reward is stored when its reply is announced.
    EXPECT_THAT(posted.take(), ElementsAre("ui_get_puzzle_game_reward_info", "ui_get_puzzle_game_rank"));
    EXPECT_EQ(store.getMiniGameRewardById(1)->rewardContent->getEXP(), 3);
}

TEST_F(ActivityTest, TheSmallerOffers) {
    // The tree's reply counts as a reward only when it has reward_content.
    receive("egcti", R"({})");
    EXPECT_THAT(posted.take(), IsEmpty());
    receive("egcti", R"({"reward_content":{"exp":1}})");
    EXPECT_THAT(posted.take(), ElementsAre("ui_get_christmas_tree_reward_ok"));

    // Set beforehand because the reply brings only the used count: 7 must stay while the used
    // count becomes 2.
    UserDataManager::getInstance()->freeEnergyTimes = 7;
    receive("egfer", R"({"free_energy_times_used":2})");
    EXPECT_THAT(posted.take(), ElementsAre("ui_use_item_ok", "ui_push_item_list", "ui_item_list_updated"));
    EXPECT_EQ(UserDataManager::getInstance()->freeEnergyTimes, 7);
    EXPECT_EQ(UserDataManager::getInstance()->freeEnergyTimesUsed, 2);

    receive("ear", R"({"title":"Watch","reward_content":{"exp":1}})");
    EXPECT_THAT(posted.take(), IsEmpty());
    EXPECT_EQ(store.getAdRewardData()->getTitle(), "Watch");
}

TEST_F(ActivityTest, OtherFeaturesRepliesFillTheStore) {
    receive("egkb", R"({"buff_list":[{"id":5,"name":"Harvest"}]})");
    ASSERT_EQ(store.kingdomBuffDatas.size(), 1U);
    receive("egkb", R"({"buff_list":[]})");
    EXPECT_THAT(store.kingdomBuffDatas, IsEmpty());

    receive("egir", R"({"custom_head_info":{"custom_head_status":3},"image_resources_list":[{"id":8,"status":1}]})");
    EXPECT_EQ(store.getCustomHeadStatus(), 3);
    ASSERT_NE(store.getImageResData(8), nullptr);
    EXPECT_FALSE(store.getImageResData(8)->getIsNewCompose());
    receive("ecir", R"({"image_resources_list":[{"id":8},{"id":9}]})");
    // Image 9 first arrives with the compose reply and is marked new, unlike image 8, which came
    // with the list.
    EXPECT_TRUE(store.getImageResData(9)->getIsNewCompose());

    // A status alone makes no gold club; the reply needs purchase_cfg, whose entries are then
    // found by product_id.
    receive("eggc", R"({"status":1})");
    EXPECT_EQ(store.getGoldclubData(), nullptr);
    receive("eggc", R"({"status":1,"purchase_cfg":[{"product_id":"club","exchange_id":3}]})");
    EXPECT_EQ(store.getGoldclubData()->purchaseCfgs.at("club").getExchangeId(), 3);

    receive("pfbb", R"({"facebook_binding":"fb1","facebook_invite_count":4,"facebook_invite_uid":"77"})");
    EXPECT_EQ(store.getFbInviteNum(), 4);
    EXPECT_EQ(store.getFbInviteMe(), "77");
    receive("efggmg", R"({"reward_times":1,"reward_times_max":10,"gift_list":[{"id":3,"diamond":10}]})");
    EXPECT_EQ(store.getFbGoldRewardMax(), 10);
    EXPECT_EQ(store.getGetFbGoldData(3)->getDiamond(), 10);
}

TEST_F(ActivityTest, InvitationRecallAndShareRepliesFillTheStore) {
    // An invitation without a start_time is not stored, even though it names its code. With one,
    // it is found under that code.
    receive("egid", R"({"self_invite_code":"K1"})");
    EXPECT_THAT(store.getLimitInviteDatas(), IsEmpty());
    receive("egid", R"({"self_invite_code":"K1","start_time":5,"user_response_invite":[{"uid":"3"}]})");
    EXPECT_EQ(store.getLimitInviteData("K1")->responseFriends.at(0).uid, "3");

    receive("egbin", R"({"back_reward":{"leave_days":30,"reward":{"exp":2}},"back_limit":{"self_back_code":"B7"}})");
    EXPECT_EQ(store.getRecallRewardData()->getLeaveDays(), 30);
    EXPECT_EQ(store.getRecallBackData()->getcallbackCode(), "B7");
    // Here an empty reply is not a reply without news: it drops both the recall reward and the
    // recall data.
    receive("egbin", R"({})");
    EXPECT_EQ(store.getRecallRewardData(), nullptr);
    EXPECT_EQ(store.getRecallBackData(), nullptr);

    receive("egbpl", R"({"user_back":[{"uid":"4","kills":9}]})");
    EXPECT_EQ(store.getRecallFriendListData()->backFriends.at(0).kills, 9);
    receive("efbs", R"({"feed":"f","share_id":2,"type":1,"reward_item_index":1})");
    EXPECT_EQ(store.getFBShareFeedData("f")->getRewardItemIndex(), 1);
}

TEST_F(ActivityTest, ANewLoginForgetsTheActivitiesOfTheLastPlayer) {
    // These replies fill the stores that are checked below; without them the checks would pass
    // even if the reset did nothing.
    receive("egc", R"({"calendar_list":[{"calendar_id":901}]})");
    receive("egti", R"({"start_time":1})");
    receive("egpgi", R"({"user_puzzle_game":[{"puzzle_select_id":1}]})");
    receive("egir", R"({"image_resources_list":[{"id":8,"status":1}]})");
    receive("egkb", R"({"buff_list":[{"id":5}]})");
    GameUser::getInstance()->resetAllData();
    EXPECT_THAT(store.getCheckinAllDatas(), IsEmpty());
    EXPECT_THAT(store.getCheckinDatas(), IsEmpty());
    EXPECT_EQ(store.getTreasureData(), nullptr);
    EXPECT_THAT(store.getMiniGameDatas(), IsEmpty());
    EXPECT_THAT(store.getImageResDatas(), IsEmpty());
    EXPECT_THAT(store.kingdomBuffDatas, IsEmpty());
}

}  // namespace
