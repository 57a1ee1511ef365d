/*
 * Lists the building types that can be constructed at a position and opens the construction panel
 * for the one tapped. The screen creates its list once and passes it each new position id,
 * whereupon the list drops its rows and builds them again under a tip. Types whose required
 * buildings stand come first, locked ones follow with a note, and types that have reached their
 * allowed number are left out. The position of the last fill is kept in positionId, which sorting,
 * opening and logging all read. The tutorial gets its target widgets from the same rows, scrolled
 * into view if needed.
 */
#include "Classes/View/Building/Construction/BuildingConstructionListLayer.h"

#include <algorithm>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingPosition.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Building/Details/NewBuildingDetailPopupLayer.h"
#include "Classes/View/Building/Upgrade/NewBuildingUpgradeLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Guide/GuideButtons.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/ScreenHelpers.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/Layout.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"

namespace {

// Used for the list's lower border, its scroll offset, its size in the screen and the height above
// which a tutorial target counts as visible. A change affects all four.
constexpr float kBottomMargin = 150;
constexpr int32_t kItemsZOrder = 400;
constexpr int32_t kGoldMine = BuildingType::kGoldMine;
/// The building that the first construction of the tutorial offers.
constexpr int32_t kTutorialBuilding = BuildingType::kFarm;
constexpr char kTutorialItem[] = "building_item";
constexpr char kNewBuildingButton[] = "button_newbuilding";

/// The level row that a new building of the type starts with, and its description; false without either.
bool newBuildingRows(int32_t type, std::shared_ptr<BuildingDesc>* desc, std::shared_ptr<BuildingConfig>* config) {
    *desc = BuildingConfigManager::getInstance()->getBuildingDesc(type);
    // On false the description may already be filled in while the level row is not, so callers
    // must drop both.
    if (!*desc) return false;
    *config = BuildingConfig::getBuildingConfig((*desc)->getId(), (*desc)->getMinLevel());
    return *config != nullptr;
}

MainScene* mainScene() { return UIManager::getInstance()->getMainScene(); }

}  // namespace

// ---- The list ------------------------------------------------------------------------------------------------------

BuildingConstructionItemsLayer* BuildingConstructionItemsLayer::create() {
    return createScreen<BuildingConstructionItemsLayer>();
}

BuildingConstructionItemsLayer::~BuildingConstructionItemsLayer() = default;

bool BuildingConstructionItemsLayer::init() {
    if (!ScrollLayer::init()) return false;
    actualHeight = height;
    topBorder = getUIResourceMenuHeight();
    bottomBorder = kBottomMargin;
    // The visible area is what the menu and the bottom margin leave: with a height of 1000 and a
    // menu of 100 it is 1000 - 100 - 150 = 750.
    const float area = height - topBorder - bottomBorder;
    setContentSize({width, area});
    setScrollArea({width, area}, {0, kBottomMargin});
    observe(this, note::kUiLinkFbAccountOk, &BuildingConstructionItemsLayer::onLinkFbAccountOK);
    return true;
}

// Checks the requirements of the level that a new building starts with. A type without
// requirements is unlocked, a type without configuration is not.
bool BuildingConstructionItemsLayer::isBuidingUnlocked(int32_t buildingType) {
    std::shared_ptr<BuildingDesc> desc;
    std::shared_ptr<BuildingConfig> config;
    if (!newBuildingRows(buildingType, &desc, &config)) return false;
    // The "build" column: the building types and levels that must stand first.
    return std::ranges::all_of(config->preBuildings, [](const BuildingConfig::PreBuilding& need) {
        // One building that is high enough meets a requirement: if level 3 is needed, a single one
        // at level 5 will do.
        const auto highest = Building::getHighestLevelBuilding(need.type);
        return highest && highest->getLevel() >= need.level;
    });
}

// Reads positionId, so updateBuildingItems has to store the new id before it calls this.
std::vector<int32_t> BuildingConstructionItemsLayer::getSortedBuildings() {
    const auto position = BuildingConfigManager::getInstance()->getBuildingPosition(positionId);
    if (!position) return {};
    // Sorting works on a copy, which leaves the order in the configuration untouched.
    std::vector<int32_t> types = position->getBuildings();
    // The stable partition keeps the configured order within both groups: locked A, open B, open C
    // becomes B, C, A.
    std::stable_partition(types.begin(), types.end(), &BuildingConstructionItemsLayer::isBuidingUnlocked);
    return types;
}

