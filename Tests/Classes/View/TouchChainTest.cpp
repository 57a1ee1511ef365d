/*
 * Sends touches through a chain of screens and checks who hears each phase, who takes it and when
 * it becomes a click. Probe screens write what they hear into a journal shared by the fixture, and
 * their public fields set how they answer, so a test reads as a setup, a dispatch and a comparison
 * of the journal. The chain is driven with one finger whose starting point is kept from the began
 * phase to the ended one. The last test covers the tap gesture, which remembers what lay under the
 * finger and compares it when the tap lifts.
 */
#include "Classes/View/TouchChainOwner.h"

#include "Classes/View/TapGesture.h"
#include "Engine/Core/Object.h"
#include "Engine/Widgets/Button.h"
#include "Tests/Support/SceneTest.h"

using engine::Touch;
using engine::Touches;
using engine::Vec2;

/// A screen that notes every touch it is given. Global, as every screen is, so that it has its run-time name.
class ProbeScreen : public TouchChainNodeLayer {
public:
    // The arguments of create go to init, so name, priority and journal are in place before the
    // screen joins a chain.
    CREATE_WITH_INIT(ProbeScreen)
    bool init(std::string name, int32_t priority, std::vector<std::string>* journal) {
        setName(std::move(name));
        setTouchChainPriority(priority);
        journal_ = journal;
        return true;
    }

    bool touchesBegan(const Touches& touches, engine::Event* event) override {
        note("began");
        // value_or evaluates its argument first, so the base handler runs even when an answer is
        // set. The answer replaces the result and not the work, and clicks are still counted.
        return answer.value_or(TouchChainNodeLayer::touchesBegan(touches, event));
    }
    bool touchesMoved(const Touches& touches, engine::Event* event) override {
        note("moved");
        return answer.value_or(TouchChainNodeLayer::touchesMoved(touches, event));
    }
    bool touchesEnded(const Touches& touches, engine::Event* event) override {
        note("ended");
        // Runs after the note and before the base handler, so a test can change the chain in the
        // middle of a dispatch.
        if (onEnded) onEnded();
        return answer.value_or(TouchChainNodeLayer::touchesEnded(touches, event));
    }
    bool touchesCancelled(const Touches& touches, engine::Event* event) override {
        note("cancelled");
        return answer.value_or(TouchChainNodeLayer::touchesCancelled(touches, event));
    }
    bool onClick(Touch*) override {
        ++clicks;
        // The click is counted even when it is declined; this value tells whether the screen takes
        // the touch.
        return takesClicks;
    }
    bool isWindowShowing() override { return window; }
    bool isMoving() override { return moving; }
    bool isAnimationShowing() override { return animation; }

    // Empty means that the base class decides. It is used for all four phases alike.
    std::optional<bool> answer;
    std::function<void()> onEnded;
    bool takesClicks = true;
    bool window = false;
    bool moving = false;
    bool animation = false;
    int32_t clicks = 0;

private:
    void note(const char* phase) {
        if (journal_) journal_->push_back(getName() + " " + phase);
    }
    // Borrowed from the fixture; when null, nothing is noted.
    std::vector<std::string>* journal_ = nullptr;
};

/// A screen with child screens and a button of its own.
class ProbeMiddleScreen : public TouchChainMiddleLayer {
public:
    CREATE_WITH_INIT(ProbeMiddleScreen)
    bool init() {
        setTouchChainPriority(100);
        return true;
    }
    bool onClick(Touch*) override {
        ++clicks;
        return takesClicks;
    }
    // Covers the screen's own window; isWindowShowing is left to the base class, which is asked
    // about it in the test below.
    bool isSelfWindowShowing() override { return window; }

    // Declines by default, so that a click is passed on to the child screens.
    bool takesClicks = false;
    bool window = false;
    int32_t clicks = 0;
};

namespace {

class TouchChainTest : public test::SceneTest {
protected:
    ProbeScreen* screen(const std::string& name, int32_t priority) {
        // Joined to the scene as well as to the chain: the two are separate, and a test that
        // closes a screen has to take it out of both.
        ProbeScreen* node = add(ProbeScreen::create(name, priority, &journal));
        chain.addTouchChainNode(node);
        return node;
    }
    // Hands over the entries and leaves the journal empty, so each check sees what happened since
    // the last one.
    std::vector<std::string> take() { return std::exchange(journal, {}); }

