/*
 * Shows the casino's events as a column of cells and keeps their countdowns running. The first
 * updateBuilding loads the sprite sheet and asks the server from the loader's callback, while
 * later calls ask at once. The reply arrives as a notification, upon which doUpdateCasino throws
 * the old cells away and builds new ones from CasinoDesc's rows. A cell keeps just its row's id,
 * as its tag, and looks the row up again on a tick or a tap. During the tutorial the panel also
 * finds the cell that a step points at.
 */
#include "Classes/View/Building/Casino/BuildingCasinoLayer.h"

#include <algorithm>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/Shop/CasinoDesc.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/Odds/ItemOddsDialog.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/ScrollView.h"

namespace {

using game::ui::Fill;

constexpr char kEventLayout[] = "new/Dungeon_new_01_1";
constexpr char kCasinoSheet[] = "plist/casino-0.pvr.ccz";
constexpr char kCasinoSheetPlist[] = "plist/casino-0.plist";
constexpr char kCasinoTutorialAnchor[] = "casino_list";
constexpr int32_t kEventZOrder = 500;
constexpr int32_t kBuildingEvent = 0;
constexpr int32_t kOpenEvent = 0;
constexpr int32_t kLockedEvent = 1;
/// The odds dialog's kind for a casino prize pool.
constexpr int32_t kCasinoPrizeOdds = 1;

}  // namespace

// ---- An event's cell ------------------------------------------------------------------------------------------------

CasinoEventWidget* CasinoEventWidget::create() { return createScreen<CasinoEventWidget>(); }

CasinoEventWidget::~CasinoEventWidget() = default;

bool CasinoEventWidget::init() {
    loadLayout(this, kEventLayout);
    if (!ui_) return false;
    // These three lines depend on the event's state, so they start hidden: Label_02 is for a
    // locked building event, Label_03 and Label_04 are for a timed one. An event that is neither
    // leaves them hidden.
    fill({Fill::hidden("Label_02"), Fill::hidden("Label_03"), Fill::hidden("Label_04")});
    setContentSize(ui_->getContentSize());
    schedule(&CasinoEventWidget::updatePerSecond, 1.0F);
    return true;
}

void CasinoEventWidget::updateWidget(std::shared_ptr<CasinoDesc> row) {
    if (!row) return;
    // The tag is the cell's one link to its row: updatePerSecond, onClick and the tutorial search
    // in getUIButton read the id from it.
    setTag(row->getId());
    LanguageDownloaderNode::setText(ui_, "Label_5", row->getName(), row->getName());
    fill({Fill::key("Label_01", "B100152"), Fill::image("Image_2", row->getImage())});
    if (row->getType() == kBuildingEvent && row->getStatus() == kLockedEvent) {
        show("Label_02");
        const auto config = BuildingConfig::getBuildingConfig(row->getBuildingId());
        const auto desc = config ? BuildingConfigManager::getInstance()->getBuildingDesc(config->getType()) : nullptr;
        if (desc) fill({Fill::text("Label_02", tr("205303", std::to_string(config->getLevel()), tr(desc->getName())))});
    }
    fill({Fill::image("Image_icon", row->getIconChip()), Fill::key("Label_left", "205304"),
          Fill::key("Label_right", std::to_string(static_cast<int64_t>(row->getCost())))});
    updateWidgetStatus(row);
}

// Switches between two countdowns. With a start of 1000 and an end of 4600, second 999 counts down
// to 1000 in Label_03, and from second 1000 on Label_04 counts down to 4600. Each branch hides the
// other's label, so the change at the start needs no rebuild of the cell.
void CasinoEventWidget::updateWidgetStatus(std::shared_ptr<CasinoDesc> row) {
    if (!row || row->getType() != CasinoDesc::kTimedEvent) return;
    if (server_timestamp() < row->getStartTime()) {
        fill({Fill::text("Label_03", tr("205300", getTimestampDeviationString(row->getStartTime(), true))),
              Fill::hidden("Label_04")});
    } else {
        fill({Fill::text("Label_04", tr("205301", getTimestampDeviationString(row->getEndTime(), true))),
              Fill::hidden("Label_03")});
    }
}

void CasinoEventWidget::updatePerSecond(float /*seconds*/) {
    if (const auto row = CasinoDesc::getCasinoDesc(getTag())) updateWidgetStatus(row);
}

bool CasinoEventWidget::onClick(engine::Touch* touch) {
    const auto row = CasinoDesc::getCasinoDesc(getTag());
    // The odds button is tested before the cell as a whole, or a tap on a button inside the cell's
    // area would open the lottery instead. The tap counts as taken even when the row is gone.
    if (clicked("Button_20", touch)) {
        if (row) ItemOddsDialog::showOdds(row->getPrizeId(), kCasinoPrizeOdds);
        return true;
    }
    if (!ui_is_clicked(ui_, touch)) return false;
    if (!row) return true;
    // An event that isn't open gives the tap back as not handled, so the panel goes on asking its
    // other cells.
    if (row->getStatus() != kOpenEvent) return false;
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) {
        logClick("casino_click",
                 {"casinoId_" + std::to_string(row->getId()), "casinoName_" + std::string(row->getName())});
        scene->showCasinoLotteryLayer(row->getId());
    }
    return true;
}

