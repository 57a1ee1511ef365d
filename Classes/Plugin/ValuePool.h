#pragma once

#include <cstddef>
#include <new>
#include <type_traits>

/// Small blocks for the nodes of value trees: the members of maps, the boxes that a value keeps its container in and
/// short lists. A reply of some hundred kilobytes is made of a hundred thousand of them, built at once and freed at
/// once, and the general heap spends more on them than the parse itself does. Each thread keeps a free list for every
/// size and cuts new blocks from large pieces; what a thread leaves free when it ends goes to a shared depot that the
/// others draw on. Blocks may be freed on another thread than the one that took them.
///
/// With the address sanitizer the blocks come from the general heap, so that it watches every one of them.
namespace value_pool {

/// The largest block that the pool serves; larger ones come from the general heap.
constexpr size_t kLargestBlock = 256;

void* allocate(size_t bytes);
void deallocate(void* block, size_t bytes) noexcept;

/// What the pool has taken from the general heap, on every thread. It never gives it back: a thread's freed blocks
/// serve its next values.
struct Usage {
    size_t pieceBytes = 0;
};
Usage usage();

}  // namespace value_pool

/// An allocator for the standard containers that draws on the pool. All of them are equal, so containers swap and
/// move their nodes freely.
template <class T>
struct PooledAllocator {
    using value_type = T;
    using is_always_equal = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;

    PooledAllocator() noexcept = default;
    template <class U>
    PooledAllocator(const PooledAllocator<U>&) noexcept {}

    T* allocate(size_t count) {
        if (count > size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(value_pool::allocate(count * sizeof(T)));
    }
    void deallocate(T* block, size_t count) noexcept { value_pool::deallocate(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const PooledAllocator<U>&) const noexcept {
        return true;
    }
};
