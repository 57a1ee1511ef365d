/*
 * Drives a node tree through frames, touches, keys and window events, and checks who is called, in
 * what order, and what is still alive afterwards. Probe exposes a node's hooks as functions,
 * listen() and note() append to the fixture's `heard` log, and take() reads that log and empties
 * it for the next step. Other cases map pixels to the world, turn SDL events into touches and
 * keys, run the director's own loop against worker threads, and move subtrees between cameras.
 */
#include <SDL.h>

#include <thread>

#include "Engine/Animation/Actions.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/WindowInput.h"
#include "Engine/Widgets/ScrollView.h"
#include "Tests/Support/SceneTest.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;
using Task = std::function<void()>;

/// A node that calls out from its hooks, before its base has heard of them.
struct Probe : Node {
    void onEnter() override {
        if (entering) entering();
        Node::onEnter();
    }
    void onExit() override {
        if (exiting) exiting();
        Node::onExit();
    }
    // Unlike the other hooks this one is not optional: calling an empty std::function throws, so
    // `updating` must be set before a scheduled node meets a frame.
    void update(float) override { updating(); }
    void draw(Renderer&, const Transform&) override {
        if (drawing) drawing();
    }

    Task entering, exiting, updating, drawing;
};

class SceneGraphTest : public test::SceneTest {
protected:
    // Returning true from onBegan claims the touch, which is what brings the ended or cancelled
    // call later. The listener is handed back so that a test can replace a handler; a replaced
    // onBegan no longer writes the name to the log.
    TouchListener* listen(Node* node, const std::string& name, bool swallows = false) {
        auto* listener = TouchListener::create();
        listener->swallowsTouches = swallows;
        listener->onBegan = [=, this](Touch*, Event*) { return heard.push_back(name), true; };
        listener->onEnded = [=, this](Touch*, Event*) { heard.push_back(name + " ended"); };
        listener->onCancelled = [=, this](Touch*, Event*) { heard.push_back(name + " cancelled"); };
        dispatcher->addListener(listener, node);
        return listener;
    }
    Task note(const std::string& text) {
        return [=, this] { heard.push_back(text); };
    }
    // Leaves the log empty, so each expectation sees only what was heard since the one before.
    std::vector<std::string> take() { return std::exchange(heard, {}); }

    EventDispatcher* dispatcher = EventDispatcher::getInstance();
    std::vector<std::string> heard;
};

