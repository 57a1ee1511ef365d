/*
 * Runs the configuration loaders over the content folder beside the program instead of rows made
 * up for a test, and checks that tables which depend on each other agree. The fixture first sets
 * the search paths and copies the files, then loads the loading language and the configuration,
 * and last sets the released ids and the player's server. The tests go through the loaded tables
 * by single lookups or by loops over a whole table, and the loops print the id or level of a row
 * that breaks a rule.
 */
#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Hero/SkillDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Quest/ChapterQuestDesc.h"
#include "Classes/Config/Quest/ChapterRewardDesc.h"
#include "Classes/Config/Quest/QuestDetail.h"
#include "Classes/Config/World/SearchConfig.h"
#include "Classes/Config/World/TMXConfig.h"
#include "Classes/Config/World/WorldCityConfig.h"
#include "Classes/Config/World/WorldConfigManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Tests/Classes/Config/ConfigTest.h"

namespace {

struct WorldContent : test::ConfigTest {
    WorldContent() {
        const auto content = test::programFolder() / "../content";
        engine::FileUtils::getInstance()->setSearchPaths({content / "app"});
        folder.write("json/database.pd", test::readFile(content / "app/json/database.pd"));
        // Without the recursive option, only the files directly inside maps would be copied, not
        // those in its subfolders.
        std::filesystem::copy(content / "server/maps", folder.path() / "maps",
                              std::filesystem::copy_options::recursive);
        LanguageConfig::getInstance()->loadLoadingLanguageConfig();
        ConfigManager::getInstance()->loadConfig();
        ReleasedIds::set(Released::CityConfig, {1, 2});
        ReleasedIds::set(Released::SearchConfig, {1, 2});
        // The player's own kingdom: another one that is not known to be opened hides its war zone.
        GameUser::getInstance()->setWorldServerId(1);
    }
};

TEST_F(WorldContent, TheKingdomHasItsGroundCitiesMarchesAndMonsters) {
    const auto tmx = ConfigManager::getInstance()->getTMXConfig();
    EXPECT_EQ(tmx->getTMXType(1, 256, 512), "neutral");
    // Server 3 is registered as a battle server before its ground image is asked for.
    BattleServerConfig::addBattleServerConfig({{"id", 3}, {"is_battle", 1}});
    EXPECT_THAT(tmx->getTMXImage(3, 10, 10), testing::StartsWith("map_"));
    EXPECT_EQ(WorldCityConfig::getCityIcon(6, false), "map_city_02.png");

    EXPECT_GT(WorldConfigManager::getInstance()->getMarchDescByType(6)->getSpeed(), 0);

    const auto search = SearchConfig::getMonsterSearchConfig();
    ASSERT_TRUE(search);
    GameUser::getInstance()->getVillage()->setKilledMonsterLevel(INT32_MAX);  // opens every level
    // Both ends are included, and the bounds are read after the killed level is set because getMax
    // depends on it. A level without any monster is printed by its number.
    for (int32_t level = search->getMin(); level <= search->getMax(); ++level) {
        EXPECT_TRUE(MonsterDesc::table().findIf([&](const auto& monster) { return monster.getLevel() == level; }))
            << level;
    }
}

TEST_F(WorldContent, QuestsHaveTipsChaptersAddUpAndSkillsAreConnected) {
    // An empty table would let the loop below pass without having checked a single quest.
    ASSERT_FALSE(QuestDetail::table().all().empty());
    for (const auto& [id, quest] : QuestDetail::table().all()) {
        // An empty second parameter is part of any text, so a quest without one passes here.
        EXPECT_THAT(quest->getQuestTip(), testing::HasSubstr(quest->getPara2())) << id;
    }
    ASSERT_FALSE(ChapterRewardDesc::table().all().empty());
    for (const auto& [id, chapter] : ChapterRewardDesc::table().all()) {
        // std::ssize gives a signed size, which avoids comparing a signed count with an unsigned
        // one.
        EXPECT_EQ(std::ssize(ChapterQuestDesc::getChapterQuestsDesc(id)), chapter->getTotalCount()) << id;
    }
    const auto smelting = ConfigManager::getInstance()->getSkillDesc(500005);
    ASSERT_EQ(smelting->getLines().size(), 1u);
    EXPECT_THAT(smelting->getLines()[0].startIds, testing::ElementsAre(500004, 500005));
}

}  // namespace
