#include <fmt/format.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

Json giveMarbles(Context& c) {
    Context receiver = c.as(c.params["to"]);
    receiver.player["marbles"] += c.params["count"];
    receiver.push("ptest_marbles");
    c.pushAfterReply("ptest_sent");
    c.world("test")["gifts"] += 1;
    if ((c.player["marbles"] -= c.params["count"]).asInt() < 0) refuse(status::kUserDataError, 7, Json::array({"x"}));
    if (c.params["throw"].asBool()) throw std::runtime_error("a slip");
    return {{"gifts", c.world("test")["gifts"]}};
}

int alarmChecks = 0;
/// While set, each new player is told the sandbox's own address.
bool newPlayersHearTheAddress = false;

void ringAlarm(Context& c) {
    ++alarmChecks;
    if (c.player["alarm"].asInt(INT64_MAX) > c.now) return;
    c.player.erase("alarm");
    c.push("ptest_alarm");
}

const Registration kMarbles({
    .name = "test",
    .commands = {{"test_give", giveMarbles}, {"test_alarm", [](Context& c) { c.player["alarm"] = c.now + kHourMs; }}},
    // The store and the making of worlds are these tests' subject: what they spoil or write, they do through these.
    .operations =
        {
            {"test spoil city",
             [](Context& c) {
                 c.world("map")["seed"] = 0;
                 c.player["city"] = nullptr;
             }},
            {"test spoil resources",
             [](Context& c) {
                 c.player["marbles"] = 1;
                 c.player["resources"]["amounts"] = nullptr;
             }},
            {"test write world",
             [](Context& c) {
                 c.world(c.params["document"].asString())[c.params["member"].asString()] = c.params["value"];
             }},
        },
    .onNewPlayer =
        [](Context& c) {
            c.player["marbles"] = 10;
            if (newPlayersHearTheAddress) c.player["address"] = c.url("/");
        },
    .onDevelop = [](Context& c) { c.player["marbles"] += 90; },
    .onTimePassed = ringAlarm,
    .onJoin = [](Context& c, Json& reply) { reply["marbles"] = c.player["marbles"]; },
});

TEST_F(SandboxTest, ALoginBringsTheJoinReplyAndTheConfiguration) {
    options.developedCities = true;
    Client& anna = logIn("anna");
    EXPECT_EQ(anna.names().at(0), "login_success");
    const Json join = anna.last("ejzh");
    for (const char* key : {"user", "general", "village"}) EXPECT_TRUE(join[key].isObject()) << key;
    EXPECT_TRUE(join["resource"].isArray() && join["queue"]["march_queue"].isArray());
    EXPECT_EQ(join["marbles"], 100);
    EXPECT_EQ(join["timestamp"], kStartMs);
    // What the lord holds is the join's, with the gift of the login that came after it as a push of his resources.
    Json held = join.with({{"cmd", "ereload"}});
    const Json pushedResources = anna.last("pr")["resource"];
    for (Json& resource : held["resource"]) {
        for (const Json& pushed : pushedResources)
            if (pushed["rss_id"] == resource["rss_id"]) resource["rss_value"] = pushed["rss_value"];
    }
    EXPECT_EQ(anna.ask("reload"), held);

    const Json config = anna.last("pc");
    const auto keys = config.keys();
    EXPECT_EQ(std::count_if(keys.begin(), keys.end(), [](auto& key) { return key.ends_with("_release_id"); }), 35);
    EXPECT_NE(config["function"].find("id", "alliance_card"), nullptr);
    game().withPlayer(anna.uid, [&](Context& c) {
        const Table& more = c.table("more");
        ASSERT_GT(more.size(), 1u);
        EXPECT_EQ(config["more_release_id"].size(), more.size());
        const Json& row = more[config["more_release_id"].at(1)];
        EXPECT_EQ(&more.find({{"id", row["id"].asInt()}}), &row);
    });
}

