/*
 * Checks how EquipmentDataManager takes in equipment replies, counts materials against recipes,
 * sorts them, and keeps the forge queue up to date. The store is a singleton that the tests fill
 * either through server messages or by calling its add methods directly. The forge queue is one
 * object that is updated in place, so a pointer to it shows each later change. Its fields follow
 * different rules: some survive a map that leaves them out, others fall back to zero.
 */
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Tests/Game/GameTest.h"

namespace {

using test::receive;
using testing::ElementsAre;
using testing::IsEmpty;

// Materials are 300000 + type * 10 + colour.
constexpr int32_t kGreenSteel = 300021;
// 300000 + 2 * 10 + 2, so steel is type 2 and blue is colour 2. In the same way purple leather is
// type 1 with colour 3.
constexpr int32_t kBlueSteel = 300022;
constexpr int32_t kPurpleLeather = 300013;
// Stands for an id that belongs to no known material, which has to sort behind all the others.
constexpr int32_t kUnknownMaterial = 399999;
/// Takes two steel and one leather.
constexpr int32_t kSword = 320001;

struct EquipmentDataTest : test::GameTest {
    EquipmentDataManager* store = EquipmentDataManager::getInstance();

    // Reduces the sorted materials to their ids, so that a test can compare the order alone.
    std::vector<int32_t> sortedMaterialIds() const {
        std::vector<int32_t> ids;
        for (const auto& available : store->getSortedAvailableMaterials()) ids.push_back(available.materialId);
        return ids;
    }
};

TEST_F(EquipmentDataTest, TheEquipmentReplyFillsEveryKindAndReplacesItWhole) {
    // Before any reply the gem type is -1, not 0.
    EXPECT_EQ(store->getGemType(), -1);
    receive("eob", R"({"general_equipment":{},"equipment_forge_queue":{"id":5,"uid":"9","process":0,"status":0},
        "equipment":[{"id":1,"equipment_id":320001,"gem1":7},{"id":2,"equipment_id":320001},{"id":1,"equipment_id":320002}],
        "material":[{"id":11,"material_id":300021,"material_nums":3}],"gem":[{"id":12,"gem_id":400001,"gem_nums":2}],
        "core":[{"id":13,"core_id":500001,"core_nums":1}],"piece":[{"id":14,"piece_id":510001,"piece_nums":4}],
        "forge_piece_nums":3,"material_level_max":5,"equipment_bag_limit":40})");
    EXPECT_THAT(posted.take(), ElementsAre("ui_equipment_data_updated", "ui_equipment_forge_queue_updated"));
    // The second element of id 1 made it a piece of another row.
    EXPECT_EQ(store->getEquipmentDatas().size(), 2U);
    EXPECT_EQ(store->getEquipmentData(1)->getEquipmentId(), 320002);
    // The first element of id 1 had gem 7. The later one names no gem, and nothing of the first is
    // carried over.
    EXPECT_EQ(store->getEquipmentData(1)->getGem1(), 0);
    EXPECT_EQ(store->getEquipmentDatasByType(320001)->size(), 2U);
    EXPECT_EQ(store->getMaterialData(kGreenSteel)->getId(), 11);
    EXPECT_EQ(store->getGemData(400001)->getGemNums(), 2);
    EXPECT_EQ(store->getPieceData(510001)->getPieceNums(), 4);
    // The slot count comes from "forge_piece_nums", not from the number of pieces in the list.
    EXPECT_EQ(store->getPieceSlotNums(), 3);
    EXPECT_EQ(store->materialLevelMax, 5);
    EXPECT_EQ(store->getEquipmentForgeQueue()->getId(), 5);

    // Without the queue nothing but the hero's equipment changes, and nothing is posted.
    receive("eob", R"({"general_equipment":{},"material":[]})");
    EXPECT_THAT(posted.take(), IsEmpty());
    EXPECT_NE(store->getMaterialData(kGreenSteel), nullptr);
    // With the queue present the empty material list is obeyed and clears the stock. The reply
    // does not name the cores, so they stay as they were.
    receive("eob", R"({"general_equipment":{},"equipment_forge_queue":{"id":5,"uid":"9","process":0,"status":0},
        "material":[]})");
    EXPECT_EQ(store->getMaterialData(kGreenSteel), nullptr);
    EXPECT_EQ(store->getMaterialsNum(2), 0);
    EXPECT_FALSE(store->hasAllMaterials(kSword));
    EXPECT_EQ(store->getCoreData(500001)->getCoreNums(), 1);
}

TEST_F(EquipmentDataTest, ARecipeCountsEveryColourOfAType) {
    // The list is wrapped in a map under "m" because it is read out of a parsed map.
    store->addMaterialDatas(json(R"({"m":[{"id":1,"material_id":300021,"material_nums":1},
        {"id":2,"material_id":300022,"material_nums":1},{"id":3,"material_id":300013,"material_nums":1},
        {"id":4,"material_id":399999,"material_nums":9}]})")["m"]
                                .asValueVector());
    EXPECT_EQ(store->getMaterialsNum(2), 2);
    // One green and one blue steel together make the two steel a sword needs, and the purple
    // leather makes the one leather. The nine of the unknown material count toward neither.
    EXPECT_TRUE(store->hasAllMaterials(kSword));
    EXPECT_FALSE(store->hasAllMaterials(320101));
    // No equipment row has the id 1, and an unknown recipe is never met.
    EXPECT_FALSE(store->hasAllMaterials(1));

    // A row with fewer counts than materials meets no one's stock.
    EquipmentConfig::addEquipmentConfig(json(R"({"id":329999,"material":"2|1","num":"1"})"));
    // The row lists two materials but one count. The stock would cover the count that is there,
    // yet the answer is no and a fault is reported.
    EXPECT_FALSE(store->hasAllMaterials(329999));
    expectFault("hasAllMaterials");
}

