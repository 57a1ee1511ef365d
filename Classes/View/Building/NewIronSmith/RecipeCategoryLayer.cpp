/*
 * Shows the recipe categories and the recipes of a chosen one, and leads from there to the forge
 * screens. RecipeCategoryLayer requests the equipment data and builds its category list when the
 * reply note arrives. A tapped entry carries its type name and tab number, from which openCategory
 * picks the next screen. For an ordinary category it hands a title and the released equipment ids
 * to RecipeLayer, whose table sorts them and draws one row each. A row's forge callback then
 * passes its id to the equipment forge screen.
 */
#include "Classes/View/Building/NewIronSmith/RecipeCategoryLayer.h"

#include <algorithm>
#include <tuple>

#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Building/NewIronSmith/CorePieceForgeLayer.h"
#include "Classes/View/Building/NewIronSmith/ForgeLists.h"
#include "Classes/View/Building/NewIronSmith/IronSimithPopupLayer.h"
#include "Classes/View/Building/NewIronSmith/NewEquipmentForgeLayer.h"
#include "Classes/View/Building/NewIronSmith/RecipeItemWidget.h"
#include "Classes/View/Building/NewIronSmith/SpecialRecipeLayer.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Item/Purchase/ItemPurchaseLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Layer.h"

namespace {

constexpr char kCategoryEntryLayout[] = "new/forge_new_02_1";
constexpr char kRecipeBarLayout[] = "new/forge_new_03_1";
constexpr char kRecipeGiftBarLayout[] = "new/forge_new_50_1";
// Used when a category's configuration names no icon.
constexpr char kCategoryDefaultIcon[] = "image_mail_0";
constexpr char kCoreEntryName[] = "S100007";
constexpr char kCoreEntryIcon[] = "craft_list_core";
constexpr char kTutorialTarget[] = "gear_panel";
constexpr char kTutorialAnchor[] = "gear_panel_item";
/// The core forge's entry follows the category of this tab type.
constexpr int32_t kCoreEntryAfter = 1;
constexpr float kBarY = 150;

void registerRecipeScreens(ScreenRegistry& screens) {
    screens.add<RecipeCategoryLayer>(ScreenId::RecipeCategoryLayer);
    screens.add<RecipeLayer>(ScreenId::RecipeLayer);
}
// Nobody reads the value; the initialiser matters, as it hands registerRecipeScreens to the
// registry during static initialisation.
[[maybe_unused]] const bool kRecipeScreensRegistered = ScreenRegistry::family(&registerRecipeScreens);

/// A full-screen frame that takes no taps.
void addRecipeBackground(TouchChainMiddleLayer* layer, engine::Widget*& slot) {
    game::ui::addPanelFrame(layer, slot, layer->getContentSize());
}

/// The room of a list under the resource bar, between the top menu and the button bar.
float recipeListHeight(const engine::Node& owner, float top, float bottom) {
    // What remains once the resource menu and both borders are taken off: a height of 1000 with a
    // menu of 60, a top of 90 and a bottom of 150 leaves 700.
    return owner.getContentSize().height - getUIResourceMenuHeight() - top - bottom;
}

// May be null, so callers test the result before they open a screen.
MainScene* recipeScene() { return UIManager::getInstance()->getMainScene(); }

}  // namespace

// The categories

bool RecipeCategoryListLayer::init() {
    fitScreenBetween(getUIResourceMenuHeight(), kBottomBorder);
    actualHeight = topBorder + bottomBorder;
    std::map<int32_t, int32_t> firstOfTab;
    for (const auto& [id, equipment] : EquipmentConfig::getEquipmentConfigs()) {
        // try_emplace keeps the first equipment met for a tab, which then supplies the entry's
        // names and icon. The map also puts the entries in ascending tab order.
        if (equipment && equipment->getTabType() != kHiddenTab) firstOfTab.try_emplace(equipment->getTabType(), id);
    }
    const bool coreForge = FunctionDesc::getFunctionDesc("core_forge") != nullptr;
    float y = rowsTop();
    for (const auto& [tab, id] : firstOfTab) {
        const auto equipment = EquipmentConfig::getEquipmentConfig(id);
        addEntry(tab, equipment->getTypeName(), equipment->getTabName(),
                 equipment->getTabIcon().empty() ? kCategoryDefaultIcon : equipment->getTabIcon(), y);
        // With tabs 1, 2 and 3 the list reads 1, core forge, 2, 3. The type name is left empty so
        // that openCategory does not take this entry for a special category.
        if (tab == kCoreEntryAfter && coreForge) addEntry(kCoreTab, "", kCoreEntryName, kCoreEntryIcon, y);
    }
    resize();
    registerTutorialEntry();
    return true;
}

