/*
 * Runs the hospital's screens and healing rules from one starting state: a hospital with wounded
 * troops, full stores and an idle healing queue. The tests write a choice into the selection that
 * the layer hands out by reference, tap its buttons, and compare the requests taken from the
 * record with the ones expected. Replies, refusals and notifications are then fed in, and frames
 * or seconds pass before the widgets are read again. Data set by a test before it opens the layer
 * are what the layer shows first.
 */
#include <algorithm>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Battle/BattleValidators.h"
#include "Classes/Logic/Battle/HealingRules.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/View/Building/Hospital/HealingSelectLayer.h"
#include "Classes/View/Building/Hospital/HospitalTableviewLayer.h"
#include "Classes/View/Building/Hospital/NewBuildingHospitalLayer.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/Slider.h"
#include "Tests/Classes/View/Building/BuildingViewTest.h"

namespace {

constexpr int32_t kHospitalId = 31;
// Level-1 troops of three classes: each costs 6 food and 5 wood to heal, and 2 seconds.
constexpr int32_t kWoundedMilitia = 200101;
constexpr int32_t kSlingers = 200201;
// The three ids ascend in the same order in which the automatic choice is expected to fill:
// militia, slingers, outriders.
constexpr int32_t kOutriders = 200301;

class HospitalTest : public test::BuildingViewTest {
protected:
    // The figures make the batch of 100 the tightest bound. The wounded come to 240, and the
    // stores would pay for 16666 troops by food (100000 / 6) and 20000 by wood (100000 / 5).
    HospitalTest() {
        city()->addBuilding(building(kHospitalId, BuildingType::kHospital, 5));
        setBeds(100);
        setResources(100000, 100000);
        wound({{kWoundedMilitia, 80}, {kSlingers, 80}, {kOutriders, 80}});
        // Status 0 with empty content is an idle queue, so the layer opens on the list of wounded.
        // Tests that need a running healing send queue 9 again with status 1 and the troops in its
        // content.
        GameUser::getInstance()->addHospitalQueue({{"queue_id", 9},
                                                   {"uid", "u1"},
                                                   {"process", 0},
                                                   {"status", 0},
                                                   {"starttime", 0},
                                                   {"endtime", 0},
                                                   {"content", ValueMap{}}});
    }

    // Sets how many troops one order may heal, which is apart from the store_max of 500 in
    // wound(). The ids stay the same on every call, so a later call replaces the value: the row
    // test goes from 100 to 80 and counts on 80, not 180.
    static void setBeds(int32_t beds) {
        EffectDataManager::getInstance()->addEffectDatas(
            {ValueMap{{"id", 2060}, {"uid", "u1"}, {"effect_id", 2060}, {"effect_value", beds}}});
    }
    // The amounts arrive as a "pr" message, as the server would send them, and replace the earlier
    // ones instead of adding to them. Id 600003 is food and 600001 is wood.
    static void setResources(int64_t food, int64_t wood) {
        test::receive("pr", R"({"resource":[{"rss_id":600003,"rss_value":)" + std::to_string(food) +
                                R"(},{"rss_id":600001,"rss_value":)" + std::to_string(wood) + "}]}");
    }
    // Replaces the whole list of wounded, so troops not named are gone: after
    // wound({{kWoundedMilitia, 7}}) the list has one row. The keys are the troop ids written as
    // strings, the form that the server's content has.
    static void wound(std::initializer_list<std::pair<int32_t, int32_t>> counts) {
        ValueMap content;
        for (const auto& [id, count] : counts) content[std::to_string(id)] = count;
        GameUser::getInstance()->addHospitalData({{"store_max", 500}, {"content", content}});
    }

