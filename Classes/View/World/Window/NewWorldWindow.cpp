/*
 * Keeps the window open for a tap on its bookmark, on a derived window's buttons or on its body,
 * in that order.
 */
#include "Classes/View/World/Window/NewWorldWindow.h"

#include "Classes/Controller/WorldController.h"
#include "Classes/View/Toolkit/Widgets.h"

bool NewWorldWindow::onClickAndStay(engine::Touch* touch) {
    if (onBookmarkClick(touch)) {
        WorldController::getInstance()->showBookmarkWindow(position_);
        return true;
    }
    if (doOnClickAndStay(touch)) return true;
    return ui_ && ui_is_clicked(ui_, touch);
}
