#include <future>
#include <thread>

#include "Engine/Core/Clock.h"
#include "Engine/Core/Geometry.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Scheduler.h"
#include "Tests/Support/EngineTest.h"

namespace {

using namespace engine;
using testing::ElementsAre;

struct Counter : Object {
    void count() { ++calls; }
    int calls = 0;
};

struct CoreTest : test::EngineTest {
    void frames(int count) {
        while (count-- > 0) scheduler->update(0.025f);
    }

    Scheduler* scheduler = Scheduler::getInstance();
    NotificationCenter* center = NotificationCenter::getInstance();
    std::vector<std::string> calls;
};

TEST_F(CoreTest, PoolsReleaseOnlyWhatWasMadeInThem) {
    Weak<Object> outer = make<Object>(), inner, onThread;
    Ref<Object> kept;
    {
        ReleasePool pool;
        inner = make<Object>();
        kept = make<Object>();
    }
    std::thread([&] { onThread = make<Object>(); }).join();
    EXPECT_TRUE(outer);
    EXPECT_FALSE(inner);
    EXPECT_FALSE(onThread);
    EXPECT_EQ(kept->getReferenceCount(), 1);
    ReleasePool::drain();
    EXPECT_FALSE(outer);
}

TEST_F(CoreTest, ObserversMayRemoveDestroyAndAddEachOtherDuringAPost) {
    Object first, removed, late;
    auto destroyed = makeRef<Object>();
    center->addObserver(&first, "event", [&](Payload) {
        center->removeObserver(&first, "event");
        center->removeAllObservers(&removed);
        destroyed = nullptr;
        center->addObserver(&late, "event", [&](Payload) { calls.push_back("late"); });
        calls.push_back("first");
    });
    center->addObserver(&removed, "event", [&](Payload) { calls.push_back("removed"); });
    center->addObserver(destroyed, "event", [&](Payload) { calls.push_back("destroyed"); });
    center->post("event");
    EXPECT_THAT(calls, ElementsAre("first"));
    center->post("event");
    EXPECT_THAT(calls, ElementsAre("first", "late"));
    EXPECT_EQ(center->getObserverCount(), 1u);
}

TEST_F(CoreTest, ObserversThatStandAheadHearAPostFirstInTheOrderOfTheirs) {
    Object early, late, firstAhead, secondAhead;
    const auto record = [&](const char* who) { return [&calls = calls, who](Payload) { calls.push_back(who); }; };
    center->addObserver(&early, "event", record("early"));
    center->addObserver(&firstAhead, "event", record("first ahead"), NotificationCenter::Turn::kAhead);
    center->addObserver(&late, "event", record("late"));
    center->addObserver(&secondAhead, "event", record("second ahead"), NotificationCenter::Turn::kAhead);
    center->post("event");
    EXPECT_THAT(calls, ElementsAre("first ahead", "second ahead", "early", "late"));
}

TEST_F(CoreTest, APostToOneObserverReachesItAloneAndItsNamesAreTold) {
    Object one, other, gone;
    for (Object* observer : {&one, &other}) {
        center->addObserver(observer, "shown",
                            [&, observer](Payload) { calls.push_back(observer == &one ? "one" : "other"); });
    }
    center->addObserver(&one, "changed", [&](Payload) { calls.push_back("one changed"); });
    center->addObserver(&gone, "shown", [&](Payload) { calls.push_back("gone"); });
    center->removeObserver(&gone, "shown");
    center->postTo(&one, "shown");
    center->postTo(&gone, "shown");
    center->postTo(&other, "changed");
    EXPECT_THAT(calls, testing::ElementsAre("one"));
    EXPECT_THAT(center->getObservedNames(&one), testing::ElementsAre("changed", "shown"));
    EXPECT_THAT(center->getObservedNames(&gone), testing::IsEmpty());
}

TEST_F(CoreTest, AnObserverIsAddedOnceAndSeesOnlyThePayloadsOwnType) {
    Counter counter;
    center->addObserver(&counter, "event", &Counter::count);
    center->addObserver(&counter, "event", &Counter::count);
    center->post("event");
    EXPECT_EQ(counter.calls, 1);

    const int32_t number = 7;
    EXPECT_EQ(Payload(&number).as<int32_t>(), &number);
    EXPECT_EQ(Payload(&number).as<std::string>(), nullptr);
    EXPECT_EQ(Payload().as<int32_t>(), nullptr);
}

TEST_F(CoreTest, TimersKeepTheirPaceAndAreNotDuplicated) {
    Counter counter;
    scheduler->schedule(&counter, &Counter::count, 5.0f);
    scheduler->schedule(&counter, &Counter::count, 1.0f);
    frames(400);
    EXPECT_EQ(counter.calls, 10);
    scheduler->update(60);
    frames(1);
    EXPECT_EQ(counter.calls, 11);
    scheduler->setPaused(&counter, true);
    frames(80);
    EXPECT_EQ(counter.calls, 11);
    scheduler->unschedule(&counter, &Counter::count);
    EXPECT_FALSE(scheduler->isScheduled(&counter, &Counter::count));
}

TEST_F(CoreTest, ATimerMayRescheduleItselfAndDestroyAnotherTarget) {
    Object target;
    auto victim = makeRef<Object>();
    scheduler->schedule(&target, "once", Timing::once(0), [&](float) {
        victim = nullptr;
        scheduler->schedule(&target, "once", Timing::once(0), [&](float) { calls.push_back("again"); });
        calls.push_back("once");
    });
    scheduler->schedule(victim, "tick", {}, [&](float) { calls.push_back("victim"); });
    frames(1);
    EXPECT_THAT(calls, ElementsAre("once"));
    frames(3);
    EXPECT_THAT(calls, ElementsAre("once", "again"));
    EXPECT_EQ(scheduler->getTimerCount(), 0u);
}

TEST_F(CoreTest, TasksRunInOrderInALaterFrameAndSurviveAnException) {
    auto owner = makeRef<Object>();
    scheduler->runOnMainThread([&] {
        owner = nullptr;
        scheduler->runOnMainThread([&] { calls.push_back("next frame"); });
        throw std::runtime_error("planted");
    });
    scheduler->runOnMainThread(owner, [&] { calls.push_back("orphan"); });
    std::thread([&] { scheduler->runOnMainThread([&] { calls.push_back("from a thread"); }); }).join();
    frames(1);
    EXPECT_THAT(calls, ElementsAre("from a thread"));
    expectFault("planted");
    frames(1);
    EXPECT_THAT(calls, ElementsAre("from a thread", "next frame"));
}

TEST_F(CoreTest, ABatchsTasksRunTogetherOnceItEndsWithNoFrameBetweenThem) {
    std::promise<void> handedOver, framed;
    std::thread reader([&] {
        const MainThreadBatch delivery;
        scheduler->runOnMainThread([&] { calls.push_back("delivered"); });
        {
            const MainThreadBatch inner;
            scheduler->runOnMainThread([&] { calls.push_back("inner"); });
        }
        handedOver.set_value();
        framed.get_future().wait();
        scheduler->runOnMainThread([] { throw std::runtime_error("planted"); });
        scheduler->runOnMainThread([&] { calls.push_back("booked"); });
    });
    // A frame while the batch is open runs none of it, not even what an inner batch that ended handed over.
    handedOver.get_future().wait();
    frames(1);
    EXPECT_THAT(calls, ElementsAre());
    framed.set_value();
    reader.join();
    frames(1);
    EXPECT_THAT(calls, ElementsAre("delivered", "inner", "booked"));
    expectFault("planted");
}

TEST(ClockTest, ASkipMovesTheClockForwardStoppedOrRunningAndNeverBack) {
    constexpr int64_t kSkipMs = 1500;
    const int64_t before = Clock::nowMs(), steadyBefore = Clock::steadyUs();
    Clock::skip(kSkipMs);
    Clock::skip(-kSkipMs);
    Clock::skip(0);
    const int64_t after = Clock::nowMs();
    EXPECT_GE(after, before + kSkipMs);
    EXPECT_LT(after, before + kSkipMs + 1000);
    // The steady clock measures the time that work takes: a skip is not work.
    EXPECT_LT(Clock::steadyUs() - steadyBefore, kSkipMs * 1000);
    Clock::freeze(1000);
    Clock::skip(25);
    EXPECT_EQ(Clock::nowMs(), 1025);
    Clock::unfreeze();
    // The running clock goes on from where the skip took it.
    EXPECT_GE(Clock::nowMs(), after);
}

TEST(GeometryTest, IntersectionsAreExactFarFromTheOrigin) {
    const Vec2 far(6'488'000, 6'488'000);
    EXPECT_EQ(segmentIntersection(far, far + Vec2(64, 64), far + Vec2(0, 64), far + Vec2(64, 0)), far + Vec2(32, 32));
    EXPECT_FALSE(segmentIntersection({0, 0}, {1, 1}, {0, 6}, {6, 0}));
    EXPECT_EQ(lineIntersection({0, 0}, {1, 1}, {0, 6}, {6, 0}), Vec2(3, 3));
    EXPECT_EQ(lineIntersection({0, 1}, {1, 1}, {0, 6}, {6, 6}), Vec2());
    EXPECT_TRUE(Rect(0, 0, 10, 10).intersects({10, 10, 5, 5}));
}

}  // namespace
