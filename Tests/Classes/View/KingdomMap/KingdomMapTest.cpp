/*
 * Tests the map of one kingdom and the map of all kingdoms without a server, by filling the shared
 * config and world data and looking at the pictures, pins and commands that result. For the
 * kingdom map that means turning tiles into picture points and back, choosing the picture, and
 * building pins from bookmarks, wonders and the player's switches. For the kingdoms map it means
 * which icons and cards are drawn and when the list may be asked for again. A kingdom needs a
 * config row, and data has to be in place before a map is shown, since showing it reads them.
 */
#include <set>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/World/WonderBattleConfig.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/KingdomRecords.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/KingdomMap/KingdomMapLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/ServerMap/ServerMapGoInputWidget.h"
#include "Classes/View/ServerMap/ServerMapGoWindow.h"
#include "Classes/View/ServerMap/ServerMapLayer.h"
#include "Classes/View/World/WorldMapLayer.h"
#include "Engine/Scene/Events.h"
#include "Engine/Scene/Sprite.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"
#include "Tests/Game/GameTest.h"

namespace {

using engine::Vec2;

constexpr int32_t kKingdomMapHome = 1;
// Milliseconds in a day: 24 x 3600 x 1000. The age texts below are worked out from times in this
// unit.
constexpr int64_t kDay = 86400000;

/// The kingdom map, opened round a tile as the world view gives it.
using OpenedKingdomMap = KingdomMapLayer;

class KingdomMapTest : public test::GameTest {
protected:
    // Every test starts as a player of kingdom 1 with no kingdom rows, so a test has to add even
    // its own kingdom's row if it needs one. The destructor clears the rows again because they are
    // held statically and would reach the next test.
    KingdomMapTest() {
        GameUser::getInstance()->setWorldServerId(kKingdomMapHome);
        BattleServerConfig::resetBattleServerConfig();
    }
    ~KingdomMapTest() override { BattleServerConfig::resetBattleServerConfig(); }

    // Adding a row for an id that is already there changes that kingdom, which a test below uses
    // to turn its own kingdom into a battle one. The shown number may differ from the id. The
    // position follows the id, so lower ids come first by either.
    static void addServer(int32_t id, int32_t isBattle, int32_t shown) {
        BattleServerConfig::addBattleServerConfig({{"id", id},
                                                   {"is_battle", isBattle},
                                                   {"show_server_id", shown},
                                                   {"position_y", id},
                                                   {"icon", "server_kingdom"},
                                                   {"icon_invasion", "server_kingdom_invasion"}});
    }