TEST_F(SandboxTest, ACommandIsKeptWholeOrUndoneWhole) {
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    anna.frames.clear();
    bert.frames.clear();

    EXPECT_EQ(anna.ask("test_give", {{"to", bert.uid}, {"count", 11}}).pick({"response_status", "response_c"}),
              (Json{{"response_status", 300}, {"response_c", 7}}));
    EXPECT_EQ(anna.ask("test_give", {{"to", bert.uid}, {"count", 1}, {"throw", true}})["response_status"], 500);
    expectFault("a slip");
    EXPECT_EQ(anna.ask("test_give", {{"to", "nobody"}})["response_status"], 400);
    EXPECT_TRUE(bert.frames.empty());

    EXPECT_EQ(anna.ask("test_give", {{"to", bert.uid}, {"count", 4}})["gifts"], 1);
    EXPECT_THAT(anna.names(), ElementsAre("etest_give", "ptest_sent"));
    EXPECT_THAT(bert.names(), ElementsAre("ptest_marbles"));
    restart();
    EXPECT_EQ(logIn("anna").last("ejzh")["marbles"], 6);
    EXPECT_EQ(logIn("bert").last("ejzh")["marbles"], 14);
}

TEST_F(SandboxTest, ATestLooksThroughWithPlayerAndChangesOnlyThroughCommandsOrNamedOperations) {
    Client& anna = logIn("anna");
    const auto marbles = [&] {
        int64_t held = 0;
        game().withPlayer(anna.uid, [&](Context& c) { held = c.player["marbles"].asInt(); });
        return held;
    };
    EXPECT_EQ(marbles(), 10);
    // A look that reaches for members that are not there changes nothing.
    game().withPlayer(anna.uid, [](Context& c) { EXPECT_TRUE(c.player["nothing"]["here"].isNull()); });

    try {
        game().withPlayer(anna.uid, [](Context& c) { c.player["marbles"] = 99; });
        ADD_FAILURE() << "a change through withPlayer went through";
    } catch (const std::logic_error& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr(fmt::format("player/{} at marbles outside a command", anna.uid)));
    }
    EXPECT_EQ(marbles(), 10);

    operate(anna, "test spoil resources");
    EXPECT_EQ(marbles(), 1);
    EXPECT_THROW(operate(anna, "no such operation"), std::logic_error);
}

TEST_F(SandboxTest, TimePassesByTicksAndBeforeEvenARefusedCommand) {
    Client& anna = logIn("anna");
    anna.ask("test_alarm");
    advance(kHourMs - 1);
    EXPECT_TRUE(anna.last("ptest_alarm").isNull());
    advance(1);
    EXPECT_THAT(anna.names(), Contains("ptest_alarm"));

    anna.ask("test_alarm");
    engine::Clock::advance(kHourMs);
    anna.ask("test_give", {{"to", "nobody"}});
    EXPECT_FALSE(stateOf(anna).has("alarm"));
}

TEST_F(SandboxTest, TimePassesOnceForAMomentInWhichNothingHappens) {
    Client& anna = logIn("anna");
    game().passTime();
    const int before = alarmChecks;
    game().passTime();
    EXPECT_EQ(alarmChecks, before);
    anna.ask("test_alarm");
    EXPECT_EQ(alarmChecks, before);
    game().passTime();
    EXPECT_EQ(alarmChecks, before + 1);
    advance(1);
    EXPECT_EQ(alarmChecks, before + 2);
    advance(kHourMs);
    EXPECT_THAT(anna.names(), Contains("ptest_alarm"));
}

TEST_F(SandboxTest, OnlyKnownCommandsOfALoggedInPlayerRun) {
    EXPECT_EQ(connect().ask("rb")["response_status"], 401);
    Client& first = logIn("anna");
    Client& second = logIn("anna");
    // The first game is told why before its socket closes, and the second hears nothing of it.
    EXPECT_TRUE(first.closed);
    ASSERT_EQ(first.framesBeforeClose, first.frames.size());
    EXPECT_EQ(first.names().back(), "plbnd");
    EXPECT_THAT(second.names(), Not(Contains("plbnd")));
    EXPECT_EQ(second.ask("rb")["response_status"], 200);
    EXPECT_EQ(second.ask("no_such")["response_status"], 404);
    expectFault("no_such");
    game().receive(second.connection, {{"event", "logout"}});
    EXPECT_EQ(second.names().back(), "logout");
    EXPECT_EQ(second.ask("rb")["response_status"], 401);
}