    // One finger, from `from` to `to`.
    bool began(Vec2 at) {
        // A new touch each time, since the distance of a drag is measured from where the touch
        // began.
        finger = engine::makeRef<Touch>(at);
        return chain.chainTouchesBegan({finger.get()}, &event);
    }
    bool ended(Vec2 at) {
        // A test may send an ended phase without a began one; the touch then starts where it ends.
        if (!finger) finger = engine::makeRef<Touch>(at);
        finger->moveTo(at);
        return chain.chainTouchesEnded({finger.get()}, &event);
    }

    std::vector<std::string> journal;
    TouchChainOwner chain;
    engine::Ref<Touch> finger;
    engine::Event event;
};

TEST_F(TouchChainTest, WindowsAndSwallowersTakeAPhaseBeforeHigherScreens) {
    ProbeScreen* top = screen("top", 300);
    ProbeScreen* swallower = screen("swallower", 200);
    ProbeScreen* bottom = screen("bottom", 100);
    bottom->answer = false;
    swallower->setTouchBeganSwallowing(true);
    swallower->answer = false;

    // The swallower is alone in hearing the phase, and the chain reports it as taken although the
    // screen itself answered false.
    EXPECT_TRUE(began({10, 10}));
    EXPECT_THAT(take(), testing::ElementsAre("swallower began"));
    bottom->answer = false;

    // Without swallowers, each in turn until one takes it.
    swallower->setTouchBeganSwallowing(false);
    top->answer = false;
    swallower->answer = true;
    EXPECT_TRUE(began({10, 10}));
    EXPECT_THAT(take(), testing::ElementsAre("top began", "swallower began"));

    // A window over a screen takes the ended touch first; hidden and disabled screens are passed by.
    swallower->answer.reset();
    swallower->window = true;
    swallower->setVisible(false);
    top->setTouchChainEnabled(false);
    // While hidden, the swallower still hears the phase, but its window no longer holds the touch,
    // so the bottom screen is asked as well. The disabled top screen hears nothing.
    EXPECT_FALSE(ended({10, 10}));
    EXPECT_THAT(take(), testing::ElementsAre("swallower ended", "bottom ended"));
    swallower->setVisible(true);
    EXPECT_TRUE(ended({10, 10}));
    EXPECT_THAT(take(), testing::ElementsAre("swallower ended"));
}

TEST_F(TouchChainTest, EndedAndCancelledReachHiddenScreens) {
    ProbeScreen* hidden = screen("hidden", 300);
    ProbeScreen* shown = screen("shown", 200);
    hidden->setVisible(false);
    hidden->answer = false;
    shown->answer = false;

    EXPECT_FALSE(began({5, 5}));
    EXPECT_THAT(take(), testing::ElementsAre("shown began"));
    EXPECT_FALSE(ended({5, 5}));
    // A hidden screen gets no began but does get the end, so one that was hidden in the middle of
    // a touch can still finish with it.
    EXPECT_THAT(take(), testing::ElementsAre("hidden ended", "shown ended"));
    EXPECT_FALSE(chain.chainTouchesCancelled({finger.get()}, &event));
    EXPECT_THAT(take(), testing::ElementsAre("hidden cancelled", "shown cancelled"));

    // A playing animation keeps the cancel to itself.
    shown->animation = true;
    // The lower screen is asked ahead of the one at 300, and its animation outweighs its own
    // answer of false. The list of touches may be empty.
    EXPECT_TRUE(chain.chainTouchesCancelled({}, &event));
    EXPECT_THAT(take(), testing::ElementsAre("shown cancelled"));
}

TEST_F(TouchChainTest, ADuplicatePriorityIsAFaultAndGoesWithItsTwin) {
    screen("first", 200);
    screen("second", 200);
    expectFault("TouchChainOwner.cpp");
    screen("other", 150);
    // The fault is a report and no refusal: the second screen is in the chain too.
    ASSERT_EQ(chain.getTouchChainNodes().size(), 3u);

    // Removal goes by priority, so both screens at 200 leave with one call.
    chain.removeTouchChainNode(200);
    ASSERT_EQ(chain.getTouchChainNodes().size(), 1u);
    EXPECT_EQ(chain.getTouchChainNodes()[0]->getName(), "other");
    EXPECT_EQ(chain.getOpenedTouchChainNodes().size(), 1u);
}

TEST_F(TouchChainTest, HideAllSparesTheChatAndTheExcepted) {
    ProbeScreen* contacts = screen("contacts", 202);
    ProbeScreen* chat = screen("chat", 210);
    ProbeScreen* kept = screen("kept", 300);
    ProbeScreen* panel = screen("panel", 400);
    // The contacts and chat screens are spared without being named in the call; the argument adds
    // one more exception. The panel is both hidden and disabled, though its priority is the
    // highest.
    chain.hideAll(kept);
    for (ProbeScreen* untouched : {contacts, chat, kept}) {
        EXPECT_TRUE(untouched->isVisible() && untouched->isTouchChainEnabled()) << untouched->getName();
    }
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(panel->isTouchChainEnabled());
}

TEST_F(TouchChainTest, AShortTouchIsAClickAndADragIsNot) {
    ProbeScreen* leaf = screen("leaf", 100);
    struct Case {
        Vec2 from;
        Vec2 to;
        int32_t clicks;
    };
    // The limit is 25 points: 24.9 still clicks and 25 does not. The last case starts at x 0 and
    // clicks even across some 360 points.
    for (const Case& tap : {Case{{100, 100}, {124.9f, 100}, 1}, Case{{100, 100}, {100, 125}, 0},
                            Case{{100, 100}, {300, 300}, 0}, Case{{0, 100}, {300, 300}, 1}}) {
        leaf->clicks = 0;
        began(tap.from);
        // The screen takes its clicks, so the ended phase counts as taken exactly when there was
        // one.
        EXPECT_EQ(ended(tap.to), tap.clicks == 1) << tap.to.x << "," << tap.to.y;
        EXPECT_EQ(leaf->clicks, tap.clicks) << tap.to.x << "," << tap.to.y;
    }

    // A screen that is being dragged keeps the touch without a click.
    leaf->clicks = 0;
    leaf->moving = true;
    began({100, 100});
    EXPECT_TRUE(ended({100, 100}));
    EXPECT_EQ(leaf->clicks, 0);
    leaf->moving = false;

    // Two fingers never click.
    const engine::Ref<Touch> second = engine::makeRef<Touch>(Vec2(50, 50), 1);
    const Touches two{finger.get(), second.get()};
    // Called on the screen itself and not through the chain, so the result is the handler's own.
    EXPECT_FALSE(leaf->touchesBegan(two, &event));
    EXPECT_FALSE(leaf->touchesEnded(two, &event));
    EXPECT_EQ(leaf->clicks, 0);
}

TEST_F(TouchChainTest, AScreenFreedDuringADispatchIsNotUsedAfterward) {
    ProbeScreen* closer = screen("closer", 300);
    ProbeScreen* closed = screen("closed", 200);
    closer->answer = false;
    closed->answer = false;
    // Lets go of the references still pending from creation, so that the removal further down can
    // really free the screen.
    engine::ReleasePool::drain();
    const engine::Weak<ProbeScreen> watch = closed;
    // The top screen closes the one below at once, as a close of the scene does.
    closer->onEnded = [&] {
        chain.removeTouchChainNode(200);
        closed->removeFromParent();
        engine::ReleasePool::drain();
    };

    EXPECT_FALSE(ended({10, 10}));
    // The closed screen is still told of the phase: the dispatch keeps it alive until it is
    // through, and the weak pointer is empty afterwards.
    EXPECT_THAT(take(), testing::ElementsAre("closer ended", "closed ended"));
    EXPECT_EQ(watch.get(), nullptr);
    EXPECT_EQ(chain.getTouchChainNodes().size(), 1u);
}

TEST_F(TouchChainTest, AMiddleLayerClicksItselfOrPassesTheTouchOn) {
    ProbeMiddleScreen* middle = add(ProbeMiddleScreen::create());
    chain.addTouchChainNode(middle);
    ProbeScreen* inner = add(ProbeScreen::create("inner", 50, &journal));
    // The inner screen is in the middle layer's own chain and not in the outer one, so touches
    // reach it through the middle layer.
    middle->addTouchChainNode(inner);

    began({100, 100});
    EXPECT_TRUE(ended({100, 100}));
    // The middle layer is asked first and declines, then the child takes the click, which is why
    // both counts rise and the result is true.
    EXPECT_EQ(middle->clicks, 1);
    EXPECT_EQ(inner->clicks, 1);

    middle->takesClicks = true;
    began({100, 100});
    EXPECT_TRUE(ended({100, 100}));
    EXPECT_EQ(middle->clicks, 2);
    EXPECT_EQ(inner->clicks, 1);

    // A window of its own: it clicks itself and its children hear nothing.
    middle->takesClicks = false;
    middle->window = true;
    // Drops the child's entries from the earlier taps, so that the empty journal further down
    // speaks for this tap alone.
    take();
    EXPECT_TRUE(began({100, 100}));
    EXPECT_TRUE(ended({100, 100}));
    // With its own window showing, the touch counts as taken even though onClick returned false.
    EXPECT_EQ(middle->clicks, 3);
    EXPECT_EQ(inner->clicks, 1);
    EXPECT_THAT(take(), testing::IsEmpty());
    EXPECT_TRUE(middle->isWindowShowing());

    // Its child's state is its own too.
    middle->window = false;
    inner->moving = true;
    EXPECT_TRUE(middle->isMoving());
}

TEST_F(TouchChainTest, ScreensKnowTheirRunTimeNames) {
    // The raw name carries its length in front, 11 letters here. A class in an unnamed namespace
    // would have a longer raw name, hence the probe's place outside it.
    EXPECT_EQ(runtimeTypeName(typeid(ProbeScreen)), "11ProbeScreen");
    EXPECT_EQ(runtimeClassName(typeid(ProbeScreen)), "ProbeScreen");
    TouchChainNode* node = screen("any", 10);
    // The pointer is of the base type, but typeid on the object gives the class it was created as.
    EXPECT_EQ(runtimeClassName(typeid(*node)), "ProbeScreen");
}

TEST_F(TouchChainTest, ATapClicksOnlyWhatLayUnderTheFingerAsItsGestureBegan) {
    ProbeScreen* menu = screen("menu", 200);
    ProbeScreen* city = screen("city", 100);
    auto* button = engine::Button::create();
    button->setContentSize({80, 40});
    button->setPosition(100, 100);
    menu->addChild(button);
    const Vec2 onButton(100, 100);
    TapGesture gesture;
    // `change` happens while the finger is down; `wait` is the pause before the tap, in seconds.
    struct Case {
        const char* what;
        std::function<void()> change;
        float wait;
        Vec2 at;
        bool clicks;
        /// Whether its down reaches nothing, not even a widget that hears touches itself.
        bool refused = false;
    };
    // The rows build on one another: a change stays in force for the rows after it, so the button
    // hidden in the second row is still hidden until the seventh. Their order must be kept. The
    // point (110, 95) is about 11 points from the button's centre and still counts as the same
    // spot.
    const Case cases[] = {
        {"nothing changes", [] {}, 1, onButton, true},
        {"the button hides", [&] { button->setVisible(false); }, 1, onButton, false},
        {"a tap on the same spot soon after, on what the hidden button uncovered", [] {}, 0.05f, onButton, false, true},
        {"and the third of a triple tap", [] {}, 0.05f, {110, 95}, false, true},
        {"a tap elsewhere soon after", [] {}, 0.05f, {300, 300}, true},
        {"a tap on the same spot later", [] {}, 0.4f, onButton, true},
        {"a button shows under the finger", [&] { button->setVisible(true); }, 1, onButton, true},
        {"the button moves away", [&] { button->setPosition(400, 400); }, 1, onButton, false},
        {"a screen under the finger hides", [&] { city->setVisible(false); }, 1, {300, 300}, false},
        {"a screen that was hidden shows", [&] { city->setVisible(true); }, 1, {300, 300}, true},
        {"a button comes under the finger", [&] { button->setPosition(onButton); }, 1, onButton, true},
        // A window that the tap opens, as a confirmation, takes no later tap of its gesture.
        {"a screen under the finger opens a window", [&] { city->window = true; }, 1, {300, 300}, true},
        {"a tap on the same spot soon after, on the window that the first one opened",
         [] {},
         0.05f,
         {300, 300},
         false,
         true},
        {"a tap on the window later", [] {}, 0.4f, {300, 300}, true},
        {"the window closes under the finger", [&] { city->window = false; }, 1, {300, 300}, false},
        {"a tap on the same spot soon after, on what the closed window uncovered",
         [] {},
         0.05f,
         {300, 300},
         false,
         true},
    };
    for (const Case& tap : cases) {
        seconds(tap.wait);
        // Asked before touchDown, which records the new tap; the question is about the gesture
        // that came before.
        EXPECT_EQ(gesture.refusesDown(chain, tap.at), tap.refused) << tap.what;
        gesture.touchDown(chain, tap.at);
        tap.change();
        // The change has already happened, so this compares the present state with what was
        // recorded at the down.
        EXPECT_EQ(gesture.tapLifts(tap.at), tap.clicks) << tap.what;
    }

    // A drag ends the gesture: the next tap on the spot is a gesture of its own.
    gesture.touchDown(chain, onButton);
    button->setVisible(false);
    // No time passes between the two downs, so without this the second would fall within the pause
    // of the first on the same spot.
    gesture.forget();
    button->setVisible(true);
    gesture.touchDown(chain, onButton);
    EXPECT_TRUE(gesture.tapLifts(onButton));
}

}  // namespace
