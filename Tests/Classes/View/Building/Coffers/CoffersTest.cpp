// The coffers on the whole client: the written terms, the amount that a deposit sends, the deposit window of a plan,
// the panel of level plans with a running deposit, and the choice of panel by the switch; and the gold mine's friends.

#include <gmock/gmock.h>

#include "Classes/Config/Building/BuildingSheetConfig.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/ReleasedIds.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/View/Building/BuildingChildLayerFactory.h"
#include "Classes/View/Building/Coffers/BuildingGoldStoreDepositLayer.h"
#include "Classes/View/Building/Coffers/BuildingGoldStoreLayer.h"
#include "Classes/View/Building/Coffers/CoffersTerms.h"
#include "Classes/View/Building/Coffers/NewBuildingGoldStoreLayer.h"
#include "Classes/View/Building/Coffers/NewGoldStoreDepositWindow.h"
#include "Classes/View/Building/GoldMine/BuildingGoldMineLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Window/CommonConfirmWindowWidget.h"
#include "Engine/Core/Clock.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

using game::coffers::Rounding;

// Given to standBuilding as both its first and last argument, and used by the tests to fetch the
// building again with getBuilding.
constexpr int32_t kCoffersId = 40;
// The expected figures of the window tests hang on this level: the slider's 24, the "14%" label
// and the cut at 10,000. Change it and they must be worked out again.
constexpr int32_t kCoffersLevel = 10;  // least 100, greatest 10,000, 24 hours, 14 %

// Covers three ways of writing a figure. percentText rounds a bare percentage, returnText rounds
// amount plus interest, and tenthsReturnText drops everything past the first decimal before it
// rounds.
TEST(CoffersTermsTest, InterestsAndReturnsAreRoundedAsEachScreenWritesThem) {
    struct Case {
        double percent;
        Rounding rounding;
        const char* shown;
    } cases[] = {{5.37, Rounding::Up, "6"},        {5, Rounding::Up, "5"},          {12.34, Rounding::Up, "13"},
                 {12.34, Rounding::Nearest, "12"}, {12.5, Rounding::Nearest, "13"}, {0.05 * 100, Rounding::Up, "5"}};
    // Up lifts any fraction, so 5.37 becomes 6 and 12.34 becomes 13, while whole numbers stay.
    // Nearest turns 12.34 into 12 and lifts the half in 12.5 to 13. The product 0.05 * 100 must
    // not pick up an extra percent from floating-point arithmetic.
    for (const Case& c : cases) {
        EXPECT_EQ(game::coffers::percentText(c.percent, c.rounding), c.shown) << c.percent;
    }
    // The return holds the stake as well as the interest: 10,000 + 1,400 = 11,400.
    EXPECT_EQ(game::coffers::returnText(10000, 14, Rounding::Up), "11,400");
    // 2,500 + 312.5 = 2,812.5, and the half goes up to 2,813.
    EXPECT_EQ(game::coffers::returnText(2500, 12.5, Rounding::Nearest), "2,813");
    // A fraction below a tenth still rounds the return up; an exact return stays as it is.
    EXPECT_EQ(game::coffers::returnText(2000, 5.002, Rounding::Up), "2,101");
    // Pairs with the case above: 2,000 at 5.002 % is 2,100.04 and goes up to 2,101, whereas 5 %
    // gives exactly 2,100 and must not gain a gem.
    EXPECT_EQ(game::coffers::returnText(2000, 5, Rounding::Up), "2,100");
    // A plan's and a deposit's return is cut to tenths first: a fraction below a tenth is no gem more.
    struct Return {
        double amount;
        double percent;
        Rounding rounding;
        const char* shown;
    } returns[] = {{2001, 5, Rounding::Up, "2,101"},         {2002, 5, Rounding::Up, "2,103"},
                   {2000, 5, Rounding::Up, "2,100"},         {10000, 14, Rounding::Up, "11,400"},
                   {2500, 12.5, Rounding::Nearest, "2,813"}, {2001, 5.002, Rounding::Nearest, "2,101"}};
    // 2,001 at 5 % is 2,101.05; cut to tenths that is 2,101.0, so even Up leaves 2,101. 2,002 at 5
    // % is 2,102.1; the tenth survives the cut and Up gives 2,103. Rounding up without the cut
    // would make the first case 2,102.
    for (const Return& r : returns) {
        EXPECT_EQ(game::coffers::tenthsReturnText(r.amount, r.percent, r.rounding), r.shown)
            << r.amount << " " << r.percent;
    }
}

