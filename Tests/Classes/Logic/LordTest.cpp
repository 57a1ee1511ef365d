/*
 * Drives the lord's requests, validators and replies offline: research, skill points, presets,
 * names, heads and the profile. A test first calls join() to load a player, then either calls a
 * lord:: function and looks at the refusal or the sent request, or feeds a reply frame with
 * receive() and looks at the data singletons and the posted notifications. The recorders for
 * requests and notifications are emptied by each take, so a check sees what happened since the
 * last one. Because ElementsAre compares the complete list in order, leftovers must be taken
 * before the next step.
 */
#include <fmt/format.h>

#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/Lord/LordDataManager.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Lord/LordRequests.h"
#include "Classes/Logic/Lord/LordValidators.h"
#include "Tests/Game/GameTest.h"

namespace {

using test::receive;
using testing::ElementsAre;
using testing::IsEmpty;

// The reply frames below spell these ids and the queue number 5 out as digits inside their JSON,
// so a changed constant has to be changed there as well.
constexpr int32_t kLordConstruction = 400100;
constexpr int32_t kCropRotation = 400200;
constexpr int32_t kLordBuilderSkill = 500001;
constexpr int32_t kHusbandrySkill = 500002;
constexpr int32_t kQueue = 5;

/// Player "9" with an academy, an idle research queue, a hero and a bag.
struct LordTest : test::GameTest {
    // Can be called again within a test to log in with other amounts. stock goes into each of the
    // resources 600000 to 600004 and diamonds into 600005. tree is pasted in as raw JSON, so it
    // must be an object of science id to level. The hero starts with skill 500001 at level 2.
    void join(int64_t stock, int64_t diamonds, const std::string& tree = "{}") {
        // Doubled braces are literal braces for fmt; the single ones are filled in: {0} with the
        // stock, {1} with the diamonds, {2} with the queue id and {3} with the tree.
        receive("ejzh", fmt::format(R"({{"user":{{"id":"9"}},"general":{{"target_id":"9","hero_id":75900,
            "skill_point":3,"skill_tree":{{"500001":2}}}},"village":{{}},
            "resource":[{{"rss_id":600000,"rss_value":{0}}},{{"rss_id":600001,"rss_value":{0}}},
                        {{"rss_id":600002,"rss_value":{0}}},{{"rss_id":600003,"rss_value":{0}}},
                        {{"rss_id":600004,"rss_value":{0}}},{{"rss_id":600005,"rss_value":{1}}}],
            "buildings":[{{"id":1,"pos":1,"itemid":100000,"level":5}},{{"id":2,"pos":3,"itemid":100100,"level":3}}],
            "queue":{{"march_queue":[],"research_queue":[{{"id":{2},"status":0}}]}},"research":{{"tree":{3}}}}})",
                                    stock, diamonds, kQueue, tree));
        // The bag holds one item 1000041 and no 1000042. The name and head checks further down
        // depend on that difference.
        GameUser::getInstance()->addItems(
            RapidJSONUtil::getValueFromJsonString(R"([{"id":1,"uid":"9","item_id":1000041,"item_nums":1}])")
                .asValueVector());
        // Drops the notifications of the login, so that a test's first take() holds only its own.
        posted.take();
    }

    // Looked up at each call, so a check made after a reply reads what the manager holds by then.
    std::shared_ptr<ResearchQueue> queue() { return BuildingDataManager::getInstance()->getResearchQueue(kQueue); }
    std::shared_ptr<General> hero() { return GameUser::getInstance()->getGeneral(); }
};

