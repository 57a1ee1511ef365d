// The blacklists of the sandbox's alliances: kept by the officers, shown as they stand, and barring the players on
// them.

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "Tests/Sandbox/SandboxTest.h"

namespace {

using test::SandboxTest;

struct AllianceBlacklistsTest : SandboxTest {
    static bool refused(const Json& reply) { return reply["response_status"].asInt(200) != 200; }

    /// What the player reads for the refusal of a reply, from the packed English texts.
    static std::string refusalText(const Json& reply) {
        std::ifstream texts(test::programFolder().parent_path() / "content/app/language/en.properties");
        const std::string key = "ERROR" + std::to_string(reply["response_c"].asInt()) + "=";
        for (std::string line; std::getline(texts, line);)
            if (line.starts_with(key)) return line.substr(key.size());
        return "<no text for " + key + ">";
    }

    std::string allianceId(Client& player, const std::string& name) {
        const Json found = player.ask("gal", {{"page", 0}, {"keywords", name}})["alliance_list"];
        const Json* alliance = found.find("name", name);
        return alliance ? (*alliance)["id"].asString() : "";
    }

    std::string found(Client& player, const std::string& name, const std::string& shortName) {
        return player
            .ask(
                "ca",
                {{"alliance_name", name}, {"alliance_shortname", shortName}, {"language", "en"}})["alliance_info"]["id"]
            .asString();
    }
};

TEST_F(AllianceBlacklistsTest, APlayerOnTheListIsShownMarkedInSearchesAndBarredUntilLifted) {
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    const std::string keep = found(anna, "Stone Keep", "STK");
    EXPECT_TRUE(anna.ask("gablbu", {{"page", 0}})["list"].empty());

    const Json added = anna.ask("aablbu", {{"black_uid", bert.uid}});
    EXPECT_TRUE(added["success"].asBool());
    EXPECT_EQ(added["black_nickname"].asString(), stateOf(bert)["user"]["nickname"].asString("Lord " + bert.uid));
    EXPECT_EQ(refusalText(anna.ask("aablbu", {{"black_uid", bert.uid}})), "That is on your blacklist already.");

    const Json page = anna.ask("gablbu", {{"page", 0}});
    ASSERT_EQ(page["list"].size(), 1u);
    EXPECT_EQ(page["item_count"].asInt(), 1);
    const Json& entry = page["list"].at(0);
    EXPECT_EQ(entry["user_id"].asString(), bert.uid);
    EXPECT_EQ(entry["id"].asInt(), added["id"].asInt());

    // The search for the blacklist marks him; the plain search does not ask.
    const std::string name = entry["nickname"].asString();
    const Json searched = anna.ask("subn", {{"nickname", name}, {"alliance_black_list_flag", true}})["list"];
    ASSERT_NE(searched.find("user_id", bert.uid), nullptr);
    EXPECT_EQ((*searched.find("user_id", bert.uid))["black_id"].asInt(), added["id"].asInt());

    // Barred, he may neither join nor apply; lifted, he may.
    EXPECT_EQ(bert.ask("ja", {{"alliance_id", keep}})["response_c"].asInt(), 69);
    EXPECT_TRUE(refused(bert.ask("aja", {{"alliance_id", keep}})));
    const Json lifted = anna.ask("rablbu", {{"id", entry["id"].asInt()}, {"page", 0}});
    EXPECT_EQ(lifted["black_nickname"].asString(), name);
    EXPECT_TRUE(lifted["list"].empty());
    EXPECT_EQ(refusalText(anna.ask("rablbu", {{"id", entry["id"].asInt()}, {"page", 0}})),
              "That is not on your blacklist.");
    EXPECT_EQ(bert.ask("ja", {{"alliance_id", keep}})["alliance_member_info"]["alliance_id"].asString(), keep);
}

TEST_F(AllianceBlacklistsTest, AnAllianceOnTheListIsShownAndMarkedInTheAllianceSearch) {
    Client& anna = logIn("anna");
    const std::string keep = found(anna, "Stone Keep", "STK");
    const std::string pines = allianceId(anna, "Silent Pines");
    ASSERT_FALSE(pines.empty());

    const Json added = anna.ask("aablba", {{"black_alliance_id", pines}});
    EXPECT_TRUE(added["success"].asBool());
    EXPECT_EQ(added["black_alliance_name"].asString(), "Silent Pines");
    const Json page = anna.ask("gablba", {{"page", 0}});
    ASSERT_EQ(page["list"].size(), 1u);
    EXPECT_EQ(page["list"].at(0)["name"].asString(), "Silent Pines");
    EXPECT_EQ(page["list"].at(0)["short_name"].asString(), "SPN");

    const Json listed =
        anna.ask("gal", {{"lang", "en"}, {"page", 0}, {"keywords", "Pines"}, {"alliance_black_list_flag", true}});
    EXPECT_EQ((*listed["alliance_list"].find("id", pines))["black_id"].asInt(), added["id"].asInt());
    // Every profile of it tells her so; her own is barred by nobody.
    EXPECT_EQ(anna.ask("gai", {{"alliance_id", pines}})["alliance"]["black_id"].asInt(), added["id"].asInt());
    EXPECT_EQ(anna.ask("gai", {{"alliance_id", keep}})["alliance"]["black_id"].asInt(), 0);

    const Json lifted = anna.ask("rablba", {{"id", added["id"].asInt()}, {"page", 0}});
    EXPECT_EQ(lifted["black_alliance_name"].asString(), "Silent Pines");
    EXPECT_TRUE(lifted["list"].empty());

    // A listed alliance's leader is named as he is called now.
    Client& bert = logIn("bert");
    const std::string oaks = found(bert, "Oak Hall", "OAK");
    anna.ask("aablba", {{"black_alliance_id", oaks}});
    rename(bert, "Bertram");
    EXPECT_EQ(anna.ask("gablba", {{"page", 0}})["list"].at(0)["leader_nickname"], "Bertram");
}

// The alliances recommended to a lord, over his main menu and in the join window, are those that would let him in: one
// that has him on its list is offered to everyone but him.
TEST_F(AllianceBlacklistsTest, AnAllianceRecommendsItselfToNobodyOnItsList) {
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    Client& cara = logIn("cara");
    const std::string wardens = allianceId(anna, "Iron Wardens");
    anna.ask("ja", {{"alliance_id", wardens}});
    std::string leader;
    game().withPlayer(anna.uid, [&](sandbox::Context& c) {
        leader = std::as_const(c.world("alliances"))[wardens]["leader"].asString();
    });
    ASSERT_FALSE(refused(game().operate(leader, "hand leadership", {{"target_id", anna.uid}})));
    ASSERT_TRUE(anna.ask("aablbu", {{"black_uid", bert.uid}})["success"].asBool());

    const auto recommended = [](Client& lord) {
        std::vector<std::string> ids;
        const Json list = lord.ask("gral")["alliance_list"];
        for (const Json& alliance : list) ids.push_back(alliance["id"].asString());
        return ids;
    };
    const auto filtered = [](Client& lord) {
        std::vector<std::string> ids;
        const Json list = lord.ask("gralbf", {{"filter", {{"language", ""}, {"order_param", 0}}}})["alliance_list"];
        for (const Json& alliance : list) ids.push_back(alliance["id"].asString());
        return ids;
    };
    // The Wardens, the fullest open alliance, are the one recommended to Cara, and in her lists.
    EXPECT_EQ(cara.ask("gra")["alliance"]["id"].asString(), wardens);
    EXPECT_EQ(std::ranges::count(recommended(cara), wardens), 1);
    EXPECT_EQ(std::ranges::count(filtered(cara), wardens), 1);
    // Bert is offered another, and finds the Wardens in neither list.
    const Json offered = bert.ask("gra");
    EXPECT_NE(offered["alliance"]["id"].asString(), wardens);
    EXPECT_EQ(offered["alliance"]["short_name"].asString(), "AMB");
    EXPECT_EQ(std::ranges::count(recommended(bert), wardens), 0);
    EXPECT_EQ(std::ranges::count(filtered(bert), wardens), 0);
    EXPECT_EQ(recommended(bert).size(), recommended(cara).size() - 1);
}

TEST_F(AllianceBlacklistsTest, OnlyAnOfficerKeepsTheListsAndNeverAgainstTheOwnAlliance) {
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    Client& cara = logIn("cara");
    const std::string keep = found(anna, "Stone Keep", "STK");
    EXPECT_TRUE(refused(cara.ask("gablbu", {{"page", 0}})));
    bert.ask("ja", {{"alliance_id", keep}});

    // A newcomer may not; nor may anyone bar a member, oneself or the own alliance.
    EXPECT_TRUE(refused(bert.ask("aablbu", {{"black_uid", cara.uid}})));
    EXPECT_TRUE(refused(anna.ask("aablbu", {{"black_uid", bert.uid}})));
    EXPECT_TRUE(refused(anna.ask("aablbu", {{"black_uid", anna.uid}})));
    EXPECT_TRUE(refused(anna.ask("aablbu", {{"black_uid", "nobody"}})));
    EXPECT_TRUE(refused(anna.ask("aablba", {{"black_alliance_id", keep}})));
    EXPECT_TRUE(refused(anna.ask("rablba", {{"id", 12345}, {"page", 0}})));

    const int64_t entry = anna.ask("aablbu", {{"black_uid", cara.uid}})["id"].asInt();
    EXPECT_TRUE(refused(bert.ask("rablbu", {{"id", entry}, {"page", 0}})));
    EXPECT_EQ(anna.ask("gablbu", {{"page", 0}})["list"].size(), 1u);
}

// A lord put on the list is barred from the alliance by every way in: his waiting application is no longer there to
// approve, and an invitation that he has not taken up is withdrawn.
TEST_F(AllianceBlacklistsTest, ALordPutOnTheListIsLetInNeitherOnHisApplicationNorOnHisInvitation) {
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    const std::string keep = found(anna, "Stone Keep", "STK");
    anna.ask("as", {{"is_open", 0}});
    const int64_t application = bert.ask("aja", {{"alliance_id", keep}})["alliance_applicant"].at(0)["id"].asInt();
    std::string idle;
    const Json lords = anna.ask("gpipl", {{"page", 0}})["list"];
    for (const Json& lord : lords) {
        if (lord["user_id"].asString() != bert.uid) idle = lord["user_id"].asString();
    }
    ASSERT_FALSE(idle.empty());
    ASSERT_TRUE(anna.ask("iam", {{"target_uid", idle}})["success"].asBool());

    anna.ask("aablbu", {{"black_uid", bert.uid}});
    anna.ask("aablbu", {{"black_uid", idle}});
    EXPECT_EQ(anna.ask("gaal", {{"alliance_id", keep}, {"page", 0}})["alliance_applicant"].size(), 0u);
    EXPECT_EQ(anna.ask("gail", {{"alliance_id", keep}, {"page", 0}})["list"].size(), 0u);
    EXPECT_EQ(refusalText(anna.ask("maa", {{"applicant_id", application}, {"approve", true}, {"page", 0}})),
              "That application cannot be found.");
    EXPECT_TRUE(bert.ask("gaabs", {{"page", 0}})["list"].empty());
    // Nor is a listed lord invited again, whom the alliance would not let in.
    EXPECT_FALSE(anna.ask("iam", {{"target_uid", idle}})["success"].asBool());
    EXPECT_FALSE(anna.ask("iam", {{"target_uid", bert.uid}})["success"].asBool());
    // So the lords suggested for an invitation, on every page, leave them out.
    Json shown = anna.ask("gpipl", {{"page", 0}});
    for (int page = 0; page < 20 && !(page > 0 && shown["page"].asInt() == 0); ++page) {
        for (const Json& lord : shown["list"]) {
            EXPECT_NE(lord["user_id"].asString(), bert.uid);
            EXPECT_NE(lord["user_id"].asString(), idle);
        }
        shown = anna.ask("gpipl", {{"page", shown["page"].asInt() + 1}});
    }
    EXPECT_TRUE(bert.last("egiba").isNull());
    EXPECT_EQ(bert.ask("galbbi", {{"page", 0}})["list"].find("alliance_id", keep), nullptr);
    advance(20 * sandbox::kSecondMs);
    const Json members = anna.ask("gaml", {{"alliance_id", keep}})["alliance_member_list"];
    EXPECT_EQ(members.size(), 1u);
    EXPECT_EQ(stateOf(bert)["user"]["alliance_id"].asString(), "");
}

// A member whom nobody plays, as an invited lord becomes one; the handover reports both lords' kingdoms.
TEST_F(AllianceBlacklistsTest, TheLeadershipGoesToAMemberOnlyAndTheListTellsTheirKingdoms) {
    Client& anna = logIn("anna");
    const std::string keep = found(anna, "Stone Keep", "STK");
    const std::string lord = anna.ask("gpipl", {{"page", 0}})["list"].at(0)["user_id"].asString();
    ASSERT_TRUE(anna.ask("iam", {{"target_uid", lord}})["success"].asBool());
    advance(20 * sandbox::kSecondMs);
    ASSERT_EQ(anna.ask("gaml", {{"alliance_id", keep}})["alliance_member_list"].size(), 2u);

    EXPECT_TRUE(refused(anna.ask("atl", {{"target_id", "nobody"}})));
    anna.ask("atl", {{"target_id", lord}});
    const Json after = anna.ask("gaml", {{"alliance_id", keep}})["alliance_member_list"];
    EXPECT_EQ((*after.find("id", lord))["privilege"].asInt(), 5);
    EXPECT_EQ((*after.find("id", anna.uid))["privilege"].asInt(), 1);
    EXPECT_EQ((*after.find("id", lord))["original_world_server_id"].asInt(),
              stateOf(anna)["user"]["original_world_server_id"].asInt());
    EXPECT_FALSE((*after.find("id", lord))["server_name"].asString().empty());
}

}  // namespace
