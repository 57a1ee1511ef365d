/*
 * Checks the hero controller first against a client whose lord and heroes are written in directly,
 * then against the sandbox's server. In the first kind a test sets the lord's fields or hands the
 * controller a reply, and reads the result from its getters, the recorded notifications or the
 * commands sent. The second kind logs in and lets every command settle, so that the controller's
 * state comes from real replies. Two hero ids run through both: one that the player owns, and one
 * that is not owned until it is unlocked.
 */
#include "Classes/Config/Hero/HeroModelConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Engine/Core/Clock.h"
#include "Engine/Scene/DrawNode.h"
#include "Engine/Scene/Model.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Game/RequestCases.h"
#include "Tests/Game/TestGame.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int32_t kFirstHero = 75900;
constexpr int32_t kSecondHero = 75901;

// Pairs a command's name with the controller call that sends it. The calls stand in lambdas, so
// that they can be made when a fixture is ready.
const test::RequestCases kHeroRequests({
    {"ghl", [] { HeroController::getInstance()->getAllHeroFromServer(); }},
    {"ah", [] { HeroController::getInstance()->activateHero(kFirstHero); }},
    {"uh", [] { HeroController::getInstance()->unlockHero(kSecondHero); }},
});

struct HeroControllerTest : test::GameTest {
    HeroControllerTest() {
        // The same id as the target_id in setLord, which makes the general added there the user's
        // own lord.
        GameUser::getInstance()->setId("7");
        posted.start();
    }
    static HeroController& heroes() { return *HeroController::getInstance(); }
    // Adds the lord with the given fields on top of the two ids. Fields left out keep what an
    // earlier call set: the energy test gives the maximum once and later changes only the stored
    // energy.
    static void setLord(const ValueMap& fields) {
        ValueMap lord{{"target_id", "7"}, {"hero_id", kFirstHero}};
        for (const auto& [key, value] : fields) lord[key] = value;
        GameUser::getInstance()->addGeneral(lord);
    }
};

TEST_F(HeroControllerTest, TheLordsStateTestsAndTheirAbsence) {
    // Without a lord every state test answers no, rather than falling back to a lord in town.
    EXPECT_FALSE(heroes().isGeneralInTown() || heroes().isGeneralOutside() || heroes().isGeneralCaputured() ||
                 heroes().isGeneralDeath() || heroes().isGeneralInEffectCalculate());
    EXPECT_EQ(heroes().getRealtimePhysical(), 0);
    EXPECT_FALSE(heroes().checkCanAddEnergy(10, nullptr, nullptr));
    // Outside covers two states, 1 and 5, and dead covers 3 and 4. The effects count only in 0 and
    // 1, so a lord in state 5 is outside but adds none.
    const struct {
        int32_t status;
        bool inTown, outside, captured, dead, effects;
    } cases[] = {{0, true, false, false, false, true},  {1, false, true, false, false, true},
                 {5, false, true, false, false, false}, {2, false, false, true, false, false},
                 {3, false, false, false, true, false}, {4, false, false, false, true, false}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.status);
        setLord({{"status", expected.status}});
        EXPECT_EQ(heroes().isGeneralInTown(), expected.inTown);
        EXPECT_EQ(heroes().isGeneralOutside(), expected.outside);
        EXPECT_EQ(heroes().isGeneralCaputured(), expected.captured);
        EXPECT_EQ(heroes().isGeneralDeath(), expected.dead);
        EXPECT_EQ(heroes().isGeneralInEffectCalculate(), expected.effects);
    }
}

