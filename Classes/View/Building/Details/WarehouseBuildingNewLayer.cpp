/*
 * Lets the player set, for each resource, how much of it the warehouse holds, by a slider or by
 * typing a number. Both inputs end in setCurrentNum, which clamps the amount, stores it in the
 * row's WareHouseData and tells WarehouseDataController. The widgets are not written on that path:
 * each frame the list has its visible cells copy the stored amount back into slider and field, so
 * the data is the one source of truth. Saving happens when the slider is released or the field
 * returns. The panel around the list shows the description and, also each frame, the controller's
 * total against the capacity.
 */
#include "Classes/View/Building/Details/WarehouseBuildingNewLayer.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/WarehouseDataController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/WareHouseData.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/TableView.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"

using game::ui::setMultiLineText;

namespace {

// Used for cellHeight in init and for the size given to the table; the two must agree.
constexpr float kCellHeight = 105;
constexpr float kWarehouseBuildingNewListBottom = 150;
constexpr float kListTop = 160;
// Stands in for the description's height until refreshView has measured the text.
constexpr float kDescPanelHeight = 45;
// Fifteen digits fit a 64-bit integer with room to spare, even after percentOf multiplies by 100.
constexpr int32_t kMaxDigits = 15;
// Picks out the row that tableCellAtIndex registers as the tutorial's anchor.
constexpr int32_t kStoneTierType = 5;

/// Part of a capacity as a whole percent; nothing of a capacity of 0.
int32_t percentOf(int64_t amount, int64_t capacity) {
    if (capacity <= 0) return 0;
    // Multiplying before dividing keeps the fraction until the end, where it is cut: 299 of 1000
    // gives 29900 / 1000 = 29. The clamp holds amounts above the capacity at 100 and negative ones
    // at 0.
    return static_cast<int32_t>(std::clamp<int64_t>(amount * 100 / capacity, 0, 100));
}

/// The leading digits of a text; 0 without any, and the largest amount for more than it holds.
int64_t leadingNumber(const std::string& text) {
    int64_t value = 0;
    // Parsing stops at the first character that is no digit, so "12a" gives 12. A leading minus is
    // accepted, and setCurrentNum raises the negative result to 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Has to be tested before the return: on overflow from_chars leaves value at 0, and a very
    // long number would otherwise count as nothing instead of as the maximum.
    if (error == std::errc::result_out_of_range) return std::numeric_limits<int64_t>::max();
    return end == text.data() ? 0 : value;
}

}  // namespace

// One resource's cell.

WareHouseCellWidget* WareHouseCellWidget::create() { return createNoThrow<WareHouseCellWidget>(); }

WareHouseCellWidget::~WareHouseCellWidget() {
    // The edit box holds a plain pointer to this cell as its delegate. Clearing it keeps a box
    // that outlives the cell from calling into a destroyed object.
    if (editBox) editBox->setDelegate(nullptr);
}

// Fails only without the layout. A missing field or slider leaves its pointer null, which is why
// the methods below test both before use.
bool WareHouseCellWidget::init() {
    addWidget(this, rootWidget, "new/build_100200_1_1");
    if (!VERIFY(rootWidget)) return false;
    setContentSize(rootWidget->getContentSize());
    // The amount field and the slider are set up once, as the cell's own widgets: the field becomes a numeric edit box,
    // and the slider swallows its drags so that the table does not scroll with it.
    textField = ui_get_child_textfield(rootWidget, "TextField_1");
    if (VERIFY(textField)) {
        textField->setContentSize({95, 28});
        // Passing this as delegate is what routes typing to editBoxTextChanged and editBoxReturn.
        editBox = createEditBox(textField, this, "build_new_9patch_01.png");
    }
    if (editBox) {
        editBox->setInputMode(engine::EditBox::InputMode::Numeric);
        editBox->setInputFlag(engine::EditBox::InputFlag::InitialCapsSentence);
        editBox->setMaxLength(kMaxDigits);
        editBox->setText("0");
        // A node can have one parent only, so the box is added just when it has none yet.
        if (!editBox->getParent()) rootWidget->addChild(editBox);
    }
    game::ui::hide(rootWidget, "Image_di");
    slider = ui_get_child_slider(rootWidget, "Slider_1");
    if (VERIFY(slider)) {
        slider->setVisible(true);
        slider->setEnabled(true);
        slider->setTouchEnabled(true);
        slider->setSwallowTouches(true);
        listenToSlider();
        slider->setPercent(0);
    }
    return true;
}

// Kept apart from init because startUiListening installs the same callback again after
// stopUiListening has removed it.
void WareHouseCellWidget::listenToSlider() {
    if (!slider) return;
    slider->setEventCallback([this](engine::Slider* sender, engine::Slider::EventType type) {
        onSliderPercentChanged(sender, static_cast<int32_t>(type));
    });
}

