/*
 * Loads a button's layout, puts an armature animation under it and keeps its countdown fresh. A
 * subclass passes its look to initButton(), which also starts the frame updates if the look asks
 * for them; update() then calls the subclass's updateTime() on every tenth frame. Animations go
 * through replaceAnimation(), which makes a new armature only if the wanted one is not there yet.
 * A tap goes from onClick() to onTap() once it has hit the button.
 */
#include "Classes/View/Menu/Promotion/SideButtonWidget.h"

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Widgets/Text.h"

bool SideButtonWidget::initButton(const SideButtonLook& look) {
    // Only the address is stored, and makeAnimation() reads it later, so the look must outlive the
    // widget.
    look_ = &look;
    setAnchorPoint(engine::anchors::kBottomLeft);
    if (look.load == SideButtonLoad::Create) {
        buttonWidget = game::ui::createWidget(this, look.layout, engine::Vec2{});
    } else {
        addWidget(this, buttonWidget, look.layout);
    }
    ui_ = buttonWidget;
    // A missing layout still counts as success; the other methods therefore check buttonWidget
    // before they use it.
    if (!VERIFY(buttonWidget)) return true;
    buttonWidget->setLocalZOrder(look.zOrder);
    setContentSize(buttonWidget->getContentSize());
    if (look.startHidden) buttonWidget->setVisible(false);
    if (!look.keepLineBreaks) {
        if (auto* caption = buttonWidget->findWidget<engine::Text>("Label_12"))
            caption->setLineBreakWithoutSpace(false);
    }
    if (look.hideCaption) {
        game::ui::hide(buttonWidget, "Label_12");
        game::ui::hide(buttonWidget, "Image_11");
    }
    if (look.everyTenthFrame) scheduleUpdate();
    return true;
}

void SideButtonWidget::update(float /*delta*/) {
    // The count before the increment is tested, so updateTime() runs on frames 0, 10, 20 and so
    // on.
    const int64_t before = frameCount++;
    if (before % 10 == 0) updateTime();
}

bool SideButtonWidget::onClick(engine::Touch* touch) { return hitButton(touch) && onTap(); }

bool SideButtonWidget::hitButton(const engine::Touch* touch) const {
    return buttonWidget && ui_is_clicked(buttonWidget, touch);
}

bool SideButtonWidget::isButtonShown() const { return buttonWidget && buttonWidget->isVisible(); }

void SideButtonWidget::setButtonShown(bool shown) {
    if (buttonWidget) buttonWidget->setVisible(shown);
}

bool SideButtonWidget::hasAnimation(const std::string& name, bool byArmatureName) const {
    if (!byArmatureName) return name == animationName;
    // The armature made for this very name stays too, even where its data goes by another name (or by none, as
    // while it waits for its files): otherwise it would be made again in every frame and never play.
    if (!armature) return false;
    return name == animationName || (armature->getArmature() && armature->getArmature()->getDataName() == name);
}

void SideButtonWidget::replaceAnimation(const std::string& name, bool byArmatureName) {
    if (hasAnimation(name, byArmatureName)) {
        updateTime();
        return;
    }
    makeAnimation(name, look_->movement);
    updateTime();
}

void SideButtonWidget::makeAnimation(const std::string& name, const std::string& movement) {
    // The name is stored even if no armature can be made, so hasAnimation() without byArmatureName
    // finds it afterwards and no second attempt follows.
    animationName = name;
    removeAnimation();
    if (!buttonWidget || !look_) return;
    // An empty sheet name, whose first character is the terminator, selects the armature by its
    // name alone.
    armature = *look_->sheet ? ArmatureWidget::create(look_->sheet, look_->plist, look_->armatureFile, name, 0)
                             : ArmatureWidget::create(name);
    const engine::Size size = buttonWidget->getContentSize();
    // A negative armatureY means the middle: on a button 80 by 60 the animation stands at (40,
    // 30), and with armatureY 20 at (40, 20).
    armature->setPosition({size.width / 2, look_->armatureY < 0 ? size.height / 2 : look_->armatureY});
    buttonWidget->addChild(armature, -1);
    if (!movement.empty()) {
        armature->play(movement, engine::ArmatureAnimation::kAsInData,
                       look_->loop ? 1 : engine::ArmatureAnimation::kAsInData);
    }
    buttonWidget->setVisible(true);
}

void SideButtonWidget::removeAnimation() {
    if (armature) armature->removeFromParent();
    armature = nullptr;
}

void SideButtonWidget::showCountdown(int64_t endMs, std::string_view label) const {
    auto* text = buttonWidget ? buttonWidget->findWidget<engine::Text>(label) : nullptr;
    if (!VERIFY(text)) return;
    text->setVisible(true);
    game::ui::writeText(text, tr(getTimestampDeviationString(endMs, true)));
}

void SideButtonWidget::showCaption(const std::string& key) const {
    if (buttonWidget) game::ui::setText(buttonWidget, "Label_12", key);
}
