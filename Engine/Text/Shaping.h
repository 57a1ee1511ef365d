#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Engine/Text/FontLibrary.h"
#include "Engine/Text/TextStyle.h"

namespace engine {

/// A style with its font looked up. A bitmap font's own outline and size of letter are worked in.
struct ResolvedStyle {
    explicit ResolvedStyle(const TextStyle& requested);

    TextStyle style;
    Font font;
    /// The colour of glyphs drawn from a face: the style's, tinted as the bitmap font's pictures are.
    Color fill;
    /// Whether the bitmap font's pictures show what the style asks for.
    bool picturesMatch = false;
    /// Extra ems after each glyph, which keep a picture's outline off its neighbour.
    float tracking = 0;
};

/// A glyph from a face, a bitmap font's picture, or both when either will do.
struct Glyph {
    const FontFace* face = nullptr;
    uint32_t index = 0;
    const BitmapGlyph* picture = nullptr;
    uint32_t style = 0;
    /// In points: from its cluster's pen while shaping, in the label's space once laid out.
    Vec2 position;
};

/// The smallest piece of text that stays together: usually one character and one glyph.
struct Cluster {
    /// Its first character, and that character's place in the whole text.
    char32_t character = 0;
    uint32_t textIndex = 0;
    uint32_t style = 0;
    uint8_t level = 0;
    float advance = 0;
    uint32_t firstGlyph = 0;
    uint32_t glyphCount = 0;
};

/// Text turned into glyphs, in reading order, not yet broken into lines. A line feed is a cluster without glyphs.
struct ShapedText {
    explicit ShapedText(std::span<const TextSpan> spans);

    std::span<const Glyph> glyphsOf(const Cluster& cluster) const {
        return std::span(glyphs).subspan(cluster.firstGlyph, cluster.glyphCount);
    }
    /// Shapes more text, in one of the styles, onto the end.
    void append(std::u32string_view text, uint32_t style);

    std::vector<ResolvedStyle> styles;
    std::vector<Cluster> clusters;
    std::vector<Glyph> glyphs;
    uint32_t characterCount = 0;
};

}  // namespace engine
