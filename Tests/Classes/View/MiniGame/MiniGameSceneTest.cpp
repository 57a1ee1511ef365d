// The puzzle scene: a stage built from its rows, the world's tick, taps on units and the scene's place in the main
// scene.

#include <box2d/box2d.h>
#include <gmock/gmock.h>

#include <algorithm>

#include "Classes/Config/Puzzle/PizzleSelectConfig.h"
#include "Classes/Config/Puzzle/PizzleUnitConfig.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Plugin/ZEMFileUtil.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/MenuBottomLayer.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/MiniGame/MiniGameScene.h"
#include "Classes/View/MiniGame/MiniGameSprite.h"
#include "Classes/View/MiniGame/MiniGameVictoryRewardLayer.h"
#include "Classes/View/Screens/HostedScreens.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Widget.h"
#include "Tests/Classes/View/Alliance/AllianceViewTest.h"
#include "Tests/Game/OfflineGame.h"
#include "Tests/Support/Folders.h"

namespace {

using testing::Contains;
using testing::Each;
using testing::IsEmpty;
using testing::Not;

/// The stages' downloaded pictures, as the content server sends them, in the writable folder.
void downloadStagePictures() {
    ZEMFileUtil::createDirectory("/image");
    for (const char* name : {"puzzle_bg", "puzzle_ground", "puzzle_deco_tree", "puzzle_pit"}) {
        const std::string file = fmt::format("{}.png", name);
        const std::string bytes = test::readFile(test::programFolder() / ".." / "content" / "server" / "image" / file);
        ASSERT_FALSE(bytes.empty()) << file;
        ZEMFileUtil::saveFile("image/" + file, bytes.data(), bytes.size());
    }
}

/// The scene with its queue of bodies to destroy in reach.
class QueueScene : public MiniGameScene {
public:
    static QueueScene* create() { return createScreen<QueueScene>(); }
    std::deque<b2Body*>& queue() { return bodiesToDestroy; }
};

std::vector<std::string> kindsOf(const std::vector<MiniGameSprite*>& units) {
    std::vector<std::string> kinds;
    for (const MiniGameSprite* unit : units) kinds.push_back(unit->getDataId());
    return kinds;
}

int32_t countBodies(b2World* world) { return world->GetBodyCount(); }

/// The glows on the victory page's own panel under `node`.
int32_t countVictoryGlows(const engine::Node* node) {
    int32_t glows = 0;
    for (const engine::Node* child : node->getChildren()) {
        if (dynamic_cast<const ArmatureWidget*>(child) && node->getName() == "Panel_1") ++glows;
        glows += countVictoryGlows(child);
    }
    return glows;
}

/// The game's own bars, which a test of the main scene may have left unregistered, before the main scene is made.
struct GameBars {
    GameBars() {
        if (!SceneLayerFactory<SceneBottomMenu>::isRegistered())
            SceneLayerFactory<SceneBottomMenu>::use<MenuBottomLayer>();
        if (!SceneLayerFactory<SceneTopBar>::isRegistered()) SceneLayerFactory<SceneTopBar>::use<UIMenuTopLayer>();
    }
};

class MiniGameSceneTest : private GameBars, public test::AllianceViewTest {
protected:
    MiniGameSceneTest() { downloadStagePictures(); }

    /// Opens the stage as the level list does and lets its pictures come.
    MiniGameScene* open(int32_t stageId) {
        main->showMiniGameScene(stageId, -1);
        frames(2);
        scene = dynamic_cast<MiniGameScene*>(main->find(ScreenId::MiniGameScene));
        return scene;
    }

    MiniGameSprite* unitOfKind(const std::string& kind) const {
        const auto& units = scene->getSprites();
        const auto found = std::find_if(units.begin(), units.end(),
                                        [&](const MiniGameSprite* unit) { return unit->getDataId() == kind; });
        return found == units.end() ? nullptr : *found;
    }

    MiniGameSprite* unitWithId(int32_t id) const {
        for (MiniGameSprite* unit : scene->getSprites())
            if (unit->getId() == id) return unit;
        return nullptr;
    }

