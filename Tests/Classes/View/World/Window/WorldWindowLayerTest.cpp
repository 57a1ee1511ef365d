/*
 * Drives the layer that holds the world map's windows inside a real main scene in world mode. The
 * fixture enters the world and fetches the layer from WorldController; tests then store marches or
 * tiles, open windows by call or by notification, and send taps and frames through the scene. The
 * window on show is the layer's child with kWindowTag, while requests to the server are read with
 * takeCommands. The last tests follow windows that open on the popup layers instead.
 */
#include "Classes/View/World/Window/WorldWindowLayer.h"

#include <gmock/gmock.h>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Alliance/AllianceWarData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/World/Background/WorldMapBackgroundLayer.h"
#include "Classes/View/World/Window/WorldPlayerMarchWindow.h"
#include "Classes/View/World/Window/WorldReinforceWindow.h"
#include "Classes/View/World/Window/WorldSelfMarchWindow.h"
#include "Classes/View/World/Window/WorldWarZoneWindows.h"
#include "Classes/View/World/WorldMapLayer.h"
#include "Engine/Render/TextureCache.h"
#include "Tests/Classes/Controller/ControllerTest.h"

namespace {

using engine::Vec3;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

constexpr int32_t kLayerHome = 1;
constexpr int32_t kLayerBattleServer = 9;
// The user's id is text and has nothing to do with the battle server's number, though both are 9.
constexpr const char* kLayerMe = "9";

/// The player's march or another lord's, as the server describes it.
struct LayerMarch {
    std::string uid = kLayerMe;
    int32_t id = 1;
    int32_t type = 4;
    // Milliseconds before the current server time.
    int64_t startedAgo = 10'000;
    // Milliseconds from now; a negative value describes a march that is already over.
    int64_t endsIn = 60'000;
    // With 0 the layer refuses to open a march window; with 1 it opens one.
    int32_t status = 1;
};

class WorldWindowLayerTest : public test::ControllerTest {
protected:
    WorldWindowLayerTest() {
        // The real layers are registered, and the user's home server set, before the switch to
        // world mode, so that the world is entered with them in place.
        SceneLayerFactory<SceneWorldWindows>::use<WorldWindowLayer>();
        SceneLayerFactory<SceneWorldMap>::use<WorldMapLayer>();
        GameUser::getInstance()->setId(kLayerMe);
        GameUser::getInstance()->setWorldServerId(kLayerHome);
        BattleServerConfig::addBattleServerConfig({{"id", kLayerHome}, {"is_battle", 0}});
        main->switchToWorldMode({100, 200, kLayerHome});
        // Entering the world starts texture loads; waiting for them and running a few frames lets
        // the scene settle before the layer is fetched.
        engine::TextureCache::getInstance()->waitForAsyncLoads();
        frames(3);
        windows = WorldController::getInstance()->getWorldWindowLayer();
        // Throws away the commands sent while the world opened, so that a test sees only those it
        // causes itself.
        takeCommands();
    }

