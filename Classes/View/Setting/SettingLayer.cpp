/*
 * Builds the settings screen: a recharge banner when one can be shown, and under it a scrolling
 * grid of the entries that MoreConfig supplies. SettingLayer creates the banner and the list, the
 * list creates a cell for each entry, and a tapped cell runs its entry's own action. Badges are
 * read again on each update, so a changed count appears without a notification. The banner and the
 * list both depend on the banner height, which sets where the grid begins.
 */
#include "Classes/View/Setting/SettingLayer.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "Classes/Config/BlogConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/MoreConfig.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/View/Menu/Bars/MenuBottomLayer.h"
#include "Classes/View/Recharge/RechargeBannerWidget.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

/// Where the grid's first row stands above its place when the grid is shorter than the list.
constexpr float kShortGridLift = 40;
// The room between the container's bottom edge and the last row.
constexpr float kSettingGridBottom = 10;
// Added to the height of the rows to give the scrollable height.
constexpr float kInnerMargin = 20;
// Taken from the screen's width in total, not on each side.
constexpr float kBackgroundInset = 60;

/// The icons of the grid's entries.
std::vector<std::string> entryIcons(const MoreConfig::List& rows) {
    std::vector<std::string> icons;
    for (const auto& row : rows) icons.push_back(row->getIcon());
    return icons;
}

void registerSettingHub(ScreenRegistry& screens) { screens.add<SettingLayer>(ScreenId::SettingLayer); }
[[maybe_unused]] const bool kSettingHubRegistered = ScreenRegistry::family(&registerSettingHub);

}  // namespace

// An entry

bool SettingCell::init() {
    if (!engine::Widget::init()) return false;
    setAnchorPoint(engine::anchors::kBottomLeft);
    addWidget(this, rootWidget, kLayout);
    // The cell takes the size of its layout.
    if (rootWidget) setContentSize(rootWidget->getContentSize());
    scheduleUpdate();
    return true;
}

// Stores all three values before refreshView, which reads the index and the height to decide on
// the grid's background and to size it.
void SettingCell::setData(std::shared_ptr<MoreConfig> row, int32_t index, int32_t height) {
    config = std::move(row);
    cellIndex = index;
    gridHeight = height;
    refreshView();
}

// Needs config to be set; refreshView and update both check that before the badge is drawn.
// Entries other than news and marches count 0 and so show no badge.
int32_t SettingCell::badgeCount() const {
    switch (config->getKey()) {
        case MoreConfig::kNews: return BlogConfig::getNewBlogNum();
        case MoreConfig::kMarches: return WorldController::getInstance()->getAvailableMarchQueueCount();
        default: return 0;
    }
}

void SettingCell::showBadge() {
    const int32_t count = badgeCount();
    game::ui::fill(rootWidget, {Fill::key("Label_nm", std::to_string(count)), Fill::shown("Label_nm", count > 0),
                                Fill::shown("Image_nm", count > 0)});
}

void SettingCell::refreshView() {
    if (!rootWidget || !config) return;
    game::ui::fill(rootWidget,
                   {Fill::shown("Image_black", !config->isActive()), Fill::key("Label_name", config->getName())});
    showBadge();
    ui_set_image(rootWidget, "Image_14", config->getIcon());
    // One background serves the whole grid, and the cell at index 0 carries it, stretched to the
    // height of all rows rather than its own. On a screen 640 wide it is 640 - 60 = 580 wide. The
    // other cells hide theirs, and under isVivuzUi() each cell does.
    const bool shared = !GlobalData::getInstance()->isVivuzUi() && cellIndex == 0;
    game::ui::fill(rootWidget, {Fill::shown("Image_bg", shared)});
    if (engine::Widget* background = ui_get_child_widget(rootWidget, "Image_bg"); background && shared)
        background->setContentSize({game::ui::visibleSize().width - kBackgroundInset, static_cast<float>(gridHeight)});
}

// Refreshes the badge alone; the name, icon and background change through refreshView.
void SettingCell::update(float /*seconds*/) {
    if (rootWidget && config) showBadge();
}

bool SettingCell::onClick(engine::Touch* touch) {
    if (!rootWidget || !config || !ui_is_clicked(rootWidget, touch)) return false;
    config->doWhenClick();
    return true;
}

// The grid

