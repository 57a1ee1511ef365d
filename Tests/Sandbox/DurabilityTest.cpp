// A sandbox killed outright in the middle of what a player does, and another started on what it stored.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <thread>

#include "Sandbox/Features/City.h"
#include "Sandbox/Features/World.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

/// Takes two steel and one leather.
constexpr int32_t kSword = 320001;
constexpr int32_t kSteel = 300020;
constexpr int32_t kLeather = 300010;
/// The smallest gem offer, of 60 gems.
constexpr char kGemOffer[] = "voz.gold.1";
constexpr int64_t kOfferGems = 60;
/// What the store answers to an order that it has credited before.
constexpr int32_t kAlreadyCreditedCode = 173;

/// Players with developed cities, whose forge has materials and whose barracks have troops.
struct DevelopedSandboxTest : SandboxTest {
    DevelopedSandboxTest() { options.developedCities = true; }
};

class DurabilityTest : public DevelopedSandboxTest {
protected:
    DurabilityTest() { rename(bert, "Bertram"); }

    /// Sends the command to a sandbox in a child process on this test's state, and kills the child (SIGKILL) as the
    /// first frame that the command has the game send is about to leave: after its change is stored, and before
    /// anything of it reaches the player. Another sandbox then starts on the state, at the parent's next use of it.
    void killedDuring(const std::string& command, const Json& params) {
        restart();
        const pid_t child = fork();
        if (child == 0) {
            Client& player = logIn("anna");
            beforeFrame = [](const Json&) { raise(SIGKILL); };
            player.ask(command, params);
            _exit(1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the sandbox was not killed in the act";
    }

    int64_t held(const Client& player, int32_t resource) {
        int64_t amount = 0;
        game().withPlayer(player.uid, [&](Context& c) { amount = city::amount(c, resource); });
        return amount;
    }
    int64_t material(Client& player, int32_t materialId) {
        const Json all = player.ask("ob");
        const Json* stack = all["material"].find("material_id", materialId);
        return stack ? (*stack)["material_nums"].asInt() : 0;
    }
    /// The letters of this topic that the player has received.
    int64_t letters(const Client& player, const std::string& topic) {
        int64_t count = 0;
        const Json state = stateOf(player);
        for (const Json& letter : state["mail"]["letters"].values()) count += letter["topic"] == topic;
        return count;
    }
    /// The forge of a sword from the player's steel and leather.
    Json forgeSword(Client& player) {
        const Json forge = player.ask("ob");
        const auto stack = [&](int32_t id) {
            return std::to_string((*forge["material"].find("material_id", id))["id"].asInt());
        };
        return {{"queueid", forge["equipment_forge_queue"]["id"]},
                {"equipment_id", kSword},
                {"materials", {{stack(kSteel), 2}, {stack(kLeather), 1}}}};
    }
    /// A free food field near the player's city.
    world::Place field(const Client& player) {
        world::Place found;
        game().withPlayer(player.uid, [&](Context& c) {
            const world::Place home = world::cityOf(c);
            for (int32_t dx = 2; dx < 60 && found.serverId == 0; ++dx) {
                for (int32_t dy = -dx; dy <= dx; ++dy) {
                    const world::Place place{home.x + dx, home.y + dy, home.serverId};
                    if (!world::exists(place)) continue;
                    const Json tile = world::tileAt(c, place);
                    if (tile["type"] != world::kFood || tile.has("occupied")) continue;
                    found = place;
                    break;
                }
            }
        });
        EXPECT_NE(found.serverId, 0) << "no free field";
        return found;
    }
    static Json march(const Json& slot, const world::Place& to) {
        return {{"queueid", slot},
                {"march_type", 3},
                {"endX", to.x},
                {"endY", to.y},
                {"to_server", to.serverId},
                {"general", false},
                {"march_content", {{std::to_string(kMilitia), 100}}},
                {"attack_monster_round", -1}};
    }
    static bool refused(const Json& reply) { return reply["response_status"].asInt() != status::kOk; }

    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
};

TEST_F(DurabilityTest, APurchaseKilledBeforeItsAnswerIsCreditedOnceAndItsRepeatIsOnlyFinished) {
    const int64_t gems = held(anna, city::kDiamonds);
    const Json purchase = testStorePurchase(anna.uid, "TEST.killed", kGemOffer);
    killedDuring("ps", purchase);

    Client& again = logIn("anna");
    EXPECT_EQ(held(again, city::kDiamonds), gems + kOfferGems);
    // The store hands the unfinished order over again: it is finished, and credits nothing more.
    const Json repeated = again.ask("ps", purchase);
    EXPECT_EQ(repeated["response_c"], kAlreadyCreditedCode);
    EXPECT_EQ(repeated["order_id"], "TEST.killed");
    EXPECT_EQ(held(again, city::kDiamonds), gems + kOfferGems);
}

TEST_F(DurabilityTest, AForgeAMarchAndALetterKilledBeforeTheirAnswersEachHappenOnce) {
    const int64_t steel = material(anna, kSteel);
    const int64_t leather = material(anna, kLeather);
    const Json forge = forgeSword(anna);
    killedDuring("ef", forge);
    Client& forger = logIn("anna");
    const Json queue = forger.ask("ob")["equipment_forge_queue"];
    EXPECT_EQ(queue["status"], 1);
    EXPECT_EQ(queue["equipment_id"], kSword) << queue;
    EXPECT_EQ(material(forger, kSteel), steel - 2);
    EXPECT_EQ(material(forger, kLeather), leather - 1);
    // Tapped again, the busy forge turns it away and takes nothing.
    EXPECT_TRUE(refused(forger.ask("ef", forge)));
    EXPECT_EQ(material(forger, kSteel), steel - 2);

    const Json slot = stateOf(forger)["marches"]["slots"].at(0)["id"];
    const int64_t troops = stateOf(forger)["army"]["troops"][kMilitia].asInt();
    const Json gathering = march(slot, field(forger));
    killedDuring("m", gathering);
    Client& marcher = logIn("anna");
    const Json out = *stateOf(marcher)["marches"]["slots"].find("id", slot);
    EXPECT_EQ(out["status"], 1);
    EXPECT_EQ(out["endX"], gathering["endX"]);
    EXPECT_EQ(stateOf(marcher)["army"]["troops"][kMilitia].asInt(), troops - 100);
    EXPECT_TRUE(refused(marcher.ask("m", gathering)));
    EXPECT_EQ(stateOf(marcher)["army"]["troops"][kMilitia].asInt(), troops - 100);

    killedDuring("wl", {{"target_nickname", "Bertram"}, {"topic", "Killed"}, {"message", "Still there?"}});
    EXPECT_EQ(letters(logIn("bert"), "Killed"), 1);
}

// Killed at a moment that nobody chose, often while a command is being stored: what was answered stays, and of the
// rest each order (the buyer's gems and the shared list of orders) and each letter is there whole or not at all.
TEST_F(DurabilityTest, PurchasesAndLettersKilledAtAnyMomentAreEachWholeOrAbsent) {
    const int64_t gems = held(anna, city::kDiamonds);
    const auto order = [](int32_t number) { return "TEST." + std::to_string(number); };
    std::mt19937 chance(7);
    int64_t bought = 0;
    for (const int32_t killAfter : {2, 9}) {
        restart();
        int answered[2];
        ASSERT_EQ(pipe(answered), 0);
        // Each round buys orders of its own.
        const int32_t first = killAfter == 2 ? 1 : 1000;
        const pid_t child = fork();
        if (child == 0) {
            close(answered[0]);
            Client& player = logIn("anna");
            for (int32_t number = first;; ++number) {
                player.ask("ps", testStorePurchase(player.uid, order(number), kGemOffer));
                player.ask("wl", {{"target_nickname", "Bertram"}, {"topic", order(number)}, {"message", "-"}});
                if (write(answered[1], &number, sizeof(number)) < 0) _exit(1);
            }
        }
        close(answered[1]);
        int32_t confirmed = 0;
        while (read(answered[0], &confirmed, sizeof(confirmed)) > 0) {
            if (confirmed != first + killAfter) continue;
            std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(0, 3000)(chance)));
            kill(child, SIGKILL);
        }
        close(answered[0]);
        waitpid(child, nullptr, 0);

        Client& again = logIn("anna");
        Client& other = logIn("bert");
        int32_t credited = first - 1;
        game().withPlayer(again.uid, [&](Context& c) {
            while (c.world("orders").has(order(credited + 1))) ++credited;
        });
        EXPECT_GE(credited, confirmed);
        // Each round sends the order first and then its letter.
        for (int32_t number = first; number <= credited + 1; ++number) {
            const int64_t sent = letters(other, order(number));
            // The letter of the last order credited may have gone or not; none after it has.
            const int64_t expected = number < credited ? 1 : number == credited ? std::min<int64_t>(sent, 1) : 0;
            EXPECT_EQ(sent, expected) << number;
        }
        // Every order handed over again is credited once in all.
        for (int32_t number = first; number <= credited + 1; ++number) {
            const Json reply = again.ask("ps", testStorePurchase(again.uid, order(number), kGemOffer));
            EXPECT_EQ(reply["response_c"].asInt(), number <= credited ? kAlreadyCreditedCode : 0) << number;
        }
        bought += credited + 2 - first;
        EXPECT_EQ(held(again, city::kDiamonds), gems + kOfferGems * bought);
    }
}

