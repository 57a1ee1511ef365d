/*
 * Checks the widgets that show or take text: plain and rich text, edit boxes and text fields. The
 * display tests compare sizes, strings and single pixels after a change of area, colour, font
 * table or text bound. The input tests open a box by a tap or a call, send characters and keys to
 * whichever input has the focus, and compare the recorded events in order. A shared recorder is
 * the delegate of the boxes, so one list shows how callbacks of different boxes follow each other.
 */
#include "Engine/Files/FileUtils.h"
#include "Engine/Text/TextBound.h"
#include "Engine/Text/TextLayout.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/RichText.h"
#include "Engine/Widgets/TextField.h"
#include "Tests/Support/SceneTest.h"

namespace engine {
namespace {

using test::looksLike;
using testing::ElementsAre;

// Takes three lines of 24 at a width of 200, which is where the heights of 72 come from.
constexpr char kLong[] = "Farms grow food for your troops, and more at every level.";

// Keeps callbacks in the order they arrive. The text "remove" makes it take the box out of the
// scene while the box is still reporting the change.
struct Recorder : Tracked, EditBoxDelegate {
    void editBoxEditingDidBegin(EditBox*) override { events.push_back("begin"); }
    void editBoxTextChanged(EditBox* box, const std::string& text) override {
        events.push_back(text);
        if (text == "remove") box->removeFromParent();
    }
    void editBoxReturn(EditBox*) override { events.push_back("return"); }
    void editBoxEditingDidEnd(EditBox*) override { events.push_back("end"); }

    std::vector<std::string> events;
};

class TextWidgetsTest : public test::SceneTest {
protected:
    // The position is the box's centre, so by default it covers 200 to 400 across and 478 to 522
    // up; the pixel checks rely on this.
    EditBox* addBox(Size size = {200, 44}, Vec2 position = {300, 500}) {
        EditBox* box = add(EditBox::create(size), position);
        box->setDelegate(&heard);
        return box;
    }