// Places an entry below the previous one. `y` is shared with the caller by reference and lowered
// before use, because it marks the entry's bottom edge: with a height of 100, a start of 500 gives
// entries at 400 and 300.
engine::Widget* RecipeCategoryListLayer::addEntry(int32_t tabType, const std::string& typeName, const std::string& name,
                                                  const std::string& icon, float& y) {
    y -= kEntryHeight;
    actualHeight += kEntryHeight;
    engine::Widget* entry = nullptr;
    addWidget(container, entry, kCategoryEntryLayout, {0, y});
    if (!entry) return nullptr;
    game::ui::fill(entry, {Fill::image("Image_bg", icon), Fill::key("Label_5", name)});
    // openCategory reads these two values back from the widget, so they must stay in step with it:
    // the data id holds the type name, the data index the tab number.
    entry->setDataId(typeName);
    entry->setDataIndex(tabType);
    entries.try_emplace(tabType, entry);
    return entry;
}

// Offers an entry as the tutorial's anchor when the current step points at this list. The step's
// area must split into at least three parts, the second being kTutorialTarget and the third the
// tab number; with "2" as the third, the entry of tab 2 is registered.
void RecipeCategoryListLayer::registerTutorialEntry() {
    const auto step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    if (!step) return;
    const std::vector<std::string> parts = getStringVectorFromRegex(step->getArea());
    if (parts.size() <= 2 || parts[1] != kTutorialTarget) return;
    // atoll yields 0 for text that is not a number, so such a step matches no entry unless a tab 0
    // exists.
    const int64_t wanted = std::atoll(parts[2].c_str());
    for (const auto& [tab, entry] : entries) {
        if (entry->getDataIndex() == wanted) tutorialAnchors_[kTutorialAnchor] = entry;
    }
}

bool RecipeCategoryListLayer::onClick(engine::Touch* touch) {
    for (const auto& [tab, entry] : entries) {
        if (!ui_is_clicked(entry, touch)) continue;
        openCategory(*entry);
        return true;
    }
    return false;
}

// The order of the tests matters. A type name leads to the special recipes whatever the tab; then
// ordinary tabs are split off, which leaves the core forge entry, open from kCoreForgeLevel and
// answered with an alert below it. Each screen is given its content before it is shown.
void RecipeCategoryListLayer::openCategory(const engine::Widget& entry) const {
    MainScene* scene = recipeScene();
    if (!scene) return;
    const auto tab = static_cast<int32_t>(entry.getDataIndex());
    if (!entry.getDataId().empty()) {
        if (SpecialRecipeLayer* special = scene->getSpecialRecipeLayer()) special->updateRecipe(tab);
        scene->showSpecialRecipeLayer();
    } else if (tab != kCoreTab) {
        if (RecipeLayer* recipes = scene->getRecipeLayer())
            recipes->updateRecipe(getRecipeTitle(tab), getEquipments(tab));
        scene->showRecipeLayer();
    } else if (BuildingController::getInstance()->getStrongholdLevel() >= kCoreForgeLevel) {
        if (CorePieceForgeLayer* coreForge = scene->getCorePieceForgeLayer()) coreForge->updateView(false);
        scene->showCorePieceForgeLayer();
    } else {
        WindowController::getInstance()->showAlertWindow("W10000", "W20011", nullptr, {.buttonText = "B100033"});
    }
}

// Takes the name from the first configuration with this tab; a tab without any gives an empty
// title.
std::string RecipeCategoryListLayer::getRecipeTitle(int32_t tabType) {
    for (const auto& [id, equipment] : EquipmentConfig::getEquipmentConfigs()) {
        if (equipment && equipment->getTabType() == tabType) return equipment->getTabName();
    }
    return "";
}

// Filters the released equipment, not the whole configuration, so a category can be listed and
// still return no ids. The order of the released list is kept; the table sorts later.
std::vector<int32_t> RecipeCategoryListLayer::getEquipments(int32_t tabType) {
    std::vector<int32_t> ids;
    for (const int32_t id : EquipmentDataManager::getInstance()->getReleasedEquipments()) {
        const auto equipment = EquipmentConfig::getEquipmentConfig(id);
        if (equipment && equipment->getTabType() == tabType) ids.push_back(id);
    }
    return ids;
}

bool RecipeCategoryLayer::init() {
    if (!TouchChainMiddleLayer::init()) return false;
    // Registered in init so that the layer is already listening when updateReceipes sends its
    // request.
    observe(this, note::kUiEquipmentDataUpdated, &RecipeCategoryLayer::onEquipmentDataUpdated);
    addUIMenu("142006");
    addRecipeBackground(this, background);
    addPoolWidget(this, &poolWidgets_, buttonBar, kRecipeBarLayout, {0, kBarY});
    game::ui::fill(buttonBar, {Fill::key("Button_3", "B100191"), Fill::hidden("Button_4"), Fill::hidden("Button_5")});
    infoButton = ui_get_child_widget(buttonBar, "Button_3");
    dimLayer = game::ui::addMask(this, getContentSize());
    return true;
}