TEST_F(SandboxTest, DataFilesGiveRepliesAndPushedRows) {
    options.dataFolder = folder.path() / "data";
    folder.write("data/a.json", R"({"test_list": {"rows": [{"uid": "$uid", "end": "$ms+2", "start": "$s-5"}]}})");
    folder.write("data/broken.json", "{");
    folder.write("data/Config/a.json", R"({"building_sheet": [{"id": -1}], "more_release_id": []})");
    folder.write("data/Config/b.json", R"({"building_sheet": [{"id": -2}]})");
    Client& anna = logIn("anna");
    expectFault("broken.json");
    EXPECT_EQ(anna.ask("test_list")["rows"],
              Json::array({{{"uid", anna.uid}, {"end", kStartMs + 2000}, {"start", kStartMs / 1000 - 5}}}));
    const Json config = anna.last("pc");
    EXPECT_TRUE(config["building_sheet_release_id"].contains(-1) && config["building_sheet_release_id"].contains(-2));
    EXPECT_EQ(config["more_release_id"], Json::array());
}

// Written at each commit, or only as the store closes: the next store finds the same.
TEST_F(SandboxTest, TheStoreKeepsWhatChangedAndUndoesTheRest) {
    for (const bool writeOnClose : {false, true}) {
        SCOPED_TRACE(writeOnClose ? "written on close" : "written at each commit");
        const std::string state = folder.path() / (writeOnClose ? "on-close" : "each-commit");
        {
            Store store(state, writeOnClose);
            store.open("a")["n"] = 1;
            store.open(std::string(Store::kMemoryPrefix) + "m")["n"] = 1;
            EXPECT_TRUE(store.commit());
            store.open("a");
            EXPECT_FALSE(store.commit());
            Json& a = store.open("a");
            a["n"] = 2;
            a["list"].push(3);
            store.rollBack();
            EXPECT_EQ(store.open("a").dump(), R"({"n":1})");
            EXPECT_FALSE(store.commit());
            store.open("a")["n"] = 1.0;
            store.open("b")["unset"]["x"];
            EXPECT_TRUE(store.commit());
            store.open("a")["n"] = 3;
            store.rollBack();
        }
        Store again(state);
        EXPECT_EQ(again.open("a").dump(), R"({"n":1.0})");
        EXPECT_TRUE(again.open("b").isNull());
        EXPECT_TRUE(again.open(std::string(Store::kMemoryPrefix) + "m").isNull());
    }
}

// A commit lets the committed state share the new one: what is kept of it, and a roll-back to it, stay as committed
// through the edits that follow. An inner commit keeps its references, and so what is edited through them later is not
// committed with it.
TEST_F(SandboxTest, WhatACommitSharesStaysAsCommittedThroughLaterEdits) {
    Store store("");
    Json& a = store.open("a");
    a["deep"]["x"] = 1;
    a["list"].push(Json{{"id", 1}});
    EXPECT_TRUE(store.commit());
    const Json kept = store.open("a");
    const std::string committed = R"({"deep":{"x":1},"list":[{"id":1}]})";
    const std::vector<std::pair<const char*, std::function<void(Json&)>>> edits = {
        {"member", [](Json& json) { json["deep"]["x"] = 2; }},
        {"item", [](Json& json) { (*json["list"].begin())["id"] = 2; }},
        {"push", [](Json& json) { json["list"].push(2); }},
        {"erase", [](Json& json) { json["deep"].erase("x"); }},
    };
    for (const auto& [what, edit] : edits) {
        edit(store.open("a"));
        EXPECT_EQ(kept.dump(), committed) << what;
        store.rollBack();
        EXPECT_EQ(store.open("a").dump(), committed) << what;
        store.rollBack();
    }

    Json& deep = store.open("a")["deep"];
    deep["x"] = 3;
    EXPECT_TRUE(store.commit(true));
    deep["x"] = 4;
    EXPECT_EQ(kept.dump(), committed);
    store.open("a");
    store.rollBack();
    EXPECT_EQ(store.open("a")["deep"]["x"].asInt(), 3);
}

