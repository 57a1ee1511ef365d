/*
 * Runs puzzle units on a test-owned Box2D world and records the notifications they cause.
 * Construction lends the world to the shared MiniGameContext and hooks the notification centre;
 * destruction undoes both, because each holds a pointer into the fixture. In between, a config row
 * becomes a body and a unit, time is stepped through physics first and unit updates second, and
 * the recorded posts are drained by name.
 */
#include "Tests/Classes/View/MiniGame/PuzzleUnitFixture.h"

#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/View/MiniGame/MiniGameContext.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Scene/Scene.h"

namespace test {

PuzzleUnitTest::PuzzleUnitTest() {
    MiniGameContext::getCurrentContext()->setWorld(&world);
    engine::NotificationCenter::getInstance()->setListener([this](const std::string& name, engine::Payload payload) {
        if (name.rfind("mini_", 0) != 0) return;
        posts.push_back({name, paramsOf(payload), payload.as<MiniGameSprite>()});
    });
}

PuzzleUnitTest::~PuzzleUnitTest() {
    engine::NotificationCenter::getInstance()->setListener(nullptr);
    // The units hold their bodies' pointers: they go before the world.
    for (MiniGameSprite* unit : units) {
        unit->setB2Body(nullptr);
        unit->removeFromParent();
    }
    MiniGameContext::getCurrentContext()->setWorld(nullptr);
}

PizzleUnitConfig::Ptr PuzzleUnitTest::unitRow(ValueMap fields) {
    // try_emplace leaves a field the caller has set alone, so these are only defaults.
    fields.try_emplace("id", Value(9000));
    fields.try_emplace("shape_param", Value("40;40"));
    auto row = std::make_shared<PizzleUnitConfig>();
    row->fromValueMap(fields);
    return row;
}

void PuzzleUnitTest::bind(MiniGameSprite* unit, const PizzleUnitConfig::Ptr& row, engine::Vec2 position,
                          const std::string& kind, b2BodyType type) {
    b2BodyDef bodyDef;
    bodyDef.type = type;
    bodyDef.position.Set(position.x / kPtm, position.y / kPtm);
    b2Body* body = physics->CreateBody(&bodyDef);
    const std::vector<std::string> shape = string_split(row->getShapeParam(), ";");
    b2PolygonShape box;
    // SetAsBox takes half extents in metres: a 40 point side becomes 40 / 32 / 2 = 0.625.
    box.SetAsBox(Value(shape[0]).asFloat() / kPtm / 2, Value(shape.size() > 1 ? shape[1] : "0").asFloat() / kPtm / 2);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 1;
    fixture.userData.pointer = reinterpret_cast<uintptr_t>(unit);
    body->CreateFixture(&fixture);

    unit->setDataId(kind);
    unit->setB2Body(body);
    scene->addChild(unit);
    EXPECT_TRUE(unit->initWithConfig(row, kPtm));
    units.push_back(unit);
}

void PuzzleUnitTest::play(float seconds) {
    // The 1e-4 slack absorbs float rounding, so 0.1 s gives four steps of 0.025 and not a fifth
    // for a tiny remainder.
    for (float left = seconds; left > 1e-4f; left -= kTick) {
        physics->Step(kTick, 8, 3);
        // Walks a copy, so a unit added during an update cannot invalidate the loop; it gets its
        // first tick in the next round.
        for (MiniGameSprite* unit : std::vector<MiniGameSprite*>(units)) unit->update(kTick);
        frames(1);
    }
}

std::vector<UnitPost> PuzzleUnitTest::take(const std::string& name) {
    std::vector<UnitPost> taken;
    std::erase_if(posts, [&](const UnitPost& post) {
        if (post.name != name) return false;
        taken.push_back(post);
        return true;
    });
    return taken;
}

}  // namespace test
