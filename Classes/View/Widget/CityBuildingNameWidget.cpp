/*
 * Shows a name on a plate that is sized to the wrapped text and then scales up from nothing.
 * setData stores the values and calls refreshView, which can also be called alone to lay out the
 * same name and play the pop again.
 */
#include "Classes/View/Widget/CityBuildingNameWidget.h"

#include <cmath>

#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kNameLayout[] = "new/dra_build_new_42";
constexpr float kPopSeconds = 0.1f;

}  // namespace

bool CityBuildingNameWidget::init() {
    addWidget(this, layout, kNameLayout);
    if (layout) setContentSize(layout->getContentSize());
    setAnchorPoint(engine::anchors::kMiddleBottom);
    // Scaled to nothing, the plate stays unseen until refreshView runs its action.
    setScale(0);
    return true;
}

void CityBuildingNameWidget::setData(const std::string& nameKey, float plateWidth) {
    name = nameKey;
    width = plateWidth;
    refreshView();
}

void CityBuildingNameWidget::refreshView() {
    if (!layout) return;
    if (!plate) {
        plate = layout->findWidget<engine::ImageView>("Image_8");
        // Taken only once, before the first resize below; read again later, it would include the
        // growth of the fill before.
        if (plate) plateSize = plate->getContentSize();
    }
    if (!plate) return;
    auto* label = layout->findWidget<engine::Text>("Label_3");
    if (!label) return;
    // The name wraps under its top middle, and the plate grows with the lines it takes: the label's own set-up.
    label->setTextAreaSize({label->getContentSize().width, 0});
    label->setAnchorPoint(engine::anchors::kMiddleTop);
    label->setAlignment(engine::TextAlign::Center);
    label->setVerticalAlignment(engine::TextVerticalAlign::Top);
    label->setAutoSize(false);
    game::ui::setMultiLineText(label, name);
    const float lines = label->getContentSize().height;
    // A text 50 high on a plate 40 high in the layout gives 50 + 5 * 2 + 6 + 20 = 86.
    plate->setContentSize({plateSize.width, lines + 5 * std::abs(lines / 25) + 6 + plateSize.height / 2});
    setScale(0);
    runAction(engine::scaleTo(kPopSeconds, 1));
}
