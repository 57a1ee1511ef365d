#pragma once

#include <atomic>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Engine/Core/Lifeline.h"

namespace engine {

/// A reference-counted object. It starts with one reference, so it may as well live on the stack or in a shared_ptr.
class Object : public Tracked {
public:
    Object() = default;
    Object(const Object& other) : Tracked(other) {}
    Object& operator=(const Object&) { return *this; }

    void retain() const { references_.fetch_add(1, std::memory_order_relaxed); }
    void release() const {
        if (references_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
    /// Gives one reference to the calling thread's release pool.
    void autorelease() const;
    int32_t getReferenceCount() const { return references_.load(); }

private:
    mutable std::atomic<int32_t> references_{1};
};

/// Releases, when it goes out of scope, what its thread autoreleased meanwhile. Each thread also has an outermost
/// pool, which the main thread drains after every frame and any other thread when it ends.
class ReleasePool {
public:
    ReleasePool();
    ~ReleasePool();
    ReleasePool(const ReleasePool&) = delete;
    ReleasePool& operator=(const ReleasePool&) = delete;

    /// Drains the calling thread's innermost pool.
    static void drain();

private:
    size_t outerStart_ = 0;
};

/// A pointer that retains its object.
template <class T>
class Ref {
public:
    Ref(T* object = nullptr) : object_(object) {
        if (object_) object_->retain();
    }
    Ref(const Ref& other) : Ref(other.object_) {}
    Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    Ref& operator=(Ref other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~Ref() {
        if (object_) object_->release();
    }

    T* get() const { return object_; }
    operator T*() const { return object_; }
    T* operator->() const { return object_; }

private:
    T* object_ = nullptr;
};

template <class T>
using RefVector = std::vector<Ref<T>>;
template <class Key, class T>
using RefMap = std::unordered_map<Key, Ref<T>>;

/// Constructs an object that lives until the release pool drains, unless something retains it.
template <class T, class... Arguments>
T* make(Arguments&&... arguments) {
    T* object = new T(std::forward<Arguments>(arguments)...);
    object->autorelease();
    return object;
}

/// Constructs an object that only the returned pointer owns.
template <class T, class... Arguments>
Ref<T> makeRef(Arguments&&... arguments) {
    Ref<T> object = new T(std::forward<Arguments>(arguments)...);
    object->release();
    return object;
}

}  // namespace engine

/// Declares `static Class* create(...)`: an autoreleased object on which `init(...)` succeeded, or null.
#define CREATE_WITH_INIT(Class)                                                        \
    template <class... Arguments>                                                      \
    static Class* create(Arguments&&... arguments) {                                   \
        Class* object = new Class();                                                   \
        object->autorelease();                                                         \
        return object->init(std::forward<Arguments>(arguments)...) ? object : nullptr; \
    }
