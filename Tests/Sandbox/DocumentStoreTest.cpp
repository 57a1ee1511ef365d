// How the sandbox's documents lie in its file: an object member by member, so that a command writes what it changed.

#include "Engine/Files/Sqlite.h"
#include "Sandbox/Store.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;
using DocumentStoreTest = EngineTest;

TEST_F(DocumentStoreTest, AnObjectIsKeptMemberByMemberAndAWholeOneOfAnOlderStoreIsTakenInParts) {
    const std::string state = folder.path() / "state";
    const auto rows = [&] {
        std::map<std::string, std::string> found;
        engine::Sqlite file(state + "/sandbox.db");
        for (const auto& row : file.run("SELECT name, json FROM documents")) found[row[0]] = row[1];
        return found;
    };
    {
        Store store(state);
        store.open("player/anna") = {{"mail", {{"letters", Json::array({"Hi", "Ho"})}}}, {"city", {{"food", 1}}}};
        store.open("world/count") = 5;
        store.commit();
    }
    // As an older store left it: a player whole.
    engine::Sqlite(state + "/sandbox.db")
        .run("REPLACE INTO documents VALUES ('player/bert', '{\"city\":{\"food\":2}}')");
    EXPECT_THAT(rows(), testing::ElementsAre(testing::Pair("player/anna#city", R"({"food":1})"),
                                             testing::Pair("player/anna#mail", R"({"letters":["Hi","Ho"]})"),
                                             testing::Pair("player/bert", R"({"city":{"food":2}})"),
                                             testing::Pair("world/count", "5")));
    {
        Store store(state);
        EXPECT_EQ(store.open("player/anna")["mail"]["letters"].at(1), "Ho");
        store.open("player/anna")["city"]["food"] = 3;
        store.open("player/anna").erase("mail");
        EXPECT_EQ(store.open("player/bert")["city"]["food"], 2);
        store.open("player/bert")["mail"] = Json::object();
        store.open("world/count") = Json::object();
        store.open("world/count")["n"] = 6;
        store.commit();
        // A document that was an object and is one no more.
        store.open("player/bert") = 7;
        store.commit();
        // What is rolled back is not written.
        store.open("player/anna")["city"]["food"] = 9;
        store.rollBack();
        store.open("player/bert") = {{"city", {{"food", 4}}}};
        store.commit();
    }
    EXPECT_THAT(rows(), testing::ElementsAre(testing::Pair("player/anna#city", R"({"food":3})"),
                                             testing::Pair("player/bert#city", R"({"food":4})"),
                                             testing::Pair("world/count#n", "6")));
    Store store(state);
    EXPECT_EQ(store.open("player/anna").dump(), R"({"city":{"food":3}})");
    EXPECT_EQ(store.open("player/bert").dump(), R"({"city":{"food":4}})");
    EXPECT_EQ(store.open("world/count").dump(), R"({"n":6})");
}

}  // namespace
}  // namespace test
