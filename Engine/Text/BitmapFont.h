#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/Color.h"
#include "Engine/Core/Geometry.h"

namespace engine {

/// A character's picture in a bitmap font. Lengths are in the picture's pixels.
struct BitmapGlyph {
    /// From the page's top left corner.
    Rect source;
    /// From the pen to the picture's top left corner, y up.
    Vec2 bearing;
    float advance = 0;
};

/// The contents of a ".fnt" file: ready-made pictures of characters on one page. docs/content.md has the format.
struct BitmapFont {
    /// Nothing if the text is damaged.
    static std::optional<BitmapFont> parse(std::string_view text);
    std::string serialize() const;

    const BitmapGlyph* find(char32_t character) const;

    float size = 0;
    /// The picture file; beside the ".fnt" file until the font library has loaded it.
    std::string page;
    /// The outline font that the pictures were made from, if any, and how they were painted.
    std::string face;
    Color color = colors::kWhite;
    float outlineWidth = 0;
    Color outlineColor = colors::kBlack;
    std::map<char32_t, BitmapGlyph> glyphs;
};

}  // namespace engine
