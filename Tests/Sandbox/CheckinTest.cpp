#include <algorithm>

#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Items.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

constexpr int32_t kWelcomeCalendar = 1;
constexpr int32_t kFaithfulCalendar = 2;
constexpr int32_t kGildedWeekCalendar = 3;
constexpr int32_t kCalendarKeyItem = 1000130;
constexpr int32_t kNoSuchCalendarCode = 131001;
constexpr int32_t kStageNotReachedCode = 131002;
constexpr int32_t kStageClaimedCode = 131003;
constexpr int32_t kNoSuchStageCode = 131004;
constexpr int32_t kCalendarUnlockedCode = 131008;
constexpr int32_t kUnlockOverCode = 131009;

class CheckinSandboxTest : public SandboxTest {
protected:
    Client& anna() {
        if (client == nullptr) client = &logIn("anna");
        return *client;
    }
    Json ask(const std::string& command, const Json& params = Json::object()) { return anna().ask(command, params); }
    Json calendar(int32_t id) { return *ask("gc")["calendar_list"].find("calendar_id", id); }
    int64_t held(int32_t resource) {
        int64_t amount = 0;
        game().withPlayer(anna().uid, [&](Context& c) { amount = city::amount(c, resource); });
        return amount;
    }
    int64_t keys() {
        int64_t count = 0;
        game().withPlayer(anna().uid, [&](Context& c) { count = items::count(c, kCalendarKeyItem); });
        return count;
    }
    static bool isRefused(const Json& reply, int64_t code) {
        return reply["response_status"] == status::kLogicError && reply["response_c"] == code;
    }

    Client* client = nullptr;
};

TEST_F(CheckinSandboxTest, TheLoginBringsTheCalendarsWithTheDayCheckedIn) {
    const Json pushed = anna().last("egc")["calendar_list"];
    ASSERT_TRUE(pushed.isArray());
    EXPECT_EQ(pushed, ask("gc")["calendar_list"]);
    EXPECT_EQ((*pushed.find("calendar_id", kWelcomeCalendar))["user_para"], Json::array({1}));
    EXPECT_EQ(std::ranges::count(anna().names(), std::string("egc")), 1);
    // A login on a later day is told the day that it checked in once, with the join.
    advance(kDayMs);
    Client& later = logIn("anna");
    EXPECT_EQ(std::ranges::count(later.names(), std::string("egc")), 1);
    EXPECT_EQ((*later.last("egc")["calendar_list"].find("calendar_id", kWelcomeCalendar))["user_para"],
              Json::array({1, 2}));
}

TEST_F(CheckinSandboxTest, AStageIsClaimedOnceAndOnlyOnceOnTheDayItIsReached) {
    Json welcome = calendar(kWelcomeCalendar);
    EXPECT_EQ(welcome["days"], 1);
    EXPECT_EQ(welcome["user_para"], Json::array({1}));
    EXPECT_EQ(welcome["user_reward"], Json::array());
    EXPECT_GT(welcome["start_time"].asInt(), 0);

    const int64_t wood = held(city::kWood);
    const Json claimed = ask("car", {{"calendar_id", kWelcomeCalendar}, {"para_id", 1}});
    EXPECT_EQ(claimed["calendar_id"], kWelcomeCalendar);
    EXPECT_EQ(claimed["para_id"], 1);
    EXPECT_EQ(held(city::kWood), wood + 2000);
    EXPECT_EQ((*claimed["calendar_list"].find("calendar_id", kWelcomeCalendar))["user_reward"], Json::array({1}));
    EXPECT_TRUE(isRefused(ask("car", {{"calendar_id", kWelcomeCalendar}, {"para_id", 1}}), kStageClaimedCode));
    EXPECT_EQ(held(city::kWood), wood + 2000);
    EXPECT_TRUE(isRefused(ask("car", {{"calendar_id", kWelcomeCalendar}, {"para_id", 2}}), kStageNotReachedCode));
    EXPECT_TRUE(isRefused(ask("car", {{"calendar_id", kWelcomeCalendar}, {"para_id", 8}}), kNoSuchStageCode));
    EXPECT_TRUE(isRefused(ask("car", {{"calendar_id", 99}, {"para_id", 1}}), kNoSuchCalendarCode));

    // Another visit on the same day checks in no further; the next day's does, and a lord who plays across the turn
    // of the day is told it as it comes, as at his login.
    advance(kHourMs);
    EXPECT_EQ(calendar(kWelcomeCalendar)["days"], 1);
    const auto told = [&] { return std::ranges::count(anna().names(), std::string("egc")); };
    const auto before = told();
    advance(kDayMs);
    EXPECT_EQ(told(), before + 1);
    EXPECT_EQ((*anna().last("egc")["calendar_list"].find("calendar_id", kWelcomeCalendar))["user_para"],
              Json::array({1, 2}));
    welcome = calendar(kWelcomeCalendar);
    EXPECT_EQ(welcome["days"], 2);
    EXPECT_EQ(welcome["user_para"], Json::array({1, 2}));
    EXPECT_EQ(ask("car", {{"calendar_id", kWelcomeCalendar}, {"para_id", 2}})["response_status"].asInt(status::kOk),
              status::kOk);
}

