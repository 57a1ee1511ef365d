/*
 * Gives the widgets of a text input one common starting state. The field and scroll view set-ups
 * both go through setTouchable(), then add their own settings. None of the functions tests for
 * null, so callers must.
 */
#include "Classes/View/Widget/TextInputLook.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/View/Toolkit/Text.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/TextField.h"

namespace {

constexpr int32_t kMaxLength = 500;
constexpr char kPlaceholderKey[] = "202203";
// The same size as the one-line row in TextFieldWrapper's fitPanel(), so the first fit does not
// make the view jump.
constexpr engine::Size kTextInputLookOneLine{402, 51};

}  // namespace

void setTouchable(engine::Widget* widget, bool touchable) {
    widget->setEnabled(touchable);
    widget->setTouchEnabled(touchable);
    // Applied in either state, so touches can also reach the widgets beneath.
    widget->setSwallowTouches(false);
}

void setUpTextField(engine::TextField* field, bool touchable) {
    setTouchable(field, touchable);
    field->setAlignment(engine::TextAlign::Left);
    field->setVerticalAlignment(engine::TextVerticalAlign::Top);
    field->setLineBreakWithoutSpace(false);
    field->setFontName(game::ui::kSystemFont);
    field->setMaxLength(kMaxLength);
    field->setPlaceholder(LanguageConfig::getInstance()->getString(kPlaceholderKey));
    field->setPasswordEnabled(false);
}

void setUpScrollView(engine::ScrollView* scrollView, bool touchable) {
    setTouchable(scrollView, touchable);
    scrollView->setInertiaScrollEnabled(touchable);
    scrollView->setBounceEnabled(touchable);
    scrollView->setAnchorPoint({0, 0});
    scrollView->setPosition({0, 0});
    scrollView->setContentSize(kTextInputLookOneLine);
    // Equal to the visible size, which leaves nothing to scroll until a caller enlarges the inner
    // container.
    scrollView->setInnerContainerSize(kTextInputLookOneLine);
}
