/*
 * Converts the soft keyboard's pixel height into design points, and separately keeps one flag,
 * shared by the whole program, that the setter writes and the getter reads.
 */
#include "Classes/View/Widget/Keyboard.h"

namespace {

/// The design width; the screen's shape gives the design height.
constexpr double kKeyboardDesignWidth = 640;

std::optional<double> numberOf(const ValueMap& info, const char* key) {
    const auto found = info.find(key);
    if (found == info.end()) return std::nullopt;
    return static_cast<double>(found->second.asFloat());
}

}  // namespace

std::optional<float> keyboardHeightOf(const ValueMap& info) {
    const std::optional<double> height = numberOf(info, "height");
    const std::optional<double> screenHeight = numberOf(info, "screen_height");
    const std::optional<double> screenWidth = numberOf(info, "screen_width");
    // The zero tests keep the divisions below defined; a keyboard height of 0 passes and gives 0.
    if (!height || !screenHeight || !screenWidth || *screenHeight == 0 || *screenWidth == 0) return std::nullopt;
    // A 1080 by 1920 screen is about 1137.8 design points high, so a keyboard of 800 pixels
    // becomes about 474.
    const double designHeight = *screenHeight / *screenWidth * kKeyboardDesignWidth;
    return static_cast<float>(designHeight * *height / *screenHeight);
}

namespace {
bool keyboardBarShown = false;
}  // namespace

void setKeyboardBarShown(bool shown) { keyboardBarShown = shown; }
bool isKeyboardBarShown() { return keyboardBarShown; }
