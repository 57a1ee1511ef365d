/*
 * Shows the idle beasts in groups and sends the one picked to guard a field of the wall. The
 * picker screen hangs the list in its touch chain and passes it the field number, which the list
 * needs only once a beast is allocated. The list asks the server for the beasts as it opens and
 * rebuilds its rows from the data manager on each notification it observes for them. A touch on a
 * cell opens the beast's dialog, whose allocation button calls back into the list; the list then
 * sends the request and closes both the dialog and the picker.
 */
#include "Classes/View/Building/Wall/NewBuildingWallMonsterSelectLayer.h"

#include <algorithm>
#include <array>
#include <map>

#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Building/BeastiaryData.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/View/Building/Beast/BeastInfoDialog.h"
#include "Classes/View/Mail/MailTipsWidget.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/ScrollView.h"

namespace {

constexpr char kBeastGroupLayout[] = "build_monster_3_1";
/// The empty list's word, in the layout that the other lists of the buildings give it.
constexpr char kBeastEmptyLayout[] = "font_new_01_1";
constexpr char kBeastEmptyText[] = "141310";
constexpr char kBeastRowLayout[] = "build_monster_4_1";
constexpr char kBeastStandBy[] = "icon_material_0000";
/// The cells of a row, from the left.
constexpr std::array<const char*, 5> kBeastCellNames{"Panel_01", "Panel_02", "Panel_03", "Panel_04", "Panel_05"};
constexpr char kPickerTitle[] = "202400";
constexpr int32_t kPickerListZOrder = 400;
constexpr int32_t kBeastTipZOrder = 500;
constexpr float kBeastTipGap = 10;
/// A beast that neither marches nor guards the wall.
constexpr int32_t kIdleBeast = 0;
/// Super beasts are held under their kind.
constexpr int32_t kSuperBeastType = 2;

// A beast with the row for its id and quality. Both pointers are set for a listed beast, so the
// code that draws the cells reads them without a check.
struct ListedBeast {
    std::shared_ptr<BeastiaryData> beast;
    std::shared_ptr<BaseBeastConfig> row;
};

/// The idle beasts by display order, in groups of their kinds in ascending order.
std::map<int32_t, std::vector<ListedBeast>> idleBeastsByKind() {
    std::vector<ListedBeast> beasts;
    for (const auto& [id, beast] : BuildingDataManager::getInstance()->getBeastiaryDatas()) {
        if (!beast || beast->getStatus() != kIdleBeast) continue;
        // A beast without its row is not offered.
        if (auto row = BaseBeastConfig::getBaseBeastConfig(beast->getBeastId(), beast->getQuality()))
            beasts.push_back({beast, std::move(row)});
    }
    // Sorting comes before the grouping, and appending to a group keeps that order. Beasts with
    // orders 3, 1, 2 and type orders 20, 10, 20 end as group 10 with order 1 and group 20 with
    // orders 2, 3. Equal orders stay as the data manager lists them.
    std::ranges::stable_sort(beasts, {}, [](const ListedBeast& listed) { return listed.row->getOrder(); });
    std::map<int32_t, std::vector<ListedBeast>> kinds;
    for (auto& listed : beasts) kinds[listed.row->getTypeOrder()].push_back(std::move(listed));
    return kinds;
}

// The id under which the data manager is asked for a beast: the type for a super beast, the row's
// own id for another.
int32_t beastKey(const BaseBeastConfig& row) {
    return row.getBeastType() == kSuperBeastType ? row.getType() : row.getId();
}

}  // namespace

// ---- The list ------------------------------------------------------------------------------------------------------

