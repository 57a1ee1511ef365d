/*
 * Shows one piece beside its next quality, lists what the step needs and what it improves, and
 * sends the upgrade request. refreshview sets the piece; the screen then fills the panel, has the
 * list rebuild its rows and lights the button. While the list adds requirement rows it clears
 * allMet at an unmet one, and lightUpgradeButton reads that flag, so the rebuild has to come
 * first. New equipment data run through the same steps for the stored piece id, or hide the list
 * once the piece has reached the top quality.
 */
#include "Classes/View/Building/Showroom/ShowroomUpgradeLayer.h"

#include <cmath>

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/Columns.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/ShowroomNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Equipment/EquipmentData.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/View/ScreenHelpers.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

// At this quality or above the screen drops the next step and the button stays dark.
constexpr int32_t kShowroomTopPieceQuality = 5;
constexpr float kUpgradeListBottom = 150;
constexpr int32_t kUpgradeListZOrder = 400;
constexpr float kUpgradeCaptionSize = 21;
constexpr char kUpgradeWaitingIcon[] = "icon_material_0000";

/// The step's columns from quality q: those of quality q + 1, numbered from 2.
std::string stepColumn(const EquipmentConfig& row, bool building, int32_t quality) {
    // A piece of quality 1 reads the columns ending in 3, the step to quality 2. Qualities outside
    // 0 to 4 give an empty text, for which refreshView lists no requirements.
    switch (quality) {
        case 0: return building ? row.getBuildingUpto2() : row.getItemUpto2();
        case 1: return building ? row.getBuildingUpto3() : row.getItemUpto3();
        case 2: return building ? row.getBuildingUpto4() : row.getItemUpto4();
        case 3: return building ? row.getBuildingUpto5() : row.getItemUpto5();
        case 4: return building ? row.getBuildingUpto6() : row.getItemUpto6();
        default: return "";
    }
}

/// The value of effect i at a quality: the six value lists follow one another.
double effectValue(const EquipmentConfig& row, size_t effect, int32_t quality) {
    const std::vector<double>& values = row.getValueIds();
    // With three effects, effect 1 at quality 2 is at 2 * 3 + 1 = 7. A list too short for the
    // index gives 0 instead of a read past its end.
    const size_t index = static_cast<size_t>(quality) * row.getEffect().size() + effect;
    return index < values.size() ? values[index] : 0;
}

// The quality's name and the equipment's name are translated separately and joined by a space.
// Callers pass quality + 1 for the title of the next step.
std::string qualityTitle(int32_t quality, const EquipmentConfig& row) {
    return tr(HeroController::getInstance()->getEquipmentQualityName(quality)) + " " + tr(row.getName());
}

}  // namespace

// The list.

bool ShowroomUpgradeScrollView::init() {
    // The screen itself follows the equipment data and rebuilds the list.
    observe(this, note::kUiEquipmentDataUpdated, [](engine::Payload) {});
    return true;
}

// The templates are made on the first call and kept; a later call just measures again.
void ShowroomUpgradeScrollView::initScrollView(float top, float bottom) {
    fitBetween(top, bottom);
    actualHeight = topBorder + bottomBorder;
    cursorY = height - topBorder - bottomBorder;
    if (!requirementTemplate)
        requirementTemplate = game::ui::createWidget(container, "build_new_list_1", engine::Vec2{});
    if (!effectTemplate) effectTemplate = game::ui::createWidget(container, "build_new_list_2", engine::Vec2{});
    // The templates lie in the same container as the rows, so they are hidden and addRow makes its
    // clones visible.
    for (engine::Widget* shown : {requirementTemplate, effectTemplate})
        if (shown) shown->setVisible(false);
    resize();
}

void ShowroomUpgradeScrollView::recycleCopiedItems() {
    for (engine::Widget* row : rows)
        if (row->getParent()) row->removeFromParent();
    rows.clear();
    // These rows are also in the first vector. Left here, they would let onClick test rows that
    // have been removed.
    buyableRows.clear();
}

// Clones a template, puts it below the rows added so far and records it for removal. Returns null,
// with the measures unchanged, when there is no template or the clone fails, so callers check the
// result.
engine::Widget* ShowroomUpgradeScrollView::addRow(engine::Widget* rowTemplate) {
    engine::Widget* row = rowTemplate ? widget_clone(rowTemplate) : nullptr;
    if (!row) return nullptr;
    container->addChild(row);
    row->setVisible(true);
    rows.push_back(row);
    const float rowHeight = row->getContentSize().height;
    cursorY -= rowHeight;
    actualHeight += rowHeight;
    // Centred across the list: a row 600 wide in a list 640 wide starts at 20. The cursor has
    // already dropped by the row's height.
    row->setPosition({(width - row->getContentSize().width) / 2, cursorY});
    // A new row starts as an ordinary line; addHeading swaps the two panels to turn it into a
    // heading.
    game::ui::fill(row, {Fill::shown("Panel_top"), Fill::hidden("Panel_text")});
    return row;
}

