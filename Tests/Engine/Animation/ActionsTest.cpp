#include "Engine/Animation/ActionManager.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Sprite.h"
#include "Tests/Support/SceneTest.h"

namespace {

using namespace engine;

class ActionsTest : public test::SceneTest {
protected:
    Action* note(char letter) {
        return call([this, letter] { notes += letter; });
    }

    Node* node = add(Node::create(), {10, 20});
    std::string notes;
};

/// Displaces its node while it runs.
class Nudge : public IntervalAction {
public:
    Nudge() : IntervalAction(1) {}
    void update(float) override { getTarget()->setPositionX(99); }
    void stop() override {
        getTarget()->setPositionX(10);
        IntervalAction::stop();
    }
};

TEST_F(ActionsTest, TweensPassTheMiddleAndEndExactly) {
    struct Case {
        Ref<Action> action;
        std::function<float(Node*)> read;
        float middle, end;
    };
    const Case cases[] = {
        {moveTo(1, {110, 0}), &Node::getPositionX, 60, 110},
        {spawn(moveBy(1, {100, 0}), moveBy(0.5f, {20, 0})), &Node::getPositionX, 80, 130},
        {bezierTo(1, {10, 100}, {110, 100}, {110, 100}), &Node::getPositionY, 90, 100},
        {scaleBy(1, 3), &Node::getScaleY, 2, 3},
        {scaleTo(1, 2, 0), &Node::getScaleY, 0.5f, 0},
        {rotateTo(1, 270), &Node::getRotation, -45, -90},
        {rotateBy(1, 720), &Node::getRotation, 360, 720},
        {fadeTo(1, 55), &Node::getOpacity, 155, 55},
        {tintTo(1, {55, 0, 0}), [](Node* each) { return each->getColor().r; }, 155, 55},
        {ease(Easing::SineOut, moveBy(1, {100, 0})), &Node::getPositionX, 80.71f, 110},
        {ease(Easing::BounceOut, moveBy(1, {100, 0})), &Node::getPositionX, 86.56f, 110},
        {ease(Easing::BackOut, spawn(moveBy(1, {100, 0}))), &Node::getPositionX, 118.77f, 110},
        {easeInOut(moveBy(1, {100, 0}), 3), &Node::getPositionX, 60, 110},
        {ease(Easing::QuadIn, moveBy(1, {100, 0}))->reverse(), &Node::getPositionX, -65, -90},
        {sequence(moveBy(0.5f, {8, 0}), moveBy(0.5f, {2, 0}))->reverse(), &Node::getPositionX, 8, 0},
        {repeat(moveBy(0.01f, {1, 0}), 100), &Node::getPositionX, 60, 110},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(&each - cases);
        Node* subject = add(Node::create(), {10, 20});
        subject->runAction(each.action);
        frames(20);
        EXPECT_NEAR(each.read(subject), each.middle, 0.01);
        frames(20);
        EXPECT_FLOAT_EQ(each.read(subject), each.end);
        EXPECT_EQ(subject->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionsTest, CallsFollowRemoveSelfButTimedStepsDoNot) {
    const Weak<Node> watched = node;
    node->runAction(sequence(delay(0.1f), removeSelf(), note('a'), delay(0.001f), note('b')));
    node->runAction(sequence(delay(0.1f), note('c')));
    seconds(1);
    EXPECT_EQ(notes, "a");
    EXPECT_FALSE(watched);
    EXPECT_EQ(ActionManager::getInstance()->getRunningActionCount(), 0u);
}

TEST_F(ActionsTest, CallbacksMayDestroyAnyNodeAndStartActions) {
    Ref<Node> loose = makeRef<Node>();
    ActionManager::getInstance()->addAction(sequence(call([&] { loose = nullptr; }), hide(), moveBy(1, {1, 1})), loose,
                                            false);
    node->runAction(sequence(call([&] {
                                 node->stopAllActions();
                                 node->runAction(note('b'));
                             }),
                             fadeOut(0.05f)));
    frames();
    EXPECT_EQ(notes, "");
    frames();
    EXPECT_EQ(notes, "b");
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(ActionManager::getInstance()->getRunningActionCount(), 0u);
}

TEST_F(ActionsTest, RepeatsAreLazyAndKeepTime) {
    node->runAction(repeat(sequence(delay(0.11f), note('a')), uint64_t{1} << 32))->setTag(-7);
    seconds(11);
    EXPECT_EQ(notes.size(), 100u);
    node->stopActionByTag(-7);
    node->runAction(repeatForever(note('b')));
    frames(3);
    EXPECT_EQ(notes.substr(100), "bbb");
}

TEST_F(ActionsTest, RemovalStopsANestedActionAndPausingHoldsIt) {
    Action* action = node->runAction(repeatForever(sequence(make<Nudge>(), delay(1))));
    frames(2);
    node->pause();
    frames(2);
    EXPECT_NEAR(action->getElapsed(), 0.05, 1e-6);
    EXPECT_EQ(node->getPositionX(), 99);
    node->stopAction(action);
    EXPECT_EQ(node->getPositionX(), 10);
}

TEST_F(ActionsTest, ARetainedActionRunsAgainOnTwoNodesOrDirectly) {
    const Ref<Action> step = moveBy(0.1f, {5, 0});
    const Ref<CallAction> callback = call([&](Node* target) { notes += target ? 'n' : '-'; });
    Node* other = add(Node::create());
    for (Node* target : {node, other}) target->runAction(step);
    seconds(0.2f);
    node->runAction(sequence(step, callback));
    seconds(0.2f);
    callback->execute();
    EXPECT_EQ(node->getPositionX(), 20);
    EXPECT_EQ(other->getPositionX(), 5);
    EXPECT_EQ(notes, "n-");
}

TEST_F(ActionsTest, FramesChangeAndAFlipFoldsTheSpriteAboutItsMiddle) {
    writePicture("red.png", Image(100, 100, colors::kRed));
    writePicture("blue.png", Image(100, 100, colors::kBlue));
    Sprite* sprite = add(Sprite::create("red.png"), {200, 200});
    const Ref<Action> flip = orbitCamera(0.3f, 0, 90, 90, 0);
    sprite->runAction(animate({sprite->getSpriteFrame(), Sprite::create("blue.png")->getSpriteFrame()}, 0.3f));
    sprite->runAction(sequence(flip, flip->reverse()));
    seconds(0.2f);
    EXPECT_THAT(pixel(245, 220), test::looksLike(colors::kRed));
    EXPECT_THAT(pixel(200, 230), test::looksLike(colors::kBlack));
    seconds(0.4f);
    EXPECT_THAT(pixel(245, 245), test::looksLike(colors::kBlue));
}

}  // namespace
