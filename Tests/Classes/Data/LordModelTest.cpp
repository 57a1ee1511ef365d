/*
 * Fills heroes, profiles and presets from JSON replies and refills the same objects with smaller
 * ones, to show what a missing key does. A hero keeps its value, a profile falls back to defaults
 * except for its statistics, and a preset loses its name but keeps its skills. GameUser holds
 * heroes and profiles by player id; once its own id is set, the matching records are the ones its
 * own getters and addGeneralEquipment work on. A reset of the user also empties the preset store.
 */
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/Lord/LordDataManager.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Tests/Game/GameTest.h"

namespace {

using testing::ElementsAre;

struct LordModelTest : test::GameTest {
    static ValueVector list(const std::string& text) {
        return RapidJSONUtil::getValueFromJsonString(text).asValueVector();
    }
};

// Position 1 is complete and position 2 lacks just "gem4", which reads as 0. Position 3 has no
// "gem3" and repeats the id of position 1; it reads back as an empty slot.
constexpr char kEquipment[] = R"({"pos1":{"id":1,"equipment_id":2,"equipment_quality":3,"gem1":4,"gem2":5,"gem3":6,
    "gem4":7},"pos2":{"id":8,"equipment_id":9,"equipment_quality":1,"gem1":0,"gem2":0,"gem3":0},
    "pos3":{"id":1,"equipment_id":2,"equipment_quality":3,"gem1":4,"gem2":5},"pos7_unlock":true})";

