// The sandbox program under many clients for minutes, on demand (docs/testing.md): its pace must hold and its memory
// stay flat; and for seconds under clients that send without reading, which must take neither its memory nor its
// time from a player.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>

#include "Tests/Sandbox/RawConnection.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;
using namespace std::chrono_literals;

constexpr int32_t kClients = 24;
/// Each client logs in again after so many requests, over a new connection.
constexpr int32_t kRequestsPerSession = 400;
constexpr int32_t kLongestMinutes = 60;

/// What the clients ask for in turn, as players do: chat, letters, the forge, the news, and the status page.
enum Kind { kChat, kChatList, kLetter, kInbox, kMailOverview, kForge, kNews, kStatus, kKinds };
constexpr std::array<const char*, kKinds> kKindNames = {"scm", "gcml", "wl", "glbnt", "glo", "ob", "gcdn", "status"};
/// Each client's turns: one letter in 20 requests.
constexpr std::array<Kind, 20> kTurns = {kChat, kChatList, kInbox, kForge, kNews,   kMailOverview, kStatus,
                                         kChat, kForge,    kNews,  kInbox, kLetter, kChatList,     kForge,
                                         kNews, kChat,     kInbox, kForge, kStatus, kMailOverview};

/// The sandbox program in a process of its own, with developed cities, on a state that goes with the test.
class SandboxProcess {
public:
    SandboxProcess(const std::filesystem::path& program, const std::filesystem::path& content,
                   const std::filesystem::path& state, bool developed = true) {
        int output[2];
        EXPECT_EQ(pipe(output), 0);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(output[1], STDOUT_FILENO);
            execl(program.c_str(), program.c_str(), "--content", content.c_str(), "--state", state.c_str(),
                  developed ? "--developed" : nullptr, nullptr);
            _exit(127);
        }
        close(output[1]);
        FILE* lines = fdopen(output[0], "r");
        char line[128] = {};
        if (fgets(line, sizeof line, lines)) std::sscanf(line, "listening on 127.0.0.1:%hu", &port_);
        fclose(lines);
    }
    ~SandboxProcess() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }

    uint16_t getPort() const { return port_; }

    /// Its resident memory, in KB.
    int64_t getMemoryKb() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("VmRSS:")) return std::stoll(line.substr(6));
        }
        return 0;
    }

private:
    pid_t pid_ = 0;
    uint16_t port_ = 0;
};

/// What the clients saw, by the minute.
struct Tally {
    std::array<std::array<std::atomic<int64_t>, kKinds>, kLongestMinutes> answers{};
    std::array<std::array<std::atomic<int64_t>, kKinds>, kLongestMinutes> waitedUs{};
    std::atomic<int64_t> failures = 0;
};

class Player {
public:
    Player(int32_t index, uint16_t port, Tally& tally, std::vector<std::string>& names, std::mutex& namesLock)
        : index_(index), port_(port), tally_(tally), names_(names), namesLock_(namesLock) {}

    void play(std::chrono::steady_clock::time_point start, std::chrono::steady_clock::time_point end) {
        while (std::chrono::steady_clock::now() < end) {
            RawConnection connection(port_);
            if (!connection.upgrade("/game").starts_with("HTTP/1.1 101")) return fail("no upgrade");
            connection.send(RawConnection::frame(loginFrame("soak" + std::to_string(index_)).dump()));
            if (!awaitAnswer(connection, "ejzh")) return fail("no login");
            if (!awaitAnswer(connection, "pc")) return fail("no configuration");
            for (int32_t n = 0; n < kRequestsPerSession && std::chrono::steady_clock::now() < end; ++n) {
                const Kind kind = kTurns[size_t(turn_++) % kTurns.size()];
                const auto asked = std::chrono::steady_clock::now();
                if (!ask(connection, kind)) return fail(kKindNames[kind]);
                const auto answered = std::chrono::steady_clock::now();
                const auto minute = std::min<int64_t>(
                    std::chrono::duration_cast<std::chrono::minutes>(answered - start).count(), kLongestMinutes - 1);
                ++tally_.answers[minute][kind];
                tally_.waitedUs[minute][kind] +=
                    std::chrono::duration_cast<std::chrono::microseconds>(answered - asked).count();
            }
        }
    }

private:
    void fail(const char* what) {
        std::fprintf(stderr, "client %d: %s\n", index_, what);
        ++tally_.failures;
    }

