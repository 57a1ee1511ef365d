/*
 * Drives EffectDataManager mostly through server messages and checks the totals, running times and
 * posted events that result. A join reply fills effects and buffs, and later messages replace one
 * list or the other or announce that a buff was ended. Most tests build their lists with the small
 * JSON helpers of the fixture, call join first and then query the store. The last test fills
 * single buffs from a protobuf message and from a map, without the join.
 */
#include <fmt/format.h>

#include "Classes/Config/ConfigEffects.h"
#include "Classes/Config/Effect/StatusConfig.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/World/map_data.pb.h"
#include "Tests/Game/GameTest.h"

namespace {

using test::receive;
using testing::ElementsAre;
using testing::IsEmpty;

// The building queue of type 1, id 8 in the join, is available only while this effect is present.
constexpr int32_t kExtraBuilder = 4;
constexpr int32_t kMarchSize = 2040;

struct EffectDataTest : test::GameTest {
    /// A join whose "effect" and "buff" lists are given as JSON.
    void join(const std::string& effects, const std::string& buffs) {
        // The doubled braces are how fmt writes a literal brace; only the two single pairs are
        // filled, with the effect list and then the buff list.
        receive("ejzh", fmt::format(R"({{"user":{{"id":"9"}},"general":{{}},"village":{{}},"resource":[],
            "queue":{{"march_queue":[],"building_queue":[{{"id":7,"type":0}},{{"id":8,"type":1}}]}},
            "effect":{},"buff":{}}})",
                                    effects, buffs));
        // Throws away the events the join posted, so a test sees only those of its own messages.
        posted.take();
    }
    // The id serves as record id and effect id at once, so two calls with one id describe the same
    // record. The value is pasted in as raw JSON members and may name the value, the percent or
    // both.
    static std::string effect(int32_t id, const std::string& value) {
        return fmt::format(R"({{"id":{0},"uid":"9","effect_id":{0},{1}}})", id, value);
    }
    // The end is in seconds, like the fixed start of 1, while the store answers in milliseconds.
    static std::string buff(int32_t id, int32_t type, int64_t endSeconds) {
        return fmt::format(R"({{"id":{},"uid":"9","buff_type":{},"starttime":1,"endtime":{},"data":{{"item_id":31}}}})",
                           id, type, endSeconds);
    }

    EffectDataManager* store = EffectDataManager::getInstance();
    // Read once, so that all ends in a test are measured from the same moment.
    int64_t now = server_timestamp_seconds();
};

TEST_F(EffectDataTest, TheFormulasAddUpTheServersTotalsAndCountAnAbsentEffectAsZero) {
    join(fmt::format("[{},{},{}]", effect(kMarchSize, R"("effect_value":300,"effect_percent":12.5)"),
                     effect(2041, R"("effect_value":20,"effect_percent":0.5)"),
                     effect(kExtraBuilder, R"("effect_value":0,"effect_percent":-3)")),
         "[]");
    // 300 + 20, with nothing for the absent 10031; the percents are 12.5 + 0.5. The third formula
    // raises its base: 100 * 1.125 = 112.5.
    EXPECT_DOUBLE_EQ(getConfigEffectValue({kMarchSize, 2041, 10031}), 320);
    EXPECT_DOUBLE_EQ(getConfigEffectPercent({kMarchSize, 2041, 10031}), 13);
    EXPECT_DOUBLE_EQ(getConfigPositivePercentEffect(100, {kMarchSize}), 112.5);
    // Outside the formulas an absent effect is a null pointer, which callers have to check for.
    EXPECT_EQ(store->getEffectData(10031), nullptr);
    EXPECT_EQ(store->getEffectData(kMarchSize)->getDetailPercentTech(), 0);

    // Present means a positive value or percent; an extra builder is there only while its effect is.
    EXPECT_TRUE(store->hasEffectData(2041));
    // This effect is stored, but with a value of 0 and a percent of -3 it does not count as
    // present, and so queue 8 stays closed.
    EXPECT_FALSE(store->hasEffectData(kExtraBuilder));
    EXPECT_FALSE(store->hasEffectData(10031));
    EXPECT_FALSE(BuildingDataManager::getInstance()->getBuildingQueue(8)->isAvailable());
    // The reply's list replaces the old one, which is why the march size is gone below. The queue
    // opens without any new queue data, as its availability follows the effect.
    receive("egel", fmt::format("{{\"effect\":[{}]}}", effect(kExtraBuilder, R"("effect_value":1)")));
    EXPECT_TRUE(BuildingDataManager::getInstance()->getBuildingQueue(8)->isAvailable());
    EXPECT_EQ(store->getEffectData(kMarchSize), nullptr);
}