// Canned replies are expanded once for a player and a moment: what a caller changes in its copy is not in the next
// one, and another player or moment gets its own.
TEST_F(SandboxTest, ACannedReplyIsThePlayersAndTheMomentsAndNoCallersChangesShowInIt) {
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    for (int round = 0; round < 2; ++round) {
        game().withPlayer(anna.uid, [&](Context& c) {
            Json reply = c.canned("op");
            EXPECT_EQ(reply["queue"]["uid"], anna.uid);
            reply["queue"]["uid"] = "changed";
            reply["hospital"]["store_max"] = 7;
            EXPECT_EQ(c.canned("op")["queue"]["uid"], anna.uid);
            EXPECT_EQ(c.canned("op")["hospital"]["store_max"], 0);
            Json calendars = c.canned("gc", 5 * kDayMs)["calendar_list"];
            EXPECT_EQ(calendars.at(0)["start_time"], 4 * kDayMs);
            (*calendars.begin())["start_time"] = 1;
            EXPECT_EQ(c.canned("gc", 5 * kDayMs)["calendar_list"].at(0)["start_time"], 4 * kDayMs);
            EXPECT_EQ(c.canned("gc", 6 * kDayMs)["calendar_list"].at(0)["start_time"], 5 * kDayMs);
        });
        game().withPlayer(bert.uid, [&](Context& c) { EXPECT_EQ(c.canned("op")["queue"]["uid"], bert.uid); });
    }
}

// A load of the same files is a copy of the first, which a change to its copy leaves alone; files that changed, or
// another folder, are read again.
TEST_F(SandboxTest, TheDataFilesAreReadAgainOnceTheyChange) {
    const std::filesystem::path data = folder.path() / "data";
    std::filesystem::create_directories(data / "Config");
    const auto write = [&](const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; };
    write(data / "a.json", R"({"ta": {"n": 1}})");
    write(data / "Config" / "c.json", R"({"rows": [1]})");
    DataFiles first = DataFiles::load(data);
    EXPECT_EQ(first.replies["ta"]["n"], 1);
    first.replies["ta"]["n"] = 5;
    const DataFiles again = DataFiles::load(data);
    EXPECT_EQ(again.replies["ta"]["n"], 1);
    EXPECT_EQ(again.config["rows"], Json::array({1}));
    EXPECT_EQ(again.version, DataFiles::load(data).version);

    write(data / "a.json", R"({"ta": {"n": 2}})");
    write(data / "Config" / "c.json", R"({"rows": [1, 2]})");
    const DataFiles changed = DataFiles::load(data);
    EXPECT_EQ(changed.replies["ta"]["n"], 2);
    EXPECT_EQ(changed.config["rows"], Json::array({1, 2}));
    EXPECT_NE(changed.version, again.version);
}

TEST_F(SandboxTest, AStoreThatWritesOnCloseCanLeaveItsStateUnwritten) {
    const std::string state = folder.path() / "thrown-away";
    {
        Store store(state, true);
        store.open("a")["n"] = 1;
        EXPECT_TRUE(store.commit());
    }
    {
        Store store(state, true);
        EXPECT_EQ(store.open("a").dump(), R"({"n":1})");
        store.open("a")["n"] = 2;
        EXPECT_TRUE(store.commit());
        store.throwAwayUnwritten();
    }
    // What was written before stays; what came after is gone.
    EXPECT_EQ(Store(state).open("a").dump(), R"({"n":1})");
}

TEST_F(SandboxTest, TheStoreTellsWhetherItHoldsAnythingAndWhatWasOpened) {
    const std::string state = folder.path() / "store";
    {
        Store store(state);
        store.open("a")["unset"]["x"];
        store.open(std::string(Store::kMemoryPrefix) + "m");
        EXPECT_TRUE(store.isEmpty());
        store.open(std::string(Store::kMemoryPrefix) + "m")["n"] = 1;
        EXPECT_FALSE(store.isEmpty());
        store.open("a")["n"] = 2;
        const auto opened = store.getOpened();
        ASSERT_EQ(opened.size(), 2u);
        EXPECT_EQ(opened[0].first, "a");
        EXPECT_EQ(opened[0].second.dump(), R"({"n":2})");
        store.rollBack();
        EXPECT_TRUE(store.getOpened().empty());
        EXPECT_TRUE(store.isEmpty());
        store.open("a")["n"] = 3;
        store.commit();
    }
    // What is on disk counts before it is read.
    EXPECT_FALSE(Store(state).isEmpty());
}

