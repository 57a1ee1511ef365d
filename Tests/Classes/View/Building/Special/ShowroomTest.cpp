// The showroom as the player uses it: the places of a gear set, the set's display levels, and the upgrade of a piece.

#include <gmock/gmock.h>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ReleasedIds.h"
#include "Classes/Config/Shop/ShowroomConfig.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Building/NewIronSmith/EquipmentItemWidget.h"
#include "Classes/View/Building/NewIronSmith/ItemContainerTableViewLayer.h"
#include "Classes/View/Building/Showroom/ShowroomDetailLayer.h"
#include "Classes/View/Building/Showroom/ShowroomEntryLayer.h"
#include "Classes/View/Building/Showroom/ShowroomInventoryLayer.h"
#include "Classes/View/Building/Showroom/ShowroomSlots.h"
#include "Classes/View/Building/Showroom/ShowroomUpgradeLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Text/Label.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Layout.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

using testing::ElementsAre;

/// The militia set: a sword, a cap, a jerkin, boots and three of one accessory.
constexpr int32_t kMilitiaSet = 1;
// The sword is the gear of the set's first place, so its piece comes first in the slots and its
// panel is Panel_21.
constexpr int32_t kShowroomSword = 320001;
constexpr int32_t kAccessory = 320401;
constexpr int32_t kPlans = 1080002;

// The helpers write maps shaped like server data straight into the data managers and tell no view
// about it. A test therefore follows them with dataCame, or with the layer's own refresh, before
// it looks at widgets.
class ShowroomTest : public test::AllianceViewTest {
protected:
    // Level 3 is enough to open the showroom but too low for the upgrade from quality 2 to 3,
    // which asks for 5. The upgrade test relies on that gap.
    ShowroomTest() {
        test::standBuilding(1, BuildingType::kHeadquarters, 10, 1);
        standShowroom(3);
        ReleasedIds::set(Released::GearSet, ValueVector{Value(1), Value(2), Value(3)});
    }
    // The building id is fixed, so a second call raises the same showroom instead of building
    // another.
    void standShowroom(int32_t level) { test::standBuilding(40, BuildingType::kShowroom, level, 40); }
    // The first argument is the piece's own id, the second the kind of gear. Calling again with
    // the same id changes that piece: this is how the upgrade test plays the server's reply, from
    // quality 2 to 3 and later to 5.
    void own(int32_t id, int32_t equipment, int32_t quality) {
        EquipmentDataManager::getInstance()->addEquipmentData(
            {{"id", id}, {"uid", "me"}, {"equipment_id", equipment}, {"equipment_quality", quality}});
    }
    // Level n is opened by effect 33 + n, so levels 1 to 6 use effects 34 to 39. All six are
    // written on each call, the closed ones with 0, because a level opened earlier would otherwise
    // stay open: openLevels(0) after openLevels(6) must close everything.
    void openLevels(int32_t upTo) {
        for (int32_t level = 1; level <= 6; ++level)
            EffectDataManager::getInstance()->addEffectData({{"id", 33 + level},
                                                             {"uid", "me"},
                                                             {"effect_id", 33 + level},
                                                             {"effect_value", level <= upTo ? 1 : 0}});
    }
    /// A piece in every place of the militia set, at these qualities.
    void ownSet(const std::vector<int32_t>& qualities) {
        // The gear stands in the order of the set's places, and piece ids run from 100. At most
        // seven qualities may be given, the length of this array; with six, the last place stays
        // empty.
        const int32_t gear[] = {kShowroomSword, 320101, 320201, 320301, kAccessory, kAccessory, kAccessory};
        for (size_t i = 0; i < qualities.size(); ++i) own(100 + static_cast<int32_t>(i), gear[i], qualities[i]);
    }
    // The record's id comes from the last three digits, 300012 giving 12 and 300022 giving 22. The
    // same material thus lands on the same record, and the count given is the new total, not an
    // addition. Two materials with equal last digits would collide.
    void holdMaterial(int32_t id, int32_t count) {
        EquipmentDataManager::getInstance()->addMaterialData(
            {{"id", id % 1000}, {"uid", "me"}, {"material_id", id}, {"material_nums", count}});
    }
    // Works like holdMaterial: item 1080002 gets record 2, and a later call sets the total anew. A
    // count of 0 states outright that none is held.
    void hold(int32_t item, int32_t count) {
        GameUser::getInstance()->addItem(
            {{"id", item % 1000}, {"uid", "me"}, {"item_id", item}, {"item_nums", count}, {"end_time", 0}});
    }
    /// The pieces that the inventory's grid shows, without the padding of its last row.
    static size_t shownPieces(ShowroomInventoryLayer* inventory) {
        // Padding can be a null entry or one with id 0, so both are left out.
        size_t count = 0;
        for (const auto* info : inventory->getItemList()->getInfos()) count += info && info->id != 0 ? 1 : 0;
        return count;
    }
    // Stands for the arrival of equipment data: the notification makes open layers refresh, and
    // two frames let them redraw.
    void dataCame() {
        notify(note::kUiEquipmentDataUpdated);
        frames(2);
    }
};