TEST_F(SceneGraphTest, AnyCallbackMayRemoveItsNodeItsSiblingOrItsParent) {
    writePicture("a.png", Image(1, 1));
    // Each entry ties the same task to one kind of callback, so the entries differ only in what
    // sets the task off. The delay after the action's call keeps its sequence unfinished at the
    // moment the task removes nodes.
    const std::pair<const char*, std::function<void(Probe*, Task)>> hooks[] = {
        {"enter", [](Probe* node, Task task) { node->entering = task; }},
        {"exit",
         [](Probe* node, Task task) {
             node->exiting = task;
             // An exit hook needs something to make the node leave, so a timer removes the parent,
             // and the task then removes its victim in the middle of that removal.
             node->scheduleOnce("leave", 0, [node](float) { node->getParent()->removeFromParent(); });
         }},
        {"update", [](Probe* node, Task task) { node->updating = task, node->scheduleUpdate(); }},
        {"draw", [](Probe* node, Task task) { node->drawing = task; }},
        {"action", [](Probe* node, Task task) { node->runAction(sequence(call(task), delay(1))); }},
        {"task", [](Probe* node, Task task) { Scheduler::getInstance()->runOnMainThread(node, task); }},
        {"notification",
         [](Probe* node, Task task) {
             NotificationCenter::getInstance()->addObserver(node, "n", [=](Payload) { task(); });
         }},
        {"texture",
         [](Probe* node, Task task) {
             TextureCache::getInstance()->addImageAsync(
                 "a.png", [=](Texture*) { task(); }, node);
         }},
        {"touch",
         [&](Probe* node, Task task) { listen(node, "")->onBegan = [=](Touch*, Event*) { return task(), true; }; }},
        {"touches",
         [&](Probe* node, Task task) {
             auto* listener = MultiTouchListener::create();
             listener->onEnded = [=](const Touches&, Event*) { task(); };
             dispatcher->addListener(listener, node);
         }},
        {"key",
         [&](Probe* node, Task task) {
             auto* listener = KeyboardListener::create();
             listener->onKeyPressed = [=](Key, Event*) { task(); };
             dispatcher->addListener(listener, node);
         }},
        {"event", [&](Probe* node, Task task) { dispatcher->addListener(CustomListener::create("e", task), node); }},
    };
    // The baseline for the count at the end of each round: a node that something still holds after
    // the scene is emptied shows up as a difference.
    const int32_t nodesBefore = Node::getLiveCount();
    for (const auto& [kind, hook] : hooks) {
        // The victim is 0 for the parent, 1 for the first child and 2 for the second. As both
        // children carry the hook, victim 1 means that the first removes itself and the second, if
        // it is still called, its sibling.
        for (const size_t victim : {0, 1, 2}) {
            SCOPED_TRACE(kind + std::to_string(victim));
            Probe *parent = make<Probe>(), *first = make<Probe>(), *second = make<Probe>();
            // Weak, since both children may run the task: the second run must find nothing instead
            // of a dead node, and the check after the frames must not keep the victim alive
            // itself.
            const Weak<Node> target = std::array{parent, first, second}[victim];
            for (Probe* node : {first, second}) {
                parent->addChild(node);
                hook(node, [target, node] {
                    if (target) target->removeFromParent();
                    // Touches the calling node after it may have been removed, along with its
                    // parent: a node has to outlive its own callback.
                    node->setName("still here");
                });
            }
            add(parent);
            // Every round sets off every trigger, whatever its kind; those without a hook in this
            // round find no one to call.
            frames(2);
            tap({10, 10});
            press(Key::Back);
            NotificationCenter::getInstance()->post("n");
            dispatcher->dispatchCustomEvent("e");
            director->drawScene();
            frames();
            EXPECT_EQ(target.get(), nullptr);
            // With a child as the victim the parent is still in the scene, and has to go before
            // the nodes are counted.
            scene->removeAllChildren();
            frames();
            EXPECT_EQ(Node::getLiveCount(), nodesBefore);
        }
    }
}

TEST_F(SceneGraphTest, TimersRunOnlyInTheSceneButAlsoOnHiddenNodes) {
    // The Ref keeps the node alive while it is out of the scene, between the removals and the
    // additions below.
    const Ref<Probe> node = make<Probe>();
    node->setVisible(false);
    node->updating = note("update");
    node->scheduleUpdate();
    frames(2);
    EXPECT_THAT(take(), IsEmpty());
    add(node.get());
    frames();
    // Passing false keeps the update scheduled: it rests while the node is outside and goes on
    // when the node returns. Hence two updates from the three frames() calls, the middle one being
    // silent.
    node->removeFromParent(false);
    frames();
    add(node.get());
    frames();
    EXPECT_THAT(take(), ElementsAre("update", "update"));
    // Without the false the removal drops the schedule as well, so the node comes back with no
    // update.
    node->removeFromParent();
    add(node.get());
    frames();
    EXPECT_THAT(take(), IsEmpty());
}

