/*
 * Keeps a list of shared entries for each name and delivers a post by calling them in list order.
 * The lock guards the lists alone: a post copies its receivers under it and calls them after
 * letting go. Callbacks can therefore change the lists freely, and each entry is checked again
 * just before its call.
 */
#include "Engine/Core/NotificationCenter.h"

#include <algorithm>

namespace engine {

void NotificationCenter::addObserver(const Tracked* observer, std::string_view name, Callback callback, Turn turn) {
    if (!observer || !callback) return;
    std::lock_guard lock(mutex_);
    Entries& entries = entries_[std::string(name)];
    // Dead entries must go before the duplicate check: a new observer may get the address of a
    // dead one and would be turned away as already registered.
    std::erase_if(entries, [](const auto& entry) { return !entry->isActive(); });
    if (std::any_of(entries.begin(), entries.end(), [&](const auto& entry) { return entry->observer == observer; }))
        return;
    const bool ahead = turn == Turn::kAhead;
    // The lifeline is taken now, while the observer surely exists; later its pointer is only
    // compared, not followed.
    auto entry = std::make_shared<Entry>(Entry{observer, observer->lifeline(), std::move(callback), ahead});
    // Behind the last of those that stand ahead, or behind every other.
    const auto place =
        ahead ? std::find_if(entries.begin(), entries.end(), [](const auto& other) { return !other->ahead; })
              : entries.end();
    entries.insert(place, std::move(entry));
}

// Stops at the first match, which is enough because addObserver() keeps one entry per observer and
// name.
void NotificationCenter::remove(Entries& entries, const Tracked* observer) {
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry->observer == observer; });
    if (found == entries.end()) return;
    // Kept until the list is whole again: what the callback captured may unregister as it dies.
    const auto entry = *found;
    // A post under way holds its own copy of the list; this mark is what makes it pass the entry
    // by.
    entry->removed = true;
    entries.erase(found);
}

void NotificationCenter::removeObserver(const Tracked* observer, std::string_view name) {
    std::lock_guard lock(mutex_);
    if (auto found = entries_.find(std::string(name)); found != entries_.end()) remove(found->second, observer);
}

void NotificationCenter::removeAllObservers(const Tracked* observer) {
    std::lock_guard lock(mutex_);
    // Emptied lists stay in the map, so a removal made by a dying callback does not disturb this
    // loop.
    for (auto& [name, entries] : entries_) remove(entries, observer);
}

void NotificationCenter::post(std::string_view name, Payload payload) {
    const std::string key(name);
    // Called without the lock, and even when nobody observes the name.
    if (listener_) listener_(key, payload);
    Entries receivers;
    {
        // The copy shares the entries, so a callback that unregisters itself is not destroyed
        // while it runs.
        std::lock_guard lock(mutex_);
        if (auto found = entries_.find(key); found != entries_.end()) receivers = found->second;
    }
    for (const auto& entry : receivers) {
        // Asked at each turn, as an earlier receiver may have removed or destroyed this one.
        if (entry->isActive()) entry->callback(payload);
    }
}

// Unlike post(), this does not tell the listener.
void NotificationCenter::postTo(const Tracked* observer, std::string_view name, Payload payload) {
    std::shared_ptr<Entry> receiver;
    {
        std::lock_guard lock(mutex_);
        if (auto found = entries_.find(std::string(name)); found != entries_.end()) {
            for (const auto& entry : found->second) {
                if (entry->observer == observer && entry->isActive()) receiver = entry;
            }
        }
    }
    if (receiver) receiver->callback(payload);
}

// Counts registrations, not objects: one observer of three names adds 3. Entries of dead observers
// may still be listed and are left out.
size_t NotificationCenter::getObserverCount() const {
    std::lock_guard lock(mutex_);
    size_t count = 0;
    for (const auto& [name, entries] : entries_) {
        count += std::count_if(entries.begin(), entries.end(), [](const auto& entry) { return entry->isActive(); });
    }
    return count;
}

std::vector<std::string> NotificationCenter::getObservedNames(const Tracked* observer) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const auto& [name, entries] : entries_) {
        if (std::any_of(entries.begin(), entries.end(),
                        [&](const auto& entry) { return entry->observer == observer && entry->isActive(); }))
            names.push_back(name);
    }
    // The map has no fixed order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
