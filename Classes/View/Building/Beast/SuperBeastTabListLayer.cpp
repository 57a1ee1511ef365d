/*
 * Lists the active super beasts in a table and leads a tap on a row to the screen that fits the
 * beast's state. The layer keeps config ids only; a row looks up its config and the player's
 * record each time it is filled, so ownership and level are not cached here. An observed notice
 * runs generateData and then refreshView, the same pass that init uses for the first fill. A tap
 * goes through the shown rows until one takes it, and the layer may then cancel the opening of the
 * beastiary that follows its own closing.
 */
#include "Classes/View/Building/Beast/SuperBeastTabListLayer.h"

#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/SuperBeastNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Data/Building/BeastiaryData.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/View/Building/Beast/SuperBeastLayer.h"
#include "Classes/View/Building/Beast/SuperBeastParts.h"
#include "Classes/View/Building/Beast/SuperBeastUnlockLayer.h"
#include "Classes/View/Building/NewBuildingLayer.h"
#include "Classes/View/Building/Wall/NewBuildingWallLayer.h"
#include "Classes/View/Mail/MailTipsWidget.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr char kListRowLayout[] = "new/super_monster_02_1";
constexpr char kListPicturePlaceholder[] = "img_event_list_pic_1";
constexpr float kListBottom = 150;
constexpr float kListTipGap = 5;
constexpr int32_t kListTipZOrder = 500;
constexpr int32_t kWallType = 101700;
constexpr int32_t kWallBeastTab = 2;
constexpr engine::Color kListLockedRed{255, 60, 60, 255};
constexpr engine::Color kListOwnedGreen{62, 255, 112, 255};
constexpr engine::Color kListLockedTint{80, 80, 80, 255};

// Each of these notices rebuilds the whole list. A new cause of change to a beast's state has to
// be added here, or an open list goes on showing the old state.
constexpr const char* kListRefreshedBy[] = {note::kUiGetBeastListInfoOk, note::kUiUseItemOk, note::kUiPushItemList,
                                            note::kUiSuperBeastDataChange};

/// A beast's state in its record: at home, out with a march, or guarding the wall.
enum ListBeastState : int32_t { kAtHome = 0, kMarching = 1, kGuarding = 2 };

// For one state of an owned beast: the text key of Label_time, the caption key of Button_blue, and
// whether Button_14 is lit.
struct ListState {
    const char* text;
    const char* caption;
    bool feedable;
};
// Indexed by the status itself, so the entries must stand in the order of ListBeastState: status 1
// picks 144519 and a dim Button_14. A new state needs an entry here and a wider range check in
// SuperBeastCell::refreshView.
constexpr ListState kListStates[] = {
    {"144518", "B100006", true}, {"144519", "B100090", false}, {"144520", "B100090", false}};

// The player's records are found by beast type, not by the config id that the list holds, hence
// the step through the config row. Null means that the id has no config or that the player has no
// such beast.
std::shared_ptr<BeastiaryData> listOwned(int32_t id) {
    const auto row = SuperBeastConfig::getSuperBeastConfig(id);
    return row ? BuildingDataManager::getInstance()->getBeastiaryData(row->getType()) : nullptr;
}

}  // namespace

// ---- A row ---------------------------------------------------------------------------------------------------------

SuperBeastCell* SuperBeastCell::create() { return createNoThrow<SuperBeastCell>(); }

bool SuperBeastCell::init() {
    if (!UIWidget::init()) return false;
    setContentSize({SuperBeastTabListLayer::kCellWidth, SuperBeastTabListLayer::kCellHeight});
    loadLayout(this, kListRowLayout);
    return ui_ != nullptr;
}

void SuperBeastCell::setData(int32_t id) {
    data = id;
    refreshView();
}