// Its page counts the welcome's days in a row ("208005"), and the faithful ruler's days in all ("208009"): a day
// missed starts the first count again, while the stages that it reached stay reached.
TEST_F(CheckinSandboxTest, ADayMissedStartsTheDaysInARowAgainButNotTheDaysInAll) {
    EXPECT_EQ(calendar(kWelcomeCalendar)["days"], 1);
    advance(kDayMs);
    EXPECT_EQ(calendar(kWelcomeCalendar)["days"], 2);
    advance(2 * kDayMs);
    Json welcome = calendar(kWelcomeCalendar);
    EXPECT_EQ(welcome["days"], 1);
    EXPECT_EQ(welcome["user_para"], Json::array({1, 2}));
    EXPECT_EQ(calendar(kFaithfulCalendar)["days"], 3);
    advance(kDayMs);
    advance(kDayMs);
    welcome = calendar(kWelcomeCalendar);
    EXPECT_EQ(welcome["days"], 3);
    EXPECT_EQ(welcome["user_para"], Json::array({1, 2, 3}));
    EXPECT_EQ(calendar(kFaithfulCalendar)["days"], 5);
    EXPECT_TRUE(isRefused(ask("car", {{"calendar_id", kWelcomeCalendar}, {"para_id", 4}}), kStageNotReachedCode));
}

// The page counts down to the end of a calendar's unlock and to its own end: past the first its key no longer opens
// it, and past the second its days count no further, while a stage reached before may still be claimed.
TEST_F(CheckinSandboxTest, ACalendarIsUnlockedWithinItsTimeAndCountsNoDaysPastItsEnd) {
    const Json list = ask("gc");
    const int64_t now = list["timestamp"].asInt();
    const Json week = *list["calendar_list"].find("calendar_id", kGildedWeekCalendar);
    ASSERT_GT(week["time_end"].asInt(), now);
    buy(anna(), kCalendarKeyItem, 1);
    advance(week["time_end"].asInt() - now);
    EXPECT_TRUE(isRefused(ask("cu", {{"calendar_id", kGildedWeekCalendar}}), kUnlockOverCode));
    EXPECT_EQ(keys(), 1);
    EXPECT_EQ(calendar(kGildedWeekCalendar)["start_time"], 0);

    // The days in all of the faithful ruler's calendar stand at its end.
    const Json faithful = calendar(kFaithfulCalendar);
    const int64_t days = faithful["days"].asInt();
    ASSERT_GT(days, 1);
    advance(faithful["end_time"].asInt() - week["time_end"].asInt());
    EXPECT_EQ(calendar(kFaithfulCalendar)["days"], days);
    advance(kDayMs);
    const Json ended = ask("gc");
    EXPECT_EQ((*ended["calendar_list"].find("calendar_id", kFaithfulCalendar))["days"], days);
    // Its page still tells the stages against today.
    EXPECT_EQ((*ended["calendar_list"].find("calendar_id", kFaithfulCalendar))["last_day"],
              utcDate(ended["timestamp"].asInt()));
    EXPECT_EQ(ask("car", {{"calendar_id", kWelcomeCalendar}, {"para_id", 1}})["response_status"].asInt(status::kOk),
              status::kOk);
}

TEST_F(CheckinSandboxTest, AKeyUnlocksItsCalendarOnceAndItCountsFromThen) {
    Json week = calendar(kGildedWeekCalendar);
    EXPECT_EQ(week["start_time"], 0);
    EXPECT_EQ(week["days"], 0);
    // Neither a stage of a locked calendar nor its unlock without the key.
    EXPECT_TRUE(isRefused(ask("car", {{"calendar_id", kGildedWeekCalendar}, {"para_id", 1}}), kStageNotReachedCode));
    EXPECT_TRUE(isRefused(ask("cu", {{"calendar_id", kGildedWeekCalendar}}), items::kNotEnoughItems));

    buy(anna(), kCalendarKeyItem, 2);
    const Json unlocked = ask("cu", {{"calendar_id", kGildedWeekCalendar}});
    EXPECT_EQ(unlocked["calendar_id"], kGildedWeekCalendar);
    week = *unlocked["calendar_list"].find("calendar_id", kGildedWeekCalendar);
    EXPECT_GT(week["start_time"].asInt(), 0);
    EXPECT_EQ(week["days"], 1);
    EXPECT_EQ(week["user_para"], Json::array({1}));
    EXPECT_EQ(keys(), 1);
    EXPECT_TRUE(isRefused(ask("cu", {{"calendar_id", kGildedWeekCalendar}}), kCalendarUnlockedCode));
    EXPECT_EQ(keys(), 1);
    // A calendar without an unlock item cannot be unlocked.
    EXPECT_TRUE(isRefused(ask("cu", {{"calendar_id", kWelcomeCalendar}}), kNoSuchCalendarCode));

    const int64_t speedUps = [&] {
        int64_t count = 0;
        game().withPlayer(anna().uid, [&](Context& c) { count = items::count(c, 1010101); });
        return count;
    }();
    advance(kDayMs);
    EXPECT_EQ(ask("car", {{"calendar_id", kGildedWeekCalendar}, {"para_id", 2}})["response_status"].asInt(status::kOk),
              status::kOk);
    game().withPlayer(anna().uid, [&](Context& c) { EXPECT_EQ(items::count(c, 1010101), speedUps + 3); });
}

}  // namespace
}  // namespace test
