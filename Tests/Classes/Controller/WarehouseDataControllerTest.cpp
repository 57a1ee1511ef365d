/*
 * Checks how the warehouse controller shares a limited protected capacity among resource sliders.
 * The fixture gives the player a capacity of 1000, stocks of four resources and protected amounts
 * for them. The tests open the panel first, which sets the working amounts, then change one slot
 * and let dataChange() shrink the others until the total fits. Working amounts stay local until
 * save() sends them, and the server's reply then becomes the confirmed state.
 */
#include "Classes/Controller/WarehouseDataController.h"

#include "Classes/Data/Building/WareHouseData.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Game/RequestCases.h"

namespace {

constexpr int32_t kFood = 600003;
constexpr int32_t kWood = 600001;
constexpr int32_t kStone = 600000;
constexpr int32_t kGold = 600005;

class WarehouseDataControllerTest : public test::GameTest {
protected:
    WarehouseDataControllerTest() {
        // This effect's value is the capacity that getMaxStoreNum() is expected to return.
        EffectDataManager::getInstance()->addEffectData(
            {{"id", 1}, {"uid", "e"}, {"effect_id", 2030}, {"effect_value", 1000}});
        GameUser::getInstance()->getResource()->fromValueVector(
            {ValueMap{{"rss_id", kFood}, {"rss_value", 5000}}, ValueMap{{"rss_id", kWood}, {"rss_value", 5000}},
             ValueMap{{"rss_id", kStone}, {"rss_value", 5000}}, ValueMap{{"rss_id", kGold}, {"rss_value", 5000}}});
        // Without gold the protected amounts add up to 600 + 300 + 0 = 900, so an opened panel
        // starts 100 below the capacity.
        warehouse->fromValueVector({ValueMap{{"rss_id", kFood}, {"rss_value", 5000}, {"rss_protect", 600}},
                                    ValueMap{{"rss_id", kWood}, {"rss_value", 5000}, {"rss_protect", 300}},
                                    ValueMap{{"rss_id", kStone}, {"rss_value", 5000}, {"rss_protect", 0}},
                                    ValueMap{{"rss_id", kGold}, {"rss_value", 5000}, {"rss_protect", 100}}});
    }

    std::vector<int64_t> shown() {
        std::vector<int64_t> amounts;
        // Ascending id order, the same as the panel's: expected lists read stone, wood, food.
        for (const int32_t id : {kStone, kWood, kFood}) amounts.push_back(warehouse->getData(id)->getCurrentShowNum());
        return amounts;
    }
    // The amount must be stored first, because dataChange() gets just the id and reads the new
    // value from the slot.
    void move(int32_t id, int64_t amount) {
        warehouse->getData(id)->setCurrentShowNum(amount);
        warehouse->dataChange(id);
    }

    // Initialised before the constructor's body runs, which already uses it.
    WarehouseDataController* warehouse = WarehouseDataController::getInstance();
    std::vector<std::shared_ptr<WareHouseData>> panel;
};

TEST_F(WarehouseDataControllerTest, MovingOneSliderPastTheCapacityScalesTheOthers) {
    ASSERT_EQ(WarehouseDataController::getMaxStoreNum(), 1000);
    warehouse->getDataAndResetStatusWhenOpenPanel(panel);
    // The gold of tier type 6 is never protected; the rest are in id order.
    ASSERT_EQ(panel.size(), 3U);
    EXPECT_EQ(panel.front()->getResourceId(), kStone);
    // Gold is missing from the lookup as well as from the panel, although the fixture gave it 100
    // protected.
    EXPECT_FALSE(warehouse->getData(kGold));

    // 600 and 300 make room for 400: both shrink by a third, and the total is the capacity.
    posted.start();
    move(kStone, 400);
    EXPECT_EQ(shown(), (std::vector<int64_t>{400, 200, 400}));
    EXPECT_EQ(warehouse->getCurrentProtectTotal(), 1000);
    EXPECT_THAT(posted.take(), testing::Contains("warehouseDataChange"));

    // Above the capacity: cut to it, and every other amount goes to 0.
    move(kWood, 5000);
    EXPECT_EQ(shown(), (std::vector<int64_t>{0, 1000, 0}));

    // Reopening the panel drops what was not saved.
    warehouse->getDataAndResetStatusWhenOpenPanel(panel);
    EXPECT_EQ(shown(), (std::vector<int64_t>{0, 300, 600}));
}

TEST_F(WarehouseDataControllerTest, RoundingThatLeavesTooMuchIsTakenFromTheFirstOthers) {
    warehouse->getDataAndResetStatusWhenOpenPanel(panel);
    move(kStone, 100);
    // The first move brought the total to exactly 1000, so nothing shrank. Now stone counts as one
    // of the others: 100 - 4.71 gives 95 and 600 - 28.29 gives 572.
    move(kWood, 333);
    // 100 + 333 + 600 is 33 over: 100 and 600 shrink by 33/700, rounded to the nearest.
    EXPECT_EQ(shown(), (std::vector<int64_t>{95, 333, 572}));
    EXPECT_EQ(warehouse->getCurrentProtectTotal(), 1000);
}

TEST_F(WarehouseDataControllerTest, SavingSendsTheOpenSlotsOnly) {
    warehouse->getDataAndResetStatusWhenOpenPanel(panel);
    warehouse->getData(kWood)->setIsOpen(false);
    warehouse->getData(kFood)->setIsOpen(true);
    warehouse->getData(kStone)->setIsOpen(true);
    // Empties the record of sent requests, so that the count below covers save() alone.
    socket->takeSent();
    warehouse->save();
    const auto sent = socket->takeSent();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].getCommand(), "srp");
    // Amounts travel as strings, and an open slot is sent even when its amount is 0.
    EXPECT_EQ(Value(sent[0].getParams()), Value(ValueMap{{"protect", ValueMap{{"600003", "600"}, {"600000", "0"}}}}));

    // The reply's list is the confirmed state.
    test::receive("esrp", R"({"user_resource": [{"rss_id": 600000, "rss_value": 5000, "rss_protect": 250}]})");
    // The request said 0 for stone, so 250 can have come from the reply alone.
    EXPECT_EQ(warehouse->getData(kStone)->getCurrentRealNum(), 250);
    // A new login's reset forgets them.
    warehouse->reset();
    EXPECT_FALSE(warehouse->getData(kStone));
}

// Pairs the command with a function that triggers it. It runs outside the fixture, so it fetches
// the controller and opens the panel itself.
const test::RequestCases kWarehouseRequests({
    {"srp",
     [] {
         auto* warehouse = WarehouseDataController::getInstance();
         std::vector<std::shared_ptr<WareHouseData>> panel;
         warehouse->getDataAndResetStatusWhenOpenPanel(panel);
         warehouse->save();
     }},
});

}  // namespace
