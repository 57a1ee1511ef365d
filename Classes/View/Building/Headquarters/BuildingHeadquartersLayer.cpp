/*
 * Builds the window of one building: a function text at the top, a two-tab bar under it and, below
 * that, one of two pages. The window's init stacks these from the top down and keeps the height
 * that remains, which addPage later gives to each page. updateBuilding remembers the building's
 * id, and a tab click fetches the building again through it. Pages are created when first shown
 * and then kept, and switchTo swaps them. The overview page builds its two tables in its own init
 * from the city's buildings, outer side first, because the inner table's position depends on the
 * outer row count.
 */
#include "Classes/View/Building/Headquarters/BuildingHeadquartersLayer.h"

#include <algorithm>

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingPosition.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Building/BuildingPanelRows.h"
#include "Classes/View/Building/Headquarters/BuildingHeadquartersDetailLayer.h"
#include "Classes/View/Building/Headquarters/HeadquartersRows.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Widget.h"

namespace {

namespace hq = game::headquarters;

constexpr char kTabBarLayout[] = "new/build_new_tap_1";
constexpr float kTabCaptionSize = 21;
/// The gift bags that the headquarters' statistics offer.
const std::vector<std::string> kHeadquartersBags{"attack", "defeat"};
/// The overview's outer section: its heading 50 under the top, its caption line a line under that.
constexpr float kOverviewSectionHeight = 50;
/// The room under the rows that the overview leaves.
constexpr float kOverviewSlack = 100;
/// Where a building's plot lies.
constexpr int32_t kOutsideTheWall = 1;
constexpr int32_t kInsideTheWall = 0;

}  // namespace

// The window

bool BuildingHeadquartersLayer::init() {
    engine::Widget* description = nullptr;
    addWidget(this, description, hq::kDescriptionLayout);
    float textHeight = 0;
    if (description) {
        // With the anchor at the top left, the position names the text's upper edge, so a longer
        // text grows downward from the top of the window.
        description->setAnchorPoint({0, 1});
        description->setPosition({0, getBuildingChildLayerHeight()});
        textHeight = fillDescription(description, hq::functionText(), 10);
    }
    addPoolWidget(this, &poolWidgets_, tabBar, kTabBarLayout);
    if (tabBar) {
        // The bar moves down with the text. With a window 800 high, a bar of 60 and a text of 100,
        // y is 800 - 60 - 110 = 630.
        tabBar->setPositionY(getBuildingChildLayerHeight() - tabBar->getContentSize().height - (textHeight + 10));
        detailButton = ui_get_child_button(tabBar, "Button_left");
        overviewButton = ui_get_child_button(tabBar, "Button_right");
        fill(tabBar, {Fill::key("Button_left", "140500"), Fill::key("Button_right", "140501")});
        for (engine::Button* button : {detailButton, overviewButton}) {
            if (button) button->setTitleFontSize(kTabCaptionSize);
        }
        buttonWidgets_.push_back(tabBar);
    }
    // This must follow the placing of the bar, whose y it reads. A bar at 630 leaves pages 630 -
    // 150 = 480 high.
    pageHeight = (tabBar ? tabBar->getPositionY() : 0) - hq::kPageBottom;
    return true;
}

void BuildingHeadquartersLayer::updateBuilding(std::shared_ptr<Building> building) {
    // The request comes before the null check, so it goes out even when no building is given.
    UserManager::getInstance()->doGetSpecialGiftbag(kHeadquartersBags);
    if (!building) return;
    // The id has to be set before a tab can be used, since the parameterless show methods find
    // their building through it. This first showing uses the building it was handed and needs no
    // lookup.
    buildingId = building->getId();
    showDetailLayer(building);
}

bool BuildingHeadquartersLayer::onClick(engine::Touch* touch) {
    if (ui_is_clicked(detailButton, touch)) {
        // A bright tab means that its page already shows. The click is still taken, but the page
        // is neither refreshed nor logged again.
        if (detailButton->isBright()) return true;
        showDetailLayer();
        logClick("detailBtn_click");
        return true;
    }
    if (ui_is_clicked(overviewButton, touch)) {
        if (overviewButton->isBright()) return true;
        showOverviewLayer();
        logClick("overviewBtn_click");
        return true;
    }
    // A touch on the bar beside the two buttons is claimed too; a touch elsewhere is reported as
    // not handled.
    return ui_is_clicked(tabBar, touch);
}

void BuildingHeadquartersLayer::showDetailLayer() {
    // The building is looked up at each call. If the id no longer leads to one, the page that
    // shows stays as it is.
    if (const auto building = BuildingDataManager::getInstance()->getBuilding(buildingId)) showDetailLayer(building);
}

void BuildingHeadquartersLayer::showOverviewLayer() {
    if (const auto building = BuildingDataManager::getInstance()->getBuilding(buildingId)) showOverviewLayer(building);
}

void BuildingHeadquartersLayer::showDetailLayer(const std::shared_ptr<Building>& building) {
    // The page must exist before switchTo, which uses the shown page without a null check. A page
    // that could not be created leaves the other one in place.
    initDetailLayer();
    if (!detailLayer) return;
    switchTo(detailLayer, overviewLayer, detailButton, overviewButton);
    detailLayer->updateDetail(building);
}

