#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "Desktop/ServiceRecord.h"

namespace desktop {

/// `given`, or else "voz" in the user's XDG data folder.
std::filesystem::path profileFolder(const std::string& given = "");

/// The lock that says that a game plays a profile: one game at a time plays it, and its sandbox runs beside it.
class ProfileLock {
public:
    /// Takes the lock of the profile's file "in-use", creating the profile if need be, unless another game holds it. A
    /// lock that the program that started this one holds and handed down to it, as `./play` does, is this one's too.
    explicit ProfileLock(const std::filesystem::path& profile);
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    bool isHeld() const { return held_; }
    /// Whether the profile takes no writes, as on a read-only or full device, so that no lock can be had there: the
    /// game plays on, and tells the player what it cannot keep.
    bool isUnwritable() const { return unwritable_; }
    /// Whether another game holds it.
    bool isInUse() const { return !held_ && !unwritable_ && trouble_ == 0; }
    /// Why the lock could not be had otherwise (its file a folder, a name too long, no file left to open), in a
    /// sentence with the way on; empty where it is held, or not for such a reason.
    std::string describeTrouble(const std::filesystem::path& profile) const;

private:
    int file_ = -1;
    bool held_ = false;
    bool unwritable_ = false;
    /// The system's reason why the file of the lock could not be opened or locked, but for the writes that it refuses.
    int trouble_ = 0;
};

/// The user's locale as the environment names it, such as "de_AT.UTF-8".
std::string systemLocale();

/// Has the C library hand every large block back to the system when it is freed, and trim its heap soon. By default it
/// raises both thresholds after each large block that it frees, so that the pictures decoded and uploaded at start-up
/// leave tens of megabytes of free heap behind, which the process keeps for good. It also keeps the threads to two
/// heaps: the renderer's and the game's dozen threads would each get one of their own, mostly free.
void handBackLargeBlocks();

/// Makes this desktop the game's host, before the game uses any platform interface; only Platform::socket is left to
/// the caller. The profile is created if need be, and its folder "data" becomes the writable folder. Returns the record
/// of what the game asks of outside services.
std::shared_ptr<ServiceRecord> installPlatform(const std::filesystem::path& profile,
                                               const std::string& locale = "en_US");

}  // namespace desktop
