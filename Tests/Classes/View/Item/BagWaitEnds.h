#pragma once

#include "Classes/Constants/Notify.h"

namespace test {

/// How a screen's wait for the bag ("gil") may end: the bag itself, the refusal of its own request (naming "egil"),
/// or 30 seconds without either.
struct BagWaitEnd {
    const char* notice;
    const char* refused;
    float seconds;
};
inline constexpr BagWaitEnd kBagWaitEnds[] = {
    {note::kUiItemListUpdated, "", 0}, {note::kLogicErrorMessage, "egil", 0}, {"", "", 31}};

}  // namespace test
