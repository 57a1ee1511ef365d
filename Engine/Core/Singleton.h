#pragma once

#include <atomic>
#include <mutex>

namespace engine {
namespace detail {
std::recursive_mutex& singletonMutex();
void rememberSingleton(void (*destroy)());
}  // namespace detail

/// Gives `T` a process-wide instance, made on first use from any thread. A public `init()`, if `T` has one, runs right
/// after construction and may itself call getInstance(). Constructor and `init()` run under a lock that all singletons
/// share, so they must not wait for another thread.
///
/// All mutable process-wide state belongs in a singleton, never in a static variable: that is what lets a test start
/// from nothing with destroySingletons().
template <class T>
class Singleton {
public:
    static T* getInstance() {
        if (T* instance = ready_.load(std::memory_order_acquire)) return instance;
        std::lock_guard lock(detail::singletonMutex());
        if (!instance_) {
            instance_ = new T();
            if constexpr (requires { instance_->init(); }) instance_->init();
            detail::rememberSingleton(&destroy);
            ready_.store(instance_, std::memory_order_release);
        }
        return instance_;
    }

    /// The instance if it exists: for destructors, which should not bring it back to life.
    static T* findInstance() { return ready_.load(std::memory_order_acquire); }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static void destroy() {
        T* instance = nullptr;
        {
            std::lock_guard lock(detail::singletonMutex());
            instance = instance_;
            instance_ = nullptr;
            ready_ = nullptr;
        }
        delete instance;
    }

    static inline T* instance_ = nullptr;
    static inline std::atomic<T*> ready_ = nullptr;
};

/// The process-wide instance of a plain struct: the place for a class's static data.
template <class State>
State& processState() {
    struct Holder : Singleton<Holder> {
        State state{};
    };
    return Holder::getInstance()->state;
}

/// Ends the process's shared state as if it had exited: first every `shutDown` function, newest first, then every
/// singleton, newest first. For tests and for leaving main().
void destroySingletons();

/// Registers a function that stops a singleton's threads, so that none runs while singletons are being destroyed.
void onShutDown(void (*shutDown)());

}  // namespace engine