    bool ask(RawConnection& connection, Kind kind) {
        if (kind == kStatus) {
            RawConnection page(port_);
            page.send("GET /status HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
            return page.readUntil("\r\n\r\n").starts_with("HTTP/1.1 200");
        }
        connection.send(RawConnection::frame(Json{{"cmd", kKindNames[kind]}, {"params", paramsOf(kind)}}.dump()));
        return awaitAnswer(connection, std::string("e") + kKindNames[kind]);
    }

    Json paramsOf(Kind kind) {
        switch (kind) {
            case kChat:
                return {{"chat_channel", 0}, {"chat_message", "soak " + std::to_string(turn_)}, {"chat_params", "{}"}};
            case kChatList: return {{"chat_channel", 0}};
            case kLetter: {
                const std::lock_guard lock(namesLock_);
                const std::string& to = names_[size_t(index_ + 1) % names_.size()];
                return {{"target_nickname", to.empty() ? names_[size_t(index_)] : to},
                        {"topic", "Soak"},
                        {"message", "A letter of the soak"}};
            }
            case kInbox: return {{"type", 1}, {"last_mail_id", 0}};
            case kNews: return {{"ids", Json::array({"news"})}};
            default: return Json::object();
        }
    }

    /// Reads until the frame of this command comes, for at most 30 s; a join reply names the player.
    bool awaitAnswer(RawConnection& connection, const std::string& command) {
        const std::string start = R"({"cmd":")" + command + '"';
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            const std::string message = left.count() > 0 ? connection.readMessage(left) : "";
            if (message.empty()) return false;
            if (!message.starts_with(start)) continue;
            if (command == "ejzh") {
                const std::lock_guard lock(namesLock_);
                names_[size_t(index_)] = Json::parse(message).value_or(Json())["params"]["user"]["nickname"].asString();
            }
            return true;
        }
    }

    const int32_t index_;
    const uint16_t port_;
    Tally& tally_;
    std::vector<std::string>& names_;
    std::mutex& namesLock_;
    int64_t turn_ = 0;
};

std::filesystem::path fromEnvironment(const char* name, const std::filesystem::path& otherwise) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : otherwise;
}

using SoakTest = SandboxTest;