// The player has nothing in store and 400200 at its top level 10, so several refusals would be
// possible at once and the text shows which check comes first. For 400100, queue 5 gives the
// resource text W100005 while the unknown queue 6 gives "research queue busy": the queue is
// checked before the price.
TEST_F(LordTest, ResearchIsCheckedInTheOrderOfItsValidators) {
    join(0, 0, R"({"400200":10})");
    const struct {
        const char* what;
        std::function<void()> request;
        const char* text;
    } refusals[] = {
        {"no such science", [] { lord::doResearch(400150, kQueue); }, "tech desc invalid"},
        {"the top level", [] { lord::doResearch(kCropRotation, kQueue); }, "tech level reach max"},
        {"the top level at once", [] { lord::doResearchImmediate(kCropRotation); }, "tech level reach max"},
        {"no resources", [] { lord::doResearch(kLordConstruction, kQueue); }, "W100005"},
        {"no diamonds", [] { lord::doResearchImmediate(kLordConstruction); }, "W203005"},
        {"no such queue", [] { lord::doResearch(kLordConstruction, 6); }, "research queue busy"},
    };
    // The refusal is taken after every request, so a row can't pass on the text left by the row
    // before.
    for (const auto& refused : refusals) {
        refused.request();
        EXPECT_EQ(takeRefusal(), refused.text) << refused.what;
    }
    // What is missing from the store is priced in diamonds. With an empty store the price is above
    // zero, and with no diamonds to pay it the validation fails.
    ResearchImmediateResourceValidator price(kLordConstruction);
    EXPECT_FALSE(price.validate());
    EXPECT_GT(price.getDiamond(), 0);
    // Even an empty reply to the immediate research posts its three notifications.
    receive("eri", "{}");
    EXPECT_THAT(posted.take(), ElementsAre("ui_research_complete_ok", "ui_research_queues_updated", "ui_tech_updated"));
}

