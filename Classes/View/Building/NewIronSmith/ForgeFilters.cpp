/*
 * Finds the cells of a filter bar by their numbered names, to move the selection mark or to turn a
 * touch into a filter number.
 */
#include "Classes/View/Building/NewIronSmith/ForgeFilters.h"

#include <string>

#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Widgets.h"

namespace game::forge {
namespace {

// The number for no filter is -1 and gives "Panel_-1".
std::string filterCell(int32_t number) { return "Panel_" + std::to_string(number); }

}  // namespace

void markFilter(engine::Widget* panel, int32_t last, int32_t selected) {
    if (!panel) return;
    for (int32_t number = kNoFilter; number <= last; ++number) {
        // A bar may lack some of the numbers; those are skipped.
        if (engine::Widget* cell = ui_get_child_widget(panel, filterCell(number)))
            game::ui::fill(cell, {game::ui::Fill::shown("Image_select", number == selected)});
    }
}

std::optional<int32_t> filterAt(engine::Widget* panel, int32_t last, const engine::Touch* touch) {
    // A touch outside the panel is rejected before its cells are tried.
    if (!panel || !ui_is_clicked(panel, touch)) return std::nullopt;
    for (int32_t number = kNoFilter; number <= last; ++number) {
        if (ui_child_is_clicked(panel, filterCell(number), touch)) return number;
    }
    return std::nullopt;
}

}  // namespace game::forge
