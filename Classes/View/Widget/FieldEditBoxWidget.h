#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Widgets/EditBox.h"

namespace engine {
class TextField;
class Touch;
}  // namespace engine

/// An edit box laid over a text field of a host layout, in the field's place and under its name: what the go-to and
/// code windows type into. The host takes touches, so that a tap on the field opens the keyboard.
class FieldEditBoxWidget : public UIWidget, public engine::EditBoxDelegate {
public:
    /// How one kind of field looks and what it takes.
    struct FieldLook {
        engine::Size fieldSize;
        const char* frame = "";
        engine::EditBox::InputMode inputMode = engine::EditBox::InputMode::Any;
        int32_t maxLength = 0;
        /// Whether the field's text stands in its middle.
        bool centred = false;
        /// Whether the box goes beside the field, under the field's parent, rather than under the host.
        bool besideField = false;
    };

    void onExit() override;
    void editBoxReturn(engine::EditBox* /*box*/) override {}
    void editBoxTextChanged(engine::EditBox* /*box*/, const std::string& /*text*/) override {}

    std::string getText() const;
    /// What the layout's own text field holds.
    std::string getTextString() const;
    void setText(const std::string& text);
    void setPlaceholder(const std::string& text);
    void setMaxLength(int32_t length);
    void setBeginPosition(engine::Vec2 position);
    void openKeyboard();
    void closeKeyboard();
    bool isIMEOpening() const { return imeOpening; }
    bool onClick(engine::Touch* /*touch*/) { return true; }
    engine::EditBox* getEditBox() const { return editBox; }

protected:
    bool initField(engine::Widget* host, const std::string& textFieldName, const FieldLook& look);

    engine::Widget* hostWidget = nullptr;
    engine::TextField* textField = nullptr;
    engine::EditBox* editBox = nullptr;
    engine::Vec2 beginPosition;
    engine::Vec2 textFieldPosition;
    engine::Size hostSize;
    engine::Size textFieldSize;
    int32_t maxLength = 0;
    bool imeOpening = false;
};
