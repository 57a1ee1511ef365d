#include "Classes/Controller/LoadingController.h"

#include "Classes/Constants/Time.h"
#include "Classes/Data/Local/LocalDataManager.h"

ValueMap LoadingController::getMD5List() const {
    return guard_([&] { return resourceMd5List_; });
}

int64_t LoadingController::getMD5ListTime() const {
    return guard_([&] { return md5ListTime_; });
}

void LoadingController::useMD5List(const ValueMap& list) {
    guard_([&] {
        resourceMd5List_ = list;
        md5ListTime_ = client_timestamp();
    });
    LocalDataManager::getInstance()->resetClientMD5();
}

void LoadingController::changeAccount(int32_t loginType) {
    useLastLoginType_ = true;
    LocalDataManager::getInstance()->setUserLastLoginType(loginType);
}

int32_t LoadingController::getLoginAttempts() const {
    return guard_([&] { return loginAttempts_; });
}

void LoadingController::setLoginAttempts(int32_t attempts) {
    guard_([&] { loginAttempts_ = attempts; });
}

int64_t LoadingController::getMaintainEndTime() const {
    return guard_([&] { return maintainEndTime_; });
}

void LoadingController::setMaintainEndTime(int64_t seconds) {
    guard_([&] { maintainEndTime_ = seconds; });
}

std::string LoadingController::getNodeLogUri() const {
    return guard_([&] { return nodeLogUri_; });
}
