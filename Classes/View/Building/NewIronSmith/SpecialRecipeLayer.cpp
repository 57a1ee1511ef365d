/*
 * Lists the released equipment of one category by kind and opens the recipe list of the kind
 * clicked. The layer's updateRecipe creates the table on first use and passes the category on; the
 * table then rebuilds configs and reloads its rows. Each row carries its index into configs, which
 * a click uses to find the kind name, collect the matching equipment ids and fill the recipe layer
 * before showing it.
 */
#include "Classes/View/Building/NewIronSmith/SpecialRecipeLayer.h"

#include <algorithm>

#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/View/Building/NewIronSmith/ForgeLists.h"
#include "Classes/View/Building/NewIronSmith/RecipeCategoryLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"

namespace {

constexpr char kSpecialRowLayout[] = "new/forge_new_31_1";
constexpr char kSpecialBarLayout[] = "new/forge_new_03_1";
constexpr float kSpecialBarY = 150;

void registerSpecialRecipeScreens(ScreenRegistry& screens) {
    screens.add<SpecialRecipeLayer>(ScreenId::SpecialRecipeLayer);
}
// The initialiser is what performs the registration, during static initialisation. The bool itself
// is not read, hence the attribute.
[[maybe_unused]] const bool kSpecialRecipeScreensRegistered = ScreenRegistry::family(&registerSpecialRecipeScreens);

}  // namespace

bool SpecialRecipeTableViewLayer::init() {
    fitVisibleScreen(kRowHeight, getUIResourceMenuHeight(), kBottomBorder);
    initTableView();
    return true;
}

std::vector<SpecialRecipeTableViewLayer::RecipeItemConfig> SpecialRecipeTableViewLayer::getRecipeItemConfigs(
    int32_t tabType) {
    std::vector<RecipeItemConfig> kinds;
    for (const int32_t id : EquipmentDataManager::getInstance()->getReleasedEquipments()) {
        const auto equipment = EquipmentConfig::getEquipmentConfig(id);
        // Equipment without a config, of another category, or lacking a kind name or icon gives no
        // row.
        if (!equipment || equipment->getTabType() != tabType || equipment->getTypeName().empty() ||
            equipment->getTypeIcon().empty())
            continue;
        // Kinds are compared by name alone and the first one met supplies the icon. Ids of kinds
        // A, B, A give the rows A, B, with the icon of the first A.
        if (std::ranges::any_of(kinds, [&](const auto& kind) { return kind.typeName == equipment->getTypeName(); }))
            continue;
        kinds.push_back({equipment->getTypeName(), equipment->getTypeIcon()});
    }
    return kinds;
}

// Matches the kind name only, without looking at the category, and keeps the order of the released
// list. A name that nothing carries gives an empty list.
std::vector<int32_t> SpecialRecipeTableViewLayer::getEquipments(const std::string& typeName) {
    std::vector<int32_t> ids;
    for (const int32_t id : EquipmentDataManager::getInstance()->getReleasedEquipments()) {
        const auto equipment = EquipmentConfig::getEquipmentConfig(id);
        if (equipment && equipment->getTypeName() == typeName) ids.push_back(id);
    }
    return ids;
}

void SpecialRecipeTableViewLayer::updateRecipe(int32_t tabType) {
    // configs has to be replaced before the reload, because the row count, the row contents and
    // the total height are all taken from it. Three kinds make 3 * 120 = 360.
    configs = getRecipeItemConfigs(tabType);
    reloadRows(kRowHeight * static_cast<float>(configs.size()));
}

int32_t SpecialRecipeTableViewLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<int32_t>(configs.size());
}

engine::Widget* SpecialRecipeTableViewLayer::createItem(int32_t /*index*/) {
    engine::Widget* row = nullptr;
    createWidget(row, kSpecialRowLayout);
    return row;
}

engine::TableViewCell* SpecialRecipeTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::Widget* row = nullptr;
    // The row comes back through the pointer argument and may still be null, in which case the
    // cell is returned unfilled.
    engine::TableViewCell* cell = prepareCell(table, index, &row);
    if (row) updateItem(row, index);
    return cell;
}

void SpecialRecipeTableViewLayer::updateItem(engine::Widget* row, int32_t index) {
    if (!row || index < 0 || static_cast<size_t>(index) >= configs.size()) return;
    const RecipeItemConfig& kind = configs[static_cast<size_t>(index)];
    // onClick reads this index back to find the kind the row shows, so it must be set each time
    // the row is filled.
    row->setDataIndex(index);
    // A kind's name may come with the downloadable texts only.
    LanguageDownloaderNode::setText(row, "Label_1", kind.typeName);
    game::ui::fill(row, {Fill::image("Image_2", kind.typeIcon)});
}

bool SpecialRecipeTableViewLayer::onClick(engine::Touch* touch) {
    for (const auto& [index, row] : itemWidgets) {
        if (!row || !ui_is_clicked(row, touch)) continue;
        // The index stored by updateItem is used instead of the map key, and it is checked against
        // configs before use.
        const int64_t shown = row->getDataIndex();
        MainScene* scene = UIManager::getInstance()->getMainScene();
        if (scene && shown >= 0 && static_cast<size_t>(shown) < configs.size()) {
            const std::string& typeName = configs[static_cast<size_t>(shown)].typeName;
            if (RecipeLayer* recipes = scene->getRecipeLayer())
                recipes->updateRecipe(typeName, getEquipments(typeName));
            scene->showRecipeLayer();
        }
        // A hit on a row consumes the touch even if there was no scene or the index was out of
        // range.
        return true;
    }
    return false;
}

bool SpecialRecipeLayer::init() {
    if (!TouchChainMiddleLayer::init()) return false;
    addUIMenu("142006");
    game::ui::addPanelFrame(this, background, getContentSize());
    addPoolWidget(this, &poolWidgets_, buttonBar, kSpecialBarLayout, {0, kSpecialBarY});
    game::ui::fill(buttonBar, {Fill::key("Button_3", "B100191"), Fill::hidden("Button_4"), Fill::hidden("Button_5")});
    infoButton = ui_get_child_widget(buttonBar, "Button_3");
    return true;
}

void SpecialRecipeLayer::updateRecipe(int32_t tab) {
    tabType = tab;
    if (!table) {
        // The list gets what the menu, the bar and the top gap leave over. A height of 1136 with a
        // menu of 100 gives 1136 - 100 - 150 - 90 = 796.
        const float room = getContentSize().height - getUIResourceMenuHeight() - kBarHeight - kListTop;
        table = forge::addList<SpecialRecipeTableViewLayer>(this, room, kListPriority);
    }
    if (table) table->updateRecipe(tab);
}

bool SpecialRecipeLayer::onClick(engine::Touch* touch) {
    if (!infoButton || !ui_button_is_clicked(infoButton, touch)) return false;
    // Category 0 has its own title and text; the other categories share the second pair.
    const bool plain = tabType == 0;
    WindowController::getInstance()->showAlertWindow(plain ? "W10005" : "W10015", plain ? "W20008" : "W20044", nullptr,
                                                     {.buttonText = "B100033"});
    return true;
}
