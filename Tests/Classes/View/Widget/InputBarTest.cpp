/*
 * Drives two keyboard input bars and a search widget by typing, tapping and sending keyboard
 * notifications, then checks the texts and callbacks that result. The fixture installs a recording
 * host input before any widget is built, so calls such as closeKeyboard can be read back with
 * take(). Controls are found by layout name under a bar's first widget child, and the edit box by
 * a walk through the node tree. Callbacks append to vectors, which shows both what was reported
 * and what was not.
 */
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Notify.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/HeadLineTextInputWidget.h"
#include "Classes/View/Widget/Keyboard.h"
#include "Classes/View/Widget/NumTextInputWidget.h"
#include "Classes/View/Widget/SearchWidget.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Classes/View/ViewTest.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"
#include "Tests/Classes/View/Widget/InputRecorder.h"

namespace {

using engine::Vec2;

Vec2 boxMiddleOf(const engine::Widget* widget) {
    const engine::Rect box = widget->getWorldBoundingBox();
    return box.center();
}

/// The first edit box under a node.
engine::EditBox* editBoxIn(engine::Node* node) {
    // Tests the node itself first, then goes depth first through its children. The node must not
    // be null; a tree without an edit box gives null.
    if (auto* box = dynamic_cast<engine::EditBox*>(node)) return box;
    for (engine::Node* child : node->getChildren()) {
        if (engine::EditBox* box = editBoxIn(child)) return box;
    }
    return nullptr;
}

class InputBarTest : public test::ViewTest {
protected:
    // The recorder is installed in the initializer list, so it is in place before a derived
    // fixture's constructor creates its bar. Platform owns it; input is only a reference.
    InputBarTest() : input(test::InputRecorder::install()) {
        LanguageConfig::getInstance()->loadText("B100034=Cancel\n", true);
    }

    template <class Bar>
    bool clickOn(Bar* bar, const std::string& name) {
        // The Ref keeps the touch alive while onClick works with the bare pointer. The named
        // widget must exist, since its box is read without a check.
        const engine::Ref<engine::Touch> touch =
            engine::makeRef<engine::Touch>(boxMiddleOf(ui_get_child_widget(root(bar), name)));
        return bar->onClick(touch.get());
    }
    static engine::Widget* root(engine::Node* bar) {
        for (engine::Node* child : bar->getChildren()) {
            if (auto* widget = dynamic_cast<engine::Widget*>(child)) return widget;
        }
        return nullptr;
    }

    test::InputRecorder& input;
};

class HeadLineBarTest : public InputBarTest {
protected:
    // The lookups may yield null here; the first test asserts box and counter. The bar starts
    // hidden so that the keyboard test can see it appear.
    HeadLineBarTest() {
        bar = add(HeadLineTextInputWidget::create());
        bar->setVisible(false);
        bar->onCompleteEdit = [this](const std::string& text) { completed.push_back(text); };
        box = editBoxIn(bar);
        counter = ui_get_child_text(root(bar), "Label_4");
    }