    /// Drags the slider's thumb from where it stands to the share `percent` of its track, as a finger does.
    void slide(engine::Slider* slider, float percent) {
        // The drag has to begin on the thumb, so its start is read from the slider's present
        // percent. On a track 200 wide, a slide from 0 to 50 goes from x = 0 to x = 100 at half
        // the height, both turned into world positions.
        const engine::Size size = slider->getContentSize();
        const auto at = [&](float share) {
            return slider->convertToWorldSpace({size.width * share / 100, size.height / 2});
        };
        drag(at(static_cast<float>(slider->getPercent())), at(percent));
        frames(2);
    }

    // Returns null if the layer can't be created, which callers assert against. The requests sent
    // by opening are taken and dropped, so a test later sees only its own. The notification then
    // plays the part of the answer, since the data are already in GameUser.
    NewBuildingHospitalLayer* openHospital() {
        auto* hospital = NewBuildingHospitalLayer::create();
        if (!hospital) return nullptr;
        add(hospital);
        hospital->updateBuilding(city()->getBuilding(kHospitalId));
        takeCommands();
        notify(note::kUiHospitalDataUpdated);
        frames(2);
        return hospital;
    }
};

TEST_F(HospitalTest, TheOrderIsPricedFromTheTablesAndBoundedByTheBatchAndTheResources) {
    EXPECT_TRUE(healing::getTotalResouceNeed({}).empty());
    EXPECT_EQ(healing::getTotalTime({}), 0);
    EXPECT_EQ(healing::getTotalDiamondNeed({}), 0);

    // A troop chosen with a count of zero adds nothing, so only the militia count: 3 x 6 = 18
    // food, 3 x 5 = 15 wood and 3 x 2 = 6 seconds.
    const healing::Selection three{{kWoundedMilitia, 3}, {kSlingers, 0}};
    const healing::ResourceNeed need = healing::getTotalResouceNeed(three);
    EXPECT_EQ(need.at(600003), 18);
    EXPECT_EQ(need.at(600001), 15);
    EXPECT_EQ(healing::getTotalTime(three), 6);
    // Plentiful resources leave only the time to pay for.
    EXPECT_GT(healing::getTotalDiamondNeed(three), 0);
    // The second argument is a cut in percent. Seven less a tenth is 6.3, which comes out as the
    // whole number 6; a cut of 150 percent would give -3.5, and the cost stops at 0.
    EXPECT_EQ(healing::calculateCureCost(7, 10), 6);
    EXPECT_EQ(healing::calculateCureCost(7, 150), 0);

    // An order that already stands, and the most militia that may then be chosen.
    struct Bound {
        healing::Selection order;
        int32_t most;
    };
    // The troop's own entry doesn't count against it, so 90 militia still leave 100. Others do: 60
    // slingers leave 100 - 60 = 40, and 100 leave none. An order of 150, above the batch, gives 0
    // and not -50.
    for (const Bound& c : {Bound{{}, 100}, Bound{{{kWoundedMilitia, 90}}, 100}, Bound{{{kSlingers, 60}}, 40},
                           Bound{{{kSlingers, 100}}, 0}, Bound{{{kSlingers, 150}}, 0}}) {
        EXPECT_EQ(healing::getMaxHealNum(kWoundedMilitia, c.order), c.most) << c.order.size();
    }
    // Thirty food heal five.
    setResources(30, 100000);
    // Food is the smallest bound here: 30 / 6 = 5, while the wood would do for 20000 and the batch
    // for 100.
    EXPECT_EQ(healing::getMaxHealNum(kWoundedMilitia, {}), 5);
    setResources(0, 100000);
    EXPECT_EQ(healing::getMaxHealNum(kWoundedMilitia, {}), 0);
}

TEST_F(HospitalTest, TheAutomaticChoiceFillsTheBatchInTroopOrderAndStops) {
    NewBuildingHospitalLayer* hospital = openHospital();
    ASSERT_TRUE(hospital);
    ASSERT_EQ(hospital->getWounded().size(), 3U);
    // A choice made by hand beforehand must not survive: the automatic choice sets this 7 back to
    // 0 and doesn't count it against the batch.
    hospital->getSelection()[kOutriders] = 7;
    hospital->autoSelectCuringSoldiers();
    const healing::Selection& order = hospital->getSelection();
    // The militia take all their 80, the slingers the 20 left of the batch, and nothing remains
    // for the outriders. Their entry must still exist with 0, because at() throws on a missing
    // key.
    EXPECT_EQ(order.at(kWoundedMilitia), 80);
    EXPECT_EQ(order.at(kSlingers), 20);
    EXPECT_EQ(order.at(kOutriders), 0);
    EXPECT_EQ(hospital->getPlanCuringCount(), 100);
    // The immediate check prices an order by the same rule.
    SoldierRecoverImmediateValidator check(order);
    check.validate();
    EXPECT_EQ(check.getDiamond(), healing::getTotalDiamondNeed(order));
}

TEST_F(HospitalTest, HealingWaitsUnderTheBusyMarkAndItsRefusalEndsIt) {
    NewBuildingHospitalLayer* hospital = openHospital();
    ASSERT_TRUE(hospital && hospital->getSoldierList() && hospital->getSoldierList()->isVisible());
    EXPECT_FALSE(hospital->isWaiting());
    hospital->getSelection()[kWoundedMilitia] = 10;
    // Writing into the selection doesn't tell the widgets, so the refresh brings the cost panel's
    // buttons in line with the ten chosen.
    hospital->refresh4Injured();
    engine::Widget* heal = ui_get_child_widget(hospital->getCostWidget(), "Button_3");
    ASSERT_TRUE(heal && heal->isBright());
    engine::Touch onHeal(middleOf(heal));
    hospital->onClick(&onHeal);
    EXPECT_EQ(takeCommands(), std::vector<std::string>{"sr"});
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(heal));
    // The first order is still unanswered, so the same tap must not send it twice. Taking the
    // commands above emptied the record, and whatever is found now comes from this tap.
    hospital->onClick(&onHeal);
    EXPECT_TRUE(takeCommands().empty());
    // The tip of another request's check (the chat's, a march's) is not the order's: it still waits.
    notify(note::kUiErrorMessage, ValueMap{{"icon", "tip"}, {"text", "W40005"}});
    frames(1);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(heal)) << "another request's tip ended the healing's wait";
    test::refuse("sr");
    frames(1);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(heal));
    // The refused order may go again; once answered, it is spent and the button stays dim.
    EXPECT_TRUE(heal->isBright());
    // The choice of ten outlives the refusal: the same touch sends the order again without
    // anything being chosen anew.
    hospital->onClick(&onHeal);
    EXPECT_EQ(takeCommands(), std::vector<std::string>{"sr"});
    notify(note::kUiHospitalDataUpdated);
    frames(1);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(heal));
    EXPECT_FALSE(heal->isBright());
    hospital->onClick(&onHeal);
    EXPECT_TRUE(takeCommands().empty());
}

