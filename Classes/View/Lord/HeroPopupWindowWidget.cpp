/*
 * Puts one confirmation body on screen in either of two layouts and answers for the touches on it.
 * An update method picks the mode, stores the callback and swaps the panels; canBeClosed and
 * onClicked later read that mode to decide which buttons count. Neither closes the widget itself:
 * they hand back a bool and leave the rest to the caller.
 */
#include "Classes/View/Lord/HeroPopupWindowWidget.h"

#include <utility>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kHeroPopupBody[] = "new/death_new_03_1";
constexpr uint16_t kHeroPopupUICameraMask = 16;

}  // namespace

bool HeroPopupWindowWidget::init() {
    if (!engine::Widget::init()) return false;
    addWidget(this, bodyPanel, kHeroPopupBody, {0, 0});
    if (!bodyPanel) return false;
    setAnchorPoint({0, 0});
    setContentSize(bodyPanel->getContentSize());
    MainScene* scene = UIManager::getInstance()->getMainScene();
    bodyPanel->setCameraMask(scene && scene->isUseUICamera() ? kHeroPopupUICameraMask : 1, true);
    return true;
}

void HeroPopupWindowWidget::showText(const char* name, const std::string& text) {
    engine::Text* label = ui_get_child_text(bodyPanel, name);
    // An unchanged label is only made visible again, so one that was hidden still comes back.
    if (label && label->getString() == text) {
        label->setVisible(true);
        return;
    }
    fill(bodyPanel, {Fill::text(name, text)});
}

void HeroPopupWindowWidget::updateConfirm(const std::string& title, const std::string& text,
                                          std::function<void()> callback, const std::string& buttonText) {
    confirmMode = kPlainConfirm;
    // An empty callback becomes one that does nothing, because onClicked calls onConfirm without a
    // check and calling an empty std::function throws.
    onConfirm = callback ? std::move(callback) : [] {};
    fill(bodyPanel, {Fill::shown("Button_1"), Fill::shown("Panel_3"), Fill::hidden("Panel_2"), Fill::hidden("Panel_4"),
                     Fill::hidden("Panel_5")});
    showText("Label_top", tr(title));
    showText("Label_30", tr(text));
    fill(bodyPanel, {Fill::text("Button_1", tr(buttonText))});
}

void HeroPopupWindowWidget::updateConfirmBounty(double amount, std::function<void()> callback) {
    confirmMode = kBountyConfirm;
    onConfirm = callback ? std::move(callback) : [] {};
    // Names the same five parts as updateConfirm does, so either layout can follow the other on
    // one widget with nothing left over.
    fill(bodyPanel, {Fill::shown("Panel_2"), Fill::shown("Panel_5"), Fill::hidden("Button_1"), Fill::hidden("Panel_3"),
                     Fill::hidden("Panel_4")});
    showText("Label_top", tr("161305"));
    showText("Label_51", num_to_english_text(amount));
    showText("Label_50", tr("161306"));
    fill(bodyPanel, {Fill::key("Button_left", "B100034"), Fill::key("Button_right", "B100033")});
}

bool HeroPopupWindowWidget::canBeClosed(engine::Touch* touch) const {
    // Button_left counts only in bounty mode; Button_close counts in both.
    return ui_child_button_is_clicked(bodyPanel, "Button_close", touch) ||
           (confirmMode == kBountyConfirm && ui_child_button_is_clicked(bodyPanel, "Button_left", touch));
}

bool HeroPopupWindowWidget::onClicked(engine::Touch* touch) {
    const char* confirm = confirmMode == kPlainConfirm ? "Button_1" : "Button_right";
    if (!ui_child_button_is_clicked(bodyPanel, confirm, touch)) return false;
    onConfirm();
    return true;
}
