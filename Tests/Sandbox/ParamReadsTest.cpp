#include "Sandbox/ParamReads.h"

#include <gtest/gtest.h>

#include <vector>

#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using sandbox::Json;
using sandbox::ParamReading;
using sandbox::ParamReads;
using Read = std::pair<std::string, bool>;

/// What a handler reads of its parameters, as it reads them.
ParamReads readAs(const Json& params, const std::function<void(const Json& params)>& handler) {
    std::vector<ParamReads> taken;
    const std::function<void(ParamReads)> sink = [&](ParamReads reads) { taken.push_back(std::move(reads)); };
    {
        const ParamReading reading(sink, "ui", params);
        handler(params);
    }
    EXPECT_EQ(taken.size(), 1U);
    return taken.empty() ? ParamReads() : taken.front();
}

TEST(ParamReadsTest, EachLookupInTheParametersIsNotedByItsPathWithWhetherItWasThere) {
    const Json params = *Json::parse(R"({"item_id":7,"item_params":{"queue_id":3,"ids":[{"id":1},{"id":2}]},
                                         "counts":{"1001":2},"bag_flag":true,"unused":1})");
    const Json elsewhere = {{"item_id", 1}, {"use", true}};
    const ParamReads reads = readAs(params, [&](const Json& given) {
        (void)given["item_id"].asInt();
        // A copy shares what it copies: what the handler reads of it, it reads of the request.
        const Json itemParams = given["item_params"];
        (void)itemParams["queue_id"];
        (void)itemParams["queue_type"];
        for (const Json& entry : itemParams["ids"]) (void)entry["id"];
        // Taking all members at once reads each; a numeric key is folded.
        for (const auto& member : given["counts"].members()) (void)member;
        (void)given.has("use");
        // A lookup in anything else is none of the request's, and neither is the size of what it holds.
        (void)elsewhere["use"];
        (void)given.size();
    });
    EXPECT_EQ(reads.command, "ui");
    EXPECT_FALSE(reads.refused);
    const std::set<std::string> sent = {"item_id",         "item_params",       "item_params.queue_id",
                                        "item_params.ids", "item_params.ids[]", "item_params.ids[].id",
                                        "counts",          "counts.#",          "bag_flag",
                                        "unused"};
    EXPECT_EQ(reads.sent, sent);
    const std::set<Read> read = {{"item_id", true},
                                 {"item_params", true},
                                 {"item_params.queue_id", true},
                                 {"item_params.queue_type", false},
                                 {"item_params.ids", true},
                                 {"item_params.ids[].id", true},
                                 {"counts", true},
                                 {"counts.#", true},
                                 {"use", false}};
    EXPECT_EQ(reads.read, read);
}

TEST(ParamReadsTest, NothingIsNotedWithoutASinkNorWithinARequestThatIsRead) {
    const Json params = {{"item_id", 7}};
    const std::function<void(ParamReads)> none;
    const ParamReading unwatched(none, "ui", params);
    (void)params["item_id"];
    // One request that a handler makes of another is read as the first.
    const ParamReads outer = readAs(params, [](const Json& given) {
        const Json inner = {{"queue_id", 3}};
        std::vector<ParamReads> taken;
        const std::function<void(ParamReads)> sink = [&](ParamReads reads) { taken.push_back(std::move(reads)); };
        {
            const ParamReading nested(sink, "bq", inner);
            (void)inner["queue_id"];
            (void)given["item_id"];
        }
        EXPECT_TRUE(taken.empty());
    });
    EXPECT_EQ(outer.read, (std::set<Read>{{"item_id", true}}));
}

class ParamReadsGameTest : public SandboxTest {
protected:
    ~ParamReadsGameTest() override { sandbox::watchParamReads({}); }

    std::vector<ParamReads> requests;
    // Before the game starts, which takes the sink as it is made.
    bool watching =
        (sandbox::watchParamReads([this](ParamReads reads) { requests.push_back(std::move(reads)); }), true);
};

TEST_F(ParamReadsGameTest, TheLoginAndEachRequestAreHandedOnWithWhatTheHandlerReadAndWhetherTheServerRefused) {
    Client& client = logIn("device-1");
    ASSERT_FALSE(requests.empty());
    const ParamReads& login = requests.front();
    EXPECT_EQ(login.command, "login");
    EXPECT_TRUE(login.sent.contains("cv"));
    EXPECT_TRUE(login.read.contains(Read{"cv", true}));
    EXPECT_FALSE(login.refused);

    requests.clear();
    client.ask("gil", {{"type", -1}});
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests.front().command, "gil");
    EXPECT_EQ(requests.front().sent, (std::set<std::string>{"type"}));
    EXPECT_FALSE(requests.front().refused);
    // A request that the server refuses says so.
    requests.clear();
    client.ask("ui", {{"item_id", 1}, {"item_nums", 1}});
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_TRUE(requests.front().refused);
    EXPECT_TRUE(requests.front().read.contains(Read{"item_id", true}));
}

}  // namespace
}  // namespace test
