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
#include "Sandbox/Features/Items.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Game/RequestCases.h"
#include "Tests/Game/TestGame.h"

namespace {

using sandbox::Context;

constexpr int32_t kSword = 320001;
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
constexpr int32_t kMarchSize = 2040;

EquipmentManager& equipment() { return *EquipmentManager::getInstance(); }
EquipmentDataManager& store() { return *EquipmentDataManager::getInstance(); }

const ChosenMaterials kSwordMaterials{{kWhiteSteel, 2}, {kWhiteLeather, 1}};

/// The first and the last piece that the player owns.
int32_t firstPiece() { return store().getEquipmentDatas().empty() ? 0 : store().getEquipmentDatas().begin()->first; }
int32_t lastPiece() { return store().getEquipmentDatas().empty() ? 0 : store().getEquipmentDatas().rbegin()->first; }

/// Lets the forge's job be due now.
void makeForgeDue(Context& c) {
    for (sandbox::Json& record : c.player["queue"][sandbox::city::kForgeQueues]) record["endtime"] = c.nowSeconds();
}

/// A preset's filled place changes for the preset change item.
void holdPresetChange(Context& c) { sandbox::items::give(c, kPresetChange, 1); }

/// Enough of a stack to compose it.
void holdMany(Context& c, const char* kind, const char* countKey, int32_t id) {
    c.player["forge"][kind][id][countKey] = 8;
}

/// Cores need a lord of their level.
void raiseLord(Context& c) { c.player["general"]["level"] = 20; }

// In this order, on the developed city: each leaves what the next needs.
const test::RequestCases kEquipmentRequests({
    {"ob", [] { equipment().doGetEquipmentData(); }},
    {"ef", [] { equipment().doForgeEquipment(kSword, kSwordMaterials); }},
    {"efc", [] { equipment().doForgeEquipmentComplete(); }, makeForgeDue},
    {"efi",
     [] {
         equipment().doForgeEquipmentImmediate(kSword, kSwordMaterials, {kWhiteSteel, kWhiteLeather});
     }},
    {"ecf", [] { equipment().doCoreForgeEquipment(kStarCore, {kEmberShard}); }, raiseLord},
    {"cef", [] { equipment().doCancelEquipmentForge(store().getEquipmentForgeQueue()->getId()); }},
    {"ecfi", [] { equipment().doImmediateCoreForgeEquipment(kStarCore, {kEmberShard}); }},
    {"eqmc", [] { equipment().doMaterialCompose(kWhiteSteel, false, 1); },
     [](Context& c) { holdMany(c, "materials", "material_nums", kWhiteSteel); }},
    {"egc", [] { equipment().doGemCompose(kRuby, false, 1); },
     [](Context& c) { holdMany(c, "gems", "gem_nums", kRuby); }},
    {"ecc", [] { equipment().doCoreCompose(kStarCore, false, 1); },
     [](Context& c) { holdMany(c, "cores", "core_nums", kStarCore); }},
    {"epc", [] { equipment().doPieceCompose(kEmberShard, false, 1); },
     [](Context& c) { holdMany(c, "pieces", "piece_nums", kEmberShard); }},
    {"ed", [] { equipment().doEquipmentDecompose(lastPiece()); }},
    {"eup", [] { equipment().doEquipmentUpgrade(firstPiece()); }},
    {"eig", [] { equipment().doInlayGem(firstPiece(), 1, kRuby); }},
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
    ASSERT_GT(serverTotal(kMarchSize), 0);
    EXPECT_DOUBLE_EQ(getConfigEffectValue({kMarchSize}), serverTotal(kMarchSize));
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
    const int64_t steel = store().getMaterialData(kWhiteSteel)->getMaterialNums();
    const size_t pieces = store().getEquipmentDatas().size();

    equipment().doForgeEquipment(kSword, kSwordMaterials);
    game.settle();
    const auto queue = store().getEquipmentForgeQueue();
    ASSERT_TRUE(queue->isBusy());
    EXPECT_EQ(queue->getEquipmentId(), kSword);
    EXPECT_EQ(store().getMaterialData(kWhiteSteel)->getMaterialNums(), steel - 2);
    EXPECT_TRUE(queue->canSpeedup());
    // The time that the forge screen shows beforehand, by the same totals.
    const double shown = EquipmentConfig::getEquipmentConfig(kSword)->getActualTime({kWhiteSteel, kWhiteLeather});
    EXPECT_NEAR(static_cast<double>(queue->getEndTime() - queue->getStartTime()) / 1000, shown, 1);

    // Too early: refused, and the forge is busy again.
    equipment().doForgeEquipmentComplete();
    game.settle();
    EXPECT_TRUE(store().getEquipmentForgeQueue()->isBusy());

    engine::Clock::advance(queue->getEndTime() - engine::Clock::nowMs());
    equipment().doForgeEquipmentComplete();
    game.settle();
    EXPECT_FALSE(store().getEquipmentForgeQueue()->isBusy());
    ASSERT_EQ(store().getEquipmentDatas().size(), pieces + 1);
    EXPECT_EQ(store().getEquipmentData(lastPiece())->getNewFlag(), 1);
    EXPECT_EQ(posted.paramsOf("ui_info_event")["name"].asString(), "ui_equipment_forge_complete");

    // A ruby in the worn sword speeds up forging, by the server's new totals.
    const double before = getConfigEffectPercent({2050});
    equipment().doInlayGem(firstPiece(), 1, kRuby);
    game.settle();
    EXPECT_EQ(store().getEquipmentData(firstPiece())->getGem1(), kRuby);
    EXPECT_DOUBLE_EQ(getConfigEffectPercent({2050}), before + 1);
}

}  // namespace
