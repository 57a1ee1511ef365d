// The players whom an alliance's officers may invite: the lords of the realm without an alliance, a page at a time.
//
// Owns no state: it reads the players' "user" and their alliances.

#include <algorithm>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Alliance.h"

namespace sandbox {
namespace {

constexpr int64_t kRecruitsPerPage = 10;
constexpr int32_t kRecruitingNoAlliance = 120002;

/// "gpipl": a page of the lords without an alliance, as the player search lists them.
Json possibleRecruits(Context& c) {
    require(!alliance::allianceOf(c).empty(), kRecruitingNoAlliance);
    const int64_t page = std::max<int64_t>(0, c.params["page"].asInt());
    Json list = Json::array();
    int64_t index = 0;
    for (const std::string& uid : c.getPlayerIds()) {
        if (uid == c.uid) continue;
        Context lord = c.as(uid);
        if (!alliance::allianceOf(lord).empty()) continue;
        if (index++ < page * kRecruitsPerPage || static_cast<int64_t>(list.size()) >= kRecruitsPerPage) continue;
        const Json& user = lord.player["user"];
        list.push({{"user_id", uid},
                   {"nickname", user["nickname"]},
                   {"headlines", user["headlines"].asString()},
                   {"alliance_id", ""},
                   {"alliance_shortname", ""},
                   {"head", user["head"].asInt()},
                   {"stronghold_lv", user["stronghold_lv"].asInt(1)},
                   {"power", user["power"].asInt()},
                   {"kills", user["kills"].asInt()},
                   {"invited_id", 0}});
    }
    return {{"list", list}, {"page", page}};
}

const Registration kAllianceRecruiting({
    .name = "alliance_recruiting",
    .commands = {{"gpipl", possibleRecruits}},
});

}  // namespace
}  // namespace sandbox
