#pragma once

#include <functional>
#include <typeinfo>
#include <utility>

#include "Engine/Core/Log.h"

/// An operation that a lower floor needs and only a higher floor can do: the player's state that a table's row reads,
/// a request that a record starts, what a platform facade hands to the game. The lower floor declares it in a header of
/// its own, one line each,
///
///     struct HeldItems : Hook<HeldItems, std::optional<int64_t>(int32_t itemId)> {};
///
/// the higher floor gives its body once, as the library loads,
///
///     [[maybe_unused]] const bool kHeldItems = HeldItems::provide([](int32_t itemId) { ... });
///
/// and the lower floor calls `HeldItems::call(itemId)`, so that it includes nothing above its own floor. A call that
/// nothing provided is a fault, and gives the empty answer.
template <class Tag, class Signature>
class Hook;

template <class Tag, class Result, class... Args>
class Hook<Tag, Result(Args...)> {
public:
    using Function = std::function<Result(Args...)>;

    /// Gives the body, and the one that it replaces (for a test that stands in for the higher floor).
    static Function provide(Function function) { return std::exchange(slot(), std::move(function)); }
    static bool isProvided() { return static_cast<bool>(slot()); }

    static Result call(Args... args) {
        if (const Function& function = slot()) return function(std::forward<Args>(args)...);
        engine::fault("Nothing provides the hook %s", typeid(Tag).name());
        return Result();
    }

private:
    /// Filled as the library loads, and afterwards only by tests.
    static Function& slot() {
        static Function function;
        return function;
    }
};

/// Provides hooks as the library loads: `[[maybe_unused]] const bool kProvided = provideHooks([] { A::provide(...);
/// });`
inline bool provideHooks(const std::function<void()>& provide) {
    provide();
    return true;
}
