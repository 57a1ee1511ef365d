// The image resources of the lord's marches: the animation skins of their attacks and of their defeats, the looks
// that the marches wear, the avatars that float over one march; and the gifts that a developed lord holds to send.
//
// player["skins"]: the id of each held skin (an "avatarhall" row of type 2, 3, 8 or 12) to its status, 0 held and 1
// worn. At most one skin of a type is worn; a march avatar is never worn, but set on a march. player["person_flag"]:
// the flag that the lord sets beside his name, a text; none while empty.

#include "Sandbox/Features/ProfileSkins.h"

#include <algorithm>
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

/// Wears the skin of the type that the field names, or none for 0; -1 keeps what is worn. A march look is taken off
/// by its id made negative.
void wear(Context& c, int64_t type, const Json& field) {
    int64_t wanted = field.asInt(kUnchanged);
    if (wanted == kUnchanged) return;
    if (type == kMarchLook && wanted < 0) {
        require(isHeld(c, -wanted, type), kNoSuchSkin);
        if (skinsOf(c)[-wanted].asInt() != kWornSkin) return;
        wanted = 0;
    }
    if (wanted != 0) require(isHeld(c, wanted, type), kNoSuchSkin);
    for (auto& [id, status] : skinsOf(c).members()) {
        if (c.table("avatarhall")[id]["type"].asInt() == type) status = kHeldSkin;
    }
    if (wanted != 0) skinsOf(c)[wanted] = kWornSkin;
}

/// Sets the image resources: the lord's head and frame ("head", with "use_custom_head" 1 for the uploaded picture),
/// the march skin ("attack_ani") or the defeat skin ("attack_win_ani"), and then tells the client what it holds.
Json setImageResources(Context& c) {
    const int64_t type = c.params["type"].asInt();
    // Every request names the flag; one that leaves it as it is names it empty.
    if (const std::string flag = c.params["person_flag"].asString(); !flag.empty()) c.player["person_flag"] = flag;
    if (type == kHeadImage) lord::changeLook(c, c.params["head"].asInt(), c.params["use_custom_head"].asInt() == 1);
    if (type == kMarchSkin) wear(c, kMarchSkin, c.params["attack_ani"]);
    if (type == kDefeatSkin) wear(c, kDefeatSkin, c.params["attack_win_ani"]);
    if (type == kMarchLook) wear(c, kMarchLook, c.params["march_image"]);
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
    bool granted = false;
    for (const Json& row : c.table("avatarhall")) {
        const bool skin = std::ranges::find(kSkinKinds, row["type"].asInt()) != std::end(kSkinKinds);
        if (!skin || row["item"].asInt() != itemId) continue;
        if (!skinsOf(c).has(row["id"].asInt())) skinsOf(c)[row["id"].asInt()] = kHeldSkin;
        granted = true;
    }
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
