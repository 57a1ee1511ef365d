#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Sandbox/Replays.h"

namespace test {

/// What the journey's sandboxes say spends: every request of a sample, played twice in a row on a copy of the state
/// that it met (`sandbox::replayRequests`), judged against the spending table. A command whose play takes what the
/// player holds, or whose second play changes it again, is a row of the table, or one of the reasoned exceptions of
/// `Tests/Journeys/spending-exceptions.txt`; a row's target names parameters that the game sends, and neither a moment
/// nor a count, which may differ between two taps of one button; a row's first play that takes something gives what
/// the row's gift (`sandbox::kGifts`) names, one of goods in a count as much as its price list says
/// (`sandbox::kGoods`), one whose amounts are worked out as much as its tables say (`sandbox::kWorkedOut`), and one
/// that its command prices by a rule of its own as much as that price says.
class SpendingReplays {
public:
    /// Hands the sandboxes that start from now on to this book, until it goes.
    SpendingReplays();
    ~SpendingReplays();
    SpendingReplays(const SpendingReplays&) = delete;
    SpendingReplays& operator=(const SpendingReplays&) = delete;

    /// What the plays since the last call found wrong, one text each.
    std::vector<std::string> takeFindings();
    /// Writes what was played, by command, and how many requests the game sent, for the check that weighs every
    /// run's together.
    void write(const std::filesystem::path& file, size_t requests) const;

private:
    struct Command {
        int64_t plays = 0;
        /// Plays whose first took something, whose second changed the holdings again, whose first or second was
        /// refused, and whose second changed nothing and was not refused.
        int64_t spends = 0;
        int64_t spendsAgain = 0;
        int64_t firstRefused = 0;
        int64_t secondRefused = 0;
        int64_t secondIdle = 0;
        /// Of the plays whose first took something, those that gave what the row's gift names.
        int64_t gives = 0;
        /// The plays of a row that sells goods in a count (`sandbox::kGoods`) whose first was held to its price list,
        /// and those of them that bought more than one.
        int64_t weighed = 0;
        int64_t weighedMany = 0;
        /// Plays of a row whose amounts are worked out, or that its command prices by a rule of its own
        /// (`sandbox::Feature::prices`), weighed against what its tables or its price say.
        int64_t worked = 0;
        std::set<std::string> parameters;
        /// The values that its requests gave each parameter, a few of each.
        std::map<std::string, std::set<std::string>> values;
    };
    void take(sandbox::Replay replay);
    std::string judge(const sandbox::Replay& replay) const;

    std::map<std::string, std::string> exceptions_;
    mutable std::mutex mutex_;
    std::map<std::string, Command> commands_;
    std::vector<std::string> findings_;
    /// Every finding, also those taken.
    std::vector<std::string> all_;
    /// The commands already found wrong, each reported once.
    std::set<std::string> found_;
    double seconds_ = 0;
};

}  // namespace test
