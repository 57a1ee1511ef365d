// The animation skins of the lord's marches and of their defeats, and the gifts that a developed lord holds to send.
//
// player["skins"]: the id of each held skin (an "avatarhall" row of type 2 or 3) to its status, 0 held and 1 worn.
// At most one skin of a type is worn.

#include "Sandbox/Features/ProfileSkins.h"

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/Lord.h"

namespace sandbox {
namespace {

constexpr int64_t kHeadImage = 1;
constexpr int64_t kMarchSkin = 2;
constexpr int64_t kDefeatSkin = 3;
constexpr int64_t kHeldSkin = 0;
constexpr int64_t kWornSkin = 1;
/// A "sir" field that leaves its part as it is.
constexpr int64_t kUnchanged = -1;
constexpr int32_t kNoSuchSkin = 131001;

/// A developed lord wears the eagle, holds the vanguard, and has a gift box or two to send.
constexpr int32_t kDevelopedWornSkin = 2002;
constexpr int32_t kDevelopedHeldSkin = 2001;
constexpr int32_t kDevelopedGift = 1088001;
constexpr int64_t kDevelopedGifts = 3;

Json& skinsOf(Context& c) { return c.player["skins"]; }

/// Wears the skin of the type that the field names, or none for 0; -1 keeps what is worn.
void wear(Context& c, int64_t type, const Json& field) {
    const int64_t wanted = field.asInt(kUnchanged);
    if (wanted == kUnchanged) return;
    if (wanted != 0) {
        const Json& row = c.table("avatarhall")[wanted];
        require(!row.isNull() && row["type"].asInt() == type && skinsOf(c).has(wanted), kNoSuchSkin);
    }
    for (auto& [id, status] : skinsOf(c).members()) {
        if (c.table("avatarhall")[id]["type"].asInt() == type) status = kHeldSkin;
    }
    if (wanted != 0) skinsOf(c)[wanted] = kWornSkin;
}

/// Sets the image resources: the lord's head and frame ("head", with "use_custom_head" 1 for the uploaded picture),
/// the march skin ("attack_ani") or the defeat skin ("attack_win_ani"), and then tells the client what it holds.
Json setImageResources(Context& c) {
    const int64_t type = c.params["type"].asInt();
    if (type == kHeadImage) lord::changeLook(c, c.params["head"].asInt(), c.params["use_custom_head"].asInt() == 1);
    if (type == kMarchSkin) wear(c, kMarchSkin, c.params["attack_ani"]);
    if (type == kDefeatSkin) wear(c, kDefeatSkin, c.params["attack_win_ani"]);
    c.push("egir", {{"image_resources_list", skins::imageResources(c)}});
    return Json::object();
}

void developSkins(Context& c) {
    skinsOf(c)[kDevelopedHeldSkin] = kHeldSkin;
    skinsOf(c)[kDevelopedWornSkin] = kWornSkin;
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
    for (const auto& [id, status] : skinsOf(c).members()) list.push({{"id", Json(id).asInt()}, {"status", status}});
    // The portraits and frames bought in the hall are held as well.
    for (const Json& id : c.player["avatars"]) list.push({{"id", id.asInt()}, {"status", kHeldSkin}});
    return list;
}

void skins::grantFromItem(Context& c, int32_t itemId) {
    bool granted = false;
    for (const Json& row : c.table("avatarhall")) {
        const int64_t type = row["type"].asInt();
        if ((type != kMarchSkin && type != kDefeatSkin) || row["item"].asInt() != itemId) continue;
        if (!skinsOf(c).has(row["id"].asInt())) skinsOf(c)[row["id"].asInt()] = kHeldSkin;
        granted = true;
    }
    if (granted) c.push("egir", {{"image_resources_list", imageResources(c)}});
}

}  // namespace sandbox
