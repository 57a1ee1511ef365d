#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"
#include "Classes/View/Widget/FieldEditBoxWidget.h"

namespace engine {
class Widget;
}  // namespace engine

/// The code field of the invitation and recall code dialogs: an edit box laid over the host layout's text field, that
/// takes any text up to twelve characters.
class LimitInviteInputWidget : public FieldEditBoxWidget {
public:
    static constexpr int32_t kMaxLength = 12;

    using SendCallback = std::function<void(LimitInviteInputWidget*, const std::string&)>;

    static LimitInviteInputWidget* create(engine::Widget* host, const std::string& textFieldName);

    void updateSize() {}
    void setMode(int32_t value) { mode = value; }
    int32_t getMode() const { return mode; }

    SendCallback sendCallback = [](LimitInviteInputWidget*, const std::string&) {};

private:
    template <class Node, class... Arguments>
    friend Node* createNoThrow(Arguments&&... arguments);
    LimitInviteInputWidget() = default;
    bool init(engine::Widget* host, const std::string& textFieldName);

    int32_t mode = 0;
};

/// What tells the invitation's code dialog from the recall's: its texts, the last line of its input hint, and the
/// request that sends a code.
struct CodeDialogKind {
    ScreenId screen;
    const char* ownCodeTitle;
    const char* ownCodeText;
    const char* enterTitle;
    /// The rules under the field, a line each.
    std::string (*inputHint)();
    void (*send)(const std::string& code);
    /// Whether the own code goes through the language table (the recall's server may send a text key in its place);
    /// the invitation's code is shown as it is.
    bool codeIsText = false;
};

/// The small dialog of an activity's codes: it shows the player's own code with a copy button, or takes another
/// player's code and sends it as typed (the server says whether it is good).
class InviteCodeDialog : public DialogFrame {
public:
    static constexpr char kLayout[] = "new/invite_06_1";
    static constexpr double kHeightShare = 0.7;

    /// What the dialog shows since its last show.
    enum Mode : int32_t { kNoMode = 0, kOwnCode = 1, kEnterCode = 2 };

    bool init();
    void initWindow();
    bool onClick(engine::Touch* touch) override;
    void showCodeWindow(const std::string& code);
    void showInputCodeWindow();
    void closeLayer() const;

    int32_t getMode() const { return mode; }
    const std::string& getCode() const { return code; }
    LimitInviteInputWidget* getInputWidget() const { return inputWidget; }

protected:
    explicit InviteCodeDialog(const CodeDialogKind& dialogKind) : kind(dialogKind) {}

private:
    void showMode(Mode shown, const char* title, const char* buttonKey, const std::string& shownCode,
                  const std::string& hint);

    const CodeDialogKind& kind;
    int32_t mode = kNoMode;
    std::string code;
    LimitInviteInputWidget* inputWidget = nullptr;
};

/// A code dialog of one activity, reached through the main scene.
template <class Dialog>
class CodeDialogOf : public InviteCodeDialog {
public:
    static Dialog* create() { return createScreen<Dialog>(); }
    static Dialog* getPopupLayer() { return popupOf<Dialog>(Dialog::kScreen); }
    static void showCode(const std::string& shownCode) {
        if (Dialog* dialog = getPopupLayer()) dialog->showCodeWindow(shownCode);
    }
    static void showInputCode() {
        if (Dialog* dialog = getPopupLayer()) dialog->showInputCodeWindow();
    }

protected:
    using InviteCodeDialog::InviteCodeDialog;
};

/// The invitation's own code, or a friend's code to enter.
class LimitInviteCodeDialog : public CodeDialogOf<LimitInviteCodeDialog> {
public:
    static constexpr ScreenId kScreen = ScreenId::LimitInviteCodeDialog;
    LimitInviteCodeDialog();
};

/// The recall's own code, or the recalling friend's code to enter.
class RecallBackCodeDialog : public CodeDialogOf<RecallBackCodeDialog> {
public:
    static constexpr ScreenId kScreen = ScreenId::RecallBackCodeDialog;
    RecallBackCodeDialog();
};