void RecipeCategoryLayer::updateReceipes() {
    // A second call while the first request is still waiting is ignored, so the data is not
    // requested twice.
    if (isBusy(this)) return;
    // Names as its reply the same note that onEquipmentDataUpdated observes, so the busy display
    // and the list depend on one event.
    showBusy(this, {.reply = note::kUiEquipmentDataUpdated}, dimLayer);
    EquipmentManager::getInstance()->doGetEquipmentData();
}

void RecipeCategoryLayer::onEquipmentDataUpdated(engine::Payload /*payload*/) {
    // The note can arrive again whenever equipment data changes. The entries come from
    // configuration, so the list is built once and later notes are ignored.
    if (categoryList) return;
    categoryList =
        forge::addList<RecipeCategoryListLayer>(this, recipeListHeight(*this, kListTop, kBarHeight), kListPriority);
}

bool RecipeCategoryLayer::onClick(engine::Touch* touch) {
    if (infoButton && ui_button_is_clicked(infoButton, touch)) {
        WindowController::getInstance()->showAlertWindow("W10014", "W20043", nullptr, {.buttonText = "B100033"});
        return true;
    }
    return false;
}

// The recipes

bool RecipeTableViewLayer::init() {
    observe(this, note::kUiEquipmentDataUpdated, &RecipeTableViewLayer::onEquipmentDataUpdated);
    fitVisibleScreen(kDefaultRowHeight, getUIResourceMenuHeight(), kBottomBorder);
    initTableView();

    return true;
}

// New equipment data can change which requirements are met, and with that the order and the rows,
// so the same ids go through updateRecipes again.
void RecipeTableViewLayer::onEquipmentDataUpdated(engine::Payload /*payload*/) {
    // A copy, because updateRecipes takes a reference and overwrites equipmentIds while using it.
    const std::vector<int32_t> shown = equipmentIds;
    updateRecipes(shown);
}

// Recipes whose requirements are met come first, highest level on top; the others follow, lowest
// level first. Met levels 10 and 20 with unmet levels 15 and 30 are therefore listed as 20, 10,
// 15, 30.
bool RecipeTableViewLayer::comesBefore(int32_t first, int32_t second) {
    // One key per recipe, so that the order is strict and weak: a recipe without configuration ranks after all others.
    const auto key = [](int32_t id) {
        const auto equipment = EquipmentConfig::getEquipmentConfig(id);
        if (!equipment) return std::tuple(2, 0);
        const bool met = RecipeItemWidget::meetRecipeRequirements(id);
        // Tuples compare element by element, so the group decides first and the level just within
        // it. Negating the level turns ascending order into descending.
        return met ? std::tuple(0, -equipment->getLevel()) : std::tuple(1, equipment->getLevel());
    };
    return key(first) < key(second);
}

// Takes over a new set of recipes and redraws the table. rowHeights runs parallel to equipmentIds,
// so the heights are measured after sorting, and reloadRows comes last, when both are complete.
void RecipeTableViewLayer::updateRecipes(const std::vector<int32_t>& ids) {
    // Comes before the sort, because comesBefore asks RecipeItemWidget whether requirements are
    // met.
    RecipeItemWidget::resetRequirements();
    equipmentIds = ids;
    std::ranges::sort(equipmentIds, &RecipeTableViewLayer::comesBefore);
    rowHeights.clear();
    float total = 0;
    for (const int32_t id : equipmentIds) {
        rowHeights.push_back(RecipeItemWidget::getHeight(id) + kRowGap);
        total += rowHeights.back();
    }
    reloadRows(total);
}

int32_t RecipeTableViewLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<int32_t>(equipmentIds.size());
}

// An index without a stored height gets an empty size, so the table may ask while the rows are out
// of range.
engine::Size RecipeTableViewLayer::tableCellSizeForIndex(engine::TableView* /*table*/, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= rowHeights.size()) return {};
    return {cellWidth, rowHeights[static_cast<size_t>(index)]};
}

// The index does not matter here, as all rows are of one kind; updateItem fills in the recipe.
engine::Widget* RecipeTableViewLayer::createItem(int32_t /*index*/) { return RecipeItemWidget::create(); }

engine::TableViewCell* RecipeTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    RecipeItemWidget* row = prepareRow<RecipeItemWidget>(table, index, equipmentIds, &cell);
    // Checked before equipmentIds is indexed; on a bad index the cell is returned without being
    // filled.
    if (!VERIFY(index >= 0 && static_cast<size_t>(index) < equipmentIds.size())) return cell;
    if (row) updateItem(row, equipmentIds[static_cast<size_t>(index)]);
    return cell;
}

