// The forge's popup host and its windows, the gem socket panel and the combine screen, on the whole client offline:
// replies come in as the server would send them.

#include <string>

#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/View/Building/NewIronSmith/CombineLayer.h"
#include "Classes/View/Building/NewIronSmith/GemCommandWidget.h"
#include "Classes/View/Building/NewIronSmith/GemHandbookLayer.h"
#include "Classes/View/Building/NewIronSmith/IronSimithPopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Scene/Layer.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

using test::textOf;

/// A gem of three effect lines, of the second grade.
constexpr int32_t kForgeTripleGem = 319992;
// These ids also stand as plain digits inside the JSON replies of the tests below, for example
// 310020 in a piece's gem1 and 300020 in a combine's answer. A changed constant needs the same
// change there, or the reply speaks of another item than the checks do.
constexpr int32_t kForgeRuby = 310020;
constexpr int32_t kForgeSword = 320001;
constexpr int32_t kForgeWhiteSteel = 300020;
constexpr int32_t kForgeGreenSteel = 300021;
constexpr int32_t kForgeBlueSteel = 300022;

// Adds helpers for the forge to the alliance fixture, which brings the main scene, the frame clock
// and the fake socket. The constructor runs before each test body, so the triple gem is in the
// config before a window asks for it.
class ForgeGemsTest : public test::AllianceViewTest {
protected:
    ForgeGemsTest() {
        // The three parts between the bars of "effects" are the three lines that the window tests
        // count: one row from the layout and two clones. The color counts from zero, so 1 reads as
        // "Grade 2" in the window's title.
        GemConfig::addGemConfig({{"id", kForgeTripleGem},
                                 {"type", 99},
                                 {"color", 1},
                                 {"name", "gem_name_2"},
                                 {"description", "gem_description_2"},
                                 {"icon", "icon_material_0000"},
                                 {"effects", "2000;1|2050;2|1013;3"},
                                 {"max_level", 6}});
    }
    // Looks the host up afresh on each call, so a null means that it is no longer in the scene.
    // The tests close the host halfway, so a pointer kept from before the close must not be used
    // after it.
    IronSimithPopupLayer* host() const {
        return dynamic_cast<IronSimithPopupLayer*>(main->find(ScreenId::IronSimithPopupLayer));
    }
    void tapChild(engine::Widget* root, const char* name) { tapOn(ui_get_child_widget(root, name)); }
    /// A touch on the middle of the node, for a panel that its owner hands the taps.
    static engine::Touch touchOn(const engine::Node* node) {
        // Half the content size is a point in the node's own space; the conversion to world space
        // takes in where its parents stand. Build the touch after the layout is done, because it
        // does not follow a node that moves later.
        return engine::Touch(
            node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2}));
    }
    /// The player's stacks and pieces, as "ob" answers them.
    static void holdings(const std::string& materials, const std::string& equipment = "[]") {
        // Both arguments are spliced in as raw JSON, so they must be whole arrays with their
        // brackets. The gem list is fixed as empty: a gem can be known here only through the
        // socket of a piece.
        test::receive(
            "eob",
            R"({"material":)" + materials +
                R"(,"gem":[],"core":[],"piece":[],"general_equipment":{},"equipment_forge_queue":{"id":1,"uid":"me","process":0,"status":0},)" +
                R"("equipment":)" + equipment + R"(,"material_level_max":5,"gem_level_max":5,"core_level_max":5,)" +
                R"("piece_level_max":5,"equipment_bag_limit":200})");
    }
    // The id is that of the held stack and differs from the material's id. A combine names the
    // stack: for stack(1, 300020, 9) it sends 1, not 300020.
    static std::string stack(int32_t id, int32_t materialId, int32_t count) {
        return R"({"id":)" + std::to_string(id) + R"(,"material_id":)" + std::to_string(materialId) +
               R"(,"material_nums":)" + std::to_string(count) + "}";
    }
};

TEST_F(ForgeGemsTest, ACloseWithNoHostOpenMakesNone) {
    IronSimithPopupLayer::close();
    // A frame passes before the check, so a host that was only put into the scene on the next
    // frame would be noticed too.
    frames(1);
    EXPECT_EQ(host(), nullptr);
}

