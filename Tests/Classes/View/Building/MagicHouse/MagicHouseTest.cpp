// The magic house on the whole client: its panel and unlock dialog, the formula view and table, the formula window and
// the catalogue.

#include <gmock/gmock.h>

#include "Classes/Config/Building/BuildingSheetConfig.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ReleasedIds.h"
#include "Classes/Constants/Names/MagicHouseNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Building/MagicHouse/MagicFormulaInfoWnd.h"
#include "Classes/View/Building/MagicHouse/MagicHouseFormulaView.h"
#include "Classes/View/Building/MagicHouse/MagicHouseInventoryLayers.h"
#include "Classes/View/Building/MagicHouse/MagicHouseUnlockDialog.h"
#include "Classes/View/Building/MagicHouse/NewBuildingMagicHouseLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

using testing::ElementsAre;

constexpr int32_t kFormulaKeenEdge = 1;   // learned for dust; costs two dust and a thread to put on
constexpr int32_t kFormulaStoneSkin = 2;  // learned at headquarters level 1
constexpr int32_t kFormulaHaleRanks = 5;  // learned at headquarters level 10
constexpr int32_t kFormulaDust = 1120001;
constexpr int32_t kFormulaThread = 1120002;
// Every piece of equipment in these tests is this one, so any two of them share a tab of the
// formula view.
constexpr int32_t kFormulaSword = 320001;

// The tests act through the main scene in `main` and read what was sent from `socket`. Taking from
// the socket empties its record, so a test takes once before a tap to drop older requests and once
// after it to see what the tap caused.
class MagicHouseTest : public test::AllianceViewTest {
protected:
    // The headquarters stands high enough for the formula that needs level 1 and too low for the
    // one that needs level 10. Formulas 1 to 6 are released, which covers the three used here.
    MagicHouseTest() {
        test::standBuilding(1, BuildingType::kHeadquarters, 2, 1);
        ValueVector released;
        for (int32_t id = 1; id <= 6; ++id) released.push_back(Value(id));
        ReleasedIds::set(Released::MagicFormula, released);
    }

    // By default the equipment bears no formula. The expiry is a server time in milliseconds,
    // passed as a 64-bit value, and matters only together with a formula id.
    void giveEquipment(int32_t id, int32_t formula = 0, int64_t expiry = 0) {
        EquipmentDataManager::getInstance()->addEquipmentData({{"id", id},
                                                               {"uid", "me"},
                                                               {"equipment_id", kFormulaSword},
                                                               {"equipment_quality", 1},
                                                               {"magic_formula_id", formula},
                                                               {"timestamp", Value(expiry)}});
    }
    // The entry's id comes from the item's last three digits: 1 for dust, 2 for thread, 423 for
    // the seal. Giving an item again therefore sets its count and doesn't add to it, and a count
    // of 0 takes it away.
    void giveItem(int32_t itemId, int32_t count) {
        GameUser::getInstance()->addItem(
            {{"id", itemId % 1000}, {"uid", "me"}, {"item_id", itemId}, {"item_nums", count}, {"end_time", 0}});
    }
    // Replaces the whole list of learned formulas without any message or notification, so it
    // belongs before the opening of the view or window that reads it.
    void own(std::vector<int32_t> formulas) {
        EquipmentDataManager::getInstance()->ownedMagicFormulaIds = std::move(formulas);
    }

    /// The sent requests of a command, with their parameters.
    std::vector<ValueMap> sent(const std::string& command) {
        std::vector<ValueMap> found;
        // Requests of other commands are dropped along with the record, so two calls in a row for
        // different commands would leave the second one empty-handed.
        for (auto& request : socket->takeSent())
            if (request.getCommand() == command) found.push_back(request.getParams());
        return found;
    }

    // The equipment is set before the view is shown, so the view already has it when it first
    // builds its table. The view belongs to the main scene; tests don't own the pointer.
    MagicHouseFormulaView* openView(int32_t equipmentId) {
        auto* view = main->getMagicHouseFormulaView();
        view->setShowEquipment(equipmentId);
        main->showMagicHouseFormulaView();
        frames(2);
        return view;
    }

    // Null when the window isn't on the screen, which is how the tests tell that it has closed.
    MagicFormulaInfoWnd* formulaWindow() {
        return dynamic_cast<MagicFormulaInfoWnd*>(main->find(ScreenId::MagicFormulaInfoWnd));
    }

