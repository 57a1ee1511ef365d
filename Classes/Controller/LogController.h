#pragma once

#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

/// Where the player opened the recharge store from, and where the player joined an alliance from: the calling screens
/// choose the values, and they are reported as numbers.
using RechargeSource = int32_t;
using JionAllianceSource = int32_t;

/// Reports the opening of the recharge store and the joining of an alliance as analytics events.
class LogController : public engine::Object, public engine::Singleton<LogController> {
public:
    LogController();
    ~LogController() override;
    static constexpr RechargeSource kNoSource = -1;

    void init() {}
    void start();
    void updateLog(float seconds);

    /// Remembers where the store is being opened from, for the list of offers that follows.
    void logRecharge(RechargeSource source);
    /// Reports the offers against the remembered place, once.
    void logRecharge(const std::vector<int32_t>& giftIds);
    void logRecharge(RechargeSource source, int32_t giftId);
    void logRecharge(RechargeSource source, const std::vector<int32_t>& values);
    void logJoinAlliance(JionAllianceSource source, const std::string& allianceId);

    /// The operation log is not reported.
    void logOperation(const std::string& a, const std::string& b, const std::string& c);
    void forceLogOperation(const std::string& a, const std::string& b, const std::string& c);
    void setOperationLogEnabled(bool enabled) { operationLogEnabled_ = enabled; }
    bool isOperationLogEnabled() const { return operationLogEnabled_; }

private:
    RechargeSource pendingRechargeSource_ = kNoSource;
    bool operationLogEnabled_ = false;
};
