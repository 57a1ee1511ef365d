/*
 * Runs the HTTP client, the downloader and the WebSocket connection against servers inside the
 * test process. Plain traffic goes to a sandbox server that serves a temporary folder and can be
 * stalled, which holds requests in flight while order, timeouts and ownership are checked.
 * Encrypted traffic goes to a small one-connection server with a certificate made during the test.
 * Answers reach the main thread only while it pumps, so the cases wait with pumpUntil, fetch or
 * awaitClose before they look at results.
 */
#include <openssl/err.h>
#include <openssl/x509.h>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "Engine/Files/FileUtils.h"
#include "Engine/Net/Downloader.h"
#include "Sandbox/Server.h"
#include "Tests/Support/EngineTest.h"
#include "Tests/Support/Libraries.h"
#include "Tests/Support/Network.h"

namespace test {
namespace {

using namespace engine;
using testing::ElementsAre;
namespace asio = boost::asio;
namespace beast = boost::beast;
using Tcp = asio::ip::tcp;

/// Takes one TLS connection as "localhost". It echoes one WebSocket message, or answers a plain request with 400.
class SecureEcho {
public:
    // The one PEM file has to hold both the certificate and its key. Both are loaded before the
    // thread starts, since serve() uses the context at once.
    explicit SecureEcho(const std::string& pemFile) {
        tls_.use_certificate_chain_file(pemFile);
        tls_.use_private_key_file(pemFile, asio::ssl::context::pem);
        thread_ = std::jthread([this] { serve(); });
    }

    std::string getUrl(const std::string& start) const { return start + ":" + std::to_string(port_); }

private:
    // Each step runs only if those before it succeeded, so a client that refuses the certificate
    // simply ends the thread. The first accept blocks until somebody connects, and the destructor
    // joins the thread: each object needs a client that reaches it.
    void serve() {
        beast::websocket::stream<asio::ssl::stream<Tcp::socket>> stream(acceptor_.accept(), tls_);
        beast::flat_buffer message;
        beast::error_code error;
        stream.next_layer().handshake(asio::ssl::stream_base::server, error);
        if (!error) stream.accept(error);
        if (!error) stream.read(message, error);
        if (!error) stream.write(message.data(), error);
        if (!error) stream.close(beast::websocket::normal, error);
    }

    asio::io_context context_;
    asio::ssl::context tls_{asio::ssl::context::tls_server};
    // Port 0 lets the system choose a free port, which port_ then reads back, so it must be
    // declared after the acceptor. The thread comes last: it is destroyed, and thereby joined,
    // first, while the members that it uses still exist.
    Tcp::acceptor acceptor_{context_, {asio::ip::address_v4::loopback(), 0}};
    uint16_t port_ = acceptor_.local_endpoint().port();
    std::jthread thread_;
};

/// Sends a request in a process that has sent none before, and ends it with 0 if the HTTP library and the libraries
/// that it brings came with the first request and not before it, the request was answered, and the cipher library
/// was started without its texts for faults.
[[noreturn]] void sendTheFirstRequest() {
    // These are counted before and after the request, so the expected result is three unloaded and
    // then three loaded. One that was already there at the start would make the first count 2.
    const std::string_view libraries[] = {"libcurl.so", "librtmp.so", "libssh2.so"};
    int unloadedBefore = 0;
    for (const std::string_view library : libraries) unloadedBefore += isLoaded(library) ? 0 : 1;
    const TemporaryFolder folder;
    folder.write("server/a.txt", "letters");
    const sandbox::Server server{{.contentFolder = folder.path()}};
    const HttpResponse response = fetch({server.getUrl("/content/a.txt")});
    int loadedAfter = 0;
    for (const std::string_view library : libraries) loadedAfter += isLoaded(library) ? 1 : 0;
    // OpenSSL returns null for a reason whose text has not been loaded, so the pointer, taken as a
    // bool, tells whether the texts are there.
    const bool faultTexts = ERR_reason_error_string(ERR_PACK(ERR_LIB_X509, 0, X509_R_CERT_ALREADY_IN_HASH_TABLE));
    // The death test matches this line on the error stream, so its wording must stay in step with
    // the pattern there. It also shows which condition failed.
    std::fprintf(stderr, "before %d unloaded, after %d loaded, body \"%s\", fault texts %d\n", unloadedBefore,
                 loadedAfter, response.body.c_str(), faultTexts);
    std::_Exit(unloadedBefore == 3 && loadedAfter == 3 && response.body == "letters" && !faultTexts ? 0 : 1);
}

// A new process of this program is started for the case, so that no other case has sent a request in it before.
TEST(HttpLibraryTest, TheHttpLibraryIsLoadedWithTheFirstRequestThatIsSent) {
    // In this style the child runs the program anew up to this test. The fast style only forks,
    // and the child would inherit libraries that earlier cases had loaded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(sendTheFirstRequest(), testing::ExitedWithCode(0),
                "before 3 unloaded, after 3 loaded, body \"letters\", fault texts 0");
}

// The temporary folder belongs to the base class, so it exists before the server takes its path.
// The address needs the server's port and has to be declared after it.
class NetTest : public EngineTest {
protected:
    NetTest() { folder.write("server/a.txt", "letters"); }

