/*
 * Draws a lord's grave as two tabs of dead heroes over one shared table, and hosts the same panel
 * either in the grave building's window or on a screen of its own. A request goes out from
 * updateBuilding, and its answer reaches refreshView by notification. The picture sheet loads
 * separately and ends in refreshView too, which draws nothing until the sheet is there. From there
 * the lit tab button picks the list, and the table fills its rows from the records kept by the
 * city's data manager. The target user and the profile flag must be set before updateBuilding,
 * because it reads both.
 */
#include "Classes/View/Building/Grave/NewBuildingGraveLayer.h"

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/PrisonData.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Building/BuildingChildLayerFactory.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/TableView.h"
#include "Engine/Widgets/Text.h"

namespace {

using game::ui::Fill;

constexpr char kGraveTabLayout[] = "new/death_new_01_1";
constexpr char kGraveTipLayout[] = "new/build_new_03_1";
constexpr char kGraveEmptyLayout[] = "new/font_new_01_1";
constexpr char kGraveSheetTexture[] = "plist/prison-0.pvr.ccz";
constexpr char kGraveSheetPlist[] = "plist/prison-0.plist";
// Used twice: for the list inside the panel and for the panel inside the profile screen.
constexpr int32_t kGraveListZOrder = 400;
// The tab and tip rooms stack below the top border. The tip's 45 is only a first value, which
// refreshView replaces by the measured height of the text.
constexpr float kGraveTabRoom = 80;
constexpr float kGraveTipRoom = 45;
constexpr float kGraveEmptyDrop = 100;
constexpr float kGraveTopBand = 160;
constexpr float kGraveBottomBorder = 150;
constexpr float kGraveTipMargin = 40;
/// Where a row's badges and name stand.
constexpr float kGraveBadgeX = 210;
constexpr float kGraveBadgeStep = 35;
constexpr float kGraveNarrowBadgeStep = 25;

void registerGraveScreens(ScreenRegistry& screens) {
    screens.add<GraveLayer>(ScreenId::GraveLayer);
    BuildingChildLayerFactory::addBuildingChildLayer<NewBuildingGraveLayer>(BuildingType::kGrave);
}

// The initializer does the work: it hands the registration function to the screen registry during
// static initialization. The bool itself is not read here.
[[maybe_unused]] const bool kGraveScreensRegistered = ScreenRegistry::family(&registerGraveScreens);

}  // namespace

// ---- A row ---------------------------------------------------------------------------------------------------------

NewBuildingGraveTableWidget* NewBuildingGraveTableWidget::create() {
    return createNoThrow<NewBuildingGraveTableWidget>();
}

bool NewBuildingGraveTableWidget::init() { return engine::Widget::init(); }

// Runs again on each update of a reused row, so the layout is added only while there is no body
// yet. The size is set every time.
void NewBuildingGraveTableWidget::initItem() {
    setContentSize({game::ui::visibleSize().width, NewBuildingGraveTableViewLayer::kTemplateHeight - 15});
    if (!body) addPoolWidget(this, &poolWidgets_, body, kLayout);
}