TEST_F(LordModelTest, AHeroTakesOnlyWhatAReplyCarries) {
    General hero;
    hero.fromValueMap(json(R"({"status":2,"level":4,"capture_time":5,"arrester_server_id":3,"hero_name":"Aldric",
        "energy_speed":0.5,"exp":10000000000})"));
    // Capture time arrives in seconds and is held in milliseconds.
    EXPECT_EQ(hero.getCaptureTime(), 5000);
    EXPECT_EQ(hero.getArresterWorldServerId(), 3);
    EXPECT_EQ(hero.getEXP(), 10'000'000'000);
    EXPECT_TRUE(hero.getEquipmentInfos().empty());

    hero.fromValueMap(json(R"({"status":0,"arrester_world_server_id":9})"));
    EXPECT_EQ(hero.getStatus(), 0);
    EXPECT_EQ(hero.getLevel(), 4);
    EXPECT_EQ(hero.getName(), "Aldric");
    EXPECT_EQ(hero.getCaptureTime(), 5000);
    // The world server id wins for the reply that carries it. The next reply has neither key and
    // the value returns to 3, so the plain server id is remembered separately.
    EXPECT_EQ(hero.getArresterWorldServerId(), 9);
    hero.fromValueMap(json(R"({"status":1})"));
    EXPECT_EQ(hero.getArresterWorldServerId(), 3);

    hero.fromValueMap(json(std::string(R"({"equipment":)") + kEquipment + "}"));
    const auto worn = hero.getEquipmentInfos();
    // Seven slots are returned even though three positions were sent; the others are empty.
    ASSERT_EQ(worn.size(), 7u);
    EXPECT_EQ(worn[0], (EquipmentInfo{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(worn[1], (EquipmentInfo{8, 9, 1, 0, 0, 0, 0}));
    EXPECT_EQ(worn[2], EquipmentInfo{});
    EXPECT_TRUE(hero.pos7Unlocked);
    // Asking for 8 yields an empty record instead of failing.
    EXPECT_EQ(hero.getEquipmentInfo(8), EquipmentInfo{});
    // An empty equipment map does not lock position 7 again.
    hero.addEquipmentInfos({});
    EXPECT_TRUE(hero.pos7Unlocked);
}

TEST_F(LordModelTest, SkillsAreReplacedOrUpdatedAndCountByTheirType) {
    General hero;
    EXPECT_TRUE(hero.isSkillNull(0));
    hero.addSkillDatas(json(R"({"500001":1,"500003":2,"999":4})"));
    // An update merges: 500001 rises to level 2 and 500051 joins, which makes four skills.
    // addSkillDatas below replaces the whole set.
    hero.updateSkillDatas(json(R"({"500001":2,"500051":1})"));
    EXPECT_EQ(hero.getSkillData(500001)->getLevel(), 2);
    EXPECT_EQ(hero.getSkillDatas().size(), 4u);
    EXPECT_FALSE(hero.isSkillNull(1));
    hero.addSkillDatas(json(R"({"999":1})"));
    EXPECT_EQ(hero.getSkillDatas().size(), 1u);
    // Skill 999 is held but does not count towards type 0, so that type is empty although the hero
    // has a skill.
    EXPECT_TRUE(hero.isSkillNull(0));
    EXPECT_EQ(hero.getSkillData(500001), nullptr);

    EXPECT_EQ(getEquipmentType(kEquipmentPos5), 0);
    EXPECT_EQ(getEquipmentType(kEquipmentPos7), 4);
    EXPECT_EQ(PreSetData::getEquipmentType(3), 2);
    // 8 is no position: the result is -1 and a fault is logged, which has to be claimed by the
    // next line.
    EXPECT_EQ(getEquipmentType(EquipmentPos(8)), -1);
    expectFault("getEquipmentType");

    const auto figures = General::getGeneralFigures();
    ASSERT_EQ(figures.size(), 18u);
    // The list counts from 0 and the image names from 1, so index 17 is "lord_18_head".
    EXPECT_EQ(figures[17].headImage, "lord_18_head");
    EXPECT_EQ(figures[0].lvupImage, "lord_1_lvup");
}

TEST_F(LordModelTest, TheGameUserKeepsOneHeroAndOneProfileForEachPlayer) {
    GameUser* user = GameUser::getInstance();
    user->addGeneral(json(R"({"target_id":"7","level":3,"skill_tree":{"500001":2}})"));
    const auto hero = user->getGeneral("7");
    user->addGeneral(json(R"({"target_id":"7","level":4})"));
    // The second reply refills the hero in place. It has no skill tree, so the skill from the
    // first reply is still there below.
    EXPECT_EQ(user->getGeneral("7"), hero);
    EXPECT_EQ(hero->getLevel(), 4);
    EXPECT_EQ(getSkillData("7", 500001)->getLevel(), 2);
    EXPECT_EQ(getSkillData("8", 500001), nullptr);

    // The id comes first, so that profile 7 is the user's own and its nickname becomes the user
    // name.
    user->fromValueMap(json(R"({"id":"7"})"));
    user->addLordInfo(json(R"({"target_id":"7","nickname":"Anna"})"));
    EXPECT_EQ(user->getUserName(), "Anna");
    user->setUserName("Annabel");
    EXPECT_EQ(user->getLordInfo()->getNickname(), "Annabel");
    // The head number holds two parts: 10010002 is 1001 times 10000 plus 2. Both 1001 and 2
    // therefore count as active avatars.
    user->getLordInfo()->setHead(10010002);
    EXPECT_TRUE(BuildingDataManager::getInstance()->isAvatarActive(2));
    EXPECT_TRUE(BuildingDataManager::getInstance()->isAvatarActive(1001));
    EXPECT_FALSE(BuildingDataManager::getInstance()->isAvatarActive(1));
    addGeneralEquipment(json(kEquipment));
    EXPECT_EQ(hero->getEquipmentInfos().at(0).gem4, 7);
}

TEST_F(LordModelTest, AProfileIsRereadWholeButForItsStatisticsAndBuffs) {
    LordInfo lord;
    lord.fromValueMap(json(R"({"target_id":"7","server_id":4,"head":20005,"nickname":"Anna",
        "kingdom_titles":[{"kingdom_title":3,"world_server_id":9},{"kingdom_title":1,"world_server_id":7},
                          {"kingdom_title":3,"world_server_id":2}],
        "statistics":{"kills":5,"battle_rate":0.5,"rank_power":3},"buff":[]})"));
    // With no world server id in the reply, "server_id" stands in for it.
    EXPECT_EQ(lord.getWorldServerId(), 4);
    std::vector<std::pair<int32_t, int32_t>> titles;
    for (const auto& title : lord.getKingdomTitles()) titles.emplace_back(title.kingdomTitle, title.worldServerId);
    // Ordered by title, then by world server: the two entries of title 3 come as 2, then 9.
    EXPECT_THAT(titles, ElementsAre(std::pair(1, 7), std::pair(3, 2), std::pair(3, 9)));
    EXPECT_EQ(lord.statistics.getKills(), 5);
    EXPECT_EQ(lord.statistics.getRankPower(), 3);

    lord.fromValueMap(json(R"({"target_id":"7","server_id":4,"world_server_id":5})"));
    EXPECT_EQ(lord.getWorldServerId(), 5);
    EXPECT_EQ(lord.getNickname(), "");
    EXPECT_TRUE(lord.getKingdomTitles().empty());
    // The reply has no "statistics", so the kills stay, while the nickname and titles are cleared.
    EXPECT_EQ(lord.statistics.getKills(), 5);
    EXPECT_EQ(try_get_int_value(lord.getOrginalValueMap(), "world_server_id"), 5);
    lord.fromValueMap(json(R"({"statistics":{"scout":1}})"));
    // Statistics that are present are reread whole: "scout" alone sets kills and battle rate to 0.
    EXPECT_EQ(lord.statistics.getKills(), 0);
    EXPECT_EQ(lord.statistics.getBattleRate(), 0);

    EXPECT_EQ(LordInfo::getLordIcon(0), "player_0");
    EXPECT_EQ(LordInfo::getLordBorder(2), "player_bg_1");
    // 10000002 splits into 1000 for the border and 2 for the picture; small head numbers use names
    // of another form.
    EXPECT_EQ(LordInfo::getLordIcon(10000002), "player_2.png");
    EXPECT_EQ(LordInfo::getLordBorder(10000002), "avatar_1000");
    EXPECT_EQ(LordInfo::getHeadsCount(), 6);
    EXPECT_EQ(General::getGeneralIcon(3), "lord_3_head");
    EXPECT_EQ(General::getGeneralPicture(99), "");
}

TEST_F(LordModelTest, PresetsAreReplacedByEachListAndLeftByAReset) {
    auto* store = LordDataManager::getInstance();
    store->setTotalSlots(2);
    store->addPreSetDatas(list(R"([{"id":1,"name":"War","hero_skill":{"skill_point":3,"skill_tree":{"500001":1}}},
        {"id":2,"status":1},{"name":"no id"},{"id":3}])"));
    expectFault("LordDataManager");
    EXPECT_EQ(store->getPreSetDatas().size(), 2u);
    // The row without an id raises the fault, and preset 3 behind it is not stored.
    EXPECT_EQ(store->getPreSetData(3), nullptr);
    const auto war = store->getPreSetData(1);
    EXPECT_EQ(war->getSkillPoint(), 3);
    EXPECT_EQ(war->getSkillData(500001)->getLevel(), 1);
    EXPECT_EQ(store->getPreSetData(2)->getSkillPoint(), 0);

    war->fromValueMap(json(R"({"id":1,"hero_skill":{"skill_point":1,"monster_point":2}})"));
    EXPECT_EQ(war->getName(), "");
    EXPECT_EQ(war->getMonsterPoint(), 2);
    // "hero_skill" came without a tree, so the points are new and the skills are the old ones.
    EXPECT_EQ(war->getSkillData(500001)->getLevel(), 1);
    // There is no preset 9, and the update passes without effect on the others.
    store->updatePreSetEquipMentData(9, json(kEquipment));
    store->updatePreSetEquipMentData(1, json(kEquipment));
    EXPECT_EQ(war->getEquipmentInfos().size(), 7u);

    store->addPreSetDatas({});
    EXPECT_TRUE(store->getPreSetDatas().empty());
    // An empty list clears the presets but not the slot count; the reset below clears both.
    EXPECT_EQ(store->getTotalSlots(), 2);

    store->addPreSetData(json(R"({"id":4})"));
    GameUser::getInstance()->resetAllData();
    EXPECT_TRUE(store->getPreSetDatas().empty());
    EXPECT_EQ(store->getTotalSlots(), 0);
}

}  // namespace