TEST(CoffersTermsTest, TheSliderAndTheFieldStayWithinThePlan) {
    // The percentage runs over the span between least and greatest, not from zero: 100 + 50 % of
    // 4,900 = 2,550.
    EXPECT_EQ(game::coffers::amountAtPercent(50, 100, 5000), 2550);
    // The reverse way: (2,500 - 100) / 9,900 is 24.2 %, which the slider holds as the whole number
    // 24.
    EXPECT_EQ(game::coffers::sliderPercent(2500, 100, 10000), 24);
    // A plan whose least is its greatest puts the slider at 0, not at a division by nothing.
    EXPECT_EQ(game::coffers::sliderPercent(500, 500, 500), 0);
    // An amount under the least is raised to it, and one over the greatest is lowered to it,
    // fractions included: 9,999.7 becomes 5,000.
    EXPECT_EQ(game::coffers::clampAmount(50, 100, 5000), 100);
    EXPECT_EQ(game::coffers::clampAmount(9999.7, 100, 5000), 5000);
    // The field shows its numbers with thousands separators, so reading them back has to skip the
    // commas.
    EXPECT_EQ(game::coffers::typedAmount("12,000"), 12000);
    // An empty field reads as 0, not as the plan's least. The deposit tests below rely on 0
    // meaning that nothing is to be sent.
    EXPECT_EQ(game::coffers::typedAmount(""), 0);
}

/// The first shown widget of the name under the node, through nodes that are not widgets.
engine::Widget* findUnder(engine::Node* node, std::string_view name) {
    // Depth first: a child is tested before its own subtree, and that subtree before the next
    // sibling. The starting node itself is not tested, and the result is null when no name
    // matches.
    for (engine::Node* child : node->getChildren()) {
        // A hidden node is passed over with everything below it, so a shown widget inside a hidden
        // panel is not found.
        if (!child->isVisible()) continue;
        auto* widget = dynamic_cast<engine::Widget*>(child);
        if (widget && widget->getName() == name) return widget;
        if (engine::Widget* found = findUnder(child, name)) return found;
    }
    return nullptr;
}

// Each test starts with coffers of level 10, the switch open, three plans on the sheet and 2,500
// gems. No deposit is set here; a test that needs one, or needs its absence stated, calls
// setDeposit before it opens a screen.
class CoffersTest : public test::AllianceViewTest {
protected:
    CoffersTest() {
        // Open at 1 makes the factory build the panel of level plans. Tests of the other screens
        // add the same id again with 0.
        FunctionDesc::addFunctionDesc({{"id", "coffer_type"}, {"open", 1}});
        test::standBuilding(kCoffersId, BuildingType::kGoldStore, kCoffersLevel, kCoffersId);
        // Type 0 is the trial plan and needs no building. The other two types equal the level in
        // their requirement, so with coffers of level 10 the plan of level 1 is open and that of
        // level 12 is locked.
        for (const auto& [id, type, need] :
             {std::tuple{907, 0, ""}, std::tuple{908, 1, "102900;1"}, std::tuple{909, 12, "102900;12"}}) {
            BuildingSheetConfig::addBuildingSheetConfig({{"id", id},
                                                         {"building", BuildingType::kGoldStore},
                                                         {"type", type},
                                                         {"order", id},
                                                         {"name", type == 0 ? "building_sheet_7" : "building_sheet_8"},
                                                         {"icon", "icon_bank_list_1"},
                                                         {"req_building", need}});
        }
        ReleasedIds::set(Released::BuildingSheet, {Value(907), Value(908), Value(909)});
        setGems(2500);
        // The families' panels join the building window's table with the registry.
        ScreenRegistry::getInstance();
        // Drops whatever the setup sent, so that the first look at the socket in a test sees only
        // that test's requests.
        socket->takeSent();
    }

