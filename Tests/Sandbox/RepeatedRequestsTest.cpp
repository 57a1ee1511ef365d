#include "Engine/Core/Clock.h"
#include "Sandbox/Server.h"
#include "Tests/Sandbox/SandboxTest.h"
#include "Tests/Support/Network.h"

namespace test {
namespace {

using namespace sandbox;

/// A client over the game socket that counts the server's frames as the game does: every one but a session event.
class CountingClient {
public:
    CountingClient(Server& server, const std::string& deviceId) : probe_(server.getSocketUrl()) {
        probe_.socket->send(loginFrame(deviceId).dump());
        // The pushes that follow a login are all in once a later request has its answer.
        ask(R"({"cmd":"gcdn","params":{"ids":["news"]}})", "egcdn");
    }

    /// Sends a frame and waits for the reply of this command; returns the reply's number among the frames.
    size_t ask(const std::string& frame, const std::string& reply) {
        const size_t before = probe_.messages.size();
        probe_.socket->send(frame);
        const std::string marker = R"({"cmd":")" + reply + '"';
        size_t found = 0;
        pumpUntil([&] {
            for (size_t index = before; index < probe_.messages.size() && !found; ++index) {
                if (probe_.messages[index].starts_with(marker)) found = index + 1;
            }
            return found > 0;
        });
        EXPECT_GT(found, 0u) << "no " << reply;
        return countFrames(found);
    }

    /// Sends a frame and returns once the server has it, without waiting for an answer.
    void post(Server& server, const std::string& frame) {
        const size_t before = server.getRequests().size();
        probe_.socket->send(frame);
        pumpUntil([&] { return server.getRequests().size() > before; });
    }

    /// The frames among the first `messages` that are no session events.
    size_t countFrames(size_t messages = SIZE_MAX) const {
        const auto end = probe_.messages.begin() + std::min(messages, probe_.messages.size());
        return std::count_if(probe_.messages.begin(), end,
                             [](const std::string& message) { return !message.starts_with(R"({"event":)"); });
    }

private:
    SocketProbe probe_;
};

std::string request(const std::string& command, const Json& params, std::optional<int64_t> seen) {
    Json frame = {{"cmd", command}, {"params", params}};
    if (seen) frame["seen"] = *seen;
    return frame.dump();
}

class RepeatedRequestsTest : public SandboxTest {
protected:
    Server server{options};
};

// A repeat is the same spending command for the same target, sent before its client had handled the first's answer.
TEST_F(RepeatedRequestsTest, ASpendingRequestAgainBeforeItsAnswerWasSeenIsCaught) {
    struct Case {
        const char* what;
        const char* command;
        Json first;
        Json second;
        /// The second's "seen", from the number of the first's answer; none for a client that does not tell.
        std::optional<int64_t> seenFromAnswer;
        /// How far the clock moves between the two.
        int64_t later = 0;
        bool caught = false;
    };
    const Case cases[] = {
        {"before the answer", "aja", {{"alliance_id", 7}}, {{"alliance_id", 7}}, -1, 0, true},
        {"long before it",
         "be",
         {{"exchange_id", 3}, {"exchange_nums", 1}},
         {{"exchange_id", 3}, {"exchange_nums", 2}},
         -5,
         0,
         true},
        {"once the answer was handled", "aja", {{"alliance_id", 8}}, {{"alliance_id", 8}}, 0, 0, false},
        {"another target", "aja", {{"alliance_id", 9}}, {{"alliance_id", 10}}, -1, 0, false},
        {"nothing spent", "gcdn", {{"ids", Json::array({"news"})}}, {{"ids", Json::array({"news"})}}, -1, 0, false},
        {"a client that does not count", "aja", {{"alliance_id", 11}}, {{"alliance_id", 11}}, std::nullopt, 0, false},
        {"after the longest wait", "aja", {{"alliance_id", 12}}, {{"alliance_id", 12}}, -1, 30 * kSecondMs, false},
    };
    CountingClient client(server, "anna");
    size_t expected = 0;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        const std::string reply = std::string("e") + row.command;
        const size_t answer = client.ask(request(row.command, row.first, client.countFrames()), reply);
        engine::Clock::advance(row.later);
        const std::optional<int64_t> seen =
            row.seenFromAnswer ? std::optional(int64_t(answer) + *row.seenFromAnswer) : std::nullopt;
        client.ask(request(row.command, row.second, seen), reply);
        expected += row.caught;
        const std::vector<RepeatedRequest> repeated = server.getRepeatedRequests();
        ASSERT_EQ(repeated.size(), expected);
        EXPECT_EQ(server.getRepeatedRequestCount(), expected);
        if (row.caught) EXPECT_EQ(repeated.back().command, row.command);
    }
    const std::vector<RepeatedRequest> repeated = server.getRepeatedRequests();
    ASSERT_EQ(repeated.size(), 2u);
    EXPECT_EQ(repeated[0].describe(), R"("aja" for alliance_id=7)");
    EXPECT_EQ(repeated[1].describe(), R"("be" for exchange_id=3)");
}

