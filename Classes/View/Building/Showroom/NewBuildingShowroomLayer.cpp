#include "Classes/View/Building/Showroom/NewBuildingShowroomLayer.h"

#include <algorithm>

#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingSheetConfig.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Building/Showroom/ShowroomEntryLayer.h"
#include "Classes/View/Building/Showroom/ShowroomInventoryLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr float kShowroomDescriptionPadding = 10;
constexpr float kShowroomHeaderGap = 5;

enum ShowroomSheet : int32_t { kGearSetSheet = 0, kInventorySheet = 1 };

/// The player's building that a sheet needs: none needed, needed and missing, or needed with the highest one built.
struct ShowroomNeed {
    bool needed = false;
    Building::Ptr building;
    int32_t level = 0;

    bool met() const { return !needed || (building && building->getLevel() >= level); }
};

ShowroomNeed showroomNeedOf(const BuildingSheetConfig& sheet) {
    const auto& requirement = sheet.getRequirement();
    if (requirement.type < 1) return {};
    return {true, Building::getHighestLevelBuilding(requirement.type), requirement.level};
}

}  // namespace

NewBuildingShowroomLayer* NewBuildingShowroomLayer::create() { return createScreen<NewBuildingShowroomLayer>(); }

NewBuildingShowroomLayer::~NewBuildingShowroomLayer() = default;

bool NewBuildingShowroomLayer::init() {
    if (!ScrollLayer::init()) return false;
    initPanelGeometry();
    resize();
    return true;
}

void NewBuildingShowroomLayer::updateBuilding(std::shared_ptr<Building> building) {
    if (!building) return;
    buildingId = building->getId();
    if (imagesLoader) return;
    imagesLoader = std::make_shared<AsyncImagesLoader>(
        std::vector<std::string>{"plist/ironsmith-0.pvr.ccz", "plist/hero-0.pvr.ccz"},
        std::vector<std::string>{"plist/ironsmith-0.plist", "plist/hero-0.plist"},
        [this] { loadingResourceFinished(); });
}

void NewBuildingShowroomLayer::loadingResourceFinished() {
    if (auto building = BuildingDataManager::getInstance()->getBuilding(buildingId)) refreshView(building);
}

void NewBuildingShowroomLayer::setScrollCan() {
    if (scrollView) scrollView->setDirection(engine::ScrollDirection::Vertical);
}

std::vector<std::shared_ptr<BuildingSheetConfig>> NewBuildingShowroomLayer::sortedSheets() {
    std::vector<std::shared_ptr<BuildingSheetConfig>> sheets;
    for (const int32_t id : ConfigManager::getInstance()->getBuildingSheetReleaseIds()) {
        auto sheet = BuildingSheetConfig::getBuildingSheetConfig(id);
        if (sheet && sheet->getBuilding() == BuildingType::kShowroom) sheets.push_back(std::move(sheet));
    }
    std::ranges::stable_sort(sheets, {}, [](const auto& sheet) { return sheet->getOrder(); });
    return sheets;
}

void NewBuildingShowroomLayer::refreshView(std::shared_ptr<Building> building) {
    actualHeight = topBorder + bottomBorder;
    cursorY = height - topBorder - bottomBorder;
    for (engine::Widget* card : cardWidgets)
        if (card->getParent()) card->removeFromParent();
    cardWidgets.clear();

    header = nullptr;
    createWidget(header, "new/build_new_03_1");
    if (header) {
        header->setAnchorPoint(engine::anchors::kTopLeft);
        header->setPosition({0, cursorY});
        container->addChild(header);
        const auto desc = building ? building->getBuildingDesc() : nullptr;
        const float step = (desc ? fillDescription(header, desc->getDescFunction(), kShowroomDescriptionPadding) : 0) +
                           kShowroomDescriptionPadding;
        cursorY -= step + kShowroomHeaderGap;
        actualHeight += step + kShowroomHeaderGap;
        cardWidgets.push_back(header);
    }

    for (const auto& sheet : sortedSheets()) {
        const ShowroomNeed need = showroomNeedOf(*sheet);
        // A sheet of a building that the player has never built is left out.
        if (need.needed && !need.building) continue;
        engine::Widget* card = nullptr;
        createWidget(card, "new/build_show_1_1");
        if (!card) continue;
        card->setPositionY(cursorY - card->getContentSize().height);
        game::ui::fill(card, {Fill::key("Label_name", sheet->getName())});
        ImageDownloaderNode::downloadImage(card, "Image_icon", sheet->getIcon(), "icon_item_0000");
        if (need.met()) {
            game::ui::fill(card, {Fill::hidden("Label_9"), Fill::hidden("Label_8")});
        } else {
            const auto needDesc = need.building->getBuildingDesc();
            const std::string name = needDesc ? tr(needDesc->getName()) : std::string();
            game::ui::fill(card, {Fill::key("Label_9", sheet->getName()),
                                  Fill::text("Label_8", tr("900314", std::to_string(need.level), name)),
                                  Fill::hidden("Label_name")});
        }
        cursorY -= card->getContentSize().height;
        actualHeight += card->getContentSize().height;
        card->setTag(sheet->getId());
        container->addChild(card);
        cardWidgets.push_back(card);
    }
    resize();
}

bool NewBuildingShowroomLayer::onClick(engine::Touch* touch) {
    for (engine::Widget* card : cardWidgets) {
        if (!ui_is_clicked(card, touch)) continue;
        const auto sheet = BuildingSheetConfig::getBuildingSheetConfig(card->getTag());
        // A locked card, or one whose sheet has gone, does nothing.
        if (!sheet || !showroomNeedOf(*sheet).met()) continue;
        MainScene* scene = UIManager::getInstance()->getMainScene();
        if (!scene) continue;
        if (sheet->getType() == kGearSetSheet) {
            if (auto* list = scene->getShowroomEntryLayer()) list->updateInventory();
            scene->showShowroomEntryLayer();
            return true;
        }
        if (sheet->getType() == kInventorySheet) {
            if (auto* inventory = scene->getShowroomInventoryLayer()) inventory->updateInventory();
            scene->showShowroomInventoryLayer();
            return true;
        }
    }
    return false;
}