// Runs again on the same row with other beasts, so it hides all three panels first and then shows
// those that fit. Otherwise a row that last drew an owned beast would keep those panels when it
// next draws a locked one. An id without config leaves the row unchanged.
void SuperBeastCell::refreshView() {
    const auto row = SuperBeastConfig::getSuperBeastConfig(data);
    if (!row || !ui_) return;
    fill({Fill::text("Label_name", tr(row->getName())), Fill::hidden("Panel_bg01"), Fill::hidden("Panel_bg02"),
          Fill::hidden("Panel_16")});
    auto* state = child<engine::Text>("Label_time");
    const auto beast = BuildingDataManager::getInstance()->getBeastiaryData(row->getType());
    // No record means that the beast is locked: its picture is darkened, and the return skips
    // everything below that reads the record.
    if (!beast) {
        engine::Widget* locked = child("Panel_bg02");
        fill({Fill::shown("Panel_bg02"), Fill::key("Label_time", "144521")});
        if (state) state->setTextColor(kListLockedRed);
        game::ui::fill(locked, {Fill::key("Button_yellow", "B100216")});
        ImageDownloaderNode::downloadImage(locked, "Image_pic", row->getImage(), kListPicturePlaceholder);
        if (engine::Widget* picture = ui_get_child_widget(locked, "Image_pic")) picture->setColor(kListLockedTint);
        return;
    }
    engine::Widget* owned = child("Panel_bg01");
    engine::Widget* panel = child("Panel_16");
    fill({Fill::shown("Panel_bg01"), Fill::shown("Panel_16")});
    ImageDownloaderNode::downloadImage(owned, "Image_pic", row->getImage(), kListPicturePlaceholder);
    if (state) state->setTextColor(kListOwnedGreen);
    const int32_t status = beast->getStatus();
    // The status is an index into kListStates, so its range is checked first. Outside 0 to 2 the
    // state's texts are not set, but experience and level are still drawn.
    if (status >= kAtHome && status <= kGuarding) {
        const ListState& shown = kListStates[status];
        fill({Fill::key("Label_time", shown.text)});
        game::ui::fill(panel, {Fill::key("Button_blue", shown.caption), Fill::bright("Button_14", shown.feedable)});
    }
    game::beast::fillExperience(panel, "Label_24", "ProgressBar_23", *beast);
    // Must follow the fill above: a beast at home gets a lit Button_14 there, and one at its top
    // level has it dimmed again here.
    if (BeastiaryData::isReachMaxLv(beast->getLevel(), beast->getBeastId()))
        game::ui::fill(panel, {Fill::bright("Button_14", false)});
    game::beast::drawLevelDigits(ui_get_child_widget(panel, "Panel_23"), beast->getLevel());
}

// True means that a button of this row took the touch, which ends the layer's search. A row that
// lacks one of the three buttons takes no touch at all.
bool SuperBeastCell::onClick(engine::Touch* touch) {
    engine::Widget* panel = child("Panel_16");
    engine::Widget* locked = child("Panel_bg02");
    if (!panel || !locked || !ui_get_child_widget(locked, "Button_yellow") ||
        !ui_get_child_widget(panel, "Button_14") || !ui_get_child_widget(panel, "Button_blue"))
        return false;
    const int32_t id = data;
    if (onClicks(locked, touch, {{"Button_yellow", "", [id] {
                                      MainScene* scene = UIManager::getInstance()->getMainScene();
                                      SuperBeastUnlockLayer* screen =
                                          scene ? scene->getSuperBeastUnlockLayer() : nullptr;
                                      if (!screen) return;
                                      // The screen is shown first and given its id after;
                                      // setMonsterId is what builds its rows.
                                      scene->showSuperBeastUnlockLayer();
                                      screen->setMonsterId(id);
                                  }}}))
        return true;
    return onClicks(panel, touch, {{"Button_blue", "", [this] { openOwned(); }}});
}

