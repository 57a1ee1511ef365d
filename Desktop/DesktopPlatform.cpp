#include "Desktop/DesktopPlatform.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "Classes/Plugin/Platform.h"
#include "Desktop/DesktopDevice.h"
#include "Desktop/DesktopInput.h"
#include "Desktop/DesktopSDK.h"
#include "Desktop/DesktopServices.h"
#include "Desktop/ProfileCipher.h"
#include "Engine/Core/Log.h"
#include "Engine/Files/FileUtils.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

/// A block of this size or more is mapped on its own and goes back to the system as it is freed: a decoded picture, and
/// the blocks of 64 KB in which the software renderer gathers each frame's draws and which it gives back after the
/// frame. In the heap, such blocks left holes among the records that stayed, which the next ones touched again a page
/// at a time: some 2 MB more resident in the city and after the screens. The game's many small records are smaller.
constexpr int kLargeBlockBytes = 64 << 10;
/// Free memory at the end of the heap beyond this goes back to the system as it is freed, between the game's trims, as
/// the loader's threads free what they decoded: with a larger threshold a heap kept some 3 MB free and resident.
constexpr int kHeapTrimBytes = 1 << 20;
/// One heap for every thread. The other threads' work is brief (a reply's parse, a picture's decoding) and leaves
/// their heap mostly free; a heap of their own kept its free end and what they freed since the last trim, 0.5 to 3 MB
/// from one run to the next, where in the one heap the main thread takes that room up again and the trim reaches it.
constexpr int kHeaps = 1;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

/// Whether a descriptor that this process was handed at its start, open on the same file, holds its lock.
bool holdsHandedDownLock(int own) {
    struct stat wanted {};
    if (fstat(own, &wanted) != 0) return false;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd", ignored)) {
        int descriptor = -1;
        try {
            descriptor = std::stoi(entry.path().filename().string());
        } catch (const std::exception&) {
            continue;
        }
        struct stat found {};
        // A descriptor of this process's own making closes on exec; one handed down does not.
        const int flags = fcntl(descriptor, F_GETFD);
        if (descriptor == own || flags < 0 || (flags & FD_CLOEXEC) != 0 || fstat(descriptor, &found) != 0) continue;
        if (found.st_dev == wanted.st_dev && found.st_ino == wanted.st_ino && flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            return true;
    }
    return false;
}

}  // namespace

ProfileLock::ProfileLock(const fs::path& profile) {
    std::error_code made;
    fs::create_directories(profile, made);
    file_ = open((profile / "in-use").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file_ < 0) {
        const int error = made && made.value() != EEXIST ? made.value() : errno;
        unwritable_ = engine::writeTroubleOf(error) != engine::WriteTrouble::Other;
        if (!unwritable_) trouble_ = error;
        return;
    }
    const bool locked = flock(file_, LOCK_EX | LOCK_NB) == 0;
    // Only a lock that another holds means that another game plays the profile.
    if (!locked && errno != EWOULDBLOCK) trouble_ = errno;
    held_ = locked || holdsHandedDownLock(file_);
    if (held_) trouble_ = 0;
}

std::string ProfileLock::describeTrouble(const fs::path& profile) const {
    if (trouble_ == 0) return "";
    const std::string file = (profile / "in-use").string();
    const char* wayOn = trouble_ == EISDIR ? "a folder stands in its place: move that folder away"
                        : trouble_ == ENAMETOOLONG
                            ? "its name is too long: give the game a shorter one, voz --profile DIR"
                        : trouble_ == EMFILE || trouble_ == ENFILE
                            ? "no file is left to open: close some programs, or let the game open more (ulimit -n)"
                        : trouble_ == ENOTDIR ? "a file stands in place of a folder on its way: move that file away"
                        : trouble_ == EACCES || trouble_ == EPERM
                            ? "the game may not open it: give the profile back to its user, or give the game another, "
                              "voz --profile DIR"
                            : "give the game another profile, voz --profile DIR";
    return "The profile's lock " + file + " cannot be had (" + std::strerror(trouble_) + "): " + wayOn + ".";
}

ProfileLock::~ProfileLock() {
    if (file_ >= 0) close(file_);
}

fs::path profileFolder(const std::string& given) {
    if (!given.empty()) return fs::absolute(given);
    const fs::path dataHome = environment("XDG_DATA_HOME");  // by the standard, a relative one is ignored
    return (dataHome.is_absolute() ? dataHome : fs::absolute(fs::path(environment("HOME")) / ".local/share")) / "voz";
}

std::string systemLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (std::string locale = environment(name); !locale.empty()) return locale;
    }
    return "";
}

void handBackLargeBlocks() {
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
    mallopt(M_TRIM_THRESHOLD, kHeapTrimBytes);
    mallopt(M_ARENA_MAX, kHeaps);
}

std::shared_ptr<ServiceRecord> installPlatform(const fs::path& profile, const std::string& locale) {
    // The server names the files that are downloaded into the writable folder, so the keys stay outside it.
    const fs::path data = profile / "data";
    // A profile that takes no writes is played all the same: the game tells what it cannot keep.
    std::error_code unwritable;
    if (fs::create_directories(data, unwritable)) fs::permissions(data, fs::perms::owner_all, unwritable);
    engine::FileUtils::getInstance()->setWritablePath(data);
    // The writable folder's leftovers of writes that a kill cut short went as it was set; the keys and the store's
    // purchases beside it are written the same way.
    if (const int32_t removed = engine::removeUnfinishedWrites(profile, data)) {
        engine::log("removed %d unfinished writes from %s", removed, profile.c_str());
    }

    auto record = std::make_shared<ServiceRecord>();
    Platform* platform = Platform::getInstance();
    platform->device = std::make_shared<DesktopDevice>(profile / "device-id");
    platform->secretCipher = std::make_shared<ProfileCipher>(profile / "secret.key");
    platform->input = std::make_shared<DesktopInput>(record);
    platform->sdk = std::make_shared<DesktopSDK>(record, locale, profile / "store-purchases");
    platform->facebook = std::make_shared<DesktopSocial>(record);
    platform->helpshift = std::make_shared<DesktopSupport>(record);
    platform->notifications = std::make_shared<DesktopNotifications>();
    return record;
}

}  // namespace desktop
