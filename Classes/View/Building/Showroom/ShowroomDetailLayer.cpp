/*
 * Builds the screen of one gear set: a scrolling list drawn from config and the player's data,
 * above a fixed bottom bar. The list is laid out downwards, with cursorY falling as content is
 * placed and actualHeight growing to give the scrollable size. Both are saved below the fixed
 * panels, so that choosing another display level redoes only what lies under them. Recipe rows
 * follow one per frame, in height reserved beforehand. initScrollView has to come before
 * refreshView, because it fits the list between its margins and so settles the height the cursor
 * starts from.
 */
#include "Classes/View/Building/Showroom/ShowroomDetailLayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Shop/ShowroomConfig.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/View/Building/BuildingPanelRows.h"
#include "Classes/View/Building/NewIronSmith/IronSimithPopupLayer.h"
#include "Classes/View/Building/NewIronSmith/NewEquipmentForgeLayer.h"
#include "Classes/View/Building/NewIronSmith/RecipeItemWidget.h"
#include "Classes/View/Building/Showroom/ShowroomSlots.h"
#include "Classes/View/Item/Purchase/ItemPurchaseLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/ScreenHelpers.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Core/Log.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

// The bar stands at this height and the list ends above the bar, so both the list's size and its
// bottom margin include it.
constexpr float kDetailListBottom = 150;
constexpr int32_t kDetailListZOrder = 400;
constexpr float kShowroomDetailCaptionSize = 21;
constexpr float kDetailTextPadding = 10;
constexpr float kDetailHeaderGap = 5;
constexpr float kDetailRecipeGap = 10;
/// Display level N is opened by the player's effect 33 + N.
constexpr int32_t kDisplayLevelEffectBase = 33;
/// The purchase screen's kind of the forge's items.
constexpr int32_t kForgeItemsKind = 2;

// Slots and levels are both numbered from 1 in their layouts: number 3 gives "Panel_23".
std::string numberedPanel(size_t number) { return "Panel_2" + std::to_string(number); }

}  // namespace

// The list.

bool ShowroomDetailScrollView::init() {
    // Replays the last margins and set, so the list follows a change of equipment while it is
    // open. A level the player had tapped is lost, since refreshView chooses the level again.
    observe(this, note::kUiEquipmentDataUpdated, [this](engine::Payload) {
        initScrollView(topMargin, bottomMargin);
        refreshView(setId);
    });
    return true;
}

// Keeps the margins for the rebuild after an equipment update, then resets the layout to empty.
// With a height of 1000 and borders of 10 and 20, the cursor starts at 970 and actualHeight at 30.
void ShowroomDetailScrollView::initScrollView(float top, float bottom) {
    topMargin = top;
    bottomMargin = bottom;
    fitBetween(top, bottom);
    actualHeight = topBorder + bottomBorder;
    cursorY = height - topBorder - bottomBorder;
    resize();
}

void ShowroomDetailScrollView::setScrollCan() {
    if (scrollView) scrollView->setDirection(engine::ScrollDirection::Vertical);
}

// Level 1 reads effect 34 and level 6 reads effect 39. A player without the effect's record has
// the level locked, just as with a value below 1.
bool ShowroomDetailScrollView::isLevelUnlocked(int32_t level) {
    const auto effect = EffectDataManager::getInstance()->getEffectData(kDisplayLevelEffectBase + level);
    return effect && effect->getEffectValue() >= 1;
}

// Walks the building's rows upwards from level 1 and ends at the first one missing, so the rows
// must have no gaps. The whole unlock text has to equal the number: "3" opens level 3, while "03"
// or "3,4" would not match.
int32_t ShowroomDetailScrollView::unlockingBuildingLevel(int32_t level) {
    for (int32_t buildingLevel = 1;; ++buildingLevel) {
        const auto row = BuildingConfig::getBuildingConfig(BuildingType::kShowroom, buildingLevel);
        if (!row) return 0;
        if (const std::string opened = row->getUnlock(); !opened.empty() && opened == std::to_string(level))
            return buildingLevel;
    }
}

