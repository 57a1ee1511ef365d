/*
 * Draws labels into a real picture and judges them by their ink, meaning the pixels that are not
 * black. Most tests take the ink's colour counts, change something that should or should not show,
 * such as the colour, the scale, the renderer or the glyph cache, and compare the counts again.
 * Counts ignore position, so a label may move between two pictures and still match. The glyph
 * cache, the picture sweep and the font library are reached through their shared instances, and a
 * picture has to be taken before page counts are read, because drawing is what brings the glyphs
 * into the cache.
 */
#include "Engine/Text/Label.h"

#include <cctype>
#include <fstream>
#include <functional>

#include "Engine/Files/FileUtils.h"
#include "Engine/Render/PictureSweep.h"
#include "Engine/Text/FontLibrary.h"
#include "Engine/Text/GlyphCache.h"
#include "Engine/Text/Markup.h"
#include "Engine/Text/TextLayout.h"
#include "Tests/Support/SceneTest.h"

namespace engine {
namespace {

using test::looksLike;

class LabelTest : public test::SceneTest {
protected:
    // Lets the tests name content by relative path, such as fonts/recharge_num.fnt.
    LabelTest() { FileUtils::getInstance()->addSearchPath(test::programFolder() / "../content/app"); }

    // Changes how many pixels the picture has for the same scene: at scale 2, ink that was 100
    // pixels wide is 200 wide.
    void setWindowScale(float scale) { director->setSurface(test::sharedSurface(Director::kDefaultSize * scale)); }

