#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Engine/Text/Shaping.h"

namespace engine {

/// Text broken into lines and placed in its area, whose bottom left corner is the origin. Lengths are in points.
struct TextLayout {
    /// Where a cluster came to lie.
    struct Cell {
        uint32_t textIndex = 0;
        uint32_t style = 0;
        float left = 0;
        float right = 0;
        bool rightToLeft = false;
    };
    struct Line {
        /// Without the spaces at its end.
        Rect box;
        float baseline = 0;
        /// Its characters in the whole text, without the line feed.
        uint32_t textStart = 0;
        uint32_t textEnd = 0;
        /// From left to right.
        std::vector<Cell> cells;
    };
    /// An underline or a line through text.
    struct Rule {
        Rect box;
        uint32_t style = 0;
    };

    TextLayout(std::span<const TextSpan> spans, const TextFormat& format);

    /// The same for every face, so that lines are evenly spaced whatever they hold.
    static float lineHeightFor(float fontSize);
    /// As much of the first line as fits `width`, ending in `ellipsis` if anything was left out.
    static std::string firstLineOf(const TextSpan& span, float width, const std::string& ellipsis);

    Rect getInkBounds() const;
    /// A line without width in front of the character with this index.
    Rect getCaret(uint32_t textIndex) const;
    /// The index whose caret is nearest.
    uint32_t getIndexAt(Vec2 point) const;

    std::vector<ResolvedStyle> styles;
    std::vector<Glyph> glyphs;
    std::vector<Rule> rules;
    /// Those that are shown; never empty.
    std::vector<Line> lines;
    Size contentSize;
    Size renderedSize;
    bool cutOff = false;
};

}  // namespace engine