// The two observers live from onEnter to onExit, so a cell that is off the stage does not react to
// these notes. An observer added here needs its counterpart in onExit.
void WareHouseCellWidget::onEnter() {
    UIWidget::onEnter();
    observe(this, note::kUiStopListening, &WareHouseCellWidget::stopUiListening);
    observe(this, note::kUiStartListening, &WareHouseCellWidget::startUiListening);
}

void WareHouseCellWidget::onExit() {
    stopObserving(this, note::kUiStopListening);
    stopObserving(this, note::kUiStartListening);
    UIWidget::onExit();
}

void WareHouseCellWidget::stopUiListening(engine::Payload /*sender*/) {
    // Without the callback a drag no longer reaches the data, and the next frame's refresh puts
    // the thumb back to the stored amount. The edit box is not affected.
    if (slider) slider->setEventCallback(nullptr);
}

void WareHouseCellWidget::startUiListening(engine::Payload /*sender*/) { listenToSlider(); }

// Called each time the table prepares a row, so one cell can show different resources over time.
// The pointer is shared with the list, and edits made here change the list's own entry.
void WareHouseCellWidget::setData(std::shared_ptr<WareHouseData> data) {
    wareHouseData = std::move(data);
    refreshView();
}

void WareHouseCellWidget::refreshView() {
    if (!wareHouseData || !rootWidget) return;
    const auto tier = ResourceTierConfig::getResourceTierConfig(wareHouseData->getResourceId());
    if (!tier) return;
    fill(rootWidget,
         {Fill::image("Image_icon", tier->getIcon()), Fill::key("Label_name", tier->getName()),
          Fill::text("Label_bigf", game::ui::getText("140607", "%d", wareHouseData->getResourceOpenLv())),
          Fill::text("Label_ds", game::ui::getText("140609", std::vector<std::string>{toThousandSeparatorString(
                                                                 wareHouseData->getMaxNum())}))});
    const bool open = wareHouseData->getIsOpen();
    if (engine::Widget* cover = ui_get_child_widget(rootWidget, "Panel_2")) {
        cover->setVisible(!open);
        // The cover of a locked resource goes one above the edit box, for example 4 over 3, as the
        // field would otherwise be drawn on top of it.
        if (!open && editBox) cover->setLocalZOrder(editBox->getLocalZOrder() + 1);
    }
    // The cover only hides the controls; turning their touches off is what keeps a locked resource
    // from being changed.
    if (slider) slider->setTouchEnabled(open);
    if (editBox) editBox->setTouchEnabled(open);
    // Shows the new resource's amount at once, rather than leaving that of the previous one in a
    // reused cell until the next frame.
    resetSliderAndText();
}

// The one place where this cell changes an amount, for slider and typing alike. It neither saves
// nor touches the widgets; the callers save, and resetSliderAndText shows the result.
void WareHouseCellWidget::setCurrentNum(int64_t amount) {
    if (!wareHouseData) return;
    const int64_t capacity = WarehouseDataController::getMaxStoreNum();
    // With a capacity of 1000, an amount of 1500 is stored as 1000 and -5 as 0. The inner max
    // matters for a negative capacity, since std::clamp is undefined when its upper bound lies
    // below its lower one.
    wareHouseData->setCurrentShowNum(std::clamp<int64_t>(amount, 0, std::max<int64_t>(capacity, 0)));
    // Comes after the amount is stored, so the controller finds the new value when it looks the
    // resource up.
    WarehouseDataController::getInstance()->dataChange(wareHouseData->getResourceId());
}

void WareHouseCellWidget::logChange(const std::string& action) {
    logBuildingClick(*this, action,
                     {{"3", "resourceId_" + std::to_string(wareHouseData ? wareHouseData->getResourceId() : 0)}});
}

void WareHouseCellWidget::onSliderPercentChanged(engine::Object* /*sender*/, int32_t kind) {
    if (!slider) return;
    // Only the finger's moves choose the amount. The frame's refresh then puts the thumb where that amount stands,
    // which in whole percents is often a little below it, so the release saves the amount as it was chosen.
    if (kind == static_cast<int32_t>(engine::Slider::EventType::PercentChanged)) {
        const double capacity = WarehouseDataController::getMaxStoreNum();
        // Computed as double and then cut: 37 percent of 1050 is 388.5, stored as 388. percentOf
        // turns 388 back into 36, so reading the thumb again on release would lower the amount.
        setCurrentNum(static_cast<int64_t>(slider->getPercent() * capacity / 100));
    }
    if (kind == static_cast<int32_t>(engine::Slider::EventType::Released)) {
        logChange("moveSlider");
        WarehouseDataController::getInstance()->save();
    }
}

