/*
 * Checks how the input wrappers tie a text field, its panel and the host's keyboard together.
 * Calls to the host land in a recorder, whose take returns and clears them; the host's side is
 * played by posting notes with the new text or the keyboard's size. The first fixture covers the
 * plain wrapper, and the second builds on it with a panel that grows with the text and rides on
 * the keyboard. The clock is moved by hand, since keyboard changes close together are taken for
 * repeats.
 */
#include <cmath>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Notify.h"
#include "Classes/View/Widget/InputWidgetWrapper.h"
#include "Classes/View/Widget/Keyboard.h"
#include "Classes/View/Widget/TextFieldWrapper.h"
#include "Engine/Core/Clock.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"
#include "Tests/Classes/View/ViewTest.h"
#include "Tests/Classes/View/Widget/InputRecorder.h"

namespace {

using engine::TextField;

/// A phone of 1080 by 1920 pixels with its keyboard 720 high: 426.67 points.
const ValueMap kKeyboard{{"height", 720}, {"screen_height", 1920}, {"screen_width", 1080}};
// The design is 640 points wide, so this screen is 640 x 1920 / 1080 = 1137.78 points high, and
// the keyboard takes 720 / 1920 of that.
constexpr float kKeyboardPoints = 1137.7778f * 720 / 1920;

TEST(KeyboardHeightTest, IsInDesignPointsAndNeedsAllThreeSizes) {
    EXPECT_NEAR(*keyboardHeightOf(kKeyboard), kKeyboardPoints, 0.01);
    // At 640 by 1136 pixels one pixel is one point, so the height comes back unchanged.
    EXPECT_NEAR(*keyboardHeightOf({{"height", 1}, {"screen_height", 1136}, {"screen_width", 640}}), 1, 1e-4);
    for (const char* missing : {"height", "screen_height", "screen_width"}) {
        ValueMap partial = kKeyboard;
        partial.erase(missing);
        EXPECT_FALSE(keyboardHeightOf(partial)) << missing;
    }
    // A screen size of zero gives no scale to work with, so the answer must be no height at all.
    for (const char* zero : {"screen_height", "screen_width"}) {
        ValueMap flat = kKeyboard;
        flat[zero] = 0;
        EXPECT_FALSE(keyboardHeightOf(flat)) << zero;
    }
}

class TextInputWrapperTest : public test::ViewTest {
protected:
    // The recorder goes in before a wrapper exists, as creating one already calls the host.
    TextInputWrapperTest() : input(test::InputRecorder::install()) {
        LanguageConfig::getInstance()->loadText("202203=Write here\n", true);
        field = TextField::create();
        field->setName("TextField_1");
        field->setContentSize({378, 40});
    }

    static void post(const char* name, const ValueMap& params = {}) { notify(name, params); }

    /// A touch at a height above the screen's bottom.
    static bool clickAt(InputWidgetWrapper* wrapper, float y) {
        const engine::Ref<engine::Touch> touch = engine::makeRef<engine::Touch>(engine::Vec2{320, y});
        return wrapper->onClick(touch.get());
    }