    /// The pixels that are not black, as a box from the bottom left corner, and how many have each colour.
    struct Ink {
        Rect box;
        // Ordered by colour as 0xRRGGBB, so the last key is the one with the most red.
        std::map<uint32_t, int> counts;
    };
    Ink ink() {
        const Image image = picture();
        Ink ink;
        const uint8_t* pixel = image.getData();
        for (int i = 0; i < image.getWidth() * image.getHeight(); ++i, pixel += 4) {
            const uint32_t rgb = pixel[0] << 16 | pixel[1] << 8 | pixel[2];
            if (rgb == 0) continue;
            // The picture's rows run from the top, so the row is turned over: in a picture 100
            // high, row 0 becomes y = 99.
            const Rect dot(i % image.getWidth(), image.getHeight() - 1 - i / image.getWidth(), 1, 1);
            // The first dot replaces the empty box. Uniting with that box instead could stretch
            // the result to the corner at (0, 0). This relies on the count being raised only
            // afterwards.
            ink.box = ink.counts.empty() ? dot : ink.box.united(dot);
            ++ink.counts[rgb];
        }
        return ink;
    }
};

TEST_F(LabelTest, InkLiesWhereTheLabelSaysInItsColours) {
    Label* label = add(Label::create("Hg 城", fonts::kBodyBold, 60), {300, 500});
    label->setTextColor(colors::kYellow);
    label->enableOutline(colors::kBlue, 3);
    label->setUnderline(true);
    Ink seen = ink();
    // The label gives its bounds in its own space, while the ink is measured in the scene, so they
    // are compared after the transform.
    const Rect said = label->getNodeToWorldTransform().apply(label->getInkBounds());
    EXPECT_LT(seen.box.origin.distance(said.origin), 3);
    EXPECT_LT(seen.box.size.toVec2().distance(said.size.toVec2()), 4);
    EXPECT_GT(seen.counts[0xFFFF00], 1000);
    EXPECT_GT(seen.counts[0x0000FF], 1000);

    label->disableEffects();
    label->enableShadow(colors::kRed, {0, -40});
    // The tint multiplies each channel: yellow times (255, 0, 255) gives pure red, and the red
    // shadow stays red. Any yellow left untinted would be 0xFFFF00, which sorts above 0xFF0000 and
    // fails the check on the last key.
    label->setColor({255, 0, 255});
    seen = ink();
    // The bounds were taken with the outline of 3. Without it the bottom edge rises by 3, and the
    // shadow lowers it by 40, which makes 37.
    EXPECT_NEAR(seen.box.minY(), said.minY() - 37, 4);
    EXPECT_EQ(seen.counts.rbegin()->first, 0xFF0000u) << "tinted";
}

TEST_F(LabelTest, ANewColourPaintsTheTextAsALabelMadeInIt) {
    // A face with an outline, a bitmap font whose outline follows the colour, and text shrunk to fit its area.
    using Make = std::function<Label*(const std::string&)>;
    const Make plain = [](const std::string& text) {
        Label* label = Label::create(text, fonts::kBodyBold, 50);
        label->enableOutline(colors::kBlue, 2);
        return label;
    };
    const Make bitmap = [](const std::string& text) {
        return Label::createWithBitmapFont("fonts/recharge_num.fnt", text);
    };
    const Make shrunk = [](const std::string& text) {
        Label* label = Label::create(text, fonts::kBody, 40);
        label->setOverflow(TextOverflow::Shrink);
        label->setArea({300, 60});
        return label;
    };
    for (const auto& [make, text] : {std::pair(plain, "Hg 城"), {bitmap, "1,200"}, {shrunk, "A long line, shrunk"}}) {
        // Laid out in the colour that it already has.
        Label* made = add(make(""), {320, 500});
        made->setTextColor(colors::kYellow);
        made->setString(text);
        const Ink expected = ink();
        const Size size = made->getContentSize();
        // Has to go before the second label is drawn at the same place, or both would be in one
        // picture.
        made->removeFromParent();

        Label* recoloured = add(make(text), {320, 500});
        // Drawing here makes sure that the text has been shown in its first colour, so the new
        // colour must replace what was already laid out. It also proves that the two colours give
        // different pictures.
        const Ink before = ink();
        recoloured->setTextColor(colors::kYellow);
        EXPECT_NE(before.counts, expected.counts) << text;
        EXPECT_EQ(ink().counts, expected.counts) << text;
        EXPECT_EQ(recoloured->getContentSize(), size) << text;
        recoloured->removeFromParent();
    }
}

TEST_F(LabelTest, IsDrawnPixelForPixelAtEveryScaleAndPosition) {
    Label* label = add(Label::create("HEH", fonts::kBody, 60), {100, 100});
    const auto expected = ink().counts;
    for (const auto& [window, node] : {std::pair(2.f, 1.f), {1.f, 3.f}, {0.6f, 1.f}, {0.5f, 4.f}}) {
        setWindowScale(window);
        // Keeps the glyphs at 60 pixels whatever the scales: for a window of 0.5 and a node scale
        // of 4 the font size is 30, and 30 * 4 * 0.5 = 60. The fractional position below must not
        // blur the edges, since that would add colours to the counts.
        label->setFontSize(60 / window / node);
        label->setScale(node);
        label->setPosition(300.3f, 400.7f);
        EXPECT_EQ(ink().counts, expected) << window << " x " << node;
    }
}

// Faces alternate, sizes run from 14 to 21, outlines from 0 to 2, and every fifth label is
// underlined. None of these differences may split the batch.
TEST_F(LabelTest, LabelsOfAllFacesShareOneDrawCall) {
    for (int i = 0; i < 40; ++i) {
        Label* label =
            add(Label::create("Farm 农场", i % 2 ? fonts::kTitle : fonts::kBody, 14 + i % 8), Vec2(300, 25 * i));
        label->enableOutline(colors::kBlue, i % 3);
        label->setUnderline(i % 5 == 0);
    }
    EXPECT_EQ(drawCalls(), 1);
}

TEST_F(LabelTest, ZoomingDoesNotFloodTheCacheAndAFullCacheRecovers) {
    GlyphCache* cache = GlyphCache::getInstance();
    Label* label = add(Label::create("The quick brown fox", fonts::kBody, 40), {320, 500});
    const auto before = ink().counts;
    director->setDrawsEveryTick(true);
    // Zooms from 2.5 down to 1. The last step has to restore the first scale, because the final
    // picture is compared with the one taken before the zoom.
    for (int frame = 60; frame >= 0; --frame) {
        label->setScale(1 + frame / 40.f);
        frames();
    }
    // Pages are strips of kPageRows rows, so this limits their joint height to the width of one
    // page side.
    EXPECT_LE(cache->getPageCount() * GlyphCache::kPageRows, GlyphCache::kPageSide) << "more than a square page";

    const FontFace* face = label->getLayout().glyphs[0].face;
    // Each size is a glyph of its own to the cache, so this fills page after page until there is
    // one more than kMostPages.
    for (float size = 900; cache->getPageCount() <= GlyphCache::kMostPages; ++size) {
        cache->get({face, label->getLayout().glyphs[0].index, size});
    }
    cache->trim();
    // Drawing comes before the page count: the trimmed cache has to fetch the visible glyphs
    // again, and they fit on one page.
    EXPECT_EQ(ink().counts, before);
    EXPECT_EQ(cache->getPageCount(), 1u);
}

/// A page of glyphs that no frame drew since a sweep, such as the one that a closed screen's large title filled, goes
/// with its glyphs; the text that stays is drawn as before, and the title as before when it shows again. Where the text
/// that is shown lies on several pages, they start afresh.
TEST_F(LabelTest, GlyphPagesThatNoFrameDrewSinceASweepGoAndTheirTextComesBackAsItWas) {
    GlyphCache* cache = GlyphCache::getInstance();
    PictureSweep* sweep = PictureSweep::getInstance();
    const auto drawnFrames = [&](int32_t count) {
        for (int32_t frame = 0; frame < count; ++frame) {
            director->drawScene();
            frames();
        }
    };
    // Asking for a glyph also draws it into the cache if it is not there yet. The loop below uses
    // that to fill pages, while the later calls rely on finding a glyph that is already kept.
    const auto pageOf = [cache](const Label* label, float size) {
        const Glyph& glyph = label->getLayout().glyphs[0];
        return cache->get({glyph.face, glyph.index, size}).page;
    };
    Label* body = add(Label::create("Hg 城", fonts::kBody, 40), {320, 800});
    const auto bodyAlone = ink().counts;
    ASSERT_EQ(cache->getPageCount(), 1u);
    EXPECT_EQ(pageOf(body, 40)->getPixelsHigh(), GlyphCache::kPageRows);
    // Large glyphs that nothing draws fill the text's page, and the title's go on the next.
    for (float size = 200; cache->getPageCount() == 1; ++size) pageOf(body, size);
    Label* title = add(Label::create("Q", fonts::kTitle, 100), {320, 300});
    const auto both = ink().counts;
    const size_t pages = cache->getPageCount();
    const Texture* titlePage = pageOf(title, 100);
    // An unchanged count shows that the size of 100 found the glyph the title had drawn. Otherwise
    // titlePage could be some other page and the checks below would prove nothing.
    ASSERT_EQ(cache->getPageCount(), pages) << "the title's glyph is not the one that it drew";
    ASSERT_NE(titlePage, pageOf(body, 40));
    // Tells later whether the texture still exists without touching the pointer, which may dangle
    // by then.
    const Lifeline titlePageLives = titlePage->lifeline();

    title->setVisible(false);
    sweep->sweepAfterFrame();
    drawnFrames(PictureSweep::kFramesKept);
    EXPECT_EQ(cache->getPageCount(), pages) << "within the sweep's frames";
    // The page must survive exactly kFramesKept frames after the sweep began and go with the next
    // one.
    drawnFrames(1);
    EXPECT_EQ(cache->getPageCount(), 1u);
    EXPECT_FALSE(titlePageLives.isAlive()) << "the hidden title's mesh holds its page";
    EXPECT_EQ(ink().counts, bodyAlone);

    title->setVisible(true);
    EXPECT_EQ(ink().counts, both);
    EXPECT_EQ(cache->getPageCount(), pages);
    // Both shown over a sweep, on pages that also hold what is no longer drawn: they come together on one.
    const uint32_t generation = cache->getGeneration();
    sweep->sweepAfterFrame();
    drawnFrames(PictureSweep::kFramesKept + 1);
    EXPECT_NE(cache->getGeneration(), generation);
    EXPECT_EQ(ink().counts, both);
    EXPECT_EQ(cache->getPageCount(), 1u);
}

TEST_F(LabelTest, TextIsDrawnAsBeforeOnceTheContextWasLost) {
    Label* label = add(Label::create("Hg 城", fonts::kBody, 40), {320, 500});
    const auto before = ink().counts;
    director->recreateRenderer();
    EXPECT_EQ(ink().counts, before);
    // New text after the first loss brings in new glyphs, so the second loss also covers glyphs
    // that were added to the recreated renderer.
    label->setString("Hg 城 more");
    const auto longer = ink().counts;
    EXPECT_NE(longer, before);
    director->recreateRenderer();
    EXPECT_EQ(ink().counts, longer);
}

/// The fonts hand back the memory that their files' pages take, and text is drawn from them as before.
TEST_F(LabelTest, TextIsDrawnAsBeforeOnceTheFontsHandedBackTheirPages) {
    // What the mappings of the font files hold in memory.
    const auto fontKilobytes = [] {
        std::ifstream maps("/proc/self/smaps");
        int64_t kilobytes = 0;
        bool isFont = false;
        for (std::string line; std::getline(maps, line);) {
            // A mapping starts with a line such as "7f00-7f10 r--p", whose dash comes before its
            // first space. The hex digit alone is not enough, as a field name such as
            // "AnonHugePages:" begins with one too.
            if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) &&
                line.find('-') < line.find(' ')) {
                isFont = line.ends_with(".ttf") || line.ends_with(".ttc") || line.ends_with(".otf");
            } else if (isFont && line.starts_with("Rss:")) {
                // The number is read after the blanks that follow "Rss:" and ends at the unit.
                kilobytes += std::stoll(line.substr(4));
            }
        }
        return kilobytes;
    };
    add(Label::create("Hg 城", fonts::kBody, 40), {320, 500});
    const auto before = ink().counts;
    // Without this, the zero after the release could simply mean that no font file was mapped.
    ASSERT_GT(fontKilobytes(), 0);
    FontLibrary::getInstance()->releasePages();
    EXPECT_EQ(fontKilobytes(), 0);
    director->recreateRenderer();  // every glyph is drawn again
    EXPECT_EQ(ink().counts, before);
    // Other characters in another face cannot come from glyphs already drawn, so the font files
    // have to be read again.
    add(Label::create("Qz 城市", fonts::kTitle, 30), {320, 300});
    EXPECT_NE(ink().counts, before);
    EXPECT_GT(fontKilobytes(), 0);
}

