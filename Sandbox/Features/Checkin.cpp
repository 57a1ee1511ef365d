// The check-in calendars. What each calendar is (its times and the reward of each stage) is read from
// Data/checkin.json, its stages and unlock item from the "calendar" table.
//
// player["checkin"]: calendar id to {"days" (days checked in: in a row for type 1, in all for type 2), "best" (the
// most days in a row that a type 1 calendar has counted), "last_day" (20240301), "dates" (the days checked in),
// "user_reward" (claimed stages), "unlocked" (the moment a calendar that needs a key was unlocked)}.
//
// A player checks in once a day, on each started calendar. A calendar of days in a row (type 1) starts its count again
// on a day that follows a day missed, and reaches each stage up to the most days in a row that it counted; one of days
// in all (type 2) each stage up to the days checked in; a date calendar the stages of the days checked in. Each
// reached stage is claimed once, for the reward at its place. A calendar with an "item" starts only once that item has
// been spent to unlock it, before its "time_end". A calendar counts no days past its "end_time".
// The calendars are pushed at each login, as "gc" answers them.

#include <algorithm>
#include <utility>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Items.h"

namespace sandbox {
namespace {

// The refusal codes, whose texts the client shows.
constexpr int32_t kNoSuchCalendar = 131001;
constexpr int32_t kStageNotReached = 131002;
constexpr int32_t kStageClaimed = 131003;
constexpr int32_t kNoSuchStage = 131004;
constexpr int32_t kCalendarUnlocked = 131008;
constexpr int32_t kUnlockOver = 131009;

constexpr int64_t kEveryDayCalendar = 1;
constexpr int64_t kTotalDaysCalendar = 2;

/// The calendars as the data file describes them, with their times filled in.
Json servedCalendars(Context& c) { return c.canned("gc")["calendar_list"]; }

const Json* findServed(const Json& calendars, const Json& id) { return calendars.find("calendar_id", id); }

/// The unlock item of a calendar's row, "id;count", or "".
std::string unlockItemOf(Context& c, const Json& calendarId) {
    return c.table("calendar")[calendarId]["item"].asString();
}

bool isDayCount(Context& c, const Json& calendarId) {
    const int64_t type = c.table("calendar")[calendarId]["type"].asInt();
    return type == kEveryDayCalendar || type == kTotalDaysCalendar;
}

/// Whether the calendar runs for the player: started by the data file, or unlocked with its item.
bool isRunning(Context& c, const Json& calendar) {
    if (!unlockItemOf(c, calendar["calendar_id"]).empty())
        return std::as_const(c.player)["checkin"][calendar["calendar_id"]]["unlocked"].asInt() > 0;
    return calendar["start_time"].asInt() > 0;
}

/// The stage ids of a calendar's row, as numbers.
Json stagesOf(Context& c, const Json& calendarId) {
    Json stages = Json::array();
    for (const Json& stage : c.table("calendar")[calendarId]["para"].split('|')) stages.push(stage.asInt());
    return stages;
}

bool isInARow(Context& c, const Json& calendarId) {
    return c.table("calendar")[calendarId]["type"].asInt() == kEveryDayCalendar;
}

bool isReached(Context& c, const Json& calendarId, const Json& stage) {
    const Json& progress = c.player["checkin"][calendarId];
    // A stage reached stays reached when the days in a row start again.
    if (isInARow(c, calendarId)) return stage.asInt() <= std::max(progress["days"].asInt(), progress["best"].asInt());
    if (isDayCount(c, calendarId)) return stage.asInt() <= progress["days"].asInt();
    return progress["dates"].contains(stage.asInt());
}

/// Whether the calendar's time is over: its days count no further, though what they reached may still be claimed.
bool hasEnded(Context& c, const Json& calendar) {
    return calendar["end_time"].asInt() > 0 && c.now >= calendar["end_time"].asInt();
}

/// A calendar's progress as checking in today leaves it: one more day, counted again from the first after a day
/// missed where the days go in a row.
Json checkedIn(Context& c, const Json& calendarId, Json progress) {
    const int64_t today = utcDate(c.now);
    const bool inARow = isInARow(c, calendarId);
    if (inARow && progress["last_day"].asInt() != utcDate(c.now - kDayMs)) progress["days"] = 0;
    progress["days"] += 1;
    if (inARow) progress["best"] = std::max(progress["best"].asInt(), progress["days"].asInt());
    progress["last_day"] = today;
    progress["dates"].push(today);
    return progress;
}

/// Checks in, once a day, on each calendar that runs; whether that counted a day.
bool checkIn(Context& c) {
    const int64_t today = utcDate(c.now);
    bool counted = false;
    for (const Json& calendar : servedCalendars(c)) {
        if (!isRunning(c, calendar) || hasEnded(c, calendar)) continue;
        // Looked at without being touched, as on every day but the first it is done already.
        if (std::as_const(c.player)["checkin"][calendar["calendar_id"]]["last_day"].asInt() == today) continue;
        Json& progress = c.player["checkin"][calendar["calendar_id"]];
        progress = checkedIn(c, calendar["calendar_id"], progress);
        counted = true;
    }
    return counted;
}

Json describeCalendars(Context& c) {
    Json calendars = servedCalendars(c);
    for (Json& calendar : calendars) {
        const Json id = calendar["calendar_id"];
        const Json& progress = c.player["checkin"][id];
        Json reached = Json::array();
        for (const Json& stage : stagesOf(c, id)) {
            if (isReached(c, id, stage)) reached.push(stage);
        }
        const bool locked = !unlockItemOf(c, id).empty();
        if (locked) calendar["start_time"] = progress["unlocked"].asInt();
        calendar.merge({{"days", progress["days"].asInt()},
                        // The page's "today", against which it tells the stages of dates and the next day's.
                        {"last_day", utcDate(c.now)},
                        {"user_para", reached},
                        {"user_reward", progress["user_reward"].isNull() ? Json::array() : progress["user_reward"]}});
    }
    return {{"calendar_list", calendars}};
}

/// Adds what a reward holds: its resources and its items.
void payReward(Context& c, const Json& reward) {
    for (const auto& [resource, amount] : reward["rss"].members())
        city::give(c, static_cast<int32_t>(Json(resource).asInt()), amount.asInt());
    bool gotItems = false;
    for (const Json& item : reward["item_array"]) {
        items::give(c, static_cast<int32_t>(item["id"].asInt()), item["nums"].asInt());
        gotItems = true;
    }
    if (gotItems) items::pushBag(c);
}

/// A stage's reward, once and only once.
Json claimCalendarReward(Context& c) {
    const Json calendars = servedCalendars(c);
    const Json* calendar = findServed(calendars, c.params["calendar_id"]);
    require(calendar && c.table("calendar").has((*calendar)["calendar_id"]), kNoSuchCalendar);
    const Json id = (*calendar)["calendar_id"];
    require(isRunning(c, *calendar), kStageNotReached);
    const Json stages = stagesOf(c, id);
    const int64_t stage = c.params["para_id"].asInt();
    size_t place = 0;
    while (place < stages.size() && stages.at(place).asInt() != stage) ++place;
    require(place < stages.size(), kNoSuchStage);
    require(isReached(c, id, stage), kStageNotReached);
    Json& progress = c.player["checkin"][id];
    require(!progress["user_reward"].contains(stage), kStageClaimed);
    progress["user_reward"].push(stage);
    const Json reward = (*calendar)["reward"].at(place);
    payReward(c, reward);
    return describeCalendars(c).with({{"calendar_id", id}, {"para_id", stage}, {"reward_content", reward}});
}

/// The calendar that the request names.
Json calendarAsked(Context& c) {
    const Json calendars = servedCalendars(c);
    const Json* calendar = findServed(calendars, c.params["calendar_id"]);
    require(calendar != nullptr, kNoSuchCalendar);
    return *calendar;
}

/// A calendar's progress as unlocking it now leaves it: started, and today checked in.
Json unlockedProgress(Context& c, const Json& calendar) {
    const Json id = calendar["calendar_id"];
    return checkedIn(c, id, std::as_const(c.player)["checkin"][id].with({{"unlocked", c.now}}));
}

/// Spends the calendar's unlock item, which starts it.
Json unlockCalendar(Context& c) {
    const Json calendar = calendarAsked(c);
    const Json id = calendar["calendar_id"];
    const Json cost = Json(unlockItemOf(c, id)).split(';');
    require(cost.size() >= 1 && !cost.at(0).asString().empty(), kNoSuchCalendar);
    Json& progress = c.player["checkin"][id];
    require(progress["unlocked"].asInt() == 0, kCalendarUnlocked);
    // The page counts down the time to unlock it ("time_end"), and the calendar's own end; past either, no key opens
    // it.
    const int64_t unlockEnd = calendar["time_end"].asInt();
    require((unlockEnd <= 0 || c.now < unlockEnd) && !hasEnded(c, calendar), kUnlockOver);
    items::take(c, static_cast<int32_t>(cost.at(0).asInt()), cost.size() > 1 ? cost.at(1).asInt(1) : 1);
    items::pushBag(c);
    c.player["checkin"][id] = unlockedProgress(c, calendar);
    // The other calendars that run are checked in as the day's first look at them checks them in.
    checkIn(c);
    return describeCalendars(c).with({{"calendar_id", id}});
}

const Registration kCheckin({
    .name = "checkin",
    .commands = {{"gc", describeCalendars}, {"car", claimCalendarReward}, {"cu", unlockCalendar}},
    // The calendar that a key unlocks, started and checked in.
    .gifts = {{"cu",
               [](Context& c) {
                   const Json calendar = calendarAsked(c);
                   return Json::array({stateDue("player.checkin." + calendar["calendar_id"].asString(),
                                                unlockedProgress(c, calendar))});
               }}},
    // A lord who plays across the turn of the day is told the day checked in, as the login tells it, so that the
    // city's button shows the stage that it reached.
    .onTimePassed =
        [](Context& c) {
            if (checkIn(c) && c.isOnline()) c.push("egc", describeCalendars(c));
        },
    // The calendars come with the login, so that the city shows its way to them before the screen first asks.
    .onLoggedIn = [](Context& c) { c.push("egc", describeCalendars(c)); },
});

}  // namespace
}  // namespace sandbox
