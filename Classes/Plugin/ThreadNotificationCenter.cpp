/*
 * Keeps a list of registrations and calls those that match a posted name, on the thread that
 * posts. postNotification copies the list under guard_ and runs the selectors outside it. Each
 * observer holds a lifeline of its target and stays silent once the target is gone.
 */
#include "Classes/Plugin/ThreadNotificationCenter.h"

#include <algorithm>

ThreadNotificationObserver::ThreadNotificationObserver(const engine::Tracked* target, Selector selector,
                                                       std::string name, const ValueMap* sender)
    : Target_(target),
      Selector_(std::move(selector)),
      Name_(std::move(name)),
      Sender_(sender),
      lifeline_(target->lifeline()) {}

void ThreadNotificationObserver::performSelector(const ValueMap* object) const {
    if (lifeline_.isAlive()) getSelector()(object ? object : getSender());
}

void ThreadNotificationCenter::addObserver(const engine::Tracked* target, ThreadNotificationObserver::Selector selector,
                                           std::string_view name, const ValueMap* sender) {
    // Checked before the observer is built, as its constructor takes the lifeline from target.
    if (!target || !selector || name.empty()) return;
    auto observer =
        std::make_shared<ThreadNotificationObserver>(target, std::move(selector), std::string(name), sender);
    guard_([&] { observers_.push_back(observer); });
}

void ThreadNotificationCenter::removeObserver(const engine::Tracked* target, std::string_view name) {
    guard_([&] {
        const auto first = std::find_if(observers_.begin(), observers_.end(), [&](const auto& observer) {
            return observer->getTarget() == target && observer->getName() == name;
        });
        if (first != observers_.end()) observers_.erase(first);
    });
}

int32_t ThreadNotificationCenter::removeAllObservers(const engine::Tracked* target) {
    return guard_([&] {
        return std::erase_if(observers_, [&](const auto& observer) { return observer->getTarget() == target; });
    });
}

int32_t ThreadNotificationCenter::removeAllObservers(std::string_view name) {
    return guard_(
        [&] { return std::erase_if(observers_, [&](const auto& observer) { return observer->getName() == name; }); });
}

void ThreadNotificationCenter::postNotification(std::string_view name, const ValueMap* object) {
    // Working on a copy lets a selector add or remove observers. One added meanwhile waits for the
    // next post; one removed is still called in this round if its target lives.
    for (const auto& observer : guard_([&] { return observers_; })) {
        // An observer bound to one map hears posts of that map, compared by address, and posts
        // without an object.
        const bool senderMatches = !object || !observer->getSender() || observer->getSender() == object;
        if (observer->getName() != name || !senderMatches) continue;
        catchAndLog("ThreadNotificationCenter", [&] { observer->performSelector(object); });
    }
}

ThreadNotificationCenter::ThreadNotificationCenter() = default;
ThreadNotificationCenter::~ThreadNotificationCenter() = default;
