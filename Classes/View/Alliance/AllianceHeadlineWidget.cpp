#include "Classes/View/Alliance/AllianceHeadlineWidget.h"

#include <algorithm>
#include <cmath>

#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/ClippingNode.h"
#include "Engine/Text/Utf8.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

namespace {

/// The system font, which holds every script; the engine falls back to what the device has.
constexpr char kHeadlineFont[] = "Thonburi";
/// A sibling that some layouts give the headline for a second line; it is hidden with the first.
constexpr char kSecondCloneName[] = "text_clone_2";
constexpr char kWindowName[] = "headline_window";
/// Wide enough for any headline on one line: the box clips what it does not show.
constexpr engine::Size kTextArea = {1000, 0};
/// The width of the filler space, by which a headline is padded to whole widths of its box.
constexpr float kSpaceWidth = 6;
constexpr float kScrollPointsPerSecond = 40;
constexpr char32_t kLastAscii = 126;

/// One line in the system font, left and centred, that keeps the size it is given.
void formatClone(engine::Text* clone, engine::Vec2 anchor, engine::Vec2 offset) {
    clone->setFontName(kHeadlineFont);
    clone->setAlignment(engine::TextAlign::Left);
    clone->setVerticalAlignment(engine::TextVerticalAlign::Center);
    clone->setAnchorPoint(anchor);
    clone->setPosition(offset);
    clone->setTextAreaSize(kTextArea);
    clone->setLineBreakWithoutSpace(true);
    clone->setAutoSize(false);
}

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
    layoutTextPosition = text->getPosition();
    // The clone draws inside a window of the box, which shows the part of a scrolling headline that is in it.
    auto* window = dynamic_cast<engine::ClippingRectNode*>(parent->getChildByName(kWindowName));
    if (!window) {
        window = engine::ClippingRectNode::create(engine::Rect({}, boxSize_));
        if (!window) return true;
        window->setName(kWindowName);
        parent->addChild(window, text->getLocalZOrder());
    }
    engine::Text* clone = dynamic_cast<engine::Text*>(window->getChildByName(kCloneName));
    if (!clone) {
        clone = text_clone(text);
        if (!clone) return true;
        window->addChild(clone);
    }
    formatClone(clone, anchor_, offset_);
    clone->setVisible(true);
    clone->setName(kCloneName);
    clone->setString("");
    clone->setDataId("");
    clones.push_back(clone);
    return true;
}

void AllianceHeadlineWidget::setText(const std::string& headline) {
    if (headline.empty()) {
        doHideText();
        return;
    }
    doSetText(headline);
}

engine::Text* AllianceHeadlineWidget::getClone() const { return clones.empty() ? nullptr : clones.front(); }

void AllianceHeadlineWidget::doSetText(const std::string& headline) {
    engine::Text* clone = getClone();
    if (!clone) return;
    asciiOnly = false;
    text_ = headline;
    paddedText = headline;
    const std::u32string characters = engine::utf8::decode(headline);
    asciiOnly = std::ranges::all_of(characters, [](char32_t character) { return character <= kLastAscii; });
    // A headline that scrolls already goes on from where it is.
    if (clone->getNumberOfRunningActions() > 0 && clone->getDataId() == headline) return;

    formatClone(clone, anchor_, offset_);
    clone->setString(paddedText);
    // Spaces fill the headline up to whole widths of the box, so that a scrolling one comes round evenly.
    const float width = clone->getRenderedSize().width;
    if (boxSize_.width > 0) {
        const float widths = std::ceil(width / boxSize_.width);
        const auto spaces =
            static_cast<size_t>(std::max(0.f, std::ceil((boxSize_.width * widths - width) / kSpaceWidth)));
        paddedText.append(spaces, ' ');
        clone->setString(paddedText);
    }
    clone->setDataId(headline);
    const engine::Size rendered = clone->getRenderedSize();
    clone->setContentSize(rendered);

    const float x = offset_.x;
    const float y = topAligned_ ? offset_.y + boxSize_.height - rendered.height : offset_.y;
    clone->stopAllActions();
    clone->setPosition({x, y});
    clone->setVisible(true);
    if (asciiOnly && rendered.width > 0) {
        clone->runAction(engine::repeatForever(
            engine::sequence(engine::place({x + rendered.width, y}),
                             engine::moveTo(rendered.width / kScrollPointsPerSecond, {x - rendered.width / 2, y}))));
    }
}

void AllianceHeadlineWidget::doHideText() {
    engine::Text* clone = getClone();
    if (!clone) return;
    std::vector<engine::Text*> hidden = {clone};
    if (engine::Node* window = clone->getParent())
        if (auto* second = dynamic_cast<engine::Text*>(window->getChildByName(kSecondCloneName)))
            hidden.push_back(second);
    for (engine::Text* each : hidden) {
        each->stopAllActions();
        each->setString("");
        each->setDataId("");
        each->setPosition(offset_);
        each->setVisible(false);
    }
}
