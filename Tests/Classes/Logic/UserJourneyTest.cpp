// The bag, the store and VIP of the real client against the real sandbox.

#include <functional>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Data/Building/AuctionData.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Logic/User/VipManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Engine/Core/Clock.h"
#include "Sandbox/Context.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Server.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Game/RequestCases.h"
#include "Tests/Game/TestGame.h"

namespace {

using sandbox::Context;
using sandbox::Json;
using testing::Contains;

constexpr int32_t kJourneyWood = 600001;
constexpr int32_t kJourneyDiamonds = 600005;
constexpr int32_t kWoodPack = 1020101;     // 1,000 wood
constexpr int32_t kCasinoChips = 1040800;  // 10 diamonds

UserManager* requests() { return UserManager::getInstance(); }

void giveJourneyDiamonds(sandbox::Server& server) {
    server.operate("give resource", {{"resource", kJourneyDiamonds}, {"amount", 1000}});
}

/// The coffers, which a developed city need not have, built at once on their plot as the build button does.
void buildCoffers(sandbox::Server& server) {
    constexpr int32_t kCoffers = 102900;
    constexpr int32_t kCoffersPlot = 18;
    bool built = false;
    server.withPlayer([&](Context& c) { built = sandbox::city::level(c, kCoffers) > 0; });
    if (built) return;
    test::giveEveryResource(server, 1'000'000);
    server.askAs(test::playerOf(server), "bnci", {{"pos", kCoffersPlot}, {"itemid", kCoffers}});
}

/// A deposit of the coffers whose term is over: the trial deposit, whose term of an hour lets the developed city's
/// other gifts last.
void depositDue(sandbox::Server& server) {
    constexpr int32_t kTrialDeposit = -1;
    buildCoffers(server);
    giveJourneyDiamonds(server);
    server.askAs(test::playerOf(server), "d",
                 {{"receipt", 1}, {"diamond", 100.0}, {"select_building_lv", kTrialDeposit}});
    int64_t end = 0;
    server.withPlayer([&](Context& c) { end = c.player["bank"]["endtime"].asInt() * 1000; });
    if (end > engine::Clock::nowMs()) engine::Clock::advance(end - engine::Clock::nowMs());
}

int32_t stackOf(int32_t item) {
    const auto stack = GameUser::getInstance()->getItem(item);
    return stack ? stack->getId() : 0;
}

int32_t firstAuction() {
    const auto auctions = GameUser::getInstance()->getAuctionData();
    const auto auction = auctions ? auctions->getListData(1) : nullptr;
    return auction ? auction->getId() : 0;
}

/// The requests of the bag, the store, the bank and VIP, each made so that the sandbox grants it.
std::vector<test::RequestCase> userStateCases() {
    return {
        {"gil", [] { requests()->doGetItemList(-1); }},
        {"gtil", [] { requests()->doGetMoveCityItemList(1); }},
        {"ui", [] { requests()->doUseItem(kWoodPack, 1, true); }},
        {"ui", [] { requests()->doDeleteItem(stackOf(1060001)); }},
        {"bi", [] { requests()->doBuyItem(kCasinoChips, 1, false); }, giveJourneyDiamonds},
        {"agf", [] { requests()->doAddGiftFavorite(kCasinoChips); }},
        {"ggfl", [] { requests()->doGetGiftFavoriteList(GameUser::getInstance()->getId()); }},
        {"rgf", [] { requests()->doRemoveGiftFavorite(kCasinoChips); }},
        {"ones", [] { requests()->doGetExchangeList(); }},
        // Gold enough for the first purchase's gift, which the next rows ask for and claim.
        {"ps", [] { VAZIZO::getInstance()->startPayment(33003, "voz.gold.4", 0, 19.99); }},
        {"fps", [] { requests()->doGetFirstPurchaseStatus(); }},
        {"fpr", [] { requests()->doGetFirstPurchaseReward(); }},
        // Before the bank's deposit runs its term out, which takes hours past any running auction.
        {"be", [] { requests()->doBlackMarketExchange(1, 1); },
         [](sandbox::Server& server) { test::giveItems(server, 1080001, 2); }},
        {"gaul", [] { requests()->doGetBlackMarketAuctionInfo(); }},
        {"gauhl", [] { requests()->doGetBlackMarketAuctionHistory(0, 1, 0); }},
        // The first bid is the auction's base price.
        {"a", [] { requests()->doAuction(firstAuction(), 400, 0); }, giveJourneyDiamonds},
        {"gbi", [] { requests()->doGetBankInfo(); }, buildCoffers},
        {"d", [] { requests()->doGoldStoreDeposit(1, 100, 1); },
         [](sandbox::Server& server) { buildCoffers(server), giveJourneyDiamonds(server); }},
        {"cd", [] { requests()->doGoldStoreDepositCancel(); }},
        {"dc", [] { requests()->doGoldStoreDepositComplete(); }, depositDue},
        {"gvi", [] { VipManager::getInstance()->doGetVipInfo(); }, {}, "pvi"},
        // A promotion spends one of the VIP points items.
        {"vp", [] { VipManager::getInstance()->doPromote(); },
         [](sandbox::Server& server) {
             for (const int32_t item : {1040700, 1040701, 1040702}) test::giveItems(server, item, 1);
         }},
    };
}

const test::RequestCases kUserStateRequests(userStateCases());

struct UserJourneyTest : test::EngineTest {
    void SetUp() override {
        game.login();
        posted.start();
    }

