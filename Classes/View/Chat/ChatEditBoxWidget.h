#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/Widget/FieldEditBoxWidget.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"
#include "Engine/Widgets/EditBox.h"

namespace engine {
class Text;
class TextField;
class Touch;
}  // namespace engine

class ChatLayer;

/// What sets the chat window's text inputs apart: the layout's hidden label and its text field, the size of the box
/// laid over the field, and the longest text that it takes.
struct ChatEditBoxStyle {
    const char* label;
    const char* field;
    engine::Size size;
    int32_t maxLength;
    /// Whether the box goes under the field's own parent, for a field that a part of the panel holds.
    bool besideField = false;
};

/// A text input of the chat window: the shared edit box over a panel's text field, with the layout's label hidden
/// (it measures the text), which tells its subclass of every change of the text. The chat window reads and sets it.
class ChatEditBoxWidget : public FieldEditBoxWidget {
public:
    void editBoxEnabled(bool enabled);
    ChatLayer* getChatLayer() const;
    engine::Widget* getHost() const { return hostWidget; }
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;

protected:
    bool init(engine::Widget* host, const ChatEditBoxStyle& style);
    /// After every change of the text.
    virtual void onTextChanged() {}

    engine::Text* label = nullptr;
};

/// The text input of the chat window's input bar: a counter of characters over the maximum, a height that grows with
/// the text, and the keyboard, which lifts the bar and the list by its height.
class ChatInputWidget : public ChatEditBoxWidget {
public:
    static constexpr float kDesignWidth = 640;
    static constexpr float kKeyboardCloseDelay = 0.08f;

    static ChatInputWidget* create(engine::Widget* bar);
    bool init(engine::Widget* bar);

    void setMaxLength(int32_t length);
    void updateTextNum();
    void updateSize();
    /// How much taller than the layout made it the bar has grown for the text's lines: the message list lies above.
    float getGrowth() const { return growth; }
    bool onClick(engine::Touch* touch);
    void onKeyboardDidShow(engine::Payload payload);
    void onKeyboardDidHide(engine::Payload payload);
    void delayCloseKeyBoard(float);

protected:
    void onTextChanged() override;

private:
    /// Whether the keyboard is the chat input's: the chat window is its parent and not on the invite panel.
    ChatLayer* keyboardOwner() const;

    engine::Text* counterText = nullptr;
    float growth = 0;
};

/// A text input of a room panel: after every change of the text it reports to the chat window how much of the limit is
/// left, in bytes of the trimmed text, and whether the text is long enough to enable the panel's button.
class RoomInputWidget : public ChatEditBoxWidget {
public:
    /// What sets one room input apart from the others.
    struct Rule {
        ChatEditBoxStyle style;
        /// The panel's button, enabled from `kMinimumLength` bytes on; none if null.
        void (ChatLayer::*button)(bool on);
        /// Where the count goes.
        void (*report)(ChatLayer& chat, int32_t count);
    };
    static constexpr int32_t kMinimumLength = 3;

    /// The text that the window sets counts as well: an emptied input shows the whole limit left.
    void setText(const std::string& text);
    void updateSize();

protected:
    bool init(engine::Widget* host, const Rule& rule);
    void onTextChanged() override { updateSize(); }

private:
    const Rule* rule_ = nullptr;
};

/// The name of a room to create.
class RoomNameInputWidget : public RoomInputWidget {
public:
    CREATE_WITH_INIT(RoomNameInputWidget)
    bool init(engine::Widget* host);
};

/// A room's welcome message, as it is created and as its creator edits it.
class RoomWelcomeMsgInputWidget : public RoomInputWidget {
public:
    CREATE_WITH_INIT(RoomWelcomeMsgInputWidget)
    bool init(engine::Widget* host);
};

/// The name of a room to join.
class RoomJoinInputWidget : public RoomInputWidget {
public:
    CREATE_WITH_INIT(RoomJoinInputWidget)
    bool init(engine::Widget* host);
};
