/*
 * Builds and runs the research tree of one category. updateResearchTree() collects the category's
 * released technologies and their lines, puts a row on top for each running research, and derives
 * topY, from which getTreeItemPosition() measures the grid. update() compares those rows with the
 * busy queues on each frame and rebuilds the tree when they no longer match. A tap on an item
 * opens a single reused technology window, which carries the technology's id as its data index;
 * notifications refresh or close it, and its buttons lead to the detail popup or the upgrade
 * panel.
 */
#include "Classes/View/Building/Research/BuildingResearchTreeLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/Science/ScienceConfig.h"
#include "Classes/Config/Science/ScienceDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/ControllerFlows.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Building/Details/NewBuildingDetailPopupLayer.h"
#include "Classes/View/Building/Research/BuildingResearchLayer.h"
#include "Classes/View/Building/Research/ResearchQueueRows.h"
#include "Classes/View/Building/Upgrade/NewBuildingUpgradeLayer.h"
#include "Classes/View/Guide/GuideButtons.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr char kTechWindowLayout[] = "new/science_new_03_1";
constexpr char kTutorialItemName[] = "building_science_item";
constexpr int32_t kTutorialTech = 2030000;
constexpr char kWindowButtonName[] = "button_science_pop_research";
constexpr char kTreeTutorialRecord[] = "button_science";
constexpr float kTreeTutorialLowest = 150;
constexpr float kLockedGroupBounce = 20;
constexpr engine::Color kLockedName{153, 153, 153, 255};
constexpr engine::Color kOpenName{255, 255, 255, 255};
/// The value types whose numbers the technology window writes as percentages and as durations, and the one without a
/// comparison panel.
constexpr int32_t kPlainValues = 0;
constexpr int32_t kPercentValues = 2;
constexpr int32_t kNoComparison = 3;
constexpr int32_t kDurationValues = 4;

std::shared_ptr<ScienceDesc> scienceOf(int32_t id) { return ConfigManager::getInstance()->getScienceDesc(id); }

// Level rows are numbered from the technology's own id: row id + n describes the step from level n
// to n + 1. For 2030000 at level 3, the present effect is in row 2030002 and the next one in row
// 2030003.
std::shared_ptr<ScienceConfig> levelRowOf(int32_t rowId) {
    return ConfigManager::getInstance()->getScienceConfig(rowId);
}

// A technology without user data counts as level 0.
int32_t researchedLevel(int32_t id) {
    const auto tech = GameUser::getInstance()->getTechData(id);
    return tech ? tech->getLevel() : 0;
}

// A missing row counts as not met, so a lookup past the last level reads as locked.
bool prerequisitesMet(const ScienceConfig* row) { return row && row->isPreTechsValid() && row->isPreBuildingsValid(); }

/// The first effect value of a level row (the lowest effect id); "0" without one.
std::string firstEffectValue(const std::shared_ptr<ScienceConfig>& row) {
    if (!row) return "0";
    std::map<int32_t, std::string> effects;
    row->getAllEffects(effects);
    // Only the first effect is looked at: if its text is empty the result is "0", even when later
    // effects have values.
    return effects.empty() || effects.begin()->second.empty() ? "0" : effects.begin()->second;
}

}  // namespace

BuildingResearchTreeLayer::~BuildingResearchTreeLayer() { stopObserving(this, note::kUiResourceUpdated); }

bool BuildingResearchTreeLayer::init() {
    fitScreenBetween(getUIResourceMenuHeight(), kBottomBorder);
    actualHeight = height;
    resize();
    originX = kLeftMargin;
    // A provisional top; updateResearchTree() normally replaces it, measuring from the hint or the
    // lowest queue row.
    topY = height - topBorder - bottomBorder - kTreeDrop;
    addTipWidget(container, &poolWidgets_, tipWidget, {0, 0}, "142404");
    // The shade is shown and hidden together with the technology window.
    shadeLayer = game::ui::addMask(this, {width, height});
    observe(this, note::kUiResourceUpdated, &BuildingResearchTreeLayer::onResourceUpdated);
    scheduleUpdate();
    return true;
}

BuildingResearchLayer* BuildingResearchTreeLayer::getResearchLayer() {
    return dynamic_cast<BuildingResearchLayer*>(getParent());
}

// Building