// Rebuilds the list for a position. An unknown id returns before anything is changed, so the
// former rows and positionId remain.
void BuildingConstructionItemsLayer::updateBuildingItems(int32_t id) {
    const auto position = BuildingConfigManager::getInstance()->getBuildingPosition(id);
    if (!position) return;
    positionId = id;
    actualHeight = topBorder + bottomBorder;
    const float area = height - topBorder - bottomBorder;

    // A new fill starts from the tip alone.
    for (const BuildingItem& entry : buildingItems) {
        if (entry.item) entry.item->removeFromParent();
    }
    buildingItems.clear();
    // The new position may not offer the tutorial's building, and the old anchor would then still
    // point to a removed row.
    tutorialAnchors_.erase(kTutorialItem);

    float tipHeight = 0;
    addTipWidget(container, tipWidget, &tipHeight, {0, area}, position->getOutside() != 0 ? "140002" : "140001");
    // Anchored at its top left corner, the tip hangs down from the upper edge of the area, and the
    // rows start at its lower edge.
    if (tipWidget) tipWidget->setAnchorPoint({0, 1});
    actualHeight += tipHeight;
    float y = area - tipHeight;

    for (int32_t type : getSortedBuildings()) {
        std::shared_ptr<BuildingDesc> desc;
        std::shared_ptr<BuildingConfig> config;
        if (!newBuildingRows(type, &desc, &config)) continue;
        // The limit comes from the starting level's row: with a limit of 1 and one such building
        // standing, the type gets no row. Locked types are not skipped here.
        if (BuildingDataManager::getInstance()->getBuildingCountByType(desc->getId()) >= config->getNum()) continue;
        engine::Widget* item = nullptr;
        addPoolWidget(container, &poolWidgets_, item, "new/build_new_04_1", {0, 0});
        if (!item) continue;
        // Must run before the height is read, because long tips make the row taller.
        updateItem(item, type);
        const float itemHeight = item->getContentSize().height;
        actualHeight += itemHeight;
        // Rows are stacked downwards, so y is lowered before it is used. With an area of 750, a
        // tip of 50 and rows of 120, the first row lies at 580 and the second at 460.
        y -= itemHeight;
        item->setPositionY(y);
        buildingItems.push_back({type, item});
    }
    // Comes last, when actualHeight holds the borders, the tip and all rows.
    resize();
}

void BuildingConstructionItemsLayer::updateItem(engine::Widget* item, int32_t buildingType) {
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(buildingType);
    if (!item || !desc) return;
    if (buildingType == kTutorialBuilding) tutorialAnchors_[kTutorialItem] = item;
    fill(item, {Fill::image("Image_3", desc->getIcon()), Fill::key("Label_4", desc->getName())});
    if (engine::Text* tips = ui_get_child_text(item, "Label_5")) {
        // The row and its button grow by as much as the wrapped tips do. If the text goes from 24
        // to 72, both become 48 taller, so the button still covers the whole row.
        const float before = tips->getContentSize().height;
        game::ui::setMultiLineText(tips, desc->getTips());
        const float grown = tips->getContentSize().height - before;
        const engine::Size size = item->getContentSize();
        item->setContentSize({size.width, size.height + grown});
        if (engine::Widget* button = ui_get_child_widget(item, "Button_2")) {
            const engine::Size buttonSize = button->getContentSize();
            button->setContentSize({buttonSize.width, buttonSize.height + grown});
        }
    }
    const bool locked = !isBuidingUnlocked(buildingType);
    // Set in both cases, so that a row which showed the note before loses it when its type is
    // unlocked.
    game::ui::setVisible(item, "Label_6", locked);
    if (locked) game::ui::setText(item, "Label_6", "140003");
}

// The panel gets its position and type before it is shown. Without a main scene nothing happens.
void BuildingConstructionItemsLayer::openConstruction(int32_t buildingType) {
    MainScene* scene = mainScene();
    if (!scene) return;
    if (auto* panel = scene->getNewBuildingUpgradeLayer()) panel->updateConstruction(positionId, buildingType);
    scene->showNewBuildingUpgradeLayer();
}

