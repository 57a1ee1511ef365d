/*
 * Builds a scrolling panel of sheet cards for one building and opens a sheet when its card is
 * tapped. updateBuilding stores the building's id and starts the image loading; the loader's
 * callback and the auction notice both end in refreshView, which removes the old rows and lays
 * everything again from the top. cursorY and actualHeight are kept in step during that pass, and
 * resize() has to come after it. Each card carries its sheet's id as its tag, and onClick reads
 * that tag back to find the sheet.
 */
#include "Classes/View/Building/Layers/SheetCardPanel.h"

#include <algorithm>

#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingSheetConfig.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/MagicHouseNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

// Used twice: handed to fillDescription, and added again below the text as part of the header's
// step.
constexpr float kSheetDescriptionPadding = 10;
constexpr float kSheetHeaderGap = 5;
constexpr char kSheetCardLayout[] = "new/build_show_1_1";
constexpr char kSheetIconStandBy[] = "icon_item_0000";

/// The player's building that a sheet needs: none needed, needed and never built, or needed with the highest one.
struct SheetNeed {
    bool needed = false;
    Building::Ptr building;
    // Counts only while needed is true; with level 10, a building of level 9 leaves the sheet
    // locked and one of level 10 opens it.
    int32_t level = 0;

    // The null check has to come before getLevel(), because a needed building that was never built
    // has no object to ask.
    bool met() const { return !needed || (building && building->getLevel() >= level); }
};

SheetNeed needOf(const BuildingSheetConfig& sheet) {
    const auto& requirement = sheet.getRequirement();
    // Requirement types below 1 stand for no requirement, and the default SheetNeed returned here
    // counts as met.
    if (requirement.type < 1) return {};
    return {true, Building::getHighestLevelBuilding(requirement.type), requirement.level};
}

// Gives an empty text when the building or its description is missing, so callers need no check of
// their own.
std::string buildingName(const Building::Ptr& building) {
    const auto desc = building ? building->getBuildingDesc() : nullptr;
    return desc ? tr(desc->getName()) : std::string();
}

}  // namespace

SheetCardPanel::~SheetCardPanel() = default;

bool SheetCardPanel::init() {
    if (!ScrollLayer::init()) return false;
    initPanelGeometry();
    if (spec.followsAuctions) {
        // The observer is registered before the request goes out, so an answer finds a listener
        // however soon it comes.
        observe(this, note::kBlackMarketAuctionInfoChange, &SheetCardPanel::doWhenAuctionDataChange);
        UserManager::getInstance()->doGetBlackMarketAuctionInfo();
        EquipmentManager::getInstance()->doGetEquipmentData();
    }
    resize();
    return true;
}

void SheetCardPanel::updateBuilding(std::shared_ptr<Building> building) {
    if (!building) return;
    buildingId = building->getId();
    // The loader is made once. Later calls change just the id, which loadingResourceFinished reads
    // when it runs.
    if (imagesLoader) return;
    imagesLoader = std::make_shared<AsyncImagesLoader>(
        std::vector<std::string>{"plist/ironsmith-0.pvr.ccz", "plist/hero-0.pvr.ccz"},
        std::vector<std::string>{"plist/ironsmith-0.plist", "plist/hero-0.plist"},
        [this] { loadingResourceFinished(); });
}

void SheetCardPanel::loadingResourceFinished() {
    // The building is looked up afresh by id, so the cards show its present state; when it is
    // gone, the rows stay as they are.
    if (auto building = BuildingDataManager::getInstance()->getBuilding(buildingId)) refreshView(building);
}

void SheetCardPanel::doWhenAuctionDataChange(engine::Payload /*payload*/) { loadingResourceFinished(); }

