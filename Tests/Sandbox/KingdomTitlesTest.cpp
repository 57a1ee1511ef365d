#include <optional>

#include "Classes/Data/World/map_data.pb.h"
#include "Sandbox/Features/World.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

class KingdomTitlesTest : public SandboxTest {
protected:
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    Client& cara = logIn("cara");

    static bool refused(const Json& reply) { return reply["response_status"].asInt(200) != 200; }

    void crown(const Client& king) { operate(king, "crown lord"); }

    Json grant(Client& king, const Client& target, int64_t title) {
        return king.ask("skt", {{"server_id", kServerId}, {"target_uid", target.uid}, {"kingdom_title", title}});
    }

    Json kingdom(Client& asking) {
        asking.ask("gki", {{"server_id", kServerId}});
        return asking.last("pkwi");
    }

    /// The entries of a title list that hold `title`.
    static std::vector<Json> holdersOf(const Json& list, int64_t title) {
        std::vector<Json> holders;
        for (const Json& entry : list) {
            if (entry["kingdom_title"] == title) holders.push_back(entry);
        }
        return holders;
    }
};

TEST_F(KingdomTitlesTest, OnlyTheKingBestowsATitleWhichHasOneHolder) {
    EXPECT_TRUE(refused(grant(bert, cara, 3)));
    crown(anna);
    EXPECT_TRUE(refused(grant(bert, cara, 3)));
    EXPECT_TRUE(refused(grant(anna, cara, 99)));
    // A season's board is no title of the kingdom's list.
    EXPECT_TRUE(refused(grant(anna, cara, 101)));

    ASSERT_FALSE(refused(grant(anna, bert, 3)));
    const Json moved = grant(anna, cara, 3);
    // The marshal and the king, who holds his own title.
    ASSERT_EQ(moved["kingdom_title_list"].size(), 2u);
    const std::vector<Json> marshals = holdersOf(moved["kingdom_title_list"], 3);
    ASSERT_EQ(marshals.size(), 1u);
    EXPECT_EQ(marshals.at(0)["uid"].asString(), cara.uid);
    EXPECT_EQ(marshals.at(0)["world_server_id"], kServerId);

    // Bert's title went to Cara: he holds none to take back.
    const Json none = anna.ask("ukt", {{"server_id", kServerId}, {"target_uid", bert.uid}});
    EXPECT_EQ(none["response_c"].asInt(), 140116) << none;
    EXPECT_FALSE(refused(anna.ask("ukt", {{"server_id", kServerId}, {"target_uid", cara.uid}})));
    const Json used = kingdom(anna)["kingdom_title_used_list"];
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used.at(0)["uid"].asString(), anna.uid);
}

TEST_F(KingdomTitlesTest, TheKingHoldsTheKingsTitleWhichPassesOnlyWithTheCrown) {
    crown(anna);
    // The king hears that he holds the king's title, which outranks every title that he gives, and the kingdom's list
    // names him its holder.
    const Json mine = kingdom(anna)["kingdom_title_my_list"];
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine.at(0)["title"], 1);
    EXPECT_EQ(mine.at(0)["server_id"], kServerId);
    const std::vector<Json> kings = holdersOf(kingdom(bert)["kingdom_title_used_list"], 1);
    ASSERT_EQ(kings.size(), 1u);
    EXPECT_EQ(kings.at(0)["uid"].asString(), anna.uid);
    EXPECT_EQ(kings.at(0)["nickname"], stateOf(anna)["user"]["nickname"]);

    // He never gives it away; nothing changes.
    const Json refusal = grant(anna, bert, 1);
    EXPECT_EQ(refusal["response_c"].asInt(), 140117) << refusal;
    EXPECT_EQ(kingdom(bert)["kingdom_title_my_list"].size(), 0u);
    EXPECT_EQ(holdersOf(kingdom(bert)["kingdom_title_used_list"], 1).size(), 1u);

    // It passes with the crown.
    crown(bert);
    EXPECT_EQ(kingdom(anna)["kingdom_title_my_list"].size(), 0u);
    const Json passed = kingdom(bert);
    ASSERT_EQ(passed["kingdom_title_my_list"].size(), 1u);
    EXPECT_EQ(passed["kingdom_title_my_list"].at(0)["title"], 1);
    ASSERT_EQ(passed["kingdom_title_used_list"].size(), 1u);
    EXPECT_EQ(passed["kingdom_title_used_list"].at(0)["uid"].asString(), bert.uid);
}