    Recorder heard;
};

TEST_F(TextWidgetsTest, TextFollowsItsStringItsAreaOrItsBox) {
    Text* text = add(Text::create(kLong));
    EXPECT_EQ(text->getContentSize(), text->getRenderedSize());
    text->setTextAreaSize({200, 0});
    EXPECT_EQ(text->getContentSize(), Size(200, 72));
    // Measuring uses the text's current area, so the same string gives the same wrapped size, and
    // an empty one gives none.
    EXPECT_THAT(text->measure(std::vector<std::string>{kLong, ""}), ElementsAre(text->getRenderedSize(), Size()));

    text->setContentSize({300, 24});
    EXPECT_EQ(text->getLabel()->getLineCount(), 2) << "the height is still free";
    text->setTextAreaSize({200, 24});
    EXPECT_EQ(text->getContentSize(), Size(200, 24));
    EXPECT_TRUE(text->getLabel()->isCutOff());
}

// Past the bound, a label keeps what the bound's cut keeps, however its text is set, each span in its own style.
TEST_F(TextWidgetsTest, ATextPastTheBoundIsLaidOutAsTheBoundCutsItInEveryWayOfSettingIt) {
    // The mark "~" makes the cut visible: past 5 characters "Farms grow food" becomes "Farms~",
    // while "Farm" is left alone.
    setTextBound({5, [](std::string_view text, size_t most) { return std::string(text.substr(0, most)) + "~"; }});
    Text* plain = add(Text::create("Farms grow food"));
    EXPECT_EQ(plain->getString(), "Farms~");
    plain->setString("Farm");
    EXPECT_EQ(plain->getString(), "Farm");
    EXPECT_EQ(plain->getRenderedSize(), plain->getLabel()->measure("Farm"));
    EXPECT_EQ(plain->getLabel()->measure("Farms grow food"), plain->getLabel()->measure("Farms~"));
    // The limit falls inside the second span here and exactly at the end of the first in the next
    // markup; both must give the same string.
    RichText* rich = add(RichText::create("<b>Far</b>ms grow"));
    EXPECT_EQ(rich->getString(), "Farms~");
    rich->setMarkup("<b>Farms</b> grow");
    EXPECT_EQ(rich->getString(), "Farms~");
    rich->setMarkup("<b>Fa</b><i>rm</i>");
    EXPECT_EQ(rich->getString(), "Farm");
    // The bound applies to all text, so it is lifted again before the test ends. The label has to
    // be set anew to show the whole string.
    setTextBound({});
    plain->setString("Farms grow food");
    EXPECT_EQ(plain->getString(), "Farms grow food");
}

TEST_F(TextWidgetsTest, FontTablesGiveTheSameTypeInEveryLanguage) {
    FileUtils::getInstance()->addSearchPath(test::programFolder() / "../content/app");
    // One name leads to two fonts: "en" is listed as a bitmap font language and gets the .fnt,
    // "de" is not and gets the system font. The table gives the .fnt a size of 30, which the
    // German text has to pass itself to come out equally large.
    fontTables() = {.bmFontNames = {{"Title.ttf", "fonts/font_times.fnt"}},
                    .bmFontLanguages = {{"en", "en"}},
                    .bmFontSizes = {{"fonts/font_times.fnt", 30}},
                    .systemFontNames = {{"Title.ttf", "Times New Roman"}}};
    Text::setCurrentLanguageCode("en");
    const Text* english = Text::create("Castle", "Title.ttf");
    Text::setCurrentLanguageCode("de");
    const Text* german = Text::create("Castle", "Title.ttf", 30);
    EXPECT_EQ(english->getLabel()->getFontName(), "fonts/font_times.fnt");
    EXPECT_EQ(german->getLabel()->getFontName(), "Times New Roman");
    EXPECT_EQ(english->getContentSize(), german->getContentSize());
    // Even the bitmap font's name is drawn with the outline face that "Times New Roman" leads to.
    EXPECT_EQ(english->getLabel()->getLayout().glyphs[0].face->getName(), "Vollkorn Bold");
}

TEST_F(TextWidgetsTest, AColourReplacesTheTextColourAndClonesLookTheSame) {
    Text* text = add(Text::create("I", fonts::kBodyBold, 100), {100, 100});
    text->setTextColor(colors::kRed);
    text->setColor(colors::kGreen);
    auto* copy = add(static_cast<Text*>(text->clone()), {200, 100});
    // White lets the text colour through again, so the original turns red while the copy keeps the
    // green it had when it was cloned.
    text->setColor(colors::kWhite);
    EXPECT_THAT(pixel(100, 100), looksLike(colors::kRed));
    EXPECT_THAT(pixel(200, 100), looksLike(colors::kGreen));
    EXPECT_EQ(copy->getContentSize(), text->getContentSize());
}

TEST_F(TextWidgetsTest, RichTextMixesStylesAndClones) {
    RichText* rich = RichText::create("<font size='100' color='#ff0000'><b>I</b><br/></font><b>I</b>");
    // Reaches only the second "I", as the first has a size of its own in the markup.
    rich->setFontSize(50);
    rich->setContentSize({450, 10});
    rich->setAlignment(TextAlign::Center);
    // Only the clone is put into the scene, so the pixels below can come from nothing else.
    auto* copy = add(dynamic_cast<RichText*>(rich->clone()), {320, 505});
    EXPECT_EQ(copy->getString(), "I\nI");
    // The line heights follow the sizes of 100 and 50: 120 + 60.
    EXPECT_EQ(copy->getRenderedSize().height, 180);
    EXPECT_THAT(pixel(320, 450), looksLike(colors::kRed));
    EXPECT_THAT(pixel(320, 360), looksLike(colors::kWhite));
}

TEST_F(TextWidgetsTest, EditBoxIsTypedIntoAtItsCaret) {
    EditBox* box = addBox();
    box->setMaxLength(4);
    box->setPlaceholder("Name");
    box->setOnKeyboardWillShow([&](const KeyboardInfo&) { heard.events.push_back("show"); });
    box->setOnKeyboardWillHide([&](const KeyboardInfo&) { heard.events.push_back("hide"); });
    // Nothing has the focus yet, so this text must go nowhere and the placeholder stays.
    type("unheard");
    EXPECT_EQ(box->getLabel()->getString(), "Name");

    tap({300, 500});
    // Three characters but five bytes: the maximum of 4 counts characters.
    type("a城c");
    press(Key::Left);
    press(Key::Backspace);
    // The caret stands between "a" and "c" and there is room for two more, so "ö" is dropped.
    type("éüö");
    // A tap near the left edge puts the caret before the first character, which Delete then
    // removes.
    tap({205, 500});
    press(Key::Delete);
    press(Key::Enter);
    type("unheard");
    EXPECT_THAT(heard.events, ElementsAre("show", "begin", "a城c", "ac", "aéüc", "éüc", "return", "end", "hide"));
}

TEST_F(TextWidgetsTest, EditBoxModes) {
    EditBox* number = addBox();
    number->setInputMode(EditBox::InputMode::Numeric);
    number->setInputFlag(EditBox::InputFlag::Password);
    auto* copy = add(dynamic_cast<EditBox*>(number->clone()));
    copy->openKeyboard();
    // The clone has taken over the numeric mode, which drops "a" and "-", and the password flag,
    // which changes what the label shows but not the text.
    type("1a-2");
    EXPECT_EQ(copy->getText(), "12");
    EXPECT_EQ(copy->getLabel()->getString(), "••");

    // At a height of 100 the box takes several lines, so Enter adds a break instead of ending the
    // editing. Up then keeps the column, and "-" lands after the first "a".
    EditBox* letter = addBox({200, 100});
    letter->openKeyboard();
    EXPECT_FALSE(copy->isEditing());
    type("ab");
    press(Key::Enter);
    type("a");
    press(Key::Up);
    type("-");
    EXPECT_EQ(letter->getText(), "a-b\na");
}

TEST_F(TextWidgetsTest, LongTextScrollsToTheCaretWithinTheBox) {
    EditBox* box = addBox();
    box->setTextColor(colors::kGreen);
    box->openKeyboard();
    // Sixty letters are far wider than the box, so the text has to move left to keep the caret in
    // view. The final space leaves the caret's surroundings empty, so that the pixel turns black
    // when it blinks off.
    type(std::string(60, 'H') + " ");
    EXPECT_THAT(pixel(393, 500), looksLike(colors::kGreen)) << "the caret";
    seconds(0.6f);
    EXPECT_THAT(pixel(393, 500), looksLike(colors::kBlack)) << "it blinks";
    const Image image = picture();
    // Nothing of the text left of the box, nor over the focus frame on its left edge.
    for (int x = 100; x < 205; ++x) {
        const bool frame = x >= 200 && x < 202;
        // The image counts its rows from the top and the scene from the bottom, hence 1136 - 500.
        EXPECT_THAT(image.getPixel(x, 1136 - 500), looksLike(frame ? colors::kGreen : colors::kBlack)) << x;
    }
    press(Key::Home);
    // At the start of the text the label is back at its inset of 6.
    EXPECT_EQ(box->getLabel()->getPositionX(), 6);
}

TEST_F(TextWidgetsTest, TheBoxThatIsEditedIsFramedInItsTextsColourEvenWhileItsCaretBlinksOff) {
    EditBox* box = addBox();
    box->setTextColor(colors::kGreen);
    EXPECT_THAT(pixel(300, 479), looksLike(colors::kBlack)) << "no frame before the editing";
    box->openKeyboard();
    // One point on each side of the box, a pixel or so inside its edges.
    for (const auto& [x, y] : {std::pair{300, 479}, {300, 521}, {201, 500}, {399, 500}}) {
        EXPECT_THAT(pixel(x, y), looksLike(colors::kGreen)) << x << "," << y;
    }
    seconds(0.6f);
    EXPECT_THAT(pixel(300, 479), looksLike(colors::kGreen)) << "it does not blink";
    EXPECT_THAT(pixel(300, 500), looksLike(colors::kBlack)) << "within it, nothing";
    press(Key::Back);
    EXPECT_THAT(pixel(300, 479), looksLike(colors::kBlack)) << "given up, the box is plain again";
}

TEST_F(TextWidgetsTest, EditingEndsWithoutReturnWhenAbandonedAndSurvivesItsOwners) {
    addBox()->openKeyboard();
    press(Key::Back);
    addBox()->openKeyboard();
    // Hiding the focused box ends its editing just as Back does.
    TextInput::getFocused()->setVisible(false);
    addBox()->openKeyboard();
    type("remove");
    EXPECT_EQ(TextInput::getFocused(), nullptr);
    // No "return" appears, since Enter was not pressed, and the box removed from inside its own
    // callback reports no "end" either.
    EXPECT_THAT(heard.events, ElementsAre("begin", "end", "begin", "end", "begin", "remove"));

    EditBox* orphan = addBox();
    // The recorder is destroyed at the end of this statement, so the box is opened and typed into
    // after its delegate has gone.
    orphan->setDelegate(std::make_unique<Recorder>().get());
    orphan->openKeyboard();
    type("x");
    EXPECT_EQ(orphan->getText(), "x");
}

TEST_F(TextWidgetsTest, TextFieldWrapsReportsAndEndsOnATouchOutsideItsContainer) {
    using enum TextField::EventType;
    std::vector<TextField::EventType> events;
    TextField* field = add(TextField::create(), {300, 500});
    Widget* panel = add(Widget::create(), {300, 500});
    // The container reaches from 0 to 600, well beyond the field's 200 to 400.
    panel->setContentSize({600, 100});
    field->setContentSize({200, 44});
    field->setContainer(panel);
    field->setEventCallback([&](TextField*, TextField::EventType type) { events.push_back(type); });

    tap({300, 500});
    type(kLong);
    // Outside the field but inside its container, so the editing goes on and the Backspace is
    // still heard; the tap at a height of 900 ends it.
    tap({550, 500});
    press(Key::Backspace);
    tap({300, 900});
    EXPECT_THAT(events, ElementsAre(Attached, Inserted, DeletedBackward, Detached));
    // The wrapped text may be taller than the field's own 44.
    EXPECT_EQ(field->getRenderedSize().height, 72);
}

}  // namespace
}  // namespace engine
