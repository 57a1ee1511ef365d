#pragma once

#include <string>

#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Widgets/EditBox.h"

namespace engine {
class Touch;
}

namespace game::account {

/// The lower-case hexadecimal MD5 digest of the text's bytes: the only form in which a password is stored or sent.
std::string md5hex(const std::string& text);

/// Puts an edit box of the account forms in the place of the named text field of `part`: the field's size, anchor,
/// position, font and name, the nine-patch background, the placeholder text of `placeholderKey`, the done return key
/// and `listener`; an e-mail box for `emailBox`, else a masked password box. `fieldColour` gives the box the field's
/// placeholder colour as its font colour. Null when the part has no such field.
engine::EditBox* addAccountEditBox(engine::Widget* part, const std::string& field, int32_t tag,
                                   const std::string& placeholderKey, bool fieldColour, bool emailBox,
                                   engine::EditBoxDelegate* listener);

}  // namespace game::account

/// The base of the account windows: one layout in the root widget, whose size the window takes, anchored at its
/// lower-left corner.
class AccountWindow : public UIWidget {
public:
    /// Makes the window invisible.
    void hideSelf() { setVisible(false); }

protected:
    /// Loads the layout into the root widget and takes its size; `touchable` enables the root and its touches. False
    /// if it cannot.
    bool loadWindow(const std::string& layout, bool touchable = false);
};

/// An account window with a form: its edit boxes, each in the place of one of the layout's text fields, copy what is
/// typed into the window's fields.
class AccountFormWindow : public AccountWindow, public engine::EditBoxDelegate {
public:
    /// The tags that tell the listener which field a box is.
    static constexpr int32_t kEmailTag = 1001;
    static constexpr int32_t kPasswordTag = 1002;
    static constexpr int32_t kRepeatedPasswordTag = 1003;

    void editBoxEditingDidBegin(engine::EditBox* /*box*/) override {}
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* /*box*/) override {}

    /// The box of the tag; null if the window has none.
    engine::EditBox* getEditBox(int32_t tag) const;

protected:
    /// Puts an edit box in the place of the text field `field` of the panel `panel` (the root when empty): the
    /// field's size, anchor, position and font, the nine-patch background, the placeholder text of `placeholderKey`,
    /// the done return key and this window as listener. `fieldColour` gives the box the field's placeholder colour
    /// as its font colour.
    engine::EditBox* addEditBox(const std::string& panel, const std::string& field, int32_t tag,
                                const std::string& placeholderKey, bool fieldColour);
    /// Where the box of the tag copies its text; null for none.
    virtual std::string* fieldOfTag(int32_t tag) = 0;
    /// Runs after every change of a field.
    virtual void onFieldsChanged() = 0;
    /// Removes the layout and the boxes.
    void dropLayout();

private:
    void takeText(engine::EditBox* box, const std::string& text);

    /// By tag, from kEmailTag on.
    engine::EditBox* boxes_[3] = {};
};
