// The events of the data files, with each player's own part of them: the score, the targets rewarded and the camp.
//
// player["events"][schedule id]: {"score", "rewarded" (how many of the player targets have given their reward),
// "camp" (0 or absent: none)}. The events themselves, their leaderboards and the history are read-only
// (Sandbox/Data/event.json).

#include <utility>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Events.h"

namespace sandbox::events {
namespace {

// The refusal codes.
constexpr int32_t kNoSuchEvent = 152001;
constexpr int32_t kNoSuchCamp = 152002;

constexpr int64_t kRunning = 3;
/// The kind of a reached stage that the player's own targets give.
constexpr int32_t kPlayerStage = 1;
/// The developed city's points in the festival: past its first target.
constexpr int64_t kDevelopedScore = 1200;

Json& stateOf(Context& c, const Json& event) { return c.player["events"][event["schedule_id"]]; }

/// The event as this player sees it.
Json personal(Context& c, const Json& event) {
    const Json& state = std::as_const(c.player)["events"][event["schedule_id"]];
    Json seen = event;
    if (state.has("score")) seen["my_score"] = state["score"];
    seen["camp_id"] = state["camp"].asInt();
    return seen;
}

Json currentEvents(Context& c) {
    Json events = Json::array();
    const Json canned = c.canned("gei");
    for (const Json& event : canned["event_info"]) events.push(personal(c, event));
    return events;
}

/// The current event of this schedule id, or null.
Json findEvent(Context& c, const Json& scheduleId) {
    const Json canned = c.canned("gei");
    const Json* event = canned["event_info"].find("schedule_id", scheduleId);
    return event ? *event : Json();
}

Json listEvents(Context& c) {
    return {{"event_info", currentEvents(c)}, {"new_coming_event_info", c.canned("gei")["new_coming_event_info"]}};
}

/// Joins a camp of the event, or leaves it with camp 0.
Json joinCamp(Context& c) {
    const Json scheduleId = c.params["event_schedule_id"];
    const Json event = findEvent(c, scheduleId);
    require(!event.isNull(), kNoSuchEvent);
    const int64_t camp = c.params["camp_id"].asInt();
    require(camp == 0 || event["group_vs"].contains(camp), kNoSuchCamp);
    Json& state = stateOf(c, event);
    state["camp"] = camp;
    Json reply{{"event_schedule_id", scheduleId.asInt()}, {"camp_id", camp}};
    if (camp > 0) reply["single_event"] = personal(c, event);
    return reply;
}

void develop(Context& c) { addScore(c, kFestival, kDevelopedScore); }

const Registration kEvents({
    .name = "events",
    .commands = {{"gei", listEvents}, {"geca", joinCamp}},
    .onDevelop = develop,
});

}  // namespace

bool addScore(Context& c, int64_t scheduleId, int64_t points) {
    const Json event = findEvent(c, scheduleId);
    if (event.isNull() || event["status"].asInt() != kRunning) return false;
    Json& state = stateOf(c, event);
    const int64_t score = (state.has("score") ? state["score"].asInt() : event["my_score"].asInt()) + points;
    state["score"] = score;

    Json reached = Json::array();
    const Json& targets = event["target_solo"];
    for (int64_t stage = state["rewarded"].asInt(); stage < static_cast<int64_t>(targets.size()); ++stage) {
        if (score < targets.at(stage).asInt()) break;
        for (const auto& [resource, amount] : event["reward_solo"].at(stage)["rss"].members())
            city::give(c, static_cast<int32_t>(Json(resource).asInt()), amount.asInt());
        state["rewarded"] = stage + 1;
        reached.push({{"my_score", score},
                      {"achieve_stage", stage + 1},
                      {"event_type", kPlayerStage},
                      {"event_id", event["event_id"]},
                      {"is_alliance", false}});
    }
    if (!reached.empty()) c.push("pesrb", {{"event_info", currentEvents(c)}, {"list", reached}});
    return true;
}

}  // namespace sandbox::events