    /// The formula slot of a shown row of the table, by the formula it shows.
    engine::Widget* slotOf(MagicHouseFormulaTableViewLayer* table, int32_t formulaId) {
        for (auto* cell : table->shownRows<MagicHouseFormulaTableCell>()) {
            for (int32_t i = 1; i <= MagicHouseFormulaTableCell::kSlots; ++i) {
                engine::Widget* slot = cell->getSlot(i);
                // A slot carries its formula's id as its tag. It must be visible as well, since
                // the tag alone would also match a slot that is hidden. Null comes back when no
                // shown row has the formula.
                if (slot && slot->isVisible() && slot->getTag() == formulaId) return slot;
            }
        }
        return nullptr;
    }
};

TEST_F(MagicHouseTest, ASecondEquipmentOnTheSameTabGetsTheFormulaPutOnItself) {
    giveEquipment(11);
    giveEquipment(12);
    // Five dust and one thread cover the cost of two dust and a thread, so the button can only be
    // dim for some other reason.
    giveItem(kFormulaDust, 5);
    giveItem(kFormulaThread, 1);
    own({kFormulaKeenEdge});
    MagicHouseFormulaView* view = openView(11);
    ASSERT_EQ(view->getCurrentTab(), 1);
    // The equipment changes while the view is open and the tab stays at 1. The table must be
    // filled again all the same, or its rows would still name equipment 11.
    view->setShowEquipment(12);
    frames(2);
    MagicHouseFormulaTableViewLayer* table = view->getFormulaTable();
    ASSERT_EQ(table->getRows().size(), 1u);
    EXPECT_EQ(table->getRows()[0]->equipmentId, 12);
    EXPECT_THAT(table->getRows()[0]->formulaIds, ElementsAre(kFormulaKeenEdge));

    engine::Widget* slot = slotOf(table, kFormulaKeenEdge);
    ASSERT_NE(slot, nullptr);
    tapOn(slot);
    MagicFormulaInfoWnd* window = formulaWindow();
    ASSERT_NE(window, nullptr);
    engine::Button* action = window->getActionButton();
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isBright());
    EXPECT_EQ(action->getTitleText(), tr("B100020"));
    socket->takeSent();
    tapOn(action);
    const auto used = sent("emf");
    ASSERT_EQ(used.size(), 1u);
    // The request must name the equipment shown last. The id travels from the view through the
    // table's row to the window, and 11 here would mean that one of them kept the old one.
    EXPECT_EQ(used[0].at("equipment_id").asInt(), 12);
    EXPECT_EQ(used[0].at("magic_formula_id").asInt(), kFormulaKeenEdge);
    frames(2);
    // The formula screens close with the use.
    EXPECT_EQ(formulaWindow(), nullptr);
    EXPECT_EQ(main->find(ScreenId::MagicHouseFormulaView), nullptr);
}

TEST_F(MagicHouseTest, ATabWithoutAnUnlockedFormulaOffersTheCatalogueOfThatTab) {
    giveEquipment(11);
    // Nothing learned leaves the table without rows, and the bottom panel with the way to the
    // catalogue takes its place.
    own({});
    MagicHouseFormulaView* view = openView(11);
    EXPECT_TRUE(view->getFormulaTable()->getRows().empty());
    ASSERT_NE(view->getBottomPanel(), nullptr);
    EXPECT_TRUE(view->getBottomPanel()->isVisible());
    socket->takeSent();

    tapOn(ui_get_child_widget(view->getBottomPanel(), "Button_1"));
    auto* catalogue = dynamic_cast<FormulaInventoryLayer*>(main->find(ScreenId::FormulaInventoryLayer));
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->getRequestedTab(), 1);
    // Opening the catalogue asks once for the learned formulas. Its table is read only after the
    // reply below.
    EXPECT_EQ(sent("egfi").size(), 1u);

    // The catalogue lists every formula of its tab, the locked ones with their lock.
    test::receive("eegfi", R"({"user_magic_formula":[2]})");
    frames(2);
    MagicHouseFormulaTableViewLayer* table = catalogue->getFormulaTable();
    ASSERT_EQ(table->getRows().size(), 1u);
    // One row holds all three formulas of the tab, learned or not. The reply names only formula 2,
    // so formula 1 still has its lock.
    EXPECT_THAT(table->getRows()[0]->formulaIds, ElementsAre(kFormulaKeenEdge, kFormulaStoneSkin, kFormulaHaleRanks));
    // The catalogue is not about a piece of equipment, which its rows mark with -1; the formula
    // window takes the same value for "no equipment".
    EXPECT_EQ(table->getRows()[0]->equipmentId, -1);
    EXPECT_TRUE(ui_is_visible(slotOf(table, kFormulaKeenEdge), "Image_lock"));
    EXPECT_FALSE(ui_is_visible(slotOf(table, kFormulaStoneSkin), "Image_lock"));

    // A formula learned while the catalogue shows loses its lock, though the tab stays.
    test::receive("eumf", R"({"user_magic_formula":[2,1]})");
    frames(2);
    // The slot is looked up again after the message, so the check reads the row as it now stands.
    // The lock must go although neither the tab nor its list of formulas has changed.
    EXPECT_FALSE(ui_is_visible(slotOf(table, kFormulaKeenEdge), "Image_lock"));
}

