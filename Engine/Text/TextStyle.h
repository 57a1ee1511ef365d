#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "Engine/Core/Color.h"
#include "Engine/Core/Geometry.h"

namespace engine {

enum class TextAlign : uint8_t { Left, Center, Right };
enum class TextVerticalAlign : uint8_t { Top, Center, Bottom };

/// The game's own faces. They are font names like any other; see InstalledFonts for what else may be asked for.
namespace fonts {
inline constexpr char kBody[] = "Lato";
inline constexpr char kBodyBold[] = "Lato:bold";
inline constexpr char kTitle[] = "Vollkorn:bold";
}  // namespace fonts

/// How a stretch of text looks. Lengths are in points.
struct TextStyle {
    std::string fontName = fonts::kBody;
    float fontSize = 20;
    Color color = colors::kWhite;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    /// Outline and shadow lie around the letters and take no room.
    float outlineWidth = 0;
    Color outlineColor = colors::kBlack;
    Vec2 shadowOffset;
    Color shadowColor = colors::kClear;

    bool operator==(const TextStyle&) const = default;
    TextStyle outlined(Color outline, float width) const;
    TextStyle shadowed(Color shadow, Vec2 offset) const;
    /// Without outline, shadow and underline.
    TextStyle withoutEffects() const { return {fontName, fontSize, color, bold, italic}; }
};

/// A stretch of UTF-8 text in one style.
struct TextSpan {
    std::string text;
    TextStyle style;

    bool operator==(const TextSpan&) const = default;
};

/// What becomes of text that is too large for its area.
enum class TextOverflow : uint8_t {
    /// Lines that do not fit the height are left out; the first always stays.
    Clip,
    /// The same, and the last line ends in an ellipsis.
    Ellipsis,
    /// The letters get smaller, down to three fifths of their size; then as Ellipsis.
    Shrink,
    /// Every line is shown, whatever the height.
    Visible,
};

/// How text is broken into lines and placed.
struct TextFormat {
    /// A width or height of 0 follows the text.
    Size area;
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    TextOverflow overflow = TextOverflow::Clip;
    /// Without it only line feeds start a line.
    bool wrap = true;
    /// Lets a line end in mid-word where it would otherwise stay half empty. A word longer than a line always breaks.
    bool breakWithoutSpaces = false;
    /// Extra points between lines.
    float lineSpacing = 0;

    bool operator==(const TextFormat&) const = default;
};

/// A copy of a style or format with one field changed.
template <class Struct, class Field>
Struct with(Struct original, Field Struct::*field, std::type_identity_t<Field> value) {
    original.*field = std::move(value);
    return original;
}

}  // namespace engine
