#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Sandbox/Json.h"

namespace sandbox {

/// A spending request that a client sent again, for the same target, before it had handled the answer to the first.
struct RepeatedRequest {
    std::string command;
    /// The target's parameters that the request gives, as "name=value", joined by ", "; empty for a command that names
    /// none.
    std::string target;

    std::string describe() const;
};

/// Catches a client that asks twice for what spends. What spends, and what names its target, is the game's own table
/// of spending requests (Classes/Constants/Names/SpendingNames.h), read here as it stands. Each request frame carries
/// "seen": how many of the server's frames (every one that is no session event) the client had handled when it sent
/// the request. The frames that go to each connection are numbered the same way, and each spending request is stamped
/// as it arrives, and later with the number of its answer: a request of the same purchase for the same target that
/// arrives within the longest wait of the first, while the first is unanswered, held back or never answered, or
/// while its "seen" is below the number of the first's answer, is a repeat. A frame without "seen" comes from a client
/// that does not tell, and is not checked; one that arrives after the longest wait is no repeat, as the client gives
/// up by then.
///
/// A client counts the frames of all its connections, while each connection's are numbered from 0: the frames that a
/// client counted elsewhere are known at least to be its "seen" less the frames sent on this connection so far, and
/// the largest such figure stands for them. It can only be too low, so it never makes a repeat of what was none.
///
/// What it keeps is bounded whatever a client sends: a target of any length is kept as a digest, and a connection's
/// record holds only the requests of the longest wait, at most `kMostKept` of them, and goes with the connection.
class RequestWatch {
public:
    /// More spending requests than a player could tap within the longest wait.
    static constexpr size_t kMostKept = 1'000;

    using Connection = uint64_t;
    /// A watched request's number on its connection, by which its answer is booked; 0 for one that is not watched.
    using Ticket = uint64_t;

    struct Arrival {
        Ticket ticket = 0;
        std::optional<RepeatedRequest> repeat;
    };

    /// As the frame arrives, before the server comes to it, stalled or not.
    Arrival arrive(Connection connection, const Json& frame, int64_t now);
    /// The server starts on the request: until `answered`, the connection's first frame of its reply ("e" + its
    /// command) is taken as its answer.
    void answering(Connection connection, Ticket ticket, std::string_view command);
    /// The request that the server started on has been answered, or dropped.
    void answered(Connection connection);
    /// Counts a frame that goes to the client, as the client counts it.
    void sent(Connection connection, std::string_view frame);
    void forget(Connection connection);
    /// How many connections it keeps a record of, and how many spending requests their records hold.
    size_t getConnectionCount() const { return connections_.size(); }
    size_t getKeptCount() const;

private:
    struct Spent {
        Ticket ticket = 0;
        std::string purchase;
        /// The digest of the target's parameters, all of them.
        std::string target;
        int64_t arrived = 0;
        /// The number of its answer among the connection's frames; 0 until it has been sent.
        uint64_t answer = 0;
    };
    struct Frames {
        uint64_t sent = 0;
        /// How many frames the client had counted on its other connections, at the least.
        int64_t elsewhere = 0;
        Ticket lastTicket = 0;
        /// The spending requests that arrived within the longest wait, oldest first.
        std::deque<Spent> spent;
        /// The request being answered, and the start of its reply.
        Ticket awaiting = 0;
        std::string awaitedReply;
    };

    std::map<Connection, Frames> connections_;
};

}  // namespace sandbox
