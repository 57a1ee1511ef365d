/*
 * Draws the wall's trap tab: a header with the number of traps against the capacity, and a grid
 * with one cell for each type. The window sets the top border first, and refreshUI then lays out
 * header and grid below it. The vectors of traps and cells run in parallel, so an index found by
 * touch or by the tutorial is valid in both. A touched cell opens one shared selection panel, and
 * the bottom menu gives way for as long as that panel is shown.
 */
#include "Classes/View/Building/Wall/NewBuildingWallNormalTabView.h"

#include <algorithm>

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/BattleController.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/View/Building/Barrack/ArmyGrid.h"
#include "Classes/View/Building/Barrack/ArmyQueueLayer.h"
#include "Classes/View/Building/BuildingPanelRows.h"
#include "Classes/View/Building/Wall/TrapSelectLayer.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Mail/MailTipsWidget.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/SceneLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/OptimizedSprite.h"

namespace {

constexpr char kTrapHeaderLayout[] = "new/army_build_new_6_1";
constexpr char kTrapCellLayout[] = "new/army_build_new_3_1";
// One above the tip, so that the panel covers it.
constexpr int32_t kTrapPanelZOrder = 501;
constexpr int32_t kTrapTipZOrder = 500;
constexpr float kTrapTipGap = 5;
/// The tab's band under the tip that the scroll area does not reach.
constexpr float kTrapBand = 43;
constexpr engine::Color kTrapLockedTint{80, 80, 80};
constexpr engine::Color kTrapOpenTint{255, 255, 255};

/// The tutorial's step, when it limits the touches to an area of at least `fields` fields.
std::vector<std::string> trapTutorialArea(size_t fields) {
    // An empty result stands for no step, a step without a limit, or an area that is too short.
    // Callers can thus index up to the count they asked for after checking only for emptiness.
    const auto step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    if (!step || !step->isUILimit()) return {};
    std::vector<std::string> area = getStringVectorFromRegex(step->getArea());
    return area.size() >= fields ? area : std::vector<std::string>{};
}

bool isTrapTutorialKey(const engine::Node& screen, std::string_view key) {
    // The key has to be registered for this very screen class, so the same key on another screen
    // does not match.
    return std::ranges::any_of(NewTutorialConfig::tutorialUIButtonInfos(), [&](const auto& info) {
        return info.key == key && info.screenClass == runtimeClassName(typeid(screen));
    });
}

/// Whether the player holds what one trap of the type costs.
bool affordsOneTrap(const ArmDesc& arm) {
    const auto resources = GameUser::getInstance()->getResource();
    // Holding exactly the cost is enough. A trap that costs 100 and 50 of two resources is refused
    // to a player with 100 and 49. A type without costs passes even when no resource data exists,
    // while one with costs then fails.
    return std::ranges::all_of(arm.getProductResource(), [&](const auto& entry) {
        return resources && resources->getUserResource(entry.first) >= entry.second;
    });
}

}  // namespace

NewBuildingWallNormalTabView* NewBuildingWallNormalTabView::create(int32_t buildingId) {
    return createNoThrow<NewBuildingWallNormalTabView>(buildingId);
}

bool NewBuildingWallNormalTabView::init(int32_t id) {
    if (!ScrollLayer::init()) return false;
    buildingId = id;
    topBorder = getBuildingChildLayerTopBorder();
    bottomBorder = BuildingScrollPanel::kBottomBorder;
    setContentSize({width, height - topBorder - bottomBorder});
    // The scroll area is first measured without the header; refreshUI sets it again once the
    // window has given the real border.
    setScrollArea({width, height - topBorder - bottomBorder}, {0, bottomBorder});
    addPoolWidget(this, &poolWidgets_, headerWidget, kTrapHeaderLayout,
                  {0, getBuildingChildLayerHeight() - kHeaderHeight});
    // The header is required, and a layout without its progress bar makes the creation fail.
    if (!headerWidget || !ui_get_child_widget(headerWidget, "ProgressBar_4")) return false;
    fill(headerWidget, {Fill::percent("ProgressBar_4", 0)});
    topBorder = getBuildingChildLayerTopBorder() + kHeaderHeight;
    actualHeight = topBorder + bottomBorder + kTrapBand;
    return true;
}

void NewBuildingWallNormalTabView::setTopBoder(float border) {
    topBorder = border;
    // Tells the next refreshUI that the header's height is not yet part of the border.
    borderFresh = true;
    initTip();
    resize();
}

void NewBuildingWallNormalTabView::initTip() {
    if (!tip) {
        const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(BuildingType::kWall);
        tip = MailTipsWidget::create(desc ? desc->getDescFunction() : "");
        if (!tip) return;
        addChild(tip, kTrapTipZOrder);
    }
    tip->setPosition({0, height - topBorder});
    // Moves the border on each call, so it must follow a fresh border, as in setTopBoder. A border
    // of 200 with a tip 40 high puts the tip 200 below the top and leaves 245. Without a tip the
    // border stays as given.
    topBorder += tip->getContentSize().height + kTrapTipGap;
}

