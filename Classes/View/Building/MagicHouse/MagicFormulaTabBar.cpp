/*
 * Loads, redraws and hit-tests the formula tab bar by passing its tab list to the shared catalogue
 * tab bar functions, and tells whether a formula still acts on an equipment.
 */
#include "Classes/View/Building/MagicHouse/MagicFormulaTabBar.h"

#include "Classes/Config/Shop/MagicFormulaConfig.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Equipment/EquipmentData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Building/Layers/CatalogueTabBar.h"

namespace magic_house {
engine::Widget* loadFormulaTabBar(engine::Node* parent, std::vector<engine::Widget*>* pool, engine::Widget*& tabBar,
                                  float y, FormulaTabs& tabs) {
    // Filled before the bar is loaded, because the number of tabs decides how many buttons the bar
    // shows.
    MagicFormulaConfig::getTableConfigs(tabs);
    return game::building::loadCatalogueTabBar(parent, pool, tabBar, y, tabs.size());
}

void refreshFormulaTabButtons(engine::Widget* tabPanel, const FormulaTabs& tabs, int32_t selected) {
    game::building::refreshCatalogueTabButtons(tabPanel, game::building::catalogueTabNames(tabs), selected);
}

int32_t clickedFormulaTab(engine::Widget* tabPanel, const FormulaTabs& tabs, engine::Touch* touch) {
    return game::building::clickedCatalogueTab(tabPanel, tabs.size(), touch);
}

bool formulaActive(const EquipmentData& equipment) {
    // Ids below 1 mean no formula. With a client clock of 1000 and a time difference of 5, an
    // expiry of 1006 still runs and 1005 has ended.
    return equipment.getMagicFormulaId() >= 1 &&
           equipment.getExpirydate() > client_timestamp() + GameUser::getInstance()->getTimeDiff();
}

}  // namespace magic_house