TEST_F(LordTest, ResearchHoldsTheQueueUntilItIsCompleted) {
    // A large stock keeps the resource check from hiding the refusals that this test is about.
    join(1'000'000, 0);
    // With an empty tree the science that 400200 builds on is not learned yet.
    lord::doResearch(kCropRotation, kQueue);
    EXPECT_EQ(takeRefusal(), "pre techs invalid");
    lord::doResearch(kLordConstruction, kQueue);
    EXPECT_EQ(socket->takeSent().at(0).getParams(), (ValueMap{{"techid", kLordConstruction}, {"queueid", kQueue}}));
    receive("er", R"({"queue":{"id":5,"status":1,"techid":400100,"starttime":100,"endtime":130}})");
    EXPECT_THAT(posted.take(), ElementsAre("ui_research_queues_updated", "ui_tech_updated"));
    // The frame's times are stored a thousandfold: 130 becomes 130'000.
    EXPECT_EQ(queue()->getEndTime(), 130'000);
    lord::doResearch(kLordConstruction, kQueue);
    EXPECT_EQ(takeRefusal(), "research queue busy");

    // A refused completion gives the queue back its job.
    lord::doResearchComplete(kLordConstruction, kQueue);
    // The queue is idle as soon as the completion is sent, before any answer has come.
    EXPECT_TRUE(queue()->isIdle());
    EXPECT_THAT(takeCommands(), ElementsAre("rc"));
    receive("erc", R"({"response_status":400,"response_c":122006})");
    EXPECT_TRUE(queue()->isBusy());
    // The refusal's notifications are dropped here, so the exact list after the next reply starts
    // from empty.
    posted.take();

    lord::doResearchComplete(kLordConstruction, kQueue);
    takeCommands();
    // A successful reply names the new level under "node" and leaves the queue idle, and the
    // completion is no longer remembered.
    receive("erc", R"({"queue":{"id":5,"status":0},"node":{"400100":1}})");
    EXPECT_EQ(GameUser::getInstance()->getTechData(kLordConstruction)->getLevel(), 1);
    EXPECT_THAT(posted.take(),
                ElementsAre("ui_research_queues_updated", "ui_tech_updated", "ui_info_event", "ui_sound_event"));
    EXPECT_EQ(posted.paramsOf("ui_info_event")["name"].asString(), "ui_research_complete_ok");
    // A refusal with no completion outstanding must not revive the finished job: the queue stays
    // idle.
    receive("erc", R"({"response_status":400})");
    EXPECT_TRUE(queue()->isIdle());
    posted.take();

    // A completion is sent even for a queue that isn't held.
    lord::doResearchComplete(kLordConstruction, 77);
    EXPECT_THAT(takeCommands(), ElementsAre("rc"));
    // This is "ecr", not the "erc" used above. It carries the queue alone and posts no change of
    // the sciences.
    receive("ecr", R"({"queue":{"id":5,"status":0}})");
    EXPECT_THAT(posted.take(), ElementsAre("ui_research_queues_updated"));
}

TEST_F(LordTest, ARefusedCompletionGivesBackOnlyTheQueueThatItWasFor) {
    join(0, 0);
    auto* buildings = BuildingDataManager::getInstance();
    for (const int32_t id : {kQueue, kQueue + 1}) {
        // Queue 5 is already there from join(), idle; after this both 5 and 6 are busy with the
        // same science, so only the queue id tells their jobs apart.
        buildings->addResearchQueue(
            json(fmt::format(R"({{"id":{},"status":1,"techid":400100,"starttime":100,"endtime":130}})", id)));
    }
    const auto busy = [&](int32_t id) { return buildings->getResearchQueue(id)->isBusy(); };
    // The server answers in order: the first refusal is the answer to the completion sent first, of a queue that the
    // game does not know.
    lord::doResearchComplete(kLordConstruction, 77);
    lord::doResearchComplete(kLordConstruction, kQueue);
    lord::doResearchComplete(kLordConstruction, kQueue + 1);
    EXPECT_THAT(takeCommands(), ElementsAre("rc", "rc", "rc"));
    EXPECT_FALSE(busy(kQueue));
    EXPECT_FALSE(busy(kQueue + 1));
    // This answers the completion of queue 77, so nothing changes. If unknown queues were left out
    // of the waiting completions, queue 5 would be given back one answer too early.
    receive("erc", R"({"response_status":400})");
    EXPECT_FALSE(busy(kQueue));
    EXPECT_FALSE(busy(kQueue + 1));
    // The second answer belongs to queue 5, the third to queue 6, in the order of sending.
    receive("erc", R"({"response_status":400})");
    EXPECT_TRUE(busy(kQueue));
    EXPECT_FALSE(busy(kQueue + 1)) << "its completion is still on its way";
    receive("erc", R"({"response_status":400})");
    EXPECT_TRUE(busy(kQueue + 1));
    posted.take();
}

TEST_F(LordTest, SkillPointsAreCheckedAgainstTheHeroOrThePreset) {
    join(0, 499);
    // The validator is kept and asked again after the hero has changed. It reads the hero's skills
    // when validating, not when constructed: level 2 passes, level 5 is the top.
    LearnSkillPointValidator builder(kLordBuilderSkill);
    EXPECT_TRUE(builder.validate());
    EXPECT_TRUE(LearnSkillPointValidator(kHusbandrySkill).validate());
    hero()->updateSkillDatas(json(R"({"500001":5})"));
    EXPECT_FALSE(builder.validate());
    EXPECT_EQ(builder.getText(), "skill data reach max level");
    EXPECT_FALSE(LearnSkillPointValidator(1).validate());

    LordDataManager::getInstance()->addPreSetDatas(
        RapidJSONUtil::getValueFromJsonString(R"([{"id":1,"hero_skill":{"skill_tree":{"500001":1}}}])")
            .asValueVector());
    LearnSkillPointValidator husbandry(kHusbandrySkill);
    // The same skill passed against the hero, whose 500001 stood at level 2. The preset has it at
    // level 1, which is too low, so the condition is read from the preset.
    EXPECT_FALSE(husbandry.validatePreSet(1));
    EXPECT_EQ(husbandry.getText(), "skill condition invalid");
    // The arguments are skill, preset and points. Only preset 1 was added, so preset 2 is refused.
    lord::doLearnPreSetSkillPoint(kHusbandrySkill, 2, 1);
    EXPECT_EQ(takeRefusal(), "preset invalid");
    // Allowed although the hero has this skill at its top level, because the preset's own level 1
    // counts here.
    lord::doLearnPreSetSkillPoint(kLordBuilderSkill, 1, 1);
    EXPECT_EQ(socket->takeSent().at(0).getParams(),
              (ValueMap{{"presets_id", 1}, {"skill_id", kLordBuilderSkill}, {"skill_add_points", 1}}));

    lord::doResetSkillPoint(0, true);
    EXPECT_EQ(takeRefusal(), "item invalid");
    lord::doResetSkillPoint(1, false);
    EXPECT_EQ(takeRefusal(), "W203005");
    EXPECT_EQ(ResetSkillPointValidator(3).getItemId(), 1000051);
    // A new login raises the diamonds from 499 to 500. The exact list afterwards also shows that
    // the refused resets sent nothing.
    join(0, 500);
    lord::doResetSkillPoint(0, false);
    EXPECT_THAT(takeCommands(), ElementsAre("rsp"));
}

TEST_F(LordTest, SkillRepliesChangeTheHeroOrThePresetTheyName) {
    join(0, 0);
    // Without "monster_point" the reply is ignored and posts nothing.
    receive("elsp", R"({"node":{"500002":1},"skill_point":2})");
    EXPECT_THAT(posted.take(), IsEmpty());
    receive("elsp", R"({"node":{"500002":1},"skill_point":2,"monster_point":1})");
    EXPECT_EQ(hero()->getSkillData(kHusbandrySkill)->getLevel(), 1);
    // The node is merged into the skills held: 500001 keeps its level 2 although the reply names
    // only 500002.
    EXPECT_EQ(hero()->getSkillData(kLordBuilderSkill)->getLevel(), 2);
    EXPECT_EQ(hero()->getMonsterPoint(), 1);
    EXPECT_THAT(posted.take(),
                ElementsAre("ui_learn_skill_point_ok", "ui_hero_info_updated", "ui_info_event", "ui_sound_event"));

    // The frame without "slot_max" is ignored, so the two frames together post a single update.
    receive("egpd", R"({"hero_presets":[]})");
    receive("egpd", R"({"slot_max":2,"hero_presets":[{"id":1}]})");
    EXPECT_THAT(posted.take(), ElementsAre("ui_preset_info_updated"));
    EXPECT_EQ(LordDataManager::getInstance()->getTotalSlots(), 2);
    // Preset 3 isn't held, so this reply changes and posts nothing; the notifications below come
    // from the one for preset 1.
    receive("eplsp", R"({"presets_id":3,"status":1,"hero_skill":{}})");
    receive("eplsp", R"({"presets_id":1,"status":1,"hero_skill":{"skill_tree":{"500001":1},"skill_point":4}})");
    const auto preset = LordDataManager::getInstance()->getPreSetData(1);
    EXPECT_EQ(preset->getStatus(), 1);
    EXPECT_EQ(preset->getSkillPoint(), 4);
    EXPECT_EQ(preset->getSkillData(kLordBuilderSkill)->getLevel(), 1);
    EXPECT_THAT(posted.take(),
                ElementsAre("ui_learn_skill_point_ok", "ui_hero_info_updated", "ui_info_event", "ui_sound_event"));

    // A reset replaces the skills instead of merging them: an empty "skill" leaves the hero with
    // none.
    receive("ersp", R"({"general":{"skill_point":5},"skill":{}})");
    EXPECT_TRUE(hero()->getSkillDatas().empty());
    EXPECT_EQ(hero()->getSkillPoint(), 5);
    EXPECT_THAT(posted.take(), ElementsAre("ui_reset_skill_point_ok", "ui_hero_info_updated"));
}

TEST_F(LordTest, NamesAreTrimmedAndCountedInCharacters) {
    join(0, 0);
    const struct {
        const char* name;
        int32_t min;
        bool passes;
    } names[] = {
        {"  ab  ", 2, true}, {"\xe6\x9d\x8e\xe7\x99\xbd", 2, true}, {"ab", 3, false}, {"abcdefghijklm", 3, false}};
    for (const auto& entry : names) {
        // With item 0 and no item use nothing is charged, so the length alone decides. Both limits
        // count after trimming: "  ab  " has exactly the minimum of 2, while 13 letters exceed 12.
        ModifyNameValidator validator(entry.name, 0, false);
        validator.setLengthRange(entry.min, 12);
        EXPECT_EQ(validator.validate(), entry.passes) << entry.name;
        if (!entry.passes) EXPECT_EQ(validator.getText(), "108514");
    }
    // The name is trimmed even though the validation fails. The text is the one for the missing
    // item 1000042, not 108514, so the length had passed.
    ModifyNameValidator trimmed("  Anna ", 1000042, true);
    trimmed.setLengthRangeFromConfig();
    EXPECT_FALSE(trimmed.validate());
    EXPECT_EQ(trimmed.getName(), "Anna");
    EXPECT_EQ(trimmed.getText(), "W100005");

    // Passes without diamonds because the bag holds the item.
    ModifyHeadValidator free(3, 6, 1000041, true);
    EXPECT_TRUE(free.validate());
    ModifyHeadValidator unpriced(3, 6, 1000001, false);
    EXPECT_FALSE(unpriced.validate());
    EXPECT_EQ(unpriced.getText(), "item config invalid");
    lord::doModifyUserHead(2, false);
    EXPECT_EQ(takeRefusal(), "W203005");
    lord::doModifyHeroHead(4, true);
    EXPECT_EQ(socket->takeSent().at(0).getParams(), (ValueMap{{"hero_head", 4}, {"use_item", true}}));
}

TEST_F(LordTest, ProfileRepliesStoreWhatTheyCarry) {
    join(0, 0);
    receive("egu", R"({"target_id":"9","nickname":"Anna","head":1,"annual_user_rank":[{"type":1,"rank":2}],
        "scout_level":4})");
    EXPECT_EQ(GameUser::getInstance()->getUserName(), "Anna");
    EXPECT_EQ(GameUser::getInstance()->getScoutLevel(), 4);
    // The profile of another player empties the year ranks but leaves the player's own scout level
    // alone.
    receive("egu", R"({"target_id":"3","nickname":"Ben"})");
    EXPECT_TRUE(GameUser::getInstance()->getYearUserRanks().empty());
    EXPECT_EQ(GameUser::getInstance()->getScoutLevel(), 4);
    // In the player's own profile a missing field counts as zero: the scout level falls from 4 to
    // 0.
    receive("egu", R"({"target_id":"9"})");
    EXPECT_EQ(GameUser::getInstance()->getScoutLevel(), 0);
    // The empty frame ends in a fault and posts nothing, hence three notifications for four
    // frames.
    receive("egu", "{}");
    expectFault("onSuccess");
    EXPECT_THAT(posted.take(), ElementsAre("ui_lord_info_updated", "ui_lord_info_updated", "ui_lord_info_updated"));

    receive("emun", R"({"nickname":"Annabel"})");
    EXPECT_EQ(GameUser::getInstance()->getUserName(), "Annabel");
    EXPECT_THAT(posted.take(), ElementsAre("ui_modity_username_ok", "ui_info_event", "ui_sound_event"));
    // paramsOf() still answers after take() has emptied the list of names.
    EXPECT_EQ(posted.paramsOf("ui_info_event")["data"]["item_id"].asInt(), 1000042);
    receive("emuh", R"({"head":10000002})");
    EXPECT_EQ(GameUser::getInstance()->getLordInfo()->getHead(), 10000002);
    receive("emuhl", R"({"headlines":"Hello"})");
    EXPECT_EQ(GameUser::getInstance()->getLordInfo()->getHeadLines(), "Hello");
    posted.take();

    // Hero 75901 is not the player's 75900, so the head stays 0, yet the notifications are posted
    // all the same.
    receive("emhh", R"({"hero_head":7,"hero_id":75901})");
    EXPECT_EQ(hero()->getHead(), 0);
    EXPECT_THAT(posted.take(),
                ElementsAre("ui_modify_hero_head_ok", "ui_hero_info_updated", "ui_info_event", "ui_sound_event"));
    receive("emhh", R"({"hero_head":7,"hero_id":75900})");
    receive("emhn", R"({"hero_name":"Maren"})");
    EXPECT_EQ(hero()->getHead(), 7);
    EXPECT_EQ(hero()->getName(), "Maren");
    posted.take();

    // Neither of these two replies posts anything.
    receive("eghi", "{}");
    receive("egir", R"({"custom_head_info":{}})");
    EXPECT_THAT(posted.take(), IsEmpty());
    receive("ecn", R"({"flag":true})");
    EXPECT_TRUE(posted.paramsOf("ui_username_checked")["flag"].asBool());
    receive("erhe", "{}");
    receive("pgl", R"({"level":6})");
    EXPECT_EQ(hero()->getLevel(), 6);
    // A level up shows the hero's window, which loads the heroes' sheet.
    EXPECT_THAT(posted.take(), ElementsAre("ui_username_checked", "ui_revive_hero_ok", "ui_hero_info_updated",
                                           "ui_general_level_updated", "ui_image_loaded_event"));
}

}  // namespace