// Fills the row from one record. A null record leaves the row as it was, and a layout that could
// not be made ends the work after the record is stored.
void NewBuildingGraveTableWidget::updateCell(std::shared_ptr<GraveData> shown) {
    if (!shown) return;
    record = std::move(shown);
    setVisible(true);
    initItem();
    if (!body) return;
    const std::string& tag = record->getAllianceShortName();
    // The alliance tag goes in brackets before the nickname, so tag "ABC" and nickname "Rex" give
    // "(ABC)Rex". Without a tag the nickname stands alone.
    const std::string owner = tag.empty() ? record->getNickname() : "(" + tag + ")" + record->getNickname();
    const int32_t rank = record->getAllianceRank();
    const int32_t vip = record->getVipLevel();
    // Both badges are shown or hidden on every update, since a reused row may still show those of
    // its former hero.
    game::ui::fill(body,
                   {Fill::image("Image_face", General::getGeneralIcon(record->getHead())),
                    Fill::text("Label_21", tr("141404", tr(record->getHeroName()), record->getLevel())),
                    Fill::key("Label_22", tab == NewBuildingGraveTableViewLayer::kExecutedTab ? "141405" : "141409"),
                    Fill::text("Label_24", tr(owner)),
                    Fill::text("Label_23", tr(record->getType() == 2 || record->getType() == 3 ? "141408" : "141406",
                                              ui_get_time_interval_string(record->getUpdateTime()))),
                    Fill::shown("Image_21", rank >= 1), Fill::shown("Image_22", vip >= 1)});
    // The icons are looked up only for a rank or VIP level of at least 1; at 0 the badge is hidden
    // and needs no picture.
    if (rank >= 1) game::ui::fill(body, {Fill::image("Image_21", ResourceController::getAlliancePrivilegeIcon(rank))});
    if (vip >= 1) game::ui::fill(body, {Fill::image("Image_22", ResourceController::getVipRankIcon(vip))});
    const float step =
        GlobalData::getInstance()->stringFromKey("game_ui_flag") == "vivuz" ? kGraveBadgeStep : kGraveNarrowBadgeStep;
    engine::Widget* rankBadge = ui_get_child_widget(body, "Image_21");
    engine::Widget* vipBadge = ui_get_child_widget(body, "Image_22");
    engine::Widget* name = ui_get_child_widget(body, "Label_24");
    if (rankBadge) rankBadge->setPositionX(kGraveBadgeX);
    // The VIP badge moves into the rank badge's place when there is no rank. With the wide step,
    // rank 2 and VIP 3 give 210 for the rank, 245 for the VIP badge and 280 for the name.
    if (vipBadge) vipBadge->setPositionX(kGraveBadgeX + (rank < 1 ? 0 : step));
    // The name is placed from the VIP badge even when that badge is hidden, so the badge has to be
    // moved first. With neither rank nor VIP level the name starts at 210.
    if (name && vipBadge) name->setPositionX(vipBadge->getPositionX() + (vip >= 1 ? kGraveBadgeStep : 0));
}

// ---- The list ------------------------------------------------------------------------------------------------------

NewBuildingGraveTableViewLayer* NewBuildingGraveTableViewLayer::create() {
    return createNoThrow<NewBuildingGraveTableViewLayer>();
}

bool NewBuildingGraveTableViewLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    bottomBorder = kGraveBottomBorder;
    cellWidth = width;
    cellHeight = kTemplateHeight;
    // Leaves room for the resource menu, the top band, the tip and the tabs. The panel overrides
    // it through setTopBorder once it knows its host and its text.
    topBorder = getUIResourceMenuHeight() + kGraveTopBand + kGraveTipRoom + kGraveTabRoom;
    actualHeight = topBorder + bottomBorder;
    initTableView();
    return true;
}

// Takes over a new list and lays the table out again. A null list is ignored and the former one
// stays.
void NewBuildingGraveTableViewLayer::updateTableView(GraveList records) {
    if (!records) return;
    list = std::move(records);
    // The height has to be known before the reset. Ten records add 10 * 105 = 1050 to the two
    // borders.
    actualHeight = topBorder + bottomBorder + kRowHeight * static_cast<float>(list->size());
    resetTableView();
}

int32_t NewBuildingGraveTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    // The table may ask before any list has arrived, and then it has no rows.
    return list ? static_cast<int32_t>(list->size()) : 0;
}

engine::Size NewBuildingGraveTableViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t) {
    return {width, kRowHeight};
}

engine::Widget* NewBuildingGraveTableViewLayer::createItem(int32_t) {
    NewBuildingGraveTableWidget* row = NewBuildingGraveTableWidget::create();
    return row;
}