// The vectors hold plain pointers, and a row may be destroyed once its parent lets go of it, so
// they are emptied right after the rows are detached.
void ShowroomDetailScrollView::recycleCopiedItems() {
    for (engine::Widget* row : effectRows)
        if (row->getParent()) row->removeFromParent();
    for (RecipeItemWidget* row : recipeRows)
        if (row->getParent()) row->removeFromParent();
    effectRows.clear();
    recipeRows.clear();
}

// The cursor drops by the widget's height before the widget is placed, unlike the header, which
// hangs from its top edge and is placed first. With the cursor at 900, a widget 200 high goes to
// 700. If the layout can't be created, the result is null and the cursor and height stay as they
// were.
engine::Widget* ShowroomDetailScrollView::placeFixed(const char* layout) {
    engine::Widget* widget = nullptr;
    createWidget(widget, layout);
    if (!widget) return nullptr;
    container->addChild(widget);
    fixedWidgets.push_back(widget);
    cursorY -= widget->getContentSize().height;
    actualHeight += widget->getContentSize().height;
    widget->setPosition({0, cursorY});
    return widget;
}

// Rebuilds the whole list for one set. The order matters: the slots give the lowest quality and
// the pieces held, the level test needs both, and the effect rows and recipes depend on the level
// and equipment found.
void ShowroomDetailScrollView::refreshView(int32_t id) {
    const auto started = std::chrono::steady_clock::now();
    engine::log("ShowroomDetailScrollView refreshView start");
    // A refresh may come while recipe rows are still being added; starting from 0 makes update
    // begin again with the new list.
    nextRecipe = 0;
    setId = id;
    recycleCopiedItems();
    for (engine::Widget* fixed : fixedWidgets)
        if (fixed->getParent()) fixed->removeFromParent();
    fixedWidgets.clear();
    slotQualities.clear();
    actualHeight = topBorder + bottomBorder;
    cursorY = height - topBorder - bottomBorder;

    header = nullptr;
    createWidget(header, "new/build_new_03_1");
    if (header) {
        container->addChild(header);
        // The header's height depends on its description, so it is anchored at the top and the
        // cursor moves by the measured step afterwards.
        header->setAnchorPoint(engine::anchors::kTopLeft);
        header->setPosition({0, cursorY});
        fixedWidgets.push_back(header);
        const float step = fillDescription(header, "144610", kDetailTextPadding) + kDetailTextPadding;
        cursorY -= step + kDetailHeaderGap;
        actualHeight += step + kDetailHeaderGap;
    }
    slotPanel = placeFixed("new/build_show_4_1");
    if (slotPanel) game::ui::fill(slotPanel, {Fill::key("Label_top", "144611")});
    levelPanel = placeFixed("new/build_show_5_1");
    if (levelPanel) game::ui::fill(levelPanel, {Fill::key("Label_top", "144612"), Fill::key("Label_blue", "144614")});
    // Nothing above this point changes height with the chosen level, so changeLevel can return
    // here and lay out only the rows below.
    savedCursor = std::trunc(cursorY);
    savedHeight = std::trunc(actualHeight);

    const auto set = ShowroomConfig::getShowroomConfig(id);
    // Starting from the top quality lets each held piece lower the value. With no piece held it
    // stays at the top, which is why the level test also counts the pieces.
    lowestQuality = game::showroom::kTopQuality;
    recipeIds.clear();
    takenPieces.clear();
    if (set && slotPanel) {
        const auto slots = game::showroom::fillSlots(*set);
        for (size_t index = 0; index < slots.size(); ++index) {
            const game::showroom::Slot& slot = slots[index];
            // Slots that share an equipment get one recipe, in the order of the first slot that
            // names it; an id of 0 adds none.
            if (slot.equipmentId != 0 && std::ranges::find(recipeIds, slot.equipmentId) == recipeIds.end())
                recipeIds.push_back(slot.equipmentId);
            engine::Widget* panel = ui_get_child_widget(slotPanel, numberedPanel(index + 1));
            if (!panel) continue;
            if (const auto equipment = EquipmentConfig::getEquipmentConfig(slot.equipmentId)) {
                game::ui::fill(panel, {Fill::image("Image_eq", equipment->getIcon())});
            }
            // A piece id of 0 means that nothing is held for the slot, so it is darkened and
            // leaves lowestQuality alone.
            if (slot.pieceId == 0) {
                game::ui::fill(panel, {Fill::hidden("Image_lv"), Fill::shown("Image_black"), Fill::hidden("Image_ok")});
            } else {
                lowestQuality = std::min(lowestQuality, slot.quality);
                takenPieces.push_back(slot.pieceId);
                game::ui::fill(panel, {Fill::image("Image_lv", ResourceController::getQualityBackground(slot.quality)),
                                       Fill::hidden("Image_black"), Fill::shown("Image_ok")});
            }
            slotQualities.push_back(slot.quality);
        }
    }

    int32_t reached = 0;
    for (int32_t level = 1; level <= kLevels && levelPanel; ++level) {
        engine::Widget* panel = ui_get_child_widget(levelPanel, numberedPanel(level));
        if (!panel) continue;
        const bool unlocked = isLevelUnlocked(level);
        // Every level starts without its selection and its reached mark; both are set further
        // down, once the level is known.
        game::ui::fill(panel,
                       {Fill::text("Label_lv", tr("144613", level)), Fill::hidden("Image_s"), Fill::hidden("Image_ok"),
                        Fill::shown("Image_lock", !unlocked), Fill::shown("Image_d", unlocked)});
    }
    // Going from the highest level down makes the first match the best one. Level N needs a piece
    // in all the slots, each of quality N - 1 or better: a lowest quality of 3 reaches level 4 but
    // not 5. A locked level is passed over rather than ending the search, so if 4 is locked, 3 can
    // still be reached.
    for (int32_t level = kLevels; level >= 1 && levelPanel; --level) {
        if (!isLevelUnlocked(level)) continue;
        if (lowestQuality >= level - 1 && takenPieces.size() == game::showroom::kSlots) {
            reached = level;
            break;
        }
    }
    // When no level is reached, level 1 is still selected so that there are effects to show, but
    // without the reached mark.
    selectedLevel = reached > 0 ? reached : 1;
    if (levelPanel) {
        game::ui::fill(ui_get_child_widget(levelPanel, numberedPanel(selectedLevel)),
                       {Fill::shown("Image_s"), Fill::shown("Image_ok", reached > 0)});
    }
    // The red line names the showroom level that opens the chosen display level, after a refresh as after a tap.
    showStatus(selectedLevel, unlockingBuildingLevel(selectedLevel));
    addEffectRows(selectedLevel);
    cursorY -= kDetailRecipeGap;
    actualHeight += kDetailRecipeGap;
    showRecipe();
    resize();
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    engine::log("ShowroomDetailScrollView refreshView end: %d", static_cast<int>(elapsed));
}