    /// The pictures of the pins, by the tile each stands for.
    static std::multiset<std::string> pinPictures(const KingdomMapLayer& map) {
        // A multiset, because several pins may share a picture and the tests count them. The tile
        // ids are dropped here, so a check on a certain tile has to go to getPins() itself.
        std::multiset<std::string> pictures;
        for (const auto& [id, pin] : map.getPins()) pictures.insert(pin->getSpriteFrame()->getName());
        return pictures;
    }
};

TEST_F(KingdomMapTest, MapsTheCornersOfTheKingdomOntoThePictureAndBack) {
    // The tiles run from (0, 0) to (511, 1023) and the picture's y falls as the row grows. For
    // tile (256, 512), x is 65 + 985 x 256 / 511, about 558.47, and y is 1580 - 1498 x 512 / 1023,
    // about 830.27.
    const struct {
        Vec2 tile;
        Vec2 point;
    } cases[] = {{{0, 0}, {65, 1580}}, {{511, 1023}, {1050, 82}}, {{256, 512}, {558.47f, 830.27f}}};
    for (const auto& [tile, point] : cases) {
        const Vec2 mapped = KingdomMapLayer::getKingdomMapPosition(tile);
        EXPECT_NEAR(mapped.x, point.x, 0.01f) << tile.x << "," << tile.y;
        EXPECT_NEAR(mapped.y, point.y, 0.01f) << tile.x << "," << tile.y;
    }
    EXPECT_EQ(KingdomMapLayer::getMapPosition({65, 1580}), Vec2(0, 0));
    // Each part is cut toward zero before the row is turned round.
    EXPECT_EQ(KingdomMapLayer::getMapPosition({66, 1579}), Vec2(0, 1));
}

TEST_F(KingdomMapTest, WithoutTheWorldViewTheMapIsNotLaidOut) {
    KingdomMapLayer* map = KingdomMapLayer::create();
    ASSERT_NE(map, nullptr);
    map->showKingdomMap();
    // Reading the faults also takes them out of the log, so the expected one is used up here.
    // There has to be exactly one, and it has to name showKingdomMap.
    EXPECT_THAT(log.takeFaults(), testing::ElementsAre(testing::HasSubstr("showKingdomMap")));
    EXPECT_EQ(map->getMapSprite(), nullptr);
    EXPECT_TRUE(map->getPins().empty());
}

// The kingdom map asked for while the world view is still loading its pictures, as a quick player does, opens around
// the player's city and not on nothing.
using KingdomMapSceneTest = test::GameViewTest;

TEST_F(KingdomMapSceneTest, BeforeTheWorldViewHasItsTilesTheMapOpensAroundTheCity) {
    auto village = GameUser::getInstance()->getVillage();
    ASSERT_NE(village, nullptr);
    // The city is placed before the scene is made, because it is the tile that the map must fall
    // back on.
    village->setX(100);
    village->setY(100);
    MainScene* main = add(MainScene::create());
    auto* world = dynamic_cast<WorldMapLayer*>(main->getWorldMapLayer());
    ASSERT_NE(world, nullptr);
    // Confirms the state under test: no frame has run since the scene was made, so the world view
    // has no background yet. Running frames before this line could let it load and make the test
    // pointless.
    ASSERT_EQ(world->getBackgroundLayer(), nullptr);
    KingdomMapLayer* map = add(KingdomMapLayer::create());
    map->showKingdomMap();
    EXPECT_THAT(log.takeFaults(), testing::IsEmpty());
    ASSERT_NE(map->getMapSprite(), nullptr);
    EXPECT_EQ(map->getCenterPosition(), KingdomMapLayer::getKingdomMapPosition({100, 100}));
}

TEST_F(KingdomMapTest, ChoosesThePictureByTheKindOfKingdom) {
    OpenedKingdomMap* map = OpenedKingdomMap::create();
    addServer(kKingdomMapHome, 0, 1);
    map->showKingdomMapAround({256, 512});
    ASSERT_NE(map->getMapSprite(), nullptr);
    EXPECT_EQ(map->getMapSprite()->getDataId(), "worldmap");
    EXPECT_NE(map->getMapSprite()->getTexture(), nullptr);
    // Column 256 maps to 558.47, so the map is centred on the tile it was opened around and not on
    // the picture's middle.
    EXPECT_NEAR(map->getCenterPosition().x, 558.47f, 0.01f);

    addServer(kKingdomMapHome, 1, 1);
    // The kind of kingdom is read when the map is laid out, so the changed row shows after another
    // init and not by itself.
    map->initKingdomMap();
    EXPECT_EQ(map->getMapSprite()->getDataId(), "battlemap");
}

TEST_F(KingdomMapTest, PinsFollowTheirSwitchesAndMembersComeBeforeFavourites) {
    OpenedKingdomMap* map = OpenedKingdomMap::create();
    addServer(kKingdomMapHome, 0, 1);
    // Three bookmarks lie in kingdom 1, each of a different type and so with its own picture. The
    // fourth is in kingdom 3 and must never become a pin here.
    WorldDataManager::getInstance()->addTileMapBookmarks(json(R"({"map_favorite": {"bookmarks": [
        {"type": 1, "server_id": 1, "x": 10, "y": 20}, {"type": 3, "server_id": 1, "x": 30, "y": 40},
        {"type": 2, "server_id": 1, "x": 50, "y": 60}, {"type": 1, "server_id": 3, "x": 70, "y": 80}]}})"));
    LocalDataManager::getInstance()->setShowMiniMapFav(0);

    map->showKingdomMapAround({256, 512});
    // No alliance: the own city only, and favourites are off by default.
    for (const auto& [id, pin] : map->getPins()) EXPECT_EQ(pin->getLocalZOrder(), INT_MAX);
    EXPECT_LE(map->getPins().size(), 1U);

    notify(note::kUiPinTypeToggled, {{"type", KingdomMapLayer::kPinFavourite}, {"isOn", true}});
    std::multiset<std::string> pictures = pinPictures(*map);
    EXPECT_EQ(pictures.count("world_map_new_056.png"), 1U);
    EXPECT_EQ(pictures.count("world_map_new_058.png"), 1U);
    EXPECT_EQ(pictures.count("world_map_new_057.png"), 1U);  // another kingdom's bookmark is left out

    // With the own city switched off, exactly the three favourites are left. The same count after
    // the empty notification shows that it toggled nothing.
    notify(note::kUiPinTypeToggled, {{"type", KingdomMapLayer::kPinSelf}, {"isOn", false}});
    notify(note::kUiPinTypeToggled);  // no payload: nothing changes
    EXPECT_EQ(map->getPins().size(), 3U);
    // A toggle outlives the next show.
    map->showKingdomMapAround({100, 100});
    // Shown again around another tile, the map keeps the switches as the player left them instead
    // of going back to the defaults.
    EXPECT_FALSE(map->isPinShown(KingdomMapLayer::kPinSelf));
    EXPECT_EQ(map->getPins().size(), 3U);
}

