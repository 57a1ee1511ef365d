/*
 * Builds confirmations with two buttons and runs at most one callback for the answer. Both init()
 * methods only choose places and colours, and initWith() does the work they share.
 * onClickAndClose() picks the callback by the button hit, clears all three fields and then runs
 * it.
 */
#include "Classes/View/Window/CommonConfirmWindowWidget.h"

#include "Classes/Constants/Guard.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Button.h"

bool CommonConfirmWindowWidget::init(const std::string& titleKey, const std::string& text,
                                     engine::CallAction* confirmCallback, engine::CallAction* cancelCallback,
                                     const std::string& confirmCaptionKey, const std::string& cancelCaptionKey,
                                     engine::CallAction* closeCallback, bool greenCancel) {
    // Confirm goes right in blue; cancel goes left, green on request and otherwise blue.
    return initWith(titleKey, text, confirmCallback, cancelCallback, confirmCaptionKey, cancelCaptionKey, closeCallback,
                    "Panel_right", ButtonInfo::kBlue, "Panel_left",
                    greenCancel ? ButtonInfo::kGreen : ButtonInfo::kBlue);
}

bool CommonConfirmWindowOKLeftWidget::init(const std::string& titleKey, const std::string& text,
                                           engine::CallAction* confirmCallback, engine::CallAction* cancelCallback,
                                           const std::string& confirmCaptionKey, const std::string& cancelCaptionKey,
                                           engine::CallAction* closeCallback) {
    // The places are swapped against the base class: confirm is on the left in red. Taps are
    // matched by button and not by side, so onClickAndClose() needs no change.
    return initWith(titleKey, text, confirmCallback, cancelCallback, confirmCaptionKey, cancelCaptionKey, closeCallback,
                    "Panel_left", ButtonInfo::kRed, "Panel_right", ButtonInfo::kBlue);
}

bool CommonConfirmWindowWidget::initWith(const std::string& titleKey, const std::string& text,
                                         engine::CallAction* confirmCallback, engine::CallAction* cancelCallback,
                                         const std::string& confirmCaptionKey, const std::string& cancelCaptionKey,
                                         engine::CallAction* closeCallback, const char* confirmPlace,
                                         int32_t confirmColor, const char* cancelPlace, int32_t cancelColor) {
    if (!BaseAdaptiveWindowWidget::init()) return false;
    fill({Fill::key("Label_Title", titleKey)});
    doUpdateContent(text, false);
    // The fields hold references, so the callbacks live as long as the window needs them. Any of
    // them may be null.
    confirmCallback_ = confirmCallback;
    cancelCallback_ = cancelCallback;
    closeCallback_ = closeCallback;
    // The place comes from the caller, so the field follows the button's meaning rather than its
    // side.
    confirmButton_ = buildButton(ui_get_child_widget(body_, confirmPlace),
                                 ButtonInfo(confirmColor, ButtonInfo::kNoIcon, confirmCaptionKey, ""));
    cancelButton_ = buildButton(ui_get_child_widget(body_, cancelPlace),
                                ButtonInfo(cancelColor, ButtonInfo::kNoIcon, cancelCaptionKey, ""));
    scheduleUpdate();
    return true;
}

bool CommonConfirmWindowWidget::onClickAndClose(engine::Touch* touch) {
    engine::CallAction* chosen = nullptr;
    if (clicked("Button_close", touch)) {
        // Closing counts as cancelling unless it has a callback of its own. With only a cancel
        // callback set, the cross runs that one.
        chosen = closeCallback_ ? closeCallback_.get() : cancelCallback_.get();
    } else if (ui_button_is_clicked(confirmButton_, touch)) {
        chosen = confirmCallback_.get();
    } else if (ui_button_is_clicked(cancelButton_, touch)) {
        chosen = cancelCallback_.get();
    } else {
        // A tap that hits no button must leave the callbacks in place for the next one.
        return false;
    }
    // All three go before the one chosen runs, so that no tap can fire a second.
    const engine::Ref<engine::CallAction> run(chosen);
    // `chosen` is a bare pointer into one of these fields; the reference in `run` keeps the action
    // alive while they are cleared.
    confirmCallback_ = nullptr;
    cancelCallback_ = nullptr;
    closeCallback_ = nullptr;
    // An answer without a callback is valid: nothing runs, and the window closes all the same.
    if (run) run->execute();
    return true;
}

bool CommonConfirmWindowWidget::onClickAndStay(engine::Touch* touch) { return ui_is_clicked(body_, touch); }