// Finds the row under the tap. Locked rows are not turned away here and open the construction
// panel as well.
bool BuildingConstructionItemsLayer::onClick(engine::Touch* touch) {
    const auto hit = std::ranges::find_if(buildingItems,
                                          [&](const BuildingItem& entry) { return ui_is_clicked(entry.item, touch); });
    if (hit == buildingItems.end()) return false;
    const int32_t type = hit->type;
    // A gold mine needs a linked account. Without one the tap only shows the information popup and
    // counts as handled, and no click is logged.
    if (type == kGoldMine && LocalDataManager::getInstance()->getUserLinkedFBAccount().empty()) {
        NewBuildingDetailPopupLayer::showGoldMineBuildInfo(kGoldMine);
        return true;
    }
    openConstruction(type);
    VAZIZO::getInstance()->logEventByWebsocket({{"0", "click"},
                                                {"1", runtimeTypeName(typeid(*this))},
                                                {"2", std::to_string(type) + "_click"},
                                                {"3", positionId}});
    return true;
}

// Carries on with the gold mine that onClick held back, at the position of the last fill. It
// reacts to any such notice while the list exists, wherever the linking was started.
void BuildingConstructionItemsLayer::onLinkFbAccountOK(engine::Payload /*payload*/) { openConstruction(kGoldMine); }

// Finds the widget for the current tutorial step. The second part of the guide area names the
// button, the third the building type whose row is meant. The general button for a new building is
// left to the base class.
engine::Widget* BuildingConstructionItemsLayer::getUIButton(int32_t* out) {
    const std::vector<std::string> parts = uiLimitedGuideArea();
    if (parts.size() < 2) return nullptr;
    const auto infos = NewTutorialConfig::tutorialUIButtonInfos();
    const auto info = std::ranges::find_if(infos, [&](const auto& entry) { return entry.key == parts[1]; });
    // Compares with the class name at run time, so the configuration has to carry exactly this
    // class's name.
    if (info == infos.end() || info->screenClass != runtimeClassName(typeid(*this))) return nullptr;
    if (parts[1] == kNewBuildingButton) return TouchChainNode::getUIButton(out);
    if (parts.size() < 3 || buildingItems.empty()) return nullptr;
    if (out) *out = static_cast<int32_t>(info->align);
    const int32_t type = string_to_long(parts[2]);
    const auto entry =
        std::ranges::find_if(buildingItems, [&](const BuildingItem& candidate) { return candidate.type == type; });
    if (entry == buildingItems.end() || !entry->item) return nullptr;
    engine::Widget* root = entry->item;
    if (!info->child.empty()) {
        // If the named child is missing, the button is searched for in the whole row.
        if (engine::Widget* inner = ui_get_child_widget(root, info->child)) root = inner;
    }
    engine::Widget* target = ui_get_child_widget(root, info->button);
    if (!target) return nullptr;
    // Scroll until the target stands above the bottom band; a list can move up by at most its own length.
    engine::Layout* inner = scrollView->getInnerContainer();
    const float step_ = entry->item->getContentSize().height;
    // Each move lifts the content by one row height. A target at -200 with rows of 120 goes to
    // -80, 40 and 160, and stops there because 160 is above the margin of 150. The bound on moves
    // ends the loop if the target never gets that far, and a row without height is not scrolled at
    // all.
    for (size_t moves = 0; moves <= buildingItems.size() && step_ > 0 && inner; ++moves) {
        const engine::Vec2 world = target->getParent()->convertToWorldSpace(target->getPosition());
        if (world.y >= kBottomMargin) break;
        inner->setPositionY(inner->getPositionY() + step_);
    }
    return target;
}

// ---- The screen ----------------------------------------------------------------------------------------------------

BuildingConstructionListLayer* BuildingConstructionListLayer::create() {
    return createScreen<BuildingConstructionListLayer>();
}

// The screen handles no taps itself, the list hung into its chain does.
bool BuildingConstructionListLayer::onClick(engine::Touch* /*touch*/) { return false; }

bool BuildingConstructionListLayer::init() {
    if (!engine::Layer::init()) return false;
    addUIMenu("140000");
    game::ui::addPanelFrame(this, backgroundWidget, visibleSize_);
    return true;
}

void BuildingConstructionListLayer::updateBuildingItems(int32_t positionId) {
    // The list is created on first use and kept, so later calls only refill it. If creation fails,
    // the pointer stays null and the next call tries again.
    if (!itemsLayer) {
        itemsLayer = BuildingConstructionItemsLayer::create();
        if (!itemsLayer) return;
        itemsLayer->setAnchorPoint({0, 0});
        itemsLayer->setPosition({0, 0});
        itemsLayer->setContentSize(
            {visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight() - kBottomMargin});
        // Done only for a new list, as hanging the same one in again would repeat it in the chain.
        game::ui::hangInChain(this, itemsLayer, kItemsZOrder);
    }
    itemsLayer->updateBuildingItems(positionId);
}
