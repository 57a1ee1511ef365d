/*
 * Runs the sandbox's server in the test process and speaks to it from outside, by HTTP fetches and
 * by sockets. Most checks go through a probe that collects incoming messages while `pumpUntil`
 * runs, so a test sends, pumps and then looks at what has gathered. The server's own switches make
 * it refuse, fail, stall or cut replies, and its records of requests and analytics show what
 * reached it. The last test reads a raw connection by hand instead, because it depends on a client
 * that falls behind.
 */
#include "Sandbox/Server.h"

#include "Sandbox/Digest.h"
#include "Tests/Sandbox/RawConnection.h"
#include "Tests/Sandbox/SandboxTest.h"
#include "Tests/Support/Network.h"

namespace test {
namespace {

using namespace sandbox;

class ServerTest : public SandboxTest {
protected:
    // A body that does not parse becomes null, so a failed fetch shows up in the caller's
    // expectation and not here. The HTTP status is not looked at.
    Json getJson(const std::string& path) { return Json::parse(fetch({server.getUrl(path)}).body).value_or(Json()); }

    /// Sends a frame and returns the next one with this text in it.
    static std::string exchange(SocketProbe& probe, const std::string& frame, const std::string& text) {
        // Without this, a message from an earlier exchange that holds the same text would be taken
        // for the answer.
        probe.messages.clear();
        probe.socket->send(frame);
        return await(probe, text);
    }

    // Looks through all messages since the last clear, so one that came before the call counts
    // too. Gives "" when the pumping ends without a match.
    static std::string await(SocketProbe& probe, const std::string& text) {
        const auto find = [&] {
            return std::find_if(probe.messages.begin(), probe.messages.end(),
                                [&](const std::string& message) { return message.find(text) != message.npos; });
        };
        // Searches again after the pumping, as messages that arrive meanwhile can invalidate an
        // iterator found earlier.
        return pumpUntil([&] { return find() != probe.messages.end(); }) ? *find() : "";
    }

