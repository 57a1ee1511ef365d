/*
 * Lists the player's resources above a gold button that leads to a gift bag. The list takes its
 * rows from the user's resource data once, in its init, and gives each row widget its info through
 * setData. From then on the row reads the owned amount itself, every frame while it is on stage. A
 * tap runs from the list to the row and on to the main scene, which opens the top-up of that
 * resource.
 */
#include "Classes/View/Item/Resource/NewItemResourceLayer.h"

#include <cmath>

#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"

// A resource.

bool NewItemResourceWidget::init() {
    if (!UIWidget::init() || !loadLayout(this, kLayout)) return false;
    rootWidget = ui_;
    setAnchorPoint(engine::anchors::kBottomLeft);
    // The list centres the row by this size, so it has to be the size of the loaded layout.
    setContentSize(rootWidget->getContentSize());
    return true;
}

void NewItemResourceWidget::setData(std::shared_ptr<NewResourceInfo> info) {
    resourceInfo = std::move(info);
    refreshView();
}

void NewItemResourceWidget::refreshView() {
    if (!resourceInfo) return;
    // A resource without a tier keeps the name and picture already in the widget, while its amount
    // is still refreshed below.
    if (const auto tier = ResourceTierConfig::getResourceTierConfig(resourceInfo->getResourceID())) {
        fill({Fill::key("Label_up", tier->getName()), Fill::image("Image_icon", tier->getIcon())});
    }
    // Fills in the amount at once instead of leaving the old text until the next frame.
    update(0);
}

void NewItemResourceWidget::onEnter() {
    UIWidget::onEnter();
    // Paired with the unschedule in onExit, so the amount is read only while the row is on stage.
    scheduleUpdate();
}

void NewItemResourceWidget::onExit() {
    unscheduleUpdate();
    UIWidget::onExit();
}

void NewItemResourceWidget::update(float) {
    const auto resources = GameUser::getInstance()->getResource();
    if (!resourceInfo || !resources) return;
    // Fractions are cut off, not rounded: 1999.7 counts as 1999.
    const double owned = std::floor(resources->getUserResource(resourceInfo->getResourceID()));
    // The fill writes the text only when it changes.
    fill({Fill::text("Label_down", toThousandSeparatorString(static_cast<long long>(owned)))});
}

bool NewItemResourceWidget::onClick(engine::Touch* touch) {
    if (!resourceInfo || !ui_is_clicked(rootWidget, touch)) return false;
    // The tap counts as handled even when there is no main scene to open the top-up.
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) {
        scene->showItemUseResourceLayer(resourceInfo->getResourceID(), -1.0);
    }
    return true;
}

// The list.

bool NewItemResourceTableViewLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    topBorder = getUIResourceMenuHeight();
    bottomBorder = kBottomBorder;
    cellWidth = width;
    cellHeight = kRowHeight;
    // The rows are gathered before the table is set up, because the cell count comes from them.
    generateData();
    initTableView();
    return true;
}

void NewItemResourceTableViewLayer::generateData() {
    const auto resources = GameUser::getInstance()->getResource();
    // Without resource data the list is simply empty.
    rows = resources ? resources->getAllShowResource(false) : std::vector<std::shared_ptr<NewResourceInfo>>{};
}

int32_t NewItemResourceTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(rows.size());
}

engine::Size NewItemResourceTableViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t) {
    return {cellWidth, cellHeight};
}

engine::Widget* NewItemResourceTableViewLayer::createItem(int32_t) { return NewItemResourceWidget::create(); }

engine::TableViewCell* NewItemResourceTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    auto* row = prepareRow<NewItemResourceWidget>(table, index, rows, &cell);
    // With no row to fill, the cell is handed back as prepareRow left it.
    if (!row) return cell;
    // Centres the row: a cell 640 wide and a row 600 wide give x = 20.
    row->setPosition({(cellWidth - row->getContentSize().width) / 2, 0});
    row->setData(rows[static_cast<size_t>(index)]);
    return cell;
}

bool NewItemResourceTableViewLayer::onClick(engine::Touch* touch) {
    return clickShownRows<NewItemResourceWidget>(touch);
}

// The screen.

NewItemResourceLayer::~NewItemResourceLayer() = default;

bool NewItemResourceLayer::init() {
    setContentSize(visibleSize_);
    addUIMenu("1400400");
    game::ui::addPanelFrame(this, rootWidget, visibleSize_);
    list = NewItemResourceTableViewLayer::create();
    if (!VERIFY(list)) return false;
    list->setAnchorPoint(engine::anchors::kBottomLeft);
    list->setPosition({0, 0});
    // The list is shorter than the screen by its bottom border: a height of 960 leaves 700.
    list->setContentSize({visibleSize_.width, visibleSize_.height - NewItemResourceTableViewLayer::kBottomBorder});
    game::ui::hangInChain(this, list, kListZOrder);
    addPoolWidget(this, &poolWidgets_, bottomPanel, kBottomLayout, {0, kBottomPanelY});
    goldButton = bottomPanel ? ui_get_child_widget(bottomPanel, "Button_gold") : nullptr;
    if (VERIFY(goldButton)) fill(bottomPanel, {Fill::key("Button_gold", "B100352")});
    // The gift bag is requested only while its id is not yet among the known ones.
    if (!RechargeDataManager::getInstance()->specialBagIds.contains(kGiftBag)) {
        UserManager::getInstance()->doGetSpecialGiftbag({kGiftBag});
    }
    return true;
}

bool NewItemResourceLayer::onClick(engine::Touch* touch) {
    // False tells the caller that the touch was not for the button, which is also the answer when
    // the layout has none.
    if (!goldButton || !ui_button_is_clicked(goldButton, touch)) return false;
    ItemController::getInstance()->showGiftBagByKey(kGiftBag);
    return true;
}
