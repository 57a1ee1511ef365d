#include "Tests/Sandbox/StoreFixture.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <utility>

#include "Engine/Core/Clock.h"

namespace test {
namespace {

using namespace sandbox;

using StoreShopTest = StoreFixture;

TEST_F(StoreShopTest, TheShopListsBagsOfEveryKindWithTheirEndsAndTheScore) {
    const Json shop = anna.ask("ones");
    const Json& bags = shop["giftbag_list"];
    bool gemOffer = false;
    bool richBag = false;
    for (const Json& bag : bags) {
        gemOffer = gemOffer || bag["type"] == 0;
        richBag = richBag || (bag["type"] == 2 && bag.has("image1") && bag.has("image3"));
        if (bag["type"] != 0) EXPECT_GT(bag["endtime"].asInt(), 0) << bag["id"].asInt();
    }
    EXPECT_TRUE(gemOffer);
    EXPECT_TRUE(richBag);
    const Json& score = shop["purchase_score"];
    EXPECT_EQ(score["score"], 0);
    EXPECT_EQ(score["score_max"], 1000);
    EXPECT_EQ(score["score_level_max"], 10);
    EXPECT_LT(score["week_starttime"].asInt(), score["week_endtime"].asInt());
}

// The weekend's streak runs from Saturday's start to Monday's, by the server's clock, and counts what was bought in it.
TEST_F(StoreShopTest, TheWeekendStreakRunsOverSaturdayAndSundayAndCountsTheirPurchases) {
    const auto weekday = [](int64_t ms) {
        const time_t seconds = ms / 1000;
        std::tm day{};
        gmtime_r(&seconds, &day);
        return std::pair{day.tm_wday, day.tm_hour * 60 + day.tm_min};
    };
    constexpr int kSaturday = 6;
    constexpr int kMonday = 1;
    const Json before = anna.ask("ones")["purchase_score"];
    EXPECT_EQ(weekday(before["week_starttime"].asInt()), std::pair(kSaturday, 0));
    EXPECT_EQ(weekday(before["week_endtime"].asInt()), std::pair(kMonday, 0));
    // Into the weekend, whose purchase counts there as well as in all.
    const int64_t now = engine::Clock::nowMs();
    if (now < before["week_starttime"].asInt()) advance(before["week_starttime"].asInt() - now + kHourMs);
    purchase("TEST.weekend", "voz.gold.2");
    const Json score = anna.ask("ones")["purchase_score"];
    EXPECT_EQ(weekday(score["week_starttime"].asInt()), std::pair(kSaturday, 0));
    EXPECT_EQ(score["week_score"], 330);
    EXPECT_EQ(score["score"], 330);
}

TEST_F(StoreShopTest, EveryListOfBagsSendsEachMemberOfABagWithItsGoodsAndTheGiftThatTheAlliesGet) {
    purchase("TEST.bag", "voz.gems.medium");
    Json bags = Json::array();
    const Json shop = anna.ask("ones");
    const Json sale = anna.ask("gds");
    const Json special = anna.ask("gsg", {{"name_array", Json::array({"more_egg"})}});
    for (const Json& bag : shop["giftbag_list"]) bags.push(bag);
    for (const Json& bag : sale["list"]) bags.push(bag);
    for (const Json& bag : special["special_data"]) bags.push(bag);
    bags.push(anna.last("pus")["up_gift_bag"]);
    ASSERT_GT(bags.size(), 10u);
    bool listedGoods = false;
    for (const Json& bag : bags) {
        for (const char* member : {"id",
                                   "type",
                                   "group",
                                   "daily_discount",
                                   "daily_price",
                                   "sale_status",
                                   "next_sale_timestamp",
                                   "product_id",
                                   "dollar",
                                   "diamond",
                                   "reward",
                                   "gift_push_id",
                                   "show",
                                   "starttime",
                                   "endtime",
                                   "name",
                                   "description",
                                   "des_bonus",
                                   "num_bonus",
                                   "image1",
                                   "image2",
                                   "image3",
                                   "icon",
                                   "icon1",
                                   "icon2",
                                   "json",
                                   "ad_bg",
                                   "ad_icon",
                                   "num_solo",
                                   "num_solo_available",
                                   "num_server",
                                   "num_server_available",
                                   "num_globe",
                                   "num_globe_available",
                                   "show_json",
                                   "item",
                                   "alliance_gift"})
            EXPECT_TRUE(bag.has(member)) << member << " of " << bag["product_id"].asString();
        // The goods again as the bag's items, and the gift that each ally gets, the finer the dearer the bag.
        const Json& goods = bag["reward_content"]["item_array"];
        ASSERT_EQ(bag["item"].size(), goods.size()) << bag["product_id"].asString();
        for (size_t i = 0; i < goods.size(); ++i) {
            EXPECT_EQ(bag["item"].at(i)["item_id"], goods.at(i)["id"]);
            EXPECT_EQ(bag["item"].at(i)["item_nums"], goods.at(i)["nums"]);
        }
        listedGoods = listedGoods || !goods.empty();
        const int64_t giftType = 1 + static_cast<int64_t>(std::min(4.0, bag["dollar"].asDouble() / 10));
        EXPECT_EQ(bag["alliance_gift"].at(0)["gift_type"], giftType) << bag["product_id"].asString();
        EXPECT_EQ(bag["alliance_gift"].at(0)["gift_id"], 350000 + giftType);
        // A bag that runs for a while began that long before its end.
        if (bag.has("ends_in"))
            EXPECT_EQ(bag["starttime"].asInt(), bag["endtime"].asInt() - bag["ends_in"].asInt()) << bag["id"].asInt();
    }
    EXPECT_TRUE(listedGoods);
}

TEST_F(StoreShopTest, ABagsGemsAndResourcesArriveOnceAndRaiseTheScore) {
    const Json bags = anna.ask("ones")["giftbag_list"];
    const Json* bag = bags.find("id", 2);
    ASSERT_NE(bag, nullptr);
    const int64_t gems = held(city::kDiamonds);
    const int64_t wood = held(city::kWood);
    purchase("TEST.bag", (*bag)["product_id"].asString());
    EXPECT_EQ(held(city::kDiamonds), gems + (*bag)["diamond"].asInt());
    EXPECT_EQ(held(city::kWood), wood + (*bag)["reward_content"]["rss"]["600001"].asInt());
    // The same order again is refused and credits nothing.
    EXPECT_EQ(purchase("TEST.bag", (*bag)["product_id"].asString())["response_status"], status::kLogicError);
    EXPECT_EQ(held(city::kDiamonds), gems + (*bag)["diamond"].asInt());
    EXPECT_EQ(held(city::kWood), wood + (*bag)["reward_content"]["rss"]["600001"].asInt());
    EXPECT_EQ(anna.ask("ones")["purchase_score"]["score"], (*bag)["diamond"]);
}

TEST_F(StoreShopTest, EachLevelOfTheScoreThatAPurchasePassesPaysTheRewardThatItTells) {
    const Json bags = anna.ask("ones")["giftbag_list"];
    const Json* conqueror = bags.find("id", 5);
    ASSERT_NE(conqueror, nullptr);
    ASSERT_EQ((*conqueror)["diamond"], 3600);
    const int64_t wood = held(city::kWood) + (*conqueror)["reward_content"]["rss"]["600001"].asInt();
    purchase("TEST.score", (*conqueror)["product_id"].asString());
    // 3,600 gems pass the levels of 1,000, 2,000 and 3,000: their rewards of 10,000 wood a level are told together,
    // and given.
    const Json told = anna.last("ppsr");
    EXPECT_EQ(told["level"], 3);
    EXPECT_EQ(told["reward_content"]["rss"]["600001"], 60000);
    EXPECT_EQ(held(city::kWood), wood + 60000);
    // She has no allies, so the window lists no gift of theirs.
    EXPECT_TRUE(told["alliance_gift"].isArray() && told["alliance_gift"].empty()) << told;

    // With an ally, each level passed sends him a gift, which the window lists.
    Client& bert = logIn("bert");
    const Json made = anna.ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}});
    ASSERT_EQ(made["response_status"].asInt(status::kOk), status::kOk) << made;
    ASSERT_EQ(bert.ask("ja", {{"alliance_id", made["alliance_info"]["id"]}})["response_status"].asInt(status::kOk),
              status::kOk);
    purchase("TEST.score.2", "voz.gems.chest");
    const Json again = anna.last("ppsr");
    EXPECT_EQ(again["level"], 6);
    ASSERT_EQ(again["alliance_gift"].size(), 1u) << again;
    EXPECT_EQ(again["alliance_gift"].at(0)["gift_nums"], 3);
}

