// The bag, the store and VIP of the real client against the real sandbox.

#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Logic/User/VipManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Sandbox/Context.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Server.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Game/RequestCases.h"
#include "Tests/Game/TestGame.h"

namespace {

using sandbox::Context;
using testing::Contains;

constexpr int32_t kWood = 600001;
constexpr int32_t kDiamonds = 600005;
constexpr int32_t kWoodPack = 1020101;     // 1,000 wood
constexpr int32_t kCasinoChips = 1040800;  // 10 diamonds

// The VIP points items, one of which a promotion spends.
const test::RequestCases kVipRequests({
    {"gvi", [] { VipManager::getInstance()->doGetVipInfo(); }, {}, "pvi"},
    {"vp", [] { VipManager::getInstance()->doPromote(); },
     [](Context& c) {
         for (const int32_t item : {1040700, 1040701, 1040702}) sandbox::items::give(c, item, 1);
     }},
});

struct UserJourneyTest : test::EngineTest {
    UserJourneyTest() {
        game.login();
        posted.start();
    }

    int64_t serverAmount(int32_t resource) {
        int64_t amount = 0;
        game.server().withPlayer([&](Context& c) { amount = sandbox::city::amount(c, resource); });
        return amount;
    }
    double clientAmount(int32_t resource) { return user()->getResource()->getUserResource(resource); }
    static GameUser* user() { return GameUser::getInstance(); }
    static int32_t held(int32_t item) {
        const auto stack = user()->getItem(item);
        return stack ? stack->getCount() : 0;
    }
    /// The bag as the client holds it: item to count.
    static std::map<int32_t, int32_t> bag() {
        std::map<int32_t, int32_t> counts;
        for (const auto& [id, stack] : user()->getItems()) counts[id] = stack->getCount();
        return counts;
    }
    std::map<int32_t, int32_t> serverBag() {
        std::map<int32_t, int32_t> counts;
        game.server().withPlayer([&](Context& c) {
            for (const auto& [id, stack] : c.player["bag"].members())
                counts[std::stoi(id)] = static_cast<int32_t>(stack["item_nums"].asInt());
        });
        return counts;
    }

    test::TestGame game;
    test::PostRecorder posted;
};

TEST_F(UserJourneyTest, UseBuyAndPayInTheTestStoreThenFindTheSameBag) {
    ASSERT_GT(held(kWoodPack), 1);
    EXPECT_EQ(bag(), serverBag());

    // Use a pack of wood: the bag and the resources follow.
    const int32_t packs = held(kWoodPack);
    const double wood = clientAmount(kWood);
    UserManager::getInstance()->doUseItem(kWoodPack, 1, true);
    game.settle();
    EXPECT_EQ(held(kWoodPack), packs - 1);
    EXPECT_EQ(clientAmount(kWood), wood + 1000);
    EXPECT_EQ(clientAmount(kWood), serverAmount(kWood));

    // Buy two stacks of chips with diamonds.
    game.server().withPlayer([&](Context& c) { sandbox::city::give(c, kDiamonds, 50 - serverAmount(kDiamonds)); });
    game.settle();
    ASSERT_EQ(clientAmount(kDiamonds), 50);
    UserManager::getInstance()->doBuyItem(kCasinoChips, 2, false);
    game.settle();
    EXPECT_EQ(held(kCasinoChips), 2);
    EXPECT_EQ(serverAmount(kDiamonds), 30);
    EXPECT_EQ(clientAmount(kDiamonds), 30);
    EXPECT_THAT(posted.take(), Contains("ui_buy_item_ok"));

    // Pay for a pack of gems in the test store: the sandbox verifies it and credits the gems once.
    UserManager::getInstance()->doGetExchangeList();
    game.settle();
    const auto& packsOnOffer = RechargeDataManager::getInstance()->getGiftBagDatas();
    ASSERT_FALSE(packsOnOffer.empty());
    const auto pack = packsOnOffer.begin()->second;
    VAZIZO::getInstance()->startPayment(pack);
    game.settle();
    EXPECT_THAT(posted.take(), Contains("ui_exchange_ok"));
    EXPECT_EQ(serverAmount(kDiamonds), 30 + pack->getDiamond());
    EXPECT_EQ(clientAmount(kDiamonds), 30 + pack->getDiamond());

    // VIP: the state arrives with the free time that it grants.
    VipManager::getInstance()->doGetVipInfo();
    game.settle();
    EXPECT_GE(user()->getVipData()->getLevel(), 1);
    EXPECT_EQ(user()->getFreeTime(), 300);

    const auto before = bag();
    game.restart();
    game.login();
    EXPECT_EQ(bag(), before);
    EXPECT_EQ(held(kCasinoChips), 2);
    EXPECT_EQ(clientAmount(kDiamonds), 30 + pack->getDiamond());
}

TEST_F(UserJourneyTest, WhatCannotBePaidIsNotBought) {
    game.server().withPlayer([&](Context& c) { sandbox::city::give(c, kDiamonds, 15 - serverAmount(kDiamonds)); });
    game.settle();
    const auto before = bag();
    // Sent without the client's own check, the purchase is refused, and nothing is taken or given.
    UserManager::getInstance()->doBuyItemDirectly(kCasinoChips, 2, false);
    game.settle();
    EXPECT_EQ(bag(), before);
    EXPECT_EQ(serverAmount(kDiamonds), 15);
    EXPECT_EQ(clientAmount(kDiamonds), 15);
    EXPECT_THAT(posted.take(), Contains("logic_error_message"));
}

}  // namespace