void NewBuildingWallNormalTabView::initTrapData() {
    traps.clear();
    for (const auto& [id, trap] : GameUser::getInstance()->getTrapDatas()) {
        // Missing entries are dropped here, which lets the rest of the tab use traps[i] without a
        // check.
        if (trap) traps.push_back(trap);
    }
    // By the display order of their types; a type that the tables do not know is never placed before another.
    std::ranges::stable_sort(traps, [](const auto& a, const auto& b) {
        const auto first = ConfigManager::getInstance()->getArmDesc(a->getTrapId());
        const auto second = ConfigManager::getInstance()->getArmDesc(b->getTrapId());
        return first && second && first->getOrder() < second->getOrder();
    });
}

void NewBuildingWallNormalTabView::refreshUI() {
    // The panel and the highlight go first, because the traps may change places below and the
    // marked cell could then stand for another type.
    hideTrapSelectLayer();
    initTrapData();
    // The header's band is taken once from a border that the window has just set; a refresh of its own keeps it.
    if (borderFresh) topBorder += kHeaderHeight;
    borderFresh = false;
    const float top = topBorder;
    bottomBorder = BuildingScrollPanel::kBottomBorder;
    if (headerWidget) headerWidget->setPosition({0, height - top});
    const int32_t total = TrapData::getAllCount();
    const int32_t capacity = Building::getTrapTrainingMax();
    // With 250 traps and a capacity of 1000 the bar stands at 25 percent. A capacity of 0 gives an
    // empty bar instead of a division by zero.
    fill(headerWidget,
         {Fill::key("Label_5", "141300"),
          Fill::text("Label_6", tr("900300", toThousandSeparatorString(total), toThousandSeparatorString(capacity))),
          Fill::percent("ProgressBar_4",
                        capacity > 0 ? static_cast<float>(total) / static_cast<float>(capacity) * 100.0F : 0.0F)});
    const float area = height - top - bottomBorder;
    setScrollArea({width, area}, {0, bottomBorder});
    actualHeight = top + bottomBorder;

    const ArmyGrid& grid = army_grid::kTraps;
    for (size_t i = 0; i < traps.size(); ++i) {
        const auto& trap = traps[i];
        const auto arm = ConfigManager::getInstance()->getArmDesc(trap->getTrapId());
        // A type without a description gets no content, but its index still counts, so the later
        // traps keep their places in the grid.
        if (!arm) continue;
        const engine::Vec2 position = grid.cell(i, area);
        // Cells from an earlier refresh are used again, and new ones are made only past their end.
        engine::Widget* cell = i < cells.size() ? cells[i] : nullptr;
        if (cell) {
            cell->setPosition(position);
            cell->setVisible(true);
        } else {
            while (cells.size() < i) cells.push_back(nullptr);
            addPoolWidget(container, &poolWidgets_, cell, kTrapCellLayout, position);
            if (!cell) continue;
            cells.push_back(cell);
        }
        const bool unlocked = BattleController::isTrapUnlock(*trap);
        // Only unlocked traps are checked for cost, so a cell shows either the lock or the mark
        // for missing resources, never both.
        const bool affordable = unlocked && affordsOneTrap(*arm);
        engine::Widget* picture = ui_get_child_widget(cell, "Panel_10");
        fill(picture, {Fill::image("Image_3", arm->getIcon())});
        if (engine::Widget* icon = ui_get_child_widget(picture, "Image_3"))
            icon->setColor(unlocked ? kTrapOpenTint : kTrapLockedTint);
        // Image_11 is the highlight, which starts hidden and is shown by highlightItem.
        fill(cell, {Fill::key("Label_4", arm->getName()),
                    Fill::text("Label_8", toThousandSeparatorString(trap->getTrapNums())), Fill::hidden("Image_12"),
                    Fill::hidden("Label_13"), Fill::shown("Image_9", !unlocked),
                    Fill::shown("Image_6", unlocked && !affordable), Fill::hidden("Image_11")});
    }
    // Spare cells are hidden and kept for a later refresh: after a drop from 12 traps to 10, cells
    // 10 and 11 disappear.
    for (size_t i = traps.size(); i < cells.size(); ++i) {
        if (cells[i]) cells[i]->setVisible(false);
    }
    // The height is complete only now, with the grid's rows added to the two borders, so resize
    // has to follow it.
    actualHeight += grid.rowHeight * static_cast<float>(grid.rows(traps.size()));
    resize();
    // The anchor is a plain pointer to a cell, and onExit removes it along with the cells.
    if (engine::Widget* cell = tutorialCell()) tutorialAnchors_["button_wall_trap_first"] = cell;
}

