#include "Classes/View/Window/AbstractWindowWidget.h"

#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UICamera.h"
#include "Engine/Scene/Events.h"

bool AbstractWindowWidget::closeOnBackKey() {
    // A window without a cross closes as the back key closed every window before; one with a cross closes as its
    // cross does, which may keep it open.
    const engine::Widget* cross = findWidget("Button_close");
    if (!cross) return true;
    const engine::Size size = cross->getContentSize();
    const auto tap = engine::makeRef<engine::Touch>(cross->convertToWorldSpace({size.width / 2, size.height / 2}));
    return ui_is_clicked(cross, tap.get()) && onClickAndClose(tap.get());
}

void AbstractWindowWidget::doCloseWindow() { notify(note::kUiCloseWindow, ValueMap{{"id", Value(getTag())}}); }

uint16_t AbstractWindowWidget::panelCameraMask() { return uiCameraMask(); }