    /// A control of the top bar, which the scene shows.
    engine::Widget* topBar(const char* name) const {
        auto* bar = dynamic_cast<engine::Node*>(main->getUIMenuTopLayer());
        for (engine::Node* child : bar ? bar->getChildren() : engine::RefVector<engine::Node>{}) {
            if (auto* widget = dynamic_cast<engine::Widget*>(child))
                if (engine::Widget* found = ui_get_child_widget(widget, name)) return found;
        }
        return nullptr;
    }

    /// Taps the middle of the unit's body.
    void tapUnit(const MiniGameSprite* unit) { tap(scene->convertToWorldSpace(unit->getPosFromPhysics())); }

    /// A stage of its own: its row and the rows of its units.
    static void addStage(int32_t id, const std::string& baseCoord, const std::string& content,
                         const std::string& downDeco = "puzzle_ground") {
        PizzleSelectConfig::addPizzleSelectConfig({{"id", id},
                                                   {"order_number", "9-9"},
                                                   {"size", "640;640"},
                                                   {"content_bg", "puzzle_bg"},
                                                   {"down_deco", downDeco},
                                                   {"time_show", 1},
                                                   {"base_coord", baseCoord},
                                                   {"content", content}});
    }
    static void addUnit(ValueMap row) { PizzleUnitConfig::addPizzleUnitConfig(row); }

    MiniGameScene* scene = nullptr;
};

TEST_F(MiniGameSceneTest, AStageBuildsTheBodiesJointsAndKindsThatItsRowsSay) {
    addUnit({{"id", 9901}, {"type", 8}, {"shape", 1}, {"shape_param", "25;41"}, {"gravity", 1}, {"through", 1}});
    addUnit({{"id", 9902},
             {"type", 15},
             {"shape", 1},
             {"shape_param", "120;10"},
             {"gravity", 1},
             {"type_params", "0;0;-30;30"},
             {"through", 1}});
    addUnit({{"id", 9903},
             {"type", 22},
             {"shape", 2},
             {"shape_param", "30;30"},
             {"gravity", 1},
             {"type_params", "1"},
             {"through", 1}});
    addUnit({{"id", 5110209}, {"type", 99}, {"shape", 1}, {"shape_param", "64;64"}, {"image", "puzzle_plank"}});
    // Two polylines: a level ground, a wall at 45 degrees; a point alone; an entry whose unit row is missing.
    addStage(9900, "0,0;100,0|100,0;200,100|300,300",
             "100;300;9901|50;50;9999|300;300;9902|400;300;9903|500;0;5110209");
    ASSERT_TRUE(open(9900));
    ASSERT_FALSE(scene->isStageLoading());

    const std::vector<std::string> kinds = kindsOf(scene->getSprites());
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "ground"), 2);  // the edge and the triangle
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "wall"), 1);
    EXPECT_THAT(kinds, Contains("rock"));
    EXPECT_THAT(kinds, Contains("balanceRail"));
    EXPECT_THAT(kinds, Contains("roof"));
    EXPECT_EQ(kinds.size(), 7U);  // with the sensor unit, and nothing for the missing row
    // The border, the roof, two edges, four units and the rail's anchor.
    EXPECT_EQ(countBodies(scene->getWorld()), 9);
    ASSERT_EQ(scene->getWorld()->GetJointCount(), 1);
    const auto* joint = static_cast<const b2RevoluteJoint*>(scene->getWorld()->GetJointList());
    EXPECT_TRUE(joint->IsLimitEnabled());
    EXPECT_NEAR(joint->GetLowerLimit(), -30 * b2_pi / 180, 1e-4);
    EXPECT_NEAR(joint->GetUpperLimit(), 30 * b2_pi / 180, 1e-4);

    // The rock: a box of whole half-sizes, placed by them from the world's corner.
    const MiniGameSprite* rock = unitWithId(9901);
    ASSERT_TRUE(rock && rock->getB2Body());
    const auto* box = static_cast<const b2PolygonShape*>(rock->getB2Body()->GetFixtureList()->GetShape());
    EXPECT_FLOAT_EQ(box->m_vertices[2].x * 32, 12);
    EXPECT_FLOAT_EQ(box->m_vertices[2].y * 32, 20);
    EXPECT_TRUE(rock->getB2Body()->IsBullet());
    EXPECT_FALSE(rock->getB2Body()->GetFixtureList()->IsSensor());

    const MiniGameSprite* sensor = unitWithId(9903);
    ASSERT_TRUE(sensor && sensor->getB2Body());
    EXPECT_EQ(sensor->getB2Body()->GetGravityScale(), 0);
    EXPECT_TRUE(sensor->getB2Body()->IsBullet());
    EXPECT_TRUE(sensor->getB2Body()->GetFixtureList()->IsSensor());

    // Unit 5110209 rises to the right.
    const MiniGameSprite* slope = unitWithId(5110209);
    ASSERT_TRUE(slope && slope->getB2Body());
    const auto* triangle = static_cast<const b2PolygonShape*>(slope->getB2Body()->GetFixtureList()->GetShape());
    ASSERT_EQ(triangle->m_count, 3);
    EXPECT_TRUE(std::any_of(triangle->m_vertices, triangle->m_vertices + 3,
                            [](b2Vec2 corner) { return corner.x > 0 && corner.y > 0; }));
    EXPECT_FALSE(std::any_of(triangle->m_vertices, triangle->m_vertices + 3,
                             [](b2Vec2 corner) { return corner.x < 0 && corner.y > 0; }));
}