TEST_F(StoreShopTest, ABagsOfferKeepsItsEndAndSellsOnlyAsOftenAsItAllows) {
    const auto conqueror = [this] {
        const Json bags = anna.ask("ones")["giftbag_list"];
        const Json* bag = bags.find("id", 5);
        return bag ? *bag : Json();
    };
    const Json first = conqueror();
    ASSERT_FALSE(first.isNull());
    const int64_t end = first["endtime"].asInt();
    const int64_t period = first["ends_in"].asInt();
    const std::string product = first["product_id"].asString();
    EXPECT_EQ(first["num_solo_available"], 2);
    // Looking again an hour later, the offer has an hour less to run, not its whole time again.
    advance(3600 * 1000LL);
    EXPECT_EQ(conqueror()["endtime"].asInt(), end);

    purchase("TEST.conqueror.1", product);
    EXPECT_EQ(conqueror()["num_solo_available"], 1);
    purchase("TEST.conqueror.2", product);
    EXPECT_TRUE(conqueror().isNull());
    // A third order of the sold-out bag is refused and credits nothing.
    const int64_t gems = held(city::kDiamonds);
    EXPECT_EQ(purchase("TEST.conqueror.3", product)["response_status"], status::kLogicError);
    EXPECT_EQ(held(city::kDiamonds), gems);

    // Once the offer has ended, it comes again for as long, whole.
    advance(period);
    const Json again = conqueror();
    ASSERT_FALSE(again.isNull());
    EXPECT_EQ(again["endtime"].asInt(), end + period);
    EXPECT_EQ(again["num_solo_available"], 2);
}