TEST_F(KingdomMapTest, WondersOfABattleKingdomPassTheFilterAndNeedAWholeCoordinate) {
    OpenedKingdomMap* map = OpenedKingdomMap::create();
    addServer(kKingdomMapHome, 1, 1);
    // Each row tests one rule. Wonder 3 is left out for its status of 1, wonder 4 because "12" has
    // just one part, and wonder 5 for its level of 4. Wonders 1, 2 and 6 remain, one each of
    // levels 1, 2 and 3, so each picture is expected once.
    const struct {
        int32_t id;
        int32_t level;
        const char* coordinate;
        int32_t status;
    } wonders[] = {{1, 1, "100;100", 3}, {2, 2, "200;200", 3}, {3, 2, "202;204", 1},
                   {4, 3, "12", 3},      {5, 4, "300;300", 3}, {6, 3, "310;320", 3}};
    ValueVector infos;
    for (const auto& [id, level, coordinate, status] : wonders) {
        // The place and level come from the config and the status from the world data. The two are
        // joined by wonder_id, so both have to be added for a wonder to get a pin.
        WonderBattleConfig::addWonderBattleConfig({{"id", id}, {"level", level}, {"coordinate", coordinate}}, true);
        infos.push_back(Value(ValueMap{{"id", id}, {"wonder_id", id}, {"status", status}}));
    }
    WorldDataManager::getInstance()->addWonderInfoDatas(infos);
    WorldDataManager::getInstance()->currentMapServerId = kKingdomMapHome;

    LocalDataManager::getInstance()->setWonderShowMiniMap("1111");
    map->showKingdomMapAround({256, 512});
    std::multiset<std::string> pictures = pinPictures(*map);
    // Level 1, the level-2 wonder of status 3 and the whole level-3 one; "12" and level 4 get none.
    EXPECT_EQ(pictures.count("world_map_new_080.png"), 1U);
    EXPECT_EQ(pictures.count("world_map_new_081.png"), 1U);
    EXPECT_EQ(pictures.count("world_map_new_082.png"), 1U);
    // The picture count alone would not tell which level-3 wonder was drawn. Looking up the tile
    // shows that it is the one with both parts of its coordinate.
    EXPECT_TRUE(map->getPins().contains(TileData::generateId({310, 320, kKingdomMapHome})));

    // One switch for each level, starting from the left: with the first at 0 the level-1 pin goes
    // and the level-2 one stays.
    LocalDataManager::getInstance()->setWonderShowMiniMap("0111");
    map->updateMapPins();
    pictures = pinPictures(*map);
    EXPECT_EQ(pictures.count("world_map_new_080.png"), 0U);
    EXPECT_EQ(pictures.count("world_map_new_081.png"), 1U);
}

TEST_F(KingdomMapTest, ABookmarkedWonderKeepsOnePinThroughRebuilds) {
    OpenedKingdomMap* map = OpenedKingdomMap::create();
    addServer(kKingdomMapHome, 1, 1);
    WonderBattleConfig::addWonderBattleConfig({{"id", 1}, {"level", 1}, {"coordinate", "100;100"}}, true);
    WorldDataManager::getInstance()->addWonderInfoDatas({Value(ValueMap{{"id", 1}, {"wonder_id", 1}, {"status", 3}})});
    WorldDataManager::getInstance()->currentMapServerId = kKingdomMapHome;
    WorldDataManager::getInstance()->addTileMapBookmarks(json(R"({"map_favorite": {"bookmarks": [
        {"type": 1, "server_id": 1, "x": 100, "y": 100}]}})"));
    LocalDataManager::getInstance()->setShowMiniMapFav(1);
    LocalDataManager::getInstance()->setWonderShowMiniMap("1111");
    const int64_t tile = TileData::generateId({100, 100, kKingdomMapHome});
    // Counts the nodes really drawn in the scroll view. The pin map is keyed by tile and can hold
    // one entry for a tile at most, so it would hide a second or left-over sprite.
    const auto drawnAtTile = [&] {
        size_t drawn = 0;
        for (const engine::Node* node : map->getScrollView()->getContainer()->getChildren()) {
            drawn += node->getDataIndex() == tile ? 1 : 0;
        }
        return drawn;
    };
    map->showKingdomMapAround({256, 512});
    // Repeated because a pin that is not removed on a rebuild would add up: the count would then
    // grow with each round.
    for (int32_t round = 0; round < 3; ++round) {
        map->updateMapPins();
        EXPECT_EQ(drawnAtTile(), 1U) << round;
    }
    // The favourite came first and keeps the tile.
    EXPECT_EQ(map->getPins().at(tile)->getSpriteFrame()->getName(), "world_map_new_056.png");
}

