/*
 * Swaps a text field of a loaded form for an edit box that reports to the caller's delegate. The
 * field supplies the text colour, the z-order and the parent, while the tag decides between an
 * e-mail box and a masked one.
 */
#include "Classes/View/Account/AccountEditBox.h"

#include "Classes/Config/Texts.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/TextField.h"
#include "Engine/Widgets/Widget.h"

namespace game::account {
namespace {

constexpr char kAccountBoxFrame[] = "build_new_9patch_03.png";
constexpr engine::Color kAccountPlaceholderColor{119, 119, 119};

}  // namespace

engine::EditBox* replaceFieldByEditBox(engine::Widget* form, const std::string& fieldName, int32_t tag,
                                       const std::string& placeholderKey, engine::EditBoxDelegate* delegate) {
    engine::TextField* field = form ? ui_get_child_textfield(form, fieldName) : nullptr;
    if (!field) return nullptr;
    engine::EditBox* box = createEditBox(field, delegate, kAccountBoxFrame);
    if (!box) return nullptr;
    box->setTag(tag);
    // Read from the field, not from the box, whose own placeholder turns grey just below.
    box->setTextColor(field->getPlaceholderColor());
    box->setPlaceholderColor(kAccountPlaceholderColor);
    box->setPlaceholder(game::ui::getText(placeholderKey));
    box->setInputMode(tag == kEmailBoxTag ? engine::EditBox::InputMode::EmailAddress
                                          : engine::EditBox::InputMode::SingleLine);
    // Masks by exclusion: 1002 and 1003 give a password box, and so would a tag not listed in the
    // header.
    if (tag != kEmailBoxTag) box->setInputFlag(engine::EditBox::InputFlag::Password);
    box->setReturnKey(engine::EditBox::ReturnKey::Done);
    box->setEnabled(true);
    box->setTouchEnabled(true);
    // One above the field, so that the box covers it: a field at 5 gives a box at 6.
    box->setLocalZOrder(field->getLocalZOrder() + 1);
    // The box stands in the field's place, under its name.
    box->setName(fieldName);
    if (engine::Node* parent = field->getParent()) parent->addChild(box);
    return box;
}

}  // namespace game::account