    test::InputRecorder& input;
    engine::Ref<TextField> field;
};

TEST_F(TextInputWrapperTest, TheHostsInputIsMirroredIntoTheField) {
    field->setString("Hello");
    engine::Ref<InputWidgetWrapper> wrapper = InputWidgetWrapper::create(field.get(), 30);
    EXPECT_EQ(input.take(), std::vector<std::string>{"openEditText Hello 30"});
    std::vector<std::string> updates;
    std::vector<std::string> completed;
    wrapper->textUpdatedCallback = [&](const std::string& text) { updates.push_back(text); };
    wrapper->textCompletedCallback = [&](const std::string& text) {
        // The field is emptied before the owner sees the text.
        EXPECT_EQ(field->getString(), "");
        completed.push_back(text);
    };

    post(note::kUiInputTextUpdated, {{"text", "Hello there"}});
    EXPECT_EQ(field->getString(), "Hello there");
    // An update without text and a focus note must both pass without a callback, so the updates
    // stay at one entry.
    post(note::kUiInputTextUpdated);
    post(note::kUiInputGotFocus);
    post(note::kUiInputTextDone, {{"text", "Hello there!"}});
    EXPECT_EQ(updates, std::vector<std::string>{"Hello there"});
    EXPECT_EQ(completed, std::vector<std::string>{"Hello there!"});
    EXPECT_EQ(field->getString(), "");

    wrapper->setMaxLength(12);
    EXPECT_EQ(wrapper->getMaxLength(), 12);
    wrapper->setTextField(nullptr);
    // Letting go of the field makes no call to the host, so the new length is all that was
    // recorded.
    EXPECT_EQ(input.take(), std::vector<std::string>{"setMaxLength 12"});
    wrapper = nullptr;
    frames(1);
    EXPECT_EQ(input.take(), std::vector<std::string>{"closeEditText"});
    post(note::kUiInputTextUpdated, {{"text", "gone"}});
    EXPECT_EQ(field->getString(), "");
}

TEST_F(TextInputWrapperTest, ATouchAboveTheKeyboardClosesItOnce) {
    engine::Ref<InputWidgetWrapper> wrapper = InputWidgetWrapper::create(field.get(), 500);
    // Clears the opening call, so that later takes show just what the touches caused.
    input.take();
    EXPECT_FALSE(clickAt(wrapper.get(), 900));

    // A report without the screen's width changes nothing.
    ValueMap withoutWidth = kKeyboard;
    withoutWidth.erase("screen_width");
    post(note::kUiKeyboardDidShow, withoutWidth);
    EXPECT_FALSE(wrapper->isIMEOpening());
    post(note::kUiKeyboardDidShow, kKeyboard);
    EXPECT_TRUE(wrapper->isIMEOpening());
    EXPECT_NEAR(wrapper->getKeyboardHeight(), kKeyboardPoints, 0.01);

    // The single-field form leaves the hiding to its owner.
    post(note::kUiKeyboardDidHide);
    EXPECT_TRUE(wrapper->isIMEOpening());

    EXPECT_FALSE(clickAt(wrapper.get(), 200));
    // The floor gives 426, just below the keyboard's top at 426.67, so the touch is not taken.
    EXPECT_FALSE(clickAt(wrapper.get(), std::floor(kKeyboardPoints)));
    EXPECT_TRUE(input.take().empty());
    // 500 is above the top, so the touch is taken and closes the keyboard. The open flag goes with
    // it, which is why the same touch passes through the second time.
    EXPECT_TRUE(clickAt(wrapper.get(), 500));
    EXPECT_EQ(input.take(), std::vector<std::string>{"closeKeyboard"});
    EXPECT_FALSE(wrapper->isIMEOpening());
    EXPECT_FALSE(clickAt(wrapper.get(), 500));
}

TEST_F(TextInputWrapperTest, TheThreePartFormKeepsItsWidgetsFromTouchesAndHearsTheKeyboardGo) {
    engine::Ref<engine::ScrollView> scroll = engine::ScrollView::create();
    engine::Ref<engine::Widget> panel = engine::Widget::create();
    engine::Ref<InputWidgetWrapper> wrapper = InputWidgetWrapper::create(field.get(), scroll.get(), panel.get());
    EXPECT_EQ(input.take(), std::vector<std::string>{"openEditText"});
    EXPECT_FALSE(field->isTouchEnabled());
    EXPECT_EQ(field->getPlaceholder(), "Write here");
    EXPECT_EQ(field->getMaxLength(), 500);
    EXPECT_EQ(field->getFontName(), "Thonburi");
    EXPECT_EQ(scroll->getContentSize(), (engine::Size{402, 51}));
    EXPECT_FALSE(scroll->isBounceEnabled());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(panel->isTouchEnabled());

    post(note::kUiKeyboardDidShow, kKeyboard);
    EXPECT_TRUE(wrapper->isIMEOpening());
    post(note::kUiKeyboardDidHide);
    EXPECT_FALSE(wrapper->isIMEOpening());
    // Hiding clears the open flag but keeps the last height.
    EXPECT_NEAR(wrapper->getKeyboardHeight(), kKeyboardPoints, 0.01);

    // Handing over a field opens the host's input again, even when it is the field already in use.
    wrapper->setTextField(field.get());
    EXPECT_EQ(input.take(), std::vector<std::string>{"openEditText"});
}

/// An input panel as the chat screens have it.
class TextFieldWrapperTest : public TextInputWrapperTest {
protected:
    // Builds the parts that the wrapper is not handed directly and finds in the panel by name, so
    // these names must match the ones it looks for.
    TextFieldWrapperTest() {
        panel = engine::Widget::create();
        for (const char* name : {"Panel_input", "Panel_67"}) {
            auto* part = engine::Widget::create();
            part->setName(name);
            // The height of 10 serves as a mark: a resize replaces it, so a part still at 10 was
            // left alone.
            part->setContentSize({600, 10});
            panel->addChild(part);
        }
        send = engine::Button::create();
        send->setName("Button_3");
        panel->addChild(send);
        counter = engine::Text::create();
        counter->setName("text_fontnum");
        counter->setVisible(false);
        panel->addChild(counter);
        scroll = engine::ScrollView::create();
        scroll->addChild(field.get());
        panel->addChild(scroll);
        // The y of 12 is the resting place to which the panel must return when the keyboard goes.
        add(panel, {0, 12});
    }