// Gets a row for the index and fills it. The empty static list stands in while there is no list,
// so the row helper always has a vector to work on.
engine::TableViewCell* NewBuildingGraveTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    static const std::vector<std::shared_ptr<GraveData>> kNone;
    engine::TableViewCell* cell = nullptr;
    const auto& records = list ? *list : kNone;
    auto* row = prepareRow<NewBuildingGraveTableWidget>(table, index, records, &cell);
    // An index past the end, or a row that could not be made, returns whatever cell the helper
    // left, which may be null.
    if (!VERIFY(index < static_cast<int32_t>(records.size())) || !row) return cell;
    // The tab goes in before updateCell, which chooses one of the row's captions by it.
    row->tab = tab;
    row->updateCell(records[static_cast<size_t>(index)]);
    return cell;
}

// ---- The panel -----------------------------------------------------------------------------------------------------

NewBuildingGraveLayer* NewBuildingGraveLayer::create() { return createScreen<NewBuildingGraveLayer>(); }

NewBuildingGraveLayer::~NewBuildingGraveLayer() = default;

// Builds the panel with its parts hidden and starts loading the picture sheet. The parts are shown
// later by refreshView and showTab.
bool NewBuildingGraveLayer::init() {
    if (!TouchChainMiddleLayer::init()) return false;
    setContentSize(visibleSize_);
    // Observed before any request can be made, so that an answer finds the layer listening.
    observe(this, note::kBuildingUiGraveDataUpdated, &NewBuildingGraveLayer::onGraveDataUpdated);
    addPoolWidget(this, &poolWidgets_, tabPanel, kGraveTabLayout);
    if (tabPanel) {
        tabPanel->setVisible(false);
        fill(tabPanel, {Fill::key("Button_left", "141401"), Fill::key("Button_right", "141402")});
        executeButton = ui_get_child_widget(tabPanel, "Button_left");
        killedButton = ui_get_child_widget(tabPanel, "Button_right");
        buttonWidgets_.push_back(tabPanel);
    }
    addPoolWidget(this, &poolWidgets_, tipWidget, kGraveTipLayout);
    addPoolWidget(this, &poolWidgets_, emptyWidget, kGraveEmptyLayout);
    for (engine::Widget* part : {tipWidget, emptyWidget}) {
        if (part) part->setVisible(false);
    }
    initTableView();
    if (tableView) tableView->setVisible(false);
    // Places the parts for the building window by default. The profile screen calls setTopBorder
    // again with its own border.
    setTopBorder(layerHeight() - getBuildingChildLayerHeight(), false);
    // Holds a reference to the layer while the loader is made, since the callback handed to it
    // uses this layer.
    engine::Ref<NewBuildingGraveLayer> self(this);
    loaders.push_back(std::make_shared<AsyncImageLoader>(
        kGraveSheetTexture, kGraveSheetPlist, [this](engine::Texture* texture) { onResourceLoaded(texture); }));
    return true;
}

// Makes the list once; later calls return at once.
void NewBuildingGraveLayer::initTableView() {
    if (tableView) return;
    tableView = NewBuildingGraveTableViewLayer::create();
    if (!tableView) return;
    tableView->setAnchorPoint(engine::anchors::kBottomLeft);
    tableView->setPosition({0, 0});
    tableView->setContentSize({getContentSize().width, getContentSize().height - getUIResourceMenuHeight()});
    game::ui::hangInChain(this, tableView, kGraveListZOrder);
    tableView->onShow();
}

// An empty target means the player himself, which is how the building window uses the panel
// without naming anyone.
std::string NewBuildingGraveLayer::getTargetUserId() const {
    return targetUserId.empty() ? GameUser::getInstance()->getId() : targetUserId;
}

// The cast only lets a const method pass the layer to isBusy.
bool NewBuildingGraveLayer::isAwaitingGraves() const { return isBusy(const_cast<NewBuildingGraveLayer*>(this)); }

