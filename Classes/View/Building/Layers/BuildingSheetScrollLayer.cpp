/*
 * Lists the sheets that belong to one of the player's buildings and lets the open ones be tapped.
 * updateInfos gathers the released sheet ids, keeps those of the building's type, sorts them and
 * turns each into a SheetCellInfo; the table then draws its rows from that vector. A row is open
 * or locked by comparing two levels held in its info, and onClick repeats the same comparison
 * before it reports a sheet id. Levels are read when the infos are built, so a changed building
 * shows after updateInfos has run again.
 */
#include "Classes/View/Building/Layers/BuildingSheetScrollLayer.h"

#include <algorithm>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingSheetConfig.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr float kSheetRowWidth = 640;
constexpr float kSheetRowHeight = 115;

/// Writes a label's text only when it changes.
void setLabel(engine::Widget* parent, std::string_view name, const std::string& text) {
    engine::Text* label = ui_get_child_text(parent, name);
    if (!label) return;
    // Shown before the text is compared, because refreshView may have hidden the label earlier
    // while its text stayed the same.
    label->setVisible(true);
    if (label->getString() != text) label->setString(text);
}

}  // namespace

// ---- A row ---------------------------------------------------------------------------------------------------------

SheetCell* SheetCell::create() { return createNoThrow<SheetCell>(); }

bool SheetCell::init() {
    if (!engine::Widget::init()) return false;
    addWidget(this, rootWidget, "new/science_new_01_1");
    // The cell takes the size of its layout; without the layout it stays empty and refreshView
    // does nothing.
    if (rootWidget) setContentSize(rootWidget->getContentSize());
    return true;
}

void SheetCell::setData(std::shared_ptr<SheetCellInfo> info) {
    data = std::move(info);
    refreshView();
}

void SheetCell::refreshView() {
    if (!data || !rootWidget) return;
    game::ui::setImage(rootWidget, "Image_4", data->getIcon());
    // Level 4 with 5 needed is locked; level 5 opens the row. Each branch also hides the other's
    // labels, since the same cell can be given new data in the other state.
    if (data->getLevel() < data->getNeedLevel()) {
        setLabel(rootWidget, "Label_8",
                 tr(ui_get_string_with_arg_2("900314", std::to_string(data->getNeedLevel()), tr(data->getNeedName()))));
        game::ui::hide(rootWidget, "Label_5");
        setLabel(rootWidget, "Label_9", tr(data->getName()));
    } else {
        setLabel(rootWidget, "Label_5", tr(data->getName()));
        game::ui::hide(rootWidget, "Label_9");
        game::ui::hide(rootWidget, "Label_8");
    }
}

bool SheetCell::onClick(engine::Touch* touch) { return ui_is_clicked(rootWidget, touch); }

// ---- The table -----------------------------------------------------------------------------------------------------

BuildingSheetScrollLayer* BuildingSheetScrollLayer::create(int32_t top, int32_t bottom, int32_t building) {
    return createNoThrow<BuildingSheetScrollLayer>(top, bottom, building);
}

bool BuildingSheetScrollLayer::init(int32_t top, int32_t bottom, int32_t building) {
    if (!TouchChainNode::init()) return false;
    updateInfos(top, bottom, building);
    return true;
}

void BuildingSheetScrollLayer::updateInfos(int32_t top, int32_t bottom, int32_t building) {
    const auto owned = BuildingDataManager::getInstance()->getBuilding(building);
    // For a building the player does not have, nothing is touched: the earlier rows, borders and
    // id stay.
    if (!owned) return;
    buildingId = building;
    cellWidth = kSheetRowWidth;
    cellHeight = kSheetRowHeight;
    topBorder = static_cast<float>(top);
    bottomBorder = static_cast<float>(bottom);
    cellInfos.clear();

    const auto level = owned->getBuildingConfig();
    std::vector<int32_t> ids = ConfigManager::getInstance()->getBuildingSheetReleaseIds();
    // Drops ids without a config and sheets of other building types. The sort below dereferences
    // each config unchecked and relies on this. If the building has no config of its own, every id
    // goes and the list is empty.
    std::erase_if(ids, [&](int32_t id) {
        const auto sheet = BuildingSheetConfig::getBuildingSheetConfig(id);
        return !sheet || !level || sheet->getBuilding() != level->getType();
    });
    // Sheets of equal order may come out in either sequence, as this sort is not stable.
    std::ranges::sort(ids, [](int32_t a, int32_t b) {
        return BuildingSheetConfig::getBuildingSheetConfig(a)->getOrder() <
               BuildingSheetConfig::getBuildingSheetConfig(b)->getOrder();
    });
    for (int32_t id : ids) {
        const auto sheet = BuildingSheetConfig::getBuildingSheetConfig(id);
        if (!sheet) continue;
        auto info = std::make_shared<SheetCellInfo>();
        info->setName(sheet->getName());
        info->setIcon(sheet->getIcon());
        info->setNeedLevel(sheet->getRequirement().level);
        info->setSheetId(id);
        // The requirement is measured against the player's highest building of the required type,
        // which may differ from the building whose list this is. Without such a building the level
        // stays 0 and the name empty, so a sheet that needs level 1 is locked.
        if (const auto highest = Building::getHighestLevelBuilding(sheet->getRequirement().type)) {
            info->setLevel(highest->getLevel());
            if (const auto desc = highest->getBuildingDesc()) info->setNeedName(desc->getName());
        }
        cellInfos.push_back(std::move(info));
    }
    // Runs after the vector is filled, because the table's row count and contents are read from
    // it.
    initTableView();
}

// Redraws from the infos already held; levels are not read again here.
void BuildingSheetScrollLayer::refreshView() { resetTableViewAndHoldPosition(); }

void BuildingSheetScrollLayer::onBuildingInfoChange(engine::Payload /*payload*/) {
    // Rebuilds everything from the arguments kept by the last successful updateInfos.
    updateInfos(static_cast<int32_t>(topBorder), static_cast<int32_t>(bottomBorder), buildingId);
}

engine::Size BuildingSheetScrollLayer::tableCellSizeForIndex(engine::TableView* /*table*/, int32_t /*index*/) {
    return {kSheetRowWidth, kSheetRowHeight};
}

int32_t BuildingSheetScrollLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<int32_t>(cellInfos.size());
}

// The type made here has to match the SheetCell that tableCellAtIndex and onClick ask for.
engine::Widget* BuildingSheetScrollLayer::createItem(int32_t) { return SheetCell::create(); }

engine::TableViewCell* BuildingSheetScrollLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    if (!VERIFY(index >= 0 && static_cast<size_t>(index) < cellInfos.size())) return nullptr;
    engine::TableViewCell* cell = nullptr;
    auto* row = prepareRow<SheetCell>(table, index, cellInfos, &cell);
    if (!VERIFY(row)) return nullptr;
    row->setData(cellInfos[static_cast<size_t>(index)]);
    return cell;
}

bool BuildingSheetScrollLayer::onClick(engine::Touch* touch) {
    if (!tableView || !tableView->getParent()) return false;
    // A touch outside the visible area counts as handled without testing rows, so the part of a
    // row scrolled past the edge cannot be tapped.
    if (!tableView->getViewRect().contains(touch->getLocation())) return true;
    for (SheetCell* row : shownRows<SheetCell>()) {
        if (!row->onClick(touch)) continue;
        const auto info = row->getData();
        // A locked row swallows the tap without reporting it. A touch that hits no row falls
        // through to false.
        if (info && info->getLevel() >= info->getNeedLevel()) onSheetClicked(info->getSheetId());
        return true;
    }
    return false;
}