TEST_F(KingdomTitlesTest, TheKingsCityBubblesAndProfileShowTheKingsTitleAsTheKingdomsListsDo) {
    crown(anna);
    ASSERT_FALSE(refused(grant(anna, anna, 3)));
    const auto cityOf = [&](const Client& lord) {
        const Json village = stateOf(lord)["village"];
        const Json tile =
            cara.ask("gmtd", {{"x", village["x"]}, {"y", village["y"]}, {"server_id", kServerId}})["map_data"];
        return tile.size() == 1 ? tile.at(0) : Json();
    };
    const auto titlesOf = [](const Json& titles) {
        std::vector<int64_t> ids;
        for (const Json& title : titles) {
            EXPECT_EQ(title["world_server_id"], kServerId) << title;
            EXPECT_EQ(title["title_type"], 0) << title;
            ids.push_back(title["kingdom_title"].asInt());
        }
        return ids;
    };
    // The king's own title beside the one that he gave himself: the map marks his city with both, and the city's
    // window, which offers a title's grant only to a higher title, offers none to those beneath the king.
    const Json city = cityOf(anna);
    EXPECT_EQ(titlesOf(city["kingdom_titles"]), (std::vector<int64_t>{1, 3})) << city;
    EXPECT_EQ(city["kingdom_title"], 1);
    const Json profile = cara.ask("gu", {{"target_id", anna.uid}});
    EXPECT_EQ(titlesOf(profile["kingdom_titles"]), (std::vector<int64_t>{1, 3}));
    const Json said =
        anna.ask("scm", {{"chat_channel", 0}, {"chat_message", "Hail"}, {"chat_params", "{}"}})["chat_list"].at(0);
    EXPECT_EQ(said["kingdom_titles"], Json::array({1, 3}));

    // The crown passes, and the title with it; the new king gave no titles yet.
    crown(bert);
    EXPECT_EQ(cityOf(anna)["kingdom_titles"].size(), 0u);
    EXPECT_EQ(cityOf(anna)["kingdom_title"], 0);
    EXPECT_EQ(titlesOf(cityOf(bert)["kingdom_titles"]), std::vector<int64_t>{1});
    EXPECT_TRUE(cara.ask("gu", {{"target_id", anna.uid}})["kingdom_titles"].empty());
    EXPECT_EQ(titlesOf(cara.ask("gu", {{"target_id", bert.uid}})["kingdom_titles"]), std::vector<int64_t>{1});
}

