// The alliance gifts: when a member buys, every other member of the alliance gets a gift, which opens for an item or
// alliance points before it expires, and stays listed until the member clears it. Members whom nobody plays shop now
// and then, so that an alliance's gifts keep coming.
//
// player["alliance_gifts"]: {"gifts": the player's gifts, oldest first, each {"id", "gift_id", "gift_type",
// "expire_time" (s), "status" (0 unopened, 1 opened, 2 expired), "gift_content", "sender_uid", "sender_name" (the
// name that he bore then), "reward_content"}}.
// world("alliance_gifts"): by alliance id, {"level", "exp", "next_purchase" (ms), "opened" (the gifts that its members
// have opened)}.

#include "Sandbox/Features/AllianceGifts.h"

#include <algorithm>
#include <utility>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/Tips.h"

namespace sandbox {
namespace {

constexpr int64_t kGiftsPerPage = 10;
constexpr int64_t kGiftLifeSeconds = 24 * 3600;
constexpr int64_t kGiftLevelMax = 10;
/// How often a member whom nobody plays buys something for the alliance.
constexpr int64_t kAllyPurchaseMs = 15 * 60 * kSecondMs;
/// How many gifts one open-all opens.
constexpr int64_t kGiftBatch = 5;
/// The sender of a gift whose giver does not show his name: the text "A member's purchase".
constexpr char kUnnamedSender[] = "135187";
/// Each gift type's reward, in turn: a speed-up of growing length, and alliance contribution and points.
constexpr int32_t kGiftSpeedUps[] = {1010101, 1010102, 1010103, 1010104, 1010105};

// Refusal codes
constexpr int32_t kGiftNoAlliance = 120002;
constexpr int32_t kGiftUnknown = 120012;
constexpr int32_t kGiftOpened = 120014;
constexpr int32_t kGiftExpired = 120030;

Json& giftList(Context& c) {
    Json& gifts = c.player["alliance_gifts"]["gifts"];
    if (!gifts.isArray()) gifts = Json::array();
    return gifts;
}

int64_t unopenedCount(Context& c) {
    return std::ranges::count_if(giftList(c), [](const Json& gift) { return gift["status"].asInt() == 0; });
}

/// The main screen counts the gifts that the player has yet to open, and is told of them as they come and go.
void tellGiftCount(Context& c) { tips::recount(c); }

/// The gifts that wait to be opened, those that have not expired by now.
Json giftCount(Context& c) {
    if (alliance::allianceOf(c).empty()) return 0;
    const Json& gifts = std::as_const(c.player)["alliance_gifts"]["gifts"];
    return std::ranges::count_if(gifts, [&](const Json& gift) {
        return gift["status"].asInt() == 0 && gift["expire_time"].asInt() > c.nowSeconds();
    });
}

const tips::Counters kGiftCounters({{"alliance_gift_nums", giftCount}});

/// An alliance's gift level starts where its record puts it, the first level for one founded by a player.
int64_t foundingLevel(Context& c, const std::string& allianceId) {
    return std::max<int64_t>(std::as_const(c.world("alliances"))[allianceId]["gift_level"].asInt(), 1);
}

Json& giftLevel(Context& c, const std::string& allianceId) {
    Json& level = c.world("alliance_gifts")[allianceId];
    if (level["level"].asInt() < 1) {
        level.merge({{"level", foundingLevel(c, allianceId)}, {"exp", 0}, {"next_purchase", c.now}});
    }
    return level;
}

int64_t expForLevel(int64_t level) { return 500 * level; }

std::string requireGiftAlliance(Context& c) {
    const std::string id = alliance::allianceOf(c);
    require(!id.empty(), kGiftNoAlliance);
    return id;
}

/// Expired gifts turn to status 2.
void expireGifts(Context& c) {
    for (Json& gift : giftList(c)) {
        if (gift["status"].asInt() == 0 && gift["expire_time"].asInt() <= c.nowSeconds()) gift["status"] = 2;
    }
}

Json levelFields(Context& c, const std::string& allianceId) {
    const Json& level = giftLevel(c, allianceId);
    return {{"alliance_gift_level", level["level"]},
            {"alliance_gift_level_max", kGiftLevelMax},
            {"alliance_gift_exp", level["exp"]},
            {"alliance_gift_exp_max", expForLevel(level["level"].asInt())},
            // What one open-all opens now: none where no gift waits, so that its button is offered only then.
            {"batch_num", std::min(unopenedCount(c), kGiftBatch)},
            {"push", 0}};
}

/// A gift as its row shows it, naming its sender as he is called now.
Json giftShown(Context& c, Json gift) {
    gift["sender_name"] = alliance::lordName(c, gift["sender_uid"].asString(), gift["sender_name"]);
    return gift;
}

/// A page of the player's gifts, newest first, with the alliance's gift level.
Json giftPage(Context& c, int64_t page) {
    const std::string allianceId = requireGiftAlliance(c);
    expireGifts(c);
    const Json all = giftList(c);
    const int64_t count = static_cast<int64_t>(all.size());
    Json list = Json::array();
    for (int64_t i = count - 1 - page * kGiftsPerPage; i >= 0 && static_cast<int64_t>(list.size()) < kGiftsPerPage; --i)
        list.push(giftShown(c, all.at(static_cast<size_t>(i))));
    return levelFields(c, allianceId)
        .merge({{"list", list}, {"page", page}, {"per_page_limit", kGiftsPerPage}, {"item_count", count}});
}

Json listGifts(Context& c) { return giftPage(c, std::max<int64_t>(0, c.params["page"].asInt())); }

/// Opens one gift: its item goes to the bag, its loyalty to the member and its points to the alliance's shop, and
/// its experience to the alliance.
void openGift(Context& c, Json& gift, const std::string& allianceId) {
    gift["status"] = 1;
    const Json& reward = gift["reward_content"];
    for (const Json& item : reward["item_array"])
        items::give(c, static_cast<int32_t>(item["id"].asInt()), item["nums"].asInt());
    alliance::giveLoyalty(c, reward["alliance_contribution"].asInt());
    Json& points = alliance::ownAlliance(c)["points"];
    points = points.asInt() + reward["alliance_point"].asInt();
    Json& level = giftLevel(c, allianceId);
    level["opened"] = level["opened"].asInt() + 1;
    level["exp"] = level["exp"].asInt() + 10 * (int64_t{1} << std::clamp<int64_t>(gift["gift_type"].asInt(), 1, 5));
    while (level["level"].asInt() < kGiftLevelMax && level["exp"].asInt() >= expForLevel(level["level"].asInt())) {
        level["exp"] = level["exp"].asInt() - expForLevel(level["level"].asInt());
        level["level"] = level["level"].asInt() + 1;
    }
}

/// After gifts are opened the player hears of the alliance and of the gifts left, and the main screen refreshes what
/// it shows of them, the alliance's home too. A new gift level reaches every member who plays now.
void tellGiftLevel(Context& c, const std::string& allianceId, int64_t levelBefore) {
    alliance::tell(c);
    tellGiftCount(c);
    if (giftLevel(c, allianceId)["level"].asInt() == levelBefore) return;
    for (const std::string& uid : alliance::membersOf(c, allianceId)) {
        if (uid == c.uid) continue;
        Context member = c.as(uid);
        if (!member.isOnline()) continue;
        alliance::tell(member);
        member.push("pmui");
    }
}

/// "agr": one gift by id ("batch_num" 0), or the batch of the oldest unopened ones ("batch_num" 1, id 0). The reply
/// tells of the last opened.
Json claimGift(Context& c) {
    const std::string allianceId = requireGiftAlliance(c);
    expireGifts(c);
    const int64_t levelBefore = giftLevel(c, allianceId)["level"].asInt();
    const int64_t id = c.params["giftid"].asInt();
    Json opened;
    if (c.params["batch_num"].asInt() == 0) {
        Json* gift = giftList(c).find("id", id);
        require(gift != nullptr, kGiftUnknown);
        // One that expired while its row was shown is refused as expired, not as opened.
        require((*gift)["status"].asInt() != 2, kGiftExpired);
        require((*gift)["status"].asInt() == 0, kGiftOpened);
        openGift(c, *gift, allianceId);
        opened = *gift;
    } else {
        int64_t left = kGiftBatch;
        for (Json& gift : giftList(c)) {
            if (left == 0 || gift["status"].asInt() != 0) continue;
            openGift(c, gift, allianceId);
            opened = gift;
            --left;
        }
        require(!opened.isNull(), kGiftUnknown);
    }
    items::pushBag(c);
    tellGiftLevel(c, allianceId, levelBefore);
    return levelFields(c, allianceId).merge({{"gift_item", giftShown(c, opened)}});
}

/// "cag": mode 1 clears every gift that is no longer unopened, mode 0 the one of the id.
Json clearGifts(Context& c) {
    requireGiftAlliance(c);
    expireGifts(c);
    const int64_t id = c.params["giftid"].asInt();
    Json& gifts = giftList(c);
    if (c.params["mode"].asInt() == 1) {
        gifts.eraseIf([](const Json& gift) { return gift["status"].asInt() != 0; });
    } else {
        require(gifts.eraseIf(
                    [id](const Json& gift) { return gift["id"].asInt() == id && gift["status"].asInt() != 0; }) > 0,
                kGiftUnknown);
    }
    return giftPage(c, 0);
}

void giveGift(Context& member, int32_t giftType, const std::string& senderUid, const std::string& sender) {
    const int32_t type = std::clamp(giftType, 1, 5);
    const int64_t id = member.nextId("alliance_gift");
    const bool ofItem = type % 2 == 1;
    Json reward = ofItem ? Json{{"item_array", Json::array({{{"id", kGiftSpeedUps[type - 1]}, {"nums", 1}}})}}
                         : Json{{"alliance_contribution", 100 * type}, {"alliance_point", 10 * type}};
    // The gift's item as its content names it, by id to count; a gift of loyalty and points names none.
    const std::string content =
        ofItem ? Json{{"item", {{std::to_string(kGiftSpeedUps[type - 1]), 1}}}}.dump() : std::string();
    Json gift{{"id", id},
              {"gift_id", alliance_gifts::kFirstGiftId + type},
              {"gift_type", type},
              {"expire_time", member.nowSeconds() + kGiftLifeSeconds},
              {"status", 0},
              {"gift_content", content},
              {"sender_uid", senderUid},
              {"sender_name", sender},
              {"reward_content", reward}};
    giftList(member).push(gift);
    if (!member.isOnline()) return;
    member.push("pagi", gift);
    tellGiftCount(member);
    tips::tell(member, tips::Tip::kNewAllianceGift, {{"nickname", sender}});
}

/// The members whom nobody plays buy for the alliance each quarter of an hour, the first time as soon as a member
/// looks.
void allyPurchases(Context& c) {
    const std::string allianceId = alliance::allianceOf(c);
    if (allianceId.empty()) return;
    Json& level = giftLevel(c, allianceId);
    if (level["next_purchase"].asInt() > c.now) return;
    level["next_purchase"] = c.now + kAllyPurchaseMs;
    for (const std::string& uid : alliance::membersOf(c, allianceId)) {
        if (uid == c.uid) continue;
        Context buyer = c.as(uid);
        if (buyer.isOnline()) continue;
        alliance_gifts::giveToAllies(buyer, static_cast<int32_t>(c.random(1, 5)));
    }
}

const Registration kAllianceGifts({
    .name = "alliance_gifts",
    .commands = {{"gagiftl", listGifts}, {"agr", claimGift}, {"cag", clearGifts}},
    // The lord buys as a member whom nobody plays does each quarter of an hour: every other member gets a gift of the
    // kind "gift_type".
    .operations = {{"buy for the alliance",
                    [](Context& c) {
                        alliance_gifts::giveToAllies(c, static_cast<int32_t>(c.params["gift_type"].asInt(1)));
                    }}},
    .onTimePassed = allyPurchases,
});

}  // namespace

int64_t alliance_gifts::level(Context& c, const std::string& allianceId) {
    const int64_t reached = std::as_const(c.world("alliance_gifts"))[allianceId]["level"].asInt();
    return reached >= 1 ? reached : foundingLevel(c, allianceId);
}

int64_t alliance_gifts::experience(Context& c, const std::string& allianceId) {
    return std::as_const(c.world("alliance_gifts"))[allianceId]["exp"].asInt();
}

int64_t alliance_gifts::opened(Context& c, const std::string& allianceId) {
    return std::as_const(c.world("alliance_gifts"))[allianceId]["opened"].asInt();
}

void alliance_gifts::leaveAlliance(Context& lord) {
    if (!std::as_const(lord.player)["alliance_gifts"]["gifts"].isArray()) return;
    giftList(lord).eraseIf([](const Json& gift) { return gift["status"].asInt() == 0; });
}

int64_t alliance_gifts::giveToAllies(Context& giver, int32_t giftType) {
    const std::string allianceId = alliance::allianceOf(giver);
    if (allianceId.empty()) return 0;
    // A giver who keeps his name off his gifts ("create_alliance_gift", off until he turns it on) gives them as a
    // member's purchase, which names nobody.
    const bool named = std::as_const(giver.player)["settings"]["create_alliance_gift"].asInt() != 0;
    const std::string senderUid = named ? giver.uid : std::string();
    const std::string sender = named ? giver.player["user"]["nickname"].asString() : kUnnamedSender;
    int64_t given = 0;
    for (const std::string& uid : alliance::membersOf(giver, allianceId)) {
        if (uid == giver.uid) continue;
        Context member = giver.as(uid);
        giveGift(member, giftType, senderUid, sender);
        ++given;
    }
    return given;
}

}  // namespace sandbox
