/*
 * Shows the avatar hall's panel: a header with the building's description, a bar of tabs and a
 * list of avatars under group titles. updateBuilding lays these out from top to bottom, each
 * placed by the height of what is above it, and then picks the first tab. A chosen tab passes from
 * the panel's selectIndex through its refreshView to the list, which turns that tab's config into
 * flat rows with buildAvatarRows and reloads its table. Tabs are counted from 1 throughout, while
 * the tabs vectors are indexed from 0.
 */
#include "Classes/View/Building/AvatarHall/NewBuildingAvatarLayer.h"

#include <cmath>

#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/View/Building/AvatarHall/NewBuildingAvatarTableCell.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/ScreenHelpers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Events.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

namespace {

// The tab bar is searched for panels numbered 1 to this when they are hidden at the start.
constexpr int32_t kMaxTabs = 6;
constexpr int32_t kCustomHeadType = NewBuildingAvatarTableData::kCustomHeadType;
// The space kept free below the list.
constexpr float kListBottomBorder = 150;
/// The height that stands for the rows, each of which has its own.
constexpr float kListRowHeight = 100;
constexpr float kHeaderTextWidth = 580;
constexpr float kHintAboveBottom = 300;

using game::ui::visibleSize;

// Builds widget names: "Panel_" and 3 give "Panel_3".
std::string numbered(std::string_view prefix, int32_t index) { return std::string(prefix) + std::to_string(index); }

/// The tab bar sits lower in the animated look.
float tabBarGap() { return GlobalData::getInstance()->stringFromKey("game_ui_flag") == "vez" ? 165 : 110; }

}  // namespace

// Flattens the groups of a tab into one title row each, followed by rows of up to kAvatarsPerRow
// avatars. Groups without avatars are left out, title included, so an empty result means that the
// tab has nothing to show.
AvatarRows buildAvatarRows(const Tab1Config& tab) {
    AvatarRows rows;
    std::vector<std::shared_ptr<Tab2Config>> groups;
    tab.getAllTable2(groups);
    for (const auto& group : groups) {
        if (!group) continue;
        std::vector<int32_t> avatars;
        group->getAllAvatarId(avatars);
        if (avatars.empty()) continue;
        auto title = std::make_shared<NewBuildingAvatarTableData>();
        title->title = group->getName();
        const auto first = AvatarHallConfig::getAvatarHallConfig(avatars.front());
        // The first avatar's type stands for the whole group. A group of custom heads has the mark
        // put in its title row's avatarIds, which other titles leave empty.
        if (first && first->getType() == kCustomHeadType) {
            title->avatarIds = {NewBuildingAvatarTableData::kCustomHeadMark};
        }
        rows.push_back(title);
        for (size_t i = 0; i < avatars.size(); ++i) {
            // Index 0 opens the first row and index kAvatarsPerRow the second, so each group
            // starts on a fresh row and rows.back() below is an avatar row, not the title.
            if (i % NewBuildingAvatarTableViewLayer::kAvatarsPerRow == 0) {
                auto row = std::make_shared<NewBuildingAvatarTableData>();
                row->kind = NewBuildingAvatarTableData::kAvatars;
                rows.push_back(row);
            }
            rows.back()->avatarIds.push_back(avatars[i]);
        }
    }
    return rows;
}

// The list.

NewBuildingAvatarTableViewLayer* NewBuildingAvatarTableViewLayer::create(int32_t topBorder) {
    return createNoThrow<NewBuildingAvatarTableViewLayer>(topBorder);
}

NewBuildingAvatarTableViewLayer::~NewBuildingAvatarTableViewLayer() {
    ImageDownloadController::setCloseName("NewBuildingAvatarTableViewLayer");
}

bool NewBuildingAvatarTableViewLayer::init(int32_t border) {
    // The sizes have to be fitted first, since the content size below is worked out from them.
    fitVisibleScreen(kListRowHeight, static_cast<float>(border), kListBottomBorder);
    actualHeight = height;
    setContentSize({width, height - topBorder - bottomBorder});
    AvatarHallConfig::getTableConfigs(tabs);
    // A pushed image resource rebuilds the rows but holds the scroll position, so the list does
    // not jump under the player.
    observe(this, note::kUiImageResourcePushed, [this](engine::Payload) { refreshView(true); });
    initTableView();
    // Comes last because it fills the table, which needs both the tabs and the table view in
    // place.
    selectIndex(1);
    return true;
}

