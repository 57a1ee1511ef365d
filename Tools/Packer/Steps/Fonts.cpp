/*
 * Turns installed typefaces into bitmap fonts, each a PNG page of glyph pictures and a .fnt file
 * that says where they lie. Every line of a .fonts source is one font: its settings are read and
 * checked, then each character gets a place on the page, is painted there and is entered in the
 * font. The page must be complete before the picture is queued, because its pixels serve as the
 * picture's inputs. One set of installed fonts is shared by all lines.
 */
#include <charconv>
#include <utility>

#include "Engine/Text/BitmapFont.h"
#include "Engine/Text/InstalledFonts.h"
#include "Tools/Packer/Art/Raster.h"
#include "Tools/Packer/Steps.h"

namespace packer {

namespace {

using engine::Color;
using engine::GlyphBitmap;

// Fixed, so that the page can grow downwards without moving the pixels already painted.
constexpr int kPageWidth = 512;
/// Clear pixels around each picture, so that filtering never reaches a neighbour.
constexpr int kFontsMargin = 1;
constexpr double kLargestSize = 200;
constexpr double kWidestOutline = 20;

Color readColor(const Arguments& arguments, const std::string& key, const std::string& fallback) {
    const std::string text = arguments.text(key, fallback);
    const char* end = text.data() + text.size();
    uint32_t rgb = 0;
    // The parse must end exactly at the text's end, so "#12345G" is refused although its first
    // digits are valid.
    if (text.size() != 7 || text[0] != '#' || std::from_chars(text.data() + 1, end, rgb, 16).ptr != end) {
        fail(arguments.at, "expected #RRGGBB for '{}'", key);
    }
    return Color::hex(rgb);
}

engine::BitmapFont readFont(const Arguments& arguments) {
    arguments.allow({"size", "color", "outline", "outline_color", "characters"});
    engine::BitmapFont font;
    font.page = arguments.word(0, "a name") + ".png";
    font.face = arguments.word(1, "a face");
    font.size = arguments.number("size", 0);
    font.color = readColor(arguments, "color", "#FFFFFF");
    font.outlineWidth = arguments.number("outline", 0);
    font.outlineColor = readColor(arguments, "outline_color", "#000000");
    // A missing size reads as 0 and is refused here as well.
    if (font.size < 1 || font.size > kLargestSize) fail(arguments.at, "expected size= from 1 to {}", kLargestSize);
    if (font.outlineWidth < 0 || font.outlineWidth > kWidestOutline) {
        fail(arguments.at, "expected outline= from 0 to {}", kWidestOutline);
    }
    return font;
}

std::u32string readCharacters(const Arguments& arguments) {
    const std::string listed = arguments.text("characters");
    std::u32string characters;
    // Goes through printable ASCII in order rather than through the list, so order and repeats in
    // the list don't matter: "BAA" gives "AB". An empty list means all 95 characters.
    for (char character = ' '; character <= '~'; ++character) {
        if (listed.empty() || listed.find(character) != std::string::npos) characters += character;
    }
    for (const char character : listed) {
        if (character < ' ' || character > '~') fail(arguments.at, "characters= takes printable ASCII only");
    }
    return characters;
}

/// A picture that grows downwards as glyphs are put on it in rows.
class Page {
public:
    // Gives out the next free place in the current row, or starts a new row below the tallest
    // picture so far. With 500 pixels taken, a width of 12 still fits and 13 starts a new row. New
    // rows of pixels are clear.
    engine::Rect reserve(int width, int height) {
        if (left_ + width > kPageWidth) {
            left_ = 0;
            top_ = pixels.height;
        }
        pixels.height = std::max(pixels.height, top_ + height);
        pixels.rgba.resize(size_t{4} * kPageWidth * pixels.height, 0);
        return engine::Rect(std::exchange(left_, left_ + width), top_, width, height);
    }