TEST_F(ShowroomTest, ASlotTakesTheBestPieceThatNoEarlierSlotTook) {
    const auto set = ShowroomConfig::getShowroomConfig(kMilitiaSet);
    ASSERT_NE(set, nullptr);
    // Two accessories for three places: the better one goes first, the third place stays empty.
    own(7, kAccessory, 1);
    own(5, kAccessory, 3);
    own(9, kAccessory, 3);
    own(3, kShowroomSword, 2);
    std::vector<int32_t> pieces;
    for (const auto& slot : game::showroom::fillSlots(*set)) pieces.push_back(slot.pieceId);
    // The sword, piece 3, takes the first place, and the next three have no piece. Pieces 5 and 9
    // tie at quality 3, so the lower id goes first, and piece 7 with quality 1 comes last,
    // although it was added first.
    EXPECT_THAT(pieces, ElementsAre(3, 0, 0, 0, 5, 9, 7));
    // The pieces placed have qualities 2, 3, 3 and 1. Empty places don't pull the lowest down to
    // 0.
    EXPECT_EQ(game::showroom::summarize(game::showroom::fillSlots(*set)).lowest, 1);

    // A set that names fewer gear than places shows the others empty.
    ShowroomConfig::addShowroomConfig({{"id", 50}, {"gear", "320001|320101"}});
    const auto slots = game::showroom::fillSlots(*ShowroomConfig::getShowroomConfig(50));
    // Stops the test before slots[6] is read from a shorter list.
    ASSERT_EQ(slots.size(), 7U);
    EXPECT_EQ(slots[6].equipmentId, 0);
    EXPECT_EQ(slots[6].pieceId, 0);
}

TEST_F(ShowroomTest, AFullSetIsMarkedInTheColourOfItsLowestPiece) {
    struct Case {
        std::vector<int32_t> qualities;
        bool marked;
        int32_t lowest;
    };
    // The first case guards against taking quality 0 for an empty place: the set is full and must
    // be marked. The third has six good pieces and an empty seventh place, so it gets no mark, and
    // its lowest value is not looked at.
    const Case cases[] = {
        {{0, 5, 5, 5, 5, 5, 5}, true, 0}, {{5, 5, 5, 5, 5, 5, 5}, true, 5}, {{5, 5, 5, 5, 5, 5}, false, 0}};
    for (const Case& c : cases) {
        // Pieces outlive a round of the loop. Without the reset, the third case would still own
        // piece 106 from the second and count as full.
        EquipmentDataManager::getInstance()->resetAllData();
        ownSet(c.qualities);
        auto* entry = main->getShowroomEntryLayer();
        ASSERT_NE(entry, nullptr);
        entry->updateInventory();
        main->showShowroomEntryLayer();
        dataCame();
        // Rows carry the set's id as their data index, so the militia row is found by id and not
        // by its position in the list.
        engine::Widget* row = nullptr;
        for (engine::Widget* shown : entry->getList()->getRows())
            if (shown->getDataIndex() == kMilitiaSet) row = shown;
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(ui_is_visible(row, "Image_colour"), c.marked);
        if (c.marked) {
            EXPECT_EQ(ui_get_child_widget(row, "Image_colour")->getColor(), ResourceController::getGearColor(c.lowest));
        }
    }
}