engine::Widget* NewBuildingWallNormalTabView::tutorialCell() const {
    const std::vector<std::string> area = trapTutorialArea(3);
    if (area.empty()) return nullptr;
    // The third field of the area holds the trap's id. Text that is not a number gives 0.
    const int32_t trapId = std::atoi(area[2].c_str());
    for (size_t i = 0; i < traps.size() && i < cells.size(); ++i) {
        if (traps[i]->getTrapId() == trapId) return cells[i];
    }
    return nullptr;
}

engine::Widget* NewBuildingWallNormalTabView::getUIButton(int32_t* index) {
    const std::vector<std::string> area = trapTutorialArea(3);
    // The second field has to name this tab's button; for another step, index is left untouched.
    if (area.empty() || area[1] != "button_wall" || !isTrapTutorialKey(*this, area[1])) return nullptr;
    if (index) *index = 1;
    return tutorialCell();
}

TrapSelectLayer* NewBuildingWallNormalTabView::getTrapSelectLayer() const {
    // The panel is looked up by its tag instead of being kept in a member, and the result is null
    // until a trap has first been touched.
    return dynamic_cast<TrapSelectLayer*>(getChildByTag(kPanelTag));
}

bool NewBuildingWallNormalTabView::onClick(engine::Touch* touch) {
    if (TrapSelectLayer* panel = getTrapSelectLayer(); panel && panel->isVisible()) {
        // While the panel is open it gets the touch before the cells, and a touch that it does not
        // use closes it. Either way the result is false, and no cell below reacts.
        if (!panel->onClick(touch)) {
            logClick("TrapSelectLayer_hide");
            hideTrapSelectLayer();
        }
        return false;
    }
    for (size_t i = 0; i < cells.size() && i < traps.size(); ++i) {
        // Null places belong to traps without a cell and are passed over.
        if (!cells[i] || !ui_is_clicked(cells[i], touch)) continue;
        showTrapSelectLayer(traps[i]);
        highlightItem(static_cast<int32_t>(i));
        logClick("TrapSelectLayer_show");
        return true;
    }
    return false;
}

void NewBuildingWallNormalTabView::showTrapSelectLayer(std::shared_ptr<TrapData> trap) {
    TrapSelectLayer* panel = getTrapSelectLayer();
    if (!panel) {
        // Made at the first use and then only hidden, so later touches just give it another trap.
        panel = TrapSelectLayer::create();
        if (!panel) return;
        addChild(panel, kTrapPanelZOrder, kPanelTag);
    }
    panel->setDataAndUpdate(std::move(trap));
    panel->setVisible(true);
    // Paired with hideTrapSelectLayer, which brings the menu back.
    army_queue::setBottomMenuShown(false);
}

void NewBuildingWallNormalTabView::hideTrapSelectLayer() {
    // Works without a panel too: the highlight is still cleared and the bottom menu shown, which
    // refreshUI and onHide rely on.
    if (TrapSelectLayer* panel = getTrapSelectLayer()) panel->setVisible(false);
    unhighlightAll();
    army_queue::setBottomMenuShown(true);
}

void NewBuildingWallNormalTabView::refreshTrapSelectLayer() {
    // Updates an open panel in place, whereas refreshUI would close it.
    if (TrapSelectLayer* panel = getTrapSelectLayer(); panel && panel->isVisible()) panel->refreshView();
}

void NewBuildingWallNormalTabView::highlightItem(int32_t index) {
    // Clearing first keeps at most one cell marked. An index out of range, such as -1, therefore
    // only clears.
    unhighlightAll();
    if (index >= 0 && static_cast<size_t>(index) < cells.size() && cells[static_cast<size_t>(index)])
        fill(cells[static_cast<size_t>(index)], {Fill::shown("Image_11")});
}

void NewBuildingWallNormalTabView::unhighlightAll() {
    for (engine::Widget* cell : cells) {
        if (cell) fill(cell, {Fill::hidden("Image_11")});
    }
}

void NewBuildingWallNormalTabView::onShow() {
    // The menu has to match the panel when the tab returns: hidden under an open one, shown
    // otherwise. The hiding is queued for the main scene, while the showing happens at once.
    if (TrapSelectLayer* panel = getTrapSelectLayer(); panel && panel->isVisible()) {
        queueMainSceneAction([](MainScene&) { army_queue::setBottomMenuShown(false); });
    } else {
        army_queue::setBottomMenuShown(true);
    }
}

void NewBuildingWallNormalTabView::onHide() {
    unhighlightAll();
    // Also brings the bottom menu back, so that it does not stay hidden after the tab is left.
    hideTrapSelectLayer();
}

void NewBuildingWallNormalTabView::onExit() {
    for (engine::Widget* cell : cells) {
        if (cell) cell->removeFromParent();
    }
    // With the vector empty, the next refreshUI builds its cells anew and does not touch the
    // removed ones.
    cells.clear();
    tutorialAnchors_.erase("button_wall_trap_first");
    ScrollLayer::onExit();
}
