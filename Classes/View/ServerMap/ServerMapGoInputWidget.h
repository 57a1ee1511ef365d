#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/EditBox.h"

namespace engine {
class TextField;
class Touch;
}  // namespace engine

/// The number field of the go-to windows: a numeric edit box laid over one text field of the host layout.
class ServerMapGoInputWidget : public UIWidget, public engine::EditBoxDelegate {
public:
    /// The most digits that a kingdom number has.
    static constexpr int32_t kMaxDigits = 5;

    static ServerMapGoInputWidget* create(engine::Widget* host);

    void onExit() override;
    void editBoxReturn(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;

    std::string getText() const;
    std::string getTextString() const;
    void setText(const std::string& text);
    void setPlaceholder(const std::string& text);
    void setMaxLength(int32_t length);
    void setBeginPosition(engine::Vec2 position);
    void openKeyboard();
    void closeKeyboard();
    bool isIMEOpening() const { return imeOpening; }
    bool onClick(engine::Touch* touch);
    engine::EditBox* getEditBox() const { return editBox; }

protected:
    template <class Node, class... Arguments>
    friend Node* createNoThrow(Arguments&&... arguments);
    ServerMapGoInputWidget() = default;
    bool init(engine::Widget* host);
    bool init(engine::Widget* host, const std::string& textFieldName);

private:
    engine::Widget* hostWidget = nullptr;
    engine::TextField* textField = nullptr;
    engine::EditBox* editBox = nullptr;
    engine::Vec2 beginPosition;
    engine::Vec2 textFieldPosition;
    engine::Size hostSize;
    engine::Size textFieldSize;
    int32_t maxLength = kMaxDigits;
    bool imeOpening = false;
};
