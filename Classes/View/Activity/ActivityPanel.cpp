/*
 * Gives activity panels their header position, their title and background frame, and a background
 * picture that is downloaded when it is not here yet.
 */
#include "Classes/View/Activity/ActivityPanel.h"

#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/Widget.h"

namespace game::activity {

namespace {

constexpr char kBackgroundPicture[] = "Image_123_0";

}  // namespace

// With a panel 1000 high, a menu 90 high and an offset of 80, the header starts at 830.
float headerY(float panelHeight, float offset) { return panelHeight - getUIResourceMenuHeight() - offset; }

engine::Widget* addFrame(engine::Node* panel, engine::Widget*& background, const std::string& titleKey) {
    addUIMenu(titleKey);
    return game::ui::addPanelFrame(panel, background, panel->getContentSize());
}

void showBackgroundPicture(engine::Widget* background, const std::string& picture, const std::string& notification) {
    if (!background || picture.empty()) return;
    if (ImageDownloadController::isImageDownloaded(picture, false)) {
        ImageDownloadController::setImage(background, kBackgroundPicture, picture);
    } else {
        // Nothing is shown on this path; the picture appears when the caller calls again after the
        // notification.
        ImageDownloadController::downloadImage(picture, notification, "");
    }
}

}  // namespace game::activity