// The hospital's data is asked for by other windows too (the barracks, the building's details): their answer ends
// no healing's wait, which ends on its own answer.
TEST_F(HospitalTest, AnotherWindowsHospitalDataLeavesTheHealingsWaitToItsOwnAnswer) {
    NewBuildingHospitalLayer* hospital = openHospital();
    ASSERT_TRUE(hospital);
    hospital->getSelection()[kWoundedMilitia] = 10;
    hospital->refresh4Injured();
    engine::Widget* heal = ui_get_child_widget(hospital->getCostWidget(), "Button_3");
    ASSERT_TRUE(heal && heal->isBright());
    engine::Touch onHeal(middleOf(heal));
    hospital->onClick(&onHeal);
    ASSERT_EQ(takeCommands(), std::vector<std::string>{"sr"});
    // This request comes from the building manager and not from the layer, as when another window
    // asks. Its answer reaches the layer while the healing order is still out.
    BuildingManager::getInstance()->doGetHospitalData();
    ASSERT_EQ(takeCommands(), std::vector<std::string>{"op"});
    // The queue in this answer is still idle and all 80 militia are still wounded, so nothing in
    // it says that the healing has begun.
    const std::string data = R"({"queue":{"queue_id":9,"uid":"u1","process":0,"status":0,"starttime":0,"endtime":0,)"
                             R"("content":{}},"hospital":{"store_max":500,"content":{"200101":80}}})";
    test::receive("eop", data);
    frames(1);
    // The button is looked up again after the reply, so the check also holds if the cost panel has
    // put another widget in its place.
    heal = ui_get_child_widget(hospital->getCostWidget(), "Button_3");
    ASSERT_TRUE(heal);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(heal)) << "the barracks' hospital data ended the healing's wait";
    const int64_t now = server_timestamp_seconds();
    // The healing's own answer: status 1, ten militia moved from the wounded (80 - 10 = 70) into
    // the queue, and an end 20 seconds on, which is ten troops at 2 seconds each.
    test::receive("esr", R"({"queue":{"queue_id":9,"uid":"u1","process":0,"status":1,"starttime":)" +
                             std::to_string(now) + R"(,"endtime":)" + std::to_string(now + 20) +
                             R"(,"content":{"200101":10}},"hospital":{"store_max":500,"content":{"200101":70}}})");
    frames(1);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(heal));
    EXPECT_TRUE(hospital->getHealingWidget()->isVisible());
}

