#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "Engine/Core/Geometry.h"

namespace test {

/// One thing that a restless player does to the game.
struct MonkeyEvent {
    /// An aim is a tap on one of the things that the screen offers a finger, chosen by `pick`; a tap lands anywhere.
    /// An aim while a text input has the keyboard types instead.
    enum class Kind { Aim, Tap, Drag, Type, Back, Background, DropConnection };

    Kind kind = Kind::Tap;
    /// Where a tap or a drag starts, and where a drag ends. An aim taps here when the screen offers nothing.
    engine::Vec2 from, to;
    /// Which of the things offered an aim takes: this modulo their count. A back key and a tap draw one too, for the
    /// aim that they may become.
    uint32_t pick = 0;
    /// The moves of a drag, and whether the finger rests at its end before it lifts, which flings nothing.
    int32_t steps = 0;
    bool rests = false;
    /// How long a stay in the background lasts, in seconds of the clock.
    int32_t seconds = 0;
    /// What a typing types, and whether the enter key follows.
    std::string text;
    bool enter = false;
    /// The frames that pass after it, before the next; often none.
    int32_t pause = 0;

    std::string describe() const;
};

/// Random events for a screen of a size. Every choice comes from one generator seeded with the seed alone, so a seed
/// gives the same events in the same order, on any machine and at any time.
class Monkey {
public:
    Monkey(uint64_t seed, engine::Size screen) : generator_(seed), screen_(screen) {}

    MonkeyEvent next();

private:
    /// From 0 to `bound` - 1. Plain arithmetic on the generator's words, as the standard distributions may differ
    /// between libraries.
    uint32_t below(uint32_t bound) { return uint32_t(generator_() % bound); }
    engine::Vec2 point();

    std::mt19937_64 generator_;
    engine::Size screen_;
};

}  // namespace test
