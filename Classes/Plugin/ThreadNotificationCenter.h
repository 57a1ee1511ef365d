#pragma once

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Record.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"

/// One registration with the ThreadNotificationCenter.
class ThreadNotificationObserver : public engine::Object {
public:
    using Selector = std::function<void(engine::Payload)>;

    ThreadNotificationObserver(const engine::Tracked* target, Selector selector, std::string name,
                               const ValueMap* sender);

    /// Calls the target with `object`, or with the observer's own sender if that is null.
    void performSelector(const ValueMap* object) const;

    PROPERTY(const engine::Tracked*, Target);
    PROPERTY(Selector, Selector);
    PROPERTY(std::string, Name);
    PROPERTY(const ValueMap*, Sender);
    PROPERTY(int32_t, Handler);

private:
    engine::Lifeline lifeline_;
};

/// The observers that want worker notifications on the pump's own thread, before the main thread hears of them.
class ThreadNotificationCenter : public engine::Singleton<ThreadNotificationCenter> {
public:
    ThreadNotificationCenter();
    ~ThreadNotificationCenter();
    /// With a sender, the observer hears only posts of that object or of none. Registering twice is called twice.
    void addObserver(const engine::Tracked* target, ThreadNotificationObserver::Selector selector,
                     std::string_view name, const ValueMap* sender = nullptr);

    template <class Target>
    void addObserver(Target* target, void (Target::*selector)(engine::Payload), std::string_view name) {
        addObserver(
            target, [=](engine::Payload payload) { (target->*selector)(payload); }, name);
    }

    /// Removes the target's first registration for this name.
    void removeObserver(const engine::Tracked* target, std::string_view name);
    /// These return how many were removed.
    int32_t removeAllObservers(const engine::Tracked* target);
    int32_t removeAllObservers(std::string_view name);

    void postNotification(std::string_view name, const ValueMap* object = nullptr);

private:
    Guard guard_{"ThreadNotificationCenter"};
    std::vector<std::shared_ptr<ThreadNotificationObserver>> observers_;
};
