#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The screen classes, which the main scene knows by name only.
#define SCREEN(Class, tag, getter, flags) class Class;
#define SCREEN_WITHOUT_GETTER(Class, tag, show, flags) class Class;
#include "Classes/View/Screens/HostedScreens.def"

/// One hosted screen class: the main scene knows its screens by these, and by their tags only where a tag is all that
/// a caller has.
enum class ScreenId : int32_t {
#define SCREEN(Class, tag, getter, flags) Class,
#define SCREEN_WITHOUT_GETTER(Class, tag, show, flags) Class,
#include "Classes/View/Screens/HostedScreens.def"
};

inline constexpr size_t kHostedScreenCount = 0
#define SCREEN(Class, tag, getter, flags) +1
#define SCREEN_WITHOUT_GETTER(Class, tag, show, flags) +1
#include "Classes/View/Screens/HostedScreens.def"
    ;

/// What a screen's show and close do beyond the common protocol.
enum ScreenFlag : uint32_t {
    /// Its close reveals the node under it and nothing else.
    kPlain = 1U << 0,
    /// Its close leaves the map and the menus as they are when the node under it is no UI layer.
    kKeep = 1U << 1,
    /// Its close removes it at once rather than on the next pass of the main loop.
    kCloseAtOnce = 1U << 2,
    /// Its close removes it and reveals nothing.
    kStopAfterClose = 1U << 3,
    /// Its show first plays the shop's sound.
    kClickSound = 1U << 4,
    /// Its show does nothing at all when the screen cannot be made.
    kNeedsScreen = 1U << 5,
    /// Its show ends with the top and the bottom menu hidden.
    kHidesMenus = 1U << 6,
    /// Its show ends with the bottom menu hidden.
    kHidesBottomMenu = 1U << 7,
};

/// A row of the hosted screen table.
struct HostedScreen {
    ScreenId id;
    int32_t tag;
    /// The class's name, as it appears in the gallery and in the log.
    const char* className;
    /// The operation that creates it: its getter, or its show when it has none.
    const char* creator;
    uint32_t flags;

    bool has(ScreenFlag flag) const { return (flags & flag) != 0; }
};

/// Every row's tag, by ScreenId.
inline constexpr int32_t kScreenTags[] = {
#define SCREEN(Class, tag, getter, flags) tag,
#define SCREEN_WITHOUT_GETTER(Class, tag, show, flags) tag,
#include "Classes/View/Screens/HostedScreens.def"
};

/// The tag of the screen's row, for code that has only a node's tag or priority to compare.
constexpr int32_t screenTag(ScreenId id) { return kScreenTags[static_cast<size_t>(id)]; }

/// Every row, in order of tag.
std::span<const HostedScreen> hostedScreens();
const HostedScreen& hostedScreen(ScreenId id);