TEST_F(SandboxTest, AStoreWithoutAFolderKeepsItsDocumentsInMemoryAlone) {
    Store store("");
    EXPECT_TRUE(store.isEmpty());
    store.open("a")["n"] = 1;
    EXPECT_TRUE(store.commit());
    store.open("a")["n"] = 2;
    store.rollBack();
    EXPECT_EQ(store.open("a").dump(), R"({"n":1})");
    EXPECT_FALSE(store.isEmpty());
    // Another such store shares nothing with it.
    EXPECT_TRUE(Store("").isEmpty());
    EXPECT_TRUE(Store("").open("a").isNull());
}

TEST_F(SandboxTest, SandboxesThatStartAlikeHaveTheSameWorldEachOfItsOwn) {
    // The shared documents, every player and what chance brings next, as a command of `uid` finds them.
    const auto describeWorld = [&](const std::string& uid) {
        Json world = Json::object();
        game().withPlayer(uid, [&](Context& c) {
            for (const char* name :
                 {"alliances", "auctions", "chat", "comments", "counters", "created", "facebook", "kingdoms", "logins",
                  "map", "nicknames", "orders", "players", "treasure", "wars"}) {
                world[name] = c.world(name);
            }
            for (const std::string& id : c.getPlayerIds()) world["states"][id] = c.as(id).player;
            world["chance"] = c.random(0, INT32_MAX);
        });
        return world;
    };
    const auto startAfresh = [&](const std::string& name) {
        restart();
        options.stateFolder = folder.path() / name;
    };
    options.developedCities = true;
    const Json first = describeWorld(logIn("anna").uid);
    ASSERT_GT(first["players"].size(), 5u);
    EXPECT_EQ(first["created"], kStartMs);
    // What one sandbox changes stays its own, in the world and in its first player.
    game().operate(first["players"].at(0).asString(), "test spoil city");
    game().operate(first["players"].at(first["players"].size() - 1).asString(), "test spoil resources");

    startAfresh("second");
    const Json second = describeWorld(logIn("anna").uid);
    EXPECT_TRUE(second.sameText(first)) << second.dump().substr(0, 400);

    // A store that already holds something builds its world itself, on what it holds.
    startAfresh("third");
    game().operate("", "test write world", {{"document", "test"}, {"member", "gifts"}, {"value", 1}});
    EXPECT_TRUE(describeWorld(logIn("anna").uid).sameText(first));
    startAfresh("fourth");
    game().operate("", "test write world", {{"document", "counters"}, {"member", "player"}, {"value", 100}});
    const Json fourth = describeWorld(logIn("anna").uid);
    EXPECT_EQ(fourth["players"].at(0).asInt(), first["players"].at(0).asInt() + 100);
    EXPECT_EQ(fourth["map"]["seed"], first["map"]["seed"]);
    EXPECT_EQ(fourth["map"]["tiles"].keys(), first["map"]["tiles"].keys());

    // Another moment is another start.
    startAfresh("fifth");
    engine::Clock::advance(kHourMs);
    const Json fifth = describeWorld(logIn("anna").uid);
    EXPECT_EQ(fifth["created"], kStartMs + kHourMs);
    EXPECT_NE(fifth["map"]["seed"], first["map"]["seed"]);
}

// A first player made alike on a world built alike is the same in every sandbox, but for the sandbox's own address
// where it holds it.
TEST_F(SandboxTest, AFirstPlayerHoldsTheAddressOfItsOwnSandbox) {
    struct Hearing {
        Hearing() { newPlayersHearTheAddress = true; }
        ~Hearing() { newPlayersHearTheAddress = false; }
    } hearing;
    // A moment of its own, so that no other test has made a world or player like these.
    engine::Clock::advance(7 * kHourMs + 7);
    for (const uint16_t port : {1111, 2222}) {
        restart();
        options.stateFolder = folder.path() / std::to_string(port);
        options.port = port;
        const Client& anna = logIn("anna");
        EXPECT_EQ(stateOf(anna)["address"], fmt::format("http://127.0.0.1:{}/", port));
        EXPECT_EQ(stateOf(anna)["marbles"], 10);
    }
}

