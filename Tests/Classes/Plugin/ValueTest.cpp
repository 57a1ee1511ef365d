/*
 * Checks the Value tree and the JSON that goes in and out of it: how each kind converts to the
 * others, how copies and moves own their texts, how maps keep order as they grow and shrink, and
 * which file a tree is read from. Input and expectation are mostly built side by side in one loop
 * or table and then compared. Several sizes sit on either side of a limit, 13 bytes for a text
 * held inline and a dozen members for a searched map, so they have to move along with those
 * limits.
 */
#include <fmt/format.h>

#include "Classes/Plugin/Cipher.h"
#include "Engine/Files/FileUtils.h"
#include "Tests/Game/GameTest.h"

namespace {

using ValueTest = test::EngineTest;
using Type = Value::Type;

// Text that cannot be parsed gives a null Value and no exception, which the tests of bad input
// rely on.
Value parse(const std::string& text) { return RapidJSONUtil::getValueFromJsonString(text); }

// Conversions clamp or cut instead of failing: 5'000'000'000 reads as INT32_MAX, -1.5 as -1, and "
// +12abc" as 12, since reading stops at the first character that is no digit. A byte's text is its
// character, so 65 gives "A". An empty text is true while "false" is false, and a list reads as
// zero, false and empty.
TEST_F(ValueTest, EveryKindReadsAsEveryOther) {
    const struct {
        Value value;
        int32_t integer;
        double real;
        bool flag;
        std::string text;
    } cases[] = {
        {{}, 0, 0, false, ""},
        {int64_t{5'000'000'000}, INT32_MAX, 5e9, true, "5000000000"},
        {UINT64_MAX, INT32_MAX, 0x1p64, true, "18446744073709551615"},
        {-1.5, -1, -1.5, true, "-1.5000000000000000"},
        {0.5f, 0, 0.5, true, "0.5000000"},
        {uint8_t{65}, 65, 65, true, "A"},
        {Value::ofLong(-7), -7, -7, true, "-7"},
        {true, 1, 1, true, "true"},
        {" +12abc", 12, 12, true, " +12abc"},
        {"0.123456789", 0, 0.1234567, true, "0.123456789"},
        {"", 0, 0, true, ""},
        {"false", 0, 0, false, "false"},
        {ValueVector{1, 2}, 0, 0, false, ""},
    };
    for (const auto& [value, integer, real, flag, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(value.asInt(), integer);
        EXPECT_DOUBLE_EQ(value.asDouble(), real);
        EXPECT_EQ(value.asBool(), flag);
        EXPECT_EQ(value.asString(), text);
        EXPECT_TRUE(value.asValueMap().empty());
    }
}

// A negative number wraps while its magnitude fits the type: -5 becomes 2^32 - 5, which is
// UINT32_MAX - 4. The magnitude of -5'000'000'000 does not fit 32 bits and gives UINT32_MAX, but
// it fits 64 bits and wraps there to UINT64_MAX - 4'999'999'999.
TEST_F(ValueTest, ANegativeNumberReadAsUnsignedIsWhatTheStreamReadsFromItsText) {
    // -1 for "no limit" stays the largest value; a magnitude beyond the type is the largest value too.
    const struct {
        Value value;
        uint32_t unsigned32;
        uint64_t unsigned64;
    } cases[] = {
        {parse(R"({"n":-1})").asValueMap().at("n"), UINT32_MAX, UINT64_MAX},
        {int64_t{-5}, UINT32_MAX - 4, UINT64_MAX - 4},
        {int64_t{-5'000'000'000}, UINT32_MAX, UINT64_MAX - 4'999'999'999},
        {Value::ofLong(-1), UINT32_MAX, UINT64_MAX},
        {int32_t{-2}, UINT32_MAX - 1, UINT64_MAX - 1},
        {"-1", UINT32_MAX, UINT64_MAX},
        {int64_t{7}, 7, 7},
        {int64_t{5'000'000'000}, UINT32_MAX, 5'000'000'000},
    };
    for (const auto& [value, unsigned32, unsigned64] : cases) {
        SCOPED_TRACE(value.asString());
        EXPECT_EQ(value.asUnsignedInt(), unsigned32);
        EXPECT_EQ(value.asUnsignedLongLong(), unsigned64);
    }
    // Signed reads keep the sign, and a byte stays within its range.
    EXPECT_EQ(Value(int64_t{-1}).asInt(), -1);
    // Here -1 is held at the lower end of the range; it does not wrap to 255.
    EXPECT_EQ(Value(int64_t{-1}).asByte(), 0);
}

TEST_F(ValueTest, ACopyIsDeepAndAValueMayTakeItsOwnMember) {
    Value tree = parse(R"({"inner":{"name":"a text too long to be stored inline"}})");
    const Value copy = tree;
    // The source lives inside the destination, so the assignment has to get hold of the member
    // before it lets the old tree go.
    tree = tree["inner"];
    tree.editValueMap()["name"] = 1;
    EXPECT_EQ(copy["inner"]["name"].asString(), "a text too long to be stored inline");
}

TEST_F(ValueTest, TextsOfEveryLengthSurviveCopiesMovesAndReads) {
    // Up to 13 bytes a text is held in the value itself, beyond it in a block of its own.
    for (const size_t length : {0, 1, 12, 13, 14, 15, 16, 40}) {
        SCOPED_TRACE(length);
        std::string text(length, 'x');
        // The leading 7 lets the same text be read as a number: "7xxx" gives 7, and the empty text
        // 0.
        if (length > 0) text.front() = '7';
        const Value fromView{std::string_view(text)};
        Value fromTemporary{std::string(text)};
        const Value copy = fromView;
        Value moved = std::move(fromTemporary);
        // Reading a moved-from Value is intended here: a move leaves null behind.
        EXPECT_TRUE(fromTemporary.isNull());
        // The cast is needed because auto deduces the list's type from elements that must all have
        // the same one, and the address of moved is not a pointer to const.
        for (const Value* value : {&fromView, &copy, static_cast<const Value*>(&moved)}) {
            EXPECT_EQ(value->asString(), text);
            EXPECT_EQ(value->asInt(), length > 0 ? 7 : 0);
            EXPECT_EQ(*value, fromView);
        }
        // The new text is short where the old one was long and the reverse: length 0 is replaced
        // by 40 characters, length 40 by none. The value thus changes between inline storage and a
        // block, and the copy must not notice.
        moved = Value(std::string(40 - length, 'y'));
        EXPECT_EQ(moved.asString(), std::string(40 - length, 'y'));
        EXPECT_NE(moved, copy);
        EXPECT_EQ(copy.asString(), text);
    }
    // Thirteen digits are the longest text held inline and fourteen the shortest in a block; in
    // both the number has to end with the text's last byte.
    EXPECT_EQ(Value("1234567890123").asLongLong(), 1234567890123);
    EXPECT_EQ(Value("12345678901234").asLongLong(), 12345678901234);
    EXPECT_FALSE(Value("false").asBool());
    EXPECT_DOUBLE_EQ(Value("2.5").asDouble(), 2.5);
}

TEST_F(ValueTest, AParsedObjectIsWalkedInTheOrderOfItsMembersAndFindsEachOfThem) {
    // Small records are searched in turn, larger ones through the table of their places.
    std::string text = R"({"list":[)";
    std::vector<std::vector<std::string>> records;
    // The sizes 12 and 13 lie on either side of the change from searching in turn to the table,
    // and the large record stands among small ones.
    for (const int32_t size : {3, 8, 12, 13, 5, 1, 0, 100, 12}) {
        records.emplace_back();
        text += '{';
        for (int32_t member = 0; member < size; ++member) {
            // 101 is prime, so up to 101 members get different names, in an order that is not
            // sorted: 0, 7, 14 and so on to 98, then 4 for member 15. A map that sorted its names
            // would fail the walk below.
            records.back().push_back(fmt::format("key{}", member * 7 % 101));
            text += fmt::format(R"({}"{}":{})", member > 0 ? "," : "", records.back().back(), member);
        }
        // The 9 is the number of sizes in the list above; a size added there has to be counted
        // here, or the commas no longer fit.
        text += records.size() < 9 ? "}," : "}";
    }
    text += "]}";
    const Value tree = parse(text);
    const ValueVector& parsed = tree["list"].asValueVector();
    ASSERT_EQ(parsed.size(), records.size());
    for (size_t record = 0; record < records.size(); ++record) {
        SCOPED_TRACE(record);
        ValueMap built;
        for (size_t member = 0; member < records[record].size(); ++member) {
            // The cast gives the kind that the parser chooses for whole numbers, since the maps
            // are compared with their values at the end.
            built.insert_or_assign(records[record][member], int64_t(member));
        }
        const ValueMap& map = parsed[record].asValueMap();
        std::vector<std::string> walked;
        for (const auto& [key, value] : map) walked.push_back(key);
        EXPECT_EQ(walked, records[record]);
        for (size_t member = 0; member < records[record].size(); ++member) {
            EXPECT_EQ(map.at(records[record][member]).asInt(), int32_t(member));
        }
        // The names end at key100, so this one is missing in every record, whichever way it is
        // searched.
        EXPECT_FALSE(map.contains("key1000"));
        EXPECT_EQ(map, built);
    }
}

// The later value replaces the earlier one whatever its kind: "a" goes from a number to an object
// and still comes before "b".
TEST_F(ValueTest, AMemberNamedTwiceKeepsTheFirstPlaceAndTheLastValue) {
    const Value tree = parse(R"({"a":1,"b":{"c":2},"a":{"d":3},"e":4})");
    std::vector<std::string> walked;
    for (const auto& [key, value] : tree.asValueMap()) walked.push_back(key);
    EXPECT_EQ(walked, (std::vector<std::string>{"a", "b", "e"}));
    EXPECT_EQ(tree["a"]["d"].asInt(), 3);
    EXPECT_EQ(tree["b"]["c"].asInt(), 2);

    // Names alike in length and ends, empty names, and a repeat among many members, with the table of their places.
    std::string many = "{";
    for (int32_t member = 0; member < 100; ++member) many += fmt::format(R"("key{}":{},)", member, member);
    // Each name before these ends in a comma, so the two repeats simply follow. They bring the
    // text to 102 members, of which the map keeps 100.
    many += R"("key5":-5,"key99":-99})";
    const struct {
        std::string text;
        std::vector<std::string> names;
        std::vector<int32_t> values;
    } cases[] = {
        {R"({"ab":1,"ba":2,"ab":3})", {"ab", "ba"}, {3, 2}},
        {R"({"ab":1,"ba":2,"aab":3,"abb":4,"ba":5})", {"ab", "ba", "aab", "abb"}, {1, 5, 3, 4}},
        {R"({"":1,"x":2,"":3})", {"", "x"}, {3, 2}},
        {many, {"key0", "key5", "key6", "key99"}, {0, -5, 6, -99}},
    };
    for (const auto& [text, names, values] : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        const Value parsed = parse(text);
        const ValueMap& map = parsed.asValueMap();
        EXPECT_EQ(map.size(), text == many ? 100u : names.size());
        for (size_t member = 0; member < names.size(); ++member) {
            EXPECT_EQ(map.at(names[member]).asInt(), values[member]) << names[member];
        }
        if (text == many) {
            // The repeat came last in the text, yet key5 is still the sixth member.
            EXPECT_EQ(std::next(map.begin(), 5)->first, "key5");
        } else {
            // The large case lists a sample of its names only, so the whole order is compared just
            // for the small ones.
            std::vector<std::string> order;
            for (const auto& [key, value] : map) order.push_back(key);
            EXPECT_EQ(order, names);
        }
    }
}

TEST_F(ValueTest, AMapKeepsItsOrderAndFindsEveryMemberAsItGrowsAndLosesMembers) {
    // Past a dozen members the map keeps a table of their places, which every erasure lays out again.
    ValueMap map;
    // Those that the erasures below leave: every value but the multiples of 4, and k2 is given 200.
    std::vector<std::string> order;
    for (int32_t member = 0; member < 40; ++member) {
        const std::string key = member % 3 == 0 ? fmt::format("a name long enough for a block of its own {}", member)
                                                : fmt::format("k{}", member);
        map[key] = member;
        if (member % 4 != 0 && member != 2) order.push_back(key);
        // Room is asked for in mid-growth, with 21 members in place; they have to be found again
        // afterwards.
        if (member == 20) map.reserve(64);
    }
    // try_emplace leaves an existing value alone, so k1 keeps its 1, which the copy confirms at
    // the end. insert_or_assign replaces it: k2 becomes 200, a multiple of 4, and falls to the
    // loop below.
    EXPECT_FALSE(map.try_emplace("k1", 100).second);
    EXPECT_EQ(map.insert_or_assign("k2", 200).first->second.asInt(), 200);
    for (auto member = map.begin(); member != map.end();) {
        // erase() gives the member after the erased one, so the loop steps on by itself only when
        // it keeps a member. Ten multiples of 4 and k2 go, which leaves 29, and k5 makes it 28,
        // still enough for the table.
        member = member->second.asInt() % 4 == 0 ? map.erase(member) : std::next(member);
    }
    EXPECT_EQ(map.erase("k5"), 1u);
    EXPECT_EQ(map.erase("k5"), 0u);
    std::erase(order, "k5");
    std::vector<std::string> walked;
    for (const auto& [key, value] : map) walked.push_back(key);
    EXPECT_EQ(walked, order);
    EXPECT_EQ(map.size(), order.size());
    for (const std::string& key : order) EXPECT_EQ(map.count(key), 1u) << key;
    // Taken before the clearing, so the last checks show that the copy has members of its own.
    const ValueMap copy = map;
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.find("k1"), map.end());
    map["k1"] = 1;
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(copy.size(), order.size());
    EXPECT_EQ(copy.at("k1").asInt(), 1);
    EXPECT_THROW((void)copy.at("k0"), std::out_of_range);
}

// A name that contains "proto_" turns its array into bytes, each number cut to its low eight bits:
// -106 is 150 or 0x96, and 300 is 300 - 256 = 44 or 0x2c. "protox" lacks the underscore and stays
// a list. 5.0 remains a double, and a number beyond the signed range becomes unsigned.
TEST_F(ValueTest, JsonChoosesTheKinds) {
    const Value tree = parse(R"({"a":1,"a":5,"b":5.0,"c":18446744073709551615,"x_proto_y":[8,-106,300],"protox":[1]})");
    EXPECT_EQ(tree["a"], Value(int64_t{5}));
    EXPECT_EQ(tree["b"].getType(), Type::Double);
    EXPECT_EQ(tree["c"].getType(), Type::UnsignedLongLong);
    EXPECT_EQ(tree["x_proto_y"].asValueByteArray().bytes, "\x08\x96\x2c");
    EXPECT_TRUE(tree["protox"].isVector());
}

TEST_F(ValueTest, AMessageMemberTakesTheBytesOfItsOwnArrayAndTheTreeGoesOnAfterIt) {
    const Value tree =
        parse(R"({"proto_a":[1,[2,{"proto_x":[3]}],"s",2.5,-1],"proto_b":{"c":[4]},"proto_c":7,"d":[{"e":"f\u0000g"}],)"
              R"("g":9223372036854775808})");
    // One byte for each element of the outer array: the inner list, the text and 2.5 give a zero
    // each, and -1 gives 0xff. The length is passed because the literal holds NULs, at which the
    // string would otherwise end.
    EXPECT_EQ(tree["proto_a"].asValueByteArray().bytes, std::string("\x01\x00\x00\x00\xff", 5));
    for (const char* empty : {"proto_b", "proto_c"}) {
        EXPECT_EQ(tree[empty].getType(), Type::ByteArray) << empty;
        EXPECT_TRUE(tree[empty].asValueByteArray().bytes.empty()) << empty;
    }
    EXPECT_EQ(tree["d"].asValueVector().at(0)["e"].asString(), "f") << "a text ends at its first NUL";
    // The number is 2^63, one more than a signed 64-bit integer can hold.
    EXPECT_EQ(tree["g"].getType(), Type::UnsignedLongLong);
    EXPECT_EQ(tree.asValueMap().size(), 5u);
}

// The outermost array is the top, so the innermost of 129 lies 128 levels below it and is still
// read. A number inside that one would lie at level 129, and the whole text is refused.
TEST_F(ValueTest, NestingEndsAtAHundredAndTwentyEightLevelsBelowTheTop) {
    const auto nested = [](int32_t levels, const std::string& inner) {
        return std::string(levels, '[') + inner + std::string(levels, ']');
    };
    EXPECT_TRUE(parse(nested(129, "")).isVector());
    EXPECT_TRUE(parse(nested(128, "1")).isVector());
    EXPECT_TRUE(parse(nested(129, "1")).isNull());
    EXPECT_TRUE(parse(R"({"proto_a":)" + nested(200, "1") + "}").isNull()) << "a message's array is bounded too";
}

TEST_F(ValueTest, BadOrBottomlessJsonGivesNone) {
    // The brackets balance, so depth alone is the reason to refuse this text; a reader that called
    // itself for each level could run out of stack on it.
    const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
    // The last one is cut short with values still waiting for their containers, which are freed with it.
    const std::string cut = R"({"a":["a text long enough for a block of its own",{"b":[1,2]},[3])";
    for (const std::string& text : {std::string(), std::string("{"), std::string("[1]x"), deep, cut})
        EXPECT_TRUE(parse(text).isNull());
}

// A null and a byte array are left out of a list, and a null member out of a map, which leaves {}.
// NaN is written as null, and an integer key as text. 0.1f shows the digits of its value as a
// double. A top value that is no container gives an empty text.
TEST_F(ValueTest, WrittenJsonIsAlwaysWhole) {
    const ValueVector values{
        Value(), 1, 0.1f, std::nan(""), ValueByteArray{"x"}, ValueMapIntKey{{3, "a\""}}, ValueMap{{"none", Value()}}};
    EXPECT_EQ(RapidJSONUtil::getJsonString(values), R"([1,0.10000000149011612,null,{"3":"a\""},{}])");
    EXPECT_EQ(RapidJSONUtil::getJsonString(Value(1)), "");
}

// Each file written here takes precedence over those before it. The writable folder wins over the
// search path, and there a plain level.json is found although the candidates name level.yy. Once
// level.yy lies in the same folder it is the one read: its content is no JSON, and the result is
// null instead of a step back to the next file.
TEST_F(ValueTest, TheFirstCandidateFileThatExistsIsReadAndDeciphered) {
    engine::FileUtils::getInstance()->setWritablePath(folder.path() / "writable");
    engine::FileUtils::getInstance()->addSearchPath(folder.path() / "app");
    const std::vector<std::pair<std::string, bool>> candidates{{"absent.json", true}, {"level.yy", true}};
    EXPECT_TRUE(RapidJSONUtil::getValueFromJsonFile(candidates).isNull());
    folder.write("app/level.yy", aes_encrypt(R"({"from":"app"})"));
    EXPECT_EQ(RapidJSONUtil::getValueFromJsonFile(candidates)["from"].asString(), "app");
    folder.write("writable/level.json", R"({"from":"writable"})");
    EXPECT_EQ(RapidJSONUtil::getValueFromJsonFile(candidates)["from"].asString(), "writable");
    folder.write("writable/level.yy", "not enciphered");
    EXPECT_TRUE(RapidJSONUtil::getValueFromJsonFile(candidates).isNull());
}

}  // namespace
