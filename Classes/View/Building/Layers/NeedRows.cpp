/*
 * Fills the rows that show what an action needs, judges whether each need is met, and lays such
 * rows out in a scrolling list. The functions that count write the amounts, colour the row through
 * markNeedMet and return the verdict, so a caller can combine the results of several rows.
 * buyTappedNeed reads back the tags that fillItemNeedRow left on a missing item's row. NeedRowList
 * clones its rows from one retained template and keeps a cursor at the lower end of the last one.
 */
#include "Classes/View/Building/Layers/NeedRows.h"

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Widget.h"

namespace game::building {

using game::ui::Fill;

// Both panels are set each time, so a row that is filled again can change colour either way.
void markNeedMet(engine::Widget* row, bool met) {
    game::ui::fill(row, {Fill::shown("Panel_g", met), Fill::shown("Panel_r", !met)});
}

void fillNeedHeading(engine::Widget* row, const std::string& key) {
    game::ui::fill(row, {Fill::shown("Panel_text"), Fill::hidden("Panel_top"), Fill::key("Label_text", key)});
}

void showNeedPart(engine::Widget* row) { game::ui::fill(row, {Fill::hidden("Panel_text"), Fill::shown("Panel_top")}); }

// Leaves the right-hand label and the colour alone, so a caller can count in its own way, for
// instance with fillNeedCount for 64-bit amounts.
void fillItemNeedPart(engine::Widget* row, int32_t itemId) {
    showNeedPart(row);
    ImageDownloaderNode::downloadImage(row, "Image_icon", ItemController::getItemIcon(itemId), kNeedRowWaitingIcon);
    game::ui::setMultiLineText(row, "Label_left", ItemController::getItemName(itemId, true), {.raw = true});
    show_item_num_icon(ui_get_child_widget(row, "Image_icon"), ItemController::getItemIconNum(itemId));
    game::ui::fill(row, {Fill::hidden("Image_lv")});
}

bool fillItemNeedRow(engine::Widget* row, int32_t itemId, int32_t needed) {
    fillItemNeedPart(row, itemId);
    const int32_t held = ItemController::getItemNum(itemId);
    game::ui::fill(row, {Fill::text("Label_right", num_to_english_text(held) + "/" + num_to_english_text(needed))});
    const bool met = held >= needed;
    markNeedMet(row, met);
    // Only an unmet row gets its tags here, so buyTappedNeed should be handed just the rows for
    // which this returned false.
    if (!met) {
        row->setTag(itemId);
        row->setCustomTag(needed);
    }
    return met;
}

bool fillNeedCount(engine::Widget* row, int64_t held, int64_t needed) {
    game::ui::fill(row, {Fill::text("Label_right", toThousandSeparatorString(static_cast<long long>(held)) + "/" +
                                                       toThousandSeparatorString(static_cast<long long>(needed)))});
    // Holding exactly the needed amount counts as met.
    const bool met = held >= needed;
    markNeedMet(row, met);
    return met;
}

bool fillBuildingNeedRow(engine::Widget* row, int32_t buildingType, int32_t level) {
    showNeedPart(row);
    // Without a description the picture and name stay as they are, but the level is still judged.
    if (const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(buildingType)) {
        game::ui::setImage(row, "Image_icon", desc->getIcon());
        game::ui::fill(row, {Fill::key("Label_left", desc->getName())});
    }
    // The player's highest building of the type decides, and having none counts as level 0. For a
    // needed level of 10, a highest level of 7 shows "7/10" in red, while 12 shows "10" in green.
    const auto building = Building::getHighestLevelBuilding(buildingType);
    const int32_t have = building ? building->getLevel() : 0;
    const bool met = have >= level;
    markNeedMet(row, met);
    game::ui::fill(row, {Fill::text("Label_right",
                                    met ? std::to_string(level) : std::to_string(have) + "/" + std::to_string(level))});
    return met;
}

bool fillCountedNeedRow(engine::Widget* row, const CountedNeed& need) {
    ImageDownloaderNode::downloadImage(row, "Image_icon", need.icon, kNeedRowWaitingIcon);
    game::ui::setMultiLineText(row, "Label_left", need.text, {.raw = true});
    if (!need.badge.empty()) show_item_num_icon(ui_get_child_widget(row, "Image_icon"), need.badge);
    game::ui::fill(row, {Fill::text("Label_right", std::to_string(need.have) + "/" + std::to_string(need.need))});
    const bool met = need.have >= need.need;
    markNeedMet(row, met);
    return met;
}

bool buyTappedNeed(const std::vector<engine::Widget*>& missingRows, engine::Touch* touch) {
    // The first row hit ends the search, so one touch opens at most one purchase window.
    for (engine::Widget* row : missingRows) {
        if (!ui_is_clicked(row, touch)) continue;
        ItemController::getInstance()->showBuyItemConfigWnd(row->getTag(), nullptr, row->getCustomTag(), "");
        return true;
    }
    return false;
}

}  // namespace game::building

NeedRowList::~NeedRowList() {
    // Balances the retain in initScrollView. The rows are children of the container and are not
    // released here.
    if (rowTemplate) rowTemplate->release();
}

// With h = 300 the height becomes 301, the cursor starts at 300 and the content height at 2, the
// two borders.
void NeedRowList::initScrollView(int32_t h) {
    topBorder = 1;
    bottomBorder = 1;
    const auto viewHeight = static_cast<float>(h);
    setScrollArea({width, viewHeight}, {0, bottomBorder});
    height = viewHeight + 1;
    cursorY = viewHeight;
    actualHeight = 2;
    // The template is loaded once and kept when the list is set up again.
    if (!rowTemplate) {
        createWidget(rowTemplate, game::building::kNeedRowLayout);
        // Held while no parent holds it: every row is a copy of it.
        if (rowTemplate) rowTemplate->retain();
    }
    // The template itself is never shown, which is why addRow makes each copy visible.
    if (rowTemplate) rowTemplate->setVisible(false);
    resize();
}

engine::Widget* NeedRowList::addRow() {
    if (!rowTemplate) return nullptr;
    engine::Widget* row = rowTemplate->clone();
    container->addChild(row);
    row->setVisible(true);
    // The cursor moves down before the row is placed: from 300 the first row lands at 250 and the
    // second at 200. The content height grows with it, but resize is left to the subclass.
    cursorY -= kRowHeight;
    actualHeight += kRowHeight;
    row->setPosition({0, cursorY});
    rows.push_back(row);
    return row;
}

// Leaves the cursor and the content height alone; restartRows resets those, so laying the list
// afresh takes both calls.
void NeedRowList::clearRows() {
    for (engine::Widget* row : rows) {
        if (row->getParent()) row->removeFromParent();
    }
    rows.clear();
}

void NeedRowList::restartRows() {
    // Gives the same start as initScrollView: a height of 301 less the border of 1 is 300.
    cursorY = height - bottomBorder;
    actualHeight = bottomBorder + topBorder;
}
