#include "Tests/Sandbox/SandboxTest.h"

namespace test {
namespace {

/// Takes two steel and one leather; the hood takes two steel and one silk.
constexpr int32_t kJobSword = 320001;
constexpr int32_t kJobHood = 320104;
constexpr int32_t kJobSteel = 300020;
constexpr int32_t kJobLeather = 300010;
constexpr int32_t kJobSilk = 300050;
/// Takes a minute off any job.
constexpr int32_t kJobMinuteSpeedUp = 1010101;
constexpr int32_t kJobSilkBolt = 1060006;
constexpr int32_t kJobQueueType = 6;
/// A core of the developed forge and two pieces of different types that it takes.
constexpr int32_t kJobStarCore = 330001;
constexpr int32_t kJobEmberShard = 340001;
constexpr int32_t kJobFrostShard = 340002;
/// The alliance's news of a piece forged.
constexpr int32_t kForgedNews = 1;

class ForgeJobTest : public SandboxTest {
protected:
    ForgeJobTest() { options.developedCities = true; }

    Client& anna() { return client ? *client : *(client = &logIn("anna")); }
    Json forgeData() { return anna().ask("ob"); }
    int64_t queueId() { return forgeData()["equipment_forge_queue"]["id"].asInt(); }
    int64_t held(int32_t materialId) {
        const Json all = forgeData();
        const Json* stack = all["material"].find("material_id", materialId);
        return stack ? (*stack)["material_nums"].asInt() : 0;
    }
    Json stackOf(int32_t materialId) {
        const Json all = forgeData();
        return std::to_string((*all["material"].find("material_id", materialId))["id"].asInt());
    }
    Json forgeSword() {
        return anna().ask("ef",
                          {{"queueid", queueId()},
                           {"equipment_id", kJobSword},
                           {"materials", {{stackOf(kJobSteel).asString(), 2}, {stackOf(kJobLeather).asString(), 1}}}});
    }