    /// What `read` finds in the player's state on the server.
    template <class Read>
    auto onServer(Read read) {
        decltype(read(std::declval<Context&>())) found{};
        game.server().withPlayer([&](Context& c) { found = read(c); });
        return found;
    }
    int64_t serverAmount(int32_t resource) {
        return onServer([&](Context& c) { return sandbox::city::amount(c, resource); });
    }
    void giveResource(int32_t resource, int64_t amount) {
        game.server().operate("give resource", {{"resource", resource}, {"amount", amount}});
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
        return onServer([](Context& c) {
            std::map<int32_t, int32_t> counts;
            for (const auto& [id, stack] : c.player["bag"].members())
                counts[std::stoi(id)] = static_cast<int32_t>(stack["item_nums"].asInt());
            return counts;
        });
    }

    test::TestGame game;
    test::PostRecorder posted;
};

TEST_F(UserJourneyTest, UseBuyAndPayInTheTestStoreThenFindTheSameBag) {
    ASSERT_GT(held(kWoodPack), 1);
    EXPECT_EQ(bag(), serverBag());

    // Use a pack of wood: the bag and the resources follow.
    const int32_t packs = held(kWoodPack);
    const double wood = clientAmount(kJourneyWood);
    UserManager::getInstance()->doUseItem(kWoodPack, 1, true);
    game.settle();
    EXPECT_EQ(held(kWoodPack), packs - 1);
    EXPECT_EQ(clientAmount(kJourneyWood), wood + 1000);
    EXPECT_EQ(clientAmount(kJourneyWood), serverAmount(kJourneyWood));

    // Buy two stacks of chips with diamonds.
    giveResource(kJourneyDiamonds, 50 - serverAmount(kJourneyDiamonds));
    game.settle();
    ASSERT_EQ(clientAmount(kJourneyDiamonds), 50);
    UserManager::getInstance()->doBuyItem(kCasinoChips, 2, false);
    game.settle();
    EXPECT_EQ(held(kCasinoChips), 2);
    EXPECT_EQ(serverAmount(kJourneyDiamonds), 30);
    EXPECT_EQ(clientAmount(kJourneyDiamonds), 30);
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
    EXPECT_EQ(serverAmount(kJourneyDiamonds), 30 + pack->getDiamond());
    EXPECT_EQ(clientAmount(kJourneyDiamonds), 30 + pack->getDiamond());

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
    EXPECT_EQ(clientAmount(kJourneyDiamonds), 30 + pack->getDiamond());
}

TEST_F(UserJourneyTest, TheBagTellsHowManyFreeEnergyClaimsAreLeftAfterARestart) {
    UserManager::getInstance()->doGetFreeEnergyReward();
    game.settle();
    game.restart();
    game.login();

    // Opening the bag is all that the app asks once it has started again.
    UserManager::getInstance()->doGetItemList(-1);
    game.settle();
    // The claims of a day are those of the data configuration, which the bag's free-energy row counts as well.
    const auto configured = ConfigManager::getInstance()->getDataConfig("free_energy");
    ASSERT_TRUE(configured);
    const UserDataManager* holdings = UserDataManager::getInstance();
    EXPECT_EQ(holdings->freeEnergyTimes, static_cast<int32_t>(configured->getValue(0)));
    EXPECT_EQ(holdings->freeEnergyTimesUsed, 1);
}

TEST_F(UserJourneyTest, WhatThePlayerHasPaidIsKnownAgainAfterARestart) {
    UserManager::getInstance()->doGetExchangeList();
    game.settle();
    const auto& packsOnOffer = RechargeDataManager::getInstance()->getGiftBagDatas();
    ASSERT_FALSE(packsOnOffer.empty());
    const double price = packsOnOffer.begin()->second->getDollar();
    VAZIZO::getInstance()->startPayment(packsOnOffer.begin()->second);
    game.settle();
    ASSERT_EQ(UserDataManager::getInstance()->getUserData()->getPurchasePriceMax(), price);

    // The buildings that ask for a purchase of some size read it from the join.
    game.restart();
    game.login();
    const auto account = UserDataManager::getInstance()->getUserData();
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->getPurchasePriceMax(), price);
    EXPECT_EQ(account->getPurchaseSum(), price);
}

