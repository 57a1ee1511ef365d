#include "Engine/Core/Singleton.h"

#include <vector>

#include "Engine/Core/Object.h"

namespace engine {
namespace {

using Function = void (*)();

// Never destroyed, like the singletons themselves: threads may still run while the process exits.
struct Registry {
    std::recursive_mutex mutex;
    std::vector<Function> shutDowns;
    std::vector<Function> destroyers;
};

Registry& registry() {
    static Registry* const instance = new Registry();
    return *instance;
}

/// Threads are stopped before anything else is destroyed, also those that a destructor has just started.
Function takeNextStep() {
    std::lock_guard lock(registry().mutex);
    auto& steps = registry().shutDowns.empty() ? registry().destroyers : registry().shutDowns;
    if (steps.empty()) return nullptr;
    Function step = steps.back();
    steps.pop_back();
    return step;
}

}  // namespace

std::recursive_mutex& detail::singletonMutex() { return registry().mutex; }

void detail::rememberSingleton(Function destroy) { registry().destroyers.push_back(destroy); }

void onShutDown(Function shutDown) {
    std::lock_guard lock(registry().mutex);
    registry().shutDowns.push_back(shutDown);
}

void destroySingletons() {
    ReleasePool::drain();
    while (Function step = takeNextStep()) {
        step();
        ReleasePool::drain();
    }
}

}  // namespace engine
