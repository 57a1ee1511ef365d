#include "Classes/View/Activity/RingTicker.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using game::activity::RingStep;
using game::activity::RingTicker;

// Ticks until the light stops, at most `limit` times; gives the ticks taken and the last step.
std::pair<int32_t, RingStep> spinToStop(RingTicker& ring, int32_t limit = 100) {
    RingStep lit;
    for (int32_t ticks = 1; ticks <= limit; ++ticks) {
        lit = ring.tick();
        if (lit.stopped || lit.slot < 0) return {ticks, lit};
    }
    return {limit + 1, lit};
}

TEST(RingTickerTest, StopsOnTheDrawnSlotOnlyAfterTheCountdown) {
    RingTicker ring(16);
    ASSERT_TRUE(ring.start());
    // Drawn at once: slot 3 is lit on tick 3 and 19, both before the countdown of 20 runs out; the stop is on 35.
    ASSERT_TRUE(ring.setTarget(3));
    auto [ticks, lit] = spinToStop(ring);
    EXPECT_EQ(ticks, 35);
    EXPECT_EQ(lit.slot, 3);
    EXPECT_TRUE(lit.stopped);
    EXPECT_FALSE(ring.spinning());
    EXPECT_EQ(ring.countdown(), RingTicker::kDefaultCountdown);

    // The step carries over, so the next spin starts after slot 3; slot 4 is lit at step 52, 3 ticks before the
    // countdown ends, and then at 68.
    ASSERT_TRUE(ring.start());
    ASSERT_TRUE(ring.setTarget(4));
    std::tie(ticks, lit) = spinToStop(ring);
    EXPECT_EQ(ring.step(), 68);
    EXPECT_EQ(lit.slot, 4);

    // The treasure's ten-slot ring: "select" 7 stops on the first tick from the 20th with step mod 10 == 7.
    RingTicker treasure(10);
    treasure.start();
    for (int i = 0; i < 5; ++i) treasure.tick();
    treasure.setTarget(7);
    std::tie(ticks, lit) = spinToStop(treasure);
    EXPECT_EQ(treasure.step(), 27);
    EXPECT_EQ(lit.slot, 7);
}

TEST(RingTickerTest, TrailWrapsAroundTheRing) {
    RingTicker ring(16);
    struct Case {
        int32_t slot;
        std::vector<int32_t> trail;
    };
    for (const Case& c : {Case{0, {15, 14, 13}}, Case{2, {1, 0, 15}}, Case{9, {8, 7, 6}}}) {
        std::vector<int32_t> trail;
        for (int32_t back = 1; back <= 3; ++back) trail.push_back(ring.before(c.slot, back));
        EXPECT_EQ(trail, c.trail) << c.slot;
    }
}

TEST(RingTickerTest, ClosedSlotsAreNeverLitAndTheNextSpinStartsAfterTheWonSlot) {
    RingTicker ring(16);
    ring.setOpenSlots({1, 5, 9, 12, 40, -1, 5});
    EXPECT_EQ(ring.openSlots(), (std::vector<int32_t>{1, 5, 9, 12}));
    EXPECT_FALSE(ring.setTarget(2));  // closed: the light would never stop there
    ASSERT_TRUE(ring.start());
    ASSERT_TRUE(ring.setTarget(9));
    auto [ticks, lit] = spinToStop(ring);
    ASSERT_TRUE(lit.stopped);
    EXPECT_EQ(lit.slot, 9);
    ring.closeSlot(9);
    EXPECT_EQ(ring.openSlots(), (std::vector<int32_t>{1, 5, 12}));
    EXPECT_EQ(ring.tick().slot, 12);

    // The last open slot won: the one after it wraps to the first.
    ring.closeSlot(12);
    EXPECT_EQ(ring.tick().slot, 1);
}

TEST(RingTickerTest, ARingWithNoOpenSlotNeitherSpinsNorDivides) {
    RingTicker ring(16);
    ring.setOpenSlots({});
    EXPECT_FALSE(ring.start());
    EXPECT_FALSE(ring.spinning());
    RingStep lit = ring.tick();
    EXPECT_EQ(lit.slot, -1);
    EXPECT_FALSE(lit.stopped);

    // Winning the only open slot leaves none; a refused roll stops the light where it is.
    ring.setOpenSlots({6});
    ASSERT_TRUE(ring.start());
    ASSERT_TRUE(ring.setTarget(6));
    ring.stop();
    EXPECT_FALSE(ring.spinning());
    EXPECT_EQ(ring.target(), -1);
    ring.closeSlot(6);
    EXPECT_FALSE(ring.start());
    EXPECT_EQ(ring.tick().slot, -1);
}

}  // namespace