// The watch reads the game's own table: a request is stamped as it arrives, so that a repeat is caught while the first
// is still held back, and a try after the longest wait is none, however long the server held the first.
TEST_F(RepeatedRequestsTest, ARepeatWhileTheFirstIsHeldIsCaughtAndATryAfterTheLongestWaitIsNot) {
    const Json firstQueue = {{"queue_id", 1}, {"queue_type", 3}};
    const Json secondQueue = {{"queue_id", 2}, {"queue_type", 3}};
    struct Case {
        const char* what;
        std::string first;
        Json firstParams;
        std::string second;
        Json secondParams;
        int64_t later = 0;
        bool caught = false;
    };
    const Case cases[] = {
        {"the same upgrade while the first is held", "bu", {{"id", 5}}, "bu", {{"id", 5}}, 0, true},
        {"an upgrade at once of the building that waits", "bu", {{"id", 6}}, "bui", {{"id", 6}}, 0, true},
        {"the same upgrade after the longest wait", "bu", {{"id", 7}}, "bu", {{"id", 7}}, 30 * kSecondMs, false},
        {"another building", "bu", {{"id", 8}}, "bu", {{"id", 9}}, 0, false},
        {"one speed-up on two queues",
         "ui",
         {{"item_id", 200}, {"item_params", firstQueue}},
         "ui",
         {{"item_id", 200}, {"item_params", secondQueue}},
         0,
         false},
        {"the same speed-up on one queue",
         "ui",
         {{"item_id", 201}, {"item_params", firstQueue}},
         "ui",
         {{"item_id", 201}, {"item_params", firstQueue}},
         0,
         true},
        {"a completion, which costs nothing", "bc", {{"queueid", 3}}, "bc", {{"queueid", 3}}, 0, false},
        {"a dismissal, which the game guards", "sd", {{"soldier_id", 1}}, "sd", {{"soldier_id", 1}}, 0, true},
        {"a trained kind that the first did not train", "ot", {{"train_type", 1}}, "ot", {{"train_type", 2}}, 0, false},
    };
    CountingClient client(server, "anna");
    size_t expected = 0;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        server.setStalled(true);
        client.post(server, request(row.first, row.firstParams, client.countFrames()));
        engine::Clock::advance(row.later);
        client.post(server, request(row.second, row.secondParams, client.countFrames()));
        expected += row.caught;
        EXPECT_EQ(server.getRepeatedRequestCount(), expected) << "caught only once answered";
        server.setStalled(false);
        client.ask(request("gcdn", {{"ids", Json::array({"news"})}}, client.countFrames()), "egcdn");
        EXPECT_EQ(server.getRepeatedRequestCount(), expected);
    }
    // A request that is never answered holds its target for the longest wait, and not after.
    server.holdNext("be");
    client.post(server, request("be", {{"exchange_id", 3}}, client.countFrames()));
    client.ask(request("be", {{"exchange_id", 3}}, client.countFrames()), "ebe");
    EXPECT_EQ(server.getRepeatedRequestCount(), ++expected);
    engine::Clock::advance(30 * kSecondMs);
    client.ask(request("be", {{"exchange_id", 3}}, client.countFrames()), "ebe");
    EXPECT_EQ(server.getRepeatedRequestCount(), expected);
    const std::vector<RepeatedRequest> repeated = server.getRepeatedRequests();
    ASSERT_EQ(repeated.size(), expected);
    EXPECT_EQ(repeated.front().describe(), R"("bu" for id=5)");
    EXPECT_EQ(repeated[1].describe(), R"("bui" for id=6)");
}

