#include "Sandbox/Features/Mail.h"
#include "Sandbox/Features/MailReports.h"
#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

using namespace sandbox;

constexpr int32_t kIronBoarLevel6 = 400206;

/// A hunt's report as the march files it: the lord's side with one troop type, and the monster.
Json huntReport(const std::string& uid, int32_t draMonster) {
    return {{"type", mail::kBattleReport},
            {"subtype", 24},
            {"params",
             {{"monster_id", kIronBoarLevel6},
              {"dra_monster", draMonster},
              {"defense_server_id", 1},
              {"contents",
               {{"att",
                 {{"uid", uid},
                  {"name", "Anna"},
                  {"soldiers", {{"200101", {{"kills", 3}, {"losses", 2}, {"wounded", 1}, {"survive", 7}}}}}}},
                {"def", Json::object()}}}}}};
}

TEST_F(SandboxTest, AHuntGivesTheLordWhoWentItsExperienceAndItsDetailAnswersFromTheReport) {
    Client& anna = logIn("anna");
    struct Case {
        bool lordWent;
        int32_t draMonster;
        int64_t experience;
        size_t sides;
    };
    for (const Case& hunt : {Case{true, 1, 300, 1}, Case{false, 0, 0, 2}}) {
        Json report;
        int64_t mailId = 0;
        int64_t before = 0;
        int64_t after = 0;
        game().withPlayer(anna.uid, [&](Context& c) {
            c.player["general"].merge({{"exp", 100}, {"exp_max", 10000}});
            before = c.player["general"]["exp"].asInt();
            report = reports::completed(c, huntReport(anna.uid, hunt.draMonster), {{"general", hunt.lordWent}});
            after = c.player["general"]["exp"].asInt();
            mailId = mail::send(c, report);
        });
        const Json& params = report["params"];
        EXPECT_EQ(params["exp"].asInt(), hunt.experience);
        EXPECT_EQ(after - before, hunt.experience);
        EXPECT_EQ(params["contents"]["att"]["general"].asBool(), hunt.lordWent);
        EXPECT_EQ(params["monster_cfg"]["id"].asInt(), kIronBoarLevel6);
        EXPECT_EQ(params["battle_locale_sid"].asInt(), 1);

        // The detail lists the sides of the stored report; a hunt of the newer kind only the lord's.
        const Json detail = anna.ask("gbd", {{"mail_id", mailId}, {"page", 0}, {"target", anna.uid}});
        ASSERT_EQ(detail["detail_list"].size(), hunt.sides) << detail;
        const Json& own = detail["detail_list"].at(0);
        EXPECT_EQ(own["r"].asInt(), 1);
        EXPECT_EQ(own["uid"].asString(), anna.uid);
        EXPECT_EQ(own["kill_soldier"].asInt(), 3);
        EXPECT_EQ(own["t"].at(0), Json::array({200101, 3, 2, 1, 7}));
        // The client never sees the detail inside the mail.
        const Json shown = anna.ask("gld", {{"letter_id", mailId}});
        EXPECT_FALSE(shown.has("details"));
    }
}

TEST_F(SandboxTest, TheLordGainsNoMoreThanTheTopOfALockedLevel) {
    Client& anna = logIn("anna");
    game().withPlayer(anna.uid, [&](Context& c) {
        c.player["general"].merge({{"exp", 9900}, {"exp_max", 10000}});
        const Json report = reports::completed(c, huntReport(anna.uid, 1), {{"general", true}});
        EXPECT_EQ(report["params"]["exp"].asInt(), 100);
        EXPECT_EQ(c.player["general"]["exp"].asInt(), 10000);
    });
}

}  // namespace
}  // namespace test
