#include "Engine/Animation/Easing.h"

#include <cmath>
#include <iterator>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float backOut(float time) {
    constexpr float kOvershoot = 1.70158f;  // a tenth beyond the goal
    const float rest = time - 1;
    return 1 + rest * rest * ((kOvershoot + 1) * rest + kOvershoot);
}

/// A fall and three rebounds, each half as long as the one before, all under the same gravity.
float bounceOut(float time) {
    float clock = time * 2.75f;  // in units of the fall
    float halfArc = 1;
    while (clock > halfArc && halfArc > 0.2f) {
        clock -= halfArc * 1.5f;
        halfArc /= 2;
    }
    return 1 - halfArc * halfArc + clock * clock;
}

struct Curve {
    std::string_view name;
    float (*apply)(float);
};

// In the order of Easing.
constexpr Curve kCurves[] = {
    {"linear", [](float time) { return time; }},
    {"step", [](float) { return 0.f; }},
    {"sine-in", [](float time) { return 1 - std::cos(time * kPi / 2); }},
    {"sine-out", [](float time) { return std::sin(time * kPi / 2); }},
    {"sine-in-out", [](float time) { return (1 - std::cos(time * kPi)) / 2; }},
    {"quad-in", [](float time) { return time * time; }},
    {"quad-out", [](float time) { return time * (2 - time); }},
    {"exponential-out", [](float time) { return 1 - std::exp2(-10 * time); }},
    {"back-out", backOut},
    {"bounce-out", bounceOut},
};

}  // namespace

float applyEasing(Easing easing, float time) {
    if (time <= 0) return 0;
    if (time >= 1) return 1;
    return size_t(easing) < std::size(kCurves) ? kCurves[size_t(easing)].apply(time) : time;
}

std::optional<Easing> findEasing(std::string_view name) {
    for (const Curve& curve : kCurves) {
        if (curve.name == name) return Easing(&curve - kCurves);
    }
    return std::nullopt;
}

}  // namespace engine
