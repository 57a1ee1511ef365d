#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

/// How progress is spread over time. The values are stored in armature files: add new ones at the end.
enum class Easing : uint8_t {
    Linear,
    Step,  ///< Holds the start until the very end.
    SineIn,
    SineOut,
    SineInOut,
    QuadIn,
    QuadOut,
    ExponentialOut,
    BackOut,
    BounceOut,
};

/// The progress at `time`, which runs from 0 to 1. An unknown easing is linear.
float applyEasing(Easing easing, float time);
/// The easing that the content calls "sine-in", "back-out" and so on.
std::optional<Easing> findEasing(std::string_view name);

}  // namespace engine