TEST_F(HeroControllerTest, EnergyRegeneratesUpToItsMaximumAndGuardsItsItems) {
    // The lord's times are on the server's clock, so the difference to it is added to the local
    // time.
    const int64_t now = engine::Clock::nowMs() + GameUser::getInstance()->getTimeDiff();
    setLord({{"physical", 2}, {"physical_max", 100}, {"energy_speed", 0.5}, {"last_update_time", now - 10'000}});
    // Ten seconds at 0.5 a second give 5, on top of the stored 2. A full store needs (100 - 2) /
    // 0.5 = 196 seconds from the last update, of which 10 have passed: 186.
    EXPECT_EQ(heroes().getRealtimePhysical(), 7);
    // The count to a full store runs down every second, between two whole points too.
    EXPECT_EQ(heroes().getSecondsUntilFullEnergy(), 186);
    engine::Clock::advance(1'000);
    // After 11 seconds the energy is 2 + 5.5 = 7.5, and the fraction is cut off.
    EXPECT_EQ(heroes().getRealtimePhysical(), 7);
    EXPECT_EQ(heroes().getSecondsUntilFullEnergy(), 185);
    engine::Clock::advance(1'000'000);
    EXPECT_EQ(heroes().getSecondsUntilFullEnergy(), 0);
    // The sum would be far above 500 by now; it stops at the maximum.
    EXPECT_EQ(heroes().getRealtimePhysical(), 100);

    // The check reads the stored energy: 95 of 100.
    setLord({{"physical", 95}});
    // True means that the energy would not all fit: 95 + 10 is above 100, while 95 + 5 just fills
    // the store and needs no question.
    EXPECT_TRUE(heroes().checkCanAddEnergy(10, nullptr, nullptr));
    EXPECT_FALSE(heroes().checkCanAddEnergy(5, nullptr, nullptr));
    setLord({{"physical", 100}});
    EXPECT_TRUE(heroes().checkCanAddEnergy(1, nullptr, nullptr));
    // The 5 is the room left, 100 - 95, not the amount that the item gives.
    EXPECT_EQ(tr("A600007", 5), "Your lord can take only 5 more energy. Use the item anyway?");
}

TEST_F(HeroControllerTest, QualityNamesAndTheHeroesOfTheSkillPage) {
    // The name is the text key 900700 plus the quality, for 0 to 5; a quality outside that range
    // gives an empty string.
    EXPECT_EQ(heroes().getEquipmentQualityName(0), "900700");
    EXPECT_EQ(heroes().getEquipmentQualityName(5), "900705");
    EXPECT_EQ(heroes().getEquipmentQualityName(6), "");
    EXPECT_EQ(heroes().getEquipmentQualityName(-1), "");

    // An entry that is not a map is passed over and does not spoil the rest of the reply.
    heroes().getAllHeroBack({ValueMap{{"hero_id", kFirstHero}, {"active", 1}, {"level", 9}}, Value("junk")});
    EXPECT_THAT(posted.take(), ElementsAre("allGeneralBack"));
    EXPECT_TRUE(heroes().isHaveGeneral());
    EXPECT_EQ(heroes().getHeroInSkillLayer(kFirstHero)->getLevel(), 9);
    // The skill page gets a blank hero of level 0 for an id that is not owned, so it has something
    // to show; getHero gives null for the same id, and its callers must check.
    const auto stranger = heroes().getHeroInSkillLayer(kSecondHero);
    EXPECT_EQ(stranger->getHeroId(), kSecondHero);
    EXPECT_EQ(stranger->getLevel(), 0);
    EXPECT_EQ(heroes().getHero(kSecondHero), nullptr);

    heroes().unlockHeroBack({{"hero_id", kSecondHero}});
    heroes().activateHeroBack(kSecondHero);
    EXPECT_THAT(posted.take(), ElementsAre("generalUnlockBack", "ui_hero_info_updated"));
    // Only one hero is active at a time: activating the second clears the first, which the reply
    // had marked as active.
    EXPECT_EQ(heroes().getHero(kFirstHero)->getActive(), 0);
    EXPECT_EQ(heroes().getHero(kSecondHero)->getActive(), 1);
}

TEST_F(HeroControllerTest, ActivatingAHeroNeedsTheLordInTheCity) {
    heroes().activateHero(kFirstHero);
    EXPECT_THAT(takeCommands(), IsEmpty());
    // Every state but 0 holds the command back on the client, as does the missing lord above.
    for (const int32_t status : {1, 2, 3, 4, 5}) {
        setLord({{"status", status}});
        heroes().activateHero(kFirstHero);
        EXPECT_THAT(takeCommands(), IsEmpty()) << status;
    }
    setLord({{"status", 0}});
    heroes().activateHero(kFirstHero);
    EXPECT_THAT(takeCommands(), ElementsAre("ah"));
}

TEST_F(HeroControllerTest, TheModelsPlaceFollowsTheScreensShapeAndTheMode) {
    HeroModelConfig row;
    row.fromValueMap({{"zoom_long", "1.7"},
                      {"location_long", "1;2;3"},
                      {"zoom_criterion", "1.6"},
                      {"location_criterion", "4;5;6"},
                      {"zoom_ipad", "1.3"},
                      {"location_ipad", "7;8"},
                      {"arrest_zoom_long", "0.5"},
                      {"levelup_location_criterion", "9;9;9"}});
    // The tall side over the wide side picks the columns: 1400 / 640 = 2.19 takes the long ones,
    // 896 / 640 = 1.4 the criterion ones and 880 / 640 = 1.375 the ipad ones.
    const auto place = [&](float w, float h, const char* mode) {
        return HeroController::getModelPlacement(row, {w, h}, mode);
    };
    EXPECT_DOUBLE_EQ(place(640, 1400, "").zoom, 1.7);
    EXPECT_FLOAT_EQ(place(640, 1400, "").location.z, 3);
    EXPECT_DOUBLE_EQ(place(640, 896, "").zoom, 1.6);
    EXPECT_FLOAT_EQ(place(640, 896, "").location.x, 4);
    EXPECT_DOUBLE_EQ(place(640, 880, "").zoom, 1.3);
    // Fewer than three numbers are no place.
    EXPECT_FLOAT_EQ(place(640, 880, "").location.x, 0);
    // A mode is put before the column's name, so this reads arrest_zoom_long instead of zoom_long.
    EXPECT_DOUBLE_EQ(place(640, 1400, "arrest").zoom, 0.5);
    EXPECT_FLOAT_EQ(place(640, 1136, "levelup").location.y, 9);
    // The row has no levelup_zoom_criterion. A mode's missing value stays 0 and does not fall back
    // to the plain zoom of 1.6.
    EXPECT_DOUBLE_EQ(place(640, 1136, "levelup").zoom, 0);
}

TEST_F(HeroControllerTest, BuildsTheHerosModelWithItsAnimationOrNothing) {
    auto* layer = engine::Node::create();
    engine::ModelAnimation* animation = nullptr;
    // The container is hung on the layer and returned; the animation comes back through the third
    // argument.
    engine::Node* container = heroes().createSpriteModel(layer, kFirstHero, animation, "");
    ASSERT_NE(container, nullptr);
    auto* model = container->getChildByName<engine::Model>("heroSprite3D");
    ASSERT_NE(model, nullptr);
    EXPECT_GT(model->getTriangleCount(), 100u);
    // It wears the picture that its row lists, beside it.
    const auto row = HeroModelConfig::getHeroModelConfig(kFirstHero);
    ASSERT_NE(row, nullptr);
    EXPECT_THAT(model->getTextureFiles(), ElementsAre(testing::EndsWith("ui/new/" + row->getResImg())));
    ASSERT_NE(animation, nullptr);
    EXPECT_DOUBLE_EQ(animation->getDuration(), 4.0);
    EXPECT_EQ(container->getParent(), layer);

    // No model row: the empty container stays.
    animation = nullptr;
    // The pointer was reset before this call, so the null found after it shows that no animation
    // was handed out.
    EXPECT_EQ(heroes().createSpriteModel(layer, kSecondHero, animation, ""), nullptr);
    EXPECT_EQ(animation, nullptr);
    // The first hero's container and the empty one: a null result still leaves a child on the
    // layer.
    EXPECT_EQ(layer->getChildren().size(), 2u);
}

TEST_F(HeroControllerTest, TheUnderlineIsDrawnOnceAndRedrawn) {
    auto* text = engine::Text::create("A link");
    heroes().addColorHyperLink(text, engine::colors::kBlue, false);
    heroes().addColorHyperLink(text, engine::colors::kRed, true);
    // The second call replaces the line under the same tag; without that, every change of colour
    // would add another child.
    EXPECT_EQ(text->getChildren().size(), 1u);
    EXPECT_NE(text->getChildByTag<engine::DrawNode>(HeroController::kHyperLinkTag), nullptr);
    EXPECT_TRUE(text->isTouchEnabled());
    // A null text must simply be ignored.
    heroes().addColorHyperLink(nullptr, engine::colors::kRed, true);
}

TEST_F(HeroControllerTest, TheCameraCounterPairsOpensWithCloses) {
    heroes().openCamera3D();
    heroes().openCamera3D();
    heroes().closeCamera3D();
    // Two opens and one close leave one, so a user of the camera that closes does not end it for
    // another.
    EXPECT_EQ(heroes().getCamera3DCount(), 1);
    heroes().closeCamera3D();
    EXPECT_EQ(heroes().getCamera3DCount(), 0);
}

// A whole game with the sandbox behind it, for what only real replies can show.
struct HeroSandboxTest : test::EngineTest {
    test::TestGame game;
};

TEST_F(HeroSandboxTest, OwnedHeroesComeFromTheServerAndChange) {
    game.login();
    HeroController& heroes = *HeroController::getInstance();
    heroes.getAllHeroFromServer();
    // The request returns before its reply is there; the list can be read only once the game has
    // settled.
    game.settle();
    ASSERT_NE(heroes.getHero(kFirstHero), nullptr);
    EXPECT_EQ(heroes.getHero(kFirstHero)->getActive(), 1);
    EXPECT_EQ(heroes.getHero(kSecondHero), nullptr);

    heroes.unlockHero(kSecondHero);
    game.settle();
    ASSERT_NE(heroes.getHero(kSecondHero), nullptr);
    // Unlocking gives the hero but leaves it inactive; activation is a command of its own.
    EXPECT_EQ(heroes.getHero(kSecondHero)->getActive(), 0);

    heroes.activateHero(kSecondHero);
    game.settle();
    EXPECT_EQ(heroes.getHero(kSecondHero)->getActive(), 1);
    // The server's reply moves the active mark too, and does not give it to both heroes.
    EXPECT_EQ(heroes.getHero(kFirstHero)->getActive(), 0);
}

}  // namespace