bool NewBuildingWallMonsterListLayer::init() {
    if (!ScrollLayer::init()) return false;
    // Three different notifications lead to the same rebuild, so the list also follows item
    // changes while it is open.
    observe(this, note::kUiGetBeastListInfoOk, &NewBuildingWallMonsterListLayer::onBeastListUpdated);
    observe(this, note::kUiUseItemOk, &NewBuildingWallMonsterListLayer::onBeastListUpdated);
    observe(this, note::kUiPushItemList, &NewBuildingWallMonsterListLayer::onBeastListUpdated);
    observe(this, note::kSetScrollviewTrue, &NewBuildingWallMonsterListLayer::onSetScrollviewTrue);
    topBorder = getUIResourceMenuHeight();
    bottomBorder = 150;
    tip = MailTipsWidget::create("141308");
    if (tip) {
        addChild(tip, kBeastTipZOrder);
        tip->setPosition({0, height - topBorder});
        // The tip pushes the list down by its own height and the gap. With a height of 1136, a
        // menu of 100 and a tip of 40, the top border becomes 150 and the area 1136 - 150 - 150 =
        // 836.
        topBorder += tip->getContentSize().height + kBeastTipGap;
    }
    const float area = height - topBorder - bottomBorder;
    setContentSize({width, area});
    setScrollArea({width, area}, {0, bottomBorder});
    actualHeight = topBorder + bottomBorder;
    // The two shapes stay hidden in the container and are only cloned. They are not among
    // madeWidgets, so a rebuild does not remove them.
    headerTemplate = game::ui::createWidget(container, kBeastGroupLayout, engine::Vec2{});
    rowTemplate = game::ui::createWidget(container, kBeastRowLayout, engine::Vec2{});
    for (engine::Widget* shape : {headerTemplate, rowTemplate}) {
        if (shape) shape->setVisible(false);
    }
    emptyWidget = game::ui::createWidget(this, kBeastEmptyLayout, engine::Vec2{});
    if (emptyWidget) {
        emptyWidget->setLocalZOrder(kBeastTipZOrder);
        emptyWidget->setPosition({0, height - topBorder - emptyWidget->getContentSize().height});
        fill(emptyWidget, {Fill::key("Label_2", kBeastEmptyText)});
    }
    resize();
    getDataFromServer();
    // Comes after the request, whose busy mark keeps the empty word hidden until the answer.
    // Without the beast building no request is made, and the word shows at once.
    showWhetherEmpty();
    return true;
}

void NewBuildingWallMonsterListLayer::showWhetherEmpty() {
    if (emptyWidget) emptyWidget->setVisible(beastCells.empty() && !isLoading());
}

bool NewBuildingWallMonsterListLayer::isLoading() const {
    // The cast is there because isBusy takes a pointer that is not const.
    return isBusy(const_cast<NewBuildingWallMonsterListLayer*>(this));
}

void NewBuildingWallMonsterListLayer::getDataFromServer() {
    if (!BuildingDataManager::getInstance()->getBuildingByType(kBeastiary)) return;
    showBusy(this, note::kUiGetBeastListInfoOk);
    BuildingManager::getInstance()->doGetBeastiaryInfo();
}

void NewBuildingWallMonsterListLayer::onBeastListUpdated(engine::Payload /*payload*/) {
    // The mark goes first, so that the check for an empty list no longer finds it loading. That
    // check is repeated below because refreshView returns before its own when the beast building
    // is absent.
    RequestingSprite::removeRequestingSprite(this);
    refreshView();
    showWhetherEmpty();
}

void NewBuildingWallMonsterListLayer::onSetScrollviewTrue(engine::Payload /*payload*/) {
    // Undoes the hold that onClick puts on the scrolling while a dialog is open.
    if (scrollView) scrollView->setDirection(engine::ScrollDirection::Vertical);
}

