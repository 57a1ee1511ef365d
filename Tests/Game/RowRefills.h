#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace test {

/// For every table on show under the root, and every list that keeps its rows outside a table and fills them again:
/// each row in view filled again with the record of another row, compared with a new row filled with that record
/// alone, as a list that recycles its rows fills them when it scrolls, reloads or refreshes. One sentence for each row
/// that shows otherwise, naming the two records and what differs; the list is left showing what it showed. And every
/// window or card on show that fills itself again in place, as it shows after what filled it before, compared with a
/// new one filled with what it shows: one sentence for each that shows otherwise. And every map or window on show that
/// keeps widgets and fills them again where what it shows moves, its kept widgets filled at another place and compared
/// with a new holder's filled there alone, then filled at its own place again: one sentence for each that shows
/// otherwise, or that is not left showing what it showed.
std::vector<std::string> rowsFilledAgain(engine::Node& root);

/// Posts a notification again to one observer, as the game posted it: its last state, after its earlier states where
/// `withEarlier`; false for one that the game has not posted, or not with what can be posted again.
using PostAgain = std::function<bool(const engine::Node& observer, const std::string& name, bool withEarlier)>;

/// Every node on show at or under the screen that observes notifications, each of them posted again to it through
/// `post`: a refresh, a push or a reconnect that brings the states that the screen was filled with again, the last
/// state last. `wait` lets what that starts come to rest, as it lets what changes by itself (a countdown) show itself
/// before. Each must then show what it shows when brought the last state alone: the game may have moved on since the
/// screen opened (a clock, a store that another answer filled, a choice that a new state clears), and a fresh fill
/// with the last state is what a new screen on that state shows. One sentence for each that shows otherwise, naming
/// the notifications and what differs; a node that closes itself or waits for an answer under its busy mark is not
/// judged.
std::vector<std::string> notifiedAgain(engine::Node& screen, const PostAgain& post, const std::function<void()>& wait);

}  // namespace test