void BuildingResearchTreeLayer::updateResearchTree(int32_t category, std::shared_ptr<ScienceDesc> desc,
                                                   int32_t specialId) {
    // The parameter is a copy of its own, so update() can pass selectedDesc itself and lose
    // nothing in this move.
    selectedDesc = std::move(desc);
    specialTechId = specialId;
    focusItemId = specialId;
    tab = category;
    // Clearing only forgets the rows, which stay on the container. A caller that rebuilds must
    // remove them from their parent first, as update() does.
    queueWidgets.clear();
    itemInfos.clear();
    lineInfos.clear();
    const std::vector<int32_t> releasedIds = ConfigManager::getInstance()->getScienceDescReleaseIds();
    const std::set<int32_t> released(releasedIds.begin(), releasedIds.end());
    int32_t topMiddleStatus = kTreeItemLocked;
    for (const auto& [scienceId, science] : ConfigManager::getInstance()->getScienceDescs()) {
        // A technology needs a release entry, this category and a first level row; without that
        // row its prerequisites could not be checked.
        if (!science || !released.contains(science->getId()) || science->getTab() != category ||
            !levelRowOf(science->getId()))
            continue;
        const int32_t id = science->getId();
        itemInfos[id] = {id,
                         science->getName(),
                         science->getIcon(),
                         science->getIcon(),
                         researchedLevel(id),
                         science->getMaxLevel(),
                         science->getX(),
                         science->getY(),
                         0};
        // The item at x 1, y 3 is remembered because an available one there needs extra room above
        // it, added below as `extra`.
        if (science->getX() == 1 && science->getY() == 3)
            topMiddleStatus = getTreeItemStatusOnTechWnd(id, researchedLevel(id));
        for (const TreeLineInfo& line : science->getLines()) {
            // Both ends must be present, since startIds[0] is read next. The line is kept only if
            // its source belongs to this category, and lines with the same key are stored once,
            // the last one winning.
            if (line.startIds.empty() || line.endIds.empty()) continue;
            const auto source = scienceOf(line.startIds[0]);
            if (source && source->getTab() == category) lineInfos[line.key] = line;
        }
    }
    float lastRowY = 0;
    for (const auto& queue : game::research::busyResearchQueues()) {
        engine::Widget* row = nullptr;
        addWidget(container, row, game::research::kQueueRowLayout);
        if (!row) continue;
        game::research::fillQueueRow(row, queue.get());
        queueWidgets.push_back(row);
        // The row is already counted here, so the first one sits one row height below rowsTop().
        // With rows 80 high and rowsTop() at 900, the first is at 820 and the second at 740.
        lastRowY = rowsTop() - row->getContentSize().height * static_cast<float>(queueWidgets.size());
        row->setPositionY(lastRowY);
    }
    const float extra = topMiddleStatus == kTreeItemAvailable ? 20 : 0;
    if (queueWidgets.empty()) {
        if (tipWidget) {
            tipWidget->setVisible(true);
            tipWidget->setPositionY(rowsTop());
            topY = tipWidget->getPositionY() - tipWidget->getContentSize().height - kTreeDrop - extra;
        }
    } else {
        if (tipWidget) tipWidget->setVisible(false);
        // With the last row at 740 and an available item at the top middle, the tree starts at 740
        // - 20 - 210 = 510; otherwise it starts at 530.
        topY = lastRowY - extra - kTreeDrop;
    }
    // Reset before the tree is built again, so the pointer of the previous build is not carried
    // into the new one.
    specialLineWidget = nullptr;
    initTreeLayer();
    // The technology is marked by this build only; a rebuild when a research ends leaves the tree unmarked.
    specialTechId = 0;
}

// Status

TreeItemStatus BuildingResearchTreeLayer::getTreeItemStatus(int32_t id) {
    // This looks at the first level's row, so it tells whether the technology is open at all.
    // getTreeItemStatusOnTechWnd() looks at the row of the next level instead, and the two can
    // differ for a technology that is partly researched. Prerequisites also come before the
    // finished test here, so a finished technology whose first row is not met reads as locked.
    if (!prerequisitesMet(levelRowOf(id).get())) return kTreeItemLocked;
    const auto science = scienceOf(id);
    if (!science) return kTreeItemLocked;
    const auto tech = GameUser::getInstance()->getTechData(id);
    return !tech || tech->getLevel() < science->getMaxLevel() ? kTreeItemAvailable : kTreeItemFinished;
}

