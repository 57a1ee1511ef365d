// The sandbox's alliances: found, joined, applied to, run and left by several players.

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Sandbox/Features/Alliance.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/Ranks.h"
#include "Sandbox/Features/World.h"
#include "Tests/Sandbox/SandboxTest.h"
#include "Tests/Support/Folders.h"

namespace {

using test::SandboxTest;

/// The first of the academy's technologies.
constexpr int32_t kConstruction = 400100;

struct AllianceTest : SandboxTest {
    /// The seeded alliance of that name, from the list.
    Json findAlliance(Client& player, const std::string& name) {
        const Json reply = player.ask("gal", {{"page", 0}, {"keywords", name}});
        for (const Json& alliance : reply["alliance_list"]) {
            if (alliance["name"].asString() == name) return alliance;
        }
        return nullptr;
    }

    /// The seeded Iron Wardens, which each of the lords joins as the join screen sends it: its id.
    std::string joinIronWardens(std::initializer_list<Client*> lords) {
        const std::string id = findAlliance(**lords.begin(), "Iron Wardens")["id"].asString();
        for (Client* lord : lords) lord->ask("ja", {{"alliance_id", id}});
        return id;
    }

    Json found(Client& player, const std::string& name, const std::string& shortName) {
        return player.ask("ca", {{"alliance_name", name}, {"alliance_shortname", shortName}, {"language", "en"}});
    }

    static bool refused(const Json& reply) { return reply["response_status"].asInt(200) != 200; }

    /// The packed English text that the client shows for a refusal.
    static std::string refusalText(const Json& reply) {
        std::ifstream texts(test::programFolder().parent_path() / "content/app/language/en.properties");
        const std::string key = "ERROR" + std::to_string(reply["response_c"].asInt()) + "=";
        for (std::string line; std::getline(texts, line);)
            if (line.starts_with(key)) return line.substr(key.size());
        return "<no text for " + key + ">";
    }

    /// The main menu's "joined_alliance" as the lord's game last heard it.
    static int64_t joinedOf(const Client& player) {
        int64_t joined = -1;
        for (const Json& frame : player.frames) {
            if (frame["cmd"] == "pmui" && frame["params"]["tips"].has("joined_alliance"))
                joined = frame["params"]["tips"]["joined_alliance"].asInt();
        }
        return joined;
    }

    int64_t diamondsOf(const Client& player) {
        int64_t held = 0;
        game().withPlayer(player.uid,
                          [&](sandbox::Context& c) { held = sandbox::city::amount(c, sandbox::city::kDiamonds); });
        return held;
    }
};

TEST_F(AllianceTest, AnOpenAllianceIsJoinedAtOnceAndItsMembersAreTold) {
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    const Json amber = findAlliance(anna, "Amber Coast");
    ASSERT_FALSE(amber.isNull());
    EXPECT_EQ(amber["member"].asInt(), 2);

    const std::string id = amber["id"].asString();
    const Json joined = anna.ask("ja", {{"alliance_id", id}});
    EXPECT_EQ(joined["alliance_member_info"]["alliance_id"].asString(), id);
    EXPECT_EQ(joined["alliance_info"]["member"].asInt(), 3);
    EXPECT_EQ(stateOf(anna)["user"]["alliance_id"].asString(), id);

    bert.ask("ja", {{"alliance_id", id}});
    EXPECT_EQ(anna.last("pai")["alliance_info"]["member"].asInt(), 4);

    // The leader of a seeded alliance is a player whom nobody plays; he and his members have the power of their cities,
    // and the alliance's power is theirs together.
    const Json members = anna.ask("gaml", {{"alliance_id", id}})["alliance_member_list"];
    EXPECT_EQ(members.size(), 4u);
    int64_t power = 0;
    for (const Json& member : members) {
        EXPECT_GT(member["power"].asInt(), 0) << member;
        power += member["power"].asInt();
    }
    EXPECT_EQ(findAlliance(anna, "Amber Coast")["power"].asInt(), power);

    EXPECT_TRUE(anna.ask("qa")["flag"].asBool());
    EXPECT_EQ(bert.last("pai")["alliance_info"]["member"].asInt(), 3);
    EXPECT_EQ(stateOf(anna)["user"]["alliance_id"].asString(), "");
}

// Leaving or dismissing the alliance takes its counts off the lord's alliance badge with the reply.
TEST_F(AllianceTest, ALordOutOfHisAllianceFindsItsBadgeClearedWithTheReply) {
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    const auto newsCounted = [](const Client& lord) {
        Json counted;
        for (const Json& frame : lord.frames) {
            if (frame["cmd"] == "pmui" && frame["params"]["tips"].has("alliance_news_nums"))
                counted = frame["params"]["tips"]["alliance_news_nums"];
        }
        return counted;
    };
    found(anna, "Stone Keep", "STK");
    bert.ask("ja", {{"alliance_id", stateOf(anna)["user"]["alliance_id"]}});
    advance(0);
    ASSERT_EQ(newsCounted(anna), 1);
    ASSERT_EQ(newsCounted(bert), 1);
    struct Case {
        Client& lord;
        const char* command;
    };
    for (const Case& leaving : {Case{bert, "qa"}, Case{anna, "ad"}}) {
        EXPECT_TRUE(leaving.lord.ask(leaving.command)["flag"].asBool());
        EXPECT_EQ(newsCounted(leaving.lord), 0) << leaving.command;
    }
}

TEST_F(AllianceTest, ItsPowerIsItsMembersPowerNowAndGrowsWithThem) {
    Client& anna = logIn("anna");
    const std::string id = findAlliance(anna, "Amber Coast")["id"].asString();
    const int64_t before = anna.ask("ja", {{"alliance_id", id}})["alliance_info"]["power"].asInt();
    // Her headquarters raised a level adds what the level gives to her power, and so to the alliance's.
    const Json headquarters = *stateOf(anna)["city"]["buildings"].find("itemid", 100000);
    const auto power = [&] { return anna.ask("gu", {{"target_id", anna.uid}})["power"].asInt(); };
    const int64_t lord = power();
    const Json raised = anna.ask("bui", {{"id", headquarters["id"]}});
    ASSERT_FALSE(refused(raised)) << raised;
    const int64_t gained = power() - lord;
    EXPECT_GT(gained, 0);
    EXPECT_EQ(findAlliance(anna, "Amber Coast")["power"].asInt(), before + gained);
}

TEST_F(AllianceTest, TheNewsTellsWhoCameAndWentAndTheStatisticsCountTheMembers) {
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    const std::string id = joinIronWardens({&anna, &bert});
    EXPECT_TRUE(bert.ask("qa")["flag"].asBool());
    // Newest first: Bert left after joining after Anna.
    const Json news = anna.ask("gan", {{"page", 0}});
    ASSERT_EQ(news["news_list"].size(), 3u);
    EXPECT_EQ(news["item_count"].asInt(), 3);
    EXPECT_EQ(news["news_list"].at(0)["news_id"], 3);
    EXPECT_EQ(news["news_list"].at(1)["news_id"], 2);
    EXPECT_EQ(news["news_list"].at(0)["params"]["local_params"].at(0), stateOf(bert)["user"]["nickname"]);
    // A lord outside the alliance reads no news of it.
    EXPECT_TRUE(refused(bert.ask("gan", {{"page", 0}})));

    // The alliance's kills are its members' deeds: those of the three lords whom nobody plays, and hers.
    const Json stats = anna.ask("gas", {{"alliance_id", id}});
    EXPECT_EQ(stats["power_list"].size(), 4u);
    int64_t kills = 0;
    int64_t bounty = 0;
    for (const Json& member : stats["power_list"]) {
        game().withPlayer(member["id"].asString(), [&](sandbox::Context& c) {
            kills += sandbox::ranks::deed(c, "kills");
            bounty += sandbox::ranks::deed(c, "bounty");
        });
    }
    EXPECT_GT(kills, 0);
    EXPECT_EQ(stats["statistics"]["kills"].asInt(), kills);
    EXPECT_EQ(stats["statistics"]["bounty"].asInt(), bounty);
    // Its profile counts them too, and places it among the alliances that have slain any.
    const Json profile = anna.ask("gai", {{"alliance_id", id}})["alliance"];
    EXPECT_EQ(profile["kills"].asInt(), kills);
    EXPECT_GE(profile["kills_rank"].asInt(), 1);
    // Nobody of it has opened a gift yet.
    EXPECT_EQ(stats["statistics"]["opened_gift"], 0);
    EXPECT_GE(stats["statistics"]["rank_kills"].asInt(), 1);
    EXPECT_EQ(stats["statistics"]["battle_win"].asInt() > 0, stats["statistics"]["battle_rate"].asDouble() > 0);
    EXPECT_GE(stats["statistics"]["rank_power"].asInt(), 1);
    EXPECT_EQ(stats["statistics"]["rank_alliance_help"].asInt(), 0);
}

TEST_F(AllianceTest, AMemberRenamedSinceHeJoinedIsNamedAsHeIsNowAndSoIsHisLeader) {
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    Client& carl = logIn("carl");
    const std::string id = found(anna, "Stone Keep", "STK")["alliance_info"]["id"].asString();
    bert.ask("ja", {{"alliance_id", id}});
    carl.ask("ja", {{"alliance_id", id}});
    rename(bert, "Bertram");
    rename(carl, "Carolus");
    rename(anna, "Annika");
    anna.ask("mamp", {{"target_id", bert.uid}, {"privilege", 3}});
    anna.ask("mamp", {{"target_id", bert.uid}, {"privilege", 2}});
    anna.ask("akm", {{"target_id", carl.uid}});
    // Newest first: Carolus removed, Bertram demoted, then promoted, each by Annika.
    const Json news = bert.ask("gan", {{"page", 0}})["news_list"];
    ASSERT_GE(news.size(), 3u);
    EXPECT_EQ(news.at(0)["params"]["local_params"], Json::array({"Carolus"}));
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(news.at(i)["params"]["local_params"].at(0), "Annika");
        EXPECT_EQ(news.at(i)["params"]["local_params"].at(1), "Bertram");
    }
    EXPECT_EQ(bert.ask("gai", {{"alliance_id", id}})["alliance"]["leader_nickname"], "Annika");
}

