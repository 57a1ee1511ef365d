/*
 * Lists the research categories of a building, with the researches now running stacked above them.
 * updateBuilding stores the building and starts loading the sheet of images; when that arrives,
 * doInit makes the category rows and updateResearchQueueWidget puts the running ones on top and
 * moves the categories down. A tick each second refreshes the running rows, and a notification or
 * an ended research stacks them anew. Both kinds of row are placed downwards from visibleTop, and
 * the scroll height is worked out from their counts.
 */
#include "Classes/View/Building/Research/BuildingAcademyLayer.h"

#include <algorithm>
#include <cstdlib>

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingSheetConfig.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/ControllerFlows.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Building/Research/BuildingResearchLayer.h"
#include "Classes/View/Building/Research/ResearchQueueRows.h"
#include "Classes/View/Building/Research/ResearchSheets.h"
#include "Classes/View/Guide/GuideButtons.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr char kSheetRowLayout[] = "new/science_new_01_1";
constexpr int32_t kTutorialSheet = 92013;
constexpr char kTutorialSheetName[] = "building_science_sheet";
constexpr char kSheetButtonRecord[] = "button_building_sheet";
/// A tutorial target below this height is brought up by a row.
constexpr float kAcademyTutorialLowest = 150;

}  // namespace

BuildingAcademyLayer::~BuildingAcademyLayer() { stopObserving(this, note::kUiResearchQueuesUpdated); }

bool BuildingAcademyLayer::init() {
    fitScreenBetween(getBuildingChildLayerTopBorder(), kBottomBorder);
    // With no rows yet the content is just as high as the view.
    actualHeight = height;
    resize();
    schedule(&BuildingAcademyLayer::updatePerSecond, engine::Timing(1.0f));
    observe(this, note::kUiResearchQueuesUpdated, &BuildingAcademyLayer::onResearchQueuesUpdated);
    return true;
}

// The upper edge of the first row. Rows are placed by subtracting their height from it, so a list
// longer than the view runs on into negative positions.
float BuildingAcademyLayer::visibleTop() const { return height - topBorder - bottomBorder; }

void BuildingAcademyLayer::updateBuilding(std::shared_ptr<Building> building) {
    if (!building) return;
    buildingId = building->getId();
    // The images are requested once. A later call changes the stored building id but starts no
    // second load.
    if (!imageLoaders.empty()) return;
    imageLoaders.push_back(
        std::make_shared<AsyncImageLoader>(game::research::kSheetTexture, game::research::kSheetPlist,
                                           [this](engine::Texture* texture) { onResourceLoaded(texture); }));
}

void BuildingAcademyLayer::onResourceLoaded(engine::Texture*) {
    // The count is compared before it goes up: a call that finds it negative is merely counted,
    // and from zero on the rows are built.
    if (loadCount++ < 0) return;
    // The categories have to exist first, as the next call moves them and counts them for the
    // scroll height.
    doInit();
    updateResearchQueueWidget();
}

// The row's tag carries the sheet id, which taps, the tutorial and the check in doInit read back.
// When the layout cannot be made nothing is added to sheetWidgets.
void BuildingAcademyLayer::addSheetRow(int32_t sheetId, float y) {
    engine::Widget* row = nullptr;
    addPoolWidget(container, &poolWidgets_, row, kSheetRowLayout, {0, y});
    if (!row) return;
    row->setTag(sheetId);
    sheetWidgets.push_back(row);
    if (sheetId == kTutorialSheet) tutorialAnchors_[kTutorialSheetName] = row;
}