void BuildingHeadquartersLayer::showOverviewLayer(const std::shared_ptr<Building>& building) {
    initOverviewLayer();
    if (!overviewLayer) return;
    // The detail page may still be null here if it was never made; switchTo accepts that for the
    // hidden page only.
    switchTo(overviewLayer, detailLayer, overviewButton, detailButton);
    overviewLayer->updateOverview(building);
}

// The tab of the page that shows is lit; the other is not.
void BuildingHeadquartersLayer::switchTo(TouchChainNode* shown, TouchChainNode* hidden, engine::Button* lit,
                                         engine::Button* dimmed) {
    shown->setVisible(true);
    // Visibility and the touch chain are switched together, so that a hidden page does not stay in
    // the chain and take touches meant for the page that shows.
    shown->setTouchChainEnabled(true);
    shown->onShow();
    if (hidden) {
        hidden->setVisible(false);
        hidden->setTouchChainEnabled(false);
        hidden->onHide();
    }
    if (lit) lit->setBright(true);
    if (dimmed) dimmed->setBright(false);
}

void BuildingHeadquartersLayer::addPage(TouchChainNode* page, int32_t priority) {
    page->setAnchorPoint({0, 0});
    page->setPosition({0, 0});
    // The size is given after the page has been created, so a page cannot rely on it while it
    // builds its content. The overview therefore measures the function text for itself.
    page->setContentSize({visibleSize_.width, pageHeight});
    page->setTouchChainPriority(priority);
    addChild(page, priority);
    page->setVisible(true);
    page->setTouchChainEnabled(true);
    addTouchChainNode(page);
}

void BuildingHeadquartersLayer::initDetailLayer() {
    if (detailLayer) return;
    detailLayer = BuildingHeadquartersDetailLayer::create();
    if (detailLayer) addPage(detailLayer, kDetailPriority);
}

void BuildingHeadquartersLayer::initOverviewLayer() {
    if (overviewLayer) return;
    overviewLayer = BuildingHeadquartersOverviewLayer::create();
    if (overviewLayer) addPage(overviewLayer, kOverviewPriority);
}

// The overview

bool BuildingHeadquartersOverviewLayer::init() {
    // The cast drops the fraction: a text of 82.6 gives 87.6 and is kept as 87.
    descHeight = static_cast<int32_t>(hq::measureFunctionText() + 5);
    fitScreenBetween(hq::pageTopBorder(static_cast<float>(descHeight)), hq::kPageBottom);
    actualHeight = height;
    // The outer table must be built first, since the inner one takes its starting height from
    // outerRows.
    initOuterBuildings();
    initInnerBuildings();
    const auto lines = static_cast<float>(outerRows.size() + innerRows.size());
    // The height can be settled only now that both tables are filled. The line count includes the
    // two caption lines: 5 outer and 11 inner rows add 16 * 32 = 512. A short list still gets at
    // least the visible height.
    actualHeight = std::max(height, topBorder + bottomBorder + kOverviewSlack + hq::kRowHeight * lines);
    resize();
    scheduleUpdate();
    return true;
}

bool BuildingHeadquartersOverviewLayer::onClick(engine::Touch*) { return false; }

void BuildingHeadquartersOverviewLayer::updateOverview(const std::shared_ptr<Building>&) {}

void BuildingHeadquartersOverviewLayer::initOuterBuildings() {
    initBuildings(outerHeader, outerRows, rowsTop() - kOverviewSectionHeight, "140562", kOutsideTheWall);
}

void BuildingHeadquartersOverviewLayer::initInnerBuildings() {
    // The inner heading lies one section height under the last outer row. With a caption and four
    // buildings outside, the outer rows end 50 + 5 * 32 = 210 under the top, and this heading
    // comes at 260.
    const float y = rowsTop() - 2 * kOverviewSectionHeight - hq::kRowHeight * static_cast<float>(outerRows.size());
    initBuildings(innerHeader, innerRows, y, "140563", kInsideTheWall);
}

void BuildingHeadquartersOverviewLayer::initBuildings(engine::Widget*& header, std::vector<engine::Widget*>& rows,
                                                      float headerY, const char* title, int32_t outside) {
    float y = headerY;
    // The step is 0 because headerY is already the heading's own place. From here y is a running
    // position that addRow lowers for each line.
    header = hq::addSection(container, &poolWidgets_, y, 0, title);
    // addRow translates its left text but shows the right one as given, so only the second key is
    // translated here. The caption becomes row 0 and thus counts for both the stripes and the
    // table's height.
    if (engine::Widget* caption = hq::addRow(container, &poolWidgets_, y, "140564", tr("140565"))) {
        rows.push_back(caption);
    }
    // Building ids rise with the map's order.
    for (const auto& [id, building] : BuildingDataManager::getInstance()->getBuildings()) {
        if (!building) continue;
        const auto plot = BuildingConfigManager::getInstance()->getBuildingPosition(building->getPos());
        const auto desc = building->getBuildingDesc();
        // A building without a plot or description gets no line, and one whose plot has neither of
        // the two side values appears in neither table.
        if (!plot || plot->getOutside() != outside || !desc) continue;
        if (engine::Widget* row = hq::addRow(container, &poolWidgets_, y, desc->getName(),
                                             toThousandSeparatorString(building->getLevel()))) {
            rows.push_back(row);
        }
    }
    for (size_t index = 0; index < rows.size(); ++index) {
        // Stripes go by the index in the list, not by building, so skipped buildings leave no
        // break in the pattern. The caption is black, the first building white, the next black.
        hq::showStripe(rows[index], hq::stripeOf(index, false));
    }
}
