// Research, skills and the profile, made by the real client to the real sandbox.

#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/Lord/LordDataManager.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/FeatureManager.h"
#include "Classes/Logic/Lord/LordRequests.h"
#include "Engine/Core/Clock.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Server.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Game/RequestCases.h"
#include "Tests/Game/TestGame.h"

namespace {

constexpr int32_t kConstruction = 400100;
constexpr int32_t kBuilderSkill = 500001;

// Gives the first queue in the map's order, or null while the client knows of none, as before a
// login.
std::shared_ptr<ResearchQueue> firstResearchQueue() {
    const auto& queues = BuildingDataManager::getInstance()->getResearchQueues();
    return queues.empty() ? nullptr : queues.begin()->second;
}
int32_t researchQueueId() {
    const auto queue = firstResearchQueue();
    // Without a queue the id is 0, so a request built from it still goes out and the sandbox has
    // to judge it.
    return queue ? queue->getId() : 0;
}
// An unknown technology and one at level 0 look the same here.
int32_t levelOf(int32_t techId) {
    const auto tech = GameUser::getInstance()->getTechData(techId);
    return tech ? tech->getLevel() : 0;
}

void giveEverything(sandbox::Server& server) { test::giveEveryResource(server, 1'000'000); }

// Runs before "rc" is sent, because the sandbox refuses to complete a research whose time is not
// over.
void makeResearchDue(sandbox::Server& server) { test::waitForJobs(server, "research_queue"); }

// In this order, on the developed city: each leaves what the next needs.
const test::RequestCases kLordRequests({
    {"r", [] { lord::doResearch(kConstruction, researchQueueId()); }, giveEverything},
    {"rc", [] { lord::doResearchComplete(kConstruction, researchQueueId()); }, makeResearchDue},
    {"ri", [] { lord::doResearchImmediate(kConstruction); }},
    {"cr",
     [] {
         // A cancel needs a running research, so this case starts one first. Both requests leave
         // before either is answered, and the sandbox takes them in order.
         lord::doResearch(kConstruction, researchQueueId());
         lord::doCancelResearch(researchQueueId());
     }},
    {"lsp", [] { lord::doLearnSkillPoint(kBuilderSkill, 1); }},
    {"plsp", [] { lord::doLearnPreSetSkillPoint(kBuilderSkill, 1, 1); }},
    {"rsp", [] { lord::doResetSkillPoint(0, false); }},
    {"mun", [] { lord::doModifyUserName("Lady Ines", false); }},
    {"mhn", [] { lord::doModifyHeroName("Maren", false); }},
    {"muhl", [] { lord::doModifyUserHeadlines("Sworn to the river"); }},
    {"muh", [] { lord::doModifyUserHead(2, false); },
     [](sandbox::Server& server) {
         // Sets head 1 on the sandbox first, so the client's request for head 2 asks for a real
         // change.
         server.askAs(test::playerOf(server), "muh", {{"head", 1}, {"use_item", false}});
     }},
    {"mhh", [] { lord::doModifyHeroHead(3, false); }},
    {"cn", [] { lord::doCheckUserName("Lady Ines"); }},
    {"gir", [] { lord::doGetImageResources(); }},
});

struct LordJourneyTest : test::EngineTest {
    LordJourneyTest() {
        game.login();
        // The resources are given on the sandbox after the login, and settle() then lets the
        // client learn of them before a test spends any.
        giveEverything(game.server());
        game.settle();
        posted.start();
    }

