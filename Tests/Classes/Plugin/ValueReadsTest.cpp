#include "Classes/Plugin/ValueReads.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "Classes/Constants/Record.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/Plugin/Value.h"

namespace {

using Paths = std::map<std::string, std::set<std::string>>;

/// Records for as long as it lives.
struct Recording {
    Recording() { value_reads::setRecording(true); }
    ~Recording() { value_reads::setRecording(false); }
};

/// A frame as the game takes it in; unless `told` is false, one that a server sent, of its command's kind.
ValueMap frame(std::string_view command, const std::string& params, bool told = true) {
    if (told) value_reads::expect(command, std::string(command));
    Value parsed = RapidJSONUtil::getValueFromJsonString(params);
    ValueMap map = std::move(parsed.editValueMap());
    value_reads::received(command, map);
    return map;
}

class Letter {
    RECORD(Letter);
    FIELD(std::string, Uid, "uid");
    FIELD(std::string, Head, "ownerhead");
};

TEST(ValueReadsTest, AMemberThatAFrameLacksIsNotedByItsPath) {
    const Recording recording;
    const ValueMap reply = frame("egml", R"({"mails":[{"uid":"7","reward":{"600001":{"n":5}}},{"uid":"8"}],
                                            "more":{},"count":2})");
    // The readers, the records, the items of a list, a numeric key, a map that came empty, and a plain lookup.
    EXPECT_EQ(try_get_int_value(reply, "count"), 2);
    EXPECT_EQ(try_get_int_value(reply, "unread"), 0);
    forEachValueMapVector(reply, "mails", [](const ValueMap& mail) {
        Letter letter;
        letter.fromValueMap(mail);
        try_get_value_map(mail, "reward");
        for (const auto& [id, reward] : try_get_value_map(mail, "reward")) (void)reward["count"];
    });
    EXPECT_FALSE(try_get_value_map(reply, "more").contains("page"));
    EXPECT_THROW((void)reply.at("total"), std::out_of_range);
    // A reader of members each of which a frame may hold or not notes none.
    {
        const value_reads::OptionalReads eachOrNone;
        EXPECT_FALSE(try_get_value_map(reply, "more").contains("gold"));
    }
    const Paths expected = {{"egml",
                             {"egml.unread", "egml.mails[].ownerhead", "egml.mails[].reward", "egml.more.page",
                              "egml.mails[].reward.#.count", "egml.total"}}};
    EXPECT_EQ(value_reads::missedPaths(), expected);
}

TEST(ValueReadsTest, AMergeNotesWhatItLooksForAndDoesNotFind) {
    const Recording recording;
    const ValueMap reply = frame("egml", R"({"mails":[{"uid":"7","ownerhead":"3"}]})");
    const ValueMap push = frame("pml", R"({"mail":{"uid":"8"}})");
    Letter merged;
    merged.mergeFields(try_get_value_vector(reply, "mails").front().asValueMap());
    merged.mergeFields(try_get_value_map(push, "mail"));
    // What the frame left out stays as it was, and is seen as left out all the same.
    EXPECT_EQ(merged.getUid(), "8");
    EXPECT_EQ(merged.getHead(), "3");
    EXPECT_EQ(value_reads::missedPaths(), (Paths{{"pml", {"pml.mail.ownerhead"}}}));
}

