/*
 * Builds a two-button confirmation that answers with notification names instead of callbacks.
 * init() stores the three names and builds the buttons; onClickAndClose() matches the tap to one
 * name and hands it to postLater(), which leaves the posting to the scheduler while the window is
 * being closed.
 */
#include "Classes/View/Window/CommonConfirmEventWindow.h"

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Notify.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Widgets/Button.h"

namespace {

/// Posts on the next frame, after the window has gone; an empty name posts nothing.
void postLater(const std::string& name) {
    if (name.empty()) return;
    // The name is captured by value, because the window that owns the string may be destroyed
    // before this runs.
    engine::Scheduler::getInstance()->runOnMainThread([name] { notify(name); });
}

}  // namespace

bool CommonConfirmEventWindow::init(const std::string& titleKey, const std::string& text,
                                    const std::string& confirmNotification, const std::string& cancelNotification,
                                    const std::string& rightCaptionKey, const std::string& leftCaptionKey,
                                    const std::string& closeNotification) {
    if (!BaseAdaptiveWindowWidget::init()) return false;
    fill({Fill::key("Label_Title", titleKey)});
    doUpdateContent(text, false);
    confirmNotification_ = confirmNotification;
    cancelNotification_ = cancelNotification;
    closeNotification_ = closeNotification;
    // A missing panel does not fail init(): its button just stays null.
    if (engine::Widget* right = ui_get_child_widget(body_, "Panel_right")) {
        rightButton_ = buildButton(right, ButtonInfo(rightCaptionKey));
    }
    if (engine::Widget* left = ui_get_child_widget(body_, "Panel_left")) {
        leftButton_ = buildButton(left, ButtonInfo(leftCaptionKey));
    }
    scheduleUpdate();
    return true;
}

bool CommonConfirmEventWindow::onClickAndClose(engine::Touch* touch) {
    if (clicked("Button_close", touch)) {
        // Without a name of its own, the close button counts as cancelling. If both names are
        // empty, nothing is posted and the window still closes.
        postLater(closeNotification_.empty() ? cancelNotification_ : closeNotification_);
    } else if (ui_button_is_clicked(leftButton_, touch)) {
        postLater(cancelNotification_);
    } else if (ui_button_is_clicked(rightButton_, touch)) {
        postLater(confirmNotification_);
    } else {
        // No button was hit, so the window stays and onClickAndStay() can judge the tap.
        return false;
    }
    return true;
}

bool CommonConfirmEventWindow::onClickAndStay(engine::Touch* touch) { return ui_is_clicked(body_, touch); }
