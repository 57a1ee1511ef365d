// The image resources of the lord's marches: the animation skins of their attacks and of their defeats, the looks
// that the marches wear, the avatars that float over one march; and the gifts that a developed lord holds to send.
//
// player["skins"]: the id of each held skin (an "avatarhall" row of type 2, 3, 8 or 12) to its status, 0 held and 1
// worn. At most one skin of a type is worn; a march avatar is never worn, but set on a march. player["person_flag"]:
// the flag that the lord sets beside his name, a text; none while empty.

#include "Sandbox/Features/ProfileSkins.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/Lord.h"

namespace sandbox {
namespace {

constexpr int64_t kHeadImage = 1;
using skins::kDefeatSkin;
using skins::kMarchLook;
using skins::kMarchSkin;
constexpr int64_t kMarchAvatar = 12;
/// The kinds that are held as skins, and the items that grant them.
constexpr int64_t kSkinKinds[] = {kMarchSkin, kDefeatSkin, kMarchLook, kMarchAvatar};
constexpr int64_t kHeldSkin = 0;
constexpr int64_t kWornSkin = 1;
/// A "sir" field that leaves its part as it is.
constexpr int64_t kUnchanged = -1;
constexpr int32_t kNoSuchSkin = 121014;
constexpr int32_t kSkinHeldAlready = 121017;

/// A developed lord wears the eagle, the crowned skull and the lion guard, holds the vanguard, the griffin riders and
/// two march avatars, and has a gift box or two to send.
constexpr int32_t kDevelopedWornSkins[] = {2002, 3002, 8001};
constexpr int32_t kDevelopedHeldSkins[] = {2001, 8002, 12001, 12002};
constexpr int32_t kDevelopedGift = 1088001;
constexpr int64_t kDevelopedGifts = 3;

Json& skinsOf(Context& c) { return c.player["skins"]; }

bool isHeld(Context& c, int64_t id, int64_t type) {
    const Json& row = c.table("avatarhall")[id];
    return !row.isNull() && row["type"].asInt() == type && skinsOf(c).has(id);
}

/// The field of a request that names the skin to wear of each kind.
constexpr std::pair<int64_t, const char*> kWornFields[] = {
    {kMarchSkin, "attack_ani"}, {kDefeatSkin, "attack_win_ani"}, {kMarchLook, "march_image"}};

/// The lord's skins once he wears the skin of the type that the request names, or none for 0; nothing where it keeps
/// what is worn (-1, a type of no skin, or a march look taken off that he did not wear). A march look is taken off by
/// its id made negative.
std::optional<Json> skinsWorn(Context& c) {
    const int64_t type = c.params["type"].asInt();
    const auto field = std::ranges::find(kWornFields, type, &std::pair<int64_t, const char*>::first);
    if (field == std::end(kWornFields)) return std::nullopt;
    int64_t wanted = c.params[field->second].asInt(kUnchanged);
    if (wanted == kUnchanged) return std::nullopt;
    if (type == kMarchLook && wanted < 0) {
        require(isHeld(c, -wanted, type), kNoSuchSkin);
        if (skinsOf(c)[-wanted].asInt() != kWornSkin) return std::nullopt;
        wanted = 0;
    }
    if (wanted != 0) require(isHeld(c, wanted, type), kNoSuchSkin);
    Json worn = skinsOf(c);
    for (auto& [id, status] : worn.members()) {
        if (c.table("avatarhall")[id]["type"].asInt() == type) status = kHeldSkin;
    }
    if (wanted != 0) worn[wanted] = kWornSkin;
    return worn;
}

/// The flag that a request sets beside the lord's name; every request names it, and one that leaves it as it is names
/// it empty.
std::string flagAsked(Context& c) { return c.params["person_flag"].asString(); }

/// The lord's head that a request of the head's type asks for.
int64_t headAsked(Context& c) { return c.params["head"].asInt(); }

/// Sets the image resources: the lord's head and frame ("head", with "use_custom_head" 1 for the uploaded picture),
/// the march skin ("attack_ani") or the defeat skin ("attack_win_ani"), and then tells the client what it holds.
Json setImageResources(Context& c) {
    if (const std::string flag = flagAsked(c); !flag.empty()) c.player["person_flag"] = flag;
    if (c.params["type"].asInt() == kHeadImage)
        lord::changeLook(c, headAsked(c), c.params["use_custom_head"].asInt() == 1);
    if (std::optional<Json> worn = skinsWorn(c)) skinsOf(c) = std::move(*worn);
    c.push("egir", {{"image_resources_list", skins::imageResources(c)}});
    return Json::object();
}

void developSkins(Context& c) {
    for (int32_t id : kDevelopedHeldSkins) skinsOf(c)[id] = kHeldSkin;
    for (int32_t id : kDevelopedWornSkins) skinsOf(c)[id] = kWornSkin;
    items::give(c, kDevelopedGift, kDevelopedGifts);
}

const Registration kSkins({
    .name = "skins",
    .commands = {{"sir", setImageResources}},
    // The look that a request leaves: the head of the head's type, the skins as the skin asked for is worn, the flag.
    .gifts = {{"sir",
               [](Context& c) {
                   Json dues = Json::array();
                   if (const std::string flag = flagAsked(c); !flag.empty())
                       dues.push(stateDue("player.person_flag", flag));
                   if (c.params["type"].asInt() == kHeadImage) {
                       dues.push(stateDue("player.lord.head", headAsked(c)));
                       dues.push(stateDue("player.user.head", headAsked(c)));
                   }
                   if (const std::optional<Json> worn = skinsWorn(c)) dues.push(stateDue("player.skins", *worn));
                   return dues;
               }}},
    .onDevelop = developSkins,
});

}  // namespace

Json skins::imageResources(Context& c) {
    Json list = Json::array();
    // Each is held for good: it ends at 0, never.
    for (const auto& [id, status] : skinsOf(c).members())
        list.push({{"id", Json(id).asInt()}, {"status", status}, {"end_time", 0}});
    // The portraits and frames bought in the hall are held as well.
    for (const Json& id : c.player["avatars"]) list.push({{"id", id.asInt()}, {"status", kHeldSkin}, {"end_time", 0}});
    return list;
}

void skins::grantFromItem(Context& c, int32_t itemId) {
    bool skinsItem = false;
    bool granted = false;
    for (const Json& row : c.table("avatarhall")) {
        const bool skin = std::ranges::find(kSkinKinds, row["type"].asInt()) != std::end(kSkinKinds);
        if (!skin || row["item"].asInt() != itemId) continue;
        skinsItem = true;
        if (skinsOf(c).has(row["id"].asInt())) continue;
        skinsOf(c)[row["id"].asInt()] = kHeldSkin;
        granted = true;
    }
    // An item of skins that the lord holds all gives nothing, and stays in the bag.
    require(!skinsItem || granted, kSkinHeldAlready);
    if (granted) c.push("egir", {{"image_resources_list", imageResources(c)}});
}

int32_t skins::worn(Context& c, int64_t type) {
    for (const auto& [id, status] : skinsOf(c).members()) {
        const int64_t skin = Json(id).asInt();
        if (status.asInt() == kWornSkin && c.table("avatarhall")[skin]["type"].asInt() == type)
            return static_cast<int32_t>(skin);
    }
    return 0;
}

bool skins::holdsMarchAvatar(Context& c, int64_t id) { return isHeld(c, id, kMarchAvatar); }

std::string skins::personFlag(Context& c) { return std::as_const(c.player)["person_flag"].asString(); }

}  // namespace sandbox
