/*
 * Shows one player's portrait enlarged, with buttons to report it and to close. The static
 * showAvatarPreview() checks the name, fetches the popup and first stores the ids, name and
 * callback, then calls initWindow(), which reads them. The widgets are built there on first use,
 * not in init(), and every call starts the picture's download. Touches end in onTouchEnded(),
 * which reports, ignores the touch or goes on to closeLayer(), where the callback runs before the
 * window closes.
 */
#include "Classes/View/Dialog/AvatarPreviewWindow.h"

#include "Classes/Constants/Format.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/View/Building/AvatarHall/NewBuildingAvatarTableCell.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Touches.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Events.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ImageView.h"

namespace {

constexpr char kPreviewPictureName[] = "avatarPreview";
constexpr char kCornerClose[] = "league_pic_18.png";
constexpr char kCornerClosePressed[] = "league_pic_55.png";
constexpr float kCornerCloseRight = 30;
constexpr float kCornerCloseTop = 40;

void registerAvatarPreviewScreens(ScreenRegistry& screens) {
    screens.add<UserAvatarPreviewWindow>(ScreenId::UserAvatarPreviewWindow);
}
// Nothing reads this flag; it exists so that its initialiser hands the function above to the
// registry during static initialisation.
[[maybe_unused]] const bool kAvatarPreviewRegistered = ScreenRegistry::family(&registerAvatarPreviewScreens);

}  // namespace

UserAvatarPreviewWindow::UserAvatarPreviewWindow() = default;

UserAvatarPreviewWindow::~UserAvatarPreviewWindow() = default;

void UserAvatarPreviewWindow::showAvatarPreview(const std::string& userId, const std::string& avatarName,
                                                engine::CallAction* callback) {
    // The name becomes a path of the portraits' folder and of their address.
    if (customHeadFileName(avatarName).empty()) return;
    if (UserAvatarPreviewWindow* window = getPopupLayer()) {
        // The details must be stored before initWindow(): it compares the two ids to decide on the
        // report button and builds the file name from avatarName.
        window->showAvatarPreviewDetails(userId, avatarName, callback);
        window->initWindow();
    }
}

UserAvatarPreviewWindow* UserAvatarPreviewWindow::getPopupLayer() {
    return popupOf<UserAvatarPreviewWindow>(ScreenId::UserAvatarPreviewWindow);
}

bool UserAvatarPreviewWindow::init() {
    if (!initFrame()) return false;
    mask_->setVisible(true);
    game::ui::swallowTouches(this);
    return true;
}

void UserAvatarPreviewWindow::showAvatarPreviewDetails(const std::string& userId, const std::string& name,
                                                       engine::CallAction* action) {
    ownId = GameUser::getInstance()->getId();
    shownId = userId;
    avatarName = name;
    // A null action keeps the callback of an earlier call.
    if (action) callback = action;
}

// Can be called repeatedly: the layout, the corner button and the picture are each made only while
// their pointer is null. Placement, visibility and the download are done on every call.
void UserAvatarPreviewWindow::initWindow() {
    if (!ui_) {
        if (!loadLayout(this, kLayout)) return;
        fill({Fill::hidden("Image_3")});
        engine::Widget* panels = child("Panel_1");
        // Hides all seven panels, 10 to 16; only 15 and 16, the report and close rows, are turned
        // on again below.
        for (int32_t panel = 10; panel <= 16; ++panel) setVisible("Panel_" + std::to_string(panel), false);
        engine::Widget* report = ui_get_child_widget(panels, "Panel_15");
        engine::Widget* close = ui_get_child_widget(panels, "Panel_16");
        // Both rows contain a Button_3 and a Button_4, so each is searched from its own panel. The
        // report row keeps its Button_4, the close row its Button_3.
        fill(report, {Fill::key("Button_4", "B100055"), Fill::hidden("Button_3")});
        fill(close, {Fill::key("Button_3", "B100034"), Fill::hidden("Button_4")});
        reportButton = ui_get_child_button(report, "Button_4");
        closeButton = ui_get_child_button(close, "Button_3");
        // No report for one's own portrait.
        fill(panels, {Fill::shown("Panel_15", shownId != ownId), Fill::shown("Panel_16")});
    }
    ui_->setAnchorPoint(engine::anchors::kBottomLeft);
    ui_->setPosition({0, 0});
    ui_->setLocalZOrder(kWindowZOrder);
    ui_->setVisible(true);

    if (!cornerCloseButton) {
        cornerCloseButton = engine::Button::create(kCornerClose, kCornerClosePressed, kCornerClose);
        cornerCloseButton->setAnchorPoint(engine::anchors::kMiddle);
        cornerCloseButton->setPosition({visibleSize_.width - kCornerCloseRight, visibleSize_.height - kCornerCloseTop});
        addChild(cornerCloseButton, kWindowZOrder);
    }
    // The holder is centred on the screen and the view fills it from its bottom left corner. The
    // view needs its name, because the download below is given the holder and that name to find
    // it.
    if (!holder) {
        holder = engine::Widget::create();
        holder->setContentSize(kPictureSize);
        holder->setAnchorPoint(engine::anchors::kMiddle);
        holder->setPosition({visibleSize_.width * 0.5F, visibleSize_.height * 0.5F});
        auto* view = engine::ImageView::create();
        view->setName(kPreviewPictureName);
        view->setVisible(true);
        view->setAutoSize(false);
        view->setContentSize(kPictureSize);
        view->setAnchorPoint(engine::anchors::kBottomLeft);
        holder->addChild(view);
        picture = view;
        addChild(holder, kWindowZOrder);
    }
    ImageDownloadController::downloadAndSetImage(ActivityDataManager::getInstance()->getCustomHeadCdnUrl(),
                                                 customHeadFileName(avatarName), holder, kPreviewPictureName);
}

void UserAvatarPreviewWindow::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // The report button is tested first and returns either way, so a report leaves the window open
    // and a hit on one's own portrait sends nothing. The buttons are tested for null because they
    // exist only after initWindow().
    if (reportButton && ui_button_is_clicked(reportButton, touch)) {
        if (shownId != ownId) AllianceManager::getInstance()->doReportOtherAvatar(ownId, shownId, avatarName);
        return;
    }
    if ((closeButton && ui_button_is_clicked(closeButton, touch)) ||
        (cornerCloseButton && ui_button_is_clicked(cornerCloseButton, touch))) {
        return closeLayer();
    }
    // Must stay ahead of the last line, which closes the window for every touch not handled so
    // far.
    if (picture && ui_is_clicked(picture, touch)) return;
    closeLayer();
}

void UserAvatarPreviewWindow::closeLayer() {
    if (!UIManager::getInstance()->getMainScene()) return;
    // The callback is a member of this window, so it runs before closing, which may free the
    // window. Without a main scene neither step happens.
    if (callback) callback->execute();
    closeInScene(ScreenId::UserAvatarPreviewWindow);
}
