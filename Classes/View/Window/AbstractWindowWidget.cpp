#include "Classes/View/Window/AbstractWindowWidget.h"

#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"

void AbstractWindowWidget::doCloseWindow() { notify(note::kUiCloseWindow, ValueMap{{"id", Value(getTag())}}); }

uint16_t AbstractWindowWidget::panelCameraMask() {
    // TODO(MainScene): UIManager::getInstance()->getMainScene()->isUseUICamera() ? 16 : 1
    return 1;
}
