/*
 * Drives the panels of the building window without a server and reads their widgets back.
 * Typically a test puts a building in the city's data, lets open() make its panel through the
 * factory, add it to the scene and show the building, then plays the server's part with a reply or
 * a notification. The order matters: data goes into its manager before the notification that tells
 * the panel of it. The sheet, join, construction and gold mine views are created directly, and two
 * sorting rules are called without any view.
 */
#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingSheetConfig.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Hero/HeroConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/Battle/BattleDataManager.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Building/Alliance/BuildingTradeHallLayer.h"
#include "Classes/View/Building/BuildingChildLayerFactory.h"
#include "Classes/View/Building/Construction/BuildingConstructionListLayer.h"
#include "Classes/View/Building/Construction/GoldMineBuildScrollLayer.h"
#include "Classes/View/Building/Embassy/NewBuildingEmbassyLayer.h"
#include "Classes/View/Building/Layers/BuildingSheetScrollLayer.h"
#include "Classes/View/Building/Layers/BuildingWarHallLayer.h"
#include "Classes/View/Building/Layers/NewBuildingAltarLayer.h"
#include "Classes/View/Building/Layers/NewBuildingAttributeLayer.h"
#include "Classes/View/Building/Layers/NewBuildingHeroHallLayer.h"
#include "Classes/View/Building/Tower/NewBuildingTowerLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ListView.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/TableView.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/Building/BuildingViewTest.h"