TEST_F(KingdomTitlesTest, TheMapOfEveryLordWhoSeesACityIsToldOfTheTitlesThatItsLordGainsOrLoses) {
    crown(anna);
    // Cara's map shows Bert's city, and Anna's as well.
    const auto placeOf = [&](const Client& lord) {
        const Json village = stateOf(lord)["village"];
        return world::Place{static_cast<int32_t>(village["x"].asInt()), static_cast<int32_t>(village["y"].asInt()),
                            kServerId};
    };
    Json areas = Json::array();
    for (const Client* lord : {&bert, &anna}) {
        const int64_t id = world::tileId(placeOf(*lord));
        areas.push({{"minX", id % 100000 - 4},
                    {"minY", id / 100000 - 10},
                    {"maxX", id % 100000 + 4},
                    {"maxY", id / 100000 + 10}});
    }
    cara.ask("sma", {{"cross_map_area", areas}});
    // The titles of the lord's city as the last tile that Cara's map was told of it names them; none if it was not.
    const auto toldOf = [&](const Client& lord) -> std::optional<std::vector<int32_t>> {
        for (auto frame = cara.frames.rbegin(); frame != cara.frames.rend(); ++frame) {
            const Json& params = (*frame)["params"];
            if (!params.has("proto_map_data")) continue;
            com::protobuf::vrk::MapData data;
            EXPECT_TRUE(data.ParseFromString(params["proto_map_data"].asBytes()));
            for (const auto& tile : data.map_data_list()) {
                if (tile.occupied() != lord.uid) continue;
                std::vector<int32_t> titles;
                for (const auto& title : tile.kingdom_titles()) titles.push_back(title.kingdom_title());
                return titles;
            }
        }
        return std::nullopt;
    };

    cara.frames.clear();
    ASSERT_FALSE(refused(grant(anna, bert, 4)));
    EXPECT_EQ(toldOf(bert), std::vector<int32_t>{4});
    // The title passes to Cara: Bert's city loses it.
    cara.frames.clear();
    ASSERT_FALSE(refused(grant(anna, cara, 4)));
    EXPECT_EQ(toldOf(bert), std::vector<int32_t>{});
    ASSERT_FALSE(refused(grant(anna, bert, 5)));
    cara.frames.clear();
    ASSERT_FALSE(refused(anna.ask("ukt", {{"server_id", kServerId}, {"target_uid", bert.uid}})));
    EXPECT_EQ(toldOf(bert), std::vector<int32_t>{});
    // A new king: the old one's city loses the king's title, the new one's gains it.
    ASSERT_FALSE(refused(grant(anna, bert, 5)));
    cara.frames.clear();
    crown(bert);
    EXPECT_EQ(toldOf(anna), std::vector<int32_t>{});
    EXPECT_EQ(toldOf(bert), std::vector<int32_t>{1});
}

TEST_F(KingdomTitlesTest, AMembersAllianceReadsOfTheTitleThatHonoursOrBrandsHim) {
    crown(anna);
    const Json wardens = bert.ask("gal", {{"page", 0}, {"keywords", "Iron Wardens"}})["alliance_list"].at(0);
    bert.ask("ja", {{"alliance_id", wardens["id"]}});
    cara.ask("ja", {{"alliance_id", wardens["id"]}});
    grant(anna, bert, 4);
    grant(anna, bert, 6);
    const Json news = cara.ask("gan", {{"page", 0}})["news_list"];
    ASSERT_GE(news.size(), 2u);
    struct Case {
        size_t index;
        int64_t kind;
        int64_t title;
    };
    // Newest first: the fool's cap, which commands nobody, brands him; the treasurer's office honoured him.
    for (const Case& told : {Case{0, 18, 6}, Case{1, 17, 4}}) {
        const Json& entry = news.at(told.index);
        EXPECT_EQ(entry["news_id"], told.kind);
        EXPECT_EQ(entry["params"]["kingdom_title_id"], told.title);
        EXPECT_EQ(entry["params"]["local_params"].at(0), stateOf(bert)["user"]["nickname"]);
        EXPECT_FALSE(entry["params"]["local_params"].at(1).asString().empty());
    }
    // The news of a member's coming names no title.
    EXPECT_FALSE(news.at(2)["params"].has("kingdom_title_id"));
}