    sandbox::Server server{{.contentFolder = folder.path()}};
    const std::string fileUrl = server.getUrl("/content/a.txt");
    HttpClient* client = HttpClient::getInstance();
};

TEST_F(NetTest, AResponseTellsWhatHappenedAndBringsItsRequestBack) {
    const HttpResponse found = fetch({.url = fileUrl, .headers = {"a.png_b.png_"}, .tag = "mine"});
    EXPECT_TRUE(found.isSucceeded());
    EXPECT_EQ(found.body, "letters");
    EXPECT_EQ(found.request.tag, "mine");
    EXPECT_THAT(found.request.headers, ElementsAre("a.png_b.png_"));

    // A missing file, a file address and an empty address all have to fail. The file behind the
    // second one exists and holds "s", so the empty body shows that it was not read.
    for (const std::string& url : {fileUrl + "x", "file://" + folder.write("secret", "s"), std::string()}) {
        const HttpResponse failed = fetch({url});
        EXPECT_FALSE(failed.isSucceeded()) << url;
        EXPECT_EQ(failed.body, "");
    }
    server.setStalled(true);
    client->setReadTimeout(1);
    EXPECT_NE(fetch({fileUrl}).error, "");

    // Letters, digits and - . _ ~ pass unchanged; every other byte becomes a % and two upper-case
    // digits. The accented letter is two bytes in UTF-8 and so gives two such groups, and a space
    // gives %20, not a plus.
    EXPECT_EQ(urlEncode("a b&c~\xC3\xA9"), "a%20b%26c~%C3%A9");
    EXPECT_EQ(urlEncode("AZaz09-._~/+%"), "AZaz09-._~%2F%2B%25");
    // The length is given because %00 decodes to a null: a, space, null and the lone % make four
    // bytes.
    EXPECT_EQ(urlDecode("a%20%00%"), std::string("a \0%", 4));
    EXPECT_EQ(urlDecode("%c3%A9+%zz%4"), "\xC3\xA9+%zz%4") << "either case, and a % without two digits stays";
    EXPECT_EQ(urlDecode(urlEncode("\x01\xFF\x7F a")), "\x01\xFF\x7F a");
}

TEST_F(NetTest, ARequestsOwnTimeoutHoldsForItAlone) {
    server.setStalled(true);
    client->setReadTimeout(60);
    const HttpResponse impatient = fetch({.url = fileUrl, .readTimeout = 1});
    EXPECT_NE(impatient.error, "");
    // The client's own setting is left as it was: a request without its own waits longer than that one did.
    std::optional<HttpResponse> patient;
    // Declared after the answer that the callback writes to, so it is destroyed first, and no
    // callback can run once the answer is gone.
    const Tracked owner;
    client->sendImmediate({fileUrl}, &owner, [&](const HttpResponse& answer) { patient = answer; });
    // The wait is expected to run out. An answer within these three seconds would mean that the
    // limit of 1 from the request before had stayed in the client.
    EXPECT_FALSE(pumpUntil([&] { return patient.has_value(); }, std::chrono::seconds(3)));
    server.setStalled(false);
    EXPECT_TRUE(pumpUntil([&] { return patient.has_value(); }));
    EXPECT_TRUE(patient && patient->isSucceeded());
}

TEST_F(NetTest, ImmediateRequestsPassTheQueueAndCallbacksDieWithTheirOwner) {
    std::vector<std::string> answered;
    // The thread is noted here, on the main thread, because the requests are sent from another
    // one: callbacks must still arrive on the main thread.
    const auto note = [&, main = std::this_thread::get_id()](const HttpResponse& response) {
        EXPECT_EQ(std::this_thread::get_id(), main);
        answered.push_back(response.request.tag);
    };
    server.setStalled(true);
    // The temporary thread is joined at once, and its owner object dies with it. As the server is
    // stalled, no request has been answered by then, so the orphan's callback must be dropped.
    std::jthread([&] {
        const Tracked shortLived;
        client->send({.url = server.getUrl("/1"), .tag = "first"}, nullptr, note);
        client->send({.url = server.getUrl("/2"), .tag = "orphan"}, &shortLived, note);
        client->send({.url = server.getUrl("/3"), .tag = "last"}, nullptr, note);
        client->sendImmediate({server.getUrl("/now")});
    }).join();
    // The second and third requests wait behind the first, while the immediate one does not. The
    // two that arrive do so in no fixed order.
    pumpUntil([&] { return server.getWebRequests().size() >= 2; });
    EXPECT_THAT(server.getWebRequests(), testing::UnorderedElementsAre("/1", "/now"));
    server.setStalled(false);
    // The last request was queued behind the orphan, so once it has been answered the orphan's
    // turn has passed without a callback.
    pumpUntil([&] { return answered.size() == 2; });
    EXPECT_THAT(answered, ElementsAre("first", "last"));
}

// The client writes a body that is to be kept on its own thread, before the report: the main thread, which only hears
// of the file, never waits for the disk.
TEST_F(NetTest, ABodyToKeepIsInItsFileBeforeItsReportAndOnlyIfItIsTaken) {
    FileUtils::getInstance()->setWritablePath(folder.path() / "home");
    const std::string file = folder.path() / "home/image/a.png";
    std::thread::id keptOn;
    const HttpResponse kept = fetch({.url = fileUrl, .fileTo = file, .keeps = [&](const HttpResponse& arrived) {
                                         keptOn = std::this_thread::get_id();
                                         return arrived.body == "letters";
                                     }});
    EXPECT_TRUE(kept.written);
    EXPECT_EQ(kept.writeError, 0);
    EXPECT_EQ(readFile(file), "letters") << "its folder made on the way";
    // A default id would mean that the function was never called, which the next check alone would
    // let pass.
    EXPECT_NE(keptOn, std::thread::id());
    EXPECT_NE(keptOn, std::this_thread::get_id());

    // What is refused, or fails, leaves the file as it was.
    const HttpResponse refused = fetch({.url = fileUrl, .fileTo = file, .keeps = [](auto&) { return false; }});
    const HttpResponse notFound = fetch({.url = fileUrl + "x", .fileTo = file});
    // In both cases no write was tried, so there is no write error either: written tells whether
    // the file was stored, writeError why a tried write failed.
    for (const HttpResponse& response : {refused, notFound}) {
        EXPECT_FALSE(response.written) << response.request.url;
        EXPECT_EQ(response.writeError, 0);
    }
    // The served text changes so that a wrong overwrite would show: the file must still hold
    // "letters" while the body brings the new text.
    folder.write("server/a.txt", "other letters");
    failWritesWith(ENOSPC);
    const HttpResponse full = fetch({.url = fileUrl, .fileTo = file});
    failWritesWith(0);
    EXPECT_FALSE(full.written);
    EXPECT_EQ(full.writeError, ENOSPC);
    EXPECT_EQ(full.body, "other letters");
    EXPECT_EQ(readFile(file), "letters");
}

TEST_F(NetTest, OnlyAGoodDownloadWithASafeNameIsSaved) {
    FileUtils::getInstance()->setWritablePath(folder.path() / "home");
    Downloader downloader;
    std::vector<bool> saved;
    const auto note = [&](const std::string&, const std::string& error) { saved.push_back(error.empty()); };
    // From the home folder this name leads to "outside" in the temporary folder, which is where
    // the last check looks. The third download fails under the second one's name and must not harm
    // the file saved there.
    downloader.download(fileUrl, "../outside", note);
    downloader.download(fileUrl, "image/a", note);
    downloader.download(fileUrl + "x", "image/a", note);
    pumpUntil([&] { return saved.size() == 3; });
    EXPECT_THAT(saved, ElementsAre(false, true, false));
    EXPECT_EQ(readFile(folder.path() / "home/image/a"), "letters");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "outside"));
}

