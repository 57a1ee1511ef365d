#include "Classes/View/Building/BlackMarket/NewBuildingBlackMarketLayer.h"

#include <algorithm>

#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingSheetConfig.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/MagicHouseNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Building/AuctionData.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Building/BlackMarket/BlackMarketItemAuctionView.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr float kMarketDescriptionPadding = 10;
constexpr float kMarketHeaderGap = 5;

enum MarketSheet : int32_t { kExchangeSheet = 0, kResourceAuctionSheet = 1, kItemAuctionSheet = 2 };

/// Whether the player may open the sheet: it needs no building, or the player's highest one is high enough.
bool marketSheetOpen(const BuildingSheetConfig& sheet) {
    if (sheet.getReqBuildingType() < 1) return true;
    const auto building = Building::getHighestLevelBuilding(sheet.getReqBuildingType());
    return building && building->getLevel() >= sheet.getReqBuildingLevel();
}

}  // namespace

NewBuildingBlackMarketLayer* NewBuildingBlackMarketLayer::create() {
    return createScreen<NewBuildingBlackMarketLayer>();
}

NewBuildingBlackMarketLayer::~NewBuildingBlackMarketLayer() = default;

bool NewBuildingBlackMarketLayer::init() {
    if (!ScrollLayer::init()) return false;
    initPanelGeometry();
    observe(this, note::kBlackMarketAuctionInfoChange, &NewBuildingBlackMarketLayer::doWhenAuctionDataChange);
    UserManager::getInstance()->doGetBlackMarketAuctionInfo();
    EquipmentManager::getInstance()->doGetEquipmentData();
    resize();
    return true;
}

void NewBuildingBlackMarketLayer::updateBuilding(std::shared_ptr<Building> building) {
    if (!building) return;
    buildingId = building->getId();
    if (imagesLoader) return;
    imagesLoader = std::make_shared<AsyncImagesLoader>(
        std::vector<std::string>{"plist/ironsmith-0.pvr.ccz", "plist/hero-0.pvr.ccz"},
        std::vector<std::string>{"plist/ironsmith-0.plist", "plist/hero-0.plist"},
        [this] { loadingResourceFinished(); });
}

void NewBuildingBlackMarketLayer::loadingResourceFinished() {
    if (auto building = BuildingDataManager::getInstance()->getBuilding(buildingId)) refreshView(building);
}

void NewBuildingBlackMarketLayer::doWhenAuctionDataChange(engine::Payload /*payload*/) { loadingResourceFinished(); }

bool NewBuildingBlackMarketLayer::isAuction(int32_t sheetType) {
    return sheetType == kResourceAuctionSheet || sheetType == kItemAuctionSheet;
}

int32_t NewBuildingBlackMarketLayer::getAuctionType(int32_t sheetType) {
    return isAuction(sheetType) ? sheetType - kResourceAuctionSheet : -1;
}

bool NewBuildingBlackMarketLayer::isAuctionOpen(int32_t sheetType) {
    if (!isAuction(sheetType)) return false;
    const auto auctions = GameUser::getInstance()->getAuctionData();
    return auctions && auctions->isAuctionOpen(getAuctionType(sheetType));
}

std::vector<std::shared_ptr<BuildingSheetConfig>> NewBuildingBlackMarketLayer::sortedSheets() {
    std::vector<std::shared_ptr<BuildingSheetConfig>> sheets;
    for (const int32_t id : ConfigManager::getInstance()->getBuildingSheetReleaseIds()) {
        auto sheet = BuildingSheetConfig::getBuildingSheetConfig(id);
        if (sheet && sheet->getBuilding() == BuildingType::kBlackMarket) sheets.push_back(std::move(sheet));
    }
    std::ranges::stable_sort(sheets, {}, [](const auto& sheet) { return sheet->getOrder(); });
    return sheets;
}

void NewBuildingBlackMarketLayer::refreshView(std::shared_ptr<Building> building) {
    cursorY = height - topBorder - bottomBorder;
    actualHeight = topBorder + bottomBorder;
    for (engine::Widget* row : rowWidgets) {
        if (row->getParent()) row->removeFromParent();
    }
    rowWidgets.clear();

    const auto desc = building ? building->getBuildingDesc() : nullptr;
    engine::Widget* header = nullptr;
    createWidget(header, "new/build_new_03_1");
    if (header) {
        header->setAnchorPoint({0, 1});
        header->setPosition({0, cursorY});
        container->addChild(header);
        const float step = (desc ? fillDescription(header, desc->getDescFunction(), kMarketDescriptionPadding) : 0) +
                           kMarketDescriptionPadding;
        cursorY -= step + kMarketHeaderGap;
        actualHeight += step + kMarketHeaderGap;
        rowWidgets.push_back(header);
    }

    // A locked sheet names this building: it is the black market that must grow.
    const std::string marketName = desc ? tr(desc->getName()) : std::string();
    for (const auto& sheet : sortedSheets()) {
        // A sheet of a building that the player does not have is left out.
        if (sheet->getReqBuildingType() > 0 && !Building::getHighestLevelBuilding(sheet->getReqBuildingType()))
            continue;
        engine::Widget* entry = nullptr;
        createWidget(entry, "new/build_show_1_1");
        if (!entry) continue;
        entry->setPositionY(cursorY - entry->getContentSize().height);
        game::ui::fill(entry, {Fill::key("Label_name", sheet->getName())});
        ImageDownloaderNode::downloadImage(entry, "Image_icon", sheet->getIcon(), "icon_item_0000");
        if (marketSheetOpen(*sheet)) {
            game::ui::fill(entry, {Fill::hidden("Label_9"), Fill::hidden("Label_8")});
        } else {
            game::ui::fill(
                entry, {Fill::key("Label_9", sheet->getName()),
                        Fill::text("Label_8", tr("900314", std::to_string(sheet->getReqBuildingLevel()), marketName)),
                        Fill::hidden("Label_name")});
        }
        if (isAuction(sheet->getType())) {
            const bool running = isAuctionOpen(sheet->getType());
            game::ui::fill(entry, {Fill::key("Label_name_0", running ? "144910" : "144911")});
            if (auto* state = ui_get_child_text(entry, "Label_name_0"); state && !running)
                state->setTextColor(engine::colors::kRed);
        } else {
            game::ui::fill(entry, {Fill::hidden("Label_name_0")});
        }
        cursorY -= entry->getContentSize().height;
        actualHeight += entry->getContentSize().height;
        entry->setTag(sheet->getId());
        container->addChild(entry);
        rowWidgets.push_back(entry);
    }
    resize();
}

bool NewBuildingBlackMarketLayer::onClick(engine::Touch* touch) {
    for (engine::Widget* row : rowWidgets) {
        if (!ui_is_clicked(row, touch)) continue;
        const auto sheet = BuildingSheetConfig::getBuildingSheetConfig(row->getTag());
        if (!sheet || !marketSheetOpen(*sheet)) continue;
        if (!UIManager::getInstance()->getMainScene()) continue;
        if (sheet->getType() != kExchangeSheet && !isAuction(sheet->getType())) continue;
        openSheet(*sheet);
        return true;
    }
    return false;
}

void NewBuildingBlackMarketLayer::openSheet(const BuildingSheetConfig& sheet) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (sheet.getType() == kExchangeSheet) {
        scene->showBlackMarketItemExchangeView();
    } else {
        if (auto* auction = scene->getBlackMarketItemAuctionView())
            auction->setAuctionType(getAuctionType(sheet.getType()));
        scene->showBlackMarketItemAuctionView();
    }
    addUIMenu(sheet.getName());
}