    // Turns the relative times into absolute ones at the moment of the call: with the defaults the
    // march started 10 seconds ago and ends 60 seconds from now. The route stays on the home
    // server, and the nickname is derived from the uid, such as "Lord9".
    static ValueMap json(const LayerMarch& spec) {
        const int64_t now = server_timestamp();
        return {{"uid", spec.uid},
                {"id", spec.id},
                {"march_type", spec.type},
                {"status", spec.status},
                {"starttime", now - spec.startedAgo},
                {"endtime", now + spec.endsIn},
                {"startX", 100},
                {"startY", 200},
                {"endX", 120},
                {"endY", 200},
                {"from_server", kLayerHome},
                {"to_server", kLayerHome},
                {"nickname", "Lord" + spec.uid},
                {"alliance_shortname", "OAK"}};
    }
    // Stores the march with GameUser, as the player's own. Marches of other lords go into
    // WorldDataManager in the tests below, and are opened by a global id instead of the plain one.
    std::shared_ptr<MarchQueue> own(const LayerMarch& spec) {
        GameUser::getInstance()->addMarchQueue(json(spec));
        return GameUser::getInstance()->getMarchQueue(spec.id);
    }
    static void tileAt(int32_t x, int32_t y, int32_t type, const std::string& owner = "42") {
        WorldDataManager::getInstance()->addTileDatas({{"map_data", ValueVector{ValueMap{{"x", x},
                                                                                         {"y", y},
                                                                                         {"server_id", kLayerHome},
                                                                                         {"type", type},
                                                                                         {"occupied", owner},
                                                                                         {"reinforce", 0},
                                                                                         {"reinforce_max", 1500}}}}});
    }
    // Finds the window by its tag, so the mask and the busy mark, which are children of the layer
    // too, are not taken for one. Null means that no window is open.
    engine::Node* shown() const { return windows ? windows->getChildByTag(WorldWindowLayer::kWindowTag) : nullptr; }
    /// A point of the window, in the world, by shares of its size from its lower-left corner.
    engine::Vec2 onWindow(float x, float y) const {
        // Needs an open window, as its size and position are read. Shares may go beyond 1: (0.5,
        // 1.5) is a point half a window's height above its top edge.
        engine::Node* window = shown();
        const engine::Size size = window->getContentSize();
        return window->convertToWorldSpace({size.width * x, size.height * y});
    }
    /// Sets the battle server that the shown map belongs to, with its gate item and stronghold limits.
    void battleServer(const std::string& gateItem, bool record = true) {
        BattleServerConfig::addBattleServerConfig({{"id", kLayerBattleServer}, {"is_battle", 1}});
        WorldDataManager::getInstance()->currentMapServerId = kLayerBattleServer;
        // Without the record the map still belongs to the battle server, but WorldDataManager has
        // no world server entry for it. Entries stay once added, so a test of the missing record
        // has to come before a call that adds it.
        if (record) {
            WorldDataManager::getInstance()->addWorldServerData(
                {{"list", ValueVector{ValueMap{{"id", kLayerBattleServer}, {"battle_server_ticket", 0}}}}});
        }
        // A later call with the same ids replaces the gate item, so one test can go from no item
        // to one.
        WorldDataManager::getInstance()->addBattleServerData(
            {{"status", 1},
             {"battle_server_list", ValueVector{ValueMap{{"id", 1},
                                                         {"server_id", kLayerBattleServer},
                                                         {"item", gateItem},
                                                         {"level_sh", 0},
                                                         {"level_sh_max", 99}}}}});
    }