namespace {

using engine::Vec2;

// Building id shared by the camp and infirmary tests. The construction test counts on from it, 31
// to 34, to stand four camps side by side. This is a building's id, while kSoldierPlot, with the
// same number, is passed as a plot.
constexpr int32_t kCampId = 31;
constexpr int32_t kAltarId = 14;
constexpr int32_t kWarHallId = 11;
/// A plot for the camp, the infirmary and a third type.
constexpr int32_t kSoldierPlot = 31;

class BuildingLayersTest : public test::BuildingViewTest {
protected:
    // The building must be in the city before this is called, since the factory is handed the
    // building found there. The panel joins the scene before updateBuilding(), and two frames
    // follow so that its widgets stand when a test reads them. Null comes back, with a failure
    // already recorded, if the factory gave nothing or another class; callers assert on it before
    // use.
    template <class Layer>
    Layer* open(int32_t buildingId) {
        BuildingChildLayer* made = BuildingChildLayerFactory::getBuildingChildLayer(city()->getBuilding(buildingId));
        auto* layer = dynamic_cast<Layer*>(made);
        EXPECT_TRUE(layer) << "no panel of that class";
        if (!layer) return nullptr;
        add(layer);
        layer->updateBuilding(city()->getBuilding(buildingId));
        frames(2);
        return layer;
    }
};

// ---- The soldier buildings -----------------------------------------------------------------------------------------

TEST_F(BuildingLayersTest, SoldierTypesGroupByTheirLastDigit) {
    // The key is the last digit times 10000 plus the id without that digit: 1001 gives 10000 + 100
    // = 10100, 1002 gives 20000 + 100 = 20100, and 200101 gives 10000 + 20010 = 30010. Ids whose
    // other digits lie close together are thus sorted by the last digit first.
    struct Case {
        int32_t id;
        int64_t key;
    };
    for (const Case& c : {Case{1001, 10100}, Case{2001, 10200}, Case{1002, 20100}, Case{200101, 30010}}) {
        EXPECT_EQ(NewBuildingAttributeLayer::soldierOrderKey(c.id), c.key) << c.id;
    }
}

TEST_F(BuildingLayersTest, TheCampShowsItsEffectsAndTheSoldiersAtHomeInOrderAndARefreshRebuildsThem) {
    city()->addBuilding(building(kCampId, 100500, 3));
    // The stock is given out of order and with one type at zero. The camp must leave 200301 out
    // and add up the others: 1200 + 5 + 7 = 1212, shown with a thousands separator.
    GameUser::getInstance()->addBarrackDatas({ValueMap{{"soldier_id", 200102}, {"soldier_nums", 1200}},
                                              ValueMap{{"soldier_id", 200101}, {"soldier_nums", 5}},
                                              ValueMap{{"soldier_id", 200201}, {"soldier_nums", 7}},
                                              ValueMap{{"soldier_id", 200301}, {"soldier_nums", 0}}});
    auto* camp = open<NewBuildingAttributeLayer>(kCampId);
    ASSERT_TRUE(camp);
    ASSERT_FALSE(camp->isSheetLoading());

    // The level gives 3 of effect 3010; the level row and the player's total make two rows.
    ASSERT_EQ(camp->getEffectRows().size(), 2u);
    EXPECT_EQ(textOf(camp->getEffectRows()[0], "Label_left"), tr("140913"));
    EXPECT_EQ(textOf(camp->getCountRow(), "Label_text"), tr("140915", "1,212"));
    EXPECT_FALSE(camp->getCountRow()->findWidget("Button_yes")->isVisible());

    std::vector<int32_t> shown;
    for (const auto& troop : camp->getSoldiers()) shown.push_back(troop->getSoldierId());
    // Sorted by soldierOrderKey(): 30010, 30020 and 40010. The last digit weighs most, so 200201
    // stands before 200102.
    EXPECT_EQ(shown, (std::vector<int32_t>{200101, 200201, 200102}));
    ASSERT_EQ(camp->getSoldierWidgets().size(), 3u);
    EXPECT_EQ(textOf(camp->getSoldierWidgets()[2], "Label_8"), "1,200");
    // Four to a row, 152 apart.
    EXPECT_FLOAT_EQ(camp->getSoldierWidgets()[1]->getPositionX() - camp->getSoldierWidgets()[0]->getPositionX(), 152);

    // A second refresh leaves one set of rows, not two.
    notify("ui_soldier_data_updated");
    EXPECT_EQ(camp->getEffectRows().size(), 2u);
    EXPECT_EQ(camp->getSoldierWidgets().size(), 3u);
    // Counted among the parent's children, for getEffectRows() could hold two rows while widgets
    // of an earlier build were still on the panel. Label_left is what marks an effect row here.
    size_t effectRows = 0;
    for (engine::Node* node : camp->getSoldierWidgets()[0]->getParent()->getChildren()) {
        auto* widget = dynamic_cast<engine::Widget*>(node);
        if (widget && widget->findWidget("Label_left")) ++effectRows;
    }
    EXPECT_EQ(effectRows, 2u);
}

TEST_F(BuildingLayersTest, ACampWithEverySoldierAwayOffersTheBarracksAndItsTapNeedsABarracks) {
    // No barrack data is added, so no soldier is at home and the barracks button takes the place
    // of the soldier widgets.
    city()->addBuilding(building(kCampId, 100500, 1));
    auto* camp = open<NewBuildingAttributeLayer>(kCampId);
    ASSERT_TRUE(camp);
    EXPECT_TRUE(camp->getSoldierWidgets().empty());
    ASSERT_TRUE(camp->getBarracksButton());
    EXPECT_EQ(camp->getBarracksButton()->getTitleText(), tr("B100023"));
    engine::Touch touch(middleOf(camp->getBarracksButton()));
    EXPECT_FALSE(camp->onClick(&touch));
}

TEST_F(BuildingLayersTest, TheInfirmaryWaitsForTheHospitalDataWithItsSpinner) {
    city()->addBuilding(building(kCampId, 100600, 2));
    // Emptied after the building is added and before the panel opens, so that "op" is the one
    // command the opening itself sent.
    socket->takeSent();
    auto* infirmary = open<NewBuildingAttributeLayer>(kCampId);
    ASSERT_TRUE(infirmary);
    EXPECT_EQ(takeCommands(), (std::vector<std::string>{"op"}));
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(infirmary));
    notify("ui_hospital_data_updated");
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(infirmary));
}

// ---- The embassy ---------------------------------------------------------------------------------------------------