TEST_F(MagicHouseTest, TheFormulaWindowsButtonWorksOnlyWhileWhatItShowsIsMet) {
    // One state of the player and what the window makes of it. An empty `sends` means that the tap
    // must send nothing; `equipment` is -1 when the window is opened without any.
    struct Case {
        const char* what;
        int32_t formula;
        int32_t equipment;
        std::vector<int32_t> owned;
        int32_t dust;
        const char* caption;
        bool bright;
        const char* sends;
    };
    // Three dust are enough to learn the first formula and two are not. The caption depends on the
    // state alone: B100216 while the formula isn't learned, B100033 once it is but no equipment
    // was given, B100020 with equipment. In the last row one dust falls short of the two it costs.
    const Case cases[] = {
        {"learned for dust that is held", kFormulaKeenEdge, -1, {}, 3, "B100216", true, "umf"},
        {"learned for dust that is short", kFormulaKeenEdge, -1, {}, 2, "B100216", false, ""},
        {"a building level that stands", kFormulaStoneSkin, -1, {}, 0, "B100216", true, "umf"},
        {"a building level that does not", kFormulaHaleRanks, -1, {}, 0, "B100216", false, ""},
        {"learned, without equipment", kFormulaKeenEdge, -1, {kFormulaKeenEdge}, 0, "B100033", true, ""},
        {"learned, its cost short", kFormulaKeenEdge, 11, {kFormulaKeenEdge}, 1, "B100020", false, ""},
    };
    giveEquipment(11);
    for (const Case& c : cases) {
        // Each case sets the learned formulas and the dust anew, and both calls replace what the
        // case before left. The thread is always there, so that only the dust decides.
        own(c.owned);
        giveItem(kFormulaDust, c.dust);
        giveItem(kFormulaThread, 1);
        MagicFormulaInfoWnd::showWindow(c.formula, c.equipment);
        frames(1);
        MagicFormulaInfoWnd* window = formulaWindow();
        ASSERT_NE(window, nullptr) << c.what;
        engine::Button* action = window->getActionButton();
        EXPECT_EQ(action->getTitleText(), tr(c.caption)) << c.what;
        EXPECT_EQ(action->isBright(), c.bright) << c.what;
        socket->takeSent();
        // The button is tapped even when it is dim, because dimming alone doesn't prove that a tap
        // does nothing.
        tapOn(action);
        const std::vector<std::string> commands = takeCommands();
        if (*c.sends) {
            EXPECT_THAT(commands, ElementsAre(c.sends)) << c.what;
        } else {
            EXPECT_TRUE(commands.empty()) << c.what;
        }
        // What was sent, or the formula learned without equipment, closes the window; a dimmed button keeps it.
        frames(1);
        // The fifth case sends nothing but has a learned formula and no equipment, so it closes.
        // The second sends nothing with nothing learned, and the sixth has equipment, so both stay
        // open.
        const bool closes = *c.sends || (c.equipment == -1 && !c.owned.empty());
        EXPECT_EQ(formulaWindow() == nullptr, closes) << c.what;
        // A window that stayed open is closed, and a frame passes, so that the next case can't
        // find the old one.
        if (formulaWindow()) MagicFormulaInfoWnd::closeLayer();
        frames(1);
    }
}

TEST_F(MagicHouseTest, AFormulaStillAtWorkIsReplacedOnlyAfterAConfirmation) {
    // The formula on the equipment runs for another hour, 3600 x 1000 milliseconds from now, and
    // so is still at work when the other one is chosen.
    giveEquipment(11, kFormulaStoneSkin, server_timestamp() + 3600 * 1000);
    giveItem(kFormulaDust, 5);
    giveItem(kFormulaThread, 1);
    own({kFormulaKeenEdge, kFormulaStoneSkin});
    MagicHouseFormulaView* view = openView(11);
    EXPECT_TRUE(ui_is_visible(view->getTopPanel(), "Image_11"));
    tapOn(slotOf(view->getFormulaTable(), kFormulaKeenEdge));
    ASSERT_NE(formulaWindow(), nullptr);
    socket->takeSent();
    tapOn(formulaWindow()->getActionButton());
    EXPECT_TRUE(sent("emf").empty());
    // Instead of the request, one popup comes up to ask. Closing it without an answer must count
    // as a no, which the last check confirms.
    ASSERT_EQ(main->getPopupLayer()->getWindows().size(), 1u);
    main->getPopupLayer()->closeAllWindows();
    frames(1);
    EXPECT_TRUE(sent("emf").empty());
}

