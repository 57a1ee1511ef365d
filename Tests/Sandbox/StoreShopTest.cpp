#include <fmt/format.h>

#include "Sandbox/Digest.h"
#include "Sandbox/Features/City.h"
#include "Secrets.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

class StoreShopTest : public SandboxTest {
protected:
    int64_t held(int32_t resource) {
        int64_t amount = 0;
        game().withPlayer(anna.uid, [&](Context& c) { amount = city::amount(c, resource); });
        return amount;
    }
    Json purchase(const std::string& order, const std::string& product) {
        Json payload{{"e", "1"}, {"p", product}, {"push", "0"}, {"t", 5}, {"u", "device"}, {"uid", anna.uid}};
        payload["s"] = md5Hex(fmt::format("k={}&p={}&ps=0&t=5&u={}", secrets::kPaymentSecret, product, anna.uid));
        return anna.ask("ps", {{"message_id", 1},
                               {"verify_channel", "googleplay_iab"},
                               {"order_id", order},
                               {"gp_iab_signeddata", Json({{"orderId", order}, {"productId", product}}).dump()},
                               {"gp_iab_signature", "test-store"},
                               {"gp_iab_type", "inapp"},
                               {"developerPayload", payload.dump()}});
    }

    Client& anna = logIn("anna");
};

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

}  // namespace
}  // namespace test
