// Downloads of the real client from the real sandbox's content server.

#include <filesystem>

#include "Classes/Controller/DownloadController.h"
#include "Classes/Controller/LoadingController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Plugin/MD5.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/Plugin/ThreadSafeFileUtils.h"
#include "Classes/Plugin/ZEMFileUtil.h"
#include "Desktop/Host.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Net/HttpClient.h"
#include "Tests/Classes/Controller/DownloadTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

constexpr char kChest[] = "image/giftbag_chest.png";
constexpr char kCrown[] = "image/giftbag_crown.png";
constexpr char kMissing[] = "image/no_such_picture.png";

DownloadController* downloads() { return DownloadController::getInstance(); }

// Both calls come before the first transfer is drained, so the second joins the running task: one
// request, one stored file, and still an event under either caller's name.
TEST_F(DownloadTest, OneRequestServesEveryCallerOfAFile) {
    ZEMFileUtil::createDirectory("/image");
    const auto first = downloads()->downloadFile(kChest, "first_event", "");
    const auto second = downloads()->downloadFile(kChest, "second_event", "");
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    drain();

    EXPECT_EQ(requestsFor(kChest), 1);
    EXPECT_EQ(ZEMFileUtil::getFile(kChest), served(kChest));
    // The digest is recorded along with the file; later lists are compared with this mark to
    // decide whether the copy still counts.
    EXPECT_EQ(LocalDataManager::getInstance()->getClientMD5(kChest), MD5(served(kChest)).md5());
    // A finished task is forgotten, so the lookup by file name finds nothing.
    EXPECT_FALSE(downloads()->getTask(kChest));
    const auto names = posted.take();
    EXPECT_THAT(names, testing::IsSupersetOf({"first_event", "second_event"}));
    EXPECT_EQ(posted.paramsOf("second_event")["id"].asString(), kChest);
}

TEST_F(DownloadTest, TheDatabaseIsStoredWhereTheGameReadsIt) {
    // The old copy goes first, so that what is read afterwards can only have come from the
    // download.
    ZEMFileUtil::deleteFile("json/database.pd");
    downloads()->downloadFile("config/current/database.pd", "new_database_download_ok", "");
    drain();
    // The path on the server and the path on the device differ: config/current/database.pd is
    // stored as json/database.pd.
    EXPECT_EQ(ZEMFileUtil::getFile("json/database.pd"), served("config/current/database.pd"));
    EXPECT_THAT(posted.take(), testing::Contains("new_database_download_ok"));
}

TEST_F(DownloadTest, AGroupWithAMissingMemberEndsOnceAndNamesEveryFile) {
    const auto group = downloads()->downloadFiles({kCrown, kMissing, kChest}, "group_event");
    ASSERT_TRUE(group);
    // The id is made of the sorted names, each followed by an underscore. The order in which a
    // caller lists the files therefore does not matter, and the next call, with the same three
    // names in another order, gets the same group.
    EXPECT_EQ(group->getGroupId(), std::string(kChest) + "_" + kCrown + "_" + kMissing + "_");
    EXPECT_EQ(downloads()->downloadFiles({kChest, kMissing, kCrown}, "other_event"), group);
    drain();
    EXPECT_EQ(requestsFor(kMissing), 1);

    // The missing file is tried twice more, a second and then two seconds later.
    passSeconds(0.5f);
    // Half a second is short of the first pause; the next 0.6 brings the total to 1.1 seconds and
    // lets the second try go.
    EXPECT_EQ(requestsFor(kMissing), 1);
    passSeconds(0.6f);
    EXPECT_EQ(requestsFor(kMissing), 2);
    EXPECT_THAT(posted.take(), testing::Not(testing::Contains("group_event")));
    passSeconds(2.1f);
    // Ten more seconds show that no fourth request follows.
    passSeconds(10);
    EXPECT_EQ(requestsFor(kMissing), 3);

    // The caller that came while the group ran hears its end too, under its own name.
    EXPECT_THAT(posted.take(), UnorderedElementsAre("group_event", "other_event"));
    EXPECT_EQ(posted.paramsOf("group_event")["id"].asString(), group->getGroupId());
    EXPECT_EQ(posted.paramsOf("other_event")["id"].asString(), group->getGroupId());
    // The event lists the files in the order of the first call, not in the sorted order of the id.
    EXPECT_EQ(posted.paramsOf("group_event")["file_names"], Value(ValueVector{kCrown, kMissing, kChest}));
    EXPECT_THAT(group->getSucceeded(), UnorderedElementsAre(kChest, kCrown));
    EXPECT_THAT(group->getFailed(), ElementsAre(kMissing));
    // The controller drops a group once it has ended, while the pointer held here still tells
    // which files succeeded and failed.
    EXPECT_FALSE(downloads()->getGroup(group->getGroupId()));
    EXPECT_TRUE(ZEMFileUtil::isFileExist(kCrown));
    // A name that the content lacks is a fault of the content, told once.
    expectFault(std::string("the content server has no ") + kMissing);
}