/// Every file of a save, by name, with its bytes; but the index of its log, which SQLite makes again from the log at
/// each start.
std::map<std::string, std::string> filesOf(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.path().string().ends_with("-shm")) files[entry.path().filename()] = readFile(entry.path());
    }
    return files;
}

// Killed after forty letters that it answered, the sandbox keeps them in its write-ahead log. A start on the log whole
// brings every one; a start on the log damaged refuses in words, and leaves every file of the save as it was.
TEST_F(DurabilityTest, ADamagedLogStopsTheStartAndIsKeptAndAWholeOneLosesNoAnsweredLetter) {
    constexpr int32_t kLetters = 40;
    restart();
    if (const pid_t child = fork(); child == 0) {
        Client& player = logIn("anna");
        for (int32_t n = 0; n < kLetters; ++n)
            player.ask("wl", {{"target_nickname", "Bertram"}, {"topic", "Logged"}, {"message", std::string(500, 'x')}});
        raise(SIGKILL);
        _exit(1);
    } else {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the sandbox was not killed";
    }
    const std::filesystem::path state = options.stateFolder;
    const std::filesystem::path log = state / "sandbox.db-wal";
    ASSERT_GT(std::filesystem::file_size(log), 100'000u);
    const std::filesystem::path kept = folder.path() / "kept";
    std::filesystem::copy(state, kept, std::filesystem::copy_options::recursive);
    const std::string whole = readFile(log);
    const auto overwrite = [&](size_t from, size_t to) {
        std::string bytes = whole;
        for (size_t at = from; at < to; ++at) bytes[at] = static_cast<char>(uint8_t(bytes[at]) * 7 + 13);
        folder.write("state/sandbox.db-wal", bytes);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> damages = {
        {"cut at its half", [&] { std::filesystem::resize_file(log, whole.size() / 2); }},
        {"garbled in its middle", [&] { overwrite(whole.size() / 2, whole.size() / 2 + whole.size() / 4); }},
        {"a frame garbled", [&] { overwrite(whole.size() / 2, whole.size() / 2 + 100); }},
        {"its head garbled", [&] { overwrite(8, 24); }},
        // The save itself damaged, its log whole: what SQLite would fold in as it closes stays a log.
        {"the save's pages garbled",
         [&] {
             std::string bytes = readFile(state / "sandbox.db");
             for (size_t page = 2; page < bytes.size() / 4096; ++page) {
                 for (size_t at = page * 4096 + 12; at < page * 4096 + 40; ++at)
                     bytes[at] = static_cast<char>(uint8_t(bytes[at]) * 7 + 13);
             }
             folder.write("state/sandbox.db", bytes);
         }},
    };
    for (const auto& [damage, make] : damages) {
        SCOPED_TRACE(damage);
        std::filesystem::remove_all(state);
        std::filesystem::copy(kept, state, std::filesystem::copy_options::recursive);
        make();
        const std::map<std::string, std::string> before = filesOf(state);
        try {
            game();
            ADD_FAILURE() << "the sandbox started";
        } catch (const std::runtime_error& error) {
            const std::string what = error.what();
            EXPECT_NE(what.find("sandbox.db is damaged"), what.npos) << what;
        }
        restart();
        EXPECT_TRUE(filesOf(state) == before) << "the files of the save changed";
    }
    std::filesystem::remove_all(state);
    std::filesystem::copy(kept, state, std::filesystem::copy_options::recursive);
    EXPECT_EQ(letters(logIn("bert"), "Logged"), kLetters);
}

}  // namespace
}  // namespace test
