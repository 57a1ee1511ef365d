#pragma once

#include <box2d/box2d.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "Classes/Config/Puzzle/PizzleUnitConfig.h"
#include "Classes/Plugin/Value.h"
#include "Classes/View/MiniGame/MiniGameSprite.h"
#include "Tests/Classes/View/ViewTest.h"

namespace test {

/// A notification of the puzzle's units, as a test saw it.
struct UnitPost {
    std::string name;
    ValueMap params;
    const MiniGameSprite* unit = nullptr;
};

/// Puzzle units on bodies of a world without gravity, in a running scene with the game's content. The units' posts are
/// recorded.
class PuzzleUnitTest : public ViewTest {
protected:
    static constexpr float kPtm = 32;
    static constexpr float kTick = 0.025f;

    PuzzleUnitTest();
    ~PuzzleUnitTest() override;

    /// A row with the id 9000, a 40 x 40 shape and a picture of its own unless `fields` say otherwise.
    static PizzleUnitConfig::Ptr unitRow(ValueMap fields);
    /// Builds a unit as the stage does: a body with a box of the row's shape at `position` (points), whose fixture
    /// carries the unit, then the unit on the scene, set up from the row.
    template <class Unit = MiniGameSprite>
    Unit* addUnit(const PizzleUnitConfig::Ptr& row, engine::Vec2 position, const std::string& kind = "default",
                  b2BodyType type = b2_kinematicBody) {
        Unit* unit = Unit::create();
        bind(unit, row, position, kind, type);
        return unit;
    }
    /// Lets time pass as the stage does: each frame steps the world and runs every unit's tick.
    void play(float seconds);
    /// The posts of that name since the last look.
    std::vector<UnitPost> take(const std::string& name);

    b2World world{b2Vec2(0, 0)};
    /// The world that new units' bodies go into.
    b2World* physics = &world;
    std::vector<MiniGameSprite*> units;
    std::vector<UnitPost> posts;

private:
    void bind(MiniGameSprite* unit, const PizzleUnitConfig::Ptr& row, engine::Vec2 position, const std::string& kind,
              b2BodyType type);
};

}  // namespace test