    // Base members are constructed first, so `options` is ready here. A test body that changes it
    // does so after this constructor has run.
    Server server{options};
};

TEST_F(ServerTest, TheStatusLeadsToTheContentAndTheAnalytics) {
    const Json status = getJson("/status?device=d")["server"];
    EXPECT_EQ(status["port"], server.getPort());
    EXPECT_EQ(status["maintaince"], 0);
    // A device whose player has chosen no language: each that the game offers, by the device's own.
    EXPECT_EQ(status["language"], "en,en;de,de");
    const std::string base = "/content/config/" + status["cdn"].asString();
    EXPECT_EQ(getJson(base + "//md5.json")["database.pd"], md5Hex(fetch({server.getUrl(base + "/database.pd")}).body));
    EXPECT_TRUE(getJson("/content/maps/" + status["maps"].split(',').at(0).asString() + "/map_md5.json").isObject());
    // `%2F` is an encoded slash: decoded, the path would climb out of the content folder with
    // `..`.
    EXPECT_EQ(fetch({server.getUrl("/content/..%2Fapp/json/database.pd")}).status, 404);
    EXPECT_THAT(fetch({server.getUrl("/terms_of_use")}).body, testing::HasSubstr("<h1>"));

    fetch({server.getUrl("/log"), engine::HttpMethod::Post, "posted"});
    SocketProbe channel(status["node_logs"].asString());
    channel.socket->send("heart 1");
    // Both ways in, the post and the socket, fill one list. The fetch has returned before the
    // socket sends, which fixes the order checked next.
    pumpUntil([&] { return server.getAnalytics().size() == 2; });
    EXPECT_THAT(server.getAnalytics(), testing::ElementsAre("posted", "heart 1"));

    server.setMaintenance(kStartMs / kSecondMs + 60);
    EXPECT_EQ(getJson("/status")["server"]["maintaince"], 1);
}

TEST_F(ServerTest, ADownloadIsCutShortOnceOnRequest) {
    const std::string path = "/content/image/giftbag_chest.png";
    const engine::HttpResponse whole = fetch({server.getUrl(path)});
    ASSERT_TRUE(whole.isSucceeded());
    server.cutShortNextWebRequest(path);
    const engine::HttpResponse cut = fetch({server.getUrl(path)});
    EXPECT_FALSE(cut.isSucceeded());
    EXPECT_FALSE(cut.error.empty());
    EXPECT_LT(cut.body.size(), whole.body.size());
    // The cut was used up by the one request before, so the same path comes whole again.
    EXPECT_EQ(fetch({server.getUrl(path)}).body, whole.body);
}

TEST_F(ServerTest, APageRefusesWithAnErrorStatusAndFindsNothingWithNotFound) {
    const engine::HttpResponse refused = fetch({server.getUrl("/custom_head/upload/0"), engine::HttpMethod::Post,
                                                R"({"uid":"nobody","image_base64":"AAAA"})"});
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(Json::parse(refused.body).value_or(Json())["response_status"], status::kLogicError);
    EXPECT_EQ(fetch({server.getUrl("/custom_head/nobody.png")}).status, 404);
}

TEST_F(ServerTest, TheGameSocketWorksAndMisbehavesOnRequest) {
    const std::string request = R"({"cmd":"gcdn","params":{"ids":["news"]}})";
    SocketProbe probe(server.getSocketUrl());
    server.refuseNextLogin("17`5");
    EXPECT_THAT(exchange(probe, loginFrame("anna").dump(), "17`5"), testing::StartsWith(R"({"event":"login_error")"));
    // The same socket logs in again: the refusal held for one login and left the connection open.
    ASSERT_NE(exchange(probe, loginFrame("anna").dump(), R"("cmd":"pc")"), "");

    // Nothing answers to this text here; that the next request is answered on the same socket
    // shows that the connection outlives it.
    probe.socket->send("not JSON");
    server.failNext("gcdn", 300, 9);
    EXPECT_THAT(exchange(probe, request, "egcdn"), testing::HasSubstr(R"("response_status":300)"));
    server.answerNext("gcdn", "garbage");
    EXPECT_EQ(exchange(probe, request, "garbage"), "garbage");

    server.clearRequests();
    server.setStalled(true);
    probe.messages.clear();
    probe.socket->send(request);
    // Waits until the server has recorded the request, so that the push below surely comes after
    // it.
    ASSERT_TRUE(pumpUntil([&] { return !server.getRequests().empty(); }));
    EXPECT_EQ(server.getRequests().at(0).params["ids"][0], "news");
    server.withPlayer([](Context& c) { c.push("pmark"); });
    await(probe, "pmark");
    // Only the push has come. A reply that slipped past the stall would make two.
    EXPECT_EQ(probe.messages.size(), 1u);
    server.setStalled(false);
    // No new request is sent: this is the held reply to the one above, let go when the stall ends.
    EXPECT_THAT(await(probe, "egcdn"), testing::HasSubstr(server.getUrl("/news")));

    server.dropConnections();
    EXPECT_EQ(probe.awaitClose(), "open error close");
    EXPECT_EQ(server.getConnectionCount(), 0u);
}

TEST_F(ServerTest, ASecondLoginOfAPlayerTellsTheFirstGameBeforeItsSocketCloses) {
    // The first game reads slowly, behind a small buffer: many answers are still on their way to it, and many of its
    // requests unread, when the second logs in.
    auto first = std::make_unique<RawConnection>(server.getPort(), 4096);
    ASSERT_THAT(first->upgrade("/game"), testing::StartsWith("HTTP/1.1 101"));
    first->send(RawConnection::frame(loginFrame("anna").dump()));
    // Starts with a text that is neither empty nor a match, so that the first read happens; an
    // empty read fails the test instead of looping on.
    for (std::string message = "-"; message.find(R"("cmd":"pc")") == message.npos;) {
        message = first->readMessage(std::chrono::seconds(10));
        ASSERT_NE(message, "");
    }
    const std::string request = RawConnection::frame(R"({"cmd":"gu","params":{}})");
    for (int n = 0; n < 5000; ++n) first->send(request);
    // More than 1000 requests are taken in while nothing is read, so their answers pile up before
    // the second login.
    ASSERT_TRUE(pumpUntil([&] { return server.getRequests().size() > 1000; }));

    SocketProbe second(server.getSocketUrl());
    ASSERT_NE(exchange(second, loginFrame("anna").dump(), R"("cmd":"pc")"), "");
    // The frame that says why comes whole, after the answers before it and before the end.
    std::vector<std::string> heard;
    for (std::string message = first->readMessage(); !message.empty(); message = first->readMessage()) {
        heard.push_back(message);
    }
    // An empty read alone ends the loop above, so the closing is asked for separately, with no
    // further wait.
    EXPECT_TRUE(first->isClosedWithin(std::chrono::seconds(0)));
    ASSERT_GT(heard.size(), 100u);
    EXPECT_THAT(heard.back(), testing::StartsWith(R"({"cmd":"plbnd","params":{)"));
    // Lets go of the first game's end, after which the second connection alone should be counted.
    first.reset();
    EXPECT_TRUE(pumpUntil([&] { return server.getConnectionCount() == 1; }));
}

}  // namespace
}  // namespace test