    // Some tests raise the gems to 50,000, above the plan's greatest of 10,000, so that the plan
    // and not the purse sets the limit.
    static void setGems(double amount) {
        GameUser::getInstance()->getResource()->updateResourceInfo(ResourceId::kDiamond, amount);
        GameUser::getInstance()->getResource()->update(0);
    }
    // Status 0 stands for no running deposit and 1 for a running one; endsIn is in seconds from
    // now. A level of -1 marks the trial's deposit. The amount matters where a running deposit's
    // own return is shown.
    static void setDeposit(int32_t status, int32_t level, int64_t endsIn, int32_t trialsUsed = 0,
                           int32_t amount = 1000) {
        // Read once, so that start and end are counted from the same second: the deposit began 100
        // seconds ago and lasts endsIn + 100 seconds in all.
        const int64_t now = server_timestamp_seconds();
        UserDataManager::getInstance()->addDepositData({{"id", "bank"},
                                                        {"receipt", 0},
                                                        {"diamond", amount},
                                                        {"starttime", Value(now - 100)},
                                                        {"endtime", Value(now + endsIn)},
                                                        {"status", status},
                                                        {"used_temp", trialsUsed},
                                                        {"building_level", level}});
    }

    static std::string fieldText(NewGoldStoreDepositWindow* window) {
        auto* field = dynamic_cast<engine::TextField*>(ui_get_child_widget(window, "TextField_1"));
        return field ? field->getString() : "<none>";
    }

    // Takes everything off the socket and keeps only the asked command; requests of other commands
    // are lost. Call it once per step and store the result if it is needed twice, since a second
    // call finds nothing of the first.
    std::vector<ValueMap> sent(const std::string& command) {
        std::vector<ValueMap> found;
        for (auto& request : socket->takeSent())
            if (request.getCommand() == command) found.push_back(request.getParams());
        return found;
    }

    // The second argument is the building's type with its level folded in, kGoldStore + 9 for
    // level 10. The window gets its deposit before it is shown, and its anchor is set to its
    // centre for the placing in the middle.
    NewGoldStoreDepositWindow* openWindow(int32_t level) {
        auto* window = NewGoldStoreDepositWindow::create();
        window->updateDeposit(kCoffersId, BuildingType::kGoldStore + kCoffersLevel - 1, BuildingType::kGoldStore, level,
                              level);
        window->setAnchorPoint({0.5f, 0.5f});
        WindowController::getInstance()->showWindowInMiddle(window);
        frames(2);
        return window;
    }

    // Types as a player does, so the field's own handling runs when Enter ends the input. Setting
    // the text directly would pass that by.
    void typeAmount(NewGoldStoreDepositWindow* window, const std::string& text) {
        auto* field = dynamic_cast<engine::TextField*>(ui_get_child_widget(window, "TextField_1"));
        tapOn(field);
        // Twelve strokes outlast the longest amount these tests put in the field, "10,000" with
        // its comma. A longer text would leave a remainder in front of the new number.
        for (int i = 0; i < 12; ++i) press(engine::Key::Backspace);
        type(text);
        press(engine::Key::Enter);
        frames(1);
    }
};

TEST_F(CoffersTest, TheWindowStartsAtTheGemsHeldAndSendsTheAmountOfTheField) {
    setDeposit(0, 0, 0);
    NewGoldStoreDepositWindow* window = openWindow(kCoffersLevel);
    // The 2,500 gems held are fewer than the plan's greatest of 10,000, so the start is what the
    // player can pay.
    EXPECT_EQ(fieldText(window), "2,500");
    EXPECT_EQ(dynamic_cast<engine::Slider*>(ui_get_child_widget(window, "Slider_a"))->getPercent(), 24);
    EXPECT_EQ(test::textOf(window, "Label_4"), "14%");

    tapOn(ui_get_child_widget(window, "Button_2"));
    const auto deposits = sent("d");
    ASSERT_EQ(deposits.size(), 1U);
    EXPECT_EQ(deposits[0].at("diamond").asInt(), 2500);
    // The request names the plan's level beside the amount; both must match what the window was
    // opened with.
    EXPECT_EQ(deposits[0].at("select_building_lv").asInt(), kCoffersLevel);
}

