// The bag: using, buying, sending and deleting items, and the favourite gifts.
//
// player["bag"]: item id to its stack {"id", "uid", "item_id", "item_nums", "end_time"}; an empty stack is removed. A
// stack's "end_time" is 0: the bag holds no items that expire.
// player["gifts"]: "favorites", the item ids that the player would like as gifts; "sealed", true once the player has
// used the gift seal, which opens the gift pack (effect 6).

#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/ProfileSkins.h"
#include "Sandbox/Features/SuperBeasts.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "Classes/Config/item.pb.h"
#include "Sandbox/Feature.h"
#include "Sandbox/Features/Activities.h"
#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/AllianceMonster.h"
#include "Sandbox/Features/BeastEggs.h"
#include "Sandbox/Features/Bookmarks.h"
#include "Sandbox/Features/Casino.h"
#include "Sandbox/Features/Chat.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Effects.h"
#include "Sandbox/Features/Events.h"
#include "Sandbox/Features/Forge.h"
#include "Sandbox/Features/HeroGrowth.h"
#include "Sandbox/Features/KingPowers.h"
#include "Sandbox/Features/LordQuests.h"
#include "Sandbox/Features/Mail.h"
#include "Sandbox/Features/Marches.h"
#include "Sandbox/Features/Quests.h"
#include "Sandbox/Features/SpecialBuildings.h"
#include "Sandbox/Features/Tips.h"
#include "Sandbox/Features/Vip.h"
#include "Sandbox/Features/Wheels.h"

