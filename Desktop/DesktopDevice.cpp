/*
 * Presents the computer to the game as a device whose id lives in one file of the profile, with
 * fixed hardware figures and the local time of day.
 */
#include "Desktop/DesktopDevice.h"

#include <ctime>

#include "Classes/Constants/AppInfo.h"
#include "Classes/Constants/Time.h"
#include "Desktop/ProfileCipher.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Scene/Director.h"

namespace desktop {
namespace {

constexpr size_t kIdBytes = 16;

// Fixed, so that the game looks and behaves alike on every computer.
constexpr int32_t kOsBuild = 33;
constexpr int32_t kMemoryMegabytes = 4096;

}  // namespace

// Read from the file at each call; empty when it cannot be read.
std::string DesktopDevice::getDeviceUID() { return engine::readWholeFile(idFile_).value_or(""); }

// Only makes an id; it lasts once setDeviceUID() is called with persist.
std::string DesktopDevice::newDeviceUID() { return secureRandomHex(kIdBytes); }

// A failed write is logged and not reported to the caller.
void DesktopDevice::setDeviceUID(const std::string& uid, bool persist) {
    if (persist && !engine::writeFileAtomically(idFile_, uid)) engine::log("cannot write %s", idFile_.c_str());
}

void DesktopDevice::getDeviceInfo(ValueMap* info) {
    // memory_size is in kilobytes, 4096 * 1024 = 4194304, and physical_mem in megabytes.
    info->insert({{"app_build", getCV()},
                  {"app_version", getCV()},
                  {"os_build", kOsBuild},
                  {"memory_size", kMemoryMegabytes * 1024},
                  {"physical_mem", kMemoryMegabytes}});
}

void DesktopDevice::exitGame() { engine::Director::getInstance()->end(); }

int32_t DesktopDevice::getLocalHour() {
    const std::time_t now = client_timestamp_seconds();
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_hour;
}

}  // namespace desktop