TEST_F(LabelTest, BitmapFontUsesItsFaceWhenScaledOrLackingAGlyph) {
    Label* label = add(Label::createWithBitmapFont("fonts/recharge_num.fnt", "1,200"), {300, 500});
    Ink pictures = ink();
    EXPECT_GT(pictures.counts[0xF7DE96], 100);
    EXPECT_GT(pictures.counts[0x3A2408], 100);
    // At its own size the font draws from its pictures alone, so the glyph cache stays empty until
    // the label is scaled.
    EXPECT_EQ(GlyphCache::getInstance()->getPageCount(), 0u);

    label->setScale(2);
    Ink scaled = ink();
    EXPECT_EQ(GlyphCache::getInstance()->getPageCount(), 1u);
    EXPECT_NEAR(scaled.box.size.width, 2 * pictures.box.size.width, 5);
    // Twice the scale gives four times the area, and blended edge pixels, which have other
    // colours, take up a smaller share of it. The exact colour therefore grows by more than four.
    EXPECT_GT(scaled.counts[0x3A2408], 4 * pictures.counts[0x3A2408]);

    label->setScale(1);
    label->setString("Gold");
    EXPECT_GT(ink().counts[0xF7DE96], 100);
}

TEST_F(LabelTest, BitmapFontWithoutAFaceScalesItsPicturesAndADamagedOneIsAFault) {
    BitmapFont font{.size = 10, .page = "blocks.png"};
    font.glyphs['x'] = {{0, 0, 8, 8}, {0, 8}, 10};
    const std::string text = font.serialize();
    writePicture("blocks.png", Image(8, 8, colors::kGreen));
    folder.write("blocks.fnt", text);
    Label* label = add(Label::create("xx", "blocks.fnt", 20), {100, 100});
    // Size 20 doubles a font of size 10, so two advances of 10 make 40. Centred on x = 100, the
    // pictures cover 80 to 96 and 100 to 116, which puts 108 in the second one and 98 in the gap
    // between them.
    EXPECT_EQ(label->getContentSize().width, 40);
    EXPECT_THAT(pixel(108, 100), looksLike(colors::kGreen));
    EXPECT_THAT(pixel(98, 100), looksLike(colors::kBlack));

    // Every cut that lacks at least two characters must be refused. The text without just its last
    // character is not tried.
    for (size_t length = 0; length + 1 < text.size(); ++length) EXPECT_FALSE(BitmapFont::parse(text.substr(0, length)));
    folder.write("cut.fnt", text.substr(0, text.size() / 2));
    // A damaged font falls back to the same layout as a label that names no font.
    EXPECT_EQ(Label::create("xx", "cut.fnt")->getContentSize(), Label::create("xx")->getContentSize());
    expectFault("cut.fnt");
}

