/*
 * Builds an alert with one button and, on request, moves its text into a scrolling layer. The
 * order in init() matters: the frame comes first, then the text is written and measured, and only
 * then does the scroll layer take over the label and correct the body's height. A press hands the
 * callback over and closes the window. The tutorial can ask for the same button through
 * getUIButton().
 */
#include "Classes/View/Window/CommonAlertWindowWidget.h"

#include <algorithm>
#include <cmath>

#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Strings.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"

namespace {

/// The tutorial's button of an alert: the key that the second part of its step's area holds.
constexpr char kPuzzleConfirmKey[] = "click_puzzle_confirm";
/// How far the scrolling text stands above the top of its panel.
constexpr float kScrollTextRise = 5;

}  // namespace

// Takes the label out of its window and into the scroll view. A text 400 high in a place of 100
// shows 260 and reports 160 as added height; a text 80 high shows all 80 and reports 0.
bool CommonAlertWindowTextScollLayer::init(engine::Text* text, int32_t placeHeight) {
    if (!VERIFY(text)) return false;
    const float contentHeight = std::floor(text->getContentSize().height * text->getScaleY());
    const float shownHeight = std::min(contentHeight, kMaxShownHeight);
    addHeight_ = std::max(shownHeight - static_cast<float>(placeHeight), 0.0F);

    topBorder = 1;
    bottomBorder = 1;
    actualHeight = contentHeight;
    height = shownHeight;

    setScrollArea({width, shownHeight}, {});

    // The text keeps its place at the top of the content, however far it scrolls.
    engine::Ref<engine::Text> keep(text);
    // The reference above keeps the text alive between leaving its old parent and joining the
    // scroll view, as the parent may have held the last one.
    text->removeFromParent();
    text->setAnchorPoint(engine::anchors::kTopLeft);
    // The y axis points up, so a top-left anchor at the content's height makes the text fill the
    // content from its top edge to 0.
    text->setPosition({0, contentHeight});
    scrollView->addChild(text);

    setContentSize({width, shownHeight});
    scrollView->setContentSize({width, shownHeight});
    scrollView->setInnerContainerSize({width, contentHeight});
    // A text that fits has nowhere to scroll, so the view takes no touches.
    if (contentHeight <= shownHeight) scrollView->setTouchEnabled(false);
    return true;
}

bool CommonAlertWindowWidget::init(const std::string& titleKey, const std::string& text, engine::CallAction* callback,
                                   const std::string& buttonCaptionKey, bool yellowButton, bool hideClose,
                                   bool scrollText) {
    if (!BaseAdaptiveWindowWidget::init()) return false;
    fill({Fill::key("Label_Title", titleKey)});

    // Measured before the text is written, because doUpdateContent() can resize the body that
    // holds this panel.
    const engine::Vec2 upperPosition =
        convertToNodeSpace(upperPanel_->getParent()->convertToWorldSpace(upperPanel_->getPosition()));
    doUpdateContent(text, false);

    if (scrollText) {
        engine::Text* label = ui_get_child_text(upperPanel_, "Label_text");
        // Read before the scroll layer is created, since that gives the label a new parent, anchor
        // and position. Subtracting the anchor offset gives the label's corner rather than its
        // anchor point.
        const engine::Vec2 textPosition = label->getPosition() - label->getAnchorPointInPoints();
        textScrollLayer_ = CommonAlertWindowTextScollLayer::create(label, static_cast<int32_t>(textAreaSize_.height));
        if (textScrollLayer_) {
            const float extra = textScrollLayer_->getAddHeight();
            addChild(textScrollLayer_);
            // The layer is lowered by the added height, so that the part that exceeds the text's
            // place extends downward.
            textScrollLayer_->setPosition(
                {textPosition.x + upperPosition.x, upperPosition.y + kScrollTextRise - extra});
            textScrollLayer_->setLocalZOrder(body_->getLocalZOrder() + 1);
            textScrollLayer_->setCameraMask(panelCameraMask(), true);
            // Replaces the growth that the full text caused. With a place of 100 and a measured
            // text of 375, doUpdateContent() made the label 400 high and the body 300 taller; the
            // layer shows 260 of it, so the extra is 160 and the body ends 185 above the layout's
            // height.
            onContentHeightChanged(extra);
        }
    }

    callback_ = callback;
    ButtonInfo info(buttonCaptionKey);
    if (yellowButton) info.color = ButtonInfo::kYellow;
    if (hideClose) fill({Fill::hidden("Button_close")});
    button_ = buildButton(buttonsPanel_, info);
    scheduleUpdate();
    return true;
}

bool CommonAlertWindowWidget::onClickAndClose(engine::Touch* touch) {
    if (clicked("Button_close", touch)) return true;
    if (!ui_button_is_clicked(button_, touch)) return false;
    // The callback leaves the field before it runs, so a second press finds nothing to run and
    // only closes.
    if (engine::Ref<engine::CallAction> callback = std::move(callback_)) callback->execute();
    return true;
}

bool CommonAlertWindowWidget::onClickAndStay(engine::Touch* touch) { return ui_is_clicked(body_, touch); }

engine::Widget* CommonAlertWindowWidget::getUIButton(int32_t* type) {
    const NewTutorialConfig::Ptr step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    if (!step || !step->isUILimit() || !button_) return nullptr;
    const std::vector<std::string> parts = getStringVectorFromRegex(step->getArea());
    // The key may stand anywhere within the second part. When null is returned, `type` is left
    // untouched.
    if (parts.size() < 2 || parts[1].find(kPuzzleConfirmKey) == std::string::npos) return nullptr;
    if (type) *type = 1;
    return button_;
}