// A damaged save stops the sandbox with the file's name and how to start afresh, and is left where it is.
TEST_F(SandboxTest, ADamagedSaveIsNamedWithTheWayToStartAfresh) {
    const std::filesystem::path state = folder.path() / "state";
    const std::string file = state / "sandbox.db";
    // A save of one player, as the sandbox leaves it when it is killed: its last commits still in the write-ahead log.
    const auto save = [&] {
        Store store(state);
        store.open("players")["anna"] = 1;
        store.commit();
        std::filesystem::copy(state, folder.path() / "kept", std::filesystem::copy_options::recursive);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> damages = {
        {"not a database", [&] { folder.write("state/sandbox.db", std::string(8192, 'x')); }},
        {"cut to nothing",
         [&] {
             save();
             std::filesystem::resize_file(file, 0);
         }},
        {"cut to its first byte",
         [&] {
             save();
             std::filesystem::resize_file(file, 1);
         }},
        // Any byte but the first of a database's: SQLite would take it for a new database, and write one over it.
        {"a byte of its own", [&] { folder.write("state/sandbox.db", "x"); }},
        {"cut after its first page",
         [&] {
             {
                 Store store(state);
                 for (int n = 0; n < 40; ++n) store.open("doc" + std::to_string(n))["text"] = std::string(900, 'a');
                 store.commit();
             }
             std::filesystem::resize_file(file, 4096);
         }},
        {"gone, but its log is there",
         [&] {
             save();
             std::filesystem::remove_all(state);
             std::filesystem::copy(folder.path() / "kept", state, std::filesystem::copy_options::recursive);
             ASSERT_TRUE(std::filesystem::exists(file + "-wal"));
             std::filesystem::remove(file);
         }},
        {"a page overwritten",
         [&] {
             {
                 Store store(state);
                 for (int n = 0; n < 40; ++n)
                     store.open("doc" + std::to_string(n))["text"] = std::string(900, static_cast<char>('a' + n % 26));
                 store.commit();
             }
             std::string bytes = readFile(file);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\xff');
             folder.write("state/sandbox.db", bytes);
         }},
        // The database's own check then reports a line for each bad cell of each page.
        {"the cells of many pages garbled",
         [&] {
             {
                 Store store(state);
                 for (int n = 0; n < 60; ++n)
                     store.open("doc" + std::to_string(n))["text"] = std::string(900, static_cast<char>('a' + n % 26));
                 store.commit();
             }
             std::string bytes = readFile(file);
             for (size_t page = 3; page < bytes.size() / 4096; ++page) {
                 for (size_t at = page * 4096 + 12; at < page * 4096 + 40; ++at)
                     bytes[at] = static_cast<char>(uint8_t(bytes[at]) * 7 + 13);
             }
             folder.write("state/sandbox.db", bytes);
         }},
    };
    for (const auto& [damage, make] : damages) {
        SCOPED_TRACE(damage);
        std::filesystem::remove_all(state);
        std::filesystem::remove_all(folder.path() / "kept");
        make();
        const std::string kept = std::filesystem::exists(file) ? readFile(file) : "none";
        try {
            game();
            ADD_FAILURE() << "the sandbox started";
        } catch (const std::runtime_error& error) {
            const std::string what = error.what();
            EXPECT_NE(what.find(file + " is damaged"), what.npos) << what;
            EXPECT_NE(what.find("mv '" + state.string() + "' '" + state.string() + ".damaged'"), what.npos) << what;
            // A sentence, not the database's own report of each fault.
            EXPECT_EQ(what.find('\n'), what.npos) << what;
        }
        EXPECT_EQ(std::filesystem::exists(file) ? readFile(file) : "none", kept);
        restart();
    }
    // A first start in an empty folder makes a new world.
    std::filesystem::remove_all(state);
    std::filesystem::create_directories(state);
    EXPECT_TRUE(Store(state).isEmpty());
}

// A folder that the sandbox cannot make or write stops it with a sentence that names the folder and the way on.
TEST_F(SandboxTest, AStateFolderThatCannotBeUsedIsToldInASentence) {
    folder.write("a file", "not a folder");
    options.stateFolder = folder.path() / "a file" / "state";
    try {
        game();
        ADD_FAILURE() << "the sandbox started";
    } catch (const std::runtime_error& error) {
        const std::string what = error.what();
        EXPECT_TRUE(what.starts_with("the state folder " + options.stateFolder + " cannot be used")) << what;
        EXPECT_NE(what.find("--state DIR"), what.npos) << what;
        EXPECT_EQ(what.find("filesystem error"), what.npos) << what;
    }
}

// A full disk refuses what was to be stored, in words that the game shows, and the log says which file and why; once
// there is room, the same request goes through. A join that cannot be stored tells the game so and ends the session,
// so that it logs in again rather than wait.
TEST_F(SandboxTest, AFullDiskIsToldToTheGameAndTheLogAndTheSandboxGoesOnOnceThereIsRoom) {
    Client& anna = logIn("anna");
    ASSERT_EQ(anna.ask("muhl", {{"headlines", "Before"}})["response_status"], 200);
    uintmax_t largest = 0;
    for (const auto& file : std::filesystem::directory_iterator(options.stateFolder))
        largest = std::max(largest, file.file_size());
    // Files may grow no further than they are: the process's own limit stands in for a full disk.
    const auto unlimited = [] {
        rlimit given{};
        getrlimit(RLIMIT_FSIZE, &given);
        return given;
    }();
    const sighandler_t signalled = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = unlimited;
    full.rlim_cur = largest;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    const Json refused = anna.ask("muhl", {{"headlines", std::string(40, 'x')}});
    Client& newLord = logIn("bert");
    // Time has passed for her, which the join stores.
    advance(kHourMs);
    Client& again = logIn("anna");
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, signalled);

    EXPECT_EQ(refused["response_status"], status::kServerError);
    EXPECT_EQ(refused["response_c"], kCannotStore);
    EXPECT_TRUE(log.contains("sandbox: the saved state " + options.stateFolder + "/sandbox.db cannot be written"));
    EXPECT_EQ(again.last("ejzh")["response_c"], kCannotStore);
    EXPECT_TRUE(again.last("pc").isNull());
    EXPECT_EQ(again.ask("gu")["response_status"], status::kNotLoggedIn);

    EXPECT_EQ(newLord.loginError(), std::to_string(kCannotStore));
    Client& back = logIn("anna");
    EXPECT_EQ(back.ask("gu")["headlines"], "Before");
    EXPECT_EQ(back.ask("muhl", {{"headlines", "After"}})["response_status"], 200);
}