bool NewSettingListLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    float top = getUIResourceMenuHeight() + RechargeBannerWidget::getBannerHeight();
    float tipHeight = 0;
    addTipWidget(this, tipWidget, &tipHeight, {0, height - top}, "202401");
    fitBetween(top + tipHeight, kBottomRoom);
    const float viewHeight = height - topBorder - bottomBorder;

    const MoreConfig::List rows = MoreConfig::getMoreConfigs();
    // Rounds up so that a partly filled last row counts. If kColumns were 4, 9 entries would give
    // (9 + 3) / 4 = 3 rows, and no entries would give 3 / 4 = 0.
    const auto gridRows = static_cast<int32_t>((rows.size() + kColumns - 1) / kColumns);
    const int32_t gridHeight = gridRows * static_cast<int32_t>(kRowHeight);
    // Heights are measured from the bottom, so the first row gets the largest. With 3 rows of 100
    // it stands at 2 * 100 + 10 = 210, and the others at 110 and 10. A grid shorter than the view
    // is raised as a whole by kShortGridLift.
    float firstRowY = static_cast<float>(gridRows - 1) * kRowHeight + kSettingGridBottom;
    if (static_cast<float>(gridHeight) < viewHeight) firstRowY += kShortGridLift;
    // The icons are requested together before the cells exist, since setData on each cell then
    // sets its image.
    game::ui::readImagesAhead(entryIcons(rows));
    for (size_t i = 0; i < rows.size(); ++i) {
        SettingCell* cell = SettingCell::create();
        if (!cell) continue;
        container->addChild(cell);
        // Entries fill a row from left to right before the next begins. With 4 columns, entry 5
        // falls in column 5 % 4 = 1 and row 5 / 4 = 1, both counted from 0.
        cell->setPosition({kLeft + static_cast<float>(i % kColumns) * kColumnWidth,
                           firstRowY - static_cast<float>(i / kColumns) * kRowHeight});
        cell->setData(rows[i], static_cast<int32_t>(i), gridHeight);
    }
    scrollView->setContentSize({width, viewHeight});
    scrollView->setInnerContainerSize({width, static_cast<float>(gridHeight) + kInnerMargin});
    return true;
}

std::vector<SettingCell*> NewSettingListLayer::getCells() const {
    std::vector<SettingCell*> cells;
    // The cells are picked from the container's children by type, so other nodes placed there are
    // passed over.
    for (engine::Node* node : container->getChildren()) {
        if (auto* cell = dynamic_cast<SettingCell*>(node)) cells.push_back(cell);
    }
    return cells;
}

bool NewSettingListLayer::onClick(engine::Touch* touch) {
    for (SettingCell* cell : getCells()) {
        if (cell->onClick(touch)) return true;
    }
    return false;
}

// The screen

bool SettingLayer::init() {
    const engine::Size size = game::ui::visibleSize();
    setContentSize(size);
    addUIMenu(kTitleKey);
    game::ui::addPanelFrame(this, backgroundWidget, size);
    // The banner's pictures and the grid's icons are read side by side, rather than the banner's before the grid's.
    std::vector<std::string> pictures = RechargeBannerWidget::picturesShown();
    std::ranges::copy(entryIcons(MoreConfig::getMoreConfigs()), std::back_inserter(pictures));
    game::ui::readImagesAhead(pictures);
    // Stays null when no banner can be shown, which onClick checks for.
    if (RechargeBannerWidget::canShowBanner()) bannerWidget = RechargeBannerWidget::addBanner(this);
    if (game::ui::addListLayer(this, listLayer))
        listLayer->setContentSize(
            {size.width, size.height - getUIResourceMenuHeight() - RechargeBannerWidget::getBannerHeight()});
    return true;
}

// Covers the banner alone and does not pass taps on to the list. A tap on a visible banner that
// the banner itself doesn't use is still taken here.
bool SettingLayer::onClick(engine::Touch* touch) {
    if (!bannerWidget) return false;
    if (bannerWidget->onClick(touch)) return true;
    return bannerWidget->isVisible() && ui_is_clicked(bannerWidget, touch);
}

void SettingLayer::onExit() {
    // Leaving this screen clears the highlight of the bottom tabs before the base class does its
    // own exit work.
    MenuBottomLayer::unhighlightBottomTabs();
    TouchChainMiddleLayer::onExit();
}
