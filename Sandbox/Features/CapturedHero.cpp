// The owner's side of a hero that another lord holds captive: the bounty that he offers for the hero's return.
//
// player["general"]: "status" is kCaptured while the hero is held; "bounty" is the gold offered for him so far, which
// the prison that holds him (Prison.cpp) keeps as well.

#include <utility>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Prison.h"

namespace sandbox {
namespace {

constexpr int32_t kCaptured = 2;

// The refusal codes, whose texts the client shows.
constexpr int32_t kHeroNotCaptured = 121020;
constexpr int32_t kBountyTooSmall = 121021;

/// The least bounty that may be offered at once.
int64_t minimumBounty(Context& c) { return c.table("data_config")["max_num_1"]["k10"].asInt(); }

/// What is offered for the hero once the request's gold is added to it.
int64_t raisedBounty(Context& c) {
    return std::as_const(c.player)["general"]["bounty"].asInt() + c.params["add_bounty"].asInt();
}

/// Takes the gold and adds it to what is offered for the hero.
Json offerBounty(Context& c) {
    Json& hero = c.player["general"];
    require(hero["status"].asInt() == kCaptured, kHeroNotCaptured);
    const int64_t amount = c.params["add_bounty"].asInt();
    require(amount > 0 && amount >= minimumBounty(c), kBountyTooSmall);
    require(city::amount(c, city::kGold) >= amount, city::kNotEnoughResources);
    city::give(c, city::kGold, -amount);
    hero["bounty"] = raisedBounty(c);
    prison::addBounty(c, hero["bounty"].asInt());
    return {{"bounty", hero["bounty"]}};
}

const Registration kCapturedHero({
    .name = "captured_hero",
    .commands = {{"bfc", offerBounty}},
    // What is offered for the hero after the offer.
    .gifts = {{"bfc", [](Context& c) { return Json::array({stateDue("player.general.bounty", raisedBounty(c))}); }}},
});

}  // namespace
}  // namespace sandbox