TEST_F(HospitalTest, WhileAHealingOrderWaitsNeitherHealButtonIsLiveAndBothComeBackWithItsEnd) {
    NewBuildingHospitalLayer* hospital = openHospital();
    ASSERT_TRUE(hospital && hospital->getSoldierList() && hospital->getSoldierList()->isVisible());
    hospital->getSelection()[kWoundedMilitia] = 10;
    hospital->refresh4Injured();
    engine::Widget* heal = ui_get_child_widget(hospital->getCostWidget(), "Button_3");
    engine::Widget* atOnce = ui_get_child_widget(hospital->getCostWidget(), "Button_2");
    ASSERT_TRUE(heal && atOnce && atOnce->isBright());
    engine::Touch onHeal(middleOf(heal));
    hospital->onClick(&onHeal);
    EXPECT_EQ(takeCommands(), std::vector<std::string>{"sr"});
    // The order at once is the same purchase, which waits: its button is spent too, also once the choice changes
    // meanwhile.
    notify(note::kSoldierSelectNumChange);
    // The change of count makes the layer work out its buttons again. With ten still chosen they
    // would light up if the wait were not taken into account.
    frames(1);
    EXPECT_FALSE(atOnce->isBright());
    EXPECT_FALSE(heal->isBright());
    // Its refusal gives both buttons back.
    test::refuse("sr");
    frames(1);
    EXPECT_TRUE(heal->isBright());
    EXPECT_TRUE(atOnce->isBright());
}

TEST_F(HospitalTest, AHealingWhoseTimeIsOverIsFinishedOnceAndALostReplyEndsTheWait) {
    const int64_t now = server_timestamp_seconds();
    // A healing already under way: it began ten seconds ago and ends in two, so the end falls
    // within the three seconds that the test lets pass.
    GameUser::getInstance()->addHospitalQueue({{"queue_id", 9},
                                               {"uid", "u1"},
                                               {"process", 0},
                                               {"status", 1},
                                               {"starttime", now - 10},
                                               {"endtime", now + 2},
                                               {"help_id", 1},
                                               {"content", ValueMap{{std::to_string(kWoundedMilitia), 5}}}});
    NewBuildingHospitalLayer* hospital = openHospital();
    ASSERT_TRUE(hospital && hospital->getHealingWidget()->isVisible());
    EXPECT_EQ(hospital->getSoldierItems().size(), 1U);
    seconds(3);
    // Only the "src" requests are counted, since other commands may go out while time passes.
    // Exactly one is due, though many frames see the healing as over.
    EXPECT_EQ(std::ranges::count(takeCommands(), std::string("src")), 1);
    EXPECT_TRUE(hospital->isWaiting());
    // Thirty seconds without an answer end the wait; the same end is not asked for again.
    seconds(31);
    EXPECT_FALSE(hospital->isWaiting());
    // The earlier take emptied the record, so this covers just the time of the wait and the moment
    // after it, when asking again would be easiest.
    EXPECT_EQ(std::ranges::count(takeCommands(), std::string("src")), 0);
}