TEST_F(KingdomMapTest, TheRoyalCastleTakesTheTapsOnIt) {
    OpenedKingdomMap* map = OpenedKingdomMap::create();
    addServer(kKingdomMapHome, 0, 1);
    map->showKingdomMapAround({256, 512});
    // As the opening zoom leaves it.
    map->stopAllActions();
    map->setScale(1.0f);
    const auto touchAt = [&](Vec2 point) { return engine::Touch(map->getMapSprite()->convertToWorldSpace(point)); };
    engine::Touch castle = touchAt({600, 800});
    engine::Touch field = touchAt({300, 300});
    EXPECT_TRUE(map->isInKingdomArea(&castle));
    EXPECT_FALSE(map->isInKingdomArea(&field));
    // A null touch counts as outside the castle and must not crash.
    EXPECT_FALSE(map->isInKingdomArea(nullptr));
    EXPECT_FALSE(map->onClick(&castle));
}

// --- The map of kingdoms.

class ServerMapTest : public KingdomMapTest {
protected:
    // Takes the bare JSON array and wraps it in the object that the world data expects under
    // "list".
    static void addServerData(const std::string& list) {
        WorldDataManager::getInstance()->addWorldServerData(json(R"({"list": )" + list + "}"));
    }
};

TEST_F(ServerMapTest, TellsTheAgeOfAKingdom) {
    const int64_t now = 1000 * kDay;
    // Months count 30 days and twelve of them make a year: 400 days are 360 + 30 + 10, so 1 year,
    // 1 month and 10 days. In the same way 45 days are 1 month and 15 days.
    EXPECT_EQ(ServerMapLayer::kingdomAgeText(now, now - 400 * kDay), tr("302614", "1", "1", "10"));
    EXPECT_EQ(ServerMapLayer::kingdomAgeText(now, now - 45 * kDay), tr("302613", "1", "15"));
    // Less than a whole day is shown as 1 day and not as 0.
    EXPECT_EQ(ServerMapLayer::kingdomAgeText(now, now - 3 * 3600000), tr("302612", "1"));
}

TEST_F(ServerMapTest, AKingWithoutAllianceNameShowsABlank) {
    // Without the name the tag is dropped too: "OAK" does not appear, and the line gets a single
    // space in its place.
    EXPECT_EQ(ServerMapLayer::kingLineText("302603", "OAK", ""), tr("302603", " "));
    EXPECT_EQ(ServerMapLayer::kingLineText("302603", "OAK", "Oakshield"), tr("302603", "(OAK)Oakshield"));
}

TEST_F(ServerMapTest, OneKingdomGivesTwoBackgroundTilesEachWay) {
    addServer(kKingdomMapHome, 0, 1);
    addServerData(R"([{"id": 1, "activate_status": 1}])");
    ServerMapLayer* map = ServerMapLayer::create();
    map->showServerMap();
    // The whole map is two tiles each way, so one tile measures 640 by 1136 and four of them fill
    // the background.
    EXPECT_EQ(map->getMapSize(), engine::Size(1280, 2272));
    EXPECT_EQ(map->getBackgroundNode()->getChildrenCount(), 4U);
    EXPECT_EQ(map->getServerIcons().size(), 1U);
    EXPECT_EQ(map->getServerWidgets().size(), 1U);
    EXPECT_EQ(takeCommands(), std::vector<std::string>{"gsl"});
}

