/*
 * Lays out an icon and an amount side by side and animates them as a tip that rises and then
 * fades. setData fills and sizes the tip, runMoveAction lifts it and runDispearAction fades it.
 * The two share a count of unfinished actions, so a fade asked for during a rise is dropped, not
 * queued, and the caller has to ask again once getRunningMoves gives 0.
 */
#include "Classes/View/Widget/GetRewardTipsWidget.h"

#include <string>

#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Text/Label.h"

namespace {

using engine::colors::kGreen;
constexpr float kGetRewardTipsGap = 5;
constexpr float kHeight = 30;

}  // namespace

bool GetRewardTipsWidget::init() {
    moving_ = false;
    step_ = kNew;
    icon_ = engine::Sprite::create();
    icon_->setAnchorPoint({0, 0.5f});
    icon_->setScale(kIconScale);
    addChild(icon_);
    label_ = engine::Label::create("", kFont, kFontSize);
    label_->setColor(kGreen);
    label_->setAnchorPoint({0, 0.5f});
    addChild(label_);
    return true;
}

void GetRewardTipsWidget::setData(int32_t resourceId, int32_t amount) {
    if (const auto tier = ResourceTierConfig::getResourceTierConfig(resourceId)) {
        ImageDownloaderNode::downloadImage(icon_, tier->getIcon(), tier->getIcon());
    }
    label_->setString("+" + toThousandSeparatorString(amount));
    // The bounding box includes the icon's scale: a picture 100 wide takes 100 * 0.4 = 40, so the
    // text starts at 40 + 5 = 45.
    const float iconWidth = icon_->getBoundingBox().size.width;
    const float labelWidth = label_->getBoundingBox().size.width;
    setContentSize({iconWidth + labelWidth + kGetRewardTipsGap, kHeight});
    icon_->setPosition({0, kHeight / 2});
    label_->setPosition({iconWidth + kGetRewardTipsGap, kHeight / 2});
}

void GetRewardTipsWidget::runMoveAction() {
    if (moving_) return;
    moving_ = true;
    ++runningMoves_;
    // Only a new tip changes its step here; a rise started later moves the tip another 45 points
    // but leaves the step as it is.
    if (step_ == kNew) step_ = kRising;
    runAction(engine::sequence(engine::show(), engine::moveBy(0.2f, {0, 30}), engine::moveBy(0.1f, {0, 15}),
                               engine::call([this] {
                                   moving_ = false;
                                   --runningMoves_;
                               })));
}

void GetRewardTipsWidget::runDispearAction() {
    if (runningMoves_ > 0) return;
    // A count and not a flag, because a rise can start while the fade runs; each action then takes
    // back only its own one.
    ++runningMoves_;
    step_ = kFading;
    // The fade runs on the label alone, so the icon stays until the whole widget is hidden at the
    // end.
    label_->runAction(engine::sequence(engine::delay(0.3f), engine::fadeOut(0.3f), engine::call([this] {
                                           step_ = kFinished;
                                           --runningMoves_;
                                           setVisible(false);
                                       })));
}
