#pragma once

#include <string>

#include "Classes/View/Widget/FieldEditBoxWidget.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Text;
class Touch;
}  // namespace engine

class WriteUserCommentLayer;

/// The thread screen's input bar: a box of several lines over the bar's text field, with a count of the bytes typed,
/// which grows upwards with the text and rides on the soft keyboard. Its send button is the screen's.
class CommentInputWidget : public FieldEditBoxWidget {
public:
    static constexpr float kDesignWidth = 640;
    static constexpr float kKeyboardCloseDelay = 0.1f;

    static CommentInputWidget* create(engine::Widget* panel);
    ~CommentInputWidget() override;
    bool init(engine::Widget* panel);

    void setMaxLength(int32_t length);
    void updateTextNum();
    void updateSize();
    WriteUserCommentLayer* getChatLayer() const;
    bool onClick(engine::Touch* touch);

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;

    void onKeyboardDidShow(engine::Payload payload);
    void onKeyboardDidHide(engine::Payload payload);
    void delayCloseKeyBoard(float);

    engine::Widget* getPanel() const { return hostWidget; }
    engine::Text* getCounterText() const { return counterText; }

private:
    engine::Text* counterText = nullptr;
    engine::Text* measureText = nullptr;
};