// It holds every lord's mail and secrets: only its owner may read it, also where an earlier sandbox left it open.
TEST_F(SandboxTest, TheSaveIsForItsOwnerAloneFolderAndFiles) {
    namespace fs = std::filesystem;
    const fs::path state = options.stateFolder;
    const auto expectPrivate = [&] {
        EXPECT_EQ(fs::status(state).permissions() & fs::perms::all, fs::perms::owner_all);
        size_t files = 0;
        for (const auto& file : fs::directory_iterator(state)) {
            SCOPED_TRACE(file.path().string());
            ++files;
            EXPECT_EQ(file.status().permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
        }
        EXPECT_GE(files, 2u);  // the database and its write-ahead log
    };
    logIn("anna");
    expectPrivate();
    restart();
    const auto everyone =
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(state, everyone | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
    std::ofstream(state / "sandbox.db-wal");  // an empty log, as a sandbox may leave beside it
    for (const auto& file : fs::directory_iterator(state)) fs::permissions(file.path(), everyone);
    logIn("bert");
    expectPrivate();
}

TEST_F(SandboxTest, TwoSandboxesCannotShareTheirState) {
    logIn("anna");
    restart();
    game();
    try {
        Store store(options.stateFolder);
        ADD_FAILURE() << "a second store opened the state";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(error.what(),
                  fmt::format("the saved state {}/sandbox.db is in use by another sandbox", options.stateFolder));
    }
}

}  // namespace
}  // namespace test
