#pragma once

#include <string>

#include "Engine/Forward.h"

/// What sets the two keyboard bars apart.
struct InputBarStyle {
    /// The layout, loaded into the bar's root.
    const char* layout;
    /// The language key of the title of its "Button_8".
    const char* buttonKey;
    /// A number bar takes digits and tints its box; a text bar takes one line and ends with "Done".
    bool numeric;
};

/// Loads the layout into the root at the bar's lower-left corner and puts an edit box on the nine-slice of the bars
/// in the place of its "TextField_10", with the field's look. Null when the layout or the field is missing.
engine::EditBox* buildInputBar(engine::Widget* bar, engine::Widget*& root, const InputBarStyle& style,
                               engine::EditBoxDelegate* delegate);
