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