// Reads the state from the images of the level's panel, so refreshView has to set Image_lock and
// Image_ok before this runs. The lock is tested first, and lockedValue is used only in that case.
// Image_ok shows on the reached level alone, so another unlocked level gets no status line.
void ShowroomDetailScrollView::showStatus(int32_t level, int32_t lockedValue) {
    if (!levelPanel) return;
    engine::Widget* panel = ui_get_child_widget(levelPanel, numberedPanel(level));
    if (panel && ui_is_visible(panel, "Image_lock")) {
        game::ui::fill(levelPanel, {Fill::hidden("Label_green"), Fill::hidden("Image_green"),
                                    Fill::text("Label_red", tr("144616", lockedValue))});
    } else if (panel && ui_is_visible(panel, "Image_ok")) {
        game::ui::fill(levelPanel,
                       {Fill::hidden("Label_red"), Fill::key("Label_green", "144615"), Fill::shown("Image_green")});
    } else {
        game::ui::fill(levelPanel,
                       {Fill::hidden("Label_red"), Fill::hidden("Label_green"), Fill::hidden("Image_green")});
    }
}

// Levels count from 1 but are stored from 0, so level 6 reads levels[5]. An unknown set or a level
// outside 1 to 6 adds no rows.
void ShowroomDetailScrollView::addEffectRows(int32_t level) {
    const auto set = ShowroomConfig::getShowroomConfig(setId);
    if (!set || level < 1 || level > kLevels) return;
    const ShowroomConfig::Level& granted = set->levels[static_cast<size_t>(level - 1)];
    for (size_t i = 0; i < granted.effectList.size(); ++i) {
        // A value list shorter than its effects ends the rows.
        if (i >= granted.valueList.size()) break;
        engine::Widget* row = nullptr;
        createWidget(row, "new/build_show_6_1");
        if (!row) break;
        container->addChild(row);
        const auto desc = EffectDesc::getEffectDesc(granted.effectList[i]);
        // An effect without a description keeps its row with empty labels. The background appears
        // on rows 0, 2, 4 and so on, which stripes the list.
        game::ui::fill(row,
                       {Fill::text("Label_name", desc ? tr(desc->getName()) : std::string()),
                        Fill::text("Label_number", desc ? desc->getEffectText(granted.valueList[i]) : std::string()),
                        Fill::shown("Image_bg", i % 2 == 0)});
        cursorY -= row->getContentSize().height;
        actualHeight += row->getContentSize().height;
        row->setPosition({0, cursorY});
        effectRows.push_back(row);
    }
}

