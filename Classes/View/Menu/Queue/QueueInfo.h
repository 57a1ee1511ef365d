#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// One row of the queue panel: a running job, or an idle or locked queue.
class QueueInfo {
public:
    /// The kinds of job; 101 and 102 are only the locked second building and research queues.
    using QueueType = int32_t;
    enum : QueueType {
        kBuilding = 1,
        kBuildingStatus2 = 2,
        kBuildingStatus3 = 3,
        kResearch = 4,
        kTraining = 5,
        kTrap = 6,
        kHospital = 7,
        kForge = 8,
        kRallyMarch = 9,
        kMarchGoing = 10,
        kMarchBack = 11,
        kDailyTask = 12,
        kAllianceTask = 13,
        kVipTask = 14,
        kLockedBuilding = 101,
        kLockedResearch = 102,
    };

    /// The row's button.
    using QueueColorType = int32_t;
    enum : QueueColorType { kNone = 0, kFree = 1, kSpeedup = 2, kHelp = 3 };

    QueueType type = kBuilding;
    QueueColorType colorType = kNone;
    int32_t queueId = 0;
    std::string subjectKey;
    std::string titleKey;
    /// Empty, or a language key and a finished text or a key.
    std::vector<std::string> texts;
    std::string buttonKey;
    std::string icon;
    int64_t startTime = 0;
    int64_t endTime = 0;
    int64_t reducedTime = 0;

    /// "type_queueId": a row widget is kept for as long as an entry of that key exists.
    std::string rowKey() const;

    /// Two entries show alike.
    bool operator==(const QueueInfo&) const = default;
};

/// What the panel shows for one kind of job.
class QueueConfig {
public:
    QueueConfig() = default;
    QueueConfig(QueueInfo::QueueType type, std::string icon, std::string showStr1, std::string showStr2, int32_t order,
                bool hasFreeBtn, bool hasHelpBtn, bool hasSpeedBtn, bool hasViewBtn)
        : type_(type),
          icon_(std::move(icon)),
          showStr1_(std::move(showStr1)),
          showStr2_(std::move(showStr2)),
          order_(order),
          hasFreeBtn_(hasFreeBtn),
          hasHelpBtn_(hasHelpBtn),
          hasSpeedBtn_(hasSpeedBtn),
          hasViewBtn_(hasViewBtn) {}

    QueueInfo::QueueType getType() const { return type_; }
    const std::string& getIcon() const { return icon_; }
    const std::string& getShowStr1() const { return showStr1_; }
    const std::string& getShowStr2() const { return showStr2_; }
    int32_t getOrder() const { return order_; }
    bool getHasFreeBtn() const { return hasFreeBtn_; }
    bool getHasHelpBtn() const { return hasHelpBtn_; }
    bool getHasSpeedBtn() const { return hasSpeedBtn_; }
    bool getHasViewBtn() const { return hasViewBtn_; }

private:
    QueueInfo::QueueType type_ = QueueInfo::kBuilding;
    std::string icon_;
    std::string showStr1_;
    std::string showStr2_;
    int32_t order_ = 0;
    bool hasFreeBtn_ = false;
    bool hasHelpBtn_ = false;
    bool hasSpeedBtn_ = false;
    bool hasViewBtn_ = false;
};