// Called for each cell the table requests, so content and callback are both set again. The
// callback captures this layer, so a row must not call it once the layer is gone.
void RecipeTableViewLayer::updateItem(RecipeItemWidget* row, int32_t id) {
    row->updateItem(id);
    row->setForgeCallback([this](int32_t equipmentId) { onForgeClicked(equipmentId); });
}

// The forge receives the equipment before it is shown, so it opens on the right recipe.
void RecipeTableViewLayer::onForgeClicked(int32_t id) {
    MainScene* scene = recipeScene();
    if (!scene) return;
    if (NewEquipmentForgeLayer* forge = scene->getNewEquipmentForgeLayer()) forge->updateForge(id);
    scene->showNewEquipmentForgeLayer();
}

bool RecipeTableViewLayer::onClick(engine::Touch* touch) { return clickShownRows<RecipeItemWidget>(touch); }

bool RecipeLayer::init() {
    if (!TouchChainMiddleLayer::init()) return false;
    addRecipeBackground(this, background);
    // The function entry decides between two bars. Button_4 and Button_5 have the same role in
    // both, so they are looked up once below; giftButton is assigned in this branch alone, and
    // onClick tests it before use.
    if (FunctionDesc::getFunctionDesc("material_list")) {
        addPoolWidget(this, &poolWidgets_, buttonBar, kRecipeGiftBarLayout, {0, kBarY});
        game::ui::fill(buttonBar, {Fill::key("Button_3", "B100341"), Fill::key("Button_4", "B100047"),
                                   Fill::key("Button_5", "B100208")});
        giftButton = ui_get_child_widget(buttonBar, "Button_3");
    } else {
        addPoolWidget(this, &poolWidgets_, buttonBar, kRecipeBarLayout, {0, kBarY});
        game::ui::fill(buttonBar,
                       {Fill::hidden("Button_3"), Fill::key("Button_4", "B100047"), Fill::key("Button_5", "B100208")});
    }
    infoButton = ui_get_child_widget(buttonBar, "Button_4");
    shopButton = ui_get_child_widget(buttonBar, "Button_5");
    return true;
}

// Can be called for one category after another: the table is created the first time and afterwards
// just gets new ids.
void RecipeLayer::updateRecipe(const std::string& title, const std::vector<int32_t>& ids) {
    addUIMenu(title);
    if (!recipeTable)
        recipeTable =
            forge::addList<RecipeTableViewLayer>(this, recipeListHeight(*this, kListTop, kBarHeight), kListPriority);
    if (!ids.empty()) {
        const auto first = EquipmentConfig::getEquipmentConfig(ids.front());
        // The first recipe speaks for the whole category. If it has no configuration the id
        // becomes 0, which openGift treats as no gift.
        exchangeId = first ? first->getExchange() : 0;
        // Requests the bag as soon as the category opens, since openGift later looks up the same
        // id in gemShopBagMaps.
        if (exchangeId >= 1) UserManager::getInstance()->doGetGemShopBag({exchangeId});
    }
    if (recipeTable) recipeTable->updateRecipes(ids);
}

bool RecipeLayer::onClick(engine::Touch* touch) {
    if (infoButton && ui_button_is_clicked(infoButton, touch)) {
        IronSimithPopupLayer::showRecipeInfo("142203", "142204", false);
        return true;
    }
    if (shopButton && ui_button_is_clicked(shopButton, touch)) {
        MainScene* scene = recipeScene();
        ItemPurchaseLayer* shop = scene ? scene->getItemPurchaseLayer() : nullptr;
        if (shop) {
            shop->updatePurchaseItems(ItemPurchaseLayer::kForgeMaterials, -1, -1, -1);
            scene->showItemPurchaseLayer();
        }
        // The tap counts as used even when there is no scene or shop to open.
        return true;
    }
    if (giftButton && ui_button_is_clicked(giftButton, touch)) {
        openGift();
        return true;
    }
    return false;
}

// Shows the category's gift bag, or the general recharge screen when there is none.
void RecipeLayer::openGift() const {
    auto* recharge = RechargeDataManager::getInstance();
    // An id below 1 is mapped to end(), so one test covers no gift, unknown id and empty bag. That
    // test checks for end() first, because the iterator must not be read there.
    const auto bag = exchangeId >= 1 ? recharge->gemShopBagMaps.find(exchangeId) : recharge->gemShopBagMaps.end();
    if (bag == recharge->gemShopBagMaps.end() || bag->second.empty()) {
        UIManager::getInstance()->showRechargeLayer();
        return;
    }
    // The popup is given just the id, so the bag's data is registered before it opens.
    recharge->addGiftBagData(bag->second);
    CommonPopupLayer::showRechargeRichBag(exchangeId, nullptr);
}
