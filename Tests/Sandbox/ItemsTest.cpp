/*
 * Drives what a lord can do with items: buying, using, giving and deleting them, and the features
 * that take or pay them, such as speed-ups, bookmarks, deposits, auctions and the test store. A
 * typical test notes what anna holds, sends a request as the game would, and then checks the
 * reply, the stored player and the message pushed to the client, since each of the three can be
 * wrong alone. A refused request is followed by a check that neither the item nor the diamonds
 * moved. Time passes through advance, so jobs, deposits and auctions end at moments that the test
 * chooses. The steps of a test build on each other: later balances and counts include what earlier
 * requests spent.
 */
#include <functional>

#include "Sandbox/Features/BlackMarket.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Effects.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/Marches.h"
#include "Sandbox/Features/Prison.h"
#include "Sandbox/Features/Vip.h"
#include "Tests/Sandbox/PlayerFixture.h"

namespace test {
namespace {

using namespace sandbox;

constexpr int32_t kWoodPack = 1020101;     // 1,000 wood
constexpr int32_t kSpeedUp = 1010103;      // 15 minutes off any job
constexpr int32_t kCasinoChips = 1040800;  // 10 gems
constexpr int32_t kSupplyChest = 1060001;
constexpr int32_t kChoiceChest = 1060010;
constexpr int32_t kVipPoints = 1040700;  // 10 points
// The id of a building, not of an item: it goes out as the itemid of a new building and has no
// stack in the bag.
constexpr int32_t kCoffers = 102900;

class ItemsTest : public PlayerFixture {
protected:
    /// The treasury, built at once on its plot once the headquarters stands at the level that it asks for.
    void buildCoffers() {
        raiseBuilding(anna, 100000, 5);
        // Building at once is paid in diamonds, and this is more than enough. Some are left over,
        // so a test that counts diamonds has to call setDiamonds after this helper, not before it.
        giveResource(anna, city::kDiamonds, 100'000);
        ASSERT_EQ(anna.ask("bnci", {{"pos", 18}, {"itemid", kCoffers}})["building"]["itemid"], kCoffers);
    }
    // An item that is not listed and one listed with item_nums 0 both give 0. A test that must
    // tell the two apart has to look at the list or at the stored bag itself.
    static int64_t countIn(const Json& list, int32_t itemId) {
        const Json* stack = list.find("item_id", itemId);
        return stack ? (*stack)["item_nums"].asInt() : 0;
    }
};

TEST_F(ItemsTest, ANewPlayerHoldsAFewOfEachKindAndLearnsOfThemOnLogin) {
    // The bag as it was pushed at login, before anna asked for anything.
    const Json bag = anna.last("pil")["item_list"];
    for (const int32_t item : {kWoodPack, kSpeedUp, kSupplyChest, kChoiceChest, kVipPoints}) {
        EXPECT_GT(countIn(bag, item), 0) << item;
        const Json* stack = bag.find("item_id", item);
        for (const char* key : {"id", "uid", "item_id", "item_nums"}) EXPECT_TRUE((*stack).has(key)) << key;
    }
    // Every item of a new and of a developed city, a neighbour's, is one of the table's.
    game().withPlayer(anna.uid, [](Context& c) {
        // The search stops at the first developed lord. The reads go through std::as_const, so
        // that looking at a lord cannot change him.
        const Json* developed = nullptr;
        for (const std::string& uid : c.getPlayerIds()) {
            const Json& lord = std::as_const(c.as(uid).player);
            if (lord["kingdom"]["developed"].asBool()) developed = &lord;
            if (developed != nullptr) break;
        }
        ASSERT_NE(developed, nullptr);
        for (const Json* player : {&std::as_const(c.player), developed}) {
            for (const auto& [id, stack] : (*player)["bag"].members()) EXPECT_TRUE(c.table("item").has(id)) << id;
        }
        // Compares the number of different stacks, not of single items: a developed lord holds
        // more kinds than a new one.
        EXPECT_GT((*developed)["bag"].size(), std::as_const(c.player)["bag"].size());
    });
    // Type -1 lists the whole bag, which therefore has to equal the one sent at login.
    const Json listed = anna.ask("gil", {{"type", -1}});
    EXPECT_EQ(listed["item_list"], bag);
    EXPECT_EQ(listed["gift_model"]["favorites"], Json::array());
}

TEST_F(ItemsTest, BuyingCostsDiamondsAndWhatCannotBePaidIsUndone) {
    // Enough for two at 10 each and not for a third: 25 - 20 leaves 5, which cannot pay the next
    // 10.
    setDiamonds(25);
    const int64_t before = items(kCasinoChips);
    const Json bought = anna.ask("bi", {{"item_id", kCasinoChips}, {"item_nums", 2}, {"use", false}});
    // Bought to keep, nothing was used: the reply names no item, whose use the game would tell.
    EXPECT_EQ(bought["response_status"].asInt(status::kOk), status::kOk);
    EXPECT_FALSE(bought.has("item_id")) << bought;
    EXPECT_FALSE(bought.has("reward_content")) << bought;
    EXPECT_EQ(held(city::kDiamonds), 5);
    EXPECT_EQ(items(kCasinoChips), before + 2);
    // The pushed bag must agree with the stored one, as the client learns of the new items from
    // it.
    EXPECT_EQ(countIn(anna.last("pil")["item_list"], kCasinoChips), before + 2);

    const Json refused = anna.ask("bi", {{"item_id", kCasinoChips}, {"item_nums", 1}, {"use", false}});
    EXPECT_EQ(refused["response_status"], status::kLogicError);
    EXPECT_EQ(refused["response_c"], city::kNotEnoughResources);
    EXPECT_EQ(held(city::kDiamonds), 5);
    // The refused purchase must leave both sides of the exchange alone: the diamonds checked above
    // and the items here.
    EXPECT_EQ(items(kCasinoChips), before + 2);

    // Nor what no store sells, nor nothing.
    EXPECT_EQ(anna.ask("bi", {{"item_id", 1000012}, {"item_nums", 1}})["response_status"], status::kLogicError);
    EXPECT_EQ(anna.ask("bi", {{"item_id", kSpeedUp}, {"item_nums", 0}})["response_status"], status::kLogicError);
    // Nor so many that their price could overflow.
    EXPECT_EQ(anna.ask("bi", {{"item_id", kCasinoChips}, {"item_nums", int64_t{1} << 62}})["response_status"],
              status::kLogicError);
    // At 10 each, 2^62 pieces cost 10 * 2^62, which is 2 * 2^64 + 2^63. Cut to 64 signed bits that
    // is the lowest number there is, a price that any balance would cover, so the count has to be
    // refused before the product is trusted.
    EXPECT_EQ(held(city::kDiamonds), 5);
}

// The horn is bought and used in one request, with use set to true. The test first tries it
// without an alliance, then with one, and at last reads the same chat message again after the
// alliance has changed.
TEST_F(ItemsTest, AHeraldsHornBoughtAndBlownShowsTheAlliancesCardInTheWorldsChat) {
    constexpr int32_t kHeraldsHorn = 1000081;
    setDiamonds(1000);
    // Outside an alliance there is nothing to show: refused, and nothing paid.
    EXPECT_EQ(anna.ask("bi", {{"item_id", kHeraldsHorn}, {"item_nums", 1}, {"use", true}})["response_c"], 120002);
    EXPECT_EQ(held(city::kDiamonds), 1000);

    const Json made =
        anna.ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}, {"language", "en"}});
    // Bert has to be in the game before the horn is blown, as the loop below reads the chat
    // message that was pushed to him.
    Client& bert = logIn("bert");
    // Read after the alliance is founded, so that whatever the founding cost does not count as the
    // price of the horn.
    const int64_t founded = held(city::kDiamonds);
    const Json blown = anna.ask("bi", {{"item_id", kHeraldsHorn}, {"item_nums", 1}, {"use", true}});
    EXPECT_EQ(blown["item_id"], kHeraldsHorn) << blown;
    EXPECT_LT(held(city::kDiamonds), founded);
    for (Client* reader : {&anna, &bert}) {
        // Both the blower and a lord outside the alliance must get the message.
        const Json message = reader->last("egcml")["chat_list"][0];
        EXPECT_EQ(message["type"], 2) << message;
        // The card is JSON kept as text inside the message, an array with the card as its first
        // entry, so it has to be parsed on its own. Text that does not parse becomes an empty
        // value, and the comparisons below then fail with their own messages.
        const Json card = Json::parse(message["local_params"].asString()).value_or(Json())[0];
        EXPECT_EQ(card["name"], "Stone Keep");
        EXPECT_EQ(card["short_name"], "STK");
        EXPECT_EQ(card["member"], 1);
        EXPECT_TRUE(card.has("leader_nickname") && card.has("power")) << card;
    }
    // A horn used as it is bought does not stay in the bag.
    EXPECT_EQ(items(kHeraldsHorn), 0);

