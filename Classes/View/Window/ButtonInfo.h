#pragma once

#include <cstdint>
#include <string>

/// How one button of a text window looks: which of the layout's coloured buttons shows, where its icon goes, and its
/// caption.
struct ButtonInfo {
    enum Color : int32_t { kBlue = 0, kRed = 1, kGreen = 2, kYellow = 3 };
    enum IconMode : int32_t { kNoIcon = 0, kIcon1 = 1, kIcon2 = 2 };

    ButtonInfo() = default;
    explicit ButtonInfo(std::string captionKey) : captionKey(std::move(captionKey)) {}
    ButtonInfo(int32_t color, int32_t iconMode, std::string captionKey, std::string iconImage)
        : color(color), iconMode(iconMode), captionKey(std::move(captionKey)), iconImage(std::move(iconImage)) {}

    /// 0 "Button_b", 1 "Button_r", 2 "Button_g", 3 "Button_y".
    int32_t color = kBlue;
    /// 0 none, 1 in "icon_1", 2 in "icon_2".
    int32_t iconMode = kNoIcon;
    /// The language key of the caption.
    std::string captionKey;
    std::string iconImage;
};
