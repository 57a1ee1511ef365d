/*
 * Shows the allied troops that stand in the embassy and lets the player send them all home.
 * updateBuilding notes the building and asks for the troops; that reply, like the one to sending
 * them home, reaches onEmbassyDataUpdated, which copies the embassy's data and has refreshView lay
 * the panel out from top to bottom. Both requests first ask isWaiting, which looks at the busy
 * marks of the layer and of the button, so the panel does not start one while the other runs. Row
 * widgets are kept between refreshes and reused.
 */
#include "Classes/View/Building/Embassy/NewBuildingEmbassyLayer.h"

#include <algorithm>

#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceRecords.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kEmbassyRowLayout[] = "font_new_03_1";
constexpr float kEmbassyRowHeight = 32;
/// What the list leaves under itself for the button bar, and what the header stands below.
constexpr float kEmbassyListBottom = 215;
constexpr float kEmbassyHeaderDrop = 45;
constexpr float kEmbassyEmptyY = 90;
constexpr float kEmbassyEmptyGap = 100;
constexpr float kEmbassyGap = 10;
constexpr float kEmbassyListDrop = 8;
constexpr float kEmbassyHeaderGap = 20;

}  // namespace

NewBuildingEmbassyLayer* NewBuildingEmbassyLayer::create() { return createScreen<NewBuildingEmbassyLayer>(); }

bool NewBuildingEmbassyLayer::init() {
    if (!ScrollLayer::init()) return false;
    observe(this, note::kUiRepatriateAllianceReinforceOk, &NewBuildingEmbassyLayer::onEmbassyDataUpdated);
    observe(this, note::kUiGetAllianceReinforceListOk, &NewBuildingEmbassyLayer::onEmbassyDataUpdated);
    initPanelGeometry();
    actualHeight = height;
    addPoolWidget(container, &poolWidgets_, headerPanel, "new/build_new_03_1",
                  {0, getBuildingChildLayerHeight() - kEmbassyHeaderDrop});
    const std::pair<engine::Widget**, const char*> panels[] = {
        {&emptyPanel, "new/build_new_27_1"}, {&capacityBar, "new/build_new_76_1"}, {&listPanel, "new/build_new_27_1"}};
    for (const auto& [panel, layout] : panels) {
        addPoolWidget(container, &poolWidgets_, *panel, layout, {0, 0});
        // Hidden until refreshView knows the number of troops, which decides whether the empty
        // panel or the bar and the list show.
        if (*panel) (*panel)->setVisible(false);
    }
    addPoolWidget(this, &poolWidgets_, buttonBar, "new/build_show_3_1", {0, kBottomBorder});
    if (buttonBar) game::ui::fill(buttonBar, {Fill::key("Button_1", "B100127")});
    resize();
    return true;
}

// The layer itself is marked while the list is asked for, and the button while the troops are
// being sent home; either mark counts as waiting.
bool NewBuildingEmbassyLayer::isWaiting() const {
    return isBusy(const_cast<NewBuildingEmbassyLayer*>(this)) ||
           (buttonBar && isBusy(ui_get_child_widget(buttonBar, "Button_1")));
}

void NewBuildingEmbassyLayer::updateBuilding(std::shared_ptr<Building> building) {
    if (!building) return;
    // Stored before the check for a running request, so that a reply already on its way is laid
    // out for the building that was set last.
    buildingId = building->getId();
    if (isWaiting()) return;
    showBusy(this, note::kUiGetAllianceReinforceListOk);
    AllianceManager::getInstance()->doGetAllianceReinforceList();
}

// Serves both notifications and ignores their payload: the state is read from the data manager,
// which must hold the new numbers by the time either one is sent.
void NewBuildingEmbassyLayer::onEmbassyDataUpdated(engine::Payload /*payload*/) {
    const auto embassy = AllianceDataManager::getInstance()->getEmbassyData();
    if (!embassy) return;
    reinforcement = embassy->getReinforcement();
    reinforcementMax = embassy->getReinforcementMax();
    infos.clear();
    for (const AllianceEmbassySoldier& soldier : embassy->getSoldiers()) {
        // A troop type that the tables do not know is left out of the list, though it counts above.
        if (const auto arm = ConfigManager::getInstance()->getArmDesc(soldier.id))
            infos.push_back({soldier.id, arm->getName(), soldier.count});
    }
    // Gives the rows a fixed order by troop id, whatever order the soldiers come in.
    std::ranges::sort(infos, {}, &Info::soldierId);
    refreshView();
}

