/*
 * Drives the forge from its recipe list to the finished piece without a server: the tests write
 * the lord's level, silver, materials and forge job straight into the data managers, open the real
 * widgets, and read back what they show and what the socket sent. Stock has to be set through
 * holdMaterials before requirements are read, because it also drops those worked out earlier. A
 * job set through forgeJob is announced at once, so open screens follow it. Requests leave only
 * after some frames, so they are read through sentCommands. The later tests load texts after the
 * widgets are shown and expect the names to change in place.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Data/User/Village.h"
#include "Classes/View/Building/NewIronSmith/BuildingIronSmithLayer.h"
#include "Classes/View/Building/NewIronSmith/EquipmentEffectWidget.h"
#include "Classes/View/Building/NewIronSmith/ForgeQueueActions.h"
#include "Classes/View/Building/NewIronSmith/ForgeRequirementsWindow.h"
#include "Classes/View/Building/NewIronSmith/GemCommandWidget.h"
#include "Classes/View/Building/NewIronSmith/NewEquipmentForgeLayer.h"
#include "Classes/View/Building/NewIronSmith/NewEquipmentInfoLayer.h"
#include "Classes/View/Building/NewIronSmith/RecipeCategoryLayer.h"
#include "Classes/View/Building/NewIronSmith/RecipeItemWidget.h"
#include "Classes/View/Building/NewIronSmith/SpecialRecipeLayer.h"
#include "Classes/View/Dialog/Hero/ForgeOKDialog.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/HostedScreens.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ScrollView.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

using Requirement = RecipeItemWidget::Requirement;

/// Two steel and a leather at level 1; the knight's blade the same at level 8; the helmets two steel and a linen.
constexpr int32_t kRoadSword = 320001;
constexpr int32_t kRoadBlade = 320002;
constexpr int32_t kRoadCap = 320101;
constexpr int32_t kRoadRoyalHelm = 320103;
constexpr int32_t kRoadWhiteSteel = 300020;
constexpr int32_t kRoadGreenSteel = 300021;
constexpr int32_t kRoadLeather = 300010;
/// A recipe of five units, more than the forge's four slots.
constexpr int32_t kRoadFiveUnits = 329901;

// Starts each test with a lord of level 24 and a million silver, more than the recipes here ask
// for, so a recipe fails only for what a test takes away.
class ForgeRoadTest : public test::AllianceViewTest {
protected:
    ForgeRoadTest() {
        // The target id "me" ties the record to the player. One test below changes the player's
        // own id, and the lord's level then counts as not met.
        GameUser::getInstance()->addGeneral({{"target_id", "me"}, {"hero_id", 1}, {"level", 24}});
        holdGold(1'000'000);
    }

    static void holdGold(double amount) {
        // The code calls this amount gold, as does the recipe's field, but the requirement rows
        // show it to the player as "Silver".
        GameUser::getInstance()->getResource()->fromValueVector({ValueMap{{"rss_id", 600004}, {"rss_value", amount}}});
    }
    static void holdMaterials(const std::vector<std::pair<int32_t, int32_t>>& stacks) {
        ValueVector records;
        // The stack's id is the material's id plus one, which keeps it different for each
        // material. It can equal another material's id: white steel 300020 is held as stack
        // 300021, the number of green steel. The two kinds of id must not be mixed up.
        for (const auto& [id, count] : stacks)
            records.push_back(ValueMap{{"id", id + 1}, {"uid", "me"}, {"material_id", id}, {"material_nums", count}});
        // The list replaces the former stock and does not add to it. The first test relies on this
        // when its green steel is gone after the second call.
        EquipmentDataManager::getInstance()->addMaterialDatas(records);
        // Drops the requirements worked out for the former stock, which would otherwise still name
        // materials that are no longer held.
        RecipeItemWidget::resetRequirements();
    }
    /// A forge job of the sword, from `start` to `end` seconds of the server's clock.
    static void forgeJob(int32_t status, int64_t start, int64_t end) {
        // Status 0 stands for an idle forge and 1 for a running job. The queue's id is 5 for each
        // job, so two jobs can be told apart only by their other fields, such as the start.
        EquipmentDataManager::getInstance()->addEquipmentForgeQueue({{"id", 5},
                                                                     {"uid", "me"},
                                                                     {"process", status},
                                                                     {"status", status},
                                                                     {"equipment_id", kRoadSword},
                                                                     {"starttime", std::to_string(start)},
                                                                     {"endtime", std::to_string(end)}});
        // Storing the queue alone does not reach the open screens; this notice is what makes them
        // read it again.
        notify(note::kUiEquipmentForgeQueueUpdated);
    }
    // The client's clock and the difference to the server are both in milliseconds, so they are
    // added before the division. The job times must come from here to agree with the widgets.
    static int64_t nowSeconds() { return (client_timestamp() + GameUser::getInstance()->getTimeDiff()) / 1000; }

    NewEquipmentForgeLayer* openForge(int32_t equipmentId) {
        NewEquipmentForgeLayer* forge = main->getNewEquipmentForgeLayer();
        if (!forge) return nullptr;
        // The recipe is set before the screen is shown, so its first frame already has the piece.
        forge->updateForge(equipmentId);
        main->showNewEquipmentForgeLayer();
        frames(2);
        // Throws away what the opening itself sent, so the tests see only the requests that they
        // cause.
        socket->takeSent();
        return forge;
    }
    /// What went out, once the queued requests have been flushed.
    std::vector<std::string> sentCommands() {
        // Requests are queued and not sent on the tap. Without these frames, a check that nothing
        // was sent would pass too early.
        frames(10);
        return takeCommands();
    }
    static bool bright(engine::Widget* root, const char* name) {
        // A button that is not found also gives false, so a name should be seen bright at least
        // once before its dimmed state tells anything.
        engine::Widget* button = ui_get_child_widget(root, name);
        return button && button->isBright();
    }
};

TEST_F(ForgeRoadTest, EachUnitTakesTheFinestFreeMaterialAndTheTextsShowWhatIsHeld) {
    holdMaterials({{kRoadWhiteSteel, 1}, {kRoadGreenSteel, 1}});
    holdGold(1234.7);
    const auto& requirements = RecipeItemWidget::getRequirements(kRoadCap);
    // One row for the level, one for the silver and one for each unit: 1 + 1 + 2 steel + 1 linen =
    // 5. Rows go by unit, so two steel take two rows and can name different materials.
    ASSERT_EQ(requirements.size(), 5U);
    EXPECT_EQ(requirements[0].type, Requirement::kLordLevel);
    // The amount is cut and not rounded: 1234.7 shows as 1,234.
    EXPECT_EQ(requirements[1].getNumText(), "1,234/500");
    // Two steel units, finest first; the linen unit finds nothing.
    EXPECT_EQ(requirements[2].materialId, kRoadGreenSteel);
    EXPECT_EQ(requirements[3].materialId, kRoadWhiteSteel);
    EXPECT_EQ(requirements[4].owned, 0);
    EXPECT_EQ(requirements[4].getNumText(), "0/1");
    EXPECT_FALSE(RecipeItemWidget::meetRecipeRequirements(kRoadCap));

    // One steel for two units: the second goes without.
    holdMaterials({{kRoadWhiteSteel, 1}, {kRoadLeather, 3}});
    const auto& sword = RecipeItemWidget::getRequirements(kRoadSword);
    // The units start at row 2. The one white steel is used up by the first of them, so the second
    // finds none, although the material itself is held.
    EXPECT_EQ(sword[2].materialId, kRoadWhiteSteel);
    EXPECT_EQ(sword[3].owned, 0);
    EXPECT_FALSE(RecipeItemWidget::meetRecipeRequirements(kRoadSword));

    // Without a lord record the level is not met.
    GameUser::getInstance()->setId("nobody");
    // Asks for level 1, which the lord of level 24 would meet with ease, so only the missing
    // record can make it fail.
    const Requirement lordLevel{.type = Requirement::kLordLevel, .level = 1};
    EXPECT_FALSE(lordLevel.meetRequirement());
}

TEST_F(ForgeRoadTest, RecipesSortForgeableFirstHighestFirstAndUnknownIdsLast) {
    // Steel and leather but no linen: the sword and the blade can be forged, the two helmets
    // cannot.
    holdMaterials({{kRoadWhiteSteel, 6}, {kRoadLeather, 6}});
    std::vector<int32_t> ids{1, kRoadRoyalHelm, kRoadSword, 99, kRoadCap, kRoadBlade, 7};
    // The sort needs a strict weak order; with unknown ids in the list, a comparison that broke it
    // would be undefined behaviour and not just a wrong order.
    std::ranges::sort(ids, &RecipeTableViewLayer::comesBefore);
    ASSERT_EQ(ids.size(), 7U);
    EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.begin() + 4),
              (std::vector<int32_t>{kRoadBlade, kRoadSword, kRoadCap, kRoadRoyalHelm}));
    // Ids without a row are equal to each other and after every other: a strict weak order.
    for (const int32_t unknown : {1, 7, 99}) {
        // The three unknown ids are equal to the sort, so their order is open and each is looked
        // for anywhere in the last three places.
        EXPECT_NE(std::ranges::find(ids.begin() + 4, ids.end(), unknown), ids.end()) << unknown;
        EXPECT_FALSE(RecipeTableViewLayer::comesBefore(unknown, 1));
        EXPECT_FALSE(RecipeTableViewLayer::comesBefore(unknown, kRoadCap));
    }
}

TEST_F(ForgeRoadTest, ARecipeThatTheSlotsCannotHoldLeavesThemEmptyAndOffersNoForge) {
    // "material" and "num" are read side by side: four units of one type and one of another, 4 + 1
    // = 5 units for four slots.
    EquipmentConfig::addEquipmentConfig({{"id", kRoadFiveUnits},
                                         {"type", 0},
                                         {"level", 1},
                                         {"gold", 100},
                                         {"name", "equipment_type_0"},
                                         {"icon", "icon_equipment_0000"},
                                         {"material", "2|1"},
                                         {"num", "4|1"}});
    holdMaterials({{kRoadWhiteSteel, 6}, {kRoadLeather, 6}});
    NewEquipmentForgeLayer* forge = openForge(kRoadSword);
    ASSERT_NE(forge, nullptr);
    NewForgeCommandWidget* command = forge->getCommandWidget();
    // The sword comes first to fill three slots and light the button, so the emptying below is a
    // real change and not the state that the panel started in.
    EXPECT_EQ(command->getSlots().size(), 3U);
    EXPECT_TRUE(bright(command, "Button_right2"));

    struct Case {
        const char* what;
        int32_t equipmentId;
    };
    // Two different causes with one outcome: too many units for the slots, and a unit for which no
    // material is held.
    for (const Case& each : {Case{"five units", kRoadFiveUnits}, Case{"no linen held", kRoadCap}}) {
        forge->updateForge(each.equipmentId);
        frames(1);
        EXPECT_TRUE(command->getSlots().empty()) << each.what;
        EXPECT_FALSE(bright(command, "Button_left2")) << each.what;
        EXPECT_FALSE(bright(command, "Button_right2")) << each.what;
        for (const char* panel : {"Panel_eq2", "Panel_eq3", "Panel_eq4", "Panel_eq5"})
            EXPECT_FALSE(ui_is_visible(command, panel)) << each.what << " " << panel;
        // Taps the dimmed buttons as well, since looking dim does not prove that they send
        // nothing.
        tapOn(ui_get_child_widget(command, "Button_right2"));
        tapOn(ui_get_child_widget(command, "Button_left2"));
        EXPECT_TRUE(sentCommands().empty()) << each.what;
    }
}

TEST_F(ForgeRoadTest, TheSlotsExchangeMaterialsOfTheirTypeAndTheGridCountsWhatTheyHold) {
    holdMaterials({{kRoadWhiteSteel, 3}, {kRoadGreenSteel, 1}, {kRoadLeather, 1}});
    NewEquipmentForgeLayer* forge = openForge(kRoadSword);
    ASSERT_NE(forge, nullptr);
    NewForgeCommandWidget* command = forge->getCommandWidget();
    // The sword wants two steel and a leather. The single green steel goes first as the finest,
    // white steel fills the second unit, and the leather comes last.
    ASSERT_EQ(command->getMaterialIds(), (std::vector<int32_t>{kRoadGreenSteel, kRoadWhiteSteel, kRoadLeather}));
    // Held 3, one in a slot: 2 left in the grid; the green steel and the leather are all in slots.
    const auto infos = NewEquipmentForgeLayer::getInfos({1, 2}, command->getSelectedMaterials());
    // A material whose whole stock is in slots gets no entry at all, not one with a count of 0.
    ASSERT_EQ(infos.size(), 1U);
    EXPECT_EQ(infos[0].id, kRoadWhiteSteel);
    EXPECT_EQ(infos[0].count, 2);

    // A slot chosen takes a material of its type; another type changes nothing; choosing it again lets it go.
    tapOn(ui_get_child_widget(command, "Panel_eq2"));
    // The slot panels start at Panel_eq2, so that panel is slot 0 and Panel_eq5 would be slot 3.
    EXPECT_EQ(command->getSelectedSlotIndex(), 0);
    command->changeMaterial(kRoadLeather);
    EXPECT_EQ(command->getMaterialIds()[0], kRoadGreenSteel);
    // Of the three white steel one is in slot 1, so two are free to take the place of the green
    // one.
    command->changeMaterial(kRoadWhiteSteel);
    EXPECT_EQ(command->getMaterialIds()[0], kRoadWhiteSteel);
    // The exchange leaves the slot chosen, which is why this tap lets it go and does not choose it
    // anew.
    tapOn(ui_get_child_widget(command, "Panel_eq2"));
    EXPECT_EQ(command->getSelectedSlotIndex(), NewForgeCommandWidget::kNoSlot);
}

TEST_F(ForgeRoadTest, AForgeSendsOnceUntilItsReplyAndARefusalFreesTheScreen) {
    holdMaterials({{kRoadWhiteSteel, 6}, {kRoadLeather, 6}});
    // An idle queue: with a job running the panel would be in its forging mode and the button
    // would not start a piece.
    forgeJob(0, 0, 0);
    NewEquipmentForgeLayer* forge = openForge(kRoadSword);
    ASSERT_NE(forge, nullptr);
    engine::Widget* button = ui_get_child_widget(forge->getCommandWidget(), "Button_right2");
    // Two taps with no frame between them, before anything has been sent. The screen must remember
    // the first one itself to end up with a single request.
    tapOn(button);
    tapOn(button);
    EXPECT_EQ(sentCommands(), std::vector<std::string>{"ef"});
    EXPECT_TRUE(forge->getDimLayer()->isVisible());
    // The refusal has the forge's own reply command with a status; it has to lift the dim layer
    // just as a success would.
    test::receive("eef", R"({"cmd":"eef","response_status":500,"response_c":102001})");
    frames(1);
    EXPECT_FALSE(forge->getDimLayer()->isVisible());
    // The refusal's text is read and put away; the forge takes a tap again.
    EXPECT_TRUE(main->isChildWindowShowing());
    UIManager::getInstance()->getPopupLayer()->closeAllWindows();
    frames(2);
    tapOn(button);
    // A second request proves that the block on sending is gone, which the hidden dim layer alone
    // would not show.
    EXPECT_EQ(sentCommands(), std::vector<std::string>{"ef"});
}

TEST_F(ForgeRoadTest, TheForgedPiecesDialogOpensOnceForEachJob) {
    holdMaterials({{kRoadWhiteSteel, 6}, {kRoadLeather, 6}});
    // Sets up a job that ends in 2 seconds and the piece that comes of it. The piece is stored
    // before its id is set as the forged one, so the id never points to a missing record.
    const auto finishSoon = [&](int32_t piece, int64_t start) {
        forgeJob(1, start, nowSeconds() + 2);
        EquipmentDataManager::getInstance()->addEquipmentData(
            {{"id", piece}, {"uid", "me"}, {"equipment_id", kRoadSword}, {"equipment_quality", 1}});
        EquipmentDataManager::getInstance()->setEquipmentSQLId(piece);
    };
    const auto dialogShown = [&] {
        engine::Node* dialog = main->find(ScreenId::ForgeOKDialog);
        // Checks visibility as well as presence, because a closed dialog may still be found in the
        // scene.
        return dialog && dialog->isVisible();
    };
    // Kept in a variable because the start is what marks the job: the queue sent again further
    // down has this start but another end, and must count as the same job.
    const int64_t firstStart = nowSeconds() - 10;
    finishSoon(41, firstStart);
    NewEquipmentForgeLayer* forge = openForge(kRoadSword);
    ASSERT_NE(forge, nullptr);
    ASSERT_EQ(forge->getCommandWidget()->getMode(), NewForgeCommandWidget::Mode::Forging);
    // Three seconds carry the clock past the end, which was set 2 seconds ahead.
    seconds(3);
    EXPECT_TRUE(dialogShown());
    main->closeForgeOKDialog();
    frames(2);

    // The same job's queue comes again: no second dialog.
    forgeJob(1, firstStart, nowSeconds() - 1);
    // The repeated queue ended a second ago, so it would open the dialog at once if the panel took
    // it for a new job.
    seconds(1);
    EXPECT_FALSE(dialogShown()) << "the same job again";

    // The next job is another: its end opens the dialog again, on the same panel.
    finishSoon(42, nowSeconds());
    seconds(3);
    EXPECT_TRUE(dialogShown());
}

TEST_F(ForgeRoadTest, ARefusedCancellationLeavesNoMarkAndTheButtonTakesTapsAgain) {
    // Ten minutes ahead, far longer than the test runs, so the job cannot finish on its own before
    // the cancellation.
    forgeJob(1, nowSeconds(), nowSeconds() + 600);
    BuildingIronSmithLayer* smith = BuildingIronSmithLayer::create();
    ASSERT_NE(smith, nullptr);
    // The size is set before the resources count as loaded, as the queue panel and the list are
    // laid out from then on.
    smith->setContentSize({640, 700});
    main->addChild(smith, 10000);
    smith->loadingResourceFinished();
    ASSERT_NE(smith->getQueueWidget(), nullptr);
    EXPECT_TRUE(smith->getQueueWidget()->isVisible());
    BuildingIronSmithItemsLayer* entries = smith->getEntriesLayer();
    ASSERT_NE(entries, nullptr);
    // Taken while the queue panel is showing, for comparison with the list's place once the panel
    // has gone.
    const float shownTop = entries->getTopBorder();
    socket->takeSent();

    // Confirmed twice: one request, and the button waits dimmed.
    engine::Widget* cancel = smith->getCancelButton();
    // Calls what follows the player's confirmation, without the question itself. The second call
    // falls into the wait for the first reply.
    smith->cancelForge();
    smith->cancelForge();
    EXPECT_EQ(sentCommands(), std::vector<std::string>{"cef"});
    EXPECT_FALSE(cancel->isBright());
    test::receive("ecef", R"({"cmd":"ecef","response_status":400,"response_c":102002})");
    frames(2);
    EXPECT_TRUE(cancel->isBright());
    // The mark may stay on the button as a hidden child, so its presence alone is no failure. The
    // child is looked up only after the first check has found one, which keeps a null from being
    // followed.
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(cancel) &&
                 cancel->getChildByTag(RequestingSprite::kTag)->isVisible());
    smith->cancelForge();
    EXPECT_EQ(sentCommands(), std::vector<std::string>{"cef"});

    // Without a job nothing is sent; the panel hides and the list moves up by its height.
    forgeJob(0, 0, 0);
    frames(1);
    // With the queue idle there is no job to name, so the call must end before it builds a
    // request.
    smith->cancelForge();
    EXPECT_TRUE(sentCommands().empty());
    EXPECT_FALSE(smith->getQueueWidget()->isVisible());
    // The border is measured from the top, so a smaller value means a higher list.
    EXPECT_FLOAT_EQ(entries->getTopBorder(), shownTop - BuildingIronSmithLayer::kQueuePanelHeight);
}

TEST_F(ForgeRoadTest, TheRequirementsLeadToTheFirstThingMissing) {
    struct Case {
        const char* what;
        double gold;
        std::vector<std::pair<int32_t, int32_t>> materials;
        bool met;
        const char* caption;
    };
    // The second case lacks the leather as well as the silver, yet its button says "Get silver":
    // the first unmet row decides, and silver stands before the materials. The third case has the
    // silver and goes on to the leather.
    for (const Case& each : {Case{"all met", 1'000'000, {{kRoadWhiteSteel, 2}, {kRoadLeather, 1}}, true, "Forge"},
                             Case{"silver short", 10, {{kRoadWhiteSteel, 2}}, false, "Get silver"},
                             Case{"leather short", 1'000'000, {{kRoadWhiteSteel, 2}}, false, "Get materials"}}) {
        holdGold(each.gold);
        EquipmentDataManager::getInstance()->addMaterialDatas({});
        holdMaterials(each.materials);
        ForgeRequirementsWindow* window = ForgeRequirementsWindow::create();
        ASSERT_NE(window, nullptr);
        window->showWindow(kRoadSword, RecipeItemWidget::getRequirements(kRoadSword));
        // Level, silver, two steel and one leather. Rows that are met are listed too, so the count
        // is the same in all three cases.
        EXPECT_EQ(window->getRequirementRows().size(), 5U) << each.what;
        // Exactly one of the two buttons shows: blue to forge when all is met, green to fetch what
        // is missing.
        EXPECT_EQ(ui_is_visible(window, "Button_blue"), each.met) << each.what;
        EXPECT_EQ(ui_is_visible(window, "Button_green"), !each.met) << each.what;
        EXPECT_EQ(test::textOf(window, each.met ? "Button_blue" : "Button_green"), each.caption) << each.what;
        // The silver row is named by its resource, as the others are, and not by the amount that its count shows.
        ASSERT_GE(window->getRequirementRows().size(), 2U);
        engine::Widget* silver = window->getRequirementRows()[1];
        EXPECT_EQ(test::textOf(silver, "Label_name"), "Silver") << each.what;
    }
}

TEST_F(ForgeRoadTest, EachKindOfACategoryIsListedOnceInTheOrderOfItsFirstRecipe) {
    // The rings 320401 and 320403 have the pendant 320402 between them, so a kind must be
    // recognised again even when its recipes do not follow one another. The sword belongs to no
    // kind of category 5.
    EquipmentDataManager::getInstance()->setReleasedEquipments({320001, 320401, 320402, 320403});
    const auto kinds = SpecialRecipeTableViewLayer::getRecipeItemConfigs(5);
    ASSERT_EQ(kinds.size(), 2U);
    EXPECT_EQ(kinds[0].typeName, "equipment_kind_ring");
    EXPECT_EQ(kinds[1].typeName, "equipment_kind_pendant");
    EXPECT_EQ(SpecialRecipeTableViewLayer::getEquipments("equipment_kind_ring"),
              (std::vector<int32_t>{320401, 320403}));
    // Categories without kinds have none.
    EXPECT_TRUE(SpecialRecipeTableViewLayer::getRecipeItemConfigs(0).empty());
}

}  // namespace

namespace {

TEST_F(ForgeRoadTest, AKindWhoseNameOnlyTheDownloadedTextsHaveShowsItOnceTheyCome) {
    EquipmentConfig::addEquipmentConfig({{"id", 329901},
                                         {"type_tab1", 5},
                                         {"type_name", "equipment_kind_charm"},
                                         {"type_icon", "icon_equipment_0000"}});
    // Only released pieces make up the kinds, so the new row must be released before the table can
    // list it.
    EquipmentDataManager::getInstance()->setReleasedEquipments({329901});
    SpecialRecipeTableViewLayer* table = SpecialRecipeTableViewLayer::create();
    ASSERT_NE(table, nullptr);
    add(table);
    table->updateRecipe(5);
    frames(1);
    // The row is fetched once and read again after the texts arrive: its label has to change in
    // place.
    const auto rows = table->shownRows<engine::Widget>();
    ASSERT_EQ(rows.size(), 1U);
    // A name without a text is shown as its key.
    EXPECT_EQ(test::textOf(rows[0], "Label_1"), "equipment_kind_charm");
    // The texts arrive.
    LanguageConfig::getInstance()->loadText("equipment_kind_charm=Charms\n", true);
    // The notice comes after the text is loaded, because the widgets look their names up again
    // when they hear it.
    notify("ui_language_downloaded");
    frames(1);
    EXPECT_EQ(test::textOf(rows[0], "Label_1"), "Charms");
}

TEST_F(ForgeRoadTest, ThePieceAndMaterialNamesThatOnlyTheDownloadedTextsHaveShowOnceTheyCome) {
    constexpr int32_t kCharm = 329902;
    constexpr int32_t kCharmStone = 300990;
    // The recipe below asks for "99" and "1": one unit of this type, which no other material here
    // fills.
    constexpr int32_t kCharmStoneType = 99;
    MaterialDesc::addMaterialDesc(
        {{"id", kCharmStone}, {"type", kCharmStoneType}, {"color", 1}, {"name", "material_name_charm_stone"}});
    EquipmentConfig::addEquipmentConfig(
        {{"id", kCharm}, {"name", "equipment_name_charm"}, {"level", 1}, {"material", "99"}, {"num", "1"}});
    // Holds nothing, so the stone's row has to take its name from the config and not from a held
    // stack.
    holdMaterials({});
    // Written out in full because forgeJob makes a job of the sword only.
    EquipmentDataManager::getInstance()->addEquipmentForgeQueue({{"id", 5},
                                                                 {"uid", "me"},
                                                                 {"process", 1},
                                                                 {"status", 1},
                                                                 {"equipment_id", kCharm},
                                                                 {"starttime", std::to_string(nowSeconds())},
                                                                 {"endtime", std::to_string(nowSeconds() + 600)}});
    notify(note::kUiEquipmentForgeQueueUpdated);

    // The blacksmith's running job, the forge's command panel and the requirement of the missing stone.
    BuildingIronSmithLayer* smith = BuildingIronSmithLayer::create();
    ASSERT_NE(smith, nullptr);
    smith->setContentSize({640, 700});
    main->addChild(smith, 10000);
    smith->loadingResourceFinished();
    ASSERT_NE(smith->getQueueWidget(), nullptr);
    NewForgeCommandWidget* command = NewForgeCommandWidget::create();
    ASSERT_NE(command, nullptr);
    add(command);
    command->updateCommand(kCharm);
    ForgeRequirementsWindow* window = ForgeRequirementsWindow::create();
    ASSERT_NE(window, nullptr);
    add(window);
    window->showWindow(kCharm, RecipeItemWidget::getRequirements(kCharm));
    // Level, silver and the one stone: 1 + 1 + 1 = 3, which puts the stone at index 2.
    ASSERT_EQ(window->getRequirementRows().size(), 3U);
    // Kept over the download, so a window that built new rows instead of renaming this one would
    // not pass by chance.
    engine::Widget* stoneRow = window->getRequirementRows()[2];
    frames(2);
    EXPECT_EQ(test::textOf(smith->getQueueWidget(), "Label_10"), "equipment_name_charm");

    // Both names arrive in one load and are announced once, so three separate widgets have to
    // answer the same notice.
    LanguageConfig::getInstance()->loadText("equipment_name_charm=Charm\nmaterial_name_charm_stone=Charm stone\n",
                                            true);
    notify("ui_language_downloaded");
    frames(2);
    EXPECT_EQ(test::textOf(smith->getQueueWidget(), "Label_10"), "Charm") << "the running job";
    EXPECT_EQ(test::textOf(command, "Label_leftname"), "Charm") << "the forge";
    EXPECT_EQ(test::textOf(stoneRow, "Label_name"), "Charm stone") << "the requirement";
}

TEST_F(ForgeRoadTest, TheDetailBodyStacksTheSocketsOverTheEffectsAndKeepsBothForTheNextPiece) {
    // Two pieces of different recipes, so the second update has to lay out new contents in the
    // panels made for the first.
    for (const auto& [id, equipmentId] : {std::pair{51, kRoadSword}, std::pair{52, kRoadRoyalHelm}}) {
        EquipmentDataManager::getInstance()->addEquipmentData(
            {{"id", id}, {"uid", "me"}, {"equipment_id", equipmentId}, {"equipment_quality", 1}});
    }
    NewEquipmentInfoLayer* body = NewEquipmentInfoLayer::create();
    ASSERT_NE(body, nullptr);
    main->addChild(body, 10000);
    int32_t inlaid = -1;
    // Set before the first update, which is when the socket panel is made and given the callback.
    body->onInlayClicked = [&](int32_t socket) { inlaid = socket; };
    body->updateEquipment(51);
    GemCommandWidget* sockets = body->getGemPanel();
    EquipmentInfoEffectWidget* effects = body->getEffectPanel();
    ASSERT_NE(sockets, nullptr);
    ASSERT_NE(effects, nullptr);
    const auto stacked = [&] {
        // The top edge of the effects, their position plus their height, must meet the lower edge
        // of the sockets. A panel that changed its height without a new layout would leave a gap
        // or overlap here.
        EXPECT_FLOAT_EQ(effects->getPositionY() + effects->getContentSize().height, sockets->getPositionY());
    };
    stacked();

    // A callback set later does not reach the sockets: they keep the one they were given.
    body->onInlayClicked = [](int32_t) {};
    // Calls the panel's own copy of the callback. The body's new one does nothing, so inlaid
    // becomes 2 only through the first.
    sockets->onInlayClicked(2);
    EXPECT_EQ(inlaid, 2);

    body->updateEquipment(52);
    EXPECT_EQ(body->getGemPanel(), sockets);
    EXPECT_EQ(body->getEffectPanel(), effects);
    // Checked again because the same two panels now hold another piece, and their place must
    // follow its contents.
    stacked();

    // A gem window turns scrolling off; its close turns it on again.
    engine::ScrollView* view = nullptr;
    // The scroll view has no getter used here, so it is found by its type among the direct
    // children.
    for (engine::Node* child : body->getChildren())
        if (auto* scroll = dynamic_cast<engine::ScrollView*>(child)) view = scroll;
    ASSERT_NE(view, nullptr);
    body->setScrollEnabled(false);
    EXPECT_FALSE(view->isTouchEnabled());
    // Stands for the notice that comes with the gem window's close. Without an answer to it the
    // body would stay stuck with scrolling turned off.
    notify(note::kUiEquipmentInfoShow);
    frames(1);
    EXPECT_TRUE(view->isTouchEnabled());
}

}  // namespace
