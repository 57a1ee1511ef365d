/*
 * Gives every dialog its mask, its placed window and its way in and out of the main scene.
 * initFrame() runs first and makes the mask, loadWindow() fills ui_ later, and until then
 * isWindowShowing() is false.
 */
#include "Classes/View/Dialog/DialogFrame.h"

#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Widget.h"

bool DialogFrame::isWindowShowing() { return ui_ && ui_->isVisible(); }

bool DialogFrame::initFrame() {
    setContentSize(visibleSize_);
    setAnchorPoint(engine::anchors::kBottomLeft);
    setPosition({});
    setVisible(true);
    mask_ = game::ui::addMask(this, visibleSize_);
    return mask_ != nullptr;
}

engine::Node* DialogFrame::getWindowNode() const { return ui_; }

// A repeated call skips the load but places and shows the window again. With a share of 0.55, a
// screen 1000 high puts the window's middle at 550.
bool DialogFrame::loadWindow(const std::string& layout, double heightShare, bool shown) {
    if (!ui_ && !loadLayout(this, layout)) return false;
    ui_->setAnchorPoint(engine::anchors::kMiddle);
    ui_->setPosition({visibleSize_.width * 0.5F, static_cast<float>(heightShare * visibleSize_.height)});
    ui_->setLocalZOrder(kWindowZOrder);
    ui_->setVisible(shown);
    if (mask_) mask_->setVisible(true);
    return true;
}

TouchChainNode* DialogFrame::showInScene(ScreenId id) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    TouchChainNode* dialog = scene ? scene->screen(id) : nullptr;
    if (!dialog) return nullptr;
    dialog->setVisible(true);
    dialog->setTouchChainEnabled(true);
    dialog->onShow();
    return dialog;
}

void DialogFrame::closeInScene(ScreenId id) {
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->close(id);
}