// The open categories first, then the locked ones whose building the lord has; the rest are not listed.
void BuildingAcademyLayer::doInit() {
    // Rows are built once. If the building is not found the list stays empty, so a later call can
    // still build it.
    if (!sheetWidgets.empty()) return;
    const auto building = BuildingDataManager::getInstance()->getBuilding(buildingId);
    if (!building) return;
    std::vector<int32_t> sheets;
    BuildingSheetConfig::getAllBuildingSheetConfigsByBuildingId(building->getItemId(), sheets);
    float y = visibleTop();
    for (const int32_t id : sheets) {
        const auto sheet = BuildingSheetConfig::getBuildingSheetConfig(id);
        if (!sheet || !sheet->isUnlock()) continue;
        y -= kSheetRowHeight;
        addSheetRow(id, y);
        // The last row is the new one just when its tag matches. Without this test a failed row
        // would write its texts over the row before it.
        if (!sheetWidgets.empty() && sheetWidgets.back()->getTag() == id) {
            game::ui::fill(sheetWidgets.back(),
                           {Fill::image("Image_4", sheet->getIcon()), Fill::key("Label_5", sheet->getName()),
                            Fill::hidden("Label_9"), Fill::hidden("Label_8")});
        }
    }
    for (const int32_t id : sheets) {
        const auto sheet = BuildingSheetConfig::getBuildingSheetConfig(id);
        // Categories that are open were listed by the first loop; a locked one is passed over when
        // the lord has no building of the required type at all.
        if (!sheet || sheet->isUnlock() || !Building::getHighestLevelBuilding(sheet->getRequirement().type)) continue;
        y -= kSheetRowHeight;
        addSheetRow(id, y);
        if (sheetWidgets.empty() || sheetWidgets.back()->getTag() != id) continue;
        // A locked category carries its name in another label than an open one and adds the
        // requirement it still waits for.
        game::ui::fill(
            sheetWidgets.back(),
            {Fill::image("Image_4", sheet->getIcon()), Fill::hidden("Label_5"), Fill::key("Label_9", sheet->getName()),
             Fill::text("Label_8", game::research::requirementText(sheet->getRequirement()))});
    }
    actualHeight =
        std::max(height, topBorder + bottomBorder + kSheetRowHeight * static_cast<float>(sheetWidgets.size()));
    resize();
}

// Throws away the running rows and makes them afresh from the busy queues, then restacks the
// categories below. It is called on load, on the notification and when a research ends, so it must
// not depend on what was shown before.
void BuildingAcademyLayer::updateResearchQueueWidget() {
    for (engine::Widget* row : queueWidgets) row->removeFromParent();
    queueWidgets.clear();
    float y = visibleTop();
    for (const auto& queue : game::research::busyResearchQueues()) {
        y -= kQueueRowHeight;
        engine::Widget* row = game::ui::createWidget(container, game::research::kQueueRowName, {0, y});
        if (!row) continue;
        updateResearchQueue(row, queue);
        queueWidgets.push_back(row);
    }
    for (engine::Widget* row : queueWidgets) row->setVisible(true);
    const float queuesRoom = kQueueRowHeight * static_cast<float>(queueWidgets.size());
    for (size_t k = 0; k < sheetWidgets.size(); ++k) {
        // Position follows from the row's place in the vector, which also closes the gap a failed
        // row left in doInit. With two running rows the first category stands at visibleTop minus
        // two queue rows and one sheet row.
        sheetWidgets[k]->setPositionY(visibleTop() - queuesRoom - kSheetRowHeight * static_cast<float>(k + 1));
    }
    // The content is never lower than the view, even with few rows.
    actualHeight = std::max(
        height, topBorder + bottomBorder + kSheetRowHeight * static_cast<float>(sheetWidgets.size()) + queuesRoom);
    resize();
}

void BuildingAcademyLayer::updateResearchQueue(engine::Widget* row, const std::shared_ptr<ResearchQueue>& queue) {
    game::research::fillQueueRow(row, queue.get());
}

void BuildingAcademyLayer::updateResearchQueueProgress(engine::Widget* row,
                                                       const std::shared_ptr<ResearchQueue>& queue) {
    game::research::refreshQueueRow(row, queue.get());
}