// A picture that the content server lacks is fetched once in a run, however often a screen asks for it again.
TEST_F(DownloadTest, AFileTheServerLacksIsNotAskedForAgain) {
    ZEMFileUtil::createDirectory("/image");
    ASSERT_TRUE(downloads()->downloadFile(kMissing, "missing_event", ""));
    drain();
    passSeconds(1.1f);
    passSeconds(2.1f);
    // One request at once, one after the first pause and one after the second; only then does the
    // file count as missing.
    EXPECT_EQ(requestsFor(kMissing), 3);
    EXPECT_TRUE(downloads()->isMissing(kMissing));
    expectFault(std::string("the content server has no ") + kMissing);

    // A file known to be missing gets no task, and its caller gets no event either.
    EXPECT_FALSE(downloads()->downloadFile(kMissing, "missing_event", ""));
    // A group may still name such a file: it lands among the failed ones without a request, and
    // the group ends as soon as the chest is in.
    const auto group = downloads()->downloadFiles({kMissing, kChest}, "group_event");
    ASSERT_TRUE(group);
    drain();
    passSeconds(10);
    EXPECT_EQ(requestsFor(kMissing), 3);
    EXPECT_THAT(group->getFailed(), ElementsAre(kMissing));
    EXPECT_THAT(group->getSucceeded(), ElementsAre(kChest));
    EXPECT_THAT(posted.take(),
                testing::AllOf(testing::Contains("group_event"), testing::Not(testing::Contains("missing_event"))));

    // A transfer that only broke off is no proof that the file is missing.
    game.server().cutShortNextWebRequest(std::string("/content/") + kCrown);
    // Three cuts are needed, one for each try; with fewer, a later try would bring the file in.
    game.server().cutShortNextWebRequest(std::string("/content/") + kCrown);
    game.server().cutShortNextWebRequest(std::string("/content/") + kCrown);
    downloads()->downloadFile(kCrown, "crown_event", "");
    drain();
    passSeconds(1.1f);
    passSeconds(2.1f);
    EXPECT_FALSE(downloads()->isMissing(kCrown));
    // Giving up after broken transfers leaves the file open to a new task, unlike a file that the
    // server has denied.
    EXPECT_TRUE(downloads()->downloadFile(kCrown, "crown_event", ""));
}