TEST_F(UserJourneyTest, TheSwitchesThatThePlayerSetAreHisAgainAfterARestart) {
    UserDataManager::getInstance()->setNotificationSetting(1, 0);
    UserManager::getInstance()->doSetPush();
    UserManager::getInstance()->doSetBlockWord(true);
    UserManager::getInstance()->doSetTranslateLanguage("de", 1);
    UserManager::getInstance()->doSetTranslateLanguage("fr", 1);
    game.settle();

    game.restart();
    game.login();
    EXPECT_TRUE(user()->isBlockWord());
    EXPECT_EQ(user()->getTranslateLanguageStatus("de"), 1);
    EXPECT_EQ(user()->getTranslateLanguageStatus("fr"), 1);
    EXPECT_EQ(UserDataManager::getInstance()->getNotificationSetting(1), 0);
}

TEST_F(UserJourneyTest, AnItemSpentOnARenameOrAResetLeavesTheBagThatTheGameShows) {
    struct Case {
        const char* what;
        int32_t item;
        std::function<void()> send;
    };
    const Case cases[] = {
        {"the lord's name", 1000042, [] { requests()->doModifyUserName("Lady Ines", true); }},
        {"the hero's name", 1000040, [] { requests()->doModifyHeroName("Ser Ines", true); }},
        {"the skills", 1000050,
         [this] {
             // A level learned, which the reset gives back.
             requests()->doLearnSkillPoint(500001, 1);
             game.settle();
             requests()->doResetSkillPoint(0, true);
         }},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.what);
        test::giveItems(game.server(), entry.item,
                        2 - onServer([&](Context& c) { return sandbox::items::count(c, entry.item); }));
        game.settle();
        ASSERT_EQ(held(entry.item), 2);
        entry.send();
        game.settle();
        EXPECT_EQ(onServer([&](Context& c) { return sandbox::items::count(c, entry.item); }), 1);
        EXPECT_EQ(held(entry.item), 1) << "the game still shows the spent item";
        EXPECT_EQ(bag(), serverBag());
    }
}

struct UserStateRequestsTest : test::EngineTest {};

TEST_F(UserStateRequestsTest, EachIsGrantedOnADevelopedCity) {
    test::TestGame game(true);
    game.login();
    test::PostRecorder posted;
    posted.start();
    for (const test::RequestCase& entry : userStateCases()) {
        SCOPED_TRACE(entry.command);
        if (entry.arrange) entry.arrange(game.server());
        entry.send();
        game.settle();
        const auto names = posted.take();
        EXPECT_THAT(names, testing::Not(Contains("logic_error_message")));
        EXPECT_THAT(names, testing::Not(Contains("user_data_error")));
    }
}

TEST_F(UserJourneyTest, WhatCannotBePaidIsNotBought) {
    giveResource(kJourneyDiamonds, 15 - serverAmount(kJourneyDiamonds));
    game.settle();
    const auto before = bag();
    // Sent without the client's own check, the purchase is refused, and nothing is taken or given.
    UserManager::getInstance()->doBuyItemDirectly(kCasinoChips, 2, false);
    game.settle();
    EXPECT_EQ(bag(), before);
    EXPECT_EQ(serverAmount(kJourneyDiamonds), 15);
    EXPECT_EQ(clientAmount(kJourneyDiamonds), 15);
    EXPECT_THAT(posted.take(), Contains("logic_error_message"));
}

}  // namespace