TEST_F(NetTest, ASocketSendsWhatIsQueuedBeforeItCloses) {
    const std::string url = "ws://127.0.0.1:" + std::to_string(server.getPort());
    SocketProbe probe(url + "/log");
    const std::string large(300'000, 'x');
    probe.socket->send(large);
    probe.socket->send("small");
    probe.socket->close();
    // A send after close is refused, and the server's list, which holds exactly the two earlier
    // texts in their order, shows that nothing of it got through.
    EXPECT_FALSE(probe.socket->send("late"));
    EXPECT_EQ(probe.awaitClose(), "open close");
    EXPECT_TRUE(server.getAnalytics() == std::vector<std::string>({large, "small"}));

    // A connection that the server turns down reports an error and then its close, without ever
    // having been open.
    EXPECT_EQ(SocketProbe(url + "/nothing").awaitClose(), "error close");
    // No address, another scheme, no host, a port above 65535, and a line break that would end the
    // request line early: each is refused before any connection object exists.
    for (const char* bad : {"", "http://a", "ws://", "ws://a:99999", "ws://a/b\r\nc"}) {
        EXPECT_EQ(WebSocketConnection::open(bad, {}), nullptr) << bad;
    }
}

// A server's message is taken up to the longest that a socket takes, and a longer one breaks the connection before it
// has been taken in.
TEST_F(NetTest, ASocketTakesAServersMessageUpToItsLongestAndBreaksOnALongerOne) {
    {
        SocketProbe within(server.getSocketUrl());
        server.pushText(std::string(WebSocketConnection::kLongestMessage, 'x'));
        ASSERT_TRUE(pumpUntil([&] { return !within.messages.empty(); }));
        EXPECT_EQ(within.messages[0].size(), WebSocketConnection::kLongestMessage);
        within.socket->close();
        EXPECT_EQ(within.awaitClose(), "open close");
    }
    // The text is pushed without naming a receiver, so the first connection has to be gone from
    // the server before the second is opened.
    ASSERT_TRUE(pumpUntil([&] { return server.getConnectionCount() == 0; }));
    SocketProbe beyond(server.getSocketUrl());
    server.pushText(std::string(WebSocketConnection::kLongestMessage + 1, 'x'));
    EXPECT_EQ(beyond.awaitClose(), "open error close");
    EXPECT_TRUE(beyond.messages.empty());
}

TEST_F(NetTest, AConnectionCanBeDeletedOnItsOwnThread) {
    std::mutex mutex;
    std::unique_ptr<WebSocketConnection> connection;
    // The reset runs the destructor on the thread that delivers the message, so the destructor
    // cannot wait for that thread to end: it would be waiting for itself.
    const auto onMessage = [&](std::string) {
        std::lock_guard lock(mutex);
        connection.reset();
    };
    {
        // Holding the lock during the opening keeps a message from resetting the pointer before it
        // has been assigned.
        std::lock_guard lock(mutex);
        connection = WebSocketConnection::open(server.getSocketUrl(), {.onMessage = onMessage});
    }
    ASSERT_TRUE(pumpUntil([&] { return server.getConnectionCount() == 1; }));
    server.pushText("go");
    EXPECT_TRUE(pumpUntil([&] { return server.getConnectionCount() == 0; }));
    // The server may see the connection end while the destructor is still at work. Taking the lock
    // waits until the callback has finished with the pointer.
    std::lock_guard lock(mutex);
    EXPECT_EQ(connection, nullptr);
}

TEST_F(NetTest, CertificatesAndHostNamesAreVerified) {
    const std::string pem = folder.path() / "localhost.pem";
    // Key and certificate both go to standard output and so into the one file that SecureEcho
    // reads twice. The certificate is signed by itself, so it is trusted only where this file is
    // given as the authority.
    const std::string command = "openssl req -x509 -newkey ed25519 -nodes -subj /CN=localhost -keyout - 2>/dev/null >";
    ASSERT_EQ(std::system((command + pem).c_str()), 0);

    // Nobody vouches for the first certificate. The second is vouched for, but it names localhost
    // and not the address. Each attempt gets a server of its own, as one takes a single
    // connection.
    EXPECT_EQ(SocketProbe(SecureEcho(pem).getUrl("wss://localhost")).awaitClose(), "error close");
    EXPECT_EQ(SocketProbe(SecureEcho(pem).getUrl("wss://127.0.0.1"), pem).awaitClose(), "error close");
    const SecureEcho echo(pem);
    SocketProbe trusting(echo.getUrl("wss://localhost"), pem);
    if (trusting.socket) trusting.socket->send("hello");
    // The client never asks to close here; the server does so after its echo.
    EXPECT_EQ(trusting.awaitClose(), "open close");
    EXPECT_THAT(trusting.messages, ElementsAre("hello"));

    // Status 0 means that no HTTP answer came, as the handshake failed. The 400 at the end is a
    // success for this test: the server can only send it once the certificate and the name have
    // been accepted.
    EXPECT_EQ(fetch({SecureEcho(pem).getUrl("https://localhost")}).status, 0);
    client->setCaFile(pem);
    EXPECT_EQ(fetch({SecureEcho(pem).getUrl("https://127.0.0.1")}).status, 0);
    EXPECT_EQ(fetch({SecureEcho(pem).getUrl("https://localhost")}).status, 400);
}

}  // namespace
}  // namespace test