    HeadLineTextInputWidget* bar = nullptr;
    engine::EditBox* box = nullptr;
    engine::Text* counter = nullptr;
    std::vector<std::string> completed;
};

TEST_F(HeadLineBarTest, CountsCharactersAndCutsTheTextToTheMost) {
    ASSERT_TRUE(box);
    ASSERT_TRUE(counter);
    EXPECT_EQ(box->getInputMode(), engine::EditBox::InputMode::SingleLine);
    EXPECT_FALSE(ui_is_visible(root(bar), "Image_9"));
    EXPECT_EQ(ui_get_child_button(root(bar), "Button_8")->getTitleText(), "Cancel");

    // 21 letters against a limit of 20: the last one is dropped, and the counter reads the text
    // after the cut.
    bar->openInput(std::string(21, 'a'), 20);
    EXPECT_TRUE(box->isEditing());
    EXPECT_EQ(bar->getText(), std::string(20, 'a'));
    EXPECT_EQ(counter->getString(), "20/20");
    EXPECT_EQ(box->getMaxLength(), 20);

    // Two- and three-byte characters count once.
    bar->openInput("é€a", 20);
    // The text is six bytes long in UTF-8 (2 + 3 + 1), so a count of bytes would show 6/20.
    EXPECT_EQ(counter->getString(), "3/20");
    type("ü");
    EXPECT_EQ(counter->getString(), "4/20");
    // The limit of 2 keeps four bytes; cutting at two bytes would leave a single character.
    bar->openInput("ééé", 2);
    EXPECT_EQ(bar->getText(), "éé");
    EXPECT_EQ(counter->getString(), "2/2");
}

TEST_F(HeadLineBarTest, TheTextGoesToTheOwnerUnlessCancelledOrBlank) {
    bar->openInput("Old", 20);
    type(" news");
    box->closeKeyboard();
    EXPECT_EQ(completed, std::vector<std::string>{"Old news"});
    EXPECT_EQ(input.take(), std::vector<std::string>{"closeKeyboard"});

    // Spaces alone count as blank: Enter ends the edit, but the owner hears nothing and completed
    // stays at one entry.
    bar->openInput("   ", 20);
    press(engine::Key::Enter);
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(completed.size(), 1U);

    bar->openInput("Changed my mind", 20);
    bar->setVisible(true);
    EXPECT_TRUE(clickOn(bar, "Button_8"));
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(completed.size(), 1U);
    // This covers everything since the last take(), the blank Enter included: between the two
    // endings the host is asked to close once.
    EXPECT_EQ(input.take(), std::vector<std::string>{"closeKeyboard"});

    // The cross empties the box; the next edit commits again.
    bar->openInput("Typo", 20);
    // Image_9 starts hidden, as the first test checks, so it is shown by hand before the tap.
    ui_get_child_widget(root(bar), "Image_9")->setVisible(true);
    EXPECT_TRUE(clickOn(bar, "Image_9"));
    EXPECT_EQ(bar->getText(), "");
    EXPECT_EQ(counter->getString(), "0/20");
    // Clearing does not end the edit, so typing goes on without another openInput, and "Typo"
    // never reaches the owner.
    type("Fixed");
    box->closeKeyboard();
    EXPECT_EQ(completed, (std::vector<std::string>{"Old news", "Fixed"}));
}

TEST_F(HeadLineBarTest, RidesOnTheKeyboard) {
    // This notification lacks screen_width and leaves the bar hidden; the next one is complete and
    // shows it.
    notify(note::kUiKeyboardDidShow, {{"height", 720}, {"screen_height", 1920}});
    EXPECT_FALSE(bar->isVisible());
    notify(note::kUiKeyboardDidShow, {{"height", 720}, {"screen_height", 1920}, {"screen_width", 1080}});
    EXPECT_TRUE(bar->isVisible());
    // The height of 720 is rescaled before it becomes the bar's position; the result is a
    // fraction, hence the tolerance.
    EXPECT_NEAR(bar->getPosition().y, 426.67, 0.01);
    EXPECT_TRUE(isKeyboardBarShown());
    notify(note::kUiKeyboardDidHide);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(bar->getPosition().y, 0);
    EXPECT_FALSE(isKeyboardBarShown());
}

TEST(TypedNumberTest, ReadsTheDisplayBack) {
    EXPECT_EQ(readTypedNumber(""), 0);
    EXPECT_EQ(readTypedNumber("1,234"), 1234);
    EXPECT_EQ(readTypedNumber("-15"), -15);
    EXPECT_EQ(readTypedNumber("abc"), 0);
    // Twenty digits overflow even 64 bits, while 9,999,999,999 overflows only 32. Both end at the
    // largest int32_t instead of wrapping round.
    EXPECT_EQ(readTypedNumber("99999999999999999999"), 2147483647);
    EXPECT_EQ(readTypedNumber("9,999,999,999"), 2147483647);
}

TEST_F(InputBarTest, TheNumberBarKeepsTheNumberInItsRange) {
    auto* bar = add(NumTextInputWidget::create());
    ASSERT_TRUE(bar);
    engine::EditBox* box = editBoxIn(bar);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getInputMode(), engine::EditBox::InputMode::Numeric);
    // The callbacks below hold these locals by reference, so they must not run after the test body
    // ends.
    std::vector<int32_t> numbers;
    bar->onCompleteEdit = [&](int32_t value) { numbers.push_back(value); };
    int shown = 0;
    bar->setOnKeyboardWillShow([&](const engine::KeyboardInfo&) { ++shown; });

    // The first argument is the bound and the second the present number, which appears as a
    // grouped placeholder and not as text.
    bar->openInput(5000, 1200);
    EXPECT_TRUE(box->isEditing());
    EXPECT_EQ(box->getPlaceholder(), "1,200");
    EXPECT_EQ(shown, 1);
    // Keys arrive one at a time, as the text is regrouped on the way: 700 is within the bound,
    // 7000 is not and becomes 5,000. A further 9 would make 50,009 and is cut back too.
    for (const char digit : std::string("7000")) type(std::string(1, digit));
    EXPECT_EQ(box->getText(), "5,000");
    type("9");
    EXPECT_EQ(box->getText(), "5,000");
    box->closeKeyboard();
    EXPECT_EQ(numbers, std::vector<int32_t>{5000});

