#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Sandbox/Json.h"

namespace sandbox {

/// A spending request that a client sent again, for the same target, before it had handled the answer to the first.
struct RepeatedRequest {
    std::string command;
    /// The target's parameters as "name=value", joined by ", "; empty for a command that names none.
    std::string target;

    std::string describe() const;
};

/// Catches a client that asks twice for what spends. Each request frame carries "seen": how many of the server's
/// frames (every one that is no session event) the client had handled when it sent the request. The frames that go
/// to each connection are numbered the same way, and each spending request remembers the number of its answer: the
/// same command for the same target, sent while its "seen" is below that number, is a repeat. A frame without "seen"
/// comes from a client that does not tell, and is not checked; one sent after an answer that took longer than the
/// longest wait for it is no repeat, as the client may give up by then.
///
/// A client counts the frames of all its connections, while each connection's are numbered from 0: the frames that a
/// client counted elsewhere are known at least to be its "seen" less the frames sent on this connection so far, and
/// the largest such figure stands for them. It can only be too low, so it never makes a repeat of what was none.
class RequestWatch {
public:
    using Connection = uint64_t;

    /// Learns which commands spend from the features' command tables.
    RequestWatch();

    /// Before the request is answered. A repeat is returned, and until `answered` the connection's first frame of
    /// its reply ("e" + its command) is taken as its answer.
    std::optional<RepeatedRequest> receive(Connection connection, const Json& frame, int64_t now);
    /// The request that came last has been answered, or dropped.
    void answered(Connection connection);
    /// Counts a frame that goes to the client, as the client counts it.
    void sent(Connection connection, std::string_view frame);
    void forget(Connection connection);

private:
    struct Spent {
        /// The number of its answer among the connection's frames; 0 until it has been sent.
        uint64_t answer = 0;
        int64_t arrived = 0;
    };
    struct Frames {
        uint64_t sent = 0;
        /// How many frames the client had counted on its other connections, at the least.
        int64_t elsewhere = 0;
        /// The spending requests by command and target, the latest of each.
        std::map<std::pair<std::string, std::string>, Spent> spent;
        /// The reply that the request being answered waits for, and where its number goes.
        std::string awaitedReply;
        Spent* awaiting = nullptr;
    };

    std::map<std::string, std::vector<std::string>> targets_;
    std::map<Connection, Frames> connections_;
};

}  // namespace sandbox