// Shows another level without rebuilding the fixed panels or the recipe rows. Since nextRecipe is
// untouched, a tap while rows are still being added doesn't disturb the remaining ones.
void ShowroomDetailScrollView::changeLevel(int32_t level) {
    for (engine::Widget* row : effectRows)
        if (row->getParent()) row->removeFromParent();
    effectRows.clear();
    cursorY = savedCursor;
    actualHeight = savedHeight;
    selectedLevel = level;
    for (size_t index = 0; index < slotQualities.size() && slotPanel; ++index) {
        // A slot of quality -1 stays as refreshView drew it.
        if (slotQualities[index] == -1) continue;
        // This is the rule of the level test applied to a single slot: quality 2 satisfies levels
        // 1 to 3 and fails level 4.
        game::ui::fill(ui_get_child_widget(slotPanel, numberedPanel(index + 1)),
                       {Fill::shown("Image_ok", slotQualities[index] + 1 >= level)});
    }
    for (int32_t number = 1; number <= kLevels && levelPanel; ++number) {
        game::ui::fill(ui_get_child_widget(levelPanel, numberedPanel(number)),
                       {Fill::text("Label_lv", tr("144613", number)), Fill::shown("Image_s", number == level)});
    }
    showStatus(level, unlockingBuildingLevel(level));
    addEffectRows(level);
    cursorY -= kDetailRecipeGap;
    actualHeight += kDetailRecipeGap;
    // The rows already made move under the new effect rows in the same order, leaving the cursor
    // where update will place the next one.
    for (RecipeItemWidget* row : recipeRows) {
        cursorY -= row->getContentSize().height;
        row->setPosition({0, cursorY});
    }
    for (RecipeItemWidget* row : recipeRows) actualHeight += row->getContentSize().height;
    // Recipes without a row yet are counted by their expected height. With five recipes and two
    // rows made, indexes 2, 3 and 4 are added here, so the scrollable size covers the full list.
    for (size_t index = recipeRows.size(); index < recipeIds.size(); ++index)
        actualHeight += RecipeItemWidget::getHeight(recipeIds[index]);
    resize();
}

// Reserves the height of all the recipes at once. For that reason update moves only the cursor;
// adding a row's height there would count it twice.
void ShowroomDetailScrollView::showRecipe() {
    for (const int32_t id : recipeIds) actualHeight += RecipeItemWidget::getHeight(id);
    if (!recipeIds.empty()) scheduleUpdate();
}

// Makes at most one row per call, which spreads the cost of a long list over several frames.
void ShowroomDetailScrollView::update(float /*seconds*/) {
    // This also ends a schedule left running when a refresh finds no recipes.
    if (nextRecipe >= recipeIds.size()) {
        unscheduleUpdate();
        return;
    }
    // The index moves on before the row is created, so a row that fails is skipped instead of
    // being tried again every frame.
    const int32_t id = recipeIds[nextRecipe++];
    if (auto* row = RecipeItemWidget::create()) {
        container->addChild(row);
        RecipeItemWidget::resetRequirements();
        row->updateItem(id);
        // The callback holds a plain pointer to this list, so a row must not be used after the
        // list is gone.
        row->setForgeCallback([this](int32_t equipment) { onForgeClicked(equipment); });
        cursorY -= row->getContentSize().height;
        row->setPosition({0, cursorY});
        recipeRows.push_back(row);
    }
    // Stopping right after the last row saves an idle call in the next frame.
    if (nextRecipe >= recipeIds.size()) unscheduleUpdate();
    resize();
}

