#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <tuple>

#include "Engine/Files/FileUtils.h"
#include "Engine/Files/KeyValueStore.h"
#include "Engine/Files/PropertyList.h"
#include "Tests/Support/EngineTest.h"

namespace {

using namespace engine;

struct FilesTest : test::EngineTest {
    FilesTest() { useFolder(); }

    void useFolder() { FileUtils::getInstance()->setWritablePath(folder.path()); }

    std::string zipped(const std::string& entry, const std::string& bytes) {
        return test::zipped(folder, entry, bytes);
    }
};

TEST_F(FilesTest, NamesAreSearchedInOrderAndWritesStayInTheWritableFolder) {
    FileUtils* files = FileUtils::getInstance();
    folder.write("a/x.txt", "from a");
    folder.write("b/x.txt", "from b");
    files->addSearchPath(folder.path() / "a");
    files->addSearchPath(folder.path() / "b", true);
    EXPECT_EQ(files->read("x.txt"), "from b");
    EXPECT_EQ(files->fullPathForFilename("absent"), "");
    EXPECT_EQ(files->fullPathForFilename("/absent/file"), "/absent/file");
    EXPECT_FALSE(files->readRequired("absent.png"));
    expectFault("absent.png");

    files->setWritablePath(folder.path() / "a");
    EXPECT_FALSE(files->write("../escaped", "x"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "escaped"));
}

TEST_F(FilesTest, WhatANameWasFoundToBeHoldsUntilTheFilesOrTheSearchPathsChange) {
    FileUtils* files = FileUtils::getInstance();
    const std::filesystem::path a = folder.path() / "a", b = folder.path() / "b";
    folder.write("a/x.txt", "from a");
    files->setSearchPaths({a});
    files->setWritablePath(a);
    EXPECT_EQ(files->fullPathForFilename("x.txt"), a / "x.txt");
    EXPECT_FALSE(files->isFileExist("y.txt"));
    EXPECT_FALSE(files->isDirectoryExist("sub"));
    // A file that comes after a name was missed is found, wherever it came from.
    folder.write("a/z.txt", "z");
    EXPECT_TRUE(files->isFileExist("z.txt"));

    // Written, made and removed here: each answer is looked up again.
    EXPECT_TRUE(files->write("y.txt", "new"));
    EXPECT_EQ(files->read("y.txt"), "new");
    EXPECT_TRUE(files->createDirectory("sub"));
    EXPECT_TRUE(files->isDirectoryExist("sub"));
    EXPECT_FALSE(files->isFileExist("sub"));
    EXPECT_TRUE(files->removeFile("x.txt"));
    EXPECT_FALSE(files->isFileExist("x.txt"));
    EXPECT_EQ(files->fullPathForFilename("x.txt"), "");

    // A folder added in front is searched first, also for names already found behind it.
    folder.write("b/y.txt", "from b");
    files->addSearchPath(b, true);
    EXPECT_EQ(files->read("y.txt"), "from b");
    // One that goes behind its back is forgotten when told.
    std::filesystem::remove(b / "y.txt");
    files->forgetFoundPaths();
    EXPECT_EQ(files->read("y.txt"), "new");
    // An absolute path is asked of the disk each time.
    std::filesystem::remove(a / "y.txt");
    EXPECT_FALSE(files->isFileExist((a / "y.txt").string()));
}

TEST_F(FilesTest, ADamagedArchiveIsAFaultThatNamesIt) {
    std::string text;
    for (int line = 0; line < 500; ++line) text += std::to_string(line * 7919);
    const std::string whole = zipped("entry", text);
    EXPECT_EQ(readZipEntry(folder.path() / "whole.zip", "entry"), text);
    EXPECT_FALSE(readZipEntry(folder.path() / "whole.zip", "other"));

    std::string garbled = whole;
    garbled[garbled.size() / 2] ^= 0x55;
    for (const std::string& bytes : {whole.substr(0, whole.size() / 2), garbled}) {
        EXPECT_FALSE(readZipEntry(folder.write("damaged.zip", bytes), "entry"));
        expectFault("damaged.zip");
    }
}

TEST_F(FilesTest, APropertyListIsReadWholeOrNotAtAll) {
    const std::string xml =
        "<plist><dict><key>n</key><integer>7</integer><key>l</key><array><true/></array></dict></plist>";
    const auto list = PropertyList::parse(xml, "whole.plist");
    EXPECT_EQ(list["n"].asInt(), 7);
    EXPECT_TRUE(list["l"].asArray().at(0).asBool());

    std::string bottomless = "<plist>";
    for (int depth = 0; depth < 100'000; ++depth) bottomless += "<array>";
    for (const std::string& damaged : {xml.substr(0, 40), bottomless}) {
        EXPECT_FALSE(PropertyList::parse(damaged, "damaged.plist"));
        expectFault("damaged.plist");
    }
}

// The test programs keep what they parse (as the game does not): the same bytes are parsed once, others again.
TEST_F(FilesTest, AKeptPropertyListIsSharedOnlyWhileItsFileHoldsTheSameBytes) {
    FileUtils::getInstance()->addSearchPath(folder.path());
    const auto plist = [](int value) {
        return "<plist><dict><key>n</key><integer>" + std::to_string(value) + "</integer></dict></plist>";
    };
    folder.write("kept.plist", plist(1));
    const auto first = PropertyList::loadShared("kept.plist");
    EXPECT_EQ((*first)["n"].asInt(), 1);
    EXPECT_EQ(PropertyList::loadShared("kept.plist"), first);

    folder.write("kept.plist", plist(2));
    const auto changed = PropertyList::loadShared("kept.plist");
    EXPECT_EQ((*changed)["n"].asInt(), 2);
    EXPECT_EQ((*first)["n"].asInt(), 1);

    folder.write("kept.plist", plist(2).substr(0, 30));
    for (int time = 0; time < 2; ++time) {
        EXPECT_FALSE(*PropertyList::loadShared("kept.plist"));
        expectFault("kept.plist");
    }
    folder.write("kept.plist", plist(2));
    EXPECT_EQ(PropertyList::loadShared("kept.plist"), changed);
}

TEST_F(FilesTest, AKillDuringWritingLosesNoFlushedValue) {
    for (int32_t killAfter : {1, 7, 30}) {
        int flushed[2];
        ASSERT_EQ(pipe(flushed), 0);
        const pid_t writer = fork();
        if (writer == 0) {
            for (int32_t count = 1;; ++count) {
                KeyValueStore* store = KeyValueStore::getInstance();
                store->setInt("count", count);
                store->setString("text", std::string(20'000 + count, 'x'));
                if (!store->flush() || write(flushed[1], &count, sizeof(count)) < 0) _exit(1);
            }
        }
        close(flushed[1]);
        int32_t confirmed = 0;
        while (read(flushed[0], &confirmed, sizeof(confirmed)) > 0) {
            if (confirmed == killAfter) kill(writer, SIGKILL);
        }
        close(flushed[0]);
        waitpid(writer, nullptr, 0);

        const int32_t stored = KeyValueStore::getInstance()->getInt("count");
        EXPECT_GE(confirmed, killAfter);
        EXPECT_GE(stored, confirmed);
        EXPECT_EQ(KeyValueStore::getInstance()->getString("text").size(), 20'000u + stored);
        destroySingletons();
        useFolder();
    }
}

// A full disk or a read-only profile fails each write in the writable folder, of a file, a folder or the preferences,
// and its listener hears which, where and how much; the preferences keep their changes until they can store them, and
// a write elsewhere goes as ever.
TEST_F(FilesTest, AWriteThatTheDeviceRefusesIsToldAsNoRoomOrReadOnlyAndPreferencesWaitForIt) {
    std::vector<std::tuple<WriteTrouble, std::string, size_t>> heard;
    listenToWriteTroubles([&](WriteTrouble trouble, const std::string& path, size_t bytes) {
        heard.emplace_back(trouble, std::filesystem::path(path).filename(), bytes);
    });
    const std::string outside = (folder.path() / "../outside.bin").lexically_normal();
    FileUtils::getInstance()->setWritablePath(folder.path() / "profile");
    KeyValueStore* preferences = KeyValueStore::getInstance();
    for (const auto& [error, trouble] : {std::pair(ENOSPC, WriteTrouble::NoRoom), {EROFS, WriteTrouble::ReadOnly}}) {
        heard.clear();
        failWritesWith(error);
        EXPECT_FALSE(FileUtils::getInstance()->write("a.bin", "abc"));
        EXPECT_EQ(errno, error);
        EXPECT_FALSE(FileUtils::getInstance()->createDirectory("image"));
        preferences->setInt("volume", 3);
        EXPECT_FALSE(preferences->flush());
        EXPECT_FALSE(preferences->flush());
        EXPECT_TRUE(writeFileAtomically(outside, "elsewhere"));
        using Heard = std::tuple<WriteTrouble, std::string, size_t>;
        EXPECT_EQ(heard, (std::vector<Heard>{{trouble, "a.bin", 3},
                                             {trouble, "image", 0},
                                             {trouble, KeyValueStore::kFileName, 0},
                                             {trouble, KeyValueStore::kFileName, 0}}));
        EXPECT_FALSE(FileUtils::getInstance()->isFileExist("a.bin"));
    }
    failWritesWith(0);
    heard.clear();
    EXPECT_TRUE(preferences->flush());
    EXPECT_TRUE(FileUtils::getInstance()->write("a.bin", "abc"));
    EXPECT_TRUE(heard.empty());
    destroySingletons();
    FileUtils::getInstance()->setWritablePath(folder.path() / "profile");
    EXPECT_EQ(KeyValueStore::getInstance()->getInt("volume"), 3);
    std::filesystem::remove(outside);
}

// The profile's files are replaced whole: a write cut off in its middle, or a kill at any moment, leaves the old file
// or the new one, and at most a temporary of another name beside it, which the next start removes.
TEST_F(FilesTest, AKillDuringAFilesWriteLeavesTheOldFileOrTheNewAndTheNextStartNoLeftover) {
    const std::string path = folder.path() / "profile.bin";
    const auto version = [](int32_t number) { return std::string(300'000 + number % 2, char('a' + number % 26)); };
    // Bytes too many to print: a failure tells their count and their first.
    const auto described = [](const std::optional<std::string>& bytes) {
        return bytes && !bytes->empty() ? std::to_string(bytes->size()) + " of '" + bytes->front() + "'" : "nothing";
    };
    // The start of a game on this profile, and the files that it leaves.
    const auto leaveOnlyTheFile = [&](std::set<std::string> others = {}) {
        FileUtils::getInstance()->setWritablePath(folder.path());
        std::set<std::string> left;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
            if (entry.is_regular_file()) left.insert(std::filesystem::relative(entry.path(), folder.path()));
        }
        others.insert("profile.bin");
        EXPECT_EQ(left, others);
        std::filesystem::remove_all(folder.path() / "pictures");
    };
    ASSERT_TRUE(writeFileAtomically(path, version(0)));

    // The system stops the writer a third of the way into the new bytes.
    const pid_t cut = fork();
    if (cut == 0) {
        const rlimit limit{100'000, 100'000};
        setrlimit(RLIMIT_FSIZE, &limit);
        writeFileAtomically(path, version(1));
        _exit(0);
    }
    int status = 0;
    waitpid(cut, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
    const std::optional<std::string> kept = readWholeFile(path);
    EXPECT_TRUE(kept == version(0)) << described(kept);
    // What an earlier build left of a kept picture's write, in a folder of its own, goes too; files of such names that
    // are no leftovers stay.
    std::filesystem::create_directories(folder.path() / "pictures");
    folder.write("pictures/00ab.bin.Xq3k9Z", "left by a kill");
    folder.write("pictures/cd.png", "a picture");
    folder.write("pictures/flag_12.png", "a picture");
    leaveOnlyTheFile({"pictures/cd.png", "pictures/flag_12.png"});

    for (int32_t killAfter : {1, 4, 12}) {
        int written[2];
        ASSERT_EQ(pipe(written), 0);
        const pid_t writer = fork();
        if (writer == 0) {
            for (int32_t number = 1;; ++number) {
                if (!writeFileAtomically(path, version(number)) || write(written[1], &number, sizeof(number)) < 0)
                    _exit(1);
            }
        }
        close(written[1]);
        int32_t confirmed = 0;
        while (read(written[0], &confirmed, sizeof(confirmed)) > 0) {
            if (confirmed == killAfter) kill(writer, SIGKILL);
        }
        close(written[0]);
        waitpid(writer, nullptr, 0);

        const std::optional<std::string> bytes = readWholeFile(path);
        EXPECT_TRUE(bytes == version(confirmed) || bytes == version(confirmed + 1))
            << killAfter << ": " << described(bytes);
        leaveOnlyTheFile();
    }
}

}  // namespace