TEST_F(AllianceTest, AClosedAllianceTakesApplicationsUpToTheLimit) {
    Client& anna = logIn("anna");
    const std::string pines = findAlliance(anna, "Silent Pines")["id"].asString();
    EXPECT_TRUE(refused(anna.ask("ja", {{"alliance_id", pines}})));

    const Json applied = anna.ask("aja", {{"alliance_id", pines}});
    ASSERT_EQ(applied["alliance_applicant"].size(), 1u);
    // A second application to the same alliance is refused for what it is, not as one too many.
    const Json again = anna.ask("aja", {{"alliance_id", pines}});
    EXPECT_TRUE(refused(again));
    EXPECT_EQ(again["response_c"].asInt(), 120017);

    const int64_t application = applied["alliance_applicant"].at(0)["id"].asInt();
    EXPECT_EQ(anna.ask("caja", {{"applicant_id", application}})["alliance_id"].asString(), pines);
    EXPECT_TRUE(anna.ask("gal", {{"page", 0}})["alliance_applicant"].empty());
    // Withdrawn once, it is an application that cannot be found, not an alliance.
    EXPECT_EQ(anna.ask("caja", {{"applicant_id", application}})["response_c"].asInt(), 120025);
}

TEST_F(AllianceTest, ALeaderWhomNobodyPlaysLetsAnApplicantInAfterAWhileButNotAWithdrawnOne) {
    Client& anna = logIn("anna");
    const std::string pines = findAlliance(anna, "Silent Pines")["id"].asString();
    const int64_t first = anna.ask("aja", {{"alliance_id", pines}})["alliance_applicant"].at(0)["id"].asInt();
    anna.ask("caja", {{"applicant_id", first}});
    advance(130 * sandbox::kSecondMs);
    EXPECT_EQ(stateOf(anna)["user"]["alliance_id"].asString(), "");

    anna.ask("aja", {{"alliance_id", pines}});
    advance(100 * sandbox::kSecondMs);
    EXPECT_EQ(stateOf(anna)["user"]["alliance_id"].asString(), "");
    advance(25 * sandbox::kSecondMs);
    EXPECT_EQ(stateOf(anna)["user"]["alliance_id"].asString(), pines);
    EXPECT_EQ(anna.last("pai")["alliance_member_info"]["alliance_id"].asString(), pines);
    EXPECT_EQ(anna.last("pai")["alliance_member_info"]["privilege"].asInt(), 1);
    EXPECT_TRUE(anna.ask("gal", {{"page", 0}})["alliance_applicant"].empty());
}

TEST_F(AllianceTest, FoundingCostsGoldAndTheFounderRunsTheAlliance) {
    options.developedCities = true;
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    const Json made = found(anna, "Stone Keep", "STK");
    const std::string id = made["alliance_info"]["id"].asString();
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(made["alliance_member_info"]["privilege"].asInt(), 5);
    EXPECT_FALSE(anna.ask("can", {{"alliance_name", "Stone Keep"}})["legal"].asBool());
    EXPECT_TRUE(refused(found(anna, "Other Keep", "OTK")));

    // A closed alliance: bert applies, anna lets him in.
    anna.ask("as", {{"is_open", 0}});
    EXPECT_EQ(anna.last("pai")["alliance_info"]["is_open"].asInt(), 0);
    const int64_t application = bert.ask("aja", {{"alliance_id", id}})["alliance_applicant"].at(0)["id"].asInt();
    anna.ask("maa", {{"applicant_id", application}, {"approve", true}, {"page", 0}});
    EXPECT_EQ(bert.last("pai")["alliance_member_info"]["alliance_id"].asString(), id);

    // A newcomer may not remove anyone, nor may the leader leave while others stay.
    EXPECT_TRUE(refused(bert.ask("akm", {{"target_id", anna.uid}})));
    EXPECT_TRUE(refused(anna.ask("qa")));

    anna.ask("mamp", {{"target_id", bert.uid}, {"privilege", 4}});
    EXPECT_EQ(bert.last("pai")["alliance_member_info"]["privilege"].asInt(), 4);
    anna.ask("atl", {{"target_id", bert.uid}});
    EXPECT_EQ(bert.last("pai")["alliance_member_info"]["privilege"].asInt(), 5);
    EXPECT_TRUE(bert.ask("akm", {{"target_id", anna.uid}})["flag"].asBool());
    EXPECT_EQ(anna.last("pai")["alliance_member_info"]["alliance_id"].asString(), "");

    // The last member to leave ends the alliance.
    bert.ask("qa");
    EXPECT_TRUE(findAlliance(anna, "Stone Keep").isNull());
}

// The form prices the founding in gold, the coin of its picture, from the tuning table; silver is not touched. A lord
// whose first alliance this is not gets no joining reward to blur the price.
TEST_F(AllianceTest, FoundingTakesThePriceThatTheFormShowsInGold) {
    Client& anna = logIn("anna");
    anna.ask("ja", {{"alliance_id", findAlliance(anna, "Iron Wardens")["id"]}});
    ASSERT_FALSE(refused(anna.ask("qa")));
    int64_t price = 0;
    int64_t silver = 0;
    game().withPlayer(anna.uid, [&](sandbox::Context& c) {
        price = c.table("data_config")["max_num_8"]["k9"].asInt();
        silver = sandbox::city::amount(c, sandbox::city::kGold);
    });
    ASSERT_GT(price, 0);
    const int64_t gold = diamondsOf(anna);
    ASSERT_FALSE(refused(found(anna, "Stone Keep", "STK")));
    EXPECT_EQ(diamondsOf(anna), gold - price);
    game().withPlayer(anna.uid,
                      [&](sandbox::Context& c) { EXPECT_EQ(sandbox::city::amount(c, sandbox::city::kGold), silver); });
    // The game hears the gold that went with the reply.
    const Json told = anna.last("pr")["resource"];
    const Json* held = told.find("rss_id", static_cast<int64_t>(sandbox::city::kDiamonds));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ((*held)["rss_value"].asInt(), gold - price);
}

// The form checks what the lord types as he types it, and founds it without the spaces at its ends: the check judges
// the name that the founding would hold.
TEST_F(AllianceTest, TheNameCheckJudgesTheNameAsTheFoundingHoldsIt) {
    Client& anna = logIn("anna");
    struct Checked {
        const char* command;
        const char* key;
        const char* typed;
        bool legal;
    };
    const Checked cases[] = {
        {"can", "alliance_name", "Stone Keep ", true},    {"can", "alliance_name", " Stone Keep", true},
        {"can", "alliance_name", "Iron Wardens ", false}, {"can", "alliance_name", "St ", false},
        {"can", "alliance_name", "   ", false},           {"casn", "alliance_short_name", "STK ", true},
        {"casn", "alliance_short_name", "IRW ", false},   {"casn", "alliance_short_name", "S K", false},
    };
    for (const Checked& checked : cases) {
        EXPECT_EQ(anna.ask(checked.command, {{checked.key, checked.typed}})["legal"].asBool(), checked.legal)
            << checked.command << " \"" << checked.typed << "\"";
    }
    // What the form founds for the first of them.
    const Json made = found(anna, "Stone Keep", "STK");
    EXPECT_EQ(made["alliance_info"]["name"], "Stone Keep");
    EXPECT_FALSE(anna.ask("can", {{"alliance_name", "Stone Keep "}})["legal"].asBool());
}

// Every member's game hears who leads now, not only the two lords of the handover.
TEST_F(AllianceTest, AHandoverOfTheLeadReachesEveryMember) {
    options.developedCities = true;
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    Client& carl = logIn("carl");
    const std::string id = found(anna, "Stone Keep", "STK")["alliance_info"]["id"].asString();
    bert.ask("ja", {{"alliance_id", id}});
    carl.ask("ja", {{"alliance_id", id}});
    Client& dave = logIn("dave");
    anna.ask("as", {{"is_open", 0}});
    dave.ask("aja", {{"alliance_id", id}});
    // The applicants' badge as each game holds it: the count as it was told last.
    const auto applicantsCounted = [](const Client& lord) {
        Json counted;
        for (const Json& frame : lord.frames) {
            if (frame["cmd"] == "pmui" && frame["params"]["tips"].has("alliance_applicant_nums"))
                counted = frame["params"]["tips"]["alliance_applicant_nums"];
        }
        return counted;
    };
    EXPECT_EQ(applicantsCounted(anna), 1);
    anna.ask("atl", {{"target_id", bert.uid}});
    const Json shown = carl.last("pai")["alliance_info"];
    EXPECT_EQ(shown["leader"].asString(), bert.uid);
    EXPECT_EQ(shown["leader_nickname"], stateOf(bert)["user"]["nickname"]);
    // The former leader, now of the first rank, answers the applicant no more: his badge says so with the reply.
    EXPECT_EQ(applicantsCounted(anna), 0);
    advance(0);
    EXPECT_EQ(applicantsCounted(bert), 1);
}

TEST_F(AllianceTest, AGuideEntryShowsItsWriterItsStateAndWhenItLastChanged) {
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    const std::string id = found(anna, "Stone Keep", "STK")["alliance_info"]["id"].asString();
    bert.ask("ja", {{"alliance_id", id}});
    const Json written = bert.ask("wag", {{"guide_title", "Rules"}, {"guide_content", "Be kind."}});
    ASSERT_EQ(written["alliance_guide_list"].size(), 1u);
    const Json entry = written["alliance_guide_list"].at(0);
    EXPECT_EQ(entry["head"], anna.ask("gu", {{"target_id", bert.uid}})["head"]);
    EXPECT_EQ(entry["guide_status"].asInt(), 0);
    EXPECT_GT(entry["updatetime"].asInt(), 0);

    advance(60 * sandbox::kSecondMs);
    const Json approved =
        anna.ask("mag", {{"guide_id", entry["id"]}, {"oper_flag", 0}, {"approve", true}})["alliance_guide_list"];
    ASSERT_EQ(approved.size(), 1u);
    EXPECT_EQ(approved.at(0)["guide_status"].asInt(), 1);
    EXPECT_EQ(approved.at(0)["updatetime"].asInt(), entry["updatetime"].asInt() + 60);
    EXPECT_EQ(bert.ask("gagl", {{"alliance_id", id}, {"page", 0}})["alliance_guide_list"], approved);
}

