/*
 * Checks how a label turns a string into placed glyphs: which face is found, where lines break, in
 * what order characters stand and what happens when the area is too small. The helpers build a
 * label, give it a format and read its layout back as one string per line, so that expectations
 * can be written as text. Widths are measured from sample strings rather than written as numbers,
 * which ties the cases to the font's real advances. The last tests leave the layout and check the
 * UTF-8 decoder and the markup parser.
 */
#include "Engine/Text/TextLayout.h"

#include "Engine/Text/Label.h"
#include "Engine/Text/Markup.h"
#include "Engine/Text/Utf8.h"
#include "Tests/Support/EngineTest.h"

namespace engine {
namespace {

using testing::ElementsAre;
using Lines = std::vector<std::string>;

/// None of these tests has a surface.
class TextLayoutTest : public test::EngineTest {
protected:
    static float widthOf(const std::string& text) { return Label::create(text)->getContentSize().width; }

    static Label* laidOut(const std::string& text, const TextFormat& format) {
        Label* label = Label::create(text);
        label->setFormat(format);
        return label;
    }

    /// The characters of each line from left to right.
    static Lines linesOf(const Label* label) {
        // The ellipsis is appended because a cell that shows it carries an index one past the end
        // of the string. Any index beyond that makes `at` throw, which fails the test.
        const std::u32string text = utf8::decode(label->getString()) + U"…";
        Lines lines;
        for (const TextLayout::Line& line : label->getLayout().lines) {
            std::u32string shown;
            for (const TextLayout::Cell& cell : line.cells) shown += text.at(cell.textIndex);
            lines.push_back(utf8::encode(shown));
        }
        return lines;
    }
};

TEST_F(TextLayoutTest, EveryNameAndCharacterFindsAFace) {
    // The last two rows hold on to a name seen above and change the character, so the face is
    // chosen by character as well as by name.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Arial", "a", "Lato Regular"},
        {"Thonburi", "a", "Lato Regular"},
        {"宋体", "a", "Lato Regular"},
        {"Thonburi-Bold", "a", "Lato Bold"},
        {"Times New Roman", "a", "Vollkorn Bold"},
        {fonts::kTitle, "a", "Vollkorn Bold"},
        {fonts::kTitle, "城", "WenQuanYi Micro Hei Regular"},
        {"Arial", "ش", "DejaVu Sans Book"},
    };
    for (const auto& [name, text, face] : cases) {
        const Glyph glyph = Label::create(text, name)->getLayout().glyphs.at(0);
        EXPECT_EQ(glyph.face->getName(), face) << name;
        // Glyph 0 is the one a font draws for a character it lacks.
        EXPECT_NE(glyph.index, 0u) << name;
    }
}

TEST_F(TextLayoutTest, BreaksLines) {
    // `widest` is a string that must just fit. With room for six zeros, "0 000000" breaks at its
    // space, or after "0 0000" when words may be split. The space at a break belongs to neither
    // line, and a closing "。" may not begin one, so it takes 场 along with it.
    const struct {
        const char* text;
        const char* widest;
        bool withoutSpaces;
        Lines lines;
    } cases[] = {
        {"one two three", "one two", false, {"one two", "three"}},
        {"a\n\nb\n", "wide", false, {"a", "", "b", ""}},
        {"0000000", "000", false, {"000", "000", "0"}},
        {"0 000000", "000000", false, {"0", "000000"}},
        {"0 000000", "000000", true, {"0 0000", "00"}},
        {"0000 000", "000000", true, {"0000", "000"}},
        {"建造农场升级", "建造农场", false, {"建造农场", "升级"}},
        {"建造农场。好", "建造农场", false, {"建造农", "场。好"}},
    };
    for (const auto& each : cases) {
        const Label* label =
            laidOut(each.text, {.area = {widthOf(each.widest), 0}, .breakWithoutSpaces = each.withoutSpaces});
        EXPECT_EQ(linesOf(label), each.lines);
        // The area's height of 0 leaves the height free, so it grows by 24 a line: "a\n\nb\n" has
        // four lines, the empty ones included, and is 96 high.
        EXPECT_EQ(label->getContentSize().height, 24 * each.lines.size());
        EXPECT_FALSE(label->isCutOff());
    }
}

TEST_F(TextLayoutTest, ShapesAndOrdersRightToLeftRuns) {
    // The lines are read from left to right as displayed. The two Hebrew words change sides around
    // the number, whose digits keep their own order.
    EXPECT_THAT(linesOf(Label::create("ab אבג 1,200 דה cd")), ElementsAre("ab הד 1,200 גבא cd"));
    // Here the first letter is Hebrew, so the whole line runs from the right and the closing mark
    // ends up at the far left.
    EXPECT_THAT(linesOf(Label::create("אב cd!")), ElementsAre("!cd בא"));
    // The middle one of three joined letters needs another glyph than the same letter alone.
    EXPECT_NE(Label::create("ببب")->getLayout().glyphs.at(1).index, Label::create("ب")->getLayout().glyphs.at(0).index);
    // Both strings have three of each letter, but the first has five places where an A meets a V
    // and the second only one.
    EXPECT_LT(widthOf("AVAVAV"), widthOf("AAAVVV")) << "kerning";
}

TEST_F(TextLayoutTest, AlignsInItsArea) {
    const Label* label = laidOut("HI", {{200, 100}, TextAlign::Right, TextVerticalAlign::Center});
    EXPECT_EQ(label->getContentSize(), Size(200, 100));
    EXPECT_EQ(label->getRenderedSize(), Size(widthOf("HI"), 24));
    // The ink may stop a little short of the edge at 200, because a glyph has some blank space
    // beside it.
    EXPECT_NEAR(label->getInkBounds().maxX(), 198, 2);
    EXPECT_NEAR(label->getInkBounds().center().y, 50, 1);
    EXPECT_TRUE(Label::create("  ")->getInkBounds().isEmpty());
    EXPECT_EQ(Label::create("")->getContentSize(), Size());
}

TEST_F(TextLayoutTest, TextThatIsTooLargeIsCutOrShrunk) {
    const Size area(widthOf("one two") + 4, 24);
    const Label* clipped = laidOut("one two three", {.area = area});
    EXPECT_THAT(linesOf(clipped), ElementsAre("one two"));
    EXPECT_TRUE(clipped->isCutOff());
    // The rendered size still counts the line that was clipped away: two lines of 24.
    EXPECT_EQ(clipped->getRenderedSize().height, 48);

    for (const bool wrap : {true, false}) {
        const Label* shortened =
            laidOut("one two three", {.area = area, .overflow = TextOverflow::Ellipsis, .wrap = wrap});
        // The 4 units to spare are too few for the ellipsis after "one two", so the "o" has to go.
        EXPECT_THAT(linesOf(shortened), ElementsAre("one tw…"));
        EXPECT_LE(shortened->getInkBounds().maxX(), area.width);
        EXPECT_TRUE(shortened->isCutOff());

        const Label* shrunk = laidOut("one two six", {.area = area, .overflow = TextOverflow::Shrink, .wrap = wrap});
        EXPECT_THAT(linesOf(shrunk), ElementsAre("one two six"));
        EXPECT_FALSE(shrunk->isCutOff());
        EXPECT_LE(shrunk->getInkBounds().maxX(), area.width);
    }
    // Shrinking has a lower limit; text that does not fit even there is still reported as cut.
    EXPECT_TRUE(laidOut(std::string(80, 'w'), {.area = area, .overflow = TextOverflow::Shrink})->isCutOff());

    // A word too long for the width at any size is broken at the full size, as long as the lines fit the height.
    const std::string word(150, 'w');
    const TextFormat tall{.area = {area.width, 2000}, .overflow = TextOverflow::Shrink, .wrap = true};
    const Label* broken = laidOut(word, tall);
    EXPECT_FALSE(broken->isCutOff());
    EXPECT_GT(broken->getLayout().lines.size(), 10U);
    EXPECT_LE(broken->getInkBounds().maxX(), area.width);
    // A line as high as that of an unformatted "w" shows that the size was not reduced.
    EXPECT_EQ(broken->getLayout().lines.front().box.size.height,
              laidOut("w", {})->getLayout().lines[0].box.size.height);
    // A word that a smaller size lets fit is still shrunk rather than broken.
    const Label* fitted = laidOut(
        "one twothreefour", {.area = {widthOf("one twothre"), 2000}, .overflow = TextOverflow::Shrink, .wrap = true});
    EXPECT_EQ(linesOf(fitted).back(), "twothreefour");
}

TEST_F(TextLayoutTest, FirstLineWithEllipsis) {
    const Label* label = Label::create();
    EXPECT_EQ(label->getFirstLineWithEllipsis("short", widthOf("short")), "short");
    // The width of 500 is ample; the dots stand for the second line that was dropped.
    EXPECT_EQ(label->getFirstLineWithEllipsis("first\nsecond", 500), "first...");
    EXPECT_EQ(label->getFirstLineWithEllipsis("建造农场升级", widthOf("建造农...")), "建造农...");
    EXPECT_EQ(label->getFirstLineWithEllipsis("0000000000", widthOf("000000"), "", 40), "000");
    // The dots are returned even when they are wider than the width allowed.
    EXPECT_EQ(label->getFirstLineWithEllipsis("text", 1), "...");
}

TEST_F(TextLayoutTest, MalformedTextIsReplaced) {
    EXPECT_EQ(utf8::encode(utf8::decode("aé城😀")), "aé城😀");
    // Each bad byte becomes one replacement character: two for the overlong C0 80, two for a
    // three-byte sequence that lacks its last byte.
    EXPECT_EQ(utf8::decode("a\xC0\x80\xE5\x9F"), U"a\uFFFD\uFFFD\uFFFD\uFFFD");
    // These bytes would encode a surrogate, which UTF-8 does not permit.
    EXPECT_EQ(utf8::decode("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(widthOf("a\r"), widthOf("a"));
}

TEST_F(TextLayoutTest, MarkupNestsAndShowsWhatIsNoTag) {
    // "<3", the lone "&" and the unmatched "</i>" stay as text, while the entities are decoded and
    // `<br/>` becomes a line break. Neighbouring text of one style is joined, which leaves four
    // spans.
    const auto spans = parseMarkup("<font size='24' color='#e1ce4e'>a<b>b</b> <3 &lt;&#x41;& </i><br/></font>c", {});
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_EQ(spans[0].style, (TextStyle{fonts::kBody, 24, Color::hex(0xE1CE4E)}));
    EXPECT_EQ(spans[1], (TextSpan{"b", with(spans[0].style, &TextStyle::bold, true)}));
    EXPECT_EQ(spans[2], (TextSpan{" <3 <A& </i>\n", spans[0].style}));
    EXPECT_EQ(spans[3], (TextSpan{"c", {}}));
    // The size is held to 128, the path given as a face is not taken over, and the unclosed tag
    // still styles what follows it.
    EXPECT_EQ(parseMarkup("<font size='99999' face='/etc/x.fnt'>x", {}).at(0).style, (TextStyle{fonts::kBody, 128}));
}

}  // namespace
}  // namespace engine
