#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class EditBox;
class EditBoxDelegate;
class Payload;
class Widget;
}  // namespace engine

/// Readies a name section of an alliance form for typing: its text panel "Panel_text3" shown over the other two and
/// an edit box of one line, `maxLength` long, over its field "TextField_40", heard by `owner`. The box, or null when
/// the layout lacks the field.
engine::EditBox* addAllianceNameBox(engine::Widget* section, engine::EditBoxDelegate* owner, const char* placeholder,
                                    int32_t maxLength);

/// One name field of an alliance form (the name or the short name, in the layout of a name section): what is left to
/// type, the device's check, and then the server's as the lord types. Only the server's answer for the text still in
/// the box counts; an answer for an earlier text sends the check again.
class AllianceNameCheck {
public:
    /// How the count of what is left to type measures the text.
    enum class Count : int32_t { kCharacters, kBytes };
    struct Rules {
        bool shortName = false;
        int32_t maxLength = 20;
        Count count = Count::kCharacters;
        /// The value that needs no check: the name the alliance has now, or empty for none.
        std::string unchanged;
    };

    /// The section holds "Panel_text3" with the marks "Image_19" and "Image_20", the count "Label_1" and the place of
    /// the wait "Panel_21".
    void attach(engine::Widget* section, engine::EditBox* box, Rules rules);
    /// Runs on every change of the text.
    void check();
    /// The server's answer {"legal"}.
    void onChecked(engine::Payload payload);

    bool isLegal() const { return legal; }
    /// Whether the text differs from the value that needs no check.
    bool isChanged() const { return changed; }
    std::string text() const;

    /// Hears every change of the state, so that the form can light its button.
    std::function<void()> onStateChanged = [] {};

private:
    void showMarks(bool accepted, bool refused);

    engine::Widget* section = nullptr;
    engine::EditBox* box = nullptr;
    Rules rules;
    bool legal = false;
    bool changed = false;
    std::string checkedText;
};