TEST_F(MiniGameSceneTest, TheStageWaitsForItsBackgroundAndAnEmptyDecorationIsNoWait) {
    addUnit({{"id", 9911}, {"type", 8}, {"shape", 1}, {"shape_param", "20;20"}, {"gravity", 1}, {"through", 1}});
    addStage(9910, "0,0;640,0", "100;100;9911", "");
    addStage(9912, "0,0;640,0", "100;100;9911", "puzzle_never_sent");
    ASSERT_TRUE(open(9912));
    EXPECT_TRUE(scene->isStageLoading());
    EXPECT_THAT(scene->getSprites(), IsEmpty());
    scene->updateStage(9910, -1);
    frames(2);
    EXPECT_FALSE(scene->isStageLoading());
    EXPECT_EQ(kindsOf(scene->getSprites()), (std::vector<std::string>{"roof", "ground", "rock"}));
}

TEST_F(MiniGameSceneTest, ATickMovesWhatFallsUntilTheGroundHoldsIt) {
    addUnit({{"id", 9921}, {"type", 8}, {"shape", 1}, {"shape_param", "20;20"}, {"gravity", 1}, {"through", 1}});
    addStage(9920, "0,100;640,100", "300;300;9921");
    ASSERT_TRUE(open(9920));
    const MiniGameSprite* rock = unitWithId(9921);
    ASSERT_TRUE(rock);
    const float start = rock->getPositionY();
    frames(4);
    const float falling = rock->getPositionY();
    EXPECT_LT(falling, start);
    seconds(2);
    // It stands on the ground, its middle half its height above it.
    EXPECT_NEAR(rock->getPositionY() - scene->getWorldRect().minY(), 110, 1.5);
    // The node follows the body.
    EXPECT_NEAR(rock->engine::Node::getPositionY(), rock->getPositionY(), 0.5);
}

TEST_F(MiniGameSceneTest, TheBottomMenuStaysHiddenWhileTheSceneLivesAndReturnsWithItsClose) {
    auto* bottom = dynamic_cast<engine::Node*>(main->getMenuBottomLayer());
    ASSERT_TRUE(bottom);
    bottom->setVisible(true);
    ASSERT_TRUE(open(1));
    EXPECT_FALSE(bottom->isVisible());
    bottom->setVisible(true);  // as a screen that reveals the menus would
    frames(1);
    EXPECT_FALSE(bottom->isVisible());
    main->closeMiniGameScene();
    frames(2);
    EXPECT_FALSE(main->find(ScreenId::MiniGameScene));
    EXPECT_TRUE(bottom->isVisible());
}

