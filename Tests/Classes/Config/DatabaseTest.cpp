/*
 * Follows the tables from the packed archive through the XML document to the typed records. The
 * controller holds the parsed tables, and a run of the manager's loaders turns them into records,
 * so a test first loads a document or archive, then runs the loaders and asks the manager. A
 * broken source must leave the older tables and records in use, and pointers already handed out
 * must outlive a reload. Further tests read during a run on another thread and check the mail
 * favorites in the device's store.
 */
#include <thread>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/MailDesc.h"
#include "Classes/Config/SoundDesc.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Plugin/MTNotificationQueue.h"
#include "Engine/Files/KeyValueStore.h"
#include "Tests/Classes/Config/ConfigTest.h"
#include "Tests/Support/Folders.h"

namespace {

using testing::ElementsAre;

struct Database : test::ConfigTest {
    void installPackedArchive() {
        folder.write("json/database.pd", test::readFile(test::programFolder() / "../content/app/json/database.pd"));
    }

    /// Runs the loaders, and gives what they announced.
    std::vector<std::string> runLoaders() {
        std::vector<std::string> posted;
        engine::Tracked listener;
        for (const char* name : {"ui_config_loading_finished", "ui_config_loading_failed"}) {
            observe(&listener, name, [&posted, name](engine::Payload) { posted.emplace_back(name); });
        }
        manager->loadConfig();
        // The notices wait in the queue until it is told to post them. Without this call the list
        // would come back empty.
        MTNotificationQueue::getInstance()->postUINotifications(0);
        return posted;
    }