// Runs on each change of the text, so the amount follows the typing; saving waits for
// editBoxReturn.
void WareHouseCellWidget::editBoxTextChanged(engine::EditBox* /*box*/, const std::string& /*text*/) { clampEditBox(); }

void WareHouseCellWidget::clampEditBox() {
    if (!editBox) return;
    const std::string text = editBox->getText();
    // The text in the box is left alone here. If 9000 is typed with a capacity of 5000, 5000 is
    // stored and the next frame's refresh rewrites the field.
    setCurrentNum(leadingNumber(text.empty() ? "0" : text));
}

// Reads the text once more before saving, so that what is saved matches the field even if no
// change was reported last.
void WareHouseCellWidget::editBoxReturn(engine::EditBox* /*box*/) {
    clampEditBox();
    logChange("editBox");
    WarehouseDataController::getInstance()->save();
}

// Copies the stored amount into both controls, which keeps them in step whichever of them was
// used. It runs from refreshView and then each frame through updata.
void WareHouseCellWidget::resetSliderAndText() {
    if (!wareHouseData) return;
    const int64_t shown = wareHouseData->getCurrentShowNum();
    const int32_t percent = percentOf(shown, WarehouseDataController::getMaxStoreNum());
    // Written only on a difference, so an idle cell does not set its widgets anew each frame; the
    // same holds for the text below.
    if (slider && slider->getPercent() != percent) slider->setPercent(percent);
    const std::string text = std::to_string(shown);
    if (editBox && editBox->getText() != text) editBox->setText(text);
}

void WareHouseCellWidget::updata(float /*delta*/) { resetSliderAndText(); }

// The list.

WareHouseTableviewLayer* WareHouseTableviewLayer::create() { return createScreen<WareHouseTableviewLayer>(); }

WareHouseTableviewLayer::~WareHouseTableviewLayer() = default;

bool WareHouseTableviewLayer::init() {
    actualHeight = height;
    bottomBorder = kWarehouseBuildingNewListBottom;
    cellWidth = width;
    cellHeight = kCellHeight;
    // A first value for the top border; updateTabelView replaces it once the real height above the
    // list is known.
    topBorder = getUIResourceMenuHeight() + kListTop + kDescPanelHeight;
    return true;
}

// Borders and data come first because initTableView builds the table from them. With an extraTop
// of 165 the list starts 160 + 165 = 325 below the resource menu.
void WareHouseTableviewLayer::updateTabelView(int32_t extraTop) {
    topBorder = getUIResourceMenuHeight() + kListTop + static_cast<float>(extraTop);
    generateDatas();
    initTableView();
}

void WareHouseTableviewLayer::generateDatas() {
    // The controller fills wareHouseDatas in place; the row count and the cells are both taken
    // from this vector.
    WarehouseDataController::getInstance()->getDataAndResetStatusWhenOpenPanel(wareHouseDatas);
}

void WareHouseTableviewLayer::onEnter() {
    TableViewLayer::onEnter();
    // The frame update is tied to being on stage: onExit stops it, and entering again starts it
    // anew.
    scheduleUpdate();
}

void WareHouseTableviewLayer::onExit() {
    unscheduleAllCallbacks();
    TableViewLayer::onExit();
}

void WareHouseTableviewLayer::update(float delta) {
    // Visits just the rows on show; a row that scrolls in is brought up to date by setData.
    for (WareHouseCellWidget* widget : shownRows<WareHouseCellWidget>()) widget->updata(delta);
}

bool WareHouseTableviewLayer::onClick(engine::Touch* /*touch*/) { return false; }

engine::Size WareHouseTableviewLayer::tableCellSizeForIndex(engine::TableView* /*table*/, int32_t /*index*/) {
    return {width, kCellHeight};
}

int32_t WareHouseTableviewLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<int32_t>(wareHouseDatas.size());
}

engine::Widget* WareHouseTableviewLayer::createItem(int32_t) { return WareHouseCellWidget::create(); }

engine::TableViewCell* WareHouseTableviewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    auto* widget = prepareRow<WareHouseCellWidget>(table, index, wareHouseDatas, &cell);
    // Without a widget there is nothing to fill, and whatever prepareRow put into cell is handed
    // back.
    if (!VERIFY(widget)) return cell;
    const auto& data = wareHouseDatas[static_cast<size_t>(index)];
    widget->setData(data);
    const auto tier = ResourceTierConfig::getResourceTierConfig(data->getResourceId());
    // The stone row's widgets are noted each time that row is prepared, so the anchor exists only
    // after the table has asked for it.
    if (tier && tier->getType() == kStoneTierType) {
        tutorialAnchors_["stone_item"] = widget->rootWidget;
        stoneItemBg = ui_get_child_widget(widget->rootWidget, "Image_bg");
    }
    return cell;
}