void ShowroomUpgradeScrollView::addHeading(engine::Widget* rowTemplate, const char* key) {
    if (engine::Widget* row = addRow(rowTemplate)) {
        game::ui::fill(row, {Fill::hidden("Panel_top"), Fill::shown("Panel_text"), Fill::key("Label_text", key)});
    }
}

// Adds the row for the required building and tells refreshView whether to go on. An unmet level
// still returns true, so the items are listed as well; false means that the building, its
// description or the row is missing.
bool ShowroomUpgradeScrollView::addBuildingRow(const std::string& requirement) {
    const auto [type, level] = readIdAndCount(requirement);
    // A type below 1 asks for no building: no row is added and allMet is untouched.
    if (type < 1) return true;
    engine::Widget* row = addRow(requirementTemplate);
    const auto building = Building::getHighestLevelBuilding(type);
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(type);
    if (!row || !building || !desc) {
        allMet = false;
        return false;
    }
    // The player's highest building of the type is compared. For a required level of 10, one at
    // level 12 shows "1/1" and one at level 9 shows "0/1"; the level itself appears in the left
    // text.
    const bool met = building->getLevel() >= level;
    game::ui::setImage(row, "Image_icon", desc->getIcon());
    game::ui::setMultiLineText(row, "Label_left", tr("144620", level), {.raw = true});
    game::ui::fill(row, {Fill::hidden("Image_lv"), Fill::text("Label_right", met ? "1/1" : "0/1"),
                         Fill::shown("Panel_r", !met), Fill::shown("Panel_g", met)});
    if (!met) allMet = false;
    return true;
}

void ShowroomUpgradeScrollView::addItemRow(const std::string& entry) {
    // An empty entry adds no row but counts as unmet, which keeps the button dark.
    if (entry.empty()) {
        allMet = false;
        return;
    }
    const auto [id, needed] = readIdAndCount(entry);
    engine::Widget* row = addRow(requirementTemplate);
    if (!row) return;
    int64_t owned = 0;
    bool item = false;
    // Items are looked up before materials, so an id known to both is treated as an item.
    if (const auto desc = ItemDesc::getItemDesc(id)) {
        item = true;
        ImageDownloaderNode::downloadImage(row, "Image_icon", desc->getIconBg(), kUpgradeWaitingIcon);
        game::ui::setMultiLineText(row, "Label_left", tr(std::as_const(*desc).getName()), {.raw = true});
        show_item_num_icon(ui_get_child_widget(row, "Image_icon"), desc->getIconNum());
        game::ui::fill(row, {Fill::hidden("Image_lv")});
        const auto held = GameUser::getInstance()->getItem(id);
        // No record of the item means that the player owns none; materials below follow the same
        // rule.
        owned = held ? held->getCount() : 0;
    } else if (const auto material = MaterialDesc::getMaterialDesc(id)) {
        ImageDownloaderNode::downloadImage(row, "Image_icon", material->getIcon(), kUpgradeWaitingIcon);
        game::ui::setMultiLineText(row, "Label_left", tr(material->getName()), {.raw = true});
        game::ui::fill(row, {Fill::image("Image_lv", ResourceController::getQualityBackground(material->getColor()))});
        const auto stock = EquipmentDataManager::getInstance()->getMaterialData(id);
        owned = stock ? stock->getMaterialNums() : 0;
    } else {
        // Neither an item nor a material: the row keeps what the layout shows.
        return;
    }
    // Having exactly the needed count is enough. Owning 3 of 5 shows Panel_r and clears allMet.
    const bool met = owned >= needed;
    game::ui::fill(row, {Fill::text("Label_right", num_to_english_text(owned) + "/" + num_to_english_text(needed)),
                         Fill::shown("Panel_r", !met), Fill::shown("Panel_g", met)});
    if (met) return;
    allMet = false;
    // A missing item can be bought from its row; a material cannot.
    if (item) {
        // The tag carries the item's id and the data index the needed count; onClick passes both
        // to the purchase window.
        row->setTag(id);
        row->setDataIndex(needed);
        buyableRows.push_back(row);
    }
}

