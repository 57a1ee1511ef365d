#include <malloc.h>

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "Desktop/DesktopPlatform.h"
#include "Tests/Bench/Bench.h"

namespace {

/// As a loader's thread decodes small pictures: blocks below the size that the allocator maps on their own.
constexpr size_t kBlockBytes = 32 << 10;
constexpr size_t kBlocks = 96;
constexpr double kBytesPerMegabyte = 1 << 20;

double heldMegabytes() { return double(mallinfo2().arena) / kBytesPerMegabyte; }

}  // namespace

/// What a thread of the game frees goes back to the system, rather than staying with its heap, which no trim reaches.
COUNT(countingThreadHeap) {
    desktop::handBackLargeBlocks();
    const double before = heldMegabytes();
    double whileHeld = 0;
    std::thread([&whileHeld] {
        std::vector<std::unique_ptr<char[]>> blocks;
        for (size_t i = 0; i < kBlocks; ++i) {
            blocks.emplace_back(new char[kBlockBytes]);
            std::memset(blocks.back().get(), int(i), kBlockBytes);
        }
        whileHeld = heldMegabytes();
        while (!blocks.empty()) blocks.pop_back();
    }).join();
    const double kept = heldMegabytes() - before;
    bench::report("a thread's heap holding 3 MB of small blocks: MB more from the system", whileHeld - before);
    bench::expectAtMost("a thread's heap once it freed them: MB still held from the system", kept, 1.5);
}