TEST_F(BuildingLayersTest, TheEmbassyListsItsAlliesTroopsByIdAgainstItsRoomAndHidesRowsItNoLongerNeeds) {
    constexpr int32_t kEmbassyId = 9;
    city()->addBuilding(building(kEmbassyId, BuildingType::kEmbassy, 3));
    // The embassy's family adds its panel to the building window as the screens are registered.
    ScreenRegistry::getInstance();
    socket->takeSent();
    auto* embassy = open<NewBuildingEmbassyLayer>(kEmbassyId);
    ASSERT_TRUE(embassy);
    EXPECT_EQ(takeCommands(), (std::vector<std::string>{"oe"}));
    EXPECT_TRUE(embassy->isWaiting());
    // While it waits, another refresh asks nothing more.
    embassy->updateBuilding(city()->getBuilding(kEmbassyId));
    EXPECT_TRUE(takeCommands().empty());

    // Plays the server's answer. The reply goes to the data manager first and is then sent along
    // with the notification, so the data is in place when the panel is told of it. soldiers maps a
    // troop id, written as text, to its number, and count over room is what the capacity bar
    // shows.
    const auto answer = [&](int32_t count, int32_t room, ValueMap soldiers) {
        const ValueMap reply{{"reinforcement", count}, {"reinforcement_max", room}, {"soldiers", std::move(soldiers)}};
        AllianceDataManager::getInstance()->addEmbassyData(reply);
        notify(note::kUiGetAllianceReinforceListOk, reply);
        frames(1);
    };
    answer(300, 1000, {{"200301", 100}, {"200101", 150}, {"200201", 50}, {"999999", 7}});
    EXPECT_FALSE(embassy->isWaiting());
    std::vector<int32_t> ids;
    for (const auto& info : embassy->getInfos()) ids.push_back(info.soldierId);
    // A troop type that the tables do not know is left out.
    EXPECT_EQ(ids, (std::vector<int32_t>{200101, 200201, 200301}));
    EXPECT_EQ(textOf(embassy->getCacheItem(1), "Label_4"), "150");
    auto* bar = embassy->getCapacityBar()->findWidget<engine::LoadingBar>("ProgressBar_6");
    ASSERT_TRUE(bar);
    EXPECT_FLOAT_EQ(bar->getPercent(), 30);

    // The list shrinks to one type: its rows past the first troop hide.
    answer(50, 1000, {{"200101", 50}});
    // Rows are kept for reuse: four remain after the list has shrunk to one troop, and those
    // without a troop are hidden instead of removed.
    ASSERT_EQ(embassy->getRows().size(), 4u);
    EXPECT_TRUE(embassy->getRows()[1]->isVisible());
    EXPECT_FALSE(embassy->getRows()[2]->isVisible());
    EXPECT_FALSE(embassy->getRows()[3]->isVisible());

    // Nobody left: the empty texts, every row hidden.
    answer(0, 1000, {});
    EXPECT_TRUE(embassy->getInfos().empty());
    EXPECT_EQ(textOf(embassy->getEmptyPanel(), "Label_1"), tr("141100"));
    EXPECT_TRUE(embassy->getEmptyPanel()->isVisible());
    EXPECT_TRUE(std::ranges::none_of(embassy->getRows(), [](const auto* row) { return row->isVisible(); }));
}

