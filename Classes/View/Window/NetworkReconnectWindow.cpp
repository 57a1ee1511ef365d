#include "Classes/View/Window/NetworkReconnectWindow.h"
#include "Classes/Controller/LogController.h"

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ui/Text.h"
#include "Classes/Constants/ui/WidgetUtil.h"
#include "Classes/Constants/ui/Widgets.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Classes/Plugin/HelpshiftSDK.h"
#include "Classes/Plugin/InputHelper.h"
#include "Engine/Animation/Actions.h"

namespace {

/// Writes the language text of the key into the named text or button; a missing one is a failed check.
void fill(engine::Widget* layout, std::string_view name, const std::string& key, bool button) {
    if (!VERIFY(ui_get_child_widget(layout, name))) return;
    if (button) {
        game::ui::setButtonText(layout, name, key);
    } else {
        game::ui::setText(layout, name, key);
    }
}

void setShown(engine::Widget* layout, std::string_view name, bool visible) {
    engine::Widget* widget = ui_get_child_widget(layout, name);
    if (VERIFY(widget)) widget->setVisible(visible);
}

}  // namespace

bool NetworkReconnectWindow::init() {
    if (!engine::Widget::init()) return false;
    addWidget(this, layout_, kLayout);
    if (!layout_) return false;
    fill(layout_, "Label_1", "A200124", false);
    fill(layout_, "Label_6", "A200125", false);
    fill(layout_, "Button_8", "B100137", true);
    fill(layout_, "Button_7", "B100138", true);
    setShown(layout_, "Button_9", false);
    setShown(layout_, "Button_7", true);
    setShown(layout_, "Button_8", true);
    setContentSize(layout_->getContentSize());
    return true;
}

bool NetworkReconnectWindow::onClickAndStay(engine::Touch* touch) {
    if (ui_child_button_is_clicked(layout_, "Button_4", touch)) {
        LogController::getInstance()->logOperation("exit_game", "", "");
        InputHelper::closeEditText();
        InputHelper::closeKeyboard();
        runAction(engine::sequence(engine::fadeOut(0.3F), engine::call([] { DeviceUtil::getInstance()->exitGame(); })));
    } else if (ui_child_button_is_clicked(layout_, "Button_7", touch)) {
        HelpshiftSDK::getInstance()->showConversation({"login", "reconnect"});
    } else if (ui_child_button_is_clicked(layout_, "Button_8", touch)) {
        notify("ui_reload_game_event");
    }
    return true;
}
