#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Forward.h"

class EquipmentData;
class MagicFormulaTab1Config;

// What the formula view and the formula catalogue share: the bar of the formulas' first-level tabs, and the test of a
// formula that still acts on an equipment.
namespace magic_house {

using FormulaTabs = std::vector<std::shared_ptr<MagicFormulaTab1Config>>;

/// Loads the tab bar into its slot with its lower-left corner at `y`, all its rows hidden, fills `tabs` and answers
/// the row of as many buttons as there are tabs, shown; null when the bar has no such row.
engine::Widget* loadFormulaTabBar(engine::Node* parent, std::vector<engine::Widget*>* pool, engine::Widget*& tabBar,
                                  float y, FormulaTabs& tabs);
/// Captions the buttons with the tabs' names; the selected one (1-based) is dimmed and the only one enabled.
void refreshFormulaTabButtons(engine::Widget* tabPanel, const FormulaTabs& tabs, int32_t selected);
/// The tab (1-based) whose button the touch hit; 0 for none.
int32_t clickedFormulaTab(engine::Widget* tabPanel, const FormulaTabs& tabs, engine::Touch* touch);

/// The equipment carries a formula that has not expired yet.
bool formulaActive(const EquipmentData& equipment);

}  // namespace magic_house
