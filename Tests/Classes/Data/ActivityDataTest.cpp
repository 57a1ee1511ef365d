/*
 * Feeds JSON replies into the activity data manager and its neighbours and checks what their
 * getters hand back. The replies differ in what they do to earlier data: some replace a single
 * record, some swap a whole list, some update records in place, and a puzzle reward that has
 * content refuses the next one. The singletons carry state from one call to the next inside a
 * test, so the order of the add calls is part of what is checked. The check-in tests first fill
 * the calendar table and the list of released ids, because the visible calendars depend on both as
 * well as on the reply.
 */
#include "Classes/Config/CheckinConfig.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Tests/Game/GameTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct ActivityDataTest : test::GameTest {
    static ValueVector list(const std::string& text) {
        return RapidJSONUtil::getValueFromJsonString(text).asValueVector();
    }
    // Takes any container of id and record pairs and keeps its iteration order. ElementsAre
    // compares positions, so ElementsAre(1, 2) also proves that the store iterates by ascending
    // id.
    template <class Records>
    static std::vector<int32_t> idsOf(const Records& records) {
        std::vector<int32_t> ids;
        for (const auto& [id, record] : records) ids.push_back(id);
        return ids;
    }

    ActivityDataManager& store = *ActivityDataManager::getInstance();
};

TEST_F(ActivityDataTest, KeyedRecordsKeepOnlyTheLastThatHasItsKey) {
    // Three different keys still leave one record: "C", the last, is found and "A" is gone.
    store.addLimitInviteDatas(list(R"([{"self_invite_code":"A"},{"self_invite_code":"B"},{"self_invite_code":"C"}])"));
    ASSERT_EQ(store.getLimitInviteDatas().size(), 1U);
    EXPECT_EQ(store.getLimitInviteData("C")->getInviteCode(), "C");
    EXPECT_EQ(store.getLimitInviteData("A"), nullptr);
    // The last element carries no self_invite_code, and the store ends up empty: neither the "C"
    // from before nor the "A" of this reply remains.
    store.addLimitInviteDatas(list(R"([{"self_invite_code":"A"},{"score":3}])"));
    EXPECT_THAT(store.getLimitInviteDatas(), IsEmpty());

    store.addFBShareFeedData(json(R"({"feed":"f1","type":1,"reward_item_index":2})"));
    // This reply names index 3 and an empty reward_content, yet the index reads -1 and the content
    // is null. The "f1" record has gone as well, since a new key pushes out the old one.
    store.addFBShareFeedData(json(R"({"feed":"f2","type":2,"reward_item_index":3,"reward_content":{}})"));
    ASSERT_EQ(store.getFBShareFeedDatas().size(), 1U);
    const auto feed = store.getFBShareFeedData("f2");
    EXPECT_EQ(feed->getRewardItemIndex(), -1);
    EXPECT_EQ(feed->getRewardContent(), nullptr);
}

TEST_F(ActivityDataTest, PicturesAreSynchronisedAndKeepTheirCompositionFlag) {
    store.addImageResDatas(list(R"([{"id":2,"status":0},{"id":3}])"), true);
    // Held across the next reply so that the later comparison can tell a record updated in place
    // from a new one with the same id.
    const auto kept = store.getImageResData(2);
    // The second list decides which ids remain: 3 is absent and goes, 1 is new, 2 is updated, and
    // the element without an id adds nothing.
    store.addImageResDatas(list(R"([{"id":1,"status":5},{"id":2,"status":1,"end_time":99},{"status":7}])"), false);
    EXPECT_THAT(idsOf(store.getImageResDatas()), ElementsAre(1, 2));
    EXPECT_EQ(store.getImageResData(2), kept);
    // The flag belongs to the call that created the record. Picture 2 came in with true and keeps
    // it although this call passed false, while picture 1 is new and takes false.
    EXPECT_TRUE(kept->getIsNewCompose());
    EXPECT_EQ(kept->getStatus(), 1);
    EXPECT_EQ(kept->getEndTime(), 99);
    EXPECT_FALSE(store.getImageResData(1)->getIsNewCompose());

    // Here an element without an id is skipped and reading goes on, so 6 is stored although it
    // stands behind the faulty element.
    store.addGetFbGoldDatas(list(R"([{"id":4,"diamond":10,"timestamp":5},{"diamond":3},{"id":6}])"));
    EXPECT_THAT(idsOf(store.getGetFbGoldDatas()), ElementsAre(4, 6));
    EXPECT_EQ(store.getGetFbGoldData(4)->getTimeleft(), 5);
}