std::vector<std::shared_ptr<BuildingSheetConfig>> SheetCardPanel::sortedSheets(int32_t buildingType) {
    std::vector<std::shared_ptr<BuildingSheetConfig>> sheets;
    for (const int32_t id : ConfigManager::getInstance()->getBuildingSheetReleaseIds()) {
        auto sheet = BuildingSheetConfig::getBuildingSheetConfig(id);
        if (sheet && sheet->getBuilding() == buildingType) sheets.push_back(std::move(sheet));
    }
    // The sort is stable: sheets with the same order number keep the sequence of the release list.
    std::ranges::stable_sort(sheets, {}, [](const auto& sheet) { return sheet->getOrder(); });
    return sheets;
}

void SheetCardPanel::refreshView(std::shared_ptr<Building> building) {
    // Rows are laid downwards from here. Whatever cursorY loses, actualHeight gains, starting from
    // the two borders.
    cursorY = height - topBorder - bottomBorder;
    actualHeight = topBorder + bottomBorder;
    // The header sits in rowWidgets too, so this loop also takes the old one away before a new one
    // is made.
    for (engine::Widget* row : rowWidgets) {
        if (row->getParent()) row->removeFromParent();
    }
    rowWidgets.clear();

    const auto desc = building ? building->getBuildingDesc() : nullptr;
    header = nullptr;
    createWidget(header, "new/build_new_03_1");
    if (header) {
        header->setAnchorPoint(engine::anchors::kTopLeft);
        header->setPosition({0, cursorY});
        container->addChild(header);
        // With a description 60 high the step is 70, and the first card starts 75 below the
        // header's top.
        const float step = (desc ? fillDescription(header, desc->getDescFunction(), kSheetDescriptionPadding) : 0) +
                           kSheetDescriptionPadding;
        cursorY -= step + kSheetHeaderGap;
        actualHeight += step + kSheetHeaderGap;
        rowWidgets.push_back(header);
    }

    const std::string ownName = buildingName(building);
    for (const auto& sheet : sortedSheets(spec.buildingType)) {
        const SheetNeed need = needOf(*sheet);
        // A sheet of a building that the player has never built is left out.
        if (need.needed && !need.building) continue;
        engine::Widget* card = nullptr;
        createWidget(card, kSheetCardLayout);
        if (!card) continue;
        // With the cursor at 700 and a card 120 high, the card is put at 580 and the cursor moves
        // there for the next one.
        card->setPositionY(cursorY - card->getContentSize().height);
        game::ui::fill(card, {Fill::key("Label_name", sheet->getName())});
        ImageDownloaderNode::downloadImage(card, "Image_icon", sheet->getIcon(), kSheetIconStandBy);
        if (need.met()) {
            game::ui::fill(card, {Fill::hidden("Label_9"), Fill::hidden("Label_8")});
        } else {
            // The level in the text is the needed one in both cases; the spec decides just whose
            // name stands beside it.
            const std::string name =
                spec.lockedName == LockedName::ThisBuilding ? ownName : buildingName(need.building);
            // A locked card shows the sheet's name in Label_9 instead of Label_name, with the
            // missing requirement in Label_8.
            game::ui::fill(card, {Fill::key("Label_9", sheet->getName()),
                                  Fill::text("Label_8", tr("900314", std::to_string(need.level), name)),
                                  Fill::hidden("Label_name")});
        }
        fillCard(card, *sheet);
        cursorY -= card->getContentSize().height;
        actualHeight += card->getContentSize().height;
        card->setTag(sheet->getId());
        container->addChild(card);
        rowWidgets.push_back(card);
    }
    resize();
}

bool SheetCardPanel::onClick(engine::Touch* touch) {
    for (engine::Widget* row : rowWidgets) {
        if (!ui_is_clicked(row, touch)) continue;
        // The requirement is worked out again at the tap, so a building upgraded since the cards
        // were laid already counts.
        const auto sheet = BuildingSheetConfig::getBuildingSheetConfig(row->getTag());
        // A locked card, or one whose sheet has gone, does nothing.
        if (!sheet || !needOf(*sheet).met()) continue;
        MainScene* scene = UIManager::getInstance()->getMainScene();
        // When openSheet opens nothing the search goes on, and a tap that no row takes is reported
        // as unhandled.
        if (scene && openSheet(*scene, *sheet)) return true;
    }
    return false;
}
