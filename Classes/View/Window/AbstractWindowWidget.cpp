#include "Classes/View/Window/AbstractWindowWidget.h"

#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/View/UICamera.h"

void AbstractWindowWidget::doCloseWindow() { notify(note::kUiCloseWindow, ValueMap{{"id", Value(getTag())}}); }

uint16_t AbstractWindowWidget::panelCameraMask() { return uiCameraMask(); }