// A client counts the frames of its earlier connections too: a count that starts higher hides no repeat.
TEST_F(RepeatedRequestsTest, AClientThatCountedFramesElsewhereIsStillCaught) {
    constexpr int64_t kEarlier = 500;
    CountingClient client(server, "anna");
    const auto seen = [&](int64_t delta) { return kEarlier + int64_t(client.countFrames()) + delta; };
    client.ask(request("gcdn", {{"ids", Json::array({"news"})}}, seen(0)), "egcdn");
    const size_t answer = client.ask(request("aja", {{"alliance_id", 7}}, seen(0)), "eaja");
    client.ask(request("aja", {{"alliance_id", 7}}, kEarlier + int64_t(answer)), "eaja");
    EXPECT_EQ(server.getRepeatedRequestCount(), 0u);
    const size_t again = client.ask(request("aja", {{"alliance_id", 7}}, seen(0)), "eaja");
    client.ask(request("aja", {{"alliance_id", 7}}, kEarlier + int64_t(again) - 1), "eaja");
    ASSERT_EQ(server.getRepeatedRequestCount(), 1u);
    EXPECT_EQ(server.getRepeatedRequests().at(0).describe(), R"("aja" for alliance_id=7)");
}

// A flood of repeats with long parameters costs the record little: a target is kept as its digest, a connection's
// record holds a bounded number of requests and goes with the connection, and the server keeps the first repeats and
// counts the rest.
TEST_F(RepeatedRequestsTest, AFloodOfLongRepeatsIsBoundedAndGoesWithItsConnection) {
    const std::string long_(16 << 10, 'x');
    RequestWatch watch;
    const int64_t now = engine::Clock::nowMs();
    size_t repeats = 0;
    for (size_t index = 0; index < RequestWatch::kMostKept + 300; ++index) {
        const Json frame = {{"cmd", "bi"}, {"params", {{"item_id", 1}, {"item_params", long_}}}, {"seen", 0}};
        const RequestWatch::Arrival arrival = watch.arrive(1, frame, now);
        if (!arrival.repeat) continue;
        ++repeats;
        EXPECT_LT(arrival.repeat->describe().size(), 200u);
    }
    EXPECT_EQ(repeats, RequestWatch::kMostKept + 299);
    EXPECT_EQ(watch.getKeptCount(), RequestWatch::kMostKept);
    watch.forget(1);
    EXPECT_EQ(watch.getConnectionCount(), 0u);
    EXPECT_EQ(watch.getKeptCount(), 0u);

    const size_t sent = Server::kMostRepeatsKept + 20;
    {
        CountingClient client(server, "anna");
        for (size_t index = 0; index < sent; ++index) client.ask(request("aja", {{"alliance_id", 7}}, 0), "eaja");
        EXPECT_EQ(server.getRepeatedRequestCount(), sent - 1);
        EXPECT_EQ(server.getRepeatedRequests().size(), Server::kMostRepeatsKept);
        EXPECT_GT(server.getWatchedRequestCount(), 0u);
        EXPECT_LE(server.getWatchedRequestCount(), RequestWatch::kMostKept);
    }
    // The client has gone, and the server's record of what it sent goes with it.
    EXPECT_TRUE(pumpUntil([&] { return server.getWatchedRequestCount() == 0; }));
}

}  // namespace
}  // namespace test
