#pragma once

#include <cstddef>
#include <functional>

namespace engine {

/// Runs `work(0)` to `work(count - 1)`, in any order, on the calling thread and up to `kMostHelpers` threads that the
/// process keeps for it, and returns once all have run. The pieces must touch nothing that another piece touches. Any
/// thread.
///
/// For work that holds up a frame and splits into pieces of the same kind, such as the rows of a large picture.
void sideBySide(size_t count, const std::function<void(size_t)>& work);

constexpr size_t kMostHelpers = 7;

}  // namespace engine