    // A test that wants another part in the panel adds it before calling this. The panel then
    // keeps the wrapper, so the returned pointer is good while the wrapper stays there.
    TextFieldWrapper* wrap() {
        TextFieldWrapper* wrapper = TextFieldWrapper::create(field.get(), scroll, panel);
        panel->addChild(wrapper);
        return wrapper;
    }

    float heightOf(const char* name) { return panel->findWidget(name)->getContentSize().height; }

    engine::Widget* panel = nullptr;
    engine::Button* send = nullptr;
    engine::Text* counter = nullptr;
    engine::ScrollView* scroll = nullptr;
};

TEST_F(TextFieldWrapperTest, ThePanelGrowsWithTheLinesUpToFive) {
    TextFieldWrapper* wrapper = wrap();
    EXPECT_TRUE(counter->isVisible());
    EXPECT_EQ(counter->getString(), "0/500");
    EXPECT_TRUE(field->isTouchEnabled());
    EXPECT_TRUE(scroll->isBounceEnabled());
    EXPECT_EQ(panel->getContentSize(), (engine::Size{640, 88}));

    struct Case {
        const char* text;
        // In order: the heights of the whole panel, Panel_input and Panel_67, the y of the button
        // and of the counter, and the height of the scroll view. With two lines the panel is 107
        // high and the text area 73; from four lines on the panel is taller than Panel_67.
        float container, input, frame, button, count, scroll;
    };
    for (const Case& want : std::initializer_list<Case>{
             {"one", 88, 51, 88, 45, 16, 51},
             {"one\ntwo", 107, 73, 107, 65, 32, 73},
             {"one\ntwo\nthree", 136, 101, 136, 93, 60, 101},
             {"one\ntwo\nthree\nfour", 202, 128, 161, 120, 87, 128},
             {"one\ntwo\nthree\nfour\nfive", 242, 154, 190, 146, 113, 154},
         }) {
        field->setString(want.text);
        wrapper->updateTextFieldUI();
        EXPECT_EQ(panel->getContentSize(), (engine::Size{640, want.container})) << want.text;
        EXPECT_EQ(heightOf("Panel_input"), want.input) << want.text;
        EXPECT_EQ(heightOf("Panel_67"), want.frame) << want.text;
        EXPECT_EQ(send->getPosition().y, want.button) << want.text;
        EXPECT_EQ(counter->getPosition().y, want.count) << want.text;
        EXPECT_EQ(scroll->getContentSize().height, want.scroll) << want.text;
        // Up to five lines the inner size equals the visible one, so there is nothing to scroll.
        EXPECT_EQ(scroll->getInnerContainerSize().height, want.scroll) << want.text;
        EXPECT_EQ(field->getContentSize().width, 378);
    }
    // The last text has 19 letters and 4 line breaks; the breaks are counted too.
    EXPECT_EQ(counter->getString(), "23/500");

    // From six lines on the panel stays and the text scrolls.
    field->setString("1\n2\n3\n4\n5\n6\n7");
    wrapper->updateTextFieldUI();
    EXPECT_EQ(panel->getContentSize().height, 242);
    EXPECT_EQ(scroll->getContentSize().height, 154);
    // Seven lines no longer fit, so the inner size takes the full height of the drawn text while
    // the window stays at 154.
    EXPECT_EQ(scroll->getInnerContainerSize().height, field->getRenderedSize().height);
    EXPECT_GT(scroll->getInnerContainerSize().height, 154);
}

TEST_F(TextFieldWrapperTest, ASearchBarAndAFixedPanelKeepOneLine) {
    auto* search = engine::Button::create();
    // A button of this name in the panel keeps it from growing with the text.
    search->setName("Button_search");
    panel->addChild(search);
    TextFieldWrapper* wrapper = wrap();
    field->setString("one\ntwo\nthree");
    wrapper->updateTextFieldUI();
    EXPECT_EQ(counter->getString(), "13/500");
    EXPECT_EQ(heightOf("Panel_67"), 10);

    wrapper->setTextNumVisible(false);
    EXPECT_FALSE(counter->isVisible());
    field->setString("");
    wrapper->updateTextFieldUI();
    // A hidden counter is not written again: the field is empty, yet the old 13 stays.
    EXPECT_EQ(counter->getString(), "13/500");
}

TEST_F(TextFieldWrapperTest, ThePanelRidesOnTheKeyboardAndKeyboardChangesWaitHalfASecond) {
    TextFieldWrapper* wrapper = wrap();
    post(note::kUiKeyboardDidShow, kKeyboard);
    EXPECT_NEAR(panel->getPosition().y, kKeyboardPoints, 0.01);
    EXPECT_EQ(panel->getPosition().x, 0);

    // The field's own attach opens the keyboard once; a detach within half a second is a repeated event.
    wrapper->openEditText();
    EXPECT_TRUE(wrapper->getStateIME());
    EXPECT_TRUE(wrapper->isIMEOpening());
    // No time has passed since the opening, so this close is ignored.
    field->closeKeyboard();
    EXPECT_TRUE(wrapper->isIMEOpening());
    engine::Clock::advance(500);
    // The field was closed above, so it is opened again to have something to close. This repeated
    // opening must not restart the half second, or the close right after it would be ignored as
    // well.
    field->openKeyboard();
    field->closeKeyboard();
    EXPECT_FALSE(wrapper->isIMEOpening());
    EXPECT_EQ(panel->getPosition(), (engine::Vec2{0, 12}));

    // Switched off or fixed, the panel stays where it is.
    wrapper->setTouchEnabled(false);
    EXPECT_FALSE(field->isTouchEnabled());
    EXPECT_FALSE(scroll->isEnabled());
    post(note::kUiKeyboardDidShow, kKeyboard);
    EXPECT_EQ(panel->getPosition(), (engine::Vec2{0, 12}));
    wrapper->setTouchEnabled(true);
    wrapper->setTextFieldFixed(true);
    post(note::kUiKeyboardDidShow, kKeyboard);
    EXPECT_EQ(panel->getPosition(), (engine::Vec2{0, 12}));
    wrapper->setTextFieldFixed(false);
    // The panel is free to move again, but without the screen's width no keyboard height can be
    // worked out, so it stays.
    post(note::kUiKeyboardDidShow, {{"height", 720}, {"screen_height", 1920}});
    EXPECT_EQ(panel->getPosition(), (engine::Vec2{0, 12}));

    engine::Clock::advance(500);
    wrapper->openEditText();
    post(note::kUiKeyboardDidShow, kKeyboard);
    // Steps past the half second after the opening; without it the close would count as a repeat
    // and the panel would stay up.
    engine::Clock::advance(500);
    wrapper->closeEditText();
    EXPECT_FALSE(wrapper->isIMEOpening());
    EXPECT_FALSE(wrapper->getStateIME());
    EXPECT_EQ(panel->getPosition(), (engine::Vec2{0, 12}));
}

}  // namespace