// Asks the server for the target's dead heroes. While an earlier request is still marked busy, a
// further call is dropped.
void NewBuildingGraveLayer::updateBuilding(std::shared_ptr<Building> building) {
    // A lord's grave from his profile is his, whether or not the player has built one of his own.
    if ((!building && !fromProfile) || isAwaitingGraves()) return;
    // Zero stands for no building; refreshView then falls back to the general description of the
    // grave type.
    buildingId = building ? building->getId() : 0;
    showBusy(this, note::kBuildingUiGraveDataUpdated);
    BuildingManager::getInstance()->doGetGraveData(getTargetUserId());
}

float NewBuildingGraveLayer::layerHeight() const {
    // The borders count from the top of the screen, in a building window and under a profile's grave alike, whatever
    // size the host gives the panel: the tabs, the tip and the list then stack without overlapping.
    return game::ui::visibleSize().height;
}

// Stacks the parts downward from a border counted from the top of the screen. With a screen height
// of 1000 and a top of 300, the tabs stand at 620, the tip at 575 and the empty notice at 475,
// while the list's border becomes 425, which is also height 575.
void NewBuildingGraveLayer::setTopBorder(float top, bool profile) {
    fromProfile = profile;
    const float base = layerHeight() - top - kGraveTabRoom;
    if (tabPanel) tabPanel->setPositionY(base);
    if (tipWidget) tipWidget->setPositionY(base - kGraveTipRoom);
    if (emptyWidget) emptyWidget->setPositionY(base - kGraveTipRoom - kGraveEmptyDrop);
    if (tableView) tableView->setTopBorder(static_cast<int32_t>(top + kGraveTipRoom + kGraveTabRoom));
}

void NewBuildingGraveLayer::onGraveDataUpdated(engine::Payload /*payload*/) { refreshView(); }

void NewBuildingGraveLayer::onResourceLoaded(engine::Texture* /*texture*/) {
    resourceLoaded = true;
    refreshView();
}

// Redraws everything from the current data. Both the server's answer and the loaded sheet lead
// here, so their order does not matter.
void NewBuildingGraveLayer::refreshView() {
    if (!resourceLoaded) return;
    const bool own = getTargetUserId() == GameUser::getInstance()->getId();
    const auto building = BuildingDataManager::getInstance()->getBuilding(buildingId);
    const auto desc = building ? building->getBuildingDesc()
                               : BuildingConfigManager::getInstance()->getBuildingDesc(BuildingType::kGrave);
    // A missing building is accepted only in a profile. The description is required only for the
    // player's own grave, whose tip is taken from it; another lord's tip uses his nickname.
    if ((!building && !fromProfile) || (own && !desc)) return;
    if (tabPanel) tabPanel->setVisible(true);
    std::string tip;
    if (own) {
        tip = tr(desc->getDescFunction());
    } else {
        const auto lord = GameUser::getInstance()->getLordInfo(getTargetUserId());
        // Without the lord's data there is no name for the tip, so the tip and the list are left
        // as they are.
        if (!lord) return;
        tip = tr("141403", lord->getNickname());
    }
    float labelHeight = 0;
    if (tipWidget && tabPanel) {
        tipWidget->setVisible(true);
        // Anchored by its top edge, so that a longer text grows downward, away from the tabs.
        tipWidget->setAnchorPoint({0, 1});
        tipWidget->setPositionY(tabPanel->getPositionY() + 5);
        if (engine::Text* label = ui_get_child_text(tipWidget, "Label_3")) {
            // The width is fixed and the height left at zero before the text is set, so that the
            // lines wrap to the width. The height is read only afterwards.
            label->setAutoSize(false);
            label->setTextAreaSize({getContentSize().width - kGraveTipMargin, 0});
            label->setContentSize({getContentSize().width - kGraveTipMargin, 0});
            game::ui::setMultiLineText(label, tip, {.raw = true});
            labelHeight = label->getContentSize().height;
        }
        if (engine::Widget* image = ui_get_child_widget(tipWidget, "Image_2"))
            image->setContentSize({image->getContentSize().width, labelHeight + 10});
    }
    const float x = labelHeight + 10;
    // Moves the list below the real height of the tip. A text 40 high gives 50, so with 300 above
    // the tabs the border is 50 + 300 + 80 = 430.
    const float top = fromProfile ? x + getUIResourceMenuHeight() + kGraveTabRoom
                                  : x + (layerHeight() - getBuildingChildLayerHeight()) + kGraveTabRoom;
    if (tableView) tableView->setTopBorder(static_cast<int32_t>(top));
    // The brightness of the button is the only record of the chosen tab, so a refresh stays on the
    // tab the lord's grave was showing.
    if (executeButton && executeButton->isBright()) {
        showExecuteLayer();
    } else {
        showBekilledLayer();
    }
}

