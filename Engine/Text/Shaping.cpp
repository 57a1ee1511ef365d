/*
 * Turns styled spans into glyphs grouped in clusters. The spans are joined into one UTF-32 string
 * with a style index for each character, which is split at line feeds into paragraphs and then
 * into runs that share a RunKey. A run with a face is shaped by it, and one without takes the
 * bitmap font's pictures. Results go onto the end of the ShapedText, whose characterCount is the
 * offset of the paragraph being shaped and so moves on only once that paragraph is done.
 */
#include "Engine/Text/Shaping.h"

#include "Engine/Render/Vertex.h"
#include "Engine/Text/Unicode.h"
#include "Engine/Text/Utf8.h"

namespace engine {
namespace {

/// What must be the same for characters to be shaped together.
struct RunKey {
    uint32_t style = 0;
    uint8_t level = 0;
    uint32_t script = 0;
    const FontFace* face = nullptr;

    bool operator==(const RunKey&) const = default;
};

/// Tabs become spaces, and the other control characters but the line feed take no room.
char32_t printable(char32_t character) {
    // One character in gives one character out, so an index into the shaped text is also an index
    // into the decoded source, which TextLayout::firstLineOf relies on.
    if (character == '\t') return ' ';
    return character != '\n' && (character < ' ' || character == 0x7F) ? U'\u200B' : character;
}

/// Shapes one paragraph onto the end of a ShapedText.
class ParagraphShaper {
public:
    ParagraphShaper(ShapedText& out, std::u32string_view text, std::span<const uint32_t> styles)
        : out_(out), text_(text), styles_(styles), levels_(unicode::directionLevels(text)) {}

    void shape() {
        RunKey run;
        size_t start = 0;
        for (size_t i = 0; i < text_.size(); ++i) {
            const RunKey key = keyAt(i, run);
            if (key == run) continue;
            shapeRun(run, start, i);
            run = key;
            start = i;
        }
        shapeRun(run, start, text_.size());
        out_.characterCount += text_.size();
    }

private:
    RunKey keyAt(size_t index, const RunKey& previous) const {
        const char32_t character = text_[index];
        // An attached character stays in the run before it even if its own style differs, because
        // a face can only join what it shapes in one call.
        if (previous.face && unicode::isAttached(character)) return previous;
        const Font& font = out_.styles[styles_[index]].font;
        const uint32_t script = unicode::scriptOf(character);
        const bool pictureOnly = !font.face && font.bitmap && font.bitmap->find(character);
        // Script 0 takes over the script of the run before it, so such a character does not split
        // a run by itself.
        return {styles_[index], levels_[index], script ? script : previous.script,
                pictureOnly ? nullptr : FontLibrary::getInstance()->faceFor(character, font.face)};
    }

    void shapeRun(const RunKey& run, size_t start, size_t end) {
        if (start == end) return;
        const std::vector<ShapedGlyph> glyphs =
            run.face ? run.face->shape(text_, start, end - start, run.level % 2 == 1) : picturesOf(run, start, end);
        // Neighbouring glyphs with the same character form a cluster, which covers the characters
        // up to the next glyph's. In a run that ends at 7, glyphs for the characters 4, 4 and 6
        // give a cluster of two glyphs and two characters, then one of a single glyph and
        // character. This needs the glyphs in ascending order of character.
        for (size_t first = 0, next = 0; first < glyphs.size(); first = next) {
            const size_t character = glyphs[first].character;
            while (next < glyphs.size() && glyphs[next].character == character) ++next;
            const size_t characterCount = (next < glyphs.size() ? glyphs[next].character : end) - character;
            addCluster(run, std::span(glyphs).subspan(first, next - first), characterCount);
        }
    }