void NewBuildingWallMonsterListLayer::refreshView() {
    if (!BuildingDataManager::getInstance()->getBuildingByType(kBeastiary)) return;
    actualHeight = topBorder + bottomBorder;
    // The cursor is the top edge of the next widget and starts at the top of the visible area. In
    // an area of 836 a header 50 tall is placed at 786 and the next row hangs from there; a long
    // list runs below zero, and actualHeight grows along with it for the resize at the end.
    cursor = height - topBorder - bottomBorder;
    for (engine::Widget* made : madeWidgets) made->removeFromParent();
    madeWidgets.clear();
    // The cells belong to the rows just removed, so their pointers must go too, before a touch can
    // reach them.
    beastCells.clear();
    const auto place = [this](engine::Widget* widget) {
        // A clone comes from a hidden shape, so it has to be shown explicitly.
        widget->setVisible(true);
        container->addChild(widget);
        madeWidgets.push_back(widget);
        const float tall = widget->getContentSize().height;
        widget->setPosition({0, cursor - tall});
        cursor -= tall;
        actualHeight += tall;
    };
    for (const auto& [kind, beasts] : idleBeastsByKind()) {
        if (!headerTemplate || !rowTemplate || !container) break;
        engine::Widget* header = widget_clone(headerTemplate);
        if (!header) continue;
        // A kind is in the map only because a beast was put into it, so front() has an element.
        fill(header, {Fill::key("Label_top", beasts.front().row->getTypeName())});
        place(header);
        // The step must equal the number of cell names, or beasts would be left out or drawn
        // twice. Seven beasts give two rows, starting at 0 and 5; in the second, the last three
        // cells have indexes 7 to 9 and are hidden.
        for (size_t first = 0; first < beasts.size(); first += kColumns) {
            engine::Widget* row = widget_clone(rowTemplate);
            if (!row) continue;
            place(row);
            for (size_t j = 0; j < kBeastCellNames.size(); ++j) {
                engine::Widget* cell = ui_get_child_widget(row, kBeastCellNames[j]);
                if (!cell) continue;
                fill(cell, {Fill::hidden("Panel_39")});
                const size_t index = first + j;
                if (index >= beasts.size()) {
                    cell->setVisible(false);
                    continue;
                }
                const auto& [beast, config] = beasts[index];
                cell->setVisible(true);
                // The tag carries the row's id to onClick, which opens the dialog with it.
                cell->setTag(config->getId());
                beastCells.push_back(cell);
                fill(cell, {Fill::key("Label_name", config->getName())});
                ImageDownloaderNode::downloadImage(cell, "Image_icon", config->getIcon(), kBeastStandBy);
                const auto held = BuildingDataManager::getInstance()->getBeastiaryData(beastKey(*config));
                fill(cell, {Fill::shown("Image_lock", held == nullptr)});
                cell->setDataId(held ? "unlock" : "lock");
                // The level panel was hidden for each cell above and returns only for a super
                // beast that the player holds.
                if (held && config->getBeastType() == kSuperBeastType) {
                    fill(cell, {Fill::shown("Panel_39")});
                    fill(ui_get_child_widget(cell, "Panel_39"),
                         {Fill::text("Label_s_0", std::to_string(held->getLevel()))});
                }
            }
        }
    }
    resize();
    showWhetherEmpty();
}

bool NewBuildingWallMonsterListLayer::onClick(engine::Touch* touch) {
    for (engine::Widget* cell : beastCells) {
        if (!ui_is_clicked(cell, touch)) continue;
        BeastInfoDialog* dialog = BeastInfoDialog::showWindow(cell->getTag());
        // The touch counts as used even without a dialog, but the scrolling is then left alone.
        if (!dialog) return true;
        dialog->showAllocation();
        // The dialog keeps the callback and may outlast the list, so it holds a weak reference and
        // does nothing once the list is gone.
        engine::Weak<NewBuildingWallMonsterListLayer> self(this);
        dialog->allocationCallback = [self](int32_t rowId) {
            if (self) self->onAllocationClick(rowId);
        };
        // The list holds still under the dialog, which lets it scroll again when it closes.
        if (scrollView) scrollView->setDirection(engine::ScrollDirection::None);
        return true;
    }
    return false;
}

void NewBuildingWallMonsterListLayer::onAllocationClick(int32_t rowId) {
    const auto super = SuperBeastConfig::getSuperBeastConfig(rowId);
    // A super beast is sent under its type, the same key as in beastKey. If super row 12 has type
    // 3, then 3 is sent; an id that is no super row goes out unchanged.
    const int32_t beastId = super ? super->getType() : rowId;
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (scene) scene->closeBeastInfoDialog();
    // The request does not depend on the main scene, which is needed only to close the windows. It
    // reads fieldId before the picker that holds this list is closed.
    BuildingManager::getInstance()->doAllocateMonsterDefence(fieldId, beastId);
    if (scene) scene->closeNewBuildingWallMonsterSelectLayer();
}

// ---- The picker ----------------------------------------------------------------------------------------------------

bool NewBuildingWallMonsterSelectLayer::init() {
    if (!TouchChainMiddleLayer::init()) return false;
    const engine::Size visible = game::ui::visibleSize();
    setContentSize(visible);
    addUIMenu(kPickerTitle);
    // A missing frame does not stop the screen from opening, while a missing list below does.
    VERIFY(game::ui::addPanelFrame(this, background, visible));
    list = NewBuildingWallMonsterListLayer::create();
    if (!VERIFY(list)) return false;
    list->setAnchorPoint(engine::anchors::kBottomLeft);
    list->setPosition({0, 0});
    list->setContentSize({visible.width, visible.height - getUIResourceMenuHeight()});
    game::ui::hangInChain(this, list, kPickerListZOrder);
    return true;
}

void NewBuildingWallMonsterSelectLayer::setIndex(int32_t field) {
    fieldId = field;
    // The list keeps its own copy of the field, as it sends the request itself; both have to
    // change together.
    if (list) list->setIndex(field);
}