// Works downwards from `top`, taking each part's height off y and adding it to actualHeight. With
// top 600, a header of 80 including its gap and a bar of 40, the bar stands at 600 - 80 - 10 - 40
// = 470, the list panel hangs from 462, the heading row is at 470 - 20 - 32 = 418 and the first
// troop at 386.
void NewBuildingEmbassyLayer::refreshView() {
    const auto building = BuildingDataManager::getInstance()->getBuilding(buildingId);
    const auto desc = building ? building->getBuildingDesc() : nullptr;
    if (!desc || !headerPanel || !emptyPanel || !capacityBar || !listPanel) return;
    topBorder = getBuildingChildLayerTopBorder();
    bottomBorder = kEmbassyListBottom;
    actualHeight = topBorder + bottomBorder;
    const float top = height - topBorder - bottomBorder;
    headerPanel->setAnchorPoint({0, 1});
    headerPanel->setPosition({0, top});
    const float header = fillDescription(headerPanel, desc->getDescFunction(), kEmbassyGap) + kEmbassyGap;
    actualHeight += header;

    // The total decides, not the list: 100 troops of a type left out of `infos` still bring up the
    // bar and the heading, with no rows below.
    const bool empty = reinforcement < 1;
    emptyPanel->setVisible(empty);
    capacityBar->setVisible(!empty);
    listPanel->setVisible(!empty);
    if (empty) {
        emptyPanel->setPosition({0, kEmbassyEmptyY});
        emptyPanel->setContentSize({width, height - topBorder - header - bottomBorder - kEmbassyEmptyGap});
        game::ui::fill(emptyPanel, {Fill::key("Label_1", "141100"), Fill::key("Label_2", "141101")});
        // The rows are children of the container, not of listPanel, so hiding that panel does not
        // hide them.
        setItemsVisible(false);
    } else {
        const float barHeight = capacityBar->getContentSize().height;
        actualHeight += kEmbassyGap + barHeight;
        const float barY = top - header - kEmbassyGap - barHeight;
        capacityBar->setPosition({0, barY});
        // 50 troops in an embassy with room for 200 give 25. A maximum of zero gives an empty bar
        // instead of a division by zero.
        const float percent = reinforcementMax > 0 ? float(reinforcement) * 100 / float(reinforcementMax) : 0;
        game::ui::fill(capacityBar, {Fill::key("Label_up", "141102"),
                                     Fill::text("Label_font1", tr("900300", toThousandSeparatorString(reinforcement),
                                                                  toThousandSeparatorString(reinforcementMax))),
                                     Fill::percent("ProgressBar_6", percent)});
        listPanel->setAnchorPoint({0, 1});
        listPanel->setContentSize({width, height - topBorder - header - bottomBorder - barHeight});
        listPanel->setPosition({0, barY - kEmbassyListDrop});
        game::ui::fill(listPanel, {Fill::hidden("Label_1"), Fill::hidden("Label_2")});

        float y = barY - kEmbassyHeaderGap - kEmbassyRowHeight;
        actualHeight += kEmbassyHeaderGap + kEmbassyRowHeight;
        if (engine::Widget* heading = getCacheItem(0)) {
            heading->setPosition({0, y});
            game::ui::fill(heading,
                           {Fill::shown("Image_9"), Fill::key("Label_3", "141103"), Fill::key("Label_4", "141104")});
        }
        for (size_t i = 0; i < infos.size(); ++i) {
            engine::Widget* row = getCacheItem(static_cast<int32_t>(i + 1));
            // A row that could not be made takes no height, so it leaves no gap in the list.
            if (!row) continue;
            y -= kEmbassyRowHeight;
            actualHeight += kEmbassyRowHeight;
            row->setPosition({0, y});
            game::ui::fill(row, {Fill::hidden("Image_9"), Fill::key("Label_3", infos[i].name),
                                 Fill::text("Label_4", toThousandSeparatorString(infos[i].count))});
        }
        // Rows left from a longer list are hidden, not removed. After five troops there are six
        // rows; when three remain, rows 0 to 3 are in use and 4 and 5 are hidden.
        for (size_t i = infos.size() + 1; i < rows.size(); ++i) rows[i]->setVisible(false);
    }
    if (buttonBar) game::ui::fill(buttonBar, {Fill::bright("Button_1", reinforcement > 0)});
    // Content shorter than the panel still counts as a full panel's height.
    actualHeight = std::max(actualHeight, height);
    resize();
}

void NewBuildingEmbassyLayer::setItemsVisible(bool visible) {
    for (engine::Widget* row : rows) row->setVisible(visible);
}

// Makes the missing rows up to `index` in order, so a row's place in the vector is its index. If
// one cannot be made the result is null, the rows before it are kept, and the next call tries
// again. The row comes back visible, which undoes an earlier hiding.
engine::Widget* NewBuildingEmbassyLayer::getCacheItem(int32_t index) {
    if (index < 0) return nullptr;
    while (rows.size() <= static_cast<size_t>(index)) {
        engine::Widget* row = game::ui::createWidget(container, kEmbassyRowLayout, engine::Vec2{});
        if (!row) return nullptr;
        rows.push_back(row);
    }
    rows[index]->setVisible(true);
    return rows[index];
}

bool NewBuildingEmbassyLayer::onClick(engine::Touch* touch) {
    if (!buttonBar || !ui_child_button_is_clicked(buttonBar, "Button_1", touch)) return false;
    // The tap is used up, but no confirmation opens while a request runs.
    if (isWaiting()) return true;
    // The window's callback holds this reference, so the layer still exists if the player confirms
    // after the panel has been closed.
    engine::Ref<NewBuildingEmbassyLayer> self(this);
    WindowController::getInstance()->showConfirmWindow("W10000", "W1401100",
                                                       engine::call([self] { self->sendAllHome(); }));
    return true;
}

void NewBuildingEmbassyLayer::sendAllHome() {
    engine::Widget* button = buttonBar ? ui_get_child_widget(buttonBar, "Button_1") : nullptr;
    // Asked again here because a request may have started between the opening of the window and
    // the confirmation.
    if (!button || isWaiting()) return;
    showBusy(button, note::kUiRepatriateAllianceReinforceOk);
    logClick("sendBackBtn_click");
    AllianceManager::getInstance()->doRepatriateAllReinforceTroops();
}
