#include "Classes/View/World/Battle/MarchRules.h"

#include <gtest/gtest.h>

namespace {

using namespace march_rules;

TEST(MarchRules, StrongerTypesFillTheMarchFirst) {
    std::vector<Stock> stocks{{201, 4, 500}, {301, 5, 800}, {102, 5, 10}, {999, 1, 0}};
    sortStocks(stocks);
    ASSERT_EQ(stocks[0].soldierId, 102);  // equal levels: the lower id first
    EXPECT_EQ(stocks[1].soldierId, 301);
    const march_rules::Fill fill = quickFill(stocks, 1000);
    EXPECT_EQ(fill.counts.at(102), 10);
    EXPECT_EQ(fill.counts.at(301), 800);
    EXPECT_EQ(fill.counts.at(201), 190);
    // Only the types that took part count their stock.
    EXPECT_EQ(fill.stockTotal, 1310);

    const march_rules::Fill full = quickFill({{1, 5, 800}, {2, 4, 500}, {3, 3, 70}}, 800);
    EXPECT_EQ(full.counts.size(), 1u);
    EXPECT_EQ(full.stockTotal, 800);
}

TEST(MarchRules, APresetFillsItsShareOfTheMarch) {
    const std::vector<Stock> stocks{{1, 5, 2000}, {2, 4, 2000}, {3, 3, 50}};
    struct Case {
        std::map<int32_t, int32_t> percents;
        std::map<int32_t, int64_t> counts;
    };
    const Case cases[] = {
        {{{1, 60}, {2, 60}}, {{1, 600}, {2, 400}}},  // the sum is cut to the whole march
        {{{1, 30}}, {{1, 300}}},                     // a share of 30 percent sends 300, though more are at home
        {{{3, 50}, {7, 50}}, {{3, 50}}},             // what is not owned is skipped; the stock limits
        {{{1, 33}, {2, 33}, {3, 34}}, {{1, 330}, {2, 330}, {3, 50}}},
    };
    for (const Case& c : cases) EXPECT_EQ(presetFill(c.percents, stocks, 1000).counts, c.counts);
}

TEST(MarchRules, SlidersAndTypedCountsStayWithinTheMarch) {
    // Down, or unchanged: the slider's count.
    EXPECT_EQ(sliderMove(300, 20, 1000, 700, 1000).count, 200);
    // A slider drawn down to 33 of 150 stays at 33, though 49 troops are 32 of a hundred.
    const SliderResult down = sliderMove(100, 33, 150, 100, 1000);
    EXPECT_EQ(down.count, 49);
    EXPECT_EQ(down.percent, 33);
    // Up while the march is full: back to what it had.
    const SliderResult full = sliderMove(300, 80, 1000, 1000, 1000);
    EXPECT_EQ(full.count, 300);
    EXPECT_EQ(full.percent, 30);
    // Up with room: all of it, or what still fits.
    EXPECT_EQ(sliderMove(100, 50, 1000, 300, 1000).count, 500);
    const SliderResult fits = sliderMove(100, 100, 1000, 800, 1000);
    EXPECT_EQ(fits.count, 300);
    EXPECT_EQ(fits.percent, 30);

    // 99999999 typed with a stock of 500 and room for 300.
    const TypedResult typed = typedCount(99'999'999, 700, 1000, 500);
    EXPECT_EQ(typed.count, 300);
    EXPECT_EQ(typed.rest, 200);
    EXPECT_EQ(percentOf(typed.count, 500), 60);
    EXPECT_EQ(typedPercent(typed.count, 500), 60);
    // A typed count puts its slider in single precision: 580,020 of 2,000,069 is 28.9999995, which reads 29 there.
    EXPECT_EQ(typedPercent(580'020, 2'000'069), 29);
    EXPECT_EQ(percentOf(580'020, 2'000'069), 28);
    EXPECT_EQ(typedPercent(5, 0), 0);
    EXPECT_EQ(typedCount(0, 0, 1000, 500).count, 0);
    // Others over the march leave nothing rather than a negative count.
    EXPECT_EQ(typedCount(10, 1200, 1000, 500).count, 0);
    EXPECT_EQ(percentOf(5, 0), 0);
}

TEST(MarchRules, WhatAMarchCarries) {
    EXPECT_EQ(carriedAmount(999, 1000), 0);
    EXPECT_EQ(carriedAmount(2500, 1000), 2);
    // A tier whose unit weighs nothing counts as weighing 1.
    EXPECT_EQ(carriedAmount(250.7, 0), 250);
    EXPECT_EQ(carriedAmount(250, -3), 250);
}

TEST(MarchRules, WhetherAPresetFitsTheMarch) {
    const PresetFacts saved{
        .status = 1, .beastsAllowed = true, .lordAllowed = true, .lordHeroId = 7, .beastMarchLimit = 1};
    struct Case {
        const char* what;
        PresetFacts facts;
        PresetState state;
    };
    auto with = [&](auto change) {
        PresetFacts facts = saved;
        change(facts);
        return facts;
    };
    const Case cases[] = {
        {"fits", saved, PresetState::kFits},
        {"empty", with([](PresetFacts& f) { f.status = 0; }), PresetState::kEmpty},
        {"locked", with([](PresetFacts& f) { f.status = 2; }), PresetState::kLocked},
        {"beasts where none may go", with([](PresetFacts& f) { f.hasBeasts = true, f.beastsAllowed = false; }),
         PresetState::kUnusable},
        {"the lord where he may not go", with([](PresetFacts& f) { f.lordAllowed = false, f.heroId = 7; }),
         PresetState::kPartly},
        {"another lord", with([](PresetFacts& f) { f.heroId = 8; }), PresetState::kUnusable},
        {"a beast away", with([](PresetFacts& f) { f.hasBeasts = true, f.beastsFree = false; }), PresetState::kPartly},
        {"too many beast marches",
         with([](PresetFacts& f) { f.hasBeasts = true, f.beastCount = 1, f.beastMarches = 1; }), PresetState::kPartly},
        {"troops away", with([](PresetFacts& f) { f.troopsAtHome = false; }), PresetState::kPartly},
    };
    for (const Case& c : cases) EXPECT_EQ(presetState(c.facts), c.state) << c.what;
}

TEST(MarchRules, BeastsGoOnTheirMarchTypes) {
    for (int32_t type : {2, 4, 16, 31, 33, 60, 61, 63, 67, 68, 80, 82}) EXPECT_TRUE(isBeastMarchType(type)) << type;
    for (int32_t type : {0, 1, 3, 11, 15, 39, 74}) EXPECT_FALSE(isBeastMarchType(type)) << type;
}

}  // namespace
