#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/Plugin/Value.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

class SystemNoticeDesc;

/// One announcement that the top ticker may show from `showTime` (server milliseconds) on.
class SystemNotice {
public:
    virtual ~SystemNotice() = default;
    /// The text as the ticker shows it.
    virtual std::string getNotice() const;

    int32_t id = 0;
    int64_t showTime = 0;
    int32_t repeat = 0;
    std::string content;
    ValueVector params;
};

/// A countdown before an announced event at `eventTime` (server milliseconds).
class SystemCountdownNotice : public SystemNotice {
public:
    /// The time left as it is when the notice becomes due.
    std::string getNotice() const override;

    int64_t eventTime = 0;
};

/// The announcement of a kingdom title: the holder and the title's name.
class KingdomTitleNotice : public SystemNotice {
public:
    std::string getNotice() const override;
};

/// Turns the server's announcements into notice records, kept in the order of the time from which they may show.
class SystemNoticeController : public engine::Object, public engine::Singleton<SystemNoticeController> {
public:
    void init();

    void onSystemNoticeUpdated(engine::Payload payload);
    static std::shared_ptr<SystemNotice> getSystemNotice(const std::shared_ptr<SystemNoticeDesc>& desc);
    std::vector<std::shared_ptr<SystemNotice>>& getSystemNotices() { return notices_; }
    void removeExpiredSystemNotices(int64_t now);

    // Seconds: the window of the last announced countdown.
    int32_t countdownStart = 0;
    int32_t countdownEnd = 0;

private:
    void addCountdown(const SystemNoticeDesc& desc, const ValueMap& push, int64_t now);
    void sortNotices();

    std::vector<std::shared_ptr<SystemNotice>> notices_;
};