TEST_F(AllianceTest, HelpTakesAMinuteOffAFellowsJob) {
    // Developed lords: the sixth level of construction, its first five researched at once, takes longer than the helps
    // of four fellows.
    options.developedCities = true;
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    const std::string id = joinIronWardens({&anna, &bert});

    const int64_t queueId = stateOf(anna)["queue"][sandbox::city::kResearchQueues].at(0)["id"].asInt();
    for (int32_t level = 0; level < 5; ++level) ASSERT_FALSE(refused(anna.ask("ri", {{"techid", kConstruction}})));
    const Json research = anna.ask("r", {{"techid", kConstruction}, {"queueid", queueId}});
    ASSERT_EQ(research["response_status"].asInt(200), 200) << research;
    const int64_t end = research["queue"]["endtime"].asInt();
    ASSERT_GT(end - research["queue"]["starttime"].asInt(), 4 * 60);
    const Json called = anna.ask("cah", {{"queue_type", 2}, {"queue_id", queueId}});
    EXPECT_TRUE(called["flag"].asBool());
    // The job itself now carries its request, and the client is told.
    EXPECT_GT(called["help_id"].asInt(), 0);
    EXPECT_EQ(anna.last("pmui")["queue"][sandbox::city::kResearchQueues].at(0)["help_id"], called["help_id"]);
    EXPECT_EQ(stateOf(anna)["queue"][sandbox::city::kResearchQueues].at(0)["help_id"], called["help_id"]);
    // A second call for the same work is refused in words of its own.
    EXPECT_EQ(anna.ask("cah", {{"queue_type", 2}, {"queue_id", queueId}})["response_c"].asInt(), 120031);
    // Her allies' list tells what the call is for: the research and the level that it reaches.
    const Json asked = bert.ask("gahl", {{"page", 0}})["list"].at(0);
    EXPECT_EQ(Json::parse(asked["queue_content"].asString()).value_or(Json()),
              Json({{"tech_id", kConstruction}, {"tech_lv", 6}}));
    // The asker sees her own call, with her rank; the day's contribution has its most and its reset.
    const Json own = anna.ask("gahl", {{"page", 0}});
    ASSERT_EQ(own["list"].size(), 1u);
    EXPECT_EQ(own["list"].at(0)["uid"].asString(), anna.uid);
    EXPECT_GT(own["list"].at(0)["privilege"].asInt(), 0);
    EXPECT_GT(own["contribution_max"].asInt(), 0);
    EXPECT_EQ(own["contribution_count_down"].asInt() - own["contribution_start"].asInt(), sandbox::kDayMs);
    ASSERT_EQ(bert.ask("gahl", {{"page", 0}})["list"].size(), 1u);

    // A member helps a call once: it leaves his list, and helping it again gives nothing more.
    const Json helped = bert.ask("dah", {{"help_id", 0}, {"mode", 1}});
    EXPECT_EQ(helped["list"].size(), 0u);
    EXPECT_EQ(helped["contribution"].asInt(), 1);
    EXPECT_EQ(bert.ask("dah", {{"help_id", 0}, {"mode", 1}})["contribution"].asInt(), 1);
    EXPECT_EQ(bert.ask("dah", {{"help_id", called["help_id"]}, {"mode", 0}})["contribution"].asInt(), 1);
    const Json mine = anna.ask("gahl", {{"page", 0}});
    ASSERT_EQ(mine["list"].size(), 1u);
    EXPECT_EQ(mine["list"].at(0)["help"].asInt(), 1);
    EXPECT_FALSE(mine["list"].at(0).has("helpers"));
    const Json queues = stateOf(anna)["queue"][sandbox::city::kResearchQueues];
    EXPECT_EQ(queues.at(0)["endtime"].asInt(), end - 60);

    // A little later the three members whom nobody plays help too, each once.
    advance(5 * sandbox::kSecondMs);
    advance(5 * sandbox::kSecondMs);
    const Json call = anna.ask("gahl", {{"page", 0}})["list"].at(0);
    EXPECT_EQ(call["help"].asInt(), 4);
    EXPECT_EQ(call["head"], stateOf(anna)["user"]["head"]);
    EXPECT_EQ(stateOf(anna)["queue"][sandbox::city::kResearchQueues].at(0)["endtime"].asInt(), end - 4 * 60);
    // The alliance's statistics count the helps, and the share of the five that the call may take.
    const Json figures = anna.ask("gas", {{"alliance_id", id}})["statistics"];
    EXPECT_EQ(figures["alliance_help"].asInt(), 4);
    EXPECT_DOUBLE_EQ(figures["alliance_help_rate"].asDouble(), 80.0);
    EXPECT_EQ(figures["rank_alliance_help_rate"].asInt(), 1);
    // The helps are figures that only members see: a lord of no alliance is shown the others alone.
    Client& carl = logIn("carl");
    const Json seen = carl.ask("gas", {{"alliance_id", id}})["statistics"];
    EXPECT_EQ(seen["kills"], figures["kills"]);
    EXPECT_EQ(seen["rank_kills"], figures["rank_kills"]);
    EXPECT_FALSE(seen.has("alliance_help")) << seen;
    EXPECT_FALSE(seen.has("rank_alliance_help")) << seen;
}

// A call for help stands while the job that made it runs: once it has ended, the allies' list no longer offers it, a
// help of it gives nothing, and the next job of the same queue may call for help of its own.
TEST_F(AllianceTest, ACallForHelpEndsWithItsJob) {
    options.developedCities = true;
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    const std::string id = joinIronWardens({&anna, &bert});
    const int64_t queueId = stateOf(anna)["queue"][sandbox::city::kResearchQueues].at(0)["id"].asInt();
    const auto research = [&] {
        const Json started = anna.ask("r", {{"techid", kConstruction}, {"queueid", queueId}});
        ASSERT_EQ(started["response_status"].asInt(200), 200) << started;
        ASSERT_TRUE(anna.ask("cah", {{"queue_type", 2}, {"queue_id", queueId}})["flag"].asBool());
        ASSERT_EQ(bert.ask("gahl", {{"page", 0}})["list"].size(), 1u);
    };
    research();
    ASSERT_EQ(anna.ask("cr", {{"queueid", queueId}})["queue"]["status"], 0);
    EXPECT_EQ(bert.ask("gahl", {{"page", 0}})["list"].size(), 0u);
    const Json helped = bert.ask("dah", {{"help_id", 0}, {"mode", 1}});
    EXPECT_EQ(helped["help_times"].asInt(), 0);
    EXPECT_EQ(helped["contribution"].asInt(), 0);

    // The next research calls for help as the first did, and only its own call stands.
    research();
    const Json given = bert.ask("dah", {{"help_id", 0}, {"mode", 1}});
    EXPECT_EQ(given["help_times"].asInt(), 1);
    EXPECT_EQ(given["contribution"].asInt(), 1);
}

// A lord who has left takes his calls with him: his former allies neither see them nor help them.
TEST_F(AllianceTest, ACallForHelpLeavesTheAllianceWithItsCaller) {
    options.developedCities = true;
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    const std::string id = joinIronWardens({&anna, &bert});
    const int64_t queueId = stateOf(anna)["queue"][sandbox::city::kResearchQueues].at(0)["id"].asInt();
    ASSERT_EQ(anna.ask("r", {{"techid", kConstruction}, {"queueid", queueId}})["response_status"].asInt(200), 200);
    ASSERT_TRUE(anna.ask("cah", {{"queue_type", 2}, {"queue_id", queueId}})["flag"].asBool());
    ASSERT_EQ(bert.ask("gahl", {{"page", 0}})["list"].size(), 1u);

    ASSERT_TRUE(anna.ask("qa")["flag"].asBool());
    EXPECT_EQ(bert.ask("gahl", {{"page", 0}})["list"].size(), 0u);
    EXPECT_EQ(bert.ask("dah", {{"help_id", 0}, {"mode", 1}})["help_times"].asInt(), 0);
    // Her job has called nobody since, as her game is told: the game offers its help button again (it does for a job
    // whose "help_id" is 0), and in the next alliance that she joins the job calls for help anew.
    EXPECT_EQ(stateOf(anna)["queue"][sandbox::city::kResearchQueues].at(0)["help_id"], 0);
    Json told;
    for (const Json& frame : anna.frames) {
        if (frame["params"]["queue"].has(sandbox::city::kResearchQueues))
            told = frame["params"]["queue"][sandbox::city::kResearchQueues].at(0)["help_id"];
    }
    EXPECT_EQ(told, 0);
    anna.ask("ja", {{"alliance_id", findAlliance(anna, "Amber Coast")["id"]}});
    ASSERT_TRUE(anna.ask("cah", {{"queue_type", 2}, {"queue_id", queueId}})["flag"].asBool());
    EXPECT_EQ(anna.ask("gahl", {{"page", 0}})["list"].size(), 1u);
}

TEST_F(AllianceTest, WhatCannotBeFoundIsNamedForWhatItIs) {
    Client& anna = logIn("anna");
    const std::string id = found(anna, "Stone Keep", "STK")["alliance_info"]["id"].asString();
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(refusalText(anna.ask("maa", {{"applicant_id", 987654}, {"approve", true}})),
              "That application cannot be found.");
    // A call for help of her research queue once its job has ended, as a tap just after the end sends it.
    const Json research = stateOf(anna)["queue"][sandbox::city::kResearchQueues].at(0);
    ASSERT_EQ(research["status"], 0);
    EXPECT_EQ(refusalText(anna.ask("cah", {{"queue_type", 2}, {"queue_id", research["id"]}})),
              "That job cannot be found: it has ended.");
    EXPECT_EQ(refusalText(anna.ask("dah", {{"help_id", 987654}, {"mode", 0}})), "That call for help cannot be found.");
    EXPECT_EQ(refusalText(anna.ask("mag", {{"guide_id", 987654}, {"approve", true}})),
              "That guide entry cannot be found.");
    // Nothing was left behind by the looking.
    EXPECT_EQ(anna.ask("gahl", {{"page", 0}})["list"].size(), 0u);
}

TEST_F(AllianceTest, RecommendationsListEveryAllianceWithRoomAndFollowTheFilter) {
    Client& anna = logIn("anna");
    const Json all = anna.ask("gral")["alliance_list"];
    ASSERT_EQ(all.size(), 3u);
    // Those that take members at once come first; the closed one is offered to apply to.
    EXPECT_EQ(all.at(0)["short_name"], "IRW");
    EXPECT_EQ(all.at(2)["short_name"], "SPN");
    EXPECT_EQ(all.at(2)["is_open"].asInt(), 0);
    for (const Json& alliance : all) EXPECT_GE(alliance["power_rank"].asInt(), 1);

    struct Case {
        const char* language;
        int32_t order;
        std::vector<std::string> tags;
    };
    for (const Case& test : {Case{"", 3, {"IRW", "AMB", "SPN"}}, Case{"en", 3, {"IRW", "SPN"}}, Case{"fr", 0, {"AMB"}},
                             Case{"de", 0, {}}}) {
        const Json list = anna.ask(
            "gralbf", {{"filter", {{"language", test.language}, {"order_param", test.order}}}})["alliance_list"];
        std::vector<std::string> tags;
        for (const Json& alliance : list) tags.push_back(alliance["short_name"].asString());
        EXPECT_EQ(tags, test.tags) << test.language << " " << test.order;
    }
}