TEST_F(EffectDataTest, TwoEntriesOfOneEffectEndAsOneRecordWithTheLaterValues) {
    join(fmt::format("[{},{}]", effect(kMarchSize, R"("effect_value":1,"effect_percent":2)"),
                     effect(kMarchSize, R"("effect_value":5)")),
         "[]");
    ASSERT_EQ(store->getEffectDatas().size(), 1U);
    EXPECT_EQ(store->getEffectData(kMarchSize)->getEffectValue(), 5);
    // The later entry names no percent, and the 2 of the earlier one is not carried over.
    EXPECT_EQ(store->getEffectData(kMarchSize)->getEffectPercent(), 0);
}

TEST_F(EffectDataTest, ABuffRunsUntilItsEndBySecondsOfTheServer) {
    // In order: a minute left, ending this very second, no end given, and over by one second.
    join("[]", fmt::format("[{},{},{},{}]", buff(1, 3, now + 60), buff(2, 4, now), buff(3, 6, 0), buff(4, 7, now - 1)));
    const auto running = store->getCityBuffData(1);
    EXPECT_EQ(running->getEndTime(), (now + 60) * kMsPerSecond);
    EXPECT_EQ(running->getStartTime(), kMsPerSecond);
    EXPECT_EQ(running->getItemid(), 31);
    EXPECT_EQ(store->getCityBuffData(3)->getEndTime(), 0);

    struct Case {
        std::vector<int32_t> types;
        bool running;
    };
    // A buff whose end equals the current second is over, and an end of 0 means not running rather
    // than endless. A list of types is met by one running buff among them, so {4, 3} holds through
    // type 3.
    for (const auto& [types, expected] : std::vector<Case>{
             {{3}, true}, {{4}, false}, {{6}, false}, {{7}, false}, {{99}, false}, {{4, 3}, true}, {{4, 6}, false}}) {
        EXPECT_EQ(store->hasStatus(types), expected) << testing::PrintToString(types);
    }
}

TEST_F(EffectDataTest, ALaterBuffOfATypeCountsWhileTheFirstHasEnded) {
    join("[]", fmt::format("[{},{}]", buff(1, 5, now - 10), buff(2, 5, now + 10)));
    // The lookup by type gives the first buff, which ended ten seconds ago. It cannot tell whether
    // the type is running; hasStatus can, as it also finds the second.
    EXPECT_EQ(store->getCityBuffDataByType(5)->getId(), 1);
    EXPECT_TRUE(store->hasStatus(5));
}

TEST_F(EffectDataTest, AStatusReplacesOnlyARunningOneOfItsType) {
    // The buff types are the status rows 700000 + type * 10 + length.
    join("[]", fmt::format("[{},{}]", buff(1, 700051, now + 60), buff(2, 700021, now - 60)));
    // 700052 is type 5, and 700051 of that type is still running. The buff of type 2 ended a
    // minute ago, and type 1 never had one, so neither of the other two has anything to replace.
    EXPECT_TRUE(StatusConfig::getStatusConfig(700052)->canReplaceCityBuffStatus());
    EXPECT_FALSE(StatusConfig::getStatusConfig(700022)->canReplaceCityBuffStatus());
    EXPECT_FALSE(StatusConfig::getStatusConfig(700012)->canReplaceCityBuffStatus());
}

