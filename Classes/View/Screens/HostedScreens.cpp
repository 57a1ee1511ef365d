/*
 * Expands the rows of the `.def` table into one constant array and looks them up by `ScreenId`.
 */
#include "Classes/View/Screens/HostedScreens.h"

#include <array>

namespace {

constexpr auto kHostedScreens = std::to_array<HostedScreen>({
#define SCREEN(Class, tag, getter, flags) {ScreenId::Class, tag, #Class, #getter, flags},
#define SCREEN_WITHOUT_GETTER(Class, tag, show, flags) {ScreenId::Class, tag, #Class, #show, flags},
#include "Classes/View/Screens/HostedScreens.def"
});

}  // namespace

std::span<const HostedScreen> hostedScreens() { return kHostedScreens; }

// The enum numbers the same rows from zero, so an id is its row's index; the range isn't checked.
const HostedScreen& hostedScreen(ScreenId id) { return kHostedScreens[static_cast<size_t>(id)]; }