TEST_F(LabelTest, SpecimenCoversTheSameBoxAtEveryWindowScale) {
    float top = 1120;
    const auto put = [&](Label* label) {
        label->setAnchorPoint(anchors::kTopLeft);
        label->setArea({608, 0});
        // The label is placed at the current top, and the next one starts 10 below its bottom
        // edge. An area height of 0 leaves the height to the wrapped text.
        top -= add(label, {16, top})->getContentSize().height + 10;
        return label;
    };
    put(Label::create("Headquarters, level 12", fonts::kTitle, 32))->setTextColor(Color::hex(0xF7DE96));
    put(
        Label::create("Farms grow food for your troops. Upgrade them to gather 1,250 more every hour, and keep a "
                      "warehouse ready for the harvest.",
                      "Thonburi", 18));
    put(Label::create("农场为你的军队生产粮食。升级农场可以提高每小时的产量，也别忘了建造仓库。城を守れ！ 성을 지켜라",
                      "宋体", 22));
    put(Label::create("Привет, façade: مرحبا بالعالم 120 שלום"))->setAlignment(TextAlign::Right);
    put(Label::create("Outlined text 描边", fonts::kBodyBold, 26))->enableOutline(Color::hex(0xB03020), 2);
    put(Label::create("A shadow falls", fonts::kTitle, 26))->enableShadow(Color::hex(0x3A77BC));
    for (const char* font : {"font_arial", "font_times", "Arial_Bold_Border", "recharge_num"}) {
        put(Label::createWithBitmapFont(std::string("fonts/") + font + ".fnt", "Bitmap figures +12,345.60%"));
    }
    // The height is measured while this label is still empty, since its spans are set afterwards.
    // It has to stay last, or the next label would lie over it.
    put(Label::create())
        ->setSpans(parseMarkup("<font color='#e1ce4e'>You beat <font size='30' color='#ffffff'><b>87%</b>"
                               "</font> of all lords</font>, <i>slowly</i>, <u>at X:12 Y:40</u>, and paid "
                               "<del>500</del> 250 gold for the help.",
                               {}));

    const Rect box = ink().box;
    for (const auto& [scale, name] : {std::pair(0.6f, "text-0.6"), {1.f, "text-1"}, {2.f, "text-2"}}) {
        setWindowScale(scale);
        savePicture(name);
        // Dividing by the scale brings the ink back to the size at scale 1: 365 pixels at 0.6
        // stand for about 608.
        EXPECT_LT((ink().box.size.toVec2() / scale).distance(box.size.toVec2()), 4) << name;
    }
}

}  // namespace
}  // namespace engine
