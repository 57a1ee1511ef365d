/*
 * Taps through the place, preset, bag and detail screens and checks both what is drawn and which
 * requests leave through the test socket. The fixture stocks five pieces and a level 30 hero who
 * wears record 1; a test opens a screen through main, taps, lets frames run and reads sent().
 * Calling takeSent() first drops earlier traffic, and test::receive or test::refuse plays the
 * answer. List records and requests name a piece by its record id, while configs use ids such as
 * 5101. One test calls diffEffect directly, without a screen.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/Lord/LordDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/View/Building/NewIronSmith/EquipmentLayer.h"
#include "Classes/View/Building/NewIronSmith/EquipmentPlacesLayer.h"
#include "Classes/View/Building/NewIronSmith/GemCommandWidget.h"
#include "Classes/View/Building/NewIronSmith/InventoryLayer.h"
#include "Classes/View/Building/NewIronSmith/IronSimithPopupLayer.h"
#include "Classes/View/Building/NewIronSmith/NewEquipmentInfoLayer.h"
#include "Classes/View/Building/NewIronSmith/SelectGemWindowWidget.h"
#include "Classes/View/Dialog/BuyItemConfirmDialog.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"
#include "Tests/Support/EngineTest.h"

namespace {

constexpr int32_t kPlacesWornHelmet = 5101;   // level 20, quality 2
constexpr int32_t kPlacesBigHelmet = 5102;    // level 25, quality 2
constexpr int32_t kPlacesSmallHelmet = 5103;  // level 5, quality 1
constexpr int32_t kPlacesHighHelmet = 5104;   // level 40
constexpr int32_t kPlacesBoots = 5301;        // type 2, place 3
constexpr int32_t kPlacesCoreBlade = 5401;    // type 0, core
constexpr int32_t kPlacesAttack = 18;
constexpr int32_t kPlacesDefence = 19;

// Without an expiry the timer has not started. No duration is set here, so the test that needs one
// adds it to the map itself.
ValueMap placesPiece(int32_t id, int32_t equipmentId, int32_t quality, int64_t expiry = 0) {
    return {{"id", id}, {"equipment_id", equipmentId}, {"equipment_quality", quality}, {"timestamp", expiry}};
}

// A place as a hero or a preset holds it: the id is that of the owned piece, the quality is fixed
// at 2 and the four gem sockets are empty.
ValueMap placesSlot(int32_t id, int32_t equipmentId) {
    return {{"id", id}, {"equipment_id", equipmentId}, {"equipment_quality", 2}, {"gem1", 0}, {"gem2", 0}, {"gem3", 0},
            {"gem4", 0}};
}

std::vector<int32_t> recordIds(const std::vector<EquipmentItemWidget::Info>& infos) {
    std::vector<int32_t> ids;
    for (const auto& info : infos) ids.push_back(info.id);
    return ids;
}

// Adds the pieces, configs and hero to the alliance view fixture, which supplies main, the socket
// and the tap and frame helpers used below.
class EquipmentPlacesTest : public test::AllianceViewTest {
protected:
    EquipmentPlacesTest() {
        struct Row {
            int32_t id, type, level, core;
            const char* effect;
            const char* values;
        };
        // Value blocks by quality 0, 1, 2: attack and defence.
        for (const Row& row :
             {Row{kPlacesWornHelmet, 1, 20, 0, "18|19", "1|1"}, Row{kPlacesBigHelmet, 1, 25, 0, "18|19", "1|1"},
              Row{kPlacesSmallHelmet, 1, 5, 0, "18|19", "1|1"}, Row{kPlacesHighHelmet, 1, 40, 0, "18", "1"},
              Row{kPlacesBoots, 2, 1, 0, "18", "1"}, Row{kPlacesCoreBlade, 0, 1, 1, "18", "1"}}) {
            ValueMap config{{"id", row.id},          {"type", row.type},     {"level", row.level},
                            {"type_core", row.core}, {"name", "Helm"},       {"icon", "icon_equipment_0000"},
                            {"effect", row.effect},  {"value1", row.values}, {"value2", row.values}};
            // Quality 2 reads value3, the block where the helmets differ: 15 attack and 2 defence
            // for the big one, 10 and 3 for the worn one. The comparison is therefore +5 and -1.
            config["value3"] = std::string(row.id == kPlacesBigHelmet ? "15|2" : "10|3");
            EquipmentConfig::addEquipmentConfig(config);
        }
        for (const int32_t id : {kPlacesAttack, kPlacesDefence}) {
            // The order equals the id, so attack (18) is drawn before defence (19) and the tests
            // can address rows by index.
            EffectDesc::addEffectDesc({{"effect", id},
                                       {"name", "fx_" + std::to_string(id)},
                                       {"show_type", 0},
                                       {"sign", 1},
                                       {"order", id},
                                       {"view", 0}});
        }
        // Records 1 to 4 are helmets for place 1 and record 5 is the boots for place 3. The boots
        // have quality 0 and so read value1.
        EquipmentDataManager::getInstance()->addEquipmentDatas(
            {Value(placesPiece(1, kPlacesWornHelmet, 2)), Value(placesPiece(2, kPlacesBigHelmet, 2)),
             Value(placesPiece(3, kPlacesSmallHelmet, 1)), Value(placesPiece(4, kPlacesHighHelmet, 2)),
             Value(placesPiece(5, kPlacesBoots, 0))});
        // At level 30 the hero can wear helmets of levels 5, 20 and 25, but not record 4 at level
        // 40.
        GameUser::getInstance()->addGeneral({{"target_id", "me"},
                                             {"hero_id", 1},
                                             {"level", 30},
                                             {"equipment", ValueMap{{"pos1", placesSlot(1, kPlacesWornHelmet)}}}});
    }

    // The place is set before the screen is shown, and two frames then let the list and panel
    // build up before a test reads them.
    NewPlaceInfoLayer* openHeroPlace(EquipmentPos place) {
        NewPlaceInfoLayer* layer = main->getNewPlaceInfoLayer();
        layer->updatePlace(place);
        main->showNewPlaceInfoLayer();
        frames(2);
        return layer;
    }
    // Finds the cell of a piece among the rows now on screen. The argument is matched against the
    // record id, not the config id, and null comes back when no visible cell shows that piece.
    // Callers look the cell up afresh for each use instead of keeping the pointer.
    static EquipmentItemWidget* cellOf(EquipmentPlacesLayer* layer, int32_t equipmentId) {
        for (auto* row : layer->getEquipmentList()->shownRows<ItemsContainerWidget<EquipmentItemWidget>>()) {
            for (EquipmentItemWidget* cell : row->items) {
                // A row can hold cells that are hidden or have no record, so both are checked
                // before the id is read.
                if (cell->isVisible() && cell->getInfo() && cell->getInfo()->id == equipmentId) return cell;
            }
        }
        return nullptr;
    }
    // A null pointer and a widget that is not a button both give the marker text, since the cast
    // yields null for each.
    static std::string caption(engine::Widget* button) {
        auto* asButton = dynamic_cast<engine::Button*>(button);
        return asButton ? asButton->getTitleText() : "<none>";
    }
};

TEST_F(EquipmentPlacesTest, TheWornPieceLeadsThenWhatTheHeroCanWearBestFirstAndATapMovesTheSelection) {
    NewPlaceInfoLayer* layer = openHeroPlace(kEquipmentPos1);
    // A copy, so the records stay as they were when the screen opened, whatever the later taps do
    // to the list.
    const auto records = layer->getEquipmentList()->infos;
    // Record 1 leads because it is worn, then 2 at level 25 and 3 at level 5. Record 4 has the
    // highest level, 40, yet comes last because the hero cannot wear it.
    EXPECT_EQ(recordIds(records), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_TRUE(records[0].selected);
    PlaceInfoBottomWidget* panel = layer->getPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isWorn());
    EXPECT_EQ(caption(panel->getEquipButton()), "Take off");

    // The bigger helmet: its differences against the worn one, attack up and defence down.
    tapOn(cellOf(layer, 2));
    // The panel and the marks are redrawn after the tap, so a frame runs before they are read.
    frames(1);
    EXPECT_EQ(panel->getSelectedId(), 2);
    EXPECT_EQ(caption(panel->getEquipButton()), "Put on");
    ASSERT_EQ(panel->getEffectWidgets().size(), 1u);
    const auto& rows = panel->getEffectWidgets()[0]->getRows();
    ASSERT_EQ(rows.size(), 2u);
    // Attack 15 against 10 gives 5 more, in green.
    EXPECT_EQ(test::textOf(rows[0], "Label_5"), "5");
    EXPECT_EQ(rows[0]->findWidget<engine::Text>("Label_5")->getTextColor(), engine::colors::kGreen);
    EXPECT_TRUE(ui_is_visible(rows[1], "Panel_x"));
    // Defence 2 against 3 shows the size of the loss without a sign; the lower panel and the red
    // colour tell that it is one.
    EXPECT_EQ(test::textOf(rows[1], "Label_6"), "1");
    EXPECT_EQ(rows[1]->findWidget<engine::Text>("Label_6")->getTextColor(), engine::colors::kRed);
    // Image_12 is the selection mark: it has moved from the worn helmet to the tapped one.
    EXPECT_TRUE(ui_is_visible(cellOf(layer, 2)->getEquipmentLayout(), "Image_12"));
    EXPECT_FALSE(ui_is_visible(cellOf(layer, 1)->getEquipmentLayout(), "Image_12"));

    // Putting it on asks for it at the place, and closes the screen.
    socket->takeSent();
    tapOn(panel->getEquipButton());
    frames(2);
    const auto putOn = sent("ep");
    ASSERT_EQ(putOn.size(), 1u);
    EXPECT_EQ(putOn[0].getParams().at("position").asInt(), 1);
    // The request's equipment_id carries the record id 2, not the config id 5102.
    EXPECT_EQ(putOn[0].getParams().at("equipment_id").asInt(), 2);
    EXPECT_EQ(main->find(ScreenId::NewPlaceInfoLayer), nullptr);
}

TEST_F(EquipmentPlacesTest, APlaceWithNothingWornComparesWithNothingAfterAPlaceThatHeldOne) {
    NewPlaceInfoLayer* layer = openHeroPlace(kEquipmentPos1);
    // Confirms that the panel really held a worn piece first; otherwise the change of place below
    // would prove nothing.
    EXPECT_EQ(layer->getPanel()->getWornId(), 1);
    // The boots' place holds nothing: the boots show their own attack, not a difference against the helmet.
    layer->updatePlace(kEquipmentPos3);
    frames(1);
    PlaceInfoBottomWidget* panel = layer->getPanel();
    // Zero stands for nothing worn, and the worn id of the previous place must not survive the
    // change.
    EXPECT_EQ(panel->getWornId(), 0);
    EXPECT_EQ(caption(panel->getEquipButton()), "Put on");
    ASSERT_EQ(panel->getEffectWidgets().size(), 1u);
    const auto& rows = panel->getEffectWidgets()[0]->getRows();
    ASSERT_EQ(rows.size(), 1u);
    // The boots' quality 0 reads value1, which is 1. Measured against the helmet's attack of 10 it
    // would have been a loss of 9.
    EXPECT_EQ(test::textOf(rows[0], "Label_5"), "1");
    EXPECT_EQ(test::textOf(rows[0], "Label_4"), "fx_18");
}

TEST_F(EquipmentPlacesTest, ADifferenceComparesSizesOfNegativesAndDropsWhatIsEqual) {
    using Effect = EquipmentEffectWidget::Effect;
    // The first argument is the worn side and the second the candidate. Attack is negative on both
    // sides, and defence is missing from the second.
    const EquipmentEffectWidget::EquipmentEffect worn{
        "160302", {Effect{kPlacesAttack, "a", -10}, Effect{kPlacesDefence, "d", 4}}};
    const EquipmentEffectWidget::EquipmentEffect other{"", {Effect{kPlacesAttack, "a", -15}}};
    // The function needs no panel and no screen, so the rule can be tested on plain values.
    const auto diff = PlaceInfoBottomWidget::diffEffect(worn, other);
    EXPECT_EQ(diff.name, "160302");
    ASSERT_EQ(diff.effects.size(), 2u);
    // Sizes are compared, so -15 against -10 is 15 - 10 = 5, a gain. A signed subtraction would
    // give -5 and turn it into a loss.
    EXPECT_FLOAT_EQ(diff.effects[0].value, 5);
    EXPECT_EQ(diff.effects[0].colour, engine::colors::kGreen);
    // An effect that the second side lacks counts as 0 there: 0 - 4 = -4, a loss.
    EXPECT_FLOAT_EQ(diff.effects[1].value, -4);
    EXPECT_EQ(diff.effects[1].colour, engine::colors::kRed);
    // Comparing a group with itself leaves no rows, because equal effects are left out instead of
    // being shown as 0.
    EXPECT_TRUE(PlaceInfoBottomWidget::diffEffect(worn, worn).effects.empty());
}

TEST_F(EquipmentPlacesTest, APresetsEmptyPlaceFillsForFreeAndAFilledOneGoesThroughItsItemAndKeepsThePresetForm) {
    // Preset 3 holds record 3 at place 1 while the hero wears record 1 there, so the two owners
    // can be told apart on the screen.
    LordDataManager::getInstance()->addPreSetDatas(
        {ValueMap{{"id", 3}, {"hero_equipment", ValueMap{{"pos1", placesSlot(3, kPlacesSmallHelmet)}}}}});
    PreSetPlaceInfoLayer* layer = main->getPreSetPlaceInfoLayer();
    // The arguments are the place, the preset's id and the config id of what the preset holds
    // there; 0 in the last one, as used further down, means an empty place.
    layer->updatePlace(kEquipmentPos1, 3, kPlacesSmallHelmet);
    main->showPreSetPlaceInfoLayer();
    frames(2);
    // What the preset holds leads; what the hero wears carries the equipped mark.
    const auto records = layer->getEquipmentList()->infos;
    ASSERT_FALSE(records.empty());
    // Record 3 is only level 5 and would follow records 1 and 2 by level; it leads because the
    // preset holds it.
    EXPECT_EQ(records[0].id, 3);
    EXPECT_TRUE(records[0].selected);
    // Selected and equipped are separate marks here: the first belongs to the preset's piece, the
    // second to the hero's.
    EXPECT_TRUE(std::ranges::find(records, 1, &EquipmentItemWidget::Info::id)->equipped);
    PlaceInfoBottomWidget* panel = layer->getPanel();
    EXPECT_EQ(caption(panel->getEquipButton()), "Remove");

    // A gem change redraws the panel for the preset, not for the hero.
    notify(note::kUiEquipmentInlayGemOk);
    // For the hero's place the captions are "Take off" and "Put on", so "Remove" shows that the
    // redraw kept the preset form.
    EXPECT_EQ(caption(panel->getEquipButton()), "Remove");

    // Another helmet into the filled place: with a preset change held, the request goes at once.
    GameUser::getInstance()->addItem({{"id", 9}, {"uid", "u1"}, {"item_id", 1000211}, {"item_nums", 1}});
    // The tap selects a piece that the preset does not hold, which turns the caption from "Remove"
    // to "Place".
    tapOn(cellOf(layer, 2));
    EXPECT_EQ(caption(panel->getEquipButton()), "Place");
    // Drops what was sent while the screen opened, so that the count below covers this tap alone.
    socket->takeSent();
    tapOn(panel->getEquipButton());
    frames(2);
    const auto changed = sent("pep");
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].getParams().at("presets_id").asInt(), 3);
    EXPECT_EQ(changed[0].getParams().at("equipment_id").asInt(), 2);
    // The screen waits under the button's mark, which takes no second tap, until the answer closes it.
    EXPECT_NE(main->find(ScreenId::PreSetPlaceInfoLayer), nullptr);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(panel->getEquipButton()));
    tapOn(panel->getEquipButton());
    frames(2);
    // The first request was already taken by sent() above, so an empty result means that the
    // second tap sent nothing new.
    EXPECT_TRUE(sent("pep").empty());
    // The answer names preset 3 and its new content. It is played twice, here and for the empty
    // place at the end.
    const std::string answer =
        R"({"presets_id":3,"status":0,"hero_equipment":{"pos1":{"id":2,"equipment_id":2,"equipment_quality":2}}})";
    test::receive("epep", answer);
    frames(2);
    EXPECT_EQ(main->find(ScreenId::PreSetPlaceInfoLayer), nullptr);

    // An empty place is filled for nothing, and its answer closes the screen too.
    PreSetPlaceInfoLayer* again = main->getPreSetPlaceInfoLayer();
    again->updatePlace(kEquipmentPos3, 3, 0);
    main->showPreSetPlaceInfoLayer();
    frames(2);
    socket->takeSent();
    // No cell is tapped first: the panel already has a piece chosen, and the button sends it
    // straight away.
    tapOn(again->getPanel()->getEquipButton());
    frames(2);
    EXPECT_EQ(sent("pep").size(), 1u);
    // As with the filled place, sending is not enough to close the screen; it waits for the
    // answer.
    EXPECT_NE(main->find(ScreenId::PreSetPlaceInfoLayer), nullptr);
    test::receive("epep", answer);
    frames(2);
    EXPECT_EQ(main->find(ScreenId::PreSetPlaceInfoLayer), nullptr);
}

TEST_F(EquipmentPlacesTest, WithoutThePresetChangeOrTheGemsForItTheOutOfGemsWindowIsAllThatHappens) {
    // The change could be had for loyalty too, but a preset's place is paid for with gems only.
    ItemConfig::table().add({{"id", 1000211}, {"type", 1}, {"price", 100}, {"price_alliance", 50}});
    // A contribution of 500 would cover the alliance price of 50, so an offer that accepted
    // loyalty would go through and fail the test.
    AllianceDataManager::getInstance()->addMemberInfo({{"id", "me"}, {"alliance_id", "a1"}, {"contribution", 500}});
    // With no gems against a price of 100, the purchase has to stop at the out-of-gems window.
    GameUser::getInstance()->getResource()->updateResourceInfo(ResourceId::kDiamond, 0);
    LordDataManager::getInstance()->addPreSetDatas(
        {ValueMap{{"id", 3}, {"hero_equipment", ValueMap{{"pos1", placesSlot(3, kPlacesSmallHelmet)}}}}});
    PreSetPlaceInfoLayer* layer = main->getPreSetPlaceInfoLayer();
    layer->updatePlace(kEquipmentPos1, 3, kPlacesSmallHelmet);
    main->showPreSetPlaceInfoLayer();
    frames(2);
    tapOn(cellOf(layer, 2));
    tapOn(layer->getPanel()->getEquipButton());
    frames(2);
    // The user holds no preset change item here, so the button opens an offer to buy one instead
    // of sending the request.
    BuyItemConfirmDialog* offer = BuyItemConfirmDialog::getPopupLayer();
    ASSERT_TRUE(offer && offer->getActionButton());
    socket->takeSent();
    // Accepting the offer is the step that checks the gems, so the traffic is dropped just before
    // it.
    tapOn(offer->getActionButton());
    frames(2);
    PopupLayer* popups = main->getPopupLayer();
    ASSERT_TRUE(popups && popups->getConfirmWindow() && popups->getConfirmWindow()->isVisible());
    EXPECT_EQ(test::textOf(popups->getConfirmWindow(), "text_des"), tr("W203005"));
    // Neither the purchase nor the preset change goes out, and the place screen stays open behind
    // the window.
    EXPECT_TRUE(sent("pep").empty());
    EXPECT_NE(main->find(ScreenId::PreSetPlaceInfoLayer), nullptr);
}

TEST_F(EquipmentPlacesTest, TheBagFillsToItsLimitWithLockedRowsAndARunningCoreTimerKeepsItsCountdown) {
    GameUser::getInstance()->setEquipmentBagLimit(6);
    // The core blade is the sixth piece and fills the limit of 6. Its expiry lies one hour ahead,
    // so its timer is running.
    EquipmentDataManager::getInstance()->addEquipmentData(
        placesPiece(6, kPlacesCoreBlade, 0, test::EngineTest::kStartMs + 3'600'000));
    InventoryLayer* bag = main->getInventoryLayer();
    main->showInventoryLayer();
    frames(1);
    // Calls the bag's data handler by hand, so the rows are checked after a refresh of the open
    // screen and not just after its first build.
    bag->onEquipmentDataUpdated({});
    frames(2);
    const auto& rows = bag->getBagList()->getRows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].type, InventoryItemWidget::kCells);
    // Unfilled cells point at the shared EMPTY_INFO, so they are recognised by address. Pieces end
    // at index 1 of the second row, and index 2 is already empty.
    EXPECT_NE(rows[1].infos[1], &EquipmentItemWidget::EMPTY_INFO);
    EXPECT_EQ(rows[1].infos[2], &EquipmentItemWidget::EMPTY_INFO);
    // Two rows of cells are followed by locked rows, which bring the list to five.
    EXPECT_EQ(rows[2].type, InventoryItemWidget::kLocked);
    EXPECT_EQ(rows[4].type, InventoryItemWidget::kLocked);

    // The core blade counts down, and the cells' own pass leaves its timer alone.
    engine::Widget* coreLayout = nullptr;
    for (InventoryItemWidget* row : bag->getBagList()->shownRows<InventoryItemWidget>()) {
        // Locked rows have no cell container, so they are skipped before the items are read.
        if (!row->getCells()) continue;
        for (EquipmentItemWidget* cell : row->getCells()->items) {
            if (cell->getInfo() && cell->getInfo()->id == 6) coreLayout = cell->getEquipmentLayout();
        }
    }
    ASSERT_NE(coreLayout, nullptr);
    // One second takes the countdown from a full hour to below it, so the text begins with 59
    // minutes.
    seconds(1);
    EXPECT_TRUE(ui_is_visible(coreLayout, "Label_time"));
    // Comparing just the first two characters keeps the check independent of how many frames have
    // run.
    EXPECT_EQ(test::textOf(coreLayout, "Label_time").substr(0, 2), "59");

    // A type without equipment says so.
    tapOn(ui_get_child_widget(bag->getTabBar(), "Panel_5"));
    // The tab's panel number is not the type's number: Panel_5 opens type 3, for which the fixture
    // owns nothing.
    EXPECT_EQ(bag->getCurrentTab(), InventoryLayer::kType3);
    EXPECT_TRUE(bag->getTypeList()->tipWidget->isVisible());
    EXPECT_EQ(test::textOf(bag->getTypeList()->tipWidget, "Label_up"), "You have no equipment of this kind yet.");

    // Back on the whole bag, a locked row offers more bag slots.
    tapOn(ui_get_child_widget(bag->getTabBar(), "Panel_1"));
    frames(1);
    // A locked row offers more bag slots.
    engine::Widget* locked = nullptr;
    for (InventoryItemWidget* row : bag->getBagList()->shownRows<InventoryItemWidget>()) {
        // The loop runs on, so the last locked row on screen is the one that gets tapped.
        if (row->getLockedPanel()) locked = row->getLockedPanel();
    }
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(test::textOf(locked, "Label_4"), "Unlock more bag slots");
    socket->takeSent();
    tapOn(locked);
    frames(1);
    EXPECT_EQ(sent("gsg").size(), 1u);
}

TEST_F(EquipmentPlacesTest, TheDetailAsksTwiceBeforeDecomposingWhatGivesNothingBackAndARunningCoreCannotBeDecomposed) {
    EquipmentDataManager::getInstance()->addEquipmentData(
        placesPiece(6, kPlacesCoreBlade, 0, test::EngineTest::kStartMs + 3'600'000));
    // The detail screen is given its piece before it is shown, and is later pointed at another
    // piece while it stays open.
    EquipmentLayer* detail = main->getEquipmentLayer();
    detail->updateEquipment(6);
    main->showEquipmentLayer();
    frames(1);
    tapOn(detail->getBreakButton());
    // For a core piece whose timer is running the window is not even created, which is why null is
    // expected and not a hidden window.
    EXPECT_EQ(detail->getBreakWindow(), nullptr);

    // The helmet's recipe lists no materials: a second question comes before "ed".
    detail->updateEquipment(2);
    tapOn(detail->getBreakButton());
    ASSERT_NE(detail->getBreakWindow(), nullptr);
    EXPECT_TRUE(detail->getBreakWindow()->isVisible());
    socket->takeSent();
    // Agreeing in the first window sends nothing yet; it opens the second question.
    tapOn(ui_get_child_widget(detail->getBreakWindow(), "Button_left1"));
    ASSERT_NE(detail->getConfirmBreakWindow(), nullptr);
    EXPECT_TRUE(detail->getConfirmBreakWindow()->isVisible());
    // This has to be checked before the second answer, as the request must wait for it.
    EXPECT_TRUE(sent("ed").empty());
    tapOn(ui_get_child_widget(detail->getConfirmBreakWindow(), "Button_right"));
    frames(2);
    const auto decomposed = sent("ed");
    ASSERT_EQ(decomposed.size(), 1u);
    // The piece is gone once it is decomposed, so its detail screen closes with the request.
    EXPECT_EQ(main->find(ScreenId::EquipmentLayer), nullptr);
}

TEST_F(EquipmentPlacesTest, AnInlayKeepsEverySocketSpentUntilItsOwnAnswerWhateverOtherEquipmentDataComes) {
    constexpr int32_t kRuby = 310020;
    // Two gems of this kind are in stock, so a gem is still on offer for the second attempt after
    // the first inlay is refused.
    EquipmentDataManager::getInstance()->addGemData({{"id", 1}, {"uid", "me"}, {"gem_id", kRuby}, {"gem_nums", 2}});
    EquipmentLayer* detail = main->getEquipmentLayer();
    detail->updateEquipment(2);
    main->showEquipmentLayer();
    frames(1);
    GemCommandWidget* sockets = detail->getInfoLayer()->getGemPanel();
    ASSERT_EQ(sockets->getSlots().size(), 3u);
    // Fetches the button anew on each call, because a redraw of the panel may replace the slots
    // and leave a stored pointer stale.
    const auto button = [sockets](size_t index) { return sockets->getSlots()[index].button; };
    // Picks the first gem in the selection window and confirms it. It returns false without
    // tapping when the window is absent, hidden or has no rows, so a false result also serves to
    // show that a socket did not react.
    const auto choose = [this] {
        auto* host = dynamic_cast<IronSimithPopupLayer*>(main->find(ScreenId::IronSimithPopupLayer));
        SelectGemWindowWidget* window = host ? host->getSelectGemWindow() : nullptr;
        if (!window || !window->isVisible() || window->getRowWidgets().empty()) return false;
        tapOn(window->getRowWidgets()[0]->items[0]);
        tapOn(ui_get_child_widget(window->getContent(), "Button_left"));
        frames(1);
        return true;
    };
    socket->takeSent();
    // The tap on a free socket opens the gem window; the request goes out once choose() has
    // confirmed a gem there.
    tapOn(button(0));
    ASSERT_TRUE(choose());
    EXPECT_EQ(sent("eig").size(), 1u);
    // Every socket is spent while the inlay waits, also through data of another piece that redraws the panel.
    for (size_t index : {0u, 1u, 2u}) EXPECT_FALSE(button(index)->isBright()) << index;
    // The boots are a different piece from the helmet on show, and their quality goes from 0 to 1,
    // so this is real news that has nothing to do with the inlay.
    EquipmentDataManager::getInstance()->addEquipmentData(placesPiece(5, kPlacesBoots, 1));
    notify(note::kUiEquipmentDataUpdated);
    frames(1);
    // The waiting mark has to outlive the redraw, or the socket could be used again before the
    // answer.
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(button(0)));
    for (size_t index : {0u, 1u, 2u}) EXPECT_FALSE(button(index)->isBright()) << index;
    tapOn(button(1));
    // A spent socket opens no window, so there is nothing to choose and no second request follows.
    EXPECT_FALSE(choose());
    EXPECT_TRUE(sent("eig").empty());
    // Its refusal gives every socket back, and the next inlay goes.
    test::refuse("eig");
    // The refusal is handled first and the buttons are read a frame later, in their restored
    // state.
    frames(1);
    for (size_t index : {0u, 1u, 2u}) EXPECT_TRUE(button(index)->isBright()) << index;
    tapOn(button(1));
    ASSERT_TRUE(choose());
    EXPECT_EQ(sent("eig").size(), 1u);
}

TEST_F(EquipmentPlacesTest, ACorePieceWhoseTimerHasNotStartedAsksBeforeItIsPutOn) {
    // An expiry of 0 together with a duration of 3600 seconds describes a core piece that has
    // never been started.
    ValueMap core = placesPiece(7, kPlacesCoreBlade, 0);
    core["duration"] = 3600;
    EquipmentDataManager::getInstance()->addEquipmentData(core);
    // Place 5 takes the type 0 blade. The hero wears nothing there, so the blade is selected from
    // the start.
    NewPlaceInfoLayer* layer = openHeroPlace(kEquipmentPos5);
    PlaceInfoBottomWidget* panel = layer->getPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getSelectedId(), 7);
    socket->takeSent();
    tapOn(panel->getEquipButton());
    ASSERT_NE(panel->getConfirmWindow(), nullptr);
    EXPECT_TRUE(panel->getConfirmWindow()->isVisible());
    // The text is built from the duration, 3600 seconds shown as one hour, because there is no
    // expiry to count down to yet.
    EXPECT_EQ(test::textOf(panel->getConfirmWindow(), "Label_2"), "Its power lasts 01:00:00 once it is worn.");
    EXPECT_TRUE(sent("ep").empty());
    // Cancel hides it and sends nothing; its confirm puts the piece on.
    tapOn(ui_get_child_widget(panel->getConfirmWindow(), "Button_red"));
    EXPECT_FALSE(panel->getConfirmWindow()->isVisible());
    EXPECT_TRUE(sent("ep").empty());
    // After a cancel the button must ask again, so the window is opened a second time before it is
    // confirmed.
    tapOn(panel->getEquipButton());
    tapOn(ui_get_child_widget(panel->getConfirmWindow(), "Button_blue"));
    frames(2);
    const auto putOn = sent("ep");
    ASSERT_EQ(putOn.size(), 1u);
    // The confirmed request has the same form as a direct one: the place's number and the piece's
    // record id.
    EXPECT_EQ(putOn[0].getParams().at("position").asInt(), 5);
    EXPECT_EQ(putOn[0].getParams().at("equipment_id").asInt(), 7);
}

}  // namespace