// Rebuilds the rows from the piece's present quality: the building, then the items, then the
// effects. The old rows go and the measures start over first, so repeated calls do not pile rows
// up.
void ShowroomUpgradeScrollView::refreshView(int32_t pieceId) {
    recycleCopiedItems();
    actualHeight = topBorder + bottomBorder;
    cursorY = height - topBorder - bottomBorder;
    // Starts true and is cleared by the first unmet requirement, so a step without requirements
    // counts as met.
    allMet = true;
    const auto piece = EquipmentDataManager::getInstance()->getEquipmentData(pieceId);
    const auto row = piece ? EquipmentConfig::getEquipmentConfig(piece->getEquipmentId()) : nullptr;
    // An unknown piece or equipment leaves the list empty, with its size brought up to date.
    if (!row) return resize();
    const int32_t quality = piece->getEquipmentQuality();

    // An empty column skips its heading too, so no heading stands without rows below it.
    if (const std::string building = stepColumn(*row, true, quality); !building.empty()) {
        addHeading(requirementTemplate, "144619");
        // Without the building nothing more is listed.
        if (!addBuildingRow(building)) return resize();
    }
    if (const std::string items = stepColumn(*row, false, quality); !items.empty()) {
        addHeading(requirementTemplate, "144621");
        // One column can name several items; each entry holds its own id and count.
        for (const std::string& entry : splitColumn(items)) addItemRow(entry);
    }
    addHeading(effectTemplate, "144622");
    const std::vector<int32_t>& effects = row->getEffect();
    // The position i picks both the effect's id and its place within the values of a quality.
    for (size_t i = 0; i < effects.size(); ++i) {
        engine::Widget* line = addRow(effectTemplate);
        const auto desc = EffectDesc::getEffectDesc(effects[i]);
        // An effect without a description is not filled in, and the loop goes on with the next.
        if (!line || !desc) continue;
        if (!desc->getIcon().empty()) game::ui::setImage(line, "Image_icon", desc->getIcon());
        game::ui::setMultiLineText(line, "Label_left", tr(desc->getName()), {.raw = true});
        // The left value belongs to the present quality and the right one to the next. With three
        // effects, effect 1 at quality 2 reads the values at 7 and 10.
        game::ui::fill(line, {Fill::text("Label_right", desc->getEffectText(effectValue(*row, i, quality))),
                              Fill::text("Label_right_1", desc->getEffectText(effectValue(*row, i, quality + 1)))});
    }
    resize();
}

bool ShowroomUpgradeScrollView::onClick(engine::Touch* touch) {
    // Rows of buildings, materials and met items are not in this vector, so taps on them fall
    // through to false.
    for (engine::Widget* row : buyableRows) {
        if (!ui_is_clicked(row, touch)) continue;
        ItemController::getInstance()->showBuyItemConfigWnd(row->getTag(), nullptr,
                                                            static_cast<int32_t>(row->getDataIndex()), "");
        return true;
    }
    return false;
}

// The screen.

bool ShowroomUpgradeLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    setContentSize(visible);
    observe(this, note::kUiEquipmentDataUpdated, &ShowroomUpgradeLayer::onEquipmentDataUpdated);
    // The answer to an upgrade relights the button from the current data instead of restoring an
    // earlier state.
    observe(this, note::kShowroomUpgradeAnswered, [this](engine::Payload) { lightUpgradeButton(); });
    // The description is just tested for presence here, as the title has its own key. Without it
    // init fails before the panel and the list are made.
    if (!BuildingConfigManager::getInstance()->getBuildingDesc(BuildingType::kShowroom)) return false;
    addUIMenu("144617");
    game::ui::addPanelFrame(this, background, visible);
    addPoolWidget(this, &poolWidgets_, upgradePanel, "new/build_show_7");
    // Without the panel the height is 0 and the list takes up its space.
    const float panelHeight = upgradePanel ? upgradePanel->getContentSize().height : 0;
    if (upgradePanel) {
        upgradeButton = ui_get_child_button(upgradePanel, "Button");
        if (upgradeButton) upgradeButton->setTitleFontSize(kUpgradeCaptionSize);
        // The button starts dark; lightUpgradeButton decides once a piece and its requirements are
        // known.
        game::ui::fill(upgradePanel, {Fill::key("Button", "B100355"), Fill::bright("Button", false),
                                      Fill::image("Image_bg", "combine_table_bg01")});
        upgradePanel->setVisible(false);
        // Directly under the top menu: with a height of 1000, a menu of 100 and a panel of 200, it
        // is placed at 700.
        upgradePanel->setPositionY(visible.height - getUIResourceMenuHeight() - panelHeight);
    }
    if (!list) {
        list = ShowroomUpgradeScrollView::create();
        if (!list) return false;
        list->setAnchorPoint({0, 0});
        list->setPosition({0, 0});
        list->setContentSize(
            {visible.width, visible.height - getUIResourceMenuHeight() - panelHeight - kUpgradeListBottom});
        game::ui::hangInChain(this, list, kUpgradeListZOrder);
        // The panel stands above the list, so its height belongs to the top margin and the bottom
        // keeps the fixed gap alone.
        list->initScrollView(getUIResourceMenuHeight() + panelHeight, kUpgradeListBottom);
        list->setVisible(false);
    }
    maskLayer = game::ui::addMask(this, visible);
    return true;
}

