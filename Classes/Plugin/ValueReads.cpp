#include "Classes/Plugin/ValueReads.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "Classes/Plugin/Value.h"

namespace value_reads {

namespace detail {
std::atomic<bool> recording{false};
thread_local int32_t optionalReads = 0;
}  // namespace detail

namespace {

/// The known maps and what was missed in them. Every map of the game that goes while it records asks here, on every
/// thread.
struct Book {
    std::mutex mutex;
    /// The paths of the known maps, command first, each once; a map knows its path by its place here.
    std::vector<std::string> paths;
    std::unordered_map<std::string, uint32_t> places;
    std::unordered_map<const void*, uint32_t> known;
    std::set<std::string> missed;
    /// The kinds of the frames on their way to the game, by their commands, oldest first.
    std::deque<std::pair<std::string, std::string>> expected;
    /// What was found, by the place of the map's path.
    std::vector<std::set<std::string, std::less<>>> found;
    std::set<std::string> unknown;
    /// The places of the paths of maps made of texts, in which a miss is not noted.
    std::set<uint32_t> parsed;
};

/// Told frames that the game does not take in (a test's script replaced them, their socket closed) are let go.
constexpr size_t kMostExpected = 4096;

/// The kind that the frame of the command was told to be, and the told frames before it, which the game never took
/// in, are let go. None for a frame that nobody told of, which no server sent: a test's own, or its junk.
std::optional<std::string> kindOf(Book& book, std::string_view command) {
    const auto told =
        std::ranges::find(book.expected, command, [](const auto& entry) -> std::string_view { return entry.first; });
    if (told == book.expected.end()) return std::nullopt;
    std::string kind = std::move(told->second);
    book.expected.erase(book.expected.begin(), told + 1);
    return kind;
}

// Never destroyed: maps are let go up to the process's last moment.
Book& book() {
    static Book* const kept = new Book();
    return *kept;
}

void enter(Book& book, const std::string& path, ValueMap& map);

void enterValue(Book& book, const std::string& path, Value& value) {
    if (value.isMap()) return enter(book, path, value.editValueMap());
    if (!value.isVector()) return;
    const std::string items = path + "[]";
    for (Value& item : value.editValueVector()) enterValue(book, items, item);
}

void enter(Book& book, const std::string& path, ValueMap& map) {
    // A map without members has no storage of its own, by which it could be known.
    if (map.empty()) map.reserve(1);
    const auto [place, added] = book.places.try_emplace(path, uint32_t(book.paths.size()));
    if (added) book.paths.push_back(path);
    book.known[map.storage()] = place->second;
    for (auto& [key, member] : map) enterValue(book, path + "." + std::string(foldKey(key)), member);
}

/// Runs `work` on the book under its lock, and swallows what it throws: the value type's callers expect none.
template <class Work>
void withBook(Work work) noexcept {
    try {
        Book& kept = book();
        std::lock_guard lock(kept.mutex);
        work(kept);
    } catch (...) {
    }
}

}  // namespace

void setRecording(bool recording) {
    withBook([](Book& kept) {
        kept.paths.clear();
        kept.places.clear();
        kept.known.clear();
        kept.missed.clear();
        kept.expected.clear();
        kept.found.clear();
        kept.unknown.clear();
        kept.parsed.clear();
    });
    detail::recording = recording;
}

void expect(std::string_view command, std::string kind) {
    if (!isRecording()) return;
    withBook([&](Book& kept) {
        kept.expected.emplace_back(command, std::move(kind));
        if (kept.expected.size() > kMostExpected) kept.expected.pop_front();
    });
}

void received(std::string_view command, ValueMap& params) {
    if (!isRecording()) return;
    withBook([&](Book& kept) {
        if (const std::optional<std::string> kind = kindOf(kept, command)) enter(kept, *kind, params);
    });
}

void gathers(ValueMap& store, const ValueMap& from) {
    if (!isRecording()) return;
    if (store.empty()) store.reserve(1);
    withBook([&](Book& kept) {
        const auto source = kept.known.find(from.storage());
        if (source != kept.known.end()) kept.known.try_emplace(store.storage(), source->second);
    });
}

std::map<std::string, std::set<std::string>> missedPaths() {
    std::map<std::string, std::set<std::string>> byCommand;
    withBook([&](Book& kept) {
        for (const std::string& path : kept.missed) {
            byCommand[path.substr(0, path.find_first_of(".["))].insert(path);
        }
    });
    return byCommand;
}

void parsedFrom(const ValueMap& holder, std::string_view key, ValueMap& parsed) {
    if (!isRecording()) return;
    withBook([&](Book& kept) {
        const auto found = kept.known.find(holder.storage());
        if (found == kept.known.end()) return;
        const std::string path = kept.paths[found->second] + "." + std::string(foldKey(key));
        const size_t before = kept.paths.size();
        enter(kept, path, parsed);
        for (size_t place = before; place < kept.paths.size(); ++place) kept.parsed.insert(uint32_t(place));
    });
}

std::map<std::string, std::set<std::string>> foundPaths() {
    std::map<std::string, std::set<std::string>> byCommand;
    withBook([&](Book& kept) {
        for (size_t place = 0; place < kept.found.size(); ++place) {
            const std::string& path = kept.paths[place];
            std::set<std::string>& paths = byCommand[path.substr(0, path.find_first_of(".["))];
            for (const std::string& key : kept.found[place]) paths.insert(path + "." + key);
        }
    });
    return byCommand;
}

void noteUnknown(const ValueMap& map, std::string_view key, std::string_view value, std::string_view where) {
    if (!isRecording()) return;
    withBook([&](Book& kept) {
        const auto found = kept.known.find(map.storage());
        const std::string path = found != kept.known.end() ? kept.paths[found->second] : "?." + std::string(where);
        kept.unknown.insert(path + "." + std::string(foldKey(key)) + "=" + std::string(value));
    });
}

std::map<std::string, std::set<std::string>> unknownValues() {
    std::map<std::string, std::set<std::string>> byCommand;
    withBook([&](Book& kept) {
        for (const std::string& path : kept.unknown) byCommand[path.substr(0, path.find_first_of(".["))].insert(path);
    });
    return byCommand;
}

void noteFound(const void* block, std::string_view key) noexcept {
    if (!block) return;
    withBook([&](Book& kept) {
        const auto found = kept.known.find(block);
        if (found == kept.known.end()) return;
        if (kept.found.size() <= found->second) kept.found.resize(kept.paths.size());
        std::set<std::string, std::less<>>& keys = kept.found[found->second];
        const std::string_view folded = foldKey(key);
        if (!keys.contains(folded)) keys.emplace(folded);
    });
}

void noteMissed(const void* block, std::string_view key) noexcept {
    if (!block || detail::optionalReads > 0) return;
    withBook([&](Book& kept) {
        if (const auto found = kept.known.find(block);
            found != kept.known.end() && !kept.parsed.contains(found->second)) {
            kept.missed.insert(kept.paths[found->second] + "." + std::string(foldKey(key)));
        }
    });
}

bool isKnown(const void* block) noexcept {
    bool known = false;
    withBook([&](Book& kept) { known = block && kept.known.contains(block); });
    return known;
}

void noteCopied(const void* from, const void* to) noexcept {
    withBook([&](Book& kept) {
        if (const auto found = kept.known.find(from); found != kept.known.end()) kept.known[to] = found->second;
    });
}

void noteMoved(const void* from, const void* to) noexcept {
    withBook([&](Book& kept) {
        const auto found = kept.known.find(from);
        if (found == kept.known.end()) return;
        const uint32_t place = found->second;
        kept.known.erase(found);
        kept.known[to] = place;
    });
}

void noteReleased(const void* block) noexcept {
    withBook([&](Book& kept) { kept.known.erase(block); });
}

}  // namespace value_reads
