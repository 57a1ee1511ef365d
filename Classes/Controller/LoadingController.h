#pragma once

#include "Classes/Constants/Guard.h"
#include "Classes/Plugin/Value.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

/// Runs the start-up: what it publishes of the content server's lists to the rest of the game.
class LoadingController : public engine::Object, public engine::Singleton<LoadingController> {
public:
    /// The resource MD5 list in force, from file path to expected MD5; empty until the lists have been downloaded.
    ValueMap getMD5List() const;
    /// When the list in force was built, in client milliseconds; 0 before.
    int64_t getMD5ListTime() const;
    /// Puts a newly downloaded list in force: stamps it with the client clock and drops the stored MD5 marks of the
    /// files that no longer match it.
    void useMD5List(const ValueMap& list);

    /// The next login uses this login type (1 guest, 2 e-mail, 4 Facebook), which is also stored as the last one.
    void changeAccount(int32_t loginType);
    bool isUseLastLoginType() const { return useLastLoginType_; }

    /// Login attempts ended by a connection error in this run: they choose the balance server's port.
    int32_t getLoginAttempts() const;
    void setLoginAttempts(int32_t attempts);
    /// When the announced maintenance ends, in server seconds.
    int64_t getMaintainEndTime() const;
    void setMaintainEndTime(int64_t seconds);
    /// The analytics socket's address from the last server status; empty before.
    std::string getNodeLogUri() const;

private:
    Guard guard_{"LoadingController"};
    ValueMap resourceMd5List_;
    int64_t md5ListTime_ = 0;
    bool useLastLoginType_ = false;
    int32_t loginAttempts_ = 0;
    int64_t maintainEndTime_ = 0;
    std::string nodeLogUri_;
};