TEST_F(BuildingLayersTest, TheTradeHallListsTheOtherMembersByNameOnlyWhenItsOwnListComes) {
    constexpr int32_t kTradeHallId = 10;
    city()->addBuilding(building(kTradeHallId, BuildingType::kTradeHall, 2));
    ScreenRegistry::getInstance();
    auto* alliances = AllianceDataManager::getInstance();
    alliances->addMemberInfo({{"alliance_id", "a7"}});
    const auto member = [](const std::string& id, const std::string& name) {
        return ValueMap{{"id", id}, {"nickname", name}, {"privilege", 2}, {"head", 1}};
    };
    // The names are out of order and the player's own entry is in the middle, so the expected
    // names show both the sort and the omission. Bob and bob try the rule for case, Ann and Anna
    // the rule for length.
    const ValueVector list{
        member("m1", "bob"),   member("m2", "Bob"),          member(GameUser::getInstance()->getId(), "Me"),
        member("m3", "Alice"), member("m4", "\xC3\x89mile"), member("m5", "Ann"),
        member("m6", "Anna")};
    // A list that another screen asked for does nothing here.
    alliances->addMembers("a7", list);
    socket->takeSent();
    auto* hall = open<BuildingTradeHallLayer>(kTradeHallId);
    ASSERT_TRUE(hall);
    EXPECT_EQ(takeCommands(), (std::vector<std::string>{"gaml"}));
    // The list is already stored, yet the hall stays empty: it waits for the notification that
    // answers its own "gaml".
    EXPECT_TRUE(hall->getMembers().empty());
    notify(note::kUiGetAllianceMemberListOk);
    frames(1);
    std::vector<std::string> names;
    for (const auto& entry : hall->getMembers()) names.push_back(entry->getNickname());
    // The player is left out; a name of a letter beyond ASCII comes first, upper case before lower, the shorter first.
    EXPECT_EQ(names, (std::vector<std::string>{"\xC3\x89mile", "Alice", "Ann", "Anna", "Bob", "bob"}));
    // Once the hall has had its list, further notifications must not change it, neither with the
    // same list again nor after one of a single member.
    const size_t listed = names.size();
    notify(note::kUiGetAllianceMemberListOk);
    frames(1);
    alliances->addMembers("a7", ValueVector{member("m1", "bob")});
    notify(note::kUiGetAllianceMemberListOk);
    frames(1);
    EXPECT_EQ(hall->getMembers().size(), listed);
    // The first member stands under the description's background, not beneath it.
    const engine::Node* glass = nullptr;
    for (engine::Node* child : hall->getChildren()) {
        if (auto* widget = dynamic_cast<engine::Widget*>(child); widget && !glass)
            glass = ui_get_child_widget(widget, "Image_2");
    }
    // The cast serves as the test: a non-null pointer counts as true, so this finds the first
    // child that is a TableView.
    const auto table = std::ranges::find_if(
        hall->getChildren(), [](const engine::Node* child) { return dynamic_cast<const engine::TableView*>(child); });
    ASSERT_TRUE(glass);
    ASSERT_NE(table, hall->getChildren().end());
    // The background's rectangle is brought into world space to be compared with the table's view
    // rectangle. Y grows upwards, so the top of the table, maxY, must not lie above the bottom of
    // the background, minY; half a unit is allowed for rounding.
    const engine::Rect background = glass->getNodeToWorldTransform().apply(engine::Rect({}, glass->getContentSize()));
    EXPECT_LE(dynamic_cast<const engine::TableView*>(table->get())->getViewRect().maxY(), background.minY() + 0.5f);
}