// Lights the chosen tab's button, reads that tab's records and shows either the list or the notice
// that there are none.
void NewBuildingGraveLayer::showTab(int32_t tab) {
    const bool executed = tab == NewBuildingGraveTableViewLayer::kExecutedTab;
    if (executeButton) executeButton->setBright(executed);
    if (killedButton) killedButton->setBright(!executed);
    BuildingDataManager* city = BuildingDataManager::getInstance();
    const auto records =
        executed ? city->getKillingHeroList(getTargetUserId()) : city->getBekilledHeroList(getTargetUserId());
    const bool any = records && !records->empty();
    if (tableView) tableView->setVisible(any);
    if (emptyWidget) emptyWidget->setVisible(!any);
    if (any && tableView) {
        // Set before the update, because the rows take their tab from the table when they are
        // filled.
        tableView->tab = tab;
        tableView->updateTableView(records);
    } else if (emptyWidget) {
        fill(emptyWidget, {Fill::key("Label_2", executed ? "141400" : "141407")});
    }
}

void NewBuildingGraveLayer::showExecuteLayer() { showTab(NewBuildingGraveTableViewLayer::kExecutedTab); }

void NewBuildingGraveLayer::showBekilledLayer() { showTab(NewBuildingGraveTableViewLayer::kKilledTab); }

bool NewBuildingGraveLayer::onClick(engine::Touch* touch) {
    // A tab's button lights when it is chosen, so the lit one does nothing; the test looks past its look.
    for (auto [button, action, show] :
         {std::tuple{executeButton, "executeBtn_click", &NewBuildingGraveLayer::showExecuteLayer},
          std::tuple{killedButton, "bekilledBtn_click", &NewBuildingGraveLayer::showBekilledLayer}}) {
        // A missing button is passed over, as the tab layout may not have been made.
        if (!button || !ui_is_clicked(button, touch)) continue;
        if (button->isBright()) return true;
        (this->*show)();
        logClick(action);
        return true;
    }
    return false;
}

// ---- A lord's grave ------------------------------------------------------------------------------------------------

GraveLayer* GraveLayer::create() { return createScreen<GraveLayer>(); }

bool GraveLayer::init() {
    if (!TouchChainMiddleLayer::init()) return false;
    setContentSize(visibleSize_);
    addUIMenu("N102800");
    game::ui::addPanelFrame(this, background, visibleSize_);
    return true;
}

// Shows the grave of the given lord. The panel is made on the first call and kept, so later calls
// only change the lord and ask again.
void GraveLayer::updateGrave(std::string uid) {
    if (!grave) {
        grave = NewBuildingGraveLayer::create();
        if (!grave) return;
        grave->setAnchorPoint(engine::anchors::kBottomLeft);
        grave->setPosition({0, 0});
        grave->setContentSize({visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight()});
        game::ui::hangInChain(this, grave, kGraveListZOrder);
    }
    grave->setTargetUserId(std::move(uid));
    // Must come before updateBuilding: it sets the profile flag, without which a player who has no
    // grave of his own would get no request sent.
    grave->setTopBorder(getUIResourceMenuHeight(), true);
    grave->updateBuilding(BuildingDataManager::getInstance()->getBuildingByType(BuildingType::kGrave));
}