TEST_F(SceneGraphTest, ATickRunsActionsThenTimersThenTasksThenDraws) {
    director->setDrawsEveryTick(true);
    Probe* node = add(make<Probe>());
    node->drawing = note("draw");
    // Queued before the timer and the action exist, so the order expected below comes from the
    // tick and not from the order of these calls.
    Scheduler::getInstance()->runOnMainThread(note("task"));
    node->updating = note("timer");
    node->scheduleUpdate();
    node->runAction(call(note("action")));
    director->stopAnimation();
    frames();
    EXPECT_THAT(take(), IsEmpty());
    director->startAnimation();
    frames();
    EXPECT_THAT(take(), ElementsAre("action", "timer", "task", "draw"));
    // The action and the task ran once and are spent. The timer still runs without a surface, and
    // only the draw is left out.
    director->setSurface(nullptr);
    frames();
    EXPECT_THAT(take(), ElementsAre("timer"));
}

TEST_F(SceneGraphTest, TouchesGoFromFrontToBackAndSwallowingSparesTheAllAtOnceListeners) {
    Node *parent = add(Node::create()), *behind = Node::create(), *front = Node::create();
    // The extreme orders put one child before the parent and one behind it; comparing them by
    // subtraction would overflow.
    parent->addChild(front, INT32_MAX);
    parent->addChild(behind, INT32_MIN);
    listen(behind, "behind");
    listen(parent, "parent", true);
    listen(front, "front");
    auto* all = MultiTouchListener::create();
    all->onBegan = [&](const Touches&, Event*) { heard.push_back("all"); };
    dispatcher->addListenerWithPriority(all, 1, scene);
    tap({5, 5});
    // The parent swallows the touch, so "behind" hears neither its beginning nor its end, while
    // the listener for all touches still hears it.
    EXPECT_THAT(take(), ElementsAre("front", "parent", "all", "front ended", "parent ended"));

    // The global order outranks the tree: "behind" now comes first and hears the touch before the
    // parent can swallow it.
    behind->setGlobalZOrder(1);
    touch(TouchPhase::Began, {5, 5});
    // Paused between the beginning and the end, the front node has its claimed touch cancelled
    // instead of ended, and the others get their end as usual.
    front->pause();
    touch(TouchPhase::Ended, {5, 5});
    EXPECT_THAT(take(),
                ElementsAre("behind", "front", "parent", "all", "behind ended", "front cancelled", "parent ended"));
}

TEST_F(SceneGraphTest, AnEventReachesOnlyItsNamesListenersInTheOrderOfTouches) {
    Node *parent = add(Node::create()), *behind = Node::create(), *front = Node::create();
    parent->addChild(front, INT32_MAX);
    parent->addChild(behind, INT32_MIN);
    const Ref<Node> offStage = Node::create();
    const auto hear = [&](const std::string& event, const std::string& name) {
        return CustomListener::create(event, note(name));
    };
    dispatcher->addListener(hear("e", "behind"), behind);
    dispatcher->addListener(hear("e", "off stage"), offStage.get());
    dispatcher->addListener(hear("other", "other"), front);
    dispatcher->addListener(hear("e", "parent"), parent);
    dispatcher->addListenerWithPriority(hear("e", "last"), 1, scene);
    dispatcher->addListener(hear("e", "front"), front);
    dispatcher->addListenerWithPriority(hear("e", "first"), -1, scene);
    dispatcher->dispatchCustomEvent("e");
    // Negative priorities come before the nodes' listeners and positive ones after them. The nodes
    // go from front to back, and one outside the scene comes behind those inside it.
    EXPECT_THAT(take(), ElementsAre("first", "front", "parent", "behind", "off stage", "last"));

    // A handler that removes a listener still to come keeps it from hearing this event.
    auto* doomed = hear("other", "removed");
    dispatcher->addListener(doomed, behind);
    // Priority -1 runs this one ahead of the nodes' listeners, while `doomed` is still waiting for
    // its turn.
    dispatcher->addListenerWithPriority(CustomListener::create("other", [&] { dispatcher->removeListener(doomed); }),
                                        -1, scene);
    dispatcher->dispatchCustomEvent("other");
    EXPECT_THAT(take(), ElementsAre("other"));
}