TEST_F(AllianceTest, TheFirstJoinBringsItsRewardOnce) {
    Client& anna = logIn("anna");
    const int64_t reward = 200;
    const int64_t before = diamondsOf(anna);
    const std::string amber = findAlliance(anna, "Amber Coast")["id"].asString();
    anna.ask("ja", {{"alliance_id", amber}});
    EXPECT_EQ(diamondsOf(anna), before + reward);
    EXPECT_EQ(anna.last("pmui")["tips"]["joined_alliance"].asInt(), 1);

    anna.ask("qa");
    anna.ask("ja", {{"alliance_id", amber}});
    EXPECT_EQ(diamondsOf(anna), before + reward);
}

// Every way into a first alliance is a join: the reward comes, the news tell of the newcomer, and the menu knows him
// for one who has joined after he leaves.
TEST_F(AllianceTest, AFirstAllianceLetInOnAnApplicationOrFoundedIsAJoinAsOneJoinedAtOnceIs) {
    options.developedCities = true;
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    Client& carl = logIn("carl");
    const int64_t reward = 200;
    // What the founding costs her, in gold.
    const int64_t price = 100;

    // Anna founds her first alliance; Bert is let in on his application by her, Carl by a leader whom nobody plays.
    const int64_t annaBefore = diamondsOf(anna);
    const std::string id = found(anna, "Stone Keep", "STK")["alliance_info"]["id"].asString();
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(diamondsOf(anna), annaBefore - price + reward);
    anna.ask("as", {{"is_open", 0}});
    const int64_t bertBefore = diamondsOf(bert);
    const int64_t application = bert.ask("aja", {{"alliance_id", id}})["alliance_applicant"].at(0)["id"].asInt();
    anna.ask("maa", {{"applicant_id", application}, {"approve", true}, {"page", 0}});
    ASSERT_EQ(stateOf(bert)["user"]["alliance_id"].asString(), id);
    EXPECT_EQ(diamondsOf(bert), bertBefore + reward);
    const Json news = anna.ask("gan", {{"page", 0}})["news_list"];
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news.at(0)["news_id"], 2);
    EXPECT_EQ(news.at(0)["params"]["local_params"].at(0), stateOf(bert)["user"]["nickname"]);

    const std::string pines = findAlliance(carl, "Silent Pines")["id"].asString();
    const int64_t carlBefore = diamondsOf(carl);
    carl.ask("aja", {{"alliance_id", pines}});
    advance(125 * sandbox::kSecondMs);
    ASSERT_EQ(stateOf(carl)["user"]["alliance_id"].asString(), pines);
    EXPECT_EQ(diamondsOf(carl), carlBefore + reward);
    const Json pinesNews = carl.ask("gan", {{"page", 0}})["news_list"];
    ASSERT_FALSE(pinesNews.empty());
    EXPECT_EQ(pinesNews.at(0)["news_id"], 2);
    EXPECT_EQ(pinesNews.at(0)["params"]["local_params"].at(0), stateOf(carl)["user"]["nickname"]);

    bert.ask("qa");
    carl.ask("qa");
    advance(0);
    for (const Client* lord : {&bert, &carl}) EXPECT_EQ(joinedOf(*lord), 1) << lord->uid;
}

// A lord who applied to several alliances whose leaders nobody plays is let in by the first that has room for him: a
// full one does not keep him out of the others.
TEST_F(AllianceTest, AnApplicationToAFullAllianceKeepsNoLordFromTheOthersThatHeAppliedTo) {
    Client& anna = logIn("anna");
    Client& dave = logIn("dave");
    // Anna is handed the Wardens' lead, closes them, and opens them once Dave's application waits.
    const std::string wardens = joinIronWardens({&anna});
    std::string leader;
    game().withPlayer(anna.uid, [&](sandbox::Context& c) {
        leader = std::as_const(c.world("alliances"))[wardens]["leader"].asString();
    });
    ASSERT_FALSE(refused(game().operate(leader, "hand leadership", {{"target_id", anna.uid}})));
    anna.ask("as", {{"is_open", 0}});
    ASSERT_FALSE(refused(dave.ask("aja", {{"alliance_id", wardens}})));
    anna.ask("as", {{"is_open", 1}});
    int64_t members = findAlliance(anna, "Iron Wardens")["member"].asInt();
    for (int64_t i = 0; members < 50; ++i, ++members) {
        // Logins make so many new lords a minute.
        if (i % 25 == 24) advance(60 * sandbox::kSecondMs);
        Client& lord = logIn("filler" + std::to_string(i));
        ASSERT_FALSE(refused(lord.ask("ja", {{"alliance_id", wardens}}))) << i << " " << lord.loginError();
    }
    ASSERT_EQ(findAlliance(anna, "Iron Wardens")["member"].asInt(), 50);
    // She hands the lead back to the member whom nobody plays: the full alliance is an idle leader's again.
    ASSERT_FALSE(refused(anna.ask("atl", {{"target_id", leader}})));
    const std::string pines = findAlliance(dave, "Silent Pines")["id"].asString();
    ASSERT_FALSE(refused(dave.ask("aja", {{"alliance_id", pines}})));

    advance(125 * sandbox::kSecondMs);
    EXPECT_EQ(stateOf(dave)["user"]["alliance_id"].asString(), pines);
    EXPECT_EQ(findAlliance(anna, "Iron Wardens")["member"].asInt(), 50);
}

TEST_F(AllianceTest, AnApplicationIsCountedForTheOfficersWhoAnswerIt) {
    options.developedCities = true;
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    const std::string id = found(anna, "Stone Keep", "STK")["alliance_info"]["id"].asString();
    anna.ask("as", {{"is_open", 0}});
    bert.ask("aja", {{"alliance_id", id}});
    EXPECT_EQ(anna.last("pmui")["tips"]["alliance_applicant_nums"].asInt(), 1);
    EXPECT_EQ(anna.ask("gaal", {{"alliance_id", id}, {"page", 0}})["alliance_applicant"].size(), 1u);

    // His row shows him as his profile does now: face, headline and kills beside his name and power.
    bert.ask("muhl", {{"headlines", "Ready to serve"}});
    const Json applicants = anna.ask("gaal", {{"alliance_id", id}, {"page", 0}})["alliance_applicant"];
    ASSERT_EQ(applicants.size(), 1u);
    const Json& row = applicants.at(0);
    const Json profile = anna.ask("gu", {{"target_id", bert.uid}});
    EXPECT_EQ(row["uid"], bert.uid);
    EXPECT_EQ(row["headlines"], "Ready to serve");
    for (const char* key : {"nickname", "head", "power"}) EXPECT_EQ(row[key], profile[key]) << key;
    EXPECT_EQ(row["custom_head"], "");
    EXPECT_TRUE(row["kills"].isNumber());
}

// An answer to an application puts out the badge of every officer who answers them, the answering one's with his
// reply, whether he lets the lord in or turns him away.
TEST_F(AllianceTest, AnAnsweredApplicationLeavesTheOfficersBadgesAtOnce) {
    options.developedCities = true;
    Client& anna = logIn("anna");
    Client& carl = logIn("carl");
    const std::string id = found(anna, "Stone Keep", "STK")["alliance_info"]["id"].asString();
    carl.ask("ja", {{"alliance_id", id}});
    anna.ask("mamp", {{"target_id", carl.uid}, {"privilege", 4}});
    anna.ask("as", {{"is_open", 0}});
    Client& bert = logIn("bert");
    Client& dora = logIn("dora");
    // The badge as each game holds it: the count as it was told last.
    const auto counted = [](const Client& lord) {
        Json count;
        for (const Json& frame : lord.frames) {
            if (frame["cmd"] == "pmui" && frame["params"]["tips"].has("alliance_applicant_nums"))
                count = frame["params"]["tips"]["alliance_applicant_nums"];
        }
        return count;
    };
    for (const bool approve : {false, true}) {
        SCOPED_TRACE(approve ? "let in" : "turned away");
        Client& applicant = approve ? dora : bert;
        const int64_t application =
            applicant.ask("aja", {{"alliance_id", id}})["alliance_applicant"].at(0)["id"].asInt();
        EXPECT_EQ(counted(anna), 1);
        EXPECT_EQ(counted(carl), 1);
        const Json answered = anna.ask("maa", {{"applicant_id", application}, {"approve", approve}, {"page", 0}});
        EXPECT_TRUE(answered["alliance_applicant"].empty());
        EXPECT_EQ(counted(anna), 0);
        EXPECT_EQ(counted(carl), 0);
        EXPECT_EQ(stateOf(applicant)["user"]["alliance_id"].asString(), approve ? id : "");
    }
}

}  // namespace

TEST_F(AllianceTest, TheListRanksEveryAllianceByPowerAndAKeywordFindsByNameOrTag) {
    Client& anna = logIn("anna");
    const Json all = anna.ask("gal", {{"page", 0}})["alliance_list"];
    ASSERT_GE(all.size(), 3u);
    int64_t previous = 0;
    std::map<int64_t, int64_t> killsByPlace;
    for (const Json& alliance : all) {
        EXPECT_EQ(alliance["power_rank"].asInt(), previous + 1) << alliance["name"].asString();
        previous = alliance["power_rank"].asInt();
        // Placed in kills by what its members have slain, unplaced while they have slain nothing.
        if (alliance["kills"].asInt() == 0) {
            EXPECT_EQ(alliance["kills_rank"].asInt(), -1) << alliance["name"].asString();
        } else {
            killsByPlace[alliance["kills_rank"].asInt()] = alliance["kills"].asInt();
        }
    }
    int64_t place = 0;
    for (const auto& [rank, kills] : killsByPlace) {
        EXPECT_EQ(rank, ++place);
        if (place > 1) EXPECT_LE(kills, killsByPlace[place - 1]);
    }
    for (const char* keyword : {"Pine", "SPN"}) {
        const Json found = anna.ask("gal", {{"page", 0}, {"keywords", keyword}});
        ASSERT_EQ(found["alliance_list"].size(), 1u) << keyword;
        EXPECT_EQ(found["alliance_list"].at(0)["name"].asString(), "Silent Pines");
        EXPECT_EQ(found["keywords"].asString(), keyword);
    }
    // A search of no text is refused, not answered with every alliance.
    for (const char* blank : {"", "   "}) {
        const Json refused = anna.ask("gal", {{"page", 0}, {"keywords", blank}, {"alliance_black_list_flag", true}});
        EXPECT_EQ(refused["response_status"], sandbox::status::kLogicError) << '"' << blank << '"';
        EXPECT_FALSE(refused.has("alliance_list"));
    }
}