// The panel.

WarehouseBuildingNewLayer* WarehouseBuildingNewLayer::create() { return createScreen<WarehouseBuildingNewLayer>(); }

WarehouseBuildingNewLayer::~WarehouseBuildingNewLayer() = default;

bool WarehouseBuildingNewLayer::init() {
    actualHeight = height;
    initPanelGeometry();
    addPoolWidget(container, &poolWidgets_, descPanel, "new/build_new_03_1",
                  {0, getBuildingChildLayerHeight() - kDescPanelHeight});
    actualHeight += kDescPanelHeight;
    addPoolWidget(container, &poolWidgets_, capacityPanel, "new/build_new_76_1", {0, 0});
    if (capacityPanel) {
        game::ui::setText(capacityPanel, "Label_up", "140608");
        // Hidden until refreshView has a building to measure, since its place depends on the
        // height of the description.
        capacityPanel->setVisible(false);
    }
    resize();
    scheduleUpdate();
    return true;
}

engine::Widget* WarehouseBuildingNewLayer::getUIButton(int32_t* out) {
    // Without a list the result is null and out is not written.
    return tableLayer ? tableLayer->getUIButton(out) : nullptr;
}

bool WarehouseBuildingNewLayer::onClick(engine::Touch* /*touch*/) { return false; }

// The order matters: refreshView measures the description into descHeight, and initTableView uses
// that to place the list below it. A null building changes nothing.
void WarehouseBuildingNewLayer::updateBuilding(std::shared_ptr<Building> building) {
    if (!building) return;
    buildingId = building->getId();
    refreshView(building);
    initTableView();
    resize();
}

void WarehouseBuildingNewLayer::refreshView(std::shared_ptr<Building> building) {
    const auto desc = building ? building->getBuildingDesc() : nullptr;
    if (!desc || !descPanel || !capacityPanel) return;
    const float top = height - topBorder - bottomBorder;
    // Starts the sum afresh, so that repeated refreshes do not pile up height.
    actualHeight = topBorder + bottomBorder;
    descPanel->setAnchorPoint(engine::anchors::kTopLeft);
    descPanel->setPosition({0, top});
    // The height that fillDescription gives plus a gap of 10, cut to a whole number; it moves the
    // capacity panel and the list down for longer texts.
    descHeight = static_cast<int32_t>(fillDescription(descPanel, desc->getDescFunction(), 10) + 10);
    const float panelHeight = capacityPanel->getContentSize().height;
    actualHeight += static_cast<float>(descHeight) + 5 + panelHeight + 9;
    capacityPanel->setVisible(true);
    // Uses the same sum as actualHeight above: with descHeight 80 and a panel of 60 it is 80 + 5 +
    // 60 + 9 = 154 below top.
    capacityPanel->setPositionY(top - static_cast<float>(descHeight) - 5 - (panelHeight + 9));
    actualHeight += 50;
}

void WarehouseBuildingNewLayer::initTableView() {
    // The list is made once; later buildings or refreshes keep it, with the border and data it got
    // the first time.
    if (tableLayer) return;
    tableLayer = WareHouseTableviewLayer::create();
    if (!tableLayer) return;
    addChild(tableLayer);
    const float panelHeight = capacityPanel ? capacityPanel->getContentSize().height : 0;
    // The space the list leaves free: a panel of 60 and a descHeight of 80 pass 60 + 80 + 20 =
    // 160. If refreshView returned early, descHeight has not been measured for this building.
    tableLayer->updateTabelView(static_cast<int32_t>(panelHeight) + descHeight + 20);
}

// Reads the total from the controller each frame instead of listening for changes, so an edit in a
// cell shows here without a link between the two.
void WarehouseBuildingNewLayer::update(float /*delta*/) {
    if (!capacityPanel) return;
    const int64_t total = WarehouseDataController::getInstance()->getCurrentProtectTotal();
    const int64_t capacity = WarehouseDataController::getMaxStoreNum();
    if (auto* bar = ui_get_child_loadingbar(capacityPanel, "ProgressBar_6")) {
        // The bar stops at 100 percent and stays at 0 for a capacity of 0, while the text below
        // shows both numbers as they are.
        bar->setPercent(static_cast<float>(percentOf(total, capacity)));
    }
    game::ui::setText(capacityPanel, "Label_font1",
                      game::ui::getText("900300", std::vector<std::string>{
                                                      toThousandSeparatorString(static_cast<long long>(total)),
                                                      toThousandSeparatorString(static_cast<long long>(capacity))}));
}
