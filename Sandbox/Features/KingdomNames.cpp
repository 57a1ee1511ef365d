// The kingdoms' names and buffs: the name that a kingdom's ruler gives it, checked while it is typed, and the buffs
// that the kingdom enjoys, its king's and the blessings of the wonders that it holds, which every player hears of on
// logging in and as they change.
//
// world("kingdoms")[id]["name"]: the name that the ruler gave, and "name_timestamp" when it may change again;
// player["kingdom_blessings"]: what the blessings of the lord's kingdom depended on when he was last told its buffs.
// The blessings themselves are the wonders' state: whoever holds a wonder of the kingdom blesses it.

#include "Sandbox/Features/KingdomNames.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Effects.h"
#include "Sandbox/Features/KingPowers.h"
#include "Sandbox/Features/Kingdoms.h"
#include "Sandbox/Features/Strongholds.h"
#include "Sandbox/Features/Wonders.h"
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

/// The name that a request gives a kingdom, and until when the kingdom keeps it once given.
struct KingdomRename {
    int32_t kingdom = 0;
    std::string name;
    int64_t until = 0;
};

KingdomRename renameAsked(Context& c) {
    const auto kingdom = static_cast<int32_t>(c.params["server_id"].asInt(kServerId));
    require(std::ranges::find(world::kKingdoms, kingdom) != std::end(world::kKingdoms), kNoSuchKingdomToName);
    return {kingdom, trimmedKingdomName(c.params["server_name"].asString()), c.now + kRenameCooldownMs};
}

/// "check" asks whether the name would do; otherwise the kingdom's ruler renames it. The reply echoes both.
Json setServerName(Context& c) {
    const KingdomRename asked = renameAsked(c);
    const int32_t kingdom = asked.kingdom;
    const bool check = c.params["check"].asBool();
    const std::string& name = asked.name;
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
    c.world("kingdoms")[kingdom]["name_timestamp"] = asked.until;
    reply["flag"] = true;
    reply["kingdom_name_timestamp"] = asked.until;
    return reply;
}

/// The kind of the kingdom's buffs that the wonders' blessings are, as the buffs' window groups and names them.
constexpr int32_t kBlessingType = 1;

/// A wonder of the kingdom that an alliance holds, with what holds it; its garrison alone holds nothing.
struct HeldWonder {
    const Json* wonder;
    const strongholds::Stronghold* kind;
    world::Place place;
    std::string holder;
};

/// Every wonder of the kingdom that an alliance holds, in the order of the wonders' table. The Capital is the kingdom
/// city, and held as that is.
std::vector<HeldWonder> heldWonders(Context& c, int32_t kingdom) {
    std::vector<HeldWonder> held;
    for (const Json& wonder : c.table("wonder_battle")) {
        const world::Place place = wonders::placeOf(kingdom, wonder);
        const strongholds::Stronghold* kind = strongholds::at(c, place);
        if (kind == nullptr) continue;
        // The Capital stands on the side of the alliance that the kingdom's record names: the king's at peace, at war
        // the one that holds the city now.
        const std::string holder = place == kingdomcity::placeOf(kingdom) ? kingdomcity::holderOf(c, kingdom)
                                                                          : strongholds::holderOf(c, *kind, place);
        if (!holder.empty() && !std::as_const(c.world("alliances"))[holder].isNull())
            held.push_back({&wonder, kind, place, holder});
    }
    return held;
}

/// What the kingdom's blessings depend on: which alliance holds each of its wonders, until when, and whether that
/// time has come.
Json blessingsRead(Context& c) {
    Json read = Json::array();
    for (const HeldWonder& held : heldWonders(c, world::cityOf(c).serverId)) {
        const int64_t until = held.kind->until(c, held.place);
        read.push(Json::array({(*held.wonder)["id"], held.holder, until, until > c.now}));
    }
    return read;
}