TEST_F(SceneGraphTest, AHandlerMayReplaceTheScene) {
    Probe* old = add(make<Probe>());
    old->exiting = note("exit");
    const Weak<Scene> oldScene = scene;
    listen(old, "old")->onBegan = [&](Touch*, Event*) {
        Scene* next = Scene::create();
        Probe* node = make<Probe>();
        node->entering = note("enter");
        next->addChild(node);
        director->replaceScene(next);
        return true;
    };
    tap({5, 5});
    // The touch is cancelled although its handler claimed it, because its node leaves with the old
    // scene; no "old ended" follows. The old scene exits before the new one enters.
    EXPECT_THAT(take(), ElementsAre("old cancelled", "exit", "enter"));
    EXPECT_EQ(oldScene.get(), nullptr);
}

TEST_F(SceneGraphTest, TheWidthIsFixedAndAReshapedSurfaceGetsBars) {
    test::sharedSurface({1080, 1920});
    director->setDesignWidth(640);
    // The height follows from the width: 1920 * 640 / 1080 = 1137.8.
    EXPECT_NEAR(director->getVisibleSize().height, 1137.8, 0.1);
    test::sharedSurface({400, 200});
    director->setDesignWidth(640);
    add(ColorLayer::create(colors::kRed));
    // The surface changes its shape without a new design width, so the picture keeps its 400 by
    // 200 and sits in the middle, with bars of (400 - 200) / 2 = 100 pixels above and below.
    test::sharedSurface({400, 400});
    EXPECT_EQ(director->getFrameSize(), Size(400, 200));
    // The picture's top right corner: 640 / 400 = 1.6 points a pixel makes it 640 wide and 200 *
    // 1.6 = 320 high, and pixel row 100 is its first below the bar.
    EXPECT_EQ(director->convertPixelToWorld({400, 100}), Vec2(640, 320));
    const Image shown = picture();
    EXPECT_EQ(shown.getPixel(200, 99), colors::kBlack);
    EXPECT_EQ(shown.getPixel(200, 100), colors::kRed);
}

