#include "Classes/View/Screens/ScreenRegistry.h"

#include <algorithm>

#include "Classes/Constants/Guard.h"

void ScreenRegistry::init() { registerHostedScreens(*this); }

void ScreenRegistry::add(ScreenId id, ScreenFactory factory) {
    if (!VERIFY(factory.create && factory.accepts)) return;
    factories_[static_cast<size_t>(id)] = std::move(factory);
}

const ScreenFactory* ScreenRegistry::find(ScreenId id) const {
    const ScreenFactory& factory = factories_[static_cast<size_t>(id)];
    return factory.create ? &factory : nullptr;
}

size_t ScreenRegistry::count() const {
    return std::ranges::count_if(factories_, [](const ScreenFactory& factory) { return bool(factory.create); });
}

ScreenRegistry::ScreenRegistry() = default;
ScreenRegistry::~ScreenRegistry() = default;