int32_t BuildingResearchTreeLayer::getTreeItemStatusOnTechWnd(int32_t id, int32_t level) {
    const auto science = scienceOf(id);
    if (!science) return kTreeItemLocked;
    // This test has to come before the row lookup. At level 10 of 10 the lookup would ask for row
    // id + 10, one past the last step at id + 9, and a missing row would read as locked.
    if (researchedLevel(id) >= science->getMaxLevel()) return kTreeItemFinished;
    return prerequisitesMet(levelRowOf(id + level).get()) ? kTreeItemAvailable : kTreeItemLocked;
}

// A row stands lower by the room of a three-way fork when a technology of an earlier row starts one.
engine::Vec2 BuildingResearchTreeLayer::getTreeItemPosition(int32_t row, int32_t column) {
    // Columns 2 to 5 step right by 110 each, and other values fall on the left margin. With
    // originX at 30, column 1 is at 30 and column 3 at 30 + 220 = 250.
    const float x = originX + (column >= 2 && column <= 5 ? kColumnStep * static_cast<float>(column - 1) : 0);
    float y = topY - kRowStep * static_cast<float>(row - 1);
    for (const auto& [id, info] : itemInfos) {
        // Only forks above this row matter. The first direction of a technology's first line
        // decides, 5 or more meaning a fork.
        if (info.row >= row) continue;
        const auto science = scienceOf(id);
        if (!science || science->getLines().empty()) continue;
        const TreeLineInfo& first = science->getLines().front();
        if (!first.directions.empty() && first.directions.front() >= 5) {
            y -= kForkRoom;
            // The room is taken once, however many earlier rows fork: row 3 below one fork or two
            // is at topY - 540 - 60.
            break;
        }
    }
    return {x, y};
}

void BuildingResearchTreeLayer::updateTreeItem(engine::Widget* widget, const TreeItemInfo& info) {
    // An id that is not in the map yet gets a new record here.
    TreeItemInfo& record = itemInfos[info.id];
    record = info;
    // The level is read again because the given info may still hold the one from the last build;
    // the base class then draws from the refreshed record.
    record.level = researchedLevel(info.id);
    if (info.id == kTutorialTech) tutorialAnchors_[kTutorialItemName] = widget;
    BaseTreeLayer::updateTreeItem(widget, record);
}

void BuildingResearchTreeLayer::updateItems() {
    BaseTreeLayer::updateItems();
    // A new level can open a group further down, so the scroll range is worked out again after the
    // items.
    resize();
}

void BuildingResearchTreeLayer::updateLines() {
    updateSpecialLineWidget();
    BaseTreeLayer::updateLines();
}

// The tree scrolls down only as far as the lowest group that has an open technology; the content in view stays put.
void BuildingResearchTreeLayer::resize() {
    std::map<int32_t, bool> groupOpen;
    for (const auto& [id, info] : itemInfos) {
        const auto science = scienceOf(id);
        const int32_t group = science ? science->getGroup() : 0;
        // One technology that is available or finished opens its whole group. Ids without a
        // description fall into group 0.
        groupOpen[group] = groupOpen[group] || getTreeItemStatus(id) != kTreeItemLocked;
    }
    // Starting from 0 means that items above the layer's bottom edge add no height.
    float lowest = 0;
    for (const auto& [id, item] : treeItems) {
        const auto science = scienceOf(id);
        if (science && groupOpen[science->getGroup()]) lowest = std::min(lowest, item->getPositionY());
    }
    engine::Widget* inner = scrollView ? scrollView->getInnerContainer() : nullptr;
    // The old position and height must be read before ScrollLayer::resize(), as they are needed
    // afterwards to restore the view.
    const float oldY = inner ? inner->getPositionY() : 0;
    const float oldHeight = inner ? inner->getContentSize().height : 0;
    // With a height of 900 and the lowest open item at -350.6, the cut gives -350 and the content
    // becomes 1250 high.
    actualHeight = height - std::trunc(lowest);
    ScrollLayer::resize();
    // Keeps y + height, the top edge of the content, where it was. From y -300 and height 1200 to
    // height 1500, y becomes -600, and the top edge is at 900 both times. A height of 0 means
    // there was no earlier layout to keep.
    if (inner && oldHeight > 0) inner->setPositionY(oldY + (oldHeight - inner->getContentSize().height));
    // A locked group below is out of reach: the view goes only a little past the last open one.
    if (scrollView && std::ranges::any_of(groupOpen, [](const auto& group) { return !group.second; }))
        scrollView->setBottomBounceLimit(kLockedGroupBounce);
}