TEST_F(ActivityDataTest, ListsStopAtTheFirstElementWithoutItsId) {
    // Reading ends at the element that has only a name, so id 3 is lost although it is well
    // formed. The time_end value does not fit in 32 bits, which checks that it is kept in 64.
    store.addKingdomBuffDatas(list(R"([{"id":1,"time_end":5000000000000},{"name":"x"},{"id":3}])"));
    ASSERT_EQ(store.kingdomBuffDatas.size(), 1U);
    EXPECT_EQ(store.kingdomBuffDatas[0]->getTimeEnd(), 5'000'000'000'000);

    // The same stop applies in the world data: 4 and 5 are stored, the empty map ends the list and
    // 6 is not reached.
    WorldDataManager::getInstance()->addKingPowerBuffDatas(list(R"([{"id":4,"name":"Tax"},{"id":5},{},{"id":6}])"));
    ASSERT_EQ(WorldDataManager::getInstance()->getKingPowerBuffDatas().size(), 2U);
    EXPECT_EQ(WorldDataManager::getInstance()->getKingPowerBuffDatas()[0]->getName(), "Tax");

    // Unlike the two lists above, this one skips the element without a puzzle_select_id and still
    // reads puzzle 1 after it. The finish time comes from timestamp, 7, and not from pass_time,
    // 40.
    store.addMiniGameDatas(list(R"([{"puzzle_select_id":2,"pass_time":40,"timestamp":7},{"pass_time":1},
        {"puzzle_select_id":1}])"));
    EXPECT_THAT(idsOf(store.getMiniGameDatas()), ElementsAre(1, 2));
    EXPECT_EQ(store.getMiniGameDataById(2)->getFinishTime(), 7);
    // A new list replaces the old one whole, so puzzle 2 can no longer be found.
    store.addMiniGameDatas(list(R"([{"puzzle_select_id":1}])"));
    EXPECT_EQ(store.getMiniGameDataById(2), nullptr);
}

TEST_F(ActivityDataTest, APuzzleRewardStaysUnlessItCameWithoutContent) {
    // The first reward with content wins: exp stays 5 although a second reply for the same puzzle
    // brings 9.
    store.addMiniGameRewardData(json(R"({"puzzle_select_id":1,"reward_content":{"exp":5}})"));
    store.addMiniGameRewardData(json(R"({"puzzle_select_id":1,"reward_content":{"exp":9}})"));
    EXPECT_EQ(store.getMiniGameRewardById(1)->rewardContent->getEXP(), 5);

    // A reply without the content leaves no reward, and does not stand in the way of the next.
    store.addMiniGameRewardData(json(R"({"puzzle_select_id":2})"));
    // The record itself exists, otherwise this line would dereference null; just its content is
    // null. That null is what lets the next reply for puzzle 2 take effect.
    EXPECT_EQ(store.getMiniGameRewardById(2)->rewardContent, nullptr);
    store.addMiniGameRewardData(json(R"({"puzzle_select_id":2,"reward_content":{"exp":9}})"));
    ASSERT_NE(store.getMiniGameRewardById(2)->rewardContent, nullptr);
    EXPECT_EQ(store.getMiniGameRewardById(2)->rewardContent->getEXP(), 9);
    // A reply without puzzle_select_id must not be filed under 0, the number a missing key could
    // easily turn into.
    store.addMiniGameRewardData(json(R"({"reward_content":{"exp":1}})"));
    EXPECT_EQ(store.getMiniGameRewardById(0), nullptr);
}

