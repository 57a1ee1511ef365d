#include "Classes/Data/Building/PrisonData.h"

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Time.h"

bool PrisonData::canExecute() const {
    return Status_ == PrisonStatus::Held && Execute_ && server_timestamp() >= ExecuteTime_;
}

bool PrisonData::canRelease() const { return Status_ == PrisonStatus::Held && server_timestamp() < ReleaseTime_; }

bool PrisonData::isShowExecuteTime() const {
    return Status_ == PrisonStatus::Held && Execute_ && server_timestamp() < ExecuteTime_;
}

bool PrisonData::isShowReleaseTime() const {
    return FunctionDesc::isOpen("auto_release") && canRelease() && !isShowExecuteTime();
}

std::pair<int64_t, int64_t> PrisonData::countdown(PrisonStatus status, int64_t now) const {
    if (status == PrisonStatus::InQueue) return {QueueStartTime_, QueueEndTime_};
    if (status == PrisonStatus::Held && isShowExecuteTime()) return {CaptureTime_, ExecuteTime_};
    if (status == PrisonStatus::Held && isShowReleaseTime()) return {CaptureTime_, ReleaseTime_};
    return {now, now};
}

int64_t PrisonData::getDiffTime(PrisonStatus status) const {
    const int64_t now = server_timestamp();
    return saturatingSubtract(countdown(status, now).second, now) / kMsPerSecond;
}

int64_t PrisonData::getTotalTime(PrisonStatus status) const {
    const auto [start, end] = countdown(status, server_timestamp());
    return saturatingSubtract(end, start) / kMsPerSecond;
}
