#pragma once

#include <filesystem>

#include "Classes/Plugin/DeviceUtil.h"

namespace desktop {

/// This computer as a fast phone. Each profile is a device of its own.
class DesktopDevice : public DevicePlatformUtil {
public:
    explicit DesktopDevice(std::filesystem::path idFile) : idFile_(std::move(idFile)) {}

    std::string getDeviceUID() override;
    std::string newDeviceUID() override;
    void setDeviceUID(const std::string& uid, bool persist) override;
    std::string getDeviceModel() override { return "Linux desktop"; }
    void getDeviceInfo(ValueMap* info) override;
    int32_t getPerformanceLevel() override { return DeviceUtil::kHighPerformance; }
    void exitGame() override;
    int32_t getLocalHour() override;

private:
    std::filesystem::path idFile_;
};

}  // namespace desktop