TEST_F(DownloadTest, ABodyThatIsNotTheListedFileIsNeverKept) {
    // The listed digest does not match the served chest, so the body of every try is refused.
    LoadingController::getInstance()->useMD5List({{kChest, "0123456789abcdef0123456789abcdef"}, {kCrown, ""}});
    ZEMFileUtil::createDirectory("/image");
    downloads()->downloadFile(kChest, "chest_event", "");
    drain();
    passSeconds(1.1f);
    passSeconds(2.1f);
    passSeconds(10);

    // A refused body is retried like a failed transfer: three requests, then the task is dropped
    // with no file and no event.
    EXPECT_EQ(requestsFor(kChest), 3);
    EXPECT_FALSE(ZEMFileUtil::isFileExist(kChest));
    EXPECT_THAT(posted.take(), testing::Not(testing::Contains("chest_event")));
    EXPECT_FALSE(downloads()->getTask(kChest));

    // With the content server's own list every file that it names comes in.
    const ValueMap list = RapidJSONUtil::getValueFromJsonString(served("md5.json")).asValueMap();
    ASSERT_TRUE(list.contains(kChest));
    // The true list replaces the wrong one. The chest, given up a moment ago, can be fetched
    // again, because a refused body does not mark a file as missing.
    LoadingController::getInstance()->useMD5List(list);
    std::vector<std::string> files;
    for (const auto& [file, digest] : list) files.push_back(file);
    const auto group = downloads()->downloadFiles(files, "all_event");
    drain();
    EXPECT_THAT(group->getFailed(), IsEmpty());
    // Compares the stored bytes with the served ones for each listed name, and prints the name on
    // a mismatch.
    for (const std::string& file : files) EXPECT_EQ(ZEMFileUtil::getFile(file), served(file)) << file;
}

// The client weighs a body against the list as it stood when the request went; a list that came meanwhile is weighed
// when the file is told of, and a file that it does not name goes again.
TEST_F(DownloadTest, AListThatComesWhileAFileIsOnItsWayIsWeighedWhenItArrives) {
    // This list does not name the chest, so the request starts with no digest to hold its body
    // against.
    LoadingController::getInstance()->useMD5List({{kCrown, ""}});
    ZEMFileUtil::createDirectory("/image");
    downloads()->downloadFile(kChest, "chest_event", "");
    // The second list must be set before the drain: the callback runs there, and it has to find
    // the new digest in place when it decides about the file.
    LoadingController::getInstance()->useMD5List({{kChest, "0123456789abcdef0123456789abcdef"}});
    drain();
    EXPECT_FALSE(ZEMFileUtil::isFileExist(kChest));
    EXPECT_THAT(posted.take(), testing::Not(testing::Contains("chest_event")));
    // A refused file must leave no mark either, or a later check could take it for a valid
    // download.
    EXPECT_TRUE(LocalDataManager::getInstance()->getClientMD5(kChest).empty());

    LoadingController::getInstance()->useMD5List({{kChest, MD5(served(kChest)).md5()}});
    passSeconds(1.1f);
    EXPECT_EQ(ZEMFileUtil::getFile(kChest), served(kChest)) << "the next try, against the list that stands now";
    EXPECT_THAT(posted.take(), testing::Contains("chest_event"));
}

TEST_F(DownloadTest, ATransferCutShortIsTriedAgainAndLeavesNoHalfFile) {
    ZEMFileUtil::createDirectory("/image");
    // Cuts only the next request, so the try after the one-second pause goes through.
    game.server().cutShortNextWebRequest(std::string("/content/") + kChest);
    downloads()->downloadFile(kChest, "chest_event", "");
    drain();
    // Checked between the two tries, when a partly written file would show.
    EXPECT_FALSE(ZEMFileUtil::isFileExist(kChest));
    EXPECT_THAT(posted.take(), testing::Not(testing::Contains("chest_event")));

    passSeconds(1.1f);
    // The transfer that was cut counts too, since its request did reach the server.
    EXPECT_EQ(requestsFor(kChest), 2);
    EXPECT_EQ(ZEMFileUtil::getFile(kChest), served(kChest));
    EXPECT_THAT(posted.take(), testing::Contains("chest_event"));
}