void NewBuildingAvatarTableViewLayer::selectIndex(int32_t index) {
    if (index == selectedTab) return;
    selectedTab = index;
    refreshView(false);
}

void NewBuildingAvatarTableViewLayer::refreshView(bool keepPosition) {
    // With no tabs loaded, even index 1 is out of range and the rows stay as they were.
    if (selectedTab < 1 || selectedTab > static_cast<int32_t>(tabs.size())) return;
    const auto& tab = tabs[static_cast<size_t>(selectedTab - 1)];
    if (!tab) return;
    groups.clear();
    tab->getAllTable2(groups);
    // The rows must be replaced before the table is reset, because the table asks this class for
    // their number, sizes and cells.
    rows = buildAvatarRows(*tab);
    if (keepPosition) {
        resetTableViewAndHoldPosition();
    } else {
        resetTableView();
    }
    if (rows.empty()) {
        // The hint is made the first time a tab turns out empty and is afterwards only shown or
        // hidden.
        if (!emptyHint) {
            emptyHint = game::ui::createWidget(this, "font_new_2019_550_1", engine::Vec2{});
            if (emptyHint) {
                if (auto* text = ui_get_child_text(emptyHint, "Label_text")) {
                    game::ui::setMultiLineText(text, text->getContentSize(), "144805");
                }
                // Centred across the list: a hint 550 wide in a width of 640 starts at 45.
                emptyHint->setPosition(
                    {(width - emptyHint->getContentSize().width) / 2, bottomBorder + kHintAboveBottom});
            }
        }
        if (emptyHint) emptyHint->setVisible(true);
    } else if (emptyHint) {
        emptyHint->setVisible(false);
    }
}

engine::Size NewBuildingAvatarTableViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(rows.size())) return {width, 0};
    // Titles and avatar rows differ in height; an unknown kind or an index out of range takes up
    // none.
    switch (rows[static_cast<size_t>(index)]->kind) {
        case NewBuildingAvatarTableData::kTitle: return {width, kTitleHeight};
        case NewBuildingAvatarTableData::kAvatars: return {width, kAvatarRowHeight};
        default: return {width, 0};
    }
}

engine::Widget* NewBuildingAvatarTableViewLayer::createItem(int32_t) { return NewBuildingAvatarTableCell::create(); }

engine::TableViewCell* NewBuildingAvatarTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(rows.size())) return nullptr;
    engine::TableViewCell* cell = nullptr;
    if (auto* row = prepareRow<NewBuildingAvatarTableCell>(table, index, rows, &cell)) {
        row->setData(rows[static_cast<size_t>(index)]);
    }
    return cell;
}

int32_t NewBuildingAvatarTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(rows.size());
}

bool NewBuildingAvatarTableViewLayer::onClick(engine::Touch* touch) {
    if (!tableView || !tableView->getParent()) return false;
    // A tap outside the visible part of the table answers true without testing the rows, so cells
    // scrolled out of view do not react.
    if (!tableView->getViewRect().contains(touch->getLocation())) return true;
    return clickShownRows<NewBuildingAvatarTableCell>(touch);
}

// The panel.

NewBuildingAvatarLayer* NewBuildingAvatarLayer::create() { return createScreen<NewBuildingAvatarLayer>(); }

NewBuildingAvatarLayer::~NewBuildingAvatarLayer() = default;

bool NewBuildingAvatarLayer::init() {
    addWidget(this, header, "new/build_new_03_1");
    if (header) header->setAnchorPoint(engine::anchors::kTopLeft);
    addWidget(this, tabBar, "new/lords_new_200_1");
    // All the numbered panels start hidden; updateBuilding then shows the one that fits the number
    // of tabs.
    for (int32_t i = 1; i <= kMaxTabs; ++i) {
        if (auto* panel = ui_get_child_widget(tabBar, numbered("Panel_", i))) panel->setVisible(false);
        if (auto* panel = ui_get_child_widget(tabBar, numbered("Panel_b", i))) panel->setVisible(false);
    }
    return true;
}