// Every frame: a research that ended, or one that started while the tree was built, rebuilds the tree; the others
// count down.
void BuildingResearchTreeLayer::update(float) {
    // A different count means that a research has started or ended since the rows were built.
    if (game::research::busyResearchQueues().size() != queueWidgets.size()) {
        for (engine::Widget* each : queueWidgets) each->removeFromParent();
        updateResearchTree(tab, selectedDesc, specialTechId);
        return;
    }
    for (engine::Widget* row : queueWidgets) {
        const auto queue = game::research::queueOfRow(row);
        // Equal counts can still hide a change, when one research ends as another starts, so each
        // row's own queue is checked too.
        if (!queue || !queue->isBusy()) {
            for (engine::Widget* each : queueWidgets) each->removeFromParent();
            updateResearchTree(tab, selectedDesc, specialTechId);
            // The rebuild has refilled queueWidgets, the vector this loop runs over, so the loop
            // must not go on.
            return;
        }
        game::research::refreshQueueRow(row, queue.get());
    }
}

// The technology window

void BuildingResearchTreeLayer::initTechWindow() {
    // The window is built on first use and then only hidden and refilled.
    if (techWindow) return;
    // It hangs on the layer itself and not on the scrolling container, so it does not move with
    // the tree.
    addPoolWidget(this, &poolWidgets_, techWindow, kTechWindowLayout);
    if (!VERIFY(techWindow)) return;
    fill(techWindow, {Fill::key("Label_red", "142602"), Fill::key("Button_left", "B100047"),
                      Fill::key("Button_right", "B100089"), Fill::key("Button_zhong", "B100047")});
    // BuildingResearchLayer::getUIButton() hands this button to the tutorial, while the anchor
    // registered below under the button's name is the whole window.
    windowUIButton = ui_get_child_widget(techWindow, "Button_right");
    tutorialAnchors_[kWindowButtonName] = techWindow;
    techWindow->setAnchorPoint(engine::anchors::kMiddle);
    techWindow->setPosition({0.5f * width, 0.7f * height});
    techWindow->setLocalZOrder(game::ui::kWindowZOrder);
    techWindow->setVisible(false);
}

// Serves both to open the window and to refresh an open one, so each status branch sets both what
// it shows and what it hides; otherwise parts of the last technology would remain. An id without a
// description leaves the window as it was.
void BuildingResearchTreeLayer::showTechWindow(int32_t id) {
    const ScienceInfoWrapper science = BuildingController::getScienceInfoWrapper(id);
    if (!science.desc) return;
    initTechWindow();
    if (!techWindow) return;
    // The id travels with the window: clickTechWindow() and the notification handlers read it back
    // from here.
    techWindow->setDataIndex(id);
    const std::string name = tr(science.desc->getName());
    const bool maxed = science.level >= science.maxLevel;
    fill(techWindow, {Fill::text("Label_t", name), Fill::text("Label_1", name),
                      Fill::text("Label_text", tr(science.desc->getDescription())),
                      Fill::text("Label_2", tr("160707", science.level)), Fill::hidden("ProgressBar"),
                      Fill::shown("Image_down1", maxed), Fill::shown("Image_down2", maxed),
                      Fill::shown("Image_9patch", maxed), Fill::shown("Image_9patch_0", !maxed),
                      Fill::hidden("Image_an"), Fill::image("Image_icon", science.desc->getIcon())});
    auto* nameLabel = techWindow->findWidget<engine::Text>("Label_1");
    const int32_t status = getTreeItemStatusOnTechWnd(id, science.level);
    // The finished state hides the comparison and the research panel and offers the middle button,
    // which opens the same detail popup as the left one.
    if (status == kTreeItemFinished) {
        fill(techWindow, {Fill::hidden("Image_lock"), Fill::hidden("Image_lock1"), Fill::shown("Image_v"),
                          Fill::shown("Image_bgline"), Fill::shown("Button_zhong"), Fill::hidden("Panel_6"),
                          Fill::hidden("Panel_5"), Fill::shown("Label_red")});
        if (nameLabel) nameLabel->setTextColor(kOpenName);
    } else {
        const bool locked = status == kTreeItemLocked;
        fill(techWindow, {Fill::shown("Image_lock", locked), Fill::shown("Image_lock1", locked),
                          Fill::hidden("Image_v"), Fill::hidden("Image_bgline"), Fill::hidden("Button_zhong"),
                          Fill::shown("Panel_6"), Fill::hidden("Label_red"), Fill::shown("Panel_5")});
        // A locked technology has a grey name but still shows what its next level would add.
        if (nameLabel) nameLabel->setTextColor(locked ? kLockedName : kOpenName);
        // Must follow the fill that shows Panel_5, because for one value type this call hides that
        // panel again.
        fillTechEffects(id, science.level, science.desc);
    }
    techWindow->setVisible(true);
    if (shadeLayer) shadeLayer->setVisible(true);
    // Keeps drags over the window from moving the tree; hideTechWindow() turns scrolling on again.
    scrollView->setTouchEnabled(false);
    logClick("techWindow_show");
}