TEST_F(MagicHouseTest, TheCostOfAFormulaFollowsItsCostEffectForTheItemsItNames) {
    constexpr int32_t kFormulaInk = 1120003;  // not among the items that the cost effect names
    // Sends the one effect with the same id each time, so every call replaces the figures of the
    // one before. `value` is a fixed amount and `percent` a share, and both are changes to the
    // cost: negative ones make it cheaper.
    const auto costEffect = [](int32_t value, double percent) {
        test::receive("egel", R"({"effect":[{"id":1,"uid":"me","effect_id":2054,"effect_value":)" +
                                  std::to_string(value) + R"(,"effect_percent":)" + std::to_string(percent) + "}]}");
    };
    struct Case {
        int32_t value;
        double percent;
        int32_t item;
        int32_t need;
    };
    // From a cost of 100, -10 percent gives 90 and +25 percent gives 125. A cut of 200 percent or
    // of a fixed 150 would go below zero and stops at 0. The ink isn't named by the effect and
    // stays at 100.
    const Case cases[] = {
        {0, 0, kFormulaDust, 100},  {0, -10, kFormulaDust, 90}, {0, -200, kFormulaDust, 0},
        {-150, 0, kFormulaDust, 0}, {0, -10, kFormulaInk, 100}, {0, 25, kFormulaThread, 125},
    };
    for (const Case& c : cases) {
        costEffect(c.value, c.percent);
        EXPECT_EQ(MagicFormulaScrollView::updateCost(c.item, 100), c.need)
            << c.value << " " << c.percent << " " << c.item;
    }
    // The effect takes in every item whose number stands anywhere in its list: 1 and 112000 as well.
    costEffect(0, -10);
    // The item's number is looked for as text: "1" and "112000" both stand inside "1120001", so
    // both get the ten percent off. "3" stands nowhere in the list and pays the full 100.
    EXPECT_EQ(MagicFormulaScrollView::updateCost(1, 100), 90);
    EXPECT_EQ(MagicFormulaScrollView::updateCost(112000, 100), 90);
    EXPECT_EQ(MagicFormulaScrollView::updateCost(3, 100), 100);
    // Entries are parted by "|" and must have exactly two numbers parted by ";". "bad" has one
    // part and "1120002;1;3" has three, so both are left out, and the other two keep their order.
    const auto pairs = MagicFormulaInfoWnd::formulaPairs("1120001;2|bad|1120002;1;3|1120003;4");
    EXPECT_THAT(pairs, ElementsAre(std::pair<int32_t, int32_t>{1120001, 2}, std::pair<int32_t, int32_t>{1120003, 4}));
}

