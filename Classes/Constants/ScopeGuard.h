#pragma once

#include <functional>
#include <utility>

/// Holds one callable and runs it once when the guard goes, on every path out of the scope.
class ScopeGuard {
public:
    explicit ScopeGuard(std::function<void()> action) : action_(std::move(action)) {}
    ~ScopeGuard() {
        if (action_) action_();
    }
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

private:
    std::function<void()> action_;
};
