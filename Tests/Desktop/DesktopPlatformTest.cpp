#include <fcntl.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

#include "Classes/Plugin/Cipher.h"
#include "Classes/Plugin/InputHelper.h"
#include "Classes/Plugin/ProtectedStore.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Desktop/DesktopPlatform.h"
#include "Engine/Files/KeyValueStore.h"
#include "Engine/Scene/EventDispatcher.h"
#include "Tests/Classes/Plugin/PlatformTest.h"

namespace {

namespace fs = std::filesystem;
using DesktopPlatformTest = test::PlatformTest;

TEST_F(DesktopPlatformTest, OneGameAtATimePlaysAProfile) {
    const fs::path profile = folder.path() / "profile";
    {
        const desktop::ProfileLock first(profile);
        EXPECT_TRUE(first.isHeld());
        EXPECT_FALSE(desktop::ProfileLock(profile).isHeld());
    }
    EXPECT_TRUE(desktop::ProfileLock(profile).isHeld());

    // A lock that another program holds, as `./play` does, refuses the game, unless that program handed it down.
    const int other = open((profile / "in-use").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(desktop::ProfileLock(profile).isHeld());
    ASSERT_EQ(fcntl(other, F_SETFD, 0), 0);
    EXPECT_TRUE(desktop::ProfileLock(profile).isHeld());
    close(other);
}

// A lock that cannot be opened for another reason than a disk that takes no writes is told as what it is, and never
// as another game's.
TEST_F(DesktopPlatformTest, ALockThatCannotBeOpenedIsToldForWhatItIs) {
    const fs::path folderInPlace = folder.path() / "folder";
    fs::create_directories(folderInPlace / "in-use");
    const fs::path tooLong = folder.path() / std::string(300, 'p');
    const fs::path fileOnTheWay = folder.path() / "file";
    std::ofstream(fileOnTheWay) << "x";
    const struct {
        fs::path profile;
        const char* told;
    } cases[] = {
        {folderInPlace, "a folder stands in its place"},
        {tooLong, "its name is too long"},
        {fileOnTheWay / "profile", "a file stands in place of a folder"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.told);
        const desktop::ProfileLock lock(entry.profile);
        EXPECT_FALSE(lock.isHeld());
        EXPECT_FALSE(lock.isInUse());
        EXPECT_FALSE(lock.isUnwritable());
        EXPECT_THAT(lock.describeTrouble(entry.profile), testing::HasSubstr(entry.told));
    }
    // Out of files.
    const fs::path profile = folder.path() / "profile";
    fs::create_directories(profile);
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    const rlimit given = files;
    files.rlim_cur = 3;
    setrlimit(RLIMIT_NOFILE, &files);
    const desktop::ProfileLock starved(profile);
    setrlimit(RLIMIT_NOFILE, &given);
    EXPECT_FALSE(starved.isInUse());
    EXPECT_THAT(starved.describeTrouble(profile), testing::HasSubstr("no file is left to open"));
    EXPECT_EQ(desktop::ProfileLock(profile).describeTrouble(profile), "");
}

// A profile that takes no writes has no lock to take, and is played all the same: no other game is said to run.
TEST_F(DesktopPlatformTest, AProfileThatTakesNoWritesIsPlayedAndNotCalledInUse) {
    const fs::path profile = folder.path() / "profile";
    fs::create_directories(profile);
    // Immutable, which holds for the owner of every right too.
    const int folderFile = open(profile.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folderFile, 0);
    int flags = 0;
    const bool immutable = ioctl(folderFile, FS_IOC_GETFLAGS, &flags) == 0 && [&] {
        int set = flags | FS_IMMUTABLE_FL;
        return ioctl(folderFile, FS_IOC_SETFLAGS, &set) == 0;
    }();
    if (!immutable) {
        close(folderFile);
        GTEST_SKIP() << "this file system keeps no folder from being written";
    }
    const desktop::ProfileLock lock(profile);
    ioctl(folderFile, FS_IOC_SETFLAGS, &flags);
    close(folderFile);
    EXPECT_TRUE(lock.isUnwritable());
    EXPECT_FALSE(lock.isInUse());
    EXPECT_FALSE(lock.isHeld());
    // Writable again, it is locked as ever.
    const desktop::ProfileLock again(profile);
    EXPECT_TRUE(again.isHeld());
    EXPECT_FALSE(again.isUnwritable());
}

TEST_F(DesktopPlatformTest, ASecretSurvivesARestartButNeverRestsInTheClear) {
    ProtectedStore::getInstance()->setString("password", "open sesame");
    restart();
    EXPECT_EQ(ProtectedStore::getInstance()->getString("password"), "open sesame");
    const std::string sealed = engine::KeyValueStore::getInstance()->getString("password");
    EXPECT_EQ((sealed + base64_decode(sealed)).find("sesame"), std::string::npos);
    EXPECT_EQ(fs::status(folder.path() / "secret.key").permissions(), fs::perms::owner_read | fs::perms::owner_write);

    ProtectedStore::getInstance()->setString("password", "open sesame");
    EXPECT_NE(engine::KeyValueStore::getInstance()->getString("password"), sealed);
}

// A start removes what writes that a kill cut short left, in the writable folder and beside it, and nothing else.
TEST_F(DesktopPlatformTest, AKilledWriteLeavesNothingBehindAnywhereInTheProfile) {
    const fs::path profile = folder.path();
    fs::create_directories(profile / "data" / "maps" / "normal");
    fs::create_directories(profile / "host");
    const std::vector<fs::path> leftovers = {
        profile / "store-purchases.unfinished-Ab12Cd", profile / "secret.key.unfinished-x0X0x0",
        profile / "host" / "config.plist.unfinished-zzzzzz", profile / "data" / "preferences.db.unfinished-123456",
        profile / "data" / "maps" / "normal" / "tmx_ids_03.fbb.unfinished-qwerty"};
    const std::vector<fs::path> kept = {profile / "store-purchases", profile / "notes.unfinished-1",
                                        profile / "data" / "maps" / "normal" / "tmx_ids_03.fbb"};
    for (const fs::path& path : leftovers) std::ofstream(path) << "half";
    for (const fs::path& path : kept) std::ofstream(path) << "whole";
    restart();
    for (const fs::path& path : leftovers) EXPECT_FALSE(fs::exists(path)) << path;
    for (const fs::path& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
}

TEST_F(DesktopPlatformTest, ASecretThatWasTamperedWithIsGone) {
    auto* secrets = ProtectedStore::getInstance();
    auto* store = engine::KeyValueStore::getInstance();
    secrets->setString("pin", "1234");
    const std::string bytes = base64_decode(store->getString("pin"));
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::string changed = bytes;
        changed[i] ^= 1;
        for (const std::string& damaged : {changed, bytes.substr(0, i)}) {
            store->setString("pin", base64_encode(damaged));
            EXPECT_EQ(secrets->getString("pin", "none"), "none") << i;
        }
    }
    for (const char* key : {"pin", "moved"}) store->setString(key, base64_encode(bytes));
    EXPECT_EQ(secrets->getString("pin"), "1234");
    EXPECT_EQ(secrets->getString("moved", "none"), "none");
    folder.write("secret.key", std::string(32, 'k'));
    EXPECT_EQ(secrets->getString("pin", "none"), "none");
}

TEST_F(DesktopPlatformTest, WithoutAKeyASecretStaysInMemory) {
    fs::create_directory(folder.path() / "secret.key");
    ProtectedStore::getInstance()->setString("pin", "1234");
    EXPECT_EQ(ProtectedStore::getInstance()->getString("pin"), "1234");
    EXPECT_FALSE(engine::KeyValueStore::getInstance()->has("pin"));
}

TEST_F(DesktopPlatformTest, TypingIsReportedAsThePhoneWould) {
    auto* keyboard = engine::EventDispatcher::getInstance();
    keyboard->dispatchText("unheard");
    InputHelper::openEditText("a", 3);
    keyboard->dispatchText("bé!");
    keyboard->dispatchText("too long");
    keyboard->dispatchKeyStroke(engine::Key::Backspace);
    keyboard->dispatchKeyStroke(engine::Key::Enter);
    keyboard->dispatchKeyStroke(engine::Key::Back);
    keyboard->dispatchText("unheard");
    InputHelper::closeKeyboard();
    pump();
    EXPECT_EQ(posts["ui_input_text_updated"], (Posts{{{"text", "abé"}}, {{"text", "ab"}}}));
    EXPECT_EQ(posts["ui_input_text_done"].at(0)["text"], Value("ab"));
    EXPECT_GT(posts["ui_keyboard_did_show"].at(0)["height"].asFloat(), 0);
    EXPECT_EQ(posts["ui_keyboard_did_hide"].size(), 1u);
}

TEST_F(DesktopPlatformTest, TheBackKeyReachesTheGameOnlyWhenNoKeyboardTakesIt) {
    auto* keys = engine::EventDispatcher::getInstance();
    keys->dispatchKeyStroke(engine::Key::Back);
    pump();
    EXPECT_EQ(posts["ui_back_pressed"].size(), 1u);
    // An open keyboard is given up, and the game hears nothing.
    InputHelper::openKeyboard();
    keys->dispatchKeyStroke(engine::Key::Back);
    pump();
    EXPECT_EQ(posts["ui_back_pressed"].size(), 1u);
    EXPECT_EQ(posts["ui_keyboard_did_hide"].size(), 1u);
    keys->dispatchKey(engine::Key::Back, true);
    pump();
    EXPECT_EQ(posts["ui_back_pressed"].size(), 1u) << "the key counts once it is let go";
    keys->dispatchKey(engine::Key::Back, false);
    pump();
    EXPECT_EQ(posts["ui_back_pressed"].size(), 2u);
}

TEST_F(DesktopPlatformTest, TheLocaleGivesLanguageAndCountry) {
    const std::pair<const char*, const char*> cases[] = {
        {"de_AT.UTF-8", "deAT"}, {"fr@euro", "frUS"}, {"C.UTF-8", "enUS"}, {"", "enUS"}};
    for (auto [locale, codes] : cases) {
        restart(locale);
        EXPECT_EQ(VAZIZO::getInstance()->getLanguageCode() + VAZIZO::getInstance()->getCountryCode(), codes);
    }
}

}  // namespace