TEST_F(AllianceTest, TheListPutsTheAlliancesOfThePlayersLanguageFirst) {
    Client& anna = logIn("anna");
    ASSERT_FALSE(refused(anna.ask("ca", {{"alliance_name", "Open Roads"},
                                         {"alliance_shortname", "ORD"},
                                         {"banner1", 1},
                                         {"banner2", 1},
                                         {"banner3", 1},
                                         {"language", "all"}})));
    Client& bert = logIn("bert");
    // As the game asks: its language, the page, and for a search the keywords.
    const auto languagesOf = [&](const Json& params) {
        std::vector<std::string> languages;
        const Json reply = bert.ask("gal", params);
        for (const Json& alliance : reply["alliance_list"]) languages.push_back(alliance["language"].asString());
        return languages;
    };
    const auto sorted = [](std::vector<std::string> part) {
        std::ranges::sort(part);
        return part;
    };
    const std::vector<std::string> french = languagesOf({{"lang", "fr"}, {"page", 0}});
    ASSERT_EQ(french.size(), 4u);
    EXPECT_EQ(sorted({french.begin(), french.begin() + 2}), (std::vector<std::string>{"all", "fr"}));
    EXPECT_EQ(sorted({french.begin() + 2, french.end()}), (std::vector<std::string>{"en", "en"}));
    // A language that no alliance speaks still lists every alliance, the one open to all first.
    const std::vector<std::string> german = languagesOf({{"lang", "de"}, {"page", 0}});
    ASSERT_EQ(german.size(), 4u);
    EXPECT_EQ(german.front(), "all");
    // Within each part the most powerful comes first.
    const Json english = bert.ask("gal", {{"lang", "en"}, {"page", 0}})["alliance_list"];
    ASSERT_EQ(english.size(), 4u);
    EXPECT_EQ(english.at(3)["language"].asString(), "fr");
    for (size_t i = 1; i < 3; ++i)
        EXPECT_LT(english.at(i - 1)["power_rank"].asInt(), english.at(i)["power_rank"].asInt()) << i;
    // A search keeps the same order: "o" finds the Wardens, the Coast and the Roads.
    const std::vector<std::string> found = languagesOf({{"lang", "fr"}, {"page", 0}, {"keywords", "o"}});
    EXPECT_EQ(found.size(), 3u);
    EXPECT_EQ(sorted({found.begin(), found.begin() + 2}), (std::vector<std::string>{"all", "fr"}));
    // The join window's filter by the player's language, or by English, finds those that the list puts first.
    for (const auto& [language, speaking] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"fr", {"all", "fr"}}, {"de", {"all"}}, {"en", {"all", "en", "en"}}}) {
        std::vector<std::string> filtered;
        const Json list =
            bert.ask("gralbf", {{"filter", {{"language", language}, {"order_param", 0}}}})["alliance_list"];
        for (const Json& alliance : list) filtered.push_back(alliance["language"].asString());
        EXPECT_EQ(sorted(filtered), speaking) << language;
    }
}

// The search finds an alliance by its name or tag as a player types them: in small letters or capitals, and in either
// spelling of the same letters, as the search of lords does.
TEST_F(AllianceTest, TheSearchFindsAnAllianceWhateverTheCaseAndSpellingOfItsName) {
    Client& anna = logIn("anna");
    ASSERT_FALSE(refused(found(anna, "Caf\u00e9 Nord", "CFN")));
    Client& bert = logIn("bert");
    const auto tagsFound = [&](const std::string& keywords) {
        std::vector<std::string> tags;
        const Json reply = bert.ask("gal", {{"lang", "en"}, {"page", 0}, {"keywords", keywords}});
        for (const Json& alliance : reply["alliance_list"]) tags.push_back(alliance["short_name"].asString());
        EXPECT_EQ(reply["keywords"].asString(), keywords);
        return tags;
    };
    struct Case {
        const char* keywords;
        std::vector<std::string> tags;
    };
    for (const Case& test :
         {Case{"iron wardens", {"IRW"}}, Case{"IRON", {"IRW"}}, Case{"irw", {"IRW"}}, Case{"amb", {"AMB"}},
          Case{"cafe\u0301", {"CFN"}}, Case{"CAF\u00e9 n", {"CFN"}}, Case{"cfn", {"CFN"}}, Case{"Ironw", {}}}) {
        EXPECT_EQ(tagsFound(test.keywords), test.tags) << test.keywords;
    }
}

// "zh-CHS", "zh" and "cn" name one language, as the picker names them, and "zh-CHT", "zh-tw" and "zh-hk" another: a
// player whose game says one of them finds the alliances that declared another as his own, in the list and the filter.
TEST_F(AllianceTest, TheCodesOfOneLanguageListItsAlliancesAsTheirOwn) {
    struct Founded {
        const char* lord;
        const char* name;
        const char* tag;
        const char* language;
    };
    for (const Founded& founded :
         {Founded{"anna", "Jade Court", "JDC", "zh-CHS"}, Founded{"bert", "Red Gate", "RDG", "cn"},
          Founded{"carl", "Pearl Bay", "PRB", "zh-tw"}}) {
        Client& founder = logIn(founded.lord);
        ASSERT_FALSE(refused(founder.ask("ca", {{"alliance_name", founded.name},
                                                {"alliance_shortname", founded.tag},
                                                {"banner1", 1},
                                                {"banner2", 1},
                                                {"banner3", 1},
                                                {"language", founded.language}})));
    }
    Client& dora = logIn("dora");
    const auto tagsOf = [](const Json& list, size_t count) {
        std::vector<std::string> tags;
        for (size_t i = 0; i < count && i < list.size(); ++i) tags.push_back(list.at(i)["short_name"].asString());
        std::ranges::sort(tags);
        return tags;
    };
    struct Case {
        const char* device;
        std::vector<std::string> own;
    };
    for (const Case& test : {Case{"zh", {"JDC", "RDG"}}, Case{"zh-CHS", {"JDC", "RDG"}}, Case{"cn", {"JDC", "RDG"}},
                             Case{"zh-hk", {"PRB"}}}) {
        // The join screen's list, as it asks with the game's language, its own language's alliances first.
        const Json listed = dora.ask("gal", {{"lang", test.device}, {"page", 0}})["alliance_list"];
        ASSERT_EQ(listed.size(), 6u) << test.device;
        EXPECT_EQ(tagsOf(listed, test.own.size()), test.own) << test.device;
        // The recommendations filtered by the player's own language.
        const Json filtered =
            dora.ask("gralbf", {{"filter", {{"language", test.device}, {"order_param", 0}}}})["alliance_list"];
        EXPECT_EQ(tagsOf(filtered, filtered.size()), test.own) << test.device;
    }
}

