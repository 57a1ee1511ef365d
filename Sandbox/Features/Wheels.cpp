// The prize wheels: a free spin a day, then spins paid with the wheel's own chips. The normal face pays one of its
// sixteen rewards every spin; the high-roller face pays each of its sixteen once, until the player resets it; the
// second wheel (mode 2) spins the normal rewards one or ten at a time. What the wheel is (its texts, costs and
// rewards) is read from Data/activity.json.
//
// player["wheel"]: {"free_day" (the day of the last free spin, 20240301), "chip" (absent until first read: the chips
// that a player starts with), "flags" (16 integers, 1 = that high-roller reward won), "unlocked" (the wheel key has
// opened the high-roller face, as it has for a developed city's lord)}.

#include "Sandbox/Features/Wheels.h"

#include <algorithm>
#include <vector>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Items.h"

namespace sandbox {
namespace {

constexpr int32_t kWheelSlots = 16;
constexpr int64_t kStartChips = 1000;
constexpr int64_t kTenSpins = 10;
/// The wheel modes of "zr": the normal face, the high-roller face, the second wheel.
constexpr int64_t kNormalFace = 0;
constexpr int64_t kHighRollerFace = 1;
constexpr int64_t kSecondWheel = 2;

// The refusal codes, whose texts the client shows.
constexpr int32_t kNoWheel = 137001;
constexpr int32_t kNotEnoughChips = 137002;
constexpr int32_t kHighRollerLocked = 137003;
constexpr int32_t kEveryRewardWon = 137004;
constexpr int32_t kNoSuchWheelMode = 137005;

/// The high-roller face's flags with none of its rewards won, as a reset leaves them.
Json freshFlags() {
    Json flags = Json::array();
    for (int32_t slot = 0; slot < kWheelSlots; ++slot) flags.push(0);
    return flags;
}

Json& ownWheel(Context& c) {
    Json& own = c.player["wheel"];
    if (own["chip"].isNull()) own["chip"] = kStartChips;
    if (own["flags"].size() != kWheelSlots) own["flags"] = freshFlags();
    return own;
}

Json describeWheel(Context& c) {
    Json& own = ownWheel(c);
    Json wheel = c.canned("egzi");
    wheel.merge({{"free_times", own["free_day"].asInt() == utcDate(c.now) ? 0 : 1},
                 {"chip", own["chip"].asInt()},
                 {"high_roller_mode", own["unlocked"].asBool()},
                 {"high_roller_reward_flag", own["flags"]}});
    return wheel;
}

/// The rewards of a face as the client lists them, one a slot: {"id", "nums"}.
Json slotsOf(const Json& content) {
    Json slots = Json::array();
    for (const Json& item : content["item_array"].values()) slots.push(item);
    return slots;
}

/// Takes the chips of a spin, unless it is the free spin of the day.
void paySpin(Context& c, const Json& wheel, const char* cost, bool mayBeFree) {
    Json& own = ownWheel(c);
    if (mayBeFree && wheel["free_times"].asInt() > 0) {
        own["free_day"] = utcDate(c.now);
        return;
    }
    const int64_t price = wheel[cost].asInt();
    require(own["chip"].asInt() >= price, kNotEnoughChips);
    own["chip"] = own["chip"].asInt() - price;
}

/// Pays the reward of a slot into the bag: {"select", "item_id", "item_nums"}.
Json payOutSlot(Context& c, const Json& slots, int64_t slot) {
    const Json& item = slots.at(static_cast<size_t>(slot));
    items::give(c, static_cast<int32_t>(item["id"].asInt()), item["nums"].asInt());
    return {{"select", slot}, {"item_id", item["id"].asInt()}, {"item_nums", item["nums"].asInt()}};
}

/// A spin as the request asks for it: the face, and whether the second wheel spins ten times.
struct Spin {
    int64_t mode = kNormalFace;
    bool tenTimes = false;
};

Spin spinAsked(Context& c) {
    const int64_t mode = c.params["mode"].asInt();
    return {mode, mode == kSecondWheel && c.params["roll_ten"].asInt() == 1};
}

/// The rewards of the spin's face as the client lists them.
Json slotsOfSpin(const Json& wheel, const Spin& spin) {
    return slotsOf(wheel[spin.mode == kHighRollerFace ? "high_roller_reward_contents" : "random_reward_contents"]);
}

/// The slots that a spin draws, one a turn: on the high-roller face one of those still to be won, on the others any.
std::vector<int64_t> drawSpin(Context& c, const Spin& spin) {
    if (spin.mode == kHighRollerFace) {
        const Json& flags = ownWheel(c)["flags"];
        const size_t slots = slotsOfSpin(describeWheel(c), spin).size();
        std::vector<int64_t> open;
        for (int64_t slot = 0; slot < kWheelSlots && static_cast<size_t>(slot) < slots; ++slot)
            if (flags.at(static_cast<size_t>(slot)).asInt() == 0) open.push_back(slot);
        require(!open.empty(), kEveryRewardWon);
        return {open[static_cast<size_t>(c.random(0, static_cast<int64_t>(open.size()) - 1))]};
    }
    std::vector<int64_t> drawn;
    for (int64_t turn = 0; turn < (spin.tenTimes ? kTenSpins : 1); ++turn)
        drawn.push_back(c.random(0, kWheelSlots - 1));
    return drawn;
}

Json spinWheel(Context& c) {
    const Json wheel = describeWheel(c);
    require(wheel.has("start_time"), kNoWheel);
    const Spin spin = spinAsked(c);
    const Json slots = slotsOfSpin(wheel, spin);
    if (spin.mode == kHighRollerFace) {
        require(wheel["high_roller_mode"].asBool(), kHighRollerLocked);
        const Json& flags = ownWheel(c)["flags"];
        bool open = false;
        for (int64_t slot = 0; slot < kWheelSlots && static_cast<size_t>(slot) < slots.size(); ++slot)
            open = open || flags.at(static_cast<size_t>(slot)).asInt() == 0;
        require(open, kEveryRewardWon);
        paySpin(c, wheel, "cost_b", true);
    } else {
        require(spin.mode == kNormalFace || spin.mode == kSecondWheel, kNoSuchWheelMode);
        require(slots.size() >= kWheelSlots, kNoWheel);
        if (spin.mode == kNormalFace) {
            paySpin(c, wheel, "cost_a", true);
        } else {
            paySpin(c, wheel, spin.tenTimes ? "cost_c10" : "cost_c1", !spin.tenTimes);
        }
    }
    Json prize;
    Json won = Json::array();
    for (const int64_t slot : drawSpin(c, spin)) {
        prize = payOutSlot(c, slots, slot);
        won.push({{"id", prize["item_id"]}, {"nums", prize["item_nums"]}});
        if (spin.mode == kHighRollerFace) ownWheel(c)["flags"][static_cast<int32_t>(slot)] = 1;
    }
    if (spin.tenTimes) prize["reward_content"] = {{"item_array", won}};
    items::pushBag(c);
    return prize.with({{"roll_ten", spin.tenTimes ? 1 : 0}, {"mode", spin.mode}, {"zhuanpan_data", describeWheel(c)}});
}

Json resetWheel(Context& c) {
    require(describeWheel(c).has("start_time"), kNoWheel);
    ownWheel(c)["flags"] = freshFlags();
    return {{"zhuanpan_data", describeWheel(c)}};
}

void announceWheel(Context& c) { c.push("egzi", describeWheel(c)); }

const Registration kWheels({
    .name = "wheels",
    .commands = {{"zr", spinWheel}, {"rzhrm", resetWheel}},
    .operations = {{"give wheel chips", [](Context& c) { wheels::giveChips(c, c.params["amount"].asInt()); }}},
    // What a spin wins, drawn as the spin will draw it.
    .gifts = {{"zr",
               [](Context& c) {
                   const Spin spin = spinAsked(c);
                   const Json slots = slotsOfSpin(describeWheel(c), spin);
                   Json goods = Json::array();
                   for (const int64_t slot : drawSpin(c, spin)) {
                       if (static_cast<size_t>(slot) >= slots.size()) continue;
                       const Json& item = slots.at(static_cast<size_t>(slot));
                       goods.push(goodOf("items", item["id"], item["nums"].asInt()));
                   }
                   return goods;
               }},
              // Every reward of the high-roller face back.
              {"rzhrm", [](Context&) { return Json::array({stateDue("player.wheel.flags", freshFlags())}); }}},
    .onDevelop = [](Context& c) { ownWheel(c)["unlocked"] = true; },
    .onLoggedIn = announceWheel,
});

}  // namespace

bool wheels::unlockWith(Context& c, int32_t itemId) {
    if (itemId != wheels::kWheelKey) return false;
    ownWheel(c)["unlocked"] = true;
    announceWheel(c);
    return true;
}

void wheels::giveChips(Context& c, int64_t amount) {
    Json& own = ownWheel(c);
    own["chip"] = std::max<int64_t>(0, own["chip"].asInt() + amount);
    announceWheel(c);
}

}  // namespace sandbox
