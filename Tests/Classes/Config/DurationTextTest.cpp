/*
 * Pins down how durations and timestamps turn into text. The countdown functions take seconds and
 * are checked side by side on the same inputs. The timestamp functions measure from the server's
 * clock, which the test sets itself, and one of them takes milliseconds while the interval ones
 * take seconds. Both groups draw their words from the texts the fixture loads, so a key left out
 * there shows up as its own number.
 */
#include "Classes/Config/DurationText.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Plugin/ServerClock.h"
#include "Classes/View/Toolkit/Text.h"
#include "Engine/Core/Clock.h"
#include "Tests/Support/EngineTest.h"

namespace {

class DurationTextTest : public test::EngineTest {
protected:
    // Supplies the day letter and the minute and hour patterns; 901202 stays undefined on purpose
    // of the day check below.
    DurationTextTest() {
        LanguageConfig::getInstance()->loadText("900600=d\n901200={0} min ago\n901201={0} h ago\n", true);
    }
};

TEST_F(DurationTextTest, CountdownsHaveTheirForms) {
    struct Case {
        int64_t seconds;
        const char* plain;
        const char* withHours;
        const char* unpadded;
    };
    // A negative length reads like its positive one. 90061 is 86400 + 3600 + 60 + 1, and from one
    // day on all three forms agree, so even the unpadded one pads again.
    for (const Case& c : {
             Case{0, "00:00", "00:00:00", "0"},
             Case{59, "00:59", "00:00:59", "59"},
             Case{-59, "00:59", "00:00:59", "59"},
             Case{61, "01:01", "00:01:01", "1:1"},
             Case{3600, "01:00:00", "01:00:00", "1:0:0"},
             Case{90061, "1d 01:01:01", "1d 01:01:01", "1d 01:01:01"},
         }) {
        EXPECT_EQ(getTimeDiffDeviationString(c.seconds), c.plain) << c.seconds;
        EXPECT_EQ(getTimeDiffDeviationString_1(c.seconds), c.withHours) << c.seconds;
        EXPECT_EQ(getTimeDiffDeviationString_2(c.seconds), c.unpadded) << c.seconds;
    }
}

TEST_F(DurationTextTest, TimestampsCountFromTheServersClock) {
    // The server runs five seconds ahead of the local start time, so a function that read the
    // local clock would be off by 5 s in the checks below.
    ServerClock::getInstance()->timeDiff = 5000;
    const int64_t now = kStartMs + 5000;
    // With true a moment already past stops at zero and hours are always shown; with false the
    // distance is given whichever side it lies on.
    EXPECT_EQ(getTimestampDeviationString(now - 1000, true), "00:00:00");
    EXPECT_EQ(getTimestampDeviationString(now - 1000, false), "00:01");
    EXPECT_EQ(getTimestampDeviationString(now + 3'600'500, true), "01:00:01");
    // Near, one started millisecond counts as its second; far off, the distance is read in single precision, whose
    // steps are coarser than a millisecond there.
    EXPECT_EQ(getTimestampDeviationString(now + 60'001, true), "01:01");
    // 18,000,001 lies above 2^24, where floats step by 2, and rounds to 18,000,000. Two
    // milliseconds more give 18,000,003, which rounds to 18,000,004 and so starts another second.
    EXPECT_EQ(getTimestampDeviationString(now + 5 * 3'600'000 + 1, true), "05:00:00");
    EXPECT_EQ(getTimestampDeviationString(now + 5 * 3'600'000 + 3, true), "05:00:01");
    EXPECT_EQ(getTimestampDeviationString(now - 2 * 86'400'000 - 1, false), "2d 00:00:00");

    const int64_t nowSeconds = now / 1000;
    // Less than a minute still reads as one minute; above that the units are cut, not rounded, so
    // 3599 s is 59 minutes.
    EXPECT_EQ(ui_get_time_interval_string(nowSeconds - 30), "1 min ago");
    EXPECT_EQ(ui_get_time_interval_string(nowSeconds - 3599), "59 min ago");
    EXPECT_EQ(ui_get_time_interval_string(nowSeconds - 7200), "2 h ago");
    // The day text has no placeholder here, so it stays as it is.
    EXPECT_EQ(ui_get_time_interval_string(nowSeconds - 86400), "901202");
    // Zero means no time at all and gives no text, not a huge age.
    EXPECT_EQ(ui_get_time_interval_string(0), "");
    // What counts is the shown unit: 70 s and 100 s are both one minute, 130 s is two. A null
    // second time counts as no difference.
    EXPECT_FALSE(ui_time_interval_is_different(nowSeconds - 70, nowSeconds - 100));
    EXPECT_TRUE(ui_time_interval_is_different(nowSeconds - 70, nowSeconds - 130));
    EXPECT_FALSE(ui_time_interval_is_different(nowSeconds - 70, nullptr));
}

}  // namespace
