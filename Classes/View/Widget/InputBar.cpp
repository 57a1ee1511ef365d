/*
 * Builds an input bar from a layout whose text field serves as a template: the field is hidden and
 * disabled, and an edit box with its size, place and font takes the typing instead.
 */
#include "Classes/View/Widget/InputBar.h"

#include "Classes/Constants/Guard.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/TextField.h"

namespace {

constexpr char kBackground[] = "build_new_9patch_03.png";

}  // namespace

engine::EditBox* buildInputBar(engine::Widget* bar, engine::Widget*& root, const InputBarStyle& style,
                               engine::EditBoxDelegate* delegate) {
    addWidget(bar, root, style.layout, {0, 0});
    if (!VERIFY(root)) return nullptr;
    root->setEnabled(true);
    root->setTouchEnabled(true);
    // With its anchor in the lower-left corner and the layout's size, the bar covers the same area
    // as its root, so placing the bar places the layout.
    bar->setAnchorPoint({0, 0});
    bar->setContentSize(root->getContentSize());
    game::ui::setButtonText(root, "Button_8", style.buttonKey);

    engine::TextField* field = ui_get_child_textfield(root, "TextField_10");
    if (!VERIFY(field)) return nullptr;
    field->setVisible(false);
    field->setEnabled(false);
    field->setTouchEnabled(false);
    engine::EditBox* box = engine::EditBox::create(field->getContentSize(), kBackground);
    if (!VERIFY(box)) return nullptr;
    box->setAnchorPoint(field->getAnchorPoint());
    box->setPosition(field->getPosition());
    box->setOpacity(field->getOpacity());
    box->setFontName(field->getFontName());
    box->setFontSize(field->getFontSize());
    if (style.numeric) {
        box->setColor(field->getTextColor());
        box->setPlaceholderColor(field->getTextColor());
        box->setPlaceholderFont(field->getFontName(), field->getFontSize());
        box->setInputMode(engine::EditBox::InputMode::Numeric);
    } else {
        box->setTextColor(field->getTextColor());
        box->setInputMode(engine::EditBox::InputMode::SingleLine);
        box->setReturnKey(engine::EditBox::ReturnKey::Done);
    }
    box->setDelegate(delegate);
    // The box goes to the field's parent and not to the bar, because the position copied above is
    // in that parent's coordinates.
    field->getParent()->addChild(box);
    return box;
}