TEST_F(DownloadTest, NamesThatLeadOutOfTheWritableFolderAreNeverRequested) {
    // The place where the first two names would end up if they were joined to the writable folder
    // unchecked.
    const std::string outside = ThreadSafeFileUtils::getInstance()->getWritablePath() + "../escaped.png";
    // Three ways out: a leading parent step, parent steps that outnumber the folders before them,
    // and an absolute path.
    for (const std::string name : {"../escaped.png", "image/../../escaped.png", "/tmp/escaped.png"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(downloads()->downloadFile(name, "bad_event", ""));
    }
    const auto group = downloads()->downloadFiles({"../escaped.png", kChest}, "group_event");
    ASSERT_TRUE(group);
    drain();

    // Requests are matched by the end of their target, so this one name covers all three
    // spellings.
    EXPECT_EQ(requestsFor("escaped.png"), 0);
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_THAT(group->getFailed(), ElementsAre("../escaped.png"));
    // The group ends with its own event although a member was refused; the refused single calls
    // post nothing.
    EXPECT_THAT(posted.take(), ElementsAre("group_event"));
}

TEST_F(DownloadTest, ALanguagePackIsTriedOnceAndTheDatabaseForAWhileThenThePlayerIsTold) {
    downloads()->downloadFile("lang/none-en.properties", "pack_event", "");
    downloads()->downloadFile("config/gone/database.pd", "new_database_download_ok", "");
    drain();
    // Nine attempts, the pauses between them doubling up to half a minute.
    for (const float pause : {1.0f, 2.0f, 4.0f, 8.0f, 16.0f, 30.0f, 30.0f, 30.0f}) {
        // The record is emptied in every round, before the pause that leads to the next try, so an
        // error told too early is caught in the round where it appears.
        EXPECT_THAT(posted.take(), testing::Not(testing::Contains("loading_network_error")));
        // Each pause passes in two steps that add up to 1.1 times its length: 27 and 6 seconds for
        // a pause of 30. The timer is thus due in the second step, and the next pause starts from
        // there.
        passSeconds(pause * 0.9f);
        passSeconds(pause * 0.2f);
    }
    EXPECT_EQ(requestsFor("lang/none-en.properties"), 1);
    // The first try and the eight pauses make nine.
    EXPECT_EQ(requestsFor("config/gone/database.pd"), 9);
    // Holds only what was posted since the check in the last round, which includes the end of the
    // ninth try.
    const auto names = posted.take();
    EXPECT_THAT(names, testing::Contains("loading_network_error"));
    EXPECT_THAT(names, testing::Not(testing::Contains("pack_event")));
    EXPECT_THAT(names, testing::Not(testing::Contains("new_database_download_ok")));
    passSeconds(60);
    // A further minute, twice the longest pause, brings no new try.
    EXPECT_EQ(requestsFor("config/gone/database.pd"), 9);
    expectFault("the content server has no lang/none-en.properties");
}

TEST_F(DownloadTest, AFileIsValidUntilNewListsDisownIt) {
    ZEMFileUtil::createDirectory("/image");
    downloads()->downloadFile(kChest, "", "");
    drain();
    // No lists in this run: any file on the device counts.
    ZEMFileUtil::saveFile("image/stray.png", std::string("stray"));
    // The stray file was written straight to the folder, so it has no recorded digest; without
    // lists its presence is enough.
    EXPECT_TRUE(downloads()->isFileDownloaded("image/stray.png", false));

    // Lists that are older than the download leave it valid; a file never downloaded is not.
    engine::Clock::advance(1000);
    LoadingController::getInstance()->useMD5List({{kChest, MD5(served(kChest)).md5()}, {"image/stray.png", "aa"}});
    EXPECT_TRUE(downloads()->isFileDownloaded(kChest, false));
    // Being on the device is no longer enough once a list names the file: it has no mark from a
    // download.
    EXPECT_FALSE(downloads()->isFileDownloaded("image/stray.png", false));

    // A changed list drops the file's mark; the background check fetches it again.
    engine::Clock::advance(1000);
    // The new digest differs from the recorded one, which is what takes the mark away.
    LoadingController::getInstance()->useMD5List({{kChest, "0123456789abcdef0123456789abcdef"}});
    EXPECT_TRUE(LocalDataManager::getInstance()->getClientMD5(kChest).empty());
    // With true as the second argument the old copy is still accepted, and a new download is
    // planned. Nothing is requested within the call itself, as the unchanged count shows; the
    // request goes when the timers next run.
    EXPECT_TRUE(downloads()->isFileDownloaded(kChest, true));
    EXPECT_EQ(requestsFor(kChest), 1);
    passSeconds(0.04f);
    EXPECT_EQ(requestsFor(kChest), 2);
}

}  // namespace
