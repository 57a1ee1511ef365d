/*
 * Checks the helpers that turn numbers, names and dates into display text, and those that read
 * numbers back out of text. Most checks are plain calls compared with tables of inputs and
 * results, so their order does not matter. The date test is different: it changes the time zone of
 * the whole process and expects a fault to be reported.
 */
#include "Classes/Constants/Format.h"

#include <limits>

#include "Engine/Core/Clock.h"
#include "Tests/Support/EngineTest.h"

namespace {

class FormatTest : public test::EngineTest {};

TEST_F(FormatTest, NumbersAreGroupedByThousands) {
    struct Case {
        long long number;
        const char* text;
    };
    for (const Case& c :
         {Case{0, "0"}, Case{100, "100"}, Case{999, "999"}, Case{1000, "1,000"}, Case{100000, "100,000"},
          Case{1234567, "1,234,567"}, Case{-1234, "-1,234"}, Case{-1000, "-1,000"}}) {
        // C++ treats long and long long as distinct types even where they have the same width, so
        // both are passed.
        EXPECT_EQ(toThousandSeparatorString(c.number), c.text);
        EXPECT_EQ(toThousandSeparatorString(static_cast<long>(c.number)), c.text);
    }
    EXPECT_EQ(toThousandSeparatorString(int32_t{1234567}), "1,234,567");

    struct Decimal {
        double number;
        const char* text;
    };
    // Fractions are cut at two places and not rounded, so 3.999 gives 3.99. A whole number shows
    // no places at all, and 1234.5 is filled up to .50.
    for (const Decimal& c : {Decimal{7.25, "7.25"}, Decimal{1234.5, "1,234.50"}, Decimal{0.05, "0.05"},
                             Decimal{12.0, "12"}, Decimal{3.999, "3.99"}, Decimal{-2.5, "-2.50"}}) {
        EXPECT_EQ(toThousandSeparatorString(c.number), c.text) << c.number;
    }
    EXPECT_EQ(toThousandSeparatorString(7.25f), "7.25");

    // Commas are dropped and reading stops at the first character that is no part of a number, so
    // -1,000x gives -1000 and abc gives 0.
    EXPECT_EQ(fromThousandSeparatorString("1,234,567"), 1234567);
    EXPECT_EQ(fromThousandSeparatorString("abc"), 0);
    EXPECT_EQ(fromThousandSeparatorString("-1,000x"), -1000);
    // A box of fifteen digits holds more than 32 bits; the 64-bit reading stops at the ends of its range.
    struct Typed {
        const char* text;
        int64_t number;
    };
    for (const Typed& c : {Typed{"999,999,999,999,999", 999999999999999}, Typed{"2147483648", 2147483648},
                           Typed{"99999999999999999999", std::numeric_limits<int64_t>::max()}, Typed{"-12,5", -125},
                           Typed{" 7", 7}, Typed{"", 0}, Typed{"x1", 0}}) {
        EXPECT_EQ(fromThousandSeparatorString64(c.text), c.number) << c.text;
    }
    EXPECT_EQ(to99PlusString(99), "99");
    EXPECT_EQ(to99PlusString(100), "99+");
    EXPECT_EQ(filterStringRemainNumbers("a1b2-3 "), "123");
    // Characters are counted, not bytes: the text takes 1 + 2 + 1 + 3 = 7 bytes but has 4
    // characters.
    EXPECT_EQ(calcCharCount("añb€"), 4);
    EXPECT_EQ(calcCharCount(nullptr), 0);
    // The number must begin exactly at the given position. Positions count characters, so 1 is the
    // digit after the two-byte é, and a position past the end gives 0.
    EXPECT_EQ(getNumInStr("x12y3", 1), 12);
    EXPECT_EQ(getNumInStr("x12y3", 0), 0);
    EXPECT_EQ(getNumInStr("é42", 1), 42);
    EXPECT_EQ(getNumInStr("x12", 9), 0);
}

TEST_F(FormatTest, ProgressBarsHaveThreeStages) {
    // Each stage fills a third of the bar. A value of 150 is halfway from 100 to 200, so it gives
    // 1/3 + 1/6 = 0.5.
    EXPECT_FLOAT_EQ(caculatePercent(50, 100, 200, 400), 50.0f / 100 / 3);
    EXPECT_FLOAT_EQ(caculatePercent(150, 100, 200, 400), 0.5f / 3 + 0.33333334f);
    EXPECT_FLOAT_EQ(caculatePercent(300, 100, 200, 400), 0.5f / 3 + 0.6666667f);
    EXPECT_FLOAT_EQ(caculatePercent(400, 100, 200, 400), 1.0f);
    // Reaching a limit completes its stage: 99 is still 0, and 100 is already 1.
    EXPECT_EQ(getEventPhrase(99, 100, 200, 400), 0);
    EXPECT_EQ(getEventPhrase(100, 100, 200, 400), 1);
    EXPECT_EQ(getEventPhrase(200, 100, 200, 400), 2);
    EXPECT_EQ(getEventPhrase(400, 100, 200, 400), 3);
}

TEST_F(FormatTest, NamesAreUnescapedAndOrdered) {
    EXPECT_EQ(game::ui::removeEscapeChars("it\\'s \\ ok"), "it's \\ ok");

    struct Order {
        const char* a;
        const char* b;
        bool less;
    };
    // The first position that differs decides. Letters are compared without case, and the same
    // letter in two cases puts the capital first, so ab does not come before Ac although b
    // precedes c. The bytes of é sort before a.
    for (const Order& o :
         {Order{"Ab", "ac", true}, Order{"ab", "Ac", false}, Order{"ab", "abc", true}, Order{"abc", "abc", false},
          Order{"Ab", "ab", true}, Order{"ab", "Ab", false}, Order{"aB", "Ab", false}, Order{"alice", "Bob", true},
          Order{"Bob", "alice", false}, Order{"\xC3\xA9", "a", true}}) {
        EXPECT_EQ(game::ui::compareNames(o.a, o.b), o.less) << o.a << " " << o.b;
    }
}

TEST_F(FormatTest, DatesAreLocal) {
    // The conversion uses the process's time zone, so without these two calls the expected hours
    // would depend on the machine.
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(getTimeDateString_minutes(kStartMs / 1000 + 305), "2025.1.15 12:05");
    EXPECT_EQ(getTimeDateString_seconds(kStartMs / 1000 + 309), "2025.1.15 12:05:09");
    // A time of 0 is reported as a fault; the returned text is not looked at.
    getTimeDateString_minutes(0);
    expectFault("Format.cpp");
}

}  // namespace