    // Fetched from the controller in the constructor and not owned here.
    WorldWindowLayer* windows = nullptr;
};

TEST_F(WorldWindowLayerTest, TheLayerStandsOverTheMapAndTapsOnTheKingdomsEdgesOpenNothing) {
    ASSERT_NE(windows, nullptr);
    EXPECT_FALSE(windows->isTouchChainEnabled());
    // One tile for each edge: x at 0 and 511, y at 0 and 1023.
    for (const Vec3 edge : {Vec3(0, 300, kLayerHome), Vec3(511, 301, kLayerHome), Vec3(100, 0, kLayerHome),
                            Vec3(101, 1023, kLayerHome)}) {
        // Cleared for each edge, so that the 1 found afterwards was set by this call and not by
        // the one before.
        windows->setClickFlag(0);
        windows->initWindow(nullptr, edge);
        EXPECT_EQ(windows->getClickFlag(), 1);
        EXPECT_EQ(shown(), nullptr);
    }
    EXPECT_THAT(shownTexts(), IsEmpty());
}

TEST_F(WorldWindowLayerTest, TheMarchWindowsOpenForBusyMarchesOnlyAndKeepTheMapScrolling) {
    // Three marches that differ in one respect each: an ordinary one, one of type 36 and one with
    // status 0.
    own({.id = 1});
    own({.id = 2, .type = 36});
    own({.id = 3, .status = 0});
    EXPECT_FALSE(windows->showMarchWindow(3));
    EXPECT_EQ(shown(), nullptr);

    EXPECT_TRUE(windows->showMarchWindow(1));
    // The cast is the check of the window's class: it gives null for another class as well as for
    // no window.
    EXPECT_NE(dynamic_cast<WorldSelfMarchWindow*>(shown()), nullptr);
    EXPECT_TRUE(windows->isVisible());
    // A march window lets the map move; it follows the march itself.
    EXPECT_FALSE(windows->hasWindow());

    // The member's march of an own rally is shown as another lord's.
    EXPECT_TRUE(windows->showMarchWindow(2));
    EXPECT_NE(dynamic_cast<WorldPlayerMarchWindow*>(shown()), nullptr);
    // Three children would mean that the first window was left in place when the second one
    // opened.
    EXPECT_EQ(windows->getChildrenCount(), 2u);  // the mask and the one window

    windows->hideAllWindows();
    EXPECT_EQ(shown(), nullptr);
    EXPECT_FALSE(windows->isVisible());
}

TEST_F(WorldWindowLayerTest, TheOwnMarchWindowClosesItselfWithinFiveFramesOfTheMarchsEnd) {
    // The march has 60 ms left: one frame must leave the window open, and six more must be enough
    // to close it.
    own({.id = 1, .endsIn = 60});
    ASSERT_TRUE(windows->showMarchWindow(1));
    frames(1);
    EXPECT_NE(shown(), nullptr);
    frames(6);
    EXPECT_EQ(shown(), nullptr);
    // With the window gone, the layer must also stop taking touches, or it would keep them from
    // the map.
    EXPECT_FALSE(windows->isTouchChainEnabled());
}

// The choice goes by start time among the marches still under way. March 3 left last, 0.5 seconds
// ago, but ended 100 ms ago, so march 2, which left 1 second ago, beats march 1 with its 5
// seconds.
TEST_F(WorldWindowLayerTest, AMarchJustSentOpensTheWindowOfTheLatestToLeave) {
    own({.id = 1, .startedAgo = 5'000});
    own({.id = 2, .startedAgo = 1'000});
    own({.id = 3, .startedAgo = 500, .endsIn = -100});
    notify(note::kUiMarchOk);
    auto* window = dynamic_cast<WorldSelfMarchWindow*>(shown());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getMarchId(), 2);
}

TEST_F(WorldWindowLayerTest, ATouchBesideTheWindowClosesItAndOneInsideThatNoButtonTakesKeepsIt) {
    // A march of lord 7 is known to the world data only, so its window is asked for by the global
    // id made of uid and march id.
    WorldDataManager::getInstance()->addMarchQueues({{"march_data", ValueVector{json({.uid = "7", .id = 4})}}});
    ASSERT_TRUE(windows->showMarchWindow(MarchQueue::getMarchQueueGlobalId("7", 4)));
    ASSERT_NE(shown(), nullptr);
    tap(onWindow(0.5f, 0.5f));
    EXPECT_NE(shown(), nullptr);
    // Above the window's top edge, level with its middle.
    tap(onWindow(0.5f, 1.5f));
    EXPECT_EQ(shown(), nullptr);
}

/// Stands under the window layer where the world's menus stand, and counts the taps that reach it.
class WorldWindowLayerUnderneath : public TouchChainNodeLayer {
public:
    static constexpr int32_t kPriority = MainScene::kMenuBottomLayerNumber + 1;
    // Returning true takes the tap, as a menu button would.
    bool onClick(engine::Touch* /*touch*/) override {
        ++taps;
        return true;
    }
    int32_t taps = 0;
};

TEST_F(WorldWindowLayerTest, ATapOnTheWindowWhileTheMapZoomsIsTheWindowsAndNeverReachesTheMenusUnderIt) {
    auto* underneath = new WorldWindowLayerUnderneath();
    ASSERT_TRUE(underneath->init());
    underneath->autorelease();
    // The priority in the touch chain and the drawing order are set separately, and both get the
    // same value, so the node is under the window layer in either sense. Its size is the whole
    // visible area, so a tap missed by the layer lands on it wherever it falls.
    underneath->setTouchChainPriority(WorldWindowLayerUnderneath::kPriority);
    underneath->setContentSize(engine::Director::getInstance()->getVisibleSize());
    main->addChild(underneath, WorldWindowLayerUnderneath::kPriority);
    main->addTouchChainNode(underneath);
    WorldMapBackgroundLayer* background = WorldWindowLayer::getMapLayer()->getBackgroundLayer();
    ASSERT_NE(background, nullptr);

    WorldDataManager::getInstance()->addMarchQueues({{"march_data", ValueVector{json({.uid = "7", .id = 4})}}});
    ASSERT_TRUE(windows->showMarchWindow(MarchQueue::getMarchQueueGlobalId("7", 4)));
    // The map has just zoomed, as it does when the world opens or goes to a place: the tap on the window is taken.
    background->scrollViewDidZoom(nullptr);
    ASSERT_TRUE(background->isScaling());
    tap(onWindow(0.5f, 0.5f));
    EXPECT_NE(shown(), nullptr);
    EXPECT_EQ(underneath->taps, 0);

    // At rest, a tap beside the window closes it, and the next reaches what lies under the layer.
    seconds(1);
    // The wait must really have ended the zoom, or the taps below would repeat the case above.
    ASSERT_FALSE(background->isScaling());
    tap(onWindow(0.5f, 0.5f));
    EXPECT_NE(shown(), nullptr);
    tap(onWindow(0.5f, 1.5f));
    EXPECT_EQ(shown(), nullptr);
    tap({10, 10});
    // The count covers the whole test: exactly one tap got through. It also shows that the tap
    // which closed the window was used up by the layer and did not reach the node below.
    EXPECT_EQ(underneath->taps, 1);
    // Undoes addTouchChainNode, which was also called by hand.
    main->removeTouchChainNode(underneath);
}

// Both tiles are stored before the first request, so data that is merely present does not end the
// wait; the notice that names the awaited tile does. Each call sends its own request, but only the
// last target counts.
TEST_F(WorldWindowLayerTest, TheReinforcementWaitIsTheBusyMarkAndASecondTargetReplacesTheFirst) {
    tileAt(120, 200, TileData::kCity);
    tileAt(122, 200, TileData::kCity);
    const int64_t first = TileData::generateId({120, 200, kLayerHome});
    const int64_t second = TileData::generateId({122, 200, kLayerHome});
    windows->showReinforceWindow(first);
    windows->showReinforceWindow(second);
    EXPECT_THAT(takeCommands(), ElementsAre("nlbp", "nlbp"));
    int32_t marks = 0;
    // Counted by hand, as hasRequestingSprite tells only whether there is a mark, not whether
    // there are two.
    for (engine::Node* node : windows->getChildren()) marks += dynamic_cast<RequestingSprite*>(node) != nullptr;
    EXPECT_EQ(marks, 1);

    // The answer to another tile's request, such as the player's own city after an upgrade, opens nothing, and the
    // wait goes on.
    notify(note::kWorldMapTilesUpdate, {{"cross_map_points", ValueVector{Value(first)}}});
    frames(1);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(windows));
    EXPECT_TRUE(windows->isVisible());
    // The tile arrives: the window of the newer target opens and the mark goes.
    notify(note::kWorldMapTilesUpdate, {{"cross_map_points", ValueVector{Value(second)}}});
    frames(1);
    auto* window = dynamic_cast<WorldReinforceWindow*>(shown());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getTileId(), second);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(windows));

    // A tile that never comes ends the wait after 30 seconds, and leaves nothing behind.
    windows->hideAllWindows();
    windows->showReinforceWindow(first);
    EXPECT_TRUE(RequestingSprite::hasRequestingSprite(windows));
    // One second past the limit of 30.
    seconds(31);
    EXPECT_FALSE(RequestingSprite::hasRequestingSprite(windows));
    EXPECT_EQ(shown(), nullptr);
    EXPECT_FALSE(windows->isVisible());
    // Its answer, when it comes at last, still opens the window that the player asked for.
    notify(note::kWorldMapTilesUpdate, {{"cross_map_points", ValueVector{Value(first)}}});
    frames(1);
    window = dynamic_cast<WorldReinforceWindow*>(shown());
    ASSERT_NE(window, nullptr);
    // The timeout removes the mark but not the target, which is why the late notice for this tile
    // is still recognised.
    EXPECT_EQ(window->getTileId(), first);
    EXPECT_TRUE(windows->isVisible());
}

TEST_F(WorldWindowLayerTest, AnEmptyTileOfABattleServerSellsItsGateItemOnlyWhenThereIsOne) {
    // Lies on the home server; that the shown map is a battle server comes from
    // currentMapServerId, which battleServer sets.
    const Vec3 empty(150, 300, kLayerHome);
    // No record of the battle server: it asks for no gate.
    battleServer("1000041;1", false);
    // Must be checked first: the next call adds the record, and nothing in this test takes it away
    // again.
    EXPECT_FALSE(needsBattleServerGate());
    battleServer("1000041;1");
    EXPECT_TRUE(needsBattleServerGate());
    // The player's own kingdom never does.
    WorldDataManager::getInstance()->currentMapServerId = kLayerHome;
    EXPECT_FALSE(needsBattleServerGate());

    // Without a gate item nothing is sold; with one, its dialog asks for the item's offer.
    battleServer("");
    // battleServer has just made the battle server the current map again, so the empty item alone
    // is the reason that nothing is sent.
    enterBattleServer(empty, true, false);
    EXPECT_THAT(takeCommands(), IsEmpty());
    battleServer("1000041;1");
    enterBattleServer(empty, true, false);
    EXPECT_THAT(takeCommands(), ElementsAre("gsg"));
}

// These windows land on the popup layer's stack, newest at the back, and not in the window layer,
// so shown() would not find them.
TEST_F(WorldWindowLayerTest, TheWarZoneWindowsAndTheRallyTimeGoOnThePopupStack) {
    WorldController::getInstance()->showWarZoneWindow({260, 512, kLayerHome});
    ASSERT_FALSE(layer->getWindows().empty());
    auto* zone = dynamic_cast<WorldWarZoneWindow*>(layer->getWindows().back());
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->getTileId(), TileData::generateId({260, 512, kLayerHome}));
    EXPECT_EQ(zone->getMaskOpacity(), 0);
    // Empties the stack, so that the window at the back afterwards is the rally's.
    layer->closeAllWindows();