TEST_F(MiniGameSceneTest, ATapOnTheRopeCutsItAndTheTravellerFallsAndRuns) {
    ASSERT_TRUE(open(1));
    MiniGameSprite* rope = unitOfKind("start_key");
    MiniGameSprite* boy = scene->getPlayer();
    ASSERT_TRUE(rope && boy);
    const float hanging = boy->getPositionY();
    seconds(0.5f);
    EXPECT_FLOAT_EQ(boy->getPositionY(), hanging);  // he waits for the rope

    tapUnit(rope);
    seconds(1.5f);
    EXPECT_THAT(kindsOf(scene->getSprites()), Not(Contains("start_key")));
    EXPECT_LT(boy->getPositionY(), hanging);
    const float standing = boy->getPositionX();
    seconds(1);
    EXPECT_GT(boy->getPositionX(), standing + 20);
    EXPECT_FALSE(scene->isGameOver());
}

TEST_F(MiniGameSceneTest, FirstStageIsWonByCuttingTheRopeAndTurningTheMirror) {
    ASSERT_TRUE(open(1));
    takeCommands();
    MiniGameSprite* gate = unitWithId(103);
    ASSERT_TRUE(gate);
    const float shut = gate->getPositionY();
    tapUnit(unitOfKind("start_key"));
    seconds(6);
    // He stands at the closed gate.
    EXPECT_FALSE(scene->isGameOver());
    EXPECT_FLOAT_EQ(gate->getPositionY(), shut);
    EXPECT_LT(scene->getPlayer()->getPositionX(), gate->getPositionX());

    tapUnit(unitOfKind("mirror"));
    seconds(1);
    EXPECT_THAT(scene->getMirrorsHit(), Contains(unitOfKind("mirror")));
    EXPECT_EQ(scene->getRaySprites().size(), 2U);  // to the mirror, and down from it
    // The beam meets the middle of the plate, where the reflected leg leaves it, and the plate goes on glowing.
    MiniGameSprite* mirror = unitOfKind("mirror");
    const engine::Sprite* toMirror = scene->getRaySprites()[0];
    EXPECT_NEAR(toMirror->getPositionX(), mirror->getPositionX(), 0.5f);
    EXPECT_NEAR(toMirror->getPositionY(), mirror->getPositionY(), 0.5f);
    EXPECT_EQ(mirror->getState(), "attack_r");
    engine::ArmatureAnimation* glow = mirror->getArmature()->getAnimation();
    ASSERT_TRUE(glow);
    const int32_t glowing = glow->getCurrentFrameIndex();
    seconds(0.2f);
    EXPECT_NE(glow->getCurrentFrameIndex(), glowing) << "the glow starts again every tick";
    savePicture("puzzle-scene-lit");
    seconds(8);
    EXPECT_GT(gate->getPositionY(), shut + 200);
    EXPECT_TRUE(scene->isGameOver());
    EXPECT_THAT(takeCommands(), Contains("pgr"));
}

// The glow behind the victory page is read in the background: it is there once its sheet has come, or as soon as the
// page opens if that is sooner, and only once.
TEST_F(MiniGameSceneTest, TheVictoryGlowComesWithItsSheetOrWithThePageAndOnlyOnce) {
    for (const bool pageFirst : {true, false}) {
        SCOPED_TRACE(pageFirst ? "the page opens first" : "the sheet comes first");
        main->showMiniGameScene(1, -1);
        scene = dynamic_cast<MiniGameScene*>(main->find(ScreenId::MiniGameScene));
        ASSERT_TRUE(scene);
        EXPECT_EQ(countVictoryGlows(scene), 0) << "made in the scene's first frame";
        if (pageFirst) {
            scene->openVictoryPanel(true, true);
            EXPECT_EQ(countVictoryGlows(scene), 1);
        }
        engine::TextureCache::getInstance()->waitForAsyncLoads();
        frames(2);
        EXPECT_EQ(countVictoryGlows(scene), 1);
        scene->openVictoryPanel(true, true);
        EXPECT_EQ(countVictoryGlows(scene), 1);
        main->close(ScreenId::MiniGameScene);
        frames(2);
    }
}

