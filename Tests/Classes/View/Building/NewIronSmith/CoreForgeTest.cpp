/*
 * Drives the core and piece forge screen of a running main scene and checks what it shows, what it
 * sends and when it opens the window of a finished piece. A fixture fills the config tables and
 * the player's cores, pieces, effects and forge queue; a test then changes those managers, opens
 * the layer, taps its widgets and reads the result from labels, getters or sent requests. The data
 * managers are singletons that the screen reads too, so what a test needs there is set before
 * open() or followed by updateView or a notification. Taps take effect over frames, so the helpers
 * run some after tapping. Two further tests build the effect summary and the detailed list on
 * their own, and one checks the text of an effect's range.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/Equipment/CoreConfig.h"
#include "Classes/Config/Equipment/PieceConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/View/Building/NewIronSmith/CoreEffectRanges.h"
#include "Classes/View/Building/NewIronSmith/CoreEffectWidget.h"
#include "Classes/View/Building/NewIronSmith/CorePieceForgeLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/HostedScreens.h"
#include "Classes/View/Toolkit/Effects.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"

namespace {

/// Level 20, quality 3, 50,000 gold and an hour, with construction and forging speed; the blazing one level 25 and
/// quality 4. The shards are of types 1 and 2, the heart of type 1 again.
constexpr int32_t kCoreForgeStarCore = 330001;
constexpr int32_t kBlazingCore = 330002;
constexpr int32_t kCoreForgeEmberShard = 340001;
constexpr int32_t kFrostShard = 340002;
constexpr int32_t kEmberHeart = 340101;
/// Pieces of types 3 to 6 that the tests add.
constexpr int32_t kTestPieces = 349000;
/// A core and a piece of 100 and 1 gold.
constexpr int32_t kCheapCore = 339001;
constexpr int32_t kCheapPiece = 349901;
// The equipment the cheap core makes. The queue records and the finished pieces of the tests carry
// the same id, so that a job and its result belong together.
constexpr int32_t kCoreEquipment = 320004;

// Starts each test with a lord of level 24, one star core, one blazing core, two ember shards, one
// frost shard, one ember heart, four piece slots and an idle queue. Level 24 lies between the two
// cores: it is enough for the star core of level 20 and one short of the blazing core's 25.
class CoreForgeTest : public test::AllianceViewTest {
protected:
    CoreForgeTest() {
        GameUser::getInstance()->addGeneral({{"target_id", "me"}, {"hero_id", 1}, {"level", 24}});
        // The tests count on a forge that takes the star core of quality 3 and refuses the blazing
        // one of quality 4.
        setEffect(18, 4, 0);
        // The tables' own rows first, then the tests' beside them.
        CoreConfig::getCoreConfigs();
        PieceConfig::getPieceConfigs();
        // Ids follow the type, so type 3 is piece 349003 and type 6 is piece 349006. With types 1
        // and 2 from the tables this gives six different types, enough to fill six slots.
        for (int32_t type = 3; type <= 6; ++type) addPiece(kTestPieces + type, type, 5000, "2050");
        // Type 7 is shared with none of the other pieces here, so with six slots filled this piece
        // can replace nothing and has to be refused.
        addPiece(kCheapPiece, 7, 1, "2050");
        CoreConfig::addCoreConfig({{"id", kCheapCore},
                                   {"name", "Cheap Core"},
                                   {"color", 0},
                                   {"level", 1},
                                   {"silver", 100},
                                   {"time", 60},
                                   {"id_equ", kCoreEquipment},
                                   {"effect", "2050"},
                                   {"value_min", "1"},
                                   {"value_max", "2"}});
        holdCores({{kCoreForgeStarCore, 1}, {kBlazingCore, 1}});
        holdPieces({{kCoreForgeEmberShard, 2}, {kFrostShard, 1}, {kEmberHeart, 1}});
        EquipmentDataManager::getInstance()->setPieceSlotNums(4);
        idleQueue();
    }

    // The effect id also serves as the record id, so a second call for one effect carries the same
    // record id as the first. The value and the percent are separate fields; a test sets the one
    // its effect is read by and leaves the other at 0.
    static void setEffect(int32_t id, double value, double percent) {
        EffectDataManager::getInstance()->addEffectData(
            {{"id", id}, {"uid", "me"}, {"effect_id", id}, {"effect_value", value}, {"effect_percent", percent}});
    }
    // The time is 60 seconds for each piece, the same as the cheap core's, which is where the 120
    // seconds in the price tests come from.
    static void addPiece(int32_t id, int32_t type, int32_t silver, const std::string& effects) {
        PieceConfig::addPieceConfig({{"id", id},
                                     {"name", "Piece " + std::to_string(id)},
                                     {"type", type},
                                     {"color", 1},
                                     {"tab", "0"},
                                     {"silver", silver},
                                     {"time", 60},
                                     {"effect", effects},
                                     {"value_min", "1"},
                                     {"value_max", "2"}});
    }
    /// In place of every core held before.
    static void holdCores(const std::vector<std::pair<int32_t, int32_t>>& stacks) {
        // A record's own id is the config id plus 7. The two never match among the stacks held
        // here, so code that took one for the other would not find its core.
        ValueVector records;
        for (const auto& [id, count] : stacks)
            records.push_back(ValueMap{{"id", id + 7}, {"uid", "me"}, {"core_id", id}, {"core_nums", count}});
        EquipmentDataManager::getInstance()->addCoreDatas(records);
    }
    /// In place of every piece held before.
    static void holdPieces(const std::vector<std::pair<int32_t, int32_t>>& stacks) {
        ValueVector records;
        for (const auto& [id, count] : stacks)
            records.push_back(ValueMap{{"id", id + 7}, {"uid", "me"}, {"piece_id", id}, {"piece_nums", count}});
        EquipmentDataManager::getInstance()->addPieceDatas(records);
    }
    // Status 0 with an end of 0 is a queue without a job. The record still exists, which matters:
    // the forge needs a queue to send its request for.
    static void idleQueue() { queue(0, kCoreEquipment, 0, ""); }
    // The record id is 5 in every call, and the forge request is expected to name it as its
    // queueid. The start is set 3600 seconds before the end, so a job that ends in 600 seconds has
    // already run for 3000.
    static void queue(int32_t status, int32_t equipmentId, int64_t end, const std::string& materials) {
        EquipmentDataManager::getInstance()->addEquipmentForgeQueue({{"id", 5},
                                                                     {"uid", "me"},
                                                                     {"process", status},
                                                                     {"status", status},
                                                                     {"equipment_id", equipmentId},
                                                                     {"starttime", std::to_string(end - 3600)},
                                                                     {"endtime", std::to_string(end)},
                                                                     {"materials", materials}});
    }
    // The sum is in milliseconds and the queue's times are in seconds, hence the division. The
    // user's time difference is added so that the end times are on the clock the game counts by.
    static int64_t nowSeconds() { return (client_timestamp() + GameUser::getInstance()->getTimeDiff()) / 1000; }

    // Fills the view before showing it, lets two frames pass, then discards what was sent so far,
    // so that a later count of requests holds only those the test caused. Returns null if the
    // scene gives no layer.
    CorePieceForgeLayer* open() {
        CorePieceForgeLayer* forge = main->getCorePieceForgeLayer();
        if (!forge) return nullptr;
        forge->updateView(false);
        main->showCorePieceForgeLayer();
        frames(2);
        socket->takeSent();
        return forge;
    }
    // Searches only the rows the grid shows at the moment, and passes over cells that are hidden
    // or carry no info. The result is null for a piece or core that is not listed, for instance
    // because the other tab is open.
    static CorePieceWidget* cellOf(CorePieceForgeLayer* forge, int32_t id) {
        if (!forge->getGrid()) return nullptr;
        for (auto* row : forge->getGrid()->shownRows<ItemsContainerWidget<CorePieceWidget>>()) {
            for (CorePieceWidget* cell : row->items) {
                if (cell->isVisible() && cell->getInfo() && cell->getInfo()->id == id) return cell;
            }
        }
        return nullptr;
    }
    // A tap toggles: on a cell already chosen it gives the piece back. The assertion leaves only
    // this helper, not the calling test, so after a missing cell the test goes on and may report
    // further failures.
    void choose(CorePieceForgeLayer* forge, int32_t id) {
        CorePieceWidget* cell = cellOf(forge, id);
        ASSERT_NE(cell, nullptr) << id;
        tapOn(cell);
        frames(1);
    }
    void tapChild(engine::Widget* root, const char* name) {
        engine::Widget* widget = ui_get_child_widget(root, name);
        ASSERT_NE(widget, nullptr) << name;
        tapOn(widget);
        frames(1);
    }
    // Does nothing but wait two frames when no alert is open, so it can be called whether or not a
    // refusal showed one.
    void closeAlert() {
        if (engine::Node* ok = findText("OK")) tapOn(ok);
        frames(2);
    }
    // Walks the whole scene and keeps overwriting its result, so of several equal texts the last
    // in tree order is returned. Only the label's own visibility is checked, not that of its
    // parents.
    engine::Node* findText(const std::string& text) {
        engine::Node* found = nullptr;
        // Held in a std::function because a lambda cannot otherwise call itself by name.
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            auto* label = dynamic_cast<engine::Text*>(node);
            if (label && label->getString() == text && label->isVisible()) found = node;
            for (engine::Node* child : node->getChildren()) walk(child);
        };
        walk(main);
        return found;
    }
    /// What the forge sent of a command once its requests have left.
    std::vector<SFSExtensionRequest> sent(const std::string& command) {
        // Requests do not leave in the frame of the tap; ten frames give them time. Without the
        // wait a count of none would prove nothing.
        frames(10);
        return AllianceViewTest::sent(command);
    }
    // A missing widget counts as not bright.
    static bool bright(engine::Widget* root, const char* name) {
        engine::Widget* button = ui_get_child_widget(root, name);
        return button && button->isBright();
    }
};

// The checks come one at a time: at level 24 the level is the reason for the refusal, and at level
// 30 the quality is. A refused core leaves the selected id at 0.
TEST_F(CoreForgeTest, ACoreNeedsTheLordsLevelAndAQualityBelowTheForgesAndTheCellShowsWhatIsLeft) {
    CorePieceForgeLayer* forge = open();
    ASSERT_NE(forge, nullptr);
    // The blazing core is above the lord's level; raised, the lord finds it above the forge's quality.
    choose(forge, kBlazingCore);
    EXPECT_TRUE(test::showsText(main, "Your lord must reach level 25 to forge this core."));
    EXPECT_EQ(forge->getSelectedCoreId(), 0);
    closeAlert();
    GameUser::getInstance()->addGeneral({{"target_id", "me"}, {"hero_id", 1}, {"level", 30}});
    choose(forge, kBlazingCore);
    EXPECT_TRUE(test::showsText(main, "The forge cannot yet take a core of this quality. Upgrade the Forge first."));
    EXPECT_EQ(forge->getSelectedCoreId(), 0);
    closeAlert();

    choose(forge, kCoreForgeStarCore);
    EXPECT_EQ(forge->getSelectedCoreId(), kCoreForgeStarCore);
    EXPECT_TRUE(ui_is_visible(forge->getTopPanel(), "Panel_eq1"));
    CorePieceWidget* cell = cellOf(forge, kCoreForgeStarCore);
    ASSERT_NE(cell, nullptr);
    // One star core is held and one is chosen, so 1 - 1 = 0 is left. The cell shows what remains,
    // not what is owned, and marks an empty stack in red.
    EXPECT_EQ(test::textOf(cell->getBody(), "Label_right"), "0");
    EXPECT_EQ(cell->getBody()->findWidget<engine::Text>("Label_right")->getTextColor(), engine::colors::kRed);
    EXPECT_TRUE(ui_is_visible(cell->getBody(), "Image_line"));
    // The clear button shows with a choice; a core alone cannot be forged.
    EXPECT_TRUE(ui_is_visible(forge->getTopPanel(), "Button_down"));
    EXPECT_FALSE(bright(forge->getBottomPanel(), "Button_g"));
    EXPECT_FALSE(bright(forge->getBottomPanel(), "Button_y"));
}

// Works through the rules of the slots with four open: a piece takes a free slot, a piece of a
// type already placed replaces that one, and a new type without a free slot is refused.
TEST_F(CoreForgeTest, EachPieceTakesTheSlotOfItsTypeAndAFullOrLockedSlotIsRefused) {
    CorePieceForgeLayer* forge = open();
    forge->selectTab(CorePieceForgeLayer::kPiecesTab);
    frames(1);
    for (const int32_t id : {kCoreForgeEmberShard, kFrostShard}) choose(forge, id);
    // The three further pieces arrive while two are already chosen. The first two must be held
    // again here, as the call replaces the whole stock, and the refresh has to keep the choice
    // made so far.
    holdPieces({{kCoreForgeEmberShard, 2},
                {kFrostShard, 1},
                {kEmberHeart, 1},
                {kTestPieces + 3, 1},
                {kTestPieces + 4, 1},
                {kTestPieces + 5, 1}});
    forge->updateView(false);
    frames(1);
    for (const int32_t id : {kTestPieces + 3, kTestPieces + 4}) choose(forge, id);
    EXPECT_EQ(forge->getSlotPieceTypes(), (std::vector<int32_t>{1, 2, 3, 4}));

    // A fifth type finds no slot; the locked fifth slot says the same, which reads right with no piece chosen too.
    choose(forge, kTestPieces + 5);
    EXPECT_TRUE(test::showsText(main, "You have no more piece slots."));
    EXPECT_EQ(forge->getSelectedPieceIds().size(), 4U);
    closeAlert();
    tapChild(forge->getSlotPanel(), "Panel_a5");
    EXPECT_TRUE(test::showsText(main, "You have no more piece slots."));
    closeAlert();

    // The heart is of the ember shard's type: it takes that slot, and the shard leaves.
    choose(forge, kEmberHeart);
    // The selected ids are in the order of choosing, not of the slots: the shard drops out at the
    // front and the heart is added at the end, though it sits in the first slot.
    EXPECT_EQ(forge->getSelectedPieceIds(),
              (std::vector<int32_t>{kFrostShard, kTestPieces + 3, kTestPieces + 4, kEmberHeart}));
    EXPECT_EQ(ui_get_child_widget(forge->getSlotPanel(), "Panel_a1")->getDataIndex(), kEmberHeart);

    // A tapped slot gives its piece back; tapped again, it takes nothing more.
    tapChild(forge->getSlotPanel(), "Panel_a2");
    tapChild(forge->getSlotPanel(), "Panel_a2");
    EXPECT_EQ(forge->getSelectedPieceIds(), (std::vector<int32_t>{kTestPieces + 3, kTestPieces + 4, kEmberHeart}));
    EXPECT_EQ(forge->getSlotPieceTypes(), (std::vector<int32_t>{1, -1, 3, 4}));

    // Cleared, the next piece goes into the first slot; a chosen one tapped again goes back.
    tapChild(forge->getTopPanel(), "Button_down");
    EXPECT_TRUE(forge->getSelectedPieceIds().empty());
    // Type 2 lands in the first slot, so a slot has no type of its own; it takes that of the piece
    // put into it.
    choose(forge, kFrostShard);
    EXPECT_EQ(forge->getSlotPieceTypes(), (std::vector<int32_t>{2, -1, -1, -1}));
    choose(forge, kFrostShard);
    EXPECT_TRUE(forge->getSelectedPieceIds().empty());
    EXPECT_EQ(forge->getSlotPieceTypes(), (std::vector<int32_t>{-1, -1, -1, -1}));
}

// The pieces' filters, tapped, list the pieces of the table by their type: the shard and the heart of the first, the
// frost shard of the second, and none of the third.
TEST_F(CoreForgeTest, EachPieceFilterListsThePiecesOfItsType) {
    CorePieceForgeLayer* forge = open();
    tapChild(forge->getTopPanel(), "Button_right");
    engine::Widget* filters = ui_get_child_widget(forge->getFilterPanel(), "Panel_b");
    ASSERT_NE(filters, nullptr);
    // Taps one filter and returns the ids the screen now lists, sorted so that the comparison does
    // not depend on the order of display.
    const auto listed = [&](const char* option) {
        tapChild(filters, option);
        std::vector<int32_t> ids;
        for (const CorePieceWidget::Info& info : forge->getInfos()) ids.push_back(info.id);
        std::ranges::sort(ids);
        return ids;
    };
    EXPECT_EQ(listed("Panel_0"), (std::vector<int32_t>{kCoreForgeEmberShard, kEmberHeart}));
    EXPECT_EQ(listed("Panel_1"), (std::vector<int32_t>{kFrostShard}));
    // The table does have a piece of type 3, added by the fixture, but the player holds none, so
    // the list is empty and the screen says so. The options count from 0: Panel_2 is type 3, and
    // Panel_-1 lifts the filter.
    EXPECT_TRUE(listed("Panel_2").empty());
    EXPECT_TRUE(test::showsText(main, "You have no pieces."));
    EXPECT_EQ(listed("Panel_-1"), (std::vector<int32_t>{kCoreForgeEmberShard, kFrostShard, kEmberHeart}));
}

// Checks both ends of the slot count: 9 is cut to 6, while 2 leaves the screen without slots at
// all.
TEST_F(CoreForgeTest, SixSlotsTakeSixPiecesAndASlotCountOutsideTheForgesIsHeldToIt) {
    EquipmentDataManager::getInstance()->setPieceSlotNums(9);
    holdPieces({{kCoreForgeEmberShard, 1},
                {kFrostShard, 1},
                {kTestPieces + 3, 1},
                {kTestPieces + 4, 1},
                {kTestPieces + 5, 1},
                {kTestPieces + 6, 1},
                {kCheapPiece, 1}});
    CorePieceForgeLayer* forge = open();
    EXPECT_EQ(forge->getPieceSlotCount(), 6);
    forge->selectTab(CorePieceForgeLayer::kPiecesTab);
    frames(1);
    for (const int32_t id :
         {kCoreForgeEmberShard, kFrostShard, kTestPieces + 3, kTestPieces + 4, kTestPieces + 5, kTestPieces + 6})
        choose(forge, id);
    // The seventh piece has a type of its own. The message differs from the one with four slots,
    // since with six there are no further ones to gain.
    choose(forge, kCheapPiece);
    EXPECT_TRUE(test::showsText(main, "All six piece slots are taken."));
    EXPECT_EQ(forge->getSelectedPieceIds().size(), 6U);
    closeAlert();

    // With fewer slots than the smallest table there is no slot panel, and a piece is refused.
    main->closeCorePieceForgeLayer();
    frames(2);
    EquipmentDataManager::getInstance()->setPieceSlotNums(2);
    forge = open();
    forge->selectTab(CorePieceForgeLayer::kPiecesTab);
    frames(1);
    EXPECT_EQ(forge->getSlotPanel(), nullptr);
    choose(forge, kCoreForgeEmberShard);
    EXPECT_TRUE(forge->getSelectedPieceIds().empty());
    closeAlert();
}

// Follows a forge at once from price to finished piece. Core and piece cost 100 and 1 gold, which
// makes the discount leave a fraction and shows how it is rounded.
TEST_F(CoreForgeTest, ThePriceTakesTheDiscountAndAForgeAtOnceGoesOutOnceAndOpensThePiecesWindow) {
    setEffect(2052, 0, 20);
    holdCores({{kCheapCore, 1}});
    holdPieces({{kCheapPiece, 1}});
    CorePieceForgeLayer* forge = open();
    choose(forge, kCheapCore);
    forge->selectTab(CorePieceForgeLayer::kPiecesTab);
    frames(1);
    choose(forge, kCheapPiece);
    // 101 gold less a fifth is 80.8, rounded up.
    EXPECT_EQ(test::textOf(forge->getBottomPanel(), "Label_silver"), "81");
    // 120 seconds are 60 for the core and 60 for the piece. getRealTime turns them into the time
    // after bonuses, so the expected gems follow whatever effects are set. The label drops the
    // fraction of a gem, hence the cast below.
    const double gems = ItemConfig::diamondsForGoldAndTime(81, CorePieceForgeLayer::getRealTime(120));
    EXPECT_EQ(test::textOf(forge->getBottomPanel(), "Label_gold"),
              num_to_english_brief_text(static_cast<int64_t>(gems)));
    EXPECT_TRUE(bright(forge->getBottomPanel(), "Button_g"));
    EXPECT_TRUE(bright(forge->getBottomPanel(), "Button_y"));

    // Forged at once (a small price asks nothing first): one request, and its reply opens the piece's window.
    GameUser::getInstance()->getResource()->updateResourceInfo(ResourceId::kDiamond, 100000);
    LocalDataManager::getInstance()->setDiamondCostAlert(1);
    tapChild(forge->getBottomPanel(), "Button_y");
    ASSERT_EQ(sent("ecfi").size(), 1U);
    // No reply has come yet, so this tap must not send, and pay for, a second forge.
    tapChild(forge->getBottomPanel(), "Button_y");
    EXPECT_TRUE(sent("ecfi").empty());
    // The finished equipment and its id have to be in the manager before the notification, because
    // the screen looks them up when it hears of the update. Success also clears the choice, unlike
    // a refusal.
    EquipmentDataManager::getInstance()->addEquipmentDatas(
        ValueVector{ValueMap{{"id", 78}, {"uid", "me"}, {"equipment_id", kCoreEquipment}, {"equipment_quality", 0}}});
    EquipmentDataManager::getInstance()->setEquipmentSQLId(78);
    notify(note::kUiEquipmentForgeQueueUpdated);
    frames(3);
    EXPECT_NE(main->find(ScreenId::ForgeOKDialog), nullptr);
    EXPECT_EQ(forge->getSelectedCoreId(), 0);
    EXPECT_TRUE(forge->getSelectedPieceIds().empty());
}

// The button shows the discounted gold, but the gems asked for a forge at once come from the
// undiscounted sum. The player has no gold here, and gems for the lower price only.
TEST_F(CoreForgeTest, AForgeAtOnceIsPricedBeforeTheDiscount) {
    setEffect(2052, 0, 20);
    GameUser::getInstance()->getResource()->updateResourceInfo(ResourceId::kGold, 0);
    holdCores({{kCheapCore, 1}});
    holdPieces({{kTestPieces + 3, 1}});
    CorePieceForgeLayer* forge = open();
    choose(forge, kCheapCore);
    forge->selectTab(CorePieceForgeLayer::kPiecesTab);
    frames(1);
    choose(forge, kTestPieces + 3);
    // 5,100 gold, which the discount makes 4,080 on the button.
    EXPECT_EQ(test::textOf(forge->getBottomPanel(), "Label_silver"), num_to_english_brief_text(4080));
    const double time = CorePieceForgeLayer::getRealTime(120);
    const double discounted = std::trunc(ItemConfig::diamondsForGoldAndTime(4080, time));
    const double full = std::trunc(ItemConfig::diamondsForGoldAndTime(5100, time));
    // Guards the test itself: if both prices came to the same whole number of gems, the offer
    // could not tell which of them was used.
    ASSERT_LT(discounted, full);
    LocalDataManager::getInstance()->setDiamondCostAlert(1);
    // The gems of the discounted price are not enough: the store's offer names the full one.
    GameUser::getInstance()->getResource()->updateResourceInfo(ResourceId::kDiamond, discounted);
    tapChild(forge->getBottomPanel(), "Button_y");
    EXPECT_TRUE(sent("ecfi").empty());
    engine::Widget* offer = main->getPopupLayer()->getConfirmWindow();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->isVisible());
    // The offer writes the amount in full with separators, not in the brief form of the forge's
    // own labels.
    EXPECT_EQ(test::textOf(offer, "text_diamondcost"), toThousandSeparatorString(static_cast<long long>(full)));
}

// While a request waits, the mask covers the screen and further taps send nothing. The error
// notification lifts the mask and leaves core and piece chosen, so the player can try again
// without choosing anew.
TEST_F(CoreForgeTest, AForgeIsSentOnceAndARefusalGivesTheScreenBackWithItsChoice) {
    CorePieceForgeLayer* forge = open();
    choose(forge, kCoreForgeStarCore);
    forge->selectTab(CorePieceForgeLayer::kPiecesTab);
    frames(1);
    choose(forge, kCoreForgeEmberShard);
    tapChild(forge->getBottomPanel(), "Button_g");
    const auto forged = sent("ecf");
    ASSERT_EQ(forged.size(), 1U);
    // The 5 is the id the fixture gives its queue record.
    EXPECT_EQ(forged[0].getParams().at("queueid").asInt(), 5);
    EXPECT_EQ(forged[0].getParams().at("core_id").asInt(), kCoreForgeStarCore);
    ASSERT_EQ(forged[0].getParams().at("pieces").asValueVector().size(), 1U);
    EXPECT_EQ(forged[0].getParams().at("pieces").asValueVector()[0].asInt(), kCoreForgeEmberShard);
    EXPECT_TRUE(forge->getMask()->isVisible());
    // The second tap while the first waits sends nothing.
    tapChild(forge->getBottomPanel(), "Button_g");
    EXPECT_TRUE(sent("ecf").empty());

    notify(note::kUiEquipmentForgeError);
    frames(2);
    EXPECT_FALSE(forge->getMask()->isVisible());
    EXPECT_EQ(forge->getSelectedCoreId(), kCoreForgeStarCore);
    EXPECT_EQ(forge->getSelectedPieceIds(), std::vector<int32_t>{kCoreForgeEmberShard});

    // Without a forge queue there is nothing to forge in: nothing goes out.
    EquipmentDataManager::getInstance()->doDestory();
    tapChild(forge->getBottomPanel(), "Button_g");
    EXPECT_TRUE(sent("ecf").empty());
}

// Takes the screen through three queues: an ordinary job, a running core job, and a core job
// already past its end.
TEST_F(CoreForgeTest, ARunningCoreForgeShowsItsJobLocksTheChoiceAndEndsInItsPiecesWindowOnce) {
    // An ordinary forge leaves the choice open.
    queue(1, 320001, nowSeconds() + 600, R"({"300020": 2})");
    CorePieceForgeLayer* forge = open();
    EXPECT_FALSE(forge->isForging());
    choose(forge, kCoreForgeStarCore);
    EXPECT_EQ(forge->getSelectedCoreId(), kCoreForgeStarCore);
    main->closeCorePieceForgeLayer();
    frames(2);

    // The materials of a core job name its core and pieces, and the screen takes its choice from
    // them although nothing was tapped. The numbers are those of the star core, the ember shard
    // and the frost shard, written out because a raw string cannot use the constants.
    queue(1, kCoreEquipment, nowSeconds() + 600, R"({"core_id": 330001, "pieces": [340001, 340002]})");
    forge = open();
    EXPECT_TRUE(forge->isForging());
    EXPECT_EQ(forge->getSelectedCoreId(), kCoreForgeStarCore);
    EXPECT_EQ(forge->getSelectedPieceIds(), (std::vector<int32_t>{kCoreForgeEmberShard, kFrostShard}));
    for (const char* slot : {"Panel_a1", "Panel_a2"})
        EXPECT_TRUE(ui_is_visible(ui_get_child_widget(forge->getSlotPanel(), slot), "Image_icon")) << slot;
    EXPECT_TRUE(ui_is_visible(forge->getTopPanel(), "Panel_time"));
    EXPECT_FALSE(ui_is_visible(forge->getTopPanel(), "Button_down"));
    EXPECT_FALSE(bright(forge->getBottomPanel(), "Button_g"));
    // The cells are no longer marked, and a tap chooses nothing.
    choose(forge, kBlazingCore);
    EXPECT_EQ(forge->getSelectedCoreId(), kCoreForgeStarCore);
    // The core is still the selected one of the job, but its cell carries no mark: while a job
    // runs, the choice belongs to the queue and not to the list.
    EXPECT_FALSE(cellOf(forge, kCoreForgeStarCore)->getInfo()->selected);

    // The job ends before its piece is known; the window opens at the first second after it is.
    queue(1, kCoreEquipment, nowSeconds() - 1, R"({"core_id": 330001, "pieces": [340001, 340002]})");
    seconds(2);
    EXPECT_EQ(main->find(ScreenId::ForgeOKDialog), nullptr);
    EquipmentDataManager::getInstance()->addEquipmentDatas(
        ValueVector{ValueMap{{"id", 77}, {"uid", "me"}, {"equipment_id", kCoreEquipment}, {"equipment_quality", 3}}});
    EquipmentDataManager::getInstance()->setEquipmentSQLId(77);
    // A second and a half is enough for one check that runs every second.
    seconds(1.5F);
    ASSERT_NE(main->find(ScreenId::ForgeOKDialog), nullptr);
    main->closeForgeOKDialog();
    frames(2);
    // The same finished job is still in the queue; two more seconds show that the closed window
    // does not open again for it.
    seconds(2);
    EXPECT_EQ(main->find(ScreenId::ForgeOKDialog), nullptr);
}

// The bonus raises the lowest value and leaves the highest alone. Here it adds a tenth: 10 becomes
// 11, while 19 would become 20.9 and is held at the highest, 20.
TEST_F(CoreForgeTest, TheRangeOfAnEffectTakesTheBonusOnItsLowestValueButNeverPassesTheHighest) {
    const auto desc = EffectDesc::getEffectDesc(2050);
    ASSERT_NE(desc, nullptr);
    setEffect(2091, 0, 50);
    EXPECT_EQ(game::forge::effectRangeText({2050, 10, 20}),
              desc->getEffectText(11.0) + "  -  " + desc->getEffectText(20.0));
    EXPECT_EQ(game::forge::effectRangeText({2050, 19, 20}),
              desc->getEffectText(20.0) + "  -  " + desc->getEffectText(20.0));
    // A bonus that takes the factor to nothing or below leaves the lowest at nothing.
    setEffect(2091, 0, -600);
    EXPECT_EQ(game::forge::effectRangeText({2050, 10, 20}),
              desc->getEffectText(0.0) + "  -  " + desc->getEffectText(20.0));
}

TEST_F(CoreForgeTest, TheSummaryAddsThePiecesToTheCoreAndStartsHigherForMoreThanSixLines) {
    // Seven effects with descriptions and one without.
    std::vector<int32_t> ids;
    // Takes the first seven described effects, whichever they are, and leaves out 2050 because it
    // already heads the list and would otherwise appear twice.
    for (const auto& [id, desc] : EffectDesc::getEffectDescs()) {
        if (ids.size() < 7 && id != 2050) ids.push_back(id);
    }
    ASSERT_EQ(ids.size(), 7U);
    std::string effects = "2050";
    std::string lows = "10";
    std::string highs = "20";
    // The three strings are parallel lists split by a bar: the n-th effect takes the n-th low and
    // the n-th high value, so each must grow by one entry per step.
    for (const int32_t id : ids) {
        effects += "|" + std::to_string(id);
        lows += "|1";
        highs += "|2";
    }
    CoreConfig::addCoreConfig({{"id", 339002},
                               {"color", 2},
                               {"id_equ", kCoreEquipment},
                               {"effect", effects + "|99999"},
                               {"value_min", lows + "|1"},
                               {"value_max", highs + "|2"}});
    // The player's bonus lengthens the time by half.
    setEffect(2090, 0, 50);
    auto* summary = CoreEffectWidget::create();
    add(summary);
    // 424242 is a piece without a config row. It has to be passed over without adding a line or
    // changing a range.
    summary->updateEffects(339002, {kCoreForgeEmberShard, 424242});
    const float height = summary->getScrollView()->getContentSize().height;
    ASSERT_EQ(summary->getEffectItems().size(), 8U);
    // Nine effect ids start two lines higher; the one without a description takes no line.
    EXPECT_FLOAT_EQ(summary->getEffectItems()[0]->getPositionY(), height + 32 * 3 - 32);
    EXPECT_FLOAT_EQ(summary->getScrollView()->getInnerContainerSize().height, 32 * 8);
    // The ember shard widens the core's forging speed by its own 2 to 6.
    const auto desc = EffectDesc::getEffectDesc(2050);
    bool widened = false;
    // Searches all rows, so the check does not rest on which line holds the forging speed. The
    // core's 10 to 20 and the shard's 2 to 6 add up to 12 to 26.
    for (engine::Widget* row : summary->getEffectItems()) {
        widened = widened ||
                  test::textOf(row, "Label_right") == desc->getEffectText(12.0) + "  -  " + desc->getEffectText(26.0);
    }
    EXPECT_TRUE(widened);
    // Four days at the core's quality.
    EXPECT_EQ(test::textOf(summary, "Label_2"), "Lasts " + getTimeDiffDeviationString(259200));
    // 259,200 seconds and half as much again make 388,800.
    EXPECT_EQ(test::textOf(summary, "Label_1"), "With your bonuses: " + getTimeDiffDeviationString(388800));

    // The item window's list: a core's ranges, nothing for a gem without effects.
    auto* popup = PopupCorePieceInfoLayer::create();
    popup->setContentSize({560, 240});
    add(popup);
    popup->initScrollView(1, 1);
    popup->refreshView(kCoreForgeStarCore, PopupCorePieceInfoLayer::kCore);
    ASSERT_EQ(popup->getRows().size(), 2U);
    // The background alternates, starting with the first row, so that neighbouring lines can be
    // told apart.
    EXPECT_TRUE(ui_is_visible(popup->getRows()[0], "Image_bg"));
    EXPECT_FALSE(ui_is_visible(popup->getRows()[1], "Image_bg"));
    popup->refreshView(1, PopupCorePieceInfoLayer::kGem);
    EXPECT_TRUE(popup->getRows().empty());
    // A gem's lines: the Smith's Ruby of the second quality speeds up forging.
    constexpr int32_t kSmithsRuby = 310021;
    const std::vector<EquipmentEffectDesc> lines = getGemEffectDescs(kSmithsRuby);
    ASSERT_EQ(lines.size(), 1U);
    popup->initScrollView(1, 1);
    popup->refreshView(kSmithsRuby, PopupCorePieceInfoLayer::kGem);
    ASSERT_EQ(popup->getRows().size(), 1U);
    // The descriptions hold text keys, so both sides of the line are compared after translation.
    EXPECT_EQ(test::textOf(popup->getRows()[0], "Label_left"), tr(lines[0].name));
    EXPECT_EQ(test::textOf(popup->getRows()[0], "Label_right"), tr(lines[0].valueText));
    EXPECT_TRUE(ui_is_visible(popup->getRows()[0], "Image_bg"));
}

// Building is spread over frames: 20 records take three, with 7, 7 and the remaining 6 rows.
TEST_F(CoreForgeTest, TheDetailedListBuildsSevenBlocksAFrameAndChoosesWithItsButtons) {
    auto* list = CorePieceInfoListLayer::create();
    add(list);
    list->initScrollView(100, 100);
    // One piece held and already selected leaves 1 - 1 = 0, shown in red, and the row offers to
    // remove it instead of choosing it.
    const CorePieceWidget::Info piece{
        {.kind = CorePieceWidget::kPiece, .name = "Piece", .count = 1, .id = kCoreForgeEmberShard, .selected = true},
        1};
    std::vector<CorePieceWidget::Info> records(20, piece);
    list->refreshView(records, false, false);
    for (const size_t built : {7U, 14U, 20U}) {
        frames(1);
        EXPECT_EQ(list->getRecordRows().size(), built);
    }
    EXPECT_FALSE(list->isBuilding());
    engine::Widget* row = list->getRecordRows()[0];
    EXPECT_EQ(test::textOf(row, "Label_99"), "0");
    EXPECT_EQ(row->findWidget<engine::Text>("Label_99")->getTextColor(), engine::colors::kRed);
    EXPECT_TRUE(ui_is_visible(row, "Button_no"));
    EXPECT_FALSE(ui_is_visible(row, "Button_ok"));

    // On the screen: the list's choose button chooses the piece, its remove button gives it back.
    CorePieceForgeLayer* forge = open();
    forge->selectTab(CorePieceForgeLayer::kPiecesTab);
    tapChild(forge->getBottomPanel(), "Button_b");
    // The rows are built over frames, so the first one is there only after some have passed.
    frames(2);
    ASSERT_TRUE(forge->isListMode());
    CorePieceInfoListLayer* shown = forge->getInfoList();
    ASSERT_NE(shown, nullptr);
    ASSERT_FALSE(shown->getRecordRows().empty());
    engine::Widget* first = shown->getRecordRows()[0];
    // A row carries its piece's id as its data index, so the test need not know which piece is
    // listed first.
    const auto id = static_cast<int32_t>(first->getDataIndex());
    tapChild(first, "Button_ok");
    EXPECT_EQ(forge->getSelectedPieceIds(), std::vector<int32_t>{id});
    EXPECT_TRUE(ui_is_visible(first, "Button_no"));
    tapChild(first, "Button_no");
    EXPECT_TRUE(forge->getSelectedPieceIds().empty());
    EXPECT_TRUE(ui_is_visible(first, "Button_ok"));
}

}  // namespace
