/*
 * Builds a tip bar from a layout. init wraps the text to a fixed width, sizes the background from
 * the measured text and gives the widget that same size; setTip later swaps the text alone.
 */
#include "Classes/View/Mail/MailTipsWidget.h"

#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Text.h"

namespace {
constexpr char kMailTipLayout[] = "new/build_new_03_1";
}  // namespace

MailTipsWidget::~MailTipsWidget() = default;

bool MailTipsWidget::init(const std::string& key) {
    if (!engine::Widget::init()) return true;
    addWidget(this, layout, kMailTipLayout);
    if (!layout) return true;
    layout->setAnchorPoint(engine::anchors::kTopLeft);
    layout->setPosition({0, 0});
    engine::Text* label = ui_get_child_text(layout, "Label_3");
    engine::Widget* background = ui_get_child_widget(layout, "Image_2");
    if (!VERIFY(label && background)) return true;

    // Width, zero height and text are all set before the height is read below, so that the height
    // is that of the wrapped text and the background can follow it.
    label->setTextAreaSize({kTipWidth, 0});
    label->setAlignment(engine::TextAlign::Center);
    label->setVerticalAlignment(engine::TextVerticalAlign::Center);
    game::ui::setMultiLineText(label, key);
    label->setAnchorPoint(engine::anchors::kMiddle);
    const float textHeight = label->getContentSize().height;

    // The background keeps its top edge and width and grows downwards; the text sits in its middle.
    const engine::Size backgroundSize{background->getContentSize().width, textHeight + kTipPadding};
    const engine::Vec2 anchor = background->getAnchorPoint();
    // The top edge is worked out from the old height, so this must come before the resize. With an
    // anchor y of 0.5, a position of 100 and a height of 60 the top is 130; for a new height of
    // 100 the position becomes 130 - 50 = 80.
    const float top = background->getPositionY() + (1 - anchor.y) * background->getContentSize().height;
    background->setContentSize(backgroundSize);
    background->setPositionY(top - (1 - anchor.y) * backgroundSize.height);
    label->setPosition(
        {background->getPositionX() + (0.5F - anchor.x) * backgroundSize.width, top - backgroundSize.height / 2});
    setContentSize(backgroundSize);
    // The bar hangs by its top-left corner: the layout's top stands at the top of the widget's box.
    setAnchorPoint(engine::anchors::kTopLeft);
    layout->setPosition({0, backgroundSize.height});
    return true;
}

void MailTipsWidget::setTip(const std::string& key) {
    if (layout) game::ui::setMultiLineText(layout, "Label_3", key);
}