TEST_F(MiniGameSceneTest, SecondStageIsLostWithoutThePlankAndWonAfterARetryWithIt) {
    ASSERT_TRUE(open(2));
    tapUnit(unitOfKind("start_key"));
    seconds(8);
    EXPECT_TRUE(scene->isGameOver());

    // As the defeat page's retry button does.
    scene->resetStage();
    scene->openVictoryPanel(false, false);
    frames(1);
    EXPECT_FALSE(scene->isGameOver());
    ASSERT_TRUE(scene->getPlayer());
    tapUnit(unitWithId(108));
    seconds(1);
    savePicture("puzzle-scene-bridged");
    tapUnit(unitOfKind("start_key"));
    takeCommands();
    seconds(10);
    EXPECT_TRUE(scene->isGameOver());
    EXPECT_THAT(takeCommands(), Contains("pgr"));
}

TEST_F(MiniGameSceneTest, TheResetButtonRebuildsTheStageAndTheReturnButtonCloses) {
    ASSERT_TRUE(open(1));
    tapUnit(unitOfKind("start_key"));
    seconds(1);
    EXPECT_THAT(kindsOf(scene->getSprites()), Not(Contains("start_key")));
    const std::vector<std::string> kinds = kindsOf(scene->getSprites());
    ASSERT_TRUE(topBar("Button_Reset") && topBar("Button_Reset")->isVisible());
    tapOn(topBar("Button_Reset"));
    EXPECT_THAT(kindsOf(scene->getSprites()), Contains("start_key"));
    tapOn(topBar("Button_return"));
    frames(2);
    EXPECT_FALSE(main->find(ScreenId::MiniGameScene));
}

TEST_F(MiniGameSceneTest, QueuedBodiesGoOneATickAndOneGoneAlreadyHoldsUpNoneBehindIt) {
    addUnit({{"id", 9931}, {"type", 8}, {"shape", 1}, {"shape_param", "20;20"}, {"gravity", 0}, {"through", 1}});
    addUnit({{"id", 9932}, {"type", 8}, {"shape", 1}, {"shape_param", "20;20"}, {"gravity", 0}, {"through", 1}});
    addStage(9930, "0,0;640,0", "100;100;9931|300;200;9932");
    QueueScene* stage = QueueScene::create();
    ASSERT_TRUE(stage);
    main->addChild(stage);
    scene = stage;
    stage->updateStage(9930, -1);
    frames(2);
    ASSERT_FALSE(stage->isStageLoading());
    MiniGameSprite* first = unitWithId(9931);
    MiniGameSprite* second = unitWithId(9932);
    ASSERT_TRUE(first && second);
    const engine::Vec2 firstAt = first->getPosition(), secondAt = second->getPosition();
    b2BodyDef gone;
    b2Body* stale = stage->getWorld()->CreateBody(&gone);
    stage->getWorld()->DestroyBody(stale);
    stage->unschedule(&MiniGameScene::updatePerSecond);
    stage->queue() = {stale, first->getB2Body(), second->getB2Body()};
    const int32_t bodies = countBodies(stage->getWorld());

    stage->updatePerSecond(1.0f / 60);
    EXPECT_EQ(stage->queue().size(), 2U);
    EXPECT_EQ(countBodies(stage->getWorld()), bodies);
    stage->updatePerSecond(1.0f / 60);
    EXPECT_EQ(countBodies(stage->getWorld()), bodies - 1);
    EXPECT_FALSE(first->getB2Body());
    stage->updatePerSecond(1.0f / 60);
    EXPECT_EQ(countBodies(stage->getWorld()), bodies - 2);
    EXPECT_THAT(stage->queue(), IsEmpty());
    // Each stays where its body was.
    stage->updatePerSecond(1.0f / 60);
    EXPECT_EQ(first->getName(), "deleteBody");
    EXPECT_EQ(first->engine::Node::getPosition(), firstAt);
    EXPECT_EQ(second->engine::Node::getPosition(), secondAt);
    stage->removeFromParent();
}