// A row whose research has ended rebuilds the whole list at once.
void BuildingAcademyLayer::updatePerSecond(float) {
    for (engine::Widget* row : queueWidgets) {
        const auto queue = game::research::queueOfRow(row);
        if (!queue || !queue->isBusy()) {
            updateResearchQueueWidget();
            // The rebuild has emptied and refilled queueWidgets, the vector this loop walks, so
            // going on would use invalid iterators.
            return;
        }
        updateResearchQueueProgress(row, queue);
    }
}

void BuildingAcademyLayer::onResearchQueuesUpdated(engine::Payload) { updateResearchQueueWidget(); }

// Categories are tried first; the running rows see just the taps that no category took.
bool BuildingAcademyLayer::onClick(engine::Touch* touch) { return clickSheetRows(touch) || clickQueueRows(touch); }

// An open category opens its tree; a locked one whose building stands below the level takes the tap and does nothing.
bool BuildingAcademyLayer::clickSheetRows(engine::Touch* touch) {
    for (engine::Widget* row : sheetWidgets) {
        if (!ui_is_clicked(row, touch)) continue;
        const auto sheet = BuildingSheetConfig::getBuildingSheetConfig(row->getTag());
        if (!sheet) continue;
        const auto& need = sheet->getRequirement();
        // A required type below 1 means that the category needs no building.
        if (need.type < 1 || need.isMet()) {
            MainScene* scene = controller::mainScene();
            if (BuildingResearchLayer* research = scene ? scene->getBuildingResearchLayer() : nullptr) {
                // The tree is given its category before it is shown. If the scene or the layer is
                // absent the tap is still logged and taken.
                research->updateResearch(sheet->getType(), nullptr);
                scene->showBuildingResearchLayer();
            }
            logClick("AcademyList_click", {"type_" + std::to_string(sheet->getType()), "name_" + sheet->getName()});
            return true;
        }
        if (Building::getHighestLevelBuilding(need.type)) return true;
    }
    return false;
}

// Any tap on a row of a running research is taken, whether a button acted or not.
bool BuildingAcademyLayer::clickQueueRows(engine::Touch* touch) {
    for (engine::Widget* row : queueWidgets) {
        if (!row->isVisible() || !ui_is_clicked(row, touch)) continue;
        if (const auto queue = game::research::queueOfRow(row)) {
            game::research::clickQueueRowButton(runtimeTypeName(typeid(*this)), row, queue, touch,
                                                {.help = "callAllianceHelpBtn_click", .speedUp = "speedBtn_click"});
        }
        return true;
    }
    return false;
}

// Finds the widget a tutorial step points at. Records other than the sheet button go to the base
// class; for that one the third part of the area is the sheet id, so "92013" leads to the row with
// that tag.
engine::Widget* BuildingAcademyLayer::getUIButton(int32_t* index) {
    std::vector<std::string> area;
    const NewTutorialConfig::TutorialUIButtonInfo* info = uiLimitedGuideButton(*this, &area);
    if (!info) return nullptr;
    if (info->key != kSheetButtonRecord) return TouchChainNode::getUIButton(index);
    if (area.size() < 3) return nullptr;
    // Written before the row is looked for, so a null result can come with the index already set.
    if (index) *index = static_cast<int32_t>(info->align);
    const int32_t sheetId = std::atoi(area[2].c_str());
    const auto found =
        std::ranges::find_if(sheetWidgets, [sheetId](engine::Widget* row) { return row->getTag() == sheetId; });
    if (found == sheetWidgets.end()) return nullptr;
    engine::Widget* row = *found;
    // Without a widget key the button is sought directly in the row, otherwise inside the named
    // part of it.
    engine::Widget* holder = info->widgetKey.empty() ? row : ui_get_child_widget(row, info->widgetKey);
    engine::Widget* target = holder ? ui_get_child_widget(holder, info->button) : nullptr;
    if (!target) return nullptr;
    // The list may have to scroll before the step can point at the button; the distance is the
    // height of its row.
    raiseIntoView(scrollView->getInnerContainer(), target, kAcademyTutorialLowest, row->getContentSize().height);
    return target;
}
