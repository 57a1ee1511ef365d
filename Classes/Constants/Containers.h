#pragma once

#include <algorithm>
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

/// Empties a container and gives its memory back.
template <class Container>
void clear(Container& container) {
    if (!container.empty()) Container().swap(container);
}

}  // namespace game::map