TEST_F(MiniGameSceneTest, TheTopBarShowsTheStageAsksForTheRankingOnceAndForTheReward) {
    addUnit({{"id", 9941}, {"type", 8}, {"shape", 1}, {"shape_param", "20;20"}, {"gravity", 1}, {"through", 1}});
    addStage(9940, "0,0;640,0", "100;100;9941");
    PizzleSelectConfig::addPizzleSelectConfig({{"id", 9942},
                                               {"order_number", "9-8"},
                                               {"content_bg", "puzzle_bg"},
                                               {"down_deco", "puzzle_ground"},
                                               {"time_show", 0},
                                               {"base_coord", "0,0;640,0"},
                                               {"content", "100;100;9941"}});
    ASSERT_TRUE(open(9940));
    takeCommands();
    EXPECT_EQ(test::textOf(topBar("Image_18"), "Label_19"), "9-9");
    ASSERT_TRUE(topBar("Image_time")->isVisible());
    seconds(2);
    EXPECT_EQ(test::textOf(topBar("Image_time"), "Label_time"), "00:02");

    // Never cleared, the stage has its first-clear box; without the reward's record a tap asks for it.
    ASSERT_TRUE(topBar("Button_box")->isVisible());
    EXPECT_FALSE(topBar("Button_box2")->isVisible());
    tapOn(topBar("Button_box"));
    EXPECT_THAT(takeCommands(), testing::ElementsAre("gpgd"));
    // The ranking's wait takes a second tap, which its panel would cover, for none.
    tapOn(topBar("Button_Ranking"));
    auto* bar = dynamic_cast<engine::Node*>(main->getUIMenuTopLayer());
    EXPECT_FALSE(bar->isVisible());
    bar->setVisible(true);
    tapOn(topBar("Button_Ranking"));
    EXPECT_THAT(takeCommands(), testing::ElementsAre("gpgr"));

    scene->updateStage(9942, -1);
    frames(2);
    EXPECT_FALSE(topBar("Image_time")->isVisible());
}

TEST_F(MiniGameSceneTest, AfterTheWinTapsOnUnitsDoNothing) {
    ASSERT_TRUE(open(1));
    tapUnit(unitOfKind("start_key"));
    tapUnit(unitOfKind("mirror"));
    seconds(14);
    ASSERT_TRUE(scene->isGameOver());
    MiniGameSprite* mirror = unitOfKind("mirror");
    const int32_t turned = mirror->getRotationAngle();
    tapUnit(mirror);
    frames(2);
    EXPECT_EQ(mirror->getRotationAngle(), turned);
}

/// Whether a widget of this name is shown anywhere in the scene.
bool showsWidget(engine::Node* root, std::string_view name) {
    if (root->getName() == name && root->isVisibleInTree()) return true;
    return std::ranges::any_of(root->getChildren(), [&](engine::Node* child) { return showsWidget(child, name); });
}

/// A first clear whose reward was not at hand when the win had played: the result comes with the reward's reply, or
/// without the reward when it is refused, and a reply after that opens nothing over the result.
class FirstClearTest : public MiniGameSceneTest {
protected:
    /// Wins the first stage, whose reward the scene asked for on opening and has not received.
    void winFirstStage() {
        ASSERT_TRUE(open(1));
        tapUnit(unitOfKind("start_key"));
        tapUnit(unitOfKind("mirror"));
        takeCommands();
        seconds(14);
        ASSERT_TRUE(scene->isGameOver());
        EXPECT_THAT(takeCommands(), Contains("gpgd"));
        EXPECT_FALSE(rewardShown());
    }
    bool rewardShown() const {
        return std::ranges::any_of(scene->getChildren(), [](engine::Node* child) {
            return dynamic_cast<MiniGameVictoryRewardLayer*>(child) && child->isVisibleInTree();
        });
    }
    static void rewardArrives() {
        test::receive("egpgd", R"({"puzzle_select_id":1,"reward_content":{"item_array":[{"id":1010102,"nums":3}]}})");
    }
};

TEST_F(FirstClearTest, ARewardThatComesLateIsShownWhenItComes) {
    winFirstStage();
    rewardArrives();
    frames(2);
    EXPECT_TRUE(rewardShown());
}

TEST_F(FirstClearTest, ARefusedRewardOpensTheVictoryPageAndALateOneStaysAway) {
    winFirstStage();
    test::receive("epgr", R"({"my_rank":1,"rank_total":1,"best_pass_time":0,"rank_list":[]})");
    notify("logic_error_message", ValueMap{{"cmd", "egpgd"}});
    frames(2);
    EXPECT_TRUE(showsWidget(scene, "Panel_group2"));
    rewardArrives();
    frames(2);
    EXPECT_FALSE(rewardShown());
}

}  // namespace