TEST_F(StoreShopTest, TheShopCarriesGemOffersAndFeaturedBagsWithTheirNames) {
    const Json bags = anna.ask("ones")["giftbag_list"];
    for (int64_t id = 33000; id <= 33004; ++id) {
        const Json* offer = bags.find("id", id);
        ASSERT_NE(offer, nullptr) << id;
        EXPECT_EQ((*offer)["type"], 0);
        EXPECT_FALSE((*offer)["name"].asString().empty());
    }
    for (const int64_t type : {2, 3}) {
        const Json* bag = bags.find("type", type);
        ASSERT_NE(bag, nullptr) << type;
        for (const char* member : {"name", "des_bonus", "ad_bg", "ad_icon", "image1", "image3"})
            EXPECT_FALSE((*bag)[member].asString().empty()) << type << " " << member;
        EXPECT_GT((*bag)["endtime"].asInt(), 0);
        EXPECT_TRUE((*bag)["reward_content"].has("rss"));
    }
}

TEST_F(StoreShopTest, APurchaseReportsWhatItBroughtAndTheFirstPurchaseGiftIsClaimedOnceItsGoldIsBought) {
    EXPECT_EQ(anna.last("efps")["first_purchase_status"], 1);
    EXPECT_EQ(anna.last("efps")["first_purchase_diamond"], 0);
    EXPECT_EQ(anna.last("efps")["first_purchase_diamond_max"], 1200);
    EXPECT_GT(anna.last("efps")["first_purchase_expired_time"].asInt(), 0);
    EXPECT_EQ(anna.ask("fpr")["response_status"], status::kLogicError);
    const Json paid = purchase("TEST.first", "voz.gems.medium");
    EXPECT_EQ(paid["diamond"], 550);
    EXPECT_EQ(paid["reward_content"]["rss"]["600001"], 80000);
    EXPECT_EQ(paid["has_item_type_14"], false);
    // She has no allies, so none got a gift; the coffers hear what she has paid.
    EXPECT_TRUE(paid["alliance_gift"].isArray() && paid["alliance_gift"].empty());
    EXPECT_EQ(paid["reward_info"]["diamond"], 550);
    EXPECT_EQ(anna.last("pubi")["purchase_price_max"], 4.99);
    EXPECT_EQ(anna.last("pubi")["id"], anna.uid);
    EXPECT_EQ(anna.ask("gbi")["bank_queue"]["purchase_price_array"], Json::array({4.99}));
    // A gift bag is followed by the one-time offer of the siege bag, which comes with it: at the discount that the
    // offer names, for a few minutes, and sold as a product of its own while the shop's bag keeps its price.
    const Json offer = anna.last("pus");
    const Json& offered = offer["up_gift_bag"];
    EXPECT_EQ(offer["up_id"], offered["id"]);
    EXPECT_NE(offered["id"], 6);
    EXPECT_EQ(offered["name"], "N33006");
    EXPECT_EQ(offer["up_discount"], 30);
    EXPECT_NEAR(offered["dollar"].asDouble(), 14.99 * 0.7, 0.01) << offered;
    const Json shop = anna.ask("ones")["giftbag_list"];
    const Json* siege = shop.find("id", 6);
    ASSERT_NE(siege, nullptr);
    EXPECT_EQ((*siege)["dollar"], 14.99);
    EXPECT_LT(offered["endtime"].asInt(), (*siege)["endtime"].asInt());
    // Every purchase counts towards the gift's 1200 gold, which may be claimed only once they are bought.
    EXPECT_EQ(anna.last("efps")["first_purchase_status"], 1);
    EXPECT_EQ(anna.last("efps")["first_purchase_diamond"], 550);
    EXPECT_EQ(anna.ask("fpr")["response_status"], status::kLogicError);
    purchase("TEST.second", "voz.gold.3");
    EXPECT_EQ(anna.last("efps")["first_purchase_diamond"], 1250);
    EXPECT_EQ(anna.last("efps")["first_purchase_status"], 2);
    const int64_t gems = held(city::kDiamonds);
    EXPECT_EQ(anna.ask("fpr")["first_purchase_status"], 0);
    EXPECT_EQ(held(city::kDiamonds), gems + 1200);
    EXPECT_EQ(anna.ask("fpr")["response_status"], status::kLogicError);
    EXPECT_EQ(held(city::kDiamonds), gems + 1200);
    // A later purchase leaves the ended offer ended, and another gift bag brings the follow-up offer no more.
    const size_t offers = std::ranges::count(anna.names(), std::string("pus"));
    purchase("TEST.third", "voz.gems.small");
    EXPECT_EQ(anna.last("efps")["first_purchase_status"], 0);
    EXPECT_EQ(std::ranges::count(anna.names(), std::string("pus")), offers);
}

