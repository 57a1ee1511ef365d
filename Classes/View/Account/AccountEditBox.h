#pragma once

#include <cstdint>
#include <string>

namespace engine {
class EditBox;
class EditBoxDelegate;
class Widget;
}  // namespace engine

namespace game::account {

/// The tags of the account forms' boxes.
inline constexpr int32_t kEmailBoxTag = 1001;
inline constexpr int32_t kPasswordBoxTag = 1002;
inline constexpr int32_t kRepeatedPasswordBoxTag = 1003;

/// Puts an edit box in the place of the form's named text field: the field's size, anchor, position and font, its
/// placeholder colour as the text's, the account forms' background and grey placeholder, the return key "done", and
/// the window as its delegate. A password box is masked. Null when the form lacks the field.
engine::EditBox* replaceFieldByEditBox(engine::Widget* form, const std::string& fieldName, int32_t tag,
                                       const std::string& placeholderKey, engine::EditBoxDelegate* delegate);

}  // namespace game::account
