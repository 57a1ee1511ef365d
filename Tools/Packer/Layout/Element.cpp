/*
 * Looks up a widget's options and converts them. The readers all go through `find`, which marks an
 * option as used; `checkAllUsed` relies on these marks, so it must come after the last reader.
 */
#include "Tools/Packer/Layout/Element.h"

#include <algorithm>

namespace packer {

const Settings::Entry* Settings::find(std::string_view key) const {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return nullptr;
    // Marked before the test for an empty value, so that an option left blank still counts as
    // known.
    found->second.used = true;
    return found->second.value.empty() ? nullptr : &found->second;
}

std::string Settings::text(std::string_view key) const {
    const Entry* entry = find(key);
    return entry ? entry->value : "";
}

bool Settings::flag(std::string_view key) const { return choice<bool>(key, {"0", "1"}); }

float Settings::number(std::string_view key, float fallback) const {
    const Entry* entry = find(key);
    return entry ? static_cast<float>(toNumber(entry->value, entry->at)) : fallback;
}

std::optional<Axes<float>> Settings::pair(std::string_view key) const {
    const Entry* entry = find(key);
    if (!entry) return std::nullopt;
    // A single number is both the front and the back, so 5 gives 5,5. Empty text does not get this
    // far, since `find` treats it as absent.
    const std::vector<double> numbers = toNumbers(entry->value, ',', entry->at);
    if (numbers.size() > 2) fail(entry->at, "'{}' takes one or two numbers", key);
    return Axes<float>{static_cast<float>(numbers.front()), static_cast<float>(numbers.back())};
}

std::optional<std::array<float, 4>> Settings::edges(std::string_view key) const {
    const Entry* entry = find(key);
    if (!entry) return std::nullopt;
    const std::vector<double> numbers = toNumbers(entry->value, ',', entry->at);
    std::array<float, 4> edges{};
    // One, two and four divide 4 evenly; three leaves 1, and more than four leaves 4. The loop
    // then repeats what is there: 8,4 becomes 8,4,8,4.
    if (edges.size() % numbers.size() != 0) fail(entry->at, "'{}' takes one, two or four numbers", key);
    for (size_t i = 0; i < edges.size(); ++i) edges[i] = static_cast<float>(numbers[i % numbers.size()]);
    return edges;
}

size_t Settings::indexOf(std::string_view key, std::initializer_list<std::string_view> names) const {
    const Entry* entry = find(key);
    if (!entry) return 0;
    // `choice` casts this index to an enumerator, so the names must be listed in the order of the
    // enumeration.
    const auto found = std::find(names.begin(), names.end(), entry->value);
    if (found == names.end()) fail(entry->at, "unknown {} '{}' (known: {})", key, entry->value, fmt::join(names, ", "));
    return found - names.begin();
}

void Settings::checkAllUsed(std::string_view kind) const {
    for (const auto& [key, entry] : entries_) {
        if (!entry.used) fail(entry.at, "unknown option '{}' for this {}", key, kind);
    }
}

}  // namespace packer