// What the next level adds: the value now and the difference, as numbers, percentages or durations.
void BuildingResearchTreeLayer::fillTechEffects(int32_t id, int32_t level, const std::shared_ptr<ScienceDesc>& desc) {
    const int32_t valueType = desc->getValueType();
    // Plain values get two fixed texts and no numbers, so the rows are not read at all.
    if (valueType == kPlainValues) {
        fill(techWindow, {Fill::key("Label_tleft", "142603"), Fill::key("Label_tright", "142604")});
        return;
    }
    // At level 0 nothing is researched yet and row id - 1 would not belong to this technology, so
    // the present value is "0".
    const std::string current = level > 0 ? firstEffectValue(levelRowOf(id + level - 1)) : "0";
    const auto nextRow = levelRowOf(id + level);
    // Without a next row the present value stands in for it, which makes the difference 0.
    const std::string next = nextRow ? firstEffectValue(nextRow) : current;
    // atof() reads the leading number and gives 0 for text that does not start with one.
    const double now = std::atof(current.c_str());
    const double difference = std::atof(next.c_str()) - now;
    std::string left;
    std::string right;
    if (valueType == kDurationValues) {
        // The cast drops fractions, so 90.7 is written as the duration of 90.
        left = getTimeDiffDeviationString(static_cast<int64_t>(now));
        right = getTimeDiffDeviationString(static_cast<int64_t>(difference));
    } else {
        left = num_to_english_text(now);
        // Zero and gains get a plus sign. Going from 5 to 8 with percentages, the left text is 5
        // with a percent sign and the right one is 3 with a plus before it and a percent sign
        // after it.
        right = (difference >= 0 ? "+" : "") + num_to_english_text(difference);
        if (valueType == kPercentValues) {
            left += "%";
            right += "%";
        }
    }
    fill(techWindow, {Fill::text("Label_tleft", tr("142600", left)), Fill::text("Label_tright", tr("142601", right))});
    // showTechWindow() has just shown this panel, so it is hidden last.
    if (valueType == kNoComparison) fill(techWindow, {Fill::hidden("Panel_5")});
}

void BuildingResearchTreeLayer::hideTechWindow() {
    // Nothing to undo before the first window: the shade and the scrolling are changed only along
    // with it.
    if (!techWindow) return;
    techWindow->setVisible(false);
    if (shadeLayer) shadeLayer->setVisible(false);
    scrollView->setTouchEnabled(true);
    logClick("techWindow_close");
}

bool BuildingResearchTreeLayer::isWindowShowing() { return techWindow && techWindow->isVisible(); }

bool BuildingResearchTreeLayer::closeOnBackKey() {
    // Returning false tells the caller that the key closed nothing here.
    if (!isWindowShowing()) return false;
    hideTechWindow();
    return true;
}

// Taps

bool BuildingResearchTreeLayer::onClick(engine::Touch* touch) {
    // An open window takes the tap even when it hits none of the buttons, so the items and rows
    // behind it do not react.
    if (isWindowShowing()) {
        clickTechWindow(touch);
        return true;
    }
    for (const auto& [id, item] : treeItems) {
        if (ui_is_clicked(item, touch)) {
            showTechWindow(static_cast<int32_t>(item->getDataIndex()));
            return true;
        }
    }
    return clickQueueRows(touch);
}

