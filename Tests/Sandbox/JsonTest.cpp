/*
 * Checks a Json value from several sides: its text and the way back, lookups of missing members,
 * conversion between numbers and texts, comparison, copying, and refusal of malformed text. The
 * tests share no state, so each builds its own values and can run alone or in any order. Text from
 * dump() is the yardstick for contents and for sameText(), while the copy tests rely on equality
 * as well, so a fault in either can show up in several tests at once.
 */
#include "Sandbox/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace sandbox {
namespace {

TEST(JsonTest, LiteralsSurviveTheirText) {
    // The byte text is given with its length, 2, because a plain C string would end at its zero
    // byte. Bytes are written as an array of unsigned numbers: 0x96 becomes 150, not a negative
    // value.
    const Json json = {{"big", INT64_MAX},
                       {"inner", {{"half", 0.5}}},
                       {"list", Json::array({"a", true, Json::object()})},
                       {"proto_x", Json::bytes({"\x96\0", 2})}};
    EXPECT_EQ(json.dump(),
              R"({"big":9223372036854775807,"inner":{"half":0.5},"list":["a",true,{}],"proto_x":[150,0]})");
    // The text holds proto_x as a plain array of numbers, so the parsed array has to compare equal
    // to the value built from bytes.
    EXPECT_EQ(Json::parse(json.dump()).value(), json);
    EXPECT_EQ(json["proto_x"].asBytes(), std::string("\x96\0", 2));
    EXPECT_NE(json, json.with({{"inner", {{"half", 0.25}}}}));
}

TEST(JsonTest, LookingChangesNothing) {
    Json state = {{"items", {{7, 2}}}};
    // The state is not const here, yet a lookup through a missing key may not add it: the keys and
    // the dump below still hold "7" alone.
    EXPECT_EQ(state["items"][8]["count"].asInt(), 0);
    EXPECT_TRUE(state["queue"]["march"].empty());
    EXPECT_FALSE(state.has("queue"));
    EXPECT_EQ(state["items"].keys(), std::vector<std::string>{"7"});
    EXPECT_EQ(state.dump(), R"({"items":{"7":2}})");

    // Writing at the end of a missing path, unlike reading there, creates the whole path.
    state["queue"]["march"].push(1);
    // The right side is a part of the value being overwritten, so its contents must outlive the
    // old state during the assignment.
    state = state["queue"];
    EXPECT_EQ(state.dump(), R"({"march":[1]})");
}

TEST(JsonTest, NumbersAndTextsReadAsEachOther) {
    EXPECT_EQ(Json("12|x").asInt(), 12);
    EXPECT_EQ(Json("x").asInt(-1), -1);
    // A number beyond the integer range stops at the nearest limit, and so does the addition to
    // INT64_MAX below.
    EXPECT_EQ(Json(1e300).asInt(), INT64_MAX);
    EXPECT_EQ(Json("1|2").split('|'), Json::array({"1", "2"}));
    // Adding the text "3" to null gives a number: a text would be dumped with quotes.
    EXPECT_EQ((Json() += "3").dump(), "3");
    EXPECT_EQ(Json(3) -= 0.5, 2.5);
    EXPECT_EQ(Json(INT64_MAX) += 1, INT64_MAX);
    EXPECT_NE(Json::array({{{"id", 4}}}).find("id", "4"), nullptr);
}

TEST(JsonTest, SameTextAgreesWithTheTexts) {
    Json tentative;
    EXPECT_TRUE(tentative["a"]["b"].isNull());
    // Many entries are near misses, such as 1, 1.0 and "1", or the two zeros. NaN is unequal to
    // itself as a number, but its text is not.
    const std::vector<Json> values = {Json(),
                                      tentative,
                                      Json(1),
                                      Json(1.0),
                                      Json(-0.0),
                                      Json(0.0),
                                      Json(std::nan("")),
                                      Json(true),
                                      Json("1"),
                                      Json::array(),
                                      Json::object(),
                                      Json::array({1, 2}),
                                      Json::array({1, 2.0}),
                                      Json{{"a", 1}},
                                      Json{{"a", 1}, {"b", nullptr}},
                                      Json{{"a", 1}, {"b", 2}},
                                      Json{{"b", 1}},
                                      Json{{"a", {{"c", Json::array({"x"})}}}},
                                      Json{{"a", {{"c", Json::array({"y"})}}}}};
    for (const Json& one : values) {
        // Running over the full list twice compares each pair in both orders and each value with
        // itself.
        for (const Json& other : values) {
            EXPECT_EQ(one.sameText(other), one.dump() == other.dump()) << one.dump() << " " << other.dump();
        }
    }
}

TEST(JsonTest, ACopyAndItsOriginalChangeApart) {
    const Json start = {
        {"items", {{7, 2}}}, {"list", Json::array({{{"id", 1}}, {{"id", 2}}})}, {"deep", {{"a", {{"b", 1}}}}}};
    // A change made to either of a copy and its original leaves the other as it was.
    const std::vector<std::pair<const char*, std::function<void(Json&)>>> changes = {
        {"member", [](Json& json) { json["items"][7] = 5; }},
        {"new member", [](Json& json) { json["deep"]["a"]["c"] = 1; }},
        {"members",
         [](Json& json) {
             for (auto& [key, value] : json["items"].members()) value += 1;
         }},
        {"items",
         [](Json& json) {
             for (Json& item : json["list"]) item["id"] = 9;
         }},
        {"found", [](Json& json) { (*json["list"].find("id", 2))["id"] = 3; }},
        {"push", [](Json& json) { json["list"].push(4); }},
        {"erase", [](Json& json) { json["deep"]["a"].erase("b"); }},
        {"erase if", [](Json& json) { json["list"].eraseIf([](const Json& item) { return item["id"] == 1; }); }},
        {"merge",
         [](Json& json) {
             json["deep"]["a"].merge({{"b", 2}});
         }},
    };
    for (const auto& [what, change] : changes) {
        Json original = start;
        Json copy = original;
        EXPECT_TRUE(copy.sameText(original));
        EXPECT_EQ(copy, original);
        change(copy);
        EXPECT_EQ(original, start) << what;
        // Had the change leaked into the original, the two would still agree here, even if start
        // had changed along with them.
        EXPECT_FALSE(copy.sameText(original)) << what;
        EXPECT_NE(copy, original) << what;
        const Json kept = copy;
        // Now the original changes while a copy exists. For "members" it goes from 2 to 3, and the
        // copy must stay at 3 rather than reach 4.
        change(original);
        EXPECT_EQ(kept, copy) << what;
    }
    // A reference taken before a copy changes the original alone.
    const std::vector<std::pair<const char*, std::function<Json&(Json&)>>> references = {
        {"member", [](Json& json) -> Json& { return json["items"][7]; }},
        {"item", [](Json& json) -> Json& { return (*json["list"].begin())["id"]; }},
        {"found", [](Json& json) -> Json& { return (*json["list"].find("id", 2))["id"]; }},
        {"members", [](Json& json) -> Json& { return json["deep"]["a"].members().front().second; }},
    };
    for (const auto& [what, reach] : references) {
        Json expected = start;
        reach(expected) = 6;
        Json original = start;
        // The reference has to be taken before the copy is made; taken afterwards, it would only
        // repeat the test above. For "member", writing 6 through it leaves 2 in the copy.
        Json& reference = reach(original);
        const Json copy = original;
        reference = 6;
        EXPECT_EQ(copy, start) << what;
        EXPECT_EQ(original, expected) << what;
        EXPECT_NE(copy, original) << what;
    }
}

TEST(JsonTest, BadTextGivesNothing) {
    // The brackets balance, so only the depth of 200,000 arrays can be the reason for refusal. A
    // parser that recursed without a limit could exhaust the stack here.
    const std::string bottomless = std::string(200'000, '[') + std::string(200'000, ']');
    for (const std::string& text : {std::string(), std::string("{\"a\":"), std::string("{} x"), bottomless}) {
        EXPECT_FALSE(Json::parse(text).has_value());
    }
}

}  // namespace
}  // namespace sandbox
