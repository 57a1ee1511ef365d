/*
 * Shows the temple panel: a description and a row of tabs hang at the top, and the temples of the
 * chosen tab scroll below them. updateBuilding lays out the fixed parts and asks for the temple
 * data, but draws no temples itself. The list is built by refreshView, which runs when one of the
 * observed notifications arrives or another tab is tapped. It takes the sorted groups from
 * templeGroups, stacks headings and rows with placeCopy and has fillCell fill each cell. fillCell
 * also records the cells with their temple ids as tags, and onClick relies on that record to open
 * the right window.
 */
#include "Classes/View/Building/Temple/NewBuildingTempleLayer.h"

#include <algorithm>
#include <cmath>

#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Shop/TempleConfig.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/TempleNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/View/Building/Temple/TempleCosts.h"
#include "Classes/View/Building/Temple/TempleInfoDialog.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/ScreenHelpers.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr float kTempleTextPadding = 10;
constexpr float kTempleTabGap = 5;
// Tabs count from 1 and this array from 0, so a tab's key is at tab - 1. The width of 8 holds
// seven characters and the closing zero, so a longer key would not compile.
constexpr char kTempleTabKeys[NewBuildingTempleLayer::kTabs][8] = {"S101200", "S101201", "S101202", "S101203"};
constexpr char kComposedEffect[] = "science_effect_new";
/// A tab holds the temples whose first order is ten times its number.
constexpr int32_t kTempleTabStep = 10;

// The widget name of a tab within the tab bar: tab 1 is "Button_1".
std::string templeTab(int32_t tab) { return "Button_" + std::to_string(tab); }

}  // namespace

NewBuildingTempleLayer* NewBuildingTempleLayer::create() { return createScreen<NewBuildingTempleLayer>(); }

NewBuildingTempleLayer::~NewBuildingTempleLayer() = default;

bool NewBuildingTempleLayer::init() {
    if (!ScrollLayer::init()) return false;
    // All four notifications lead to the same full rebuild. Changes of the player's items are
    // among them because each cell shows how many offerings are held.
    for (const char* name :
         {note::kUiGetTempleInfoOk, note::kUiUseItemOk, note::kUiPushItemList, note::kUiTempleComposeOk})
        observe(this, name, &NewBuildingTempleLayer::onTempleListUpdated);
    observe(this, note::kSetScrollviewTrue, &NewBuildingTempleLayer::onSetScrollviewTrue);
    initPanelGeometry();
    addWidget(this, header, "new/build_new_03_1");
    if (header) {
        header->setAnchorPoint(engine::anchors::kTopLeft);
        header->setVisible(false);
    }
    addWidget(this, tabBar, "new/build_miao_1_1");
    if (tabBar) {
        tabBar->setVisible(false);
        for (int32_t tab = 1; tab <= kTabs; ++tab) {
            game::ui::fill(tabBar, {Fill::key(templeTab(tab), kTempleTabKeys[tab - 1])});
        }
    }
    // The two templates stay hidden and serve only as sources for placeCopy. They are not in
    // shownWidgets, so a refresh that clears the list leaves them in place.
    groupTemplate = game::ui::createWidget(container, "build_monster_3_1", engine::Vec2{});
    rowTemplate = game::ui::createWidget(container, "build_miao_2_1", engine::Vec2{});
    for (engine::Widget* copied : {groupTemplate, rowTemplate})
        if (copied) copied->setVisible(false);
    currentTab = 1;
    updateBtns(currentTab);
    resize();
    return true;
}

