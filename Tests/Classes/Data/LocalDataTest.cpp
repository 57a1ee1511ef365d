/*
 * Writes settings through LocalDataManager and checks them against the key-value store, from both
 * sides. That pins the stored keys and text formats as well as the getters. Personal settings
 * depend on "pux_user_id" in the store, so a test sets that id before it touches them.
 */
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Engine/Files/KeyValueStore.h"
#include "Tests/Game/GameTest.h"

namespace {

using testing::ElementsAre;
using testing::Pair;

struct LocalDataTest : test::GameTest {
    static LocalDataManager* local() { return LocalDataManager::getInstance(); }
    static engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
};

TEST_F(LocalDataTest, EachPlayerHasSettingsOfTheirOwn) {
    store()->setString("pux_user_id", "12345");
    local()->setUserMusicOn(false);
    local()->setGuideTrigger("t", 3);
    // The stored key is the player id followed by the setting's name, and "off" is stored as 0.
    EXPECT_EQ(store()->getInt("12345user_set_music", 1), 0);
    EXPECT_EQ(local()->getGuideTrigger("t"), 3);

    store()->setString("pux_user_id", "678");
    EXPECT_TRUE(local()->isUserMusicOn());
    EXPECT_EQ(local()->getGuideTrigger("t"), -1);
}

TEST_F(LocalDataTest, SecretsSurviveARestartButNeverRestInTheClear) {
    local()->setUserBindedEmailPassword("0123456789abcdef");
    local()->setUserTempPincode(918273);
    // Tearing the singletons down first makes the scan and the later reads work on what was
    // written to disk.
    engine::destroySingletons();
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder.path())) {
        if (!file.is_regular_file() || file.path().extension() == ".pd") continue;
        EXPECT_THAT(test::readFile(file),
                    Not(AnyOf(testing::HasSubstr("0123456789abcdef"), testing::HasSubstr("918273"))))
            << file;
    }
    socket = test::startClient(folder.path());
    EXPECT_EQ(local()->getUserBindedEmailPassword(), "0123456789abcdef");
    EXPECT_EQ(local()->getUserTempPincode(), 918273);
}

TEST_F(LocalDataTest, SearchLevelsSkipDamageAndMerge) {
    // "x" and the three-part "3;12;4" are skipped, leaving 1;5 and 2;7. Setting level 9 for 2 then
    // merges into these instead of replacing the map.
    store()->setString("world_search_current_lv_map", "1;5|x|3;12;4|2;7|");
    local()->setSearchCurrentLvCache({{2, 9}});
    EXPECT_THAT(local()->getSearchCurrentLvCache(), ElementsAre(Pair(1, 5), Pair(2, 9)));
    EXPECT_EQ(store()->getString("world_search_current_lv_map"), "1;5|2;9|");
}

TEST_F(LocalDataTest, ChoosingAnotherEnvironmentForgetsTheServers) {
    local()->setUserBalancePort(1, 2, 3);
    local()->setSFSLastLoginPort(4);
    EXPECT_EQ(local()->getUserBalancePort(), 1);
    local()->setServerType(2);
    EXPECT_EQ(local()->getUserBalancePort(), 0);
    EXPECT_EQ(local()->getSFSLastLoginPort(), 0);
    EXPECT_EQ(local()->getEnvironmentInfo("log_url", "absent"), "http://127.0.0.1:9/log");
    EXPECT_FALSE(GlobalData::getInstance()->booleanFromKey("absent"));
}

}  // namespace
