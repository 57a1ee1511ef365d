// The player's own side of the account: server-side settings and the tutorial's progress.
//
// player["settings"]: each setting as the client last sent it, by its key ("translate" gathers the languages sent one
// by one); the join gives back those that the client keeps in "game_switch". player["user"]["guide"]: the last tutorial
// step passed; a developed city's lord has passed the new player's steps. player["trigger_guides"]: {"guide", "nums"}
// for each triggered guide, and how often it has been through it. player["user"]["provision"]: the consents to the
// terms of use and to the privacy policy, "1" (given) or "0" each;
// ["provision_open"]: whether the game asks for them, as it does of a developed city's lord.
// player["user"]["ab_plan"]: the test group, "a" or "b", whose variant of each feature the pushed "ab_plan" rows name;
// a developed city's lord is in group "a", which has the city's errands.
// player["settings"]["language"]: the language the player chose, one of the table "lang"; the server status tells
// it to the device on which he last logged in, so that the game starts in it.

#include "Sandbox/Features/Profile.h"

#include <algorithm>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Account.h"
#include "Sandbox/Game.h"
#include "Sandbox/Text.h"

namespace sandbox {
namespace {

constexpr int32_t kUnknownSetting = 125001;
constexpr int32_t kBadSetting = 125002;

/// The kinds of value of the settings that the game keeps on the server.
enum class SettingKind {
    /// 1 or 0, or true or false.
    kSwitch,
    /// The switches of the notifications, by their numbers.
    kSwitches,
    /// The switch of translation of each language, by its code.
    kLanguageSwitches,
    /// A language of the table "lang".
    kLanguage,
};
const std::pair<const char*, SettingKind> kSettings[] = {
    {"push", SettingKind::kSwitches},
    {"block_word", SettingKind::kSwitch},
    {"annual_user_rank", SettingKind::kSwitch},
    {"alliance_member_pos", SettingKind::kSwitch},
    {"show_event_reached_pop", SettingKind::kSwitch},
    {"create_alliance_gift", SettingKind::kSwitch},
    {"translate", SettingKind::kLanguageSwitches},
    {"language", SettingKind::kLanguage},
    {"item_auto_use", SettingKind::kSwitch},
};
/// More switches than the game has notifications or languages.
constexpr size_t kMostSwitches = 64;
constexpr size_t kLongestLanguageCode = 16;

bool isSwitch(const Json& value) { return value.isNumber() || value == Json(true) || value == Json(false); }

bool fits(Context& c, SettingKind kind, const Json& value) {
    switch (kind) {
        case SettingKind::kSwitch: return isSwitch(value);
        case SettingKind::kSwitches:
            return value.isArray() && value.size() <= kMostSwitches && std::ranges::all_of(value, isSwitch);
        case SettingKind::kLanguageSwitches: {
            if (!value.isObject()) return false;
            const Json& held = std::as_const(c.player)["settings"]["translate"];
            size_t count = held.isObject() ? held.size() : 0;
            for (const auto& [language, on] : value.members()) {
                if (!isTyped(Json(language), kLongestLanguageCode, Typed::kName) || !isSwitch(on)) return false;
                if (!held.isObject() || !held.has(language)) ++count;
            }
            return count <= kMostSwitches;
        }
        case SettingKind::kLanguage: return value.isString() && !c.table("lang").find({{"version", value}}).isNull();
    }
    return false;
}

/// The reply names the setting that changed, so that the client can tell which one it was.
Json setting(Context& c) {
    for (const auto& [key, value] : c.params.members()) {
        const auto known =
            std::ranges::find(kSettings, key, [](const auto& entry) { return std::string(entry.first); });
        require(known != std::end(kSettings), kUnknownSetting);
        require(fits(c, known->second, value), kBadSetting);
    }
    Json& settings = c.player["settings"];
    for (const auto& [key, value] : c.params.members()) {
        // The switches of translation come one language at a time.
        if (key == "translate" && value.isObject() && settings[key].isObject()) {
            settings[key].merge(value);
        } else {
            settings[key] = value;
        }
    }
    // A reply of its own, which the server's stamps ("response_status") go into, not the request.
    Json reply = Json::object();
    for (const auto& [key, value] : c.params.members()) reply[key] = value;
    return reply;
}

/// The switches that the client keeps from the join ("game_switch") and the marks of the triggered guides, as the
/// player last set them.
void joinSwitches(Context& c, Json& reply) {
    const Json& settings = c.player["settings"];
    // Until the player sets one, the chat is not filtered, no language is translated and gifts hide their givers.
    Json switches{{"translate", Json::object()}, {"block_word", 0}, {"create_alliance_gift", 0}};
    for (const char* key : {"push", "translate", "block_word", "create_alliance_gift"}) {
        if (settings.has(key)) switches[key] = settings[key];
    }
    reply["user"]["game_switch"] = std::move(switches);
    // The lord is in no test group that the client tells apart by number: his group is the variant of "ab_plan".
    reply["user"]["ab_test"] = Json::array();
    reply["trigger_guide_list"] =
        c.player["trigger_guides"].isArray() ? c.player["trigger_guides"] : Json(Json::array());
}

/// What the server status tells the device that asks: the language of its player, once he chose one; until then each
/// language that the game offers, for a device of that language ("en,en;de,de"), so that a new player's game starts
/// in his device's language, and in English on a device of any other.
Json statusOfDevice(Context& c) {
    const std::string uid = account::findByDevice(c, c.params["device"].asString());
    if (!uid.empty() && c.hasPlayer(uid)) {
        const Json& language = c.as(uid).player["settings"]["language"];
        if (language.isString()) return {{"language", language}};
    }
    std::string offered;
    for (const Json& row : c.table("lang")) {
        const std::string code = row["version"].asString();
        offered += (offered.empty() ? "" : ";") + code + "," + code;
    }
    return {{"language", offered}};
}

Json guideStep(Context& c) {
    c.player["user"]["guide"] = c.params["guide"].asInt();
    return {{"guide", c.player["user"]["guide"]}};
}

Json triggerGuideStep(Context& c) {
    Json& marks = c.player["trigger_guides"];
    if (!marks.isArray()) marks = Json::array();
    const int64_t guide = c.params["guide"].asInt();
    Json* mark = marks.find("guide", guide);
    if (!mark) mark = &marks.push({{"guide", guide}, {"nums", 0}});
    (*mark)["nums"] = (*mark)["nums"].asInt() + 1;
    return {{"trigger_guide_list", marks}};
}

/// The consents of a lord who has given neither.
constexpr const char* kNoConsent = "00";

Json updateProvision(Context& c) {
    const std::string provision = c.params["provision"].asString();
    require(provision.size() == 2 && provision.find_first_not_of("01") == std::string::npos);
    c.player["user"]["provision"] = provision;
    return {{"provision", provision}};
}

/// A new lord has consented to nothing yet.
void createProfile(Context& c) { c.player["user"]["provision"] = kNoConsent; }

/// A developed city's lord is past the new player's tutorial, the step saved its last, and is in a test group.
void developProfile(Context& c) {
    const Json& last = c.table("tutorialx").find({{"command", "newend"}});
    if (!last.isNull()) c.player["user"]["guide"] = last["id"];
    c.player["user"]["provision_open"] = true;
    c.player["user"]["ab_plan"] = "a";
}

const Registration kProfile({
    .name = "profile",
    .commands =
        {
            {"setting", setting},
            {"ugsu", guideStep},
            {"utgsu", triggerGuideStep},
            {"sp", updateProvision},
        },
    .pages = {{kStatusPath, statusOfDevice}},
    .onNewPlayer = createProfile,
    .onDevelop = developProfile,
    .onJoin = joinSwitches,
});

}  // namespace

bool preferences::showsPosition(const Context& lord) {
    const Json& shown = std::as_const(lord.player)["settings"]["alliance_member_pos"];
    return shown.isNull() || shown.asBool();
}

}  // namespace sandbox