TEST_F(CoffersTest, AnAmountOutsideThePlanIsKeptWithinItAndNothingIsNeverSent) {
    setDeposit(0, 0, 0);
    setGems(50000);
    // A sent value of 0 means that no request may go out. The case "0" differs on its two paths:
    // leaving the field lifts it to the least, 100, but pressing deposit while it still reads 0
    // sends nothing.
    struct Case {
        const char* typed;
        const char* shown;
        int64_t sent;
    } cases[] = {{"50", "100", 100}, {"99999", "10,000", 10000}, {"0", "100", 0}};
    for (const Case& c : cases) {
        NewGoldStoreDepositWindow* window = openWindow(kCoffersLevel);
        // Leaving the field keeps its number within the plan.
        typeAmount(window, c.typed);
        EXPECT_EQ(fieldText(window), c.shown) << c.typed;
        // A deposit pressed while the field still holds what was typed sends the amount within the plan, or nothing.
        dynamic_cast<engine::TextField*>(ui_get_child_widget(window, "TextField_1"))->setString(c.typed);
        // The field now holds the raw text again, because setString did not go through the leaving
        // of the field. The press therefore has to do its own limiting: "99999" must go out as
        // 10,000.
        tapOn(ui_get_child_widget(window, "Button_2"));
        const auto deposits = sent("d");
        if (c.sent == 0) {
            EXPECT_TRUE(deposits.empty()) << c.typed;
            EXPECT_TRUE(window->getParent()) << "the window stays for " << c.typed;
            // Nothing was sent, so nothing will close this window; it is closed by hand before the
            // next case opens its own.
            window->doCloseWindow();
        } else {
            ASSERT_EQ(deposits.size(), 1U) << c.typed;
            EXPECT_EQ(deposits[0].at("diamond").asInt(), c.sent) << c.typed;
            // Answers the deposit before the next case, so that no request is left waiting when
            // another window opens.
            test::answered("d");
        }
        frames(2);
    }
}

TEST_F(CoffersTest, ARunningDepositOpensOnlyItsOwnPlanAndFinishesWithoutAReply) {
    // Running, of level 1, with two seconds left: short enough for the test to live through its
    // end.
    setDeposit(1, 1, 2);
    auto* panel = dynamic_cast<NewBuildingGoldStoreLayer*>(
        BuildingChildLayerFactory::getBuildingChildLayer(BuildingDataManager::getInstance()->getBuilding(kCoffersId)));
    ASSERT_NE(panel, nullptr);
    add(dynamic_cast<engine::Node*>(panel));
    panel->updateBuilding(BuildingDataManager::getInstance()->getBuilding(kCoffersId));
    // Handing the building to the panel asks the server exactly once. No answer is given in this
    // test, so the rows come from the deposit set above.
    EXPECT_EQ(sent("gbi").size(), 1U);
    panel->updateGoldStore();
    const auto& rows = panel->getDepositRows();
    // The trial plan and the level-1 plan are open; the plan of level 12 waits for that level.
    ASSERT_EQ(rows.size(), 3U);
    // The trial needs no building, so the running deposit of level 1 is what holds this row back.
    EXPECT_EQ(test::textOf(ui_get_child_widget(rows[0], "Panel_text1"), "Label_s"), "Another deposit is running");
    EXPECT_TRUE(ui_get_child_widget(rows[1], "Panel_text2")->isVisible());
    EXPECT_TRUE(ui_get_child_widget(rows[1], "Button_go")->isVisible());
    // The missing level wins over the running deposit: this row names its requirement, not the
    // other deposit.
    EXPECT_EQ(test::textOf(ui_get_child_widget(rows[2], "Panel_text1"), "Label_s"), "Needs Treasury at level 12");

    // Goes past the two seconds that were left. With no reply from the server, the row must turn
    // to its finished state by the client's own clock.
    seconds(3.5F);
    EXPECT_EQ(test::textOf(ui_get_child_widget(rows[1], "Panel_text2"), "Label_t"), "Ready to collect");
}