    ConfigController* controller = ConfigController::getInstance();
    ConfigManager* manager = ConfigManager::getInstance();
};

TEST_F(Database, TheFirstTableRowAndColumnOfANameWins) {
    controller->loadDocument(
        "\xEF\xBB\xBF<?xml version='1.0'?><!-- note --><nameless/>"
        "<a id='pets' other='x'><r id='1' n='cat &amp; dog' n='second'><deep id='9'/></r> text <bare/>"
        "<r id='1' n='again'/><r n='no id'/><r n='no id either'/><r id='2'/></a>"
        "<b name='pets'><r id='3'/></b>");
    const auto pets = controller->getConfigDataMap("pets");
    ASSERT_TRUE(pets);
    // The first "n" of the row is kept, the nested element does not become a row, and the later
    // row with id 1 is ignored.
    EXPECT_EQ(*pets->find("1"), (ValueMap{{"id", "1"}, {"n", "cat & dog"}}));
    // Rows without an id share the empty key, where again the first one stays. Together with "1"
    // and "2" that makes three rows.
    EXPECT_EQ(pets->find("")->at("n"), Value("no id"));
    EXPECT_TRUE(pets->find("2"));
    EXPECT_EQ(pets->size(), 3u);
    // A table is named by the value of its first attribute, whatever that attribute is called. A
    // second attribute gives no further name.
    EXPECT_FALSE(controller->getConfigDataMap("x"));

    setTable("other", {});
    EXPECT_FALSE(controller->getConfigDataMap("pets"));
    EXPECT_TRUE(pets->find("1")) << "a table that was handed out outlives its database";
}

TEST_F(Database, ABadDocumentLeavesTheOldOne) {
    setTable("pets", {"id='1'"});
    std::string deep;
    // These 200,000 open elements would exhaust the stack of a parser that calls itself for each
    // level. The document must be refused with an exception instead.
    for (int level = 0; level < 200'000; ++level) deep += "<a b='c'>";
    for (const std::string& xml : {std::string("<a name='x'><r id='1'"), std::string("junk"), std::string(), deep}) {
        EXPECT_THROW(controller->loadDocument(xml), std::exception);
        // The old tables may be replaced only after the whole new document has been read, so a
        // failure at any point leaves them in place.
        EXPECT_TRUE(controller->getConfigDataMap("pets"));
    }
}

TEST_F(Database, ARunReportsADamagedArchiveAndKeepsItsRows) {
    installPackedArchive();
    EXPECT_THAT(runLoaders(), ElementsAre("ui_config_loading_finished"));
    EXPECT_EQ(manager->getCount(), manager->getTotal());

    folder.write("json/database.pd", "no archive");
    EXPECT_THAT(runLoaders(), ElementsAre("ui_config_loading_failed"));
    // Just the loading of the archive fails. The other loaders still run and are counted, which
    // leaves the count one short of the total.
    EXPECT_EQ(manager->getCount(), manager->getTotal() - 1);
    EXPECT_THAT(log.takeFaults(), testing::Contains(testing::HasSubstr("ConfigManager error")));
    ASSERT_TRUE(manager->getSoundDesc(35074));
    EXPECT_EQ(manager->getSoundDesc(35074)->getResource(), "all_button");
}

TEST_F(Database, EachArchiveGivesItsOwnTablesHoweverOftenTheyAreRead) {
    const std::string packed = test::readFile(test::programFolder() / "../content/app/json/database.pd");
    const std::string other = test::zipped(folder, "database.xml", "<t n='sound_des'><r id='1' res='bell'/></t>");
    // The second round returns to archives that were read before. Each must again give its own
    // tables and not those read in between.
    for (int round = 0; round < 2; ++round) {
        folder.write("json/database.pd", packed);
        controller->loadConfig();
        ASSERT_TRUE(controller->getConfigDataMap("data_config"));
        EXPECT_FALSE(controller->getConfigDataMap("sound_des")->find("1"));

        folder.write("json/database.pd", other);
        controller->loadConfig();
        EXPECT_FALSE(controller->getConfigDataMap("data_config"));
        EXPECT_EQ(controller->getConfigDataMap("sound_des")->find("1")->at("res"), Value("bell"));
    }
}

TEST_F(Database, ARunRenewsItsOwnTablesButNotTheSettings) {
    const auto install = [&](const std::string& value, const std::string& soundId) {
        controller->loadDocument("<t n='data_config'><r id='max' k1='" + value + "' k3='7' k2='x' k11='9'/></t>" +
                                 "<t n='sound_des'><r id='" + soundId + "' res='bell'/></t>");
        runLoaders();
    };
    EXPECT_FALSE(manager->getDataConfig("max"));
    install("1.5", "1");
    const auto sound = manager->getSoundDesc(1);
    const auto settings = manager->getDataConfig("max");
    ASSERT_TRUE(sound && settings);
    // Indices count from 0 while the columns count from 1: getValue(0) reads k1. The text "x" in
    // k2 reads as 0, and k11 is not taken up, so index 10 gives 0 as well.
    EXPECT_THAT(
        (std::vector{settings->getValue(0), settings->getValue(1), settings->getValue("k3"), settings->getValue(10)}),
        ElementsAre(1.5, 0, 7, 0));

    install("2", "2");
    // A run rebuilds the sounds from the new table, so id 1 is gone, but the record fetched
    // earlier stays usable.
    EXPECT_FALSE(manager->getSoundDesc(1));
    EXPECT_TRUE(manager->getSoundDesc(2));
    EXPECT_EQ(sound->getResource(), "bell");
    // Settings that are already held are not overwritten by a later run: "max" keeps 1.5 although
    // the table now says 2.
    EXPECT_EQ(manager->getDataConfig("max")->getValue(0), 1.5);
}

TEST_F(Database, AMailRowWithoutARequiredColumnCostsOnlyItself) {
    setTable("mail", {"id='1' tab='1' type='2'", "id='2' tab='1'", "id='3' tab='1' type='2' title='T'"});
    runLoaders();
    EXPECT_TRUE(manager->getMailDesc(1));
    // Without "type" the row is left out and named in the log, while the rows before and after it
    // load. The title is optional, as row 1 shows.
    EXPECT_FALSE(manager->getMailDesc(2));
    EXPECT_EQ(manager->getMailDesc(3)->getTitle(), "T");
    EXPECT_TRUE(log.contains("row \"2\" has no \"type\""));
}

TEST_F(Database, LookupsAreSafeDuringARun) {
    installPackedArchive();
    std::atomic<bool> done = false;
    std::thread loader([&] {
        for (int run = 0; run < 5; ++run) manager->loadConfig();
        done = true;
    });
    while (!done) {
        manager->setLeaderboardReleaseIds({1, 2});
        // During a run the list may be caught before it is filled, so only the upper limit can be
        // checked here. The exact count has to wait until the thread has ended.
        EXPECT_LE(manager->getRankDescs().size(), 2u);
        // The record is fetched once and held, so the check for null and the use see the same
        // object even if the loader replaces it in between.
        if (const auto sound = manager->getSoundDesc(35074)) {
            EXPECT_EQ(sound->getResource(), "all_button");
        }
    }
    loader.join();
    EXPECT_EQ(manager->getRankDescs().size(), 2u);
}

TEST_F(Database, MailFavoritesAreStoredOnTheDevice) {
    manager->addMailAttachmentFavorites(7, 10, 20);
    // Adding the same place twice stores it once.
    manager->addMailAttachmentFavorites(7, 10, 20);
    // Each of these breaks one limit and is refused: the mail id 0, x above 511, y above 1023 and
    // a negative x. The place 511, 1023 is the last one allowed, and is accepted further down.
    for (const auto& [mail, x, y] : {std::array{0, 1, 1}, {7, 512, 20}, {7, 10, 1024}, {7, -1, 20}}) {
        manager->addMailAttachmentFavorites(mail, x, y);
    }
    auto* store = engine::KeyValueStore::getInstance();
    const std::string key = "mail_attachement_favorites";
    EXPECT_EQ(json(store->getString(key)), json(R"({"favorites":[{"mailId":7,"v":[{"x":10.0,"y":20.0}]}]})"));

    // The text is written past the manager, so the next run has to cope with a mail without
    // places, an entry that is no object and a place without y. It drops these, and also the
    // favorite of mail 7 that it held before.
    store->setString(key, R"({"favorites":[{"mailId":7},4,{"mailId":8,"v":[{"x":1},{"x":511.0,"y":1023.0}]}]})");
    runLoaders();
    EXPECT_FALSE(manager->isHaveMailAttachmentFavorites(7, 10, 20));
    EXPECT_FALSE(manager->isHaveMailAttachmentFavorites(8, 1, 0));
    EXPECT_TRUE(manager->isHaveMailAttachmentFavorites(8, 511, 1023));

    manager->resetMailAttachmentFavorites();
    EXPECT_FALSE(manager->isHaveMailAttachmentFavorites(8, 511, 1023));
    // The reset stores an empty list and does not remove the key, so the favorites stay empty
    // after the next run too.
    EXPECT_EQ(store->getString(key), R"({"favorites":[]})");
}

}  // namespace
