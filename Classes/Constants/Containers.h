#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <tuple>
#include <utility>
#include <vector>

template <class Element, class Wanted>
bool vector_contains(const std::vector<Element>& elements, const Wanted& wanted) {
    return std::find(elements.begin(), elements.end(), wanted) != elements.end();
}

namespace game::map {

template <class Map>
bool containsKey(const Map& map, const typename Map::key_type& key) {
    return map.find(key) != map.end();
}

template <class Map>
typename Map::mapped_type getOrDefault(const Map& map, const typename Map::key_type& key,
                                       typename Map::mapped_type fallback = {}) {
    const auto found = map.find(key);
    return found == map.end() ? std::move(fallback) : found->second;
}

/// The mapped values, in the map's order.
template <class Map>
std::vector<typename Map::mapped_type> values(const Map& map) {
    std::vector<typename Map::mapped_type> all;
    all.reserve(map.size());
    for (const auto& entry : map) all.push_back(entry.second);
    return all;
}

/// A map that keeps its entries in the order in which their keys were first added, for the few entries of a screen
/// whose order the player sees or the game acts in: keys that are pointers would otherwise come in the order of
/// their addresses. Adding a key that is there already changes nothing but its value.
template <class Key, class Value>
class InsertionOrdered {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }

    iterator find(const Key& key) {
        return std::find_if(begin(), end(), [&](const value_type& entry) { return entry.first == key; });
    }
    const_iterator find(const Key& key) const {
        return std::find_if(begin(), end(), [&](const value_type& entry) { return entry.first == key; });
    }
    bool contains(const Key& key) const { return find(key) != end(); }
    size_t count(const Key& key) const { return contains(key) ? 1 : 0; }

    /// Adds the key at the end unless it is there; answers its entry and whether it was added.
    template <class... Made>
    std::pair<iterator, bool> try_emplace(const Key& key, Made&&... made) {
        if (const auto found = find(key); found != end()) return {found, false};
        entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                              std::forward_as_tuple(std::forward<Made>(made)...));
        return {std::prev(end()), true};
    }
    template <class Given>
    std::pair<iterator, bool> emplace(const Key& key, Given&& value) {
        return try_emplace(key, std::forward<Given>(value));
    }
    Value& operator[](const Key& key) { return try_emplace(key).first->second; }

    size_t erase(const Key& key) {
        const auto found = find(key);
        if (found == end()) return 0;
        entries_.erase(found);
        return 1;
    }
    iterator erase(const_iterator at) { return entries_.erase(at); }

    bool operator==(const InsertionOrdered&) const = default;

private:
    std::vector<value_type> entries_;
};

/// Empties a container and gives its memory back.
template <class Container>
void clear(Container& container) {
    if (!container.empty()) Container().swap(container);
}

}  // namespace game::map