    Client* client = nullptr;
};

TEST_F(ForgeJobTest, AForgedPieceKeepsTheKeyThatItsForgeNamedAndSpeedUpsOfItemsAndGemsShortenTheJob) {
    const Json started = forgeSword();
    const int64_t key = started["equipment_key"].asInt();
    ASSERT_GT(key, 0);
    const int64_t end = started["equipment_forge_queue"]["endtime"].asInt();

    // An item for any job takes its minute off, and the client hears of the queue's new end.
    anna().ask("bi", {{"item_id", kJobMinuteSpeedUp}, {"item_nums", 1}});
    const Json used = anna().ask("ui", {{"item_id", kJobMinuteSpeedUp},
                                        {"item_nums", 1},
                                        {"item_params", {{"queue_id", queueId()}, {"queue_type", kJobQueueType}}}});
    ASSERT_NE(used["response_status"].asInt(), 500) << used.dump();
    const Json told = anna().last("eob");
    EXPECT_EQ(told["equipment_forge_queue"]["endtime"].asString(), std::to_string(end - 60));
    EXPECT_EQ(forgeData()["equipment_forge_queue"]["status"], 1);

    // Gems finish what is left; the job is due at once and its piece is the one the forge named.
    anna().ask("qabd", {{"queue_type", kJobQueueType}, {"queue_id", queueId()}});
    const Json collected = anna().ask("efc", {{"queueid", queueId()}});
    EXPECT_EQ(collected["equipment_forge_queue"]["status"], 0);
    const Json* made = collected["equipment"].find("id", key);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ((*made)["equipment_id"], kJobSword);
}

TEST_F(ForgeJobTest, WhatTheForgeCannotDoIsRefusedAndChangesNothing) {
    forgeSword();
    struct Case {
        const char* what;
        std::string command;
        Json params;
    };
    const std::vector<Case> cases = {
        {"a second forge while one runs",
         "ef",
         {{"queueid", queueId()},
          {"equipment_id", kJobSword},
          {"materials", {{stackOf(kJobSteel).asString(), 2}, {stackOf(kJobLeather).asString(), 1}}}}},
        {"a hood without silk",
         "efi",
         {{"queueid", queueId()}, {"equipment_id", kJobHood}, {"materials", {{stackOf(kJobSteel).asString(), 2}}}}},
        {"a speed-up of another queue", "qabd", {{"queue_type", kJobQueueType}, {"queue_id", queueId() + 99}}},
    };
    const Json before = stateOf(anna());
    for (const Case& refused : cases) {
        EXPECT_NE(anna().ask(refused.command, refused.params)["response_status"].asInt(), 200) << refused.what;
        const Json after = stateOf(anna());
        EXPECT_EQ(after["forge"], before["forge"]) << refused.what;
        EXPECT_EQ(after["queue"], before["queue"]) << refused.what;
    }
}

TEST_F(ForgeJobTest, ADevelopedForgeBuysItsSilkAndTheBoltGoesToTheForgeNotTheBag) {
    EXPECT_EQ(held(kJobSilk), 0);
    anna().ask("bi", {{"item_id", kJobSilkBolt}, {"item_nums", 1}, {"use", true}});
    EXPECT_EQ(held(kJobSilk), 2);
    EXPECT_EQ(anna().last("eob")["material"].find("material_id", kJobSilk) != nullptr, true);
    const Json bag = anna().ask("gil");
    EXPECT_EQ(bag.dump().find("\"item_id\":300050"), std::string::npos) << bag.dump();
}

TEST_F(ForgeJobTest, EveryPieceThatTheForgeMakesIsNewsOfTheSmithsAllianceWithThePieceAndItsQuality) {
    Client& bert = logIn("bert");
    const Json founded =
        bert.ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}, {"language", "en"}});
    anna().ask("ja", {{"alliance_id", founded["alliance_info"]["id"]}});
    rename(anna(), "Annika");

    // A job that ends, a forge at once and a forge around a core at once, each as the forge sends them.
    std::vector<int64_t> keys{forgeSword()["equipment_key"].asInt()};
    anna().ask("qabd", {{"queue_type", kJobQueueType}, {"queue_id", queueId()}});
    ASSERT_EQ(anna().ask("efc", {{"queueid", queueId()}})["response_status"].asInt(), 200);
    const Json atOnce =
        anna().ask("efi", {{"queueid", queueId()},
                           {"equipment_id", kJobSword},
                           {"materials", {{stackOf(kJobSteel).asString(), 2}, {stackOf(kJobLeather).asString(), 1}}}});
    keys.push_back(atOnce["equipment_key"].asInt());
    const Json core = anna().ask(
        "ecfi",
        {{"queueid", queueId()}, {"core_id", kJobStarCore}, {"pieces", Json::array({kJobEmberShard, kJobFrostShard})}});
    keys.push_back(core["equipment_key"].asInt());

    // Newest first, each names the smith, the piece's equipment and its quality as the bag holds it.
    const Json news = bert.ask("gan", {{"page", 0}})["news_list"];
    const Json bag = forgeData()["equipment"];
    ASSERT_GE(news.size(), keys.size()) << news.dump();
    for (size_t i = 0; i < keys.size(); ++i) {
        const Json* piece = bag.find("id", keys[i]);
        ASSERT_NE(piece, nullptr) << keys[i];
        const Json& entry = news.at(keys.size() - 1 - i);
        EXPECT_EQ(entry["news_id"], kForgedNews) << i;
        EXPECT_EQ(entry["params"]["local_params"],
                  Json::array({"Annika", (*piece)["equipment_id"], (*piece)["equipment_quality"]}))
            << i;
    }
    EXPECT_EQ(news.at(keys.size() - 1)["params"]["local_params"].at(1), kJobSword);
    EXPECT_NE(news.at(0)["params"]["local_params"].at(1), kJobSword);
    // Starting the job was no news: the entry before them is of her joining.
    EXPECT_NE(news.at(keys.size())["news_id"], kForgedNews);
}

}  // namespace
}  // namespace test
