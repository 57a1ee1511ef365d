/*
 * Checks that a rotation action turns a node through its overridden accessors, and that a frame
 * runs its actions, then its timers, then the after-update listeners.
 */
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EventDispatcher.h"
#include "Tests/Support/SceneTest.h"

namespace {

using namespace engine;

/// A node whose rotation lives elsewhere, as a node that follows a physics body keeps it.
struct TurnedElsewhere : Node {
    float getRotation() const override { return turn; }
    void setRotation(float degrees) override { turn = degrees; }

    float turn = 0;
};

class FollowingNodeTest : public test::SceneTest {};

TEST_F(FollowingNodeTest, TurnsReachARotationKeptElsewhere) {
    auto* node = add(make<TurnedElsewhere>());
    node->turn = 30;
    node->runAction(rotateBy(0.5f, 60));
    seconds(0.6f);
    // The action turns by 60 from the 30 it finds, which makes 90; the 0.6 s outlast its 0.5 s, so
    // it has reached its end.
    EXPECT_FLOAT_EQ(node->turn, 90);
    EXPECT_FLOAT_EQ(node->getRotation3D().z, 0) << "the node's own rotation is left alone";
}

TEST_F(FollowingNodeTest, EachFrameEndsItsUpdateWithAnEvent) {
    std::vector<std::string> order;
    auto* node = add(Node::create());
    node->schedule("tick", Timing(0), [&](float) { order.push_back("timer"); });
    node->runAction(repeatForever(call([&] { order.push_back("action"); })));
    auto* listener = CustomListener::create(Director::kEventAfterUpdate, [&] { order.push_back("after"); });
    EventDispatcher::getInstance()->addListenerWithPriority(listener, 1, node);
    // Drops whatever the set-up recorded, so that the list holds two whole frames and nothing
    // before them.
    order.clear();
    frames(2);
    EXPECT_THAT(order, testing::ElementsAre("action", "timer", "after", "action", "timer", "after"));
}

}  // namespace
