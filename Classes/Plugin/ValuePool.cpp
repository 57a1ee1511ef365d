#include "Classes/Plugin/ValuePool.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <tuple>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VOZ_POOL_PASSES_THROUGH 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VOZ_POOL_PASSES_THROUGH 1
#endif
#endif

namespace value_pool {

#ifdef VOZ_POOL_PASSES_THROUGH

void* allocate(size_t bytes) { return ::operator new(bytes); }
void deallocate(void* block, size_t) noexcept { ::operator delete(block); }
Usage usage() { return {}; }

#else

namespace {

constexpr size_t kGrain = 16;
constexpr size_t kSizes = kLargestBlock / kGrain;
/// What a thread takes from the heap at a time to cut blocks from.
constexpr size_t kPieceBytes = 64 << 10;
/// The most that a thread keeps free of one size; beyond it, its free blocks of that size go to the depot. A reply read
/// on the socket's thread is freed on the main thread: otherwise the socket's thread would cut every reply from new
/// pieces, which the kernel must first map, and the main thread would keep them all, for as long as the game runs.
constexpr size_t kMostKeptBytes = 256 << 10;

struct Block {
    Block* next;
};

/// Free blocks of one size: the first, the last and how many.
struct List {
    Block* first;
    Block* last;
    size_t length;

    void push(Block* block) {
        block->next = first;
        if (!first) last = block;
        first = block;
        ++length;
    }
    Block* pop() {
        Block* block = first;
        first = block->next;
        if (!first) last = nullptr;
        --length;
        return block;
    }
    /// Moves every block of `other` before this list's own.
    void take(List& other) {
        if (!other.first) return;
        other.last->next = first;
        if (!first) last = other.last;
        first = other.first;
        length += other.length;
        other = {};
    }
};

size_t sizeOf(size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }

/// What threads handed over, and every piece ever taken, so that the heap checker sees them held.
struct Depot {
    std::mutex mutex;
    std::array<List, kSizes> free{};
    std::array<std::atomic<bool>, kSizes> holds{};
    /// Unused ends of the pieces of ended threads.
    std::vector<std::pair<char*, char*> > ends;
    std::vector<void*> pieces;
    std::atomic<size_t> pieceBytes{0};
};

Depot& depot() {
    // Never destroyed: values freed during the program's exit still come back here.
    static Depot* const shared = new Depot();
    return *shared;
}

/// Adds a thread's free blocks of one size to the depot's, where any thread that runs out of them draws on them. The
/// depot's lock is held.
void handOver(Depot& shared, size_t size, List& list) {
    if (!list.first) return;
    shared.free[size].take(list);
    shared.holds[size].store(true, std::memory_order_relaxed);
}

/// One thread's blocks. Plain data, so that reaching it costs no check of whether it has been made yet.
struct Shelf {
    std::array<List, kSizes> free;
    char* cursor;
    char* end;
    bool registered;
    bool ended;
};

[[gnu::tls_model("initial-exec")]] thread_local Shelf shelf;

void giveBack(Shelf& mine) {
    Depot& shared = depot();
    const std::lock_guard lock(shared.mutex);
    for (size_t size = 0; size < kSizes; ++size) handOver(shared, size, mine.free[size]);
    if (mine.cursor != mine.end) shared.ends.emplace_back(mine.cursor, mine.end);
    mine.cursor = mine.end = nullptr;
    mine.ended = true;
}

/// Hands the thread's blocks to the depot when the thread ends.
struct Farewell {
    ~Farewell() { giveBack(shelf); }
};

/// Sees that the thread's blocks go to the depot when it ends: once it has any, those it took or those it freed.
void enrol(Shelf& mine) {
    mine.registered = true;
    static thread_local Farewell farewell;
    (void)farewell;
}

void* cut(Shelf& mine, size_t blockBytes) {
    if (size_t(mine.end - mine.cursor) < blockBytes) {
        if (!mine.registered) enrol(mine);
        Depot& shared = depot();
        const std::lock_guard lock(shared.mutex);
        // The cut-off end of the old piece is too short for this block, but may serve smaller ones.
        if (mine.cursor != mine.end) shared.ends.emplace_back(mine.cursor, mine.end);
        const auto roomy = std::find_if(shared.ends.begin(), shared.ends.end(),
                                        [&](const auto& end) { return size_t(end.second - end.first) >= blockBytes; });
        if (roomy != shared.ends.end()) {
            std::tie(mine.cursor, mine.end) = *roomy;
            shared.ends.erase(roomy);
        } else {
            char* piece = static_cast<char*>(::operator new(kPieceBytes));
            shared.pieces.push_back(piece);
            shared.pieceBytes += kPieceBytes;
            mine.cursor = piece;
            mine.end = piece + kPieceBytes;
        }
    }
    return std::exchange(mine.cursor, mine.cursor + blockBytes);
}

/// Moves the depot's blocks of one size, all of them, to the thread's empty list.
void fromDepot(size_t size, List& list) {
    Depot& shared = depot();
    if (!shared.holds[size].load(std::memory_order_relaxed)) return;
    const std::lock_guard lock(shared.mutex);
    shared.holds[size].store(false, std::memory_order_relaxed);
    list.take(shared.free[size]);
}

}  // namespace

void* allocate(size_t bytes) {
    if (bytes > kLargestBlock) return ::operator new(bytes);
    if (bytes == 0) bytes = 1;
    Shelf& mine = shelf;
    const size_t size = sizeOf(bytes);
    List& list = mine.free[size];
    if (!list.first && !mine.ended) {
        fromDepot(size, list);
        // The blocks are this thread's now, and go back when it ends.
        if (list.first && !mine.registered) enrol(mine);
    }
    if (list.first) return list.pop();
    if (mine.ended) {
        // A value made by a thread's last destructors, after its blocks went back.
        return ::operator new(kLargestBlock);
    }
    return cut(mine, (size + 1) * kGrain);
}

void deallocate(void* block, size_t bytes) noexcept {
    if (!block) return;
    if (bytes > kLargestBlock) return ::operator delete(block);
    if (bytes == 0) bytes = 1;
    Shelf& mine = shelf;
    const size_t size = sizeOf(bytes);
    Block* freed = static_cast<Block*>(block);
    if (mine.ended) {
        Depot& shared = depot();
        const std::lock_guard lock(shared.mutex);
        shared.free[size].push(freed);
        shared.holds[size].store(true, std::memory_order_relaxed);
        return;
    }
    if (!mine.registered) [[unlikely]]
        enrol(mine);
    List& list = mine.free[size];
    list.push(freed);
    if (list.length * (size + 1) * kGrain > kMostKeptBytes) [[unlikely]] {
        Depot& shared = depot();
        const std::lock_guard lock(shared.mutex);
        handOver(shared, size, list);
    }
}

Usage usage() { return {depot().pieceBytes.load()}; }

#endif

}  // namespace value_pool