TEST_F(ForgeGemsTest, TheGemWindowGrowsARowALineAndItsCloseRunsTheCallbackBeforeTheHostGoes) {
    // Starts false and is set from inside the callback, so it ends up true only if the callback
    // ran and the host could still be found at that moment.
    bool hostWhenClosed = false;
    IronSimithPopupLayer::showGem(
        kForgeTripleGem, [&] { hostWhenClosed = host() != nullptr; }, 3);
    frames(1);
    ASSERT_NE(host(), nullptr);
    engine::Widget* window = host()->getGemMaterialWindow();
    ASSERT_NE(window, nullptr);
    // The host dims the whole screen under its window.
    ASSERT_NE(host()->getMaskLayer(), nullptr);
    EXPECT_TRUE(host()->getMaskLayer()->isVisible());
    EXPECT_EQ(host()->getMaskLayer()->getContentSize(), host()->getContentSize());
    EXPECT_GT(host()->getContentSize().height, 0);
    EXPECT_EQ(host()->getMaskLayer()->getDisplayedColor().a, 200);
    // The first effect line uses the row of the layout and the two others add 40 each: 400 + 2 *
    // 40 = 480.
    EXPECT_FLOAT_EQ(window->getContentSize().height, 400 + 80);
    engine::Widget* body = ui_get_child_widget(window, "Panel_2");
    // The leading 3 is the last argument given to showGem above; the rest is the grade and the
    // gem's name.
    EXPECT_EQ(textOf(body, "Label_top"), "3 Grade 2 Smith's Ruby");
    // The first line on top, 80 over the loaded place; the clones 40 and 0 over it.
    engine::Widget* first = ui_get_child_widget(body, "Panel_tiao");
    std::vector<float> clones;
    for (engine::Node* child : body->getChildren()) {
        // The clones are told from the loaded row by their tag. If the row itself carried the tag,
        // the count of two below would fail.
        if (child->getTag() == IronSimithPopupLayer::kEffectRowTag) clones.push_back(child->getPositionY());
    }
    ASSERT_EQ(clones.size(), 2U);
    // Positions grow upwards, so a positive difference puts the clone below the first line.
    EXPECT_FLOAT_EQ(first->getPositionY() - clones[0], 40);
    EXPECT_FLOAT_EQ(first->getPositionY() - clones[1], 80);
    // A second request while it shows changes nothing.
    IronSimithPopupLayer::showGem(
        kForgeRuby, [] {}, 0);
    EXPECT_EQ(textOf(body, "Label_top"), "3 Grade 2 Smith's Ruby");

    tapChild(window, "Button_close");
    frames(1);
    EXPECT_TRUE(hostWhenClosed);
    EXPECT_EQ(host(), nullptr);
}

