// The kingdoms' names and buffs: the name that a kingdom's ruler gives it, checked while it is typed, and the buffs
// that the kingdom enjoys, which every player hears of on logging in.
//
// world("kingdoms")[id]["name"]: the name that the ruler gave, and "name_timestamp" when it may change again;
// world("kingdoms")[id]["buffs"]: the active buffs, by the fields that the client reads (times in milliseconds).

#include "Sandbox/Features/KingdomNames.h"

#include <algorithm>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/KingPowers.h"
#include "Sandbox/Features/World.h"
#include "Sandbox/Text.h"

namespace sandbox {
namespace {

constexpr int32_t kShortestKingdomName = 3;
constexpr int32_t kLongestKingdomName = 12;
constexpr int32_t kNoSuchKingdomToName = 140101;
constexpr int32_t kNotTheRuler = 140102;
constexpr int32_t kBadKingdomName = 140106;
constexpr int32_t kNameCooling = 140111;
constexpr int64_t kRenameCooldownMs = 7 * kDayMs;

std::string trimmedKingdomName(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

/// The characters of a name, as a keyboard counts them; none for one that no keyboard types.
int32_t kingdomNameLength(const std::string& text) {
    return isTyped(Json(text), kLongestKingdomName, Typed::kName)
               ? static_cast<int32_t>(characterCount(text).value_or(0))
               : 0;
}

std::string loweredKingdomName(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
    return text;
}

/// Another kingdom's ruler has given it this name already.
bool isTaken(Context& c, int32_t kingdom, const std::string& name) {
    return std::ranges::any_of(world::kKingdoms, [&](int32_t other) {
        return other != kingdom && loweredKingdomName(kingdoms::nameOf(c, other, "")) == loweredKingdomName(name);
    });
}

/// "check" asks whether the name would do; otherwise the kingdom's ruler renames it. The reply echoes both.
Json setServerName(Context& c) {
    const auto kingdom = static_cast<int32_t>(c.params["server_id"].asInt(kServerId));
    require(std::ranges::find(world::kKingdoms, kingdom) != std::end(world::kKingdoms), kNoSuchKingdomToName);
    const bool check = c.params["check"].asBool();
    const std::string name = trimmedKingdomName(c.params["server_name"].asString());
    const int32_t length = kingdomNameLength(name);
    const bool fits = length >= kShortestKingdomName && length <= kLongestKingdomName;
    Json reply{{"server_id", kingdom}, {"server_name", name}, {"check", check}};
    if (check) {
        reply["flag"] = fits && !isTaken(c, kingdom, name);
        return reply;
    }
    require(c.world("kingdoms")[kingdom]["king"].asString() == c.uid, kNotTheRuler);
    require(fits && !isTaken(c, kingdom, name), kBadKingdomName);
    // The name that the kingdom has already changes nothing, and takes nothing.
    if (name == kingdoms::nameOf(c, kingdom, "")) {
        reply["flag"] = true;
        reply["kingdom_name_timestamp"] = c.world("kingdoms")[kingdom]["name_timestamp"].asInt();
        return reply;
    }
    require(c.world("kingdoms")[kingdom]["name_timestamp"].asInt() <= c.now, kNameCooling);
    kingpowers::spendScore(c, kingdom, kingpowers::renameCost());
    c.world("kingdoms")[kingdom]["name"] = name;
    c.world("kingdoms")[kingdom]["name_timestamp"] = c.now + kRenameCooldownMs;
    reply["flag"] = true;
    reply["kingdom_name_timestamp"] = c.now + kRenameCooldownMs;
    return reply;
}

/// The blessings that the players' kingdom holds when the world is made: two of its wonders' and one of its king's.
struct KingdomBlessing {
    int32_t id;
    int32_t type;
    int32_t order;
    const char* icon;
    int64_t lastsMs;
};
constexpr KingdomBlessing kBlessings[] = {
    {1, 1, 2, "kingdom_buff_1", 3 * kDayMs},
    {2, 2, 1, "kingdom_buff_2", 20 * kHourMs},
    {3, 1, 3, "kingdom_buff_3", 6 * kDayMs},
};

void blessKingdom(Context& c) {
    Json buffs = Json::array();
    for (const KingdomBlessing& blessing : kBlessings) {
        const std::string id = std::to_string(blessing.id);
        const std::string type = std::to_string(blessing.type);
        buffs.push({{"id", blessing.id},
                    {"type", blessing.type},
                    {"type_name", "kingdom_buff_type_" + type},
                    {"type_tips", "kingdom_buff_type_tips_" + type},
                    {"icon", blessing.icon},
                    {"name", "kingdom_buff_name_" + id},
                    {"order", blessing.order},
                    {"time_start", c.now - kHourMs},
                    {"time_end", c.now + blessing.lastsMs}});
    }
    c.world("kingdoms")[kServerId]["buffs"] = buffs;
}

/// The buffs that have not ended yet: the blessings, and the king's.
void pushKingdomBuffs(Context& c) {
    Json active = kingpowers::runningBuffs(c, kServerId);
    const Json buffs = c.world("kingdoms")[kServerId]["buffs"];
    for (const Json& buff : buffs) {
        // A blessing is no king's gift: it costs no score, comes with no item and grants no effect of its own; it
        // lasts from its start to its end, in seconds.
        const int64_t seconds = (buff["time_end"].asInt() - buff["time_start"].asInt()) / kSecondMs;
        if (buff["time_end"].asInt() > c.now)
            active.push(Json{{"effects", ""}, {"cost", 0}, {"item_id", 0}, {"time", seconds}}.with(buff));
    }
    c.push("egkb", {{"buff_list", active}});
}

const Registration kKingdomNames({
    .name = "kingdom names",
    .commands = {{"ssn", setServerName}},
    .onNewWorld = blessKingdom,
    .onLoggedIn = pushKingdomBuffs,
});

}  // namespace

void kingdoms::tellBuffs(Context& c) { pushKingdomBuffs(c); }

std::string kingdoms::nameOf(Context& c, int32_t kingdom, const std::string& fallback) {
    const std::string given = c.world("kingdoms")[kingdom]["name"].asString();
    return given.empty() ? fallback : given;
}

}  // namespace sandbox