// Run with --gtest_also_run_disabled_tests; VOZ_SOAK_SECONDS (600) and VOZ_SOAK_SANDBOX (the program beside this one).
TEST_F(SoakTest, DISABLED_ManyClientsForMinutesKeepThePaceAndTheMemoryFlat) {
    const int64_t seconds = std::stoll(fromEnvironment("VOZ_SOAK_SECONDS", "600").string());
    ASSERT_GE(seconds, 120);
    ASSERT_LE(seconds, kLongestMinutes * 60);
    const SandboxProcess sandbox(fromEnvironment("VOZ_SOAK_SANDBOX", programFolder() / "voz-sandbox"),
                                 options.contentFolder, options.stateFolder);
    ASSERT_NE(sandbox.getPort(), 0);

    Tally tally;
    std::vector<std::string> names(kClients);
    std::mutex namesLock;
    std::vector<std::unique_ptr<Player>> players;
    std::vector<std::thread> threads;
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    for (int32_t index = 0; index < kClients; ++index) {
        players.push_back(std::make_unique<Player>(index, sandbox.getPort(), tally, names, namesLock));
        threads.emplace_back([&, player = players.back().get()] { player->play(start, end); });
    }
    const auto perSecond = [&](int64_t minute) {
        int64_t answers = 0;
        for (const auto& count : tally.answers[minute]) answers += count;
        return double(answers) / 60;
    };
    std::printf("minute  answers/s  memory MB  mean ms by request:");
    for (const char* name : kKindNames) std::printf(" %7s", name);
    std::printf("\n");
    // Each minute as it ends: what was answered within it is all there.
    std::vector<int64_t> memory;
    const int64_t minutes = seconds / 60;
    for (int64_t minute = 0; minute < minutes; ++minute) {
        std::this_thread::sleep_until(start + std::chrono::minutes(minute + 1));
        memory.push_back(sandbox.getMemoryKb());
        std::printf("%6lld  %9.1f  %9.1f  %19s", static_cast<long long>(minute + 1), perSecond(minute),
                    double(memory[minute]) / 1024, "");
        for (int32_t kind = 0; kind < kKinds; ++kind) {
            const int64_t count = tally.answers[minute][kind];
            std::printf(" %7.2f", count ? double(tally.waitedUs[minute][kind]) / double(count) / 1000 : 0.0);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    for (std::thread& thread : threads) thread.join();

    EXPECT_EQ(tally.failures, 0);
    EXPECT_GE(perSecond(minutes - 1), perSecond(0) / 2);
    // Flat once the first minute has filled what a sandbox keeps in any case: at most a tenth more by the end.
    EXPECT_LE(memory[minutes - 1], memory[0] + memory[0] / 10);
}

/// Reads until a message that starts so comes, within `patience`; whether one did.
bool awaitMessage(RawConnection& connection, const std::string& start, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        const std::string message = connection.readMessage(left);
        if (message.empty()) return false;
        if (message.starts_with(start)) return true;
    }
}

// Clients that log in and then send the same login again and again without reading a byte, as many as took the
// sandbox to a gigabyte once, leave it within a tenth of the memory that it holds at rest, during and after, while a
// player beside them is answered within a fifth of a second throughout.
TEST_F(SoakTest, ClientsThatSendLoginsAndNeverReadTakeNeitherTheMemoryNorAPlayersTime) {
    constexpr int32_t kFloods = 116;
    constexpr auto kFlooding = 20s;
    // Their lords are made first, on a clock that lets each minute make its share of them and ends before now.
    int64_t shift = -10 * kMinuteMs;
    options.clock = [&shift] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count() +
               shift;
    };
    for (int32_t index = 0; index <= kFloods; ++index) {
        if (index % 25 == 24) shift += kMinuteMs;
        ASSERT_EQ(logIn(index == kFloods ? "bystander" : "flood " + std::to_string(index)).loginError(), "");
    }
    restart();
    const SandboxProcess sandbox(fromEnvironment("VOZ_SOAK_SANDBOX", programFolder() / "voz-sandbox"),
                                 options.contentFolder, options.stateFolder, false);
    ASSERT_NE(sandbox.getPort(), 0);

    RawConnection bystander(sandbox.getPort());
    ASSERT_TRUE(bystander.upgrade("/game").starts_with("HTTP/1.1 101"));
    bystander.send(RawConnection::frame(loginFrame("bystander").dump()));
    ASSERT_TRUE(awaitMessage(bystander, R"({"cmd":"pc")", 30s));
    std::vector<std::unique_ptr<RawConnection>> floods;
    std::vector<std::string> logins;
    std::vector<std::string_view> unsent;
    for (int32_t index = 0; index < kFloods; ++index) {
        floods.push_back(std::make_unique<RawConnection>(sandbox.getPort(), 4096));
        ASSERT_TRUE(floods.back()->upgrade("/game").starts_with("HTTP/1.1 101"));
        const std::string login = RawConnection::frame(loginFrame("flood " + std::to_string(index)).dump());
        floods.back()->send(login);
        logins.push_back(login);
    }
    unsent.assign(logins.begin(), logins.end());
    const auto gil = RawConnection::frame(R"({"cmd":"gil","params":{}})");
    const auto answerTime = [&] {
        const auto asked = std::chrono::steady_clock::now();
        bystander.send(gil);
        if (!awaitMessage(bystander, R"({"cmd":"egil")", 10s)) return std::chrono::milliseconds(10'000);
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked);
    };
    // At rest: every lord logged in once, their joins waiting in the system's buffers.
    for (int32_t round = 0; round < 10; ++round) answerTime();
    std::this_thread::sleep_for(1s);
    const int64_t rest = sandbox.getMemoryKb();

    std::atomic<bool> flooding = true;
    std::atomic<int64_t> sent = 0;
    std::thread pump([&] {
        while (flooding) {
            // Each takes its logins one after another, as far as the system lets it.
            size_t taken = 0;
            for (size_t index = 0; index < floods.size(); ++index) {
                for (size_t given = 0; given < (64u << 10);) {
                    const size_t bytes = floods[index]->sendSome(unsent[index]);
                    if (bytes == 0) break;
                    given += bytes;
                    taken += bytes;
                    unsent[index].remove_prefix(bytes);
                    if (!unsent[index].empty()) continue;
                    unsent[index] = logins[index];
                    ++sent;
                }
            }
            if (taken == 0) std::this_thread::sleep_for(1ms);
        }
    });
    int64_t most = rest;
    auto slowest = std::chrono::milliseconds(0);
    const auto end = std::chrono::steady_clock::now() + kFlooding;
    for (int32_t asked = 0; std::chrono::steady_clock::now() < end; ++asked) {
        const auto took = answerTime();
        slowest = std::max(slowest, took);
        if (asked % 10 == 0) most = std::max(most, sandbox.getMemoryKb());
        std::this_thread::sleep_for(50ms);
    }
    flooding = false;
    pump.join();
    most = std::max(most, sandbox.getMemoryKb());
    floods.clear();
    std::this_thread::sleep_for(2s);
    const int64_t after = sandbox.getMemoryKb();
    std::printf("%lld logins sent; memory at rest %.1f MB, at most %.1f MB, after %.1f MB; slowest answer %lld ms\n",
                static_cast<long long>(sent.load()), double(rest) / 1024, double(most) / 1024, double(after) / 1024,
                static_cast<long long>(slowest.count()));
    EXPECT_GT(sent, kFloods * 100);
    EXPECT_LE(most, rest + rest / 10);
    EXPECT_LE(after, rest + rest / 10);
    EXPECT_LE(slowest, 200ms);
    EXPECT_LE(answerTime(), 200ms);
}

}  // namespace
}  // namespace test