    // Read later, the card shows the alliance as it stands: renamed, and with the lord who joined since.
    ASSERT_TRUE(anna.ask("as", {{"name", "Granite Hall"}, {"short_name", "GRH"}})["flag"].asBool());
    bert.ask("ja", {{"alliance_id", made["alliance_info"]["id"]}});
    const Json world = bert.ask("gcml", {{"chat_channel", 0}, {"chat_room_id", ""}, {"private_chat_uid", ""}});
    const Json& listed = world["chat_list"];
    ASSERT_FALSE(listed.empty()) << world;
    // In the channel's list the horn's message is the last entry. It is the same message as
    // before, yet its card must carry the new names, so the card cannot be a copy made when the
    // horn was blown.
    const Json card = Json::parse(listed.at(listed.size() - 1)["local_params"].asString()).value_or(Json())[0];
    EXPECT_EQ(card["name"], "Granite Hall");
    EXPECT_EQ(card["short_name"], "GRH");
    EXPECT_EQ(card["member"], 2);
    // The name and the short name have both changed; the id is what still ties the card to the
    // alliance.
    EXPECT_EQ(card["id"], made["alliance_info"]["id"]);
}

TEST_F(ItemsTest, UsingAPackGivesItsResourcesAndTheBagTellsWhatIsLeft) {
    const int64_t wood = held(city::kWood);
    // The test needs more than two packs here: it uses two first and then the other packs - 2 in a
    // second request.
    const int64_t packs = items(kWoodPack);
    const Json used = anna.ask("ui", {{"item_id", kWoodPack}, {"item_nums", 2}, {"bag_flag", true}});
    EXPECT_EQ(held(city::kWood), wood + 2000);
    EXPECT_EQ(countIn(used["item_list"], kWoodPack), packs - 2);
    EXPECT_EQ(used["item_id"], kWoodPack);

    // The last of a stack is listed as none, and leaves the bag.
    anna.ask("ui", {{"item_id", kWoodPack}, {"item_nums", packs - 2}, {"bag_flag", true}});
    EXPECT_EQ(items(kWoodPack), 0);
    // The stored bag is keyed by item id, and an emptied stack loses its key; a key that is not
    // there reads as an empty Json. A stack left behind with a count of 0 would fail here, though
    // the count above would pass.
    EXPECT_EQ(stateOf(anna)["bag"][kWoodPack], Json());
    const Json refused = anna.ask("ui", {{"item_id", kWoodPack}, {"item_nums", 1}, {"bag_flag", true}});
    EXPECT_EQ(refused["response_c"], items::kNotEnoughItems);
    // Both uses together open 2 + (packs - 2) packs at 1,000 wood each, and the refused one adds
    // nothing. With 5 packs that is 2,000 + 3,000 = 5,000 wood.
    EXPECT_EQ(held(city::kWood), wood + 1000 * packs);
}

TEST_F(ItemsTest, ACityBuffStartsItsStatusAndLeavesTheBag) {
    constexpr int32_t kRichHarvest = 1030100;  // status 700011 for 8 hours
    // Stops here if a new player holds none, since the use below would then be refused for want of
    // the item.
    ASSERT_GT(items(kRichHarvest), 0);
    const int64_t before = items(kRichHarvest);
    EXPECT_EQ(anna.ask("ui", {{"item_id", kRichHarvest}, {"item_nums", 1}, {"bag_flag", true}})["item_id"],
              kRichHarvest);
    EXPECT_EQ(items(kRichHarvest), before - 1);
    bool running = false;
    // The reply names only the item, so whether the status runs is asked of the player's own
    // context.
    game().withPlayer(anna.uid, [&](Context& c) { running = effects::hasBuff(c, 700011); });
    EXPECT_TRUE(running);
    EXPECT_FALSE(anna.last("pbl").isNull());
}

// The fine militia sword, an equipment item that the armourer's chest holds, used from the bag: the lord holds the
// sword then, in its quality, among his equipment.
TEST_F(ItemsTest, AnEquipmentItemUsedFromTheBagBecomesAPieceOfTheLordsEquipment) {
    constexpr int32_t kFineSword = 1070001;  // equipment 320001 in quality 1
    giveItems(anna, kFineSword, 2);
    // Asks for the equipment anew at each call, so the counts before and after the use are both
    // fresh. A piece counts only if its id and its quality both match, because the same sword can
    // exist in other qualities.
    const auto swords = [&] {
        int64_t count = 0;
        // Kept in a local because the loop below runs over a part of it.
        const Json forge = anna.ask("ob");
        for (const Json& piece : forge["equipment"])
            count += piece["equipment_id"] == 320001 && piece["equipment_quality"] == 1;
        return count;
    };
    const int64_t before = swords();
    const Json used = anna.ask("ui", {{"item_id", kFineSword}, {"item_nums", 2}, {"bag_flag", true}});
    ASSERT_EQ(used["response_status"].asInt(status::kOk), status::kOk) << used;
    EXPECT_EQ(items(kFineSword), 0);
    EXPECT_EQ(swords(), before + 2);
    // The pushed list must be the full one, as long as what a fresh request returns, and not just
    // the two new swords.
    EXPECT_EQ(anna.last("eob")["equipment"].size(), anna.ask("ob")["equipment"].size());
}

/// What other features spend from the bag: with the item the request is granted and the item is gone; without it the
/// request is refused and nothing changes.
TEST_F(ItemsTest, TokensHandedInFromAnEventsWindowCountTheirPointsInTheEventThatAsksForThem) {
    constexpr int32_t kFestivalToken = 1000140;
    constexpr int64_t kFestival = 101;
    // Gives -1 if the festival is not among the events, so that the assertion below can tell a
    // missing event from one in which anna has no points yet.
    const auto score = [&] {
        const Json events = anna.ask("gei", {{"event_id", 0}})["event_info"];
        const Json* event = events.find("schedule_id", kFestival);
        return event ? (*event)["my_score"].asInt() : -1;
    };
    const int64_t before = score();
    ASSERT_GE(before, 0);
    const Json used = anna.ask("ui", {{"item_id", kFestivalToken}, {"item_nums", 12}, {"bag_flag", false}});
    EXPECT_EQ(countIn(used["item_list"], kFestivalToken), 0);
    // Twenty points a token.
    EXPECT_EQ(score(), before + 12 * 20);
}

