#pragma once

#include <mutex>
#include <type_traits>

#include "Engine/Core/Log.h"

/// Logs a failed check and carries on. Its value is the condition's: `if (!VERIFY(row)) return;`
#define VERIFY(...) ((__VA_ARGS__) ? true : logFailedCheck(__FILE_NAME__, __func__, __LINE__))

/// Always false.
bool logFailedCheck(const char* file, const char* function, int line);

/// For a catch block: logs the exception as "<owner> logic error ..." or "<owner> error ...".
void logException(const char* owner, const std::exception& error);

/// Runs `work`. If it throws, that is logged under `owner` and the result is zero or empty.
template <class Work>
auto catchAndLog(const char* owner, Work&& work) {
    using Result = std::decay_t<decltype(work())>;
    try {
        return static_cast<Result>(work());
    } catch (const std::exception& error) {
        logException(owner, error);
        return Result();
    }
}

/// The lock of a class that several threads use: `return guard_([&] { return rows_[id]; });` runs the operation under
/// a recursive mutex, and logs what it throws. The result is a copy, so that nothing shared leaves the lock.
class Guard {
public:
    explicit Guard(const char* owner) : owner_(owner) {}

    template <class Work>
    auto operator()(Work&& work) const {
        std::lock_guard lock(mutex_);
        return catchAndLog(owner_, work);
    }

private:
    const char* owner_ = "";
    mutable std::recursive_mutex mutex_;
};
