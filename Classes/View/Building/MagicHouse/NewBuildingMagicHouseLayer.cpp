#include "Classes/View/Building/MagicHouse/NewBuildingMagicHouseLayer.h"

#include <algorithm>

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingSheetConfig.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/MagicHouseNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Building/MagicHouse/MagicHouseInventoryLayers.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr float kMagicHouseDescriptionPadding = 10;
constexpr float kMagicHouseHeaderGap = 5;

enum SheetType : int32_t { kEquipmentSheet = 0, kMaterialSheet = 1, kCatalogueSheet = 2 };

/// The player's building that a sheet needs, when it needs one; null when it needs none or the player has none.
struct SheetNeed {
    bool needed = false;
    Building::Ptr building;
    int32_t level = 0;
};

SheetNeed needOf(const BuildingSheetConfig& sheet) {
    const auto& requirement = sheet.getRequirement();
    if (requirement.type < 1) return {};
    return {true, Building::getHighestLevelBuilding(requirement.type), requirement.level};
}

bool sheetOpen(const SheetNeed& need) {
    return !need.needed || (need.building && need.building->getLevel() >= need.level);
}

}  // namespace

NewBuildingMagicHouseLayer* NewBuildingMagicHouseLayer::create() { return createScreen<NewBuildingMagicHouseLayer>(); }

NewBuildingMagicHouseLayer::~NewBuildingMagicHouseLayer() = default;

bool NewBuildingMagicHouseLayer::init() {
    if (!ScrollLayer::init()) return false;
    initPanelGeometry();
    observe(this, note::kBlackMarketAuctionInfoChange, &NewBuildingMagicHouseLayer::doWhenAuctionDataChange);
    UserManager::getInstance()->doGetBlackMarketAuctionInfo();
    EquipmentManager::getInstance()->doGetEquipmentData();
    resize();
    return true;
}

void NewBuildingMagicHouseLayer::updateBuilding(std::shared_ptr<Building> building) {
    if (!building) return;
    buildingId = building->getId();
    if (imagesLoader) return;
    imagesLoader = std::make_shared<AsyncImagesLoader>(
        std::vector<std::string>{"plist/ironsmith-0.pvr.ccz", "plist/hero-0.pvr.ccz"},
        std::vector<std::string>{"plist/ironsmith-0.plist", "plist/hero-0.plist"},
        [this] { loadingResourceFinished(); });
}

void NewBuildingMagicHouseLayer::loadingResourceFinished() {
    if (auto building = BuildingDataManager::getInstance()->getBuilding(buildingId)) refreshView(building);
}

void NewBuildingMagicHouseLayer::doWhenAuctionDataChange(engine::Payload /*payload*/) { loadingResourceFinished(); }

std::vector<std::shared_ptr<BuildingSheetConfig>> NewBuildingMagicHouseLayer::sortedSheets() {
    std::vector<std::shared_ptr<BuildingSheetConfig>> sheets;
    for (const int32_t id : ConfigManager::getInstance()->getBuildingSheetReleaseIds()) {
        auto sheet = BuildingSheetConfig::getBuildingSheetConfig(id);
        if (sheet && sheet->getBuilding() == BuildingType::kMagicHouse) sheets.push_back(std::move(sheet));
    }
    std::ranges::stable_sort(sheets, {}, [](const auto& sheet) { return sheet->getOrder(); });
    return sheets;
}

void NewBuildingMagicHouseLayer::refreshView(std::shared_ptr<Building> building) {
    cursorY = height - topBorder - bottomBorder;
    actualHeight = topBorder + bottomBorder;
    for (engine::Widget* row : rowWidgets) {
        if (row->getParent()) row->removeFromParent();
    }
    rowWidgets.clear();

    header = nullptr;
    createWidget(header, "new/build_new_03_1");
    if (header) {
        header->setAnchorPoint({0, 1});
        header->setPosition({0, cursorY});
        container->addChild(header);
        const auto desc = building ? building->getBuildingDesc() : nullptr;
        const float step =
            (desc ? fillDescription(header, desc->getDescFunction(), kMagicHouseDescriptionPadding) : 0) +
            kMagicHouseDescriptionPadding;
        cursorY -= step;
        actualHeight += step;
        rowWidgets.push_back(header);
        cursorY -= kMagicHouseHeaderGap;
        actualHeight += kMagicHouseHeaderGap;
    }

    for (const auto& sheet : sortedSheets()) {
        const SheetNeed need = needOf(*sheet);
        // A sheet of a building that the player does not have is left out.
        if (need.needed && !need.building) continue;
        engine::Widget* entry = nullptr;
        createWidget(entry, "new/build_show_1_1");
        if (!entry) continue;
        entry->setPositionY(cursorY - entry->getContentSize().height);
        game::ui::fill(entry, {Fill::key("Label_name", sheet->getName()), Fill::hidden("Label_name_0")});
        ImageDownloaderNode::downloadImage(entry, "Image_icon", sheet->getIcon(), "icon_item_0000");
        if (sheetOpen(need)) {
            game::ui::fill(entry, {Fill::hidden("Label_9"), Fill::hidden("Label_8")});
        } else {
            // The text names the building that the sheet waits for.
            const auto needDesc = need.building->getBuildingDesc();
            const std::string name = needDesc ? tr(needDesc->getName()) : std::string();
            game::ui::fill(entry, {Fill::key("Label_9", sheet->getName()),
                                   Fill::text("Label_8", tr("900314", std::to_string(need.level), name)),
                                   Fill::hidden("Label_name")});
        }
        cursorY -= entry->getContentSize().height;
        actualHeight += entry->getContentSize().height;
        entry->setTag(sheet->getId());
        container->addChild(entry);
        rowWidgets.push_back(entry);
    }
    resize();
}

bool NewBuildingMagicHouseLayer::onClick(engine::Touch* touch) {
    for (engine::Widget* row : rowWidgets) {
        if (!ui_is_clicked(row, touch)) continue;
        const auto sheet = BuildingSheetConfig::getBuildingSheetConfig(row->getTag());
        if (!sheet || !sheetOpen(needOf(*sheet))) continue;
        if (!UIManager::getInstance()->getMainScene()) continue;
        if (sheet->getType() < kEquipmentSheet || sheet->getType() > kCatalogueSheet) continue;
        openSheet(*sheet);
        return true;
    }
    return false;
}

void NewBuildingMagicHouseLayer::openSheet(const BuildingSheetConfig& sheet) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    switch (sheet.getType()) {
        case kEquipmentSheet:
            if (auto* list = scene->getMagicHouseInventoryLayer()) {
                list->updateInventory();
                list->setMenuTitle(sheet.getName());
            }
            scene->showMagicHouseInventoryLayer();
            break;
        case kMaterialSheet:
            if (auto* materials = scene->getFormulaMaterialInventoryLayer()) materials->updateInventory();
            scene->showFormulaMaterialInventoryLayer();
            break;
        default:
            if (auto* catalogue = scene->getFormulaInventoryLayer()) catalogue->updateInventory(0);
            scene->showFormulaInventoryLayer();
            break;
    }
    addUIMenu(sheet.getName());
}