TEST_F(EffectDataTest, TheBuffListPushReplacesEveryBuff) {
    join("[]", fmt::format("[{}]", buff(1, 3, now + 60)));
    // A push without the list changes nothing and posts nothing. The empty list further down is a
    // real answer and clears the buffs.
    receive("pbl", "{}");
    EXPECT_THAT(posted.take(), IsEmpty());
    EXPECT_NE(store->getCityBuffData(1), nullptr);

    receive("pbl", R"({"buff":[]})");
    EXPECT_THAT(posted.take(), ElementsAre("ui_city_buff_list_updated"));
    EXPECT_EQ(store->getCityBuffData(1), nullptr);
    // Buffs can be found by id and by type, and both ways must forget the old ones.
    EXPECT_EQ(store->getCityBuffDataByType(3), nullptr);
}

TEST_F(EffectDataTest, TheEffectListReplyKeepsWhatItLacks) {
    join(fmt::format("[{}]", effect(kMarchSize, R"("effect_value":300)")), "[]");
    // There is no effect list, so the 300 stays. The hero effect lacks its percent, so its value
    // of 3 is not taken either, but the event is posted all the same.
    receive("egel", R"({"hero_exp_effect":{"value":3}})");
    EXPECT_THAT(posted.take(), ElementsAre("ui_effect_list_updated"));
    EXPECT_EQ(store->getEffectData(kMarchSize)->getEffectValue(), 300);
    EXPECT_EQ(store->heroXPEffectValue, 0);

    receive("egel", R"({"hero_exp_effect":{"value":3,"percent":25.5}})");
    EXPECT_EQ(store->heroXPEffectValue, 3);
    EXPECT_DOUBLE_EQ(store->heroXPEffectPercent, 25.5);

    // Clears the hero experience figures as well as the list of effects.
    store->resetAllData();
    EXPECT_EQ(store->getEffectData(kMarchSize), nullptr);
    EXPECT_EQ(store->heroXPEffectPercent, 0);
}

TEST_F(EffectDataTest, EndingABuffEarlyIsAnnouncedOnlyWhenTheServerSaysSo) {
    receive("effb", R"({"flag":false})");
    EXPECT_THAT(posted.take(), IsEmpty());
    receive("effb", R"({"flag":true})");
    EXPECT_THAT(posted.take(), ElementsAre("ui_finish_buff_ok"));
}

TEST_F(EffectDataTest, ATilesBuffTellsItsKingdomsFromTheMapMessage) {
    com::protobuf::vrk::MapData_Buff message;
    message.set_id(4);
    message.set_buff_type(9);
    message.set_endtime(static_cast<int32_t>(now + 5));
    message.mutable_data()->set_world_server_id(12);
    message.mutable_data()->add_invade_servers(30);
    CityBuffData tileBuff;
    tileBuff.fromProto(message);
    // The world server and the invading servers both count, so 12 and 30 match and 7 does not.
    EXPECT_TRUE(tileBuff.isKingdomEventServer(12));
    EXPECT_TRUE(tileBuff.isKingdomEventServer(30));
    EXPECT_FALSE(tileBuff.isKingdomEventServer(7));
    auto shared = std::make_shared<CityBuffData>(tileBuff);
    // This form checks a map the caller supplies, keyed by buff type. An entry without a record
    // counts as not running.
    EXPECT_TRUE(EffectDataManager::hasStatus({{9, shared}}, 9));
    EXPECT_FALSE(EffectDataManager::hasStatus({{9, nullptr}}, 9));

    CityBuffData ownBuff;
    // In map form the world server comes under "original_world_server_id", yet it answers the same
    // question as the field of the message.
    ownBuff.fromValueMap(json(R"({"id":1,"data":{"original_world_server_id":7,"invade_servers":[8]}})"));
    EXPECT_TRUE(ownBuff.isKingdomEventServer(7));
    EXPECT_TRUE(ownBuff.isInWarKingdoms(8));
    EXPECT_FALSE(ownBuff.isKingdomEventServer(12));
    EXPECT_EQ(ownBuff.toValueMap().at("id").asInt(), 1);
}

}  // namespace