TEST_F(ShowroomTest, TheHelpButtonStandsInTheMiddleOfItsBarAndWritesAtTheCaptionSize) {
    auto* entry = main->getShowroomEntryLayer();
    ASSERT_NE(entry, nullptr);
    entry->updateInventory();
    main->showShowroomEntryLayer();
    dataCame();
    ASSERT_NE(entry->getBottomBar(), nullptr);
    auto* help = dynamic_cast<engine::Button*>(ui_get_child_widget(entry->getBottomBar(), "Button_1"));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getTitleRenderer()->getFontSize(), 21);
    const engine::Node* bar = help->getParent();
    // The position refers to the anchor, so the anchor's share of the height is taken off to reach
    // the lower edge. A button 60 high at y 50 with its anchor at 0.5 starts at 20; in a bar 100
    // high, 100 - 20 - 60 leaves 20 above, and it stands in the middle.
    const float below = help->getPositionY() - help->getAnchorPoint().y * help->getContentSize().height;
    const float above = bar->getContentSize().height - below - help->getContentSize().height;
    EXPECT_NEAR(below, above, 1) << "the room left by the bar's picture stands empty above the button";
}

TEST_F(ShowroomTest, TheReachedLevelFollowsTheLowestPieceAndALockedOneNamesTheShowroomLevelThatOpensIt) {
    openLevels(6);
    ownSet({3, 4, 5, 4, 5, 4, 3});
    auto* detail = main->getShowroomDetailLayer();
    ASSERT_NE(detail, nullptr);
    detail->updateInventory(kMilitiaSet);
    main->showShowroomDetailLayer();
    frames(10);
    ShowroomDetailScrollView* list = detail->getList();
    // A display level asks for a quality one below its number. The lowest piece here has quality
    // 3, so level 4 is reached and chosen at the start, though all six levels are open.
    EXPECT_EQ(list->getSelectedLevel(), 4);
    engine::Widget* levels = list->getLevelPanel();
    // The panels are numbered from 21, so level 4 is Panel_24. The slot panel uses the same names
    // for its places, which is why each search starts from its own panel.
    EXPECT_TRUE(ui_is_visible(ui_get_child_widget(levels, "Panel_24"), "Image_ok"));
    EXPECT_TRUE(ui_is_visible(levels, "Label_green"));
    // One recipe for each kind of equipment, the accessory once.
    EXPECT_EQ(list->getRecipeIds().size(), 5U);
    EXPECT_EQ(list->getRecipeRows().size(), 5U);

    // Level 5 asks for quality 4: the two pieces of quality 3 lose their ticks, and no line is shown.
    tapOn(ui_get_child_widget(levels, "Panel_25"));
    EXPECT_EQ(list->getSelectedLevel(), 5);
    engine::Widget* slots = list->getSlotPanel();
    // The first place holds quality 3, below the 4 now asked for, while the second holds exactly
    // 4: the boundary is checked from both sides.
    EXPECT_FALSE(ui_is_visible(ui_get_child_widget(slots, "Panel_21"), "Image_ok"));
    EXPECT_TRUE(ui_is_visible(ui_get_child_widget(slots, "Panel_22"), "Image_ok"));
    EXPECT_FALSE(ui_is_visible(levels, "Label_green"));
    EXPECT_FALSE(ui_is_visible(levels, "Label_red"));

    // With only the first level open and nothing reached, the red line of level 1 names the showroom level that opens
    // it, after a refresh as after a tap.
    EquipmentDataManager::getInstance()->resetAllData();
    openLevels(0);
    // Refreshes the layer while it is open. The level panel is then asked from the list again,
    // rather than reached through the pointer taken before the refresh.
    detail->updateInventory(kMilitiaSet);
    frames(2);
    const std::string opens = tr("144616", ShowroomDetailScrollView::unlockingBuildingLevel(1));
    EXPECT_EQ(ShowroomDetailScrollView::unlockingBuildingLevel(1), 1);
    EXPECT_EQ(test::textOf(list->getLevelPanel(), "Label_red"), opens);
    tapOn(ui_get_child_widget(list->getLevelPanel(), "Panel_21"));
    EXPECT_EQ(test::textOf(list->getLevelPanel(), "Label_red"), opens);
}