TEST_F(SceneGraphTest, AWindowsEventsBecomeAPhones) {
    struct App : Application {
        bool onLaunch() override { return true; }
        void onEnterBackground() override { turns += 'b'; }
        void onEnterForeground() override { turns += 'f'; }
        std::string turns;
    } app;
    struct Screen : Layer {
        void onTouchesMoved(const Touches& touches, Event*) override {
            // Keeps only the touches of the latest call, so the size of the list tells a drag with
            // one finger from a pinch with two.
            moved.clear();
            for (Touch* touch : touches) moved.push_back(touch->getLocation());
        }
        void onTouchesEnded(const Touches&, Event*) override { ++taps; }
        void onKeyReleased(Key key, Event*) override { backs += key == Key::Back; }
        std::vector<Vec2> moved;
        int taps = 0, backs = 0;
    };
    director->launch(app);
    Screen* screen = add(make<Screen>());
    screen->listenToTouches();
    screen->listenToKeys();
    WindowInput input;
    SDL_Event event{};
    // SDL_Event is a union whose parts all start with the type, so assigning one part makes the
    // whole event of that kind.
    const auto send = [&](auto& part, auto value) { part = value, input.handle(event); };

    event.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 10, .y = 36};
    input.handle(event);
    send(event.motion, SDL_MouseMotionEvent{.type = SDL_MOUSEMOTION, .x = 300, .y = 136});
    // Window rows count down and world rows up: 1136 - 136 = 1000.
    EXPECT_THAT(screen->moved, ElementsAre(Vec2(300, 1000)));
    send(event.button, SDL_MouseButtonEvent{.type = SDL_MOUSEBUTTONUP, .button = SDL_BUTTON_LEFT, .x = 300, .y = 136});
    send(event.wheel, SDL_MouseWheelEvent{.type = SDL_MOUSEWHEEL, .preciseY = 1});
    // One notch of the wheel becomes two fingers, 110 points to either side of the mouse at x =
    // 300.
    EXPECT_THAT(screen->moved, ElementsAre(Vec2(190, 1000), Vec2(410, 1000)));
    // The pinch may need several polls to finish, so the taps are read only after ten; the one
    // counted is the mouse button's.
    for (int frame = 0; frame < 10; ++frame) input.poll();
    EXPECT_EQ(screen->taps, 1) << "a pinch is no tap";

    // Over a view that takes the wheel, as a web page does, the wheel scrolls it a notch at a time, as far as its
    // content goes, and pinches nothing; beside it the wheel pinches still.
    auto* page = add(ScrollView::create());
    page->setContentSize({640, 400});
    page->setInnerContainerSize({640, 1000});
    page->setWheelScrollEnabled(true);
    // The inner container is 1000 high in a view of 400, so its y goes from 400 - 1000 = -600 at
    // the top to 0 at the bottom.
    const float top = page->getInnerContainerPosition().y;
    screen->moved.clear();
    // The wheel events here carry no position, so the last motion decides what they land on: row
    // 936 is 200 in the world, inside the page's 400. With no button down the motion itself
    // touches nothing.
    send(event.motion, SDL_MouseMotionEvent{.type = SDL_MOUSEMOTION, .x = 300, .y = 936});
    send(event.wheel, SDL_MouseWheelEvent{.type = SDL_MOUSEWHEEL, .preciseY = -2});
    EXPECT_FLOAT_EQ(page->getInnerContainerPosition().y, top + 2 * ScrollView::kWheelNotch);
    send(event.wheel, SDL_MouseWheelEvent{.type = SDL_MOUSEWHEEL, .preciseY = 1});
    EXPECT_FLOAT_EQ(page->getInnerContainerPosition().y, top + ScrollView::kWheelNotch);
    send(event.wheel, SDL_MouseWheelEvent{.type = SDL_MOUSEWHEEL, .preciseY = 5});
    EXPECT_FLOAT_EQ(page->getInnerContainerPosition().y, top) << "no further than the top";
    send(event.wheel, SDL_MouseWheelEvent{.type = SDL_MOUSEWHEEL, .preciseY = -100});
    EXPECT_FLOAT_EQ(page->getInnerContainerPosition().y, 0) << "no further than the bottom";
    EXPECT_THAT(screen->moved, IsEmpty());
    // Row 136 is 1000 in the world, above the page, so the same wheel pinches again.
    send(event.motion, SDL_MouseMotionEvent{.type = SDL_MOUSEMOTION, .x = 300, .y = 136});
    send(event.wheel, SDL_MouseWheelEvent{.type = SDL_MOUSEWHEEL, .preciseY = 1});
    EXPECT_THAT(screen->moved, ElementsAre(Vec2(190, 1000), Vec2(410, 1000)));
    for (int frame = 0; frame < 10; ++frame) input.poll();
    page->removeFromParent();

    send(event.key, SDL_KeyboardEvent{.type = SDL_KEYUP, .keysym = {.sym = SDLK_ESCAPE}});
    EXPECT_EQ(screen->backs, 1);
    // The mouse's back button too, and it touches nothing.
    send(event.button, SDL_MouseButtonEvent{.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_X1, .x = 300, .y = 136});
    send(event.button, SDL_MouseButtonEvent{.type = SDL_MOUSEBUTTONUP, .button = SDL_BUTTON_X1, .x = 300, .y = 136});
    EXPECT_EQ(screen->backs, 2);
    EXPECT_EQ(screen->taps, 1);
    for (const Uint8 change : {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}) {
        send(event.window, SDL_WindowEvent{.type = SDL_WINDOWEVENT, .event = change});
    }
    // The first restore comes while the app is already in front and is not reported; only the
    // change to the background and the one back are.
    EXPECT_EQ(app.turns, "bf");

    // Closing the window quits, also while the hidden window of the loaders' context stays open, where no quit event
    // of SDL's follows the close.
    ASSERT_TRUE(director->getSurface()->getSharedContext());
    EXPECT_FALSE(director->hasEnded());
    send(event.window, SDL_WindowEvent{.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_CLOSE});
    EXPECT_TRUE(director->hasEnded());
}

