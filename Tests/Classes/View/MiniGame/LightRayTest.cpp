#include <gmock/gmock.h>

#include "Classes/Constants/Names/MiniGameUnitNames.h"
#include "Classes/View/MiniGame/MiniGameScene.h"
#include "Classes/View/MiniGame/MiniGameSprite.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Tests/Classes/View/MiniGame/PuzzleUnitFixture.h"

using engine::Vec2;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

/// The puzzle scene with a world of its own and nothing else, to cast the beam in.
class RayScene : public MiniGameScene {
public:
    static RayScene* make() {
        auto* scene = new RayScene();
        scene->world = std::make_unique<b2World>(b2Vec2(0, 0));
        scene->autorelease();
        return scene;
    }
    /// A new pass of the beam.
    void beginPass() {
        mirrorsHit.clear();
        lightKeysHit.clear();
        raySegments.clear();
        rayPoints.clear();
    }
};

b2Vec2 metres(float x, float y) { return {x / MiniGameScene::kPtmRatio, y / MiniGameScene::kPtmRatio}; }

class LightRayTest : public test::PuzzleUnitTest {
protected:
    LightRayTest() : rays(RayScene::make()) { physics = rays->getWorld(); }
    ~LightRayTest() override {
        for (MiniGameSprite* unit : units) unit->setB2Body(nullptr);
    }

    /// A mirror whose silvered side faces `rotation` degrees clockwise from up.
    MiniGameSprite* mirror(Vec2 at, int32_t rotation) {
        return addUnit(unitRow({{"type", Value(28)},
                                {"shape_param", Value("20;20")},
                                {"json", Value("mirror;0")},
                                {"action", Value("0;10;" + std::to_string(rotation))}}),
                       at, "mirror", b2_staticBody);
    }

    MiniGameSprite* lightKey(Vec2 at) {
        return addUnit(unitRow({{"id", Value(7601)},
                                {"type", Value(30)},
                                {"shape_param", Value("30;30")},
                                {"json", Value("lightKey;0")},
                                {"action", Value("2;6;100;50;0")}}),
                       at, "lightKey", b2_staticBody);
    }

    engine::Ref<RayScene> rays;
};

TEST_F(LightRayTest, MirrorFacingTheRayReflectsItOntoALightKeyThatThenRunsItsAction) {
    MiniGameSprite* facing = mirror({300, 300}, 225);
    MiniGameSprite* key = lightKey({300, 100});
    rays->beginPass();
    rays->drawReflectedRay(metres(100, 300), b2Vec2(640, metres(0, 300).y), 90);

    EXPECT_THAT(rays->getMirrorsHit(), ElementsAre(facing));
    EXPECT_THAT(rays->getLightKeysHit(), ElementsAre(key));
    // The beam runs to the mirror's face, then from its centre down to the key's top.
    ASSERT_THAT(rays->getRayPoints(), SizeIs(2));
    EXPECT_NEAR(rays->getRayPoints()[0].x * 32, 290, 0.01);
    EXPECT_NEAR(rays->getRayPoints()[1].y * 32, 115, 0.01);
    EXPECT_NEAR(rays->getRaySegments().at(rays->getRayPoints()[1]).y * 32, 300, 0.01);
    EXPECT_EQ(key->getName(), "doing");
    EXPECT_EQ(key->getState(), "fire");

    // Reached again while it lights, the key goes on as it was.
    play(0.5f);
    ASSERT_NE(key->getArmature()->getAnimation(), nullptr);
    const int32_t frame = key->getArmature()->getAnimation()->getCurrentFrameIndex();
    EXPECT_GT(frame, 0);
    rays->beginPass();
    rays->drawReflectedRay(metres(100, 300), b2Vec2(640, metres(0, 300).y), 90);
    EXPECT_THAT(rays->getLightKeysHit(), ElementsAre(key));
    EXPECT_EQ(key->getArmature()->getAnimation()->getCurrentFrameIndex(), frame);
    EXPECT_THAT(posts, IsEmpty());

    // Once lit, it runs its action: a slide to the right.
    play(1.5f);
    play(0.6f);
    EXPECT_NEAR(key->getPositionX(), 350, 0.5f);
    const auto completed = take(note::kMiniActionComplete);
    ASSERT_THAT(completed, SizeIs(1));
    EXPECT_EQ(completed[0].unit, key);
}

TEST_F(LightRayTest, MirrorFacingAwayStopsTheRay) {
    mirror({300, 300}, 45);
    MiniGameSprite* key = lightKey({300, 100});
    rays->beginPass();
    rays->drawReflectedRay(metres(100, 300), b2Vec2(640, metres(0, 300).y), 90);
    EXPECT_THAT(rays->getMirrorsHit(), IsEmpty());
    EXPECT_THAT(rays->getLightKeysHit(), IsEmpty());
    ASSERT_THAT(rays->getRayPoints(), SizeIs(1));
    EXPECT_NEAR(rays->getRayPoints()[0].x * 32, 290, 0.01);
    EXPECT_EQ(key->getName(), "");
}

TEST_F(LightRayTest, RayPassesWhatCarriesNoUnitAndTheShootAreas) {
    // A wall without a unit and a shoot area stand in the way.
    b2BodyDef wallDef;
    wallDef.position = metres(300, 300);
    b2Body* wall = physics->CreateBody(&wallDef);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    wall->CreateFixture(&box, 0);
    addUnit(unitRow({{"shape_param", Value("40;40")}}), {400, 300}, "ShootArea", b2_staticBody);

    rays->beginPass();
    rays->drawReflectedRay(metres(100, 300), b2Vec2(640, metres(0, 300).y), 90);
    ASSERT_THAT(rays->getRaySegments(), SizeIs(1));
    EXPECT_EQ(rays->getRaySegments().begin()->second.x, 640);
    EXPECT_THAT(rays->getRayPoints(), ElementsAre(testing::Field(&b2Vec2::x, metres(100, 0).x)));
}

TEST_F(LightRayTest, MirrorsFacingEachOtherReflectOnceEach) {
    MiniGameSprite* left = mirror({100, 300}, 90);
    MiniGameSprite* right = mirror({400, 300}, 270);
    rays->beginPass();
    rays->drawReflectedRay(metres(250, 300), b2Vec2(640, metres(0, 300).y), 90);
    // The second arrival at the right mirror ends the beam.
    EXPECT_THAT(rays->getMirrorsHit(), ElementsAre(right, left));
}

TEST_F(LightRayTest, ReflectionsInOnePassAreBounded) {
    // A staircase of mirrors: each of the lower ones turns the beam up, each of the upper ones to the right.
    std::vector<MiniGameSprite*> stairs;
    for (int32_t step = 0; step < 9; ++step) {
        const auto x = float(100 + 64 * step);
        stairs.push_back(mirror({x, float(100 + 64 * step)}, 315));
        stairs.push_back(mirror({x, float(164 + 64 * step)}, 135));
    }
    rays->beginPass();
    rays->drawReflectedRay(metres(20, 100), b2Vec2(640, metres(0, 100).y), 90);
    ASSERT_THAT(rays->getMirrorsHit(), SizeIs(MiniGameScene::kMaxReflections));
    EXPECT_EQ(rays->getMirrorsHit().back(), stairs[MiniGameScene::kMaxReflections - 1]);
    EXPECT_THAT(rays->getRayPoints(), SizeIs(MiniGameScene::kMaxReflections + 1))
        << "the beam stops at the next mirror";
}

}  // namespace
