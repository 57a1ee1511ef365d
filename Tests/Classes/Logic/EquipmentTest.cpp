/*
 * Feeds hand-written server frames to the equipment managers, then checks what the client sends,
 * refuses, posts and stores. join() puts the player, the forge queue and the materials in place,
 * and a test then calls a manager's request or passes in a reply with receive(). Requests are read
 * back from the socket and notifications from the post recorder; reading takes them out, so a
 * later check sees what came after the previous one. The managers are singletons, so what a frame
 * stores stays until another frame replaces it, and the order of frames within a test matters.
 */
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Tests/Game/GameTest.h"

namespace {

using test::receive;
using testing::ElementsAre;
using testing::IsEmpty;

// The frame in join() spells these two material ids as literals, so a change here needs the same
// change there.
constexpr int32_t kEquipmentGreenSteel = 300021;
constexpr int32_t kLeatherId = 300010;
/// Takes two steel and one leather, and 500 gold.
constexpr int32_t kSwordId = 320001;

/// A player with gold, diamonds, three steel and a leather, and an idle forge.
struct EquipmentTest : test::GameTest {
    // The doubled braces are fmt's escape for a literal brace; the lone pairs take gold, diamonds
    // and the forge status, in that order. Status 0 leaves the forge idle and 1 makes it busy.
    void join(int32_t gold, int32_t diamonds, int32_t forgeStatus = 0) {
        receive("ejzh", fmt::format(R"({{"user":{{"id":"9"}},"general":{{}},"village":{{}},
            "resource":[{{"rss_id":600004,"rss_value":{}}},{{"rss_id":600005,"rss_value":{}}}],
            "queue":{{"march_queue":[],"equipment_forge_queue":[{{"id":5,"uid":"9","process":0,"status":{}}}]}}}})",
                                    gold, diamonds, forgeStatus));
        // The second frame repeats the forge queue, so both have to carry the same status. Its
        // stacks have record ids 11 and 12, which differ from their material ids; a forge request
        // names the record ids.
        receive("eob",
                fmt::format(
                    R"({{"general_equipment":{{}},"equipment_forge_queue":{{"id":5,"uid":"9","process":0,"status":{}}},
            "material":[{{"id":11,"material_id":300021,"material_nums":3}},{{"id":12,"material_id":300010,"material_nums":1}}]}})",
                    forgeStatus));
        // Drops the notifications that the two frames caused, so that a test compares just those
        // of its own steps.
        posted.take();
    }

    EquipmentManager* manager = EquipmentManager::getInstance();
    EquipmentDataManager* store = EquipmentDataManager::getInstance();
};

TEST_F(EquipmentTest, AForgeThatCannotSucceedIsRefusedAndNotSent) {
    struct Case {
        int32_t gold;
        int32_t forgeStatus;
        int32_t equipmentId;
        ChosenMaterials materials;
        const char* refusal;
    };
    // The rows break one condition at a time while the rest would allow the forge: an equipment id
    // without a config, a busy forge, 499 gold where 500 are needed, and one steel where two are
    // needed.
    for (const auto& [gold, forgeStatus, equipmentId, materials, refusal] : std::vector<Case>{
             {1000, 0, 1, {{kEquipmentGreenSteel, 2}, {kLeatherId, 1}}, "equipment config invalid"},
             {1000, 1, kSwordId, {{kEquipmentGreenSteel, 2}, {kLeatherId, 1}}, "equipment forge queue invalid"},
             {499, 0, kSwordId, {{kEquipmentGreenSteel, 2}, {kLeatherId, 1}}, "W100005"},
             // Only what was chosen counts, though the player has a third steel.
             {1000, 0, kSwordId, {{kEquipmentGreenSteel, 1}, {kLeatherId, 1}}, "W102008"},
         }) {
        // Joining again for each row replaces the gold and the forge status that the row before it
        // used.
        join(gold, 0, forgeStatus);
        manager->doForgeEquipment(equipmentId, materials);
        EXPECT_EQ(takeRefusal(), refusal);
    }
}

