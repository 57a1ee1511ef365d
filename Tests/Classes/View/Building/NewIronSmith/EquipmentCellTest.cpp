/*
 * Drives the equipment cell, the effect group, the effect table and the fourth-socket rule with
 * small config rows and checks what the widgets then show. The fixture loads texts, equipment, gem
 * and effect rows and one hero of level 30. Most tests hand owned pieces to EquipmentDataManager
 * and then call an update method, which finds the piece by its record id. The managers are
 * singletons shared by the tests and the widgets, so the data has to be in place before a widget
 * is updated. Results are read back through child widgets looked up by name.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Building/NewIronSmith/EquipmentEffectWidget.h"
#include "Classes/View/Building/NewIronSmith/EquipmentItemWidget.h"
#include "Classes/View/Building/NewIronSmith/EquipmentSockets.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/ViewTest.h"
#include "Tests/Support/EngineTest.h"

namespace {

// The two helmets sit on either side of the fixture hero's level 30: the first is just within
// reach, the second one level beyond it.
constexpr int32_t kHelmet = 3001;      // type 1, level 30
constexpr int32_t kHighHelmet = 3002;  // type 1, level 31
constexpr int32_t kRing = 3101;        // type 4, level 10
constexpr int32_t kAmulet = 3102;      // type 4, level 20
constexpr int32_t kCharm = 3103;       // type 4, level 1
constexpr int32_t kCoreBlade = 3201;   // type 0, core
constexpr int32_t kCellRuby = 4001;

// Builds an owned piece as the data manager takes it. The id is the record's own, while
// equipmentId names the config row, so two pieces may share a row. The expiry is in milliseconds
// and the duration in seconds: 3600 is drawn as 01:00:00.
ValueMap owned(int32_t id, int32_t equipmentId, int32_t status = 0, int64_t expiry = 0) {
    return {{"id", id},
            {"equipment_id", equipmentId},
            {"equipment_status", status},
            {"equipment_quality", 1},
            {"timestamp", expiry},
            {"duration", 3600}};
}

// A null root, an absent child and a hidden child all give false, so a false result alone does not
// prove that the child exists.
bool visibleIn(engine::Widget* root, const char* name) {
    engine::Widget* child = root ? root->findWidget(name) : nullptr;
    return child && child->isVisible();
}

// The marker text keeps an absent label apart from one that is there but blank, and makes a failed
// comparison easy to read.
std::string labelIn(engine::Widget* root, const char* name) {
    auto* text = root ? root->findWidget<engine::Text>(name) : nullptr;
    return text ? text->getString() : "<missing>";
}

// Keeps the order of the records, so comparing the result checks the sorting as well as the
// membership.
std::vector<int32_t> idsOf(const std::vector<EquipmentItemWidget::Info>& infos) {
    std::vector<int32_t> ids;
    for (const auto& info : infos) ids.push_back(info.id);
    return ids;
}

// Holds the config that the tests share. A fresh fixture is built for each test, so the
// constructor's rows are registered again before each body runs.
class EquipmentCellTest : public test::ViewTest {
protected:
    EquipmentCellTest() {
        // Widgets show keys through this table: 160902 with 30 becomes "Lv.30", and the title key
        // 161003 becomes "Quality".
        LanguageConfig::getInstance()->loadText("160902=Lv.{0}\n161003=Quality\nfx_attack=Attack\n", true);
        struct Row {
            int32_t id, type, level, core;
        };
        for (const Row& row : {Row{kHelmet, 1, 30, 0}, Row{kHighHelmet, 1, 31, 0}, Row{kRing, 4, 10, 0},
                               Row{kAmulet, 4, 20, 0}, Row{kCharm, 4, 1, 0}, Row{kCoreBlade, 0, 5, 1}}) {
            // The quality picks the value block, counted from zero: quality 1, which owned()
            // gives, reads value2 and so yields 2 for effect 18.
            EquipmentConfig::addEquipmentConfig({{"id", row.id},
                                                 {"type", row.type},
                                                 {"level", row.level},
                                                 {"type_core", row.core},
                                                 {"icon", "icon_equipment_0000"},
                                                 {"effect", "18"},
                                                 {"value1", "1"},
                                                 {"value2", "2"}});
        }
        GemConfig::addGemConfig({{"id", kCellRuby}, {"type", 1}, {"icon", "icon_gem_0000"}, {"effects", "18;5"}});
        EffectDesc::addEffectDesc(
            {{"effect", 18}, {"name", "fx_attack"}, {"show_type", 0}, {"sign", 1}, {"order", 1}, {"view", 0}});
        // The user's id matches the target_id of the general added next, which makes that general
        // the player's own hero.
        GameUser::getInstance()->setId("me");
        // Level 30 is the limit that cells colour against, and place 2 holds record 12, which the
        // list test expects to find marked as equipped.
        GameUser::getInstance()->addGeneral({{"target_id", "me"},
                                             {"hero_id", 1},
                                             {"level", 30},
                                             {"equipment", ValueMap{{"pos2", ValueMap{{"id", 12},
                                                                                      {"equipment_id", kAmulet},
                                                                                      {"equipment_quality", 1},
                                                                                      {"gem1", 0},
                                                                                      {"gem2", 0},
                                                                                      {"gem3", 0},
                                                                                      {"gem4", 0}}}}}});
    }

    static EquipmentDataManager* equipment() { return EquipmentDataManager::getInstance(); }
};

TEST_F(EquipmentCellTest, RecordsListWhatFitsThePlacesOnceByStatusThenLevelAndMarkWhatTheHeroWears) {
    ValueVector pieces;
    // The ids are deliberately not in the expected order, and 9999 has no config row, so both the
    // sorting and the filtering have something to do.
    for (const ValueMap& piece :
         {owned(11, kRing), owned(12, kAmulet), owned(13, kCharm, 1), owned(14, kHelmet), owned(15, 9999)}) {
        pieces.emplace_back(piece);
    }
    equipment()->addEquipmentDatas(pieces);
    // Places 2, 4 and 7 are all of type 4: each ring counts once; the helmet and the piece without a row are out.
    const auto infos = EquipmentItemWidget::getInfos({kEquipmentPos2, kEquipmentPos4, kEquipmentPos7});
    // Status goes before level: 13 leads with status 1 although its level is 1, then 12 at level
    // 20 and 11 at level 10.
    EXPECT_EQ(idsOf(infos), (std::vector<int32_t>{13, 12, 11}));
    for (const auto& info : infos) {
        EXPECT_EQ(info.kind, EquipmentItemWidget::kEquipment);
        EXPECT_FALSE(info.selected);
        // The mark compares record ids with what the hero wears, so 12 alone carries it. The
        // streamed id tells which record failed.
        EXPECT_EQ(info.equipped, info.id == 12) << info.id;
    }
    EXPECT_EQ(idsOf(EquipmentItemWidget::getInfos({kEquipmentPos1})), std::vector<int32_t>{14});
}

TEST_F(EquipmentCellTest, ACellShowsLevelInTheHerosReachGemsAndTheLockedFourthSocket) {
    // Despite the variable's name this is the type 1 helmet of level 30; the type matters below,
    // where effect 85 opens the fourth socket.
    ValueMap ringWithGem = owned(11, kHelmet);
    ringWithGem["gem1"] = kCellRuby;
    ringWithGem["new_flag"] = 1;
    equipment()->addEquipmentDatas({Value(ringWithGem), Value(owned(12, kHighHelmet))});
    EquipmentItemWidget* cell = add(EquipmentItemWidget::create());
    EquipmentItemWidget::Info reachable{.kind = EquipmentItemWidget::kEquipment, .id = 11, .selected = true};
    cell->updateItem(&reachable);
    engine::Widget* layout = cell->getEquipmentLayout();
    ASSERT_TRUE(layout);
    EXPECT_EQ(labelIn(layout, "Label_11"), "Lv.30");
    // The hero's level is also 30, so a level equal to the hero's still counts as within reach.
    EXPECT_EQ(layout->findWidget<engine::Text>("Label_11")->getTextColor(), engine::colors::kWhite);
    // Image_12 follows the record's selected flag, whereas Image_4 and Image_5 stand for the first
    // two gems, of which the piece has just gem1.
    EXPECT_TRUE(visibleIn(layout, "Image_12"));
    EXPECT_FALSE(visibleIn(layout, "Image_13"));
    EXPECT_TRUE(visibleIn(layout, "Image_4"));
    EXPECT_FALSE(visibleIn(layout, "Image_5"));
    EXPECT_TRUE(visibleIn(layout, "Image_lock"));
    EXPECT_TRUE(visibleIn(layout, "Image_n"));
    EXPECT_FALSE(visibleIn(layout, "Image_fire"));

    // Effect 85 opens the fourth socket of type 1; the level above the hero's is red.
    EffectDataManager::getInstance()->addEffectData({{"id", 1}, {"uid", "e"}, {"effect_id", 85}, {"effect_value", 1}});
    EquipmentItemWidget::Info beyond{.kind = EquipmentItemWidget::kEquipment, .id = 12};
    cell->updateItem(&beyond);
    // A redraw with another piece reuses the same layout, which is why the pointer taken above may
    // still be read here.
    EXPECT_EQ(cell->getEquipmentLayout(), layout);
    EXPECT_EQ(layout->findWidget<engine::Text>("Label_11")->getTextColor(), engine::colors::kRed);
    EXPECT_FALSE(visibleIn(layout, "Image_lock"));
    EXPECT_FALSE(visibleIn(layout, "Image_4"));
    EXPECT_FALSE(visibleIn(layout, "Image_12"));

    // An empty record shows the empty place only.
    cell->updateItem(&EquipmentItemWidget::EMPTY_INFO);
    // The equipment layout is given up when the cell turns empty, so the earlier layout pointer
    // must not be used from here on.
    EXPECT_EQ(cell->getEquipmentLayout(), nullptr);
    ASSERT_TRUE(cell->getEmptyLayout());
    EXPECT_EQ(cell->getEmptyLayout()->getParent(), cell);
    // A record of an equipment without its row leaves the cell as it was.
    equipment()->addEquipmentDatas({Value(owned(16, 9999))});
    EquipmentItemWidget::Info unknown{.kind = EquipmentItemWidget::kEquipment, .id = 16};
    cell->updateItem(&unknown);
    // The lookup of row 9999 fails before anything is changed, so the empty place from the
    // previous update is still standing.
    EXPECT_TRUE(cell->getEmptyLayout());
    EXPECT_EQ(cell->getEquipmentLayout(), nullptr);
}

TEST_F(EquipmentCellTest, TheFourthSocketOpensByTheEffectOfItsTypeAndCoreFlag) {
    struct Case {
        int32_t type, core, effect;
    };
    // A plain piece's effect is its core counterpart plus 5, as in 83 and 88 for type 0. The
    // numbers do not follow the type order, since type 1 has 80, so they cannot be computed from
    // the type.
    for (const Case& each : {Case{0, 1, 83}, Case{0, 0, 88}, Case{1, 1, 80}, Case{1, 0, 85}, Case{2, 1, 81},
                             Case{2, 0, 86}, Case{3, 1, 82}, Case{3, 0, 87}, Case{4, 1, 84}, Case{4, 0, 89}}) {
        SCOPED_TRACE(each.effect);
        // Without the reset, the effect of the previous case would still be active when the next
        // one expects a shut socket.
        EffectDataManager::getInstance()->resetAllData();
        EXPECT_FALSE(game::forge::isFourthSocketOpen(each.type, each.core));
        EffectDataManager::getInstance()->addEffectData(
            {{"id", 1}, {"uid", "e"}, {"effect_id", each.effect}, {"effect_value", 1}});
        EXPECT_TRUE(game::forge::isFourthSocketOpen(each.type, each.core));
        // 1 - core flips the flag: effect 83 opens type 0 core pieces and must leave plain type 0
        // pieces shut.
        EXPECT_FALSE(game::forge::isFourthSocketOpen(each.type, 1 - each.core));
    }
    // A type or core flag outside the table has no effect to look up and counts as shut.
    EXPECT_FALSE(game::forge::isFourthSocketOpen(5, 0));
    EXPECT_FALSE(game::forge::isFourthSocketOpen(0, 2));
}

TEST_F(EquipmentCellTest, ARunningCoreTimerIsListedOnceAndLeavesTheListWhenItsCellShowsAnotherOrGoes) {
    // Ten minutes past the test clock's start, so the core piece's timer is still running
    // throughout the test.
    const int64_t later = test::EngineTest::kStartMs + 600'000;
    equipment()->addEquipmentDatas({Value(owned(21, kCoreBlade, 0, later)), Value(owned(22, kHelmet))});
    EquipmentItemWidget* cell = add(EquipmentItemWidget::create());
    EquipmentItemWidget::Info core{.kind = EquipmentItemWidget::kEquipment, .id = 21};
    cell->updateItem(&core);
    // The second update with the same record must not enter the layout twice; a second entry would
    // make the size below 2.
    cell->updateItem(&core);
    // Bound by reference on purpose: the later checks have to see the manager's list as it
    // changes, not a copy.
    auto& timed = equipment()->expiryCountdownCells;
    ASSERT_EQ(timed.size(), 1u);
    EXPECT_EQ(timed[0], cell->getEquipmentLayout());
    // The listed layout carries the record id, which ties the countdown back to its piece.
    EXPECT_EQ(timed[0]->getDataIndex(), 21);
    EXPECT_TRUE(visibleIn(cell->getEquipmentLayout(), "Image_fire"));

    // Redrawn for a plain equipment, the cell is no longer counted down.
    EquipmentItemWidget::Info plain{.kind = EquipmentItemWidget::kEquipment, .id = 22};
    cell->updateItem(&plain);
    EXPECT_TRUE(timed.empty());
    EXPECT_FALSE(visibleIn(cell->getEquipmentLayout(), "Image_fire"));

    // Nor once it has left the screen.
    cell->updateItem(&core);
    ASSERT_EQ(timed.size(), 1u);
    // Leaving the parent has to take the layout off the manager's list, which would otherwise keep
    // a pointer to a cell that is gone.
    cell->removeFromParent();
    EXPECT_TRUE(timed.empty());

    // An expired core piece shows its whole duration instead.
    equipment()->addEquipmentDatas({Value(owned(21, kCoreBlade, 0, test::EngineTest::kStartMs - 1))});
    EquipmentItemWidget* other = add(EquipmentItemWidget::create());
    other->updateItem(&core);
    EXPECT_TRUE(timed.empty());
    // The piece is one millisecond past its expiry, so the label falls back to the duration of
    // 3600 seconds.
    EXPECT_EQ(labelIn(other->getEquipmentLayout(), "Label_time"), "01:00:00");
}

TEST_F(EquipmentCellTest, AGroupStacksItsRowsUnderItsTitleAndAZeroValueTakesTheLowerForm) {
    EquipmentEffectWidget* group = add(EquipmentEffectWidget::create());
    // The name is a language key, not the shown title. The two rows differ in value, 12 against 0,
    // to bring out both row forms.
    group->updateEffects({.name = "161003",
                          .effects = {{.id = 18, .name = "fx_attack", .value = 12, .colour = engine::colors::kGreen},
                                      {.id = 18, .name = "fx_attack", .value = 0}},
                          .equipmentId = 0});
    ASSERT_EQ(group->getRows().size(), 2u);
    EXPECT_EQ(labelIn(group->getTitleWidget(), "Label_3"), "Quality");
    engine::Widget* first = group->getRows()[0];
    engine::Widget* second = group->getRows()[1];
    EXPECT_TRUE(visibleIn(first, "Panel_s"));
    EXPECT_EQ(labelIn(first, "Label_5"), "12");
    EXPECT_EQ(first->findWidget<engine::Text>("Label_5")->getTextColor(), engine::colors::kGreen);
    EXPECT_FALSE(visibleIn(second, "Panel_s"));
    EXPECT_TRUE(visibleIn(second, "Panel_x"));
    const float rowHeight = first->getContentSize().height;
    // Rows are stacked from the bottom with a margin of 5, so the last effect is lowest. With a
    // row height of 30 the second row is at 5, the first at 35 and the title at 65.
    EXPECT_FLOAT_EQ(second->getPositionY(), 5);
    EXPECT_FLOAT_EQ(first->getPositionY(), 5 + rowHeight);
    EXPECT_FLOAT_EQ(group->getTitleWidget()->getPositionY(), 5 + 2 * rowHeight);
    EXPECT_FLOAT_EQ(group->getContentSize().height,
                    5 + group->getTitleWidget()->getContentSize().height + 2 * rowHeight);

    // The comparison form: an effect that the other group lacks is compared with 0.
    EquipmentEffectWidget* compared = add(EquipmentEffectWidget::create());
    compared->showEffects({.name = "161003", .effects = {{.id = 18, .name = "fx_attack", .value = 7}}},
                          EquipmentEffectWidget::EMPTY_EQUIPMENT_EFFECT);
    ASSERT_EQ(compared->getRows().size(), 1u);
    EXPECT_EQ(labelIn(compared->getRows()[0], "Label_01"), "+0");
    EXPECT_EQ(labelIn(compared->getRows()[0], "Label_02"), "+7");
}

TEST_F(EquipmentCellTest, ATitleCountsDownToItsEquipmentsExpiryAndKeepsItsTextOnceItIsGone) {
    // 65,000 milliseconds ahead of the clock makes the expected text one minute and five seconds.
    equipment()->addEquipmentDatas({Value(owned(21, kCoreBlade, 0, test::EngineTest::kStartMs + 65'000))});
    EquipmentEffectWidget* group = add(EquipmentEffectWidget::create());
    group->updateEffects(
        {.name = "161003", .effects = {{.id = 18, .name = "fx_attack", .value = 1}}, .equipmentId = 21});
    ASSERT_EQ(group->getTimeLabels().size(), 1u);
    // The label is read after a frame has run, and so little time passes that it still shows the
    // full 65 seconds.
    frames(1);
    engine::Text* countdown = group->getTimeLabels()[0];
    EXPECT_EQ(countdown->getString(), "(01:05)");
    // The empty list takes piece 21 away while its title is still on screen, so the next countdown
    // step finds no piece.
    equipment()->addEquipmentDatas({});
    seconds(2);
    // Had the countdown gone on for these two seconds, the label would no longer read 01:05.
    EXPECT_EQ(countdown->getString(), "(01:05)");
}

TEST_F(EquipmentCellTest, TheEffectTableOfFiveLinesStandsOnAlternatingBands) {
    EffectDesc::addEffectDesc(
        {{"effect", 19}, {"name", "fx_attack"}, {"show_type", 0}, {"sign", 1}, {"order", 2}, {"view", 0}});
    EffectDesc::addEffectDesc(
        {{"effect", 20}, {"name", "fx_attack"}, {"show_type", 0}, {"sign", 1}, {"order", 3}, {"view", 0}});
    GemConfig::addGemConfig({{"id", kCellRuby + 1}, {"type", 2}, {"icon", "icon_gem_0000"}, {"effects", "21;1|22;1"}});
    // Effects 21 and 22 reach the table through the gem; their order values put them after the
    // piece's own 18, 19 and 20.
    for (const int32_t id : {21, 22})
        EffectDesc::addEffectDesc(
            {{"effect", id}, {"name", "fx_attack"}, {"show_type", 0}, {"sign", 1}, {"order", id}});
    // Replaces the fixture's helmet row with one of three effects. This has to come before the
    // table is updated, as the lines are built from the row.
    EquipmentConfig::addEquipmentConfig({{"id", kHelmet},
                                         {"type", 1},
                                         {"level", 30},
                                         {"type_core", 0},
                                         {"effect", "18|19|20"},
                                         {"value1", "1|1|1"},
                                         {"value2", "2|2|2"}});
    ValueMap piece = owned(11, kHelmet);
    piece["gem1"] = kCellRuby + 1;
    equipment()->addEquipmentDatas({Value(piece)});
    EquipmentInfoEffectWidget* table = add(EquipmentInfoEffectWidget::create());
    table->updateEffects(11);
    // Three effects of the piece and two of its gem give five lines.
    ASSERT_EQ(table->getRows().size(), 5u);
    for (size_t index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        // Lines are 40 high and filled from the top: index 0 lies at 160 and index 4 at 0, which
        // leaves the header at 200 and a total of 240.
        EXPECT_FLOAT_EQ(table->getRows()[index]->getPositionY(), 40.0f * static_cast<float>(4 - index));
        EXPECT_EQ(visibleIn(table->getRows()[index], "Image_bg50"), index % 2 == 0);
    }
    EXPECT_FLOAT_EQ(table->getHeaderRow()->getPositionY(), 200);
    EXPECT_FLOAT_EQ(table->getContentSize().height, 240);
    EXPECT_EQ(labelIn(table->getHeaderRow(), "Label_left"), "Quality");
    EXPECT_EQ(labelIn(table->getHeaderRow(), "Label_right"), "2");
    // The quality's values: the second block of the row.
    EXPECT_EQ(labelIn(table->getRows()[0], "Label_right"), "+2");
    // A redraw replaces the lines.
    table->updateEffects(11);
    // Lines added to the old ones instead of replacing them would make this 10.
    EXPECT_EQ(table->getRows().size(), 5u);
}

}  // namespace