TEST_F(SceneGraphTest, BetweenFramesTheLoopRunsWhatOtherThreadsHandOverAndWhatThatQueues) {
    struct App : Application {
        bool onLaunch() override { return true; }
    } app;
    // Frames of a second: a busy machine may keep a worker from its core for tens of milliseconds, never a second.
    constexpr int kLinks = 20, kFramesAllowed = 25;
    director->setAnimationInterval(1.0f);
    Scheduler* scheduler = Scheduler::getInstance();
    // The -1 stays if the frame limit ends the loop before the chain is through, and the check for
    // at least 0 then fails instead of the test hanging.
    int frames = 0, links = 0, framesForTheChain = -1;
    const Tracked counter;
    scheduler->schedule(&counter, "frames", {}, [&](float) {
        if (++frames == kFramesAllowed) director->end();
    });
    // A chain such as the start's sheets: a worker hands each link over, and the link queues the step that starts the
    // next worker.
    std::vector<std::thread> workers;
    Task next;
    // The link queues `next` instead of calling it, so each step needs a task queued by a task to
    // run as well as one handed over by a worker. The two refer to each other, which is why `next`
    // is declared first and filled in later.
    const Task link = [&] { scheduler->runOnMainThread(next); };
    // Runs on the thread of the loop, as the link does, so `links` and `workers` need no lock; the
    // workers do no more than hand over the link.
    next = [&] {
        if (++links == kLinks) {
            framesForTheChain = frames;
            return director->end();
        }
        workers.emplace_back([&] { scheduler->runOnMainThread(link); });
    };
    scheduler->runOnMainThread(next);
    EXPECT_EQ(director->run(app), EXIT_SUCCESS);
    // Destroying a thread that was not joined ends the program, and the workers use `link` and
    // `scheduler` by reference, so they must finish before these go out of scope.
    for (std::thread& worker : workers) worker.join();
    EXPECT_EQ(links, kLinks);
    EXPECT_GE(framesForTheChain, 0);
    // Nineteen workers are started for the twenty links; if each handover waited for the next
    // frame, the chain would take at least 19 frames.
    EXPECT_LE(framesForTheChain, 2) << "each link waited for a frame";
}

}  // namespace

TEST_F(SceneGraphTest, AMoveToAnotherCameraReachesInnerNodesAndLeavesNodesOfOtherCameras) {
    Node* root = Node::create();
    auto* list = ScrollView::create();
    Node* row = Node::create();
    list->addChild(row);
    Node* model = Node::create();
    // Set before the move, so this node is not on the camera that the move takes nodes from and
    // stays on 2. Its part is given no mask of its own and has 2 from being added under it.
    model->setCameraMask(2);
    Node* part = Node::create();
    model->addChild(part);
    root->addChild(list);
    root->addChild(model);
    root->moveToCamera(Node::kDefaultCameraMask, 16);
    EXPECT_EQ(root->getCameraMask(), 16);
    // The inner container is the list's own node and was not added by the caller, yet it must move
    // too, or the rows under it would stay behind.
    EXPECT_EQ(list->getInnerContainer()->getCameraMask(), 16);
    EXPECT_EQ(row->getCameraMask(), 16);
    EXPECT_EQ(model->getCameraMask(), 2);
    EXPECT_EQ(part->getCameraMask(), 2);
    // A row added later takes the inner node's camera, as one that a list fills once it is shown.
    Node* later = Node::create();
    list->addChild(later);
    EXPECT_EQ(later->getCameraMask(), 16);
}