namespace {

struct AllianceMemberListTest : AllianceTest {};

TEST_F(AllianceMemberListTest, AMemberWhoHidesHisPlaceIsNotPinnedButCanStillBeReached) {
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    const std::string id = found(anna, "Stone Keep", "STK")["alliance_info"]["id"].asString();
    bert.ask("ja", {{"alliance_id", id}});
    const Json village = stateOf(bert)["village"];
    const auto bertListed = [&] {
        const Json list = anna.ask("gaml", {{"alliance_id", id}})["alliance_member_list"];
        for (const Json& member : list)
            if (member["id"] == bert.uid) return member;
        return Json();
    };

    for (const int shown : {0, 1}) {
        bert.ask("setting", {{"alliance_member_pos", shown}});
        const Json listed = bertListed();
        EXPECT_EQ(listed["pos"].asInt(), shown);
        // His city stays the goal of reinforcements and resource help.
        EXPECT_EQ(listed["x"], village["x"]);
        EXPECT_EQ(listed["y"], village["y"]);
    }
}

// A member's online state, as he lets it be seen ("saos"): the list tells a viewer from whom he keeps it neither
// whether he plays nor since when not.
TEST_F(AllianceMemberListTest, AMemberWhoKeepsHisOnlineStateFromARankIsNotShownPlayingToIt) {
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    Client& carl = logIn("carl");
    Client& dora = logIn("dora");
    const std::string id = found(anna, "Stone Keep", "STK")["alliance_info"]["id"].asString();
    bert.ask("ja", {{"alliance_id", id}});
    carl.ask("ja", {{"alliance_id", id}});
    const auto bertSeenBy = [&](Client& viewer) {
        const Json list = viewer.ask("gaml", {{"alliance_id", id}})["alliance_member_list"];
        for (const Json& member : list)
            if (member["id"] == bert.uid) return member;
        return Json();
    };
    struct Case {
        int status;
        int carlsRank;
        bool carlSees, annaSees, doraSees;
    };
    for (const Case& shown : {Case{1, 1, false, true, false}, Case{1, 4, true, true, false},
                              Case{2, 4, false, true, false}, Case{0, 1, true, true, true}}) {
        const Json set = bert.ask("saos", {{"online_status", shown.status}});
        ASSERT_EQ(set["online_status"], shown.status) << set;
        anna.ask("mamp", {{"target_id", carl.uid}, {"privilege", shown.carlsRank}});
        for (const auto& [viewer, sees] :
             {std::pair<Client*, bool>{&carl, shown.carlSees}, {&anna, shown.annaSees}, {&dora, shown.doraSees}}) {
            const Json listed = bertSeenBy(*viewer);
            EXPECT_EQ(listed["online"], sees ? 1 : 0) << shown.status << " " << viewer->uid;
            EXPECT_EQ(listed["offline_time"].asInt() > 0, sees) << shown.status << " " << viewer->uid;
            EXPECT_EQ(listed["online_status"], shown.status);
        }
        // His own row shows him as he is, whatever he chose.
        EXPECT_EQ(bertSeenBy(bert)["online"], 1);
    }
}

TEST_F(AllianceMemberListTest, MembersCarryTheirFiguresAndNoOneGivesARankAtOrAboveTheirOwn) {
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    Client& carl = logIn("carl");
    const std::string id = found(anna, "Stone Keep", "STK")["alliance_info"]["id"].asString();
    ASSERT_FALSE(id.empty());
    bert.ask("ja", {{"alliance_id", id}});
    carl.ask("ja", {{"alliance_id", id}});

    const Json members = anna.ask("gaml", {{"alliance_id", id}})["alliance_member_list"];
    ASSERT_EQ(members.size(), 3u);
    for (const Json& member : members) {
        for (const char* key : {"online", "offline_time", "reinforce", "reinforce_max", "head", "kills", "power"})
            EXPECT_TRUE(member.has(key)) << key;
        EXPECT_FALSE(member.has("seen"));
        EXPECT_GE(member["reinforce_max"].asInt(), 1);
        if (member["id"] == anna.uid) EXPECT_EQ(member["online"].asInt(), 1);
        // Where the member's city stands, which the kingdom map pins.
        Client& lord = member["id"] == anna.uid ? anna : member["id"] == bert.uid ? bert : carl;
        const Json village = stateOf(lord)["village"];
        EXPECT_EQ(member["x"], village["x"]);
        EXPECT_EQ(member["y"], village["y"]);
        EXPECT_EQ(member["world_server_id"].asInt(), 1);
        EXPECT_EQ(member["pos"].asInt(), 1);
    }
    // A member who keeps his position from others is not pinned on their maps, though his caravans still find him.
    const auto bertsEntry = [&] {
        const Json list = anna.ask("gaml", {{"alliance_id", id}})["alliance_member_list"];
        return *list.find("id", bert.uid);
    };
    ASSERT_FALSE(refused(bert.ask("setting", {{"alliance_member_pos", 0}})));
    EXPECT_EQ(bertsEntry()["pos"].asInt(), 0);
    EXPECT_EQ(bertsEntry()["x"], stateOf(bert)["village"]["x"]);
    bert.ask("setting", {{"alliance_member_pos", 1}});
    EXPECT_EQ(bertsEntry()["pos"].asInt(), 1);

    anna.ask("mamp", {{"target_id", bert.uid}, {"privilege", 4}});
    // An officer of rank 4 may not make another one of rank 4, nor touch the leader's rank; the ranks stay.
    EXPECT_TRUE(refused(bert.ask("mamp", {{"target_id", carl.uid}, {"privilege", 4}})));
    EXPECT_TRUE(refused(bert.ask("mamp", {{"target_id", anna.uid}, {"privilege", 1}})));
    EXPECT_TRUE(refused(anna.ask("mamp", {{"target_id", carl.uid}, {"privilege", 5}})));
    EXPECT_EQ(bert.ask("mamp", {{"target_id", carl.uid}, {"privilege", 3}})["privilege"].asInt(), 3);
    const Json after = anna.ask("gaml", {{"alliance_id", id}});
    for (const Json& member : after["alliance_member_list"]) {
        const int64_t expected = member["id"] == anna.uid ? 5 : member["id"] == bert.uid ? 4 : 3;
        EXPECT_EQ(member["privilege"].asInt(), expected);
    }

    // The rank window confirms the rank already held as well: it is taken, and no news says that Carl was demoted.
    const size_t written = anna.ask("gan", {{"page", 0}})["news_list"].size();
    const Json same = anna.ask("mamp", {{"target_id", carl.uid}, {"privilege", 3}});
    EXPECT_FALSE(refused(same));
    EXPECT_EQ(same["privilege"].asInt(), 3);
    EXPECT_EQ(anna.ask("gan", {{"page", 0}})["news_list"].size(), written);
}

TEST_F(AllianceTest, AnInvitationOpensAClosedAllianceToTheLordItNamesOnly) {
    options.developedCities = true;
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    Client& cara = logIn("cara");
    const std::string id = found(anna, "Stone Keep", "STK")["alliance_info"]["id"].asString();
    anna.ask("as", {{"is_open", 0}});
    ASSERT_TRUE(anna.ask("iam", {{"target_uid", bert.uid}})["success"].asBool());
    ASSERT_TRUE(anna.ask("iam", {{"target_uid", cara.uid}})["success"].asBool());

    // Beside the letter that every new lord's mail holds, the one that the officer sent.
    const Json letters = bert.ask("galbbi", {{"page", 0}});
    ASSERT_EQ(letters["list"].size(), 2u);
    EXPECT_EQ(letters["item_count"].asInt(), 2);
    const Json* letter = letters["list"].find("alliance_id", id);
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ((*letter)["short_name"].asString(), "STK");
    const int64_t bertsLetter = (*letter)["letter_id"].asInt();
    const Json carasLetters = cara.ask("galbbi", {{"page", 0}})["list"];
    ASSERT_NE(carasLetters.find("alliance_id", id), nullptr);
    const int64_t carasLetter = (*carasLetters.find("alliance_id", id))["letter_id"].asInt();

    // Another lord's letter, or a made-up one, opens nothing, nor can it be refused.
    EXPECT_TRUE(refused(bert.ask("ja", {{"alliance_id", id}, {"from_invited_letter_id", carasLetter}})));
    EXPECT_TRUE(refused(bert.ask("ja", {{"alliance_id", id}, {"from_invited_letter_id", 999}})));
    EXPECT_EQ(bert.ask("rai", {{"alliance_id", id}, {"operating_letter_id", carasLetter}})["response_c"], 120023);

    // Cara refuses hers; bert accepts his, and has no letter left.
    EXPECT_EQ(cara.ask("rai", {{"alliance_id", id}, {"operating_letter_id", carasLetter}})["alliance_id"].asString(),
              id);
    EXPECT_EQ(cara.ask("galbbi", {{"page", 0}})["list"].find("alliance_id", id), nullptr);
    const Json joined = bert.ask("ja", {{"alliance_id", id}, {"from_invited_letter_id", bertsLetter}});
    EXPECT_EQ(joined["alliance_member_info"]["alliance_id"].asString(), id);
    // The officer's invitation is no letter of his mail: the reply names none for his game to take out of it.
    EXPECT_EQ(joined["from_invited_letter_id"].asInt(), 0);
    EXPECT_TRUE(bert.ask("galbbi", {{"page", 0}})["list"].empty());
}

TEST_F(AllianceTest, TheInvitationInANewLordsMailIsListedCountedAndTakenUpOrRefusedOnTheJoinScreen) {
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    const Json letters = anna.ask("galbbi", {{"page", 0}});
    ASSERT_EQ(letters["list"].size(), 1u);
    const Json wardens = letters["list"].at(0);
    EXPECT_EQ(wardens["name"], "Iron Wardens");
    const int64_t letterId = wardens["letter_id"].asInt();
    EXPECT_TRUE(stateOf(anna)["mail"]["letters"].has(std::to_string(letterId)));
    // The badge as the game holds it: each count as it was told last.
    const auto invitesCounted = [](const Client& lord) {
        Json counted;
        for (const Json& frame : lord.frames) {
            if (frame["cmd"] == "pmui" && frame["params"]["tips"].has("alliance_invite_nums"))
                counted = frame["params"]["tips"]["alliance_invite_nums"];
        }
        return counted;
    };
    EXPECT_EQ(invitesCounted(anna), 1);
    EXPECT_EQ(invitesCounted(bert), 1);

    // The Invited tab's Refuse and Join, with the letter's id as the list gave it.
    EXPECT_EQ(bert.ask("rai", {{"alliance_id", wardens["alliance_id"]},
                               {"operating_letter_id",
                                bert.ask("galbbi", {{"page", 0}})["list"].at(0)["letter_id"]}})["alliance_id"],
              wardens["alliance_id"]);
    // The refusal's reply finds his badge told.
    EXPECT_EQ(invitesCounted(bert), 0);
    EXPECT_TRUE(bert.ask("galbbi", {{"page", 0}})["list"].empty());
    const Json joined = anna.ask("ja", {{"alliance_id", wardens["alliance_id"]}, {"from_invited_letter_id", letterId}});
    EXPECT_EQ(joined["alliance_member_info"]["alliance_id"], wardens["alliance_id"]);
    EXPECT_EQ(joined["from_invited_letter_id"].asInt(), letterId);
    EXPECT_TRUE(anna.ask("galbbi", {{"page", 0}})["list"].empty());
    advance(0);
    EXPECT_EQ(invitesCounted(anna), 0);
}

}  // namespace

namespace {

using test::SandboxTest;

struct AllianceSettingsTest : SandboxTest {
    static bool refused(const Json& reply) { return reply["response_status"].asInt(200) != 200; }

    int64_t held(const Client& player, int32_t item) {
        int64_t count = 0;
        game().withPlayer(player.uid, [&](sandbox::Context& c) { count = sandbox::items::count(c, item); });
        return count;
    }