TEST_F(KingdomTitlesTest, TheKingdomTellsItsKingTitlesAndTheirKinds) {
    crown(anna);
    grant(anna, bert, 4);
    const Json seenByBert = kingdom(bert);
    EXPECT_EQ(seenByBert["kingdom_uid"].asString(), anna.uid);
    EXPECT_TRUE(seenByBert.has("kingdom_head"));
    EXPECT_TRUE(seenByBert.has("kingdom_headlines"));
    EXPECT_TRUE(seenByBert.has("kingdom_vip_status"));
    EXPECT_EQ(seenByBert["cross_title_type"], 0);
    EXPECT_EQ(seenByBert["kingdom_title_assign_list"].at(0)["server_id"], kServerId);
    const std::vector<Json> treasurers = holdersOf(seenByBert["kingdom_title_used_list"], 4);
    ASSERT_EQ(treasurers.size(), 1u);
    EXPECT_EQ(treasurers.at(0)["uid"].asString(), bert.uid);
    // Each lord hears of the titles that the lord holds.
    ASSERT_EQ(seenByBert["kingdom_title_my_list"].size(), 1u);
    EXPECT_EQ(seenByBert["kingdom_title_my_list"].at(0)["title"], 4);
    EXPECT_EQ(kingdom(cara)["kingdom_title_my_list"].size(), 0u);
}

TEST_F(KingdomTitlesTest, EveryLordWhoPlaysHearsOfATitleGivenMovedOrTakenBack) {
    crown(anna);
    // What the last "pkwi" that a lord was told says of his own titles and of the title's holders.
    struct Told {
        std::vector<int64_t> mine;
        std::vector<std::string> holders;
        bool operator==(const Told&) const = default;
    };
    const auto told = [](const Client& lord, int64_t title) -> std::optional<Told> {
        const Json params = lord.last("pkwi");
        if (params.isNull()) return std::nullopt;
        Told seen;
        for (const Json& held : params["kingdom_title_my_list"]) seen.mine.push_back(held["title"].asInt());
        for (const Json& entry : params["kingdom_title_used_list"]) {
            if (entry["kingdom_title"] == title) seen.holders.push_back(entry["uid"].asString());
        }
        return seen;
    };
    const auto clear = [&] {
        for (Client* lord : {&anna, &bert, &cara}) lord->frames.clear();
    };

    clear();
    ASSERT_FALSE(refused(grant(anna, bert, 4)));
    EXPECT_EQ(told(bert, 4), (Told{{4}, {bert.uid}}));
    EXPECT_EQ(told(cara, 4), (Told{{}, {bert.uid}}));
    EXPECT_EQ(told(anna, 4), (Told{{1}, {bert.uid}}));
    // The title moves to Cara: Bert's own list loses it as hers gains it.
    clear();
    ASSERT_FALSE(refused(grant(anna, cara, 4)));
    EXPECT_EQ(told(bert, 4), (Told{{}, {cara.uid}}));
    EXPECT_EQ(told(cara, 4), (Told{{4}, {cara.uid}}));
    clear();
    ASSERT_FALSE(refused(anna.ask("ukt", {{"server_id", kServerId}, {"target_uid", cara.uid}})));
    EXPECT_EQ(told(cara, 4), (Told{{}, {}}));
    EXPECT_EQ(told(bert, 4), (Told{{}, {}}));
    // A refusal tells nobody anything.
    clear();
    ASSERT_TRUE(refused(anna.ask("ukt", {{"server_id", kServerId}, {"target_uid", cara.uid}})));
    EXPECT_EQ(told(cara, 4), std::nullopt);
}

}  // namespace
}  // namespace test

namespace test {
namespace {

class KingdomCrownTest : public SandboxTest {
protected:
    KingdomCrownTest() { options.developedCities = true; }
};

TEST_F(KingdomCrownTest, TheFirstDevelopedLordToLogInIsKingAndNotAnUnplayedNeighbour) {
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    anna.ask("gki", {{"server_id", sandbox::kServerId}});
    EXPECT_EQ(anna.last("pkwi")["kingdom_uid"].asString(), anna.uid);
    bert.ask("gki", {{"server_id", sandbox::kServerId}});
    EXPECT_EQ(bert.last("pkwi")["kingdom_uid"].asString(), anna.uid);
}

}  // namespace
}  // namespace test