TEST_F(BuildingLayersTest, TheWatchtowerBuildsTenRowsAFrameAndTitlesAMarchByWhatItComesTo) {
    constexpr int32_t kTowerId = 11;
    city()->addBuilding(building(kTowerId, BuildingType::kWatchtower, 5));
    ScreenRegistry::getInstance();
    socket->takeSent();
    auto* tower = open<NewBuildingTowerLayer>(kTowerId);
    ASSERT_TRUE(tower);
    EXPECT_EQ(takeCommands(), (std::vector<std::string>{"ost"}));
    ValueVector list;
    for (int32_t id = 1; id <= 25; ++id) {
        // The marches differ in their target_map_type: id 1 has 10, the others 2. The nickname is
        // the same throughout, so the two titles compared at the end differ by the type and not by
        // the name.
        list.push_back(ValueMap{{"id", id},
                                {"nickname", "Corvin"},
                                {"target_map_type", id == 1 ? 10 : 2},
                                {"status", 1},
                                {"starttime", 0},
                                {"endtime", server_timestamp() + 60'000}});
    }
    BattleDataManager::getInstance()->getSentryAlarmPageData()->fromValueMap(
        {{"list", list}, {"page", 0}, {"per_page_limit", 25}, {"item_count", 25}});
    notify(note::kUiTowerDataUpdated);
    EXPECT_FALSE(tower->isAwaitingTowerData());
    EXPECT_EQ(tower->getMarches().size(), 25u);
    EXPECT_FALSE(tower->getCurrentPanel()->isVisible());
    // The marches are all known at once but their rows are built ten a frame: 10, 20, then the
    // last five.
    std::vector<size_t> built;
    for (int32_t frame = 0; frame < 3; ++frame) {
        frames(1);
        built.push_back(tower->getListView()->getItems().size());
    }
    EXPECT_EQ(built, (std::vector<size_t>{10, 20, 25}));
    EXPECT_EQ(textOf(tower->getListView()->getItem(0), "Label_3"), tr("143000", "Corvin"));
    EXPECT_EQ(textOf(tower->getListView()->getItem(1), "Label_3"), tr("143021"));
}

// ---- The hero hall -------------------------------------------------------------------------------------------------

TEST_F(BuildingLayersTest, HeroesGoByTheirOrderAndOnesWithoutConfigurationLast) {
    const auto& heroes = HeroConfig::getHeroConfigs();
    ASSERT_GE(heroes.size(), 2u);
    std::vector<int32_t> configured;
    for (const auto& [id, row] : heroes) configured.push_back(id);
    // Two ids without configuration stand among two configured ones in reverse. The configured
    // ones change places; the unknown ones go to the end and keep the order they came in, 999999
    // before 888888, so they are not sorted by id.
    std::vector<int32_t> ids{999999, configured[1], 888888, configured[0]};
    NewBuildingHeroHallLayer::sortHeroes(ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{configured[0], configured[1], 999999, 888888}));
}

TEST_F(BuildingLayersTest, TheHeroHallListsTheReleasedHeroesWhenTheServerAnswers) {
    city()->addBuilding(building(8, BuildingType::kHeroHall, 1));
    std::vector<int32_t> released;
    ValueVector ids;
    for (const auto& [id, row] : HeroConfig::getHeroConfigs()) ids.emplace_back(id);
    ConfigManager::getInstance()->setHeroReleaseIds(ids);
    auto* hall = open<NewBuildingHeroHallLayer>(8);
    ASSERT_TRUE(hall);
    // Nothing is listed until "allGeneralBack" arrives, even though the released ids are already
    // set.
    EXPECT_TRUE(hall->getGeneralIds().empty());
    notify("allGeneralBack");
    frames(1);
    EXPECT_EQ(hall->getGeneralIds().size(), ids.size());
    ASSERT_FALSE(hall->getTableView()->getUsedCells().empty());
    // A hero the player has not recruited offers the recruit button.
    auto* card = dynamic_cast<NewBuildingHeroHallCell*>(
        hall->getTableView()->getUsedCells().front()->getChildByTag(TableViewLayer::kRowTag));
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->getRootWidget()->findWidget("Button_red")->isVisible());
    EXPECT_EQ(textOf(card->getRootWidget(), "Label_s"), tr("141008"));
}

// ---- The altar -----------------------------------------------------------------------------------------------------

TEST_F(BuildingLayersTest, TheAltarHidesItsEmptyValuesAndItsBuffBarReadsMilliseconds) {
    city()->addBuilding(building(kAltarId, BuildingType::kAltar, 2));
    // The same level as the altar that stands, for the status of that level is the buff_type by
    // which the altar finds its buff.
    const auto level = BuildingConfig::getBuildingConfig(BuildingType::kAltar, 2);
    ASSERT_TRUE(level);
    // The buff's times are given in seconds, so the server's milliseconds are divided by 1000. The
    // buff runs from 100 seconds ago to 100 seconds ahead: half of its 200 seconds is gone, and
    // the bar stands at 50 percent.
    const int64_t now = server_timestamp() / 1000;
    EffectDataManager::getInstance()->addCityBuffData(
        {{"id", 5}, {"buff_type", level->getStatus()}, {"starttime", now - 100}, {"endtime", now + 100}});
    auto* altar = open<NewBuildingAltarLayer>(kAltarId);
    ASSERT_TRUE(altar);
    engine::Widget* panel = altar->getAltarWidget();
    ASSERT_TRUE(panel);
    // Only value1 has a figure.
    EXPECT_EQ(textOf(panel->findWidget("Panel_3"), "Label_31"), "2");
    EXPECT_EQ(altar->getHiddenRows(), (std::vector<std::string>{"Panel_4", "Panel_5", "Panel_6"}));
    // The rows below close up on "Panel_3".
    EXPECT_FLOAT_EQ(panel->findWidget("Panel_2")->getPositionY(), panel->findWidget("Panel_6")->getPositionY() - 75);

    ASSERT_TRUE(altar->getBuff());
    EXPECT_EQ(textOf(panel, "Label_71"), tr("143507"));
    auto* bar = dynamic_cast<engine::LoadingBar*>(panel->findWidget("ProgressBar_71"));
    ASSERT_TRUE(bar);
    // The tolerance of 2 percent, four seconds of the 200, covers the time that passes while the
    // panel opens.
    EXPECT_NEAR(bar->getPercent(), 50, 2);
}

TEST_F(BuildingLayersTest, AnAltarWithoutABuffShowsAnEmptyBar) {
    city()->addBuilding(building(kAltarId, BuildingType::kAltar, 1));
    auto* altar = open<NewBuildingAltarLayer>(kAltarId);
    ASSERT_TRUE(altar);
    EXPECT_FALSE(altar->getBuff());
    EXPECT_EQ(textOf(altar->getAltarWidget(), "Label_72"), "00:00");
    EXPECT_EQ(textOf(altar->getAltarWidget(), "Label_71"), tr("143506"));
}

// ---- The sheets ----------------------------------------------------------------------------------------------------

TEST_F(BuildingLayersTest, SheetsGoByOrderOpenOrLockedAndOnlyAnOpenOneReportsItsTap) {
    city()->addBuilding(building(kAltarId, BuildingType::kAltar, 3));
    // Sheet 71 needs building 100000 at level 10 and sheet 72 building 101600 at level 5. 72 has
    // the lower order and so stands first, though it is the locked one.
    BuildingSheetConfig::table().add({{"id", 71},
                                      {"building", BuildingType::kAltar},
                                      {"name", "143501"},
                                      {"order", 2},
                                      {"req_building", "100000;10"}});
    BuildingSheetConfig::table().add({{"id", 72},
                                      {"building", BuildingType::kAltar},
                                      {"name", "143502"},
                                      {"order", 1},
                                      {"req_building", "101600;5"}});
    // Order 0 would put this sheet first, but it belongs to the war hall, so the altar's list must
    // leave it out. It is released like the other two, so its building is the reason.
    BuildingSheetConfig::table().add({{"id", 73}, {"building", BuildingType::kWarHall}, {"order", 0}});
    ConfigManager::getInstance()->setBuildingSheetReleaseIds({71, 72, 73});

    auto* sheets = add(BuildingSheetScrollLayer::create(100, 150, kAltarId));
    ASSERT_TRUE(sheets);
    sheets->updateInfos(100, 150, kAltarId);
    ASSERT_EQ(sheets->getCellInfos().size(), 2u);
    EXPECT_EQ(sheets->getCellInfos()[0]->getSheetId(), 72);
    // The figure is the level that stands, not the one required: sheet 72 asks for 5 and reads 3,
    // the altar's level here. As 3 is below 5 it is locked, while 10 against 10 opens sheet 71.
    EXPECT_EQ(sheets->getCellInfos()[0]->getLevel(), 3);
    EXPECT_EQ(sheets->getCellInfos()[1]->getLevel(), 10);
    frames(1);

    std::vector<int32_t> opened;
    sheets->onSheetClicked = [&](int32_t id) { opened.push_back(id); };
    for (engine::TableViewCell* cell : sheets->getTableView()->getUsedCells()) {
        auto* row = dynamic_cast<SheetCell*>(cell->getChildByTag(TableViewLayer::kRowTag));
        ASSERT_TRUE(row);
        engine::Touch touch(middleOf(row->getRootWidget()));
        // A locked row and the list both take the tap and return true; what sets the open sheet
        // apart is that onSheetClicked is called with its id.
        EXPECT_TRUE(row->onClick(&touch));
        EXPECT_TRUE(sheets->onClick(&touch));
        const bool locked = row->getData()->getSheetId() == 72;
        EXPECT_EQ(row->getRootWidget()->findWidget("Label_8")->isVisible(), locked);
    }
    EXPECT_EQ(opened, (std::vector<int32_t>{71}));
}

// ---- The war hall --------------------------------------------------------------------------------------------------

TEST_F(BuildingLayersTest, WithoutAnAllianceTheWarHallAsksForTheDefenceAndARefusalLiftsTheMask) {
    city()->addBuilding(building(kWarHallId, BuildingType::kWarHall, 1));
    socket->takeSent();
    auto* hall = open<BuildingWarHallLayer>(kWarHallId);
    ASSERT_TRUE(hall);
    ASSERT_TRUE(hall->getJoinWindow());
    EXPECT_EQ(hall->getCurrentTag(), WarTag::kDefense);
    const auto sent = socket->takeSent();
    // At least two requests go out, and the war list must be the first. Page 1 and war_tag 1 ask
    // for the defence list, the tab on which a player without an alliance starts.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0].getCommand(), "gawl");
    EXPECT_EQ(sent[0].getParams().at("page").asInt(), 1);
    EXPECT_EQ(sent[0].getParams().at("war_tag").asInt(), 1);
    EXPECT_TRUE(hall->getMaskLayer()->isVisible());
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(hall));

    // A refused request leaves no spinner over the panel.
    notify("logic_error_message", {{"cmd", "egawl"}, {"errorcode", 1}});
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(hall));
    EXPECT_FALSE(hall->getMaskLayer()->isVisible());

    // A second showing keeps the one join window.
    JoinAllianceWindowWidget* window = hall->getJoinWindow();
    hall->updateBuilding(city()->getBuilding(kWarHallId));
    EXPECT_EQ(hall->getJoinWindow(), window);
    // getJoinWindow() could give the same pointer even if a second window had been added over it,
    // so the children are counted too.
    size_t windows = 0;
    for (engine::Node* child : hall->getChildren()) windows += dynamic_cast<JoinAllianceWindowWidget*>(child) ? 1 : 0;
    EXPECT_EQ(windows, 1u);
}