void NewBuildingTempleLayer::updateBuilding(std::shared_ptr<Building> building) {
    if (!building) return;
    // Only the id is kept. The later handlers look the building up again and do nothing when it is
    // no longer there.
    buildingId = building->getId();
    // A shine still pending from an earlier composition is dropped when the panel is set up anew.
    composedTempleId = 0;
    // While a request is still marked busy, a further update only redoes the layout and sends no
    // second one.
    if (!isBusy(this)) {
        showBusy(this, note::kUiGetTempleInfoOk);
        BuildingManager::getInstance()->doGetTempleInfo();
    }

    const float border = getBuildingChildLayerTopBorder();
    float textHeight = 0;
    if (header) {
        const auto desc = building->getBuildingDesc();
        textHeight = fillDescription(header, desc ? desc->getDescFunction() : std::string(), kTempleTextPadding);
        header->setVisible(true);
        header->setPosition({0, height - border});
    }
    const float tabHeight = tabBar ? tabBar->getContentSize().height : 0;
    if (tabBar) {
        tabBar->setVisible(true);
        // y grows upwards, so each part is placed by subtracting what stands above it. With height
        // 1000, border 100, text 60 and tabs 50 high, the header hangs from 900 and ends at 840.
        // The tab bar is then at 775 with its top at 825, which leaves the padding of 10 and the
        // gap of 5 between them.
        tabBar->setPosition({0, height - border - (textHeight + kTempleTextPadding) - tabHeight - kTempleTabGap});
    }
    // Every update measures from the window's own border, so that repeated updates leave the layout as it is.
    fitBetween(border + textHeight + kTempleTextPadding + tabHeight + kTempleTabGap, kBottomBorder);
    // With no rows yet the content is just the two borders; refreshView starts from the same sum
    // and adds the rows to it.
    actualHeight = topBorder + bottomBorder;
    resize();
}

void NewBuildingTempleLayer::onTempleListUpdated(engine::Payload payload) {
    const auto building = BuildingDataManager::getInstance()->getBuilding(buildingId);
    if (!building) return;
    // Only a payload that carries a temple id marks a temple as just composed. The other
    // notifications leave a pending mark as it is.
    if (const auto* reply = payload.as<ValueMap>(); reply && containsKey(*reply, "temple_id")) {
        composedTempleId = try_get_int_value(*reply, "temple_id");
    }
    refreshView(building);
}

void NewBuildingTempleLayer::onSetScrollviewTrue(engine::Payload /*payload*/) { setScrollCan(); }

// Undoes the stop that onClick puts on the list when it opens a temple's window.
void NewBuildingTempleLayer::setScrollCan() {
    if (scrollView) scrollView->setDirection(engine::ScrollDirection::Vertical);
}

void NewBuildingTempleLayer::updateBtns(int32_t tab) {
    if (!tabBar) return;
    for (int32_t i = 1; i <= kTabs; ++i) game::ui::fill(tabBar, {Fill::bright(templeTab(i), i == tab)});
}

std::vector<std::vector<std::shared_ptr<TempleConfig>>> NewBuildingTempleLayer::templeGroups(int32_t tab) {
    const std::vector<int32_t>& released = ConfigManager::getInstance()->getTempleReleaseIds();
    std::vector<std::shared_ptr<TempleConfig>> temples;
    // A temple must belong to the tab and also be among the released ids. Tab 2, for example,
    // takes the temples whose first order is 20.
    for (const auto& [id, temple] : TempleConfig::getTempleConfigs()) {
        if (temple && temple->getOrderTab1() == tab * kTempleTabStep &&
            std::ranges::find(released, temple->getId()) != released.end())
            temples.push_back(temple);
    }
    // The grouping below compares neighbours only, so temples of one group must stand together:
    // the second order is compared first, then the order within it. Temples equal in both keep the
    // order of the configuration.
    std::ranges::stable_sort(temples, [](const auto& a, const auto& b) {
        return std::pair(a->getOrderTab2(), a->getOrder()) < std::pair(b->getOrderTab2(), b->getOrder());
    });
    std::vector<std::vector<std::shared_ptr<TempleConfig>>> groups;
    for (const auto& temple : temples) {
        // A group is opened only when a temple is about to go into it, so no group is empty and
        // refreshView may read group.front().
        if (groups.empty() || groups.back().front()->getOrderTab2() != temple->getOrderTab2()) groups.emplace_back();
        groups.back().push_back(temple);
    }
    return groups;
}

// Returns null when the template is missing or cannot be cloned; the cursor and the content height
// then stay as they were, so no gap is left.
engine::Widget* NewBuildingTempleLayer::placeCopy(engine::Widget* templateWidget) {
    engine::Widget* copy = templateWidget ? widget_clone(templateWidget) : nullptr;
    if (!copy) return nullptr;
    copy->setVisible(true);
    container->addChild(copy);
    shownWidgets.push_back(copy);
    const float rowHeight = copy->getContentSize().height;
    // The cursor marks the lower edge of what already stands, so it moves down by the row's height
    // before the copy is placed there.
    cursorY -= rowHeight;
    actualHeight += rowHeight;
    copy->setPosition({0, cursorY});
    return copy;
}