    WorldController::getInstance()->showTeamRallyWindow(TileData::generateId({120, 200, kLayerHome}));
    auto* rally = dynamic_cast<WorldTeamRallyWindow*>(layer->getWindows().back());
    ASSERT_NE(rally, nullptr);
    // The window was given only the packed tile id, so this checks that x, y and server come back
    // out of it unchanged.
    EXPECT_EQ(rally->getVec3(), Vec3(120, 200, kLayerHome));
}

TEST_F(WorldWindowLayerTest, TheCommonPopupsReinforcementOfAWarSendsTheWarAndCloses) {
    auto war = std::make_shared<AllianceWarData>();
    war->setId(77);
    CommonPopupLayer::showAllianceWarReinforce(war);
    CommonPopupLayer* popups = CommonPopupLayer::getPopupLayer();
    ASSERT_NE(popups, nullptr);
    auto* window = dynamic_cast<WorldReinforceWindow*>(popups->getWindow(CommonPopupLayer::kWorldReinforceSlot));
    ASSERT_NE(window, nullptr);
    engine::Widget* send = ui_get_child_widget(window, "Button_left");
    ASSERT_NE(send, nullptr);
    // Drops what was posted while the popup opened; what is found below comes from the tap.
    posted.take();
    const engine::Size size = send->getContentSize();
    tap(send->convertToWorldSpace({size.width / 2, size.height / 2}));
    frames(2);
    EXPECT_THAT(posted.take(), Contains(note::kUiWorldReinforceEvent));
    EXPECT_EQ(posted.paramsOf(note::kUiWorldReinforceEvent)["war_id"].asInt(), 77);
    // A reinforcement goes either to a war or to a tile. The event for a war must carry its id
    // alone, so that the receiver cannot take it for a tile's.
    EXPECT_FALSE(posted.paramsOf(note::kUiWorldReinforceEvent).asValueMap().contains("tile_id"));
    // Sending must also take the whole popup layer off the scene, not just hide the window.
    EXPECT_EQ(main->find(ScreenId::CommonPopupLayer), nullptr);
}

}  // namespace
