/*
 * Collects the families' registration functions, then runs them in `init` to fill one factory slot
 * per `ScreenId`.
 */
#include "Classes/View/Screens/ScreenRegistry.h"

#include <algorithm>
#include <vector>

#include "Classes/Constants/Guard.h"

namespace {

/// Filled before `main()`, as each family's source names its registration.
std::vector<ScreenRegistry::Family>& screenFamilies() {
    // Built on first use, so a family registering during static initialisation finds the vector
    // ready, whichever source file is initialised first.
    static std::vector<ScreenRegistry::Family> families;
    return families;
}

}  // namespace

bool ScreenRegistry::family(Family registration) {
    if (VERIFY(registration)) screenFamilies().push_back(registration);
    return true;
}

void ScreenRegistry::init() {
    for (const Family registration : screenFamilies()) registration(*this);
}

void ScreenRegistry::add(ScreenId id, ScreenFactory factory) {
    if (!VERIFY(factory.create && factory.accepts)) return;
    // A second registration of the same id replaces the first.
    factories_[static_cast<size_t>(id)] = std::move(factory);
}

void ScreenRegistry::remove(ScreenId id) { factories_[static_cast<size_t>(id)] = {}; }

const ScreenFactory* ScreenRegistry::find(ScreenId id) const {
    const ScreenFactory& factory = factories_[static_cast<size_t>(id)];
    // An empty `create` marks a free slot, which is why `add` refuses a factory without one.
    return factory.create ? &factory : nullptr;
}

size_t ScreenRegistry::count() const {
    return std::ranges::count_if(factories_, [](const ScreenFactory& factory) { return bool(factory.create); });
}

ScreenRegistry::ScreenRegistry() = default;
ScreenRegistry::~ScreenRegistry() = default;
