#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

class ValueMap;

/// What the game looks for in the server's frames and does not find: the checks' account of the fields that a handler
/// reads of a reply or a push. While it records, every map of a frame that the game takes in is known by the frame's
/// kind and its path in the frame, and so is every copy of it; a lookup of a member that such a map lacks is noted by
/// that path. A path folds the items of a list into "[]" and a numeric key (an id, a level) into "#":
/// "egaml.members[].custom_head". A frame's kind is its command, and for the frames that answer a login (the join's
/// reply, the configuration, the pushes of a lord who logs in), "login:" and the command: "login:pmui". It records
/// nothing unless a check turns it on.
namespace value_reads {

namespace detail {
extern std::atomic<bool> recording;
extern thread_local int32_t optionalReads;
}  // namespace detail

/// Whether lookups are being recorded: one load of a flag, for the value type's every lookup that misses.
inline bool isRecording() noexcept { return detail::recording.load(std::memory_order_relaxed); }

/// A member's name as a path holds it: "#" for a number.
inline std::string_view foldKey(std::string_view key) noexcept {
    const bool numeric = !key.empty() && key.find_first_not_of("-0123456789") == std::string_view::npos;
    return numeric ? std::string_view("#") : key;
}

/// Within its scope, what this thread looks for in a frame is a member that the frame may hold or not, each as good
/// as the other, as the kinds of a reward, which names only what it gives: a lookup that misses is not noted.
class OptionalReads {
public:
    OptionalReads() noexcept : counted_(isRecording()) {
        if (counted_) ++detail::optionalReads;
    }
    ~OptionalReads() {
        if (counted_) --detail::optionalReads;
    }
    OptionalReads(const OptionalReads&) = delete;
    OptionalReads& operator=(const OptionalReads&) = delete;

private:
    bool counted_;
};

/// The prefix of the kind of a frame that answers a login.
inline constexpr std::string_view kLogin = "login:";

/// Records from now on, or stops and forgets what it recorded and the maps that it knew.
void setRecording(bool recording);

/// Has the next frame of the command that the game takes in read as a frame of the kind: what sends the frames tells
/// their kinds as they leave, in the order in which the game takes them in. A frame that nobody told of came from no
/// server (a test's own push, its junk), and what the game looks for in it is not noted.
void expect(std::string_view command, std::string kind);
/// Knows the maps of a frame's parameters by the frame's kind, before the game reads them.
void received(std::string_view command, ValueMap& params);
/// Has the game's own map, which gathers what the frames of several commands bring, read as the map of the frame
/// that first filled it: what the store lacks is what that frame, which set it up, left out, as the login's counters.
void gathers(ValueMap& store, const ValueMap& from);
/// The paths of members that the game looked for in frames and did not find, by the frames' kinds; the record goes
/// on.
std::map<std::string, std::set<std::string>> missedPaths();

/// Knows a map that the game made of a text member of a frame's map (a mail's "params") by the member's path, for
/// what it finds there and the values met: what it lacks is noted by the reader of the text, not here.
void parsedFrom(const ValueMap& holder, std::string_view key, ValueMap& parsed);
/// The paths of members that the game looked for in frames and found, by the frames' commands: the fields whose
/// values the checks weigh.
std::map<std::string, std::set<std::string>> foundPaths();
/// Tells that the game's reading code met a value of a frame's member that is none of those that it tells apart (a
/// kind, a type, a state), as a switch's default: noted by the member's path and the value, where the map is a
/// frame's. Kept however the map came, with `where`, the reader's own name, for a map of the game's own.
void noteUnknown(const ValueMap& map, std::string_view key, std::string_view value, std::string_view where);
/// "path=value" for each, by the frames' commands; a map of the game's own under "?" and the reader's name.
std::map<std::string, std::set<std::string>> unknownValues();

// For the value type: a map's block, the storage by which a known map is told from the others.
void noteFound(const void* block, std::string_view key) noexcept;
void noteMissed(const void* block, std::string_view key) noexcept;
bool isKnown(const void* block) noexcept;
void noteCopied(const void* from, const void* to) noexcept;
void noteMoved(const void* from, const void* to) noexcept;
void noteReleased(const void* block) noexcept;

}  // namespace value_reads