    std::vector<ShapedGlyph> picturesOf(const RunKey& run, size_t start, size_t end) const {
        const BitmapFont* font = out_.styles[run.style].font.bitmap;
        std::vector<ShapedGlyph> glyphs;
        for (size_t i = start; font && i < end; ++i) {
            // The advance becomes a share of the font size, which addCluster multiplies it by: 16
            // in a bitmap font of size 32 gives 0.5.
            if (const auto* picture = font->find(text_[i]))
                glyphs.push_back({0, uint32_t(i), picture->advance / font->size});
        }
        return glyphs;
    }

    void addCluster(const RunKey& run, std::span<const ShapedGlyph> glyphs, size_t characterCount) {
        const ResolvedStyle& look = out_.styles[run.style];
        const float size = look.style.fontSize;
        const uint32_t at = glyphs.front().character;
        const bool isPlain = glyphs.size() == 1 && characterCount == 1 && run.level % 2 == 0;
        // A picture shows a single character, so it may stand beside a face's glyph only where one
        // character became one glyph of the style's own face. A run without a face has glyphs only
        // if there is a bitmap font, so the lookup below never meets a null one.
        const bool usePicture = !run.face || (isPlain && look.picturesMatch && run.face == look.font.face);
        const BitmapGlyph* picture = usePicture ? look.font.bitmap->find(text_[at]) : nullptr;

        Cluster cluster{text_[at], out_.characterCount + at, run.style, run.level};
        cluster.firstGlyph = out_.glyphs.size();
        cluster.glyphCount = glyphs.size();
        for (const ShapedGlyph& glyph : glyphs) {
            out_.glyphs.push_back(
                {run.face, glyph.index, picture, run.style, Vec2(cluster.advance, 0) + glyph.offset * size});
            cluster.advance += glyph.advance * size;
        }
        if (run.face && run.level % 2 == 0) cluster.advance += look.tracking * size;
        out_.clusters.push_back(cluster);
    }

    ShapedText& out_;
    std::u32string_view text_;
    std::span<const uint32_t> styles_;
    std::vector<uint8_t> levels_;
};

/// `styles` has an entry for each character.
void shapeOnto(ShapedText& out, std::u32string_view text, std::span<const uint32_t> styles) {
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        ParagraphShaper(out, text.substr(start, end - start), styles.subspan(start, end - start)).shape();
        if (end < text.size()) out.clusters.push_back({'\n', out.characterCount++, styles[end]});
        start = end + 1;
    }
}

}  // namespace

ResolvedStyle::ResolvedStyle(const TextStyle& requested)
    : style(requested),
      font(FontLibrary::getInstance()->get(requested.fontName, requested.bold, requested.italic)),
      fill(requested.color) {
    if (!font.bitmap) return;
    const BitmapFont& bitmap = *font.bitmap;
    // Has to be worked out before the bitmap font's outline is put into the style below, which
    // would make it false for every font with an outline.
    picturesMatch = !style.bold && !style.italic && style.outlineWidth == 0;
    fill = modulate(style.color, bitmap.color);
    // An outline of 2 in a bitmap font of size 32 gives 0.0625, which is 1 point at a font size of
    // 16.
    tracking = bitmap.outlineWidth / bitmap.size;
    if (style.outlineWidth == 0) {
        style.outlineWidth = tracking * style.fontSize;
        style.outlineColor = modulate(style.color, bitmap.outlineColor);
    }
}

ShapedText::ShapedText(std::span<const TextSpan> spans) {
    std::u32string text;
    std::vector<uint32_t> styleOfCharacter;
    for (const TextSpan& span : spans) {
        for (const char32_t character : utf8::decode(span.text)) text += printable(character);
        styleOfCharacter.resize(text.size(), styles.size());
        styles.emplace_back(span.style);
    }
    if (styles.empty()) styles.emplace_back(TextStyle());
    clusters.reserve(text.size());
    glyphs.reserve(text.size());
    shapeOnto(*this, text, styleOfCharacter);
}

void ShapedText::append(std::u32string_view text, uint32_t style) {
    shapeOnto(*this, text, std::vector<uint32_t>(text.size(), style));
}

}  // namespace engine