TEST_F(BuildingLayersTest, ATabAskedForWhileTheOtherListIsOnItsWayWaitsForItsOwnList) {
    city()->addBuilding(building(kWarHallId, BuildingType::kWarHall, 1));
    auto* hall = open<BuildingWarHallLayer>(kWarHallId);
    ASSERT_TRUE(hall);
    // Drops the requests of the opening, among them the one for the defence list, whose answer is
    // still outstanding.
    socket->takeSent();

    // The defence list is on its way when the player turns to the attack.
    hall->onTabClicked(WarTag::kAttack);
    const auto sent = socket->takeSent();
    ASSERT_GE(sent.size(), 1u);
    // Attack is war_tag 0 and defence 1; the reply carries the tag back, which tells the two
    // lists' answers apart.
    EXPECT_EQ(sent[0].getParams().at("war_tag").asInt(), 0);

    // The defence list's answer is not the attack list's: the spinner and the mask stay.
    test::receive("egawl", R"({"alliance_war_list":[],"page":1,"war_tag":1})");
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(hall));
    EXPECT_TRUE(hall->getMaskLayer()->isVisible());

    test::receive("egawl", R"({"alliance_war_list":[],"page":0,"war_tag":0})");
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(hall));
    EXPECT_FALSE(hall->getMaskLayer()->isVisible());
}

