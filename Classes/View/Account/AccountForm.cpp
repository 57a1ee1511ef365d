/*
 * Carries what the account windows share: loading a layout, replacing its text fields by edit
 * boxes, and copying typed text into the window's own strings. Change and return events both end
 * in takeText, which asks the derived window through fieldOfTag where the text belongs and then
 * calls onFieldsChanged. The boxes are kept as plain pointers, so they must be forgotten whenever
 * the layout is removed.
 */
#include "Classes/View/Account/AccountForm.h"

#include <algorithm>

#include "Classes/Plugin/MD5.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/TextField.h"

namespace {

constexpr char kEditBoxBackground[] = "build_new_9patch_03.png";
constexpr engine::Color kPlaceholderColour{119, 119, 119};

}  // namespace

namespace game::account {

std::string md5hex(const std::string& text) { return MD5(text).md5(); }

engine::EditBox* addAccountEditBox(engine::Widget* part, const std::string& field, int32_t tag,
                                   const std::string& placeholderKey, bool fieldColour, bool emailBox,
                                   engine::EditBoxDelegate* listener) {
    engine::TextField* textField = part ? ui_get_child_textfield(part, field) : nullptr;
    engine::EditBox* box = createEditBox(textField, listener, kEditBoxBackground);
    if (!box) return nullptr;
    if (fieldColour) box->setTextColor(textField->getPlaceholderColor());
    box->setPlaceholderColor(kPlaceholderColour);
    box->setPlaceholder(game::ui::getText(placeholderKey));
    box->setReturnKey(engine::EditBox::ReturnKey::Done);
    if (emailBox) {
        box->setInputMode(engine::EditBox::InputMode::EmailAddress);
        box->setInputFlag(engine::EditBox::InputFlag::InitialCapsSentence);
    } else {
        box->setInputMode(engine::EditBox::InputMode::SingleLine);
        box->setInputFlag(engine::EditBox::InputFlag::Password);
    }
    box->setTag(tag);
    // The box takes the field's name, so that what finds the field on the screen finds the box.
    box->setName(field);
    textField->getParent()->addChild(box);
    return box;
}

}  // namespace game::account

bool AccountWindow::loadWindow(const std::string& layout, bool touchable) {
    if (!engine::Widget::init()) return false;
    if (!loadLayout(this, layout)) return false;
    if (touchable) {
        root()->setEnabled(true);
        root()->setTouchEnabled(true);
    }
    // The size can be taken only now, because root() stands for the layout that was just loaded.
    setContentSize(root()->getContentSize());
    setAnchorPoint({0, 0});
    return true;
}

engine::EditBox* AccountFormWindow::addEditBox(const std::string& panel, const std::string& field, int32_t tag,
                                               const std::string& placeholderKey, bool fieldColour) {
    engine::EditBox* box = game::account::addAccountEditBox(panel.empty() ? root() : child(panel), field, tag,
                                                            placeholderKey, fieldColour, tag == kEmailTag, this);
    // Tags 1001 to 1003 map to slots 0 to 2, so the password box, 1002, lands in slot 1. A box
    // with another tag is still returned and still reports to this window, but getEditBox answers
    // null for it.
    if (box && tag >= kEmailTag && tag <= kRepeatedPasswordTag) boxes_[tag - kEmailTag] = box;
    return box;
}

engine::EditBox* AccountFormWindow::getEditBox(int32_t tag) const {
    return tag >= kEmailTag && tag <= kRepeatedPasswordTag ? boxes_[tag - kEmailTag] : nullptr;
}

void AccountFormWindow::takeText(engine::EditBox* box, const std::string& text) {
    if (!box) return;
    // For a tag without a field the text is dropped, yet onFieldsChanged still runs.
    if (std::string* field = fieldOfTag(box->getTag())) *field = text;
    onFieldsChanged();
}

void AccountFormWindow::editBoxTextChanged(engine::EditBox* box, const std::string& text) { takeText(box, text); }

void AccountFormWindow::editBoxReturn(engine::EditBox* box) {
    // This event brings no text of its own, so it is read from the box; copying the same text
    // twice does no harm.
    if (box) takeText(box, box->getText());
}

void AccountFormWindow::dropLayout() {
    removeAllChildren();
    ui_ = nullptr;
    // Cleared together with the children, or getEditBox could hand out pointers to boxes that are
    // gone.
    std::ranges::fill(boxes_, nullptr);
}