TEST_F(ForgeGemsTest, GoingToTheBackgroundClosesTheHostAndRunsItsCallback) {
    // A count and not a flag, so a callback that ran twice on the way to the background would fail
    // the test.
    int closes = 0;
    IronSimithPopupLayer::showCorePiece(
        kForgeGreenSteel, [&] { ++closes; }, IronSimithPopupLayer::kMaterial);
    frames(1);
    ASSERT_NE(host(), nullptr);
    // Posts the notice that the app would raise itself; the host has to close on it without a tap.
    notify(note::kAppWillEnterBackground);
    frames(1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(host(), nullptr);
}

TEST_F(ForgeGemsTest, TheItemWindowLeavesTapsBesideItsCloseToItsEffectList) {
    IronSimithPopupLayer::showCorePiece(
        kForgeGreenSteel, [] {}, IronSimithPopupLayer::kMaterial);
    frames(1);
    ASSERT_NE(host(), nullptr);
    engine::Widget* window = host()->getItemInfoWindow();
    ASSERT_NE(window, nullptr);
    // The kind passed to showCorePiece picks the picture: a material shows Image_lv and leaves
    // Image_fire hidden.
    EXPECT_TRUE(ui_is_visible(window, "Image_lv"));
    EXPECT_FALSE(ui_is_visible(window, "Image_fire"));
    engine::Widget* text = ui_get_child_widget(window, "Label_1");
    // A point 2 in and 2 up from the label's lower left corner, which is on the window but not on
    // its close button.
    engine::Touch touch(text->convertToWorldSpace({2, 2}));
    // False means that the host did not take the touch, which leaves it to the list underneath.
    // Were it taken, the effect list could not be scrolled.
    EXPECT_FALSE(host()->onClick(&touch));
    tapChild(window, "Button_close");
    frames(1);
    EXPECT_EQ(host(), nullptr);
}

TEST_F(ForgeGemsTest, ASocketThatHoldsTheLastGemOfItsKindStillShowsTheGem) {
    // The ruby set in the sword was the only one: no stack of it is held.
    holdings("[]", R"([{"id":11,"equipment_id":320001,"equipment_quality":1,"gem1":310020,"gem2":0,"gem3":0,)"
                   R"("gem4":0,"timestamp":0,"duration":0}])");
    // The panel is made after the holdings have arrived, since it reads the piece from them.
    GemCommandWidget* panel = GemCommandWidget::create();
    main->addChild(panel);
    int removed = 0;
    int inlaid = 0;
    // Packs both arguments into one number: socket 1 with gem 310020 gives 1310020. Gem ids stay
    // under a million here, so the two parts cannot run into each other.
    panel->onRemoveClicked = [&](int32_t socket, int32_t gem) { removed = socket * 1000000 + gem; };
    panel->onInlayClicked = [&](int32_t socket) { inlaid = socket; };
    // Takes the id of the held piece, 11, and not its equipment id 320001.
    panel->updateCommand(11);
    // Three slots, because the closed fourth socket gets none. Index 3 of this list therefore does
    // not exist for the sword.
    ASSERT_EQ(panel->getSlots().size(), 3U);
    EXPECT_EQ(panel->getSlots()[0].gemId, kForgeRuby);
    EXPECT_TRUE(ui_is_visible(ui_get_child_widget(panel->getContent(), "Panel_eq1"), "Button_13"));
    // The sword's fourth socket is closed: its button says so.
    EXPECT_FALSE(panel->isFourthSlotUnlocked());
    EXPECT_EQ(textOf(ui_get_child_widget(panel->getContent(), "Panel_eq4"), "Button_13"), "Unlock");

    // Slots are indexed from 0 but the callbacks number sockets from 1: slot 0 reports socket 1,
    // and slot 1 below reports socket 2.
    engine::Touch onRemove = touchOn(panel->getSlots()[0].button);
    EXPECT_TRUE(panel->onClick(&onRemove));
    EXPECT_EQ(removed, 1 * 1000000 + kForgeRuby);
    engine::Touch onInlay = touchOn(panel->getSlots()[1].button);
    EXPECT_TRUE(panel->onClick(&onInlay));
    EXPECT_EQ(inlaid, 2);

    // An inlay under way marks its socket until the reply; a socket out of range or a second inlay changes nothing.
    const auto beginInlay = [](int32_t socket) {
        // The notice carries a pointer to this call's own copy of the number. It is good only
        // while post runs, so a handler must read the value there and not keep the pointer.
        engine::NotificationCenter::getInstance()->post(note::kUiBeginInlayGem, &socket);
    };
    // Socket numbers run from 1 to 3 for this piece, so 0 and 4 are the nearest values on either
    // side of the range.
    for (const int32_t socket : {0, 4}) beginInlay(socket);
    EXPECT_FALSE(panel->isInlayPending());
    beginInlay(2);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(panel->getSlots()[1].button));
    // Socket 3 is a valid number, so only the inlay still waiting on socket 2 can keep it from
    // being marked.
    beginInlay(3);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(panel->getSlots()[2].button));
    // The reply ends the wait even though it lists neither a piece nor a gem: the end hangs on its
    // arrival, not on what it changed.
    test::receive("eeig", R"({"equipment":[],"gem":[]})");
    frames(1);
    EXPECT_FALSE(panel->isInlayPending());
    // The callbacks hold references to removed and inlaid, which end with this body, so the panel
    // leaves the scene while both are still alive.
    panel->removeFromParent();
}

// Runs the combine screen from opening to result. Most tests start with openOnWhiteSteel, check
// for null, and go on with the batch button.
class CombineTest : public ForgeGemsTest {
protected:
    using GridRow = ItemsContainerWidget<IngredientWidget>;

