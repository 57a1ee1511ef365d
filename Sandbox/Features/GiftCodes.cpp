// Gift codes: the operators' table of codes (Data/gift-codes.json), each redeemed once by each player for its rewards.
// A code is matched as it was typed.
//
// player["gift_codes"]: {"redeemed": the codes that the player has redeemed}.

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Items.h"

namespace sandbox {
namespace {

// The refusal codes, whose texts the client shows.
constexpr int32_t kNoSuchGiftCode = 138001;
constexpr int32_t kGiftCodeRedeemed = 138002;

Json redeemGiftCode(Context& c) {
    const std::string code = c.params["exchange_code"].asString();
    const Json codes = c.canned("gecr")["codes"];
    const Json& gift = codes[code];
    require(!code.empty() && !gift.isNull(), kNoSuchGiftCode);
    Json& redeemed = c.player["gift_codes"]["redeemed"];
    require(!redeemed.contains(code), kGiftCodeRedeemed);
    redeemed.push(code);
    for (const Json& item : gift["reward_content"]["item_array"].values())
        items::give(c, static_cast<int32_t>(item["id"].asInt()), item["nums"].asInt());
    items::pushBag(c);
    return gift.pick({"reward_content", "title", "tips"});
}

const Registration kGiftCodes({
    .name = "gift_codes",
    .commands = {{"gecr", redeemGiftCode}},
});

}  // namespace
}  // namespace sandbox