// The forge screen is pointed at the equipment before it is shown, so that it opens on the right
// item.
void ShowroomDetailScrollView::onForgeClicked(int32_t equipmentId) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    if (auto* forge = scene->getNewEquipmentForgeLayer()) forge->updateForge(equipmentId);
    scene->showNewEquipmentForgeLayer();
}

// Recipe rows are offered the touch before the level panels. Locked levels can be tapped too:
// their effects are listed, and the red line tells which showroom level opens them.
bool ShowroomDetailScrollView::onClick(engine::Touch* touch) {
    if (!UIManager::getInstance()->getMainScene()) return false;
    for (RecipeItemWidget* row : recipeRows)
        if (row->onClick(touch)) return true;
    for (int32_t level = 1; level <= kLevels && levelPanel; ++level) {
        engine::Widget* panel = ui_get_child_widget(levelPanel, numberedPanel(level));
        if (!panel || !ui_is_clicked(panel, touch)) continue;
        changeLevel(level);
        return true;
    }
    return false;
}

// The screen.

bool ShowroomDetailLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    setContentSize(visible);
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(BuildingType::kShowroom);
    // The title comes from this description, so without it the screen fails before any widget is
    // added.
    if (!desc) return false;
    addUIMenu(desc->getName());
    game::ui::addPanelFrame(this, background, visible);
    addPoolWidget(this, &poolWidgets_, bottomBar, "new/build_show_3_1", {0, kDetailListBottom});
    if (bottomBar) {
        game::ui::fill(bottomBar, {Fill::hidden("Button_1"), Fill::hidden("Image_barracks"),
                                   Fill::key("Button_left", "B100047"), Fill::key("Button_right", "B100208")});
        for (const char* name : {"Button_left", "Button_right"}) {
            // A button that is absent or of another widget type yields null and keeps its own
            // caption size.
            if (auto* button = dynamic_cast<engine::Button*>(ui_get_child_widget(bottomBar, name)))
                button->setTitleFontSize(kShowroomDetailCaptionSize);
        }
    }
    // If the bar couldn't be created it counts as 0 high, and the list reaches down to the fixed
    // bottom gap.
    const float barHeight = bottomBar ? bottomBar->getContentSize().height : 0;
    if (!list) {
        list = ShowroomDetailScrollView::create();
        if (!list) return false;
        list->setAnchorPoint({0, 0});
        list->setPosition({0, 0});
        // The list gets what the menu, the bar and the gap leave over: 1200 visible with a menu of
        // 100 and a bar of 90 gives 1200 - 100 - 90 - 150 = 860. The margins passed to
        // initScrollView are built from the same parts and must change with them.
        list->setContentSize(
            {visible.width, visible.height - getUIResourceMenuHeight() - barHeight - kDetailListBottom});
        game::ui::hangInChain(this, list, kDetailListZOrder);
        list->initScrollView(getUIResourceMenuHeight(), barHeight + kDetailListBottom);
    }
    maskLayer = game::ui::addMask(this, visible);
    return true;
}

// The list has no set until this is called, as init only prepares its margins.
void ShowroomDetailLayer::updateInventory(int32_t id) {
    setId = id;
    if (list) list->refreshView(id);
}

// Handles the bar's buttons only; the list was hung in the touch chain by init and answers its own
// touches.
bool ShowroomDetailLayer::onClick(engine::Touch* touch) {
    return onClicks(bottomBar, touch,
                    {{"Button_left", "", [] { IronSimithPopupLayer::showRecipeInfo("142200", "142204", false); }},
                     {"Button_right", "", [] {
                          MainScene* scene = UIManager::getInstance()->getMainScene();
                          if (!scene) return;
                          // The purchase screen is switched to the forge's items first, so that it
                          // doesn't open on whatever it listed before.
                          if (auto* purchase = scene->getItemPurchaseLayer())
                              purchase->updatePurchaseItems(kForgeItemsKind, -1, -1, -1);
                          scene->showItemPurchaseLayer();
                      }}});
}

void ShowroomDetailLayer::setListScrollCan() {
    if (list) list->setScrollCan();
}
