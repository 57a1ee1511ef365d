/*
 * Shows a building panel that lists incoming marches, or what the building's level reveals when no
 * march is on its way. updateBuilding stores the building's id and requests tower data; the data
 * note then leads to refreshView, which picks one of the two views. For a list, refreshView only
 * resets the counters and schedules update, which appends rows in batches and keeps their
 * countdowns running. Rows and marches are paired by index alone, so the list, marches, rowsBuilt
 * and askedRows have to be reset together.
 */
#include "Classes/View/Building/Tower/NewBuildingTowerLayer.h"

#include <algorithm>
#include <array>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Battle/BattleDataManager.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Effect/EffectData.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/View/Building/BuildingChildLayerFactory.h"
#include "Classes/View/Building/BuildingPanelRows.h"
#include "Classes/View/Building/Tower/NewBuildingTowerInfoLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Widgets/ListView.h"
#include "Engine/Widgets/LoadingBar.h"

namespace {

/// The effect whose value is the tower's level of sight.
constexpr int32_t kTowerSightEffect = 32;
/// From this level a row counts down to the arrival instead of naming its moment.
constexpr int32_t kCountdownSight = 4;
// With a panel height of 1000, init puts the header at 955, the current panel at 955 - 200 + 10 =
// 765 and the next panel at 765 - 200 + 5 = 570.
constexpr float kTowerHeaderDrop = 45;
constexpr float kTowerPanelStep = 200;
/// The space that the list leaves for the bands above and below it.
constexpr float kTowerListMargin = 150 + 160 + 20;
constexpr float kTowerListDrop = 65;
/// Attacks, rallies, reinforcements and scouts of a kingdom city or a wonder: their rows open the detail.
constexpr std::array kTowerDetailTypes{31, 35, 39, 43, 67, 70, 74, 78};

// Client time corrected by the user's time difference, in milliseconds like the march times it is
// compared with.
int64_t towerNow() { return client_timestamp() + GameUser::getInstance()->getTimeDiff(); }

// Without the effect the level is 0, which is below kCountdownSight, so rows name the arrival
// moment instead of counting down.
int32_t towerSight() {
    const auto effect = EffectDataManager::getInstance()->getEffectData(kTowerSightEffect);
    return effect ? effect->getEffectValue() : 0;
}

/// The title of a march's row, by the kind of tile that it comes to.
std::string towerRowTitle(const MarchQueue& march) {
    // The listed tile types have fixed titles; the default alone passes the sender's nickname into
    // its text.
    switch (march.getTargetMapType()) {
        case 2: return tr("143021");
        case 3: return tr("143023");
        case 11: return tr("143024");
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
        case 12: return tr("143022");
        default: return tr("143000", march.getNickname());
    }
}

/// Whether the march comes to the player's city; without a city every march does.
bool headsForCity(const MarchQueue& march) {
    const auto village = GameUser::getInstance()->getVillage();
    // The server id is part of the match because equal coordinates on another server are a
    // different place.
    return !village || (march.getEndX() == village->getX() && march.getEndY() == village->getY() &&
                        march.getEndServerId() == GameUser::getInstance()->getWorldServerId());
}

void registerTowerScreens(ScreenRegistry& /*screens*/) {
    BuildingChildLayerFactory::addBuildingChildLayer<NewBuildingTowerLayer>(BuildingType::kWatchtower);
}

// Nothing reads this value. Its initializer hands the registration function to the registry during
// static initialization, so no other code has to name this panel.
[[maybe_unused]] const bool kTowerScreensRegistered = ScreenRegistry::family(&registerTowerScreens);

}  // namespace

NewBuildingTowerLayer* NewBuildingTowerLayer::create() { return createScreen<NewBuildingTowerLayer>(); }

bool NewBuildingTowerLayer::init() {
    if (!TouchChainMiddleLayer::init()) return false;
    // The reply to a data request reaches the panel through this note, so it is observed before
    // updateBuilding can ask for anything.
    observe(this, note::kUiTowerDataUpdated, &NewBuildingTowerLayer::onTowerDataUpdated);
    const float headerY = getBuildingChildLayerHeight() - kTowerHeaderDrop;
    addPoolWidget(this, &poolWidgets_, headerWidget, "new/build_new_03_1", {0, headerY});
    const float currentY = headerY - kTowerPanelStep + 10;
    addPoolWidget(this, &poolWidgets_, currentPanel, "new/build_new_30_1", {0, currentY});
    addPoolWidget(this, &poolWidgets_, nextPanel, "new/build_new_30_1", {0, currentY - kTowerPanelStep + 5});
    // All parts stay hidden until refreshView knows which view applies.
    for (engine::Widget* part : {headerWidget, currentPanel, nextPanel}) {
        if (part) part->setVisible(false);
    }
    addWidget(this, listRoot, "new/build_new_50_1");
    listView = listRoot ? listRoot->findWidget<engine::ListView>("ListView_2") : nullptr;
    if (listView) {
        engine::Widget* row = nullptr;
        createWidget(row, "new/build_new_26_1");
        // Items that came with the layout are dropped, so that every row comes from the model set
        // next and the first one has index 0.
        listView->removeAllItems();
        listView->setItemModel(row);
    }
    if (listRoot) listRoot->setVisible(false);
    return true;
}

