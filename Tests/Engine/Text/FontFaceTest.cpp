#include "Engine/Text/FontFace.h"

#include <freetype/freetype.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>

#include "Engine/Text/InstalledFonts.h"
#include "Tests/Support/Folders.h"

namespace engine {
namespace {

/// The font files that the process holds open.
std::set<std::filesystem::path> fontFilesOpen() {
    std::set<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), error);
        const std::string extension = target.extension().string();
        if (!error && (extension == ".ttf" || extension == ".ttc" || extension == ".otf")) files.insert(target);
    }
    return files;
}

int openFontFiles() { return int(fontFilesOpen().size()); }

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

// A program that starts many games keeps the glyphs that its faces drew: a face opened again draws them from there,
// and a file written anew under the same name is drawn from its own outlines.
TEST(FontFaceTest, KeptGlyphsAreThoseOfTheFileAsItIsNow) {
    FontFace::keepRasterizedGlyphs(test::kRasterizedGlyphBudget);
    InstalledFonts fonts;
    const auto fileOf = [&](const char* family) {
        const std::set<std::filesystem::path> before = fontFilesOpen();
        EXPECT_NE(fonts.find(family), nullptr) << family;
        for (const std::filesystem::path& file : fontFilesOpen())
            if (!before.contains(file)) return file;
        return std::filesystem::path();
    };
    const std::filesystem::path lato = fileOf("Lato"), vollkorn = fileOf("Vollkorn");
    ASSERT_FALSE(lato.empty());
    ASSERT_FALSE(vollkorn.empty());
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    const test::TemporaryFolder folder;
    const std::filesystem::path copy = folder.path() / "face.ttf";
    constexpr float kPixels = 40;
    const auto drawn = [&](const std::filesystem::path& file, uint32_t glyph) {
        const std::unique_ptr<FontFace> face = FontFace::open(library, file.string(), 0);
        EXPECT_NE(face, nullptr) << file;
        return face ? face->rasterize(glyph, kPixels).coverage : std::vector<uint8_t>();
    };
    std::filesystem::copy_file(lato, copy);
    const uint32_t glyph = glyphOf(*FontFace::open(library, copy.string(), 0), U'Q');
    const std::vector<uint8_t> first = drawn(copy, glyph);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(drawn(copy, glyph), first);
    EXPECT_EQ(drawn(lato, glyph), first);

    std::filesystem::copy_file(vollkorn, copy, std::filesystem::copy_options::overwrite_existing);
    const std::vector<uint8_t> again = drawn(copy, glyph);
    EXPECT_EQ(again, drawn(vollkorn, glyph));
    EXPECT_NE(again, first);
    FT_Done_FreeType(library);
}

}  // namespace
}  // namespace engine
