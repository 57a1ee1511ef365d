#pragma once

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"

/// What tells the recall's two notices apart: their texts, and what their one button does.
struct RecallNoticeKind {
    ScreenId screen;
    const char* buttonKey;
    const char* textKey;
    /// Whether the notice may close: false leaves it open.
    bool (*act)();
};

/// A notice of the recall activity with one button that leads on: the account prompt of a guest, or the news that the
/// welcome-back gift is in the bag.
class RecallNoticeWindow : public DialogFrame {
public:
    static constexpr char kLayout[] = "new/invite_12_1";
    static constexpr double kHeightShare = 0.7;

    bool init();
    void initWindow();
    void showWindow();
    bool onClick(engine::Touch* touch) override;
    void closeLayer() const;

protected:
    explicit RecallNoticeWindow(const RecallNoticeKind& noticeKind) : kind(noticeKind) {}

private:
    const RecallNoticeKind& kind;
};

template <class Window>
class RecallNoticeOf : public RecallNoticeWindow {
public:
    static Window* create() { return createScreen<Window>(); }
    static Window* getPopupLayer() { return popupOf<Window>(Window::kScreen); }
    static void showConfirmWindow() {
        if (Window* window = getPopupLayer()) window->showWindow();
    }

protected:
    using RecallNoticeWindow::RecallNoticeWindow;
};

/// What a guest sees in place of a recall code: an account first. Its button opens the account choice and closes the
/// recall screens.
class RecallBackConfirmWindow : public RecallNoticeOf<RecallBackConfirmWindow> {
public:
    static constexpr ScreenId kScreen = ScreenId::RecallBackConfirmWindow;
    RecallBackConfirmWindow();
};

/// The welcome-back gift has been claimed: the button leads a registered player on to recalling friends of their own.
class RecallRewardGotWindow : public RecallNoticeOf<RecallRewardGotWindow> {
public:
    static constexpr ScreenId kScreen = ScreenId::RecallRewardGotWindow;
    RecallRewardGotWindow();
};
