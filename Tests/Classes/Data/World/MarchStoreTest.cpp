/*
 * Feeds hand-built replies to the world's march store and checks which marches it holds
 * afterwards. The tests merge a batch through `addMarchQueues` and then look marches up by global
 * id, sprite id or footprint id. A merge first expires stored marches by the server's clock and
 * then reads the new ones, so the order of merges and clock steps decides what is left.
 */
#include "Classes/Constants/Time.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Engine/Core/Clock.h"
#include "Tests/Classes/Data/World/MarchBytes.h"
#include "Tests/Game/GameTest.h"

namespace {

struct MarchStoreTest : test::GameTest {
    MarchStoreTest() {
        user->setId("9");
        user->setWorldServerId(3);
    }

    /// A JSON march of `uid` that ends `endsIn` milliseconds from now at (x, y).
    static ValueMap march(const std::string& uid, int32_t id, int64_t endsIn, int32_t x = 20, int32_t y = 30,
                          const std::string& aid = "") {
        // `uid` and `id` together make the key: march("9", 1, ...) is found as "9_1".
        return {{"uid", uid},      {"id", id},
                {"march_type", 4}, {"status", 1},
                {"starttime", 0},  {"endtime", server_timestamp() + endsIn},
                {"endX", x},       {"endY", y},
                {"aid", aid},      {"nickname", "n" + uid}};
    }

    void merge(ValueVector marches) { store->addMarchQueues({{"march_data", std::move(marches)}}); }

    GameUser* user = GameUser::getInstance();
    WorldDataManager* store = WorldDataManager::getInstance();
};

TEST_F(MarchStoreTest, AMergeUpdatesStoredMarchesInPlaceAndDropsThoseAboutToEnd) {
    merge({march("9", 1, 60'000), march("40", 2, 6'000), march("41", 3, 4'000), ValueMap{{"id", 5}}});
    const auto own = store->getMapMarchData("9_1");
    ASSERT_TRUE(own);
    EXPECT_TRUE(store->getMapMarchData("40_2"));
    // It has just 4 s left and is stored all the same, because expiry looks at what was there
    // before the merge.
    EXPECT_TRUE(store->getMapMarchData("41_3"));

    // The next merge drops what ends within five seconds, before it reads its own marches.
    merge({march("9", 1, 60'000, 50, 60), march("9", 1, 60'000, 70, 80), march("43", 4, 1'000)});
    EXPECT_FALSE(store->getMapMarchData("41_3"));
    EXPECT_TRUE(store->getMapMarchData("43_4"));
    EXPECT_EQ(store->getMapMarchDatas().size(), 3U);
    EXPECT_EQ(store->getMapMarchData("9_1"), own);  // the same record, read twice
    EXPECT_EQ(own->getEndX(), 70);                  // updated in place by each entry
    // The end point is part of the sprite's name, so moving it from (20, 30) to (70, 80) renamed
    // the sprite. The store has to index the record under its new name after an update.
    EXPECT_EQ(store->getMapMarchDataBySpriteId(own->getAnimationSpriteId()), own);
    EXPECT_EQ(store->getMapMarchDataByFootprintId(own->getFootprintSpriteId()), own);

    // 40_2 began with 6 s and now has 4 s, below the limit of five. It goes with the next merge
    // that brings a march list, even an empty one.
    engine::Clock::advance(2'000);
    store->addMarchQueues({{"other", 1}});  // no marches: nothing happens, not even the expiry
    EXPECT_TRUE(store->getMapMarchData("40_2"));
    merge({});
    EXPECT_FALSE(store->getMapMarchData("40_2"));
}

TEST_F(MarchStoreTest, MarchesInProtobufWinOverThoseInJson) {
    // The fixture's times are of 1970: the server's clock is set to match.
    user->setTimeDiff(1'000'000 - engine::Clock::nowMs());
    store->addMarchQueues(
        {{"proto_march_data", test::marchBytes()}, {"march_data", ValueVector{march("9", 8, 60'000)}}});
    const auto march = store->getMapMarchData("9_3");
    ASSERT_TRUE(march);
    EXPECT_EQ(march->getTroopsCount(), 750);
    EXPECT_FALSE(store->getMapMarchData("9_8"));
    EXPECT_EQ(store->getMapMarchDatas().size(), 2U);
    // 31_4 outlived its own merge although the clock stood far past its end; this empty list runs
    // the expiry that drops it.
    store->addMarchQueues({{"march_data", ValueVector{}}});
    EXPECT_FALSE(store->getMapMarchData("31_4"));  // it ended at 3000
}

TEST_F(MarchStoreTest, AKingdomsCentreKeepsAtMostSoManyForeignMarches) {
    user->addLordInfo({{"target_id", "9"}, {"aid", "ours"}});
    ValueVector marches;
    // The player's alliance is "ours", so these 151 marches are foreign and compete for the places
    // at the centre. The five allied ones and the one far away at (10, 10) do not count against
    // the limit.
    for (int32_t id = 1; id <= 151; ++id) marches.push_back(march("40", id, 60'000, 256, 486, "theirs"));
    for (int32_t id = 1; id <= 5; ++id) marches.push_back(march("50", id, 60'000, 282, 512, "ours"));
    marches.push_back(march("60", 1, 60'000, 10, 10, "theirs"));
    merge(marches);
    // "max_num_4" allows 150: of the 151 foreign ones, one goes.
    EXPECT_EQ(store->getMapMarchDatas().size(), 150U + 5 + 1);
    EXPECT_TRUE(store->getMapMarchData("50_5"));
    EXPECT_TRUE(store->getMapMarchData("60_1"));
}

TEST_F(MarchStoreTest, RemovalsLeaveStaleIndexesThatFindNothing) {
    merge({march("9", 1, 60'000), march("40", 2, 60'000), march("41", 3, 60'000)});
    const std::string sprite = store->getMapMarchData("40_2")->getAnimationSpriteId();
    EXPECT_EQ(store->getMapMarchDataBySpriteId("beast_7_" + sprite), store->getMapMarchData("40_2"));

    // A removal needs both parts of the key: the second entry has no uid, so 41_3 stays.
    store->removeMarchData({{"queues", ValueVector{ValueMap{{"uid", "40"}, {"id", 2}}, ValueMap{{"id", 3}}}}});
    EXPECT_FALSE(store->getMapMarchDataBySpriteId(sprite));
    EXPECT_TRUE(store->getMapMarchData("41_3"));

    // With nothing after the beast's number there is no sprite name to look for, which is reported
    // as a fault besides finding nothing.
    EXPECT_FALSE(store->getMapMarchDataBySpriteId("beast_7"));
    expectFault("WorldDataManager");

    // Clearing keeps the player's own marches and those aimed at the player, so 41_3 is the one
    // that goes.
    ValueMap aimed = march("42", 4, 60'000);
    aimed["target_uid"] = "9";
    merge({aimed});
    store->clearPmmqMarchQueues();
    const auto left = store->getMapMarchDatas();
    EXPECT_EQ(left.size(), 2U);
    EXPECT_TRUE(left.contains("9_1") && left.contains("42_4"));

    user->resetAllData();
    EXPECT_TRUE(store->getMapMarchDatas().empty());
}

}  // namespace