bool NewBuildingTowerLayer::isAwaitingTowerData() const { return isBusy(const_cast<NewBuildingTowerLayer*>(this)); }

// A call during a pending request is dropped whole, and the stored id stays as it was. The id is
// kept, not the building, because refreshView looks the building up afresh each time.
void NewBuildingTowerLayer::updateBuilding(std::shared_ptr<Building> building) {
    if (!building || isAwaitingTowerData()) return;
    buildingId = building->getId();
    showBusy(this, note::kUiTowerDataUpdated);
    BuildingManager::getInstance()->doGetTowerData();
}

void NewBuildingTowerLayer::onTowerDataUpdated(engine::Payload /*payload*/) { refreshView(); }

void NewBuildingTowerLayer::refreshView() {
    const auto building = BuildingDataManager::getInstance()->getBuilding(buildingId);
    const auto desc = building ? building->getBuildingDesc() : nullptr;
    if (!desc || !headerWidget || !currentPanel || !nextPanel) return;
    const auto* image = ui_get_child_widget(headerWidget, "Image_2");
    // Read before fillDescription fills the header, since the difference between the two heights
    // decides how far the panels move.
    const float imageBefore = image ? image->getContentSize().height : 0;
    headerWidget->setVisible(true);
    headerWidget->setAnchorPoint({0, 1});
    headerWidget->setPosition({0, getBuildingChildLayerHeight()});
    const float header = fillDescription(headerWidget, desc->getDescFunction(), 10) + 10;
    game::ui::fill(currentPanel, {Fill::key("Label_name", "143025"), Fill::image("Image_icon", "Tower_icon1")});
    game::ui::fill(nextPanel, {Fill::key("Label_name", "143026"), Fill::image("Image_icon", "Tower_icon2")});
    // The shift is relative to the panels' present position, so repeating it on each data note
    // would push them further down every time. With an image of 120 and a filled header of 180,
    // both panels move down by 60, once.
    if (!movedOnce) {
        movedOnce = true;
        for (engine::Widget* panel : {currentPanel, nextPanel})
            panel->setPositionY(panel->getPositionY() - (header - imageBefore));
    }
    const auto alarms = BattleDataManager::getInstance()->getSentryAlarmPageData();
    // The vector is replaced on every refresh, and its shared pointers keep the marches alive for
    // rows and taps until the next one.
    marches = alarms ? alarms->getMarchQueue() : std::vector<std::shared_ptr<MarchQueue>>();
    if (!marches.empty() && listView && listRoot) {
        currentPanel->setVisible(false);
        nextPanel->setVisible(false);
        // For example, 1200 visible, a menu of 70, a header of 200 and the margin of 330 leave 600
        // for the list.
        const float listHeight = visibleSize_.height - getUIResourceMenuHeight() - header - kTowerListMargin;
        listView->setContentSize({visibleSize_.width, listHeight});
        listView->setPositionY(headerWidget->getPositionY() - listHeight - kTowerListDrop);
        towerLevel = towerSight();
        listRoot->setVisible(true);
        listView->removeAllItems();
        listView->setItemsMargin(0);
        // Arrivals already asked about belong to the old indexes; clearing them lets each new row
        // send its own request.
        askedRows.clear();
        rowsBuilt = 0;
        rowsToBuild = static_cast<int32_t>(marches.size());
        scheduleUpdate();
        return;
    }
    if (listRoot) listRoot->setVisible(false);
    // Without marches there are no rows to build or count down, so the per-frame work stops until
    // a later refresh finds some.
    unscheduleUpdate();
    currentPanel->setVisible(true);
    fillBenefits();
}

void NewBuildingTowerLayer::fillBenefits() {
    const auto building = BuildingDataManager::getInstance()->getBuilding(buildingId);
    const auto desc = building ? building->getBuildingDesc() : nullptr;
    const auto* table = desc ? desc->getInfoTable() : nullptr;
    // The fourth cell names the config column that holds the benefit text, so a shorter table
    // leaves both panels unfilled.
    if (!table || table->cells.size() < 4) return;
    const std::string column = table->cells[3];
    const int32_t type = building->getItemId();
    const auto textAt = [&](int32_t level) {
        const auto row = BuildingConfig::getBuildingConfig(type, level);
        return row ? row->getValues(column) : std::string();
    };
    // The highest level that names a sight of its own.
    int32_t highest = 1;
    // The scan ends at the first level without a config row, so levels must run without gaps from
    // 1.
    for (int32_t level = 1; BuildingConfig::getBuildingConfig(type, level); ++level) {
        if (!textAt(level).empty()) highest = level;
    }
    const int32_t current = building->getLevel();
    std::string now = textAt(current);
    // A level past the last one with text borrows that text: if level 10 is the last and the
    // building is at 12, the text of 10 is shown.
    if (now.empty()) {
        if (current <= highest) highest = current - 1;
        if (BuildingConfig::getBuildingConfig(type, highest)) now = textAt(highest);
    }
    if (!now.empty()) game::ui::fill(currentPanel, {Fill::lines("Label_txt", now)});
    nextPanel->setVisible(false);
    // Levels without text are skipped, so from level 4 with the next text at 7, the panel shows 7.
    // If no higher level has text, it stays hidden.
    for (int32_t level = current + 1; BuildingConfig::getBuildingConfig(type, level); ++level) {
        const std::string next = textAt(level);
        if (next.empty()) continue;
        nextPanel->setVisible(true);
        game::ui::fill(nextPanel, {Fill::lines("Label_txt", next)});
        break;
    }
}