TEST_F(ServerMapTest, DrawsOnlyKingdomsWithDataAndARowAndCardsOnlyForOpenOnes) {
    addServer(kKingdomMapHome, 0, 1);
    addServer(3, 0, 3);
    // Together with the data below this covers every mismatch. Kingdom 9 has a row but no data and
    // kingdom 5 has data but no row, so neither gets an icon. Kingdoms 1 and 3 have both, and as 3
    // is not activated, just kingdom 1 gets a card.
    addServer(9, 1, 9);  // a row without data
    addServerData(R"([{"id": 1, "activate_status": 1}, {"id": 3, "activate_status": 0, "kingdom_status": 1},
                      {"id": 5, "activate_status": 1}])");
    ServerMapLayer* map = ServerMapLayer::create();
    map->showServerMap();
    ASSERT_EQ(map->getServerIcons().size(), 2U);
    EXPECT_EQ(map->getServerWidgets().size(), 1U);
    // The hostile kingdom pulses red.
    for (engine::Sprite* icon : map->getServerIcons()) {
        // An icon's tag is its kingdom's id. The comparison works both ways: kingdom 3 must have
        // the highlight, and the other icon must not.
        EXPECT_EQ(icon->getChildByTag(ServerMapLayer::kRedHighlightTag) != nullptr, icon->getTag() == 3);
    }
}

TEST_F(ServerMapTest, AWaitThatEndsWithoutAReplyOrAHiddenMapLetsTheMapAskAgain) {
    addServer(kKingdomMapHome, 0, 1);
    addServerData(R"([{"id": 1, "activate_status": 1}])");
    ServerMapLayer* map = ServerMapLayer::create();
    map->showServerMap();
    map->showServerMap();  // a second show while waiting asks nothing
    EXPECT_EQ(takeCommands(), std::vector<std::string>{"gsl"});
    // Another request's refusal is not the list's.
    notify("logic_error_message", {{"cmd", "egzi"}});
    EXPECT_TRUE(map->isListPending());
    map->showServerMap();
    EXPECT_THAT(takeCommands(), testing::IsEmpty());

    // Hiding the map gives up the wait, so a reply that never comes cannot keep the list from
    // being asked for when the map is shown again.
    map->onHide();
    EXPECT_FALSE(map->isListPending());
    map->showServerMap();
    EXPECT_EQ(takeCommands(), std::vector<std::string>{"gsl"});

    // A refused list is over too: the next show asks again.
    notify("logic_error_message", {{"cmd", "egsl"}});
    // The refusal names the reply "egsl" that belongs to the request "gsl". The "egzi" above had
    // the same form but was another request's, and it left the wait in place.
    EXPECT_FALSE(map->isListPending());
    map->showServerMap();
    EXPECT_EQ(takeCommands(), std::vector<std::string>{"gsl"});
}

TEST_F(ServerMapTest, WithoutItsOwnRowTheMapStaysWhereItIs) {
    addServer(3, 0, 3);
    addServerData(R"([{"id": 3, "activate_status": 1}])");
    ServerMapLayer* map = ServerMapLayer::create();
    map->showServerMap();
    const Vec2 offset = map->getScrollView()->getContentOffset();
    // Kingdom 1 has neither a row nor data here, so there is no icon to move to. The offset is
    // compared with the one from before the call.
    map->moveToSelf();
    EXPECT_EQ(map->getScrollView()->getContentOffset(), offset);
}

TEST_F(ServerMapTest, TheGoWindowFindsTheFirstKingdomOfTheShownNumber) {
    addServer(7, 0, 105);
    addServer(5, 0, 105);
    addServer(3, 0, 0);
    // Kingdoms 7 and 5 both show 105. The answer is 5 although 7 was added first, so the order of
    // adding does not decide. The search goes by the shown number but returns the id.
    EXPECT_EQ(ServerMapGoWindow::findServer("105"), 5);
    EXPECT_EQ(ServerMapGoWindow::findServer("104"), std::nullopt);
    // Text that is no number reads as 0.
    EXPECT_EQ(ServerMapGoWindow::findServer("abc"), 3);
}

TEST_F(ServerMapTest, TheGoWindowStartsWithTheOwnKingdomNumber) {
    addServer(kKingdomMapHome, 0, 42);
    ServerMapGoWindow* window = ServerMapGoWindow::create();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->getInputWidget(), nullptr);
    // The number offered is the shown one, 42, and not the kingdom's id of 1, in keeping with what
    // findServer looks for.
    EXPECT_EQ(window->getInputWidget()->getText(), "42");
    EXPECT_EQ(window->getInputWidget()->getEditBox()->getInputMode(), engine::EditBox::InputMode::Numeric);
}

}  // namespace
