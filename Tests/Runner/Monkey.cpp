#include "Tests/Runner/Monkey.h"

#include <fmt/format.h>

#include <array>

namespace test {
namespace {

using Kind = MonkeyEvent::Kind;

/// How often each kind comes, out of 100: mostly touches, most of them on what the screen offers, now and then a key or
/// a stay away, rarely a lost line.
constexpr std::array<std::pair<Kind, uint32_t>, 6> kShares{{
    {Kind::Aim, 56},
    {Kind::Tap, 14},
    {Kind::Drag, 18},
    {Kind::Back, 8},
    {Kind::Background, 3},
    {Kind::DropConnection, 1},
}};
/// Short stays keep the session; the long ones outlast it.
constexpr std::array<int32_t, 5> kStaySeconds{1, 5, 20, 300, 900};
constexpr int32_t kMaxDragSteps = 3;
/// Most events follow each other at once or a frame later, as a quick finger does; one in so many waits a second for
/// what it started.
constexpr uint32_t kLongPauseOdds = 200;
constexpr int32_t kShortPauseFrames = 2;
constexpr int32_t kLongPauseFrames = 40;

}  // namespace

std::string MonkeyEvent::describe() const {
    switch (kind) {
        case Kind::Aim: return fmt::format("aim with pick {}", pick);
        case Kind::Tap: return fmt::format("tap at ({:.0f}, {:.0f})", from.x, from.y);
        case Kind::Drag:
            return fmt::format("drag from ({:.0f}, {:.0f}) to ({:.0f}, {:.0f}) in {} moves{}", from.x, from.y, to.x,
                               to.y, steps, rests ? ", resting" : "");
        case Kind::Type: return fmt::format("type \"{}\"{}", text, enter ? " and enter" : "");
        case Kind::Back: return "back key";
        case Kind::Background: return fmt::format("background for {} s", seconds);
        case Kind::DropConnection: return "dropped connection";
    }
    return "nothing";
}

engine::Vec2 Monkey::point() {
    const auto x = float(below(uint32_t(screen_.width)));
    const auto y = float(below(uint32_t(screen_.height)));
    return {x, y};
}

MonkeyEvent Monkey::next() {
    MonkeyEvent event;
    uint32_t roll = below(100);
    for (const auto& [kind, share] : kShares) {
        if (roll < share) {
            event.kind = kind;
            break;
        }
        roll -= share;
    }
    switch (event.kind) {
        case Kind::Aim:
            event.pick = uint32_t(generator_());
            event.from = point();
            break;
        case Kind::Back: event.pick = uint32_t(generator_()); break;
        case Kind::Tap:
            event.pick = uint32_t(generator_());
            event.from = point();
            break;
        case Kind::Drag:
            event.from = point();
            event.to = point();
            event.steps = int32_t(below(kMaxDragSteps)) + 1;
            break;
        case Kind::Background: event.seconds = kStaySeconds[below(kStaySeconds.size())]; break;
        case Kind::Type:
        case Kind::DropConnection: break;
    }
    event.pause = below(kLongPauseOdds) == 0 ? kLongPauseFrames : int32_t(below(kShortPauseFrames));
    return event;
}

}  // namespace test