void NewBuildingTowerLayer::update(float /*seconds*/) {
    // Building comes first, so that rows added in this frame get their countdown in the same
    // frame.
    buildRows();
    if (towerLevel >= kCountdownSight) updateLiveRows();
}

void NewBuildingTowerLayer::buildRows() {
    if (!listView || rowsBuilt >= rowsToBuild) return;
    // At most kRowsPerFrame rows are added per call, which spreads a long list over several
    // frames; rowsBuilt remembers where to go on.
    for (int32_t built = 0; built < kRowsPerFrame && rowsBuilt < rowsToBuild; ++built, ++rowsBuilt) {
        // The row is appended before the march is checked, so a null march still takes up a row
        // and later indexes keep matching.
        engine::Widget* row = listView->pushBackDefaultItem();
        const auto& march = marches[static_cast<size_t>(rowsBuilt)];
        if (!row || !march) continue;
        const bool countdown = towerLevel >= kCountdownSight;
        game::ui::fill(row, {Fill::text("Label_3", towerRowTitle(*march)), Fill::shown("Panel_6", countdown),
                             Fill::shown("Label_4", !countdown),
                             Fill::image("Image_icon", WorldController::getInstance()->getMarchTypeIcon(march))});
        if (!countdown)
            game::ui::fill(row, {Fill::text("Label_4", getTimeDateString_minutes(march->getEndTime() / 1000))});
    }
    listView->refreshView();
}

void NewBuildingTowerLayer::updateLiveRows() {
    if (!listView) return;
    const int64_t now = towerNow();
    const auto& rows = listView->getItems();
    // Both bounds are needed: while the list is still being built, there are fewer rows than
    // marches.
    for (size_t index = 0; index < rows.size() && index < marches.size(); ++index) {
        engine::Widget* row = rows[index].get();
        engine::Widget* panel = row ? row->findWidget("Panel_6") : nullptr;
        // The sight level is the same for the whole list, so the first row without a visible
        // countdown ends the pass.
        if (!panel || !panel->isVisible()) break;
        const auto& march = marches[index];
        if (!march) continue;
        const int64_t end = march->getEndTime();
        // The insert succeeds only the first time, so an arrived march triggers one data request
        // instead of one per frame.
        if (now >= end && askedRows.insert(static_cast<int32_t>(index)).second)
            BuildingManager::getInstance()->doGetTowerData();
        const int64_t total = end - march->getStartTime();
        const int64_t remaining = now >= end ? 0 : end - now;
        // A march from 1000 to 5000 has 1000 of 4000 left at 4000, which gives 75 percent. A total
        // below 1 counts as full and avoids dividing by zero.
        const float percent = total < 1 ? 100 : (1 - float(remaining) / float(total)) * 100;
        game::ui::fill(panel, {Fill::text("Label_7", getTimestampDeviationString(end, true)),
                               Fill::percent("ProgressBar_5", percent)});
    }
}

bool NewBuildingTowerLayer::onClick(engine::Touch* touch) {
    if (!listView || !listRoot || !listRoot->isVisible()) return false;
    const auto& rows = listView->getItems();
    for (size_t index = 0; index < rows.size() && index < marches.size(); ++index) {
        if (!ui_is_clicked(rows[index].get(), touch) || !marches[index]) continue;
        const auto march = marches[index];
        // Marches to the city or of a listed type open the detail; any other tap moves the map to
        // the march's target tile.
        if (headsForCity(*march) ||
            std::ranges::find(kTowerDetailTypes, march->getMarchType()) != kTowerDetailTypes.end()) {
            if (MainScene* scene = UIManager::getInstance()->getMainScene()) {
                if (auto* newBuildingTowerInfoLayer = scene->getNewBuildingTowerInfoLayer())
                    newBuildingTowerInfoLayer->updateInfo(towerLevel, march);
                scene->showNewBuildingTowerInfoLayer();
            }
            continue;
        }
        const engine::Vec3 target = march->getEndVec3();
        // The target is captured by value, so the queued action needs neither this panel nor the
        // march when it runs.
        queueMainSceneAction([target](MainScene&) { WorldController::getInstance()->goToTile(target); });
        return true;
    }
    return false;
}
