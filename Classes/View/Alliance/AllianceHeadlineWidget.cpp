#include "Classes/View/Alliance/AllianceHeadlineWidget.h"

#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

namespace {

/// The system font, which holds every script; the engine falls back to what the device has.
constexpr char kHeadlineFont[] = "Thonburi";

}  // namespace

AllianceHeadlineWidget* AllianceHeadlineWidget::create(engine::Text* text, engine::Vec2 anchor, engine::Vec2 offset,
                                                       bool topAligned) {
    return createNoThrow<AllianceHeadlineWidget>(text, anchor, offset, topAligned);
}

bool AllianceHeadlineWidget::init(engine::Text* text, engine::Vec2 anchor, engine::Vec2 offset, bool topAligned) {
    if (!engine::Widget::init()) return false;
    if (!text) return true;
    engine::Node* parent = text->getParent();
    if (!parent) return true;
    text->setVisible(false);
    boxSize_ = parent->getContentSize();
    anchor_ = anchor;
    offset_ = offset;
    topAligned_ = topAligned;
    clone_ = dynamic_cast<engine::Text*>(parent->getChildByName(kCloneName));
    if (!clone_) {
        clone_ = text_clone(text);
        if (!clone_) return true;
        parent->addChild(clone_);
    }
    clone_->setFontName(kHeadlineFont);
    clone_->setAlignment(engine::TextAlign::Left);
    clone_->setVerticalAlignment(engine::TextVerticalAlign::Center);
    clone_->setOverflow(engine::TextOverflow::Ellipsis);
    clone_->setAutoSize(false);
    clone_->setAnchorPoint(anchor_);
    clone_->setPosition(offset_);
    clone_->setContentSize(boxSize_);
    clone_->setName(kCloneName);
    clone_->setString("");
    clone_->setVisible(true);
    return true;
}

void AllianceHeadlineWidget::setText(const std::string& headline) {
    text_ = headline.empty() ? text_ : headline;
    if (!clone_) return;
    if (headline.empty()) {
        clone_->setString("");
        clone_->setPosition(offset_);
        clone_->setVisible(false);
        return;
    }
    clone_->setString(headline);
    const float height = clone_->getContentSize().height;
    clone_->setPosition({offset_.x, topAligned_ ? offset_.y + boxSize_.height - height : offset_.y});
    clone_->setVisible(true);
}
