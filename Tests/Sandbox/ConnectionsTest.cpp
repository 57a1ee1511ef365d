// What one client may hold of the sandbox's network: connections, time and answers that it leaves unread.

#include <sys/resource.h>

#include <fmt/format.h>

#include <chrono>
#include <thread>

#include "Sandbox/Server.h"
#include "Tests/Sandbox/RawConnection.h"
#include "Tests/Sandbox/SandboxTest.h"
#include "Tests/Support/Network.h"

namespace test {
namespace {

using namespace sandbox;
using namespace std::chrono_literals;

/// A game client logged in over the socket, as the game is.
struct LoggedInProbe {
    LoggedInProbe(Server& server, const std::string& deviceId) : probe(server.getSocketUrl()) {
        probe.socket->send(loginFrame(deviceId).dump());
        pumpUntil([&] { return hasHeard(R"("cmd":"pc")"); });
    }

    /// Whether the request is answered.
    bool isAnswered(const std::string& command) {
        probe.messages.clear();
        probe.socket->send(Json{{"cmd", command}, {"params", Json::object()}}.dump());
        return pumpUntil([&] { return hasHeard(R"("cmd":"e)" + command + '"'); });
    }

    bool hasHeard(const std::string& text) const {
        return std::ranges::any_of(probe.messages,
                                   [&](const std::string& message) { return message.find(text) != message.npos; });
    }

    SocketProbe probe;
};

using ConnectionsTest = SandboxTest;

TEST_F(ConnectionsTest, ConnectionsBeyondTheCapAndSilentOnesGoWhileTheGameIsAnswered) {
    options.limits.connections = 12;
    options.limits.idle = 1500ms;
    Server server(options);
    LoggedInProbe anna(server, "anna");

    // Silent connections, and some that send half a request, far beyond the cap: each new one takes the place of the
    // oldest web connection that waits.
    std::vector<std::unique_ptr<RawConnection>> crowd;
    for (int n = 0; n < 60; ++n) {
        crowd.push_back(std::make_unique<RawConnection>(server.getPort()));
        ASSERT_TRUE(crowd.back()->isConnected());
        if (n % 3 == 0) crowd.back()->send("GET /status HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    }
    EXPECT_TRUE(anna.isAnswered("gcdn"));
    const engine::HttpResponse status = fetch({server.getUrl("/status")});
    EXPECT_EQ(status.status, 200);
    int closed = 0;
    for (auto& connection : crowd) closed += connection->isClosedWithin(0ms);
    EXPECT_GE(closed, 60 - 11);

    // Within the idle time, those that stayed are closed too; the game's socket, pinged, stays.
    for (auto& connection : crowd) EXPECT_TRUE(connection->isClosedWithin(3s));
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(anna.isAnswered("gcdn"));
    EXPECT_EQ(server.getConnectionCount(), 1u);
}

TEST_F(ConnectionsTest, AClientThatReadsNoAnswersIsReadNoFurtherAndClosedWhileOthersAreAnswered) {
    options.developedCities = true;
    options.limits.idle = 2s;
    options.limits.unreadBytes = 256 << 10;
    Server server(options);
    LoggedInProbe anna(server, "anna");

    RawConnection flood(server.getPort(), 4096);
    ASSERT_THAT(flood.upgrade("/game"), testing::StartsWith("HTTP/1.1 101"));
    flood.send(RawConnection::frame(loginFrame("bert").dump()));
    const std::string request = RawConnection::frame(R"({"cmd":"ob","params":{}})");
    size_t sent = 0;
    while (sent < 200'000 && flood.sendUnlessHeld(request, 500ms)) ++sent;
    // It was held before it had sent all: the server stopped reading it.
    EXPECT_LT(sent, 200'000u);
    const size_t taken = server.getRequests().size();
    EXPECT_LT(taken, sent);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(server.getRequests().size(), taken);
    // What waits is its limit and an answer or two, not an answer to every request.
    EXPECT_LE(server.getUnreadBytes(), options.limits.unreadBytes + (256u << 10));
    EXPECT_TRUE(anna.isAnswered("gcdn"));

    EXPECT_TRUE(flood.isClosedWithin(5s));
    ASSERT_TRUE(pumpUntil([&] { return server.getConnectionCount() == 1; }));
    EXPECT_EQ(server.getUnreadBytes(), 0u);
    EXPECT_TRUE(anna.isAnswered("gcdn"));
}

// Clients that never read hold no more of the server together than its share: each that has more than a little of
// it waiting is read no further while they hold all of it, and the others go on being answered.
TEST_F(ConnectionsTest, ClientsThatNeverReadHoldTheServersShareTogetherAndNoMore) {
    options.developedCities = true;
    options.limits.unreadBytes = 1 << 20;
    options.limits.unreadBytesInAll = 512 << 10;
    Server server(options);
    LoggedInProbe anna(server, "anna");

    constexpr int kFloods = 4;
    std::vector<std::unique_ptr<RawConnection>> floods;
    const std::string request = RawConnection::frame(R"({"cmd":"ob","params":{}})");
    for (int n = 0; n < kFloods; ++n) {
        floods.push_back(std::make_unique<RawConnection>(server.getPort(), 4096));
        ASSERT_THAT(floods.back()->upgrade("/game"), testing::StartsWith("HTTP/1.1 101"));
        floods.back()->send(RawConnection::frame(loginFrame("flood " + std::to_string(n)).dump()));
        for (size_t sent = 0; sent < 3'000 && floods.back()->sendUnlessHeld(request, 300ms);) ++sent;
    }
    std::this_thread::sleep_for(300ms);
    // The server's share, and for each of them its own small share and an answer beyond it.
    const size_t held = server.getUnreadBytes();
    EXPECT_LE(held, options.limits.unreadBytesInAll + kFloods * (options.limits.unreadShare + (64u << 10))) << held;
    EXPECT_TRUE(anna.isAnswered("gcdn"));
    EXPECT_TRUE(anna.isAnswered("ob"));
    // Once they have gone, nothing of theirs is kept.
    floods.clear();
    ASSERT_TRUE(pumpUntil([&] { return server.getConnectionCount() == 1; }));
    EXPECT_EQ(server.getUnreadBytes(), 0u);
    EXPECT_TRUE(anna.isAnswered("gcdn"));
}

// A socket of events that sends none goes in its time, as a game socket without a login does, and a socket that has
// yet to do its first work gives way to a new connection: sockets held, or opened again as they close, keep nobody out.
TEST_F(ConnectionsTest, SocketsThatDoNoWorkGoInTimeAndGiveWayToNewConnections) {
    options.limits.connections = 12;
    options.limits.loginTime = 1s;
    Server server(options);
    LoggedInProbe anna(server, "anna");
    RawConnection events(server.getPort());
    ASSERT_THAT(events.upgrade("/log"), testing::StartsWith("HTTP/1.1 101"));
    events.send(RawConnection::frame(R"({"event":"start"})"));
    std::vector<std::unique_ptr<RawConnection>> idle;
    const auto hold = [&](const char* path) {
        idle.push_back(std::make_unique<RawConnection>(server.getPort()));
        return idle.back()->upgrade(path).starts_with("HTTP/1.1 101");
    };
    for (int n = 0; n < 10; ++n) ASSERT_TRUE(hold(n % 2 ? "/log" : "/game"));
    // Full: each newcomer takes the place of the oldest that has done nothing.
    for (int n = 0; n < 30; ++n) hold("/game");
    EXPECT_EQ(fetch({server.getUrl("/status")}).status, 200);
    LoggedInProbe bert(server, "bert");
    EXPECT_TRUE(bert.hasHeard(R"("cmd":"pc")"));
    EXPECT_TRUE(anna.isAnswered("gcdn"));
    for (auto& connection : idle) EXPECT_TRUE(connection->isClosedWithin(2s));
    EXPECT_FALSE(events.isClosedWithin(0ms));
    EXPECT_EQ(server.getAnalytics().size(), 1u);
    EXPECT_TRUE(bert.isAnswered("gcdn"));
}

// A request whose text is no JSON, as one with half of a character's escape, is refused, and not left unanswered.
TEST_F(ConnectionsTest, ARequestThatIsNoJsonIsRefusedAndNotLeftToWaitOutItsTime) {
    Server server(options);
    LoggedInProbe anna(server, "anna");
    for (const char* text : {R"({"cmd":"gcdn","params":{"name":"a\ud800b"}})", R"({"cmd":"gcdn","params":{)"}) {
        SCOPED_TRACE(text);
        anna.probe.messages.clear();
        anna.probe.socket->send(text);
        ASSERT_TRUE(pumpUntil([&] { return anna.hasHeard(R"("cmd":"egcdn")"); }));
        EXPECT_TRUE(anna.hasHeard(R"("response_status":400)"));
    }
    EXPECT_TRUE(anna.isAnswered("gcdn"));
}

// A login again over a socket on which its device is logged in goes on with the session: the server says so, and
// builds and sends the join no more. Another device's login over it logs that one in.
TEST_F(ConnectionsTest, ALoginAgainOverALoggedInSocketBuildsNoSecondJoin) {
    Server server(options);
    RawConnection client(server.getPort());
    ASSERT_THAT(client.upgrade("/game"), testing::StartsWith("HTTP/1.1 101"));
    const auto logIn = [&](const std::string& device) {
        client.send(RawConnection::frame(loginFrame(device).dump()));
        std::vector<std::string> heard;
        for (std::string message = client.readMessage(2s); !message.empty(); message = client.readMessage(300ms))
            heard.push_back(message.substr(0, message.find(',', message.find(',') + 1)));
        return heard;
    };
    const auto joins = [](const std::vector<std::string>& heard) {
        return std::ranges::count_if(heard,
                                     [](const std::string& frame) { return frame.starts_with(R"({"cmd":"ejzh")"); });
    };
    EXPECT_EQ(joins(logIn("anna")), 1);
    for (int again = 0; again < 3; ++again) {
        const std::vector<std::string> heard = logIn("anna");
        ASSERT_EQ(heard.size(), 1u) << testing::PrintToString(heard);
        EXPECT_THAT(heard[0], testing::StartsWith(R"({"event":"login_success","params":{"user":"anna")"));
    }
    EXPECT_EQ(joins(logIn("bert")), 1);
    EXPECT_EQ(server.getConnectionCount(), 1u);
}

// A game socket stays only while a player is logged in over it: one that never logs in, or logs out and stays so,
// is closed once its time is up, however well it answers the pings; a message longer than a request can be closes its
// socket as soon as its length is told, before the server has taken it in.
TEST_F(ConnectionsTest, AGameSocketWithoutALoginAndOneOverlongMessageAreClosed) {
    options.limits.loginTime = 1200ms;
    options.limits.idle = 2s;
    options.limits.messageBytes = 64 << 10;
    Server server(options);
    SocketProbe silent(server.getSocketUrl());
    LoggedInProbe anna(server, "anna");
    LoggedInProbe leaver(server, "bert");
    leaver.probe.socket->send(R"({"event":"logout"})");
    ASSERT_TRUE(pumpUntil([&] { return leaver.hasHeard(R"({"event":"logout")"); }));

    RawConnection overlong(server.getPort());
    ASSERT_NE(overlong.upgrade("/game").find(" 101 "), std::string::npos);
    // The head of a masked text frame of 2 MB, and the first bytes of it.
    std::string head{char(0x81), char(0x80 | 127)};
    for (int shift = 56; shift >= 0; shift -= 8) head += char((uint64_t{2} << 20) >> shift);
    overlong.send(head + std::string(4, '\0') + std::string(1000, 'x'));
    // Well before its silence or the login's time would end it.
    EXPECT_TRUE(overlong.isClosedWithin(500ms));

    EXPECT_TRUE(silent.awaitClose().ends_with("close"));
    EXPECT_TRUE(pumpUntil([&] { return !leaver.probe.socket; }));
    EXPECT_TRUE(anna.isAnswered("gcdn"));
    EXPECT_EQ(server.getConnectionCount(), 1u);
}

// The game that a second login of its player replaced is not cut as a socket over which nobody logged in once the
// time for a login has passed since it opened: it hears all that was sent to it, the frame that says why last.
TEST_F(ConnectionsTest, AGameThatASecondLoginReplacedHearsAllThatWasSentToItAfterTheTimeForALogin) {
    options.limits.loginTime = 15s;
    options.limits.unreadBytesInAll = 256 << 10;
    Server server(options);
    const auto opened = std::chrono::steady_clock::now();
    RawConnection first(server.getPort(), 4096);
    ASSERT_THAT(first.upgrade("/game"), testing::StartsWith("HTTP/1.1 101"));
    first.send(RawConnection::frame(loginFrame("anna").dump()));
    for (std::string message = "-"; message.find(R"("cmd":"pc")") == message.npos;) {
        message = first.readMessage(10s);
        ASSERT_NE(message, "");
    }
    // Its answers wait in the server, and its requests unread, when the second logs in.
    const std::string request = RawConnection::frame(R"({"cmd":"gil","params":{}})");
    for (int n = 0; n < 3000; ++n) first.send(request);
    ASSERT_TRUE(pumpUntil([&] { return server.getUnreadBytes() > options.limits.unreadBytesInAll; }, 60s));
    LoggedInProbe second(server, "anna");
    ASSERT_TRUE(second.hasHeard(R"("cmd":"pc")"));
    const auto answered =
        std::ranges::count_if(server.getRequests(), [](const Request& r) { return r.command == "gil"; });
    ASSERT_LT(std::chrono::steady_clock::now() - opened, options.limits.loginTime);

    std::this_thread::sleep_until(opened + options.limits.loginTime + 1s);
    std::vector<std::string> heard;
    for (std::string message = first.readMessage(); !message.empty(); message = first.readMessage()) {
        heard.push_back(message);
    }
    EXPECT_EQ(std::ranges::count_if(heard, [](const std::string& m) { return m.starts_with(R"({"cmd":"egil")"); }),
              answered);
    ASSERT_FALSE(heard.empty());
    EXPECT_THAT(heard.back(), testing::StartsWith(R"({"cmd":"plbnd","params":{)"));
}

// Out of files, the server waits before it accepts again, rather than trying again at once on a busy processor.
TEST_F(ConnectionsTest, AnAcceptRefusedForWantOfFilesIsTriedAgainAfterAPause) {
    Server server(options);
    // The sanitizers need files of their own to look at a kind of object for the first time: the server's thread is
    // under way, and has run and let go of a task handed to it, and served a page, before the files run out.
    for (int round = 0; round < 2; ++round) EXPECT_EQ(server.getUnreadBytes(), 0u);
    EXPECT_EQ(fetch({server.getUrl("/status")}).status, 200);
    const auto processorTime = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return std::chrono::seconds(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               std::chrono::microseconds(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
    };
    // The clients' sockets are made before the files run out; they connect after.
    std::vector<int> clients(4);
    for (int& client : clients) client = ::socket(AF_INET, SOCK_STREAM, 0);
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    const rlimit given = files;
    files.rlim_cur = *std::max_element(clients.begin(), clients.end()) + 1;
    setrlimit(RLIMIT_NOFILE, &files);
    std::vector<int> fillers;  // of the gaps below
    for (int filler = ::dup(0); filler >= 0; filler = ::dup(0)) fillers.push_back(filler);
    const sockaddr_in address{
        .sin_family = AF_INET, .sin_port = htons(server.getPort()), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    for (int client : clients) ::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    const auto before = processorTime();
    std::this_thread::sleep_for(1s);
    const auto spent = processorTime() - before;
    setrlimit(RLIMIT_NOFILE, &given);
    for (int filler : fillers) ::close(filler);
    EXPECT_LT(spent, 300ms);

    // Files to spare again, it takes them in.
    const std::string request = "GET /status HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    ::send(clients[0], request.data(), request.size(), MSG_NOSIGNAL);
    pollfd readable{.fd = clients[0], .events = POLLIN};
    EXPECT_EQ(::poll(&readable, 1, 5000), 1);
    char start[12] = {};
    EXPECT_EQ(::recv(clients[0], start, sizeof start, 0), ssize_t(sizeof start));
    EXPECT_EQ(std::string(start, sizeof start), "HTTP/1.1 200");
    for (int client : clients) ::close(client);
}

TEST_F(ConnectionsTest, AMethodOtherThanGetOrPostAndRequestsTooLongAreRefusedWithTheirStatus) {
    Server server(options);
    const std::string host = "Host: 127.0.0.1\r\n";
    struct Case {
        std::string request;
        std::string answer;
        /// A request that was not read whole ends its connection with its answer.
        bool closes = false;
    };
    const std::vector<Case> cases = {
        {"GET /status HTTP/1.1\r\n" + host + "\r\n", "HTTP/1.1 200"},
        {"POST /log HTTP/1.1\r\n" + host + "Content-Length: 2\r\n\r\n{}", "HTTP/1.1 200"},
        {"PUT /status HTTP/1.1\r\n" + host + "Content-Length: 2\r\n\r\n{}", "HTTP/1.1 405"},
        {"DELETE /log HTTP/1.1\r\n" + host + "\r\n", "HTTP/1.1 405"},
        {"HEAD /status HTTP/1.1\r\n" + host + "\r\n", "HTTP/1.1 405"},
        {"GET /status?" + std::string(10'000, 'a') + " HTTP/1.1\r\n" + host + "\r\n", "HTTP/1.1 414", true},
        {"GET /status HTTP/1.1\r\n" + host + "Cookie: " + std::string(10'000, 'a') + "\r\n\r\n", "HTTP/1.1 431", true},
        {"POST /log HTTP/1.1\r\n" + host + "Content-Length: 3000000\r\n\r\n" + std::string(100'000, 'a'),
         "HTTP/1.1 413", true},
    };
    for (const Case& tried : cases) {
        SCOPED_TRACE(tried.request.substr(0, 40));
        RawConnection connection(server.getPort());
        connection.send(tried.request);
        const std::string received = connection.readUntil("\r\n\r\n");
        EXPECT_THAT(received, testing::StartsWith(tried.answer));
        if (tried.answer.ends_with("405")) EXPECT_THAT(received, testing::HasSubstr("Allow: GET, POST\r\n"));
        EXPECT_EQ(connection.isClosedWithin(tried.closes ? 3s : 200ms), tried.closes);
    }
}

TEST_F(ConnectionsTest, APortInUseIsToldWithTheWayOn) {
    const Server first(options);
    Options second = options;
    second.stateFolder = folder.path() / "second";
    second.port = first.getPort();
    try {
        const Server server(second);
        ADD_FAILURE() << "a second server took the port";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  fmt::format("port {} of 127.0.0.1 is in use by another program, perhaps another sandbox: stop that "
                              "one, or start this one on another port (--port N, or --port 0 for any free one)",
                              first.getPort()));
    }
}

}  // namespace
}  // namespace test