TEST_F(EquipmentTest, AForgeNamesTheChosenStacksByTheirRecordIds) {
    join(1000, 0);
    manager->doForgeEquipment(kSwordId, {{kEquipmentGreenSteel, 2}, {kLeatherId, 1}});
    const auto sent = socket->takeSent();
    // Stops the test here if nothing was sent, since the lines below index the first request.
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].getCommand(), "ef");
    // The caller passes material ids, but the request has record ids as string keys: two of 300021
    // become "11" with 2, and one of 300010 becomes "12" with 1. The queue id 5 comes from join().
    EXPECT_EQ(sent[0].getParams(),
              (ValueMap{{"queueid", 5}, {"equipment_id", kSwordId}, {"materials", ValueMap{{"11", 2}, {"12", 1}}}}));

    // A material that the player has no stack of is told, not sent.
    manager->doForgeEquipment(kSwordId, {{kEquipmentGreenSteel, 2}, {300011, 1}});
    // 300011 is in neither of the stacks from join(), so no record id exists for it; the answer is
    // the same code as for too few materials.
    EXPECT_EQ(takeRefusal(), "W102008");
}

TEST_F(EquipmentTest, ForgingAtOnceCostsDiamondsAndIgnoresTheRunningJob) {
    join(1000, 0, 1);
    // Gold and materials suffice here, so the refusal comes from the missing diamonds. The last
    // argument lists the material ids without their counts.
    manager->doForgeEquipmentImmediate(kSwordId, {{kEquipmentGreenSteel, 2}, {kLeatherId, 1}},
                                       {kEquipmentGreenSteel, kLeatherId});
    EXPECT_EQ(takeRefusal(), "W203005");
    join(1000, 1'000'000, 1);
    manager->doForgeEquipmentImmediate(kSwordId, {{kEquipmentGreenSteel, 2}, {kLeatherId, 1}},
                                       {kEquipmentGreenSteel, kLeatherId});
    // Status 1 refuses an ordinary forge as an invalid queue, yet here the request goes out.
    EXPECT_THAT(takeCommands(), ElementsAre("efi"));
}

TEST_F(EquipmentTest, CollectingFreesTheForgeUntilTheServerRefuses) {
    join(1000, 0, 1);
    manager->doForgeEquipmentComplete();
    // Checked before any reply has come: the client frees the queue as soon as it asks to collect.
    EXPECT_FALSE(store->getEquipmentForgeQueue()->isBusy());
    EXPECT_THAT(takeCommands(), ElementsAre("efc"));
    // The queue was freed too early if the server refuses, so the client sends "ob", whose reply
    // "eob" carries the forge queue, as in join().
    test::receive("eefc", R"({"response_status":400})");
    EXPECT_THAT(takeCommands(), ElementsAre("ob"));
}

TEST_F(EquipmentTest, RequestsCarryTheirParameters) {
    join(0, 0);
    manager->doResetNewFlag({});
    manager->doCoreForgeEquipment(500001, {3, 4});
    manager->doRemoveGem(1, 2, 1031001, true);
    const auto sent = socket->takeSent();
    ASSERT_EQ(sent.size(), 3U);
    // An empty choice still sends its key, with an empty list.
    EXPECT_EQ(sent[0].getParams(), (ValueMap{{"equipment_ids", ValueVector{}}}));
    // The caller gives the core and its pieces; the manager adds the id of the forge queue.
    EXPECT_EQ(sent[1].getParams(), (ValueMap{{"queueid", 5}, {"core_id", 500001}, {"pieces", ValueVector{3, 4}}}));
    EXPECT_EQ(sent[2].getParams(),
              (ValueMap{{"equipment_id", 1}, {"gem_position", 2}, {"pay_item", 1031001}, {"purchase", true}}));
}