TEST_F(CoffersTest, TheDepositOfTheLastTrialKeepsItsRowAsTheActivePlan) {
    // The one trial that a lord may make runs: its row is the active one, and it opens; the others wait.
    setDeposit(1, -1, 60, 1);
    auto* panel = dynamic_cast<NewBuildingGoldStoreLayer*>(
        BuildingChildLayerFactory::getBuildingChildLayer(BuildingDataManager::getInstance()->getBuilding(kCoffersId)));
    ASSERT_NE(panel, nullptr);
    add(dynamic_cast<engine::Node*>(panel));
    panel->updateBuilding(BuildingDataManager::getInstance()->getBuilding(kCoffersId));
    panel->updateGoldStore();
    frames(2);
    const auto rows = panel->getDepositRows();
    ASSERT_EQ(rows.size(), 3U);
    // The row's tag is 0 although the deposit's level is -1, so the two numbers must not be
    // compared directly.
    EXPECT_EQ(rows[0]->getTag(), 0);
    EXPECT_TRUE(ui_get_child_widget(rows[0], "Panel_text2")->isVisible());
    EXPECT_TRUE(ui_get_child_widget(rows[0], "Button_go")->isVisible());
    EXPECT_EQ(test::textOf(ui_get_child_widget(rows[1], "Panel_text1"), "Label_s"), "Another deposit is running");

    // A finger on the row, as the building window hands the panel its taps.
    engine::Widget* go = ui_get_child_widget(rows[0], "Button_go");
    engine::Touch finger(go->convertToWorldSpace({go->getContentSize().width / 2, go->getContentSize().height / 2}));
    // The touch goes straight to the panel's onClick, and the result tells whether the panel took
    // it.
    EXPECT_TRUE(panel->onClick(&finger));
    frames(2);
    const auto& windows = main->getPopupLayer()->getWindows();
    // The list is tested for emptiness first, because back() on an empty vector is undefined. The
    // cast then checks that the last window is the deposit window and not some other.
    const bool opened = !windows.empty() && dynamic_cast<NewGoldStoreDepositWindow*>(windows.back());
    EXPECT_TRUE(opened) << "the running trial's row opens its deposit";
}

TEST_F(CoffersTest, TheDepositScreenOfAPlanSendsItsAmountAndNeverNothing) {
    FunctionDesc::addFunctionDesc({{"id", "coffer_type"}, {"open", 0}});
    // The plan of this generation is the player's effect totals: least, greatest, hours, interest.
    int32_t record = 1;
    // The amounts and hours are read from effect_value. The interest comes from effect_percent,
    // which is why the last effect has a value of 0 and still gives 14 %.
    for (const auto& [effect, value] : {std::pair{2150, 100}, {2151, 10000}, {2152, 24}, {2153, 0}}) {
        EffectDataManager::getInstance()->addEffectData(
            {{"id", record++}, {"uid", "me"}, {"effect_id", effect}, {"effect_value", value}, {"effect_percent", 14}});
    }
    setDeposit(0, 0, 0);
    setGems(50000);
    auto* screen = add(BuildingGoldStoreDepositLayer::create());
    screen->updateDeposit(kCoffersId, BuildingType::kGoldStore + kCoffersLevel - 1, 0);
    frames(1);
    auto* field = dynamic_cast<engine::TextField*>(findUnder(screen, "TextField_15"));
    ASSERT_NE(field, nullptr);
    // With 50,000 gems the start is the plan's greatest, not the gems held.
    EXPECT_EQ(field->getString(), "10,000");
    auto* deposit = findUnder(screen, "Button_right");
    // Touches the middle of the button through the screen's onClick and returns whether the touch
    // was taken. Inside this test the name hides the fixture's press for keys.
    const auto press = [&] {
        const engine::Size size = deposit->getContentSize();
        engine::Touch finger(deposit->convertToWorldSpace({size.width / 2, size.height / 2}));
        return screen->onClick(&finger);
    };
    // An empty field counts as 0. The press is still taken, but no request may follow.
    field->setString("");
    EXPECT_TRUE(press());
    EXPECT_TRUE(sent("d").empty());
    // Read without its comma, 12,345 lies over the greatest and goes out as 10,000. The field is
    // set directly, so the limit is applied at the press.
    field->setString("12,345");
    EXPECT_TRUE(press());
    const auto deposits = sent("d");
    ASSERT_EQ(deposits.size(), 1U);
    EXPECT_EQ(deposits[0].at("receipt").asInt(), 0);
    EXPECT_EQ(deposits[0].at("diamond").asInt(), 10000);
    // A second press while the first waits sends nothing.
    EXPECT_TRUE(press());
    EXPECT_TRUE(sent("d").empty());
}