TEST(ValueReadsTest, ACopyOfAFrameIsReadAsTheFrameAndTheGamesOwnMapsAreNot) {
    const Recording recording;
    ValueMap reply = frame("pchat", R"({"msg":{"text":"hi"},"room":{}})");
    const Value copied(reply);
    const auto shared = std::make_shared<const ValueMap>(try_get_value_map(reply, "msg"));
    ValueMap moved = std::move(reply);
    // A map that grows moves to a larger block, and is still the frame's.
    ValueMap& room = moved["room"].editValueMap();
    for (const char* member : {"a", "b", "c", "d", "e", "f"}) room[member] = 1;
    (void)copied.asValueMap().count("sender");
    (void)shared->count("lang");
    EXPECT_FALSE(room.contains("owner"));
    // Neither what the game writes into a frame's map nor a map of its own counts as a read.
    moved["seen"] = true;
    moved.insert_or_assign("read", 1);
    moved.try_emplace("kept", 2);
    const ValueMap own{{"uid", "1"}};
    EXPECT_FALSE(own.contains("name"));
    const Paths expected = {{"pchat", {"pchat.sender", "pchat.msg.lang", "pchat.room.owner"}}};
    EXPECT_EQ(value_reads::missedPaths(), expected);
}

TEST(ValueReadsTest, AFrameIsReadAsTheKindThatItWasToldAsItLeft) {
    const Recording recording;
    // The login's frames as they left, and one that never came.
    value_reads::expect("ejzh", "login:ejzh");
    value_reads::expect("pmui", "login:pmui");
    value_reads::expect("egu", "egu");
    value_reads::expect("pc", "login:pc");
    value_reads::expect("pmui", "pmui");
    // Among them a push that no server sent, as a journey's own, and after them another.
    for (const char* command : {"ejzh", "pchat", "pmui", "pmui", "pmui"}) {
        EXPECT_FALSE(frame(command, "{}", false).contains("x"));
    }
    // The told frames before one that the game takes in, which it never took in, go.
    const Paths expected = {{"pmui", {"pmui.x"}}, {"login:ejzh", {"login:ejzh.x"}}, {"login:pmui", {"login:pmui.x"}}};
    EXPECT_EQ(value_reads::missedPaths(), expected);
}

TEST(ValueReadsTest, AMapThatGathersWhatSeveralFramesBringIsReadAsTheFrameThatFirstFilledIt) {
    const Recording recording;
    ValueMap counters;
    EXPECT_FALSE(counters.contains("gift_nums"));
    // The login tells every counter; a later push only those that changed, which stand for nothing that it lacked.
    value_reads::expect("pmui", "login:pmui");
    for (const auto& [command, tips, told] :
         {std::tuple{"pmui", R"({"tips":{"gift_nums":1}})", false}, std::tuple{"egu", "{}", true},
          std::tuple{"pmui", R"({"tips":{"help_times":2}})", true}}) {
        const ValueMap reply = frame(command, tips, told);
        for (const auto& [key, value] : try_get_value_map(reply, "tips")) counters.insert_or_assign(key, value);
        value_reads::gathers(counters, try_get_value_map(reply, "tips"));
    }
    EXPECT_EQ(try_get_int_value(counters, "help_times"), 2);
    EXPECT_EQ(try_get_int_value(counters, "daily_quest"), 0);
    const Paths expected = {{"egu", {"egu.tips"}}, {"login:pmui", {"login:pmui.tips.daily_quest"}}};
    EXPECT_EQ(value_reads::missedPaths(), expected);
}

TEST(ValueReadsTest, AFrameThatIsGoneIsForgottenAndNothingIsRecordedWhenOff) {
    {
        const Recording recording;
        const void* gone = nullptr;
        for (int round = 0; round < 50; ++round) gone = frame("egu", R"({"user":{"name":"Anna"}})").storage();
        EXPECT_FALSE(value_reads::isKnown(gone));
        // The blocks of the frames that went may serve the game's own maps now.
        for (int round = 0; round < 50; ++round) {
            const ValueMap own{{"name", "Bert"}};
            EXPECT_FALSE(own.contains("power"));
        }
        EXPECT_EQ(value_reads::missedPaths(), Paths{});
    }
    const ValueMap reply = frame("egu", R"({"user":{}})");
    EXPECT_FALSE(try_get_value_map(reply, "user").contains("power"));
    EXPECT_EQ(value_reads::missedPaths(), Paths{});
}

}  // namespace