    bar->openInput(100000, 0);
    type("12345");
    EXPECT_EQ(box->getText(), "12,345");
    // Deleting the 5 leaves 1234, so the comma has to move as well.
    press(engine::Key::Backspace);
    EXPECT_EQ(box->getText(), "1,234");
    // Here Button_8 commits the number, whereas in the headline bar the button of that name
    // cancels.
    EXPECT_TRUE(clickOn(bar, "Button_8"));
    EXPECT_EQ(numbers, (std::vector<int32_t>{5000, 1234}));

    // A bound below 0 makes the range run from it to 0.
    bar->openInput(-10, 0);
    box->setText("-20");
    bar->editBoxTextChanged(box, "-20");
    EXPECT_EQ(box->getText(), "-10");
    // The box still holds "-10" at this point, so the result of "0" shows that the handler goes by
    // the text passed to it.
    bar->editBoxTextChanged(box, "5");
    EXPECT_EQ(box->getText(), "0");

    EXPECT_TRUE(clickOn(bar, "Image_9"));
    EXPECT_EQ(box->getText(), "");
    EXPECT_EQ(box->getPlaceholder(), "0");
}

/// Keeps what the search widget tells its screen.
class Searcher : public SearchDelegate {
public:
    // The widget asks this before it reports a bad length, so "tips?" comes first in the log,
    // whatever the answer.
    bool isUseDefaultErrorTips() override {
        heard.emplace_back("tips?");
        return tips;
    }
    void doWhenLessThanMinLetterNumReturn() override { heard.emplace_back("too short"); }
    void doWhenMoreThanMaxLetterNumReturn() override { heard.emplace_back("too long"); }
    void doWhenEditBoxReturn(const std::string& text) override { heard.push_back("search " + text); }
    void doWhenClickCancel() override { heard.emplace_back("cancel"); }

    std::vector<std::string> take() { return std::exchange(heard, {}); }

    bool tips = true;
    std::vector<std::string> heard;
};

TEST_F(InputBarTest, ASearchIsCheckedAMomentAfterItsReturn) {
    Searcher searcher;
    // The widget is given a bare pointer to searcher. The test takes the widget out of the scene
    // at its end, while searcher still exists.
    auto* search = add(SearchWidget::create(&searcher, "Alliance name", 20, 3), {0, 400});
    ASSERT_TRUE(search);
    engine::EditBox* box = editBoxIn(search);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getPlaceholder(), "Alliance name");
    EXPECT_EQ(box->getMaxLength(), 20);
    EXPECT_FALSE(ui_is_visible(root(search), "Label_8"));
    EXPECT_GT(search->getHeight(), 40);

    box->setText("ab");
    search->editBoxReturn(box);
    EXPECT_TRUE(searcher.take().empty());
    frames(3);
    EXPECT_EQ(searcher.take(), (std::vector<std::string>{"tips?", "too short"}));
    test::takeAlertFaults(log);

    searcher.tips = false;
    // Six characters would pass the minimum of 3, but only the two letters count after trimming.
    box->setText("  ab  ");
    search->editBoxReturn(box);
    frames(3);
    EXPECT_EQ(searcher.take(), (std::vector<std::string>{"tips?", "too short"}));

    box->setText(std::string(21, 'x'));
    search->editBoxReturn(box);
    frames(3);
    EXPECT_EQ(searcher.take(), (std::vector<std::string>{"tips?", "too long"}));

    // Two returns within the wait make one search, of the text as typed: only its length is measured trimmed.
    box->setText(" Wolves ");
    search->editBoxReturn(box);
    frames(1);
    search->editBoxReturn(box);
    frames(3);
    // Two spaces: one from the "search " prefix, one from the typed text.
    EXPECT_EQ(searcher.take(), std::vector<std::string>{"search  Wolves "});
    EXPECT_EQ(search->getCurrentText(), " Wolves ");

    // A cancel replaces a return that waits.
    search->editBoxReturn(box);
    EXPECT_TRUE(clickOn(search, "Button_3"));
    frames(3);
    EXPECT_EQ(searcher.take(), std::vector<std::string>{"cancel"});

    search->reset();
    EXPECT_EQ(search->getCurrentText(), "");
    // Drops the calls logged so far, so that the last check sees just those made by the removal.
    input.take();
    search->removeFromParent();
    EXPECT_EQ(input.take(), (std::vector<std::string>{"closeEditText", "closeKeyboard"}));
}

}  // namespace
