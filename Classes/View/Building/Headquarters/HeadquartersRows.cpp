/*
 * Supplies the text measure and the table parts from which the headquarters' pages are put
 * together. A caller passes one running y through addSection and addRow, which lower it before
 * they place a widget, so a table grows downward. Stripes are set separately, by line index.
 */
#include "Classes/View/Building/Headquarters/HeadquartersRows.h"

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/View/Building/BuildingPanelRows.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Engine/Widgets/Widget.h"

namespace game::headquarters {

using game::ui::Fill;

std::string functionText() {
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(BuildingType::kHeadquarters);
    return desc ? desc->getDescFunction() : "";
}

float measureFunctionText() {
    engine::Widget* panel = nullptr;
    createWidget(panel, kDescriptionLayout);
    // The text and the margin of 10 must match those with which the window fills its own panel, or
    // the pages would start at the wrong height. Without a panel the height counts as 0.
    return panel ? fillDescription(panel, functionText(), 10) : 0;
}

float pageTopBorder(float descHeight) { return getBuildingChildLayerTopBorder() + kTabBarRoom + descHeight; }

Stripe stripeOf(size_t index, bool evenWhite) { return (index % 2 == 0) == evenWhite ? Stripe::White : Stripe::Black; }

void showStripe(engine::Widget* row, Stripe stripe) {
    // Both images are set each time, so a row that is striped again does not keep its former
    // colour.
    game::ui::fill(row, {Fill::shown("Image_white", stripe == Stripe::White),
                         Fill::shown("Image_black", stripe == Stripe::Black)});
}

engine::Widget* addRow(engine::Node* parent, PoolList* pool, float& y, const std::string& left,
                       const std::string& right) {
    // y is lowered even if the row then cannot be made, so the following lines keep their places:
    // 300 becomes 268 either way.
    y -= kRowHeight;
    engine::Widget* row = nullptr;
    addPoolWidget(parent, pool, row, kRowLayout, {0, y});
    if (!row) return nullptr;
    game::ui::fill(
        row, {Fill::text("Label_left", tr(left)), Fill::hidden("Label_middle"), Fill::text("Label_right", right)});
    return row;
}

engine::Widget* addSection(engine::Node* parent, PoolList* pool, float& y, float step, const std::string& title) {
    y -= step;
    engine::Widget* header = nullptr;
    addPoolWidget(parent, pool, header, kSectionLayout, {0, y});
    if (header) game::ui::fill(header, {Fill::hidden("Label_3"), Fill::text("Label_4", tr(title))});
    return header;
}

void removeAll(std::vector<engine::Widget*>& widgets) {
    // The list must hold no null pointers. addRow can return null, so its result has to be checked
    // before it is stored.
    for (engine::Widget* widget : widgets) widget->removeFromParent();
    widgets.clear();
}

}  // namespace game::headquarters