    test::TestGame game{true};
    test::PostRecorder posted;
};

TEST_F(LordJourneyTest, ResearchStartsSpeedsUpFinishesAndStays) {
    ASSERT_NE(firstResearchQueue(), nullptr);
    EXPECT_TRUE(firstResearchQueue()->isIdle());
    EXPECT_EQ(levelOf(kConstruction), 0);

    lord::doResearch(kConstruction, researchQueueId());
    game.settle();
    EXPECT_TRUE(firstResearchQueue()->isBusy());
    EXPECT_EQ(firstResearchQueue()->getTechId(), kConstruction);
    // Kept in milliseconds; the later steps compute from it when the research is due.
    const int64_t end = firstResearchQueue()->getEndTime();

    // An item's ten seconds, as the items' feature spends them: the client learns the new end.
    EXPECT_TRUE(game.server().operate("speed up", {{"queue", researchQueueId()}, {"seconds", 10}})["sped_up"].asBool());
    game.settle();
    // Ten seconds are 10'000 milliseconds off the end time.
    EXPECT_EQ(firstResearchQueue()->getEndTime(), end - 10'000);

    // Too early: refused, and the queue is busy again.
    lord::doResearchComplete(kConstruction, researchQueueId());
    // Before any answer, the client already shows the queue as idle; the refusal that settle()
    // brings in makes it busy again.
    EXPECT_TRUE(firstResearchQueue()->isIdle());
    game.settle();
    EXPECT_TRUE(firstResearchQueue()->isBusy());

    // When the countdown ends.
    engine::Clock::advance(end - 10'000 - engine::Clock::nowMs());
    // The clock now stands at the shortened end, so the same request that was refused above is
    // accepted.
    lord::doResearchComplete(kConstruction, researchQueueId());
    game.settle();
    EXPECT_TRUE(firstResearchQueue()->isIdle());
    EXPECT_EQ(levelOf(kConstruction), 1);

    lord::doResearchImmediate(kConstruction);
    game.settle();
    // Finishing at once raises the level by one from the 1 just reached.
    EXPECT_EQ(levelOf(kConstruction), 2);

    // A new login has to bring the level back from what the sandbox kept.
    game.restart();
    game.login();
    EXPECT_EQ(levelOf(kConstruction), 2);
    EXPECT_TRUE(firstResearchQueue()->isIdle());
}

TEST_F(LordJourneyTest, TheProfileAndTheHeroChangeOnBothSides) {
    // A copy of the id, still usable for the second request after the restart.
    const std::string uid = GameUser::getInstance()->getId();
    // Asks for the player's own profile, which fills the LordInfo that the head checks below
    // dereference.
    sendRequest("gu", {{"target_id", uid}});
    game.settle();
    ASSERT_NE(GameUser::getInstance()->getLordInfo(), nullptr);

    lord::doModifyUserName("Lady Ines", false);
    lord::doModifyUserHead(10000002, false);
    lord::doModifyHeroName("Maren", false);
    // The second argument is a number of points: 2 takes the skill from 0 to level 2 in one
    // request.
    lord::doLearnSkillPoint(kBuilderSkill, 2);
    game.settle();
    EXPECT_EQ(GameUser::getInstance()->getUserName(), "Lady Ines");
    EXPECT_EQ(GameUser::getInstance()->getLordInfo()->getHead(), 10000002);
    // The icon comes from the head's id: 10000002 gives "player_2.png".
    EXPECT_EQ(LordInfo::getLordIcon(GameUser::getInstance()->getLordInfo()->getHead()), "player_2.png");
    const auto hero = GameUser::getInstance()->getGeneral();
    EXPECT_EQ(hero->getName(), "Maren");
    EXPECT_EQ(hero->getSkillData(kBuilderSkill)->getLevel(), 2);
    EXPECT_NE(LordDataManager::getInstance()->getPreSetData(1), nullptr);

    game.restart();
    game.login();
    // The profile is asked for again, as it was after the first login.
    sendRequest("gu", {{"target_id", uid}});
    game.settle();
    EXPECT_EQ(GameUser::getInstance()->getUserName(), "Lady Ines");
    EXPECT_EQ(GameUser::getInstance()->getGeneral()->getSkillData(kBuilderSkill)->getLevel(), 2);
    EXPECT_EQ(GameUser::getInstance()->getGeneral()->getName(), "Maren");
}

}  // namespace