TEST_F(BuildingLayersTest, TheJoinWindowShowsTheFirstJoinGiftOnlyToWhoHasNeverJoinedAndItsButtonOpensTheAlliances) {
    auto* window = add(JoinAllianceWindowWidget::create());
    ASSERT_TRUE(window);
    engine::Widget* benefits = window->getRootWidget()->findWidget("Panel_t4");
    EXPECT_TRUE(benefits->findWidget("Image_78")->isVisible());
    EXPECT_EQ(textOf(benefits, "Label_1"), tr("136401"));
    int32_t opened = 0;
    window->updateWindow([&] { ++opened; });
    engine::Touch touch(middleOf(benefits->findWidget("Button_8")));
    EXPECT_TRUE(window->onClick(&touch));
    EXPECT_EQ(opened, 1);
}

// ---- The construction list -----------------------------------------------------------------------------------------

TEST_F(BuildingLayersTest, TheConstructionListPutsTheBuildableFirstAndLeavesOutWhatReachedItsCount) {
    // Each case is one city. A headquartersLevel of 0 means that no headquarters is added, which
    // locks the items listed.
    struct Case {
        const char* name;
        int32_t headquartersLevel;
        /// Four camps are as many as a city may hold.
        bool campsBuilt;
        bool locked;
    };
    for (const Case& c : {Case{"with the headquarters", 10, false, false}, Case{"without it", 0, false, true},
                          Case{"with four camps", 10, true, false}}) {
        SCOPED_TRACE(c.name);
        // Wipes the buildings of the case before, so each case counts its own camps and
        // headquarters alone.
        city()->resetAllData();
        if (c.headquartersLevel) city()->addBuilding(building(kHeadquartersId, 100000, c.headquartersLevel));
        // campsBuilt is part of the loop's condition, so nothing is added when it is false;
        // otherwise ids 31 to 34 are filled.
        for (int32_t id = kCampId; c.campsBuilt && id < kCampId + 4; ++id) city()->addBuilding(building(id, 100500, 1));
        auto* list = add(BuildingConstructionListLayer::create());
        ASSERT_TRUE(list);
        list->updateBuildingItems(kSoldierPlot);
        BuildingConstructionItemsLayer* items = list->getItemsLayer();
        ASSERT_TRUE(items && items->getTipWidget());
        std::vector<int32_t> types;
        for (const auto& entry : items->getBuildingItems()) {
            types.push_back(entry.type);
            EXPECT_EQ(entry.item->findWidget("Label_6")->isVisible(), c.locked) << entry.type;
            EXPECT_EQ(BuildingConstructionItemsLayer::isBuidingUnlocked(entry.type), !c.locked);
        }
        // Four camps, type 100500, are the full number, so that type is missing while the other
        // two stay. A missing headquarters locks the types but does not take them off the list.
        const std::vector<int32_t> expected =
            c.campsBuilt ? std::vector<int32_t>{100600, 100900} : std::vector<int32_t>{100500, 100600, 100900};
        EXPECT_EQ(types, expected);
        // Items stack down from the tip without gaps.
        for (size_t i = 1; i < items->getBuildingItems().size(); ++i) {
            // Positions are the items' lower edges: the y of an item plus its height has to meet
            // the y of the one above it.
            const engine::Widget* above = items->getBuildingItems()[i - 1].item;
            EXPECT_FLOAT_EQ(items->getBuildingItems()[i].item->getPositionY() +
                                items->getBuildingItems()[i].item->getContentSize().height,
                            above->getPositionY());
        }
        list->removeFromParent();
    }
}

