#include "Sandbox/Features/City.h"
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
        // A new lord's hero is far enough from the top of his level.
        const int64_t before = stateOf(anna)["general"]["exp"].asInt();
        const Json filed =
            operate(anna, "file report",
                    {{"report", huntReport(anna.uid, hunt.draMonster)}, {"march", {{"general", hunt.lordWent}}}});
        const int64_t after = stateOf(anna)["general"]["exp"].asInt();
        const int64_t mailId = filed["mail_id"].asInt();
        const Json& params = filed["report"]["params"];
        EXPECT_EQ(params["exp"].asInt(), hunt.experience);
        EXPECT_EQ(after - before, hunt.experience);
        EXPECT_EQ(params["contents"]["att"]["general"].asBool(), hunt.lordWent);
        // The hero who went is named as the lord named him, not by the lord's name.
        if (hunt.lordWent)
            EXPECT_EQ(params["contents"]["att"]["hero_name"], stateOf(anna)["general"]["hero_name"].asString());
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
    // Four items of a hundred experience bring the hero fifty short of the top of his first level.
    constexpr int32_t kHundredExperience = 1040500;
    giveResource(anna, city::kDiamonds, 40);
    ASSERT_EQ(anna.ask("bi", {{"item_id", kHundredExperience}, {"item_nums", 4}, {"use", true}})["item_nums"], 4);
    const Json hero = stateOf(anna)["general"];
    ASSERT_EQ(hero["level"], 1);
    ASSERT_LT(hero["exp_max"].asInt() - hero["exp"].asInt(), 300);
    const Json filed =
        operate(anna, "file report", {{"report", huntReport(anna.uid, 1)}, {"march", {{"general", true}}}});
    EXPECT_EQ(filed["report"]["params"]["exp"].asInt(), hero["exp_max"].asInt() - hero["exp"].asInt());
    EXPECT_EQ(stateOf(anna)["general"]["exp"], hero["exp_max"]);
}

}  // namespace
}  // namespace test