TEST_F(ShowroomTest, TheSetsPlacesAndLevelsStandInTheMiddleOfTheirCards) {
    auto* detail = main->getShowroomDetailLayer();
    ASSERT_NE(detail, nullptr);
    detail->updateInventory(kMilitiaSet);
    main->showShowroomDetailLayer();
    frames(2);
    // Gives the room left of the first panel and right of the last one, measured to the edges of
    // the card, which is the first panel's grandparent. With a card from 0 to 600 and panels from
    // 20 to 580, both are 20. If a panel or the card is missing, the left value is -1, which the
    // callers' check against 0 catches.
    const auto margins = [](engine::Widget* panel, const char* first, const char* last) {
        engine::Widget* left = ui_get_child_widget(panel, first);
        engine::Widget* right = ui_get_child_widget(panel, last);
        const engine::Node* card = left ? left->getParent()->getParent() : nullptr;
        if (!right || !card) return std::make_pair(-1.0f, 0.0f);
        return std::make_pair(left->convertToWorldSpace({0, 0}).x - card->convertToWorldSpace({0, 0}).x,
                              card->convertToWorldSpace({card->getContentSize().width, 0}).x -
                                  right->convertToWorldSpace({right->getContentSize().width, 0}).x);
    };
    // The set has seven places, so its row ends at Panel_27; the six display levels below end at
    // Panel_26.
    const auto [slotsLeft, slotsRight] = margins(detail->getList()->getSlotPanel(), "Panel_21", "Panel_27");
    EXPECT_GE(slotsLeft, 0);
    EXPECT_NEAR(slotsLeft, slotsRight, 1) << "the set's places";
    const auto [levelsLeft, levelsRight] = margins(detail->getList()->getLevelPanel(), "Panel_21", "Panel_26");
    EXPECT_GE(levelsLeft, 0);
    EXPECT_NEAR(levelsLeft, levelsRight, 1) << "the display levels";
    for (const char* name : {"Button_left", "Button_right"}) {
        auto* button = dynamic_cast<engine::Button*>(ui_get_child_widget(detail->getBottomBar(), name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getTitleRenderer()->getFontSize(), 21) << name;
    }
}

TEST_F(ShowroomTest, AnUpgradeWaitsForEveryNeedAndRaisesThePiece) {
    // Quality 2 to 3 asks for the showroom at 5, two of each of two materials and a plan.
    own(11, kShowroomSword, 2);
    // One of the two needed, while the second material is complete. This makes a partly met need
    // that must still hold the upgrade back.
    holdMaterial(300012, 1);
    holdMaterial(300022, 2);
    hold(kPlans, 0);
    auto* upgrade = main->getShowroomUpgradeLayer();
    ASSERT_NE(upgrade, nullptr);
    // Takes the id of the piece to raise, not that of its kind of gear.
    upgrade->refreshview(11);
    main->showShowroomUpgradeLayer();
    frames(2);
    ShowroomUpgradeScrollView* list = upgrade->getList();
    EXPECT_FALSE(list->isAllMet());
    EXPECT_FALSE(upgrade->getUpgradeButton()->isBright());
    EXPECT_EQ(upgrade->getUpgradeButton()->getTitleRenderer()->getFontSize(), 21);
    // The building stands too low, a material and the plan are missing; only the plan is for sale.
    bool buildingShort = false;
    // The result is carried along with an "or", so a later row can't undo a match found earlier.
    for (engine::Widget* row : list->getRows())
        buildingShort = buildingShort || test::textOf(row, "Label_right") == "0/1";
    EXPECT_TRUE(buildingShort);
    ASSERT_EQ(list->getBuyableRows().size(), 1U);
    // A buyable row is tagged with the item it sells. The short material has no such row, which
    // the count of one above already shows.
    EXPECT_EQ(list->getBuyableRows()[0]->getTag(), kPlans);
    tapOn(list->getBuyableRows()[0]);
    EXPECT_NE(main->find(ScreenId::BuyItemConfirmDialog), nullptr);
    main->closeBuyItemConfirmDialog();
    frames(1);

    // Everything there: the button lights, and sends the upgrade under the busy mark.
    standShowroom(5);
    holdMaterial(300012, 2);
    hold(kPlans, 1);
    upgrade->refreshview(11);
    EXPECT_TRUE(list->isAllMet());
    ASSERT_TRUE(upgrade->getUpgradeButton()->isBright());
    // Drops what was sent so far, because the check below allows "eup" and nothing else.
    socket->takeSent();
    tapOn(upgrade->getUpgradeButton());
    EXPECT_THAT(takeCommands(), ElementsAre("eup"));
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(upgrade->getUpgradeButton()));
    // While the busy mark stands on the button, a second tap must send nothing, or one upgrade
    // could be asked for twice.
    tapOn(upgrade->getUpgradeButton());
    EXPECT_TRUE(takeCommands().empty());
    // The reply: the piece at its new quality; the next step asks for more, so the button stays dim.
    own(11, kShowroomSword, 3);
    dataCame();
    EXPECT_EQ(test::textOf(upgrade->getUpgradePanel(), "Label_left"), tr("900703") + " " + tr("equipment_name_320001"));
    EXPECT_FALSE(upgrade->getUpgradeButton()->isBright());

    // At the top quality there is no next step to show.
    own(11, kShowroomSword, 5);
    dataCame();
    EXPECT_FALSE(ui_is_visible(upgrade->getUpgradePanel(), "Panel_eq1"));
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(upgrade->getUpgradeButton()->isBright());
}