void NewBuildingAvatarLayer::updateBuilding(std::shared_ptr<Building> building) {
    if (!building || !header || !tabBar) return;
    buildingId = building->getId();
    AvatarHallConfig::getTableConfigs(tabs);
    // The bar has a separate panel for each number of tabs, so three tabs use "Panel_3". Without a
    // matching panel nothing further is laid out.
    tabPanel = ui_get_child_widget(tabBar, numbered("Panel_", static_cast<int32_t>(tabs.size())));
    if (!tabPanel) return;
    tabPanel->setVisible(true);

    const engine::Size visible = visibleSize();
    const float top = std::trunc(getBuildingChildLayerTopBorder());
    float textHeight = 0;
    if (auto* label = ui_get_child_text(header, "Label_3")) {
        const auto desc = building->getBuildingDesc();
        label->setContentSize({kHeaderTextWidth, label->getContentSize().height});
        // The width is fixed and the height left open, so the description wraps and its height,
        // read after the text is set, drives the layout below.
        label->setTextAreaSize({kHeaderTextWidth, 0});
        label->setAutoSize(false);
        game::ui::setMultiLineText(label, desc ? desc->getDescFunction() : std::string());
        textHeight = label->getContentSize().height;
    }
    const float h = textHeight + 10;
    if (auto* frame = ui_get_child_widget(header, "Image_2")) {
        frame->setContentSize({frame->getContentSize().width, h});
    }
    header->setVisible(true);
    header->setPosition({0, visible.height - top});
    // With a screen height of 1136, a top of 100 and a text height of 50, h is 60, the header
    // starts at 1036 and the bar sits at 861, or at 806 with the larger gap.
    tabBar->setPositionY(visible.height - top - h - tabBarGap() - 5);

    if (!avatarList) {
        // The same numbers give the list a top border of 237. The list is created once and kept by
        // later calls.
        avatarList = NewBuildingAvatarTableViewLayer::create(static_cast<int32_t>(h + top + 77));
        if (avatarList) addChild(avatarList);
    }
    selectIndex(1);
}

void NewBuildingAvatarLayer::selectIndex(int32_t index) {
    // Choosing the current tab again does nothing, so the list keeps its scroll position.
    if (index == selectedTab) return;
    selectedTab = index;
    refreshView(false);
}

void NewBuildingAvatarLayer::refreshView(bool /*keepPosition*/) {
    if (!tabPanel) return;
    for (int32_t i = 1; i <= static_cast<int32_t>(tabs.size()); ++i) {
        const std::string buttonName = numbered("Button_", i);
        auto* button = ui_get_child_button(tabPanel, buttonName);
        if (!button) continue;
        const std::string name =
            tabs[static_cast<size_t>(i - 1)] ? tr(tabs[static_cast<size_t>(i - 1)]->getName()) : "";
        // Some panels have a separate label for the tab's name, which can run over several lines;
        // in the others the name goes on the button itself.
        if (ui_get_child_widget(tabPanel, numbered("Label_", i))) {
            game::ui::setMultiLineText(tabPanel, numbered("Label_", i), name, {.raw = true});
        } else {
            fill(tabPanel, {Fill::text(buttonName, name)});
        }
        fill(tabPanel, {Fill::bright(buttonName, i != selectedTab), Fill::shown(buttonName)});
        button->setEnabled(i == selectedTab);
    }
    // The list compares the index with its own, so passing on an unchanged tab costs no reload.
    if (avatarList) avatarList->selectIndex(selectedTab);
}

bool NewBuildingAvatarLayer::onClick(engine::Touch* touch) {
    // The tabs are tested before the list, and only a tap that hits none of them is handed down to
    // it.
    for (int32_t i = 1; i <= static_cast<int32_t>(tabs.size()); ++i) {
        if (!tabPanel || !ui_child_is_clicked(tabPanel, numbered("Button_", i), touch)) continue;
        // The chosen tab is dimmed and still answers, so the tabs are no click table.
        logClick(numbered("btn_", i) + "_click");
        selectIndex(i);
        return true;
    }
    return avatarList && avatarList->onClick(touch);
}
