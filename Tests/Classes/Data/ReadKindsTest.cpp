#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "Classes/Data/Chat/MessageData.h"
#include "Classes/Data/Mail/MailData.h"
#include "Classes/Data/Mail/ScoutReport.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/Plugin/ValueReads.h"

namespace {

using KindPaths = std::map<std::string, std::set<std::string>>;

/// Records for as long as it lives.
struct KindRecording {
    KindRecording() { value_reads::setRecording(true); }
    ~KindRecording() { value_reads::setRecording(false); }
};

ValueMap kindFrame(std::string_view command, const std::string& params) {
    Value parsed = RapidJSONUtil::getValueFromJsonString(params);
    ValueMap map = std::move(parsed.editValueMap());
    // As a sandbox's frame comes, told of its kind first.
    value_reads::expect(command, std::string(command));
    value_reads::received(command, map);
    return map;
}

/// A notice of a scouting, as a mail list brings it, with what was scouted.
std::shared_ptr<MailData> scoutedNotice(const ValueMap& list, int32_t index) {
    auto mail = std::make_shared<MailData>();
    mail->fromValueMap(try_get_value_vector(list, "list").at(index).asValueMap());
    return mail;
}

TEST(ReadKindsTest, AValueThatAReaderTellsFromNoneOfItsKindsIsNotedWhereItWasRead) {
    const KindRecording recording;
    // The world's tile types where the screens tell a city from a camp by 0 and 1.
    const ValueMap list = kindFrame("eglbnt", R"({"list":[
        {"id":1,"type":2,"subtype":9,"params":"{\"type\":3,\"unscount\":0}"},
        {"id":2,"type":2,"subtype":9,"params":"{\"type\":1}"},
        {"id":3,"type":2,"subtype":9,"params":"{\"type\":0}"}]})");
    for (int32_t index = 0; index < 3; ++index) {
        const auto notice = BeScoutReport::newInstance(scoutedNotice(list, index));
        ASSERT_NE(notice, nullptr);
        (void)notice->getType();
    }
    // A chat message of a type that the chat does not know.
    MessageData message;
    message.fromValueMap(kindFrame("pcm", R"({"id":5,"type":7,"message":"hi"})"));
    MessageData line;
    line.fromValueMap(kindFrame("pcm", R"({"id":6,"type":3,"message":"hi"})"));
    // A map that came in no frame is named by its reader.
    weighKind(ValueMap{{"type", 9}}, "type", 9, {0, 1}, "Somewhere");
    const KindPaths unknown = {
        {"eglbnt", {"eglbnt.list[].params.type=3"}}, {"pcm", {"pcm.type=7"}}, {"?", {"?.Somewhere.type=9"}}};
    EXPECT_EQ(value_reads::unknownValues(), unknown);
}

TEST(ReadKindsTest, WhatTheGameFindsInAFrameAndInATextOfItIsNotedAndWhatTheTextLacksIsNot) {
    const KindRecording recording;
    const ValueMap list = kindFrame("eglbnt", R"({"list":[{"id":1,"type":2,"subtype":9,
                                                      "params":"{\"type\":1,\"power\":5}"}],"count":1})");
    EXPECT_EQ(try_get_int_value(list, "count"), 1);
    const auto notice = BeScoutReport::newInstance(scoutedNotice(list, 0));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getScouterPower(), 5);
    EXPECT_EQ(notice->getTargetX(), 0);
    const std::set<std::string> found = value_reads::foundPaths()["eglbnt"];
    for (const char* path : {"eglbnt.count", "eglbnt.list", "eglbnt.list[].subtype", "eglbnt.list[].params",
                             "eglbnt.list[].params.power"}) {
        EXPECT_TRUE(found.contains(path)) << path;
    }
    EXPECT_FALSE(found.contains("eglbnt.list[].params.bescount_x"));
    // The mail's own reader looks for members that a kind of mail may hold or not: the reads check holds the frame's
    // members, not the text's.
    const std::set<std::string> missed = value_reads::missedPaths()["eglbnt"];
    for (const std::string& path : missed) EXPECT_FALSE(path.starts_with("eglbnt.list[].params.")) << path;
}

}  // namespace