    /// The screen on the materials tab, with white steel chosen, and its combine window open.
    CombineLayer* openOnWhiteSteel(int32_t white, int32_t green) {
        // Returns null if the screen did not open, which each caller must assert on. The checks in
        // here are EXPECTs because a gtest ASSERT can only stand in a function that returns void.
        main->showCombineLayer();
        frames(2);
        auto* combine = dynamic_cast<CombineLayer*>(main->find(ScreenId::CombineLayer));
        if (!combine) return nullptr;
        // Reading the commands also empties the list, so later checks see only what the combine
        // itself sends.
        EXPECT_EQ(takeCommands(), std::vector<std::string>{"ob"});
        // The white stack gets id 1 and the green one id 2; the requests and replies of the tests
        // below rely on these numbers.
        holdings("[" + stack(1, kForgeWhiteSteel, white) + "," + stack(2, kForgeGreenSteel, green) + "]");
        frames(1);
        tapChild(combine->getCommandWidget()->getTabBar(), "Panel_3");
        frames(1);
        for (GridRow* row : combine->getList(CombineCommandWidget::Material)->shownRows<GridRow>()) {
            for (IngredientWidget* cell : row->items) {
                // A grid row can hold cells that are hidden or have no material, so both are ruled
                // out before the id is read.
                if (cell->isVisible() && cell->getInfo() && cell->getInfo()->id == kForgeWhiteSteel) tapOn(cell);
            }
        }
        // Catches a grid that did not show the steel, where no cell was tapped and the steps after
        // this would fail for a less clear cause.
        EXPECT_EQ(combine->getCommandWidget()->getSelectedId(), kForgeWhiteSteel);
        // With a material chosen this only opens the combine window; the request goes out from a
        // button of one of its rows.
        tapOn(combine->getCommandWidget()->getCombineButton());
        return combine;
    }
    /// Taps the button of the window's batch row.
    void combineAsManyAsPossible(CombineLayer* combine) {
        // Row 0 is the single combine and row 1 the batch. A failed ASSERT leaves only this helper
        // and not the test that called it.
        ASSERT_EQ(combine->getWindowRows().size(), 2U);
        tapChild(combine->getWindowRows()[1], "Button_1");
    }
};

TEST_F(CombineTest, TheBatchPlanCarriesWhatEachGradeMakesUpTheGrades) {
    // Nine white make two green; with the two held, four green make one blue.
    CombineLayer* combine = openOnWhiteSteel(9, 2);
    ASSERT_NE(combine, nullptr);
    ASSERT_TRUE(combine->getCombineWindow()->isVisible());
    // The map counts what is made, not what is held. Nine white make 9 / 4 = 2 green with one
    // white left; 2 + 2 = 4 green make one blue. One blue makes nothing further, so no higher
    // grade has an entry.
    EXPECT_EQ(combine->getCanMake(), (std::map<int32_t, int32_t>{{kForgeGreenSteel, 2}, {kForgeBlueSteel, 1}}));
    // More than seven held: a single combine and one row that combines as many as it can.
    EXPECT_EQ(combine->getWindowKind(), 2);
    // The label shows the green that nine white give, 9 / 4 = 2, without the blue that could
    // follow.
    EXPECT_EQ(textOf(combine->getWindowRows()[1], "Label_number"), "x2");
    // A tap beside the window closes it and sends nothing.
    engine::Touch beside(engine::Vec2{combine->getContentSize().width / 2, 30});
    EXPECT_TRUE(combine->onClick(&beside));
    EXPECT_FALSE(combine->getCombineWindow()->isVisible());
    EXPECT_TRUE(takeCommands().empty());
}

TEST_F(CombineTest, SevenHeldOfferOnlyASingleCombine) {
    CombineLayer* combine = openOnWhiteSteel(7, 0);
    ASSERT_NE(combine, nullptr);
    // Seven make 7 / 4 = 1, the same as a single combine, so a batch row would offer nothing more.
    // Eight is the first count that makes two.
    EXPECT_EQ(combine->getWindowKind(), 1);
    EXPECT_EQ(combine->getWindowRows().size(), 1U);
}

