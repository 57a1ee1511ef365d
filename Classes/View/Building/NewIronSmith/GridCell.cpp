/*
 * Loads a grid cell's layout through the widget pool and sizes the cell to it; initBody() must
 * succeed first, because markChosen() draws on the loaded body.
 */
#include "Classes/View/Building/NewIronSmith/GridCell.h"

#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Engine/Widgets/Widget.h"

bool GridCell::initBody(const char* layout) {
    if (!engine::Widget::init()) return false;
    addPoolWidget(this, &poolWidgets_, body, layout, {0, 0});
    setAnchorPoint(engine::anchors::kBottomLeft);
    if (body) setContentSize(body->getContentSize());
    return body != nullptr;
}

void GridCell::markChosen(bool chosen) { game::ui::fill(body, {game::ui::Fill::shown("Image_line", chosen)}); }
