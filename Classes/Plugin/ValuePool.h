#pragma once

#include <cstddef>

/// Small blocks for value trees: the members of maps, the boxes that a value keeps its other containers in and texts
/// too long to be held in place. A reply of some hundred kilobytes is made of tens of thousands of them, built at once
/// and freed at once, and the general heap spends more on them than the parse itself does. Each thread keeps a free
/// list for every size and cuts new blocks from large pieces; what a thread leaves free beyond a quarter of a megabyte
/// of a size, and all that it leaves when it ends, goes to a shared depot that the others draw on. Blocks may be freed
/// on another thread than the one that took them, as a reply read on the socket's thread is freed on the main one.
///
/// With the address sanitizer the blocks come from the general heap, so that it watches every one of them.
namespace value_pool {

/// The largest block that the pool serves; larger ones come from the general heap.
constexpr size_t kLargestBlock = 1024;

void* allocate(size_t bytes);
void deallocate(void* block, size_t bytes) noexcept;

/// What the pool has taken from the general heap, on every thread. It never gives it back: freed blocks serve the next
/// values, of this thread or, through the depot, of another.
struct Usage {
    size_t pieceBytes = 0;
};
Usage usage();

}  // namespace value_pool
