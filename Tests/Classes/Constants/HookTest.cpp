/*
 * Checks the hooks through which lower code calls functions that higher code supplies at run time.
 * One test takes a hook of its own from unprovided to provided and back again. The other goes
 * through lists of the program's hooks and expects each of them to have a provider, although the
 * test itself provides none.
 */
#include "Classes/Config/MoreConfig.h"
#include "Classes/Config/PlayerFacts.h"
#include "Classes/Constants/Hook.h"
#include "Classes/Data/LogicCalls.h"
#include "Classes/Plugin/GameCalls.h"
#include "Tests/Game/GameTest.h"

namespace {

using HookTest = test::EngineTest;

struct UnprovidedCount : Hook<UnprovidedCount, int32_t(const std::string& name)> {};

TEST_F(HookTest, ACallReachesWhatTheHigherFloorProvided) {
    EXPECT_FALSE(UnprovidedCount::isProvided());
    // A call without a provider does not fail: it reports a fault and returns the default of its
    // result type, here 0.
    EXPECT_EQ(UnprovidedCount::call("wood"), 0);
    expectFault("Nothing provides the hook");

    // provide returns the function it replaces, which is empty the first time and so converts to
    // false.
    EXPECT_FALSE(UnprovidedCount::provide([](const std::string& name) { return static_cast<int32_t>(name.size()); }));
    EXPECT_EQ(UnprovidedCount::call("wood"), 4);
    // Providing null removes the function and hands it back. It can still be called, and the hook
    // is left unprovided as it was at the start.
    const auto previous = UnprovidedCount::provide(nullptr);
    ASSERT_TRUE(previous);
    EXPECT_EQ(previous("stone"), 5);
    EXPECT_FALSE(UnprovidedCount::isProvided());
}

template <class... Hooks>
std::vector<std::string> unprovided() {
    // The fold below visits the hooks in the order given and collects the type names of those
    // without a provider, so a failure says which ones are missing. Its void() is there because
    // both branches of the conditional must have the same type, and push_back returns void.
    std::vector<std::string> missing;
    ((Hooks::isProvided() ? void() : missing.push_back(typeid(Hooks).name())), ...);
    return missing;
}

TEST_F(HookTest, EveryHookOfTheLowerFloorsIsProvidedAsTheLibraryLoads) {
    using namespace player;
    // The outer parentheses keep the macro from taking the commas between the template arguments
    // as its own.
    EXPECT_THAT((unprovided<HighestBuildingLevel, FirstBuildingLevel, HasBuilding, PlotBuilt, TrainingMax,
                            TrapTrainingMax, AvatarUnlocked, City, KilledMonsterLevel, HeldItems, HeldResource,
                            FreeSpeedUpSeconds, LargestPurchase, ScienceLevel, player::LordLevel, OwnedMaterials,
                            ForgeBusy, Beast, Effect, RunningCityBuffs, AllianceRank, YearRank, ProvisionOpen, TestMode,
                            EventOfGroup, player::Tutorial, TriggerMarks, LocalTriggerTimes, ForcedStepShowing,
                            BlogLastOpened, SheetSeen, MarkSheetSeen, ChosenLanguage, MoreEntrySelected>()),
                testing::IsEmpty());
    EXPECT_THAT((unprovided<logic::BattleServerList, logic::WonderList, logic::AddBookmark, logic::UpdateBookmark,
                            logic::RemoveBookmark, logic::WorldSearch, logic::MailsOfType, logic::ShowMyPosition,
                            logic::CanUpgrade>()),
                testing::IsEmpty());
    using namespace facade;
    EXPECT_THAT((unprovided<PlayerId, PlayerName, PlayerServerId, Standing, TextOf, OpenFeatureNumbers,
                            EnvironmentSetting, KeepAdid, KeepIdfa, KeepPushToken, KeepAttribution, PurchaseStarted,
                            FacebookProfile, FacebookInviteSent, FacebookRequests, UserValueMap, KeepUserValueMap>()),
                testing::IsEmpty());
}

}  // namespace
