#include <gmock/gmock.h>

#include "Classes/Config/DurationText.h"
#include "Classes/Constants/Time.h"
#include "Tests/Runner/ScreenClocks.h"

namespace test {
namespace {

// The clocks round looks at every text that the game's own formatters write of a countdown or a time of the clock,
// and at nothing else that holds numbers.
TEST(ScreenClocksTest, EveryFormOfTheGamesCountdownsIsAClockAndOtherNumbersAreNot) {
    // 1 day, 1 hour, 5 minutes and 9 seconds, and parts of it.
    for (const int64_t seconds : {int64_t{309}, int64_t{3909}, int64_t{90309}}) {
        for (const std::string& shown :
             {getTimeDiffDeviationString(seconds), getTimeDiffDeviationString_1(seconds),
              getTimeDiffDeviationString_2(seconds), "Ends in: " + getTimeDiffDeviationString_2(seconds)}) {
            EXPECT_TRUE(showsClock(shown)) << seconds << " as \"" << shown << "\"";
        }
    }
    EXPECT_EQ(getTimeDiffDeviationString_2(3909), "1:5:9");
    const std::string today = local_date_time_text(0);
    for (const std::string& shown : {std::string("1:5:9"), std::string("5:9"), std::string("12:5"),
                                     std::string("28:59"), std::string("Ends in: 1d 02:03:04"), today}) {
        EXPECT_TRUE(showsClock(shown)) << shown;
    }
    for (const char* shown :
         {"1,234", "12.5%", "Lv. 12", "2019.3.7", "3/5", "100:200", "1:234", "1.2:3", "9.123s", ""}) {
        EXPECT_FALSE(showsClock(shown)) << shown;
    }
}

}  // namespace
}  // namespace test
