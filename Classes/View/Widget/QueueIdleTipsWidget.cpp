#include "Classes/View/Widget/QueueIdleTipsWidget.h"

#include <cmath>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kLayout[] = "new/common_item_detail_tips_1";

const char* tipKey(PopTipQueueWinType kind) {
    switch (kind) {
        case kPopTipQueue1: return "140426";
        case kPopTipQueue2: return "140427";
        case kPopTipQueue3: return "140428";
        default: return nullptr;
    }
}

}  // namespace

bool QueueIdleTipsWidget::init() {
    addWidget(this, layout, kLayout);
    if (layout) {
        layout->setAnchorPoint(engine::anchors::kMiddleTop);
        layout->setVisible(false);
        // Each refresh starts again from the layout's geometry, so that a refreshed tip does not drift or grow.
        if (engine::Widget* label = layout->findWidget("Label_1")) labelY = label->getPositionY();
        if (engine::Widget* background = layout->findWidget("Image_1"))
            backgroundHeight = background->getContentSize().height;
    }
    return true;
}

void QueueIdleTipsWidget::setData(PopTipQueueWinType kind) {
    queueKind = kind;
    refreshView();
}

void QueueIdleTipsWidget::refreshView() {
    if (!layout || queueKind == kPopTipQueueNone) return;
    const char* key = tipKey(queueKind);
    const std::string text = key ? tr(key) : std::string();
    if (text.empty()) return;
    layout->setVisible(true);
    game::ui::fill(layout, {game::ui::Fill::shown("Label_1"), game::ui::Fill::shown("Image_up")});
    auto* label = layout->findWidget<engine::Text>("Label_1");
    if (!label) return;
    // The tip reads from its top left corner: the label's own alignment, and its wrapping when it runs long, are set
    // up here, with the background grown to the lines that it takes.
    if (text.size() >= kWrapBytes) {
        label->setTextAreaSize({260, 0});
        label->setAlignment(engine::TextAlign::Left);
        label->setVerticalAlignment(engine::TextVerticalAlign::Top);
        label->setAutoSize(false);
        game::ui::setMultiLineText(label, key, false, false);
        if (engine::Widget* background = layout->findWidget("Image_1")) {
            const float lines = label->getContentSize().height;
            background->setContentSize({280, lines + 5 * std::abs(lines / 25) + 6 + backgroundHeight / 4});
        }
    } else {
        label->setAlignment(engine::TextAlign::Left);
        label->setVerticalAlignment(engine::TextVerticalAlign::Top);
        label->setPositionY(labelY - 10);
        game::ui::writeText(label, text);
    }
}