TEST_F(HospitalTest, TheHealingPanelStartsAgainOnNewDataAndBoundsItsCount) {
    // Seven wounded lie well below the batch and the stores, which makes the number of wounded the
    // panel's upper bound.
    wound({{kWoundedMilitia, 7}});
    NewBuildingHospitalLayer* hospital = openHospital();
    ASSERT_TRUE(hospital && !hospital->getWounded().empty());
    hospital->showHealingSelectLayer(hospital->getWounded().front());
    HealingSelectLayer* panel = hospital->getHealingSelectLayer();
    ASSERT_TRUE(panel && panel->getSlider() && panel->getEditBox());
    EXPECT_EQ(panel->getMaxNum(), 7);

    // Typed counts are held between 0 and 7: "1500" gives 7 and "-4" gives 0. The last one doesn't
    // fit into 32 bits and must also end at 7, not wrap round to some other number.
    for (const auto& [typed, chosen] : {std::pair{"1500", 7}, std::pair{"-4", 0}, std::pair{"99999999999999", 7}}) {
        panel->onTextCompleted(typed);
        EXPECT_EQ(panel->getSelectedNum(), chosen) << typed;
    }
    // New hospital data start the choice again, on the slider and in the box too.
    panel->onTextCompleted("5");
    panel->refreshView();
    EXPECT_EQ(panel->getSelectedNum(), 0);
    EXPECT_EQ(panel->getSlider()->getPercent(), 0);
    EXPECT_EQ(panel->getEditBox()->getText(), "0");

    panel->onTextCompleted("4");
    engine::Touch onConfirm(middleOf(panel->getConfirmButton()));
    EXPECT_TRUE(panel->onClick(&onConfirm));
    frames(1);
    // The panel keeps its count to itself until it is confirmed; only then does the 4 reach the
    // layer's selection. The panel is hidden and not destroyed, so its pointer is still good for
    // the next check.
    EXPECT_EQ(hospital->getSelection().at(kWoundedMilitia), 4);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(HospitalTest, ASliderKeepsTheCountThatTheFingerChose) {
    wound({{kWoundedMilitia, 7}});
    NewBuildingHospitalLayer* hospital = openHospital();
    ASSERT_TRUE(hospital && hospital->getSoldierList());
    // Finds the slider afresh on each call, because new data may change the rows. It gives null
    // unless exactly one row is shown, so a leftover row fails the test.
    const auto rowSlider = [hospital] {
        const auto rows = hospital->getSoldierList()->shownRows<HospitalCellWidget>();
        return rows.size() == 1 ? rows.front()->getSlider() : nullptr;
    };
    engine::Slider* slider = rowSlider();
    ASSERT_TRUE(slider);
    // Half of seven is three, on the row and in the panel alike; the thumb then stands where three are.
    slide(slider, 50);
    // The count is rounded down: 7 x 50 / 100 = 3.5 gives 3. The thumb is then set from the count,
    // and 3 x 100 / 7 = 42.86 gives 42.
    EXPECT_EQ(hospital->getSelection().at(kWoundedMilitia), 3);
    EXPECT_EQ(slider->getPercent(), 42);
    hospital->showHealingSelectLayer(hospital->getWounded().front());
    frames(1);
    HealingSelectLayer* panel = hospital->getHealingSelectLayer();
    ASSERT_TRUE(panel && panel->getSlider());
    slide(panel->getSlider(), 50);
    EXPECT_EQ(panel->getSelectedNum(), 3);
    EXPECT_EQ(panel->getEditBox()->getText(), "3");
    panel->setVisible(false);

    // Of three, every count can be kept.
    wound({{kWoundedMilitia, 3}});
    notify(note::kUiHospitalDataUpdated);
    frames(2);
    // Rounding down again: 40 percent of 3 is 1.2 and gives 1, 70 percent is 2.1 and gives 2, and
    // 20 percent is 0.6 and gives 0. The last pair also shows that a full choice can be dragged
    // back to nothing.
    for (const auto& [percent, count] : {std::pair{40, 1}, std::pair{70, 2}, std::pair{100, 3}, std::pair{20, 0}}) {
        slider = rowSlider();
        ASSERT_TRUE(slider);
        slide(slider, static_cast<float>(percent));
        EXPECT_EQ(hospital->getSelection().at(kWoundedMilitia), count) << percent;
    }
}

TEST_F(HospitalTest, ARowStoresASliderShareOrATypedCountWithinTheWoundedAndTheBatch) {
    setBeds(80);
    NewBuildingHospitalLayer* hospital = openHospital();
    ASSERT_TRUE(hospital);
    hospital->getSelection()[kSlingers] = 50;
    // The row is given the layer's own selection, so what it stores can be read back through the
    // hospital, and the 50 slingers there count against its batch.
    HospitalCellWidget* row = HospitalCellWidget::create(hospital->getSelection());
    ASSERT_TRUE(row && row->getNumberBox());
    add(row);
    row->setData(GameUser::getInstance()->getHospitalData()->getInjuredSoldiers().at(kWoundedMilitia));
    row->getNumberBox()->setText("999999999999999");
    row->clampEditBox();
    // Eighty militia are wounded, but the batch of 80 has only 80 - 50 = 30 left beside the
    // slingers, and the smaller number holds.
    EXPECT_EQ(hospital->getSelection().at(kWoundedMilitia), 30);
    frames(1);
    EXPECT_EQ(row->getNumberBox()->getText(), "30");
    row->getNumberBox()->setText("");
    // An empty box counts as zero, so clearing it takes the troop out of the order.
    row->clampEditBox();
    EXPECT_EQ(hospital->getSelection().at(kWoundedMilitia), 0);

    wound({{kWoundedMilitia, 7}});
    // The row has to be given the new data itself; it then works with 7 wounded. Half of that is
    // 3.5, stored as 3, and the 30 still free in the batch don't limit it.
    row->setData(GameUser::getInstance()->getHospitalData()->getInjuredSoldiers().at(kWoundedMilitia));
    row->getSlider()->setPercent(50);
    row->onSliderPercentChanged();
    EXPECT_EQ(hospital->getSelection().at(kWoundedMilitia), 3);
}

}  // namespace

// The client's own check refuses an order of more wounded than the hospital holds: nothing goes, and the wait ends at
// once.
TEST_F(HospitalTest, AnOrderThatTheClientsCheckRefusesEndsItsWaitAtOnce) {
    NewBuildingHospitalLayer* hospital = openHospital();
    ASSERT_TRUE(hospital);
    hospital->getSelection()[kWoundedMilitia] = 10;
    hospital->refresh4Injured();
    engine::Widget* heal = ui_get_child_widget(hospital->getCostWidget(), "Button_3");
    ASSERT_TRUE(heal && heal->isBright());
    // The refresh ran with ten chosen, so the button is lit. The count is raised afterwards
    // without another refresh, which lets the tap get through to the check with far more than the
    // 80 wounded.
    hospital->getSelection()[kWoundedMilitia] = 100000;
    engine::Touch onHeal(middleOf(heal));
    hospital->onClick(&onHeal);
    EXPECT_TRUE(takeCommands().empty());
    // No frame runs between the tap and this check, so the busy mark must be gone by the time
    // onClick returns.
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(heal));
}
