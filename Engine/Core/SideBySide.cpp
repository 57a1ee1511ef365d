#include "Engine/Core/SideBySide.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace engine {
namespace {

/// The cores that this process may run on: fewer than the computer has where it is bound to some of them, as a
/// phone's system binds a game in the background, or as `taskset` does. Helpers beyond them would only take turns with
/// the thread that waits for them, and with the renderer's.
size_t usableCores() {
#if defined(__linux__)
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof(cores), &cores) == 0 && CPU_COUNT(&cores) > 0) return size_t(CPU_COUNT(&cores));
#endif
    return std::max(std::thread::hardware_concurrency(), 1u);
}

/// One call's pieces.
struct Batch {
    const std::function<void(size_t)>& work;
    size_t count = 0;
    size_t next = 0;
    size_t done = 0;
};

/// Threads that wait for pieces for as long as the process lives: a call waits only for the pieces that were taken,
/// never for a thread to start or to end, which on a busy computer can take longer than the pieces themselves.
class Helpers {
public:
    ~Helpers() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

    void run(size_t count, const std::function<void(size_t)>& work) {
        Batch batch{work, count};
        std::unique_lock lock(mutex_);
        start();
        batches_.push_back(&batch);
        changed_.notify_all();
        while (batch.next < batch.count) runPiece(batch, lock);
        changed_.wait(lock, [&] { return batch.done == batch.count; });
        std::erase(batches_, &batch);
    }

private:
    void start() {
        if (!threads_.empty()) return;
        for (size_t helper = 0; helper < std::min(usableCores() - 1, kMostHelpers); ++helper) {
            threads_.emplace_back([this] { help(); });
        }
    }

    /// Runs the batch's next piece, unlocked meanwhile.
    void runPiece(Batch& batch, std::unique_lock<std::mutex>& lock) {
        const size_t piece = batch.next++;
        if (batch.next == batch.count) std::erase(batches_, &batch);
        lock.unlock();
        batch.work(piece);
        lock.lock();
        if (++batch.done == batch.count) changed_.notify_all();
    }

    void help() {
        std::unique_lock lock(mutex_);
        while (true) {
            changed_.wait(lock, [this] { return stopping_ || !batches_.empty(); });
            if (stopping_) return;
            runPiece(*batches_.front(), lock);
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Batch*> batches_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

}  // namespace

void sideBySide(size_t count, const std::function<void(size_t)>& work) {
    if (count == 1) return work(0);
    if (count == 0) return;
    static Helpers helpers;
    helpers.run(count, work);
}

}  // namespace engine