TEST_F(StoreShopTest, TheOneTimeOfferIsSoldOnceAndUntilItsEnd) {
    purchase("TEST.bag", "voz.gems.medium");
    const Json offered = anna.last("pus")["up_gift_bag"];
    const std::string product = offered["product_id"].asString();
    // The shop, which the game's list of bags follows, lists it as it was pushed while it is offered.
    const Json listed = anna.ask("ones")["giftbag_list"];
    const Json* shown = listed.find("product_id", product);
    ASSERT_NE(shown, nullptr) << listed;
    EXPECT_EQ(*shown, offered);
    const int64_t gems = held(city::kDiamonds);
    EXPECT_EQ(purchase("TEST.offer.1", product)["diamond"], 1800);
    EXPECT_EQ(held(city::kDiamonds), gems + 1800);
    EXPECT_EQ(purchase("TEST.offer.2", product)["response_status"], status::kLogicError);
    // Bought, it is no longer listed.
    EXPECT_EQ(anna.ask("ones")["giftbag_list"].find("product_id", product), nullptr);
}

TEST_F(StoreShopTest, TheOneTimeOfferIsNoLongerSoldOnceItHasEndedButWhatWasBoughtInTimeIsCredited) {
    purchase("TEST.bag", "voz.gems.medium");
    const std::string product = anna.last("pus")["up_gift_bag"]["product_id"].asString();
    // A purchase begun in the offer's last minute, which the store hands over only after its end.
    const int64_t begun = engine::Clock::nowMs() + 14 * 60 * 1000LL;
    advance(15 * 60 * 1000LL + 1000);
    const int64_t gems = held(city::kDiamonds);
    EXPECT_EQ(purchase("TEST.offer.late", product, engine::Clock::nowMs())["response_status"], status::kLogicError);
    EXPECT_EQ(anna.ask("ones")["giftbag_list"].find("product_id", product), nullptr);
    EXPECT_EQ(held(city::kDiamonds), gems);
    EXPECT_EQ(purchase("TEST.offer.in.time", product, begun)["diamond"], 1800);
    EXPECT_EQ(held(city::kDiamonds), gems + 1800);
}

TEST_F(StoreShopTest, TheCampaignCountsGemsBoughtAndEachTierIsClaimedOnce) {
    Json campaign = anna.ask("gpes")["purchase_ex"];
    EXPECT_EQ(campaign["purchase_ex_index"], 0);
    EXPECT_EQ(campaign["status"], 1);
    EXPECT_EQ(campaign["gold"].size(), campaign["reward_contents"].size());
    EXPECT_EQ(anna.ask("per")["response_status"], status::kLogicError);
    purchase("TEST.extra", "voz.gems.medium");
    EXPECT_EQ(anna.ask("gpes")["purchase_ex"]["status"], 2);
    const int64_t wood = held(city::kWood);
    EXPECT_EQ(anna.ask("per")["response_status"], 200);
    EXPECT_GT(held(city::kWood), wood);
    campaign = anna.last("egpes")["purchase_ex"];
    EXPECT_EQ(campaign["purchase_ex_index"], 1);
    EXPECT_EQ(campaign["status"], 2);  // 550 gems reach the second tier too
    EXPECT_EQ(anna.ask("per")["response_status"], 200);
    campaign = anna.ask("gpes")["purchase_ex"];
    EXPECT_EQ(campaign["purchase_ex_index"], 2);
    EXPECT_EQ(campaign["status"], 1);
    EXPECT_EQ(anna.ask("per")["response_status"], status::kLogicError);
}

}  // namespace
}  // namespace test