TEST_F(ShowroomTest, TheInventoryListsThePiecesThatCanStillBeRaisedByPlace) {
    own(21, kShowroomSword, 5);
    auto* inventory = main->getShowroomInventoryLayer();
    ASSERT_NE(inventory, nullptr);
    inventory->updateInventory();
    main->showShowroomInventoryLayer();
    EXPECT_THAT(takeCommands(), testing::Contains("ob"));
    dataCame();
    // A piece at the top quality is no longer offered.
    EXPECT_EQ(inventory->getCurrentTab(), -1);
    EXPECT_EQ(shownPieces(inventory), 0U);
    own(22, kShowroomSword, 1);
    own(23, kAccessory, 2);
    dataCame();
    // Pieces 22 and 23 count; the sword of quality 5 is still owned but stays out.
    EXPECT_EQ(shownPieces(inventory), 2U);
    EXPECT_THAT(inventory->getPlaces(), ElementsAre(1, 2, 3, 4, 5, 6, 7));
    // The accessories' tab: places 2, 4 and 7.
    tapOn(inventory->getTabs().at(4));
    EXPECT_EQ(inventory->getCurrentTab(), 4);
    EXPECT_THAT(inventory->getPlaces(), ElementsAre(2, 4, 7));
}

TEST_F(ShowroomTest, ACountdownWhosePieceWentIsDroppedAndTheOthersGoOn) {
    auto* inventory = main->getShowroomInventoryLayer();
    ASSERT_NE(inventory, nullptr);
    own(31, kShowroomSword, 1);
    // Written out because own sets no timestamp. The time is in milliseconds, so 3600 * 1000 puts
    // the expiry one hour ahead.
    EquipmentDataManager::getInstance()->addEquipmentData({{"id", 32},
                                                           {"uid", "me"},
                                                           {"equipment_id", kShowroomSword},
                                                           {"equipment_quality", 1},
                                                           {"timestamp", Value(server_timestamp() + 3600 * 1000)}});
    // Builds the least that the countdown pass is shown to use: a label named Label_time and the
    // piece's id as data index. No parent holds the cell, so it is retained here and released by
    // hand at the end of the test.
    const auto countdown = [](int32_t pieceId) {
        auto* cell = engine::Layout::create();
        auto* label = engine::Text::create();
        label->setName("Label_time");
        cell->addChild(label);
        cell->setDataIndex(pieceId);
        cell->retain();
        return cell;
    };
    // No piece 99 is ever added, so this cell stands for one whose piece has gone.
    engine::Layout* gone = countdown(99);
    engine::Layout* running = countdown(32);
    // A reference to the manager's own list, so that what the pass removes shows here.
    auto& cells = EquipmentDataManager::getInstance()->expiryCountdownCells;
    // The order matters: the cell without a piece comes first, so a pass that ended there would
    // leave the running one without its text.
    cells = {gone, running};
    inventory->updatePerSecond(1);
    // The cell of a piece that went no longer stops the pass: the next one shows its time left.
    ASSERT_EQ(cells.size(), 1U);
    EXPECT_EQ(cells[0], running);
    EXPECT_FALSE(test::textOf(running, "Label_time").empty());
    // The manager's list outlives the test, so it is emptied before the cells are released and
    // keeps no pointer to them.
    cells.clear();
    gone->release();
    running->release();
}

}  // namespace
