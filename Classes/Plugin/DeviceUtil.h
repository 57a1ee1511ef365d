#pragma once

#include <memory>

#include "Classes/Constants/Guard.h"
#include "Classes/Plugin/Value.h"
#include "Engine/Core/Singleton.h"

/// The device, as the host describes it. It may be asked from any thread.
class DevicePlatformUtil {
public:
    virtual ~DevicePlatformUtil() = default;

    virtual std::string getDeviceUID() = 0;
    virtual std::string newDeviceUID() = 0;
    virtual void setDeviceUID(const std::string& uid, bool persist) = 0;
    virtual std::string getDeviceModel() = 0;
    /// Adds to `info`, whose own members stay.
    virtual void getDeviceInfo(ValueMap* info) = 0;
    virtual int32_t getPerformanceLevel() = 0;
    virtual void exitGame() = 0;
    virtual int32_t getLocalHour() = 0;
};

/// Answers the game's questions about the device, from any thread, and asks the platform for each only once.
class DeviceUtil : public engine::Singleton<DeviceUtil> {
public:
    ~DeviceUtil();
    static constexpr int32_t kLowPerformance = 1;
    static constexpr int32_t kHighPerformance = 3;

    DeviceUtil();

    /// The id is all that a guest logs in with: never log it. Empty if there is none yet.
    std::string getDeviceUID();
    /// The current id, or else a new one, which is not stored.
    std::string newDeviceUID();
    std::string getOrNewDeviceUID();
    /// Stores the id; with `persist` the platform keeps it too.
    void setDeviceUID(const std::string& uid, bool persist);

    std::string getDeviceModel();
    /// Adds to `info`, whose own members stay.
    void getDeviceInfo(ValueMap* info);
    ValueMap getDeviceInfo();
    int32_t getPerformanceLevel();
    bool isSmallMem();
    /// Such as "1.2.10".
    std::string getVersion();
    /// The version without its dots: 1210.
    int32_t getAppBuild();

    int32_t getLocalHour() { return platform_->getLocalHour(); }
    void exitGame() { platform_->exitGame(); }

private:
    std::shared_ptr<DevicePlatformUtil> platform_;
    Guard guard_{"DeviceUtil"};
    ValueMap deviceInfo_;
    int32_t performanceLevel_ = 0;
    std::string deviceUid_;
    std::string model_;
};