// Each case runs the same way: refused with none of the item, granted with two, and one left
// afterwards. Holding two matters, for with a single one a request that clears the whole stack
// would look the same as one that spends one piece.
TEST_F(ItemsTest, WhatOtherFeaturesSpendLeavesTheBag) {
    // One request with the item that pays for it.
    struct Case {
        const char* command;
        Json params;
        int32_t item;
        /// What the request needs to stand beside the item, with any parameter that it names.
        std::function<void(Json& params)> arrange = {};
    };
    const std::vector<Case> cases = {
        {"mun", {{"nickname", "Lady Ines"}, {"use_item", true}}, 1000042},
        {"mhh", {{"hero_head", 2}, {"use_item", true}}, 1000041},
        {"mhn", {{"hero_name", "Ser Ines"}, {"use_item", true}}, 1000040},
        {"muh", {{"head", 10000002}, {"use_item", true}}, 1000043},
        {"rsp",
         {{"reset_type", 0}, {"use_item", true}},
         1000050,
         [this](Json&) {
             // A level learned, which the reset gives back.
             ASSERT_EQ(anna.ask("lsp", {{"skill_id", 500001}, {"skill_add_points", 1}})["node"]["500001"], 1);
         }},
        {"rhe", Json::object(), 1000120, [this](Json&) { operate(anna, "hero falls"); }},
        {"mchn",
         {{"hero_name", "Ser Bold"}, {"use_item", true}},
         1000045,
         [this](Json& params) {
             // Her new prison takes a neighbour's hero, as when his march lost against her city.
             giveResource(anna, city::kDiamonds, 100'000);
             // The prison has to stand before bert's hero is taken, as it is what holds him.
             ASSERT_EQ(anna.ask("bnci", {{"pos", 13}, {"itemid", prison::kPrison}})["building"]["itemid"],
                       prison::kPrison);
             Client& bert = logIn("bert");
             ASSERT_TRUE(operate(bert, "hero taken", {{"by", anna.uid}})["taken"].asBool());
             // The capture's id exists only once the hero is in the prison, so it cannot stand in
             // the table of cases and is added to the parameters here.
             params["capture_id"] = stateOf(anna)["prison"]["captures"].find("capture_uid", bert.uid)->operator[]("id");
         }},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.command);
        // A copy, because arrange may write into it and the cases themselves are constant.
        Json params = entry.params;
        // A new player may already hold some of these items, and the first request has to find
        // none.
        setItems(anna, entry.item, 0);
        // Plenty of diamonds, so that the first refusal can only be for the missing item, and so
        // that a request which quietly took diamonds in its place would be able to, and would show
        // up in the balance.
        giveResource(anna, city::kDiamonds, 100'000);
        // Runs before the balance is noted, since an arrangement can spend diamonds itself, as the
        // building of the prison does.
        if (entry.arrange) entry.arrange(params);
        const int64_t diamonds = held(city::kDiamonds);
        EXPECT_EQ(anna.ask(entry.command, params)["response_c"], items::kNotEnoughItems);
        // The check of the balance at the end of the round spans this call too, so buy has to
        // leave the diamonds as they were.
        buy(anna, entry.item, 2);
        EXPECT_EQ(anna.ask(entry.command, params)["response_status"].asInt(status::kOk), status::kOk);
        EXPECT_EQ(items(entry.item), 1);
        // The client counts what it holds from the bag that the server sends, not from the reply.
        EXPECT_EQ(countIn(anna.last("pil")["item_list"], entry.item), 1) << "the bag still shows the spent item";
        EXPECT_EQ(held(city::kDiamonds), diamonds) << "the item is paid with, not diamonds";
    }
}

TEST_F(ItemsTest, AMapCaseMakesRoomForMoreBookmarksUpToTheLimitAndTellsTheGame) {
    constexpr int32_t kMapCase = 1000110;
    constexpr int32_t kBookmarksFull = 140104;
    int32_t kept = 0;
    const auto bookmark = [&] {
        // Each bookmark needs a tile of its own: kept moves x on by two, so they lie at 100, 102
        // and so on up to 158 for the thirtieth. A refused attempt does not count, and the next
        // one tries the same tile again.
        const Json tile{{"x", 100 + 2 * kept}, {"y", 200}, {"server_id", kServerId}, {"name", "Farms"}, {"type", 1}};
        const Json answer = anna.ask("aumf", {{"map_favorite", tile}, {"source", "add"}});
        if (answer["response_status"].asInt(status::kOk) == status::kOk) ++kept;
        return answer;
    };
    while (kept < 30) ASSERT_EQ(bookmark()["response_status"].asInt(status::kOk), status::kOk);
    // The thirty-first, one more than a lord may keep without a map case.
    EXPECT_EQ(bookmark()["response_c"], kBookmarksFull);

    // The bookmark window buys a case and uses it at once.
    setDiamonds(10'000);
    anna.ask("bi", {{"item_id", kMapCase}, {"item_nums", 1}, {"use", true}});
    // One case makes room for ten: 30 becomes 40.
    EXPECT_EQ(anna.last("pfmu")["favorite_max"], 40);
    EXPECT_EQ(bookmark()["response_status"].asInt(status::kOk), status::kOk);
    EXPECT_EQ(anna.ask("gumf")["map_favorite"]["bookmarks"].size(), 31u);
    // The game that starts again learns the room made as it joins.
    Client& again = logIn("anna");
    EXPECT_EQ(again.last("ejzh")["user"]["favorite_max"], 40);

    // Cases make room up to the most that anybody may keep, and one more is refused before it is spent.
    again.ask("bi", {{"item_id", kMapCase}, {"item_nums", 7}, {"use", true}});
    // Seven more cases at ten each would make 110, but the room stops at 100.
    EXPECT_EQ(again.last("pfmu")["favorite_max"], 100);
    // Bought to keep, so that there is a case in the bag for the use that must be refused. The
    // balance is noted after this purchase.
    again.ask("bi", {{"item_id", kMapCase}, {"item_nums", 1}, {"use", false}});
    const int64_t diamonds = held(city::kDiamonds);
    EXPECT_EQ(again.ask("ui", {{"item_id", kMapCase}, {"item_nums", 1}})["response_c"], kBookmarksFull);
    EXPECT_EQ(items(kMapCase), 1);
    // The other way to the same refusal: a case bought to be used at once must be turned down
    // before its price is taken, which the unchanged balance shows.
    EXPECT_EQ(again.ask("bi", {{"item_id", kMapCase}, {"item_nums", 1}, {"use", true}})["response_c"], kBookmarksFull);
    EXPECT_EQ(held(city::kDiamonds), diamonds);
}

TEST_F(ItemsTest, ASpeedUpShortensAJobAndNeedsOne) {
    // The barracks' tenth level takes some ten minutes to build.
    constexpr int32_t kBarracks = 100400;
    // The headquarters goes up first, to the level that the barracks is to be built to.
    raiseBuilding(anna, 100000, 10);
    raiseBuilding(anna, kBarracks, 9);
    for (const int32_t resource : {city::kFood, city::kWood, city::kStone, city::kIron})
        giveResource(anna, resource, 5000);
    const Json state = stateOf(anna);
    const Json barracks = *state["city"]["buildings"].find("itemid", kBarracks);
    const Json queue = state["queue"]["building_queue"].at(0);
    const Json built = anna.ask("bu", {{"id", barracks["id"]}, {"queueid", queue["id"]}});
    ASSERT_EQ(built["response_status"].asInt(200), 200) << built;
    // The steps below rely on this length: a minute taken off must leave a job running, and
    // fifteen more must then be enough to end it.
    ASSERT_GT(built["queue"]["endtime"].asInt() - built["queue"]["starttime"].asInt(), 9 * kMinuteMs) << built;
    // Reads the state again at each call, so it gives the end as it is after the latest speed-up.
    const auto endOfJob = [&] { return stateOf(anna)["queue"]["building_queue"].at(0)["endtime"].asInt(); };
    const int64_t end = endOfJob();

    // A queue that is not there is refused as the city refuses it: the queue is not found.
    const int64_t speedUps = items(kSpeedUp);
    const Json idle = anna.ask(
        "ui", {{"item_id", kSpeedUp}, {"item_nums", 1}, {"bag_flag", false}, {"item_params", {{"queue_id", 999999}}}});
    EXPECT_EQ(idle["response_status"], status::kLogicError);
    EXPECT_EQ(idle["response_c"], city::kNoQueue);
    EXPECT_EQ(items(kSpeedUp), speedUps);

    // Names the job to shorten: whose it is, which queue, and of what kind. The research speed-up
    // is sent with the same target, so only the item is wrong there.
    const Json target = {{"target_uid", anna.uid}, {"queue_id", queue["id"]}, {"queue_type", 1}};
    const Json research =
        anna.ask("ui", {{"item_id", 1010401}, {"item_nums", 1}, {"bag_flag", false}, {"item_params", target}});
    EXPECT_EQ(research["response_status"], status::kLogicError) << "a research speed-up does not fit a construction";
    anna.ask("ui", {{"item_id", 1010101}, {"item_nums", 1}, {"bag_flag", false}, {"item_params", target}});
    // Exactly one minute off; the refused research speed-up before it must not have moved the end.
    EXPECT_EQ(endOfJob(), end - kMinuteMs);
    EXPECT_EQ(anna.last("ebu")["queue"]["id"], queue["id"]);

    // Fifteen minutes finish what is left.
    anna.ask("ui", {{"item_id", kSpeedUp}, {"item_nums", 1}, {"bag_flag", false}, {"item_params", target}});
    // A queue is free again with status 0. The speed-up is worth more than the time left, and the
    // job ends without an end time in the past being left behind as running.
    EXPECT_EQ(stateOf(anna)["queue"]["building_queue"].at(0)["status"], 0);
    EXPECT_EQ(items(kSpeedUp), speedUps - 1);

    // So is one whose job is over: nothing is left to shorten, and nothing is spent.
    const Json done =
        anna.ask("ui", {{"item_id", kSpeedUp}, {"item_nums", 1}, {"bag_flag", false}, {"item_params", target}});
    EXPECT_EQ(done["response_c"], city::kNoQueue) << done;
    EXPECT_EQ(items(kSpeedUp), speedUps - 1);
}

// Unlike a speed-up aimed at a queue, a use from the bag leaves the choice of the job to the
// server. The test goes from no job, through a construction alone, to a construction beside a
// shorter training, and checks each time which of them moved.
TEST_F(ItemsTest, ASpeedUpUsedFromTheBagShortensTheJobOfItsKindThatEndsFirst) {
    constexpr int32_t kBarracks = 100400;
    constexpr int32_t kInfantry = 200101;
    constexpr int32_t kAnyMinute = 1010101;
    constexpr int32_t kConstructionMinute = 1010301;
    constexpr int32_t kResearchMinute = 1010401;
    giveItems(anna, kConstructionMinute, 1);
    // Counted after the gift above, so that the later check sees just the one that is spent.
    const int64_t constructionSpeedUps = items(kConstructionMinute);
    const int64_t researchSpeedUps = items(kResearchMinute);
    // The bag names no job: it sends what the item list sends.
    const auto useFromBag = [&](int32_t item) {
        return anna.ask("ui", {{"item_id", item}, {"item_nums", 1}, {"bag_flag", true}});
    };
    // Takes the first queue of the named list from a fresh state, so a job held from before a
    // speed-up is not compared with itself.
    const auto job = [&](const char* list) { return stateOf(anna)["queue"][list].at(0); };

    // With no job of its kind under way, nothing is shortened and the item stays.
    const Json idle = useFromBag(kResearchMinute);
    EXPECT_EQ(idle["response_c"], city::kNoQueue) << idle;
    EXPECT_EQ(items(kResearchMinute), researchSpeedUps);

    // The barracks' tenth level takes some ten minutes to build.
    raiseBuilding(anna, 100000, 10);
    raiseBuilding(anna, kBarracks, 9);
    for (const int32_t resource : {city::kFood, city::kWood, city::kStone, city::kIron})
        giveResource(anna, resource, 5000);
    const Json barracks = *stateOf(anna)["city"]["buildings"].find("itemid", kBarracks);
    const Json built = anna.ask("bu", {{"id", barracks["id"]}, {"queueid", job("building_queue")["id"]}});
    ASSERT_EQ(built["response_status"].asInt(200), 200) << built;
    const int64_t end = job("building_queue")["endtime"].asInt();

    const Json shortened = useFromBag(kConstructionMinute);
    ASSERT_EQ(shortened["response_status"].asInt(200), 200) << shortened;
    EXPECT_EQ(job("building_queue")["endtime"].asInt(), end - kMinuteMs);
    EXPECT_EQ(anna.last("ebu")["queue"]["id"], job("building_queue")["id"]);
    EXPECT_EQ(items(kConstructionMinute), constructionSpeedUps - 1);
    // A job is running now, but not a research, so the answer is the same as with no job at all.
    EXPECT_EQ(useFromBag(kResearchMinute)["response_c"], city::kNoQueue);
    EXPECT_EQ(items(kResearchMinute), researchSpeedUps);

    // Ten infantry train in a minute, before the barracks stands: a speed-up of any job finishes them.
    const Json training = stateOf(anna)["queue"]["training_queue"].at(0);
    const Json trained = anna.ask("st", {{"queueid", training["id"]}, {"soldier_id", kInfantry}, {"soldier_nums", 10}});
    ASSERT_EQ(trained["response_status"].asInt(200), 200) << trained;
    // The two queues tell their ends in different units, training in seconds and building in
    // milliseconds, so one is converted before they are compared. The next step needs the training
    // to end first.
    ASSERT_LT(job("training_queue")["endtime"].asInt() * kSecondMs, job("building_queue")["endtime"].asInt());
    const int64_t speedUps = items(kAnyMinute);
    ASSERT_EQ(useFromBag(kAnyMinute)["response_status"].asInt(200), 200);
    EXPECT_EQ(job("training_queue")["status"], 0);
    // The end is still only the first minute earlier: the speed-up went to the training and
    // nothing of it spilled over to the construction.
    EXPECT_EQ(job("building_queue")["endtime"].asInt(), end - kMinuteMs);
    // Then the construction is the only job left.
    ASSERT_EQ(useFromBag(kAnyMinute)["response_status"].asInt(200), 200);
    // Two minutes off in all, one from the construction speed-up and one from this item, which
    // fits any job.
    EXPECT_EQ(job("building_queue")["endtime"].asInt(), end - 2 * kMinuteMs);
    EXPECT_EQ(items(kAnyMinute), speedUps - 2);
}

TEST_F(ItemsTest, AMarchSpeedUpTakesItsShareOfTheWayLeftAndOnlyOfAMarchOnItsWay) {
    constexpr int32_t kSwiftMarch = 1010201;  // 25% of what is left
    constexpr int32_t kToCamp = 1;
    giveItems(anna, kSwiftMarch, 3);
    // Troops sent to camp on a free tile some way east of the city.
    const Json village = stateOf(anna)["village"];
    // The city's own tile, from which the free tile is searched and the troops set out.
    const world::Place home{static_cast<int32_t>(village["x"].asInt()), static_cast<int32_t>(village["y"].asInt()),
                            kServerId};
    // Looks eastwards in the city's row, first 8 tiles away, then 10, 12 and so on, until the map
    // shows nothing on the tile.
    int32_t step = 8;
    while (!anna.ask("gmtd", {{"x", home.x + step}, {"y", home.y}, {"server_id", kServerId}})["map_data"].empty())
        step += 2;
    const Json sent = march(anna, {home.x + step, home.y, kServerId}, kToCamp, 10);
    ASSERT_EQ(sent["response_status"].asInt(200), 200) << sent;
    const Json slotId = sent["id"];
    // The march tells its end in milliseconds, the unit of the clock. The exact comparison below
    // needs the clock to stand still between this reading and that one.
    const int64_t left = sent["endtime"].asInt() - engine::Clock::nowMs();
    ASSERT_GT(left, 0);

    const Json target = {{"target_uid", anna.uid}, {"queue_id", slotId}, {"queue_type", 5}};
    // The two items work one after the other, each on what the one before has left. With 100,000
    // ms to go, the first leaves 75,000 and the second 56,250, not the 50,000 that two quarters of
    // the whole would leave.
    const Json used =
        anna.ask("ui", {{"item_id", kSwiftMarch}, {"item_nums", 2}, {"bag_flag", false}, {"item_params", target}});
    EXPECT_EQ(used["response_status"], 200);
    // Twice a quarter of what is left off.
    EXPECT_EQ(marchOf(anna, slotId)["endtime"].asInt(), engine::Clock::nowMs() + left * 3 / 4 * 3 / 4);
    EXPECT_EQ(anna.last("pmu")["id"], slotId);
    EXPECT_EQ(items(kSwiftMarch), 1);

    // A march that camps is not on its way: nothing is spent.
    advance(left);
    // The clock moved by the whole of the first travel time, well past the shortened end, so the
    // troops have arrived and made their camp.
    ASSERT_EQ(marchOf(anna, slotId)["march_type"].asInt(), 13);
    const Json camping =
        anna.ask("ui", {{"item_id", kSwiftMarch}, {"item_nums", 1}, {"bag_flag", false}, {"item_params", target}});
    EXPECT_EQ(camping["response_status"], status::kLogicError);
    EXPECT_EQ(camping["response_c"], marches::kNotMarching);
    EXPECT_EQ(items(kSwiftMarch), 1);
}

TEST_F(ItemsTest, TheRandomTeleportMovesTheCityToAFreeTileNearby) {
    constexpr int32_t kRandomTeleport = 1000010;
    const Json before = stateOf(anna)["village"];
    const int64_t teleports = items(kRandomTeleport);
    ASSERT_GE(teleports, 1);
    const Json used = anna.ask("ui", {{"item_id", kRandomTeleport}, {"item_nums", 1}, {"bag_flag", true}});
    // Refers into the reply, which therefore has to stay in its local.
    const Json& moved = used["reward_content"]["refresh_tile"];
    ASSERT_TRUE(moved["success"].asBool());
    const Json after = stateOf(anna)["village"];
    EXPECT_EQ(after["x"], moved["x"]);
    EXPECT_EQ(after["y"], moved["y"]);
    // The new tile may share a row or a column with the old one, so only both coordinates being
    // the same counts as not having moved.
    EXPECT_FALSE(after["x"] == before["x"] && after["y"] == before["y"]);
    EXPECT_EQ(items(kRandomTeleport), teleports - 1);
}

TEST_F(ItemsTest, ChestsVipPointsDeletionAndGifts) {
    const Json opened = anna.ask("ui", {{"item_id", kSupplyChest}, {"item_nums", 1}, {"bag_flag", true}});
    ASSERT_EQ(opened["item_list"].size(), 2u);
    EXPECT_EQ(countIn(opened["item_list"], kSupplyChest), 0);

    // A choice chest is told what to give by selected_ids in item_params.
    const Json picked = anna.ask("ui", {{"item_id", kChoiceChest},
                                        {"item_nums", 1},
                                        {"bag_flag", true},
                                        {"item_params", {{"selected_ids", Json::array({1020303})}}}});
    EXPECT_EQ(countIn(picked["item_list"], 1020303), 1);
    // The first chest is spent. Without another, the next use would be refused for want of a chest
    // and would prove nothing about the pick.
    buy(anna, kChoiceChest, 1);
    const Json notInside = anna.ask(
        "ui",
        {{"item_id", kChoiceChest}, {"item_nums", 1}, {"item_params", {{"selected_ids", Json::array({kSpeedUp})}}}});
    EXPECT_EQ(notInside["response_status"], status::kLogicError);
    EXPECT_EQ(items(kChoiceChest), 1);

    const int64_t points = anna.last("pvi")["vip_points"].asInt();
    anna.ask("ui", {{"item_id", kVipPoints}, {"item_nums", 2}, {"bag_flag", true}});
    // Two items of 10 points each.
    EXPECT_EQ(anna.last("pvi")["vip_points"], points + 20);

    // The bag is stored by item id, so values() turns it into a list that find can search. The
    // deletion names the stack by its own id, which is not the item's.
    const Json stack = *stateOf(anna)["bag"].values().find("item_id", kSpeedUp);
    const Json deleted = anna.ask("ui", {{"delete_item_key", stack["id"]}});
    EXPECT_EQ(deleted["delete_item_key"], stack["id"]);
    // The deleted stack is still listed in the reply, with a count of 0, which is how the client
    // learns that it is gone.
    EXPECT_EQ(deleted["item_list"].at(0)["id"], stack["id"]);
    EXPECT_EQ(countIn(deleted["item_list"], kSpeedUp), 0);
    EXPECT_EQ(items(kSpeedUp), 0);

    // A gift box sent from the bag brings what it holds, as its dialog names it: five one-hour speed-ups.
    constexpr int32_t kSpeedUpGiftBox = 1088001;
    constexpr int32_t kHourSpeedUp = 1010105;
    Client& bert = logIn("bert");
    buy(anna, kSpeedUpGiftBox, 1);
    // The picker's list named him before he took his new name: the confirmation names him as he is now.
    const std::string listed = stateOf(bert)["lord"]["nickname"].asString();
    // The name in listed is out of date from here on, while the uid still points to the same lord.
    rename(bert, "Bertram");
    // Carries the old name together with the right uid: the gift must follow the uid, and the
    // reply must give the name that bert bears now.
    const Json sent = anna.ask("si", {{"item_id", kSpeedUpGiftBox},
                                      {"target_uid", bert.uid},
                                      {"nickname", listed},
                                      {"message", "For the walls of your city."},
                                      {"send_type", 0}});
    EXPECT_EQ(sent["nickname"], "Bertram");
    EXPECT_EQ(sent["flag"], true);
    EXPECT_EQ(items(kSpeedUpGiftBox), 0);
    EXPECT_EQ(itemsOf(bert, kHourSpeedUp), 5);
    // The receiver gets the five speed-ups themselves and never holds the box.
    EXPECT_EQ(itemsOf(bert, kSpeedUpGiftBox), 0);
    EXPECT_EQ(countIn(bert.last("pil")["item_list"], kHourSpeedUp), 5);
    // Each keeps a letter of it: the receiver's with the giver's words and what came, the giver's with what went.
    const auto letterOf = [&](const Client& lord, int32_t subtype) {
        // The search result points into this local list, so the letter is handed back by value. A
        // lord without a letter of that subtype gets an empty Json, which the assertions below
        // catch before any field is read.
        const Json letters = stateOf(lord)["mail"]["letters"].values();
        const Json* letter = letters.find("subtype", subtype);
        return letter ? *letter : Json();
    };
    const Json received = letterOf(bert, 46);
    ASSERT_FALSE(received.isNull());
    EXPECT_EQ(received["message"], "For the walls of your city.");
    EXPECT_EQ(received["params"]["nickname"], stateOf(anna)["user"]["nickname"]);
    // The two letters name different items: the receiver's the speed-ups that came out of the box,
    // the giver's the box that he sent.
    EXPECT_EQ(received["params"]["item_id"], kHourSpeedUp);
    EXPECT_EQ(received["params"]["item_nums"], 5);
    const Json given = letterOf(anna, 45);
    ASSERT_FALSE(given.isNull());
    EXPECT_EQ(given["params"]["nickname"], "Bertram");
    EXPECT_EQ(given["params"]["item_id"], kSpeedUpGiftBox);
    // Words past what the dialog's box takes are refused, and nothing goes.
    buy(anna, kSpeedUpGiftBox, 1);
    // The box, the receiver and his name are all as they should be, which leaves the 501 letters
    // as the reason for the refusal.
    const Json tooLong = anna.ask("si", {{"item_id", kSpeedUpGiftBox},
                                         {"target_uid", bert.uid},
                                         {"nickname", "Bertram"},
                                         {"message", std::string(501, 'a')},
                                         {"send_type", 0}});
    EXPECT_EQ(tooLong["response_status"], status::kLogicError);
    EXPECT_EQ(items(kSpeedUpGiftBox), 1);
    setDiamonds(100);
    // This request buys the gift and hands it over in one step: 10 of the 100 diamonds go, and the
    // chips land in bert's bag without passing through anna's.
    anna.ask("sg", {{"item_id", kCasinoChips}, {"target_uid", bert.uid}});
    EXPECT_EQ(held(city::kDiamonds), 90);
    EXPECT_EQ(countIn(bert.last("pil")["item_list"], kCasinoChips), 1);
    // A receiver who does not exist is refused.
    EXPECT_EQ(anna.ask("sg", {{"item_id", kCasinoChips}, {"target_uid", "nobody"}})["response_status"],
              status::kLogicError);

    anna.ask("agf", {{"item_id", kCasinoChips}});
    anna.ask("agf", {{"item_id", kWoodPack}});
    // Two favourites were added and the first is taken away again, so the reply must list the wood
    // pack alone.
    EXPECT_EQ(anna.ask("rgf", {{"item_id", kCasinoChips}})["favorites"], Json::array({kWoodPack}));
    // Another lord who asks with anna's uid sees the same list as she does.
    EXPECT_EQ(bert.ask("ggfl", {{"target_uid", anna.uid}})["favorites"], Json::array({kWoodPack}));
}

TEST_F(ItemsTest, BoxesTellWhatTheyHoldAndWhatTheyGaveAndTheGiftPackSellsForOthers) {
    // The bag tells what each chest may hold, for its rows and the choose-one window.
    const Json bag = anna.ask("gil", {{"type", -1}});
    const Json* box = bag["item_box_reward_contents"].find("id", kChoiceChest);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ((*box)["reward_content"]["item_array"].size(), 3u);
    // A box of one is opened with one pick only; what it gave comes back for the result window.
    buy(anna, kChoiceChest, 2);
    // Both ids are things that this chest can give, so it is their number that is refused, not the
    // picks themselves.
    const Json twoPicks = anna.ask("ui", {{"item_id", kChoiceChest},
                                          {"item_nums", 1},
                                          {"item_params", {{"selected_ids", Json::array({1020303, 1020502})}}}});
    EXPECT_EQ(twoPicks["response_status"], status::kLogicError);
    // Two chests opened with one pick: the choice holds for each of them and gives two of the same
    // item.
    const Json opened = anna.ask(
        "ui",
        {{"item_id", kChoiceChest}, {"item_nums", 2}, {"item_params", {{"selected_ids", Json::array({1020502})}}}});
    EXPECT_EQ(opened["reward_content"]["item_array"], Json::array({{{"id", 1020502}, {"nums", 2}}}));
    EXPECT_EQ(countIn(opened["item_list"], 1020502), 2);

    // The gift pack: what may be given, bought at its gift price for the recipient, once the seal is used.
    Client& bert = logIn("bert");
    EXPECT_TRUE(bert.ask("ggfl", {{"target_uid", anna.uid}})["on_sale_ids"].contains(kCasinoChips));
    setDiamonds(100);
    // With send_type 1 the gift is bought for diamonds, where send_type 0 took it from the giver's
    // bag. Anna holds 100 and pays 10.
    anna.ask(
        "si",
        {{"item_id", kCasinoChips}, {"target_uid", bert.uid}, {"nickname", "Bert"}, {"message", ""}, {"send_type", 1}});
    EXPECT_EQ(held(city::kDiamonds), 90);
    EXPECT_EQ(countIn(bert.last("pil")["item_list"], kCasinoChips), 1);
    // Asks for the totals of the effects again at each call. An effect that is not listed counts
    // as not sealed, just like one with another value than 1.
    const auto sealed = [&] {
        const Json totals = anna.ask("gel");
        const Json* record = totals["effect"].find("effect_id", 6);
        return record != nullptr && (*record)["effect_value"].asInt() == 1;
    };
    EXPECT_FALSE(sealed());
    buy(anna, 1020800, 1);
    anna.ask("ui", {{"item_id", 1020800}, {"item_nums", 1}, {"bag_flag", true}});
    EXPECT_TRUE(sealed());
}

TEST_F(ItemsTest, VipTellsItsStateAndCountsTheLoginStreak) {
    const Json vip = anna.last("pvi");
    EXPECT_EQ(vip["vip"], 1);
    EXPECT_EQ(vip["login_days"], 1);
    // The same free time is told in two places, and they must agree.
    EXPECT_EQ(vip["building_free_time"], stateOf(anna)["user"]["free_time"]);
    // The answer to this request is read from the pushed message, not from the reply.
    anna.ask("gvi");
    EXPECT_EQ(anna.last("pvi")["vip_points"], vip["vip_points"]);

    advance(kDayMs);
    // The streak grows with a login on the next day; the passing of the day alone is not what the
    // test relies on.
    EXPECT_EQ(logIn("anna").last("pvi")["login_days"], 2);
    game().withPlayer(anna.uid, [](Context& c) {
        EXPECT_EQ(vip::activeLevel(c), 0) << "a new player's VIP is not active";
        // A developed neighbour's is.
        for (const std::string& uid : c.getPlayerIds()) {
            Context lord = c.as(uid);
            if (!std::as_const(lord.player)["kingdom"]["developed"].asBool()) continue;
            EXPECT_GE(vip::activeLevel(lord), 3);
            // Leaves the callback at the first developed neighbour, so the failure below is
            // reached only if there is none.
            return;
        }
        ADD_FAILURE() << "no developed neighbour";
    });
}

TEST_F(ItemsTest, ADepositEarnsItsInterestWhenItsTimeIsUp) {
    // The treasury does not stand yet, and without it no deposit is taken.
    EXPECT_EQ(anna.ask("d", {{"receipt", 1}, {"diamond", 500.0}})["response_c"], 10);
    buildCoffers();
    // Has to follow buildCoffers, which leaves diamonds of its own behind.
    setDiamonds(1000);
    // The terms are JSON kept as text in params and need a parse of their own.
    const Json terms = Json::parse(anna.ask("gbi")["bank_queue"]["params"].asString()).value_or(Json());
    EXPECT_EQ(terms["2153"], 5);
    EXPECT_EQ(anna.ask("d", {{"receipt", 1}, {"diamond", 5000.0}})["response_status"], status::kLogicError);

    const Json made = anna.ask("d", {{"receipt", 1}, {"diamond", 999.0}})["bank_queue"];
    EXPECT_EQ(made["status"], 1);
    // The deposit leaves the lord's purse at once: 1,000 - 999 is 1.
    EXPECT_EQ(held(city::kDiamonds), 1);
    // Too early: the deposit cannot be collected before its time is up.
    EXPECT_EQ(anna.ask("dc")["response_status"], status::kLogicError);
    advance(24 * kHourMs);
    EXPECT_EQ(anna.ask("dc")["bank_queue"]["status"], 0);
    // Five per cent of 999 is 49.95, which is paid as 50, so 1,049 come back beside the one
    // diamond that was kept.
    EXPECT_EQ(held(city::kDiamonds), 1 + 1049);

    anna.ask("d", {{"receipt", 1}, {"diamond", 100.0}});
    // Calls the deposit off before its term. The 100 come back whole and without interest, so the
    // balance is the 1,050 from before.
    anna.ask("cd");
    EXPECT_EQ(held(city::kDiamonds), 1050);
}

TEST_F(ItemsTest, TheTrialDepositIsMadeOnItsOwnTermsAndOnlyAsOftenAsTheyAllow) {
    buildCoffers();
    // Three hundred lies below both amounts tried next: 400 fails on the purse, while 600 is also
    // more than the trial takes.
    setDiamonds(300);
    // More than the player holds, and more than the trial's greatest, are refused and change nothing.
    EXPECT_EQ(anna.ask("d", {{"receipt", 0}, {"diamond", 400.0}, {"select_building_lv", -1}})["response_status"],
              status::kLogicError);
    EXPECT_EQ(anna.ask("d", {{"receipt", 0}, {"diamond", 600.0}, {"select_building_lv", -1}})["response_status"],
              status::kLogicError);
    EXPECT_EQ(held(city::kDiamonds), 300);
    // Neither refusal may leave a deposit begun.
    EXPECT_EQ(anna.ask("gbi")["bank_queue"]["status"], 0);

    const Json made = anna.ask("d", {{"receipt", 0}, {"diamond", 200.0}, {"select_building_lv", -1}})["bank_queue"];
    EXPECT_EQ(made["building_level"], -1);
    EXPECT_EQ(made["used_temp"], 1);
    EXPECT_EQ(Json::parse(made["params"].asString()).value_or(Json())["2153"], 10);
    // The difference is in seconds here, so 3600 is one hour, the time that the clock is moved by
    // below.
    EXPECT_EQ(made["endtime"].asInt() - made["starttime"].asInt(), 3600);
    // Taken out before its term: refused, the gold stays in.
    EXPECT_EQ(anna.ask("dc")["response_status"], status::kLogicError);
    EXPECT_EQ(held(city::kDiamonds), 100);
    advance(kHourMs);
    anna.ask("dc");
    // The trial pays ten per cent: 200 bring 20, and 220 come back to the 100 that stayed in the
    // purse.
    EXPECT_EQ(held(city::kDiamonds), 100 + 220);
    // The one trial allowed is used.
    EXPECT_EQ(anna.ask("d", {{"receipt", 0}, {"diamond", 200.0}, {"select_building_lv", -1}})["response_status"],
              status::kLogicError);
}

TEST_F(ItemsTest, TheBlackMarketExchangesWithinItsLimitAndAuctionsEnd) {
    // Five exchanges take ten of these and leave two. That is enough for one more, so the refusal
    // further down comes from the exchange's limit and not from an empty bag.
    giveItems(anna, 1080001, 12);
    // The market opens for its five tokens.
    buy(anna, 1000426, 5);
    ASSERT_EQ(anna.ask("ub", {{"type", 1}, {"building_id", 103400}})["building"]["itemid"], 103400);
    const Json made = anna.ask("be", {{"exchange_id", 1}, {"exchange_nums", 5}});
    // The count tells how many exchanges are still allowed, not how many were made.
    EXPECT_EQ(made["count"], 0);
    EXPECT_EQ(made["reward_content"]["item_array"].at(0)["nums"], 5);
    EXPECT_EQ(items(1080001), 2);
    EXPECT_EQ(anna.ask("be", {{"exchange_id", 1}, {"exchange_nums", 1}})["response_status"], status::kLogicError);
    EXPECT_EQ(items(1080001), 2);

    const Json market = anna.ask("gaul");
    EXPECT_EQ(market["exchange_list"].find("exchange_id", 1)->operator[]("count"), 0);
    // Found by auction_id, which names the kind of auction and stays the same from one to the
    // next. The id read from it below belongs to this one auction and is what bids, results and
    // history go by.
    const Json auction = *market["list"].find("auction_id", 1);
    EXPECT_EQ(auction["add_price"], 400);
    setDiamonds(1000);
    Client& bert = logIn("bert");
    // A bid below the next price is refused and costs nothing.
    EXPECT_EQ(anna.ask("a", {{"id", auction["id"]}, {"add_price", 399}, {"anonymous", 0}})["response_status"],
              status::kLogicError);
    EXPECT_EQ(held(city::kDiamonds), 1000);
    // The bid is accepted and the reply already tells what the next one has to be: 440 after 400.
    EXPECT_EQ(anna.ask("a", {{"id", auction["id"]}, {"add_price", 400}, {"anonymous", 0}})["auction"]["add_price"],
              440);
    // A bid is paid when it is made, not when the auction is won: 1,000 - 400 leaves 600.
    EXPECT_EQ(held(city::kDiamonds), 600);
    // Gives bert enough for either bid, so that his first is refused for being below 440.
    giveResource(bert, city::kDiamonds, 1000);
    EXPECT_EQ(bert.ask("a", {{"id", auction["id"]}, {"add_price", 400}, {"anonymous", 1}})["response_status"],
              status::kLogicError);
    bert.ask("a", {{"id", auction["id"]}, {"add_price", 440}, {"anonymous", 1}});
    // Being outbid gives anna her 400 back at once, while the auction still runs.
    EXPECT_EQ(held(city::kDiamonds), 1000);

    // Long enough for the auction to end, since one runs for minutes.
    advance(kHourMs);
    bert.ask("gaul");
    const Json result = bert.last("pas");
    EXPECT_EQ(result["winner"], bert.uid);
    EXPECT_EQ(result["type"], 0);
    EXPECT_EQ(result["chip"], 440);
    EXPECT_EQ(result["item_id"], 1060003);
    EXPECT_EQ(countIn(bert.last("pil")["item_list"], 1060003), 5);
    const Json history = anna.ask("gauhl", {{"type", 1}, {"page", 0}, {"type1", 0}});
    EXPECT_EQ(history["type1"], 0);
    EXPECT_EQ(history["per_page_limit"], 10);
    ASSERT_NE(history["auction_history"].find("id", auction["id"]), nullptr);
    // Bert's bid was anonymous, yet anna sees his uid as the winner in the history.
    EXPECT_EQ((*history["auction_history"].find("id", auction["id"]))["winner"], bert.uid);
    // The filter type1 keeps the kinds apart: the auction is listed under 0 and must not turn up
    // under 1.
    EXPECT_EQ(anna.ask("gauhl", {{"type", 1}, {"page", 0}, {"type1", 1}})["auction_history"].find("id", auction["id"]),
              nullptr);
    // Anna's own messages: her bid, then bert's, the latest first.
    const Json mine = anna.ask("gauhl", {{"type", 0}, {"page", 0}, {"type1", 0}});
    // Two messages for one auction, as both her own bid and the one that topped it are told to
    // her.
    EXPECT_EQ(mine["item_count"], 2);
    EXPECT_NE(mine["my_history"].at(0)["params"].asString().find("40202"), std::string::npos);
    // The next auction of the kind has begun.
    EXPECT_EQ(anna.ask("gaul")["list"].find("id", auction["id"]), nullptr);
    EXPECT_EQ(anna.ask("gaul")["list"].size(), 2u);
}

TEST_F(ItemsTest, ALordWhomNobodyPlaysOutbidsAPlayerOnce) {
    setDiamonds(1000);
    const Json auction = *anna.ask("gaul")["list"].find("auction_id", 1);
    anna.ask("a", {{"id", auction["id"]}, {"add_price", 400}, {"anonymous", 0}});
    // Nobody at a client bids in this time, so a bid that appears can only be from one of the
    // sandbox's own lords.
    advance(31 * kSecondMs);
    const Json after = *anna.ask("gaul")["list"].find("id", auction["id"]);
    EXPECT_NE(after["winner"], anna.uid);
    EXPECT_FALSE(after["winner"].asString().empty());
    EXPECT_EQ(after["chip"], 440);
    // She was outbid, so the 400 that she had paid are back.
    EXPECT_EQ(held(city::kDiamonds), 1000);
    // Takes the price from the list just read, as it has gone up with the other lord's bid.
    anna.ask("a", {{"id", auction["id"]}, {"add_price", after["add_price"]}, {"anonymous", 0}});
    EXPECT_EQ((*anna.ask("gaul")["list"].find("id", auction["id"]))["winner"], anna.uid);
}

TEST_F(ItemsTest, AuctionsBroughtNearerEndThenWithTheirBids) {
    setDiamonds(1000);
    const Json auction = *anna.ask("gaul")["list"].find("auction_id", 1);
    anna.ask("a", {{"id", auction["id"]}, {"add_price", 400}, {"anonymous", 0}});
    int64_t now = 0;
    operate(anna, "auctions end in", {{"ms", 3 * kSecondMs}});
    // Takes the server's time right after the auctions were brought nearer. The end times below
    // are compared exactly, so the clock must not move between the two.
    game().withPlayer(anna.uid, [&](Context& c) { now = c.now; });
    const Json nearer = anna.ask("gaul");
    ASSERT_EQ(nearer["list"].size(), 2u);
    for (const Json& running : nearer["list"]) EXPECT_EQ(running["end_time"], now + 3 * kSecondMs);
    advance(2 * kSecondMs);
    // One second is still to go, so there is no result, and anna's bid must have outlived the
    // change of the end time.
    EXPECT_TRUE(anna.last("pas").isNull());
    EXPECT_EQ((*anna.ask("gaul")["list"].find("id", auction["id"]))["winner"], anna.uid);
    // Four seconds have now passed in all, one more than the auctions had left.
    advance(2 * kSecondMs);
    const Json result = anna.last("pas");
    EXPECT_EQ(result["winner"], anna.uid);
    EXPECT_EQ(result["chip"], 400);
    // The next auction of each kind begins where the last ended, and runs its full time.
    const Json next = anna.ask("gaul");
    ASSERT_EQ(next["list"].size(), 2u);
    EXPECT_EQ(next["list"].find("id", auction["id"]), nullptr);
    for (const Json& running : next["list"]) {
        // The new start is the old end at three seconds, not the fourth second at which the list
        // was asked for, so the auctions follow each other without a gap.
        EXPECT_EQ(running["start_time"], now + 3 * kSecondMs);
        EXPECT_EQ(running["end_time"], now + 3 * kSecondMs + 5 * kMinuteMs);
    }
}

TEST_F(ItemsTest, TheTestStoreCreditsAVerifiedOrderOnce) {
    const Json packs = anna.ask("ones")["giftbag_list"];
    const Json pack = packs.at(1);
    const int64_t before = held(city::kDiamonds);
    // The helper makes the request that a finished purchase sends, from the buyer's uid, an order
    // id and a product.
    const Json paid = anna.ask("ps", testStorePurchase(anna.uid, "TEST.1", pack["product_id"].asString()));
    EXPECT_EQ(paid["purchase_diamond"], pack["diamond"]);
    EXPECT_EQ(paid["order_id"], "TEST.1");
    // The diamonds of the pack are added to what anna had, and the order is kept in her store,
    // where the next request for it is recognised.
    EXPECT_EQ(held(city::kDiamonds), before + pack["diamond"].asInt());
    EXPECT_EQ(stateOf(anna)["store"]["purchases"].size(), 1u);

    // The same order sent once more is refused, but the reply still names it, and the balance at
    // the end shows that it was not paid twice.
    const Json again = anna.ask("ps", testStorePurchase(anna.uid, "TEST.1", pack["product_id"].asString()));
    EXPECT_EQ(again["response_c"], 173);
    EXPECT_EQ(again["order_id"], "TEST.1");

    Client& bert = logIn("bert");
    // A purchase made out to bert but sent by anna: the order must belong to the lord who sends
    // it.
    Json forged = testStorePurchase(bert.uid, "TEST.2", pack["product_id"].asString());
    EXPECT_EQ(anna.ask("ps", forged)["response_status"], status::kLogicError);
    forged = testStorePurchase(anna.uid, "TEST.3", "voz.gems.free");
    const Json refused = anna.ask("ps", forged);
    EXPECT_EQ(refused["response_status"], status::kLogicError);
    EXPECT_EQ(refused["order_id"], "TEST.3") << "the client ends the wait of the order that it names";
    forged = testStorePurchase(anna.uid, "TEST.4", pack["product_id"].asString());
    // The signed data is replaced after the request was made, with another order's id in it, so it
    // no longer fits what was sent along with it.
    forged["gp_iab_signeddata"] = Json({{"orderId", "TEST.5"}, {"productId", pack["product_id"]}}).dump();
    EXPECT_EQ(anna.ask("ps", forged)["response_status"], status::kLogicError);
    // One pack's worth in all: neither the repeated order nor any of the three refused ones has
    // added to it.
    EXPECT_EQ(held(city::kDiamonds), before + pack["diamond"].asInt());

    // The one order counts once towards the first-purchase gift too.
    EXPECT_EQ(anna.ask("fps")["first_purchase_diamond"], pack["diamond"]);
}

}  // namespace
}  // namespace test