// ---- The gold mine's information -----------------------------------------------------------------------------------

TEST_F(BuildingLayersTest, TheGoldMineInformationIsBuiltFiveFramesLaterAndARebuildReplacesItsBlocks) {
    auto* info = add(GoldMineBuildScrollLayer::create());
    ASSERT_TRUE(info);
    info->refreshView(0);
    EXPECT_FALSE(info->isRefreshPending());
    info->refreshView(102600);
    // The child tagged 33567 is there while the build is pending and gone once the blocks stand.
    EXPECT_TRUE(info->getChildByTag(33567));
    // The delay is checked from both sides: four frames after the call there are no blocks, and
    // the fifth brings them.
    frames(4);
    EXPECT_TRUE(info->getBlocks().empty());
    frames(1);
    EXPECT_FALSE(info->isRefreshPending());
    EXPECT_FALSE(info->getChildByTag(33567));
    const size_t blocks = info->getBlocks().size();
    EXPECT_GE(blocks, 2u);
    EXPECT_EQ(textOf(info->getBlocks()[0], "Label_top"), tr("144201"));

    info->refreshView(102600);
    frames(1);
    EXPECT_EQ(info->getBlocks().size(), blocks);
    // Counts the widgets under the blocks' parent, since getBlocks() alone would not show blocks
    // of the first build left behind on the panel.
    size_t children = 0;
    for (engine::Node* child : info->getBlocks()[0]->getParent()->getChildren()) {
        children += dynamic_cast<engine::Widget*>(child) ? 1 : 0;
    }
    EXPECT_EQ(children, blocks);
}

}  // namespace