/// The wonders that the kingdom holds bless every lord of it with their kingdom buffs for as long as they are held:
/// each blessing, as the buffs' window lists it, from when the wonder was taken (or the world was made) to the end of
/// its holders' round, its close, or while it is closed, the start of its next round.
Json blessingsOf(Context& c, int32_t kingdom) {
    Json blessings = Json::array();
    for (const HeldWonder& held : heldWonders(c, kingdom)) {
        const Json& wonder = *held.wonder;
        const Json& buff = c.table("kingdombuff")[wonder["kingdom_buff"].asString()];
        if (buff.isNull()) continue;
        const int64_t since = std::as_const(held.kind->record(c, held.place))["since"].asInt();
        const int64_t start = since > 0 ? since : c.world("created").asInt(c.now);
        int64_t end = held.kind->until(c, held.place);
        if (end <= c.now) end = wonders::tileState(c, kingdom, wonder)["wonder_status_time"].asInt();
        const std::string id = buff["id"].asString();
        const std::string type = std::to_string(kBlessingType);
        blessings.push({{"id", buff["id"].asInt()},
                        {"type", kBlessingType},
                        {"type_name", "kingdom_buff_type_" + type},
                        {"type_tips", "kingdom_buff_type_tips_" + type},
                        {"icon", "kingdom_buff_" + id},
                        {"name", "kingdom_buff_name_" + id},
                        {"order", wonder["order"].asInt()},
                        {"effects", buff["effects"].asString()},
                        {"cost", 0},
                        {"item_id", 0},
                        {"time", (end - start) / kSecondMs},
                        {"time_start", start},
                        {"time_end", end}});
    }
    return blessings;
}

/// Every lord of the kingdom enjoys what the blessings of its wonders grant while they are held.
effects::Amounts blessingGrants(Context& c) {
    effects::Amounts amounts;
    for (const HeldWonder& held : heldWonders(c, world::cityOf(c).serverId)) {
        const Json& buff = c.table("kingdombuff")[(*held.wonder)["kingdom_buff"].asString()];
        if (!buff.isNull()) effects::addCell(amounts, buff["effects"]);
    }
    return amounts;
}

const effects::SourceRegistration kBlessingGrants("kingdom", blessingGrants, blessingsRead);

/// The buffs of the lord's kingdom now: the king's, and the blessings of its wonders. The lord is told them as he
/// logs in, and again whenever a wonder of his kingdom changes hands or its holders' round turns.
void pushKingdomBuffs(Context& c) {
    const int32_t kingdom = world::cityOf(c).serverId;
    Json active = kingpowers::runningBuffs(c, kingdom);
    for (const Json& blessing : blessingsOf(c, kingdom)) active.push(blessing);
    c.push("egkb", {{"buff_list", active}});
    c.player["kingdom_blessings"] = blessingsRead(c);
}

void followBlessings(Context& c) {
    if (c.isOnline() && !(std::as_const(c.player)["kingdom_blessings"] == blessingsRead(c))) pushKingdomBuffs(c);
}

const Registration kKingdomNames({
    .name = "kingdom names",
    .commands = {{"ssn", setServerName}},
    // What a renaming takes of the kingdom score; a check and the name that the kingdom has already take nothing.
    .prices = {{"ssn",
                [](Context& c) {
                    const KingdomRename asked = renameAsked(c);
                    if (c.params["check"].asBool() || asked.name == kingdoms::nameOf(c, asked.kingdom, ""))
                        return Json();
                    return kingpowers::scorePrice(asked.kingdom, kingpowers::renameCost());
                }}},
    // The name that a renaming leaves in the kingdom's record, and until when; a check and the name that the kingdom
    // has already leave it as it was.
    .gifts = {{"ssn",
               [](Context& c) {
                   const KingdomRename asked = renameAsked(c);
                   if (c.params["check"].asBool() || asked.name == kingdoms::nameOf(c, asked.kingdom, ""))
                       return Json();
                   const std::string kingdom = "world/kingdoms." + std::to_string(asked.kingdom) + ".";
                   return Json::array(
                       {stateDue(kingdom + "name", asked.name), stateDue(kingdom + "name_timestamp", asked.until)});
               }}},
    .onTimePassed = followBlessings,
    .onLoggedIn = pushKingdomBuffs,
});

}  // namespace

void kingdoms::tellBuffs(Context& c) { pushKingdomBuffs(c); }

std::string kingdoms::nameOf(Context& c, int32_t kingdom, const std::string& fallback) {
    const std::string given = c.world("kingdoms")[kingdom]["name"].asString();
    return given.empty() ? fallback : given;
}

}  // namespace sandbox