    /// Lays the bitmap over what the glyph's picture holds so far.
    void paint(const engine::BitmapGlyph& glyph, const GlyphBitmap& bitmap, Color color) {
        // The bitmap's offsets and the glyph's bearing are measured from the same pen position, so
        // their difference places an outline and the smaller body inside it correctly. Upward
        // offsets are positive while rows count downwards, hence the opposite signs.
        const int left = glyph.source.minX() + bitmap.left - glyph.bearing.x;
        const int top = glyph.source.minY() + glyph.bearing.y - bitmap.top;
        for (int i = 0; i < std::ssize(bitmap.coverage); ++i) {
            // Besides saving work, this keeps the division below from being 0 / 0 on a clear
            // pixel.
            if (bitmap.coverage[i] == 0) continue;
            uint8_t* pixel = &pixels.rgba.at(4 * ((top + i / bitmap.width) * kPageWidth + left + i % bitmap.width));
            const float over = bitmap.coverage[i];
            // What remains of the old pixel's alpha under the new coverage. Colours are weighted
            // by alpha, as the page's aren't multiplied by it: white at coverage 128 over opaque
            // black leaves 127 below, which gives grey 128 with alpha 255.
            const float under = pixel[3] * (1 - over / 255);
            for (const uint8_t channel : {color.r, color.g, color.b}) {
                *pixel = std::lround((channel * over + *pixel * under) / (over + under));
                ++pixel;
            }
            *pixel = std::lround(over + under);
        }
    }

    engine::Pixels pixels{kPageWidth};

private:
    int left_ = 0;
    int top_ = 0;
};

// Measures the glyph with its outline, so the place reserved holds both coats.
void addGlyph(engine::BitmapFont& font, Page& page, const engine::FontFace& face, char32_t character) {
    const engine::ShapedGlyph shaped = face.shape({&character, 1}, 0, 1, false).front();
    const GlyphBitmap whole = face.rasterize(shaped.index, font.size, 0, font.outlineWidth);
    // The margin is part of the picture, so the bearing moves out by the same pixel on the left
    // and top. The advance grows by the outline's width: 0.5 at size 20 with an outline of 2 gives
    // 12.
    const engine::BitmapGlyph glyph{page.reserve(whole.width + 2 * kFontsMargin, whole.height + 2 * kFontsMargin),
                                    engine::Vec2(whole.left - kFontsMargin, whole.top + kFontsMargin),
                                    shaped.advance * font.size + font.outlineWidth};
    // The outline's shape goes first, as the body must cover its middle.
    if (font.outlineWidth > 0) page.paint(glyph, whole, font.outlineColor);
    page.paint(glyph, face.rasterize(shaped.index, font.size), font.color);
    font.glyphs[character] = glyph;
}

void packFont(Pack& pack, engine::InstalledFonts& installed, const Arguments& arguments) {
    engine::BitmapFont font = readFont(arguments);
    const engine::FontFace* face = installed.find(font.face);
    if (!face) fail(arguments.at, "the face '{}' is not installed", font.face);

    Page page;
    for (const char32_t character : readCharacters(arguments)) addGlyph(font, page, *face, character);
    const std::string picture = "app/fonts/" + font.page;
    // The finished pixels are the inputs, so a change in the installed face counts as much as one
    // in the settings. Only the PNG encoding is left for later, with its own copy of the page.
    const std::string inputs(page.pixels.rgba.begin(), page.pixels.rgba.end());
    pack.make(
        picture, inputs, [picture, page] { return encodePicture(page.pixels, picture); }, arguments.at);
    pack.write("app/fonts/" + arguments.plain[0] + ".fnt", font.serialize(), arguments.at);
}

}  // namespace

void packFonts(Pack& pack) {
    engine::InstalledFonts installed;
    for (const Source& source : pack.sources("Fonts", ".fonts")) {
        for (const Line& line : source.lines()) packFont(pack, installed, line.arguments());
    }
}

}  // namespace packer
