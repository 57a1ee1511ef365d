/*
 * Checks the general helpers for numbers, dates, texts, records and ordered maps, largely through
 * tables of inputs and expected results. The number helpers are tested at the points where the
 * form or the type changes, such as the first value with a unit or the limits of 32 bits. The text
 * helpers are tested with characters of several bytes, because a cut or a removal in the wrong
 * place would leave broken UTF-8. Two small record types declared here show how a row is read into
 * fields and how that differs from merging one.
 */
#include <cmath>

#include "Classes/Constants/Containers.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Printf.h"
#include "Classes/Constants/Strings.h"
#include "Tests/Game/GameTest.h"

namespace {

using testing::ElementsAre;
using testing::Pair;
using HelpersTest = test::EngineTest;

TEST_F(HelpersTest, NumbersAreWrittenInTheGamesForms) {
    // The forms differ in where units begin: num_to_text already writes 1,000 as 1.00K, while
    // money_to_text starts at 100,000 and writes 99,999.99 in full. num_to_text cuts its digits,
    // so 999,999 gives 999.9K and not 1000.0K. num_to_english_text rounds instead, which takes
    // 999,999.999 to 1,000,000.
    const std::pair<std::string, const char*> cases[] = {
        {num_to_text(-999), "-999"},
        {num_to_text(1000), "1.00K"},
        {num_to_text(999'999), "999.9K"},
        {num_to_text(-1500), "-1.50K"},
        {num_to_text(123'456'789), "123.4M"},
        {num_to_text(INT64_MIN), "-9223372036.85B"},
        {money_to_text(7), "7"},
        {money_to_text(12.5), "12.5"},
        {money_to_text(12.05), "12.05"},
        {money_to_text(0.999), "1"},
        {money_to_text(99'999.99), "99,999"},
        {money_to_text(100'000), "100.0K"},
        {money_to_text(1.25e9), "1.2B"},
        {num_to_english_text(-1234.5), "-1,234.50"},
        {num_to_english_text(-123), "-123"},
        {num_to_english_text(999'999.999), "1,000,000"},
        {num_to_english_brief_text(12'345), "12,345"},
        {num_to_english_brief_text(100'500), "100.50K"},
        {num_to_english_brief_text(5'005'000), "5.00M"},
        {num_to_english_brief_text(1'234'567'890'123), "1,234.56B"},
        {num_to_int_string(-2.5), "-3"},
        {num_to_int_string(4'294'967'295u), "2147483647"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

// Every integer type of the numbers that the server sends becomes a 32-bit one at the nearest limit.
TEST_F(HelpersTest, AnyNumberBecomesAnIntAtTheNearestLimit) {
    // The suffixes L and LL select different C++ types, so both are listed. Fractions go down and
    // not toward zero: -2.5 gives -3, and 1234567.9 gives 1234567.
    const std::pair<int32_t, int32_t> cases[] = {
        {num_to_int(5'000'000'000LL), INT32_MAX},
        {num_to_int(-5'000'000'000LL), INT32_MIN},
        {num_to_int(-7LL), -7},
        {num_to_int(5'000'000'000L), INT32_MAX},
        {num_to_int(-5'000'000'000L), INT32_MIN},
        {num_to_int(5'000'000'000UL), INT32_MAX},
        {num_to_int(4'294'967'295U), INT32_MAX},
        {num_to_int(12U), 12},
        {num_to_int(1234567.9), 1234567},
        {num_to_int(-2.5f), -3},
        {num_to_int(1e12), INT32_MAX},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
    // As text, a signed 64-bit number keeps all its digits, while an unsigned one is still held at
    // the 32-bit limit.
    EXPECT_EQ(num_to_int_string(-5'000'000'000LL), "-5000000000");
    EXPECT_EQ(num_to_int_string(5'000'000'000UL), "2147483647");
}

// A real fraction must round up: 100 at 12.5 percent is 112.5 and gives 113, and 3 at 33.4 is
// 4.002 and gives 5. The tiny excess of a double must not: 1,500 at 10 has to give 1,650, where a
// plain ceiling would give 1,651. A percentage below -100 turns the sign, so 10 at -150 gives -5.
TEST_F(HelpersTest, APercentBonusRoundsUpAsArithmeticDoesAndNotAsDoublesDo) {
    struct Case {
        double amount;
        double percent;
        int64_t total;
    };
    // 1,500 x 1.1 and 25 x 0.56 are a hair above a whole number in doubles.
    for (const Case& c : {Case{1500, 10, 1650}, Case{300, 10, 330}, Case{100, 12, 112}, Case{25, -44, 14},
                          Case{100, 12.5, 113}, Case{3, 33.4, 5}, Case{1000, 25.5, 1255}, Case{7, 0, 7}, Case{0, 50, 0},
                          Case{10, -150, -5}, Case{1, 0.1, 2}, Case{4e12, 10, 4'400'000'000'000}}) {
        EXPECT_EQ(withPercentBonus(c.amount, c.percent), c.total) << c.amount << " at " << c.percent;
    }
    // The tolerance for the noise of doubles must stay small enough that 2.0000001 still counts as
    // more than 2.
    EXPECT_EQ(roundUpWhole(2.0000001), 3);
    EXPECT_EQ(roundUpWhole(-0.5), 0);
    EXPECT_TRUE(std::isinf(roundUpWhole(INFINITY)));
}

TEST_F(HelpersTest, EstimatesStayNearTheCount) {
    // The second argument is a factor applied before the rounding: 1234 x 1.1 = 1357.4, which
    // becomes 1400.
    EXPECT_EQ(num_to_approximate(3, 1), 10);
    EXPECT_EQ(num_to_approximate(150, 1), 150);
    EXPECT_EQ(num_to_approximate(1234, 1.1f), 1400);
    // Without a factor the result is held to a range, 40,000 to 60,000, over a hundred calls and
    // not to one exact value.
    for (int draw = 0; draw < 100; ++draw) EXPECT_NEAR(num_to_approximate(50'000), 50'000, 10'000);
}

TEST_F(HelpersTest, DatesAreReadAsUtc) {
    EXPECT_EQ(date_to_timestamp("20240301"), 1'709'251'200'000);
    EXPECT_EQ(release_date_to_timestamp("2024-03-01 12:00:00"), 1'709'294'400'000);
    // Month 15 runs over into the next year: twelve months of 2023 and three more lead to March
    // 2024, the same moment as in the first line.
    EXPECT_EQ(release_date_to_timestamp("2023-15-01"), 1'709'251'200'000);
    EXPECT_EQ(release_date_to_timestamp("2024"), 0);
}

TEST_F(HelpersTest, TrimmingDropsTheEmojiWithWhatJoinsThemAndKeepsAllOtherText) {
    // The spaces around Oak stand inside the emoji, so they can be trimmed only once the emoji are
    // gone. The case with invalid bytes is written as two adjacent literals because b is a hex
    // digit and would otherwise become part of the escape before it.
    const std::pair<std::string, std::string> cases[] = {
        {"  King😀dom ", "Kingdom"},
        // A family joined by zero-width joiners, a heart with its selector, a thumb with its skin tone, a flag.
        {"a👨\u200D👩\u200D👧b", "ab"},
        {"❤️ Oak 👍🏽", "Oak"},
        {"🇫🇷Gaul", "Gaul"},
        {"⭐⌛☀", ""},
        // Other scripts keep their characters, and their joiners.
        {"城堡 Ærø", "城堡 Ærø"},
        {"क्\u200Dष", "क्\u200Dष"},
        // Bytes that are no UTF-8 stay as they came.
        {"a\xff\xc3"
         "b",
         "a\xff\xc3"
         "b"},
        {"🙂🙂", ""},
    };
    for (const auto& [given, kept] : cases) {
        std::string text = given;
        string_trim(&text);
        EXPECT_EQ(text, kept) << given;
    }
    // A null pointer is accepted; the check is simply that the call returns.
    string_trim_emoji(nullptr);
}

TEST_F(HelpersTest, TextsAreCutAndSplit) {
    // The limit counts bytes and a character is never split. The three characters take 1, 3 and 4
    // bytes, so a limit of 3 leaves only the a, and 7 still has no room for the emoji.
    EXPECT_EQ(string_truncate("a城😀", 3), "a");
    EXPECT_EQ(string_truncate("a城😀", 7), "a城");
    EXPECT_EQ(string_truncate("a城😀", 8), "a城😀");
    std::string text = "  a b\n";
    string_trim(&text);
    EXPECT_EQ(text, "a b");
    // Empty pieces are kept, both between two separators and after the last one.
    EXPECT_THAT(string_split("a----b--", "--"), ElementsAre("a", "", "b", ""));
    // An empty text gives one 0 and not an empty list, so callers cannot use the size to detect
    // missing input.
    EXPECT_THAT(getIntVectorFromString("", "|"), ElementsAre(0));
    // Whatever is not a digit separates, and a minus directly before a digit is its sign. So 10-20
    // gives 10 and -20, and 12.5 gives 12 and 5.
    EXPECT_THAT(getIntVectorFromRegex("10-20,12.5 --3"), ElementsAre(10, -20, 12, 5, -3));
    EXPECT_THAT(getDoubleVectorFromRegex("0.5||a;2:3"), ElementsAre(0.5, 0, 2, 3));
    // The colon stays inside a piece here, although it separates numbers in the line above.
    EXPECT_THAT(getStringVectorFromRegex("x:y;z^w"), ElementsAre("x:y", "z", "w"));
    EXPECT_THAT(toIntVector({{"key", "4|5"}}, "key"), ElementsAre(4, 5));
    // A value that is a map and not text gives an empty list.
    EXPECT_THAT(toIntVector({{"key", ValueMap()}}, "key"), ElementsAre());
    // Unlike the C function, this one takes a std::string for %s and a 64-bit number for %d.
    EXPECT_EQ(string_printf("%s_%d", std::string("u7"), 12), "u7_12");
    EXPECT_EQ(string_printf("-%.2f%%", 25.6), "-25.60%");
    EXPECT_EQ(string_printf("#%d %s", int64_t{-3}, "name"), "#-3 name");
}

struct Entry {
    RECORD(Entry);
    FIELD(int32_t, Id, "id");
};

// Rank has a default of its own, -1, which makes a missing rank distinguishable from a rank of 0.
struct Board {
    RECORD(Board);
    FIELD(int32_t, Rank, "rank", -1);
    PROPERTY(bool, Seen, true);
    FIELD(std::string, Name, "name");
    FIELD(std::vector<std::shared_ptr<Entry>>, Entries, "entries");
};

TEST_F(HelpersTest, ARecordReadsOrMergesItsFields) {
    // The text 3 is converted to a number. The bare 7 among the entries is not a map and is
    // skipped, so one entry remains.
    const auto board = makeRecord<Board>({{"rank", "3"}, {"entries", ValueVector{7, ValueMap{{"id", 4}}}}});
    ASSERT_EQ(board->getEntries().size(), 1u);
    EXPECT_EQ(board->getEntries()[0]->getId(), 4);
    // Merging touches only the fields that are present, so the rank stays 3. Reading, further
    // down, puts each missing field back to its default.
    board->mergeFields({{"name", "North"}});
    EXPECT_EQ(board->getRank(), 3);
    board->readFields({{"name", "South"}});
    EXPECT_EQ(board->getRank(), -1);
    EXPECT_EQ(board->getName(), "South");
    EXPECT_TRUE(board->getEntries().empty());
}

TEST_F(HelpersTest, AnInsertionOrderedMapKeepsEachKeyWhereItWasFirstAdded) {
    // The cells are added in the order 2, 0, 1, so a map sorted by address could not pass by
    // chance.
    int32_t cells[3] = {};
    game::map::InsertionOrdered<int32_t*, int32_t> map;
    map[&cells[2]] = 1;
    map[&cells[0]] = 2;
    EXPECT_TRUE(map.emplace(&cells[1], 3).second);
    // Added again: the value changes only through [], and the key stays where it was.
    EXPECT_FALSE(map.emplace(&cells[2], 4).second);
    map[&cells[0]] = 5;
    EXPECT_THAT(map, ElementsAre(Pair(&cells[2], 1), Pair(&cells[0], 5), Pair(&cells[1], 3)));
    // Erasing forgets the place as well: the cell is added again below and then comes last.
    EXPECT_EQ(map.erase(&cells[2]), 1u);
    EXPECT_EQ(map.erase(&cells[2]), 0u);
    map[&cells[2]] = 6;
    EXPECT_THAT(map, ElementsAre(Pair(&cells[0], 5), Pair(&cells[1], 3), Pair(&cells[2], 6)));
    EXPECT_TRUE(map.contains(&cells[1]));
    EXPECT_EQ(map.find(nullptr), map.end());
}

}  // namespace