TEST_F(CombineTest, ACombineNamesTheHeldStackAndItsResultRedrawsTheGridAndClearsTheChoice) {
    CombineLayer* combine = openOnWhiteSteel(9, 2);
    ASSERT_NE(combine, nullptr);
    combineAsManyAsPossible(combine);
    // Takes the whole messages and not just their names, because the parameters are checked as
    // well.
    const auto sent = socket->takeSent();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].getCommand(), "eqmc");
    // The id is that of the white stack, as given in openOnWhiteSteel, and compose_max is what
    // sets the batch apart from a single combine.
    EXPECT_EQ(sent[0].getParams(), (ValueMap{{"id", 1}, {"compose_max", true}, {"compose_level", 0}}));
    EXPECT_TRUE(combine->isCombining());
    // A second combine while one is under way sends nothing.
    combine->doCombine(false);
    EXPECT_TRUE(takeCommands().empty());

    // The reply holds the new stacks in full: white 9 - 8 = 1 and green 2 + 2 = 4. The batch stops
    // at the next grade, so no blue appears although the plan named one.
    test::receive("eeqmc", R"({"material":[{"id":1,"material_id":300020,"material_nums":1},)"
                           R"({"id":2,"material_id":300021,"material_nums":4}],"compose_material":300021,)"
                           R"("compose_nums":2})");
    // The reply alone does not free the screen: the result is played first, and 3.1 seconds are
    // enough to see the end of it.
    seconds(3.1F);
    EXPECT_FALSE(combine->isCombining());
    EXPECT_EQ(combine->getCommandWidget()->getSelectedId(), CombineCommandWidget::kNothingSelected);
    std::vector<std::string> counts;
    for (GridRow* row : combine->getList(CombineCommandWidget::Material)->shownRows<GridRow>()) {
        for (IngredientWidget* cell : row->items) {
            if (cell->isVisible()) counts.push_back(textOf(cell->getBody(), "Label_right"));
        }
    }
    // One white and four green are left. The order of the cells is left open, as this test is
    // about the counts.
    EXPECT_THAT(counts, testing::UnorderedElementsAre("1", "4"));
}

TEST_F(CombineTest, ARefusedCombineGivesTheScreenBack) {
    CombineLayer* combine = openOnWhiteSteel(9, 2);
    ASSERT_NE(combine, nullptr);
    combineAsManyAsPossible(combine);
    EXPECT_TRUE(combine->isCombining());
    // A refusal comes under the same command as a success but with a status and no stacks. Nothing
    // is played for it, so one frame is enough to free the screen.
    test::receive("eeqmc", R"({"cmd":"eeqmc","response_status":400,"response_c":102008})");
    frames(1);
    EXPECT_FALSE(combine->isCombining());
    EXPECT_FALSE(combine->getMask()->isVisible());
    // Ending the combine is not enough: with the mask still up or the button still dim the player
    // could not try again.
    EXPECT_TRUE(combine->getCommandWidget()->getCombineButton()->isBright());
}

TEST_F(CombineTest, ATabTappedWhileACombineWaitsNeitherMovesThePanelNorKeepsTheScreenBusy) {
    CombineLayer* combine = openOnWhiteSteel(9, 2);
    ASSERT_NE(combine, nullptr);
    combineAsManyAsPossible(combine);
    EXPECT_EQ(takeCommands(), std::vector<std::string>{"eqmc"});
    tapChild(combine->getCommandWidget()->getTabBar(), "Panel_2");
    EXPECT_EQ(combine->getCommandWidget()->getMode(), CombineCommandWidget::Material) << "a tab while it waits";
    test::receive("eeqmc", R"({"material":[{"id":1,"material_id":300020,"material_nums":1},)"
                           R"({"id":2,"material_id":300021,"material_nums":4}],"compose_material":300021,)"
                           R"("compose_nums":2})");
    seconds(3.1F);
    EXPECT_FALSE(combine->isCombining());
    // The same tap now works, which shows that the wait held it back earlier and not a wrong panel
    // name.
    tapChild(combine->getCommandWidget()->getTabBar(), "Panel_2");
    EXPECT_EQ(combine->getCommandWidget()->getMode(), CombineCommandWidget::Gem);
}

