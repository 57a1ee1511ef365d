// The forge's requests, made by the real client to the real sandbox.

#include "Classes/Config/ConfigEffects.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Engine/Core/Clock.h"
#include "Sandbox/Context.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Effects.h"
#include "Sandbox/Server.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Game/RequestCases.h"
#include "Tests/Game/TestGame.h"

namespace {

using sandbox::Context;

constexpr int32_t kEquipmentRequestsSword = 320001;
constexpr int32_t kWhiteSteel = 300020;
constexpr int32_t kWhiteLeather = 300010;
constexpr int32_t kRuby = 310020;
constexpr int32_t kStarCore = 330001;
constexpr int32_t kEmberShard = 340001;
constexpr int32_t kFormula = 1;
constexpr int32_t kPreset = 1;
constexpr int32_t kPresetChange = 1000211;
/// Where the sword is worn.
constexpr int32_t kWeaponPosition = 5;
constexpr int32_t kEquipmentRequestsMarchSize = 2040;

EquipmentManager& equipment() { return *EquipmentManager::getInstance(); }
EquipmentDataManager& equipmentStore() { return *EquipmentDataManager::getInstance(); }

const ChosenMaterials kSwordMaterials{{kWhiteSteel, 2}, {kWhiteLeather, 1}};

/// The record id of the player's stack of a gem, as the game names the gem it sets in a socket; 0 without one.
int32_t gemStack(int32_t gemId) {
    const auto stack = equipmentStore().getGemData(gemId);
    return stack ? stack->getId() : 0;
}

/// The first and the last piece that the player owns.
int32_t firstPiece() {
    return equipmentStore().getEquipmentDatas().empty() ? 0 : equipmentStore().getEquipmentDatas().begin()->first;
}
int32_t lastPiece() {
    return equipmentStore().getEquipmentDatas().empty() ? 0 : equipmentStore().getEquipmentDatas().rbegin()->first;
}

/// Lets the forge's job be due, as waiting for it does.
void makeForgeDue(sandbox::Server& server) { test::waitForJobs(server, sandbox::city::kForgeQueues); }

/// A preset's filled place changes for the preset change item.
void holdPresetChange(sandbox::Server& server) { test::giveItems(server, kPresetChange, 1); }

/// The record id of the stack that the last arrangement filled: the client names a stack so when it composes.
int32_t& heldStack() {
    static int32_t record = 0;
    return record;
}

/// Enough of a stack to compose it.
void holdMany(sandbox::Server& server, const char* kind, int32_t id) {
    server.operate("give to forge", {{"id", id}, {"count", 8}});
    server.withPlayer(
        [&](Context& c) { heldStack() = static_cast<int32_t>(c.player["forge"][kind][id]["id"].asInt()); });
}

/// Cores need a lord of their level.
void raiseLord(sandbox::Server& server) {
    constexpr int64_t kLevel = 20;
    int64_t level = 0;
    server.withPlayer([&](Context& c) { level = c.player["general"]["level"].asInt(); });
    if (level < kLevel) server.operate("give hero experience", {{"amount", 1'000'000'000}});
}

// In this order, on the developed city: each leaves what the next needs.
const test::RequestCases kEquipmentRequests({
    {"ob", [] { equipment().doGetEquipmentData(); }},
    {"ef", [] { equipment().doForgeEquipment(kEquipmentRequestsSword, kSwordMaterials); }},
    {"efc", [] { equipment().doForgeEquipmentComplete(); }, makeForgeDue},
    {"efi",
     [] {
         equipment().doForgeEquipmentImmediate(kEquipmentRequestsSword, kSwordMaterials, {kWhiteSteel, kWhiteLeather});
     }},
    {"ecf", [] { equipment().doCoreForgeEquipment(kStarCore, {kEmberShard}); }, raiseLord},
    {"cef", [] { equipment().doCancelEquipmentForge(equipmentStore().getEquipmentForgeQueue()->getId()); }},
    {"ecfi", [] { equipment().doImmediateCoreForgeEquipment(kStarCore, {kEmberShard}); }},
    {"eqmc", [] { equipment().doMaterialCompose(heldStack(), false, 1); },
     [](sandbox::Server& server) { holdMany(server, "materials", kWhiteSteel); }},
    {"egc", [] { equipment().doGemCompose(heldStack(), false, 1); },
     [](sandbox::Server& server) { holdMany(server, "gems", kRuby); }},
    {"ecc", [] { equipment().doCoreCompose(heldStack(), false, 1); },
     [](sandbox::Server& server) { holdMany(server, "cores", kStarCore); }},
    {"epc", [] { equipment().doPieceCompose(heldStack(), false, 1); },
     [](sandbox::Server& server) { holdMany(server, "pieces", kEmberShard); }},
    {"ed", [] { equipment().doEquipmentDecompose(lastPiece()); }},
    {"eup", [] { equipment().doEquipmentUpgrade(firstPiece()); }},
    {"eig", [] { equipment().doInlayGem(firstPiece(), 1, gemStack(kRuby)); }},
    {"erg", [] { equipment().doRemoveGem(firstPiece(), 1, 0, false); }},
    {"ep", [] { equipment().doPutOnEquipment(kWeaponPosition, firstPiece()); }},
    {"eu", [] { equipment().doUnloadEquipment(kWeaponPosition); }},
    {"pep", [] { equipment().doPutOnPreSetEquipment(kPreset, kWeaponPosition, firstPiece()); }},
    {"peu", [] { equipment().doUnloadPreSetEquipment(kPreset, kWeaponPosition); }, holdPresetChange},
    {"egfi", [] { equipment().doGetMagicFormulaIds(); }},
    {"umf", [] { equipment().doUnlockMagicFormula(kFormula); }},
    {"emf", [] { equipment().doUseMagicFormula(kFormula, firstPiece()); }, {}, "-"},
    {"ernf", [] { equipment().doResetNewFlag({firstPiece()}); }},
});

struct ForgeJourneyTest : test::EngineTest {
    /// What the sandbox counts of an effect for the player.
    double serverTotal(int32_t effectId) {
        double total = 0;
        game.server().withPlayer([&](Context& c) { total = sandbox::effects::total(c, effectId); });
        return total;
    }

    test::TestGame game{true};
    test::PostRecorder posted;
};

TEST_F(ForgeJourneyTest, AfterLoginTheTotalsAreThoseOfTheCity) {
    game.login();
    ASSERT_GT(serverTotal(kEquipmentRequestsMarchSize), 0);
    EXPECT_DOUBLE_EQ(getConfigEffectValue({kEquipmentRequestsMarchSize}), serverTotal(kEquipmentRequestsMarchSize));
    for (const auto& [id, effect] : EffectDataManager::getInstance()->getEffectDatas()) {
        const double client = effect->getEffectValue() + effect->getEffectPercent();
        EXPECT_NEAR(client, serverTotal(id), 0.5) << id;
    }
}

TEST_F(ForgeJourneyTest, ForgeCollectAndWearASword) {
    game.login();
    posted.start();
    equipment().doGetEquipmentData();
    game.settle();
    const int64_t steel = equipmentStore().getMaterialData(kWhiteSteel)->getMaterialNums();
    const size_t pieces = equipmentStore().getEquipmentDatas().size();

    equipment().doForgeEquipment(kEquipmentRequestsSword, kSwordMaterials);
    game.settle();
    const auto queue = equipmentStore().getEquipmentForgeQueue();
    ASSERT_TRUE(queue->isBusy());
    EXPECT_EQ(queue->getEquipmentId(), kEquipmentRequestsSword);
    EXPECT_EQ(equipmentStore().getMaterialData(kWhiteSteel)->getMaterialNums(), steel - 2);
    EXPECT_TRUE(queue->canSpeedup());
    // The time that the forge screen shows beforehand, by the same totals.
    const double shown =
        EquipmentConfig::getEquipmentConfig(kEquipmentRequestsSword)->getActualTime({kWhiteSteel, kWhiteLeather});
    EXPECT_NEAR(static_cast<double>(queue->getEndTime() - queue->getStartTime()) / 1000, shown, 1);

    // Too early: refused, and the forge is busy again.
    equipment().doForgeEquipmentComplete();
    game.settle();
    EXPECT_TRUE(equipmentStore().getEquipmentForgeQueue()->isBusy());

    engine::Clock::advance(queue->getEndTime() - engine::Clock::nowMs());
    equipment().doForgeEquipmentComplete();
    game.settle();
    EXPECT_FALSE(equipmentStore().getEquipmentForgeQueue()->isBusy());
    ASSERT_EQ(equipmentStore().getEquipmentDatas().size(), pieces + 1);
    EXPECT_EQ(equipmentStore().getEquipmentData(lastPiece())->getNewFlag(), 1);
    EXPECT_EQ(posted.paramsOf("ui_info_event")["name"].asString(), "ui_equipment_forge_complete");

    // A ruby in the worn sword speeds up forging, by the server's new totals.
    const double before = getConfigEffectPercent({2050});
    ASSERT_NE(gemStack(kRuby), 0);
    equipment().doInlayGem(firstPiece(), 1, gemStack(kRuby));
    game.settle();
    EXPECT_EQ(equipmentStore().getEquipmentData(firstPiece())->getGem1(), kRuby);
    EXPECT_DOUBLE_EQ(getConfigEffectPercent({2050}), before + 1);
}

}  // namespace
