/*
 * Answers from fields that are filled on first use, inside guard_, and turns to the platform when
 * a field is still unset. The device id has one more source, the key-value store, which comes
 * before the platform. An empty text, an empty map or a level of 0 or less counts as unset, so the
 * question is asked again next time.
 */
#include "Classes/Plugin/DeviceUtil.h"

#include "Classes/Constants/Strings.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Plugin/Platform.h"
#include "Engine/Files/KeyValueStore.h"

namespace {
constexpr char kDeviceUidKey[] = "voz_device_uid";
constexpr int64_t kSmallMemoryMegabytes = 1600;
}  // namespace

DeviceUtil::DeviceUtil() : platform_(Platform::getInstance()->device) {}

std::string DeviceUtil::getDeviceUID() {
    auto* store = engine::KeyValueStore::getInstance();
    return guard_([&] {
        if (deviceUid_.empty()) deviceUid_ = store->getString(kDeviceUidKey);
        if (deviceUid_.empty()) deviceUid_ = platform_->getDeviceUID();
        return deviceUid_;
    });
}

std::string DeviceUtil::newDeviceUID() {
    // Fills deviceUid_ if the store or the platform has an id, so the platform makes a new one
    // below only when neither does.
    getDeviceUID();
    return guard_([&] {
        if (deviceUid_.empty()) deviceUid_ = platform_->newDeviceUID();
        return deviceUid_;
    });
}

std::string DeviceUtil::getOrNewDeviceUID() {
    const std::string uid = newDeviceUID();
    // Also an id that the platform already had is stored, so that the account outlives a change of the platform's.
    if (!uid.empty() && engine::KeyValueStore::getInstance()->getString(kDeviceUidKey) != uid) setDeviceUID(uid, true);
    return uid;
}

void DeviceUtil::setDeviceUID(const std::string& uid, bool persist) {
    guard_([&] {
        deviceUid_ = uid;
        platform_->setDeviceUID(uid, persist);
    });
    // The store gets the id whatever `persist` says, and flush() follows at once, so that a later
    // start finds it there before it asks the platform.
    engine::KeyValueStore::getInstance()->setString(kDeviceUidKey, uid);
    engine::KeyValueStore::getInstance()->flush();
}

std::string DeviceUtil::getDeviceModel() {
    return guard_([&] {
        if (model_.empty()) model_ = platform_->getDeviceModel();
        return model_;
    });
}

void DeviceUtil::getDeviceInfo(ValueMap* info) {
    if (!info) return;
    guard_([&] {
        if (deviceInfo_.empty()) platform_->getDeviceInfo(&deviceInfo_);
        info->insert(deviceInfo_.begin(), deviceInfo_.end());
    });
}

ValueMap DeviceUtil::getDeviceInfo() {
    ValueMap info;
    getDeviceInfo(&info);
    return info;
}

int32_t DeviceUtil::getPerformanceLevel() {
    return guard_([&] {
        if (performanceLevel_ <= 0) performanceLevel_ = platform_->getPerformanceLevel();
        return performanceLevel_;
    });
}

bool DeviceUtil::isSmallMem() {
    // Asked in every frame: the one value is read where it is kept, without a copy of all the others.
    return guard_([&] {
        if (deviceInfo_.empty()) platform_->getDeviceInfo(&deviceInfo_);
        // The default equals the limit, so a device that does not report its memory is not small:
        // 1600 < 1600 is false.
        return try_get_longlong_value(deviceInfo_, "physical_mem", kSmallMemoryMegabytes) < kSmallMemoryMegabytes;
    });
}

std::string DeviceUtil::getVersion() { return try_get_string_value(getDeviceInfo(), "app_build"); }

int32_t DeviceUtil::getAppBuild() {
    std::string digits = getVersion();
    std::erase(digits, '.');
    return string_to_long(digits);
}

DeviceUtil::~DeviceUtil() = default;