TEST_F(EquipmentDataTest, MaterialsAndRecipesSortFinestFirstAndUnknownLast) {
    store->addMaterialDatas(json(R"({"m":[{"id":1,"material_id":399999},{"id":2,"material_id":300021},
        {"id":3,"material_id":300013},{"id":4,"material_id":300022}]})")["m"]
                                .asValueVector());
    // Colour decides before type: purple leather, colour 3, precedes blue steel, colour 2,
    // although its type number is lower.
    EXPECT_THAT(sortedMaterialIds(), ElementsAre(kPurpleLeather, kBlueSteel, kGreenSteel, kUnknownMaterial));

    // The type order is the type: rings before swords.
    store->setReleasedEquipments(json(R"({"ids":[1,320001,320401,2,320101]})")["ids"].asValueVector());
    // Known rows come first, and 1 and 2, which have no row, follow in the order they were given.
    EXPECT_THAT(store->getReleasedEquipments(), ElementsAre(320401, 320101, 320001, 1, 2));
}

TEST_F(EquipmentDataTest, ANewLoginForgetsTheLastPlayersForge) {
    // Status 1 makes the queue busy, so the reset has a running job to forget.
    receive("eob", R"({"general_equipment":{},"equipment_forge_queue":{"id":5,"uid":"9","process":0,"status":1},
        "equipment":[{"id":1,"equipment_id":320001}],"core":[{"id":13,"core_id":500001}],"piece":[{"id":14,"piece_id":510001}]})");
    receive("eegfi", R"({"user_magic_formula":[3,4]})");
    store->setReleasedEquipments(json(R"({"ids":[320001]})")["ids"].asValueVector());
    store->resetAllData();
    // The queue object is still there after the reset, but with blank values: id 0, not busy, and
    // -1 for helped.
    EXPECT_EQ(store->getEquipmentForgeQueue()->getId(), 0);
    EXPECT_FALSE(store->getEquipmentForgeQueue()->isBusy());
    EXPECT_EQ(store->getEquipmentForgeQueue()->getHelped(), -1);
    EXPECT_THAT(store->getEquipmentDatas(), IsEmpty());
    EXPECT_THAT(store->getCoreDatas(), IsEmpty());
    EXPECT_THAT(store->getPieceDatas(), IsEmpty());
    EXPECT_THAT(store->ownedMagicFormulaIds, IsEmpty());
    // The released list is the one thing here that outlasts the reset; everything the player owned
    // is gone.
    EXPECT_THAT(store->getReleasedEquipments(), ElementsAre(kSword));
}

TEST_F(EquipmentDataTest, TheForgeQueueKeepsWhatAMapLeavesOut) {
    // Taken once and used to the end, since the store updates this same object.
    const auto queue = store->getEquipmentForgeQueue();
    const int64_t now = server_timestamp_seconds();
    // The start is a string and the end a number; both are read as seconds and kept in
    // milliseconds. The materials are JSON inside a string and are parsed a second time. The 30
    // under "s" in the boost content becomes the reduced time.
    store->addEquipmentForgeQueue(json(fmt::format(R"({{"id":5,"uid":"9","process":0,"status":1,"equipment_id":320001,
        "starttime":"{}","endtime":{},"boost_map":{{"starttime":1,"endtime":2,"content":[{{"t":1,"s":30}}]}},
        "materials":"{{\"11\":2}}"}})",
                                                   now, now + 60)));
    EXPECT_EQ(queue->getStartTime(), now * kMsPerSecond);
    EXPECT_EQ(queue->getEndTime(), (now + 60) * kMsPerSecond);
    EXPECT_EQ(queue->getReducedTime(), 30);
    EXPECT_EQ(try_get_int_value(queue->getMaterials(), "11"), 2);
    EXPECT_TRUE(queue->canSpeedup());
    EXPECT_FALSE(queue->canHelp());

    // An empty "boost_info" means no speed-ups; the next job's materials are read all the same.
    store->addEquipmentForgeQueue(
        json(R"({"id":5,"uid":"9","process":0,"status":1,"boost_info":"","materials":"{\"12\":1}"})"));
    // The second map leaves out the equipment id, and the sword stays.
    EXPECT_EQ(queue->getEquipmentId(), kSword);
    EXPECT_EQ(queue->getReducedTime(), 0);
    EXPECT_EQ(try_get_int_value(queue->getMaterials(), "12"), 1);
    // The materials are replaced as a whole, not merged, so 11 from the last job is gone.
    EXPECT_FALSE(containsKey(queue->getMaterials(), "11"));

    // "boost_info" holds the same content as "boost_map", but as a string of JSON. Status 0 means
    // there is no running job, hence nothing to speed up.
    store->addEquipmentForgeQueue(json(
        R"({"id":5,"uid":"9","process":0,"status":0,"boost_info":"{\"starttime\":1,\"endtime\":2,\"content\":[{\"t\":1,\"s\":9}]}"})"));
    EXPECT_EQ(queue->getReducedTime(), 9);
    EXPECT_FALSE(queue->canSpeedup());
    // With neither boost key in the map the reduced time goes back from 9 to 0, unlike the
    // equipment id, which survives being left out.
    store->addEquipmentForgeQueue(json(R"({"id":5,"uid":"9","process":0,"status":0})"));
    EXPECT_EQ(queue->getReducedTime(), 0);
}

}  // namespace
