/*
 * Puts a redeemed gift code's rewards on screen as one masked popup. showRewards asks popupOf for
 * the window and hands it the reply; updateWindow then fills the dialog, first replacing one that
 * already has a reward list. Touches reach onClick, which closes the window or swallows the tap.
 */
#include "Classes/View/Activity/CDKey/NewCDKeyRewardWindow.h"

#include "Classes/View/Activity/CDKey/CDKeyRewardDialog.h"
#include "Engine/Scene/Layer.h"

namespace {

/// The dialog's lower edge stands at this share of the room that it leaves, as the common popups place it.
constexpr float kDialogRise = 0.7F;

}  // namespace

void NewCDKeyRewardWindow::showRewards(const ValueMap& reply) {
    if (auto* window = popupOf<NewCDKeyRewardWindow>(ScreenId::NewCDKeyRewardWindow)) window->updateWindow(reply);
}

void NewCDKeyRewardWindow::closeLayer() { closeInScene(ScreenId::NewCDKeyRewardWindow); }

bool NewCDKeyRewardWindow::init() { return initFrame() && addDialog(); }

bool NewCDKeyRewardWindow::addDialog() {
    if (dialog_) dialog_->removeFromParent();
    // The old dialog has left its parent by now, so a failed create leaves dialog_ null and the
    // window counts as not showing.
    dialog_ = CDKeyRewardDialog::create();
    if (!dialog_) return false;
    const engine::Size own = dialog_->getContentSize();
    dialog_->setAnchorPoint(engine::anchors::kBottomLeft);
    // In a 960 high window a 460 high dialog leaves 500, so it stands at 350.
    dialog_->setPosition({(visibleSize_.width - own.width) / 2, (visibleSize_.height - own.height) * kDialogRise});
    addChild(dialog_, kWindowZOrder);
    mask_->setVisible(true);
    return true;
}

void NewCDKeyRewardWindow::updateWindow(const ValueMap& reply) {
    if (dialog_ && dialog_->getRewardList() && !addDialog()) return;
    if (dialog_) dialog_->updateDialog(reply);
}

bool NewCDKeyRewardWindow::isWindowShowing() { return dialog_ && dialog_->isVisible(); }

bool NewCDKeyRewardWindow::onClick(engine::Touch* touch) {
    if (!isWindowShowing()) return false;
    if (dialog_->canBeClosed(touch)) {
        closeLayer();
        return true;
    }
    dialog_->onClicked(touch);
    return true;
}
