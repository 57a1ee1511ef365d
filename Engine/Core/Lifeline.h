#pragma once

#include <atomic>
#include <memory>
#include <utility>

namespace engine {

/// Tells, from any thread, whether a Tracked object still exists. An empty lifeline never ends.
class Lifeline {
public:
    Lifeline() = default;
    bool isAlive() const { return !alive_ || alive_->load(); }

private:
    friend class Tracked;
    explicit Lifeline(std::shared_ptr<const std::atomic<bool>> alive) : alive_(std::move(alive)) {}

    std::shared_ptr<const std::atomic<bool>> alive_;
};

/// Base of everything that can own an observer, a timer or a pending callback: these end when it dies.
class Tracked {
public:
    Tracked() = default;
    /// A copy is another object: nothing that was registered for the original applies to it.
    Tracked(const Tracked&) {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked();

    Lifeline lifeline() const;

    /// Wraps a callback so that it does nothing once this object is gone.
    template <class Callback>
    auto guarded(Callback callback) const {
        return [line = lifeline(), callback = std::move(callback)](auto&&... arguments) {
            if (line.isAlive()) callback(std::forward<decltype(arguments)>(arguments)...);
        };
    }

private:
    mutable std::shared_ptr<std::atomic<bool>> alive_;  // made on first use: most nodes never need one
};

/// A pointer that turns null when its object dies.
template <class T>
class Weak {
public:
    Weak(T* object = nullptr) : object_(object), line_(object ? object->lifeline() : Lifeline()) {}

    T* get() const { return line_.isAlive() ? object_ : nullptr; }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }

private:
    T* object_ = nullptr;
    Lifeline line_;
};

}  // namespace engine