TEST_F(ActivityDataTest, SingleRecordsAreReplacedWhole) {
    EXPECT_EQ(store.getZhuanpanData(), nullptr);
    store.addTreasureData(json(R"({"name":"T","roll_reward_flags":[1,0],"big_reward_content":{},
        "roll_reward_content":[],"rank_reward_content":[{"exp":1},5]})"));
    // Keeps the first record past the second reply. Its fields must still read as before, which
    // shows that a reply puts a new record in place and does not overwrite the one a caller holds.
    const auto first = store.getTreasureData();
    store.addTreasureData(json(R"({"point":3})"));
    EXPECT_EQ(first->getName(), "T");
    EXPECT_THAT(first->rollRewardFlags, ElementsAre(1, 0));
    EXPECT_EQ(first->getBigRewardContent(), nullptr);
    EXPECT_THAT(first->getRollRewardContent(), IsEmpty());
    // The 5 in rank_reward_content is no map but still takes a place in the list, so two entries
    // are counted.
    EXPECT_EQ(first->getRankRewardContent().size(), 2U);
    // Nothing carries over from the first reply: the name is not "T" here, because the second
    // reply brought just a point.
    EXPECT_EQ(store.getTreasureData()->getName(), "");
    EXPECT_EQ(store.getTreasureData()->getPoint(), 3);

    store.addAdRewardData(json(R"({"title":"Watch","json":"","reward_content":{"exp":1}})"));
    EXPECT_FALSE(store.getAdRewardData()->hasAnimation());
    EXPECT_NE(store.getAdRewardData()->getRewardContent(), nullptr);
    // Clearing drops the record, but the map of the raw reply stays, so the title can still be
    // read from it.
    store.clearAdRewardData();
    EXPECT_EQ(store.getAdRewardData(), nullptr);
    EXPECT_EQ(try_get_string_value(store.getAdRewardDataMap(), "title"), "Watch");
}

TEST_F(ActivityDataTest, TheWheelChoosesTheStoredModeTheFirstTime) {
    // With -1 stored, the reply decides: its mode is taken if high_roller_mode is true, otherwise
    // the result is 0, as with false and mode 1. A stored 0 stays 0 although the reply offers 1,
    // while a stored 1 gives way to a reply with mode 2.
    const struct {
        const char* wheel;
        int32_t stored;
        int32_t mode;
    } cases[] = {
        {R"({"high_roller_mode":true,"mode":1})", -1, 1},  {R"({"high_roller_mode":true,"mode":2})", -1, 2},
        {R"({"high_roller_mode":false,"mode":1})", -1, 0}, {R"({"mode":0})", -1, 0},
        {R"({"high_roller_mode":true,"mode":1})", 0, 0},   {R"({"mode":2})", 1, 2},
    };
    for (const auto& entry : cases) {
        // The stored mode is both input and result of addZhuanpanData, so it is set anew for each
        // row; otherwise a row would start from the result of the one before.
        LocalDataManager::getInstance()->setZhuanpanMode(entry.stored);
        store.addZhuanpanData(json(entry.wheel));
        EXPECT_EQ(LocalDataManager::getInstance()->getZhuanpanMode(), entry.mode) << entry.wheel;
    }
    // An empty map counts as no reward and gives null. The flags may come as numbers or as numeric
    // text, so [1,"2"] reads as 1 and 2.
    store.addZhuanpanData(json(R"({"random_reward_contents":{},"high_roller_reward_contents":{"exp":2},
        "high_roller_reward_flag":[1,"2"]})"));
    EXPECT_EQ(store.getZhuanpanData()->getRandomRewardContent(), nullptr);
    EXPECT_EQ(store.getZhuanpanData()->getHighRewardContent()->getEXP(), 2);
    EXPECT_THAT(store.getZhuanpanData()->getHighRollerRewardFlags(), ElementsAre(1, 2));
}

