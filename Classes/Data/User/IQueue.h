#pragma once

#include <utility>
#include <vector>

#include "Classes/Constants/Record.h"

/// The speed-ups that the server has applied to a timed job, and the job's span without them, in milliseconds.
struct BoostInfo {
    int64_t startTime = 0;
    int64_t endTime = 0;
    /// For each speed-up, its "t" and the time that it took off.
    std::vector<std::pair<int64_t, int64_t>> content;

    /// A map that lacks a member changes nothing.
    void fromValueMap(const ValueMap& map);
    void reset() { *this = {}; }

    /// Takes a BoostInfoProto; a template, so that this header needs no generated one.
    template <class Message>
    void fromProtoData(const Message& message) {
        *this = {message.starttime(), message.endtime(), {}};
        for (const auto& boost : message.content()) content.emplace_back(boost.t(), boost.s());
    }
};

/// A job that runs on the server for a time. All times are server milliseconds.
class IQueue {
public:
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kRunning = 1;

    virtual ~IQueue() = default;

    PROPERTY(int32_t, Id);
    PROPERTY(std::string, UID);
    PROPERTY(int32_t, Status);
    PROPERTY(int64_t, StartTime);
    PROPERTY(int64_t, EndTime);
    PROPERTY(BoostInfo, BoostInfo);

    void assignBoostInfo(BoostInfo boost) { setBoostInfo(std::move(boost)); }

    int64_t getOriginalTotalTime() const;
    int64_t getActualTotalTime() const;
    int64_t getOriginalEndTime() const { return BoostInfo_.endTime > 0 ? BoostInfo_.endTime : EndTime_; }
    int64_t getActualEndTime() const { return EndTime_; }
    int64_t getReducedTime() const;
    /// Negative before the start, and above 100 after the end.
    float getCompletePercent() const;

protected:
    /// Whether the alliance can be asked to help a job whose "help_id" is `helped`.
    static bool mayAskForHelp(int32_t helped);

    /// Reads the members that all jobs share, keeping those that `map` leaves out. `msPerUnit` is 1000 for a reply
    /// whose times are seconds.
    void readQueue(const ValueMap& map, int64_t msPerUnit);
    /// The same, without the id and the speed-ups.
    void readProgress(const ValueMap& map, int64_t msPerUnit);
    /// From "boost_map", or else from the JSON text "boost_info".
    void readBoostInfo(const ValueMap& map);
};