TEST_F(MagicHouseTest, ASheetThatNeedsAHigherBuildingIsLockedAndItsTapIgnored) {
    // The requirement is a building and its level: this sheet wants level 1 of building 100000,
    // which the fixture's headquarters meets. The next one wants level 99 of the same building.
    BuildingSheetConfig::addBuildingSheetConfig({{"id", 904},
                                                 {"building", BuildingType::kMagicHouse},
                                                 {"type", 2},
                                                 {"order", 2},
                                                 {"name", "building_sheet_6"},
                                                 {"icon", "building_icon_103800"},
                                                 {"req_building", "100000;1"}});
    BuildingSheetConfig::addBuildingSheetConfig({{"id", 905},
                                                 {"building", BuildingType::kMagicHouse},
                                                 {"type", 1},
                                                 {"order", 1},
                                                 {"name", "building_sheet_5"},
                                                 {"icon", "building_icon_100200"},
                                                 {"req_building", "100000;99"}});
    // A sheet of a building that the player has none of is left out.
    BuildingSheetConfig::addBuildingSheetConfig({{"id", 906},
                                                 {"building", BuildingType::kMagicHouse},
                                                 {"type", 0},
                                                 {"order", 3},
                                                 {"name", "building_sheet_4"},
                                                 {"icon", "building_icon_103200"},
                                                 {"req_building", "109900;1"}});
    ReleasedIds::set(Released::BuildingSheet, {Value(904), Value(905), Value(906)});
    // Sheets are sorted by their "order" and not by when they were added: 905 has order 1 and
    // comes first although 904 was added before it.
    ASSERT_EQ(NewBuildingMagicHouseLayer::sortedSheets().front()->getId(), 905);

    auto* panel = add(NewBuildingMagicHouseLayer::create());
    ASSERT_NE(panel, nullptr);
    panel->refreshView(nullptr);
    const auto& rows = panel->getRowWidgets();
    // Row 0 is the header, so the sheets start at index 1: the locked 905, then the open 904.
    ASSERT_EQ(rows.size(), 3u);  // the header and two sheets
    engine::Widget* locked = rows[1];
    EXPECT_EQ(locked->getTag(), 905);
    EXPECT_FALSE(ui_is_visible(locked, "Label_name"));
    EXPECT_TRUE(ui_is_visible(locked, "Label_9"));
    // A locked row hides its name and shows the requirement instead, with the level that is
    // wanted.
    EXPECT_THAT(ui_get_child_text(locked, "Label_8")->getString(), testing::HasSubstr("99"));
    socket->takeSent();
    engine::Touch onLocked(
        locked->convertToWorldSpace({locked->getContentSize().width / 2, locked->getContentSize().height / 2}));
    // onClick returns false for a tap that it doesn't take up. The touch lies in the middle of the
    // locked row, so it is refused for the lock and not for missing the row.
    EXPECT_FALSE(panel->onClick(&onLocked));
    EXPECT_TRUE(takeCommands().empty());

    engine::Widget* open = rows[2];
    EXPECT_TRUE(ui_is_visible(open, "Label_name"));
    EXPECT_FALSE(ui_is_visible(open, "Label_8"));
    engine::Touch onOpen(
        open->convertToWorldSpace({open->getContentSize().width / 2, open->getContentSize().height / 2}));
    EXPECT_TRUE(panel->onClick(&onOpen));
    frames(1);
    EXPECT_NE(main->find(ScreenId::FormulaInventoryLayer), nullptr);
    // The open sheet leads to the same catalogue as the formula view's bottom panel, and asks for
    // the learned formulas with the same single request.
    EXPECT_THAT(takeCommands(), ElementsAre("egfi"));
    panel->removeFromParent();
}

TEST_F(MagicHouseTest, TheUnlockDialogOpensTheHouseWithItsSealAndItsCloseAlwaysAnswers) {
    constexpr int32_t kSeal = 1000423;
    // Opens the dialog and finds it on the screen again. The test needs this twice, since the
    // dialog builds its buttons for the seals held at the time, and the first one is closed by
    // then.
    const auto shown = [this] {
        MagicHouseUnlockDialog::showWindow();
        frames(1);
        return dynamic_cast<MagicHouseUnlockDialog*>(main->find(ScreenId::MagicHouseUnlockDialog));
    };
    giveItem(kSeal, 1);
    MagicHouseUnlockDialog* dialog = shown();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ui_get_child_text(dialog->getWindow(), "Label_top")->getString(), tr("145100"));
    // With a seal in hand the dialog shows Panel_bt3; without one, further down, it shows
    // Panel_bt2. getItemButton is used for both, but its tap unlocks in the first case and leads
    // to the purchase in the second.
    EXPECT_TRUE(ui_is_visible(dialog->getWindow(), "Panel_bt3"));
    socket->takeSent();
    tapOn(dialog->getItemButton());
    const auto unlocks = sent("ub");
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0].at("building_id").asInt(), BuildingType::kMagicHouse);
    EXPECT_EQ(unlocks[0].at("type").asInt(), 1);
    // No reply to the unlock is ever fed in, so the dialog stays in this state for the second tap
    // and for the close.
    EXPECT_TRUE(dialog->isUnlocking());
    // A second tap while the unlock waits sends nothing; the close still closes.
    tapOn(dialog->getItemButton());
    EXPECT_TRUE(sent("ub").empty());
    // The close must work while the unlock is still unanswered, or a lost reply would leave the
    // player stuck in the dialog.
    tapOn(ui_get_child_widget(dialog->getWindow(), "Button_close"));
    frames(1);
    EXPECT_EQ(main->find(ScreenId::MagicHouseUnlockDialog), nullptr);

    // Without a seal the item button offers to buy one, and the dialog gives way to the purchase.
    giveItem(kSeal, 0);
    dialog = shown();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(ui_is_visible(dialog->getWindow(), "Panel_bt2"));
    tapOn(dialog->getItemButton());
    frames(1);
    EXPECT_EQ(main->find(ScreenId::MagicHouseUnlockDialog), nullptr);
    // Without a seal the tap must not ask for the unlock, even though the dialog closes just as it
    // does after a successful choice.
    EXPECT_TRUE(sent("ub").empty());
}

}  // namespace