TEST_F(EquipmentTest, RepliesChangeOnlyWhatTheyCarry) {
    join(0, 0);
    receive("eed", R"({"material":[]})");
    EXPECT_THAT(posted.take(), ElementsAre("ui_equipment_data_updated", "ui_equipment_decomposed_ok"));
    // A list that is present but empty replaces the stored one: the steel and leather from join()
    // are gone.
    EXPECT_THAT(store->getMaterialDatas(), IsEmpty());

    receive("eecf", R"({"core":[{"id":1,"core_id":500001}],"piece":[]})");
    EXPECT_THAT(posted.take(), IsEmpty());
    // The reply lists a core, yet none is stored and nothing is posted.
    EXPECT_THAT(store->getCoreDatas(), IsEmpty());

    receive("eerg", R"({"equipment":[],"gem":[],"item_id":1031001})");
    EXPECT_THAT(posted.take(), ElementsAre("ui_equipment_remove_gem_ok", "ui_equipment_data_updated", "ui_info_event",
                                           "ui_sound_event", "ui_info_event", "ui_sound_event"));
    // The parameters of a post can still be read after take() has removed its name from the list.
    EXPECT_EQ(posted.paramsOf("ui_info_event")["name"].asString(), "ui_equipment_remove_gem_ok");

    receive("epep", R"({"presets_id":1,"hero_equipment":{}})");
    EXPECT_THAT(posted.take(), IsEmpty());
    receive("epeu", R"({"presets_id":1,"status":0,"hero_equipment":{}})");
    // With status 0 the preset's change is told as equipment put off; the "epep" reply before it,
    // which has no status, posts nothing.
    EXPECT_THAT(posted.take(), ElementsAre("ui_preset_equipment_updated", "ui_info_event", "ui_sound_event"));
    EXPECT_EQ(posted.paramsOf("ui_info_event")["name"].asString(), "ui_equipment_put_off_ok");

    receive("eegfi", R"({"user_magic_formula":[2]})");
    receive("eumf", R"({})");
    // Nothing was taken between the two frames, so this list covers both of them. The second frame
    // carries no formulas and leaves the stored 2 in place.
    EXPECT_THAT(posted.take(), ElementsAre("ui_formula_updated", "ui_unlock_magic_formula_ok"));
    EXPECT_THAT(store->ownedMagicFormulaIds, ElementsAre(2));
    receive("eegfi", R"({"user_magic_formula":[]})");
    // As with the materials, an empty list clears what was stored, while a missing key does not.
    EXPECT_THAT(store->ownedMagicFormulaIds, IsEmpty());
}

TEST_F(EquipmentTest, RefusalsTellTheScreensThatWait) {
    join(0, 0);
    struct Case {
        const char* reply;
        std::vector<std::string> posts;
    };
    // The ordinary and the core forge share one error, and so do their immediate forms; the two
    // hero replies share a third. The last two rows expect none of these.
    for (const auto& [reply, posts] : std::vector<Case>{{"eef", {"ui_equipment_forge_error"}},
                                                        {"eecf", {"ui_equipment_forge_error"}},
                                                        {"eefi", {"ui_equipment_forge_immediate_error"}},
                                                        {"eecfi", {"ui_equipment_forge_immediate_error"}},
                                                        {"eep", {"ui_hero_info_error"}},
                                                        {"epep", {"ui_hero_info_error"}},
                                                        {"eeu", {}},
                                                        {"eed", {}}}) {
        receive(reply, R"({"response_status":400})");
        // A row that expects a further name needs it added here too, or the filter below removes
        // it before the comparison.
        const std::vector<std::string> kFeatureErrors{"ui_equipment_forge_error", "ui_equipment_forge_immediate_error",
                                                      "ui_hero_info_error"};
        auto names = posted.take();
        // Other notifications may come with a refusal, so names outside the list are dropped and
        // the rest keep their order.
        std::erase_if(names, [&](const std::string& name) {
            return std::ranges::find(kFeatureErrors, name) == kFeatureErrors.end();
        });
        EXPECT_EQ(names, posts) << reply;
    }
}

}  // namespace
