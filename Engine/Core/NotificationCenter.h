#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Lifeline.h"
#include "Engine/Core/Singleton.h"

namespace engine {

/// What a notification carries: a borrowed object, valid only during the post, or nothing.
class Payload {
public:
    Payload() = default;
    Payload(std::nullptr_t) {}
    template <class T>
    Payload(const T* object) : object_(object), type_(&typeid(T)) {}

    /// The object if it was posted as exactly this type, else null.
    template <class T>
    const T* as() const {
        return type_ && *type_ == typeid(T) ? static_cast<const T*>(object_) : nullptr;
    }
    explicit operator bool() const { return object_ != nullptr; }

private:
    const void* object_ = nullptr;
    const std::type_info* type_ = nullptr;
};

/// Delivers named notifications at once, in the order of registration (those registered to stand ahead first), on the
/// main thread. Observers may post, add and
/// remove observers and destroy any of them meanwhile; one added during a post does not receive that post.
class NotificationCenter : public Singleton<NotificationCenter> {
public:
    using Callback = std::function<void(Payload)>;
    using Listener = std::function<void(const std::string& name, Payload)>;

    /// Where an observer stands among those of its name: in the order of registration, or ahead of all of those,
    /// among the others that stand ahead in the order of theirs. A busy mark stands ahead, so that its wait has ended
    /// before any screen's handler of the answer runs.
    enum class Turn { kInOrder, kAhead };

    /// Observes until removed or until `observer` dies. An observer has one callback per name: a second is ignored.
    void addObserver(const Tracked* observer, std::string_view name, Callback callback, Turn turn = Turn::kInOrder);

    /// The same for a member function, which may leave out the payload.
    template <class Observer, class Method>
    requires std::is_member_function_pointer_v<Method>
    void addObserver(Observer* observer, std::string_view name, Method method, Turn turn = Turn::kInOrder) {
        addObserver(
            observer, name,
            [observer, method]([[maybe_unused]] Payload payload) {
                if constexpr (std::is_invocable_v<Method, Observer*, Payload>) {
                    (observer->*method)(payload);
                } else {
                    (observer->*method)();
                }
            },
            turn);
    }

    void removeObserver(const Tracked* observer, std::string_view name);
    void removeAllObservers(const Tracked* observer);
    void post(std::string_view name, Payload payload = {});
    /// Delivers the post to this observer alone, as if it came to all: a test's way to bring one part a post again.
    void postTo(const Tracked* observer, std::string_view name, Payload payload = {});

    /// Lets a test see every post, before its observers do.
    void setListener(Listener listener) { listener_ = std::move(listener); }
    const Listener& getListener() const { return listener_; }
    /// The names that `observer` observes now.
    std::vector<std::string> getObservedNames(const Tracked* observer) const;
    size_t getObserverCount() const;

private:
    struct Entry {
        const Tracked* observer = nullptr;
        Lifeline lifeline;
        Callback callback;
        bool ahead = false;
        bool removed = false;

        bool isActive() const { return !removed && lifeline.isAlive(); }
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;

    static void remove(Entries& entries, const Tracked* observer);

    // Managers register when they are first used, which may be on any thread. Never held during a callback.
    mutable std::recursive_mutex mutex_;
    std::unordered_map<std::string, Entries> entries_;
    Listener listener_;
};

}  // namespace engine