// Reads the record again at the tap, so the way taken follows the beast's present state even when
// the row was drawn before a change.
void SuperBeastCell::openOwned() {
    const auto beast = listOwned(data);
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!beast || !scene) return;
    const int32_t id = data;
    switch (beast->getStatus()) {
        case kAtHome:
            if (SuperBeastLayer* screen = scene->getSuperBeastLayer()) {
                scene->showSuperBeastLayer();
                screen->setMonsterId(id);
            }
            break;
        case kMarching: scene->showMarchQueueLayer(); break;
        case kGuarding:
            BuildingController::getInstance()->showBuildingLayer(kWallType);
            // The host can be looked up only once showBuildingLayer has run. If either cast gives
            // null, the choice of the tab is skipped.
            if (auto* host = dynamic_cast<NewBuildingLayer*>(scene->find(ScreenId::NewBuildingLayer))) {
                if (auto* wall = dynamic_cast<NewBuildingWallLayer*>(host->getChildLayer()))
                    wall->setTabIndex(kWallBeastTab);
            }
            break;
        default: break;
    }
}

// ---- The list ------------------------------------------------------------------------------------------------------

bool SuperBeastTabListLayer::init() {
    if (!TableViewLayer::init()) return false;
    for (const char* name : kListRefreshedBy) observe(this, name, &SuperBeastTabListLayer::onBeastListUpdated);
    addUIMenu("N92032");
    fitVisibleScreen(kCellHeight, getUIResourceMenuHeight(), kListBottom);
    cellWidth = kCellWidth;
    setContentSize({width, height});
    game::ui::addPanelFrame(this, background, {width, height});
    // The tip hangs at the present top border and then moves that border down by its own height
    // and 5 more, so a tip 60 high adds 65. This comes before initTableView, so that the table is
    // set up with the final border.
    if (MailTipsWidget* tip = MailTipsWidget::create("144517")) {
        addChild(tip, kListTipZOrder);
        tip->setPosition({0, height - topBorder});
        topBorder += tip->getContentSize().height + kListTipGap;
    }
    if (!tableView) initTableView();
    onBeastListUpdated({});
    return true;
}

// The beastiary opens once the list has gone, so that the list's leaving does not take the beastiary's title along.
void SuperBeastTabListLayer::doWhenClose() {
    // False by default: the beastiary follows only when the flag was set from outside and no tap
    // on a marching beast has cleared it.
    if (!isNeedOpenBuildingPanel) return;
    queueMainSceneAction(
        [](MainScene&) { BuildingController::getInstance()->showBuildingLayer(game::beast::kBeastiaryType); });
}

void SuperBeastTabListLayer::generateData() {
    items.clear();
    SuperBeastConfig::getAllActiveConfig(items);
}

// Holds the scroll position, so a notice that comes in mid-scroll does not throw the player back
// to the start.
void SuperBeastTabListLayer::refreshView() { resetTableViewAndHoldPosition(); }

void SuperBeastTabListLayer::onBeastListUpdated(engine::Payload /*payload*/) {
    generateData();
    refreshView();
}

bool SuperBeastTabListLayer::onClick(engine::Touch* touch) {
    if (!tableView || !tableView->getParent()) return false;
    const engine::Vec2 at = tableView->convertTouchToNodeSpace(touch);
    const engine::Size view = tableView->getViewSize();
    // A touch outside the table's view counts as handled and reaches no row, because a row can
    // stretch past the view's edge and its buttons must not react there.
    if (at.x < 0 || at.y < 0 || at.x > view.width || at.y > view.height) return true;
    for (SuperBeastCell* row : shownRows<SuperBeastCell>()) {
        if (!row->onClick(touch)) continue;
        const auto beast = listOwned(row->getData());
        // The tap has just opened the march queue, so the beastiary must not open as well when the
        // list closes.
        if (beast && beast->getStatus() == kMarching) isNeedOpenBuildingPanel = false;
        return true;
    }
    return false;
}

engine::Size SuperBeastTabListLayer::tableCellSizeForIndex(engine::TableView* /*table*/, int32_t /*index*/) {
    return {kCellWidth, kCellHeight};
}

int32_t SuperBeastTabListLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<int32_t>(items.size());
}

engine::Widget* SuperBeastTabListLayer::createItem(int32_t /*index*/) { return SuperBeastCell::create(); }

engine::TableViewCell* SuperBeastTabListLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    // The data is set on every request, since the row may have shown another beast before.
    if (auto* row = prepareRow<SuperBeastCell>(table, index, items, &cell)) row->setData(items[index]);
    return cell;
}