    /// The leader and a member of a new alliance, and its id.
    struct Founded {
        Client& anna;
        Client& bert;
        std::string id;
    };
    /// On developed cities, anna founds "Stone Keep" [STK] and bert joins it.
    Founded foundStoneKeep() {
        options.developedCities = true;
        Client& anna = logIn("anna");
        Client& bert = logIn("bert");
        const std::string id = anna.ask("ca", {{"alliance_name", "Stone Keep"},
                                               {"alliance_shortname", "STK"},
                                               {"language", "en"}})["alliance_info"]["id"]
                                   .asString();
        bert.ask("ja", {{"alliance_id", id}});
        return {anna, bert, id};
    }
};

constexpr int32_t kCharter = 1000080;

TEST_F(AllianceSettingsTest, ARenameChangesOnlyTheValuesGivenAndSpendsOneCharter) {
    const auto [anna, bert, id] = foundStoneKeep();
    buy(anna, kCharter, 2);

    // The tag alone: the name stays, one charter goes, and the profile tells that the tag was changed.
    EXPECT_EQ(anna.ask("gai", {{"alliance_id", id}})["alliance"]["modify_short_n"].asInt(), 0);
    EXPECT_TRUE(anna.ask("as", {{"name", ""}, {"short_name", "NEW"}})["flag"].asBool());
    Json shown = anna.ask("gai", {{"alliance_id", id}})["alliance"];
    EXPECT_EQ(shown["name"].asString(), "Stone Keep");
    EXPECT_EQ(shown["short_name"].asString(), "NEW");
    EXPECT_EQ(shown["modify_short_n"].asInt(), 1);
    EXPECT_EQ(held(anna, kCharter), 1);

    // A taken name, two empty values and a member who does not lead are refused, and nothing changes.
    EXPECT_TRUE(refused(anna.ask("as", {{"name", "Iron Wardens"}, {"short_name", ""}})));
    EXPECT_TRUE(refused(anna.ask("as", {{"name", ""}, {"short_name", ""}})));
    EXPECT_TRUE(refused(bert.ask("as", {{"name", "Bert Keep"}, {"short_name", ""}})));
    EXPECT_EQ(held(anna, kCharter), 1);
    EXPECT_EQ(anna.ask("gai", {{"alliance_id", id}})["alliance"]["name"].asString(), "Stone Keep");

    EXPECT_TRUE(anna.ask("as", {{"name", "Granite Hall"}, {"short_name", ""}})["flag"].asBool());
    shown = anna.ask("gai", {{"alliance_id", id}})["alliance"];
    EXPECT_EQ(shown["name"].asString(), "Granite Hall");
    EXPECT_EQ(shown["short_name"].asString(), "NEW");
    EXPECT_EQ(held(anna, kCharter), 0);
    EXPECT_TRUE(anna.ask("gai", {{"alliance_id", id}})["annual_alliance_rank"].isArray());
}

// The flag's confirmation buys the change with a charter, as a rename does: one held, or one bought at its price.
TEST_F(AllianceSettingsTest, ANewFlagSpendsOneCharterAndTheFlagThatItHasNone) {
    const auto [anna, bert, id] = foundStoneKeep();
    buy(anna, kCharter, 1);
    const Json flag{{"banner1", 4}, {"banner2", 5}, {"banner3", 6}};
    EXPECT_TRUE(anna.ask("as", flag)["flag"].asBool());
    const Json shown = anna.ask("gai", {{"alliance_id", id}})["alliance"];
    for (const char* part : {"banner1", "banner2", "banner3"}) EXPECT_EQ(shown[part], flag[part]) << part;
    EXPECT_EQ(held(anna, kCharter), 0);

    // The same flag again changes nothing and takes nothing; another one, without a charter, takes its price.
    const int64_t gold = resourceOf(anna, sandbox::city::kDiamonds);
    EXPECT_TRUE(anna.ask("as", flag)["flag"].asBool());
    EXPECT_EQ(resourceOf(anna, sandbox::city::kDiamonds), gold);
    EXPECT_TRUE(anna.ask("as", {{"banner1", 2}, {"banner2", 5}, {"banner3", 6}})["flag"].asBool());
    EXPECT_LT(resourceOf(anna, sandbox::city::kDiamonds), gold);
    EXPECT_EQ(held(anna, kCharter), 0);
    EXPECT_EQ(anna.ask("gai", {{"alliance_id", id}})["alliance"]["banner1"].asInt(), 2);
}

// The management menu offers each setting to the ranks of its row; the server takes it from the same ranks.
TEST_F(AllianceSettingsTest, AnOfficerWhomTheMenuOffersRecruitmentSwitchesItButNotTheFlagOrTheName) {
    const auto [anna, bert, id] = foundStoneKeep();
    EXPECT_TRUE(refused(bert.ask("as", {{"is_open", 0}})));
    anna.ask("mamp", {{"target_id", bert.uid}, {"privilege", 4}});
    EXPECT_TRUE(bert.ask("as", {{"is_open", 0}})["flag"].asBool());
    EXPECT_EQ(anna.ask("gai", {{"alliance_id", id}})["alliance"]["is_open"].asInt(), 0);
    EXPECT_TRUE(refused(bert.ask("as", {{"banner1", 3}})));
    EXPECT_TRUE(refused(bert.ask("as", {{"name", "Other Keep"}})));
}

TEST_F(AllianceSettingsTest, TheTextsAndTheLanguageAreOfficersWork) {
    const auto [anna, bert, id] = foundStoneKeep();
    EXPECT_TRUE(anna.ask("as", {{"announcement", "We hold the pass."}})["flag"].asBool());
    EXPECT_TRUE(anna.ask("as", {{"news_announcement", "Rally at dawn."}})["flag"].asBool());
    EXPECT_TRUE(anna.ask("as", {{"language", "de"}})["flag"].asBool());
    EXPECT_TRUE(refused(bert.ask("as", {{"language", "fr"}})));
    Json shown = bert.ask("gai", {{"alliance_id", id}})["alliance"];
    // A slogan that nobody has written is "", not missing.
    EXPECT_EQ(shown["slogan"], "");
    EXPECT_EQ(shown["announcement"].asString(), "We hold the pass.");
    EXPECT_EQ(shown["news_announcement"].asString(), "Rally at dawn.");
    EXPECT_EQ(shown["language"].asString(), "de");
    EXPECT_TRUE(anna.ask("as", {{"slogan", "Hold fast"}})["flag"].asBool());
    shown = bert.ask("gai", {{"alliance_id", id}})["alliance"];
    EXPECT_EQ(shown["slogan"].asString(), "Hold fast");
    // The leader's face, as her profile shows it.
    EXPECT_EQ(shown["leader_head"], anna.ask("gu", {{"target_id", anna.uid}})["head"]);
    EXPECT_EQ(shown["leader_custom_head"], "");
}

using test::RivalAlliancesTest;

TEST_F(RivalAlliancesTest, AGiftNamesItsGiverOnlyWhenHeLetsItShowHisName) {
    const auto newestGift = [&] { return bert.ask("gagiftl", {{"page", 0}})["list"].at(0); };
    // Until she turns it on, her gifts are a member's purchase, which names nobody, nor does its toast.
    anna.ask("ps", test::testStorePurchase(anna.uid, "TEST.unnamed", "voz.gold.5"));
    Json gift = newestGift();
    EXPECT_EQ(gift["sender_name"], "135187");
    EXPECT_EQ(gift["sender_uid"], "");
    EXPECT_EQ(bert.last("pmt")["params"]["nickname"], "135187");

    anna.ask("setting", {{"create_alliance_gift", 1}});
    anna.ask("ps", test::testStorePurchase(anna.uid, "TEST.named", "voz.gold.5"));
    gift = newestGift();
    EXPECT_EQ(gift["sender_name"], stateOf(anna)["user"]["nickname"]);
    EXPECT_EQ(bert.last("pmt")["params"]["nickname"], gift["sender_name"]);
}

// A member's gifts that he has yet to open are his alliance's: he who leaves it opens none of them for another. Those
// that he opened stay listed until he clears them.
TEST_F(RivalAlliancesTest, TheGiftsThatALordHadYetToOpenStayWithTheAllianceThatHeLeaves) {
    anna.ask("ps", test::testStorePurchase(anna.uid, "TEST.gifts", "voz.gold.5"));
    const Json waiting = bert.ask("gagiftl", {{"page", 0}});
    ASSERT_GE(waiting["list"].size(), 2u) << waiting;
    const Json first = waiting["list"].at(0);
    ASSERT_EQ(bert.ask("agr", {{"giftid", first["id"]}, {"batch_num", 0}})["gift_item"]["status"], 1);

    const std::string redHand = stateOf(carl)["user"]["alliance_id"].asString();
    const Json before = carl.ask("gai", {{"alliance_id", redHand}})["alliance"];
    ASSERT_EQ(bert.ask("qa")["flag"], true);
    ASSERT_EQ(bert.ask("ja", {{"alliance_id", redHand}})["alliance_member_info"]["alliance_id"], redHand);
    const Json listed = bert.ask("gagiftl", {{"page", 0}});
    EXPECT_EQ(listed["list"].size(), 1u) << listed;
    ASSERT_FALSE(listed["list"].empty());
    EXPECT_EQ(listed["list"].at(0)["id"], first["id"]);
    EXPECT_EQ(listed["batch_num"], 0);
    // His badge, as it was last told, counts none.
    Json badge;
    for (const Json& frame : bert.frames) {
        if (frame["params"]["tips"].has("alliance_gift_nums")) badge = frame["params"]["tips"]["alliance_gift_nums"];
    }
    EXPECT_EQ(badge, 0);
    EXPECT_EQ(bert.ask("agr", {{"giftid", 0}, {"batch_num", 1}})["response_c"], 120012);
    const Json after = carl.ask("gai", {{"alliance_id", redHand}})["alliance"];
    EXPECT_EQ(after["gift_exp"], before["gift_exp"]);
    EXPECT_EQ(after["points"], before["points"]);
}

TEST_F(RivalAlliancesTest, AGiftLevelThatOpenedGiftsRaiseReachesEveryMembersHomeAtOnce) {
    // Two dear packs of Anna's bring Bert two golden gifts, and the four levels of her purchase score that each
    // passes a wooden gift a level; opened, two batches of five, they raise the gift level of Stone Keep. She lets
    // her gifts name her.
    anna.ask("setting", {{"create_alliance_gift", 1}});
    for (const char* order : {"TEST.gift1", "TEST.gift2"})
        anna.ask("ps", test::testStorePurchase(anna.uid, order, "voz.gold.5"));
    EXPECT_EQ(anna.last("ppsr")["alliance_gift"].at(0)["gift_nums"], 4);
    EXPECT_EQ(bert.last("pmui")["tips"]["alliance_gift_nums"], 2 + 8);
    const Json before = anna.ask("gai", {{"alliance_id", anna.last("pai")["alliance_info"]["id"]}})["alliance"];
    // The gifts name their sender as she is called now.
    rename(anna, "Annika");
    EXPECT_EQ(bert.ask("gagiftl", {{"page", 0}})["list"].at(0)["sender_name"], "Annika");
    bert.ask("agr", {{"giftid", 0}, {"batch_num", 1}});
    EXPECT_EQ(bert.last("pmui")["tips"]["alliance_gift_nums"], 5);
    const Json opened = bert.ask("agr", {{"giftid", 0}, {"batch_num", 1}});
    ASSERT_GT(opened["alliance_gift_level"].asInt(), before["gift_level"].asInt()) << opened;
    // He hears of the gifts left and of the alliance; she, who opened nothing, of the new level, and her main
    // screen, which her alliance's home is refreshed by, after it.
    EXPECT_EQ(bert.last("pmui")["tips"]["alliance_gift_nums"], 0);
    EXPECT_EQ(bert.last("pai")["alliance_info"]["gift_level"], opened["alliance_gift_level"]);
    EXPECT_EQ(bert.last("pai")["alliance_info"]["gift_exp"], opened["alliance_gift_exp"]);
    EXPECT_EQ(bert.ask("gas", {{"alliance_id", before["id"]}})["statistics"]["opened_gift"], 10);
    EXPECT_EQ(anna.last("pai")["alliance_info"]["gift_level"], opened["alliance_gift_level"]);
    const std::vector<std::string> heard = anna.names();
    EXPECT_EQ(heard.back(), "pmui");
    EXPECT_EQ(heard[heard.size() - 2], "pai");
}

/// Three lords of one alliance whose troops are out for it: in its rallies and in each other's cities.
struct AllianceTroopsTest : SandboxTest {
    bool developed = options.developedCities = true;
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    Client& carl = logIn("carl");