// ---- The panel ------------------------------------------------------------------------------------------------------

BuildingCasinoLayer* BuildingCasinoLayer::create() { return createScreen<BuildingCasinoLayer>(); }

BuildingCasinoLayer::~BuildingCasinoLayer() { TutorialUIManager::getInstance()->forceVillageScaleToStart(); }

bool BuildingCasinoLayer::init() {
    if (!ScrollLayer::init()) return false;
    initPanelGeometry();
    maskLayer = game::ui::addMask(this, {width, height});
    // Observed here, before updateBuilding can send a request, so that the first reply already
    // finds its listener.
    observe(this, note::kUiCasinoEventUpdate, &BuildingCasinoLayer::onCasinoUpdated);
    resize();
    return true;
}

void BuildingCasinoLayer::updateBuilding(std::shared_ptr<Building> /*building*/) {
    // The loader doubles as the mark that the sheet has been asked for: once it exists, a call
    // goes straight to the request.
    if (sheetLoader) {
        doRequestCasino();
        return;
    }
    sheetLoader = std::make_shared<AsyncImageLoader>(kCasinoSheet, kCasinoSheetPlist,
                                                     [this](engine::Texture* texture) { onResourceLoaded(texture); });
}

void BuildingCasinoLayer::onResourceLoaded(engine::Texture* /*texture*/) { doRequestCasino(); }

void BuildingCasinoLayer::doRequestCasino() {
    // The busy state waits for the same notification that rebuilds the list, and it is set up
    // before the request goes out.
    showBusy(this, BusyNotifications{.reply = note::kUiCasinoEventUpdate}, maskLayer);
    BuildingManager::getInstance()->doGetCasinoInfo();
}

void BuildingCasinoLayer::onCasinoUpdated(engine::Payload /*payload*/) { doUpdateCasino(); }

void BuildingCasinoLayer::doUpdateCasino() {
    // The vector holds plain pointers, so it is emptied right after the cells leave their parent
    // and before new ones are added.
    for (CasinoEventWidget* cell : eventWidgets) cell->removeFromParent();
    eventWidgets.clear();
    actualHeight = topBorder + bottomBorder;
    // Cells have their anchor at the bottom left, so top is lowered by a cell's height before the
    // cell is placed. From a rowsTop of 0, two cells of 200 sit at -200 and -400. With borders of
    // 10 and 20, actualHeight ends at 430, which is why resize comes after the loop.
    float top = rowsTop();
    for (const auto& row : CasinoDesc::getCasinoDescs()) {
        CasinoEventWidget* cell = CasinoEventWidget::create();
        if (!cell) continue;
        cell->updateWidget(row);
        cell->setAnchorPoint({0, 0});
        const float cellHeight = cell->getContentSize().height;
        top -= cellHeight;
        cell->setPosition({0, top});
        container->addChild(cell, kEventZOrder);
        eventWidgets.push_back(cell);
        actualHeight += cellHeight;
    }
    resize();
}

bool BuildingCasinoLayer::onClick(engine::Touch* touch) {
    // Stops at the first cell that takes the tap, so one tap can't act on two events.
    return std::ranges::any_of(eventWidgets, [touch](CasinoEventWidget* cell) { return cell->onClick(touch); });
}

engine::Widget* BuildingCasinoLayer::getUIButton(int32_t* found) {
    const auto step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    // A step concerns this panel if it limits the UI, its area has at least two parts, and the
    // second part is the key of a button registered for this class. Failing any of these, the base
    // class answers.
    if (!step || !step->isUILimit()) return TouchChainNode::getUIButton(found);
    const std::vector<std::string> area = getStringVectorFromRegex(step->getArea());
    if (area.size() < 2) return TouchChainNode::getUIButton(found);
    const auto infos = NewTutorialConfig::tutorialUIButtonInfos();
    const auto info = std::ranges::find_if(infos, [&](const auto& entry) { return entry.key == area[1]; });
    if (info == infos.end() || info->screenClass != runtimeClassName(typeid(*this))) {
        return TouchChainNode::getUIButton(found);
    }
    // Set before the cells are searched, so it is 1 even when no cell matches and the result is
    // null.
    if (found) *found = 1;
    // The third part of the area is the event's id, compared with the cells' tags. Without it the
    // search is for id 0.
    const int32_t wanted = area.size() > 2 ? static_cast<int32_t>(string_to_long(area[2])) : 0;
    const auto cells = static_cast<float>(eventWidgets.size());
    for (size_t index = 0; index < eventWidgets.size(); ++index) {
        CasinoEventWidget* cell = eventWidgets[index];
        if (cell->getTag() != wanted) continue;
        // Scrolls by the cell's place in the list before handing it out: of 4 cells, the first
        // gives 25 percent, the second 50 and the last 100. The division is reached just when
        // there is at least one cell.
        scrollView->jumpToPercentVertical(static_cast<float>(index + 1) * 100.0F / cells);
        tutorialAnchors_[kCasinoTutorialAnchor] = cell;
        return cell;
    }
    return nullptr;
}