TEST_F(CombineTest, ACombineWithoutAReplyGivesTheScreenBackAfterItsWait) {
    CombineLayer* combine = openOnWhiteSteel(9, 2);
    ASSERT_NE(combine, nullptr);
    combineAsManyAsPossible(combine);
    EXPECT_EQ(takeCommands(), std::vector<std::string>{"eqmc"});
    // Nothing is received here. The wait runs out within 31 seconds and has to free the screen on
    // its own.
    seconds(31);
    EXPECT_FALSE(combine->isCombining());
    // The screen takes a tab again.
    tapChild(combine->getCommandWidget()->getTabBar(), "Panel_2");
    EXPECT_EQ(combine->getCommandWidget()->getMode(), CombineCommandWidget::Gem);
}

}  // namespace

namespace {

/// Gems of one type, released on the date, from id `first` on.
void addGemType(int32_t first, int32_t type, int32_t count, const std::string& release) {
    // Ids and colors rise while the order falls: the first gem has order 100 and the sixth 95. A
    // list sorted from the highest order down therefore shows the ids rising.
    for (int32_t color = 0; color < count; ++color) {
        GemConfig::addGemConfig({{"id", first + color},
                                 {"type", type},
                                 {"type_order", type},
                                 {"color", color},
                                 {"order", 100 - color},
                                 {"name", "gem_name_2"},
                                 {"icon", "icon_material_0000"},
                                 {"effects", "2050;1"},
                                 {"release", release}});
    }
}

TEST_F(ForgeGemsTest, TheHandbookListsReleasedTypesOfSixAndStoresTheNewestRelease) {
    constexpr int32_t kReleased = 319000;
    constexpr int32_t kFuture = 319100;
    constexpr int32_t kShort = 319200;
    // The three types differ in one respect each: 97 has six gems and a past date, 98 a date still
    // to come, and 96 a past date but only five gems.
    addGemType(kReleased, 97, 6, "2020-01-01 00:00:00");
    addGemType(kFuture, 98, 6, "2100-01-01 00:00:00");
    addGemType(kShort, 96, 5, "2019-01-01 00:00:00");
    // Clears the stored time, so the value read at the end must have been written by this
    // handbook.
    LocalDataManager::getInstance()->setGemNewTime(0);
    main->showGemHandbookLayer();
    auto* handbook = main->getGemHandbookLayer<GemHandbookLayer>();
    ASSERT_NE(handbook, nullptr);
    handbook->refreshview();
    // The list is built over several frames; reading it before isBuilding turns false would see
    // only a part.
    frames(3);
    GemHandbookListLayer* list = handbook->getHandbookList();
    EXPECT_FALSE(list->isBuilding());
    std::vector<int32_t> shown;
    for (const auto& panel : list->getGemPanels()) shown.push_back(panel.gemId);
    // The released type, from the highest order down; neither the future one nor the one of five.
    EXPECT_THAT(shown, testing::IsSupersetOf({kReleased, kReleased + 5}));
    EXPECT_THAT(shown, testing::Not(testing::Contains(kFuture)));
    EXPECT_THAT(shown, testing::Not(testing::Contains(kShort)));
    const auto first = std::ranges::find(shown, kReleased);
    ASSERT_LE(first + 6, shown.end());
    EXPECT_EQ(
        std::vector<int32_t>(first, first + 6),
        (std::vector<int32_t>{kReleased, kReleased + 1, kReleased + 2, kReleased + 3, kReleased + 4, kReleased + 5}))
        << "the highest order first";
    // Built whole, the handbook keeps the newest release it showed.
    EXPECT_GE(LocalDataManager::getInstance()->getGemNewTime(), 1'577'836'800);
    // The two bounds are 2020-01-01 and 2100-01-01 as Unix seconds in UTC. The stored time must
    // reach the released type's date and stay below that of the type which was left out, though it
    // is the newer one.
    EXPECT_LT(LocalDataManager::getInstance()->getGemNewTime(), 4'102'444'800);

    // Opened again from the inventory, the kept screen lists the same rows once more.
    const size_t panels = list->getGemPanels().size();
    // Checked first because front() on an empty list is undefined.
    ASSERT_FALSE(list->getRows().empty());
    // The panel count and the top row's place are both compared after the second opening: rows
    // added below the old ones would change the count, and a shifted start the place.
    const float top = list->getRows().front()->getPositionY();
    main->showGemHandbookLayer();
    handbook->refreshview();
    frames(3);
    EXPECT_FALSE(list->isBuilding());
    EXPECT_EQ(list->getGemPanels().size(), panels);
    ASSERT_FALSE(list->getRows().empty());
    EXPECT_FLOAT_EQ(list->getRows().front()->getPositionY(), top);
}

TEST_F(ForgeGemsTest, TheEquipmentGemWindowShowsTheTappedSocketsLinesFirstThirdSecond) {
    // The gems not named here keep their default, which leaves the second socket empty for the
    // last step.
    IronSimithPopupLayer::showEquipmentGem({.configId = kForgeSword, .quality = 1, .gem1 = kForgeTripleGem}, [] {});
    frames(1);
    ASSERT_NE(host(), nullptr);
    EquipmentGemWindowWidget* window = host()->getEquipmentGemWindow();
    ASSERT_NE(window, nullptr);
    // The sword's fourth socket stays locked.
    EXPECT_EQ(window->getSlots().size(), 3U);
    EXPECT_TRUE(ui_is_visible(window->getContent(), "Image_lock"));
    const engine::Widget* socket = window->getSlots()[0].panel;
    engine::Touch touch = touchOn(socket);
    EXPECT_TRUE(window->onClicked(&touch));
    EXPECT_TRUE(window->onClicked(&touch));
    std::vector<float> clones;
    for (engine::Node* child : window->getContent()->getChildren()) {
        if (child->getTag() == IronSimithPopupLayer::kEffectRowTag) clones.push_back(child->getPositionY());
    }
    // Two clones however often it is tapped: the third line 40 under the first, the second 80 under it.
    ASSERT_EQ(clones.size(), 2U);
    const float first = ui_get_child_widget(window->getContent(), "Panel_29")->getPositionY();
    // The clones stand in the order of the gem's effects, so clones[0] is the second line and
    // clones[1] the third. Here the third is put between the first and the second, unlike the gem
    // window, where the same order gives 40 and 80.
    EXPECT_FLOAT_EQ(first - clones[0], 80);
    EXPECT_FLOAT_EQ(first - clones[1], 40);
    // An empty socket hides the lines.
    touch = touchOn(window->getSlots()[1].panel);
    // Socket 2 has no gem, so its tap must take away the lines left from socket 1.
    window->onClicked(&touch);
    EXPECT_FALSE(ui_is_visible(window->getContent(), "Panel_29"));
}

TEST_F(CombineTest, ACombineAnsweredAfterItsWaitStillPlaysAndRedrawsTheGrid) {
    CombineLayer* combine = openOnWhiteSteel(9, 2);
    ASSERT_NE(combine, nullptr);
    combineAsManyAsPossible(combine);
    EXPECT_EQ(takeCommands(), std::vector<std::string>{"eqmc"});
    // The wait has run out and the screen is free, yet the request is still open on the server's
    // side. The reply below therefore finds no combine marked as running.
    seconds(31);
    EXPECT_FALSE(combine->isCombining());

    // The answer comes late: the combine plays, the choice clears and the grid shows what came of it.
    test::receive("eeqmc", R"({"material":[{"id":1,"material_id":300020,"material_nums":1},)"
                           R"({"id":2,"material_id":300021,"material_nums":4}],"compose_material":300021,)"
                           R"("compose_nums":2})");
    frames(1);
    EXPECT_TRUE(combine->isCombining()) << "the screen plays the late answer";
    // The late result takes as long to play as one in time, and only its end clears the choice.
    seconds(3.1F);
    EXPECT_FALSE(combine->isCombining());
    EXPECT_EQ(combine->getCommandWidget()->getSelectedId(), CombineCommandWidget::kNothingSelected);
    std::vector<std::string> counts;
    for (GridRow* row : combine->getList(CombineCommandWidget::Material)->shownRows<GridRow>()) {
        for (IngredientWidget* cell : row->items) {
            if (cell->isVisible()) counts.push_back(textOf(cell->getBody(), "Label_right"));
        }
    }
    EXPECT_THAT(counts, testing::UnorderedElementsAre("1", "4"));
}

}  // namespace