bool BuildingResearchTreeLayer::clickTechWindow(engine::Touch* touch) {
    // The buttons' actions capture the id by value, so they do not depend on the window's data
    // index when they run.
    const auto id = static_cast<int32_t>(techWindow->getDataIndex());
    return onClicks(
        techWindow, touch,
        {{"Button_c", "", [this] { hideTechWindow(); }},
         {"Button_left", "techDetailBtn_click", [id] { NewBuildingDetailPopupLayer::showScienceDetailInfo(id); }},
         {"Button_zhong", "techDetailBtn_click", [id] { NewBuildingDetailPopupLayer::showScienceDetailInfo(id); }},
         {"Button_right", "techResearchBtn_click", [this, id] {
              // Closing first gives the tree its scrolling back before the upgrade panel opens. If
              // the technology has no next level, closing is all that the tap does.
              hideTechWindow();
              if (!BuildingController::getScienceInfoWrapper(id).nextConfig) return;
              MainScene* scene = controller::mainScene();
              if (NewBuildingUpgradeLayer* panel = scene ? scene->getNewBuildingUpgradeLayer() : nullptr) {
                  // The panel is filled before it is shown, and both steps are skipped when there
                  // is no main scene or no panel.
                  panel->updateResearch(id);
                  scene->showNewBuildingUpgradeLayer();
              }
          }}});
}

// A tapped row without its research ends the search; a tap beside its buttons lets the next row try.
bool BuildingResearchTreeLayer::clickQueueRows(engine::Touch* touch) {
    for (engine::Widget* row : queueWidgets) {
        if (!row->isVisible() || !ui_is_clicked(row, touch)) continue;
        const auto queue = game::research::queueOfRow(row);
        if (!queue) return true;
        if (game::research::clickQueueRowButton(runtimeTypeName(typeid(*this)), row, queue, touch,
                                                {.help = "helpBtn_click", .speedUp = "speedupBtn_click"}))
            return true;
    }
    return false;
}

// Updates

void BuildingResearchTreeLayer::onTechDataUpdated(engine::Payload payload) {
    // The tree is redrawn whether or not the window is open, as a new level can unlock other
    // technologies.
    updateItems();
    updateLines();
    if (!isWindowShowing()) return;
    const ValueMap& node = try_get_value_map(paramsOf(payload), "node");
    if (node.empty()) return;
    // The first key of the node is the id of the updated technology, written as text.
    const int32_t updated = std::atoi(node.begin()->first.c_str());
    const auto shown = static_cast<int32_t>(techWindow->getDataIndex());
    // Another technology's update can change the prerequisites of the one shown, so the window is
    // refilled. An update of the shown one closes the window once no queue is researching it, and
    // otherwise leaves it as it is.
    if (updated != shown) {
        showTechWindow(shown);
    } else if (!BuildingDataManager::getInstance()->getResearchQueueByTechId(shown)) {
        hideTechWindow();
    }
}

void BuildingResearchTreeLayer::onResourceUpdated(engine::Payload) {
    // Running the whole fill again for the same id keeps the open window in step with the
    // resources.
    if (isWindowShowing()) showTechWindow(static_cast<int32_t>(techWindow->getDataIndex()));
}

// The tutorial

engine::Widget* BuildingResearchTreeLayer::getUIButton(int32_t* index) {
    std::vector<std::string> area;
    const NewTutorialConfig::TutorialUIButtonInfo* info = uiLimitedGuideButton(*this, &area);
    if (!info) return nullptr;
    if (info->key != kTreeTutorialRecord) return TouchChainNode::getUIButton(index);
    // The third part of the area holds the technology id as text, so a shorter area names no item.
    if (area.size() < 3) return nullptr;
    // The caller may pass null when it does not need the alignment.
    if (index) *index = static_cast<int32_t>(info->align);
    engine::Widget* item = getTreeItem(std::atoi(area[2].c_str()));
    // Every item is a copy of the item layout, so its height is the layout's.
    if (item) raiseIntoView(scrollView->getInnerContainer(), item, kTreeTutorialLowest, item->getContentSize().height);
    return item;
}