// Fills the panel with the piece as it is and, if withNext is set, with its next quality beside
// it. The piece is looked up anew on each call, so the quality shown is the current one.
bool ShowroomUpgradeLayer::fillPieces(bool withNext) {
    const auto piece = EquipmentDataManager::getInstance()->getEquipmentData(pieceId);
    const auto row = piece ? EquipmentConfig::getEquipmentConfig(piece->getEquipmentId()) : nullptr;
    // The callers go on to use upgradePanel unchecked after a true result, so this test has to
    // include it.
    if (!row || !upgradePanel) return false;
    const int32_t quality = piece->getEquipmentQuality();
    game::ui::fill(upgradePanel, {Fill::text("Label_left", qualityTitle(quality, *row))});
    game::ui::fill(ui_get_child_widget(upgradePanel, "Panel_eq2"),
                   {Fill::image("Image_lv1", ResourceController::getQualityBackground(quality)),
                    Fill::image("Image_icon", row->getIcon())});
    if (!withNext) return true;
    // Panel_eq1 is shown again here because onEquipmentDataUpdated hides it at the top quality.
    game::ui::fill(upgradePanel,
                   {Fill::text("Label_right", qualityTitle(quality + 1, *row)), Fill::shown("Panel_eq1")});
    game::ui::fill(ui_get_child_widget(upgradePanel, "Panel_eq1"),
                   {Fill::image("Image_lv1", ResourceController::getQualityBackground(quality + 1)),
                    Fill::image("Image_icon", row->getIcon())});
    return true;
}

void ShowroomUpgradeLayer::refreshview(int32_t id) {
    // Stored before anything can fail, since later data posts and the upgrade request refer to
    // this id.
    pieceId = id;
    if (!fillPieces(true)) return;
    if (list) {
        list->refreshView(pieceId);
        list->setVisible(true);
    }
    // Has to follow the list's refreshView, which works out whether the requirements are met.
    lightUpgradeButton();
    upgradePanel->setVisible(true);
}

// Redraws the stored piece after new data. A rise from 3 to 4 fills in the step to 5 and its
// requirements, while a rise from 4 to 5 hides the next piece and the list. If the piece is gone,
// the screen stays as it was.
void ShowroomUpgradeLayer::onEquipmentDataUpdated(engine::Payload /*payload*/) {
    if (!list) return;
    const auto piece = EquipmentDataManager::getInstance()->getEquipmentData(pieceId);
    if (!piece || !fillPieces(false)) return;
    if (piece->getEquipmentQuality() >= kShowroomTopPieceQuality) {
        // The top quality: nothing further to show or to take.
        game::ui::fill(upgradePanel, {Fill::hidden("Label_right"), Fill::hidden("Panel_eq1")});
        list->setVisible(false);
    } else {
        // The first call filled just the present piece; this one adds the next quality.
        fillPieces(true);
        list->refreshView(pieceId);
        list->setVisible(true);
    }
    lightUpgradeButton();
    upgradePanel->setVisible(true);
}

bool ShowroomUpgradeLayer::onClick(engine::Touch* touch) {
    if (!upgradeButton || !ui_button_is_clicked(upgradeButton, touch)) return false;
    // A tap during the wait is taken but sends nothing, so one upgrade is not requested twice.
    if (isBusy(upgradeButton)) return true;
    // The reply brings the piece at its new quality; a refusal or 30 seconds give the button back.
    showBusy(upgradeButton,
             BusyNotifications{.reply = note::kUiEquipmentDataUpdated, .okRelay = note::kShowroomUpgradeAnswered});
    // Just the piece's id is sent; the screen changes when the new equipment data arrive, not
    // here.
    EquipmentManager::getInstance()->doEquipmentUpgrade(pieceId);
    return true;
}

void ShowroomUpgradeLayer::setListScrollCan() {
    if (list) list->setScrollCan();
}

// The button is bright when the piece exists, is below the top quality and the list found its
// requirements met. A piece of quality 4 with one missing material keeps it dark.
void ShowroomUpgradeLayer::lightUpgradeButton() {
    const auto piece = EquipmentDataManager::getInstance()->getEquipmentData(pieceId);
    const bool open = piece && piece->getEquipmentQuality() < kShowroomTopPieceQuality;
    if (upgradeButton) upgradeButton->setBright(open && list && list->isAllMet());
}

// Lets the list scroll vertically; without a scroll view the call does nothing.
void ShowroomUpgradeScrollView::setScrollCan() {
    if (scrollView) scrollView->setDirection(engine::ScrollDirection::Vertical);
}