TEST_F(CoffersTest, TheDepositScreenWritesThePlansAndTheDepositsReturnToTenthsRoundedUp) {
    FunctionDesc::addFunctionDesc({{"id", "coffer_type"}, {"open", 0}});
    int32_t record = 1;
    // The greatest is 2,001, below the 2,500 gems from the fixture, so the plan sets the amount.
    // All four records carry 5 %, but only the interest effect uses it.
    for (const auto& [effect, value] : {std::pair{2150, 100}, {2151, 2001}, {2152, 24}, {2153, 0}}) {
        EffectDataManager::getInstance()->addEffectData(
            {{"id", record++}, {"uid", "me"}, {"effect_id", effect}, {"effect_value", value}, {"effect_percent", 5}});
    }
    // 2,001 and 1,001 gems at 5 % give back 2,101.05 and 1,051.05: their tenths are whole.
    struct Case {
        int32_t status;
        const char* shown;
    } cases[] = {{0, "2,101"}, {1, "1,051"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // Both cases hold a deposit of 1,001 gems. With status 0 that amount must be ignored and
        // the plan's 2,001 used; with status 1 the deposit's own amount counts.
        setDeposit(c.status, 0, 3600, 0, 1001);
        auto* screen = add(BuildingGoldStoreDepositLayer::create());
        screen->updateDeposit(kCoffersId, BuildingType::kGoldStore + kCoffersLevel - 1, 0);
        frames(1);
        const auto* label = dynamic_cast<engine::Text*>(findUnder(screen, "Label_41_0"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.shown);
        // Takes the first screen away so that the two cases do not stand in the scene together.
        screen->removeFromParent();
    }
}

TEST_F(CoffersTest, ACancelGoesOnceItIsConfirmedAndNotWhenTheQuestionIsPutAway) {
    setDeposit(1, kCoffersLevel, 3600);
    // Looks up the last window anew at each call, and gives null when there is none or when it is
    // not a confirm window.
    const auto question = [this] {
        const auto& windows = main->getPopupLayer()->getWindows();
        return windows.empty() ? nullptr : dynamic_cast<CommonConfirmWindowWidget*>(windows.back());
    };
    // The put-away pass comes first: it leaves the deposit running, so the second pass finds the
    // cancel button still shown.
    for (const bool confirmed : {false, true}) {
        SCOPED_TRACE(confirmed ? "confirmed" : "put away");
        NewGoldStoreDepositWindow* window = openWindow(kCoffersLevel);
        engine::Widget* cancel = ui_get_child_widget(window, "Button_3");
        ASSERT_TRUE(cancel && cancel->isVisible());
        // The window closes with the tap; the question that it leaves sends the cancel.
        tapOn(cancel);
        ASSERT_NE(question(), nullptr);
        tapOn(confirmed ? question()->getConfirmButton() : question()->getCancelButton());
        frames(1);
        // Exactly one request follows a confirmation. The call also empties the socket for the
        // next pass.
        EXPECT_EQ(sent("cd").size(), confirmed ? 1U : 0U);
    }
}

// The switch is read when the factory is called. The fixture has it open, so the first panel is of
// level plans; turned to 0, the same building gives the other kind while the first panel still
// exists.
TEST_F(CoffersTest, TheSwitchChoosesThePanelAtEachOpening) {
    const auto coffers = BuildingDataManager::getInstance()->getBuilding(kCoffersId);
    auto* levels = BuildingChildLayerFactory::getBuildingChildLayer(coffers);
    EXPECT_NE(dynamic_cast<NewBuildingGoldStoreLayer*>(levels), nullptr);
    add(dynamic_cast<engine::Node*>(levels));
    FunctionDesc::addFunctionDesc({{"id", "coffer_type"}, {"open", 0}});
    auto* plans = BuildingChildLayerFactory::getBuildingChildLayer(coffers);
    EXPECT_NE(dynamic_cast<BuildingGoldStoreLayer*>(plans), nullptr);
    add(dynamic_cast<engine::Node*>(plans));
}

}  // namespace

namespace {

constexpr int32_t kGoldMineId = 41;

class GoldMineTest : public test::AllianceViewTest {
protected:
    // The own account is linked before any panel is made. The socket is not emptied here; the
    // tests that count sends do that after the panel has opened.
    GoldMineTest() {
        test::standBuilding(kGoldMineId, BuildingType::kGoldMine, 3, kGoldMineId);
        LocalDataManager::getInstance()->setUserLinkedFBAccount("social-me");
        ScreenRegistry::getInstance();
    }

    // Empties the socket like its namesake in the coffers' fixture: requests of other commands are
    // dropped, and a second call starts from nothing.
    std::vector<ValueMap> sent(const std::string& command) {
        std::vector<ValueMap> found;
        for (auto& request : socket->takeSent())
            if (request.getCommand() == command) found.push_back(request.getParams());
        return found;
    }

    /// A finger on the middle of the widget, as the panel's window hands the panel its taps.
    static bool tapIn(BuildingGoldMineLayer* panel, engine::Widget* widget) {
        const engine::Size size = widget->getContentSize();
        engine::Touch finger(widget->convertToWorldSpace({size.width / 2, size.height / 2}));
        return panel->onClick(&finger);
    }

    /// The panel with two friends who play: Ada, whose gift is due, and Bram, who waits another hour.
    BuildingGoldMineLayer* openWithFriends() {
        // Null comes back if the factory builds another kind of panel, so each test asserts the
        // pointer before using it.
        auto* panel = dynamic_cast<BuildingGoldMineLayer*>(BuildingChildLayerFactory::getBuildingChildLayer(
            BuildingDataManager::getInstance()->getBuilding(kGoldMineId)));
        if (!panel) return nullptr;
        add(panel);
        frames(2);
        // The timestamps of friends are in milliseconds, while the server's clock is read here in
        // seconds.
        const int64_t later = (server_timestamp_seconds() + 3600) * 1000;
        // Two lists are needed. This one carries ids and full names, the next one nicknames, power
        // and gift times; they share the ids 1001 and 1002. Ada has no timestamp, which counts as
        // a gift already due.
        notify(note::kUiGetFbFriendsOd,
               {{"friends", ValueVector{Value(ValueMap{{"id", "1001"}, {"name", "Ada Thorn"}, {"pic", ""}}),
                                        Value(ValueMap{{"id", "1002"}, {"name", "Bram Holt"}, {"pic", ""}})}}});
        notify(note::kUiGetFbFriendList,
               {{"facebook_friends",
                 ValueVector{Value(ValueMap{{"facebook_id", "1001"}, {"nickname", "Ada"}, {"power", 10}}),
                             Value(ValueMap{{"facebook_id", "1002"},
                                            {"nickname", "Bram"},
                                            {"alliance_shortname", "IRW"},
                                            {"timestamp", Value(later)}})}}});
        seconds(1.1F);
        return panel;
    }
};

TEST_F(GoldMineTest, FriendsWhoseGiftIsDueAreReadyAndSendingToAllSendsEveryFriend) {
    BuildingGoldMineLayer* panel = openWithFriends();
    ASSERT_NE(panel, nullptr);
    const auto& cells = panel->getFriendCells();
    ASSERT_EQ(cells.size(), 2U);
    EXPECT_EQ(test::textOf(cells[0], "Label_name"), "Ada");
    EXPECT_TRUE(ui_get_child_widget(cells[0], "Button_gold")->isVisible());
    // The alliance's short name goes in brackets before the nickname. Ada has none and shows her
    // nickname alone.
    EXPECT_EQ(test::textOf(cells[1], "Label_name"), "(IRW)Bram");
    EXPECT_FALSE(ui_get_child_widget(cells[1], "Button_gold")->isVisible());
    // The friends' names and ids stay out of the log.
    EXPECT_FALSE(log.contains("Ada Thorn"));
    EXPECT_FALSE(log.contains("1002"));

    socket->takeSent();
    EXPECT_TRUE(tapIn(panel, ui_get_child_widget(panel->getBottomBar(), "Button_4")));
    auto sends = sent("fsg");
    ASSERT_EQ(sends.size(), 1U);
    // Both ids go in a single request, Bram's too, although his own button is hidden for another
    // hour.
    EXPECT_EQ(sends[0].at("facebook_ids").asValueVector().size(), 2U);
    // While the send waits, another is refused; a refusal ends the wait, and the friend can be sent to again.
    tapIn(panel, ui_get_child_widget(cells[0], "Button_gold"));
    EXPECT_TRUE(sent("fsg").empty());
    // The refusal is matched by its cmd: this one ends the wait of the send, while the next but
    // one test shows that a different cmd does not.
    notify("logic_error_message", {{"cmd", "efsg"}});
    frames(2);
    tapIn(panel, ui_get_child_widget(cells[0], "Button_gold"));
    sends = sent("fsg");
    ASSERT_EQ(sends.size(), 1U);
    EXPECT_EQ(sends[0].at("facebook_ids").asValueVector().at(0).asString(), "1001");

    // A day ahead, in milliseconds. The answer gives Ada a new time, so her button must give way
    // to the countdown.
    const int64_t tomorrow = (server_timestamp_seconds() + 86400) * 1000;
    notify(note::kUiGetSendFbGoldTimeOk,
           {{"list", ValueVector{Value(ValueMap{{"facebook_id", "1001"}, {"timestamp", Value(tomorrow)}})}}});
    frames(1);
    EXPECT_FALSE(ui_get_child_widget(cells[0], "Button_gold")->isVisible());
    EXPECT_EQ(test::textOf(cells[0], "Label_text"), "Next gift in");
}

TEST_F(GoldMineTest, AGiftDueAFewMillisecondsAgoIsReadyAtOnce) {
    // Half a second into a second of the clock, with a friend whose gift came due 200 ms ago, in the same second.
    engine::Clock::freeze((server_timestamp_seconds() + 10) * 1000 - GameUser::getInstance()->getTimeDiff() + 500);
    BuildingGoldMineLayer* panel = openWithFriends();
    ASSERT_NE(panel, nullptr);
    notify(note::kUiGetFbFriendList,
           {{"facebook_friends",
             ValueVector{Value(ValueMap{
                 {"facebook_id", "1001"}, {"nickname", "Ada"}, {"timestamp", Value(server_timestamp() - 200)}})}}});
    frames(1);
    // The new list replaces the old one instead of adding to it: Bram is gone and one cell is
    // left.
    ASSERT_EQ(panel->getFriendCells().size(), 1U);
    engine::Widget* cell = panel->getFriendCells()[0];
    EXPECT_TRUE(ui_get_child_widget(cell, "Button_gold")->isVisible());
    EXPECT_FALSE(ui_get_child_widget(cell, "Label_time")->isVisible());
}

TEST_F(GoldMineTest, ASendWaitsForItsOwnAnswerThroughOtherRefusalsAndARebuiltListAndPowerIsPlainDigits) {
    BuildingGoldMineLayer* panel = openWithFriends();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->getFriendCells().size(), 2U);
    socket->takeSent();
    EXPECT_TRUE(tapIn(panel, ui_get_child_widget(panel->getFriendCells()[0], "Button_gold")));
    ASSERT_EQ(sent("fsg").size(), 1U);
    // The cmd belongs to some other request. Both ways of sending, one friend's button and the
    // button for all, must stay blocked after it.
    notify("logic_error_message", {{"cmd", "egql"}});
    frames(2);
    tapIn(panel, ui_get_child_widget(panel->getFriendCells()[0], "Button_gold"));
    tapIn(panel, ui_get_child_widget(panel->getBottomBar(), "Button_4"));
    EXPECT_TRUE(sent("fsg").empty()) << "another request's refusal leaves the send pending";
    // The server's friend list comes again while the send waits: the new cells take no send either.
    notify(note::kUiGetFbFriendList,
           {{"facebook_friends",
             ValueVector{Value(ValueMap{
                 {"facebook_id", "1001"}, {"nickname", "Ada"}, {"power", Value(static_cast<int64_t>(1234567))}})}}});
    frames(2);
    // The rebuild makes new cells, so this test fetches them from the panel at each use instead of
    // keeping a pointer across the list.
    ASSERT_EQ(panel->getFriendCells().size(), 1U);
    // Power is written without separators, unlike the gem amounts of the coffers.
    EXPECT_EQ(test::textOf(panel->getFriendCells()[0], "Label_power"), "Power: 1234567");
    tapIn(panel, ui_get_child_widget(panel->getFriendCells()[0], "Button_gold"));
    EXPECT_TRUE(sent("fsg").empty());
    // Its own answer frees it.
    notify(note::kUiGetSendFbGoldTimeOk, {{"list", ValueVector{}}});
    // The answer held an empty list. It still ends the wait, and as it brought no new time for
    // Ada, her gift stays due and can be sent.
    frames(1);
    tapIn(panel, ui_get_child_widget(panel->getFriendCells()[0], "Button_gold"));
    EXPECT_EQ(sent("fsg").size(), 1U);

    // The number is stored first and the notice sent after it, since the header reads the stored
    // number when the notice arrives. No frame is run here between notice and check.
    ActivityDataManager::getInstance()->setFbInviteNum(12345);
    notify(note::kUiLinkFbAccountOk);
    EXPECT_EQ(test::textOf(panel->getHeader(), "Label_text"), "Friends invited: 12345");
}

}  // namespace
