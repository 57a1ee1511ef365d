#include "Engine/Text/FontFace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "Engine/Text/InstalledFonts.h"

namespace engine {
namespace {

/// How many of the process's open files are font files.
int openFontFiles() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), error);
        const std::string extension = target.extension().string();
        if (!error && (extension == ".ttf" || extension == ".ttc" || extension == ".otf")) ++count;
    }
    return count;
}

uint32_t glyphOf(const FontFace& face, char32_t character) {
    const std::u32string text(1, character);
    const std::vector<ShapedGlyph> glyphs = face.shape(text, 0, 1, false);
    return glyphs.empty() ? 0 : glyphs[0].index;
}

// The outlines are read from the file piece by piece while the shaper reads the same file on its own: a glyph drawn
// large covers the box that the shaper finds for it, for glyphs from all over a large collection's file.
TEST(FontFaceTest, GlyphsDrawnFromAllOverTheFileCoverTheBoxesThatTheShaperFinds) {
    InstalledFonts fonts;
    const struct {
        const char* family;
        std::u32string characters;
    } cases[] = {
        {"Lato", U"Agé&"},
        {"Vollkorn", U"Qß"},
        {"WenQuanYi Micro Hei", U"一汉字龍가Ωg"},
    };
    constexpr float kPixels = 200;
    constexpr float kSlack = 3;  // the bitmap's edges round outwards, and light hinting moves them up or down a little
    for (const auto& each : cases) {
        const FontFace* face = fonts.find(each.family);
        ASSERT_NE(face, nullptr) << each.family;
        for (const char32_t character : each.characters) {
            SCOPED_TRACE(testing::Message() << each.family << " U+" << std::hex << uint32_t(character));
            const uint32_t glyph = glyphOf(*face, character);
            ASSERT_NE(glyph, 0u);
            const Rect box = face->getInkBounds(glyph);
            const GlyphBitmap bitmap = face->rasterize(glyph, kPixels);
            ASSERT_FALSE(bitmap.coverage.empty());
            EXPECT_NEAR(bitmap.left, box.origin.x * kPixels, kSlack);
            EXPECT_NEAR(bitmap.top, (box.origin.y + box.size.height) * kPixels, kSlack);
            EXPECT_NEAR(bitmap.width, box.size.width * kPixels, 2 * kSlack);
            EXPECT_NEAR(bitmap.height, box.size.height * kPixels, 2 * kSlack);
        }
    }
}

TEST(FontFaceTest, FacesCloseTheirFilesWhenTheyGo) {
    const int before = openFontFiles();
    std::optional<InstalledFonts> fonts(std::in_place);
    ASSERT_NE(fonts->find("WenQuanYi Micro Hei"), nullptr);
    ASSERT_NE(fonts->find("Lato", /*bold=*/true), nullptr);
    EXPECT_GE(openFontFiles(), before + 2);
    fonts.reset();
    EXPECT_EQ(openFontFiles(), before);
}

}  // namespace
}  // namespace engine
