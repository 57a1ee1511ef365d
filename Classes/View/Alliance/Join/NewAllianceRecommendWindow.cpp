/*
 * Builds the offer window for one alliance, fills it from that alliance's record, and answers its
 * taps. init() loads the layout and looks at whether the alliance is open: the one right-hand
 * button of the layout is kept either as the join button or as the apply button. onClickAndClose()
 * later reads that choice from which of the two pointers is set. The record is held for the
 * window's whole life, so the taps use its id without looking it up again.
 */
#include "Classes/View/Alliance/Join/NewAllianceRecommendWindow.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Controller/AllianceController.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/LogController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"

namespace {

/// Where a join from the window comes from, for analytics: the recommendation asked for, or an invitation.
constexpr JionAllianceSource kFromRecommendation = 0;
constexpr JionAllianceSource kFromInvitation = 3;

}  // namespace

// The window enters the autorelease pool before init() runs, so a failed init() leaves nothing to
// free by hand. A null record gives a null window, which the caller has to check.
NewAllianceRecommendWindow* NewAllianceRecommendWindow::create(const std::shared_ptr<AllianceData>& alliance) {
    auto* window = new NewAllianceRecommendWindow();
    window->autorelease();
    return window->init(alliance) ? window : nullptr;
}

// Passes the same name that setLeaderHead() puts on the panel for the download, so the two uses
// have to change together.
NewAllianceRecommendWindow::~NewAllianceRecommendWindow() { ImageDownloadController::setCloseName(kDownloadName); }

bool NewAllianceRecommendWindow::init(const std::shared_ptr<AllianceData>& shown) {
    if (!engine::Widget::init() || !shown) return false;
    alliance = shown;
    loadLayout(this, kLayout);
    if (!VERIFY(ui_)) return false;
    ui_->setLocalZOrder(0);
    setContentSize(ui_->getContentSize());
    setLeaderHead();
    game::ui::setPlayerBorder(ui_, "Image_face_kuang", alliance->getLeaderLordIcon(), "");
    // Names stand as the server gives them; only the caption is a text.
    fill({Fill::text("Label_left", alliance->getLeaderName()),
          Fill::text("Label_right", taggedName(alliance->getShortName(), alliance->getName())),
          Fill::key("Label_text", "203200"), Fill::key("Button_left", "B100068")});
    // A button absent from the layout stays null here, which is why each tap test checks its
    // pointer first.
    leftButton = child("Button_left");
    if (alliance->getIsOpen() != 0) {
        joinButton = child("Button_right");
        fill({Fill::key("Button_right", "B100061")});
    } else {
        applyButton = child("Button_right");
        fill({Fill::key("Button_right", "B100062")});
    }
    return true;
}

// A custom head is fetched by a file name of the server's, which may not leave the picture folder.
void NewAllianceRecommendWindow::setLeaderHead() {
    // An empty file name means that there is no custom picture to fetch, and the built-in icon of
    // the leader is drawn instead.
    const std::string file = customHeadFileName(alliance->getLeaderCustomHead());
    if (file.empty()) {
        game::ui::setPlayerHead(ui_, "Image_face", alliance->getLeaderLordIcon(), "");
        return;
    }
    // The panel wears the download name only while the request is being made, then gets its own
    // name back.
    const std::string name = ui_->getName();
    ui_->setName(kDownloadName);
    ImageDownloadController::downloadAndSetImage(ActivityDataManager::getInstance()->getCustomHeadCdnUrl(), file, ui_,
                                                 "Image_face");
    ui_->setName(name);
}

// The close button is tested first, so it works even without a main scene. The other buttons need
// both the record and the scene.
bool NewAllianceRecommendWindow::onClickAndClose(engine::Touch* touch) {
    if (clicked("Button_close", touch)) return true;
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!alliance || !scene) return false;
    if (leftButton && ui_is_clicked(leftButton, touch)) {
        scene->showAllianceLayerFromBottom(true);
        return true;
    }
    if (joinButton && ui_is_clicked(joinButton, touch)) {
        join();
        return true;
    }
    if (applyButton && ui_is_clicked(applyButton, touch)) {
        AllianceController::doApplyAllianceAndShowInfo(alliance->getId());
        LogController::getInstance()->logOperation("apply_alliance", "", "");
        return true;
    }
    return false;
}

// The local flag picks the logged source: while it is set the join logs 0 and clears it, so the
// next join logs 3 unless the flag has been set again.
void NewAllianceRecommendWindow::join() {
    AllianceManager::getInstance()->doJoinAlliance(alliance->getId(), 0, inviteUid);
    auto* local = LocalDataManager::getInstance();
    if (local->getJoinAllianceFirstPop()) {
        LogController::getInstance()->logJoinAlliance(kFromRecommendation, alliance->getId());
        local->setJoinAllianceFirstPop(false);
    } else {
        LogController::getInstance()->logJoinAlliance(kFromInvitation, alliance->getId());
    }
}

// A tap on the panel that hit no button is still taken.
bool NewAllianceRecommendWindow::onClickAndStay(engine::Touch* touch) { return ui_ && ui_is_clicked(ui_, touch); }
