#include "Classes/View/Widget/GetRewardTipsWidget.h"

#include <string>

#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Constants/ui/Format.h"
#include "Classes/Constants/ui/Images.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr float kIconSize = 44;
constexpr float kGap = 6;

}  // namespace

bool GetRewardTipsWidget::init() {
    icon_ = engine::ImageView::create();
    icon_->setName("Image_icon");
    icon_->setIgnoreAnchorPointForPosition(false);
    addChild(icon_);
    label_ = engine::Text::create();
    label_->init("", engine::fonts::kBodyBold, 28);
    label_->setName("Label_num");
    label_->setTextColor({255, 236, 140});
    label_->enableOutline(engine::colors::kBlack, 2);
    addChild(label_);
    setCascadeOpacityEnabled(true);
    return true;
}

void GetRewardTipsWidget::setData(int32_t resourceId, int32_t amount) {
    if (const auto tier = ResourceTierConfig::getResourceTierConfig(resourceId))
        game::ui::doSetImage(icon_, tier->getIcon());
    icon_->setContentSize({kIconSize, kIconSize});
    label_->setString("+" + toThousandSeparatorString(amount));
    const engine::Size text = label_->getContentSize();
    const float width = kIconSize + kGap + text.width;
    const float height = std::max(kIconSize, text.height);
    setContentSize({width, height});
    icon_->setAnchorPoint({0, 0.5f});
    icon_->setPosition({0, height / 2});
    label_->setAnchorPoint({0, 0.5f});
    label_->setPosition({kIconSize + kGap, height / 2});
}

void GetRewardTipsWidget::runMoveAction() {
    if (runningMoves_ > 0) return;
    ++runningMoves_;
    if (step_ == kNew) step_ = kRising;
    runAction(engine::sequence(engine::show(), engine::moveBy(0.2f, {0, 30}), engine::moveBy(0.1f, {0, 15}),
                               engine::call([this] { --runningMoves_; })));
}

void GetRewardTipsWidget::runDispearAction() {
    if (runningMoves_ > 0) return;
    step_ = kFading;
    label_->runAction(engine::sequence(engine::delay(0.3f), engine::fadeOut(0.3f), engine::call([this] {
                                           step_ = kFinished;
                                           setVisible(false);
                                       })));
}
