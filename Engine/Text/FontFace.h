#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Geometry.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct FT_StreamRec_;
struct hb_font_t;

namespace engine {

/// One glyph of a shaped run. Lengths are in ems.
struct ShapedGlyph {
    uint32_t index = 0;
    /// The first of the characters that it stands for.
    uint32_t character = 0;
    float advance = 0;
    Vec2 offset;
};

/// A glyph's coverage, rows from the top. `left` and `top` lead from the pen to its corner, y up.
struct GlyphBitmap {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> coverage;
};

/// One outline font file: it shapes text, at no particular size, and draws glyphs at any.
class FontFace {
public:
    /// Null if the file is not a scalable font.
    static std::unique_ptr<FontFace> open(FT_LibraryRec_* library, const std::string& path, int32_t indexInFile);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    /// Family and style, as in "Lato Bold".
    std::string getName() const;
    bool hasGlyph(char32_t character) const;

    /// Shapes `count` characters of one script from `first` on; the rest of `text` is their context. The glyphs come
    /// in the order of the characters, whatever the direction.
    std::vector<ShapedGlyph> shape(std::u32string_view text, size_t first, size_t count, bool rightToLeft) const;
    /// From the pen, in ems.
    Rect getInkBounds(uint32_t glyph) const;
    /// Draws the glyph `shift` pixels right of the pen and grown by `border` pixels on every side.
    GlyphBitmap rasterize(uint32_t glyph, float pixelSize, float shift = 0, float border = 0) const;
    /// For programs that start many games in turn: the glyphs that the faces draw are kept for the whole process, up to
    /// `budget` bytes of coverage, and a face of the same file that is opened again draws them from there.
    static void keepRasterizedGlyphs(size_t budget);

    /// Hands the memory that the shaper's mapping of the file takes back to the system. Its pages are read again as
    /// text needs them.
    void releasePages() const;

private:
    /// The file, mapped for the shaper, which reads a few of its tables where they lie.
    struct Mapping {
        void* bytes = nullptr;
        size_t size = 0;
    };

    FontFace(std::unique_ptr<FT_StreamRec_> file, Mapping tables, FT_FaceRec_* outlines, hb_font_t* shaper,
             uint32_t fileNumber);
    GlyphBitmap draw(uint32_t glyph, float pixelSize, float shift, float border) const;

    /// What the outlines are read from; it outlives them.
    std::unique_ptr<FT_StreamRec_> file_;
    Mapping tables_;
    FT_FaceRec_* outlines_ = nullptr;
    hb_font_t* shaper_ = nullptr;
    /// The same for every face of one file and index in it, for as long as the process runs.
    uint32_t fileNumber_ = 0;
};

}  // namespace engine