    void SetUp() override {
        const Json made = anna.ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}});
        ASSERT_FALSE(refused(made)) << made;
        for (Client* lord : {&bert, &carl})
            ASSERT_FALSE(refused(lord->ask("ja", {{"alliance_id", made["alliance_info"]["id"]}})));
    }

    static bool refused(const Json& reply) { return reply["response_status"] == sandbox::status::kLogicError; }

    sandbox::world::Place cityOf(const Client& client) {
        sandbox::world::Place place;
        game().withPlayer(client.uid, [&](sandbox::Context& c) { place = sandbox::world::cityOf(c); });
        return place;
    }
    /// The city of a lord of no alliance.
    sandbox::world::Place rivalCity() {
        sandbox::world::Place found;
        game().withPlayer(anna.uid, [&](sandbox::Context& c) {
            for (const std::string& uid : c.getPlayerIds()) {
                sandbox::Context other = c.as(uid);
                const sandbox::world::Place city = sandbox::world::cityOf(other);
                if (found.serverId == 0 && sandbox::alliance::allianceOf(other).empty() &&
                    sandbox::world::exists(city) && city.serverId == sandbox::kServerId)
                    found = city;
            }
        });
        return found;
    }
    /// The lord calls a rally on a rival's city (16) from one of his slots, which `member` joins from one of his (15):
    /// the war's id.
    Json rallyWith(Client& leader, size_t leaderSlot, Client& member, size_t slot) {
        const Json called = march(leader, rivalCity(), 16, 50, leaderSlot, {{"rally_time_index", 4}});
        EXPECT_FALSE(refused(called)) << called;
        const Json joined = march(member, cityOf(leader), 15, 50, slot, {{"warid", called["warid"]}});
        EXPECT_FALSE(refused(joined)) << joined;
        return called["warid"];
    }
    /// Fifty militia of `from` that stand in the city of `host` (21): the march's slot id.
    Json stationWith(Client& from, Client& host, size_t slot) {
        const Json sent = march(from, cityOf(host), 11, 50, slot);
        EXPECT_FALSE(refused(sent)) << sent;
        advance(sent["endtime"].asInt() - sent["starttime"].asInt());
        EXPECT_EQ(marchOf(from, sent["id"])["march_type"], 21);
        return sent["id"];
    }
    Json warsOf(Client& lord) { return lord.ask("gawl", {{"war_tag", 0}, {"page", 0}})["alliance_war_list"]; }
};

// A lord who leaves, or is removed, takes his troops out of the rallies and cities of his former allies, and theirs go
// home from his city: none fights for an alliance that is not his, nor is kept in a city that is no ally's.
TEST_F(AllianceTroopsTest, ALordWhoLeavesTakesHisTroopsHomeFromHisFormerAlliesAndTheirsFromHim) {
    const Json warId = rallyWith(anna, 0, bert, 0);
    const Json bertsInAnnas = stationWith(bert, anna, 1);
    const Json carlsInBerts = stationWith(carl, bert, 0);
    ASSERT_EQ(anna.ask("oe")["reinforcement"], 50);

    ASSERT_FALSE(refused(bert.ask("qa")));
    // His march to the rally turns home (20), and the rally goes on without him.
    EXPECT_EQ(marchOf(bert, slot(bert, 0))["march_type"], 20);
    EXPECT_EQ(marchOf(bert, slot(bert, 0))["warid"], 0);
    ASSERT_EQ(warsOf(anna).size(), 1u);
    EXPECT_EQ(warsOf(anna).at(0)["member"], 0);
    EXPECT_EQ(anna.last("paw")["war_data"]["member"], 0);
    // His troops leave anna's city, and carl's leave his (12), with the report that they are back.
    EXPECT_EQ(marchOf(bert, bertsInAnnas)["march_type"], 12);
    EXPECT_EQ(marchOf(carl, carlsInBerts)["march_type"], 12);
    EXPECT_EQ(anna.ask("oe")["reinforcement"], 0);
    EXPECT_EQ(bert.ask("oe")["reinforcement"], 0);

    // The rally that a removed member leads is called off: his allies' troops go home, and it is listed no more.
    const Json leadersWar = rallyWith(carl, 1, anna, 1);
    ASSERT_EQ(warsOf(anna).size(), 2u);
    const Json kicked = anna.ask("akm", {{"target_id", carl.uid}});
    ASSERT_FALSE(refused(kicked)) << kicked;
    EXPECT_EQ(marchOf(carl, slot(carl, 1))["status"], 0);
    EXPECT_EQ(marchOf(anna, slot(anna, 1))["march_type"], 20);
    ASSERT_EQ(warsOf(anna).size(), 1u);
    EXPECT_EQ(warsOf(anna).at(0)["id"], warId);
    EXPECT_EQ(warsOf(carl).size(), 0u);
    EXPECT_NE(leadersWar, warId);
    EXPECT_EQ(anna.last("paw")["operation"], "DEL");

    // An alliance dismissed takes its last rally with it.
    ASSERT_FALSE(refused(anna.ask("ad")));
    EXPECT_EQ(marchOf(anna, slot(anna, 0))["status"], 0);
}

// The war list that a member's game holds, kept by "paw" after its last "gawl": a lord who is out of the alliance holds
// none of its wars, whether he was in their rallies or not, whoever removed him.
TEST_F(AllianceTroopsTest, ALordOutOfTheAllianceIsToldThatItsWarsAreGoneFromHisList) {
    std::map<std::string, std::set<int64_t>> held;
    const auto listed = [&](Client& lord) {
        std::set<int64_t>& ids = held[lord.uid];
        ids.clear();
        for (const Json& war : warsOf(lord)) ids.insert(war["id"].asInt());
        lord.frames.clear();
    };
    const auto heldBy = [&](Client& lord) {
        std::set<int64_t>& ids = held[lord.uid];
        for (const Json& frame : lord.frames) {
            if (frame["cmd"] != "paw") continue;
            const Json& push = frame["params"];
            if (push["operation"] == "DEL") ids.erase(push["war_id"].asInt());
            if (push["operation"] == "ADD") ids.insert(push["war_id"].asInt());
        }
        lord.frames.clear();
        return ids;
    };
    // Anna's rally, which Carl joins, and Carl's, which Bert joins.
    const Json annasWar = rallyWith(anna, 0, carl, 0);
    const Json carlsWar = rallyWith(carl, 1, bert, 0);
    for (Client* lord : {&anna, &bert, &carl}) {
        listed(*lord);
        ASSERT_EQ(held[lord->uid].size(), 2u);
    }
    // Removed, Bert holds neither; Anna and Carl still hold both.
    ASSERT_FALSE(refused(anna.ask("akm", {{"target_id", bert.uid}})));
    EXPECT_EQ(heldBy(bert), std::set<int64_t>{});
    EXPECT_EQ(heldBy(anna).size(), 2u);
    // Carl quits: his rally is called off for Anna, and he holds neither.
    ASSERT_FALSE(refused(carl.ask("qa")));
    EXPECT_EQ(heldBy(carl), std::set<int64_t>{});
    EXPECT_EQ(heldBy(anna), std::set<int64_t>{annasWar.asInt()});
    // Bert joins again, and the alliance is dismissed: none of its members holds its last rally.
    ASSERT_FALSE(refused(bert.ask("ja", {{"alliance_id", stateOf(anna)["user"]["alliance_id"]}})));
    listed(bert);
    ASSERT_EQ(held[bert.uid], std::set<int64_t>{annasWar.asInt()});
    ASSERT_FALSE(refused(anna.ask("ad")));
    EXPECT_EQ(heldBy(bert), std::set<int64_t>{});
    EXPECT_EQ(heldBy(anna), std::set<int64_t>{});
    EXPECT_NE(carlsWar, annasWar);
}

// The troops that hold a place for the alliance go home when their lord is no longer of it: the northern tower, which
// Anna takes for Stone Keep and Bert reinforces, as the wonder's window sends its marches.
TEST_F(RivalAlliancesTest, TroopsThatHoldAPlaceForTheAllianceGoHomeWhenTheirLordLeavesIt) {
    constexpr int32_t kAttack = 67;
    constexpr int32_t kOccupying = 73;
    constexpr int32_t kReinforce = 74;
    constexpr int32_t kStationed = 75;
    const sandbox::world::Place tower{256, 412, sandbox::kServerId};
    const auto arrive = [&](const Json& sent) { advance(sent["endtime"].asInt() - sent["starttime"].asInt()); };
    const auto troopsThere = [&] {
        return anna.ask("gmtd", {{"x", tower.x}, {"y", tower.y}, {"server_id", tower.serverId}})["map_data"]
            .at(0)["kingdom_troops"]
            .size();
    };
    const Json taken = march(anna, tower, kAttack, 500);
    ASSERT_EQ(taken["response_status"].asInt(200), 200) << taken;
    arrive(taken);
    ASSERT_EQ(marchOf(anna, taken["id"])["march_type"], kOccupying);
    const Json help = march(bert, tower, kReinforce, 300);
    ASSERT_EQ(help["response_status"].asInt(200), 200) << help;
    arrive(help);
    ASSERT_EQ(marchOf(bert, help["id"])["march_type"], kStationed);
    ASSERT_EQ(troopsThere(), 2u);

    // Bert leaves Stone Keep: his troops come home (76), and Anna's still hold the tower.
    ASSERT_EQ(bert.ask("qa")["flag"], true);
    EXPECT_EQ(marchOf(bert, help["id"])["march_type"], 76);
    EXPECT_EQ(troopsThere(), 1u);
    EXPECT_EQ(marchOf(anna, taken["id"])["march_type"], kOccupying);
    // Stone Keep dismissed, hers come home too (72).
    ASSERT_EQ(anna.ask("ad")["flag"], true);
    EXPECT_EQ(marchOf(anna, taken["id"])["march_type"], 72);
    EXPECT_EQ(troopsThere(), 0u);
}

}  // namespace