void NewBuildingTempleLayer::refreshView(std::shared_ptr<Building> building) {
    if (!building) return;
    // placeCopy only moves these two on from where they are, so each rebuild has to set them back
    // first.
    actualHeight = topBorder + bottomBorder;
    cursorY = height - topBorder - bottomBorder;
    for (engine::Widget* shown : shownWidgets)
        if (shown->getParent()) shown->removeFromParent();
    shownWidgets.clear();
    // The cells are children of the rows just removed. If they stayed here, onClick would test
    // widgets that are no longer shown.
    templeCells.clear();

    for (const auto& group : templeGroups(currentTab)) {
        if (engine::Widget* title = placeCopy(groupTemplate)) {
            game::ui::fill(title, {Fill::key("Label_top", group.front()->getNameTab2())});
        }
        // Rounds up, so that a last row that is not full still gets its place: 5 temples take (5 +
        // 4) / 5 = 1 row, 7 take 11 / 5 = 2.
        const size_t rows = (group.size() + kTemplesPerRow - 1) / kTemplesPerRow;
        for (size_t r = 0; r < rows; ++r) {
            engine::Widget* row = placeCopy(rowTemplate);
            if (!row) continue;
            for (size_t d = 1; d <= kTemplesPerRow; ++d) {
                engine::Widget* cell = ui_get_child_widget(row, "Panel_0" + std::to_string(d));
                if (!cell) continue;
                // Panels count from 1 within a row. With 7 temples, the second row (r = 1) has
                // indexes 5 to 9: its first two panels are filled and the other three hidden.
                const size_t index = r * kTemplesPerRow + d - 1;
                cell->setVisible(index < group.size());
                if (index < group.size()) fillCell(cell, *group[index]);
            }
        }
    }
    resize();
}

void NewBuildingTempleLayer::fillCell(engine::Widget* cell, const TempleConfig& temple) {
    // onClick reads the temple's id back from this tag.
    cell->setTag(temple.getId());
    templeCells.push_back(cell);
    ImageDownloaderNode::downloadImage(cell, "Image_icon", temple.getIcon(), "icon_material_0000");
    const auto [total, held] = game::temple::countOfferings(temple);
    if (BuildingDataManager::getInstance()->isTempleIdActive(temple.getId())) {
        cell->setDataId("unlock");
        game::ui::fill(
            cell, {Fill::hidden("Image_lock"), Fill::key("Label_name", "144706"), Fill::percent("ProgressBar_1", 100)});
    } else {
        cell->setDataId("lock");
        // Comparing first gives a temple without cost entries 100 and keeps total = 0 out of the
        // division. Otherwise the share is rounded down: 2 of 3 gives 66.
        const int32_t percent = held == total ? 100 : held * 100 / total;
        game::ui::fill(cell, {Fill::shown("Image_lock"),
                              Fill::text("Label_name", tr("900300", std::to_string(held), std::to_string(total))),
                              Fill::percent("ProgressBar_1", percent)});
    }
    if (temple.getId() == composedTempleId) {
        if (engine::Widget* place = ui_get_child_widget(cell, "Panel_ef")) {
            if (auto* effect = ArmatureWidget::create(kComposedEffect)) {
                effect->play(kComposedEffect, -1, 0);
                place->addChild(effect);
            }
        }
        // Cleared once the cell is drawn, so the next rebuild does not play the effect again.
        // While the composed temple is on another tab the id is kept, and the effect plays when
        // that tab is opened.
        composedTempleId = 0;
    }
}

// Tabs are tested before temples. A tap on the tab already open gives false and rebuilds nothing.
bool NewBuildingTempleLayer::onClick(engine::Touch* touch) {
    const auto building = BuildingDataManager::getInstance()->getBuilding(buildingId);
    if (!building) return false;
    for (int32_t tab = 1; tab <= kTabs; ++tab) {
        if (!tabBar || !ui_get_child_widget(tabBar, templeTab(tab))) continue;
        if (!ui_child_is_clicked(tabBar, templeTab(tab), touch)) continue;
        if (tab == currentTab) return false;
        currentTab = tab;
        updateBtns(tab);
        refreshView(building);
        return true;
    }
    for (engine::Widget* cell : templeCells) {
        if (!ui_is_clicked(cell, touch)) continue;
        TempleInfoDialog::showWindow(cell->getTag());
        // The list holds still while the temple's window is open; its close lets it scroll again.
        if (scrollView) scrollView->setDirection(engine::ScrollDirection::None);
        return true;
    }
    return false;
}
