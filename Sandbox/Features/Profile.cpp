// The player's own side of the account: server-side settings, the tutorial's progress, and signed mini-game results.
//
// player["settings"]: each setting as the client last sent it, by its key.
// player["user"]["guide"]: the last tutorial step passed.
// player["trigger_guides"]: {"guide", "nums"} for each triggered guide, and how often it has been through it.

#include <fmt/format.h>

#include "Sandbox/Digest.h"
#include "Sandbox/Feature.h"
#include "Secrets.h"

namespace sandbox {
namespace {

constexpr int32_t kBadSignature = 2;

/// The reply names the setting that changed, so that the client can tell which one it was.
Json setting(Context& c) {
    for (const auto& [key, value] : c.params.members()) c.player["settings"][key] = value;
    return c.params;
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

/// A puzzle result counts only with the game's signature over the level, the time taken and the moment.
Json puzzleResult(Context& c) {
    const std::string signedText =
        fmt::format("k={}&ps={}&pt={}&t={}", secrets::kPuzzleSecret, c.params["puzzle_select_id"].asInt(),
                    c.params["pass_time"].asInt(), c.params["timestamp"].asInt());
    require(isSameSecret(md5Hex(signedText), c.params["s"].asString()), kBadSignature);
    return c.canned("pgr");
}

const Registration kProfile({
    .name = "profile",
    .commands =
        {
            {"setting", setting},
            {"ugsu", guideStep},
            {"utgsu", triggerGuideStep},
            {"pgr", puzzleResult},
        },
});

}  // namespace
}  // namespace sandbox