TEST_F(ActivityDataTest, InvitationAndRecallRecordsReadTheirLists) {
    // The 5 among the invited friends is no map and is skipped, which leaves two of three. Ann's
    // power exceeds 32 bits and must come through uncut.
    store.addLimitInviteData(json(R"({"self_invite_code":"K9","start_time":5,"invite_limit_score":[10,20],
        "user_invite":[{"uid":"3","nickname":"Ann","power":12345678901},5,{"uid":"4"}],"json":"glow"})"));
    const auto invite = store.getLimitInviteData("K9");
    EXPECT_EQ(invite->getId(), "K9");
    EXPECT_THAT(invite->getScores(), ElementsAre(10, 20));
    ASSERT_EQ(invite->inviteFriends.size(), 2U);
    EXPECT_EQ(invite->inviteFriends[0].power, 12'345'678'901);
    EXPECT_TRUE(invite->hasAnimation());

    store.addRecallBackData(json(R"({"self_back_code":"R1","scores_cfg":[{"name":"one","point":5},3]})"));
    EXPECT_EQ(store.getRecallBackData()->getcallbackCode(), "R1");
    ASSERT_EQ(store.getRecallBackData()->scoreCfgs.size(), 1U);
    EXPECT_EQ(store.getRecallBackData()->scoreCfgs[0].getPoint(), 5);
    // A number where a list is expected reads as an empty list, and the score read from the
    // earlier reply does not linger.
    store.addRecallBackData(json(R"({"scores_cfg":7})"));
    EXPECT_THAT(store.getRecallBackData()->scoreCfgs, IsEmpty());

    store.addRecallRewardData(json(R"({"leave_days":9,"stronghold_lv":12})"));
    EXPECT_EQ(store.getRecallRewardData()->getRewardContent(), nullptr);
    EXPECT_FALSE(store.getRecallRewardData()->hasAnimation());
    EXPECT_EQ(store.getRecallRewardData()->getCityLevel(), 12);
    // The two friend lists are read independently: a malformed user_response_back leaves its own
    // list empty and does not harm user_back.
    store.addRecallFriendListData(
        json(R"({"user_back":[{"uid":"5","alliance_shortname":"ABC"}],"user_response_back":3})"));
    EXPECT_EQ(store.getRecallFriendListData()->backFriends.at(0).allianceShortName, "ABC");
    EXPECT_THAT(store.getRecallFriendListData()->responseFriends, IsEmpty());
}

TEST_F(ActivityDataTest, TheGoldClubKeepsTheFirstOfferOfAProduct) {
    // Offers are keyed by product_id. The second "p1" does not overwrite the first, so exchange_id
    // stays 1, and the 3 is skipped.
    store.addGoldclubData(json(R"({"status":1,"end_time":9000000000000,"effect_values":[1.5,2],
        "purchase_cfg":[{"product_id":"p1","exchange_id":1,"dollar":4.99},{"product_id":"p1","exchange_id":2},3]})"));
    const auto club = store.getGoldclubData();
    EXPECT_EQ(club->getEndTime(), 9'000'000'000'000);
    // Both values are exact in binary, so plain float equality is reliable here. The price 4.99 is
    // not, hence the tolerant comparison below, which would still fail if the price had passed
    // through a float.
    EXPECT_THAT(club->effectValues, ElementsAre(1.5F, 2.0F));
    ASSERT_EQ(club->purchaseCfgs.size(), 1U);
    EXPECT_EQ(club->purchaseCfgs.at("p1").getExchangeId(), 1);
    EXPECT_DOUBLE_EQ(club->purchaseCfgs.at("p1").getDollar(), 4.99);
}

TEST_F(ActivityDataTest, TheCustomHeadIsReadWholeAndResetForTheNextPlayer) {
    store.updateCustomHeadInfo(
        json(R"({"custom_head_status":2,"ban_end_time":8000000000000,"custom_head_cdn_url":"u"})"));
    EXPECT_EQ(store.getCustomHeadStatus(), 2);
    EXPECT_EQ(store.getBanEndTime(), 8'000'000'000'000);
    // This reply has no URL, and the "u" of the first one must not survive it.
    store.updateCustomHeadInfo(json(R"({"custom_head_status":1})"));
    EXPECT_EQ(store.getCustomHeadCdnUrl(), "");

    store.addTreasureData({});
    // Gives the manager values to lose, so that the checks after resetAllData can tell a reset
    // from a manager that was empty anyway. The head status is still 1 from the reply above.
    store.addImageResData(json(R"({"id":1})"), false);
    store.setFbInviteNum(3);
    store.resetAllData();
    EXPECT_EQ(store.getTreasureData(), nullptr);
    EXPECT_THAT(store.getImageResDatas(), IsEmpty());
    EXPECT_EQ(store.getFbInviteNum(), 0);
    EXPECT_EQ(store.getCustomHeadStatus(), 0);
}

/// Calendars 901 to 905 of the table, released.
struct CheckinDataTest : ActivityDataTest {
    // Adds five table rows and releases all but 905, so a calendar that is known but not released
    // can be tested apart from one the table lacks. In the rows of type 1 para lists the entries
    // of the calendar; in the type 3 row it holds the first and the last date.
    CheckinDataTest() {
        const struct {
            int32_t id, type, order;
            const char* para;
        } rows[] = {
            {901, 1, 3, "1|2|3"}, {902, 1, 1, "1|2|3"}, {903, 3, 2, "20240301|20240305"},
            {904, 1, 4, "7"},     {905, 1, 5, "1"},
        };
        ValueVector ids;
        for (const auto& row : rows) {
            CheckinConfig::table().add(
                {{"id", row.id}, {"type", row.type}, {"order", row.order}, {"para", std::string(row.para)}});
            if (row.id != 905) ids.emplace_back(row.id);
        }
        ConfigManager::getInstance()->setCheckinReleaseIds(ids);
    }

    // Gives the ids in display order, from the filtered list and not from the list of all
    // calendars received.
    std::vector<int32_t> shown() {
        std::vector<int32_t> ids;
        for (const auto& record : store.getCheckinDatas()) ids.push_back(record->getId());
        return ids;
    }
};

TEST_F(CheckinDataTest, ACalendarIsShownWhileItHasSomethingToShow) {
    // Calendar 901 has the entries 1, 2 and 3. A claimed 3 hides it although just entry 1 is
    // reached, and the claims 1, 2 and 4 hide it once all three entries are reached. Calendar 903
    // ends on 20240305, and that day still counts: 20240305 is shown, 20240306 is not.
    const struct {
        const char* what;
        const char* calendar;
        bool isShown;
    } cases[] = {
        {"an entry left to claim", R"({"calendar_id":901,"user_para":[3,1,2],"user_reward":[2,1]})", true},
        {"the last entry claimed", R"({"calendar_id":901,"user_para":[1],"user_reward":[3]})", false},
        {"every entry reached and claimed", R"({"calendar_id":901,"user_para":[1,2,3],"user_reward":[1,2,4]})", false},
        {"nothing yet", R"({"calendar_id":901})", true},
        {"a dated calendar on its last day", R"({"calendar_id":903,"last_day":20240305})", true},
        {"a dated calendar the day after", R"({"calendar_id":903,"last_day":20240306})", false},
        {"a calendar that is not released", R"({"calendar_id":905})", false},
        {"a calendar that the table lacks", R"({"calendar_id":77})", false},
    };
    for (const auto& entry : cases) {
        store.addCheckinDatas(ValueVector{Value(json(entry.calendar))});
        // Hidden calendars still count here, even id 77, which has no row in the table: the filter
        // affects getCheckinDatas alone.
        EXPECT_EQ(store.getCheckinAllDatas().size(), 1U) << entry.what;
        EXPECT_EQ(store.getCheckinDatas().size(), entry.isShown ? 1U : 0U) << entry.what;
    }
    EXPECT_THAT(store.getCheckinAllDatas()[0]->userPara, IsEmpty());
    // The reached entries arrive as 3, 1, 2 and are stored in ascending order.
    store.addCheckinDatas(list(R"([{"calendar_id":901,"user_para":[3,1,2]}])"));
    EXPECT_THAT(store.getCheckinAllDatas()[0]->userPara, ElementsAre(1, 2, 3));
}

TEST_F(CheckinDataTest, CalendarsThatHaveStartedComeFirstEachByTheirOrder) {
    // A start_time above 0 means started. Those are 901 with order 3 and 903 with order 2, so 903
    // comes first; then follow the ones at 0, 902 with order 1 and 904 with order 4. Sorting by
    // order alone would put 902 in front.
    store.addCheckinDatas(list(R"([{"calendar_id":904,"start_time":0},{"calendar_id":901,"start_time":5},
        {"calendar_id":902,"start_time":0},{"calendar_id":903,"start_time":1,"last_day":20240301}])"));
    EXPECT_THAT(shown(), ElementsAre(903, 901, 902, 904));

    // A calendar without its id ends the list, and nothing is shown.
    store.addCheckinDatas(list(R"([{"calendar_id":901},{"days":2},{"calendar_id":902}])"));
    // Calendar 901 was read before the faulty element and stays in the full list. On its own it
    // would be shown, as the case "nothing yet" proves, so the broken reply is what keeps it
    // hidden.
    EXPECT_EQ(store.getCheckinAllDatas().size(), 1U);
    EXPECT_THAT(shown(), IsEmpty());
    store.clearCheckinDatas();
    EXPECT_THAT(store.getCheckinAllDatas(), IsEmpty());
}

}  // namespace
