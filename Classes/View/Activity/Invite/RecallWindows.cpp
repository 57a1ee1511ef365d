#include "Classes/View/Activity/Invite/RecallWindows.h"

#include "Classes/Constants/AppInfo.h"
#include "Classes/Controller/AccountController.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Activity/Invite/InvitePanels.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Scene/Layer.h"

namespace {

/// The account choice that offers binding the guest account.
constexpr int32_t kBindAccount = 1;
constexpr int32_t kNoticeMaskZOrder = 1;

void chooseAccount(const char* attributionEvent) {
    CommonPopupLayer::showAccountChoose(kBindAccount);
    VAZIZO::getInstance()->logKochavaEvent(attributionEvent, "");
}

/// A guest binds an account first: the recall screens and the settings make way for the account choice.
bool leaveForAccount() {
    chooseAccount(attribution::kRecallAccountPrompt);
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return false;
    scene->closeRecallBackLayer();
    scene->closeRecallRewardLayer();
    scene->closeSettingLayer();
    return true;
}

/// A guest binds an account first; anyone else goes on to recall friends of their own, whose screen asks for its data
/// and shows once it has it.
bool recallFriendsNext() {
    if (AccountController::getInstance()->isGuestAccount()) {
        chooseAccount(attribution::kRecallRewardAccountPrompt);
        return true;
    }
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return false;
    if (RecallBackLayer* recall = scene->getRecallBackLayer()) recall->showLayer();
    scene->closeRecallRewardLayer();
    return true;
}

const RecallNoticeKind kAccountNotice{ScreenId::RecallBackConfirmWindow, "B100227", "W60080", &leaveForAccount};
const RecallNoticeKind kGiftNotice{ScreenId::RecallRewardGotWindow, "B100083", "W60079", &recallFriendsNext};

}  // namespace

bool RecallNoticeWindow::init() {
    if (!initFrame()) return false;
    mask_->setLocalZOrder(kNoticeMaskZOrder);
    mask_->setVisible(false);
    UIMenuTopLayer::addUIMenuTopCopy();
    return true;
}

void RecallNoticeWindow::initWindow() { loadWindow(kLayout, kHeightShare, false); }

void RecallNoticeWindow::closeLayer() const { closeInScene(kind.screen); }

void RecallNoticeWindow::showWindow() {
    initWindow();
    if (!ui_) return;
    fill({Fill::key("Label_top", "W10000"), Fill::key("Button_c", kind.buttonKey),
          Fill::key("Label_text", kind.textKey)});
    ui_->setVisible(true);
    mask_->setVisible(true);
}

bool RecallNoticeWindow::onClick(engine::Touch* touch) {
    if (!ui_ || !ui_->isVisible()) return false;
    if (!ui_is_clicked(ui_, touch)) return true;
    if (clicked("Button_c", touch)) {
        if (!kind.act()) return false;
        closeLayer();
        return true;
    }
    return onClicks(touch, {{"Button_close", "", [this] { closeLayer(); }}});
}

RecallBackConfirmWindow::RecallBackConfirmWindow() : RecallNoticeOf(kAccountNotice) {}

RecallRewardGotWindow::RecallRewardGotWindow() : RecallNoticeOf(kGiftNotice) {}
