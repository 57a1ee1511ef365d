/*
 * Reads and writes the text form of a bitmap font: a fixed sequence of keyed header lines, the
 * counted glyph lines and a closing word. Parsing leans on the stream's fail state, so the first
 * wrong word or number turns all later reads into no-ops and the checks can wait. Serializing
 * writes the same keys in the same order, and the two must change together.
 */
#include "Engine/Text/BitmapFont.h"

#include <fmt/format.h>

#include <iomanip>
#include <sstream>

namespace engine {
namespace {

constexpr float kLargestLength = 8192;

uint32_t toRgb(Color color) { return color.r << 16 | color.g << 8 | color.b; }

// The bound itself is allowed, and a NaN fails the comparison, so it is refused too.
bool isSane(std::initializer_list<float> lengths) {
    return std::ranges::all_of(lengths, [](float length) { return std::abs(length) <= kLargestLength; });
}

bool readGlyph(std::istream& in, BitmapFont& font) {
    std::string word;
    uint32_t character = 0;
    BitmapGlyph glyph;
    auto& [corner, size] = glyph.source;
    in >> word >> character >> corner.x >> corner.y >> size.width >> size.height;
    in >> glyph.bearing.x >> glyph.bearing.y >> glyph.advance;
    // Stored before the checks, which is harmless because parse drops the whole font on failure. A
    // repeated character replaces the earlier glyph.
    font.glyphs[character] = glyph;
    return in && word == "glyph" &&
           isSane({corner.x, corner.y, size.width, size.height, glyph.bearing.x, glyph.bearing.y, glyph.advance});
}

}  // namespace

std::optional<BitmapFont> BitmapFont::parse(std::string_view text) {
    std::istringstream in{std::string(text)};
    const auto key = [&in](std::string_view expected) -> std::istream& {
        std::string word;
        if (in >> word && word != expected) in.setstate(std::ios::failbit);
        return in;
    };
    BitmapFont font;
    uint32_t color = 0;
    uint32_t outlineColor = 0;
    size_t count = 0;
    key("size") >> font.size;
    key("page") >> std::quoted(font.page);
    key("face") >> std::quoted(font.face);
    key("color") >> std::hex >> color;
    // The hex mode set for the first colour lasts until std::dec; without that reset a count of 10
    // would be read as 16.
    key("outline") >> font.outlineWidth >> outlineColor >> std::dec;
    key("glyphs") >> count;
    if (!in || font.size < 1 || font.outlineWidth < 0 || !isSane({font.size, font.outlineWidth})) return std::nullopt;
    font.color = Color::hex(color);
    font.outlineColor = Color::hex(outlineColor);

    // Nothing is reserved from the count, so one that is too large merely ends at the first line
    // that is not a glyph.
    for (size_t i = 0; i < count; ++i) {
        if (!readGlyph(in, font)) return std::nullopt;
    }
    if (!key("end")) return std::nullopt;
    return font;
}

std::string BitmapFont::serialize() const {
    std::string text = fmt::format("size {}\npage \"{}\"\nface \"{}\"\ncolor {:06X}\noutline {} {:06X}\nglyphs {}\n",
                                   size, page, face, toRgb(color), outlineWidth, toRgb(outlineColor), glyphs.size());
    for (const auto& [character, glyph] : glyphs) {
        const auto& [corner, extent] = glyph.source;
        text += fmt::format("glyph {} {} {} {} {} {} {} {}\n", uint32_t(character), corner.x, corner.y, extent.width,
                            extent.height, glyph.bearing.x, glyph.bearing.y, glyph.advance);
    }
    return text + "end\n";
}

// The pointer leads into the map and holds until that glyph is erased or the font is destroyed.
const BitmapGlyph* BitmapFont::find(char32_t character) const {
    const auto found = glyphs.find(character);
    return found == glyphs.end() ? nullptr : &found->second;
}

}  // namespace engine