namespace sandbox::items {
namespace {

// The kinds of the item table's "type".
enum Kind : int32_t {
    kSpeedUp = 1,
    kAmount = 2,
    kCityBuff = 3,
    kChest = 4,
    kEquipment = 6,
    kChoiceChest = 7,
    kGiftBox = 10
};
// The view type of the items that add kingdom score, which the kingdom score screen lists and spends.
constexpr int64_t kKingdomScoreView = 30;

/// The most items that one request may use or buy, which keeps their sums far from overflowing.
constexpr int64_t kMostAtOnce = 100'000;

/// A store's price at or below this means that it does not sell the item.
constexpr double kNoPrice = 0.1;

constexpr int32_t kNotSold = 4;
constexpr int32_t kNotInChest = 6;
constexpr int32_t kNoSuchPlayer = 7;
constexpr int32_t kWrongQueue = 8;

/// The "send_type" of an item bought in the gift pack for another player.
constexpr int64_t kGiftSend = 1;
/// The kinds of the letters that tell of an item sent to another lord, to its giver and to its receiver.
constexpr int32_t kItemSentMail = 45;
constexpr int32_t kItemReceivedMail = 46;
/// The gift seal, whose use opens the gift pack for good, and the effect that says so.
constexpr int32_t kGiftSeal = 1020800;
/// The herald's horn, and the kind of chat message that it posts: an alliance's card.
constexpr int32_t kHeraldsHorn = 1000081;
constexpr int64_t kAllianceCardMessage = 2;
constexpr int32_t kGiftModeEffect = 6;

/// The queues that a speed-up of a kind ("para1") may shorten; one of "any job" shortens all, and alone shortens the
/// traps, the forge and the timed quests.
const std::map<int64_t, std::vector<std::string>> kQueuesOfSpeedUp = {
    {3, {city::kBuildingQueues}},
    {4, {city::kResearchQueues}},
    {5, {city::kTrainingQueues}},
    {6, {city::kHospitalQueues}},
};
constexpr int64_t kAnyJob = 1;
constexpr int64_t kMarchSpeedUp = 2;
/// The "queue_type" of the timed quests' queue, whose ids are the quests'.
constexpr int64_t kTimedQuestQueue = 7;

/// What an amount item ("para1") gives, where it is a resource of the city.
const std::map<int64_t, int32_t> kResourceOfAmount = {
    {100, city::kWood}, {101, city::kIron},     {102, city::kFood},
    {103, city::kGold}, {104, city::kDiamonds}, {110, city::kStone},
};
constexpr int64_t kHeroExperienceAmount = 105;
constexpr int64_t kHeroEnergyAmount = 106;
constexpr int64_t kVipPointsAmount = 107;
/// Souls for the player's alliance.
constexpr int64_t kAllianceSoulsAmount = 112;
constexpr int64_t kVipTimeAmount = 114;

constexpr int32_t kRandomTeleport = 1000010;
constexpr int32_t kNoFreeTile = 9;

/// The items that move a city to another place or kingdom.
constexpr std::array kTeleports = {1000010, 1000011, 1000012, 1000013, 1000015, 1000016};

/// A few of each kind for a new player, and more for a developed city.
const std::vector<std::pair<int32_t, int64_t>> kStartingItems = {
    {1010101, 5}, {1010103, 2}, {1010301, 3},  {1010401, 3}, {1010501, 3}, {1010601, 2}, {1020101, 3},
    {1020201, 2}, {1020301, 3}, {1020401, 1},  {1020501, 2}, {1040700, 2}, {1060001, 1}, {1060010, 1},
    {1000010, 1}, {1030100, 1}, {1000140, 12}, {1120001, 6}, {1120002, 2},
};
const std::vector<std::pair<int32_t, int64_t>> kDevelopedItems = {
    {1010105, 5}, {1010106, 2}, {1010305, 5}, {1010405, 5}, {1010505, 5},  {1010605, 3}, {1020104, 5}, {1020204, 5},
    {1020304, 5}, {1020404, 3}, {1020504, 5}, {1040701, 3}, {1060001, 3},  {1060002, 2}, {1060010, 2}, {1060011, 3},
    {1000030, 2}, {1030600, 1}, {1070001, 1}, {1000090, 2}, {1120001, 10}, {1120002, 4}, {1120003, 2},
};

Json& bag(Context& c) { return c.player["bag"]; }

/// What hears of the counts that change.
std::vector<CountListener>& countListeners() {
    static std::vector<CountListener> all;
    return all;
}

void tellCountChanged(Context& c, int32_t itemId) {
    for (const CountListener listener : countListeners()) listener(c, itemId);
}

/// A stack as the client reads it; one kept from before stacks held their end holds none.
Json describeStack(const Json& stack) { return stack.has("end_time") ? stack : stack.with({{"end_time", 0}}); }

Json describeBag(const Context& c) {
    Json stacks = Json::array();
    for (const Json& stack : c.player["bag"].values()) stacks.push(describeStack(stack));
    return stacks;
}

/// What may be given as a gift: every item with a gift price.
Json giftsOnSale(Context& c) {
    Json onSale = Json::array();
    for (const Json& item : c.table("item")) {
        if (item["price_gift"].asDouble() > kNoPrice) onSale.push(item["id"].asInt());
    }
    return onSale;
}

/// Takes the city's resources for `times` of the item.
void payFor(Context& c, const Json& item, int64_t times) {
    const double price = item["price"].asDouble();
    require(price > kNoPrice, kNotSold);
    city::pay(c, fmt::format("{};{}", static_cast<int32_t>(city::kDiamonds), item["price"].asInt()), times);
}

/// Takes the gold of one of the item bought as a gift.
void payGiftPrice(Context& c, const Json& item) {
    require(item["price_gift"].asDouble() > kNoPrice, kNotSold);
    city::pay(c, fmt::format("{};{}", static_cast<int32_t>(city::kDiamonds), item["price_gift"].asInt()), 1);
}

}  // namespace

std::pair<int32_t, int64_t> drawFrom(Context& c, const Json& chest) {
    const Json contents = chest["item_box"].split('|');
    const Json counts = chest["num_box"].split('|');
    const Json odds = chest["odds_box"].split('|');
    int64_t total = 0;
    for (const Json& odd : odds) total += odd.asInt();
    int64_t draw = c.random(1, std::max<int64_t>(total, 1));
    for (size_t index = 0; index < contents.size(); ++index) {
        draw -= index < odds.size() ? odds.at(index).asInt() : 0;
        if (draw <= 0 || index + 1 == contents.size()) return {contents.at(index).asInt(), counts.at(index).asInt(1)};
    }
    return {0, 0};
}

namespace {

/// The contents of a chest whose items the player picks: each picked one, as often as chests are opened.
std::vector<std::pair<int32_t, int64_t>> picksFrom(const Json& chest, const Json& picked, int64_t chests) {
    const Json contents = chest["item_box"].split('|');
    const Json counts = chest["num_box"].split('|');
    std::vector<std::pair<int32_t, int64_t>> given;
    for (const Json& id : picked) {
        size_t index = 0;
        while (index < contents.size() && contents.at(index).asInt() != id.asInt()) ++index;
        require(index < contents.size(), kNotInChest);
        given.emplace_back(id.asInt(), counts.at(index).asInt(1) * chests);
    }
    return given;
}

/// Adds goods to a list, one entry an id.
void addGoods(std::vector<std::pair<int32_t, int64_t>>& goods, int32_t id, int64_t count) {
    for (auto& [held, amount] : goods) {
        if (held != id) continue;
        amount += count;
        return;
    }
    goods.emplace_back(id, count);
}

/// Shortens a job by a speed-up of the kind `kind`, which must fit the job's queue: the one that `target` names
/// ({"queue_id", "queue_type"}, as a job's speed-up screen sends them), or, used from the bag, which names none, the
/// job of its kind that ends first.
void speedUp(Context& c, int64_t kind, const Json& target, int64_t seconds) {
    const auto fitting = kQueuesOfSpeedUp.find(kind);
    if (target["queue_type"].asInt() == kTimedQuestQueue) {
        require(kind == kAnyJob, kWrongQueue);
        require(quests::speedUpTimed(c, target["queue_id"].asInt(), seconds), city::kNoQueue);
        return;
    }
    int64_t queueId = target["queue_id"].asInt();
    if (!target.has("queue_id")) {
        queueId = city::firstToEnd(c, fitting != kQueuesOfSpeedUp.end() ? fitting->second : std::vector<std::string>{});
    }
    std::string list;
    require(city::findQueue(c, queueId, &list) != nullptr, city::kNoQueue);
    require(kind == kAnyJob || (fitting != kQueuesOfSpeedUp.end() && std::ranges::count(fitting->second, list) > 0),
            kWrongQueue);
    require(city::speedUp(c, queueId, seconds), city::kNoQueue);
}

/// Another lord of the player's alliance, brought up to now; refused for anyone else.
Context alliedLord(Context& c, const std::string& uid) {
    require(c.hasPlayer(uid), marches::kNotMarching);
    Context lord = c.as(uid);
    const std::string own = alliance::allianceOf(c);
    require(!own.empty() && alliance::allianceOf(lord) == own, marches::kNotMarching);
    lord.passTime();
    return lord;
}

/// Applies `times` of an item, which has left the bag already. Gives the goods that it holds, for the caller to
/// put into the bag.
std::vector<std::pair<int32_t, int64_t>> apply(Context& c, const Json& item, int64_t times, const Json& params) {
    std::vector<std::pair<int32_t, int64_t>> added;
    // The board's renewal draws new lord quests, bought for the purpose or taken from the bag.
    if (item["id"].asInt() == lordquests::kRenewalItem) lordquests::renew(c);
    const int64_t what = item["para1"].asInt();
    // The herald's horn shows the lord's alliance to the kingdom: its card, once for each horn, in the world's chat.
    if (item["id"].asInt() == kHeraldsHorn) {
        const Json card = Json::array({alliance::cardOf(c)});
        // The card is spoken in the world's channel, whatever else the item's own request carries.
        static const Json kWorldChat{{"chat_channel", 0}};
        Context herald = c.as(c.uid, kWorldChat);
        for (int64_t each = 0; each < times; ++each) {
            c.push(
                "egcml",
                chat::post(herald, {{"message", ""}, {"type", kAllianceCardMessage}, {"local_params", card.dump()}}));
        }
        return added;
    }
    if (item["view_type"].asInt() == kKingdomScoreView) {
        kingpowers::addScore(c, kServerId, item["para2"].asInt() * times);
        return added;
    }
    switch (item["type"].asInt()) {
        case kSpeedUp: {
            // The lord whose job it is ("target_uid", the player's own where the speed-up names none).
            const std::string owner = params["target_uid"].asString();
            const bool own = owner.empty() || owner == c.uid;
            if (what == kMarchSpeedUp) {
                // A march's speed-up takes a share of what is left of its way, once for each item: of the lord's own
                // march, or of an ally's, as a war's detail speeds up a member's march to its rally.
                Context marcher = own ? c : alliedLord(c, owner);
                for (int64_t each = 0; each < times; ++each) {
                    require(marches::hasten(marcher, params["queue_id"].asInt(), item["para2"].asInt()),
                            marches::kNotMarching);
                }
            } else if (item["para3"].asInt() > 0) {
                // The jobs of a city are its lord's alone to speed up.
                require(own, city::kNoQueue);
                speedUp(c, what, params, item["para3"].asInt() * times);
            }
            break;
        }
        case kAmount:
            if (const auto resource = kResourceOfAmount.find(what); resource != kResourceOfAmount.end()) {
                city::give(c, resource->second, item["para2"].asInt() * times);
            } else if (what == kVipPointsAmount) {
                vip::addPoints(c, item["para2"].asInt() * times);
            } else if (what == kAllianceSoulsAmount) {
                alliance_monster::giveSouls(c, item["para2"].asInt() * times);
            } else if (what == kHeroExperienceAmount) {
                heroes::addExperience(c, item["para2"].asInt() * times);
            } else if (what == kHeroEnergyAmount) {
                heroes::addEnergy(c, item["para2"].asInt() * times);
            } else if (what == kVipTimeAmount) {
                vip::addActiveTime(c, item["para2"].asInt() * times);
            } else if (what == superbeasts::kFoodAmount) {
                superbeasts::feed(c, params, item["para2"].asInt() * times);
            } else if (what == casino::kChipsAmount) {
                casino::addChips(c, item["para2"].asInt() * times);
            } else if (what == wheels::kChipsAmount) {
                wheels::giveChips(c, item["para2"].asInt() * times);
            }
            break;
        case kChest:
            for (int64_t chest = 0; chest < times; ++chest) {
                const auto [id, count] = drawFrom(c, item);
                if (count > 0) addGoods(added, id, count);
            }
            break;
        case kChoiceChest: {
            const Json& picked = params["selected_ids"];
            require(picked.size() == static_cast<size_t>(std::max<int64_t>(item["para2"].asInt(), 1)), kNotInChest);
            for (const auto& [id, count] : picksFrom(item, picked, times)) addGoods(added, id, count);
            break;
        }
        case kCityBuff:
            effects::startBuff(c, static_cast<int32_t>(what), static_cast<int32_t>(item["id"].asInt()));
            break;
        // The piece of equipment ("para1") in its quality ("para2"), one for each item.
        case kEquipment:
            for (int64_t each = 0; each < times; ++each) forge::givePiece(c, what, item["para2"].asInt());
            break;
        default:
            if (item["id"].asInt() == kGiftSeal) {
                c.player["gifts"]["sealed"] = true;
                effects::refresh(c);
                break;
            }
            if (item["id"].asInt() == presets::kOpeningItem) {
                presets::open(c, times);
                break;
            }
            if (item["id"].asInt() == bookmarks::kMapCase) {
                bookmarks::makeRoom(c, item, times);
                break;
            }
            if (item["id"].asInt() == forge::kArmouryChest) {
                forge::makeRoom(c, item, times);
                break;
            }
            if (casino::openHall(c, static_cast<int32_t>(item["id"].asInt()))) break;
            if (wheels::unlockWith(c, static_cast<int32_t>(item["id"].asInt()))) break;
            // Equipment and the items of other screens are spent by what they unlock; a skin's item grants it.
            skins::grantFromItem(c, static_cast<int32_t>(item["id"].asInt()));
            break;
    }
    return added;
}

Json useItem(Context& c) {
    if (c.params.has("delete_item_key")) {
        const int64_t stackId = c.params["delete_item_key"].asInt();
        const Json stacks = describeBag(c);
        const Json* stack = stacks.find("id", stackId);
        require(stack != nullptr, kNotEnoughItems);
        Json gone = describeStack(*stack);
        bag(c).erase(gone["item_id"]);
        tellCountChanged(c, static_cast<int32_t>(gone["item_id"].asInt()));
        gone["item_nums"] = 0;
        return {{"delete_item_key", stackId}, {"item_list", Json::array({gone})}};
    }
    const Json& item = c.table("item").require(c.params["item_id"]);
    const int32_t itemId = static_cast<int32_t>(item["id"].asInt());
    const int64_t times = c.params["item_nums"].asInt();
    require(times >= 1 && times <= kMostAtOnce, kNotEnoughItems);
    Json changed = Json::array({take(c, itemId, times)});
    if (item["type"].asInt() == beasts::kEggItemType) {
        Json hatched = beasts::hatch(c, item, changed);
        return {{"item_id", itemId},
                {"item_nums", times},
                {"item_list", changed},
                {"reward_content", hatched},
                {"roll_ten", 0}};
    }
    Json given = Json::array();
    for (const auto& [id, count] : apply(c, item, times, c.params["item_params"])) {
        // Materials, gems, cores and pieces go to the forge's stacks, not into the bag.
        if (!forge::giveStack(c, id, count)) changed.push(give(c, id, count));
        given.push({{"id", id}, {"nums", count}});
    }
    events::handIn(c, itemId, times);
    // What the items gave, for the result windows; empty for those that give no goods.
    Json reply{{"item_id", itemId},
               {"item_nums", times},
               {"item_list", changed},
               {"reward_content", {{"item_array", given}}},
               // An item is used as often as it is asked for: none rolls ten times over.
               {"roll_ten", 0}};
    // The random teleport moves the city; a city that cannot move keeps its item.
    if (itemId == kRandomTeleport) {
        Json moved = marches::moveRandomly(c);
        require(moved["success"].asBool(), kNoFreeTile);
        reply["reward_content"] = {{"refresh_tile", moved}};
    }
    return reply;
}

Json buyItem(Context& c) {
    const Json& item = c.table("item").require(c.params["item_id"]);
    const int32_t itemId = static_cast<int32_t>(item["id"].asInt());
    const int64_t times = c.params["item_nums"].asInt();
    require(times >= 1 && times <= kMostAtOnce, kNotEnoughItems);
    payFor(c, item, times);
    give(c, itemId, times);
    Json given = Json::array();
    if (c.params["use"].asBool()) {
        given = useBought(c, itemId, times, c.params["item_params"]);
    } else {
        // What the barracks offers for a locked preset opens it as it is bought.
        presets::openWithHeldItems(c);
    }
    pushBag(c);
    // The game tells of an item used, with what it gave, by the reply's item; one kept in the bag was only bought.
    if (!c.params["use"].asBool()) return Json::object();
    return {{"item_id", itemId}, {"item_nums", times}, {"reward_content", {{"item_array", given}}}, {"roll_ten", 0}};
}

/// Both lords hear of a gift.
void tellOfGift(Context& giver, Context& receiver, int32_t itemId) {
    tips::tell(giver, tips::Tip::kGiftSent, {{"nickname", marches::nameOf(receiver)}, {"item_id", itemId}});
    tips::tell(receiver, tips::Tip::kGiftReceived, {{"nickname", marches::nameOf(giver)}, {"item_id", itemId}});
}

/// What an item sent to another player brings to his bag: a gift box sent from the bag brings what it holds, as its
/// dialog names it; any other item goes as it is.
struct Arrival {
    int32_t item = 0;
    int64_t count = 0;
};

/// The lord to whom a sending goes, who must be another, and what his bag gets.
std::pair<std::string, Arrival> sendingOf(Context& c) {
    const std::string target = c.params["target_uid"].asString();
    require(c.hasPlayer(target) && target != c.uid, kNoSuchPlayer);
    const Json& item = c.table("item").require(c.params["item_id"]);
    if (item["type"].asInt() == kGiftBox && c.params["send_type"].asInt() != kGiftSend)
        return {target, {static_cast<int32_t>(item["para1"].asInt()), item["para2"].asInt(1)}};
    return {target, {static_cast<int32_t>(item["id"].asInt()), 1}};
}

/// Hands one of the player's own items to another player, or, from the gift pack, buys one for them at its gift
/// price.
Json sendItems(Context& c) {
    const auto [target, arrival] = sendingOf(c);
    const Json& item = c.table("item").require(c.params["item_id"]);
    const int32_t itemId = static_cast<int32_t>(item["id"].asInt());
    // The words that the giver wrote in the dialog, which the receiver's letter shows; they may be none.
    const Json& words = c.params["message"];
    mail::requireComposable({{"topic", ""}, {"message", words}});
    if (c.params["send_type"].asInt() == kGiftSend) {
        payGiftPrice(c, item);
    } else {
        take(c, itemId, 1);
    }
    Context receiver = c.as(target);
    const auto [arrived, arrivedCount] = arrival;
    give(receiver, arrived, arrivedCount);
    pushBag(receiver);
    pushBag(c);
    tellOfGift(c, receiver, itemId);
    // Each side keeps a letter of it: the giver's names what went and to whom, the receiver's what came, from whom and
    // with which words.
    mail::send(c, {{"type", mail::kSystem},
                   {"subtype", kItemSentMail},
                   {"topic", "Item sent"},
                   {"params", {{"nickname", marches::nameOf(receiver)}, {"item_id", itemId}, {"item_nums", 1}}}});
    mail::send(receiver,
               {{"type", mail::kSystem},
                {"subtype", kItemReceivedMail},
                {"topic", "Item received"},
                {"message", words.asString()},
                {"params", {{"nickname", marches::nameOf(c)}, {"item_id", arrived}, {"item_nums", arrivedCount}}}});
    // The confirmation names the lord as he is called now, whatever name the list that the game chose him from showed.
    return {{"flag", true}, {"nickname", marches::nameOf(receiver)}};
}

/// The lord for whom a gift is bought, who must be another, and what his bag gets: the item itself, one of it.
std::pair<std::string, Arrival> giftOf(Context& c) {
    const std::string target = c.params["target_uid"].asString();
    require(c.hasPlayer(target) && target != c.uid, kNoSuchPlayer);
    const Json& item = c.table("item").require(c.params["item_id"]);
    return {target, {static_cast<int32_t>(item["id"].asInt()), 1}};
}

/// Buys an item for another player.
Json sendGift(Context& c) {
    const auto [target, arrival] = giftOf(c);
    payGiftPrice(c, c.table("item").require(c.params["item_id"]));
    Context receiver = c.as(target);
    give(receiver, arrival.item, arrival.count);
    pushBag(receiver);
    tellOfGift(c, receiver, arrival.item);
    return {{"target_uid", target}, {"item_id", arrival.item}};
}

/// What the other lord's bag holds of what arrives there, once it has arrived.
Json arrivalDue(Context& c, const std::pair<std::string, Arrival>& sending) {
    const auto& [target, arrival] = sending;
    const Context receiver = c.as(target);
    return Json::array({stateDue(fmt::format("player/{}.bag.{}.item_nums", target, arrival.item),
                                 items::count(receiver, arrival.item) + arrival.count)});
}

Json& favoritesOf(Context& c) {
    Json& favorites = c.player["gifts"]["favorites"];
    if (favorites.isNull()) favorites = Json::array();
    return favorites;
}

Json addFavorite(Context& c) {
    const Json id = c.table("item").require(c.params["item_id"])["id"].asInt();
    if (!favoritesOf(c).contains(id)) favoritesOf(c).push(id);
    return {{"favorites", favoritesOf(c)}, {"on_sale_ids", giftsOnSale(c)}};
}

Json removeFavorite(Context& c) {
    const int64_t id = c.params["item_id"].asInt();
    favoritesOf(c).eraseIf([&](const Json& favorite) { return favorite.asInt() == id; });
    return {{"favorites", favoritesOf(c)}, {"on_sale_ids", giftsOnSale(c)}};
}

Json getFavorites(Context& c) {
    const std::string target = c.params["target_uid"].asString();
    require(c.hasPlayer(target), kNoSuchPlayer);
    Context owner = c.as(target);
    return {{"target_uid", target}, {"favorites", favoritesOf(owner)}, {"on_sale_ids", giftsOnSale(c)}};
}

/// What each chest may hold, as the bag's rows show it.
Json describeChests(Context& c) {
    Json boxes = Json::array();
    for (const Json& item : c.table("item")) {
        const int64_t kind = item["type"].asInt();
        if (kind != kChest && kind != kChoiceChest) continue;
        const Json contents = item["item_box"].split('|');
        const Json counts = item["num_box"].split('|');
        Json goods = Json::array();
        for (size_t index = 0; index < contents.size(); ++index) {
            goods.push(
                {{"id", contents.at(index).asInt()}, {"nums", index < counts.size() ? counts.at(index).asInt(1) : 1}});
        }
        boxes.push({{"id", item["id"].asInt()}, {"reward_content", {{"item_array", goods}}}});
    }
    return boxes;
}

/// The bag with the day's free energy, which the bag offers as a row of its own.
Json describeBagAndFavorites(Context& c) {
    Json list{{"item_list", describeBag(c)},
              {"item_box_reward_contents", describeChests(c)},
              {"gift_model", {{"favorites", favoritesOf(c)}, {"on_sale_ids", giftsOnSale(c)}}}};
    return list.merge(activities::describeFreeEnergy(c));
}

/// The teleports that the player holds, for moving to another kingdom.
Json getMoveCityItems(Context& c) {
    Json list = Json::array();
    for (const int32_t teleport : kTeleports) {
        if (count(c, teleport) > 0) list.push(describeStack(bag(c)[teleport]));
    }
    return {{"item_list", list}};
}

effects::Amounts giftSealGrant(Context& c) {
    if (!c.player["gifts"]["sealed"].asBool()) return {};
    return {{kGiftModeEffect, 1}};
}

Json sealRead(Context& c) { return std::as_const(c.player)["gifts"]["sealed"].asBool(); }

const effects::SourceRegistration kGiftSealed("item", giftSealGrant, sealRead);

/// The items as this server keeps them, which the configuration carries: the game takes their rules and descriptions
/// from it over those of its own table, so that it offers, prices and names each item as the server does. Each member
/// of the message holds the column of its name; one that the table lacks keeps its default.
void describeItems(Context& c, Json& config) {
    com::protobuf::config::ItemProtoConfigList list;
    const google::protobuf::Descriptor& fields = *com::protobuf::config::ItemProtoConfig::descriptor();
    for (const Json& row : c.table("item")) {
        com::protobuf::config::ItemProtoConfig& item = *list.add_list();
        const google::protobuf::Reflection& write = *item.GetReflection();
        for (int index = 0; index < fields.field_count(); ++index) {
            const google::protobuf::FieldDescriptor& field = *fields.field(index);
            const Json& cell = row[field.name()];
            if (cell.isNull()) continue;
            // The message holds texts and 32-bit numbers only.
            if (field.cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_STRING) {
                write.SetString(&item, &field, cell.asString());
            } else {
                write.SetInt32(&item, &field, static_cast<int32_t>(cell.asInt()));
            }
        }
    }
    config["proto_item"] = Json::bytes(list.SerializeAsString());
}

void fill(Context& c, const std::vector<std::pair<int32_t, int64_t>>& items) {
    for (const auto& [id, count] : items) give(c, id, count);
}

const Registration kItems({
    .name = "items",
    .commands =
        {
            {"gil", describeBagAndFavorites},
            {"gtil", getMoveCityItems},
            {"ui", useItem},
            {"bi", buyItem},
            {"si", sendItems},
            {"sg", sendGift},
            {"agf", addFavorite},
            {"rgf", removeFavorite},
            {"ggfl", getFavorites},
        },
    // A negative count takes from the bag, as far as it holds; the client is told of the bag.
    .operations = {{"give items",
                    [](Context& c) {
                        const auto item = int32_t(c.params["item"].asInt());
                        const int64_t count = c.params["count"].asInt();
                        Json stack =
                            count >= 0 ? give(c, item, count) : take(c, item, std::min(-count, items::count(c, item)));
                        pushBag(c);
                        return stack;
                    }}},
    // What another lord's bag holds of the item sent or bought for him, once it has arrived.
    .gifts = {{"si", [](Context& c) { return arrivalDue(c, sendingOf(c)); }},
              {"sg", [](Context& c) { return arrivalDue(c, giftOf(c)); }}},
    .onNewPlayer = [](Context& c) { fill(c, kStartingItems); },
    .onDevelop =
        [](Context& c) {
            fill(c, kDevelopedItems);
            // A developed lord has used the gift seal.
            c.player["gifts"]["sealed"] = true;
        },
    .onConfig = describeItems,
    .onLoggedIn = pushBag,
});

}  // namespace

void onCountChanged(CountListener listener) { countListeners().push_back(listener); }

int64_t count(const Context& c, int32_t itemId) { return c.player["bag"][itemId]["item_nums"].asInt(); }

Json give(Context& c, int32_t itemId, int64_t amount) {
    Json& stack = bag(c)[itemId];
    if (stack.isNull()) {
        stack = {{"id", c.nextId("item")}, {"uid", c.uid}, {"item_id", itemId}, {"item_nums", 0}, {"end_time", 0}};
    }
    stack["item_nums"] += amount;
    Json given = describeStack(stack);
    if (amount != 0) tellCountChanged(c, itemId);
    return given;
}

Json take(Context& c, int32_t itemId, int64_t amount) {
    require(amount >= 0 && count(c, itemId) >= amount, kNotEnoughItems);
    Json& stack = bag(c)[itemId];
    stack["item_nums"] -= amount;
    Json left = describeStack(stack);
    if (left["item_nums"].asInt() == 0) bag(c).erase(itemId);
    if (amount != 0) tellCountChanged(c, itemId);
    return left;
}

Json useBought(Context& c, int32_t itemId, int64_t times, const Json& params) {
    const Json& item = c.table("item").require(itemId);
    take(c, itemId, times);
    Json given = Json::array();
    for (const auto& [id, count] : apply(c, item, times, params)) {
        if (!forge::giveStack(c, id, count)) give(c, id, count);
        given.push({{"id", id}, {"nums", count}});
    }
    return given;
}

namespace {

/// The bag as the push tells it: the stacks, and what each chest may hold.
Json bagPush(Context& c) { return {{"item_list", describeBag(c)}, {"item_box_reward_contents", describeChests(c)}}; }

}  // namespace

void pushBag(Context& c) { c.push("pil", bagPush(c)); }

void pushBagAfterReply(Context& c) { c.pushAfterReply("pil", bagPush(c)); }

void spend(Context& c, int32_t itemId, bool purchase) {
    if (purchase) {
        payFor(c, c.table("item").require(itemId), 1);
    } else {
        take(c, itemId, 1);
    }
    pushBag(c);
}

void spendTeleport(Context& c, int32_t itemId, bool purchase) {
    require(std::ranges::count(kTeleports, itemId) > 0, kNotSold);
    if (purchase) {
        payFor(c, c.table("item").require(itemId), 1);
    } else {
        take(c, itemId, 1);
    }
    pushBag(c);
}

}  // namespace sandbox::items
